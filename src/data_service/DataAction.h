// One request queued to a data service's worker.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_service/DataActionType.h"
#include "data_service/model/Model.h"
#include "data_service/model/ModelTypeInfo.h"

// Built on the main thread, carried out once by the worker, completed on the main thread. While
// it is queued or running only the worker touches the result fields (Data, DataList, IsPutNew);
// the completion reads them after the hand-over to the main thread.
class DataAction {
 public:
  const ModelTypeInfo* Type = nullptr;  // none for actions on the whole database
  std::string Id;                       // Get, Put and Delete
  DataActionType ActionType = DataActionType::Init;
  // For Put, the model to write; after Get and GetOne, the model read (or none).
  std::shared_ptr<Model> Data;
  // After GetAll, the models read, in store order (none for an empty text).
  std::vector<std::shared_ptr<Model>> DataList;
  // Run on the main thread when the action completed without error; may be empty.
  std::function<void()> OnSuccess;
  bool IsPutNew = false;  // set by the worker when a Put inserted a new row
  // The main-thread dispatcher of the engine the request was made on: its completion and error
  // go there, and nowhere once that engine is gone.
  uint64_t Dispatcher = 0;

  // For Put: the model's JSON text, written when the put was requested (Put or batch execution)
  // so that the worker never reads a model object the caller may be changing. A model that
  // cannot be written keeps its error here, and the worker reports it as this action's error.
  std::string Value;
  std::exception_ptr ValueError;

  // For Init: the database file and key. The worker points its connection there when it
  // reaches the action, so a service still busy with earlier requests never loses its
  // connection under them.
  std::string Path;
  std::string Key;
};
