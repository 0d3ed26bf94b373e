// Plays the click sound whenever the button on its object is clicked.
#pragma once

#include "engine/core/Component.h"

class ClickSound : public engine::Component {
 public:
  // Without a button on the object it does nothing.
  void OnFirstFrame() override;
};
