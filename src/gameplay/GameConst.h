// Scene tags and the recycle line shared by the car, the waves and the rocket.
#pragma once

class GameConst {
 public:
  static constexpr const char* TAG_COIN = "Coin";
  static constexpr const char* TAG_ROCKET = "Rocket";
  // Enemies and coins whose world z falls below this are hidden for reuse.
  static constexpr float STOP_POSITION_Z = -10.0f;
};
