// The result of a query: its column names and its rows, both in result order.
#pragma once

#include <string>
#include <vector>

#include "data_service/internal/DataRow.h"

namespace DataServiceInternal {

class DataTable {
 public:
  std::vector<std::string> Columns;
  std::vector<DataRow> Rows;

  // Maps each column to the value at the same position. Throws SqliteException when the
  // counts differ.
  void AddRow(std::vector<CellValue> values);
};

}  // namespace DataServiceInternal
