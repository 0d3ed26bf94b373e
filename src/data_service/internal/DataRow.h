// One result row of a query: column name to cell value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace DataServiceInternal {

// A result cell by its SQLite type: NULL, INTEGER (read as 32-bit), FLOAT, TEXT (UTF-8), BLOB.
using CellValue = std::variant<std::monostate, int32_t, double, std::string, std::vector<uint8_t>>;

// Rows have a handful of columns, so a flat list beats a hashed map in lookups and copies.
class DataRow {
 public:
  // The cell of `column`, or a null cell when the row has no such column.
  const CellValue& operator[](const std::string& column) const;
  // Adds the column, or replaces its value.
  void Set(const std::string& column, CellValue value);
  size_t size() const { return cells_.size(); }

 private:
  std::vector<std::pair<std::string, CellValue>> cells_;
};

}  // namespace DataServiceInternal
