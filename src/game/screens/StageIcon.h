// One numbered stage icon of the stage screen, switched to "Completed", "Next" or "Lock".
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/screens/StageIconData.h"
#include "ui/elements/BaseElement.h"
#include "ui/elements/ObjectSwitcher.h"

// Its data is a StageIconData; "Completed" wins over "Next" (with every stage completed the
// last one is next but shows as completed).
class StageIcon : public BaseElement {
 public:
  static constexpr const char* CompletedName = "Completed";
  static constexpr const char* NextName = "Next";
  static constexpr const char* LockName = "Lock";

  engine::Handle<engine::Text> txtNumber;
  engine::Handle<ObjectSwitcher> switcher;

  using ClickAction = std::function<void(StageIcon*)>;
  const ClickAction& OnClickAction() const { return onClickAction_; }
  void SetOnClickAction(ClickAction action) { onClickAction_ = std::move(action); }

  // The icon's button: runs OnClickAction with this icon, if set.
  void OnClick();

  // The data last set, or nullptr when none (or not a StageIconData) was.
  const StageIconData* IconData();

 protected:
  void OnSetData(const std::any& data) override;

 private:
  ClickAction onClickAction_;
};
