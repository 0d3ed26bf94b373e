// The simulated ad network's fills over starts of the executable: a start without --seed draws
// its own, one with --seed repeats them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempFolder.h"

namespace {

// The answers to the first loads of both ads, in the order the log gives them.
std::string Fills(const std::string& output) {
  std::istringstream lines(output);
  std::string line, fills;
  while (std::getline(lines, line)) {
    if (line.find("AdmobManager# Load") != std::string::npos) fills += line.substr(line.find('#')) + "\n";
  }
  return fills;
}

struct FillCase {
  const char* name;
  std::vector<std::string> seed;  // the flags that seed, if any
  bool sameEveryStart;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class AdFills : public testing::TestWithParam<FillCase> {};

// Each premium unit fills half the time: over twelve starts, two draws each, twelve equal
// pairs would come about once in four million unseeded runs.
TEST_P(AdFills, FollowTheSeed) {
  const FillCase& c = GetParam();
  testsupport::TempFolder folder;
  std::set<std::string> seen;
  for (int start = 0; start < 12; ++start) {
    std::vector<std::string> args = {"--headless", "--frames", "120", "--data-dir", folder.File("data")};
    args.insert(args.end(), c.seed.begin(), c.seed.end());
    const std::string output = folder.File("output" + std::to_string(start) + ".txt");
    const robust::Ended ended = robust::RunGame(args, output);
    ASSERT_FALSE(ended.signalled);
    ASSERT_EQ(ended.status, 0);
    const std::string fills = Fills(robust::ReadText(output));
    ASSERT_NE(fills.find("interstitial-premium"), std::string::npos) << "no interstitial answer in\n" << fills;
    ASSERT_NE(fills.find("rewarded-premium"), std::string::npos) << "no rewarded answer in\n" << fills;
    seen.insert(fills);
  }
  if (c.sameEveryStart) {
    EXPECT_EQ(seen.size(), 1u);
  } else {
    EXPECT_GT(seen.size(), 1u) << "every start drew the same fills:\n" << *seen.begin();
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, AdFills,
                         testing::Values(FillCase{"Unseeded", {}, false}, FillCase{"Seeded", {"--seed", "9"}, true}),
                         [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

}  // namespace
