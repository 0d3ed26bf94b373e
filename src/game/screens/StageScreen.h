// Stage selection: one stage group per page, a grid of numbered icons, arrows between groups.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/screens/StageIcon.h"
#include "game/screens/StageIconData.h"
#include "ui/elements/ListElement.h"
#include "ui/UiClass.h"
#include "ui/UiScreen.h"

// Opens on the group holding the next stage, scrolled so the next stage's row is in view.
// A completed or next stage opens the start popup with its target; a locked one does nothing.
// The page always has iconPerStage icons (made once, at registration); a group with fewer
// stages hides the icons it cannot fill, and its stages beyond iconPerStage are not shown.
// Scrolling needs more than two rows of icons (iconPerStage > 2 × iconPerRow); with fewer the
// page stays at the top.
class StageScreen : public UiScreen {
 public:
  UI_CLASS_NAME(StageScreen)

  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<ListElement> listIcon;  // its element template is a StageIcon
  engine::Handle<engine::SceneObject> objLeft;
  engine::Handle<engine::SceneObject> objRight;
  engine::Handle<engine::Text> txtStageGroup;  // "{0}/{1}": the group on show over the groups
  int iconPerStage = 50;
  int iconPerRow = 5;

  void OnCreate() override;
  void OnShow(const Parameters& param) override;

  // The buttons: the group before or after (neither wraps round), and back to the home screen.
  void Left();
  void Right();
  void Back();

  int StageGroupIndex() const { return stageGroupIndex; }
  int StageGroupCount() const { return static_cast<int>(listStageGroupData.size()); }
  const std::string& NextStageId() const { return nextStageId; }

 private:
  void UpdateStageGroup();
  void OnClickIcon(StageIcon* icon);

  std::vector<StageGroupData> listStageGroupData;
  int stageGroupIndex = 0;
  std::string nextStageId;
};
