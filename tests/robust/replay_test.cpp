// Runs recorded with --record and played back with --replay --headless by the executable itself:
// the replay ends at the recorded frame with the same score and the same stored progress, a
// windowed recording included; a replay that ends otherwise says so and fails; a bad record is
// refused before anything starts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "app/replay/RecordFile.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// What one run left behind, read as soon as it ended. A later run over the same data folder does
// not change it, so two runs can be compared.
struct Played {
  robust::Ended ended;
  std::string output;
  robust::UserState user;
  std::string settings;
};

// Runs curveway over its own data folder `data` (made if missing).
Played Play(const TempFolder& folder, const std::string& data, std::vector<std::string> args,
            std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  // An existing folder is kept with its progress. Calling Play twice with the same name therefore
  // continues the same save, which the mismatch test relies on.
  fs::create_directories(folder.File(data));
  args.insert(args.end(), {"--data-dir", folder.File(data)});
  const std::string output = folder.File(data + ".out");
  // A game that printed nothing would otherwise be judged by the text of an earlier run over the
  // same folder.
  fs::remove(output);
  Played p;
  p.ended = robust::RunGame(args, output, limit);
  p.output = robust::ReadText(output);
  // Nothing is asserted here, because a refused run may leave no database. Tests that need the
  // progress check `user.opened` themselves.
  p.user = robust::ReadUserData(folder.File(data + "/UserData"));
  p.settings = robust::ReadText(folder.File(data + "/settings.json"));
  return p;
}

// Uses EXPECT because a fatal ASSERT is not allowed in a function that returns a value; on failure
// the test goes on with whatever was read.
replay::Record ReadBack(const std::string& file) {
  replay::Record record;
  std::string error;
  EXPECT_TRUE(replay::ReadRecord(file, record, error)) << error;
  return record;
}

size_t Count(const replay::Record& r, replay::RecordEntry::Kind kind) {
  size_t n = 0;
  for (const auto& e : r.entries) n += e.kind == kind ? 1 : 0;
  return n;
}

// Both ran to their end and left the same progress behind.
void ExpectSameProgress(const Played& recorded, const Played& replayed) {
  // Without both databases open, the comparisons below could hold simply because both sides are
  // empty.
  ASSERT_TRUE(recorded.user.opened) << recorded.user.problem;
  ASSERT_TRUE(replayed.user.opened) << replayed.user.problem;
  // Two missing counts are equal as well, so a test that needs runs to have been counted has to
  // check that on its own.
  EXPECT_EQ(replayed.user.playCount, recorded.user.playCount);
  EXPECT_EQ(replayed.user.completed, recorded.user.completed);
  // Compared as raw text: a different order or layout counts as a difference, not just a different
  // value.
  EXPECT_EQ(replayed.settings, recorded.settings);
}

// While alive, children started leave leak checking off, as drawing tests do: the GL driver
// keeps allocations, some from code it compiled at run time, that no suppression can name.
// The headless replay of the same run keeps it on.
class DriverLeaksIgnored {
 public:
  // Adds the option after those already set: "a=1" becomes "a=1:detect_leaks=0". The sanitizer
  // reads options from left to right, so the last one wins over an earlier detect_leaks.
  DriverLeaksIgnored() {
    const char* now = std::getenv("ASAN_OPTIONS");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (now) saved_ = now;
    // Tells an unset variable from an empty one; both leave `saved_` empty, yet the destructor has
    // to restore them differently.
    had_ = now != nullptr;
    ::setenv("ASAN_OPTIONS", (saved_ + (saved_.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
  }
  ~DriverLeaksIgnored() {
    if (had_) {
      ::setenv("ASAN_OPTIONS", saved_.c_str(), 1);
    } else {
      ::unsetenv("ASAN_OPTIONS");
    }
  }
  // A copy would restore the variable when it died, while the original was still meant to be in
  // force.
  DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
  DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

// The signal is looked at first because `status` means an exit code only for a run that ended by
// itself.
void ExpectExited(const Played& p, int status) {
  EXPECT_FALSE(p.ended.signalled) << "signal " << p.ended.status << "\n" << p.output;
  EXPECT_EQ(p.ended.status, status) << p.output;
}

}  // namespace

// Recording and replay get separate data folders, so both start from nothing and their progress
// can be compared directly.
TEST(ReplayTest, ABotRunRecordedHeadlessReplaysToTheSameEndScoreAndStoredProgress) {
  TempFolder folder;
  const std::string file = folder.File("bot.rec");
  const Played recorded = Play(folder, "recorded",
                               {"--headless", "--autoplay", "--seed", "7", "--frames", "3000", "--record", file});
  ExpectExited(recorded, 0);
  const replay::Record record = ReadBack(file);
  EXPECT_EQ(record.header.seed, 7u);
  EXPECT_TRUE(record.header.autoplay);
  EXPECT_EQ(record.outcome.frames, 3000);
  // The run got far enough to be worth repeating: runs counted and a stage won.
  ASSERT_TRUE(recorded.user.playCount.has_value());
  EXPECT_GE(*recorded.user.playCount, 2);
  EXPECT_FALSE(recorded.user.completed.empty());
  // The outcome in the record is held against the database, which is read independently, so a
  // recorder that noted wrong totals is caught even if the replay agrees with it.
  EXPECT_EQ(record.outcome.playCount, recorded.user.playCount);
  EXPECT_EQ(record.outcome.stagesCompleted, static_cast<int>(recorded.user.completed.size()));
  EXPECT_GT(Count(record, replay::RecordEntry::Kind::Draws), 0u) << "the bot's draws are in the record";

  // Seed, number of frames and bot are not passed again: the record has to supply all that the
  // replay needs.
  const Played replayed = Play(folder, "replayed", {"--headless", "--replay", file});
  ExpectExited(replayed, 0);
  EXPECT_NE(replayed.output.find("replay matched"), std::string::npos) << replayed.output;
  // The replay has to print the recorded outcome in the same words, so "matched" cannot stand
  // there for some other end.
  EXPECT_NE(replayed.output.find(replay::Describe(record.outcome)), std::string::npos) << replayed.output;
  EXPECT_EQ(replayed.output.find("Autoplay"), std::string::npos) << "the bot stays off in a replay";
  ExpectSameProgress(recorded, replayed);
}

TEST(ReplayTest, AReplayThatEndsOtherwiseSaysWhereAndFails) {
  TempFolder folder;
  const std::string file = folder.File("bot.rec");
  ExpectExited(Play(folder, "data", {"--headless", "--autoplay", "--seed", "3", "--frames", "1200", "--record", file}),
               0);
  // Over the progress the recorded run left, the replay's runs are counted on top of it.
  const Played replayed = Play(folder, "data", {"--headless", "--replay", file});
  // Status 1 means that the replay ran and ended differently; a record refused at the start gives
  // 2.
  ExpectExited(replayed, 1);
  EXPECT_NE(replayed.output.find("replay mismatch"), std::string::npos) << replayed.output;
  EXPECT_NE(replayed.output.find("PlayCount"), std::string::npos) << replayed.output;
}

TEST(ReplayTest, ARunRecordedWithoutASeedGetsOneAndReplays) {
  TempFolder folder;
  const std::string file = folder.File("unseeded.rec");
  // With no --seed the game has to pick one. The replay is given nothing but the file, so it can
  // match only if the record is enough to repeat that choice.
  const Played recorded = Play(folder, "recorded", {"--headless", "--autoplay", "--frames", "900", "--record", file});
  ExpectExited(recorded, 0);
  const Played replayed = Play(folder, "replayed", {"--headless", "--replay", file});
  ExpectExited(replayed, 0);
  EXPECT_NE(replayed.output.find("replay matched"), std::string::npos) << replayed.output;
  ExpectSameProgress(recorded, replayed);
}

TEST(ReplayTest, AWindowedRecordingReplaysHeadlessToTheSameEnd) {
  CW_NEED_DISPLAY();
  TempFolder folder;
  const std::string file = folder.File("windowed.rec");
  // Startup in a software-rendered window is slow on a busy machine: a generous bound.
  const Played recorded = [&] {
    // Lives inside the lambda, so it is gone once the windowed run has ended and the replay below
    // runs with the sanitizer options as they were.
    DriverLeaksIgnored windowed;
    return Play(folder, "recorded", {"--autoplay", "--seed", "9", "--frames", "200", "--record", file},
                std::chrono::seconds(90));
  }();
  ExpectExited(recorded, 0);
  const replay::Record record = ReadBack(file);
  // Makes sure that the run really had a window; a headless one would make the rest of the test
  // prove little.
  EXPECT_FALSE(record.header.headless);
  // What makes a windowed run hard to repeat is in it: frame times that vary, results of
  // background work, and the bot's input.
  EXPECT_GT(Count(record, replay::RecordEntry::Kind::FrameTime), 10u);
  EXPECT_GT(Count(record, replay::RecordEntry::Kind::HandedOver), 0u);
  EXPECT_GT(Count(record, replay::RecordEntry::Kind::Input), 0u);

  // The replay has no window and yet must reach the same end, so what the window brought into the
  // run has to come from the record.
  const Played replayed = Play(folder, "replayed", {"--headless", "--replay", file});
  ExpectExited(replayed, 0);
  EXPECT_NE(replayed.output.find("replay matched"), std::string::npos) << replayed.output;
  ExpectSameProgress(recorded, replayed);
}

// Most of the bad records are made from one good recording, so each differs from it in one respect
// and is refused for that.
TEST(ReplayTest, ABadRecordIsRefusedWithOneLineBeforeAnythingStarts) {
  TempFolder folder;
  const std::string good = folder.File("good.rec");
  ExpectExited(Play(folder, "source", {"--headless", "--seed", "1", "--frames", "30", "--record", good}), 0);
  const std::string text = robust::ReadText(good);
  // The cases below cut and search this text, which needs a real record to work on.
  ASSERT_FALSE(text.empty());
  struct Case {
    const char* what;
    std::string file;
    std::string content;  // written to `file` unless `file` is left as is
    bool write;
  };
  // For the newer version, the search starts at 16, just past "curveway-record ", and finds the
  // space after the version number; 99 thus replaces the number and the rest stays. The garbage is
  // given its length because it holds zero bytes, at which a plain literal would end. The last two
  // keep the first line and put a huge number after it.
  const std::vector<Case> cases{
      {"missing", folder.File("none.rec"), "", false},
      {"a folder", folder.path(), "", false},
      {"empty", folder.File("empty.rec"), "", true},
      {"cut in half", folder.File("half.rec"), text.substr(0, text.size() / 2), true},
      {"garbage", folder.File("garbage.rec"), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), true},
      {"foreign text", folder.File("foreign.rec"), "[settings]\nvolume=3\n", true},
      {"a newer version", folder.File("newer.rec"), "curveway-record 99" + text.substr(text.find(' ', 16)), true},
      // Crafted to run for ever: past what any recorder writes.
      {"endless draws", folder.File("draws.rec"),
       text.substr(0, text.find('\n') + 1) + "1 draws 99999999999\n" + text.substr(text.find('\n') + 1), true},
      {"an endless run", folder.File("endless.rec"),
       text.substr(0, text.find('\n') + 1) + "99999999999 end engine=30\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.write) TempFolder::Write(c.file, c.content);
    // Each case has its own data folder, so a database found there can only come from that case.
    const Played p = Play(folder, std::string("data-") + c.what, {"--headless", "--replay", c.file});
    ExpectExited(p, 2);
    // rfind with position 0 can match at the very start alone, so this asks how the output begins.
    EXPECT_EQ(p.output.rfind("curveway: cannot replay", 0), 0u) << p.output;
    // The first line break must be the last character. Empty output would pass here, as both sides
    // become npos, but the check above has already failed it.
    EXPECT_EQ(p.output.find('\n'), p.output.size() - 1) << "one line:\n" << p.output;
    EXPECT_FALSE(fs::exists(folder.File(std::string("data-") + c.what + "/UserData"))) << "the game never started";
  }
}

// The folders in the record's path do not exist, so the file cannot be created. The missing
// database at the end shows that this was found before any play, and not when the run was over.
TEST(ReplayTest, ARecordThatCannotBeWrittenIsRefusedBeforeTheRunStarts) {
  TempFolder folder;
  const Played p = Play(folder, "data",
                        {"--headless", "--autoplay", "--frames", "30", "--record", folder.File("no/such/folder.rec")});
  ExpectExited(p, 2);
  EXPECT_EQ(p.output.rfind("curveway: cannot write the record", 0), 0u) << p.output;
  EXPECT_FALSE(fs::exists(folder.File("data/UserData")));
}

TEST(ReplayTest, ARecordTargetThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  TempFolder folder;
  TempFolder::Write(folder.File("victim"), "kept");
  struct Case {
    const char* what;
    // Puts the obstacle at the path it is given, where nothing may exist yet.
    std::function<void(const std::string&)> plant;
  };
  const Case cases[] = {
      {"a link to another file", [&](const std::string& t) { fs::create_symlink(folder.File("victim"), t); }},
      {"a link to a device", [](const std::string& t) { fs::create_symlink("/dev/null", t); }},
      {"a pipe", [](const std::string& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
  };
  // Numbers the targets and data folders, so each case plants on a free path and looks into a
  // folder no other case used.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = folder.File("target" + std::to_string(++n) + ".rec");
    c.plant(target);
    const std::string data = "data" + std::to_string(n);
    const Played p = Play(folder, data, {"--headless", "--autoplay", "--frames", "30", "--record", target});
    ExpectExited(p, 2);
    // The whole output is compared and not just a part, so a further line, such as one logged by a
    // starting game, fails the test.
    EXPECT_EQ(p.output, "curveway: cannot write the record " + target +
                            ": it exists and is not a regular file, so it is not replaced\n");
    EXPECT_FALSE(fs::exists(folder.File(data + "/UserData")));
    // Writing through the first link would change this file. It is read after each case, so the
    // trace names the one that did it.
    EXPECT_EQ(TempFolder::Read(folder.File("victim")), "kept");
  }
}

// Sets an environment variable for the children started while alive.
class ScopedEnv {
 public:
  // Saves the old value as a copy before overwriting it; an empty `saved_` means that the variable
  // was not set.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* now = std::getenv(name)) saved_ = now;
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was not set is removed again and not left as an empty text, which a child
  // could read differently.
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Copies would each restore the variable, and the first to die would do so too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer is kept and used again in the destructor, so the name has to outlive the object; a
  // string literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

// Without --data-dir a replay would play into the player's own save, adding its runs there.
TEST(ReplayTest, AReplayWithoutADataFolderPlaysInAFreshOneRemovedAfterwards) {
  TempFolder folder;
  const std::string file = folder.File("bot.rec");
  const Played recorded = Play(folder, "recorded",
                               {"--headless", "--autoplay", "--seed", "4", "--frames", "1500", "--record", file});
  ExpectExited(recorded, 0);
  // Empty folders to stand in for the player's own and for the temporary one. Whatever the replay
  // leaves in them shows up in the checks at the end.
  fs::create_directories(folder.File("home/data"));
  fs::create_directories(folder.File("tmp"));
  // The three guards stay in force to the end of the test and keep the replay away from the real
  // save of whoever runs it.
  const ScopedEnv data("XDG_DATA_HOME", folder.File("home/data"));
  const ScopedEnv home("HOME", folder.File("home"));
  const ScopedEnv tmp("TMPDIR", folder.File("tmp"));
  // RunGame is called directly because Play adds --data-dir, the very option this test has to
  // leave out. The output file lies outside both folders that must stay empty.
  const robust::Ended ended = robust::RunGame({"--headless", "--replay", file}, folder.File("replay.out"));
  const std::string output = robust::ReadText(folder.File("replay.out"));
  EXPECT_FALSE(ended.signalled) << output;
  EXPECT_EQ(ended.status, 0) << output;
  EXPECT_NE(output.find("replay matched"), std::string::npos) << output;
  EXPECT_TRUE(robust::FilesIn(folder.File("home/data")).empty()) << "the player's data folder was used";
  // A fresh data folder made under TMPDIR would still be here if the game had not removed it on
  // its way out.
  EXPECT_TRUE(robust::FilesIn(folder.File("tmp")).empty()) << "the temporary folder was left behind";
}

TEST(ReplayTest, ARunEndedBeforeTheGameIsSetUpRecordsAndReplays) {
  TempFolder folder;
  // The shortest runs there are: no frame at all, and a single one.
  for (const char* frames : {"0", "1"}) {
    SCOPED_TRACE(std::string("frames ") + frames);
    // The number goes into each name, as in short0.rec, rec0 and rep0, so the second round does
    // not meet files of the first.
    const std::string file = folder.File(std::string("short") + frames + ".rec");
    ExpectExited(Play(folder, std::string("rec") + frames, {"--headless", "--frames", frames, "--record", file}), 0);
    const Played replayed = Play(folder, std::string("rep") + frames, {"--headless", "--replay", file});
    ExpectExited(replayed, 0);
    // Progress is not compared here, since runs this short may end before there is a save to read;
    // the replay's own verdict is the check.
    EXPECT_NE(replayed.output.find("replay matched"), std::string::npos) << replayed.output;
  }
}
