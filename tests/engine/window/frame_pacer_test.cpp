// When a window's next frame starts: on a grid of the display's refresh where the swap does not
// wait for it, at most 30 a second while nothing moves, never in a burst after a late frame, and
// at once where the swap keeps the rate; a swap that only claims to is caught.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/window/FramePacer.h"

using engine::FramePacer;

namespace {

// One frame as the fake clock sees it: it takes `work` seconds from its start to its present
// (a swap that waits for the refresh counts in it); the pacer must then ask to wait `wait`,
// and the loop's sleep runs `overslept` longer than asked.
struct Frame {
  double work;
  bool still;
  double wait;
  double overslept = 0.0;
};

// `count` frames alike, in order.
std::vector<Frame> Frames(std::initializer_list<std::pair<int, Frame>> runs) {
  std::vector<Frame> out;
  for (const auto& [count, frame] : runs) out.insert(out.end(), static_cast<size_t>(count), frame);
  return out;
}

constexpr double k60 = 1.0 / 60.0;
constexpr double k144 = 1.0 / 144.0;
constexpr double kStill = 1.0 / 30.0;
constexpr double kWork = 0.002;

}  // namespace

TEST(FramePacer, WaitsToTheNextDeadlineOnlyWhereTheSwapDoesNotKeepTheRate) {
  struct Case {
    const char* name;
    bool vsyncTook;
    double refreshHz;
    std::vector<Frame> frames;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // The first frame's wait is the whole period: the grid starts at its present.
      {"no vsync at 60 Hz: each frame waits out its period", false, 60,
       Frames({{1, {kWork, false, k60}}, {4, {kWork, false, k60 - kWork}}})},
      {"an oversleep comes off the next wait, so the rate holds", false, 60,
       Frames({{1, {kWork, false, k60, 0.003}},
               {1, {kWork, false, k60 - kWork - 0.003}},
               {1, {kWork, false, k60 - kWork}}})},
      {"a frame past its successor's deadline: the next at once, then one period, no burst", false, 60,
       Frames({{1, {kWork, false, k60}}, {1, {0.05, false, 0.0}}, {3, {kWork, false, k60 - kWork}}})},
      {"a machine too slow for the rate is never made to wait", false, 60,
       Frames({{1, {0.03, false, k60}}, {4, {0.03, false, 0.0}}})},
      {"still: 30 a second; moving again: the refresh at once", false, 60,
       Frames({{1, {kWork, false, k60}},
               {1, {kWork, true, kStill - kWork}},
               {2, {kWork, true, kStill - kWork}},
               {1, {kWork, false, k60 - kWork}},
               {2, {kWork, false, k60 - kWork}}})},
      {"144 Hz", false, 144, Frames({{1, {kWork, false, k144}}, {3, {kWork, false, k144 - kWork}}})},
      {"144 Hz still: 30", false, 144, Frames({{1, {kWork, false, k144}}, {3, {kWork, true, kStill - kWork}}})},
      {"a refresh slower than 30: still frames keep it", false, 24,
       Frames({{1, {kWork, false, 1.0 / 24}}, {3, {kWork, true, 1.0 / 24 - kWork}}})},
      {"an unknown refresh rate counts as 60", false, 0,
       Frames({{1, {kWork, false, k60}}, {3, {kWork, false, k60 - kWork}}})},
      {"a negative refresh rate counts as 60", false, -75,
       Frames({{1, {kWork, false, k60}}, {2, {kWork, false, k60 - kWork}}})},
      {"a refresh rate that is not a number counts as 60", false, nan,
       Frames({{1, {kWork, false, k60}}, {2, {kWork, false, k60 - kWork}}})},
      {"vsync took and the swap waits for the refresh: no wait", true, 60, Frames({{80, {k60, false, 0.0}}})},
      // With the swap on the refresh, the wait ends half a refresh before the still period does.
      {"vsync honoured and still: 30 a second, the swap taking every other refresh", true, 60,
       Frames({{40, {k60, false, 0.0}}, {10, {k60, true, kStill - k60 / 2}}, {5, {k60, false, 0.0}}})},
      {"vsync honoured, frames a little faster than the refresh: still trusted", true, 60,
       Frames({{80, {1.0 / 75, false, 0.0}}})},
      {"vsync took but frames come at 400 a second: paced once the first probe run is in", true, 60,
       Frames({{30, {0.0025, false, 0.0}}, {3, {0.0025, false, k60 - 0.0025}}})},
      {"vsync took but frames come at 400 a second at 144 Hz", true, 144,
       Frames({{30, {0.0025, false, 0.0}}, {3, {0.0025, false, k144 - 0.0025}}})},
      {"vsync honoured until the swap stops waiting: caught within a probe run", true, 60,
       Frames({{31, {k60, false, 0.0}}, {29, {0.001, false, 0.0}}, {2, {0.001, false, k60 - 0.001}}})},
      {"a few fast frames among honoured ones: still trusted", true, 60,
       Frames({{21, {k60, false, 0.0}}, {10, {0.001, false, 0.0}}, {40, {k60, false, 0.0}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double now = 100.0;
    FramePacer pacer(c.vsyncTook, c.refreshHz, [&now] { return now; });
    // A lambda, so that a wrong wait ends only this case: the frames after it would all be off by it.
    [&] {
      for (size_t i = 0; i < c.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const Frame& f = c.frames[i];
        now += f.work;
        pacer.Presented(f.still);
        const double wait = pacer.waitTime();
        ASSERT_NEAR(wait, f.wait, 1e-9);
        if (wait > 0) {
          EXPECT_NEAR(pacer.nextFrameAt(), now + wait, 1e-9);
        }
        now += wait + f.overslept;
        EXPECT_EQ(pacer.waitTime(), 0.0) << "due once waited for";
      }
    }();
  }
}

TEST(FramePacer, SaysWhetherTheSwapIsTrustedAndTakesANewRefreshRate) {
  double now = 0.0;
  FramePacer pacer(true, 60, [&now] { return now; });
  EXPECT_TRUE(pacer.swapKeepsRate());
  for (int i = 0; i <= FramePacer::kProbeFrames; ++i) {
    now += 0.001;
    pacer.Presented(false);
  }
  EXPECT_FALSE(pacer.swapKeepsRate());
  // Moved to a faster display: its period from the next frame on.
  pacer.SetRefreshRate(120);
  EXPECT_EQ(pacer.refreshRate(), 120);
  now = pacer.nextFrameAt();
  now += 0.001;
  pacer.Presented(false);
  EXPECT_NEAR(pacer.waitTime(), 1.0 / 120 - 0.001, 1e-9);
  EXPECT_FALSE(FramePacer(false, 60).swapKeepsRate());
}

TEST(FramePacer, AStillFrameThatShowedNothingIsFollowedAtTheIdleRateAndItsWaitMayEndAtAnEvent) {
  // Idle: still and not presented; Skipped: moving and not presented.
  enum class Kind { Moving, Still, Idle, Skipped };
  // One frame: its kind, its work before the pacer is told, the wait asked for after it,
  // whether an event may end that wait, and how much sooner one did.
  struct Step {
    Kind kind;
    double work;
    double wait;
    bool endsOnEvent;
    double early = 0.0;
  };
  constexpr double kIdle = 1.0 / FramePacer::kIdleHz;
  struct Case {
    const char* name;
    bool vsyncTook;
    std::vector<std::pair<int, Step>> steps;
  };
  const Case cases[] = {
      {"paced here: moving, still, idle, moving again on a fresh grid",
       false,
       {{1, {Kind::Moving, kWork, k60, false}},
        {1, {Kind::Moving, kWork, k60 - kWork, false}},
        {1, {Kind::Still, kWork, kStill - kWork, true}},
        {5, {Kind::Idle, kWork, kIdle, true}},
        {1, {Kind::Moving, kWork, k60, false}},
        {1, {Kind::Moving, kWork, k60 - kWork, false}}}},
      {"an event ended the idle wait early: the next idle frame waits the whole period again",
       false,
       {{1, {Kind::Still, kWork, kStill, true}}, {3, {Kind::Idle, 0.0, kIdle, true, 0.06}}}},
      {"a moving frame that showed nothing is followed a refresh later, as if presented",
       false,
       {{1, {Kind::Moving, kWork, k60, false}}, {3, {Kind::Skipped, kWork, k60, false}}}},
      {"the swap keeps the rate: frames that showed nothing wait, with no swap to do it, a moving one "
       "after them does not",
       true,
       {{10, {Kind::Moving, k60, 0.0, false}},
        {3, {Kind::Skipped, kWork, k60, false}},
        {10, {Kind::Moving, k60, 0.0, false}}}},
      {"the swap keeps the rate: idle frames wait, a moving one after them does not",
       true,
       {{40, {Kind::Moving, k60, 0.0, false}},
        {20, {Kind::Idle, kWork, kIdle, true}},
        {40, {Kind::Moving, k60, 0.0, false}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double now = 50.0;
    FramePacer pacer(c.vsyncTook, 60, [&now] { return now; });
    int frame = 0;
    [&] {
      for (const auto& [count, s] : c.steps) {
        for (int i = 0; i < count; ++i) {
          SCOPED_TRACE("frame " + std::to_string(++frame));
          now += s.work;
          if (s.kind == Kind::Idle || s.kind == Kind::Skipped) {
            pacer.Skipped(s.kind == Kind::Idle);
          } else {
            pacer.Presented(s.kind == Kind::Still);
          }
          ASSERT_NEAR(pacer.waitTime(), s.wait, 1e-9);
          EXPECT_EQ(pacer.waitEndsOnEvent(), s.endsOnEvent);
          now += pacer.waitTime() - s.early;
        }
      }
    }();
    EXPECT_EQ(pacer.swapKeepsRate(), c.vsyncTook) << "idle frames are no evidence against the swap";
  }
}
