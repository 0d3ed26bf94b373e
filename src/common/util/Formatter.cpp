#include "common/util/Formatter.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdint>

std::string Formatter::FormatNumber(int number) {
  const std::lconv* conv = std::localeconv();
  const bool hasSeparator = conv && conv->thousands_sep && *conv->thousands_sep;
  if (!hasSeparator) return FormatNumber(number, ",", "\3");
  return FormatNumber(number, conv->thousands_sep, conv->grouping ? conv->grouping : "");
}

std::string Formatter::FormatNumber(int number, const std::string& separator, const std::string& grouping) {
  const bool negative = number < 0;
  uint64_t magnitude = negative ? static_cast<uint64_t>(-static_cast<int64_t>(number)) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);

  // Walk from the last digit; each grouping entry is a group size, the last one repeats, and
  // CHAR_MAX (or none at all) means no more separators.
  std::string out;
  size_t groupIndex = 0;
  int inGroup = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    out.push_back(digits[i]);
    ++inGroup;
    const char size = grouping.empty() ? 0 : grouping[groupIndex];
    if (i > 0 && size > 0 && size != CHAR_MAX && inGroup == size) {
      out.append(separator.rbegin(), separator.rend());
      inGroup = 0;
      if (groupIndex + 1 < grouping.size()) ++groupIndex;
    }
  }
  if (negative) out.push_back('-');
  std::reverse(out.begin(), out.end());
  return out;
}
