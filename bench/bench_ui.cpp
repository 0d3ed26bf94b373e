// Cost of the UI per frame: a headless frame with a busy screen and a popup open, and building
// the quads a window would draw of it; with the allocations of each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "content/UiBuilder.h"
#include "content/UiRoot.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/RectMask.h"
#include "engine/core/Scenes.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiControl.h"

namespace {

// Measures two parts of the UI's work on the same set-up: BusyUi assembles the root, the screen
// and the popup and lets them settle, then one benchmark runs whole frames while the other only
// rebuilds the quads, with no frame in between. Both read the allocation counter after set-up and
// hand that reading to Report. The counter is fed by the operator new at the end, which serves the
// whole program.
std::atomic<long> g_allocations{0};

// A screen like the stage screen: a header, a scrolling grid of 50 numbered icons, buttons.
class BusyScreen : public UiScreen {
 public:
  UI_CLASS_NAME(BusyScreen)
};

// Five columns take 5 * 180 + 4 * 15 = 960 of the view's 1000 width. The 50 icons make ten rows,
// 10 * 180 + 9 * 15 = 1935 high against the view's 1300, so the grid is taller than its mask.
void BuildBusyScreen(engine::SceneObject& root) {
  content::Stretch(root);
  root.AddComponent<BusyScreen>();
  content::AddText("Header", root, {0.5f, 1}, {0, -60}, {900, 120}, "STAGE 1/4", 80, {1, 1, 1, 1});
  engine::SceneObject& view =
      content::AddImage("View", root, {0.5f, 0.5f}, {0, 0}, {1000, 1300}, {0.1f, 0.1f, 0.15f, 1})->sceneObject();
  view.AddComponent<engine::RectMask>();
  auto* scroll = view.AddComponent<engine::ScrollRect>();
  auto* content = content::AddRect("Content", view, {0.5f, 1}, {0, 0}, {1000, 0});
  auto* grid = content->sceneObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {180, 180};
  grid->spacing = {15, 15};
  grid->columns = 5;
  grid->fitHeight = true;
  scroll->content = content;
  for (int i = 1; i <= 50; ++i) {
    engine::SceneObject& icon = content::AddImage("Icon", content->sceneObject(), {0, 1}, {0, 0}, {180, 180},
                                                  {0.3f, 0.6f, 0.9f, 1}, 30)
                                    ->sceneObject();
    content::AddText("Number", icon, {0.5f, 0.5f}, {0, 0}, {180, 180}, std::to_string(i), 70, {1, 1, 1, 1});
  }
  content::AddButton("Left", root, {0, 0}, {40, 60}, {200, 140}, "<", {0.3f, 0.3f, 0.4f, 1}, [] {});
  content::AddButton("Right", root, {1, 0}, {-40, 60}, {200, 140}, ">", {0.3f, 0.3f, 0.4f, 1}, [] {});
}

// The engine is a member, so it exists before the constructor body runs and lives as long as the
// benchmark's BusyUi. The template is registered before the switch to the screen it builds.
struct BusyUi {
  engine::Engine e;
  BusyUi() {
    engine::Templates::Register("Screen/BusyScreen", BuildBusyScreen);
    content::BuildUiRoot();
    IUiControl& ui = *UiControl::Instance();
    ui.RegistScreen<BusyScreen>();
    ui.SwitchScreenImmediately<BusyScreen>();
    ui.ShowConfirmPopup("QUIT", "Do you want to quit?", nullptr);
    e.RunFrames(60, 1.0f / 60.0f);  // past the fade, tweens settled
  }
};

// The library divides the growth since `before` by the iteration count: 600 allocations over 200
// iterations show as 3.
void Report(benchmark::State& state, long before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_HeadlessFrameWithUi(benchmark::State& state) {
  BusyUi ui;
  const long before = g_allocations.load();
  for (auto _ : state) ui.e.Frame(1.0f / 60.0f);
  Report(state, before);
}
BENCHMARK(BM_HeadlessFrameWithUi)->Unit(benchmark::kMicrosecond);

void BM_BuildUiQuads(benchmark::State& state) {
  BusyUi ui;
  engine::QuadBatch batch;
  engine::EventSystem::Get().BuildQuads(batch);  // bakes the atlases once
  const long before = g_allocations.load();
  for (auto _ : state) {
    // Without this the quads of each iteration would pile up on the last; with it the "quads"
    // counter below is the size of a single build.
    batch.Clear();
    engine::EventSystem::Get().BuildQuads(batch);
  }
  Report(state, before);
  state.counters["quads"] = static_cast<double>(batch.quads().size());
}
BENCHMARK(BM_BuildUiQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// The array forms are not replaced, but the standard ones call this pair, so arrays are counted
// and freed through it too.
void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
