// Cost of one headless frame of a run in the Play scene (car steering, waves coming, the road
// and bend moving, the play screen up) and the heap allocations per frame in steady play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <utility>

#include "audio/AudioManager.h"
#include "audio/AudioUtil.h"
#include "audio/SoundInfo.h"
#include "audio/AudioUtil.h"
#include "audio/SoundInfo.h"
#include "content/AudioContent.h"
#include "content/UiBuilder.h"
#include "content/UiRoot.h"
#include "content/play/PlayScene.h"
#include "content/screens/PlayUiTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "game/data/GameDataStartup.h"
#include "game/data/MasterData.h"
#include "game/data/MasterStage.h"
#include "game/data/UserData.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StartGamePopup.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/EnemyControl.h"
#include "gameplay/wave/WaveControl.h"
#include "ui/UiControl.h"

namespace {

std::atomic<long> g_allocations{0};
constexpr float kFrame = 1.0f / 60.0f;

// A run that never reaches its target: the driver dodges the traffic, and a crash (the driver
// is no expert) starts a new run outside the measured frames.
class PlayRun {
 public:
  PlayRun() {
    folder = std::filesystem::temp_directory_path() / ("curveway-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Random::InitState(1234);
    engine::Paths::SetPersistentDataPath(folder.string());
    content::BuildUiRoot();
    // The sounds as the application controller registers them, so coins and crashes play.
    AudioManager* audio = content::AddAudioManager(*engine::SceneObject::Create("Audio"));
    e.Frame(0.0f);
    const std::pair<SoundEnum, const char*> sounds[] = {{SoundEnum::Click, "Sound/click.wav"},
                                                        {SoundEnum::GetCoin, "Sound/get_coin.wav"},
                                                        {SoundEnum::Hit, "Sound/hit.wav"},
                                                        {SoundEnum::Shoot, "Sound/shoot.wav"}};
    for (const auto& [sound, file] : sounds) {
      auto info = std::make_shared<SoundInfo>();
      info->SetFilePath(AudioUtil::GetStreamingPath(file));
      audio->RegistSound(sound, info);
    }
    content::RegisterPlayUiTemplates();
    content::RegisterPlayScene();
    const std::string endPath = "Screen/" + std::string(EndGameScreen::SimpleName());
    if (!engine::Templates::Exists(endPath)) {
      engine::Templates::Register(endPath, [](engine::SceneObject& root) {
        content::Stretch(root);
        root.AddComponent<EndGameScreen>();
      });
    }
    IUiControl& ui = *UiControl::Instance();
    ui.RegistScreen<PlayScreen>();
    ui.RegistScreen<EndGameScreen>();
    ui.RegistPopup<StartGamePopup>();
    bool ready = false;
    GameDataStartup::InitData([&ready] { ready = true; });
    Pump([&ready] { return ready; });
    stage = std::make_shared<MasterStage>();
    stage->SetTargetScore(1000000);
    Start();
  }

  ~PlayRun() {
    bool masterClosed = false, userClosed = false;
    MasterData::Instance().CloseConnection([&masterClosed] { masterClosed = true; });
    UserData::Instance().CloseConnection([&userClosed] { userClosed = true; });
    Pump([&] { return masterClosed && userClosed; });
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  bool Playing() const {
    PlayController* play = PlayController::Instance();
    return play && play->playState == PlayState::Play;
  }

  // One frame of driving: the finger slides toward the clearest lane.
  void Frame() {
    Steer();
    e.Frame(kFrame);
  }

  // A fresh scene and run, then long enough for the car to reach its speed and waves to come.
  void Start() {
    engine::Input::Get().PushPointerUp(finger);
    down = false;
    engine::Scenes::Load("Play");
    e.RunFrames(2, kFrame);
    UiControl::Instance()->SwitchScreen<PlayScreen>({stage});
    for (int i = 0; i < 600 && Playing(); ++i) Frame();
    for (int i = 0; i < 120 && !Playing(); ++i) e.Frame(kFrame);
  }

  engine::Engine e;

 private:
  template <class F>
  void Pump(F&& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) e.Frame(0.0f);
  }

  int ClearestLane() const {
    const float lanes[3] = {-2.55f, 0.0f, 2.55f};
    float clear[3] = {1e9f, 1e9f, 1e9f};
    CarControl* car = CarControl::Instance();
    WaveControl* waves = WaveControl::Instance();
    if (!car || !waves) return 1;
    const glm::vec3 at = car->transform().position();
    for (const auto& enemy : waves->ListPoolEnemy().List()) {
      if (!enemy->IsVisible() || enemy->IsExplosion()) continue;
      const glm::vec3 p = enemy->transform().position();
      if (p.z < at.z - 4.5f) continue;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(p.x - lanes[i]) < 0.5f) clear[i] = std::min(clear[i], p.z - at.z);
      }
    }
    const int current = at.x < -1.27f ? 0 : at.x > 1.27f ? 2 : 1;
    int best = current;
    for (int i = 0; i < 3; ++i) {
      if (clear[i] > clear[best] + 5.0f) best = i;
    }
    return best;
  }

  void Steer() {
    CarControl* car = CarControl::Instance();
    if (!car) return;
    const float target = static_cast<float>(ClearestLane() - 1) * 2.5f;
    const float x = car->transform().position().x;
    const int direction = x < target - 0.3f ? 1 : x > target + 0.3f ? -1 : 0;
    engine::Input& input = engine::Input::Get();
    if (direction == 0) {
      if (down) input.PushPointerUp(finger);
      down = false;
      return;
    }
    // Window pixels of the 540 × 960 headless screen, over the drag area.
    if (!down || finger.x < 100.0f || finger.x > 440.0f) {
      if (down) input.PushPointerUp(finger);
      finger = {270.0f, 400.0f};
      input.PushPointerDown(finger);
      down = true;
    }
    finger.x += static_cast<float>(direction) * 15.0f;
    input.PushPointerMove(finger);
  }

  std::filesystem::path folder;
  std::shared_ptr<MasterStage> stage;
  glm::vec2 finger{270.0f, 400.0f};
  bool down = false;
};

void BM_PlayFrame(benchmark::State& state) {
  PlayRun run;
  long steadyFrames = 0, steadyAllocations = 0, worstFrame = 0, restarts = 0;
  for (auto _ : state) {
    if (!run.Playing()) {
      state.PauseTiming();
      run.Start();
      ++restarts;
      state.ResumeTiming();
    }
    const long before = g_allocations.load(std::memory_order_relaxed);
    run.Frame();
    const long made = g_allocations.load(std::memory_order_relaxed) - before;
    if (run.Playing()) {
      ++steadyFrames;
      steadyAllocations += made;
      worstFrame = std::max(worstFrame, made);
    }
  }
  state.counters["allocs/frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
  state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
