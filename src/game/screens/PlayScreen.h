// The in-game display: score over target, the floating "+N", the speed-up message, the rocket
// button, the hand hint, and the drag area the car steers by. Showing it starts the run.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "gameplay/car/DragVector.h"
#include "ui/UiClass.h"
#include "ui/UiScreen.h"

// Shown with one parameter, the MasterStage to play (a MasterStage or a
// std::shared_ptr<MasterStage>). The template sets every handle below.
class PlayScreen : public UiScreen {
 public:
  UI_CLASS_NAME(PlayScreen)

  static constexpr float HAND_TIME = 2.5f;
  static constexpr float PLUS_RISE = 50.0f;

  engine::Handle<engine::Text> scoreText;
  engine::Handle<engine::Text> speedUp;
  engine::Handle<engine::Text> plusText;
  engine::Handle<engine::SceneObject> rocketButton;
  engine::Handle<engine::SceneObject> hand;
  // The hint's line naming the keys: shown only where the player has a keyboard.
  engine::Handle<engine::SceneObject> keysHint;
  engine::Handle<DragVector> dragVector;

  void OnShow(const Parameters& param) override;
  void OnFrame() override;
  // "score/targetScore", popping from half size.
  void SetScore(int score, int targetScore);
  // Queues a "+score" label; labels play one after another, 0.5 s each.
  void AddScore(int score);
  // The rocket button's action; the fire key or pad button does the same while it shows.
  void ShootOnClick();

  // Gains waiting to be shown, oldest first.
  const std::vector<int>& ListPlusEffect() const { return listPlusEffect; }

 private:
  void CheckPlusEffect();

  // A few at most wait at once; room for them is made when a run starts, so a coin never
  // allocates (a deque would take and drop a block as its front moves on).
  static constexpr size_t kPendingGains = 16;
  std::vector<int> listPlusEffect;
  std::function<void()> plusEffectTrigger;
  // A "+N" is rising: its end runs the chain on, so nothing else may arm the trigger (a second
  // rise would start from mid-rise and put the label back there).
  bool plusPlaying = false;
};
