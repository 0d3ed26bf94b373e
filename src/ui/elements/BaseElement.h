// Base of data-bound UI elements: holds one value of any type and shows it when it is set.
#pragma once

#include <any>

#include "engine/core/Component.h"

class BaseElement : public engine::Component {
 public:
  // Stores `data`, then OnSetData(data).
  void SetData(std::any data);
  // OnGetData(data), then the stored value.
  const std::any& GetData();

 protected:
  BaseElement() = default;
  virtual void OnSetData(const std::any& /*data*/) {}
  virtual void OnGetData(const std::any& /*data*/) {}

  std::any data;  // empty until set
};
