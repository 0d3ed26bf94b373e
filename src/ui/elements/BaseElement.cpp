/*
 * The value is stored before the hook runs, so an OnSetData override can already read the data
 * member.
 */
#include "ui/elements/BaseElement.h"

void BaseElement::SetData(std::any value) {
  data = std::move(value);
  OnSetData(data);
}

const std::any& BaseElement::GetData() {
  OnGetData(data);
  return data;
}
