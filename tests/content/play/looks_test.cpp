// The looks, headless: each holds the parts a player reads it by, in the place its collider and
// its template expect, and the sky, lamp glow and burst behave over exact frame times.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "EngineFixture.h"
#include "content/play/PlayModels.h"
#include "content/play/models/Parts.h"
#include "content/play/models/ExplosionBurst.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "gameplay/world/CurvedControl.h"

using content::CarLook;
using content::SkyLook;
using engine::MeshRenderer;
using engine::SceneObject;

namespace {

std::vector<MeshRenderer*> Renderers(SceneObject& root) {
  std::vector<MeshRenderer*> found;
  root.GetComponentsInChildren<MeshRenderer>(found, true);
  return found;
}

MeshRenderer* Part(SceneObject& root, const std::string& name) {
  for (MeshRenderer* r : Renderers(root)) {
    if (r->sceneObject().name() == name) return r;
  }
  return nullptr;
}

// The vertices of a part in the root's space (parts sit right under it or one level down).
std::vector<glm::vec3> Points(SceneObject& root, MeshRenderer& part) {
  const glm::mat4 toRoot = glm::inverse(root.transform().localToWorldMatrix()) * part.transform().localToWorldMatrix();
  std::vector<glm::vec3> out;
  for (const glm::vec3& v : part.mesh()->vertices()) out.emplace_back(toRoot * glm::vec4(v, 1.0f));
  return out;
}

// The colour that covers the most surface of a mesh (each triangle carries one colour).
glm::vec3 MainColour(const engine::Mesh& mesh) {
  std::map<std::tuple<int, int, int>, float> area;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const glm::vec4 c = mesh.colors()[t[i]];
    area[{int(c.r * 100), int(c.g * 100), int(c.b * 100)}] += glm::length(
        glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
  }
  std::tuple<int, int, int> best{};
  float most = 0.0f;
  for (const auto& [key, a] : area) {
    if (a > most) {
      most = a;
      best = key;
    }
  }
  return glm::vec3(std::get<0>(best), std::get<1>(best), std::get<2>(best)) / 100.0f;
}

float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

class Looks : public testsupport::EngineTest {};

const CarLook kCars[] = {CarLook::Player, CarLook::Saloon, CarLook::Van, CarLook::Sports};
const char* const kCarNames[] = {"Player", "Saloon", "Van", "Sports"};

// The surface of a mesh painted in one colour, and the vertices of those triangles.
struct Painted {
  float area = 0.0f;
  std::vector<glm::vec3> points;
};
Painted PaintedIn(const engine::Mesh& mesh, const glm::vec4& colour) {
  Painted p;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if (mesh.colors()[t[i]] != colour) continue;
    p.area += glm::length(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]])) * 0.5f;
    for (size_t k = 0; k < 3; ++k) p.points.push_back(v[t[i + k]]);
  }
  return p;
}

TEST_F(Looks, EveryCarHasItsPartsInsideItsColliderNoseForward) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kCarNames[i]);
    SceneObject* car = SceneObject::Create("Car");
    content::AddCarModel(*car, kCars[i]);
    // Every car on the road is bent each frame: one renderer per material, no more.
    EXPECT_LE(Renderers(*car).size(), 4u);
    for (const char* name : {"Body", "Lights", "Beams", "Shadow"}) {
      MeshRenderer* part = Part(*car, name);
      ASSERT_NE(part, nullptr) << name;
      EXPECT_FALSE(part->mesh()->triangles().empty()) << name;
    }
    // Colliders are made from CarSize: nothing solid may stand far outside it.
    const glm::vec3 size = content::CarSize(kCars[i]);
    for (MeshRenderer* r : Renderers(*car)) {
      if (r->sceneObject().name() == "Shadow" || r->sceneObject().name() == "Beams") continue;  // light, not body
      for (const glm::vec3& p : Points(*car, *r)) {
        EXPECT_LE(std::abs(p.x), size.x * 0.5f + 0.1f) << r->sceneObject().name();
        EXPECT_GE(p.y, -0.01f) << r->sceneObject().name();
        EXPECT_LE(p.y, size.y + 0.05f) << r->sceneObject().name();
        EXPECT_LE(std::abs(p.z), size.z * 0.5f + 0.1f) << r->sceneObject().name();
      }
    }
    // Headlights at +z, tail lights at -z.
    MeshRenderer* lights = Part(*car, "Lights");
    const std::vector<glm::vec3> points = Points(*car, *lights);
    for (size_t v = 0; v < points.size(); ++v) {
      const glm::vec4 c = lights->mesh()->colors()[v];
      if (c.r > 0.9f && c.g > 0.9f) {
        EXPECT_GT(points[v].z, 0.0f);
      } else if (c.r > 0.9f && c.g < 0.2f) {
        EXPECT_LT(points[v].z, 0.0f);
      }
    }
    const engine::Mesh& body = *Part(*car, "Body")->mesh();
    // A dark band of glass round the cabin, above the wheels.
    const Painted glass = PaintedIn(body, content::palette::kGlass);
    EXPECT_LT(glm::length(glm::vec3(content::palette::kGlass)), 0.4f);
    EXPECT_GT(glass.area, 2.0f);
    for (const glm::vec3& p : glass.points) EXPECT_GT(p.y, 0.5f);
    // A tyre at each corner, standing on the ground.
    const Painted tyres = PaintedIn(body, content::palette::kTyre);
    for (const glm::vec2 corner : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
      int at = 0;
      float lowest = 1e9f;
      for (const glm::vec3& p : tyres.points) {
        if (p.x * corner.x > size.x * 0.25f && p.z * corner.y > size.z * 0.25f) {
          ++at;
          lowest = std::min(lowest, p.y);
        }
      }
      EXPECT_GT(at, 0) << corner.x << " " << corner.y;
      EXPECT_NEAR(lowest, 0.0f, 0.02f) << corner.x << " " << corner.y;
    }
  }
}

TEST_F(Looks, CarsDifferInPaintAndTheVanStandsTallestTheSportsCarLowest) {
  std::vector<glm::vec3> paint;
  for (CarLook look : kCars) {
    SceneObject* car = SceneObject::Create("Car");
    content::AddCarModel(*car, look);
    paint.push_back(MainColour(*Part(*car, "Body")->mesh()));
  }
  for (size_t a = 0; a < paint.size(); ++a) {
    for (size_t b = a + 1; b < paint.size(); ++b) EXPECT_GT(Distance(paint[a], paint[b]), 0.3f) << a << " vs " << b;
  }
  EXPECT_GT(content::CarSize(CarLook::Van).y, content::CarSize(CarLook::Saloon).y);
  EXPECT_LT(content::CarSize(CarLook::Sports).y, content::CarSize(CarLook::Saloon).y);
}

struct CoinLook {
  float radius;
  glm::vec3 colour;
};

CoinLook Coin(SceneObject& root) {
  MeshRenderer* coin = Part(root, "Coin");
  EXPECT_NE(coin, nullptr);
  if (!coin) return {};
  const engine::Mesh& mesh = *coin->mesh();
  return {(mesh.boundsMax().x - mesh.boundsMin().x) * 0.5f, MainColour(mesh)};
}

TEST_F(Looks, CoinsGrowAndChangeColourWithTheirValueAndOthersLookLikeOne) {
  std::vector<CoinLook> looks;
  for (int points : {1, 2, 5}) {
    SceneObject* root = SceneObject::Create("Coin");
    content::AddCoinModel(*root, points);
    looks.push_back(Coin(*root));
  }
  EXPECT_LT(looks[0].radius, looks[1].radius);
  EXPECT_LT(looks[1].radius, looks[2].radius);
  EXPECT_GT(Distance(looks[0].colour, looks[1].colour), 0.3f);
  EXPECT_GT(Distance(looks[1].colour, looks[2].colour), 0.3f);
  EXPECT_GT(Distance(looks[0].colour, looks[2].colour), 0.3f);
  for (int odd : {0, 3, -1}) {
    SceneObject* root = SceneObject::Create("Coin");
    content::AddCoinModel(*root, odd);
    const CoinLook look = Coin(*root);
    EXPECT_FLOAT_EQ(look.radius, looks[0].radius) << odd;
    EXPECT_EQ(look.colour, looks[0].colour) << odd;
  }
}

TEST_F(Looks, ACoinBobsAroundAMetreUpWithoutDrifting) {
  SceneObject* root = SceneObject::Create("Coin");
  content::AddCoinModel(*root, 2);
  MeshRenderer* coin = Part(*root, "Coin");
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 300; ++i) {
    Step();
    const float y = coin->transform().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_GT(high - low, 0.2f);
  EXPECT_LT(high - low, 0.5f);
  EXPECT_NEAR((high + low) * 0.5f, 1.0f, 0.05f);
}

TEST_F(Looks, TheRocketPointsItsRedNoseForwardAndItsFlameFlickersBehind) {
  SceneObject* root = SceneObject::Create("Rocket");
  content::AddRocketModel(*root);
  MeshRenderer* body = Part(*root, "Body");
  MeshRenderer* fire = Part(*root, "Fire");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(fire, nullptr);
  const std::vector<glm::vec3> points = Points(*root, *body);
  float redFront = -1e9f, whiteFront = -1e9f;
  for (size_t v = 0; v < points.size(); ++v) {
    const glm::vec4 c = body->mesh()->colors()[v];
    if (c.r > 0.8f && c.g < 0.3f) redFront = std::max(redFront, points[v].z);
    if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) whiteFront = std::max(whiteFront, points[v].z);
  }
  EXPECT_GT(redFront, whiteFront);
  for (const glm::vec3& p : Points(*root, *fire)) EXPECT_LT(p.z, 0.0f);
  float smallest = 1e9f, largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Step();
    const float s = fire->transform().lossyScale().x;
    smallest = std::min(smallest, s);
    largest = std::max(largest, s);
  }
  EXPECT_GT(largest - smallest, 0.2f);
}

TEST_F(Looks, ARoadTileIsFewRenderersWithLaneAndEdgeLinesAndItsOwnScenery) {
  constexpr float kLength = 20.0f;
  SceneObject* first = SceneObject::Create("Tile");
  content::AddRoadTileModel(*first, kLength);
  SceneObject* second = SceneObject::Create("Tile");
  content::AddRoadTileModel(*second, kLength);
  // A dozen tiles are live and every renderer is bent each frame.
  EXPECT_LE(Renderers(*first).size(), 4u);
  MeshRenderer* ground = Part(*first, "Ground");
  ASSERT_NE(ground, nullptr);
  // White paint between the lanes (±1.275) and along both edges, from one end of the tile to
  // the other; grass far out on both sides.
  const std::vector<glm::vec3>& v = ground->mesh()->vertices();
  const std::vector<glm::vec4>& c = ground->mesh()->colors();
  auto painted = [&](float x) {
    float from = 1e9f, to = -1e9f;
    for (size_t i = 0; i < v.size(); ++i) {
      if (c[i].r > 0.9f && c[i].g > 0.9f && std::abs(v[i].x - x) < 0.1f && v[i].y > 0.0f && v[i].y < 0.05f) {
        from = std::min(from, v[i].z);
        to = std::max(to, v[i].z);
      }
    }
    return std::pair(from, to);
  };
  for (float x : {-4.15f, -1.275f, 1.275f, 4.15f}) {
    const auto [from, to] = painted(x);
    EXPECT_NEAR(from, 0.0f, 0.01f) << x;
    EXPECT_GT(to, kLength * 0.7f) << x;
  }
  EXPECT_LE(ground->mesh()->boundsMin().x, -50.0f);
  EXPECT_GE(ground->mesh()->boundsMax().x, 50.0f);
  EXPECT_NEAR(ground->mesh()->boundsMax().z, kLength, 0.01f);
  // Scenery stands off the road and differs from tile to tile: on the road only paint and the
  // kerbs rise above the asphalt, and lamp arms reach over the shoulder only up high.
  for (const glm::vec3& p : v) {
    if (p.y > 0.13f && p.y < 4.0f) {
      EXPECT_GT(std::abs(p.x), 4.5f);
    }
  }
  EXPECT_GT(ground->mesh()->boundsMax().y, 4.0f) << "trees and lamps";
  EXPECT_NE(v.size(), Part(*second, "Ground")->mesh()->vertices().size());
}

class SkyScene : public Looks {
 protected:
  engine::Camera* MainCamera() {
    auto* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    return o->AddComponent<engine::Camera>();
  }
};

struct SkyCase {
  const char* name;
  SkyLook shown;
  SkyLook hidden;
  bool night;
};

void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.name; }

class SkyChoice : public SkyScene, public ::testing::WithParamInterface<SkyCase> {};

// As the sky control leaves it: one variant shown, the others switched off before the first frame.
TEST_P(SkyChoice, TheShownSkySetsFogClearColourAndLampsAndTheHiddenOneNothing) {
  const SkyCase& c = GetParam();
  engine::Camera* camera = MainCamera();
  SceneObject* shown = SceneObject::Create("Shown");
  content::AddSkyModel(*shown, c.shown);
  SceneObject* hidden = SceneObject::Create("Hidden");
  content::AddSkyModel(*hidden, c.hidden);
  hidden->SetActive(false);
  SceneObject* tile = SceneObject::Create("Tile");
  content::AddRoadTileModel(*tile, 20.0f);
  Step();
  ASSERT_TRUE(camera->fog().enabled());
  // The fog is the colour of the bottom of the shown dome: where the road meets the sky.
  const engine::Mesh& dome = *Part(*shown, "Dome")->mesh();
  glm::vec4 lowest(0.0f);
  float lowestY = 1e9f;
  for (size_t i = 0; i < dome.vertices().size(); ++i) {
    if (dome.vertices()[i].y < lowestY) {
      lowestY = dome.vertices()[i].y;
      lowest = dome.colors()[i];
    }
  }
  EXPECT_LT(Distance(camera->fog().color, glm::vec3(lowest)), 0.01f);
  EXPECT_EQ(glm::vec3(camera->backgroundColor()), camera->fog().color);
  EXPECT_FALSE(Part(*shown, "Dome")->material().fogged());
  Step();
  EXPECT_EQ(Part(*tile, "Glow")->enabled(), c.night);
}

INSTANTIATE_TEST_SUITE_P(Skies, SkyChoice,
                         ::testing::Values(SkyCase{"DayOverNight", SkyLook::Day, SkyLook::Night, false},
                                           SkyCase{"NightOverDay", SkyLook::Night, SkyLook::Day, true},
                                           SkyCase{"DuskOverNight", SkyLook::Dusk, SkyLook::Night, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkyScene, SkiesDifferAndTheLampsGoOutWhenTheNightSkyGoes) {
  engine::Camera* camera = MainCamera();
  glm::vec3 horizons[3];
  const SkyLook looks[] = {SkyLook::Day, SkyLook::Dusk, SkyLook::Night};
  SceneObject* skies[3];
  for (int i = 0; i < 3; ++i) {
    skies[i] = SceneObject::Create("Sky");
    content::AddSkyModel(*skies[i], looks[i]);
    skies[i]->SetActive(false);
  }
  SceneObject* tile = SceneObject::Create("Tile");
  content::AddRoadTileModel(*tile, 20.0f);
  for (int i = 0; i < 3; ++i) {
    skies[i]->SetActive(true);
    Step();
    horizons[i] = camera->fog().color;
    skies[i]->SetActive(false);
  }
  EXPECT_GT(Distance(horizons[0], horizons[1]), 0.2f);
  EXPECT_GT(Distance(horizons[1], horizons[2]), 0.2f);
  EXPECT_GT(Distance(horizons[0], horizons[2]), 0.2f);
  Step();
  EXPECT_FALSE(Part(*tile, "Glow")->enabled());
}

// Glows are set when the sky changes, not polled: one made or switched back on under a night
// sky already shown lights without waiting for the sky to change again.
TEST_F(SkyScene, LampsMadeOrSwitchedOnUnderANightSkyLightAtOnce) {
  MainCamera();
  SceneObject* sky = SceneObject::Create("Sky");
  content::AddSkyModel(*sky, SkyLook::Night);
  Step();
  SceneObject* late = SceneObject::Create("Late");
  content::AddRoadTileModel(*late, 20.0f);
  EXPECT_TRUE(Part(*late, "Glow")->enabled());
  late->SetActive(false);
  sky->SetActive(false);
  late->SetActive(true);
  EXPECT_FALSE(Part(*late, "Glow")->enabled()) << "no sky shown: no night";
  late->SetActive(false);
  sky->SetActive(true);
  late->SetActive(true);
  EXPECT_TRUE(Part(*late, "Glow")->enabled());
  late->DestroyNow();
  sky->SetActive(false);  // a destroyed glow is forgotten, not touched
  Step();
}

class Burst : public Looks {
 protected:
  Burst() {
    car = SceneObject::Create("Wreck");
    content::AddExplosionEffect(*car, [this] { return exploded; });
    burst = car->GetComponentInChildren<content::ExplosionBurst>(true);
  }
  SceneObject& ball() { return *burst->ball; }
  float alpha() { return burst->fire->material().color().a; }

  bool exploded = false;
  SceneObject* car;
  content::ExplosionBurst* burst;
};

TEST_F(Burst, PlaysOnceOnEachRiseGrowingAndFading) {
  Step(10);
  EXPECT_FALSE(ball().activeInHierarchy());
  exploded = true;
  Step();
  ASSERT_TRUE(ball().activeInHierarchy());
  float lastScale = ball().transform().localScale().x;
  float lastAlpha = alpha();
  EXPECT_LT(lastAlpha, 1.0f);  // translucent from the start
  const int frames = static_cast<int>(content::ExplosionBurst::kDuration * 30.0f);
  for (int i = 1; i < frames - 1; ++i) {
    Step();
    ASSERT_TRUE(ball().activeInHierarchy()) << i;
    EXPECT_GT(ball().transform().localScale().x, lastScale);
    EXPECT_LT(alpha(), lastAlpha);
    lastScale = ball().transform().localScale().x;
    lastAlpha = alpha();
  }
  Step(3);
  EXPECT_FALSE(ball().activeInHierarchy());
  Step(60);  // still exploded: no second burst
  EXPECT_FALSE(ball().activeInHierarchy());
  exploded = false;
  Step();
  exploded = true;
  Step();
  EXPECT_TRUE(ball().activeInHierarchy());
  EXPECT_LT(ball().transform().localScale().x, 1.0f);  // from the small start again
}

// Its fire and smoke bend with the road from the frame the burst starts, and every frame it plays.
TEST_F(Burst, BendsWithTheRoadFromItsFirstFrame) {
  auto* curved = SceneObject::Create("Curved")->AddComponent<CurvedControl>();
  Step(5);
  const glm::vec4 none(0.0f);
  curved->curVect = {2.0f, -4.0f, 0.0f};
  exploded = true;
  Step();
  ASSERT_TRUE(ball().activeInHierarchy());
  for (engine::MeshRenderer* r : {burst->fire.get(), burst->smoke.get()}) {
    EXPECT_EQ(r->material().GetVector(engine::Material::QOffsetID()), glm::vec4(2.0f, -4.0f, 0.0f, 0.0f));
  }
  curved->curVect.x = -3.0f;
  Step();
  EXPECT_EQ(burst->fire->material().GetVector(engine::Material::QOffsetID()), glm::vec4(-3.0f, -4.0f, 0.0f, 0.0f));
  EXPECT_NE(burst->smoke->material().GetVector(engine::Material::QOffsetID()), none);
}

TEST_F(Burst, AnEmptyTriggerNeverPlays) {
  SceneObject* other = SceneObject::Create("Other");
  content::AddExplosionEffect(*other, nullptr);
  auto* quiet = other->GetComponentInChildren<content::ExplosionBurst>(true);
  Step(30);
  EXPECT_FALSE(quiet->Playing());
  EXPECT_FALSE(quiet->ball->activeInHierarchy());
}

}  // namespace
