// The empty skeleton of a data-bound element, to copy when writing a new one.
#pragma once

#include "ui/elements/BaseElement.h"

class ElementTemplate : public BaseElement {
 protected:
  void OnSetData(const std::any& /*data*/) override {}
};
