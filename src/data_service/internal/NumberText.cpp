/*
 * Converts numbers and booleans to and from text with to_chars and from_chars, so the locale has
 * no influence. The parsers trim white space, check the form themselves and report bad text as a
 * TextError beside a zero or false value instead of throwing; integers go straight to from_chars,
 * while floats are first rewritten by NormaliseFloat. The writers for floating-point values use an
 * upper-case exponent; AppendShortest refuses NaN and infinity, General15 does not.
 */
#include "data_service/internal/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace DataServiceInternal {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

void UpperCaseExponent(char* first, char* last) {
  for (char* p = first; p != last; ++p) {
    if (*p == 'e') *p = 'E';
  }
}

template <typename T>
void AppendShortestOf(std::string& out, T value) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument("JSON has no form for NaN or infinity");
  }
  char buffer[64];
  // Uses the overload for T: 0.1f gives 0.1, whereas widened to double it would give
  // 0.10000000149011612.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  UpperCaseExponent(buffer, result.ptr);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  // "-0" would read back as the integer 0 and lose the sign.
  out.append(text == "-0" ? std::string_view("-0.0") : text);
}

template <typename T>
Parsed<T> ParseIntegerOf(std::string_view text) {
  text = Trim(text);
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Refuses empty text and a lone sign, which also makes text.front() valid below.
  if (digits.empty()) return {T{}, TextError::Format};
  // Checking every character first means from_chars cannot stop early, and +-5 is refused rather
  // than read as -5 once its plus is dropped.
  for (char c : digits) {
    if (!IsDigit(c)) return {T{}, TextError::Format};
  }
  // from_chars takes a minus sign but not a plus sign.
  std::string_view number = text.front() == '+' ? digits : text;
  T value{};
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // For int32_t, 2147483648 is well formed but one too large, so it ends here.
  if (result.ec == std::errc::result_out_of_range) return {T{}, TextError::Range};
  return {value, TextError::None};
}

// Checks the accepted float text and writes it in the form from_chars reads (no plus sign in
// front, no commas). Returns false when the text is not a number.
bool NormaliseFloat(std::string_view text, std::string& out, bool& tiny) {
  out.clear();
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  long significantBeforePoint = 0;  // digits of the integer part after its leading zeros
  long zerosAfterPoint = 0;         // zeros that open the fraction when the integer part is 0
  bool nonZeroSeen = false;
  // Group sizes are not checked, so 1,2,34 reads as 1234.
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0') nonZeroSeen = true;
      // Counts zeros after the first non-zero digit too: 0120 gives 3.
      if (nonZeroSeen) ++significantBeforePoint;
      out.push_back(c);
    } else if (c == ',' && anyDigit) {
      continue;  // a group separator, only once digits have begun
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    out.push_back('.');
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      if (text[i] != '0') nonZeroSeen = true;
      if (!nonZeroSeen) ++zerosAfterPoint;
      out.push_back(text[i]);
    }
  }
  // Also turns away inf and nan, which from_chars would accept.
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    out.push_back('e');
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      out.push_back(text[i]);
      ++i;
    }
    // An exponent mark needs at least one digit, so 1e and 1e+ fail.
    if (i >= text.size() || !IsDigit(text[i])) return false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
      out.push_back(text[i]);
    }
    if (negative) exponent = -exponent;
  }
  // Anything left over fails, such as a comma in the fraction or a second point.
  if (i != text.size()) return false;
  // The decimal magnitude tells an underflow (which reads as zero) from an overflow.
  long magnitude = significantBeforePoint > 0 ? significantBeforePoint : -zerosAfterPoint;
  // 1e-400 gives 1 - 400 = -399, tiny; 1e400 gives 401, not tiny; 0.001e1 gives -2 + 1 = -1, tiny.
  tiny = magnitude + exponent <= 0;
  return true;
}

template <typename T>
Parsed<T> ParseFloatOf(std::string_view text) {
  text = Trim(text);
  std::string normalised;
  bool tiny = false;
  if (!NormaliseFloat(text, normalised, tiny)) return {T{}, TextError::Format};
  T value{};
  const char* end = normalised.data() + normalised.size();
  auto result = std::from_chars(normalised.data(), end, value);
  // from_chars reports both overflow and underflow this way and leaves value unmodified, so tiny
  // decides: 1e400 is an error, 1e-400 is zero.
  if (result.ec == std::errc::result_out_of_range) {
    if (!tiny) return {T{}, TextError::Range};
    // Keeps the sign, so -1e-400 becomes -0.0.
    return {normalised.front() == '-' ? -T{0} : T{0}, TextError::None};
  }
  if (result.ec != std::errc() || result.ptr != end) return {T{}, TextError::Format};
  return {value, TextError::None};
}

// Folds only the ASCII letters of text; lower must already be in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string NumberText::General15(double value) {
  char buffer[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3, and 1e15 gives 1E+15.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  UpperCaseExponent(buffer, result.ptr);
  return std::string(buffer, result.ptr);
}

void NumberText::AppendShortest(std::string& out, float value) { AppendShortestOf(out, value); }
void NumberText::AppendShortest(std::string& out, double value) { AppendShortestOf(out, value); }

void NumberText::AppendInteger(std::string& out, int64_t value) {
  // The longest int64_t text has 20 characters, sign included.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

Parsed<int32_t> NumberText::ParseInt32(std::string_view text) { return ParseIntegerOf<int32_t>(text); }
Parsed<int64_t> NumberText::ParseInt64(std::string_view text) { return ParseIntegerOf<int64_t>(text); }
Parsed<float> NumberText::ParseFloat(std::string_view text) { return ParseFloatOf<float>(text); }
Parsed<double> NumberText::ParseDouble(std::string_view text) { return ParseFloatOf<double>(text); }

// Only the two words count, in any letter case; 1 and 0 are Format errors.
Parsed<bool> NumberText::ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return {true, TextError::None};
  if (EqualsIgnoreCase(text, "false")) return {false, TextError::None};
  return {false, TextError::Format};
}

}  // namespace DataServiceInternal
