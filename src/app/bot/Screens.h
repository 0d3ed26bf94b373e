// What the bot reads of the menus: which screen or popup is up and where its buttons are.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

class ConfirmPopup;
class ConfirmRatePopup;
class EndGameScreen;
class HomeScreen;
class MessagePopup;
class PlayScreen;
class StageScreen;
class StartGamePopup;
class UiControl;

namespace bot {

// What is in front of the player, the topmost first.
enum class View {
  Nothing,     // the game is not up yet
  Fading,      // a fade through black: wait
  Message,     // a message popup: OK
  Question,    // the quit or rate question: cancel
  StartPopup,  // before a run: the video, then play
  Play,        // the run
  End,         // the end of a run
  Stage,       // stage selection
  Home,        // the main menu
  Loading,     // start-up
};

// Finds the game's UI objects once (they are made at start-up and live as long as the UI
// controller) and reads them every decision without allocating.
class Screens {
 public:
  View Look();

  // Where to tap for each view, or nothing while its button is not on screen (window pixels).
  std::optional<glm::vec2> MessageOk() const;
  std::optional<glm::vec2> QuestionCancel() const;
  std::optional<glm::vec2> StartVideo() const;
  std::optional<glm::vec2> StartPlay() const;
  std::optional<glm::vec2> EndHome() const;
  std::optional<glm::vec2> HomePlay() const;
  // Whether the end screen is up (under whatever covers it), and whether it shows "Win".
  bool EndShown() const;
  bool EndShowsWin() const;
  // The icon of the next stage, where it shows inside the page.
  std::optional<glm::vec2> NextStage() const;

  PlayScreen* playScreen() const { return play_.get(); }
  StageScreen* stageScreen() const { return stage_.get(); }

 private:
  bool Find();

  engine::Handle<UiControl> control_;
  engine::Handle<HomeScreen> home_;
  engine::Handle<StageScreen> stage_;
  engine::Handle<PlayScreen> play_;
  engine::Handle<EndGameScreen> end_;
  engine::Handle<engine::SceneObject> loading_;
  engine::Handle<StartGamePopup> startPopup_;
  engine::Handle<engine::SceneObject> startOk_;
  engine::Handle<MessagePopup> message_;
  engine::Handle<engine::SceneObject> messageOk_;
  engine::Handle<ConfirmPopup> confirm_;
  engine::Handle<engine::SceneObject> confirmCancel_;
  engine::Handle<ConfirmRatePopup> rate_;
  engine::Handle<engine::SceneObject> rateCancel_;
};

// The centre of an object's rectangle on screen, when it is shown.
std::optional<glm::vec2> TapPoint(const engine::SceneObject* object);

}  // namespace bot
