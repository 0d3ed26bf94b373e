/*
 * Writes a run as lines of text and reads such text back under strict checks. RecordWriter appends
 * to text_ through Line, while ReadRecord loads a whole file and hands it to ParseRecord, which
 * passes the first line to ParseHeader, the entries to ParseEntry and the closing line to
 * ParseEnd. These take their words from a Words cursor, and the first fault stops the reading with
 * a message. The writer and the parsers share the order and spelling of the words, so a change to
 * one needs the same change in the other.
 */
#include "app/replay/RecordFile.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <type_traits>

namespace replay {
namespace {

using Kind = RecordEntry::Kind;
using InputKind = engine::InputEvent::Kind;

// A record of a long windowed run is a few megabytes; anything far past that is not one.
constexpr std::streamoff kMaxRecordBytes = 256LL << 20;
// Farther than any screen reaches; keeps garbage numbers out of the game.
constexpr float kMaxCoordinate = 1.0e6f;

struct Code {
  const char* text;
  InputKind kind;
};
// Both CodeOf and ParseEntry go through this table, so a code cannot differ between writing and
// reading. A new input kind needs a row here and a case in both ParseInput and RecordWriter::Add.
constexpr Code kInputCodes[] = {
    {"pd", InputKind::PointerDown}, {"pm", InputKind::PointerMove}, {"pu", InputKind::PointerUp},
    {"kd", InputKind::KeyDown},     {"ku", InputKind::KeyUp},       {"ga", InputKind::Axis},
    {"bd", InputKind::ButtonDown},  {"bu", InputKind::ButtonUp},
};

const char* CodeOf(InputKind kind) {
  for (const Code& c : kInputCodes) {
    if (c.kind == kind) return c.text;
  }
  // No entry code matches this, so a line written for a kind without a row is refused on reading.
  return "?";
}

// ---- writing -------------------------------------------------------------------------------

class Line {
 public:
  explicit Line(std::string& out) : out_(out) {}
  Line& Word(std::string_view w) {
    Space();
    out_.append(w);
    return *this;
  }
  template <class T>
  Line& Number(T v) {
    Space();
    char buf[32];
    // Gives the shortest text that reads back to exactly the same value, whatever the locale, so a
    // float time or position survives the round trip unchanged. 32 characters hold any int64_t or
    // float.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    return *this;
  }
  // " key=": the next word or number joins it.
  Line& Key(std::string_view key) {
    Space();
    out_.append(key).push_back('=');
    // Makes the next Space() add nothing, so Key("engine").Number(120) after another word gives "
    // engine=120".
    first_ = true;
    return *this;
  }
  // A missing value is written as "-", which ParseOptionalInt turns back into an empty optional; a
  // 0 stays a real 0.
  Line& Pair(std::string_view key, std::optional<int> v) {
    Key(key);
    return v ? Number(*v) : Word("-");
  }
  // The newline comes only when the object goes out of scope, so the text holds a whole line only
  // after that. Two Line objects alive on the same string would mix their words.
  ~Line() { out_.push_back('\n'); }

 private:
  void Space() {
    if (!first_) out_.push_back(' ');
    first_ = false;
  }
  std::string& out_;
  bool first_ = true;
};

// ---- reading -------------------------------------------------------------------------------

// Splits one line into words separated by single or repeated spaces.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  bool Next(std::string_view& w) {
    while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    if (rest_.empty()) return false;
    // For the last word find gives npos, which the min cuts to the length left. The word is a view
    // into the line, so it must not outlive the text.
    const size_t end = std::min(rest_.find(' '), rest_.size());
    w = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return true;
  }
  // Takes a word off the line if one is left, so it suits only a final check.
  bool AtEnd() {
    std::string_view w;
    return !Next(w);
  }

 private:
  std::string_view rest_;
};

// The whole word must be the number: "12x" stops at the x and fails, though out then already holds
// 12, so callers must drop out on false. Floating-point parsing also accepts "inf" and "nan",
// which the finite check turns away.
template <class T>
bool ParseNumber(std::string_view w, T& out) {
  if (w.empty() || w.front() == '+') return false;
  auto r = std::from_chars(w.data(), w.data() + w.size(), out);
  if (r.ec != std::errc() || r.ptr != w.data() + w.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

template <class T>
bool NextNumber(Words& words, T& out) {
  std::string_view w;
  return words.Next(w) && ParseNumber(w, out);
}

// The range is checked before the callers cast the index to an enum, so Count itself and anything
// past it never become a value.
bool NextIndex(Words& words, int count, int& out) { return NextNumber(words, out) && out >= 0 && out < count; }

// Only a lone "-" stands for no value; a negative number such as "-5" is refused.
bool ParseOptionalInt(std::string_view w, std::optional<int>& out) {
  if (w == "-") {
    out.reset();
    return true;
  }
  int v = 0;
  if (!ParseNumber(w, v) || v < 0) return false;
  out = v;
  return true;
}

bool ParseFlag(std::string_view w, bool& out) {
  if (w != "0" && w != "1") return false;
  out = w == "1";
  return true;
}

bool ScreenSide(int pixels) { return pixels > 0 && pixels <= kMaxScreenSide; }

// Fields after the version may come in any order. Only the seed is required; one left out keeps
// the value h came with, and an unknown one fails.
bool ParseHeader(std::string_view line, RecordHeader& h, std::string& error) {
  Words words(line);
  std::string_view w;
  if (!words.Next(w) || w != kRecordMagic) {
    error = "not a curveway record (it does not start with \"" + std::string(kRecordMagic) + "\")";
    return false;
  }
  int version = 0;
  if (!NextNumber(words, version)) {
    error = "the record's header has no format version";
    return false;
  }
  // Only an exact match passes, older versions included, so a change to the format that alters its
  // meaning must come with a new kRecordVersion.
  if (version != kRecordVersion) {
    error = "record format version " + std::to_string(version) + " is not one this build reads (it reads " +
            std::to_string(kRecordVersion) + ")";
    return false;
  }
  bool seen = false;
  while (words.Next(w)) {
    const size_t eq = w.find('=');
    // A word without '=' gets an empty key, matches no field below and is reported as a bad one.
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : w.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : w.substr(eq + 1);
    bool ok = false;
    if (key == "seed") {
      ok = ParseNumber(value, h.seed);
      seen = ok;
    } else if (key == "screen") {
      const size_t x = value.find('x');
      // "1280x720" splits at the first x into 1280 and 720; both sides must be whole numbers from
      // 1 to kMaxScreenSide.
      ok = x != std::string_view::npos && ParseNumber(value.substr(0, x), h.screen.x) &&
           ParseNumber(value.substr(x + 1), h.screen.y) && ScreenSide(h.screen.x) && ScreenSide(h.screen.y);
    } else if (key == "autoplay") {
      ok = ParseFlag(value, h.autoplay);
    } else if (key == "headless") {
      ok = ParseFlag(value, h.headless);
    }
    if (!ok) {
      error = "the record's header has a bad field '" + std::string(w) + "'";
      return false;
    }
  }
  if (!seen) {
    error = "the record's header has no seed";
    return false;
  }
  return true;
}

// The end line's own frame number is the run's frame count. The engine count must be there and
// cannot exceed it; the other fields may be absent and then stay as they were in o.
bool ParseEnd(Words& words, int64_t frame, RunOutcome& o) {
  o.frames = frame;
  bool engineSeen = false;
  std::string_view w;
  while (words.Next(w)) {
    const size_t eq = w.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = w.substr(0, eq);
    const std::string_view value = w.substr(eq + 1);
    bool ok = false;
    if (key == "engine") {
      ok = ParseNumber(value, o.engineFrames) && o.engineFrames >= 0 && o.engineFrames <= frame;
      engineSeen = ok;
    } else if (key == "score") {
      ok = ParseOptionalInt(value, o.score);
    } else if (key == "plays") {
      ok = ParseOptionalInt(value, o.playCount);
    } else if (key == "stages") {
      ok = ParseOptionalInt(value, o.stagesCompleted);
    }
    if (!ok) return false;
  }
  return engineSeen;
}

// Fills only the fields its kind uses. It may leave e half filled on failure, which is harmless to
// ParseRecord, as it drops the entry.
bool ParseInput(Words& words, InputKind kind, engine::InputEvent& e) {
  e.kind = kind;
  int index = 0;
  switch (kind) {
    case InputKind::PointerDown:
    case InputKind::PointerMove:
    case InputKind::PointerUp:
      return NextNumber(words, e.position.x) && NextNumber(words, e.position.y) &&
             std::abs(e.position.x) <= kMaxCoordinate && std::abs(e.position.y) <= kMaxCoordinate;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      if (!NextIndex(words, static_cast<int>(engine::Key::Count), index)) return false;
      // The record holds the enum's number, so reordering engine::Key, or the axis and button
      // enums below, changes what existing records mean.
      e.key = static_cast<engine::Key>(index);
      return true;
    case InputKind::Axis:
      if (!NextIndex(words, static_cast<int>(engine::GamepadAxis::Count), index)) return false;
      e.axis = static_cast<engine::GamepadAxis>(index);
      return NextNumber(words, e.value) && e.value >= -1.0f && e.value <= 1.0f;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
      if (!NextIndex(words, static_cast<int>(engine::GamepadButton::Count), index)) return false;
      e.button = static_cast<engine::GamepadButton>(index);
      return true;
  }
  return false;
}

// One entry line, the frame already read; false when its words do not make one.
bool ParseEntry(std::string_view code, Words& words, RecordEntry& e) {
  // Input codes are tried first, so a code added to the table must not equal one of the words
  // below.
  for (const Code& c : kInputCodes) {
    if (code == c.text) {
      e.kind = Kind::Input;
      return ParseInput(words, c.kind, e.input);
    }
  }
  if (code == "dt") {
    e.kind = Kind::FrameTime;
    // Any length: a frame after the machine slept may be hours long.
    return NextNumber(words, e.seconds) && e.seconds >= 0.0f;
  }
  if (code == "pause" || code == "resume") {
    e.kind = code == "pause" ? Kind::Paused : Kind::Resumed;
    return true;
  }
  if (code == "size") {
    e.kind = Kind::ScreenSize;
    return NextNumber(words, e.size.x) && NextNumber(words, e.size.y) && ScreenSide(e.size.x) && ScreenSide(e.size.y);
  }
  if (code == "bg" || code == "draws") {
    e.kind = code == "bg" ? Kind::HandedOver : Kind::Draws;
    // The two counts have bounds of their own, so a damaged number is refused here and not passed
    // on to the replay.
    return NextNumber(words, e.count) && e.count <= (code == "bg" ? kMaxHandedOver : kMaxDraws);
  }
  return false;
}

}  // namespace

// ---- writer --------------------------------------------------------------------------------

RecordWriter::RecordWriter() { text_.reserve(64 * 1024); }

void RecordWriter::Header(const RecordHeader& h) {
  text_ += std::string(kRecordMagic) + " " + std::to_string(kRecordVersion) + " seed=" + std::to_string(h.seed) +
           " screen=" + std::to_string(h.screen.x) + "x" + std::to_string(h.screen.y) +
           " autoplay=" + (h.autoplay ? "1" : "0") + " headless=" + (h.headless ? "1" : "0") + "\n";
}

// Each entry is one line: frame, code, then the values in the order ParseEntry reads them. Pointer
// movement to (10, 20.5) in frame 7 becomes "7 pm 10 20.5".
void RecordWriter::Add(const RecordEntry& e) {
  Line line(text_);
  line.Number(e.frame);
  switch (e.kind) {
    case Kind::FrameTime: line.Word("dt").Number(e.seconds); break;
    case Kind::Input:
      line.Word(CodeOf(e.input.kind));
      switch (e.input.kind) {
        case InputKind::PointerDown:
        case InputKind::PointerMove:
        case InputKind::PointerUp: line.Number(e.input.position.x).Number(e.input.position.y); break;
        case InputKind::KeyDown:
        case InputKind::KeyUp: line.Number(static_cast<int>(e.input.key)); break;
        case InputKind::Axis: line.Number(static_cast<int>(e.input.axis)).Number(e.input.value); break;
        case InputKind::ButtonDown:
        case InputKind::ButtonUp: line.Number(static_cast<int>(e.input.button)); break;
      }
      break;
    case Kind::Paused: line.Word("pause"); break;
    case Kind::Resumed: line.Word("resume"); break;
    case Kind::ScreenSize: line.Word("size").Number(e.size.x).Number(e.size.y); break;
    case Kind::HandedOver: line.Word("bg").Number(e.count); break;
    case Kind::Draws: line.Word("draws").Number(e.count); break;
  }
}

// With 120 loop frames, 119 engine frames, a score of 41 and nothing else known, the line is "120
// end engine=119 score=41 plays=- stages=-".
void RecordWriter::End(const RunOutcome& o) {
  Line line(text_);
  line.Number(o.frames).Word("end").Key("engine").Number(o.engineFrames);
  line.Pair("score", o.score).Pair("plays", o.playCount).Pair("stages", o.stagesCompleted);
}

// ---- reader --------------------------------------------------------------------------------

bool ParseRecord(std::string_view text, Record& out, std::string& error) {
  // Clears what an earlier call left. After a failure out may still hold the entries read so far,
  // so only a true result makes it usable.
  out = Record{};
  if (text.empty()) {
    error = "the record is empty";
    return false;
  }
  // Every line the writer makes ends in a newline: without one the last line may be a cut-off
  // part of itself ("score=4" of "score=41") that would still read.
  if (text.find('\0') == std::string_view::npos && text.back() != '\n' &&
      text.substr(0, std::strlen(kRecordMagic)) == kRecordMagic) {
    // Text with a zero byte or without the magic word skips this message and goes on to the loop,
    // which says that it is no record at all.
    error = "the record's last line was cut off";
    return false;
  }
  size_t lineNo = 0;
  bool ended = false;
  int64_t lastFrame = 0;
  bool drawsInFrame = false;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // Without a newline the rest is the last line, and removing all of it ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Accepts a file whose line ends were turned into "\r\n"; otherwise the '\r' would stick to
    // the last word and spoil it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNo;
    // Checked before the header is parsed, so a binary file is named as such from its first line
    // on.
    if (line.find('\0') != std::string_view::npos) {
      error = "line " + std::to_string(lineNo) + " holds binary data: not a curveway record";
      return false;
    }
    if (lineNo == 1) {
      if (!ParseHeader(line, out.header, error)) return false;
      continue;
    }
    const std::string at = "line " + std::to_string(lineNo) + ": ";
    // This comes before the check for text after the end, so a blank line is refused there too.
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      error = at + "an empty line";
      return false;
    }
    if (ended) {
      error = at + "text after the end line";
      return false;
    }
    Words words(line);
    int64_t frame = 0;
    std::string_view code;
    // A run may end before its first frame (--frames 0); anything else happens in one.
    if (!NextNumber(words, frame) || !words.Next(code) || frame < (code == "end" ? 0 : 1)) {
      error = at + "does not start with a frame number from 1 and what happened";
      return false;
    }
    // Bounds the run before the frame is used, and holds for the end line as well.
    if (frame > kMaxFrames) {
      error = at + "frame " + std::to_string(frame) + " is past the longest run a record holds (" +
              std::to_string(kMaxFrames) + " frames)";
      return false;
    }
    // Frames may repeat or skip but not go back: 3, 3, 7 passes and 7, 3 fails. The end line is
    // held to this too, so a run cannot end before its last entry.
    if (frame < lastFrame) {
      error = at + "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame);
      return false;
    }
    // Must come before lastFrame is updated, as the change of frame is what allows a new draws
    // entry.
    if (frame != lastFrame) drawsInFrame = false;
    lastFrame = frame;
    if (code == "end") {
      if (!ParseEnd(words, frame, out.outcome)) {
        error = at + "a bad end line";
        return false;
      }
      ended = true;
      continue;
    }
    RecordEntry e;
    e.frame = frame;
    // Words left over also spoil an entry: "5 pause now" fails although "5 pause" reads well.
    if (!ParseEntry(code, words, e) || !words.AtEnd()) {
      // Quotes 80 characters at most, so a huge damaged line does not flood the message.
      error = at + "a bad entry '" + std::string(line.substr(0, 80)) + "'";
      return false;
    }
    // A recorder notes a frame's draws once; more would multiply the bound on them.
    if (e.kind == Kind::Draws) {
      if (drawsInFrame) {
        error = at + "draws twice in frame " + std::to_string(frame);
        return false;
      }
      drawsInFrame = true;
    }
    out.entries.push_back(e);
  }
  // The end line is what proves the record complete; without it even well-formed entries are
  // refused.
  if (!ended) {
    error = lineNo <= 1 ? "the record has a header and nothing else: it was cut off"
                        : "the record has no end line: it was cut off after line " + std::to_string(lineNo);
    return false;
  }
  return true;
}

bool ReadRecord(const std::string& path, Record& out, std::string& error) {
  std::error_code ec;
  // On some systems a folder opens like a file and fails only later with a puzzling message. With
  // ec given, a path that does not exist throws nothing and falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": a folder, not a record";
    return false;
  }
  // Opened at its end so that tellg gives the size; seekg goes back to the start before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = path + ": cannot be opened (" + std::strerror(errno) + ")";
    return false;
  }
  const std::streamoff size = in.tellg();
  // Checked before the string is allocated, so an enormous file costs no memory.
  if (size < 0 || size > kMaxRecordBytes) {
    error = path + (size < 0 ? ": cannot be read" : ": too large to be a record (" + std::to_string(size) + " bytes)");
    return false;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.seekg(0);
  // Getting fewer bytes than the size measured above also fails, so a file that shrank meanwhile
  // is not parsed with zeros at its tail.
  if (!in.read(text.data(), size)) {
    error = path + ": cannot be read";
    return false;
  }
  if (!ParseRecord(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// ---- outcomes ------------------------------------------------------------------------------

namespace {
std::string Or(const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("none"); }
}  // namespace

std::string Describe(const RunOutcome& o) {
  return std::to_string(o.frames) + " frames, score " + Or(o.score) + ", PlayCount " + Or(o.playCount) + ", " +
         Or(o.stagesCompleted) + " stages completed";
}

// Empty when both outcomes agree. A recorded score of 41 replayed as 40 gives "score 40 (recorded
// 41)", and further differences follow after commas.
std::string Differences(const RunOutcome& recorded, const RunOutcome& replayed) {
  std::string out;
  auto note = [&](const char* what, const std::string& rec, const std::string& rep) {
    // The values are compared as text, so a missing one ("none") differs from 0.
    if (rec == rep) return;
    if (!out.empty()) out += ", ";
    out += std::string(what) + " " + rep + " (recorded " + rec + ")";
  };
  note("frames", std::to_string(recorded.frames), std::to_string(replayed.frames));
  note("engine frames", std::to_string(recorded.engineFrames), std::to_string(replayed.engineFrames));
  note("score", Or(recorded.score), Or(replayed.score));
  note("PlayCount", Or(recorded.playCount), Or(replayed.playCount));
  note("stages completed", Or(recorded.stagesCompleted), Or(replayed.stagesCompleted));
  return out;
}

}  // namespace replay
