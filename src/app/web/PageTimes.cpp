#include "app/web/PageTimes.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Screens.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StageScreen.h"

namespace app {
namespace {

// The last this many of each, enough for a median over a test's play.
constexpr size_t kKept = 4096;

struct Times {
  double firstFrameAt = -1;  // when the first frame's step ended
  double homeAt = -1;        // when the first frame that left the home screen taking a tap ended
  long frames = 0;
  std::vector<float> frameMs;  // the steps' own times, oldest first once full
  size_t frameNext = 0;
  std::vector<float> betweenMs;
  size_t betweenNext = 0;
  double betweenMax = 0;
  double betweenTotal = 0;
  long betweenTurns = 0;
  std::optional<int> ended;
};

Times& T() {
  static Times t;
  return t;
}

bot::Screens& TheScreens() {
  static bot::Screens screens;
  return screens;
}

void Keep(std::vector<float>& ring, size_t& next, double value) {
  if (ring.size() < kKept) {
    ring.push_back(static_cast<float>(value));
  } else {
    ring[next] = static_cast<float>(value);
    next = (next + 1) % kKept;
  }
}

const char* ViewName(bot::View v) {
  switch (v) {
    case bot::View::Nothing: return "Nothing";
    case bot::View::Fading: return "Fading";
    case bot::View::Message: return "Message";
    case bot::View::Question: return "Question";
    case bot::View::StartPopup: return "StartPopup";
    case bot::View::Play: return "Play";
    case bot::View::End: return "End";
    case bot::View::Stage: return "Stage";
    case bot::View::Home: return "Home";
    case bot::View::Loading: return "Loading";
  }
  return "Nothing";
}

void Number(std::string& out, const char* key, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "\"%s\":%.3f,", key, value);
  out += buffer;
}

void Point(std::string& out, const char* key, const std::optional<glm::vec2>& p) {
  if (!p) return;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "\"%s\":[%.1f,%.1f],", key, p->x, p->y);
  out += buffer;
}

void List(std::string& out, const char* key, const std::vector<float>& values) {
  out += "\"";
  out += key;
  out += "\":[";
  char buffer[32];
  for (size_t i = 0; i < values.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, i ? ",%.3f" : "%.3f", static_cast<double>(values[i]));
    out += buffer;
  }
  out += "],";
}

}  // namespace

void PageTimes::RecordFrame(double start, double end) {
  Times& t = T();
  if (t.firstFrameAt < 0) t.firstFrameAt = end;
  if (t.homeAt < 0 && TheScreens().Look() == bot::View::Home && TheScreens().HomePlay()) t.homeAt = end;
  ++t.frames;
  Keep(t.frameMs, t.frameNext, end - start);
}

void PageTimes::RecordBetweenFrames(double milliseconds) {
  Times& t = T();
  Keep(t.betweenMs, t.betweenNext, milliseconds);
  t.betweenMax = std::max(t.betweenMax, milliseconds);
  t.betweenTotal += milliseconds;
  ++t.betweenTurns;
}

void PageTimes::MarkEnded(int status) { T().ended = status; }

}  // namespace app

// The page's state as JSON, for the browser tests: what is on screen, where its buttons are (in
// the drawing buffer's pixels, origin bottom left), and the times above. Between frames only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curveway_probe(int withTimes) {
  static std::string out;
  bot::Screens& screens = app::TheScreens();
  app::Times& t = app::T();
  out = "{";
  const bool running = engine::Engine::HasCurrent() && !t.ended;
  const bot::View view = running ? screens.Look() : bot::View::Nothing;
  out += std::string("\"view\":\"") + app::ViewName(view) + "\",";
  if (running) {
    const glm::ivec2 size = engine::Renderer::Get().screenSize();
    app::Number(out, "width", size.x);
    app::Number(out, "height", size.y);
    app::Point(out, "homePlay", screens.HomePlay());
    app::Point(out, "nextStage", screens.NextStage());
    app::Point(out, "startPlay", screens.StartPlay());
    app::Point(out, "endHome", screens.EndHome());
    app::Point(out, "messageOk", screens.MessageOk());
    if (StageScreen* stage = screens.stageScreen()) out += "\"nextStageId\":\"" + stage->NextStageId() + "\",";
    // Whether the steering hint shows its line naming the keys; the game clock (real time, which
    // stands still while the game is paused).
    if (PlayScreen* play = screens.playScreen(); play && play->keysHint) {
      out += std::string("\"keysHint\":") + (play->keysHint->activeSelf() ? "true" : "false") + ",";
    }
    const engine::Engine& engine = engine::Engine::Current();
    out += std::string("\"paused\":") + (engine.applicationPaused() ? "true" : "false") + ",";
    app::Number(out, "clock", engine::Time::realtimeSinceStartup());
    if (view == bot::View::End) out += std::string("\"endWin\":") + (screens.EndShowsWin() ? "true" : "false") + ",";
  }
  app::Number(out, "frames", static_cast<double>(t.frames));
  app::Number(out, "firstFrameAt", t.firstFrameAt);
  app::Number(out, "homeAt", t.homeAt);
  app::Number(out, "betweenMax", t.betweenMax);
  app::Number(out, "betweenTotal", t.betweenTotal);
  app::Number(out, "betweenTurns", static_cast<double>(t.betweenTurns));
  if (withTimes) {
    app::List(out, "frameMs", t.frameMs);
    app::List(out, "betweenMs", t.betweenMs);
  }
  if (t.ended) app::Number(out, "ended", *t.ended);
  out.back() = '}';
  return out.c_str();
}
