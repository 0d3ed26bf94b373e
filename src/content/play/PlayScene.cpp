/*
 * Builds the Play scene from two sets of functions: some fill a root object they are handed, as
 * templates for enemies, coins, rockets and road tiles, and the others create the scene's own
 * top-level objects. RegisterPlayScene gives both sets to the engine. The two meet only through
 * the paths in play_templates, which the road loop, the wave spawner and the play controller
 * receive as strings, so a path used here must also be registered here. Looks come from PlayModels
 * and numbers from PlayTuning.
 */
#include "content/play/PlayScene.h"

#include "content/play/PlayModels.h"
#include "content/play/PlayTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "gameplay/GameConst.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/car/CarTurn.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/CoinControl.h"
#include "gameplay/wave/EnemyControl.h"
#include "gameplay/wave/RocketControl.h"
#include "gameplay/wave/WaveControl.h"
#include "gameplay/world/CurvedControl.h"
#include "gameplay/world/PatternLoop.h"
#include "gameplay/world/RoadControl.h"
#include "gameplay/world/SkyControl.h"
#include "gameplay/world/UpdateCurvedVector.h"

namespace content {
namespace {

namespace tune = play_tuning;

engine::SceneObject& Child(const char* name, engine::SceneObject& parent) {
  return *engine::SceneObject::Create(name, &parent.transform());
}

// A solid box around a car of this look, standing on the ground.
engine::BoxCollider* AddCarCollider(engine::SceneObject& car, CarLook look) {
  const glm::vec3 size = CarSize(look);
  auto* box = car.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  // Half the height puts the bottom face at y 0 for every look: a van 2.2 high gets its centre at
  // 1.1.
  box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
  return box;
}

// With every axis frozen, physics cannot push or drop the car while it drives. The mass only
// matters once the constraints are lifted.
engine::Rigidbody* AddFrozenBody(engine::SceneObject& o) {
  auto* body = o.AddComponent<engine::Rigidbody>();
  body->SetMass(tune::kCarMass);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  return body;
}

void BuildEnemy(engine::SceneObject& root, CarLook look) {
  // The look faces the player: enemies come down the road toward the car.
  engine::SceneObject& body = Child("Body", root);
  // Only the child is turned, so the root keeps the scene's axes. The box added to the root still
  // fits, because it is centred in x and z and a half turn maps it onto itself.
  body.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  AddCarModel(body, look);
  AddFrozenBody(root);
  AddCarCollider(root, look);
  auto* enemy = root.AddComponent<EnemyControl>();
  // The effect keeps polling this condition, so it captures a handle that is tested before each
  // use. A raw pointer could dangle if the component went first.
  engine::Handle<EnemyControl> self(enemy);
  AddExplosionEffect(root, [self] { return self && self->IsExplosion(); });
}

// The tree is root, Spin, Bob, then one child per look. Tag, trigger and CoinControl stay on the
// root, so the trigger neither turns nor floats with the model.
void BuildCoin(engine::SceneObject& root) {
  root.SetTag(GameConst::TAG_COIN);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(tune::kCoinColliderSize);
  box->SetCenter(tune::kCoinColliderCenter);
  auto* coin = root.AddComponent<CoinControl>();
  engine::SceneObject& spin = Child("Spin", root);
  coin->coin = &spin;
  // One bob for the three looks: they float as one, and one of them shows at a time.
  engine::SceneObject& bob = AddCoinBob(spin);
  // This order fixes the indices of coinMeshes: 0 holds the 1-point renderers, 1 the 2-point and 2
  // the 5-point ones. Reordering it changes which look an index means.
  const int points[] = {1, 2, 5};
  for (int p : points) {
    engine::SceneObject& look = Child(p == 1 ? "One" : p == 2 ? "Two" : "Five", bob);
    AddCoinLook(look, p);
    // A fresh list for each look keeps its renderers apart from those of the other two.
    std::vector<engine::MeshRenderer*> renderers;
    look.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    coin->coinMeshes.emplace_back(renderers.begin(), renderers.end());
  }
}

// Split like the coin: the long trigger stays on the root, aligned with the flight, and only the
// model hangs under the spinning child.
void BuildRocket(engine::SceneObject& root) {
  root.SetTag(GameConst::TAG_ROCKET);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(tune::kRocketColliderSize);
  box->SetCenter(tune::kRocketColliderCenter);
  auto* rocket = root.AddComponent<RocketControl>();
  engine::SceneObject& spin = Child("Spin", root);
  rocket->rocket = &spin;
  AddRocketModel(spin);
}

void BuildRoadTile(engine::SceneObject& root) {
  // The look is centred on the tile's place, so the tile under the car reaches behind the
  // camera and the one swapped to the front joins its neighbour without a gap.
  engine::SceneObject& look = Child("Look", root);
  // The model starts at z 0 and is 20 long, so moving it back by 10 makes it cover -10 to 10.
  look.transform().SetLocalPosition({0.0f, 0.0f, -tune::kTileLength * 0.5f});
  AddRoadTileModel(look, tune::kTileLength);
  root.AddComponent<UpdateCurvedVector>();
}

void BuildCamera() {
  engine::SceneObject* o = engine::SceneObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition(tune::kCameraPosition);
  // From a height of 5.2, a pitch of 17 degrees meets a flat road about 17 units ahead, near z
  // 7.5.
  o->transform().SetEulerAngles({tune::kCameraPitch, 0.0f, 0.0f});
  auto* camera = o->AddComponent<engine::Camera>();
  camera->SetFieldOfView(tune::kCameraFov);
  camera->SetNearClipPlane(tune::kCameraNear);
  camera->SetFarClipPlane(tune::kCameraFar);
  camera->SetBackgroundColor(tune::kHorizon);
}

void BuildLight() {
  engine::SceneObject* o = engine::SceneObject::Create("Directional Light");
  o->transform().SetEulerAngles(tune::kLightAngles);
  auto* light = o->AddComponent<engine::Light>();
  light->SetColor(tune::kLightColor);
  light->SetIntensity(tune::kLightIntensity);
  // Ambient light is set on the shared renderer, not on this object, so it is not tied to the
  // light's lifetime.
  engine::Renderer::Get().SetAmbientColor(tune::kAmbient);
}

void BuildCar() {
  engine::SceneObject* car = engine::SceneObject::Create("Car");
  engine::SceneObject& body = Child("Body", *car);
  AddCarModel(body, CarLook::Player);
  AddFrozenBody(*car);
  AddCarCollider(*car, CarLook::Player);
  auto* turn = car->AddComponent<CarTurn>();
  // CarTurn gets the model child to rotate, so the collider on the root stays square to the road
  // while the car leans.
  turn->rotateTransform = &body;
  turn->turnAcceleration = tune::kTurnAcceleration;
  turn->maxTurnSpeed = tune::kMaxTurnSpeed;
  turn->maxX = tune::kMaxX;
  turn->maxRotation = tune::kMaxRotation;
  turn->rotateSpeed = tune::kRotateSpeed;
  auto* control = car->AddComponent<CarControl>();
  control->carTurn = turn;
  engine::Handle<CarControl> self(control);
  AddExplosionEffect(*car, [self] { return self && self->IsExploded(); });
}

// The box spans y -1.1 to -0.1 and z -20 to 40, which leaves a gap of 0.1 under a car standing at
// y 0.
void BuildGround() {
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize(tune::kGroundSize);
  box->SetCenter(tune::kGroundCenter);
}

void BuildRoad() {
  engine::SceneObject* road = engine::SceneObject::Create("Road");
  auto* loop = road->AddComponent<PatternLoop>();
  loop->patternTemplate = play_templates::kRoadTile;
  // The same constant sizes the tile model, so spacing and length agree; separate values would
  // leave gaps or overlaps. Twelve tiles of 20 make a chain of 240.
  loop->patternLength = tune::kTileLength;
  loop->patternCount = tune::kTileCount;
  road->AddComponent<RoadControl>()->patternLoop = loop;
}

void BuildSky() {
  engine::SceneObject* sky = engine::SceneObject::Create("Sky");
  auto* control = sky->AddComponent<SkyControl>();
  const SkyLook looks[] = {SkyLook::Day, SkyLook::Dusk, SkyLook::Night};
  const char* names[] = {"Day", "Dusk", "Night"};
  // The two arrays run in parallel and set the order of skyList: Day, Dusk, Night. A new sky needs
  // an entry in both and a higher loop bound.
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& variant = Child(names[i], *sky);
    AddSkyModel(variant, looks[i]);
    control->skyList.emplace_back(&variant);
  }
}

void BuildBend() {
  engine::SceneObject* o = engine::SceneObject::Create("Curved");
  auto* curved = o->AddComponent<CurvedControl>();
  // Sideways bend starts at 0, so the road begins straight and only falls away toward the horizon.
  curved->curVect = {0.0f, tune::kBendY, tune::kBendZ};
  curved->maxX = tune::kBendMaxX;
  curved->speedX = tune::kBendSpeedX;
}

void BuildWaves() {
  engine::SceneObject* o = engine::SceneObject::Create("Waves");
  // This lies far beyond the ground box, which ends at z 40. Enemies there have no floor under
  // them and rely on their frozen bodies to stay up.
  o->transform().SetPosition(tune::kSpawnerPosition);
  auto* waves = o->AddComponent<WaveControl>();
  waves->enemyTemplates = {play_templates::kEnemySaloon, play_templates::kEnemyVan, play_templates::kEnemySports};
  waves->coinTemplate = play_templates::kCoin;
}

void BuildPlayController() {
  engine::SceneObject* o = engine::SceneObject::Create("PlayController");
  o->AddComponent<PlayController>()->rocketTemplate = play_templates::kRocket;
}

// No step hands an object to another. Links made here stay within one object's tree or go through
// template paths.
void BuildScene() {
  BuildCamera();
  BuildLight();
  BuildSky();
  BuildGround();
  BuildBend();
  BuildRoad();
  BuildCar();
  BuildWaves();
  BuildPlayController();
}

}  // namespace

// A template builder receives only the root, so the enemy lambdas supply the look, and one
// BuildEnemy serves all three paths.
void RegisterPlayScene() {
  engine::Templates::Register(play_templates::kEnemySaloon,
                              [](engine::SceneObject& r) { BuildEnemy(r, CarLook::Saloon); });
  engine::Templates::Register(play_templates::kEnemyVan, [](engine::SceneObject& r) { BuildEnemy(r, CarLook::Van); });
  engine::Templates::Register(play_templates::kEnemySports,
                              [](engine::SceneObject& r) { BuildEnemy(r, CarLook::Sports); });
  engine::Templates::Register(play_templates::kCoin, BuildCoin);
  engine::Templates::Register(play_templates::kRocket, BuildRocket);
  engine::Templates::Register(play_templates::kRoadTile, BuildRoadTile);
  engine::Scenes::Register("Play", BuildScene);
}

}  // namespace content
