// Puts and deletes collected on the main thread and handed to their data service in one go,
// to be carried out in one storage transaction with one completion for the whole.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "data_service/DataAction.h"
#include "data_service/model/ModelClass.h"
#include "data_service/model/ModelTypeInfo.h"

class IDataService;

// Main thread only, so the queue has no lock. Adding does nothing yet: the cache and storage
// change when the batch is executed, which empties it (a second execution runs only the
// transaction's begin and end). The service must outlive the batch.
class DataBatch {
 public:
  explicit DataBatch(IDataService& dataService) : dataService(&dataService) {}

  std::deque<std::shared_ptr<DataAction>>& ActionQueue() { return queue; }

  // `obj` must not be null (std::invalid_argument).
  template <ModelClass T>
  void Put(std::shared_ptr<T> obj) {
    if (!obj) throw std::invalid_argument("DataBatch::Put needs a model; got none");
    auto action = std::make_shared<DataAction>();
    action->Type = &ModelTypeInfo::Of<T>();
    action->ActionType = DataActionType::Put;
    action->Id = obj->Id();
    action->Data = std::move(obj);
    queue.push_back(std::move(action));
  }

  template <ModelClass T>
  void Delete(const std::string& id) {
    auto action = std::make_shared<DataAction>();
    action->Type = &ModelTypeInfo::Of<T>();
    action->ActionType = DataActionType::Delete;
    action->Id = id;
    queue.push_back(std::move(action));
  }

  // dataService.ExecuteDataBatch(*this, onSuccess).
  void Execute(std::function<void()> onSuccess = {});

 private:
  IDataService* dataService;
  std::deque<std::shared_ptr<DataAction>> queue;
};
