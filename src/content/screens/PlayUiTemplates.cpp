/*
 * Builds the in-run screen and the popup shown before a run, then registers both builders under
 * the names they are requested by. Each builder adds its controller component to the root first,
 * creates the children, and stores in the controller those it will change or show later. Button
 * callbacks hold an engine::Handle instead of a bare pointer and resolve it at each press, so a
 * press does nothing once the controller is gone. On the play screen the creation order also
 * decides which object receives a touch.
 */
#include "content/screens/PlayUiTemplates.h"

#include <string>

#include "content/UiBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/Scenes.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StartGamePopup.h"
#include "gameplay/car/DragVector.h"
#include "gameplay/decor/SinMove.h"
#include "ui/elements/CustomButton.h"

namespace content {
namespace {

namespace play_colors {
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kScorePanel{0.05f, 0.07f, 0.12f, 0.55f};
constexpr glm::vec4 kPlus{1.0f, 0.86f, 0.25f, 1.0f};
constexpr glm::vec4 kSpeedUp{1.0f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kRocket{0.86f, 0.22f, 0.2f, 1.0f};
constexpr glm::vec4 kRocketRing{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kHintPanel{0.05f, 0.07f, 0.12f, 0.5f};
constexpr glm::vec4 kHand{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 kVideo{0.98f, 0.62f, 0.15f, 1.0f};
constexpr glm::vec4 kTarget{1.0f, 0.86f, 0.25f, 1.0f};
}  // namespace play_colors

// Anchors are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
// Positions are offsets from them, so top-anchored elements use a negative y to move inwards.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Adjusts the text after the button is made, as the AddButton calls here pass no font size. It
// finds the text by the child name "Label" and changes nothing, without any error, if that child
// or its Text is absent.
void SetLabelSize(CustomButton* button, float fontSize) {
  if (engine::SceneObject* label = button->sceneObject().FindChild("Label")) {
    if (auto* text = label->GetComponent<engine::Text>()) text->SetFontSize(fontSize);
  }
}

// The hint at the start of a run, above the car: a fingertip swinging between two arrows over
// "DRAG TO STEER", and the keys under it where there is a keyboard (PlayScreen).
engine::SceneObject& BuildHand(engine::SceneObject& root) {
  engine::SceneObject& hand =
      AddImage("Hand", root, kBottom, {0, 1000}, {800, 350}, play_colors::kHintPanel, 60.0f)->sceneObject();
  // The hint lies over the drag area, so it must let touches through or a drag begun on it would
  // not steer.
  hand.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto* tip = AddImage("Finger", hand, kTop, {0, -40}, {130, 130}, play_colors::kHand, 65.0f);
  tip->SetRaycastTarget(false);
  // The fingertip swings between the arrows, as a finger steering would.
  auto* swing = tip->sceneObject().AddComponent<SinMove>();
  // Only x is set, which keeps the swing level and inside the arrows at ±220.
  swing->maxMove = {130.0f, 0.0f, 0.0f};
  swing->angleSpeed = 4.0f;
  AddText("Left", hand, kTop, {-220, -50}, {160, 110}, "<", 110, play_colors::kHand);
  AddText("Right", hand, kTop, {220, -50}, {160, 110}, ">", 110, play_colors::kHand);
  // The two captions stack from the bottom edge: the keys line takes 25 to 85 and this one 85 to
  // 175. The fingertip ends 170 below the top of the 350-high panel, at 180, so the rows don't
  // collide.
  AddText("Label", hand, kBottom, {0, 85}, {720, 90}, "DRAG TO STEER", 60, ui_colors::kTitle);
  // With a keyboard (the desktop), the keys and a pad steer and fire too.
  AddText("Keys", hand, kBottom, {0, 25}, {760, 60}, "or arrow keys / A D, space fires", 40, ui_colors::kTitle);
  return hand;
}

void BuildPlayScreen(engine::SceneObject& root) {
  Stretch(root);
  auto* screen = root.AddComponent<PlayScreen>();
  engine::Handle<PlayScreen> self(screen);

  // First child, so everything else lies over it and the rocket button takes its own presses.
  engine::SceneObject* dragArea = engine::SceneObject::Create("DragArea", &root.transform());
  Stretch(*dragArea);
  // Fully transparent, yet its raycasts are not switched off as they are on the panels: the image
  // gives the area a surface to touch without showing anything.
  dragArea->AddComponent<engine::Image>()->SetColor(play_colors::kClear);
  screen->dragVector = dragArea->AddComponent<DragVector>();

  engine::SceneObject& scorePanel =
      AddImage("ScorePanel", root, kTop, {0, -60}, {560, 190}, play_colors::kScorePanel, 50.0f)->sceneObject();
  // Lets a drag that starts on the score reach the drag area beneath.
  scorePanel.GetComponent<engine::Image>()->SetRaycastTarget(false);
  screen->scoreText = AddText("Score", scorePanel, kCentre, {0, 0}, {540, 170}, "", 120, ui_colors::kTitle);
  screen->plusText = AddText("Plus", root, kTop, {0, -270}, {500, 130}, "", 96, play_colors::kPlus);
  screen->speedUp = AddText("SpeedUp", root, kCentre, {0, 260}, {1040, 220}, "", 140, play_colors::kSpeedUp);

  // A radius of half the side makes a circle: 150 for this 300 ring, 135 for the 270 button inside
  // it, leaving a 15-pixel border. The border takes no touches, so only the inner disc fires.
  auto* ring = AddImage("RocketButton", root, kBottomRight, {-50, 70}, {300, 300}, play_colors::kRocketRing, 150.0f);
  ring->SetRaycastTarget(false);
  CustomButton* rocket = AddButton("Fire", ring->sceneObject(), kCentre, {0, 0}, {270, 270}, "ROCKET",
                                   play_colors::kRocket, [self] {
                                     if (PlayScreen* s = self.get()) s->ShootOnClick();
                                   });
  rocket->GetComponent<engine::Image>()->SetCornerRadius(135.0f);
  SetLabelSize(rocket, 54);
  // The ring is stored, not the button, so hiding or showing it takes the button along.
  screen->rocketButton = &ring->sceneObject();

  screen->hand = &BuildHand(root);
  // The lookup depends on the child name given in BuildHand; rename both together.
  screen->keysHint = screen->hand->FindChild("Keys");
}

void BuildStartGamePopup(engine::SceneObject& root) {
  Stretch(root);
  auto* popup = root.AddComponent<StartGamePopup>();
  engine::Handle<StartGamePopup> self(popup);
  const glm::vec2 panelSize{920, 980};
  engine::SceneObject& panel =
      AddImage("Panel", root, kCentre, {0, 0}, panelSize, ui_colors::kPanel, 40.0f)->sceneObject();
  AddText("Title", panel, kTop, {0, -50}, {panelSize.x - 80, 110}, "TARGET SCORE", 76, ui_colors::kTitle);
  // Starts empty, since the target is known only when the popup is used; the popup fills it
  // through this pointer.
  popup->txtTargetScore = AddText("TargetScore", panel, kTop, {0, -170}, {panelSize.x - 80, 200}, "", 170,
                                  play_colors::kTarget);
  CustomButton* video = AddButton("VideoButton", panel, kTop, {0, -420}, {760, 170}, "+1 ROCKET (VIDEO)",
                                  play_colors::kVideo, [self] {
                                    if (StartGamePopup* p = self.get()) p->PlayVideo();
                                  });
  SetLabelSize(video, 56);
  popup->btnPlayVideo = &video->sceneObject();
  // The pair sits at ±200 with a width of 360, so each inner edge is 20 from the centre and the
  // gap is 40. Only PLAY is marked as the default button.
  AddButton("OkButton", panel, kBottom, {-200, 60}, {360, 170}, "PLAY", ui_colors::kOk, [self] {
    if (Popup* p = self.get()) p->OnOk();
  })->isDefault = true;
  AddButton("CancelButton", panel, kBottom, {200, 60}, {360, 170}, "CANCEL", ui_colors::kCancel, [self] {
    if (Popup* p = self.get()) p->OnCancel();
  });
}

}  // namespace

void RegisterPlayUiTemplates() {
  // This stores the builder without running it. The key comes from SimpleName, so it follows the
  // class, and registration must precede the first request for either template.
  engine::Templates::Register("Screen/" + std::string(PlayScreen::SimpleName()), BuildPlayScreen);
  engine::Templates::Register("Popup/" + std::string(StartGamePopup::SimpleName()), BuildStartGamePopup);
}

}  // namespace content
