// When the bot steers: full toward the lane, then let go in time for the car to coast onto it.
#include <gtest/gtest.h>

#include "app/bot/Steering.h"

namespace {

struct Case {
  const char* name;
  float x, sideways, target;
  int command;
};

constexpr float kAccel = 10.0f;  // the car's sideways acceleration at its base speed
constexpr float kLag = 0.05f;

const Case kCases[] = {
    {"far to the right of the car: steer right", 0.0f, 0.0f, 2.5f, 1},
    {"far to the left: steer left", 0.0f, 0.0f, -2.5f, -1},
    {"on the lane: let go", 2.45f, 0.0f, 2.5f, 0},
    {"sliding away from the lane: steer back at once", 0.0f, -3.0f, 2.5f, 1},
    {"coasting would carry it there: let go", 1.3f, 5.0f, 2.5f, 0},
    {"coasting would stop short: keep steering", 0.0f, 2.0f, 2.5f, 1},
};

}  // namespace

TEST(SteeringTest, SteersTowardTheLaneAndLetsGoInTimeToStopOnIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bot::SteerCommand(c.x, c.sideways, c.target, kAccel, kLag), c.command);
  }
}
