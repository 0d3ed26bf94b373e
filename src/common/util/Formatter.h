// Integers as text with the locale's digit grouping.
#pragma once

#include <string>

class Formatter {
 public:
  Formatter() = delete;

  // Digits grouped by the current C locale (LC_NUMERIC): its separator and group sizes; a locale
  // without a separator (C, POSIX) gets commas every three digits. No decimals; a leading minus.
  static std::string FormatNumber(int number);
  // With a given separator and grouping in the C library's form: each char a group size from
  // the right, the last one repeating, CHAR_MAX or an empty string for no further grouping.
  static std::string FormatNumber(int number, const std::string& separator, const std::string& grouping);
};
