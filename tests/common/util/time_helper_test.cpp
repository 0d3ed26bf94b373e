// Timestamps and the local day number, in a fixed time zone nine hours east of UTC.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "common/util/TimeHelper.h"

namespace {

// Sets TZ for one test and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

constexpr int64_t kHour = 3600 * 1000;

TEST(TimeHelper, UtcTimestampIsMillisecondsSinceTheEpoch) {
  using namespace std::chrono;
  const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const int64_t t = TimeHelper::GetUtcTimestamp();
  const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_LE(before, t);
  EXPECT_LE(t, after);
}

TEST(TimeHelper, LocalTimestampIsTheWallClockCountedAsUtc) {
  TimeZone tokyo("XST-9");  // POSIX form: nine hours east, no daylight saving
  EXPECT_EQ(TimeHelper::LocalTimestampAt(0), 9 * kHour);
  const int64_t utc = TimeHelper::GetUtcTimestamp();
  const int64_t local = TimeHelper::GetLocalTimestamp();
  EXPECT_NEAR(static_cast<double>(local - utc), 9.0 * kHour, 1000.0);
}

TEST(TimeHelper, TheLocalDayChangesAtLocalMidnightNotAtUtcMidnight) {
  TimeZone tokyo("XST-9");
  const int64_t localMidnight = 15 * kHour;  // 1970-01-02 00:00 local = 1970-01-01 15:00 UTC
  EXPECT_EQ(TimeHelper::LocalDayAt(localMidnight - 1), 0);
  EXPECT_EQ(TimeHelper::LocalDayAt(localMidnight), 1);
  EXPECT_EQ(TimeHelper::LocalDayAt(24 * kHour - 1), 1);  // just before UTC midnight
  EXPECT_EQ(TimeHelper::LocalDayAt(24 * kHour), 1);      // and just after: the same local day
  EXPECT_EQ(TimeHelper::GetLocalTimestampByDay(), TimeHelper::LocalDayAt(TimeHelper::GetUtcTimestamp()));
  EXPECT_EQ(TimeHelper::MillisecondPerDay, 86400000);
}

}  // namespace
