/*
 * Builds a small scene in code and registers its builder under a name. The builder collects the
 * renderers of the road, grass, car and boxes in one Bend component, which each frame writes the
 * same offset to their materials, so they curve together. The sky is not in that list and gets no
 * offset.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

namespace app {
namespace {

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::SceneObject;

// Scales the turn by frame time, so the rate does not depend on the frame rate: 40 degrees per
// second over a 0.02 s frame gives 0.8 degrees.
class Spin : public engine::Component {
 public:
  explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
  void OnFrame() override { transform().Rotate({0.0f, speed_ * engine::Time::deltaTime(), 0.0f}); }

 private:
  float speed_;
};

// Sways the bend vector from side to side and pushes it to every renderer it was given.
class Bend : public engine::Component {
 public:
  // Plain pointers, not owned and not checked for null, so a renderer listed here must stay alive
  // as long as this component runs.
  std::vector<MeshRenderer*> renderers;
  void OnFrame() override {
    float t = static_cast<float>(engine::Time::time());
    // The x part swings between -8 and 8, one full sway taking about 10.5 seconds (2 pi / 0.6),
    // while y stays at -4.
    glm::vec4 offset(std::sin(t * 0.6f) * 8.0f, -4.0f, 0.0f, 0.0f);
    for (MeshRenderer* r : renderers) {
      if (!r->enabled()) continue;
      for (Material& m : r->materials()) m.SetVector(Material::QOffsetID(), offset);
    }
  }
};

// Returns the new renderer so that the caller can also hand it to Bend.
MeshRenderer* Add(SceneObject& o, std::shared_ptr<Mesh> mesh, const glm::vec4& color,
                  Material::Shading shading = Material::Shading::Lit) {
  return o.AddComponent<MeshRenderer>(std::move(mesh), Material(color, shading));
}

void BuildDemo() {
  auto* cameraObject = SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0.0f, 4.0f, -8.0f});
  cameraObject->transform().SetEulerAngles({12.0f, 0.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0.98f, 0.88f, 0.76f, 1.0f});
  camera->SetFarClipPlane(600.0f);

  auto* sun = SceneObject::Create("Sun");
  sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<engine::Light>();

  auto* sky = SceneObject::Create("Sky");
  sky->transform().SetPosition({0.0f, -120.0f, 0.0f});
  auto dome = Mesh::Dome(450.0f, 32, 10);
  dome->PaintVerticalGradient({0.98f, 0.88f, 0.76f, 1.0f}, {0.22f, 0.42f, 0.85f, 1.0f});
  Add(*sky, dome, glm::vec4(1.0f), Material::Shading::Unlit);

  auto* bendObject = SceneObject::Create("Bend");
  auto* bend = bendObject->AddComponent<Bend>();

  auto* road = SceneObject::Create("Road");
  road->transform().SetPosition({0.0f, 0.0f, 200.0f});
  bend->renderers.push_back(Add(*road, Mesh::Plane({7.0f, 420.0f}, 2, 200), {0.32f, 0.32f, 0.36f, 1.0f}));
  for (float side : {-1.0f, 1.0f}) {
    auto* grass = SceneObject::Create("Grass");
    // The strips meet the road's edges: 33.5 less half the width of 60 is 3.5, half the road's 7.
    // The slight drop keeps grass and road from lying in the same plane.
    grass->transform().SetPosition({side * 33.5f, -0.02f, 200.0f});
    bend->renderers.push_back(Add(*grass, Mesh::Plane({60.0f, 420.0f}, 4, 200), {0.35f, 0.62f, 0.30f, 1.0f}));
  }

  auto* car = SceneObject::Create("Car");
  car->transform().SetPosition({0.0f, 0.45f, 0.0f});
  bend->renderers.push_back(Add(*car, Mesh::Box({1.2f, 0.6f, 2.2f}), {0.9f, 0.15f, 0.12f, 1.0f}));

  const glm::vec4 colors[] = {{0.95f, 0.8f, 0.2f, 1.0f}, {0.2f, 0.5f, 0.95f, 1.0f}, {0.9f, 0.35f, 0.8f, 1.0f},
                              {0.3f, 0.85f, 0.6f, 1.0f}};
  for (int i = 0; i < 8; ++i) {
    auto* box = SceneObject::Create("Box");
    // i % 3 - 1 cycles through -1, 0 and 1, giving x of -2.2, 0 and 2.2. Box 5, for example,
    // stands at x 2.2 and z 67, takes colour 1 and turns at 115 degrees per second.
    float lane = static_cast<float>(i % 3 - 1) * 2.2f;
    box->transform().SetPosition({lane, 0.6f, 12.0f + 11.0f * static_cast<float>(i)});
    bend->renderers.push_back(Add(*box, Mesh::Box(glm::vec3(1.2f)), colors[i % 4]));
    box->AddComponent<Spin>(40.0f + 15.0f * static_cast<float>(i));
  }
}

}  // namespace

void RegisterDemoScene() { engine::Scenes::Register("Demo", BuildDemo); }

}  // namespace app
