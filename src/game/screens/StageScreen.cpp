/*
 * OnCreate makes the icons once; OnShow rebuilds the data of every group from StageService and
 * selects the group of the next stage; UpdateStageGroup draws the selected group, and Left and
 * Right call it again after moving the index. The same icons serve all groups, so OnClickIcon
 * reads the stage from the clicked icon's current data.
 */
#include "game/screens/StageScreen.h"

#include <algorithm>

#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/StageService.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StartGamePopup.h"
#include "ui/UiControl.h"

void StageScreen::OnCreate() {
  if (!listIcon) return;
  for (int i = 0; i < iconPerStage; ++i) {
    auto* icon = dynamic_cast<StageIcon*>(listIcon->Add());
    if (!icon) continue;
    icon->SetOnClickAction([this](StageIcon* clicked) { OnClickIcon(clicked); });
  }
}

void StageScreen::OnShow(const Parameters& /*param*/) {
  listStageGroupData.clear();
  StageService* stages = StageService::Instance();
  nextStageId = stages->GetNextStageId();
  const auto groups = stages->GetListStageGroup();
  for (size_t i = 0; i < groups.size(); ++i) {
    StageGroupData group;
    for (const std::string& id : groups[i]->ListStageId()) {
      StageIconData icon{id, stages->IsCompleted(id), false};
      // When no group lists the next stage, the index keeps its earlier value and UpdateStageGroup
      // clamps it to the groups there are.
      if (id == nextStageId) {
        icon.IsNext = true;
        stageGroupIndex = static_cast<int>(i);
      }
      group.ListIconData.push_back(std::move(icon));
    }
    listStageGroupData.push_back(std::move(group));
  }
  UpdateStageGroup();
}

void StageScreen::UpdateStageGroup() {
  const int groupCount = StageGroupCount();
  // A master database with fewer groups than before (or none) must not leave the index past the end.
  stageGroupIndex = std::clamp(stageGroupIndex, 0, std::max(groupCount - 1, 0));
  if (txtStageGroup) {
    // The index counts from 0 and the label from 1: index 0 of 4 groups reads "1/4", and no groups
    // at all read "0/0".
    txtStageGroup->SetText(std::to_string(groupCount ? stageGroupIndex + 1 : 0) + "/" + std::to_string(groupCount));
  }
  static const std::vector<StageIconData> kNoIcons;
  const auto& icons = groupCount ? listStageGroupData[stageGroupIndex].ListIconData : kNoIcons;
  int next = 0;
  if (listIcon) {
    const auto& elements = listIcon->Elements();
    for (int i = 0; i < iconPerStage && i < static_cast<int>(elements.size()); ++i) {
      BaseElement* element = elements[i].get();
      if (!element) continue;
      const bool filled = i < static_cast<int>(icons.size());
      // Set both ways, since an icon hidden for a short group has to come back for a fuller one.
      element->sceneObject().SetActive(filled);
      if (!filled) continue;
      element->SetData(icons[i]);
      if (icons[i].IsNext) next = i;
    }
  }
  if (!scrollRect) return;
  const int row = next / std::max(iconPerRow, 1);
  // This is the index of the last row, not the number of rows: 50 icons in rows of 5 give 49 / 5 =
  // 9. It counts all icon places, filled or not.
  const int rows = (iconPerStage - 1) / std::max(iconPerRow, 1);
  // Aims to keep one row above the next stage's. With rows = 9, icon 22 is in row 4, so t = 3 / 7,
  // about 0.43, and the position is 0.57, where 1 is the top. Rows 0 and 1 clamp to the top, rows
  // 8 and 9 to the bottom. The test for more than 2 also keeps the divisor above zero.
  float t = rows > 2 ? static_cast<float>(row - 1) / static_cast<float>(rows - 2) : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  scrollRect->SetVerticalNormalizedPosition(1.0f - t);
}

void StageScreen::OnClickIcon(StageIcon* icon) {
  const StageIconData* data = icon ? icon->IconData() : nullptr;
  // Completed stages pass as well, so they can be played again.
  if (!data || (!data->Completed && !data->IsNext)) return;
  std::shared_ptr<MasterStage> stage = StageService::Instance()->GetStage(data->Id);
  IUiControl* ui = UiControl::Instance();
  if (!stage || !ui) return;
  // The lambda shares ownership of the stage while the popup is open and passes it on as a shared
  // pointer, a form PlayScreen accepts; the popup itself gets only the target.
  ui->ShowPopup<StartGamePopup>([ui, stage] { ui->SwitchScreen<PlayScreen>({stage}); }, nullptr,
                                {stage->TargetScore()});
}

void StageScreen::Left() {
  if (stageGroupIndex > 0) {
    --stageGroupIndex;
    UpdateStageGroup();
  }
}

void StageScreen::Right() {
  if (stageGroupIndex < StageGroupCount() - 1) {
    ++stageGroupIndex;
    UpdateStageGroup();
  }
}

void StageScreen::Back() {
  if (IUiControl* ui = UiControl::Instance()) ui->Back();
}
