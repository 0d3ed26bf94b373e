// The browser's: WebGL 2 has no query that counts samples, so nothing is counted.
#include "engine/render/gl/FragmentCounter.h"

namespace engine::detail {

bool FragmentCounter::Supported() { return false; }
void FragmentCounter::Start() {}
void FragmentCounter::Stop() {}
void FragmentCounter::CloseFrame() {}
uint64_t FragmentCounter::NextFrame() { return 0; }

}  // namespace engine::detail
