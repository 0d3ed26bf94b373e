// Shows the roadside lamps' halo only under a night sky.
#pragma once

#include "engine/core/Component.h"

namespace content {

// On the object of the halo's renderer.
class LampGlow : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace content
