// A fireball that swells and fades once each time its trigger turns true.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine
class UpdateCurvedVector;

namespace content {

class ExplosionBurst : public engine::Component {
 public:
  static constexpr float kDuration = 0.9f;

  std::function<bool()> exploded;              // read every frame; a rising edge plays the burst
  engine::Handle<engine::SceneObject> ball;    // shown while it plays, scaled as it swells
  engine::Handle<engine::MeshRenderer> fire;   // fades from white-hot yellow to dark orange
  engine::Handle<engine::MeshRenderer> smoke;  // swells slower and lingers
  // Bends fire and smoke with the road; on only while they show, so an idle burst costs nothing.
  engine::Handle<UpdateCurvedVector> bend;

  bool Playing() const { return elapsed >= 0.0f; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  void Show(float t);
  void Hide();

  bool wasExploded = false;
  float elapsed = -1.0f;
};

}  // namespace content
