/*
 * Turns the argument list into an Options value in one pass, stopping at the first bad flag with a
 * message in error. Flags that exclude each other are compared only after the pass, so their order
 * does not matter. A repeated flag overwrites its earlier value, except screenshots, which add up.
 */
#include "app/Options.h"

#include <cstdlib>

namespace app {
namespace {

bool ParseLong(const std::string& text, long& out) {
  // Needed because strtol leaves end at the terminator for empty text too, which would otherwise
  // pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Rejects trailing characters, as in "12x", and negative numbers; out is then left untouched.
  if (*end != '\0' || v < 0) return false;
  out = v;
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
    // Moves i past the value, so the loop does not read it as a flag. The next argument is taken
    // whatever it looks like: "--data-dir --headless" names a directory "--headless".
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
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Negative input is refused, so a frames value of -1 can only mean that the flag was not
      // given; 0 is accepted.
      if (!ParseLong(v, o.frames)) {
        error = "--frames takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      long seed = 0;
      // The range is checked before the narrowing cast, which would turn 4294967296 into 0.
      if (!ParseLong(v, seed) || seed > 0xFFFFFFFFL) {
        error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<uint32_t>(seed);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--assets-dir") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      auto colon = v.find(':');
      Screenshot s;
      // Only the first colon splits, so the file name may contain more: "120:a:b.png" gives frame
      // 120 and file "a:b.png". The last test refuses "120:", which names no file.
      if (colon == std::string::npos || !ParseLong(v.substr(0, colon), s.frame) || colon + 1 >= v.size()) {
        error = "--screenshot takes FRAME:FILE, not '" + v + "'";
        return std::nullopt;
      }
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else if (a == "--record") {
      if (!value(o.recordFile)) return std::nullopt;
      // An empty name stands for "not given" in the clash check below, so it cannot be accepted as
      // a value.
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
  // Tests whether a flag was given, not its value: "--seed 0" clashes as well, because the
  // optional is then set. Only the first clash in this order is reported.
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
