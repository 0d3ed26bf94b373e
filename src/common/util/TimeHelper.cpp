/*
 * Reads the system clock in UTC and shifts it by the zone offset of that instant; the local day is
 * the shifted value divided by a day's length.
 */
#include "common/util/TimeHelper.h"

#include <chrono>
#include <ctime>

namespace {

// Seconds east of UTC of the local time zone at `utcMilliseconds`.
int64_t LocalOffsetSeconds(int64_t utcMilliseconds) {
  std::time_t t = static_cast<std::time_t>(utcMilliseconds / 1000);
  std::tm local{};
  // A failed conversion counts as offset 0, so the result falls back to UTC.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace

int64_t TimeHelper::GetUtcTimestamp() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t TimeHelper::GetLocalTimestamp() { return LocalTimestampAt(GetUtcTimestamp()); }

int TimeHelper::GetLocalTimestampByDay() { return LocalDayAt(GetUtcTimestamp()); }

int64_t TimeHelper::LocalTimestampAt(int64_t utcMilliseconds) {
  return utcMilliseconds + LocalOffsetSeconds(utcMilliseconds) * 1000;
}

// At UTC+2, 82800000 (23:00 on day 0) plus 7200000 is 90000000, which gives day 1.
int TimeHelper::LocalDayAt(int64_t utcMilliseconds) {
  return static_cast<int>(LocalTimestampAt(utcMilliseconds) / MillisecondPerDay);
}
