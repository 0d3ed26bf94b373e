// Constants of the UI controller: the fade time and the quit question.
#pragma once

class UiConfig {
 public:
  UiConfig() = delete;
  static constexpr float FadeTime = 0.6f;  // seconds, each half of a faded switch
  static constexpr const char* QuitTitle = "QUIT";
  static constexpr const char* QuitMessage = "Do you want to quit?";
};
