/*
 * Builds the two full-screen overlays out of scene objects and hands back handles to the parts a
 * caller has to reach later. Both builders open a construction bracket on the current engine, make
 * a root with BuildRoot, add a panel and a close button, then end the bracket before returning.
 * Nothing here keeps time or state: the caller drives the countdown text, shows or hides the ad's
 * close button, and destroys the root, which otherwise outlives scene changes.
 */
#include "ad_network/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectBuilders.h"

namespace ad_network {
namespace {

using engine::AddImage;
using engine::AddText;

// Over the game's own UI canvases, which stay in the low hundreds.
constexpr int kAdSortingOrder = 30000;
// One above the ad's order, so a suite opened while an ad is on screen lies over it.
constexpr int kTestSuiteSortingOrder = 30001;

constexpr glm::vec4 kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
constexpr glm::vec4 kRewardedPanel{0.45f, 0.27f, 0.78f, 1.0f};
constexpr glm::vec4 kInterstitialPanel{0.09f, 0.52f, 0.58f, 1.0f};
constexpr glm::vec4 kSuitePanel{0.16f, 0.19f, 0.25f, 1.0f};
constexpr glm::vec4 kBadge{1.0f, 0.80f, 0.12f, 1.0f};
constexpr glm::vec4 kBadgeText{0.10f, 0.08f, 0.02f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSoft{0.88f, 0.90f, 0.95f, 1.0f};
constexpr glm::vec4 kCloseFace{0.0f, 0.0f, 0.0f, 0.65f};

// The canvas and an opaque backdrop that takes every touch, so nothing under the ad reacts.
engine::SceneObject* BuildRoot(const char* name, int sortingOrder) {
  auto* root = engine::SceneObject::Create(name);
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  root->SetSurvivesSceneLoads();
  auto* backdrop = engine::SceneObject::Create("Backdrop", &root->transform());
  engine::Stretch(*backdrop);
  backdrop->AddComponent<engine::Image>()->SetColor(kBackdrop);
  return root;
}

// Face, label and click handling all hang on one scene object, so the caller switches the whole
// button on or off through the returned transform. The callback is moved into the listener and
// lives there.
engine::RectTransform* AddCloseButton(engine::SceneObject& root, std::function<void()> onClose) {
  engine::Image* face = AddImage("CloseButton", root, {1, 1}, {-40, -40}, {160, 160}, kCloseFace, 80);
  engine::SceneObject& o = face->sceneObject();
  AddText("Label", o, {0.5f, 0.5f}, {0, 0}, {160, 160}, "\xC3\x97", 110, kWhite)->SetWrap(false);
  o.AddComponent<engine::Button>()->onClick.AddListener(std::move(onClose));
  return face->rectTransform();
}

}  // namespace

OverlayView BuildAdOverlay(AdFormat format, const std::string& unitId, std::function<void()> onClose) {
  engine::Engine& e = engine::Engine::Current();
  e.BeginConstruction();
  engine::SceneObject* root = BuildRoot("AdOverlay", kAdSortingOrder);
  // Picks colour and caption only; a format other than Rewarded gets the interstitial look.
  const bool rewarded = format == AdFormat::Rewarded;

  engine::Image* panel = AddImage("AdPanel", *root, {0.5f, 0.5f}, {0, -40}, {900, 1200},
                                  rewarded ? kRewardedPanel : kInterstitialPanel, 56);
  engine::SceneObject& p = panel->sceneObject();
  AddText("Title", p, {0.5f, 1}, {0, -120}, {820, 160}, "Simulated ad", 110, kWhite);
  AddText("Kind", p, {0.5f, 0.5f}, {0, 80}, {820, 120}, rewarded ? "Rewarded video" : "Interstitial", 70, kWhite);
  AddText("Unit", p, {0.5f, 0.5f}, {0, -60}, {820, 100}, unitId, 40, kSoft);
  AddText("Note", p, {0.5f, 0}, {0, 100}, {820, 120}, "Nothing leaves this machine", 40, kSoft);

  // The mark that tells an ad from the game at a glance.
  engine::Image* badge = AddImage("AdBadge", *root, {0, 1}, {40, -50}, {170, 110}, kBadge, 18);
  AddText("Label", badge->sceneObject(), {0.5f, 0.5f}, {0, 0}, {170, 110}, "Ad", 70, kBadgeText)->SetWrap(false);

  OverlayView view;
  view.root = root;
  // Starts empty; SimulatedNetwork::AdvanceShowingAd writes the first number through this handle.
  view.countdown = AddText("Countdown", *root, {0.5f, 1}, {0, -60}, {640, 110}, "", 60, kWhite);
  view.closeButton = AddCloseButton(*root, std::move(onClose));
  // Inactive until the closing rule is met. AdvanceShowingAd compares this flag with the rule on
  // each step and flips it when they differ.
  view.closeButton->sceneObject().SetActive(false);
  e.EndConstruction();
  return view;
}

OverlayView BuildTestSuiteOverlay(const std::vector<std::string>& lines, std::function<void()> onClose) {
  engine::Engine& e = engine::Engine::Current();
  e.BeginConstruction();
  engine::SceneObject* root = BuildRoot("AdTestSuite", kTestSuiteSortingOrder);
  engine::Image* panel = AddImage("SuitePanel", *root, {0.5f, 0.5f}, {0, -60}, {980, 1600}, kSuitePanel, 40);
  engine::SceneObject& p = panel->sceneObject();
  AddText("Title", p, {0.5f, 1}, {0, -40}, {900, 130}, "Ad test suite", 90, kWhite);
  std::string body;
  // Each entry ends with its own line break, so an empty entry shows as a blank line: "a", "", "b"
  // becomes "a\n\nb\n".
  for (const std::string& line : lines) body += line + "\n";
  AddText("Lines", p, {0.5f, 1}, {0, -200}, {900, 1350}, std::move(body), 40, kSoft, engine::TextAnchor::UpperLeft);
  // The countdown handle is left unset, as the suite has no timer, and the close button stays
  // active from the start.
  OverlayView view;
  view.root = root;
  view.closeButton = AddCloseButton(*root, std::move(onClose));
  e.EndConstruction();
  return view;
}

}  // namespace ad_network
