// A per-scene reference object of the start scene, with no behaviour of its own.
#pragma once

#include "foundation/MonoReference.h"

class HomeController : public MonoReference<HomeController> {
 public:
  void OnFirstFrame() override {}
};
