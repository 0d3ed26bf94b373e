// The empty skeleton of a free-standing UI object, to copy when writing a new one.
#pragma once

#include "ui/UiClass.h"
#include "ui/UiObject.h"

class UiObjectTemplate : public UiObject {
 public:
  UI_CLASS_NAME(UiObjectTemplate)
  void OnShow(const Parameters& /*param*/) override {}
};
