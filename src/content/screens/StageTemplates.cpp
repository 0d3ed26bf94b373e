// The stage screen and its numbered icon.
#include "content/UiBuilder.h"
#include "content/screens/MenuLook.h"
#include "content/screens/MenuTemplatesInternal.h"
#include "content/screens/MenuUiTemplates.h"
#include "engine/core/Handle.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/StageIcon.h"
#include "game/screens/StageScreen.h"
#include "gameplay/decor/SinScale.h"
#include "ui/elements/CustomButton.h"
#include "ui/elements/ListElement.h"
#include "ui/elements/ObjectSwitcher.h"

namespace content::menu {
namespace {

constexpr float kIcon = 176.0f;
constexpr glm::vec2 kIconSpacing{22.0f, 56.0f};
constexpr float kArrow = 150.0f;
constexpr float kGridTop = 560.0f;    // from the top of the screen
constexpr float kGridBottom = 90.0f;  // from the bottom

// One state of the icon: a disc with a darker rim, drawn under the number.
engine::SceneObject& AddIconState(engine::SceneObject& root, const char* name, const glm::vec4& face,
                                  const glm::vec4& rim, float ring = 0.0f) {
  engine::SceneObject& state = AddRect(name, root, kCentre, {0, 0}, {kIcon, kIcon})->sceneObject();
  if (ring > 0) AddDisc("Ring", state, kCentre, {0, 0}, ring, {1, 1, 1, 0.35f})->SetRaycastTarget(false);
  AddDisc("Rim", state, kTop, {0, 0}, kIcon, rim)->SetRaycastTarget(false);
  AddDisc("Face", state, kTop, {0, 0}, kIcon - 12, face)->SetRaycastTarget(false);
  return state;
}

}  // namespace

void BuildStageIcon(engine::SceneObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({kIcon, kIcon});
  auto* icon = root.AddComponent<StageIcon>();
  engine::Handle<StageIcon> self(icon);

  // The states, then the number over all of them, then the badges over the number.
  engine::SceneObject& completed = AddIconState(root, StageIcon::CompletedName, colors::kDone, colors::kDoneDeep);
  engine::SceneObject& next = AddIconState(root, StageIcon::NextName, colors::kAccent, colors::kAccentDeep, kIcon + 26);
  // The next stage beats gently, so the eye finds it first.
  auto* pulse = next.AddComponent<SinScale>();
  pulse->delta = 0.06f;
  pulse->angleSpeed = 5.0f;
  engine::SceneObject& lock = AddIconState(root, StageIcon::LockName, colors::kLocked, colors::kLockedDeep);

  icon->txtNumber = AddShadowText("Number", root, kCentre, {0, 6}, {kIcon, kIcon}, "", 72, colors::kWhite);

  // Badges over the number, each named after the state it belongs to, so it shows with it.
  engine::SceneObject& checkBadge = AddRect(StageIcon::CompletedName, root, {1, 1}, {10, 10}, {70, 70})->sceneObject();
  AddDisc("Disc", checkBadge, kCentre, {0, 0}, 70, colors::kWhite)->SetRaycastTarget(false);
  AddCheck(checkBadge, {0, 0}, 44, 11, colors::kDoneDeep);
  engine::SceneObject& lockBadge = AddRect(StageIcon::LockName, root, {1, 0}, {6, -6}, {74, 74})->sceneObject();
  AddDisc("Disc", lockBadge, kCentre, {0, 0}, 74, colors::kLockedDeep)->SetRaycastTarget(false);
  AddLock(lockBadge, {0, -2}, 46, colors::kSoftWhite, colors::kLockedDeep);

  // No default state: the screen sets every icon's data before it is first drawn, and a default
  // would undo that in the icon's first frame.
  auto* switcher = root.AddComponent<ObjectSwitcher>();
  switcher->listObject = {&completed, &checkBadge, &next, &lock, &lockBadge};
  icon->switcher = switcher;

  // The whole icon takes the touch.
  auto* hit = root.AddComponent<engine::Image>();
  hit->SetColor({0, 0, 0, 0});
  auto* button = root.AddComponent<CustomButton>();
  button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void BuildStageScreen(engine::SceneObject& root) {
  Stretch(root);
  auto* screen = root.AddComponent<StageScreen>();
  engine::Handle<StageScreen> self(screen);
  screen->iconPerStage = kIconPerStage;
  screen->iconPerRow = kIconPerRow;

  Stretch(AddImage("Background", root, kCentre, {0, 0}, {0, 0}, colors::kNight)->sceneObject());
  AddTopGlow(root, 700, colors::kNightBand);

  // Header: back, title.
  auto* back = AddRoundButton("BackButton", root, {0, 1}, {40, -50}, {kArrow, kArrow}, "", 0, colors::kSecondary,
                              colors::kSecondaryDeep, [self] {
                                if (self) self->Back();
                              });
  AddChevron(*back->sceneObject().FindChild("Face"), false, 62, 18, colors::kWhite);
  AddShadowText("Title", root, kTop, {40, -60}, {700, 130}, "STAGES", 100, colors::kWhite);

  // The group counter between its arrows.
  engine::SceneObject& groupBar = AddRect("GroupBar", root, kTop, {0, -260}, {900, 180})->sceneObject();
  AddImage("Plate", groupBar, kCentre, {0, 0}, {420, 130}, {0, 0, 0, 0.25f}, 65)->SetRaycastTarget(false);
  screen->txtStageGroup = AddText("GroupText", groupBar, kCentre, {0, 0}, {400, 130}, "1/1", kHeadingSize,
                                  colors::kWhite);
  auto* left = AddRoundButton("LeftButton", groupBar, {0, 0.5f}, {0, 0}, {kArrow, kArrow}, "", 0, colors::kAccent,
                              colors::kAccentDeep, [self] {
                                if (self) self->Left();
                              });
  auto* right = AddRoundButton("RightButton", groupBar, {1, 0.5f}, {0, 0}, {kArrow, kArrow}, "", 0, colors::kAccent,
                               colors::kAccentDeep, [self] {
                                 if (self) self->Right();
                               });
  AddChevron(*left->sceneObject().FindChild("Face"), false, 62, 18, colors::kWhite);
  AddChevron(*right->sceneObject().FindChild("Face"), true, 62, 18, colors::kWhite);
  screen->objLeft = &left->sceneObject();
  screen->objRight = &right->sceneObject();

  // The scrolling page of icons.
  engine::SceneObject& view = AddRect("ScrollView", root, kCentre, {0, 0}, {0, 0})->sceneObject();
  Stretch(view, {0, kGridBottom}, {0, -kGridTop});
  view.AddComponent<engine::RectMask>();
  auto* hitArea = view.AddComponent<engine::Image>();
  hitArea->SetColor({0, 0, 0, 0});
  engine::SceneObject& grid = AddRect("Grid", view, kTop, {0, 0}, {0, 0})->sceneObject();
  auto* gridRect = grid.GetComponent<engine::RectTransform>();
  gridRect->SetAnchorMin({0, 1});
  gridRect->SetAnchorMax({1, 1});
  gridRect->SetSizeDelta({0, 0});
  auto* layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {kIcon, kIcon};
  layout->spacing = kIconSpacing;
  layout->columns = kIconPerRow;
  layout->paddingTop = 40;
  layout->paddingBottom = 50;
  layout->fitHeight = true;
  auto* list = grid.AddComponent<ListElement>();
  list->elementTemplate = "Element/StageIcon";
  auto* scroll = view.AddComponent<engine::ScrollRect>();
  scroll->content = gridRect;
  screen->scrollRect = scroll;
  screen->listIcon = list;
}

}  // namespace content::menu
