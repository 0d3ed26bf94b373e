#include "gameplay/wave/EnemyControl.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameConst.h"
#include "gameplay/GameUtil.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/CoinControl.h"
#include "gameplay/wave/WaveControl.h"
#include "gameplay/world/UpdateCurvedVector.h"
#include "timing/RunUtil.h"

namespace {
constexpr glm::vec3 kParked{1000.0f, 0.0f, 0.0f};
constexpr float kHideAfterHit = 2.0f;
}  // namespace

void EnemyControl::OnCreated() {
  RestWhileHidden(*this);  // its OnFrame does nothing while hidden
  rigidBody = GetComponent<engine::Rigidbody>();
  boxCollider = GetComponent<engine::BoxCollider>();
  sceneObject().AddComponent<UpdateCurvedVector>();
}

void EnemyControl::Show() {
  ObjectPool::Show();
  if (boxCollider) boxCollider->SetEnabled(true);
}

void EnemyControl::Hide() {
  ObjectPool::Hide();
  ++lifeCount;
  explosion = false;
  // A parked wreck is frozen again, so it does not fall on for as long as it waits.
  GameUtil::EnablePhysic(rigidBody, false);
  transform().SetPosition(kParked);
  if (boxCollider) boxCollider->SetEnabled(false);
}

void EnemyControl::StartWave(const glm::vec3& position) {
  Show();
  transform().SetPosition(position);
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  speed = -5.0f;
  isLucky = engine::Random::Range(0, 100) < PERCENT_LUCKY && !FrontEnemyTooClosed();
  GameUtil::EnablePhysic(rigidBody, false);
}

bool EnemyControl::FrontEnemyTooClosed() const {
  WaveControl* waves = WaveControl::Instance();
  if (!waves) return false;
  const glm::vec3 self = transform().position();
  for (const auto& member : waves->ListObject()) {
    const ObjectPool* obj = member.get();
    if (!obj || !dynamic_cast<const EnemyControl*>(obj)) continue;
    const glm::vec3 other = obj->transform().position();
    if (self.z - other.z < FRONT_GAP && std::abs(self.x - other.x) <= 0.1f) return true;
  }
  return false;
}

void EnemyControl::OnFrame() {
  if (!IsVisible()) return;
  CarControl* car = CarControl::Instance();
  const float carSpeed = car ? car->Speed() : 0.0f;
  const float v = explosion ? -carSpeed : (isLucky ? LUCKY_FACTOR : 1.0f) * speed - carSpeed;
  PlayController* play = PlayController::Instance();
  const float timeScale = play ? play->timeScale : 1.0f;
  // Along world z: a tumbling wreck still drifts back with the road instead of along its spin.
  transform().Translate({0.0f, 0.0f, v * engine::Time::deltaTime() * timeScale}, engine::Space::World);
  if (transform().position().z < GameConst::STOP_POSITION_Z) Hide();
}

void EnemyControl::OnTriggerEntered(engine::Collider& other) {
  if (other.sceneObject().CompareTag(GameConst::TAG_COIN)) {
    CoinControl* coin = other.sceneObject().GetComponentInParent<CoinControl>();
    if (coin) coin->Hide();
  } else if (other.sceneObject().CompareTag(GameConst::TAG_ROCKET)) {
    if (IAudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Hit);
    Shoot();
  }
}

void EnemyControl::Shoot() {
  const glm::vec3 offset = explosionPositions[static_cast<size_t>(engine::Random::Range(0, 2))];
  Explosion(transform().position() + offset);
  // A wreck that drifts past the recycle line first may be reused before the 2 s are up: the
  // late hide then belongs to an earlier life and must leave the new one alone.
  const unsigned life = lifeCount;
  RunUtil::RunAfter(this, kHideAfterHit, [this, life] {
    if (life == lifeCount) Hide();
  });
}

void EnemyControl::Explosion(const glm::vec3& position) {
  if (explosion) return;
  explosion = true;
  GameUtil::EnablePhysic(rigidBody, true);
  if (rigidBody) rigidBody->AddExplosionForce(7.0f, position, 0.0f, 5.0f);
}
