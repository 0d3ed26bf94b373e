// The end-of-game screen: the banner, the counted score, the button to go on.
#include "content/UiBuilder.h"
#include "content/screens/MenuLook.h"
#include "content/screens/MenuTemplatesInternal.h"
#include "engine/core/Handle.h"
#include "game/screens/EndGameScreen.h"
#include "ui/elements/CustomButton.h"
#include "ui/elements/ObjectSwitcher.h"

namespace content::menu {
namespace {

// Builds the whole object tree for the end of a run in one pass and hands the parts needed later
// to the EndGameScreen on the root. Both result banners are made up front and given to an
// ObjectSwitcher, so showing a result means choosing between finished objects. Siblings added
// later are drawn over earlier ones, so the order of the calls is also the layering.
constexpr glm::vec2 kBanner{900.0f, 240.0f};
constexpr glm::vec2 kScorePanel{780.0f, 440.0f};
constexpr glm::vec2 kHomeButton{600.0f, 190.0f};

// A ribbon: a wide face over two darker tails at its ends, the word over it.
engine::SceneObject& AddBanner(engine::SceneObject& root, const char* name, const char* word, const glm::vec4& face,
                               const glm::vec4& rim) {
  engine::SceneObject& banner = AddRect(name, root, kCentre, {0, 420}, kBanner)->sceneObject();
  // Tails come before the face so that it covers their inner ends. They are centred at ±400 and
  // 150 wide, so the right one runs from 325 to 475, while the 760-wide face ends at 380 and
  // leaves 95 showing.
  for (float side : {-1.0f, 1.0f}) {
    AddImage("Tail", banner, kCentre, {side * (kBanner.x * 0.5f - 50), -45}, {150, 160}, rim, 30)
        ->SetRaycastTarget(false);
  }
  AddImage("Face", banner, kCentre, {0, 0}, {kBanner.x - 140, kBanner.y}, face, 48)->SetRaycastTarget(false);
  AddImage("Shine", banner, kTop, {0, -16}, {kBanner.x - 240, 30}, {1, 1, 1, 0.16f}, 15)->SetRaycastTarget(false);
  AddShadowText("Word", banner, kCentre, {0, -4}, kBanner, word, 118, colors::kWhite);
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
  // Three gold medals over the winning banner, the middle one raised.
  for (int i = -1; i <= 1; ++i) {
    const float d = i == 0 ? 130.0f : 100.0f;
    const glm::vec2 at{static_cast<float>(i) * 160.0f, i == 0 ? 175.0f : 130.0f};
    AddDisc("Medal", win, kTop, at, d, colors::kGold)->SetRaycastTarget(false);
    // The drop keeps the inner disc concentric, since 0.14 is half of 1 - 0.72: for the middle
    // medal, d = 130 gives a 93.6 disc set 18.2 lower, with 18.2 of rim all round.
    AddDisc("MedalFace", win, kTop, at - glm::vec2(0, d * 0.14f), d * 0.72f, {1.0f, 0.9f, 0.5f, 1.0f})
        ->SetRaycastTarget(false);
  }
  engine::SceneObject& lose = AddBanner(root, EndGameScreen::LoseName, "YOU LOSE", colors::kLose, colors::kLoseDeep);
  auto* switcher = root.AddComponent<ObjectSwitcher>();
  // Win is entry 0 and lose entry 1; code that picks by position depends on this order.
  switcher->listObject = {&win, &lose};
  screen->winLoseSwitcher = switcher;

  engine::SceneObject& panel =
      AddImage("ScorePanel", root, kCentre, {0, -20}, kScorePanel, colors::kPanel, 56)->sceneObject();
  AddText("ScoreLabel", panel, kTop, {0, -50}, {kScorePanel.x, 80}, "SCORE", kBodySize + 6, colors::kSoftWhite);
  screen->txtScore = AddText("Score", panel, kCentre, {0, -30}, {kScorePanel.x, 200}, "0/0", 150, colors::kWhite);

  auto* home = AddRoundButton("HomeButton", root, kCentre, {0, -480}, kHomeButton, "CONTINUE", kButtonTextSize + 4,
                              colors::kAccent, colors::kAccentDeep, [self] {
                                // The handle is tested at each press, so a press without a live
                                // screen does nothing.
                                if (self) self->Home();
                              });
  home->isDefault = true;
  screen->objHome = &home->sceneObject();
}

}  // namespace content::menu
