// A database as the game sees it: a queued, optionally cached store of models with change events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/util/ActionUtil.h"
#include "common/events/EventNotifier.h"
#include "data_service/DataBatch.h"
#include "data_service/DataCacheType.h"
#include "data_service/ErrorInfo.h"
#include "data_service/model/ModelClass.h"
#include "data_service/model/ModelTypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Rules for every operation:
// - Call on the main thread only. Completions, results and events also arrive there, in the
//   order the requests were made; a request fails on its own and is reported by the Error event.
// - A service outlives engines: a request is answered on the engine it was made on, and not at
//   all once that engine is gone.
// - Register model classes before Init, and put, delete or read cached classes only once Init's
//   completion has run: the worker fills the caches without a lock.
// - A class that was never registered is a programming error where the registry is consulted
//   (puts, deletes, batches and cache reads throw std::logic_error, and nothing is queued).
// - Callbacks without arguments may be empty; callbacks that receive a result must be given
//   (std::invalid_argument).
//
// C++ has no virtual templates, so each typed operation below is a small template over one
// virtual operation that takes the class as a ModelTypeInfo.
class IDataService {
 public:
  using Action = std::function<void()>;
  using Listener = std::shared_ptr<EventListener>;
  template <class T>
  using ModelCallback = std::function<void(std::shared_ptr<T>)>;
  template <class T>
  using ListCallback = std::function<void(std::vector<std::shared_ptr<T>>)>;
  using Holder = engine::Handle<engine::Component>;

  virtual ~IDataService() = default;

  // Registers T with its cache kind, replacing an earlier registration of its name (and cache).
  template <ModelClass T>
  void RegistModel(DataCacheType cacheType) {
    RegistModelType(ModelTypeInfo::Of<T>(), cacheType);
  }

  // Opens the file `dbName` in the persistent data folder, creates the registered tables and
  // fills the caches; `onSuccess` runs once all of that is done. Made while earlier requests
  // are in hand, it waits its turn behind them. A stored row without a value is skipped, with
  // a log line, and never cached.
  virtual void Init(const std::string& dbName, Action onSuccess = {}) = 0;
  // The same with a database key (accepted and ignored: the files are plain SQLite).
  virtual void Init(const std::string& dbName, const std::string& key, Action onSuccess) = 0;
  virtual void InitCache(Action onSuccess = {}) = 0;
  virtual void OpenConnection(Action onSuccess = {}) = 0;
  // When idle, closes at once and runs `onSuccess` before returning; else after earlier requests.
  virtual void CloseConnection(Action onSuccess = {}) = 0;
  // Transactions nest: only the outermost begin and its matching end reach storage.
  virtual void BeginTransaction() = 0;
  virtual void EndTransaction(Action onSuccess = {}) = 0;

  virtual DataBatch NewDataBatch() = 0;
  // Updates the caches at once and queues the batch's items inside one transaction; the
  // items' events come in batch order, then `onSuccess`.
  virtual void ExecuteDataBatch(DataBatch& dataBatch, Action onSuccess = {}) = 0;

  // Caches `obj` at once and queues its write; `onSuccess`, then Add (a new row), Change and
  // Change_id follow. `obj` must not be null.
  template <ModelClass T>
  void Put(std::shared_ptr<T> obj, Action onSuccess = {}) {
    PutModel(ModelTypeInfo::Of<T>(), std::move(obj), std::move(onSuccess));
  }
  template <ModelClass T>
  void PutList(const std::vector<std::shared_ptr<T>>& list, Action onSuccess = {}) {
    if (list.empty()) {
      ActionUtil::Execute(onSuccess);
      return;
    }
    DataBatch batch = NewDataBatch();
    for (auto& obj : list) batch.Put<T>(obj);
    batch.Execute(std::move(onSuccess));
  }

  // Reads from storage, never from the cache, and hands out new objects.
  template <ModelClass T>
  void Get(const std::string& id, ModelCallback<T> onSuccess) {
    ReadModel(ModelTypeInfo::Of<T>(), id, Typed<T>(std::move(onSuccess)));
  }
  template <ModelClass T>
  void GetOne(ModelCallback<T> onSuccess) {
    ReadOneModel(ModelTypeInfo::Of<T>(), Typed<T>(std::move(onSuccess)));
  }
  template <ModelClass T>
  void GetAll(ListCallback<T> onSuccess) {
    Require(onSuccess);
    ReadAllModels(ModelTypeInfo::Of<T>(),
                  [onSuccess = std::move(onSuccess)](std::vector<std::shared_ptr<Model>>& models) {
                    onSuccess(Cast<T>(models));
                  });
  }

  // Removes `id` from the cache at once and queues the delete; `onSuccess`, then Delete, Change
  // and Change_id (with none) follow, whether or not a row existed.
  template <ModelClass T>
  void Delete(const std::string& id, Action onSuccess = {}) {
    DeleteModel(ModelTypeInfo::Of<T>(), id, std::move(onSuccess));
  }
  template <ModelClass T>
  void DeleteList(const std::vector<std::string>& listId, Action onSuccess = {}) {
    if (listId.empty()) {
      ActionUtil::Execute(onSuccess);
      return;
    }
    DataBatch batch = NewDataBatch();
    for (auto& id : listId) batch.Delete<T>(id);
    batch.Execute(std::move(onSuccess));
  }

  // Cache reads, answered at once. The objects are the cached ones, shared with every reader. A
  // class registered without a cache logs "Model {name} does not setting cache" and gives none.
  template <ModelClass T>
  std::shared_ptr<T> Get(const std::string& id) {
    return std::dynamic_pointer_cast<T>(CachedModel(ModelTypeInfo::Of<T>(), id));
  }
  template <ModelClass T>
  std::shared_ptr<T> GetOne() {
    return std::dynamic_pointer_cast<T>(CachedFirstModel(ModelTypeInfo::Of<T>()));
  }
  template <ModelClass T>
  std::vector<std::shared_ptr<T>> GetAll() {
    auto models = CachedModels(ModelTypeInfo::Of<T>());
    return Cast<T>(models);
  }

  // Listeners. With a live `eventHolder`, the listener ends when the holder's scene object is
  // destroyed; without one it lasts until RemoveListener.
  // Changes of one id; also calls `onChange` once, on a later frame, with the stored model.
  template <ModelClass T>
  Listener OnDataChange(const std::string& id, ModelCallback<T> onChange, Holder eventHolder = {}) {
    Listener listener = Listen<T>(ModelTypeInfo::Of<T>().Name + "_Change_" + id, onChange, eventHolder);
    if (onChange) {
      // The first read arrives on a later frame, when the holder may be gone with its listener.
      const bool held = eventHolder.get() != nullptr;
      Get<T>(id, [onChange = std::move(onChange), eventHolder, held](std::shared_ptr<T> model) {
        if (held && !eventHolder) return;
        onChange(std::move(model));
      });
    }
    return listener;
  }
  template <ModelClass T>
  Listener OnDataAdd(ModelCallback<T> onAdd, Holder eventHolder = {}) {
    return Listen<T>(ModelTypeInfo::Of<T>().Name + "_Add", std::move(onAdd), eventHolder);
  }
  template <ModelClass T>
  Listener OnDataChange(ModelCallback<T> onChange, Holder eventHolder = {}) {
    return Listen<T>(ModelTypeInfo::Of<T>().Name + "_Change", std::move(onChange), eventHolder);
  }
  template <ModelClass T>
  Listener OnDataDelete(std::function<void(std::string)> onDelete, Holder eventHolder = {}) {
    Listener listener = Notifier().template Listen<std::string>(ModelTypeInfo::Of<T>().Name + "_Delete",
                                                                std::move(onDelete));
    TieToHolder(listener, eventHolder);
    return listener;
  }
  virtual Listener OnError(std::function<void(ErrorInfo)> onError, Holder eventHolder = {}) = 0;
  // How many listeners wait on this service's events, over all keys (a check that nothing is
  // left behind).
  size_t ListenerCount() { return Notifier().ListenerCount(); }
  virtual void RemoveListener(const Listener& listener) = 0;

 protected:
  virtual void RegistModelType(const ModelTypeInfo& type, DataCacheType cacheType) = 0;
  virtual void PutModel(const ModelTypeInfo& type, std::shared_ptr<Model> obj, Action onSuccess) = 0;
  virtual void DeleteModel(const ModelTypeInfo& type, const std::string& id, Action onSuccess) = 0;
  virtual void ReadModel(const ModelTypeInfo& type, const std::string& id, ModelCallback<Model> onSuccess) = 0;
  virtual void ReadOneModel(const ModelTypeInfo& type, ModelCallback<Model> onSuccess) = 0;
  virtual void ReadAllModels(const ModelTypeInfo& type,
                             std::function<void(std::vector<std::shared_ptr<Model>>&)> onSuccess) = 0;
  virtual std::shared_ptr<Model> CachedModel(const ModelTypeInfo& type, const std::string& id) = 0;
  virtual std::shared_ptr<Model> CachedFirstModel(const ModelTypeInfo& type) = 0;
  virtual std::vector<std::shared_ptr<Model>> CachedModels(const ModelTypeInfo& type) = 0;
  virtual EventNotifier& Notifier() = 0;
  virtual void TieToHolder(const Listener& listener, const Holder& eventHolder) = 0;

 private:
  template <class F>
  static void Require(const F& callback) {
    if (!callback) throw std::invalid_argument("This data service read needs a callback for its result");
  }
  template <class T>
  static ModelCallback<Model> Typed(ModelCallback<T> onSuccess) {
    Require(onSuccess);
    return [onSuccess = std::move(onSuccess)](std::shared_ptr<Model> model) {
      onSuccess(std::dynamic_pointer_cast<T>(std::move(model)));
    };
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> Cast(std::vector<std::shared_ptr<Model>>& models) {
    std::vector<std::shared_ptr<T>> typed;
    typed.reserve(models.size());
    for (auto& m : models) typed.push_back(std::dynamic_pointer_cast<T>(std::move(m)));
    return typed;
  }
  template <class T>
  Listener Listen(const std::string& key, ModelCallback<T> callback, const Holder& eventHolder) {
    Listener listener = Notifier().template Listen<std::shared_ptr<T>>(key, std::move(callback));
    TieToHolder(listener, eventHolder);
    return listener;
  }
};
