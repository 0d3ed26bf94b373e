// Two copies of the game started on one data folder: the second leaves at once with one line,
// touching nothing, and the first plays on and keeps all it stores.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "TempFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> Args(const std::string& data) {
  return {"--headless", "--autoplay", "--seed", "3", "--frames", "3000", "--data-dir", data};
}

void ExpectRefusedInOneLine(const robust::Ended& ended, const std::string& output, const std::string& data) {
  EXPECT_FALSE(ended.signalled) << "signal " << ended.status << "\n" << output;
  EXPECT_EQ(ended.status, 1) << output;
  EXPECT_EQ(output, "curveway: Curveway is already running with the data folder " + data + "\n");
}

TEST(TwoCopies, TheSecondOnOneFolderLeavesAndTheFirstKeepsAllItsProgress) {
  testsupport::TempFolder folder;
  // The same run alone, for what the first copy must store.
  const std::string alone = folder.File("alone");
  fs::create_directory(alone);
  ASSERT_FALSE(robust::RunGame(Args(alone), folder.File("alone.out")).signalled);
  const robust::UserState expected = robust::ReadUserData(alone + "/UserData");
  ASSERT_TRUE(expected.opened) << expected.problem;
  ASSERT_GE(expected.playCount.value_or(0), 2);

  const std::string data = folder.File("data");
  fs::create_directory(data);
  const pid_t first = robust::StartGame(Args(data), folder.File("first.out"));
  // Its log is opened once the folder is its own; it is held still there, so that the second
  // copy surely starts while the first is running, however fast the first would play.
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (!fs::exists(data + "/curveway.log") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(1ms);
  }
  ::kill(first, SIGSTOP);
  const robust::Ended second = robust::RunGame(Args(data), folder.File("second.out"), 30s);
  ::kill(first, SIGCONT);
  ExpectRefusedInOneLine(second, robust::ReadText(folder.File("second.out")), data);

  const robust::Ended ended = robust::WaitForGame(first, 60s);
  const std::string output = robust::ReadText(folder.File("first.out"));
  ASSERT_FALSE(ended.signalled) << output;
  EXPECT_EQ(ended.status, 0) << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
  const robust::UserState user = robust::ReadUserData(data + "/UserData");
  ASSERT_TRUE(user.opened) << user.problem;
  EXPECT_EQ(user.playCount, expected.playCount);
  EXPECT_EQ(user.completed, expected.completed);
}

TEST(TwoCopies, TheSecondTouchesNoFileOfTheFolder) {
  testsupport::TempFolder folder;
  const std::string data = folder.File("data");
  fs::create_directory(data);
  // Held here as a running copy would hold it.
  const int held = ::open((data + "/" + engine::DataFolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  for (const char* record : {"", "--record"}) {
    SCOPED_TRACE(*record ? "recording" : "playing");
    std::vector<std::string> args = Args(data);
    if (*record) args.insert(args.end(), {record, folder.File("run.rec")});
    const robust::Ended ended = robust::RunGame(args, folder.File("second.out"), 30s);
    ExpectRefusedInOneLine(ended, robust::ReadText(folder.File("second.out")), data);
    fs::remove(folder.File("second.out"));
    EXPECT_EQ(robust::FilesIn(data), std::vector<std::string>{engine::DataFolderLock::kFileName});
    EXPECT_EQ(robust::FilesIn(folder.path()), std::vector<std::string>{"data"}) << "no record begun either";
  }
  ::close(held);
}

}  // namespace
