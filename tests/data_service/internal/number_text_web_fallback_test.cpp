// The browser build's floating-point to_chars and from_chars (tools/web/include), which stand in
// where its standard library has none: the stored number texts must be the desktop's byte for
// byte, so they are checked here against this standard library's own conversions.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "curveway_charconv_fallback.h"

namespace {

template <class T>
std::string Standard(T value) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

template <class T>
std::string Fallback(T value) {
  char buffer[64];
  auto r = curveway_web::ShortestChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

template <class T>
T Parsed(const std::string& text, std::errc& ec, size_t& used) {
  T value{};
  auto r = curveway_web::ParseChars(text.data(), text.data() + text.size(), value);
  ec = r.ec;
  used = static_cast<size_t>(r.ptr - text.data());
  return value;
}

TEST(WebNumberFallback, WritesTheShortestTextInTheShorterForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {0.1, "0.1"},
      {0.3, "0.3"},
      {2.5, "2.5"},
      {10000.0, "10000"},
      {100000.0, "1e+05"},
      {1e-5, "1e-05"},
      {0.001, "0.001"},
      {1e21, "1e+21"},
      {1234567.0, "1234567"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {123456789012345680000.0, "123456789012345683968"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fallback(c.value), c.text) << c.text;
    EXPECT_EQ(Standard(c.value), c.text) << c.text;
  }
  EXPECT_EQ(Fallback(0.1f), "0.1");
  EXPECT_EQ(Fallback(16777216.0f), "16777216");
  EXPECT_EQ(Fallback(3.4028235e38f), "3.4028235e+38");
}

// Every bit pattern is as likely: exponents, subnormals and long mantissas alike.
TEST(WebNumberFallback, MatchesTheStandardLibraryOverRandomValues) {
  std::mt19937_64 random(20240101);
  int mismatches = 0;
  for (int i = 0; i < 50000 && mismatches < 10; ++i) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    float f;
    const uint32_t low = static_cast<uint32_t>(bits);
    std::memcpy(&f, &low, sizeof f);
    // Values a game stores: scores, times, positions.
    const double everyday = static_cast<double>(random() % 1000000) / static_cast<double>(1 + random() % 1000);
    for (double v : {d, everyday}) {
      if (!std::isfinite(v)) continue;
      if (Fallback(v) != Standard(v)) {
        ADD_FAILURE() << Standard(v) << " written as " << Fallback(v);
        ++mismatches;
      }
    }
    if (std::isfinite(f) && Fallback(f) != Standard(f)) {
      ADD_FAILURE() << Standard(f) << " (float) written as " << Fallback(f);
      ++mismatches;
    }
  }
}

TEST(WebNumberFallback, ReadsWhatFromCharsReads) {
  std::errc ec;
  size_t used = 0;
  EXPECT_EQ(Parsed<double>("0.1", ec, used), 0.1);
  EXPECT_EQ(ec, std::errc());
  EXPECT_EQ(used, 3u);
  EXPECT_EQ(Parsed<double>("-2.5E+3x", ec, used), -2500.0);
  EXPECT_EQ(used, 7u);
  // An exponent without digits is not part of the number.
  EXPECT_EQ(Parsed<double>("1e", ec, used), 1.0);
  EXPECT_EQ(used, 1u);
  // No plus sign, white space or hexadecimal, as from_chars.
  Parsed<double>("+1", ec, used);
  EXPECT_EQ(ec, std::errc::invalid_argument);
  Parsed<double>(" 1", ec, used);
  EXPECT_EQ(ec, std::errc::invalid_argument);
  EXPECT_EQ(Parsed<double>("0x10", ec, used), 0.0);
  EXPECT_EQ(used, 1u);
  Parsed<double>("1e400", ec, used);
  EXPECT_EQ(ec, std::errc::result_out_of_range);
  Parsed<double>("1e-400", ec, used);
  EXPECT_EQ(ec, std::errc::result_out_of_range);
  EXPECT_EQ(Parsed<float>("3.4028235e38", ec, used), 3.4028235e38f);
  Parsed<float>("1e39", ec, used);
  EXPECT_EQ(ec, std::errc::result_out_of_range);
  // Whatever is written reads back to the same value.
  for (double v : {0.1, 1e-300, 4.9e-324, 123456.789, -7.0}) {
    EXPECT_EQ(Parsed<double>(Fallback(v), ec, used), v);
  }
}

}  // namespace
