/*
 * Presents a finished run, then leads the player back. Showing it reads two positional parameters,
 * picks the result, and starts two timed steps tied to this screen: the counting score and the
 * delayed button. Leaving goes through a fade, whose callback reloads the scene before switching
 * screens.
 */
#include "game/screens/EndGameScreen.h"

#include <string>

#include "engine/core/Log.h"
#include "game/screens/StageScreen.h"
#include "gameplay/app/GameController.h"
#include "timing/RunUtil.h"
#include "ui/ShowParameters.h"
#include "ui/UiControl.h"

namespace {

std::string ScoreText(int score, int targetScore) { return std::to_string(score) + "/" + std::to_string(targetScore); }

}  // namespace

void EndGameScreen::OnShow(const Parameters& param) {
  const int* shownScore = ShowParameters::Find<int>(param, 0);
  const int* shownTarget = ShowParameters::Find<int>(param, 1);
  const bool known = shownScore && shownTarget;
  const int score = known ? *shownScore : 0;
  const int targetScore = known ? *shownTarget : 0;
  // Shown anyway, as a loss over nothing: the player still needs the way back.
  if (!known) engine::Log::Error("EndGameScreen needs the score and the target score as two ints");
  // Without known, the fallback values would compare 0 >= 0 and show a win.
  const bool won = known && score >= targetScore;
  if (winLoseSwitcher) winLoseSwitcher->Switch(won ? WinName : LoseName);
  if (objHome) objHome->SetActive(false);
  // The cast drops the fraction: score 7 at t 0.5 gives 3.5, shown as 3, while the target stays
  // fixed.
  RunUtil::RunLerp(this, CountTime, [this, score, targetScore](float t) {
    if (txtScore) txtScore->SetText(ScoreText(static_cast<int>(static_cast<float>(score) * t), targetScore));
  });
  RunUtil::RunAfter(this, HomeDelay, [this] {
    if (objHome) objHome->SetActive(true);
  });
}

void EndGameScreen::Home() {
  IUiControl* ui = UiControl::Instance();
  if (!ui) return;
  ui->FadeOutFadeIn([ui] {
    if (GameController* controller = GameController::Instance()) {
      controller->LoadScene("Play", nullptr);
    } else {
      engine::Log::Error("Can't not GetComponent: GameController");
    }
    // Runs even when no controller was found, so the player still leaves this screen.
    ui->SwitchScreenImmediately<StageScreen>({});
  });
}
