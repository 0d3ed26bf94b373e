/*
 * Drives the in-game display and hands the run over to the play controller. OnShow blanks the
 * labels, sets up the "+N" chain and only then starts the run. AddScore just queues a gain;
 * CheckPlusEffect shows one gain at a time and is called again as each rise ends. Once the queue
 * is empty it leaves a trigger behind, which the next AddScore fires.
 */
#include "game/screens/PlayScreen.h"

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "common/util/CommonUtil.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "game/data/MasterStage.h"
#include "gameplay/play/PlayController.h"
#include "timing/RunUtil.h"
#include "ui/ShowParameters.h"

void PlayScreen::OnShow(const Parameters& param) {
  if (engine::Text* t = scoreText.get()) t->SetText("");
  if (engine::Text* t = speedUp.get()) t->SetText("");
  if (engine::Text* t = plusText.get()) t->SetText("");
  listPlusEffect.reserve(kPendingGains);
  // Arms the trigger before Play below, so the first gain of the run already has something to
  // fire. If a rise is still going, this returns at once and the end of that rise carries the
  // chain on.
  CheckPlusEffect();
  CommonUtil::SetActive(hand, true);
  CommonUtil::SetActive(keysHint, engine::Input::Get().hasKeyboard());
  RunUtil::RunAfter(this, HAND_TIME, [this] { CommonUtil::SetActive(hand, false); });

  const MasterStage* stage = ShowParameters::Find<MasterStage>(param, 0);
  if (!stage) {
    engine::Log::Error("PlayScreen: shown without a stage to play");
    return;
  }
  if (PlayController* play = PlayController::Instance()) {
    play->Play(*stage);
  } else {
    engine::Log::Error("PlayScreen: no play controller in the scene");
  }
}

void PlayScreen::OnFrame() {
  engine::SceneObject* button = rocketButton.get();
  if (button && button->activeInHierarchy() && engine::Input::Get().FirePressed()) ShootOnClick();
}

void PlayScreen::SetScore(int score, int targetScore) {
  engine::Text* text = scoreText.get();
  if (!text) return;
  std::string shown = std::to_string(score);
  shown += '/';
  shown += std::to_string(targetScore);
  text->SetText(std::move(shown));
  engine::Transform& t = text->transform();
  // A new score can arrive within the 0.5 s pop; the old tween must end first, or two would write
  // the same scale.
  engine::Tween::Kill(t);
  t.SetLocalScale(glm::vec3(0.5f));
  engine::Tween::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
}

void PlayScreen::AddScore(int score) {
  listPlusEffect.push_back(score);
  if (plusEffectTrigger) {
    // Moved out and cleared before the call, because CheckPlusEffect may arm the trigger again
    // while it runs, and clearing afterwards would wipe that.
    std::function<void()> trigger = std::move(plusEffectTrigger);
    plusEffectTrigger = nullptr;
    trigger();
  }
}

void PlayScreen::CheckPlusEffect() {
  if (!IsAlive() || plusPlaying) return;
  if (listPlusEffect.empty()) {
    plusEffectTrigger = [this] { CheckPlusEffect(); };
    return;
  }
  // With no label there is no rise to wait for: the gains are dropped so the queue cannot grow,
  // and the trigger is armed again.
  if (!plusText) {
    listPlusEffect.clear();
    plusEffectTrigger = [this] { CheckPlusEffect(); };
    return;
  }
  const int gain = listPlusEffect.front();
  listPlusEffect.erase(listPlusEffect.begin());
  engine::Handle<PlayScreen> self(this);
  std::string label(1, '+');
  label += std::to_string(gain);
  plusPlaying = true;
  CommonUtil::PlusEffect(plusText, std::move(label), PLUS_RISE, engine::Pooled{[self] {
                           if (PlayScreen* screen = self.get()) {
                             // Cleared first, or the guard at the top of CheckPlusEffect would
                             // return and the chain would stop.
                             screen->plusPlaying = false;
                             screen->CheckPlusEffect();
                           }
                         }});
}

void PlayScreen::ShootOnClick() {
  if (IAudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Shoot);
  if (PlayController* play = PlayController::Instance()) play->Shoot();
}
