#include "data_service/internal/DataServiceCore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/util/ActionUtil.h"
#include "data_service/internal/DataConnection.h"
#include "data_service/internal/JsonReader.h"
#include "data_service/internal/JsonWriter.h"
#include "data_service/internal/ThreadHelper.h"
#include "data_service/internal/ThreadLog.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "foundation/MonoEventHandlerExt.h"

namespace DataServiceInternal {
namespace {

// The model a stored row holds, or null: for a row without a value, and for one whose value
// does not read as a model (logged with its table and id). Such a row must never stand in for
// a readable one: read as a model of defaults, it would hand out a record that forgot what the
// good row holds, with an empty id that every write would then add as a row of its own.
std::shared_ptr<Model> ReadRow(const ModelTypeInfo& type, const std::string& id, const std::string& text) {
  std::shared_ptr<Model> model = DataServiceCore::CreateObject(type, text);
  if (!model && !text.empty()) {
    ThreadLog::LogError("Skipped row " + id + " of table " + type.Name + ": its Value is not a JSON object");
  }
  return model;
}

}  // namespace

DataServiceCore::DataServiceCore() : DataServiceCore(std::make_unique<DataConnection>()) {}

DataServiceCore::DataServiceCore(std::unique_ptr<IDataConnection> store) : connection(std::move(store)) {
  if (!connection) throw std::invalid_argument("A data service needs a connection");
}

DataServiceCore::~DataServiceCore() {
  // The routine uses `this`, so the members must stay until it has stopped. It stops only on an
  // empty queue, which means that work already queued is still attempted before destruction goes
  // on.
  std::unique_lock lock(locker);
  becameIdle.wait(lock, [this] { return !processing; });
}

// ---- Registry and cache -------------------------------------------------------------------

void DataServiceCore::RegistModelType(const ModelTypeInfo& type, DataCacheType cacheType) {
  // A name registered again takes over the old entry's place, so the lookups by name have one
  // answer. The new entry starts with its own cache, and the old one goes with the old entry.
  auto info = std::make_unique<ModelInfo>(type, cacheType);
  for (auto& m : models) {
    if (m->ModelType->Name == type.Name) {
      m = std::move(info);
      return;
    }
  }
  models.push_back(std::move(info));
}

ModelInfo& DataServiceCore::Registration(const ModelTypeInfo& type) {
  for (auto& m : models) {
    if (m->ModelType->Name == type.Name) return *m;
  }
  throw std::logic_error("Model " + type.Name + " is not registered with this data service; call RegistModel<" +
                         type.Name + ">() before Init");
}

// Has three outcomes: an unknown class throws in Registration, a class without a cache logs and
// gives null, and otherwise the caller gets the entry whose cache it may read.
ModelInfo* DataServiceCore::CachedRegistration(const ModelTypeInfo& type) {
  ModelInfo& info = Registration(type);
  if (info.CacheType == DataCacheType::All) return &info;
  engine::Log::Error("Model " + type.Name + " does not setting cache");
  return nullptr;
}

void DataServiceCore::PutCache(DataAction& action) {
  ModelInfo& info = Registration(*action.Type);
  // The cache shares the caller's object. Changes made to it after Put show up in cached reads,
  // while storage gets the text that WriteValue made during the call.
  if (info.CacheType == DataCacheType::All) info.Cache.Put(action.Id, action.Data);
}

void DataServiceCore::DeleteCache(DataAction& action) {
  ModelInfo& info = Registration(*action.Type);
  if (info.CacheType == DataCacheType::All) info.Cache.Remove(action.Id);
}

void DataServiceCore::InitCacheInternal() {
  for (auto& m : models) {
    if (m->CacheType != DataCacheType::All) continue;
    // Filled afresh: entries of an earlier file (or an earlier fill of this one) would outlive
    // the rows they came from.
    m->Cache.Clear();
    for (auto& [id, text] : connection->GetAll(m->ModelType->Name)) {
      // A row without a value holds no model: cached, it would hand out an empty entry to
      // readers that expect one.
      if (text.empty()) {
        ThreadLog::LogError("Skipped row " + id + " of table " + m->ModelType->Name + ": its Value is empty");
        continue;
      }
      if (std::shared_ptr<Model> model = ReadRow(*m->ModelType, id, text)) m->Cache.Put(id, std::move(model));
    }
  }
}

std::shared_ptr<Model> DataServiceCore::CachedModel(const ModelTypeInfo& type, const std::string& id) {
  ModelInfo* info = CachedRegistration(type);
  if (!info) return nullptr;
  const std::shared_ptr<Model>* model = info->Cache.Find(id);
  return model ? *model : nullptr;
}

std::shared_ptr<Model> DataServiceCore::CachedFirstModel(const ModelTypeInfo& type) {
  ModelInfo* info = CachedRegistration(type);
  if (!info || info->Cache.Entries().empty()) return nullptr;
  return info->Cache.Entries().front().second;
}

std::vector<std::shared_ptr<Model>> DataServiceCore::CachedModels(const ModelTypeInfo& type) {
  std::vector<std::shared_ptr<Model>> result;
  if (ModelInfo* info = CachedRegistration(type)) {
    result.reserve(info->Cache.Entries().size());
    for (auto& entry : info->Cache.Entries()) result.push_back(entry.second);
  }
  return result;
}

// ---- Requests -----------------------------------------------------------------------------

DataServiceCore::ActionPtr DataServiceCore::NewAction(DataActionType actionType, const ModelTypeInfo* type,
                                                      std::string id) {
  auto action = std::make_shared<DataAction>();
  action->ActionType = actionType;
  // Keeps the address and not a copy, so the ModelTypeInfo must outlive the action.
  action->Type = type;
  action->Id = std::move(id);
  return action;
}

void DataServiceCore::Init(const std::string& dbName, Action onSuccess) {
  Init(dbName, std::string(), std::move(onSuccess));
}

void DataServiceCore::Init(const std::string& dbName, const std::string& databaseKey, Action onSuccess) {
  // Has to come before Enqueue, which records the current dispatcher in the action.
  ThreadHelper::SetupMainThreadDispatcher();
  auto action = NewAction(DataActionType::Init);
  action->Path = engine::Paths::PersistentDataPath() + "/" + dbName;
  action->Key = databaseKey;
  // Init takes two trips through the queue: this action opens the file and creates the tables, and
  // its completion queues InitCache, which carries the caller's `onSuccess`. A request made right
  // after Init therefore runs before the caches are filled. If the first trip fails, no completion
  // runs, so the second is never queued and the failure shows only as an Error event.
  action->OnSuccess = [this, alive = std::weak_ptr(alive), onSuccess = std::move(onSuccess)]() mutable {
    if (!alive.expired()) InitCache(std::move(onSuccess));
  };
  Enqueue(std::move(action));
}

void DataServiceCore::InitCache(Action onSuccess) {
  auto action = NewAction(DataActionType::InitCache);
  action->OnSuccess = std::move(onSuccess);
  Enqueue(std::move(action));
}

void DataServiceCore::OpenConnection(Action onSuccess) {
  auto action = NewAction(DataActionType::OpenConnection);
  action->OnSuccess = std::move(onSuccess);
  Enqueue(std::move(action));
}

void DataServiceCore::CloseConnection(Action onSuccess) {
  {
    std::lock_guard lock(locker);
    // The check and the close share one hold of `locker`, so no routine can start between them and
    // use the connection while it closes.
    if (processing || queue.Count() > 0) {
      auto action = NewAction(DataActionType::CloseConnection);
      action->OnSuccess = std::move(onSuccess);
      Enqueue(std::move(action));  // takes `locker` again, which is why it is re-entrant
      return;
    }
    connection->Close();
  }
  // Runs after the lock is released; otherwise a routine started by a request in the callback
  // could wait on `locker` until the callback returned.
  ActionUtil::Execute(onSuccess);
}

void DataServiceCore::BeginTransaction() { Enqueue(NewAction(DataActionType::BeginTransaction)); }

void DataServiceCore::EndTransaction(Action onSuccess) {
  auto action = NewAction(DataActionType::EndTransaction);
  action->OnSuccess = std::move(onSuccess);
  Enqueue(std::move(action));
}

void DataServiceCore::PutModel(const ModelTypeInfo& type, std::shared_ptr<Model> obj, Action onSuccess) {
  if (!obj) throw std::invalid_argument("Put of " + type.Name + " needs a model; got none");
  Registration(type);
  auto action = NewAction(DataActionType::Put, &type, obj->Id());
  action->Data = std::move(obj);
  // The text is made on the caller's thread, before the action is queued, so the worker never
  // reads an object that the caller may be changing.
  WriteValue(*action);
  PutCache(*action);
  action->OnSuccess = PutCompletion(action, std::move(onSuccess));
  Enqueue(std::move(action));
}

void DataServiceCore::DeleteModel(const ModelTypeInfo& type, const std::string& id, Action onSuccess) {
  Registration(type);
  auto action = NewAction(DataActionType::Delete, &type, id);
  DeleteCache(*action);
  action->OnSuccess = DeleteCompletion(action, std::move(onSuccess));
  Enqueue(std::move(action));
}

void DataServiceCore::ReadModel(const ModelTypeInfo& type, const std::string& id, ModelCallback<Model> onSuccess) {
  // Reads do not consult the registry, so a class without a table is not refused here; its query
  // fails on the worker and `onSuccess` is not called.
  auto action = NewAction(DataActionType::Get, &type, id);
  action->OnSuccess = ReadCompletion(action, std::move(onSuccess));
  Enqueue(std::move(action));
}

void DataServiceCore::ReadOneModel(const ModelTypeInfo& type, ModelCallback<Model> onSuccess) {
  auto action = NewAction(DataActionType::GetOne, &type);
  action->OnSuccess = ReadCompletion(action, std::move(onSuccess));
  Enqueue(std::move(action));
}

void DataServiceCore::ReadAllModels(const ModelTypeInfo& type,
                                    std::function<void(std::vector<std::shared_ptr<Model>>&)> onSuccess) {
  auto action = NewAction(DataActionType::GetAll, &type);
  // The action owns this callback, so a strong pointer back to it would be a cycle that keeps both
  // alive for good. The lock succeeds when the callback runs, because the function posted by
  // ProcessQueue holds the action.
  action->OnSuccess = [self = std::weak_ptr(action), onSuccess = std::move(onSuccess)] {
    if (auto a = self.lock()) onSuccess(a->DataList);
  };
  Enqueue(std::move(action));
}

DataBatch DataServiceCore::NewDataBatch() { return DataBatch(*this); }

void DataServiceCore::ExecuteDataBatch(DataBatch& dataBatch, Action onSuccess) {
  auto& items = dataBatch.ActionQueue();
  // Every check that can fail comes before the first item moves, so a batch that fails here
  // leaves the queue and the caches untouched and never strands a begin without its end.
  for (const ActionPtr& item : items) {
    if (!item) throw std::invalid_argument("A data batch holds an empty action");
    const bool write = item->ActionType == DataActionType::Put || item->ActionType == DataActionType::Delete;
    if (write && !item->Type) throw std::invalid_argument("A data batch holds a write without a model class");
    if (write) Registration(*item->Type);
  }
  // The worker may start on the begin and the first items while later ones are still being
  // appended; the order is the same either way, and the caller's work overlaps the storage.
  Enqueue(NewAction(DataActionType::BeginTransaction));
  // Takes the items out of the batch, which is left empty: executing it again would queue just a
  // begin and an end.
  while (!items.empty()) {
    ActionPtr item = std::move(items.front());
    items.pop_front();
    if (item->ActionType == DataActionType::Delete) {
      DeleteCache(*item);
      item->OnSuccess = DeleteCompletion(item, {});
    } else if (item->ActionType == DataActionType::Put) {
      WriteValue(*item);
      PutCache(*item);
      item->OnSuccess = PutCompletion(item, {});
    }
    // Items bypass Enqueue, so the dispatcher it would record is set by hand; without it their
    // completions would not be matched to the right engine.
    item->Dispatcher = ThreadHelper::CurrentDispatcher();
    queue.Enqueue(std::move(item));
  }
  // A batch of Put a and Delete b is queued as begin, Put a, Delete b, end. `onSuccess` belongs to
  // the end, so it follows the events of both items and is not called if the commit fails. An item
  // that fails is reported and passed over, and the others are still committed.
  auto end = NewAction(DataActionType::EndTransaction);
  end->OnSuccess = std::move(onSuccess);
  end->Dispatcher = ThreadHelper::CurrentDispatcher();
  queue.Enqueue(std::move(end));
  // The routine started for the begin may already have emptied the queue and stopped, so the items
  // added since then need another check.
  StartProcessQueueIfNeed();
}

// ---- Completions and events ---------------------------------------------------------------

DataServiceCore::Action DataServiceCore::PutCompletion(const ActionPtr& action, Action onSuccess) {
  // Putting a new row "7" of a class Item calls `onSuccess`, then notifies Item_Add, Item_Change
  // and Item_Change_7; for an existing row Item_Add is left out. The worker sets IsPutNew before
  // this is posted, so the choice is settled by the time it runs.
  return [this, alive = std::weak_ptr(alive), self = std::weak_ptr(action), onSuccess = std::move(onSuccess)] {
    auto a = self.lock();
    if (!a || alive.expired()) return;
    ActionUtil::Execute(onSuccess);
    const std::any payload = a->Type->Payload(a->Data);
    const std::string& name = a->Type->Name;
    if (a->IsPutNew) notifier.Notify(name + "_Add", payload);
    notifier.Notify(name + "_Change", payload);
    notifier.Notify(name + "_Change_" + a->Id, payload);
  };
}

DataServiceCore::Action DataServiceCore::DeleteCompletion(const ActionPtr& action, Action onSuccess) {
  return [this, alive = std::weak_ptr(alive), self = std::weak_ptr(action), onSuccess = std::move(onSuccess)] {
    auto a = self.lock();
    if (!a || alive.expired()) return;
    ActionUtil::Execute(onSuccess);
    // Change listeners take a model, so a delete sends them an empty one; only the Delete event
    // carries the id.
    const std::any none = a->Type->Payload(nullptr);
    const std::string& name = a->Type->Name;
    notifier.Notify(name + "_Delete", std::any(a->Id));
    notifier.Notify(name + "_Change", none);
    notifier.Notify(name + "_Change_" + a->Id, none);
  };
}

// ProcessItem fills Data before this is posted. It is null when no row was found or its Value was
// empty, and the callback still runs.
DataServiceCore::Action DataServiceCore::ReadCompletion(const ActionPtr& action, ModelCallback<Model> onSuccess) {
  return [self = std::weak_ptr(action), onSuccess = std::move(onSuccess)] {
    if (auto a = self.lock()) onSuccess(a->Data);
  };
}

void DataServiceCore::ReportError(const ActionPtr& action, std::exception_ptr error) {
  // Called on the worker, so logging and notifying are posted to the main thread. The strong
  // `action` keeps it alive for listeners, and makes no cycle because the action does not own this
  // function.
  ThreadHelper::RunOnMainThreadFor(action->Dispatcher, [this, alive = std::weak_ptr(alive), action, error] {
    if (alive.expired()) return;
    std::string what = std::string("Data action ") + ToString(action->ActionType);
    if (action->Type) what += " of " + action->Type->Name;
    if (!action->Id.empty()) what += " (id " + action->Id + ")";
    engine::Log::Error(what + " failed: " + ThreadHelper::Describe(error));
    notifier.Notify("Error", std::any(ErrorInfo{action, error}));
  });
}

IDataService::Listener DataServiceCore::OnError(std::function<void(ErrorInfo)> onError, Holder eventHolder) {
  Listener listener = notifier.Listen<ErrorInfo>("Error", std::move(onError));
  TieToHolder(listener, eventHolder);
  return listener;
}

void DataServiceCore::RemoveListener(const Listener& listener) { notifier.Remove(listener); }

void DataServiceCore::TieToHolder(const Listener& listener, const Holder& eventHolder) {
  engine::Component* holder = eventHolder.get();
  if (!holder) return;
  // The holder may outlive the service, hence the `alive` check before the notifier is used.
  MonoEventHandlerExt::QueueOnDestroy(holder, [this, alive = std::weak_ptr(alive), listener] {
    if (!alive.expired()) notifier.Remove(listener);
  });
}

// ---- The worker ---------------------------------------------------------------------------

bool DataServiceCore::IsBusy() {
  std::lock_guard lock(locker);
  return processing || queue.Count() > 0;
}

void DataServiceCore::Enqueue(ActionPtr action) {
  // Recorded when the request is made, since the engine may have changed by the time the worker
  // gets to it. Both the completion and an error are posted against this value.
  action->Dispatcher = ThreadHelper::CurrentDispatcher();
  queue.Enqueue(std::move(action));
  StartProcessQueueIfNeed();
}

void DataServiceCore::StartProcessQueueIfNeed() {
  // ProcessQueue decides to stop under this same lock. An action just enqueued is therefore either
  // seen by its last check or finds `processing` false here and starts a new routine; it cannot be
  // left waiting between the two.
  std::lock_guard lock(locker);
  if (processing) return;  // the running routine does not stop while the queue holds an action
  if (queue.Count() == 0) return;
  processing = true;
  try {
    ThreadHelper::Run([this] { ProcessQueue(); });
  } catch (...) {
    // Left set, the flag would keep later requests waiting for a routine that never started, and
    // the destructor would wait without end. The action stays in the queue for the next successful
    // start.
    processing = false;
    becameIdle.notify_all();
    throw;
  }
}

void DataServiceCore::ProcessQueue() {
  for (;;) {
    ActionPtr action;
    while (queue.TryDequeue(action)) {
      try {
        ProcessItem(*action);
      } catch (...) {
        // A failed action gets an error report in place of its completion, and the loop goes on
        // with the next one.
        ReportError(action, std::current_exception());
        continue;
      }
      if (action->OnSuccess) {
        // Read before the call, because the capture moves `action` away and the order in which
        // arguments are evaluated is not fixed.
        const uint64_t dispatcher = action->Dispatcher;
        ThreadHelper::RunOnMainThreadFor(dispatcher, [a = std::move(action)] { a->OnSuccess(); });
      }
    }
    // Going on with an action enqueued after the last check is what starting a new routine
    // would do, without a trip through the pool.
    std::lock_guard lock(locker);
    if (queue.Count() == 0) {
      processing = false;
      becameIdle.notify_all();
      return;
    }
  }
}

void DataServiceCore::OpenDatabase() {
  connection->Open();
  if (!key.empty()) connection->Key(key);
  // One transaction makes the table creation all or nothing and needs a single commit.
  connection->BeginTransaction();
  try {
    for (auto& m : models) connection->CreateTableIfNotExist(m->ModelType->Name);
    connection->EndTransaction();
  } catch (...) {
    // Left open, the transaction would swallow every later write without committing it.
    try {
      // An error of the rollback itself is dropped, so the `throw` below passes on the one that
      // caused it.
      connection->RollbackTransaction();
    } catch (...) {
    }
    throw;
  }
}

void DataServiceCore::ProcessItem(DataAction& action) {
  const bool needsType = action.ActionType == DataActionType::Get || action.ActionType == DataActionType::GetAll ||
                         action.ActionType == DataActionType::GetOne || action.ActionType == DataActionType::Put ||
                         action.ActionType == DataActionType::Delete;
  if (needsType && !action.Type) throw std::invalid_argument("This data action needs a model class");
  switch (action.ActionType) {
    case DataActionType::Init:
      // Here and not on the caller's thread: an Init made while earlier requests are in hand
      // waits its turn instead of closing the connection under them.
      connection->Init(action.Path);
      key = action.Key;
      OpenDatabase();
      break;
    case DataActionType::InitCache: InitCacheInternal(); break;
    case DataActionType::OpenConnection: connection->Open(); break;
    case DataActionType::Get:
      action.Data = ReadRow(*action.Type, action.Id, connection->Get(action.Type->Name, action.Id));
      break;
    case DataActionType::GetAll: {
      StoredRows rows = connection->GetAll(action.Type->Name);
      action.DataList.clear();
      action.DataList.reserve(rows.size());
      for (auto& [id, text] : rows) action.DataList.push_back(ReadRow(*action.Type, id, text));
      break;
    }
    case DataActionType::GetOne:
      action.Data = CreateObject(*action.Type, connection->GetOne(action.Type->Name));
      // The row the store picked holds no model: the first one that does is the answer.
      if (!action.Data) {
        for (auto& [id, text] : connection->GetAll(action.Type->Name)) {
          if ((action.Data = ReadRow(*action.Type, id, text))) break;
        }
      }
      break;
    case DataActionType::Put:
      if (!action.Data) throw std::invalid_argument("Put of " + action.Type->Name + " without a model");
      if (action.ValueError) std::rethrow_exception(action.ValueError);
      if (connection->IsExist(action.Type->Name, action.Id)) {
        connection->Update(action.Type->Name, action.Id, action.Value);
      } else {
        connection->Insert(action.Type->Name, action.Id, action.Value);
        action.IsPutNew = true;
      }
      break;
    case DataActionType::Delete: connection->Delete(action.Type->Name, action.Id); break;
    case DataActionType::CloseConnection: connection->Close(); break;
    case DataActionType::BeginTransaction:
      if (transactionLevel == 0) connection->BeginTransaction();
      ++transactionLevel;
      break;
    case DataActionType::EndTransaction:
      if (transactionLevel != 1) {
        transactionLevel = std::max(transactionLevel - 1, 0);
        break;
      }
      // A commit that fails (busy, full disk) may leave SQLite's transaction open; rolled back,
      // the next begin starts afresh instead of joining a transaction that nothing would end.
      transactionLevel = 0;
      try {
        connection->EndTransaction();
      } catch (...) {
        try {
          connection->RollbackTransaction();
        } catch (...) {
        }
        throw;
      }
      break;
  }
}

std::shared_ptr<Model> DataServiceCore::CreateObject(const ModelTypeInfo& type, const std::string& text) {
  if (text.empty()) return nullptr;
  std::optional<JsonDict> dict = JsonReader::ReadDict(text);
  if (!dict) return nullptr;
  std::shared_ptr<Model> model = type.Create();
  model->ParseDict(&*dict);
  return model;
}

void DataServiceCore::WriteValue(DataAction& action) {
  if (!action.Data) return;  // reported when the worker reaches it
  try {
    action.Value = JsonWriter::Write(action.Data->GetDict());
  } catch (...) {
    // Kept instead of thrown at the caller, so the failure is reported in its turn among the other
    // requests.
    action.ValueError = std::current_exception();
  }
}

}  // namespace DataServiceInternal
