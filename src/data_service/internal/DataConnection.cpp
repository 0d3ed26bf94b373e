/*
 * Turns each store call into one SQL statement for the current SqliteDatabase and turns the
 * resulting cells back into plain text. Init must come first, since statements reach the database
 * through Db(), which throws until then; Open follows before they can run. The per-row calls take
 * their statement text from a map keyed by table name, while ids and values travel as bound
 * parameters. Reads go through ExecuteSelect, which checks the cell types, so callers only see id
 * and text pairs.
 */
#include "data_service/internal/DataConnection.h"

#include <stdexcept>

namespace DataServiceInternal {
namespace {

// Table names are written into statement text, so only plain identifiers may pass.
const std::string& Table(const std::string& name) {
  // A letter or underscore must come first: "Item_2" passes, while "2Item", "my-item" and an empty
  // name are refused.
  bool ok = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) {
    ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  }
  if (!ok) throw std::invalid_argument("Not a usable table name: \"" + name + "\"");
  return name;
}

// Returns a reference into `row` or to the static empty text, so the result must not outlive the
// row. A NULL is accepted only with `nullIsEmpty`; numbers and blobs throw rather than being
// converted.
const std::string& TextCell(const DataRow& row, const char* column, const std::string& table, bool nullIsEmpty) {
  static const std::string empty;
  const CellValue& cell = row[column];
  if (auto* text = std::get_if<std::string>(&cell)) return *text;
  if (nullIsEmpty && std::holds_alternative<std::monostate>(cell)) return empty;
  throw std::runtime_error(std::string("The ") + column + " cell of a row of table " + table + " is not text");
}

}  // namespace

SqliteDatabase& DataConnection::Db() {
  if (!connection) throw std::logic_error("DataConnection used before Init(path)");
  return *connection;
}

void DataConnection::Init(const std::string& path) {
  // Assigning the new object destroys the database of an earlier Init, and the statements are then
  // built afresh on demand.
  connection = std::make_unique<SqliteDatabase>(path);
  queries.clear();
}

void DataConnection::Open() { Db().Open(); }

void DataConnection::Close() {
  // Unlike the other calls, closing before Init does nothing instead of throwing.
  if (connection) connection->Close();
}

void DataConnection::BeginTransaction() { ExecuteNoneQuery("BEGIN TRANSACTION"); }

void DataConnection::EndTransaction() { ExecuteNoneQuery("END TRANSACTION"); }

void DataConnection::RollbackTransaction() { ExecuteNoneQuery("ROLLBACK TRANSACTION"); }

void DataConnection::CreateTableIfNotExist(const std::string& table) {
  ExecuteNoneQuery("CREATE TABLE IF NOT EXISTS " + Table(table) + " (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
}

void DataConnection::DropTableIfExist(const std::string& table) {
  ExecuteNoneQuery("DROP TABLE IF EXISTS " + Table(table));
}

const DataConnection::TableQueries& DataConnection::Queries(const std::string& table) {
  // The name check runs on a table's first use only; a refused name throws before anything is
  // stored, so it is refused again next time.
  if (auto it = queries.find(table); it != queries.end()) return it->second;
  const std::string& t = Table(table);
  TableQueries q{"SELECT COUNT(*) FROM " + t + " WHERE Id = ?",
                 "INSERT INTO " + t + " (Id, Value) VALUES (?, ?)",
                 "UPDATE " + t + " SET Value = ? WHERE Id = ?",
                 "SELECT * FROM " + t + " WHERE Id = ?",
                 "SELECT * FROM " + t + " LIMIT 1",
                 "SELECT * FROM " + t,
                 "DELETE FROM " + t + " WHERE Id = ?"};
  // References to map elements survive later insertions, so the result holds until Init clears the
  // map.
  return queries.emplace(table, std::move(q)).first->second;
}

bool DataConnection::IsExist(const std::string& table, const std::string& id) {
  const SqlParameter parameters[] = {id};
  // Id is the primary key, so the count is 0 or 1. A result that is not an integer reads as "does
  // not exist".
  const CellValue count = Db().ExecuteScalar(Queries(table).isExist, parameters);
  auto* n = std::get_if<int32_t>(&count);
  return n && *n > 0;
}

void DataConnection::Insert(const std::string& table, const std::string& id, const std::string& value) {
  const SqlParameter parameters[] = {id, value};
  ExecuteNoneQuery(Queries(table).insert, parameters);
}

void DataConnection::Update(const std::string& table, const std::string& id, const std::string& value) {
  // Parameters bind by position: the UPDATE text names Value before Id, the reverse of Insert.
  const SqlParameter parameters[] = {value, id};
  ExecuteNoneQuery(Queries(table).update, parameters);
}

std::string DataConnection::Get(const std::string& table, const std::string& id) {
  const SqlParameter parameters[] = {id};
  StoredRows rows = ExecuteSelect(table, Queries(table).get, parameters);
  for (auto& [rowId, value] : rows) {
    if (rowId == id) return std::move(value);
  }
  // An absent row and a row with a NULL Value both come back as empty text; a caller that must
  // tell them apart needs IsExist.
  return "";
}

std::string DataConnection::GetOne(const std::string& table) {
  StoredRows rows = ExecuteSelect(table, Queries(table).getOne);
  return rows.empty() ? std::string() : std::move(rows.front().second);
}

StoredRows DataConnection::GetAll(const std::string& table) { return ExecuteSelect(table, Queries(table).getAll); }

void DataConnection::Delete(const std::string& table, const std::string& id) {
  const SqlParameter parameters[] = {id};
  ExecuteNoneQuery(Queries(table).remove, parameters);
}

std::vector<std::string> DataConnection::GetListTable() {
  DataTable result = Db().ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'table'");
  std::vector<std::string> names;
  for (auto& row : result.Rows) {
    if (auto* name = std::get_if<std::string>(&row["name"])) names.push_back(*name);
  }
  return names;
}

void DataConnection::Key(const std::string& key) { Db().Key(key); }

StoredRows DataConnection::ExecuteSelect(const std::string& table, const std::string& query,
                                         std::span<const SqlParameter> parameters) {
  DataTable result = Db().ExecuteQuery(query, parameters);
  StoredRows rows;
  rows.reserve(result.Rows.size());
  for (auto& row : result.Rows) {
    // One cell of the wrong type fails the whole read. A NULL Id is an error, a NULL Value becomes
    // empty text.
    rows.emplace_back(TextCell(row, "Id", table, false), TextCell(row, "Value", table, true));
  }
  return rows;
}

void DataConnection::ExecuteNoneQuery(const std::string& query, std::span<const SqlParameter> parameters) {
  Db().ExecuteNonQuery(query, parameters);
}

}  // namespace DataServiceInternal
