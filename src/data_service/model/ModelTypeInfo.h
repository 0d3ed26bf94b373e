// What a data service needs to know of a model class at run time: its name, how to make one,
// and how to hand one to listeners of that class.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "data_service/model/ModelClass.h"

// One per model class, made on first use by Of<T>() and kept for the process. The name is the
// class's table name and registry key.
struct ModelTypeInfo {
  std::string Name;
  std::shared_ptr<Model> (*Create)();
  // The model as the payload its class's listeners take: a std::shared_ptr<T>, null allowed.
  std::any (*Payload)(const std::shared_ptr<Model>& model);

  template <ModelClass T>
  static const ModelTypeInfo& Of() {
    static const ModelTypeInfo info{
        std::string(T::ClassName()), []() -> std::shared_ptr<Model> { return std::make_shared<T>(); },
        [](const std::shared_ptr<Model>& model) { return std::any(std::static_pointer_cast<T>(model)); }};
    return info;
  }
};
