// The end-of-game screen: the banner, the counted score, the button to go on.
#include "content/UiBuilder.h"
#include "content/screens/MenuLook.h"
#include "content/screens/MenuTemplatesInternal.h"
#include "engine/core/Handle.h"
#include "game/screens/EndGameScreen.h"
#include "ui/CustomButton.h"
#include "ui/ObjectSwitcher.h"

namespace content::menu {
namespace {

constexpr glm::vec2 kBanner{940.0f, 250.0f};
constexpr glm::vec2 kScorePanel{780.0f, 440.0f};
constexpr glm::vec2 kHomeButton{600.0f, 190.0f};

// A ribbon: a wide face over two darker tails at its ends, the word over it.
engine::SceneObject& AddBanner(engine::SceneObject& root, const char* name, const char* word,
                               const glm::vec4& face, const glm::vec4& rim) {
  engine::SceneObject& banner = AddRect(name, root, kCentre, {0, 420}, kBanner)->sceneObject();
  for (float side : {-1.0f, 1.0f}) {
    AddImage("Tail", banner, kCentre, {side * (kBanner.x * 0.5f - 40), -40}, {200, 170}, rim, 30)
        ->SetRaycastTarget(false);
  }
  AddImage("Face", banner, kCentre, {0, 0}, {kBanner.x - 120, kBanner.y}, face, 48)->SetRaycastTarget(false);
  AddImage("Shine", banner, kTop, {0, -22}, {kBanner.x - 220, 50}, {1, 1, 1, 0.18f}, 25)->SetRaycastTarget(false);
  AddShadowText("Word", banner, kCentre, {0, 0}, kBanner, word, 140, colors::kWhite);
  return banner;
}

}  // namespace

void BuildEndGameScreen(engine::SceneObject& root) {
  Stretch(root);
  auto* screen = root.AddComponent<EndGameScreen>();
  engine::Handle<EndGameScreen> self(screen);
  auto* dim = AddImage("Dim", root, kCentre, {0, 0}, {0, 0}, colors::kDim);
  Stretch(dim->sceneObject());

  engine::SceneObject& win = AddBanner(root, EndGameScreen::WinName, "YOU WIN!", colors::kDone, colors::kDoneDeep);
  // Stars over the winning banner: a row of gold discs.
  for (int i = -1; i <= 1; ++i) {
    AddDisc("Star", win, kTop, {static_cast<float>(i) * 150.0f, i == 0 ? 150.0f : 110.0f}, i == 0 ? 120.0f : 90.0f,
            colors::kGold)
        ->SetRaycastTarget(false);
  }
  engine::SceneObject& lose = AddBanner(root, EndGameScreen::LoseName, "YOU LOSE", colors::kLose, colors::kLoseDeep);
  auto* switcher = root.AddComponent<ObjectSwitcher>();
  switcher->listObject = {&win, &lose};
  screen->winLoseSwitcher = switcher;

  engine::SceneObject& panel =
      AddImage("ScorePanel", root, kCentre, {0, -20}, kScorePanel, colors::kPanel, 56)->sceneObject();
  AddText("ScoreLabel", panel, kTop, {0, -50}, {kScorePanel.x, 80}, "SCORE", kBodySize + 6, colors::kSoftWhite);
  screen->txtScore = AddText("Score", panel, kCentre, {0, -30}, {kScorePanel.x, 200}, "0/0", 150, colors::kWhite);

  auto* home = AddRoundButton("HomeButton", root, kCentre, {0, -480}, kHomeButton, "CONTINUE", kButtonTextSize + 4,
                              colors::kAccent, colors::kAccentDeep, [self] {
                                if (self) self->Home();
                              });
  screen->objHome = &home->sceneObject();
}

}  // namespace content::menu
