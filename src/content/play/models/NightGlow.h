// Shows the renderer on its object only under a night sky: lamp halos, headlight beams.
#pragma once

#include "engine/core/Component.h"

namespace content {

// On the object of the renderer it switches.
class NightGlow : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace content
