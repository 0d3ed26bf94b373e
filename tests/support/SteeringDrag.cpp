/*
 * Turns a direction per frame into press, move and release events of one finger.
 */
#include "SteeringDrag.h"

namespace testsupport {

namespace {
constexpr glm::vec2 kGrip{540.0f, 1100.0f};
constexpr float kLeftmost = 200.0f;
constexpr float kRightmost = 880.0f;
}  // namespace

void SteeringDrag::Frame(int direction) {
  if (direction == 0) {
    if (down_) finger_.Release();
    down_ = false;
    return;
  }
  // Tested before the move, so a stroke may end past the limit; the next steering frame grips
  // again.
  if (!down_ || at_.x < kLeftmost || at_.x > kRightmost) {
    if (down_) finger_.Release();
    at_ = kGrip;
    finger_.Press(at_);
    down_ = true;
  }
  at_.x += static_cast<float>(direction) * stroke_;
  finger_.MoveTo(at_);
}

}  // namespace testsupport
