// Cost of a frame of 200 bent renderers: headless (the bend vector pushed to every material, the
// null renderer) and drawn into a hidden window when a display exists.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"

namespace {

// Times whole engine frames over a row of boxes whose materials all get a new bend vector each
// frame. BuildScene makes the camera, the light, the boxes and one Bender, which keeps plain
// pointers to the boxes' renderers and writes to their materials in OnFrame. Both benchmarks
// create the Engine first, then the scene, and run two frames before timing; the drawn one also
// opens its window before the scene is built.
class Bender : public engine::Component {
 public:
  std::vector<engine::MeshRenderer*> renderers;
  void OnFrame() override {
    // The time is the first component, so the value pushed changes as the frames advance.
    glm::vec4 v(static_cast<float>(engine::Time::time()), -3.0f, 0.0f, 0.0f);
    for (auto* r : renderers) {
      if (!r->enabled()) continue;
      // Taken by reference, so the vector is not set on a loop copy.
      for (auto& m : r->materials()) m.SetVector(engine::Material::QOffsetID(), v);
    }
  }
};

void BuildScene(int count) {
  auto* cam = engine::SceneObject::Create("Camera");
  cam->transform().SetPosition({0, 4, -8});
  cam->AddComponent<engine::Camera>();
  engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
  auto* bender = engine::SceneObject::Create("Bender")->AddComponent<Bender>();
  auto mesh = engine::Mesh::Box();
  for (int i = 0; i < count; ++i) {
    auto* o = engine::SceneObject::Create("Box");
    // Five columns from x = -4 to 4, each box one unit further away: box 7 stands at x = 0, z =
    // 12.
    o->transform().SetPosition({static_cast<float>(i % 5 - 2) * 2.0f, 0.5f, 5.0f + static_cast<float>(i)});
    bender->renderers.push_back(o->AddComponent<engine::MeshRenderer>(mesh, engine::Material({1, 0.5f, 0, 1})));
  }
}

void BM_HeadlessBentFrame(benchmark::State& state) {
  engine::Engine e;
  BuildScene(static_cast<int>(state.range(0)));
  e.RunFrames(2, 1.0f / 60.0f);
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessBentFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DrawnBentFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as none.
  if (!display || !*display) {
    state.SkipWithError("no display");
    return;
  }
  engine::Engine e;
  engine::WindowConfig config;
  config.hidden = true;
  // With vsync on, a frame could wait for the screen's refresh, and that wait would be timed.
  config.vsync = false;
  if (!engine::Renderer::Get().OpenWindow(config)) {
    state.SkipWithError("no GL window");
    return;
  }
  BuildScene(static_cast<int>(state.range(0)));
  e.RunFrames(2, 1.0f / 60.0f);
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawnBentFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
