/*
 * Reports a fixed drawable size, no window and no events, so code using WindowBackend can run
 * without a display.
 */
#include "engine/window/NullWindowBackend.h"

namespace engine {

NullWindowBackend::NullWindowBackend(glm::ivec2 size) : size_(size) {}

bool NullWindowBackend::hasWindow() const { return false; }

glm::ivec2 NullWindowBackend::drawableSize() const { return size_; }

WindowEvents NullWindowBackend::PumpEvents(Input&) { return {}; }

void NullWindowBackend::SetFullScreen(bool) {}

}  // namespace engine
