/*
 * Swaps the loading text for the failure's reason and hides the progress object.
 */
#include "game/screens/LoadingScreen.h"

#include "common/util/CommonUtil.h"

void LoadingScreen::ShowFailure(const std::string& reason) {
  if (engine::Text* label = txtLoading.get()) label->SetText(reason);
  CommonUtil::SetActive(progress, false);
}
