/*
 * Runs the main menu: showing it hides both buttons and schedules their return, and each button
 * then leads on through the UI control, doing nothing when there is none.
 */
#include "game/screens/HomeScreen.h"

#include "engine/platform/AppIdentity.h"
#include "engine/platform/LinkOpener.h"
#include "game/screens/ConfirmRatePopup.h"
#include "game/screens/StageScreen.h"
#include "timing/RunUtil.h"
#include "ui/UiControl.h"

void HomeScreen::OnShow(const Parameters& /*param*/) {
  if (objRate) objRate->SetActive(false);
  if (playButton) playButton->SetActive(false);
  RunUtil::RunAfter(this, RateDelay, [this] {
    if (objRate) objRate->SetActive(true);
  });
  // Both delays count from the same moment, so this button follows the other by 0.25 s.
  RunUtil::RunAfter(this, PlayDelay, [this] {
    if (playButton) playButton->SetActive(true);
  });
}

void HomeScreen::Play() {
  if (IUiControl* ui = UiControl::Instance()) ui->SwitchScreen<StageScreen>({});
}

void HomeScreen::Rate() {
  IUiControl* ui = UiControl::Instance();
  if (!ui) return;
  ui->ShowPopup<ConfirmRatePopup>([] { engine::LinkOpener::Open(engine::AppIdentity::Get().storeLink); });
}
