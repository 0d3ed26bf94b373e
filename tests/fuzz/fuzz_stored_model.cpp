// Feeds arbitrary text, as a stored row's Value, to the model reader of the data service for each
// of the game's four models. Errors may be raised and caught, as the data service catches them
// per action; nothing may crash, and a model read must write text that reads back and settles.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "data_service/model/ModelTypeInfo.h"
#include "data_service/DataAction.h"
#include "data_service/internal/DataServiceCore.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"

using DataServiceInternal::DataServiceCore;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The text the data service would store for `model`.
std::string Stored(const std::shared_ptr<Model>& model) {
  DataAction action;
  action.Data = model;
  DataServiceCore::WriteValue(action);
  if (action.ValueError) Fail("a model read from storage cannot be written", "");
  return action.Value;
}

void Check(const ModelTypeInfo& type, const std::string& text) {
  std::shared_ptr<Model> model;
  try {
    model = DataServiceCore::CreateObject(type, text);
  } catch (const std::invalid_argument&) {
    return;  // a value of the wrong kind: the data service reports it as the action's error
  } catch (const std::out_of_range&) {
    return;
  }
  if (!model) return;
  // A double passes through its 15-digit text on the way in, so the first write may round.
  const std::string first = Stored(model);
  const std::string second = Stored(DataServiceCore::CreateObject(type, first));
  if (Stored(DataServiceCore::CreateObject(type, second)) != second) Fail("a stored model keeps changing", second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(ModelTypeInfo::Of<UserInfo>(), text);
  Check(ModelTypeInfo::Of<UserStage>(), text);
  Check(ModelTypeInfo::Of<MasterStage>(), text);
  Check(ModelTypeInfo::Of<MasterStageGroup>(), text);
  return 0;
}
