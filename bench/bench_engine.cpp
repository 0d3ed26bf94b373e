// Cost of one headless frame of the engine core with a scene of a few hundred components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {

class Mover : public engine::Component {
 public:
  void OnFrame() override { transform().Translate({0, 0, -engine::Time::deltaTime()}); }
};

// Never returns, so every parent keeps one suspended routine to resume throughout the measurement;
// all of them add to the same counter by reference.
engine::Routine Ticker(int& ticks) {
  for (;;) {
    co_await engine::NextFrame{};
    ++ticks;
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine e;
  const int objects = static_cast<int>(state.range(0));
  int ticks = 0;
  // Each pass adds two objects, two movers and one routine: an argument of 300 gives 600, 600 and
  // 300.
  for (int i = 0; i < objects; ++i) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* child = engine::SceneObject::Create("child", &parent->transform());
    child->AddComponent<Mover>();
    parent->AddComponent<Mover>()->StartRoutine(Ticker(ticks));
  }
  // Untimed, so work done only in the first two frames stays out of the figure.
  e.RunFrames(2, 1.0f / 60.0f);
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  // An item is one frame, whatever the object count.
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
