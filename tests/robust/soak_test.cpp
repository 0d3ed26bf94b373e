// Run after run of the bot in one process, the Play scene reloaded after each: what each run
// makes goes with it, so the live counts do not grow.
#include <gtest/gtest.h>

#include <cstdio>

#include "SoakRun.h"
#include "TempFolder.h"

namespace {

constexpr int kRuns = 200;
constexpr int kSettled = 10;  // the first runs fill pools and caches that then stay

TEST(Soak, LiveCountsDoNotGrowOverManyRuns) {
  testsupport::TempFolder data;
  const robust::SoakResult soak = robust::Soak(data.path(), 11, kRuns, kRuns * 4000L);
  ASSERT_EQ(static_cast<int>(soak.atRunStart.size()), kRuns) << "runs ended: " << soak.runsEnded;
  const std::vector<robust::LiveCounts> early(soak.atRunStart.begin() + 1, soak.atRunStart.begin() + kSettled + 1);
  const std::vector<robust::LiveCounts> late(soak.atRunStart.end() - kSettled, soak.atRunStart.end());
  std::printf("run 1: %s\n", soak.atRunStart.front().Text().c_str());
  std::printf("runs 2-%d, largest: %s\n", kSettled + 1, robust::Largest(early).Text().c_str());
  std::printf("runs %d-%d, largest: %s\n", kRuns - kSettled + 1, kRuns, robust::Largest(late).Text().c_str());
  EXPECT_EQ(robust::Largest(late), robust::Largest(early));
  EXPECT_TRUE(soak.problems.empty()) << soak.problems.front();
}

}  // namespace
