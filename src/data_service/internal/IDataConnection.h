// The storage interface the data service talks to: one table per model class, rows of id and text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace DataServiceInternal {

// Rows as (Id, Value) pairs in the order the store returned them. A NULL Value cell reads as the
// empty text: the service treats both alike (no model).
using StoredRows = std::vector<std::pair<std::string, std::string>>;

// Synchronous; used by one thread at a time. Every failure throws.
class IDataConnection {
 public:
  virtual ~IDataConnection() = default;

  virtual void Init(const std::string& path) = 0;  // does not open
  virtual void Open() = 0;
  virtual void Close() = 0;  // harmless when not open
  virtual void BeginTransaction() = 0;
  virtual void EndTransaction() = 0;  // commits
  // Undoes the open transaction; used when opening a database fails half-way.
  virtual void RollbackTransaction() = 0;
  virtual void CreateTableIfNotExist(const std::string& table) = 0;
  virtual void DropTableIfExist(const std::string& table) = 0;
  virtual bool IsExist(const std::string& table, const std::string& id) = 0;
  virtual void Insert(const std::string& table, const std::string& id, const std::string& value) = 0;
  virtual void Update(const std::string& table, const std::string& id, const std::string& value) = 0;
  // The stored text of `id`, or the empty string when there is no such row.
  virtual std::string Get(const std::string& table, const std::string& id) = 0;
  // The text of any one row, or the empty string for an empty table.
  virtual std::string GetOne(const std::string& table) = 0;
  virtual StoredRows GetAll(const std::string& table) = 0;
  virtual void Delete(const std::string& table, const std::string& id) = 0;
  virtual std::vector<std::string> GetListTable() = 0;
  virtual void Key(const std::string& key) = 0;
};

}  // namespace DataServiceInternal
