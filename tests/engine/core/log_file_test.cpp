// The log file: lines go to it, it is rotated at its size limit, and one older file is kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OpenFiles.h"
#include "TempFolder.h"
#include "engine/core/Log.h"

using engine::Log;
using testsupport::TempFolder;

namespace {

class LogFile : public ::testing::Test {
 protected:
  LogFile() {
    Log::SetEchoToStderr(false);
    Log::SetFileSizeLimit(kLimit);
  }
  ~LogFile() override {
    Log::OpenFile("");
    Log::SetFileSizeLimit(Log::kDefaultFileSizeLimit);
    Log::SetEchoToStderr(true);
  }
  static constexpr size_t kLimit = 200;
  static size_t Size(const std::string& file) {
    std::error_code ec;
    auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<size_t>(n);
  }

  TempFolder folder;
  std::string path = folder.File("curveway.log");
  std::string old = path + ".1";
};

}  // namespace

TEST_F(LogFile, AFullFileBecomesTheOldOneAndTheNewestLinesStayInTheTwo) {
  Log::OpenFile(path);
  for (int i = 0; i < 40; ++i) Log::Info("line number " + std::to_string(i));  // 24 bytes each
  Log::OpenFile("");

  const std::string current = TempFolder::Read(path), previous = TempFolder::Read(old);
  // Each file holds at most the limit and one more line.
  EXPECT_LT(Size(path), kLimit + 40);
  EXPECT_GE(Size(old), kLimit);
  EXPECT_LT(Size(old), kLimit + 40);
  EXPECT_NE(current.find("line number 39\n"), std::string::npos);
  // Nothing between the old file's last line and the current file's first is lost.
  const std::string both = previous + current;
  const size_t first = both.find("line number ");
  ASSERT_NE(first, std::string::npos);
  const int from = std::stoi(both.substr(first + 12));
  for (int i = from; i < 40; ++i)
    EXPECT_NE(both.find("line number " + std::to_string(i) + "\n"), std::string::npos) << i;
  EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "only one old file is kept";
}

TEST_F(LogFile, OpeningAFileAlreadyAtItsLimitStartsAFreshOne) {
  struct Case {
    const char* name;
    size_t existing;
    bool rotated;
  };
  const Case cases[] = {{"small", 10, false},
                        {"just under", kLimit - 1, false},
                        {"at the limit", kLimit, true},
                        {"far over, from an older build", kLimit * 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(old);
    TempFolder::Write(path, std::string(c.existing, 'x'));
    Log::OpenFile(path);
    Log::Info("fresh");
    Log::OpenFile("");
    EXPECT_EQ(std::filesystem::exists(old), c.rotated);
    EXPECT_EQ(Size(path), (c.rotated ? 0 : c.existing) + std::string("[info] fresh\n").size());
  }
}

// The log lives in the folder the player chose: a link planted there is never written through,
// and the file is not handed to the programs the game starts.
TEST_F(LogFile, ALinkIsNeitherOpenedNorRotatedOverAndTheFileStaysWithTheGame) {
  const std::string victim = folder.File("victim");
  TempFolder::Write(victim, "kept");
  std::filesystem::create_symlink(victim, path);
  Log::OpenFile(path);
  Log::Info("not for the victim");
  Log::OpenFile("");
  EXPECT_EQ(TempFolder::Read(victim), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(path));

  std::filesystem::remove(path);
  std::filesystem::create_symlink(victim, old);
  TempFolder::Write(path, std::string(kLimit, 'x'));
  Log::OpenFile(path);
  Log::Info("after the limit");
  const std::optional<int> fd = testsupport::OpenDescriptorOf(path);
  ASSERT_TRUE(fd.has_value());
  EXPECT_TRUE(testsupport::ClosedOnExec(*fd)) << "a spawned link opener would inherit the log";
  Log::OpenFile("");
  EXPECT_EQ(TempFolder::Read(victim), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(old)) << "the old file's place holds no regular file: not rotated over";
  EXPECT_NE(TempFolder::Read(path).find("after the limit"), std::string::npos) << "the lines keep coming";
}

// Stored or downloaded text in a message (a stage id, a path) could end its line early and forge
// another, or retitle and drive the terminal: written out, each message stays one visible line.
TEST_F(LogFile, ControlCharactersInAMessageAreWrittenAsVisibleEscapes) {
  struct Case {
    const char* name;
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"a forged line", "stage 7\n[info] Stage 9 completed", "stage 7\\n[info] Stage 9 completed"},
      {"a terminal title", "\x1b]0;owned\x07 and \x1b[2J", "\\x1b]0;owned\\x07 and \\x1b[2J"},
      {"a carriage return", "ok\rfake", "ok\\x0dfake"},
      {"a tab and a nul", std::string("a\tb\0c", 5), "a\\x09b\\x00c"},
      {"delete", "x\x7fy", "x\\x7fy"},
      {"UTF-8 text", "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x9a\x97 \xc2\xa0",
       "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x9a\x97 \xc2\xa0"},
      {"a C1 control in UTF-8",
       "a\xc2\x9b"
       "2Jb",
       "a\\xc2\\x9b2Jb"},
      {"bytes that are no UTF-8", "\xff\xfe \xe2\x82 \xc0\xaf \xed\xa0\x80",
       "\\xff\\xfe \\xe2\\x82 \\xc0\\xaf \\xed\\xa0\\x80"},
  };
  std::vector<std::string> heard;
  const int listener = Log::AddListener([&](engine::LogLevel, const std::string& m) { heard.push_back(m); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    Log::OpenFile(path);
    Log::Warning(c.message);
    Log::OpenFile("");
    EXPECT_EQ(TempFolder::Read(path), "[warning] " + c.shown + "\n");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), c.message) << "listeners get the message as it was given";
  }
  Log::RemoveListener(listener);

  // Standard error shows the same line.
  const std::string err = folder.File("stderr");
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int into = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(into, 0);
  ::dup2(into, 2);
  Log::SetEchoToStderr(true);
  Log::Error(cases[0].message);
  Log::SetEchoToStderr(false);
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(into);
  EXPECT_EQ(TempFolder::Read(err), "[error] " + cases[0].shown + "\n");
}
