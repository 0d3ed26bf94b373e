// The windowed game started as a player starts it: without a display it says so in one line and
// ends at once instead of playing where nobody sees it; SDL's display-less drivers are used only
// when named; a stored window size or place no display can hold never stops it from starting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "RenderFixture.h"
#include "TempFolder.h"

namespace {

constexpr const char* kNoWindow = "curveway: no window could be opened; run with --headless to play without one";

struct StartCase {
  const char* name;
  bool display;                // the test's display is passed on; else DISPLAY is unset
  const char* driver;          // SDL_VIDEODRIVER, or null for none set
  std::optional<int> frames;   // --frames; none: played until it ends by itself, as `make play` does
  const char* windowSettings;  // the stored window keys of settings.json; null: no settings file
  int status;                  // the exit status expected
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const size_t cut = t.rfind('\n');
  return cut == std::string::npos ? t : t.substr(cut + 1);
}

const StartCase kCases[] = {
    {"NoDisplayAndNoDriverAskedFor", false, nullptr, std::nullopt, nullptr, 1},
    {"NoDisplayAndAnEmptyDriverName", false, "", std::nullopt, nullptr, 1},
    {"NoDisplayAndTheOffscreenDriverAskedFor", false, "offscreen", 5, nullptr, 0},
    {"AStoredWindowLargerThanAnyDisplay", true, nullptr, 5,
     R"("WindowX": 0, "WindowY": 0, "WindowWidth": 2147483647, "WindowHeight": 2147483647)", 0},
    {"AStoredWindowAtTheEndsOfInt", true, nullptr, 5,
     R"("WindowX": 2147483647, "WindowY": -2147483648, "WindowWidth": 2147483647, "WindowHeight": 700)", 0},
    {"AStoredWindowWithNegativeAndZeroSizes", true, nullptr, 5,
     R"("WindowX": -2147483648, "WindowY": 40, "WindowWidth": -450, "WindowHeight": 0)", 0},
};

class WindowStart : public testing::TestWithParam<StartCase> {};

TEST_P(WindowStart, EndsAtOnceWithOneLineWithoutADisplayAndStartsOverAnyStoredPlace) {
  const StartCase& c = GetParam();
  if (c.display) CW_NEED_DISPLAY();
  testsupport::TempFolder folder;
  const std::string data = folder.path() + "/data";
  const std::string output = folder.File("output.txt");
  std::filesystem::create_directory(data);
  if (c.windowSettings) {
    testsupport::TempFolder::Write(data + "/settings.json", std::string(R"({"int": {)") + c.windowSettings + "}}");
  }
  std::vector<std::string> args{"--data-dir", data};
  if (c.frames) {
    args.push_back("--frames");
    args.push_back(std::to_string(*c.frames));
  }
  // The GL driver keeps allocations no suppression can name, as in the drawing tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  robust::EnvironmentChanges environment{
      {"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0"},
      {"SDL_VIDEODRIVER", c.driver ? std::optional<std::string>(c.driver) : std::nullopt},
  };
  if (!c.display) {
    environment.emplace_back("DISPLAY", std::nullopt);
    environment.emplace_back("WAYLAND_DISPLAY", std::nullopt);
  }
  // A game that plays where nobody sees it never ends by itself: it is killed at the bound.
  const robust::Ended ended = robust::RunGame(args, output, std::chrono::seconds(30), std::nullopt, false, environment);
  const std::string text = robust::ReadText(output);
  ASSERT_FALSE(ended.signalled) << "ended by signal " << ended.status << "\n" << text;
  EXPECT_EQ(ended.status, c.status) << text;
  if (c.status == 1) {
    EXPECT_EQ(LastLine(text), kNoWindow) << text;
    EXPECT_EQ(text.find("curveway:"), text.rfind("curveway:")) << "more than one line of the game's own\n" << text;
  } else {
    EXPECT_EQ(text.find(kNoWindow), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowStart, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
