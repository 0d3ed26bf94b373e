// Every #include "..." under src/ keeps to the layers and the engine's rooms (LayerTable.cpp
// holds the design's table); a breach names its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "LayerTable.h"

namespace {

namespace fs = std::filesystem;

// Breach looks at the path strings alone, so the files named here need not exist. Rights are not
// passed on from room to room: engine/ui may use engine/render, and engine/render may use
// engine/window, yet engine/ui including engine/window is a breach because its own list lacks that
// room.
TEST(LayerTable, JudgesIncludesByLayerRowAndRoom) {
  struct Case {
    const char* file;
    const char* included;
    bool allowed;
  };
  const Case cases[] = {
      // Layers: earlier rows yes, later rows no, one's own row yes.
      {"gameplay/car/CarControl.cpp", "engine/physics/Rigidbody.h", true},
      {"content/play/PlayScene.cpp", "game/screens/PlayScreen.h", true},
      {"ui/UiControl.cpp", "ad_network/AdNetwork.h", true},
      {"ad_network/AdNetwork.cpp", "foundation/Service.h", false},
      {"foundation/ObjectPool.h", "data_service/DataService.h", false},
      {"game/screens/HomeScreen.cpp", "content/UiRoot.h", false},
      {"content/UiRoot.cpp", "app/bot/Bot.h", false},
      {"engine/core/Time.cpp", "game/data/MasterData.h", false},
      {"engine/ui/Text.cpp", "common/util/CommonUtil.h", false},
      {"ui/UiControl.cpp", "ads/AdmobManager.h", true},
      {"timing/Runner.cpp", "common/events/EventNotifier.h", true},
      {"app/main.cpp", "app/replay/Recorder.h", true},
      {"app/bot/Bot.cpp", "app/Options.h", true},
      // The game's row: its models and services use neither of the other two.
      {"game/screens/HomeScreen.cpp", "gameplay/GameUtil.h", true},
      {"gameplay/play/PlayController.cpp", "game/data/UserData.h", true},
      {"game/data/UserData.cpp", "gameplay/GameConst.h", false},
      {"game/data/StageService.cpp", "game/screens/PlayScreen.h", false},
      // The engine's rooms.
      {"engine/render/Camera.cpp", "engine/core/Transform.h", true},
      {"engine/physics/Rigidbody.cpp", "engine/platform/Paths.h", true},
      {"engine/ui/Text.cpp", "engine/render/Texture.h", true},
      {"engine/ui/Image.cpp", "engine/tween/Tween.h", true},
      {"engine/render/Renderer.cpp", "engine/window/Window.h", true},
      {"engine/window/Window.cpp", "engine/platform/Input.h", true},
      {"engine/core/Engine.cpp", "engine/platform/Paths.h", false},
      {"engine/core/Engine.cpp", "engine/render/Renderer.h", false},
      {"engine/platform/Input.cpp", "engine/render/Screen.h", false},
      {"engine/render/Material.cpp", "engine/ui/Graphic.h", false},
      {"engine/window/Window.cpp", "engine/render/Renderer.h", false},
      {"engine/audio/AudioSystem.cpp", "engine/physics/Collider.h", false},
      {"engine/tween/Tween.cpp", "engine/ui/Graphic.h", false},
      {"engine/ui/Canvas.cpp", "engine/window/Window.h", false},
      // Only folders the table names.
      {"engine/Loose.cpp", "engine/core/Log.h", false},
      {"engine/core/Log.cpp", "engine/extra/Thing.h", false},
      {"tools/Thing.cpp", "engine/core/Log.h", false},
      {"game/Loose.cpp", "game/data/UserData.h", false},
      {"common/util/CommonUtil.cpp", "Loose.h", false},
  };
  for (const Case& c : cases) {
    const auto breach = layout::Breach(c.file, c.included);
    // An empty result means allowed. The check is not fatal, so one run reports every wrong
    // verdict, with the reason when there is one.
    EXPECT_EQ(!breach, c.allowed) << c.file << " including " << c.included << (breach ? ": " + *breach : "");
  }
}

TEST(LayerTable, EveryIncludeUnderSrcKeepsToTheTable) {
  const fs::path src = fs::path(CURVEWAY_SOURCE_DIR) / "src";
  // Matches quoted includes only; those in angle brackets are left out, and so is a line that
  // starts with "//". Blanks may stand before and after the '#'. The first group is the path
  // between the quotes.
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  int files = 0;
  int includes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    // The table compares folders by '/', so the path is made relative to src/ and written with
    // forward slashes: src/app/main.cpp becomes "app/main.cpp".
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string shown = "src/" + file;
    if (layout::FolderOf(file).empty()) {
      ADD_FAILURE_AT(shown.c_str(), 1) << file << " lies in no folder of the layer table";
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      // Counted before it is judged, so breaches count towards the total checked at the end.
      ++includes;
      // The path is judged as written, not as the compiler would resolve it. A bare "Sibling.h"
      // lies in no folder of the table and is a breach even when the file stands next to the one
      // including it.
      if (const auto breach = layout::Breach(file, m[1].str())) {
        // Not fatal, so the walk goes on and one run lists all breaches, each at its own place in
        // the source.
        ADD_FAILURE_AT(shown.c_str(), number) << "#include \"" << m[1].str() << "\": " << *breach;
      }
    }
  }
  // These two checks keep the test from passing on nothing: an almost empty tree fails the first,
  // and a pattern that matches no line leaves `includes` at 0 and fails the second.
  EXPECT_GT(files, 100) << "the source tree was not found at " << src;
  EXPECT_GT(includes, files) << "includes were not recognised";
}

}  // namespace
