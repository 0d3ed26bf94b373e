#include "gameplay/wave/CoinControl.h"

#include "common/util/CommonUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameConst.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/wave/WaveControl.h"
#include "gameplay/world/UpdateCurvedVector.h"

namespace {
constexpr float kSpinSpeed = -360.0f;  // degrees per second: one turn a second
// Coins, rockets and enemies all park at this same point, so their colliders have to be off while
// they wait there, or parked objects could trigger one another.
constexpr glm::vec3 kParked{1000.0f, 0.0f, 0.0f};
// Waves give type 0 four times in five and type 1 once; type 2 is never drawn.
const std::vector<int> kTypeWeights{80, 20};
}  // namespace

void CoinControl::OnCreated() {
  RestWhileHidden(*this);  // its OnFrame does nothing while hidden
  sceneObject().AddComponent<UpdateCurvedVector>();
  boxCollider = GetComponent<engine::BoxCollider>();
}

void CoinControl::SetCoinType(int type) {
  coinType = type;
  for (size_t i = 0; i < coinMeshes.size(); ++i) {
    for (const auto& renderer : coinMeshes[i]) {
      if (engine::MeshRenderer* mesh = renderer.get()) mesh->SetEnabled(static_cast<int>(i) == type);
    }
  }
}

void CoinControl::StartWave(const glm::vec3& position) {
  Show();
  transform().SetPosition(position);
  SetCoinType(CommonUtil::Rand(kTypeWeights));
}

void CoinControl::Show() {
  ObjectPool::Show();
  if (boxCollider) boxCollider->SetEnabled(true);
}

void CoinControl::Hide() {
  ObjectPool::Hide();
  transform().SetPosition(kParked);
  if (boxCollider) boxCollider->SetEnabled(false);
}

void CoinControl::OnFrame() {
  if (!IsVisible()) return;
  const float dt = engine::Time::deltaTime();
  if (engine::SceneObject* spin = coin.get()) {
    // As Transform::Rotate about the own axes, with the frame's turn kept while it stays.
    engine::Transform& t = spin->transform();
    t.SetLocalRotation(t.localRotation() * spinTurn.Of({0.0f, kSpinSpeed * dt, 0.0f}));
  }
  WaveControl* waves = WaveControl::Instance();
  if (!waves || !waves->playing) return;
  CarControl* car = CarControl::Instance();
  const float speed = car ? car->Speed() : 0.0f;
  transform().Translate({0.0f, 0.0f, -speed * dt});
  if (transform().position().z < GameConst::STOP_POSITION_Z) Hide();
}
