/*
 * Holds the car's speed and turns frames and contacts into game events. Tweens started by
 * IncreaseSpeed write the speed; OnFrame passes its ratio to the base speed, with the player's
 * input, to CarTurn and then hands the world's bend to the renderers. Touching a coin hides it and
 * adds its points, while hitting an enemy blows both up and ends the run.
 */
#include "gameplay/car/CarControl.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "gameplay/GameConst.h"
#include "gameplay/GameUtil.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/CoinControl.h"
#include "gameplay/wave/EnemyControl.h"
#include "gameplay/world/CurvedControl.h"

namespace {

void PlaySound(SoundEnum sound) {
  if (IAudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// A type outside 0 to 2 is worth 0 points; the coin is still hidden and its sound still plays.
int CoinPoints(int coinType) {
  switch (coinType) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 5;
    default: return 0;
  }
}

}  // namespace

void CarControl::OnAwake() { rigidBody = GetComponent<engine::Rigidbody>(); }

void CarControl::Play() {
  // From a standstill this eases 0 to 40. The bend starts on completion, so StopSpeedChanges
  // during the ease also keeps it from starting.
  IncreaseSpeed(baseSpeed, [] {
    if (CurvedControl* curved = CurvedControl::Instance()) curved->playing = true;
  });
}

void CarControl::IncreaseSpeed(float delta, std::function<void()> onfinish) {
  const float from = speed;
  // Clamped to the top speed: from 50 with a delta of 40 the target is 60, not 90.
  const float to = std::clamp(from + delta, 0.0f, maxSpeed);
  // Tied to this component, so it ends with it: `this` is safe, and so small a capture (unlike
  // a checked handle or a wrapper around `onfinish`) costs no allocation in play.
  engine::Tween::Value(*this, from, to, 1.0f, [this](float value) { speed = value; })
      .SetEase(engine::Ease::InSine)
      .OnComplete(std::move(onfinish));
}

// Kills by target, so it would also end any other tween tied to this component.
void CarControl::StopSpeedChanges() { engine::Tween::Kill(*this); }

void CarControl::OnFirstFrame() {
  // Every first-frame step runs before any frame step: the turn never takes a frame of its own.
  if (CarTurn* turn = carTurn.get()) turn->SetDriver(this);
  std::vector<engine::MeshRenderer*> found;
  sceneObject().GetComponentsInChildren<engine::MeshRenderer>(found);
  meshRenderers.clear();
  for (engine::MeshRenderer* r : found) {
    // The list is built once: a renderer disabled at this point is never bent, even if enabled
    // later.
    if (r->enabled()) meshRenderers.emplace_back(r);
  }
}

void CarControl::OnFrame() {
  CarTurn* turn = carTurn.get();
  if (turn) {
    // At top speed this is 60 / 40 = 1.5, so a maxTurnSpeed of 5 becomes 7.5 units/s.
    turn->speedFactor = speed / baseSpeed;
    // Cleared every frame, so outside a run the car stops steering and its yaw eases back to 0.
    turn->left = turn->right = false;
    PlayController* play = PlayController::Instance();
    if (play && play->playState == PlayState::Play) {
      turn->left = play->IsLeft();
      turn->right = play->IsRight();
    }
    // The car moves in the frame its input is read, not a frame later.
    turn->SetDriver(this);
    turn->Turn();
  }
  if (CurvedControl* curved = CurvedControl::Instance()) GameUtil::SetCurVect(meshRenderers, curved->curVect);
}

void CarControl::OnTriggerEntered(engine::Collider& other) {
  if (!other.sceneObject().CompareTag(GameConst::TAG_COIN)) return;
  CoinControl* coin = other.GetComponent<CoinControl>();
  // The collider may sit on a child of the object that carries the CoinControl.
  if (!coin) coin = other.sceneObject().GetComponentInParent<CoinControl>();
  PlaySound(SoundEnum::GetCoin);
  if (!coin) return;
  coin->Hide();
  const int points = CoinPoints(coin->CoinType());
  if (PlayController* play = PlayController::Instance()) play->AddScore(points);
}

void CarControl::OnCollisionEntered(const engine::Collision& collision) {
  PlayController* play = PlayController::Instance();
  if (play && play->GameOver()) return;
  EnemyControl* enemy = collision.sceneObject().GetComponentInParent<EnemyControl>();
  // An enemy already exploding is ignored, so a further contact with it cannot end the run.
  if (!enemy || enemy->IsExplosion()) return;
  // The blast sits halfway between the two, pushing them apart: with x at 0 and 2 it is at x = 1.
  const glm::vec3 mid = (transform().position() + enemy->transform().position()) * 0.5f;
  enemy->Explosion(mid);
  Explosion(mid);
  if (play) play->EndGame();
  PlaySound(SoundEnum::Hit);
}

void CarControl::Explosion(const glm::vec3& position) {
  exploded = true;
  // The constraints must go first: while all six axes are frozen the force could not move the car.
  GameUtil::EnablePhysic(rigidBody, true);
  if (rigidBody) rigidBody->AddExplosionForce(5.0f, position, 5.0f, 3.0f);
}
