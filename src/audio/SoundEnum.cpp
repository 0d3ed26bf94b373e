/*
 * Turns a sound into its name; a value without one, such as 7, gives "7".
 */
#include "audio/SoundEnum.h"

std::string ToString(SoundEnum sound) {
  switch (sound) {
    case SoundEnum::Click: return "Click";
    case SoundEnum::GetCoin: return "GetCoin";
    case SoundEnum::Hit: return "Hit";
    case SoundEnum::Shoot: return "Shoot";
  }
  return std::to_string(static_cast<int>(sound));
}
