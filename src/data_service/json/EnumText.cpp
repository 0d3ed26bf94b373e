/*
 * Reduces NumberText's parse result to an optional, so format and range errors look alike.
 */
#include "data_service/json/EnumText.h"

#include "data_service/internal/NumberText.h"

std::optional<int64_t> EnumText::ParseNumber(std::string_view text) {
  auto parsed = DataServiceInternal::NumberText::ParseInt64(text);
  if (!parsed) return std::nullopt;
  return parsed.value;
}
