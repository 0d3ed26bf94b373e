// A player for --autoplay: taps through the menus, steers for coins and away from enemies,
// fires rockets at enemies in its lane and now and then watches a video for a bonus rocket,
// run after run, through the same pointer input the mouse gives.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "app/bot/Finger.h"
#include "app/bot/Screens.h"
#include "app/bot/Traffic.h"
#include "engine/core/Handle.h"

class PlayController;

namespace bot {

// Runs are counted from the game, not from the bot's taps: a tap that has not yet clicked when
// the bot looks again is made again, and a fast display makes that common.
struct BotStats {
  int runsStarted = 0;  // runs the game started
  int runsEnded = 0;    // of those, the ones whose end screen came up
  int runsWon = 0;      // of those, the ones that showed "Win"
  int videosAsked = 0;
  int rocketsFired = 0;
  int adsClosed = 0;
};

// Call Tick() once before every engine frame: it looks at the game as the last frame left it
// and pushes this frame's input. Its only chance is engine::Random, so a seeded headless run
// repeats frame by frame. Steady play allocates nothing.
class Bot {
 public:
  // Every how many runs the bot asks for the rewarded video before starting.
  static constexpr int VideoEveryRuns = 3;

  void Tick();
  const BotStats& stats() const { return stats_; }

 private:
  void CountRuns();
  void Decide();
  void Drive();
  void Steer();
  void StartTap(glm::vec2 at);
  // Presses anew where a drag toward `dir` has the most room on the play screen's drag area.
  void Grip(int dir);

  Finger finger_;
  Screens screens_;
  BotStats stats_;
  engine::Handle<PlayController> runCounted_;  // the run last counted as started, and as ended
  engine::Handle<PlayController> endCounted_;
  Traffic traffic_;
  int64_t tick_ = 0;
  int64_t nextDecision_ = 0;
  int64_t tapUntil_ = -1;   // a tap's finger lifts at this tick
  int64_t quietUntil_ = 0;  // after a tap, menus wait for it to act
  View lastView_ = View::Nothing;
  bool videoTried_ = false;     // for the start popup on show
  bool watchingVideo_ = false;  // the ad on screen is the video the bot asked for
  // Driving.
  int heading_ = 1;        // lane of the last plan
  int steer_ = 0;          // the command being held: -1 left, 0 coast, 1 right
  float lead_ = 0;         // how far the finger leads the drag's trailing point, pixels
  bool dragging_ = false;  // the drag has passed the event system's threshold
  float lastCarX_ = 0;
  float sideways_ = 0;
};

}  // namespace bot
