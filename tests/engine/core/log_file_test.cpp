// The log file: lines go to it, it is rotated at its size limit, and one older file is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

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
  for (int i = from; i < 40; ++i) EXPECT_NE(both.find("line number " + std::to_string(i) + "\n"), std::string::npos) << i;
  EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "only one old file is kept";
}

TEST_F(LogFile, OpeningAFileAlreadyAtItsLimitStartsAFreshOne) {
  struct Case {
    const char* name;
    size_t existing;
    bool rotated;
  };
  const Case cases[] = {{"small", 10, false}, {"just under", kLimit - 1, false}, {"at the limit", kLimit, true},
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
