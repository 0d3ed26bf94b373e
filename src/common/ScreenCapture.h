// Renders one camera into an off-screen picture of a chosen size and hands it back as a sprite.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Component;
}

// Main thread only. During the frame of the capture the camera draws into the capture instead
// of its usual target, so its picture is missing from there for that frame. The camera always
// gets its own target back, also when the capture is cut short (its component is destroyed or
// disabled before the frame ends).
class ScreenCapture {
 public:
  using Callback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  // Runs the capture as a routine on `mono`; `callback` gets a width × height sprite, pivot at
  // its centre, at the end of this frame. An empty callback is skipped. A missing component or
  // camera, or a size that is not positive, is a programming error and throws.
  static void Capture(engine::Component* mono, engine::Camera* cam, int width, int height, Callback callback);

 private:
  static engine::Routine CaptureCo(engine::Handle<engine::Camera> cam, int width, int height, Callback callback);
};
