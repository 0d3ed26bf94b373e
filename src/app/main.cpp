// Entry point of curveway: parses the flags and runs the window or headless loop.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scenes.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

void RegisterStartScene() {
  engine::Scenes::Register("Start", [] { engine::SceneObject::Create("Start"); });
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "curveway: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }

  engine::Engine engine;
  // Headless runs keep the silent backend, which still times every sound.
  if (!options->headless) engine::AudioSystem::Get().UseDevice();
  RegisterStartScene();
  engine::Scenes::Load("Start");
  for (long frame = 0; !engine.quitRequested() && (options->frames < 0 || frame < options->frames); ++frame) {
    engine.Frame(kHeadlessFrame);
  }
  engine.Shutdown();
  return 0;
}
