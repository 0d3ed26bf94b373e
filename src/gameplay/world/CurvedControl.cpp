/*
 * Moves the bend's x toward a target at a rate scaled by the play controller's time factor, and
 * draws a new target on arrival.
 */
#include "gameplay/world/CurvedControl.h"

#include "common/util/CommonUtil.h"
#include "engine/core/Random.h"
#include "gameplay/play/PlayController.h"

void CurvedControl::OnFirstFrame() { curVect.x = engine::Random::Range(-0.5f * maxX, 0.5f * maxX); }

void CurvedControl::OnFrame() {
  if (!playing) return;
  PlayController* play = PlayController::Instance();
  const float timeScale = play ? play->timeScale : 1.0f;
  CommonUtil::Follow(curVect.x, targetX, speedX * timeScale);
  // The first target is 0, which counts as not negative, so with maxX 10 the next lies in -10 to
  // -5 and the one after in 5 to 10. The exact comparison relies on Follow landing on targetX
  // itself.
  if (curVect.x == targetX) {
    targetX = targetX < 0.0f ? engine::Random::Range(0.5f * maxX, maxX) : engine::Random::Range(-maxX, -0.5f * maxX);
  }
}
