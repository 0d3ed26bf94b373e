// The headless window: a size and no events.
#pragma once

#include "engine/window/WindowBackend.h"

namespace engine {

class NullWindowBackend final : public WindowBackend {
 public:
  explicit NullWindowBackend(glm::ivec2 size);
  bool hasWindow() const override;
  glm::ivec2 drawableSize() const override;
  WindowEvents PumpEvents(Input& input) override;
  void SetFullScreen(bool fullScreen) override;

 private:
  glm::ivec2 size_;
};

}  // namespace engine
