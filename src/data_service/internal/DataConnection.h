// The table store over SQLite: tables of (Id TEXT primary key, Value TEXT), one per model class.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "data_service/internal/IDataConnection.h"
#include "data_service/internal/SqliteDatabase.h"

namespace DataServiceInternal {

// Owns its SqliteDatabase. Ids and texts are always bound as parameters; table names (model
// class names) go into the statement text, so one that is not a plain identifier is refused.
class DataConnection : public IDataConnection {
 public:
  void Init(const std::string& path) override;
  void Open() override;
  void Close() override;
  void BeginTransaction() override;
  void EndTransaction() override;
  void RollbackTransaction() override;
  void CreateTableIfNotExist(const std::string& table) override;
  void DropTableIfExist(const std::string& table) override;
  bool IsExist(const std::string& table, const std::string& id) override;
  void Insert(const std::string& table, const std::string& id, const std::string& value) override;
  void Update(const std::string& table, const std::string& id, const std::string& value) override;
  std::string Get(const std::string& table, const std::string& id) override;
  std::string GetOne(const std::string& table) override;
  StoredRows GetAll(const std::string& table) override;
  void Delete(const std::string& table, const std::string& id) override;
  std::vector<std::string> GetListTable() override;
  void Key(const std::string& key) override;

 private:
  // The per-row statements of one table, built once: they run for every row the service touches.
  struct TableQueries {
    std::string isExist, insert, update, get, getOne, getAll, remove;
  };

  SqliteDatabase& Db();
  const TableQueries& Queries(const std::string& table);
  StoredRows ExecuteSelect(const std::string& table, const std::string& query,
                           std::span<const SqlParameter> parameters = {});
  void ExecuteNoneQuery(const std::string& query, std::span<const SqlParameter> parameters = {});

  std::unique_ptr<SqliteDatabase> connection;
  std::unordered_map<std::string, TableQueries> queries;
};

}  // namespace DataServiceInternal
