#include "app/bot/Traffic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/wave/RocketControl.h"

namespace bot {
namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// Two cars touch when their centres are nearer than this across (the widest car is 1.9) ...
constexpr float kTouchAcross = 1.95f;
// ... and along the road (a car is 4.0 to 4.6 long).
constexpr float kTouchAlong = 4.8f;
// Spare time the car keeps before an enemy arrives (for the reaction and the steering lag) and
// after it has gone by.
constexpr float kMarginBefore = 0.3f;
constexpr float kMarginAfter = 0.08f;
// Time to notice that a lane must be left.
constexpr float kReaction = 0.2f;

// How long a lane stays free counts toward choosing it, up to this.
constexpr float kFreeEnough = 4.0f;
// A lane an enemy will reach sooner than this is left while the ways out are still open.
constexpr float kCrowded = 2.0f;
// An enemy farther than this in time is no concern yet.
constexpr float kHorizon = 3.0f;
// A rocket flies from the car's centre; it hits what stands this near across.
constexpr float kRocketAcross = 1.2f;
constexpr float kRocketFarthest = RocketControl::FINISH_Z - 5.0f;  // just short of where it flies out
constexpr float kRocketNearest = 5.0f;

// The window of time in which an enemy overlaps the car along the road: [enter, leave].
struct Window {
  float enter = kNever;
  float leave = kNever;
};

Window Along(const EnemySighting& e) {
  if (e.closing <= 0) return e.zAhead < kTouchAlong && e.zAhead > -kTouchAlong ? Window{0, kNever} : Window{};
  return {std::max(0.0f, (e.zAhead - kTouchAlong) / e.closing), (e.zAhead + kTouchAlong) / e.closing};
}

// Time to slide d sideways starting at speed v0 in that direction: full steering reaches top
// speed in half a second from a standstill, and a reversal drops the speed at once.
float SlideTime(float d, float speed, float v0 = 0) {
  if (d <= 0) return 0;
  const float accel = 2.0f * speed;
  v0 = std::clamp(v0, 0.0f, speed);
  const float rampTime = (speed - v0) / accel;
  const float rampDistance = v0 * rampTime + 0.5f * accel * rampTime * rampTime;
  if (d <= rampDistance) return (-v0 + std::sqrt(v0 * v0 + 2.0f * accel * d)) / accel;
  return rampTime + (d - rampDistance) / speed;
}

// Whether a lane next to `from` has no enemy in it between the times `leave` and `until` (the
// car slides over and stays until the enemy it avoids has gone by).
bool WayOut(const Traffic& t, float from, float leave, float until) {
  for (float side : t.laneX) {
    const float gap = std::fabs(side - from);
    if (gap < 1.0f || gap > 3.5f) continue;  // itself, or two lanes away
    bool free = true;
    for (size_t i = 0; i < t.enemyCount && free; ++i) {
      const EnemySighting& e = t.enemies[i];
      if (std::fabs(e.x - side) >= kTouchAcross || e.zAhead < -kTouchAlong) continue;
      const Window w = Along(e);
      if (w.enter - kMarginBefore < until + kMarginAfter && w.leave + kMarginAfter > leave) free = false;
    }
    if (free) return true;
  }
  return false;
}

// Whether a move from carX to target, and the stay there, keeps clear of every enemy; else the
// time the first one blocking it arrives.
bool Clear(const Traffic& t, float target, float* firstThreat) {
  const float dir = target >= t.carX ? 1.0f : -1.0f;
  const float span = std::fabs(target - t.carX);
  bool clear = true;
  *firstThreat = kNever;
  for (size_t i = 0; i < t.enemyCount; ++i) {
    const EnemySighting& e = t.enemies[i];
    if (e.zAhead < -kTouchAlong) continue;  // gone by
    const Window w = Along(e);
    if (w.leave + kMarginAfter < 0 || w.enter > kHorizon) continue;
    // Where the enemy's column begins and ends along the way, measured from the car.
    const float nearEdge = (e.x - t.carX) * dir - kTouchAcross;
    const float farEdge = (e.x - t.carX) * dir + kTouchAcross;
    if (farEdge <= 0 || nearEdge >= span) continue;  // behind the way, or beyond the target
    const float v0 = t.sideways * dir;
    const float in = SlideTime(std::max(0.0f, nearEdge), t.turnSpeed, v0);
    // Staying in the target lane is fine while the car could still get out of the enemy's way
    // after arriving there.
    const float out = farEdge >= span
                          ? SlideTime(span, t.turnSpeed, v0) + SlideTime(kTouchAcross, t.turnSpeed) + kReaction
                          : SlideTime(farEdge, t.turnSpeed, v0);
    bool blocked = w.enter - kMarginBefore < out && w.leave + kMarginAfter > in;
    // Staying: the way out, when this enemy comes, must lead into a lane that is free then.
    if (!blocked && farEdge >= span) {
      const float escape = SlideTime(kTouchAcross, t.turnSpeed) + kReaction;
      blocked = !WayOut(t, target, w.enter - kMarginBefore - escape, w.leave);
    }
    if (blocked) {
      clear = false;
      *firstThreat = std::min(*firstThreat, w.enter);
    }
  }
  return clear;
}

float Travel(const Traffic& t, float to) {
  const float dir = to >= t.carX ? 1.0f : -1.0f;
  return SlideTime(std::fabs(to - t.carX), t.turnSpeed, t.sideways * dir);
}

}  // namespace

int Traffic::LaneOf(float x) const {
  int best = 0;
  for (int i = 1; i < kLaneCount; ++i) {
    if (std::fabs(laneX[i] - x) < std::fabs(laneX[best] - x)) best = i;
  }
  return best;
}

LanePlan PlanLane(const Traffic& t, int heading) {
  const int here = t.LaneOf(t.carX);
  LanePlan plan;
  float bestScore = -kNever;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    float threat = kNever;
    const bool clear = Clear(t, t.laneX[lane], &threat);
    float score;
    if (clear) {
      score = 0;
      const float arrive = Travel(t, t.laneX[lane]);
      // The nearest coin in this lane that the car can reach before it goes by.
      float coin = kNever;
      for (size_t i = 0; i < t.coinCount; ++i) {
        const CoinSighting& c = t.coins[i];
        if (std::fabs(c.x - t.laneX[lane]) > 1.0f || c.closing <= 0) continue;
        const float when = c.zAhead / c.closing;
        if (when > arrive && when < kHorizon) coin = std::min(coin, when);
      }
      if (coin < kNever) score += 10.0f - coin;
      // A lane that stays free longer leaves more ways out later.
      float free = kFreeEnough;
      for (size_t i = 0; i < t.enemyCount; ++i) {
        const EnemySighting& e = t.enemies[i];
        if (std::fabs(e.x - t.laneX[lane]) < kTouchAcross && e.zAhead > -kTouchAlong)
          free = std::min(free, Along(e).enter);
      }
      score += 2.0f * free - 8.0f * std::max(0.0f, kCrowded - free);
      score -= 0.5f * static_cast<float>(std::abs(lane - here));
      // Keep to a way once taken: turning back halfway wastes the time it was chosen for.
      if (lane == heading) score += lane != here && t.sideways * (t.laneX[lane] - t.carX) > 0 ? 3.0f : 0.5f;
    } else {
      // Blocked every way: the lane where the trouble comes last.
      score = -100.0f + std::min(threat, 50.0f) - 0.1f * static_cast<float>(std::abs(lane - here));
    }
    if (score > bestScore) {
      bestScore = score;
      plan.lane = lane;
      plan.safe = clear;
    }
  }
  // A rocket clears the car's own lane of the enemies coming down it, kept for when the car is
  // staying in that lane or has no way round.
  if (plan.safe && plan.lane != here) return plan;
  bool enemyInLane = false;
  for (size_t i = 0; i < t.enemyCount; ++i) {
    const EnemySighting& e = t.enemies[i];
    if (std::fabs(e.x - t.carX) >= kRocketAcross || e.zAhead <= kRocketNearest) continue;
    enemyInLane = true;
    if (e.zAhead < kRocketFarthest) plan.fire = true;
  }
  if (!plan.safe && t.rocketReady && enemyInLane) plan.lane = here;
  return plan;
}

}  // namespace bot
