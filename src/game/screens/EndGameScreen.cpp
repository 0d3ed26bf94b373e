#include "game/screens/EndGameScreen.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "game/screens/StageScreen.h"
#include "gameplay/app/GameController.h"
#include "timing/RunUtil.h"
#include "ui/UiControl.h"

namespace {

bool ReadInt(const UiObject::Parameters& param, size_t index, int& out) {
  if (index >= param.size()) return false;
  if (const int* value = std::any_cast<int>(&param[index])) {
    out = *value;
    return true;
  }
  return false;
}

std::string ScoreText(int score, int targetScore) { return std::to_string(score) + "/" + std::to_string(targetScore); }

}  // namespace

void EndGameScreen::OnShow(const Parameters& param) {
  int score = 0;
  int targetScore = 0;
  const bool known = ReadInt(param, 0, score) && ReadInt(param, 1, targetScore);
  if (!known) {
    // Shown anyway, as a loss over nothing: the player still needs the way back.
    engine::Log::Error("EndGameScreen needs the score and the target score as two ints");
    score = targetScore = 0;
  }
  const bool won = known && score >= targetScore;
  if (winLoseSwitcher) winLoseSwitcher->Switch(won ? WinName : LoseName);
  if (objHome) objHome->SetActive(false);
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
    ui->SwitchScreenImmediately<StageScreen>({});
  });
}
