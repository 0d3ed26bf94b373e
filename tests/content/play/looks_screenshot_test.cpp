// The looks under a real (hidden) window: a lineup of the cars, coins and rocket, and the road
// seen from the player's camera under each sky, saved as pictures under the build's looks/
// folder to be looked at, and checked for what must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "PlayFixture.h"
#include "RenderFixture.h"
#include "content/play/PlayModels.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "gameplay/world/CurvedControl.h"
#include "gameplay/world/SkyControl.h"
#include "gameplay/world/UpdateCurvedVector.h"

using engine::SceneObject;
using testsupport::Picture;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class LooksPicture : private testsupport::DriverLeakScope, public testsupport::EngineTest {
 protected:
  ~LooksPicture() override { engine_.reset(); }
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A picture test that cannot draw fails: run it under xvfb-run, as the test command does.
    ASSERT_TRUE(display && *display) << "no display: run under xvfb-run";
    engine::WindowConfig config;
    config.title = "curveway looks";
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    config.vsync = false;
    ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config));
    target = std::make_shared<engine::RenderTexture>(kWidth, kHeight);
    folder = testsupport::PictureFolder("looks");
  }

  // The player's camera: behind and above the car, looking down the road.
  engine::Camera* PlayerCamera(const glm::vec3& at = {0.0f, 3.5f, -6.5f}, float pitch = 11.0f) {
    auto* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({pitch, 0.0f, 0.0f});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(600.0f);
    camera->SetTargetTexture(target);
    auto* sun = SceneObject::Create("Directional Light");
    sun->transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    return camera;
  }

  SceneObject* Place(const char* name, const glm::vec3& at, float yaw = 0.0f) {
    auto* o = SceneObject::Create(name);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    return o;
  }
  void Bend(SceneObject& o) { o.AddComponent<UpdateCurvedVector>(); }

  void Road(int tiles = 12, float length = 20.0f) {
    for (int i = 0; i < tiles; ++i) {
      SceneObject* tile = Place("Tile", {0.0f, 0.0f, length * static_cast<float>(i) - length * 0.5f});
      content::AddRoadTileModel(*tile, length);
      Bend(*tile);
    }
  }
  SceneObject* Car(content::CarLook look, const glm::vec3& at, bool oncoming) {
    SceneObject* root = Place("Car", at);
    SceneObject* body = SceneObject::Create("Body", &root->transform());
    if (oncoming) body->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    content::AddCarModel(*body, look);
    Bend(*root);
    return root;
  }
  void Coin(int points, const glm::vec3& at) {
    SceneObject* root = Place("Coin", at, 30.0f);
    content::AddCoinModel(*root, points);
    Bend(*root);
  }
  void Sky(content::SkyLook look) { content::AddSkyModel(*SceneObject::Create("Sky"), look); }
  // The bend set once its controller has made its first random choice.
  void Curve(const glm::vec3& bend) {
    auto* curved = SceneObject::Create("Curved")->AddComponent<CurvedControl>();
    Step();
    curved->curVect = bend;
  }

  Picture Shoot(const std::string& name) {
    Step();
    const std::string file = folder + "/" + name + ".png";
    std::filesystem::remove(file);  // a picture left by an earlier run proves nothing
    engine::Renderer::Get().CaptureScreenshot(file, target);
    Step();
    engine::Renderer::Get().FlushScreenshots();
    EXPECT_TRUE(std::filesystem::exists(file));
    return testsupport::ReadTarget(target);
  }

  std::shared_ptr<engine::RenderTexture> target;
  std::string folder;  // where the pictures go
};

bool Near(glm::u8vec4 p, glm::vec3 c, int tolerance = 40) {
  return std::abs(p.r - c.r * 255.0f) < tolerance && std::abs(p.g - c.g * 255.0f) < tolerance &&
         std::abs(p.b - c.b * 255.0f) < tolerance;
}

// The lineup: the four cars parked side by side, seen from ahead and to the left, with the
// three coins and the rocket on the road in front of them.
TEST_F(LooksPicture, Lineup) {
  const glm::vec3 eye{-9.0f, 5.0f, -3.0f};
  PlayerCamera(eye, 15.0f)->transform().SetEulerAngles({15.0f, 45.0f, 0.0f});
  Sky(content::SkyLook::Day);
  Road(3);
  const glm::vec3 ahead = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
  const glm::vec3 across(ahead.z, 0.0f, -ahead.x);
  const glm::vec3 cars = glm::vec3(eye.x, 0.0f, eye.z) + ahead * 20.0f;
  const content::CarLook looks[] = {content::CarLook::Player, content::CarLook::Saloon, content::CarLook::Van,
                                    content::CarLook::Sports};
  for (int i = 0; i < 4; ++i) Car(looks[i], cars + across * (3.0f * (static_cast<float>(i) - 1.5f)), false);
  const glm::vec3 front = glm::vec3(eye.x, 0.0f, eye.z) + ahead * 10.5f;
  Coin(1, front - across * 2.0f - glm::vec3(0, 0.4f, 0));
  Coin(2, front - across * 0.4f - glm::vec3(0, 0.4f, 0));
  Coin(5, front + across * 1.5f - glm::vec3(0, 0.4f, 0));
  SceneObject* rocket = Place("Rocket", front + across * 2.9f + glm::vec3(0, -0.3f, 0), 60.0f);
  content::AddRocketModel(*rocket);
  Curve({0.0f, 0.0f, 0.0f});
  Picture p = Shoot("lineup");
  // The player's paint, the saloon's blue and the van's yellow all show.
  EXPECT_GT(p.Count([](glm::u8vec4 c) { return c.r > 180 && c.g < 110 && c.b < 70; }), 800);
  EXPECT_GT(p.Count([](glm::u8vec4 c) { return c.b > 150 && c.r < 90; }), 800);
  EXPECT_GT(p.Count([](glm::u8vec4 c) { return c.r > 180 && c.g > 140 && c.b < 80; }), 800);
}

struct SkyCase {
  const char* name;
  content::SkyLook look;
  glm::vec3 horizon;
};

void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.name; }

class RoadPicture : public LooksPicture, public ::testing::WithParamInterface<SkyCase> {};

// A moment of a run: the car in its lane, traffic and coins ahead, a rocket on its way, a wreck
// burning, the road bending away to the horizon.
TEST_P(RoadPicture, RunUnderTheSky) {
  const SkyCase& c = GetParam();
  engine::Camera* camera = PlayerCamera();
  Sky(c.look);
  Road();
  Car(content::CarLook::Player, {0.0f, 0.0f, 0.0f}, false);
  Car(content::CarLook::Saloon, {2.55f, 0.0f, 30.0f}, true);
  Car(content::CarLook::Van, {-2.55f, 0.0f, 55.0f}, true);
  Car(content::CarLook::Sports, {0.0f, 0.0f, 85.0f}, true);
  Coin(1, {0.0f, 0.0f, 16.0f});
  Coin(2, {2.55f, 0.0f, 60.0f});
  Coin(5, {-2.55f, 0.0f, 100.0f});
  SceneObject* rocket = Place("Rocket", {0.0f, 0.0f, 9.0f});
  content::AddRocketModel(*rocket);
  Bend(*rocket);
  SceneObject* wreck = Car(content::CarLook::Saloon, {-2.55f, 0.0f, 24.0f}, true);
  bool boom = false;
  content::AddExplosionEffect(*wreck, [&boom] { return boom; });
  Curve({-10.0f, -4.0f, 0.0f});
  boom = true;
  Step(8);  // a third of a second into the burst
  Picture p = Shoot(std::string("road_") + c.name);
  // The sky's horizon colour is the clear colour and the fog the far road melts into.
  EXPECT_TRUE(camera->fog().enabled());
  EXPECT_EQ(glm::vec3(camera->backgroundColor()), c.horizon);
  // The top of the picture is sky, the bottom middle is the player's car or the road under it.
  glm::u8vec4 top = p.at(kWidth / 2, kHeight - 5);
  EXPECT_FALSE(Near(top, {0.23f, 0.24f, 0.27f}, 10));
  const int carPixels = p.Count([](glm::u8vec4 px) { return px.r > 150 && px.g < 110 && px.b < 70; });
  EXPECT_GT(carPixels, 2000) << "the player's car is hard to see";
}

INSTANTIATE_TEST_SUITE_P(Skies, RoadPicture,
                         ::testing::Values(SkyCase{"day", content::SkyLook::Day, {0.84f, 0.91f, 0.98f}},
                                           SkyCase{"dusk", content::SkyLook::Dusk, {1.0f, 0.64f, 0.34f}},
                                           SkyCase{"night", content::SkyLook::Night, {0.15f, 0.22f, 0.38f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real Play scene under each sky, a few seconds into a run.
class PlaySceneLooks : private testsupport::DriverLeakScope,
                       public playtest::PlayTest,
                       public ::testing::WithParamInterface<SkyCase> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "no display: run under xvfb-run";
    engine::WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config));
    PlayTest::SetUp();
  }
};

TEST_P(PlaySceneLooks, ARunUnderTheSky) {
  const SkyCase& c = GetParam();
  auto* skies = engine().FindObjectOfType<SkyControl>();
  ASSERT_NE(skies, nullptr);
  ASSERT_EQ(skies->skyList.size(), 3u);
  for (size_t i = 0; i < skies->skyList.size(); ++i) skies->skyList[i]->SetActive(i == static_cast<size_t>(c.look));
  StartRun("1");
  for (int i = 0; i < 30 * 4 && play().playState == PlayState::Play; ++i) DriveFrame(ChooseLane());
  const std::string file = testsupport::PictureFolder("looks") + "/play_" + c.name + ".png";
  std::filesystem::remove(file);  // a picture left by an earlier run proves nothing
  engine::Renderer::Get().CaptureScreenshot(file);
  Step();
  engine::Renderer::Get().FlushScreenshots();
  EXPECT_TRUE(std::filesystem::exists(file));
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->fog().color, c.horizon);
}

INSTANTIATE_TEST_SUITE_P(Skies, PlaySceneLooks,
                         ::testing::Values(SkyCase{"day", content::SkyLook::Day, {0.84f, 0.91f, 0.98f}},
                                           SkyCase{"dusk", content::SkyLook::Dusk, {1.0f, 0.64f, 0.34f}},
                                           SkyCase{"night", content::SkyLook::Night, {0.15f, 0.22f, 0.38f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
