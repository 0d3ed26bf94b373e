/*
 * Fills in the target score and runs the rewarded-video offer. The video button is hidden from the
 * tap until a result comes back, so it cannot start a second request meanwhile. Only a Rewarded
 * result sets the bonus rocket.
 */
#include "game/screens/StartGamePopup.h"

#include <string>

#include "ads/AdmobManager.h"
#include "common/util/CommonUtil.h"
#include "engine/core/Log.h"
#include "gameplay/play/PlayController.h"
#include "ui/ShowParameters.h"
#include "ui/UiControl.h"

void StartGamePopup::OnShow(const Parameters& param) {
  if (engine::Text* text = txtTargetScore.get()) {
    const int* target = ShowParameters::Find<int>(param, 0);
    // Without an int parameter the label is blanked, so no target from an earlier showing remains.
    text->SetText(target ? std::to_string(*target) : "");
  }
  CommonUtil::SetActive(btnPlayVideo, true);
}

void StartGamePopup::PlayVideo() {
  CommonUtil::SetActive(btnPlayVideo, false);
  AdmobManager* ads = AdmobManager::Instance();
  if (!ads) {
    engine::Log::Info("StartGamePopup: no ad manager, no video to play");
    CommonUtil::SetActive(btnPlayVideo, true);
    if (IUiControl* ui = UiControl::Instance()) ui->ShowMessagePopup("", "Video not available, please try again");
    return;
  }
  engine::Handle<StartGamePopup> self(this);
  ads->ShowRewarded([self](RewardedStatus status) {
    // Done ahead of the switch so that every status brings the button back. The popup may be gone
    // by now; the message and the rocket below do not depend on it.
    if (StartGamePopup* popup = self.get()) CommonUtil::SetActive(popup->btnPlayVideo, true);
    IUiControl* ui = UiControl::Instance();
    switch (status) {
      case RewardedStatus::Rewarded:
        if (ui) ui->ShowMessagePopup("", "Get 1 Rocket successful");
        PlayController::SetBonusRocket(1);
        break;
      case RewardedStatus::NotAvailable:
        if (ui) ui->ShowMessagePopup("", "Video not available, please try again");
        break;
      case RewardedStatus::Loaded: break;
    }
  });
}
