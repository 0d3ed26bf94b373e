// The UI controller: registration, switching with and without fades, popups and the back stack,
// the back key and the quit question, and touches through the event system.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "ad_network/AdNetwork.h"
#include "ad_network/InterstitialAd.h"
#include "content/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/core/Scenes.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/UiConfig.h"

using engine::SceneObject;

namespace {

// Drives the UI controller with small screens, popups and a plain UI object whose hooks append
// "name:event" to this one log, so tests can compare whole sequences of hooks. The fixture empties
// the log and registers the templates; most tests then call RegisterGame, show something, step
// frames and check the log, the visible objects, the fade layer or the back stack. Registration
// itself logs the create hooks, so a test that compares an exact sequence of later hooks clears
// the log first.
std::vector<std::string> g_log;

// A screen or popup that records its hooks.
template <class Base>
class Recording : public Base {
 public:
  void OnCreate() override { g_log.push_back(name() + ":create"); }
  void OnShow(const UiObject::Parameters& p) override {
    // The first parameter, if there is one, must be a std::string, as any_cast throws for any
    // other type. Showing HomeTest with "first" logs "HomeTest:show first".
    g_log.push_back(name() + ":show" + (p.empty() ? "" : " " + std::any_cast<std::string>(p[0])));
    // Sampled inside the hook, so a test can tell afterwards whether the object was already active
    // when the hook ran.
    shownActive = this->sceneObject().activeInHierarchy();
  }
  void OnHide() override {
    g_log.push_back(name() + ":hide");
    hiddenActive = this->sceneObject().activeInHierarchy();
  }
  std::string name() const { return this->sceneObject().name(); }
  bool shownActive = false, hiddenActive = false;
};

class HomeTest : public Recording<UiScreen> {
 public:
  UI_CLASS_NAME(HomeTest)
};
class StageTest : public Recording<UiScreen> {
 public:
  UI_CLASS_NAME(StageTest)
};
class RunTest : public Recording<UiScreen> {
 public:
  UI_CLASS_NAME(RunTest)
};
class FirstPopup : public Recording<Popup> {
 public:
  UI_CLASS_NAME(FirstPopup)
};
class SecondPopup : public Recording<Popup> {
 public:
  UI_CLASS_NAME(SecondPopup)
};
class Badge : public Recording<UiObject> {
 public:
  UI_CLASS_NAME(Badge)
};
// Left out of every registration on purpose, to exercise the failed look-up.
class NeverRegistered : public UiScreen {
 public:
  UI_CLASS_NAME(NeverRegistered)
};

class UiControlFlows : public testsupport::UiTest {
 protected:
  UiControlFlows() {
    g_log.clear();
    engine::Templates::Register("Screen/HomeTest", [](SceneObject& root) {
      content::Stretch(root);
      root.AddComponent<HomeTest>();
      // A button low on the screen, below where popups stand, to see what a blocking layer stops.
      content::AddImage("Play", root, {0.5f, 0.1f}, {0, 0}, {600, 200}, {1, 1, 1, 1})
          ->sceneObject()
          .AddComponent<engine::Button>()
          ->onClick.AddListener([] { g_log.push_back("play clicked"); });
    });
    engine::Templates::Register("Screen/StageTest", [](SceneObject& root) {
      content::Stretch(root);
      root.AddComponent<StageTest>();
    });
    engine::Templates::Register("Screen/RunTest", [](SceneObject& root) {
      content::Stretch(root);
      root.AddComponent<RunTest>();
    });
    for (const char* path : {"Popup/FirstPopup", "Popup/SecondPopup"}) {
      // The path is captured by value because the loop variable is gone by the time the template
      // may run; the literal it points to lives on.
      engine::Templates::Register(path, [path](SceneObject& root) {
        content::Stretch(root);
        if (std::string(path) == "Popup/FirstPopup") {
          root.AddComponent<FirstPopup>();
        } else {
          root.AddComponent<SecondPopup>();
        }
      });
    }
    engine::Templates::Register("UiObject/Badge", [](SceneObject& root) { root.AddComponent<Badge>(); });
  }
  // StageTest gets HomeTest as its back screen while HomeTest gets none, so the back key switches
  // screens from the first and asks to quit from the second. RunTest is left to the one test that
  // needs it.
  void RegisterGame() {
    ui().RegistScreen<HomeTest>();
    ui().RegistScreen<StageTest>();
    ui().RegistPopup<FirstPopup>();
    ui().RegistPopup<SecondPopup>();
    ui().RegistBackScreen<StageTest, HomeTest>();
  }
  // Searches both popup roots, since the game's own popups and the common ones hang under
  // different parents. An unknown name throws, which ends the test at once.
  Popup& PopupOf(const UiClass& type) {
    for (auto* root : {control().popupRoot.get(), control().commonPopupRoot.get()}) {
      if (auto* o = root->FindChild(type.name)) return *dynamic_cast<Popup*>(type.find(*o));
    }
    throw std::runtime_error("no popup " + type.name);
  }
  void Back() {
    PressBack();
    Step();
  }
};

}  // namespace

TEST_F(UiControlFlows, TheFirstControllerIsTheInstanceAndALaterOneStaysInert) {
  EXPECT_EQ(UiControl::Instance(), static_cast<IUiControl*>(&control()));
  EXPECT_TRUE(control().sceneObject().survivesSceneLoads());
  EXPECT_TRUE(fadeVisible());
  EXPECT_FLOAT_EQ(fadeLayer().alpha(), 1.0f) << "the UI starts black";
  // Creating a second controller must not take over the instance, so the same pointer is expected
  // again below.
  auto* second = SceneObject::Create("Second")->AddComponent<UiControl>();
  EXPECT_EQ(UiControl::Instance(), static_cast<IUiControl*>(&control()));
  EXPECT_TRUE(second->IsAlive());
  // The common popups are registered under their class names, hidden.
  EXPECT_FALSE(Shown("ConfirmPopup"));
  EXPECT_FALSE(Shown("MessagePopup"));
  StepUntilClear();
  EXPECT_FALSE(fadeVisible());
}

TEST_F(UiControlFlows, RegistrationCreatesEachObjectOnceAndHidesIt) {
  RegisterGame();
  ui().RegistUiObject<Badge>();
  // The hooks run in the order of registration, and the exact list also shows that hiding a new
  // object at registration calls no OnHide.
  EXPECT_EQ(g_log, (std::vector<std::string>{"HomeTest:create", "StageTest:create", "FirstPopup:create",
                                             "SecondPopup:create", "Badge:create"}));
  for (const char* name : {"HomeTest", "StageTest", "FirstPopup", "SecondPopup", "Badge"}) EXPECT_FALSE(Shown(name));
  ui().RegistScreen<HomeTest>();  // a second registration keeps the first entry
  // Still five entries: the repeated registration did not create a second HomeTest.
  EXPECT_EQ(g_log.size(), 5u);
  EXPECT_TRUE(ui().GetScreen<HomeTest>());
}

TEST_F(UiControlFlows, UnregisteredClassesAreLoggedAndNothingMoreHappens) {
  testsupport::LogRecorder log;
  RegisterGame();
  ui().SwitchScreenImmediately<HomeTest>();
  ui().SwitchScreenImmediately<NeverRegistered>();
  EXPECT_TRUE(log.Contains("Please regist: NeverRegistered"));
  EXPECT_FALSE(Shown("HomeTest")) << "the previous screen is hidden before the look-up fails";
  EXPECT_FALSE(ui().GetScreen<NeverRegistered>());
  ui().HidePopup("Nobody", [] { g_log.push_back("hidden"); });
  EXPECT_TRUE(log.Contains("Please regist: Nobody"));
  EXPECT_EQ(control().backStackSize(), 0u);
  // The last entry is still the hide from the failed switch, so the callback given to HidePopup
  // never ran; it would have added "hidden".
  EXPECT_EQ(g_log.back(), "HomeTest:hide");
}

TEST_F(UiControlFlows, UiObjectWithoutItsComponentIsShownAndLogged) {
  testsupport::LogRecorder log;
  // Registering under the same path replaces the fixture's template with one that leaves the root
  // without a Badge component.
  engine::Templates::Register("UiObject/Badge", [](SceneObject&) {});
  ui().RegistUiObject<Badge>();
  ui().ShowUiObject<Badge>();
  EXPECT_TRUE(Shown("Badge"));
  EXPECT_TRUE(log.Contains("Can't not GetComponent: Badge"));
}

TEST_F(UiControlFlows, UiObjectsShowWithoutTheBlockingLayerAndHideWithTheirHook) {
  ui().RegistUiObject<Badge>();
  ui().ShowUiObject<Badge>();
  ui().HideUiObject<Badge>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Badge:create", "Badge:show", "Badge:hide"}));
  auto* badge = dynamic_cast<Badge*>(UiClass::Of<Badge>().find(*control().uiObjectRoot->FindChild("Badge")));
  EXPECT_TRUE(badge->shownActive);
  EXPECT_TRUE(badge->hiddenActive) << "OnHide runs before the holder is deactivated";
  EXPECT_FALSE(Shown("Badge"));
}

TEST_F(UiControlFlows, ImmediateSwitchHidesTheOldScreenThenShowsTheNewOneOnAnActiveObject) {
  RegisterGame();
  g_log.clear();
  ui().SwitchScreenImmediately<HomeTest>({std::string("first")});
  ui().SwitchScreenImmediately<StageTest>();
  // Switching to the screen already shown is not skipped: it is hidden and shown again with the
  // new parameters, as the last two log entries expect.
  ui().SwitchScreenImmediately<StageTest>({std::string("again")});
  EXPECT_EQ(g_log, (std::vector<std::string>{"HomeTest:show first", "HomeTest:hide", "StageTest:show", "StageTest:hide",
                                             "StageTest:show again"}));
  EXPECT_TRUE(ui().GetScreen<StageTest>()->shownActive);
  EXPECT_TRUE(Shown("StageTest"));
  EXPECT_FALSE(Shown("HomeTest"));
}

TEST_F(UiControlFlows, FadedSwitchesRunInRealTimeAtTimeScaleZero) {
  RegisterGame();
  StepUntilClear();
  // At time scale zero, game time stands still, so the fades below finish only if they run on real
  // time.
  engine().SetTimeScale(0);
  // No current screen: shown at once under full black, then the black clears.
  ui().SwitchScreen<HomeTest>();
  EXPECT_TRUE(Shown("HomeTest"));
  EXPECT_TRUE(fadeVisible());
  EXPECT_FLOAT_EQ(fadeLayer().alpha(), 1.0f);
  int frames = StepUntilClear();
  // The step count times the frame length must match FadeTime to within two and a half frames,
  // which leaves room for rounding to whole frames at either end.
  EXPECT_NEAR(frames * testsupport::kFrame30, UiConfig::FadeTime, 2.5f * testsupport::kFrame30);

  // With a current screen: it stays while the screen goes black, then the new one is shown.
  ui().SwitchScreen<StageTest>();
  // The fade to black starts from clear, so nothing jumps when the switch is requested.
  EXPECT_FLOAT_EQ(fadeLayer().alpha(), 0.0f);
  int toBlack = 0;
  // The cap of 60 steps turns a switch that never arrives into a failed check instead of an
  // endless loop.
  while (Shown("HomeTest") && toBlack < 60) {
    EXPECT_FALSE(Shown("StageTest"));
    Step();
    ++toBlack;
  }
  EXPECT_TRUE(Shown("StageTest"));
  // The screens are exchanged at full black, so the change itself is not seen.
  EXPECT_FLOAT_EQ(fadeLayer().alpha(), 1.0f);
  EXPECT_NEAR(toBlack * testsupport::kFrame30, UiConfig::FadeTime, 2.5f * testsupport::kFrame30);
  frames = StepUntilClear();
  EXPECT_NEAR(frames * testsupport::kFrame30, UiConfig::FadeTime, 2.5f * testsupport::kFrame30);
}

TEST_F(UiControlFlows, FadeOutAloneStaysBlackUntilAFadeIn) {
  StepUntilClear();
  bool done = false;
  ui().FadeOut([&] { done = true; });
  // Steps on well past the end of the fade, to show that the black stays and no fade-in follows by
  // itself.
  Step(60);
  EXPECT_TRUE(done);
  EXPECT_TRUE(fadeVisible());
  EXPECT_FLOAT_EQ(fadeLayer().alpha(), 1.0f);
  ui().FadeIn(nullptr);
  EXPECT_LT(StepUntilClear(), 60);
}

// The UI opens black and fading in; a fade-out started before that ends must win: the older
// fade-in neither writes the layer again nor switches it off when it ends.
TEST_F(UiControlFlows, AFadeOutStartedDuringTheOpeningFadeInEndsBlack) {
  // The length of one fade in whole frames, rounded down.
  const int opening = static_cast<int>(UiConfig::FadeTime / testsupport::kFrame30);
  // Interrupts the opening fade right after its start, halfway through and one frame before its
  // nominal end.
  for (int startAt : {1, opening / 2, opening - 1}) {
    SCOPED_TRACE(testing::Message() << "fade-out from frame " << startAt);
    ui().FadeIn(nullptr);  // the same opening fade for every case
    Step(startAt);
    ASSERT_TRUE(fadeVisible());
    ASSERT_GT(fadeLayer().alpha(), 0.0f) << "the fade-in is still under way";
    bool done = false;
    ui().FadeOut([&] { done = true; });
    float last = fadeLayer().alpha();
    // Stops as soon as the callback has run, or after twice the length of a fade if it never does.
    for (int frame = 0; frame < 2 * opening && !done; ++frame) {
      Step();
      EXPECT_TRUE(fadeVisible()) << "frame " << frame;
      // The black may only deepen. A drop from one frame to the next would mean that the older
      // fade-in is still writing the layer.
      EXPECT_GE(fadeLayer().alpha(), last) << "frame " << frame;
      last = fadeLayer().alpha();
    }
    EXPECT_TRUE(done);
    // Waits two more fade lengths, long past the point where the older fade-in would have ended,
    // so a late switch-off by it would show up here.
    Step(2 * opening);
    EXPECT_TRUE(fadeVisible());
    EXPECT_FLOAT_EQ(fadeLayer().alpha(), 1.0f);
  }
}

TEST_F(UiControlFlows, AFadeGoesOnWhileAPopupOpens) {
  RegisterGame();
  StepUntilClear();
  ui().SwitchScreenImmediately<HomeTest>();
  ui().SwitchScreen<StageTest>();
  // Five frames in, the switch is still fading out and StageTest is not yet shown, so the popup
  // opens in the middle of it.
  Step(5);
  ui().ShowPopup<FirstPopup>();
  // These steps cover the rest of the fade to black, the exchange of screens and the fade back in;
  // the popup must neither stop nor delay them.
  Step(40);
  EXPECT_TRUE(Shown("StageTest"));
  EXPECT_FALSE(fadeVisible());
  EXPECT_TRUE(Shown("FirstPopup"));
}

TEST_F(UiControlFlows, BackKeyGoesToTheBackScreenWithAFade) {
  RegisterGame();
  ui().SwitchScreenImmediately<StageTest>();
  StepUntilClear();
  Back();
  EXPECT_TRUE(fadeVisible());
  EXPECT_TRUE(Shown("StageTest")) << "the fade out comes first";
  Step(60);
  EXPECT_TRUE(Shown("HomeTest"));
  EXPECT_FALSE(Shown("StageTest"));
  // The key press is used up by the switch and must not raise the quit question as well.
  EXPECT_FALSE(Shown("ConfirmPopup"));
}

// From a screen with a back screen into one without (stage selection into a run): while the
// screen goes black, neither the back key nor another faded switch may start a second switch
// that would land after the first, hiding the new screen while what it started runs on.
TEST_F(UiControlFlows, DuringAFadedSwitchTheBackKeyAndAnotherSwitchAreDropped) {
  RegisterGame();
  ui().RegistScreen<RunTest>();
  // Each interruption takes a different way into the controller: the key, a faded screen switch,
  // and a bare fade with an action in the middle.
  const struct {
    const char* name;
    std::function<void()> interrupt;
  } cases[] = {
      {"back key", [this] { PressBack(); }},
      {"switch to the back screen", [this] { ui().SwitchScreen<HomeTest>(); }},
      {"faded step of its own", [this] { ui().FadeOutFadeIn([] { g_log.push_back("second step"); }); }},
  };
  for (const auto& c : cases) {
    // Frame 0 interrupts before a single step has run, so the switch must count as under way from
    // the moment it is requested.
    for (int frame : {0, 1, 10}) {
      SCOPED_TRACE(testing::Message() << c.name << " at frame " << frame);
      // Every pass but the first starts from RunTest, where the previous one ended; the immediate
      // switch brings StageTest back.
      ui().SwitchScreenImmediately<StageTest>();
      StepUntilClear();
      // Cleared only now, so that the log holds nothing but what the faded switch and the
      // interruption cause.
      g_log.clear();
      ui().SwitchScreen<RunTest>();
      Step(frame);
      ASSERT_TRUE(Shown("StageTest")) << "still fading out";
      c.interrupt();
      // Long enough for a second switch, had it been queued or run alongside, to finish and leave
      // its mark in the log.
      Step(90);
      // The exact list shows the interruption was dropped, not postponed: no HomeTest hook and no
      // "second step" may appear, even late.
      EXPECT_EQ(g_log, (std::vector<std::string>{"StageTest:hide", "RunTest:show"}));
      EXPECT_TRUE(Shown("RunTest"));
      EXPECT_FALSE(Shown("HomeTest"));
      EXPECT_FALSE(Shown("ConfirmPopup"));
      EXPECT_FALSE(fadeVisible());
    }
  }
  // Once the new screen is in, switching works again.
  ui().SwitchScreen<HomeTest>();
  Step(90);
  EXPECT_TRUE(Shown("HomeTest"));
}

TEST_F(UiControlFlows, BackKeyLeavesTheGameAloneWhileAnAdIsOnScreen) {
  RegisterGame();
  ui().SwitchScreenImmediately<StageTest>();
  StepUntilClear();
  ad_network::AdUnitSettings unit;
  unit.format = ad_network::AdFormat::Interstitial;
  // With no latency the ad is loaded after a single step, as asserted below.
  unit.latency = 0;
  ad_network::SetAdUnit("interstitial", unit);
  auto ad = ad_network::InterstitialAd::Create("interstitial");
  ad->LoadAd({});
  Step();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  Step();
  ASSERT_TRUE(ad_network::IsAdShowing());
  Back();
  // The back screen test completes its switch in the same 60 steps, so StageTest still being shown
  // means the key press was ignored.
  Step(60);
  EXPECT_TRUE(Shown("StageTest"));
  EXPECT_FALSE(Shown("HomeTest"));
  // The countdown is finished first so that the close request that follows is accepted.
  ad_network::FinishShowingAdCountdown();
  ASSERT_TRUE(ad_network::CloseShowingAd());
  Step();
  Back();
  Step(60);
  EXPECT_TRUE(Shown("HomeTest")) << "with the ad gone the back key works again";
}

TEST_F(UiControlFlows, BackKeyWithoutABackScreenAsksToQuitAndBackAgainOnlyCloses) {
  RegisterGame();
  ui().SwitchScreenImmediately<HomeTest>();
  Back();
  ASSERT_TRUE(Shown("ConfirmPopup"));
  // This reference is used for all the openings below, because showing the popup again reuses the
  // same object.
  auto& confirm = dynamic_cast<ConfirmPopup&>(PopupOf(UiClass::Of<ConfirmPopup>()));
  EXPECT_EQ(confirm.txtTitle->text(), UiConfig::QuitTitle);
  EXPECT_EQ(confirm.txtMessage->text(), UiConfig::QuitMessage);
  // An open popup keeps its closing action on the back stack. The next back press takes that
  // action instead of asking to quit a second time.
  EXPECT_EQ(control().backStackSize(), 1u);
  Back();
  EXPECT_FALSE(Shown("ConfirmPopup"));
  EXPECT_EQ(control().backStackSize(), 0u);
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_TRUE(Shown("HomeTest"));

  // Cancel by its button does the same.
  Back();
  confirm.OnCancel();
  EXPECT_FALSE(Shown("ConfirmPopup"));
  EXPECT_FALSE(engine().quitRequested());

  // The third opening is the only one answered with OK, and only that may request the quit; both
  // earlier ways of closing left it unset.
  Back();
  confirm.OnOk();
  EXPECT_FALSE(Shown("ConfirmPopup"));
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(UiControlFlows, BackClosesTheLastOpenedOfTwoPopupsAndRunsItsCancel) {
  RegisterGame();
  ui().SwitchScreenImmediately<HomeTest>();
  // Each opening adds its closing action to the stack, so the stack holds two, and back takes the
  // later one first.
  ui().ShowPopup<FirstPopup>(nullptr, [] { g_log.push_back("first cancelled"); }, {});
  ui().ShowPopup<SecondPopup>(nullptr, [] { g_log.push_back("second cancelled"); }, {});
  Back();
  EXPECT_FALSE(Shown("SecondPopup"));
  EXPECT_TRUE(Shown("FirstPopup"));
  EXPECT_EQ(g_log.back(), "second cancelled");
  Back();
  EXPECT_FALSE(Shown("FirstPopup"));
  EXPECT_EQ(g_log.back(), "first cancelled");
  EXPECT_EQ(control().backStackSize(), 0u);
}

TEST_F(UiControlFlows, OkHidesThePopupFirstThenRunsOnOkAndDropsItsClosingAction) {
  RegisterGame();
  bool hiddenWhenOkRan = false;
  // Looks at the popup from inside the OK action, which is the only place where the order of
  // hiding and running the action can be seen.
  ui().ShowPopup<FirstPopup>([&] { hiddenWhenOkRan = !Shown("FirstPopup"); }, [] { g_log.push_back("cancelled"); },
                             {std::string("p")});
  EXPECT_EQ(g_log.back(), "FirstPopup:show p");
  PopupOf(UiClass::Of<FirstPopup>()).OnOk();
  EXPECT_TRUE(hiddenWhenOkRan);
  // OK also takes the closing action off the stack; left there, it would use up the next back
  // press and run the cancel action.
  EXPECT_EQ(control().backStackSize(), 0u);
  EXPECT_EQ(g_log.back(), "FirstPopup:show p") << "hiding a popup calls no hook, and cancel did not run";

  // Opened without actions, OK and cancel only close it.
  ui().ShowPopup<FirstPopup>();
  // Neither action was given, so both buttons must cope with empty ones.
  PopupOf(UiClass::Of<FirstPopup>()).OnCancel();
  EXPECT_FALSE(Shown("FirstPopup"));
  ui().ShowPopup<FirstPopup>();
  PopupOf(UiClass::Of<FirstPopup>()).OnOk();
  EXPECT_FALSE(Shown("FirstPopup"));
  EXPECT_EQ(control().backStackSize(), 0u);
}

TEST_F(UiControlFlows, APopupOpenedTwiceKeepsTheActionsOfTheSecondOpening) {
  RegisterGame();
  std::vector<std::string> ok;
  ui().ShowPopup<FirstPopup>([&] { ok.push_back("one"); });
  ui().ShowPopup<FirstPopup>([&] { ok.push_back("two"); });
  // OnShow runs for each opening, even though the popup was already on screen the second time.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "FirstPopup:show"), 2);
  PopupOf(UiClass::Of<FirstPopup>()).OnOk();
  // The first opening's action is replaced, not queued: a single OK runs "two" alone.
  EXPECT_EQ(ok, (std::vector<std::string>{"two"}));
}

TEST_F(UiControlFlows, HidePopupLeavesItsClosingActionForTheBackKey) {
  RegisterGame();
  ui().SwitchScreenImmediately<HomeTest>();
  int cancels = 0;
  ui().ShowPopup<FirstPopup>(nullptr, [&] { ++cancels; }, {});
  bool hidden = false;
  ui().HidePopup("FirstPopup", [&] { hidden = true; });
  // No step lies between the call and this check, so the callback runs within HidePopup itself.
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(Shown("FirstPopup"));
  // Hiding by name does not count as cancelling: the closing action stays on the stack and the
  // cancel action has not run yet.
  EXPECT_EQ(control().backStackSize(), 1u);
  // HomeTest has no back screen, so this press would normally ask to quit; the action left on the
  // stack takes it instead and runs the cancel.
  Back();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(Shown("FirstPopup"));
  EXPECT_FALSE(Shown("ConfirmPopup")) << "the back key was used up by the left-over action";
}

TEST_F(UiControlFlows, MessagePopupShowsItsTextsAndAnEmptyTitle) {
  bool ok = false;
  ui().ShowMessagePopup("", "Video not available, please try again", [&] { ok = true; });
  auto& popup = dynamic_cast<MessagePopup&>(PopupOf(UiClass::Of<MessagePopup>()));
  EXPECT_EQ(popup.txtTitle->text(), "");
  EXPECT_EQ(popup.txtMessage->text(), "Video not available, please try again");
  popup.OnOk();
  EXPECT_TRUE(ok);
}

TEST_F(UiControlFlows, TapsReachTheTopMostButtonButNotOneUnderAPopupsBlockingLayer) {
  RegisterGame();
  ui().SwitchScreenImmediately<HomeTest>();
  StepUntilClear();
  // The centre of the Play button: its anchor (0.5, 0.1) on a 1080 × 1920 canvas gives x = 540 and
  // y = 192.
  Tap({540, 192});
  Step();
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.back(), "play clicked");

  bool confirmed = false;
  ui().ShowConfirmPopup("Title", "Message", [&] { confirmed = true; });
  Step();
  // Emptied so that any click getting through to Play would be the only entry; the common popups
  // write nothing to this log.
  g_log.clear();
  Tap({540, 192});  // the play button, now under the popup's blocking layer
  Step(10);
  EXPECT_TRUE(g_log.empty());
  // The popup's OK button: panel 920 × 680 centred, OK 360 × 150 at (-200, 50) from its bottom.
  Tap({540 - 200, 960 - 340 + 50 + 75});
  // The tap above lands on the centre of OK at (340, 745): the panel's bottom edge is at 960 - 340
  // = 620, the button starts 50 above it, and 75 is half its height.
  Step(10);
  EXPECT_TRUE(confirmed);
  EXPECT_FALSE(Shown("ConfirmPopup"));
  // The same tap as before must work again, which shows that the blocking layer went away together
  // with the popup.
  Tap({540, 192});
  Step();
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.back(), "play clicked");
}
