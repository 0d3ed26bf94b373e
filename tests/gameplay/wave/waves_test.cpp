// Waves of one coin and two enemies: lanes and depths, fast enemies, recycling, fixed pools,
// and what enemies, coins and the rocket do by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameConst.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/wave/CoinControl.h"
#include "gameplay/wave/EnemyControl.h"
#include "gameplay/wave/RocketControl.h"
#include "gameplay/wave/WaveControl.h"

namespace {

using testsupport::kFrame30;

const std::string kEnemyA = "Test/EnemyA";
const std::string kEnemyB = "Test/EnemyB";
const std::string kCoin = "Test/Coin";
const std::string kRocket = "Test/Rocket";
// Spawn depths are measured from this z, so a wave's members start between 150 and 200. That is
// far from the 500 some tests use to keep objects out of the way.
constexpr glm::vec3 kSpawner{0.0f, 0.0f, 150.0f};

// The body starts frozen on all axes, so nothing pushes the enemy about until a rocket hit
// unfreezes it. The rocket test reads isFrozen before and after the blast to follow that change.
void BuildEnemy(engine::SceneObject& root) {
  root.AddComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  root.AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.4f, 4.0f});
  root.AddComponent<EnemyControl>();
}

// The spinning child is separate from the root, so a test can check the rotation on the child and
// the road position on the root independently.
void BuildCoin(engine::SceneObject& root) {
  root.SetTag(GameConst::TAG_COIN);
  root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* coin = root.AddComponent<CoinControl>();
  auto* spin = engine::SceneObject::Create("Spin", &root.transform());
  coin->coin = spin;
  for (int type = 0; type < 3; ++type) {
    auto* look = engine::SceneObject::Create("Look", &spin->transform());
    auto* r = look->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material());
    // Each type gets a list holding one renderer, which is why the tests read coinMeshes[type][0].
    // The index in the outer list has to match the number CoinType returns.
    coin->coinMeshes.push_back({engine::Handle<engine::MeshRenderer>(r)});
  }
}

void BuildRocket(engine::SceneObject& root) {
  root.SetTag(GameConst::TAG_ROCKET);
  root.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* rocket = root.AddComponent<RocketControl>();
  rocket->rocket = engine::SceneObject::Create("Spin", &root.transform());
}

// Builds a car and a spawner with small pools, and leaves playing off. A test can therefore place
// pool members by hand before any wave is sent.
class Waves : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // A fixed seed makes the random lanes, depths, fast enemies and coin types the same on each
    // run, so the counted limits below don't fail by chance.
    engine::Random::InitState(11);
    engine::Templates::Register(kEnemyA, BuildEnemy);
    engine::Templates::Register(kEnemyB, BuildEnemy);
    engine::Templates::Register(kCoin, BuildCoin);
    engine::Templates::Register(kRocket, BuildRocket);
    car = engine::SceneObject::Create("Car")->AddComponent<CarControl>();
    engine::SceneObject* spawner = engine::SceneObject::Create("Waves");
    spawner->transform().SetPosition(kSpawner);
    // The template names are set inside the construction bracket, so they are there when the
    // component fills its pools. The pools are full once SetUp returns: the first test counts them
    // without stepping a frame.
    engine::Engine::Current().BeginConstruction();
    waves = spawner->AddComponent<WaveControl>();
    waves->enemyTemplates = {kEnemyA, kEnemyB};
    waves->coinTemplate = kCoin;
    engine::Engine::Current().EndConstruction();
  }
  // Returns plain pointers in the spawner's order. Comparing two results with == compares which
  // copies were sent, and the tests use a change in that list as the sign of a new wave.
  std::vector<ObjectPool*> Wave() const {
    std::vector<ObjectPool*> out;
    for (const auto& h : waves->ListObject()) out.push_back(h.get());
    return out;
  }

  CarControl* car = nullptr;
  WaveControl* waves = nullptr;
};

TEST_F(Waves, PoolsHoldTwoCopiesPerEnemyTypeAndTenCoinsAllHiddenAndParked) {
  // Two templates with two copies each give four.
  EXPECT_EQ(waves->ListPoolEnemy().Count(), 4u);
  EXPECT_EQ(waves->ListPoolCoin().Count(), 10u);
  for (const auto& e : waves->ListPoolEnemy().List()) {
    EXPECT_FALSE(e->IsVisible());
    // Hidden members wait at x 1000, far from the lanes at -2.55, 0 and 2.55.
    EXPECT_EQ(e->transform().position().x, 1000.0f);
    EXPECT_FALSE(e->GetComponent<engine::BoxCollider>()->enabled());
  }
}

TEST_F(Waves, NothingSpawnsUntilPlayingThenTheFirstFrameSendsAWave) {
  Step(5, kFrame30);
  EXPECT_TRUE(waves->ListObject().empty());
  waves->playing = true;
  Step(1, kFrame30);
  EXPECT_EQ(waves->ListObject().size(), 3u);
}

TEST_F(Waves, EveryWaveIsACoinAndTwoEnemiesInThreeLanesAtThreeDepths) {
  car->SetSpeed(40.0f);
  waves->playing = true;
  int wavesSeen = 0;
  int fullWaves = 0;
  std::vector<ObjectPool*> last;
  // Stops after 40 waves or after 3600 frames, two minutes of play. If spawning stalls, the loop
  // still ends and the count after it fails.
  for (int frame = 0; frame < 30 * 120 && wavesSeen < 40; ++frame) {
    // Taken before the frame moves anything: the spawn happens first in the frame.
    Step(1, kFrame30);
    std::vector<ObjectPool*> wave = Wave();
    if (wave == last) continue;
    last = wave;
    ++wavesSeen;
    // Four enemy copies in all: now and then both are still on the road and a slot stays empty.
    ASSERT_GE(wave.size(), 1u);
    if (wave.size() == 3) ++fullWaves;
    // The coin comes first in the list. This also holds for a short wave here, because ten coins
    // are enough while enemy copies may run out.
    EXPECT_NE(dynamic_cast<CoinControl*>(wave[0]), nullptr);
    std::set<float> lanes;
    std::set<float> depths;
    for (ObjectPool* o : wave) {
      const glm::vec3 p = o->transform().position();
      // Rounding to hundredths keeps float noise from splitting one lane into two set entries. It
      // also allows the exact comparison below: -255 / 100 gives the same float as the literal
      // -2.55f.
      lanes.insert(std::round(p.x * 100.0f) / 100.0f);
      // Round back to the spawn depth: each object has moved within the spawn frame.
      const float depth = p.z - kSpawner.z;
      // The limits lie midway between the depths 0, 25 and 50. A fast enemy sent at 25 with the
      // car at 40 moves 65 / 30, about 2.17, in its first frame; it reads 22.83 and still counts
      // as 25.
      depths.insert(depth < 12.5f ? 0.0f : depth < 37.5f ? 25.0f : 50.0f);
      EXPECT_TRUE(o->IsVisible());
    }
    // A set drops duplicates, so equal sizes mean that no two members share a lane, and the next
    // check says the same for depths.
    EXPECT_EQ(lanes.size(), wave.size());
    EXPECT_EQ(depths.size(), wave.size());
    for (float lane : lanes) EXPECT_TRUE(lane == -2.55f || lane == 0.0f || lane == 2.55f) << lane;
  }
  EXPECT_GE(wavesSeen, 40);
  EXPECT_GT(fullWaves, 15);
}

// Keeps the wave before the current one in last and compares each fast enemy with the enemies in
// it. The first wave meets an empty list and so checks nothing.
TEST_F(Waves, AFastEnemyIsNeverSentWithinFiftyAheadOfAnEnemyOfTheLastWaveInItsLane) {
  car->SetSpeed(40.0f);
  waves->playing = true;
  int fast = 0;
  int checked = 0;
  std::vector<ObjectPool*> last;
  for (int frame = 0; frame < 30 * 240; ++frame) {
    Step(1, kFrame30);
    std::vector<ObjectPool*> wave = Wave();
    // Leaving last alone here matters: it must still hold the earlier wave when a new one appears,
    // not the same wave one frame older.
    if (wave == last) continue;
    for (ObjectPool* o : wave) {
      auto* enemy = dynamic_cast<EnemyControl*>(o);
      if (!enemy || !enemy->IsLucky()) continue;
      ++fast;
      EXPECT_EQ(std::find(last.begin(), last.end(), o), last.end()) << "a reused copy is never fast";
      const glm::vec3 p = enemy->transform().position();
      for (ObjectPool* previous : last) {
        if (!dynamic_cast<EnemyControl*>(previous)) continue;
        const glm::vec3 q = previous->transform().position();
        // Lanes are 2.55 apart, so 0.1 separates them with room for noise. An enemy already parked
        // at x 1000 drops out here too.
        if (std::abs(q.x - p.x) > 0.1f) continue;
        ++checked;
        // Both moved toward the car in this frame, the fast one more: the gap at the spawn
        // was at least the gap now.
        EXPECT_GE(p.z - q.z + 1.0f, 50.0f);
      }
    }
    last = wave;
  }
  // Without these two counts the test would also pass if no fast enemy ever came or none shared a
  // lane with an earlier one.
  EXPECT_GT(fast, 10);
  EXPECT_GT(checked, 0);
}

TEST_F(Waves, WhatPassesBehindIsReusedAndThePoolsNeverGrow) {
  car->SetSpeed(60.0f);
  waves->playing = true;
  // Counted after SetUp has filled the pools. Any object created during play would make the count
  // at the end differ.
  const size_t objects = engine::Engine::Current().objects().size();
  std::set<ObjectPool*> used;
  for (int frame = 0; frame < 30 * 120; ++frame) {
    Step(1, kFrame30);
    for (ObjectPool* o : Wave()) used.insert(o);
    for (const auto& e : waves->ListPoolEnemy().List()) {
      if (e->IsVisible()) {
        // Checked after each frame, so an enemy that crosses the line must be hidden within that
        // same frame.
        EXPECT_GE(e->transform().position().z, GameConst::STOP_POSITION_Z);
      }
    }
  }
  EXPECT_EQ(engine::Engine::Current().objects().size(), objects);
  EXPECT_EQ(waves->ListPoolEnemy().Count(), 4u);
  EXPECT_EQ(waves->ListPoolCoin().Count(), 10u);
  EXPECT_GT(used.size(), 4u) << "copies were reused wave after wave";
}

// An exhausted pool gives the wave nothing from it; the other still sends its share.
struct ExhaustedCase {
  const char* name;
  bool enemiesInUse;  // else every coin is
  size_t coins;
  size_t enemies;
};
// GoogleTest finds this function by argument type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const ExhaustedCase& c, std::ostream* os) { *os << c.name; }

class ExhaustedPool : public Waves, public ::testing::WithParamInterface<ExhaustedCase> {};

TEST_P(ExhaustedPool, AWaveHasOnlyWhatTheOtherPoolGives) {
  const ExhaustedCase& c = GetParam();
  if (c.enemiesInUse) {
    // Starting a member by hand marks it as in use, so the spawner finds none free in that pool.
    // At z 500 it is nowhere near the line where it would be recycled.
    for (const auto& e : waves->ListPoolEnemy().List()) e->StartWave({0, 0, 500});
  } else {
    for (const auto& coin : waves->ListPoolCoin().List()) coin->StartWave({0, 0, 500});
  }
  waves->playing = true;
  Step(1, kFrame30);
  size_t coins = 0, enemies = 0;
  for (ObjectPool* o : Wave()) {
    ASSERT_NE(o, nullptr);
    // New members start between 150 and 200 and the occupied ones stand near 500, so 400 tells
    // them apart.
    EXPECT_LT(o->transform().position().z, 400.0f) << "a member already in use was sent again";
    coins += dynamic_cast<CoinControl*>(o) ? 1 : 0;
    enemies += dynamic_cast<EnemyControl*>(o) ? 1 : 0;
  }
  EXPECT_EQ(coins, c.coins);
  EXPECT_EQ(enemies, c.enemies);
}

INSTANTIATE_TEST_SUITE_P(Waves, ExhaustedPool,
                         ::testing::Values(ExhaustedCase{"EveryEnemyInUseLeavesOnlyTheCoin", true, 1, 0},
                                           ExhaustedCase{"EveryCoinInUseLeavesOnlyTheEnemies", false, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Waves, CoinsAreMostlyOnePointSometimesTwoNeverFiveAndShowOneLook) {
  std::map<int, int> types;
  // One coin is restarted a thousand times; each StartWave draws the type again, with no need to
  // hide the coin in between.
  CoinControl* coin = waves->ListPoolCoin().FindOne();
  for (int i = 0; i < 1000; ++i) {
    coin->StartWave({0, 0, 50});
    ++types[coin->CoinType()];
    for (size_t t = 0; t < coin->coinMeshes.size(); ++t) {
      EXPECT_EQ(coin->coinMeshes[t][0]->enabled(), static_cast<int>(t) == coin->CoinType());
    }
  }
  // Uses count because operator[] would insert a zero entry for type 2, and the key would then
  // exist.
  EXPECT_EQ(types.count(2), 0u);
  // The expected split is 80 to 20. Over 1000 draws the standard deviation is about 12.6, so 60 is
  // a wide margin.
  EXPECT_NEAR(types[0], 800, 60);
  EXPECT_NEAR(types[1], 200, 60);
}

// ---- members by themselves -------------------------------------------------------------------

struct RecycleCase {
  std::string name;
  float z;
  bool hidden;
};
void PrintTo(const RecycleCase& c, std::ostream* os) { *os << c.name; }

class Recycling : public Waves, public ::testing::WithParamInterface<RecycleCase> {};

TEST_P(Recycling, EnemiesAndCoinsAreHiddenOnlyBelowTheLine) {
  const RecycleCase& c = GetParam();
  waves->playing = true;
  EnemyControl* enemy = waves->ListPoolEnemy().FindOne();
  CoinControl* coin = waves->ListPoolCoin().FindOne();
  enemy->StartWave({0, 0, c.z});
  enemy->speed = 0.0f;  // car speed 0 too: nothing moves
  // The coin goes in another lane because an enemy touching a coin hides it, which would look like
  // recycling.
  coin->StartWave({2.55f, 0, c.z});
  Step(1, kFrame30);  // the wave sent meanwhile takes other copies
  EXPECT_EQ(!enemy->IsVisible(), c.hidden);
  EXPECT_EQ(!coin->IsVisible(), c.hidden);
  if (c.hidden) {
    EXPECT_EQ(enemy->transform().position(), glm::vec3(1000, 0, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Waves, Recycling,
                         ::testing::Values(RecycleCase{"AtTheLine", -10.0f, false},
                                           RecycleCase{"JustBelow", -10.01f, true}, RecycleCase{"Ahead", 30.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Waves, EnemiesCloseInAtCarSpeedPlusTheirOwnAndFastOnesFiveTimesThat) {
  car->SetSpeed(40.0f);
  EnemyControl* enemy = waves->ListPoolEnemy().FindOne();
  enemy->StartWave({0, 0, 100});
  const float z0 = enemy->transform().position().z;
  Step(1, 0.1f);
  // In 0.1 seconds a normal enemy covers 4.5 and a fast one 6.5. Waves aren't playing here, so
  // enemies move regardless of that flag, unlike coins.
  const float expected = enemy->IsLucky() ? 40.0f + 25.0f : 40.0f + 5.0f;
  EXPECT_NEAR(z0 - enemy->transform().position().z, expected * 0.1f, 1e-3f);
}

TEST_F(Waves, CoinsRideWithTheRoadOnlyWhileWavesPlayButAlwaysSpin) {
  car->SetSpeed(30.0f);
  CoinControl* coin = waves->ListPoolCoin().FindOne();
  coin->StartWave({0, 0, 60});
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(coin->transform().position().z, 60.0f);
  // A quarter turn in a quarter second is 360 degrees per second.
  EXPECT_NEAR(glm::degrees(glm::angle(coin->coin->transform().localRotation())), 90.0f, 1e-2f);
  waves->playing = true;
  // The coin under test is already in use, so AvailableList leaves it out and its z stays as it
  // was. With both pools occupied, the wave sent in the next frame has nothing to take.
  for (auto* other : waves->ListPoolCoin().AvailableList()) other->StartWave({0, 0, 500});  // keep the spawner out
  for (const auto& e : waves->ListPoolEnemy().List()) e->StartWave({1000, 0, 500});
  Step(1, 0.25f);
  // The car's 30 over 0.25 seconds gives 7.5.
  EXPECT_NEAR(coin->transform().position().z, 60.0f - 7.5f, 1e-3f);
}

TEST_F(Waves, ACoinTouchedByAnEnemyIsRemovedAndARocketBlowsTheEnemyUpAndHidesItTwoSecondsLater) {
  EnemyControl* enemy = waves->ListPoolEnemy().FindOne();
  enemy->StartWave({0, 0, 40});
  enemy->speed = 0.0f;
  CoinControl* coin = waves->ListPoolCoin().FindOne();
  coin->StartWave({0, 0, 40});
  // The handler is called directly, so the result doesn't depend on the physics step finding an
  // overlap.
  enemy->OnTriggerEntered(*coin->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(coin->IsVisible());
  EXPECT_FALSE(enemy->IsExplosion());

  engine::SceneObject* rocket = engine::Templates::Instantiate(kRocket);
  enemy->OnTriggerEntered(*rocket->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(enemy->IsExplosion());
  EXPECT_FALSE(enemy->GetComponent<engine::Rigidbody>()->isFrozen());
  Step(1, 1.0f / 3.0f);
  // A second hit: no new blast, but another hide is scheduled; the first one hides it.
  enemy->OnTriggerEntered(*rocket->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(enemy->IsVisible());
  // With the earlier third of a second, this brings the time since the first hit to two seconds.
  // The second hit's hide would come a third later, so the enemy can only have been hidden by the
  // first.
  Step(5, 1.0f / 3.0f);
  EXPECT_FALSE(enemy->IsVisible());
  EXPECT_FALSE(enemy->IsExplosion());
  EXPECT_TRUE(enemy->GetComponent<engine::Rigidbody>()->isFrozen()) << "parked, it does not fall on";
  EXPECT_EQ(enemy->transform().position(), glm::vec3(1000, 0, 0));
}

TEST_F(Waves, ALateHideFromARocketHitLeavesTheEnemysNextLifeAlone) {
  EnemyControl* enemy = waves->ListPoolEnemy().FindOne();
  enemy->StartWave({0, 0, 40});
  enemy->Shoot();
  // Half of a third of a second passes, so the delayed hide is still pending when the enemy is
  // hidden and sent out again.
  Step(1, 0.5f / 3.0f);
  enemy->Hide();  // drifted past the line
  enemy->StartWave({0, 0, 120});
  enemy->speed = 0.0f;
  // Four seconds, well past the two after which the hide from the first life falls due. Speed 0
  // keeps the enemy from drifting past the line and being hidden for that reason.
  Step(12, 1.0f / 3.0f);
  EXPECT_TRUE(enemy->IsVisible());
  EXPECT_FALSE(enemy->IsExplosion());
}

TEST_F(Waves, TheRocketFliesFromThreeAheadOfTheCarInItsLaneAtOnePointThreeTimesItsSpeed) {
  auto* rocket = engine::Templates::Instantiate(kRocket)->GetComponent<RocketControl>();
  rocket->Hide();
  EXPECT_FALSE(rocket->GetComponent<engine::BoxCollider>()->enabled());
  car->transform().SetPosition({2.0f, 0.0f, 0.0f});
  car->SetSpeed(50.0f);
  rocket->Shoot();
  EXPECT_EQ(rocket->transform().position(), glm::vec3(2, 0, 3));
  EXPECT_TRUE(rocket->GetComponent<engine::BoxCollider>()->enabled());
  car->transform().SetPosition({-2.0f, 0.0f, 0.0f});  // steering afterwards does not move it
  Step(1, 0.1f);
  // 50 times 1.3 is 65 a second, so 6.5 in this step, on top of the start 3 ahead of the car.
  EXPECT_NEAR(rocket->transform().position().z, 3.0f + 6.5f, 1e-4f);
  EXPECT_EQ(rocket->transform().position().x, 2.0f);
}

// Its closing speed is the car's: at speed 0 the rocket holds its z, still spinning, and never
// reports a finish; at 50 it flies 65 a second.
TEST_F(Waves, TheRocketFliesAtOnePointThreeTimesTheCarsSpeedAndHoldsItsZAtZero) {
  const struct {
    float speed;
    float z;  // after one second, shot from a car at z 0
  } cases[] = {{0.0f, 3.0f}, {50.0f, 3.0f + 65.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    auto* rocket = engine::Templates::Instantiate(kRocket)->GetComponent<RocketControl>();
    car->SetSpeed(c.speed);
    rocket->Shoot();
    const float spin = rocket->rocket->transform().localEulerAngles().z;
    Step(30, kFrame30);
    // The fast case ends at 68, short of 100 where the flight ends, so the rocket must still be
    // visible.
    EXPECT_NEAR(rocket->transform().position().z, c.z, 1e-3f);
    EXPECT_TRUE(rocket->IsVisible());
    EXPECT_NE(rocket->rocket->transform().localEulerAngles().z, spin) << "it spins";
    // Removes this case's rocket before the next one is created.
    rocket->sceneObject().DestroyNow();
  }
}

TEST_F(Waves, TheRocketKeepsFlyingAtExactlyOneHundredAndAtSpeedZeroStandsSpinning) {
  auto* rocket = engine::Templates::Instantiate(kRocket)->GetComponent<RocketControl>();
  rocket->Shoot();
  // Moved after Shoot, which sets the position itself. The car stands still, so the rocket's own
  // flight doesn't carry it over the limit.
  rocket->transform().SetPosition({0, 0, 100});
  Step(2, kFrame30);
  EXPECT_TRUE(rocket->IsVisible());
  EXPECT_NE(rocket->rocket->transform().localEulerAngles().z, 0.0f);
  rocket->transform().SetPosition({0, 0, 100.01f});
  Step(1, kFrame30);
  EXPECT_FALSE(rocket->IsVisible());
  EXPECT_EQ(rocket->transform().position(), glm::vec3(1000, 0, 0));
}

}  // namespace
