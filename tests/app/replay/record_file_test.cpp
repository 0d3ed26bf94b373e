// The record file of --record and --replay: every entry reads back bit for bit, and anything
// but a whole record of this version is refused with a reason, never taken in part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/replay/RecordFile.h"

namespace {

using replay::Record;
using replay::RecordEntry;
using Kind = RecordEntry::Kind;
using InputKind = engine::InputEvent::Kind;

// Sets just the kind and the frame; the caller fills in the fields its kind uses and the rest keep
// their defaults.
RecordEntry Input(int64_t frame, InputKind kind) {
  RecordEntry e{Kind::Input, frame};
  e.input.kind = kind;
  return e;
}

// The frames of the entries run 1, 1, 1, 2, 2, 3, 3, 4, 9, 9, 10, 11, 11. They may repeat or skip
// numbers but must not go back, since the parser refuses a frame lower than the one before it.
Record Sample() {
  Record r;
  r.header.seed = 4294967295u;
  r.header.screen = {720, 1280};
  r.header.autoplay = true;
  r.header.headless = false;
  RecordEntry dt{Kind::FrameTime, 1};
  dt.seconds = 1.0f / 60.0f;
  r.entries.push_back(dt);
  RecordEntry down = Input(1, InputKind::PointerDown);
  down.input.position = {0.1f, -12.7f};
  r.entries.push_back(down);
  RecordEntry move = Input(1, InputKind::PointerMove);
  // A fixed six decimals would turn 1e-7 into 0.000000, so the text has to keep significant digits
  // rather than decimal places.
  move.input.position = {270.33334f, 1e-7f};
  r.entries.push_back(move);
  r.entries.push_back(Input(2, InputKind::PointerUp));
  RecordEntry key = Input(2, InputKind::KeyUp);
  key.input.key = engine::Key::D;
  r.entries.push_back(key);
  RecordEntry axis = Input(3, InputKind::Axis);
  axis.input.axis = engine::GamepadAxis::LeftY;
  // The float next to -1 on the side of zero: six significant digits would round it to -1.
  axis.input.value = -0.99999994f;
  r.entries.push_back(axis);
  RecordEntry button = Input(3, InputKind::ButtonDown);
  button.input.button = engine::GamepadButton::DpadRight;
  r.entries.push_back(button);
  r.entries.push_back(RecordEntry{Kind::Paused, 4});
  r.entries.push_back(RecordEntry{Kind::Resumed, 9});
  RecordEntry size{Kind::ScreenSize, 9};
  size.size = {540, 961};
  r.entries.push_back(size);
  RecordEntry bg{Kind::HandedOver, 10};
  bg.count = 3;
  r.entries.push_back(bg);
  RecordEntry draws{Kind::Draws, 11};
  draws.count = 2;
  r.entries.push_back(draws);
  // The vector holds copies, so reusing dt leaves the first entry alone. Here the frame time
  // follows the draws of the same frame, and the order within a frame has to survive the trip too.
  dt.frame = 11;
  dt.seconds = 0.33333334f;
  r.entries.push_back(dt);
  r.outcome.frames = 12;
  r.outcome.engineFrames = 7;
  r.outcome.score = 41;
  r.outcome.playCount = 3;
  r.outcome.stagesCompleted = 0;
  return r;
}

// Builds the text in memory in the order the parser needs: header, entries, end line. Nothing may
// follow the end, so End comes last.
std::string Write(const Record& r) {
  replay::RecordWriter w;
  w.Header(r.header);
  for (const RecordEntry& e : r.entries) w.Add(e);
  w.End(r.outcome);
  return w.text();
}

// Compares the bytes because == would call 0.0 and -0.0 equal and a NaN different from itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(RecordFileTest, EveryKindOfEntryReadsBackBitForBit) {
  const Record written = Sample();
  Record read;
  std::string error;
  ASSERT_TRUE(replay::ParseRecord(Write(written), read, error)) << error << "\n" << Write(written);
  EXPECT_EQ(read.header.seed, written.header.seed);
  EXPECT_EQ(read.header.screen, written.header.screen);
  EXPECT_EQ(read.header.autoplay, written.header.autoplay);
  EXPECT_EQ(read.header.headless, written.header.headless);
  // Fatal, because the loop indexes the written entries by the size of the read ones.
  ASSERT_EQ(read.entries.size(), written.entries.size());
  for (size_t i = 0; i < read.entries.size(); ++i) {
    const RecordEntry& a = read.entries[i];
    const RecordEntry& b = written.entries[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    // The fields are compared whatever the kind of the entry, so a value that strays into a field
    // the kind does not use, say a count on a pointer entry, fails as well.
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_TRUE(SameBits(a.seconds, b.seconds));
    EXPECT_EQ(a.input.kind, b.input.kind);
    EXPECT_TRUE(SameBits(a.input.position.x, b.input.position.x) && SameBits(a.input.position.y, b.input.position.y));
    EXPECT_EQ(a.input.key, b.input.key);
    EXPECT_EQ(a.input.axis, b.input.axis);
    EXPECT_EQ(a.input.button, b.input.button);
    EXPECT_TRUE(SameBits(a.input.value, b.input.value));
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.count, b.count);
  }
  EXPECT_EQ(replay::Differences(written.outcome, read.outcome), "");
  // A check apart from Differences, which would also return an empty text if it overlooked the
  // field.
  EXPECT_EQ(read.outcome.frames, 12);
}

TEST(RecordFileTest, AnOutcomeWithoutARunOrAUserRecordReadsBackAsNone) {
  Record r = Sample();
  r.outcome.score.reset();
  r.outcome.playCount.reset();
  r.outcome.stagesCompleted.reset();
  Record read;
  std::string error;
  ASSERT_TRUE(replay::ParseRecord(Write(r), read, error)) << error;
  // Tests whether the optionals are empty, not what they hold: a parser that read none as 0 would
  // fail here, because an optional holding 0 is still true.
  EXPECT_FALSE(read.outcome.score || read.outcome.playCount || read.outcome.stagesCompleted);
  EXPECT_EQ(replay::Describe(read.outcome), "12 frames, score none, PlayCount none, none stages completed");
}

TEST(RecordFileTest, ARunThatEndedBeforeItsFirstFrameReadsBack) {
  Record r;
  r.header.seed = 3;
  Record read;
  std::string error;
  ASSERT_TRUE(replay::ParseRecord(Write(r), read, error)) << error << "\n" << Write(r);
  EXPECT_EQ(read.outcome.frames, 0);
  EXPECT_TRUE(read.entries.empty());
}

// A replay discards each frame's draws from the generator one by one: a count is taken up to
// the most a recorder notes, and no further (the refusal is among the bad records below).
TEST(RecordFileTest, TheDrawsOfAFrameReadBackUpToTheMostARecorderNotes) {
  Record r;
  RecordEntry draws{Kind::Draws, 1};
  draws.count = replay::kMaxDraws;
  r.entries.push_back(draws);
  r.outcome.frames = 1;
  Record read;
  std::string error;
  ASSERT_TRUE(replay::ParseRecord(Write(r), read, error)) << error;
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].count, replay::kMaxDraws);
}

// Differences takes the recorded outcome first and the replayed one second, but its text puts the
// replayed value first: 40 against 41. Fields that agree are left out, and an empty value differs
// from a recorded 0.
TEST(RecordFileTest, DifferencesNameWhatDifferedReplayedAgainstRecorded) {
  const Record r = Sample();
  replay::RunOutcome other = r.outcome;
  other.score = 40;
  other.stagesCompleted.reset();
  EXPECT_EQ(replay::Differences(r.outcome, other), "score 40 (recorded 41), stages completed none (recorded 0)");
}

TEST(RecordFileTest, BadRecordsAreRefusedWithTheirReason) {
  // head and end are valid on their own, so a case built from them goes wrong only through what it
  // adds or leaves out. end closes the run at frame 5.
  const std::string head = "curveway-record 1 seed=7 screen=540x960\n";
  const std::string end = "5 end engine=5 score=- plays=1 stages=0\n";
  struct Case {
    const char* what;
    // A std::string rather than a C string, since two cases hold a zero byte and pass their
    // length: 6 bytes for the binary one, 10 for the nul inside a frame time.
    std::string text;
    const char* reason;  // a part of the error
  };
  // Several cases pass a limit whose good side is read in the tests around this one: 65537 draws
  // against 65536, 4294967296 results against 4294967295. Change a limit and both sides need to
  // move. The first byte of the binary case has a literal of its own because the E after it is a
  // hex digit and would be taken into the escape.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"foreign text", "hello world\n", "not a curveway record"},
      {"binary",
       std::string("\x7f"
                   "ELF\0\x02",
                   6),
       "not a curveway record"},
      {"nul inside", head + std::string("1 dt 0\0.1\n", 10) + end, "binary"},
      {"header only", head, "cut off"},
      {"no end line", head + "1 dt 0.1\n2 pd 1 2\n", "cut off"},
      {"the end line cut short", head + "5 end engine=5 score=4", "cut off"},
      {"newer version", "curveway-record 2 seed=7\n" + end, "version 2"},
      {"no version", "curveway-record\n", "no format version"},
      {"no seed", "curveway-record 1 screen=540x960\n" + end, "no seed"},
      {"seed out of range", "curveway-record 1 seed=4294967296\n" + end, "seed=4294967296"},
      {"negative seed", "curveway-record 1 seed=-1\n" + end, "seed=-1"},
      {"unknown header field", head.substr(0, head.size() - 1) + " speed=2\n" + end, "speed=2"},
      {"bad screen", "curveway-record 1 seed=7 screen=540x0\n" + end, "screen=540x0"},
      {"frame 0", head + "0 dt 0.1\n" + end, "frame number"},
      {"frame with a sign", head + "+1 dt 0.1\n" + end, "frame number"},
      {"frame going back", head + "3 dt 0.1\n2 dt 0.1\n" + end, "comes after frame 3"},
      {"unknown entry", head + "1 jump 3\n" + end, "bad entry"},
      {"pointer not a number", head + "1 pd nan 2\n" + end, "bad entry"},
      {"pointer infinite", head + "1 pm 1 inf\n" + end, "bad entry"},
      {"pointer far off", head + "1 pu 1e9 2\n" + end, "bad entry"},
      {"pointer short", head + "1 pd 1\n" + end, "bad entry"},
      {"a word too many", head + "1 pd 1 2 3\n" + end, "bad entry"},
      {"key out of range", head + "1 kd 99\n" + end, "bad entry"},
      {"key negative", head + "1 ku -1\n" + end, "bad entry"},
      {"axis out of range", head + "1 ga 0 1.5\n" + end, "bad entry"},
      {"button out of range", head + "1 bd 8\n" + end, "bad entry"},
      {"more draws than a recorder notes", head + "1 draws " + std::to_string(replay::kMaxDraws + 1) + "\n" + end,
       "bad entry"},
      {"draws for hours", head + "1 draws 99999999999\n" + end, "bad entry"},
      {"negative frame time", head + "1 dt -0.1\n" + end, "bad entry"},
      {"frame time in decimal commas", head + "1 dt 0,1\n" + end, "bad entry"},
      {"empty line", head + "1 dt 0.1\n\n" + end, "empty line"},
      {"text after the end", head + end + "6 dt 0.1\n", "after the end line"},
      {"end without engine frames", head + "5 end score=1\n", "bad end line"},
      {"more engine frames than frames", head + "5 end engine=6\n", "bad end line"},
      {"negative score", head + "5 end engine=5 score=-3\n", "bad end line"},
      // Past what a recorder writes: replaying these would take for ever.
      {"an end past the longest run", head + "99999999999 end engine=5\n", "past the longest run"},
      {"an entry past the longest run", head + "2147483648 dt 0.1\n" + end, "past the longest run"},
      {"more draws than a turn makes", head + "1 draws 99999999999\n" + end, "bad entry"},
      {"draws just past a turn's", head + "1 draws 65537\n" + end, "bad entry"},
      {"draws twice in a frame", head + "1 draws 5\n1 draws 5\n" + end, "draws twice in frame 1"},
      {"more results than a frame holds", head + "1 bg 4294967296\n" + end, "bad entry"},
      {"a screen larger than any", "curveway-record 1 seed=7 screen=99999999x960\n" + end, "screen=99999999x960"},
      {"a size larger than any", head + "1 size 540 40000\n" + end, "bad entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a reason left by the one before cannot satisfy the search.
    Record r;
    std::string error;
    EXPECT_FALSE(replay::ParseRecord(c.text, r, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(RecordFileTest, TheLargestCountsARecorderWritesAreRead) {
  // Written by hand instead of through Write, so the parser is tested apart from the writer. The
  // draws stand in two frames because a second count in one frame is refused.
  const std::string text =
      "curveway-record 1 seed=7 screen=32768x32768\n1 draws 65536\n1 bg 4294967295\n2 draws 65536\n" +
      std::to_string(replay::kMaxFrames) + " end engine=5 score=- plays=1 stages=0\n";
  Record r;
  std::string error;
  ASSERT_TRUE(replay::ParseRecord(text, r, error)) << error;
  EXPECT_EQ(r.outcome.frames, replay::kMaxFrames);
  ASSERT_EQ(r.entries.size(), 3u);
  EXPECT_EQ(r.entries[0].count, replay::kMaxDraws);
}

TEST(RecordFileTest, EveryCutAndEveryFlippedByteIsReadWholeOrRefused) {
  const std::string good = Write(Sample());
  // Runs from the empty text to the one that lacks only its last byte. A number that lost its
  // final digit still reads as a number, so the end line must be complete before its values count.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    Record r;
    std::string error;
    // A view into the whole text, not a copy: the bytes after the cut are still there, and a
    // parser that ran past its length would take them in.
    const bool ok = replay::ParseRecord(std::string_view(good).substr(0, cut), r, error);
    EXPECT_FALSE(ok) << "cut at " << cut << " of " << good.size();
    EXPECT_TRUE(ok || !error.empty());
  }
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    std::string bad = good;
    // The new byte may equal the old one or turn a digit into another digit, which leaves a valid
    // record. So either result is accepted, and only a refusal without a reason fails.
    bad[random() % bad.size()] = static_cast<char>(random());
    Record r;
    std::string error;
    EXPECT_TRUE(replay::ParseRecord(bad, r, error) || !error.empty());
  }
}

TEST(RecordFileTest, AMissingFileOrAFolderIsRefused) {
  testsupport::TempFolder folder;
  Record r;
  std::string error;
  EXPECT_FALSE(replay::ReadRecord(folder.File("none.rec"), r, error));
  EXPECT_NE(error.find("cannot be opened (No such file"), std::string::npos) << error;
  EXPECT_FALSE(replay::ReadRecord(folder.path(), r, error));
  EXPECT_NE(error.find("a folder"), std::string::npos) << error;
  testsupport::TempFolder::Write(folder.File("good.rec"), Write(Sample()));
  // Goes through the same r and error as the two refusals, so it also shows that a failed read
  // does not spoil the next.
  EXPECT_TRUE(replay::ReadRecord(folder.File("good.rec"), r, error)) << error;
}
