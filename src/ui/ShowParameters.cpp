#include "ui/ShowParameters.h"

std::optional<std::string> ShowParameters::Text(const UiObject::Parameters& param, size_t index) {
  if (index >= param.size()) return std::nullopt;
  if (const auto* text = std::any_cast<std::string>(&param[index])) return *text;
  if (const auto* text = std::any_cast<const char*>(&param[index])) return std::string(*text ? *text : "");
  return std::nullopt;
}
