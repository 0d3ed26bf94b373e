/*
 * Builds one named row from positional values; the counts are compared before anything is stored,
 * so a mismatch throws and leaves Rows as it was.
 */
#include "data_service/internal/DataTable.h"

#include "data_service/internal/SqliteException.h"

namespace DataServiceInternal {

void DataTable::AddRow(std::vector<CellValue> values) {
  if (values.size() != Columns.size()) {
    throw SqliteException("The number of values in the row must match the number of column");
  }
  DataRow row;
  for (size_t i = 0; i < values.size(); ++i) row.Set(Columns[i], std::move(values[i]));
  Rows.push_back(std::move(row));
}

}  // namespace DataServiceInternal
