/*
 * Answers the window module from plain fields that a test sets before or between pumps, and writes
 * what it is asked back into others.
 */
#include "FakeWindow.h"

namespace testsupport {

engine::WindowOpener FakeWindow::Opener(std::shared_ptr<FakeWindow> window, engine::WindowRequest* request) {
  // The opener shares ownership of the window, but request is a bare pointer and must outlive
  // every call of the opener.
  return [window = std::move(window), request](const engine::WindowRequest& asked, std::string&) {
    if (request) *request = asked;
    return window;
  };
}

bool FakeWindow::hasWindow() const { return true; }

glm::ivec2 FakeWindow::drawableSize() const { return fullScreen ? fullScreenSize : size; }

engine::WindowEvents FakeWindow::PumpEvents(engine::Input& input) {
  ++pumps;
  return script ? script(pumps, input) : engine::WindowEvents{};
}

void FakeWindow::SetFullScreen(bool on) { fullScreen = on; }

bool FakeWindow::placement(glm::ivec4& rect) const {
  // Leaves rect untouched when it returns false.
  if (fullScreen || !place) return false;
  rect = *place;
  return true;
}

std::vector<glm::ivec4> FakeWindow::displays() const { return displayBounds; }

double FakeWindow::refreshRate() const { return refresh; }

void FakeWindow::WaitForEvents(double seconds) { waits.push_back(seconds); }

}  // namespace testsupport
