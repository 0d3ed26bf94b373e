// The gameplay scene "Play": camera, light, the player's car, the enemy, coin and rocket
// templates, the road chain, the skies, the bend, the spawner and the play controller.
#pragma once

#include <string>

namespace content {

// Template paths of the scene's pooled and repeated objects.
namespace play_templates {
inline const std::string kRocket = "Play/Rocket";
inline const std::string kCoin = "Play/Coin";
inline const std::string kRoadTile = "Play/RoadTile";
inline const std::string kEnemySaloon = "Play/Enemy/Saloon";
inline const std::string kEnemyVan = "Play/Enemy/Van";
inline const std::string kEnemySports = "Play/Enemy/Sports";
}  // namespace play_templates

// Registers the scene "Play" and its templates. Idempotent. The scene expects the start scene's
// UI controller (with PlayScreen registered) and audio manager to be there when a run starts.
void RegisterPlayScene();

}  // namespace content
