/*
 * Turns argv into an Options value in one pass from left to right, then checks the replay flag
 * against the others. Flags that take a value pull in the next argument through a shared lambda,
 * and numbers go through one strict digit parser. The first problem ends the parse with nullopt
 * and a message, so a caller never receives half-read options.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "app/replay/RecordFile.h"

namespace app {
namespace {

// The longest run the flags ask for: as long as a record can hold.
constexpr long kMaxFrames = static_cast<long>(replay::kMaxFrames);

// Plain digits only (no sign, no spaces, no other base), from 0 to `max`. Read as 64 bits,
// so the seed's range fits where a long has 32.
template <class T>
bool ParseWhole(const std::string& text, int64_t max, T& out) {
  // from_chars would accept a leading minus for a signed type, so the first character is checked
  // here; "-5" and empty text both stop at this line.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character that is not a digit, so "12a" reads as 12 but leaves
  // end short of the text's end and is refused. On failure out keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
  out = static_cast<T>(v);
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: curveway [flags]\n"
         "  --headless               run the game loop without window or sound\n"
         "  --frames N               stop after N frames\n"
         "  --autoplay               let a bot play, run after run, through the mouse input\n"
         "  --seed N                 fix every random source, so a headless run repeats exactly\n"
         "  --data-dir DIR           keep databases, settings and the log in DIR\n"
         "  --assets-dir DIR         read packaged assets from DIR (default: next to the program)\n"
         "  --screenshot FRAME:FILE  save a PNG picture of that frame (repeatable)\n"
         "  --record FILE            write the seed, every input event and frame time of this run to FILE\n"
         "  --replay FILE            play a recorded run back instead of live input and check it ends the same\n"
         "  --help                   show this text\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i past the value so that the loop does not read it again as a flag. The argument is
    // taken as it stands, even if it begins with a dash.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this flag, so a bad flag later in the line still gives an error
      // instead of the help.
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseWhole(v, kMaxFrames, o.frames)) {
        error = "--frames takes a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      int64_t seed = 0;
      // The limit is the largest uint32_t, so the cast below cannot lose digits.
      if (!ParseWhole(v, int64_t{0xFFFFFFFF}, seed)) {
        error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<uint32_t>(seed);
    } else if (a == "--data-dir" || a == "--assets-dir") {
      std::string& folder = a == "--data-dir" ? o.dataDir : o.assetsDir;
      if (!value(folder)) return std::nullopt;
      // Empty would quietly mean the default folder, the player's own save among them.
      if (folder.empty()) {
        error = a + " needs a folder";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      auto colon = v.find(':');
      Screenshot s;
      // The split is at the first colon and later ones stay in the file name: "120:a:b.png" gives
      // frame 120 and file a:b.png. ":a.png" fails on its empty number, and "120:" fails because
      // colon + 1 is 4, the length of the text.
      if (colon == std::string::npos || !ParseWhole(v.substr(0, colon), kMaxFrames, s.frame) || colon + 1 >= v.size()) {
        error = "--screenshot takes FRAME:FILE, not '" + v + "'";
        return std::nullopt;
      }
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else if (a == "--record") {
      if (!value(o.recordFile)) return std::nullopt;
      if (o.recordFile.empty()) {
        error = "--record needs a file name";
        return std::nullopt;
      }
    } else if (a == "--replay") {
      if (!value(o.replayFile)) return std::nullopt;
      if (o.replayFile.empty()) {
        error = "--replay needs a file name";
        return std::nullopt;
      }
    } else {
      error = "unknown flag " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the flags does not matter. The tests ask whether a
  // value was given, not whether it is nonzero: "--seed 0" fills the optional and "--frames 0"
  // differs from the default -1, so both clash. Only the first clash is named.
  if (!o.replayFile.empty()) {
    // The record decides these; taking them as well would only let the replay drift from it.
    const char* clash = !o.recordFile.empty() ? "--record"
                        : o.autoplay          ? "--autoplay"
                        : o.seed              ? "--seed"
                        : o.frames >= 0       ? "--frames"
                                              : nullptr;
    if (clash) {
      error = std::string("--replay takes its seed, input and length from the record; drop ") + clash;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
