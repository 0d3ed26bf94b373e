// The bot's one finger: presses, drags and lifts through the same input the mouse feeds.
#pragma once

#include <glm/vec2.hpp>

namespace bot {

// Points are window pixels, origin lower left. Events reach the game in the next frame.
class Finger {
 public:
  void Press(glm::vec2 at);
  void MoveTo(glm::vec2 to);
  void Release();
  bool held() const { return held_; }
  glm::vec2 position() const { return position_; }

 private:
  bool held_ = false;
  glm::vec2 position_{0.0f};
};

}  // namespace bot
