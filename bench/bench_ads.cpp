// Cost of a headless frame with the start scene's ad manager: both ads ready and waiting, and
// with a rewarded video on screen counting down.
#include <benchmark/benchmark.h>

#include "ad_network/AdNetwork.h"
#include "ads/AdmobManager.h"
#include "content/start/AdsContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

void BM_FrameWithAdsReady(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Engine e;
  AdmobManager* manager = content::BuildAdManager();
  e.RunFrames(180, 1.0f / 60.0f);  // past the loads
  if (!manager->IsRewardedAvailable()) state.SkipWithError("no rewarded video loaded");
  for (auto _ : state) e.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithAdsReady)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRewardedOnScreen(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Engine e;
  AdmobManager* manager = content::BuildAdManager();
  e.RunFrames(180, 1.0f / 60.0f);
  manager->ShowRewarded(nullptr);
  if (!ad_network::IsAdShowing()) state.SkipWithError("no ad on screen");
  // A tiny frame time keeps the countdown from running out during the measurement.
  for (auto _ : state) e.Frame(1e-7f);
}
BENCHMARK(BM_FrameWithRewardedOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
