// The bot's choice of lane: away from enemies that would reach it, toward coins it can catch,
// and the rocket only for an enemy in its own lane when it has no better way.
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/bot/Traffic.h"

namespace {

// Indexes into the laneX array the test fills, so their order has to match its left-to-right
// positions.
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;
constexpr float kNormal = 45.0f;  // a normal enemy closes at the car's 40 plus its own 5
constexpr float kFast = 65.0f;    // a fast one at 40 plus 25

// One road situation and the plan expected for it. A sighting gives sideways position, distance
// ahead (negative once behind the car) and closing speed, so distance over speed is the time until
// it arrives.
struct Case {
  const char* name;
  float carX;
  // An initializer_list doesn't own its elements. These stay valid because the table's
  // initialisers keep them alive as long as the table; a list assigned to a Case later would
  // dangle.
  std::initializer_list<bot::EnemySighting> enemies;
  std::initializer_list<bot::CoinSighting> coins;
  // The lane already being steered for, which need not be the nearest: one row has the car at
  // -0.9, closer to the middle, while heading left.
  int heading;
  bool rocketReady;
  int lane;  // expected plan
  // Can be true with rocketReady false, so it doesn't tell that a rocket is ready.
  bool fire;
  bool safe;
};

// Sightings sit at 2.55 while lanes are at 2.5, so a match must allow some offset. Equal sides go
// left. Boxed in without a rocket, enemies arrive after 50/45 = 1.1 s in the middle, 45/65 = 0.7 s
// right and 90/65 = 1.4 s left, so left wins; with one ready the same road keeps the middle.
const Case kCases[] = {
    {"an empty road keeps the lane", 0.0f, {}, {}, kMiddle, false, kMiddle, false, true},
    {"a coin ahead in the next lane draws the car over",
     0.0f,
     {},
     {{2.55f, 60, 40}},
     kMiddle,
     false,
     kRight,
     false,
     true},
    {"a coin too near to reach in time is let go", 0.0f, {}, {{2.55f, 8, 40}}, kMiddle, false, kMiddle, false, true},
    {"an enemy coming down the car's lane sends it aside",
     0.0f,
     {{0.0f, 60, kNormal}},
     {},
     kMiddle,
     false,
     kLeft,
     false,
     true},
    {"it sends it to the side with the coin",
     0.0f,
     {{0.0f, 60, kNormal}},
     {{2.55f, 70, 40}},
     kMiddle,
     false,
     kRight,
     false,
     true},
    {"a coin behind an enemy in its lane does not draw the car into it",
     0.0f,
     {{2.55f, 40, kNormal}},
     {{2.55f, 80, 40}},
     kMiddle,
     false,
     kMiddle,
     false,
     true},
    {"the far lane is not reached across an enemy passing the middle",
     -2.5f,
     {{-2.55f, 45, kNormal}, {0.0f, 30, kFast}},
     {},
     kLeft,
     true,
     kLeft,
     true,
     false},
    {"once the middle one has passed the way across is clear",
     -0.9f,
     {{2.55f, 32, kNormal}, {0.0f, 99, kFast}},
     {},
     kLeft,
     false,
     kLeft,
     false,
     true},
    {"an enemy already behind the car is no concern",
     0.0f,
     {{0.0f, -8, kNormal}},
     {},
     kMiddle,
     false,
     kMiddle,
     false,
     true},
    {"boxed in with an enemy in its lane the car fires",
     2.5f,
     {{2.55f, 40, kNormal}, {0.0f, 20, kNormal}, {-2.55f, 25, kNormal}},
     {},
     kRight,
     true,
     kRight,
     true,
     false},
    {"boxed in with the rocket ready it stays to shoot rather than run",
     0.0f,
     {{0.0f, 50, kNormal}, {2.55f, 45, kFast}, {-2.55f, 90, kFast}},
     {},
     kMiddle,
     true,
     kMiddle,
     true,
     false},
    {"boxed in without a rocket it buys the most time",
     0.0f,
     {{0.0f, 50, kNormal}, {2.55f, 45, kFast}, {-2.55f, 90, kFast}},
     {},
     kMiddle,
     false,
     kLeft,
     true,
     false},
    {"a lane whose ways out will both be taken when its enemy comes is no place to stay",
     0.0f,
     {{0.0f, 80, kNormal}, {-2.55f, 85, kNormal}, {2.55f, 75, kNormal}},
     {},
     kMiddle,
     true,
     kMiddle,
     true,
     false},
    {"an enemy in the lane it is leaving safely is not worth the rocket",
     0.0f,
     {{0.0f, 60, kNormal}},
     {},
     kMiddle,
     true,
     kLeft,
     false,
     true},
};

}  // namespace

TEST(LanePlanTest, ChoosesTheLaneAndTheRocketAsAPersonWould) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so no sighting carries over.
    bot::Traffic traffic;
    traffic.carX = c.carX;
    traffic.laneX = {-2.5f, 0.0f, 2.5f};
    traffic.rocketReady = c.rocketReady;
    for (const auto& e : c.enemies) traffic.AddEnemy(e);
    for (const auto& coin : c.coins) traffic.AddCoin(coin);
    const bot::LanePlan plan = bot::PlanLane(traffic, c.heading);
    EXPECT_EQ(plan.lane, c.lane);
    EXPECT_EQ(plan.fire, c.fire);
    EXPECT_EQ(plan.safe, c.safe);
  }
}
