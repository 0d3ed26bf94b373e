// The looks of the Play scene's objects: mesh renderers on child objects of a given parent.
// Templates call these and add the colliders, bodies and behaviours themselves, so a look can
// change without touching what the object does.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace content {

enum class CarLook { Player, Saloon, Van, Sports };
enum class SkyLook { Day, Dusk, Night };

// Outer size of a car of this look (width, height, length), for its collider.
glm::vec3 CarSize(CarLook look);

void AddCarModel(engine::SceneObject& parent, CarLook look);
// points is 1, 2 or 5; any other value gets the 1-point look. The model is the look under its bob.
void AddCoinModel(engine::SceneObject& parent, int points);
// The parts of a coin model, for a coin that holds all three looks under one bob: the bob (a
// child floating up and down over `parent`), and one look without a bob of its own.
engine::SceneObject& AddCoinBob(engine::SceneObject& parent);
void AddCoinLook(engine::SceneObject& parent, int points);
void AddRocketModel(engine::SceneObject& parent);
// One road tile of the given length along z, centred on the parent's origin in x, starting at z 0.
void AddRoadTileModel(engine::SceneObject& parent, float length);
void AddSkyModel(engine::SceneObject& parent, SkyLook look);
// A burst of fire that plays once each time `exploded` turns true (read every frame) and is
// ready again when it turns false, for the wrecks of the car and the enemies.
void AddExplosionEffect(engine::SceneObject& parent, std::function<bool()> exploded);

}  // namespace content
