// The loading screen, the home screen and the rate question.
#include "content/UiBuilder.h"
#include "content/screens/MenuLook.h"
#include "content/screens/MenuTemplatesInternal.h"
#include "engine/core/Handle.h"
#include "game/screens/ConfirmRatePopup.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LoadingCue.h"
#include "game/screens/LoadingScreen.h"
#include "gameplay/decor/ScaleOnEnable.h"
#include "ui/elements/CustomButton.h"

namespace content::menu {
namespace {

constexpr float kPlayDiameter = 440.0f;
constexpr glm::vec2 kRateSize{420.0f, 170.0f};
constexpr glm::vec2 kRatePanel{920.0f, 700.0f};
constexpr glm::vec2 kPopupButton{360.0f, 160.0f};

// The game's name, with a road stripe under it: shared by the loading and home screens.
void AddTitle(engine::SceneObject& root, float fromTop) {
  // fromTop is a positive distance down from the top edge, negated because y grows upward. The
  // stripe sits 190 lower: 330 on the home screen puts it at -520, clear of the tagline at -600.
  AddShadowText("Title", root, kTop, {0, -fromTop}, {1000, 200}, "CURVEWAY", kTitleSize, colors::kWhite);
  // A dashed centre line, as on the road.
  engine::SceneObject& stripe = AddRect("Stripe", root, kTop, {0, -fromTop - 190}, {660, 22})->sceneObject();
  // Dashes are placed from the stripe's left end, 140 apart and 100 long, leaving gaps of 40. The
  // last ends at 4 * 140 + 100 = 660, the stripe's full width, so a change to one number needs the
  // others changed too.
  for (int i = 0; i < 5; ++i) {
    AddImage("Dash", stripe, {0.0f, 0.5f}, {static_cast<float>(i) * 140.0f, 0}, {100, 22}, colors::kAccent, 11)
        ->SetRaycastTarget(false);
  }
}

}  // namespace

void BuildLoadingScreen(engine::SceneObject& root) {
  Stretch(root);
  auto* screen = root.AddComponent<LoadingScreen>();
  Stretch(AddImage("Background", root, kCentre, {0, 0}, {0, 0}, colors::kNight)->sceneObject());
  AddTopGlow(root, 900, colors::kNightBand);
  AddTitle(root, 620);
  // Wide enough for the sentence that replaces it if start-up stops; it wraps below, where the
  // progress cue was.
  screen->txtLoading = AddText("Loading", root, kCentre, {0, -260}, {960, 80}, "LOADING", kBodySize,
                               colors::kSoftWhite);
  engine::SceneObject& dots = AddRect("Progress", root, kCentre, {0, -360}, {300, 60})->sceneObject();
  screen->progress = &dots;
  for (int i = 0; i < 3; ++i) {
    AddDisc("Dot", dots, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 100.0f, 0}, 46, colors::kAccent)
        ->SetRaycastTarget(false);
  }
  dots.AddComponent<LoadingCue>();
}

void BuildHomeScreen(engine::SceneObject& root) {
  Stretch(root);
  auto* screen = root.AddComponent<HomeScreen>();
  engine::Handle<HomeScreen> self(screen);
  // A veil over the 3D road behind, darker at the top where the title stands.
  auto* veil = AddImage("Veil", root, kCentre, {0, 0}, {0, 0}, colors::kSkyVeil);
  Stretch(veil->sceneObject());
  veil->SetRaycastTarget(false);
  AddTopGlow(root, 1000, colors::kNight);
  AddTitle(root, 330);
  AddShadowText("Tagline", root, kTop, {0, -600}, {1000, 80}, "Steer. Collect. Survive.", kBodySize,
                colors::kSoftWhite);

  // A soft halo behind the play button makes it the obvious first touch.
  AddDisc("PlayHalo", root, kCentre, {0, -40}, kPlayDiameter + 90, {1, 1, 1, 0.12f})->SetRaycastTarget(false);
  CustomButton* play = AddRoundButton("PlayButton", root, kCentre, {0, -40}, {kPlayDiameter, kPlayDiameter}, "PLAY",
                                      110, colors::kAccent, colors::kAccentDeep, [self] {
                                        if (self) self->Play();
                                      });
  play->isDefault = true;
  CustomButton* rate = AddRoundButton("RateButton", root, kBottom, {0, 300}, kRateSize, "RATE", kButtonTextSize,
                                      colors::kSecondary, colors::kSecondaryDeep, [self] {
                                        if (self) self->Rate();
                                      });
  // Each pops in as the entrance shows it.
  play->sceneObject().AddComponent<ScaleOnEnable>();
  rate->sceneObject().AddComponent<ScaleOnEnable>();
  screen->playButton = &play->sceneObject();
  screen->objRate = &rate->sceneObject();
}

void BuildConfirmRatePopup(engine::SceneObject& root) {
  Stretch(root);
  auto* popup = root.AddComponent<ConfirmRatePopup>();
  engine::Handle<Popup> self(popup);
  engine::SceneObject& panel = AddImage("Panel", root, kCentre, {0, 0}, kRatePanel, colors::kPanel, 56)->sceneObject();
  AddImage("Header", panel, kTop, {0, 0}, {kRatePanel.x, 190}, colors::kSecondary, 56)->SetRaycastTarget(false);
  AddImage("HeaderEdge", panel, kTop, {0, -130}, {kRatePanel.x, 60}, colors::kSecondary)->SetRaycastTarget(false);
  AddShadowText("Title", panel, kTop, {0, -45}, {kRatePanel.x - 80, 110}, "ENJOYING IT?", kHeadingSize, colors::kWhite);
  AddText("Message", panel, kTop, {0, -250}, {kRatePanel.x - 120, 260},
          "Give Curveway a rating on the store. It helps a lot!", 52, colors::kWhite);
  AddRoundButton("OkButton", panel, kBottom, {-200, 60}, kPopupButton, "RATE", kButtonTextSize, colors::kAccent,
                 colors::kAccentDeep, [self] {
                   if (Popup* p = self.get()) p->OnOk();
                 });
  AddRoundButton("CancelButton", panel, kBottom, {200, 60}, kPopupButton, "LATER", kButtonTextSize, colors::kLocked,
                 colors::kLockedDeep, [self] {
                   if (Popup* p = self.get()) p->OnCancel();
                 });
}

}  // namespace content::menu
