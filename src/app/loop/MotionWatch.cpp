/*
 * Gathers a frame's motion signals from the engine and folds them into a count of calm frames; a
 * missing module or controller leaves its signal at the default.
 */
#include "app/loop/MotionWatch.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "gameplay/PlayState.h"
#include "gameplay/play/PlayController.h"

namespace app {

bool MotionWatch::Still(const FrameSignals& frame) {
  // The first frame is never calm, as quiet_ starts at -1 and picture_ holds no drawn frame yet.
  // Counting from 0 after motion, the 16th calm frame in a row is the first one still.
  const bool calm = !frame.playing && !frame.tweening && !frame.input && quiet_ >= 0 && frame.picture == picture_;
  quiet_ = calm ? quiet_ + 1 : 0;
  picture_ = frame.picture;
  return quiet_ > kQuietFrames;
}

FrameSignals MotionWatch::Read() {
  engine::Engine& engine = engine::Engine::Current();
  FrameSignals out;
  const PlayController* play = PlayController::Instance();
  out.playing = play && play->playState != PlayState::None;
  const engine::TweenRunner* tweens = engine.FindModule<engine::TweenRunner>();
  out.tweening = tweens && tweens->activeCount() > 0;
  if (const engine::Input* input = engine.FindModule<engine::Input>()) {
    out.input = input->eventsTaken() > 0 || input->anythingHeld();
  }
  if (const engine::Renderer* renderer = engine.FindModule<engine::Renderer>()) out.picture = renderer->pictureDigest();
  return out;
}

}  // namespace app
