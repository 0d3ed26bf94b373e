// Millisecond timestamps, UTC and local wall-clock, and the number of the local day.
#pragma once

#include <cstdint>

class TimeHelper {
 public:
  TimeHelper() = delete;

  static constexpr int64_t MillisecondPerDay = 86400000;

  // Milliseconds since 1970-01-01 00:00 UTC.
  static int64_t GetUtcTimestamp();
  // The local wall-clock time counted as if it were UTC.
  static int64_t GetLocalTimestamp();
  // Days since 1970-01-01 of the local calendar: it changes at local midnight.
  static int GetLocalTimestampByDay();

  // The same for a given UTC instant, with the local offset in force at that instant.
  static int64_t LocalTimestampAt(int64_t utcMilliseconds);
  static int LocalDayAt(int64_t utcMilliseconds);
};
