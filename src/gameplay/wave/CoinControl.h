// A pooled coin: rides with the road, spins, and is worth 1, 2 or 5 by its type.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "foundation/ObjectPool.h"
#include "gameplay/decor/EulerTurn.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class SceneObject;
}  // namespace engine

// Its template carries a trigger collider tagged "Coin", the spinning part and one renderer
// per type.
class CoinControl : public ObjectPool {
 public:
  engine::Handle<engine::SceneObject> coin;  // the spinning part
  // Index = coin type: the renderers of that type's look (a look may be several meshes).
  std::vector<std::vector<engine::Handle<engine::MeshRenderer>>> coinMeshes;

  int CoinType() const { return coinType; }
  // Shows the look of this type (an out-of-range type shows none).
  void SetCoinType(int type);

  void StartWave(const glm::vec3& position);
  void Show() override;
  void Hide() override;

  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::BoxCollider* boxCollider = nullptr;
  int coinType = 0;
  EulerTurn spinTurn;
};
