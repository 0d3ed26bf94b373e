// The game killed at random moments of bot play and started again, many times over one data
// folder: whatever it had stored must survive every kill.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kKills = 200;

bool Contains(const std::set<std::string>& all, const std::set<std::string>& part) {
  return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

std::string Describe(const std::set<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
  return "{" + text + "}";
}

TEST(CrashSafety, StoredProgressSurvivesKillsAtRandomMoments) {
  testsupport::TempFolder folder;
  const std::string output = folder.File("output.txt");
  const std::string data = folder.path() + "/data";
  std::filesystem::create_directory(data);
  // An uninterrupted start first, so the folder holds progress to lose: runs counted and stages
  // completed. The kill moments follow this machine's pace (a sanitizer build runs many times
  // slower): `pace` is half the time this start took, a run or two, plus the time a bare start
  // takes, which on a fast build is most of it: some kills must land inside a run.
  constexpr int kFirstFrames = 3600;
  const auto since = [](std::chrono::steady_clock::time_point t) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
  };
  auto started = std::chrono::steady_clock::now();
  const robust::Ended first = robust::RunGame(
      {"--headless", "--autoplay", "--seed", "1", "--frames", std::to_string(kFirstFrames), "--data-dir", data},
      output);
  ASSERT_FALSE(first.signalled) << robust::ReadText(output);
  const int firstStart = since(started);
  started = std::chrono::steady_clock::now();
  const robust::Ended bare = robust::RunGame({"--headless", "--frames", "1", "--data-dir", data}, output);
  ASSERT_FALSE(bare.signalled) << robust::ReadText(output);
  const int pace = firstStart / 2 + since(started);
  const robust::UserState before = robust::ReadUserData(data + "/UserData");
  ASSERT_TRUE(before.opened) << before.problem;
  ASSERT_GE(before.playCount.value_or(0), 1);
  ASSERT_GE(before.completed.size(), 1u) << "the bot wins a stage in its first runs";
  // Fixed, so a failing sequence of kill moments can be told apart from a flaky one.
  std::mt19937 random(20261223);
  // Most kills land while the bot plays; some right at start-up, while the databases are copied
  // and opened.
  std::uniform_int_distribution<int> lateKill(pace / 8, pace);
  std::uniform_int_distribution<int> earlyKill(0, pace / 8);

  int lastPlayCount = *before.playCount;
  std::set<std::string> completed = before.completed;
  for (int kill = 0; kill < kKills; ++kill) {
    const std::string seed = std::to_string(kill + 1);
    const pid_t pid = robust::StartGame(
        {"--headless", "--autoplay", "--seed", seed, "--frames", "1000000", "--data-dir", data}, output);
    const int ms = kill % 5 == 0 ? earlyKill(random) : lateKill(random);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGKILL);
    const robust::Ended ended = robust::WaitForGame(pid, 10s);
    ASSERT_TRUE(ended.signalled && ended.status == SIGKILL)
        << "kill " << kill << ": the game ended by itself before it was killed, status " << ended.status << "\n"
        << robust::ReadText(output);
    const std::string at = "after kill " + std::to_string(kill) + " at " + std::to_string(ms) + " ms: ";

    for (const std::string& name : robust::FilesIn(data)) {
      ASSERT_EQ(name.find(".corrupt-"), std::string::npos) << at << "the game found its user database unreadable";
    }
    if (std::filesystem::exists(data + "/UserData")) {
      const robust::UserState user = robust::ReadUserData(data + "/UserData");
      ASSERT_TRUE(user.opened) << at << "UserData: " << user.problem;
      if (user.playCount) {
        ASSERT_GE(*user.playCount, lastPlayCount) << at << "PlayCount went down";
        lastPlayCount = *user.playCount;
      }
      ASSERT_TRUE(Contains(user.completed, completed))
          << at << "completed stages " << Describe(completed) << " became " << Describe(user.completed);
      completed = user.completed;
    }
    if (std::filesystem::exists(data + "/settings.json")) {
      std::string problem;
      ASSERT_TRUE(robust::SettingsFileIsGood(data + "/settings.json", problem)) << at << problem;
    }
  }
  std::printf("%d kills over %d ms each at most: PlayCount %d, %zu stages completed\n", kKills, pace, lastPlayCount,
              completed.size());
  EXPECT_GT(lastPlayCount, *before.playCount) << "no kill came after a run had started";

  // The game still starts, plays and stores after all of that.
  const robust::Ended last = robust::RunGame(
      {"--headless", "--autoplay", "--seed", "7", "--frames", "3000", "--data-dir", data}, output);
  ASSERT_FALSE(last.signalled) << robust::ReadText(output);
  EXPECT_EQ(last.status, 0);
  const robust::UserState user = robust::ReadUserData(data + "/UserData");
  ASSERT_TRUE(user.opened) << user.problem;
  EXPECT_GT(user.playCount.value_or(0), lastPlayCount);
  EXPECT_TRUE(Contains(user.completed, completed));
  // The writes the kills cut off (settings saves, master copies) left their temporary files;
  // the start that holds the folder clears them all, however recent.
  for (const std::string& name : robust::FilesIn(data)) {
    EXPECT_EQ(name.find(".tmp."), std::string::npos) << name << " left behind";
  }
}

}  // namespace
