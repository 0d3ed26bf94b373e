#include "app/replay/Outcome.h"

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
  // Before the user record exists the database may not even be open: nothing to count yet.
  if (auto user = UserData::Instance().GetOne<UserInfo>()) {
    o.playCount = user->PlayCount();
    o.stagesCompleted = static_cast<int>(UserData::Instance().GetAll<UserStage>().size());
  }
  return o;
}

}  // namespace replay
