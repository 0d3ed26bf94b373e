// Cost of advancing tweens in a headless frame, with tweens ending and starting again as the
// decorative pops and button presses of play do.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace {

void Pop(engine::Transform& t) {
  engine::Tween::Scale(t, 1.2f, 0.2f).SetEase(engine::Ease::InSine).OnComplete([&t] {
    engine::Tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutSine).OnComplete([&t] { Pop(t); });
  });
}

void BM_TweenFrame(benchmark::State& state) {
  engine::Engine e;
  engine::Tween::Init();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) Pop(engine::SceneObject::Create("popping")->transform());
  e.RunFrames(30, 1.0f / 60.0f);  // every slot has been used and recycled once
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
