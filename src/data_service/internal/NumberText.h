// Number and boolean texts of stored values: formed and parsed the same way on every device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace DataServiceInternal {

enum class TextError { None, Format, Range };

template <typename T>
struct Parsed {
  T value{};
  TextError error = TextError::None;
  explicit operator bool() const { return error == TextError::None; }
};

// Every function is locale-independent: the decimal separator is always a point.
class NumberText {
 public:
  NumberText() = delete;

  // The general form with at most 15 significant digits: 5, 0.1, 1E+20, 1E-05.
  static std::string General15(double value);
  // The shortest text that reads back to exactly the same value; an exponent is written with E.
  // Negative zero keeps its sign ("-0.0"). Non-finite values have no JSON form: they throw
  // std::invalid_argument.
  static void AppendShortest(std::string& out, float value);
  static void AppendShortest(std::string& out, double value);
  static void AppendInteger(std::string& out, int64_t value);

  // Optional white space, optional sign, decimal digits, optional white space; must fit the width.
  static Parsed<int32_t> ParseInt32(std::string_view text);
  static Parsed<int64_t> ParseInt64(std::string_view text);
  // Optional white space and sign, digits with an optional point and fraction (commas among the
  // integer digits are ignored), an optional exponent, optional white space. Too large for the
  // width is a range error; too small to tell from zero reads as zero.
  static Parsed<float> ParseFloat(std::string_view text);
  static Parsed<double> ParseDouble(std::string_view text);
  // True or False in any letter case, with optional surrounding white space.
  static Parsed<bool> ParseBool(std::string_view text);
};

}  // namespace DataServiceInternal
