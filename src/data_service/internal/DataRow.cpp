/*
 * Finds cells by comparing column names one by one, and Set keeps a single cell for each name.
 */
#include "data_service/internal/DataRow.h"

namespace DataServiceInternal {

const CellValue& DataRow::operator[](const std::string& column) const {
  // Static, so the reference returned for a missing column stays valid.
  static const CellValue null;
  for (auto& [name, value] : cells_) {
    if (name == column) return value;
  }
  return null;
}

void DataRow::Set(const std::string& column, CellValue value) {
  for (auto& [name, cell] : cells_) {
    if (name == column) {
      cell = std::move(value);
      return;
    }
  }
  cells_.emplace_back(column, std::move(value));
}

}  // namespace DataServiceInternal
