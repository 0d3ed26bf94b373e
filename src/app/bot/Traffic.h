// What the driver sees of the road ahead: the car, and the enemies and coins near it.
#pragma once

#include <array>
#include <cstddef>

#include "content/play/PlayTuning.h"

namespace bot {

constexpr int kLaneCount = 3;

struct EnemySighting {
  float x = 0;
  float zAhead = 0;   // its z minus the car's; negative once it is beside or behind
  float closing = 0;  // units per second at which it comes at the car
};

struct CoinSighting {
  float x = 0;
  float zAhead = 0;
  float closing = 0;
};

// Filled fresh for every decision into fixed storage, so looking costs no allocation.
struct Traffic {
  static constexpr size_t kMaxEach = 16;

  float carX = 0;
  float turnSpeed = content::play_tuning::kMaxTurnSpeed;     // the car's top sideways speed now, units per second
  float sideways = 0;                                        // its sideways speed now, negative to the left
  bool rocketReady = false;                                  // the rocket button is on screen
  std::array<float, kLaneCount> laneX{-2.55f, 0.0f, 2.55f};  // where the car stands in each lane
  std::array<EnemySighting, kMaxEach> enemies{};
  size_t enemyCount = 0;
  std::array<CoinSighting, kMaxEach> coins{};
  size_t coinCount = 0;

  void AddEnemy(const EnemySighting& e) {
    if (enemyCount < kMaxEach) enemies[enemyCount++] = e;
  }
  void AddCoin(const CoinSighting& c) {
    if (coinCount < kMaxEach) coins[coinCount++] = c;
  }
  // The lane whose centre is nearest to x.
  int LaneOf(float x) const;
};

struct LanePlan {
  int lane = 1;       // where to drive
  bool fire = false;  // an enemy is ahead in the car's own lane: shoot it
  bool safe = true;   // false when every way is blocked and the plan only buys the most time
};

// Picks the lane to drive in: never one an enemy will reach before the car has passed it or
// left it, nor across one; among the safe ones the lane of the nearest coin the car can still
// catch, else the one it is heading for already, else the nearest. `heading` is the lane of
// the previous plan (kept on a tie so the car does not waver). With no safe way and a rocket
// ready, the car stays in its lane and shoots the enemy coming down it: the rocket blows up
// everything in that lane.
LanePlan PlanLane(const Traffic& traffic, int heading);

}  // namespace bot
