// The game's sound effects, registered and played by this name.
#pragma once

#include <string>

// Values past Shoot are not named but may still be registered and played.
enum class SoundEnum : int { Click = 0, GetCoin = 1, Hit = 2, Shoot = 3 };

// "Hit" for Hit; the number for a value without a name.
std::string ToString(SoundEnum sound);
