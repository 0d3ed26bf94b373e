// A stand-in for the desktop window: what each pump of its events brings is scripted, what the
// window module asks of it is kept.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/window/WindowBackend.h"

namespace testsupport {

class FakeWindow final : public engine::WindowBackend {
 public:
  // Run by every pump with the pump's number (from 1): it may push input, and what it returns
  // is what the window saw. Empty: nothing happens.
  std::function<engine::WindowEvents(int pump, engine::Input& input)> script;
  glm::ivec2 size{540, 960};  // drawable pixels of the ordinary window
  glm::ivec2 fullScreenSize{1080, 1920};
  // Where the ordinary window is, reported while it is not full screen; none: not known.
  std::optional<glm::ivec4> place;
  std::vector<glm::ivec4> displayBounds;
  double refresh = 60.0;  // the display's refresh rate
  bool keyboard = true;   // false: a touch screen alone
  bool fullScreen = false;
  int pumps = 0;
  std::vector<double> waits;  // every WaitForEvents asked of it, in seconds

  // Hands `window` to Window::Open, keeping the request it was opened with in `request`.
  static engine::WindowOpener Opener(std::shared_ptr<FakeWindow> window, engine::WindowRequest* request = nullptr);

  bool hasWindow() const override;
  glm::ivec2 drawableSize() const override;
  engine::WindowEvents PumpEvents(engine::Input& input) override;
  void SetFullScreen(bool on) override;
  bool placement(glm::ivec4& rect) const override;
  std::vector<glm::ivec4> displays() const override;
  double refreshRate() const override;
  void WaitForEvents(double seconds) override;
  bool hasKeyboard() const override { return keyboard; }
};

}  // namespace testsupport
