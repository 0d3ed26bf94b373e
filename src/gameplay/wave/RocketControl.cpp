/*
 * Flies a pooled rocket: Shoot shows it just ahead of the car, and OnFrame spins its inner part
 * and moves the whole forward until it passes FINISH_Z. It then parks itself and tells
 * PlayController, which brings the button back if rockets remain. Show and Hide switch the
 * collider together with the visibility, so a parked rocket hits nothing.
 */
#include "gameplay/wave/RocketControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/world/UpdateCurvedVector.h"

namespace {
constexpr float kSpinSpeed = 540.0f;  // degrees per second
constexpr float kSpeedOverCar = 1.3f;
constexpr glm::vec3 kLaunchOffset{0.0f, 0.0f, 3.0f};
constexpr glm::vec3 kParked{1000.0f, 0.0f, 0.0f};
}  // namespace

void RocketControl::OnCreated() {
  RestWhileHidden(*this);  // its OnFrame does nothing while hidden
  sceneObject().AddComponent<UpdateCurvedVector>();
  boxCollider = GetComponent<engine::BoxCollider>();
}

void RocketControl::Show() {
  ObjectPool::Show();
  if (boxCollider) boxCollider->SetEnabled(true);
}

void RocketControl::Hide() {
  ObjectPool::Hide();
  transform().SetPosition(kParked);
  if (boxCollider) boxCollider->SetEnabled(false);
}

void RocketControl::Shoot() {
  Show();
  CarControl* car = CarControl::Instance();
  const glm::vec3 from = car ? car->transform().position() : glm::vec3(0.0f);
  transform().SetPosition(from + kLaunchOffset);
}

void RocketControl::OnFrame() {
  if (!IsVisible()) return;
  const float dt = engine::Time::deltaTime();
  if (engine::SceneObject* spin = rocket.get()) {
    // As Transform::Rotate about the own axes, with the frame's turn kept while it stays.
    engine::Transform& t = spin->transform();
    t.SetLocalRotation(t.localRotation() * spinTurn.Of({0.0f, 0.0f, kSpinSpeed * dt}));
  }
  CarControl* car = CarControl::Instance();
  const float speed = car ? car->Speed() : 0.0f;
  // Tied to the car's current speed: at 20 the rocket moves 26 units a second, and with the car
  // stopped it stands still.
  transform().Translate({0.0f, 0.0f, speed * kSpeedOverCar * dt});
  if (transform().position().z > FINISH_Z) {
    // Hidden first, so the rocket is already parked when the button returns.
    Hide();
    if (PlayController* play = PlayController::Instance()) play->OnRocketFinish();
  }
}
