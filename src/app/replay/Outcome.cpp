#include "app/replay/Outcome.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/data/UserData.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"
#include "gameplay/play/PlayController.h"

namespace replay {

RunOutcome TakeOutcome(int64_t loopFrames) {
  RunOutcome o;
  o.frames = loopFrames;
  engine::Engine& engine = engine::Engine::Current();
  o.engineFrames = engine.frameCount();
  if (const PlayController* play = engine.FindObjectOfType<PlayController>()) o.score = play->Score();
  // Before the user record exists there is nothing to count yet; a run that ended in its first
  // frames, before the game set its user database up, finds the models not even registered.
  try {
    if (auto user = UserData::Instance().GetOne<UserInfo>()) {
      o.playCount = user->PlayCount();
      o.stagesCompleted = static_cast<int>(UserData::Instance().GetAll<UserStage>().size());
    }
  } catch (const std::logic_error&) {
  }
  return o;
}

}  // namespace replay
