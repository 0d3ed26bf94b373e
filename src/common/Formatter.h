// Integers as text with the locale's digit grouping.
#pragma once

#include <string>

class Formatter {
 public:
  Formatter() = delete;

  // Digits grouped by the current C locale (LC_NUMERIC): its separator and group sizes; a locale
  // without a separator (C, POSIX) gets commas every three digits. No decimals; a leading minus.
  static std::string FormatNumber(int number);
};
