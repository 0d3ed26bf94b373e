// Every value the Play scene is tuned by, in one place: where things stand, how big they are,
// how the car steers, how far the road reaches and how the world bends.
#pragma once

#include <glm/glm.hpp>

namespace content::play_tuning {

// Camera: behind and above the car, looking down the road. The portrait window is narrow, so
// the camera stands far enough back that the car stays in the picture at either edge of its
// range (±2.5) and sits in the lower third.
constexpr glm::vec3 kCameraPosition{0.0f, 5.2f, -9.5f};
constexpr float kCameraPitch = 17.0f;  // degrees down
constexpr float kCameraFov = 62.0f;
constexpr float kCameraNear = 0.3f;
constexpr float kCameraFar = 600.0f;

// One warm directional light and a soft ambient term.
constexpr glm::vec3 kLightAngles{48.0f, -35.0f, 0.0f};
constexpr glm::vec3 kLightColor{1.0f, 0.95f, 0.85f};
constexpr float kLightIntensity = 1.0f;
constexpr glm::vec3 kAmbient{0.45f, 0.47f, 0.52f};
constexpr glm::vec4 kHorizon{0.78f, 0.86f, 0.95f, 1.0f};  // clear colour behind the skies

// Steering of the player's car (the class defaults, written out to tune them here).
constexpr float kTurnAcceleration = 10.0f;
constexpr float kMaxTurnSpeed = 5.0f;
constexpr float kMaxX = 2.5f;
constexpr float kMaxRotation = 8.0f;
constexpr float kRotateSpeed = 60.0f;
// A released wreck's mass; the blasts are impulses, so a light body flies visibly.
constexpr float kCarMass = 1.0f;

// The spawner: ahead of the car at x 0, so its lanes (−2.55, 0, 2.55) match the car's range.
constexpr glm::vec3 kSpawnerPosition{0.0f, 0.0f, 150.0f};

// Coins float a little and their trigger is generous, so a coin in the lane is collected.
constexpr glm::vec3 kCoinColliderSize{1.4f, 2.0f, 1.4f};
constexpr glm::vec3 kCoinColliderCenter{0.0f, 1.0f, 0.0f};

// The rocket's trigger is long along its flight: between two physics steps it and an oncoming
// enemy close by more than a car's length at top speed, and a short trigger could skip it.
constexpr glm::vec3 kRocketColliderSize{0.8f, 1.2f, 7.0f};
constexpr glm::vec3 kRocketColliderCenter{0.0f, 0.8f, 0.0f};

// Road: a chain long enough to reach the horizon.
constexpr float kTileLength = 20.0f;
constexpr int kTileCount = 12;

// Ground under the road around the car for wrecks to land on; its top sits just below the
// cars' wheels so driving cars never touch it, and it reaches no further than a wreck does, so
// the physics step does not test every car on the road against it.
constexpr glm::vec3 kGroundSize{30.0f, 1.0f, 60.0f};
constexpr glm::vec3 kGroundCenter{0.0f, -0.6f, 10.0f};

// The bend: x wanders within ±kBendMaxX at kBendSpeedX; the fixed y makes the world fall away
// toward the horizon (the shader grows the offset with the square of the distance).
constexpr float kBendMaxX = 10.0f;
constexpr float kBendSpeedX = 2.0f;
constexpr float kBendY = -4.0f;
constexpr float kBendZ = 0.0f;

}  // namespace content::play_tuning
