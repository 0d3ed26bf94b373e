// Base of popups: the OK and cancel actions the UI controller sets each time it opens one.
#pragma once

#include <functional>

#include "ui/UiObject.h"

// The popup's template binds its OK and cancel buttons to OnOk and OnCancel.
class Popup : public UiObject {
 public:
  using Action = std::function<void()>;

  const Action& OnClickOk() const { return onClickOk_; }
  void SetOnClickOk(Action action) { onClickOk_ = std::move(action); }
  const Action& OnClickCancel() const { return onClickCancel_; }
  void SetOnClickCancel(Action action) { onClickCancel_ = std::move(action); }

  // Run OnClickOk / OnClickCancel when set.
  void OnOk();
  void OnCancel();

 private:
  Action onClickOk_;
  Action onClickCancel_;
};
