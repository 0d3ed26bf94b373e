// The work behind every database's service: registry and caches, the action queue and its one
// draining routine on the worker pool, transactions, completions and change events.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data_service/IDataService.h"
#include "data_service/internal/IDataConnection.h"
#include "data_service/internal/ModelInfo.h"
#include "data_service/internal/ThreadSafeQueue.h"

namespace DataServiceInternal {

// The queue is in one of two states, guarded by `locker`:
//   idle      processing == false: no routine exists, and the queue is empty except inside an
//             enqueue, which then starts one;
//   draining  processing == true: exactly one routine is scheduled or running, and it does not
//             stop while the queue holds an action.
// Only the draining routine touches `connection`, `key` and `transactionLevel` (and the result
// fields of the action in hand): Init points the connection at its file on the worker, in queue
// order; the caller's thread closes the connection itself only while idle, holding `locker`. Registry, caches and
// notifier belong to the main thread, except that the worker fills the caches during Init and InitCache, before their
// completion hands them back.
//
// Destruction waits for a draining routine to finish; completions still queued for the main
// thread then find the service gone and do nothing.
class DataServiceCore : public IDataService {
 public:
  DataServiceCore();
  ~DataServiceCore() override;
  DataServiceCore(const DataServiceCore&) = delete;
  DataServiceCore& operator=(const DataServiceCore&) = delete;

  void Init(const std::string& dbName, Action onSuccess) override;
  void Init(const std::string& dbName, const std::string& key, Action onSuccess) override;
  void InitCache(Action onSuccess) override;
  void OpenConnection(Action onSuccess) override;
  void CloseConnection(Action onSuccess) override;
  void BeginTransaction() override;
  void EndTransaction(Action onSuccess) override;
  DataBatch NewDataBatch() override;
  void ExecuteDataBatch(DataBatch& dataBatch, Action onSuccess) override;
  Listener OnError(std::function<void(ErrorInfo)> onError, Holder eventHolder) override;
  void RemoveListener(const Listener& listener) override;

  // Whether a request is queued or being carried out: a snapshot, for waiting on the worker.
  bool IsBusy();

  // The stored form of a model, a row's Value: read into a new model of `type`, or null for
  // text that is not a JSON object (the empty text of a row without a value included); and
  // written from `action.Data` into `action.Value` (or `action.ValueError`).
  static std::shared_ptr<Model> CreateObject(const ModelTypeInfo& type, const std::string& text);
  static void WriteValue(DataAction& action);

 protected:
  // Over another store, such as one that records what it is asked.
  explicit DataServiceCore(std::unique_ptr<IDataConnection> connection);

  void RegistModelType(const ModelTypeInfo& type, DataCacheType cacheType) override;
  void PutModel(const ModelTypeInfo& type, std::shared_ptr<Model> obj, Action onSuccess) override;
  void DeleteModel(const ModelTypeInfo& type, const std::string& id, Action onSuccess) override;
  void ReadModel(const ModelTypeInfo& type, const std::string& id, ModelCallback<Model> onSuccess) override;
  void ReadOneModel(const ModelTypeInfo& type, ModelCallback<Model> onSuccess) override;
  void ReadAllModels(const ModelTypeInfo& type,
                     std::function<void(std::vector<std::shared_ptr<Model>>&)> onSuccess) override;
  std::shared_ptr<Model> CachedModel(const ModelTypeInfo& type, const std::string& id) override;
  std::shared_ptr<Model> CachedFirstModel(const ModelTypeInfo& type) override;
  std::vector<std::shared_ptr<Model>> CachedModels(const ModelTypeInfo& type) override;
  EventNotifier& Notifier() override { return notifier; }
  void TieToHolder(const Listener& listener, const Holder& eventHolder) override;

 private:
  using ActionPtr = std::shared_ptr<DataAction>;

  ModelInfo& Registration(const ModelTypeInfo& type);
  // The registration when the class is cached, else null after logging that it is not.
  ModelInfo* CachedRegistration(const ModelTypeInfo& type);
  ActionPtr NewAction(DataActionType actionType, const ModelTypeInfo* type = nullptr, std::string id = {});

  void Enqueue(ActionPtr action);
  void StartProcessQueueIfNeed();
  void ProcessQueue();
  void ProcessItem(DataAction& action);
  void OpenDatabase();
  void ReportError(const ActionPtr& action, std::exception_ptr error);

  void PutCache(DataAction& action);
  void DeleteCache(DataAction& action);
  void InitCacheInternal();

  Action PutCompletion(const ActionPtr& action, Action onSuccess);
  Action DeleteCompletion(const ActionPtr& action, Action onSuccess);
  Action ReadCompletion(const ActionPtr& action, ModelCallback<Model> onSuccess);

  std::unique_ptr<IDataConnection> connection;
  ThreadSafeQueue<ActionPtr> queue;
  bool processing = false;
  std::recursive_mutex locker;
  std::condition_variable_any becameIdle;
  EventNotifier notifier;
  std::vector<std::unique_ptr<ModelInfo>> models;  // in registration order, one per class name
  int32_t transactionLevel = 0;
  std::string key;
  // Completions hold a weak reference, so those that outlive the service do nothing.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace DataServiceInternal
