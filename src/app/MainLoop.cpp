/*
 * Runs steps back to back, with no wait in between.
 */
#include "app/MainLoop.h"

namespace app {

int RunMainLoop(const std::function<bool()>& step, const std::function<int()>& finish) {
  while (step()) {
  }
  return finish();
}

}  // namespace app
