// Floating-point to_chars and from_chars for a standard library that lacks them (libc++ 13, the
// browser build's). The text is what a complete library writes: the shortest that reads back
// to the same value, in fixed or scientific form, whichever is shorter (fixed on a tie). Built
// on printf and strtod of the "C" locale, whose decimal point the browser's libc never changes.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace curveway_web {

struct CharsResult {
  char* ptr;
  std::errc ec;
};

struct ParseResult {
  const char* ptr;
  std::errc ec;
};

template <class T>
inline T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

inline CharsResult Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The shortest round-trip text of `value`.
template <class T>
inline CharsResult ShortestChars(char* first, char* last, T value) {
  std::string out;
  if (std::signbit(value)) out.push_back('-');
  const T magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return Put(first, last, out + "inf");
  if (std::isnan(magnitude)) return Put(first, last, out + "nan");
  if (magnitude == 0) return Put(first, last, out + "0");
  // The fewest significant digits that read back exactly, as printf's scientific form.
  char buffer[64];
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(magnitude));
    if (ReadBack<T>(buffer) == magnitude) break;
  }
  std::string mantissa;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') mantissa.push_back(*p);
  }
  const int exponent = std::atoi(p + 1);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int n = static_cast<int>(mantissa.size());

  std::string scientific = mantissa.substr(0, 1);
  if (n > 1) scientific += "." + mantissa.substr(1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exponentText;

  std::string fixed;
  if (exponent >= n - 1) {
    // An integer: its exact digits, as many as the shortest digits padded with zeros.
    char integer[400];
    std::snprintf(integer, sizeof integer, "%.0f", static_cast<double>(magnitude));
    fixed = integer;
  } else if (exponent >= 0) {
    fixed = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
            mantissa.substr(static_cast<size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  }
  return Put(first, last, out + (fixed.size() <= scientific.size() ? fixed : scientific));
}

// printf's form for a precision: 'g', 'f' or 'e'.
inline CharsResult PrecisionChars(char* first, char* last, double value, char form, int precision) {
  char format[8] = {'%', '.', '*', form, 0};
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return {last, std::errc::value_too_large};
  return Put(first, last, std::string(buffer, static_cast<size_t>(n)));
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads what from_chars reads in its general form: an optional minus, digits with an optional
// point, an optional exponent; or inf, infinity, nan. No white space, no plus, no hexadecimal.
template <class T>
inline ParseResult ParseChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto startsWith = [&](const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i) {
      char c = p[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  const char* end = nullptr;
  if (startsWith("infinity")) {
    end = p + 8;
  } else if (startsWith("inf")) {
    end = p + 3;
  } else if (startsWith("nan")) {
    end = p + 3;
  } else {
    const char* digitsStart = p;
    while (p < last && IsDigit(*p)) ++p;
    bool any = p > digitsStart;
    if (p < last && *p == '.') {
      const char* fraction = ++p;
      while (p < last && IsDigit(*p)) ++p;
      any = any || p > fraction;
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
      const char* q = p + 1;
      if (q < last && (*q == '+' || *q == '-')) ++q;
      if (q < last && IsDigit(*q)) {
        while (q < last && IsDigit(*q)) ++q;
        p = q;
      }
    }
    end = p;
  }
  const std::string text(first, end);
  errno = 0;
  const T parsed = ReadBack<T>(text.c_str());
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace curveway_web
