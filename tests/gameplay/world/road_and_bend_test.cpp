// The road's tile chain, the bend vector and how it reaches renderers, and the sky choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ObjectPool.h"
#include "gameplay/GameUtil.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/world/CurvedControl.h"
#include "gameplay/world/PatternLoop.h"
#include "gameplay/world/RoadControl.h"
#include "gameplay/world/SkyControl.h"
#include "gameplay/world/UpdateCurvedVector.h"

namespace {

using testsupport::kFrame30;

const std::string kTile = "Test/Tile";

// A road of five tiles, each 10 long. The fields are set after the component is added and the
// tiles are laid from them in the first frame, so a test steps once before it reads positions.
class Road : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // The tests look at positions alone, so a tile needs no components beyond its transform.
    engine::Templates::Register(kTile, [](engine::SceneObject&) {});
    loop = engine::SceneObject::Create("Road")->AddComponent<PatternLoop>();
    loop->patternTemplate = kTile;
    loop->patternLength = 10.0f;
    loop->patternCount = 5;
  }
  // Reads the positions in array order, nearest tile first. A swap moves a tile to the end of the
  // array as well as along the road, so the result stays ascending.
  std::vector<float> Zs() const {
    std::vector<float> z;
    for (const auto& t : loop->PatternArray()) z.push_back(t->transform().position().z);
    return z;
  }
  PatternLoop* loop = nullptr;
};

TEST_F(Road, TilesStartOneLengthApartFromZero) {
  Step();
  EXPECT_EQ(Zs(), (std::vector<float>{0, 10, 20, 30, 40}));
}

TEST_F(Road, NoSpeedMovesNothing) {
  // A negative speed is treated like zero: the road doesn't run backwards.
  for (float speed : {0.0f, -5.0f}) {
    loop->speed = speed;
    Step(5, 0.1f);
    EXPECT_EQ(Zs(), (std::vector<float>{0, 10, 20, 30, 40})) << speed;
  }
}

TEST_F(Road, TheTilePastBehindGoesToTheFrontAndTheRestStillMoveInThatFrame) {
  Step();
  // Kept as a plain pointer so the test can recognise this tile after the array has been
  // reordered.
  auto* first = loop->PatternArray()[0].get();
  loop->speed = 10.0f;
  Step(1, 0.25f);  // 2.5 per frame, everything from one pass
  EXPECT_EQ(Zs(), (std::vector<float>{-2.5f, 7.5f, 17.5f, 27.5f, 37.5f}));
  Step(3, 0.25f);  // first tile at -10: not yet below -L
  EXPECT_EQ(loop->PatternArray()[0].get(), first);
  // Before this frame the tiles stand at -10, 0, 10, 20 and 30. The first moves to -12.5 and is
  // put at 30 + 10 = 40, and the pass then takes 2.5 off it as well, giving 37.5. Without that
  // last move the gap to its neighbour at 27.5 would be 12.5.
  Step(1, 0.25f);  // below -10: swapped behind the last, which then moves on too
  EXPECT_EQ(loop->PatternArray().back().get(), first);
  std::vector<float> z = Zs();
  ASSERT_EQ(z.size(), 5u);
  EXPECT_FLOAT_EQ(z[0], -2.5f);
  EXPECT_FLOAT_EQ(z[3], 27.5f);
  EXPECT_FLOAT_EQ(z[4], 37.5f) << "placed at the last tile's z + L, then moved with the pass";
}

TEST_F(Road, SpacingStaysOneLengthOverManySwapsWhateverTheFrameTimes) {
  Step();
  loop->speed = 60.0f;
  // At speed 60 a frame of 0.33 seconds moves the road 19.8, almost two tiles, so a single frame
  // may have to swap more than one. The 200 frames together cover about 1394, some 139 tile
  // lengths, enough for spacing errors to add up and show.
  const float frames[] = {kFrame30, 0.33f, 0.001f, 1.0f / 60.0f, 0.2f};
  for (int i = 0; i < 200; ++i) {
    Step(1, frames[i % 5]);
    std::vector<float> z = Zs();
    // However long the frame was, no tile may be left below -10 at its end.
    EXPECT_GE(z[0], -10.0f);
    for (size_t k = 1; k < z.size(); ++k) ASSERT_NEAR(z[k] - z[k - 1], 10.0f, 1e-3f) << "frame " << i;
  }
}

TEST_F(Road, RoadControlFeedsTheCarsSpeed) {
  auto* car = engine::SceneObject::Create("Car")->AddComponent<CarControl>();
  auto* road = engine::SceneObject::Create("RoadControl")->AddComponent<RoadControl>();
  road->patternLoop = loop;
  car->SetSpeed(42.0f);
  // One frame is enough for the car's speed to reach the loop.
  Step();
  EXPECT_FLOAT_EQ(loop->speed, 42.0f);
}

// ---- bend ----------------------------------------------------------------------------------

class Bend : public testsupport::EngineTest {
 protected:
  void SetUp() override { engine::Random::InitState(7); }
  CurvedControl* curved = nullptr;
  // Sets the vector before the first frame, so the component starts from the test's values.
  void Make(glm::vec3 vect) {
    curved = engine::SceneObject::Create("Curved")->AddComponent<CurvedControl>();
    curved->curVect = vect;
  }
};

TEST_F(Bend, StartsWithinHalfTheRangeAndStandsStillUntilPlaying) {
  Make({0, -4, 1});
  Step();
  const float start = curved->curVect.x;
  // Targets reach 10 to either side and the start is drawn from half of that, -5 to 5.
  EXPECT_LE(std::abs(start), 5.0f);
  Step(30, kFrame30);
  EXPECT_EQ(curved->curVect.x, start);
}

TEST_F(Bend, TargetsAlternateSidesAndTheFixedPartIsNeverTouched) {
  Make({0, -4, 1});
  Step();
  curved->playing = true;
  curved->speedX = 50.0f;  // quick, so several targets come within the test
  // The first entry is the target before any movement, which is 0. The bend therefore goes to the
  // middle first and begins to alternate after that.
  std::vector<float> targets{curved->TargetX()};
  for (int i = 0; i < 600 && targets.size() < 6; ++i) {
    Step(1, kFrame30);
    // A changed target is the sign that the old one was reached. The check inside uses exact
    // equality, so the step must land on the target, not near it.
    if (curved->TargetX() != targets.back()) {
      targets.push_back(curved->TargetX());
      EXPECT_EQ(curved->curVect.x, targets[targets.size() - 2]) << "a new target only once the old one is reached";
    }
    EXPECT_EQ(curved->curVect.y, -4.0f);
    EXPECT_EQ(curved->curVect.z, 1.0f);
  }
  ASSERT_EQ(targets.size(), 6u);
  EXPECT_EQ(targets[0], 0.0f);
  for (size_t i = 1; i < targets.size(); ++i) {
    // Multiplying by the side turns both cases into one range. A target of -7 at i = 1 becomes 7,
    // within 5 to 10, while +7 there would become -7 and fail.
    const float expectedSide = (i % 2 == 1) ? -1.0f : 1.0f;  // left first, then right, ...
    EXPECT_GE(targets[i] * expectedSide, 5.0f) << i;
    EXPECT_LE(targets[i] * expectedSide, 10.0f) << i;
  }
}

TEST_F(Bend, MovesAtItsSpeedNeverPastTheTarget) {
  Make({0, 0, 0});
  Step();
  // Set after the first frame, because that frame draws the random start.
  curved->curVect.x = 1.0f;
  curved->playing = true;
  Step(1, 0.1f);
  // The default speed is 2 a second, so 0.1 seconds takes x from 1.0 to 0.8.
  EXPECT_NEAR(curved->curVect.x, 0.8f, 1e-5f);
  // Four of these steps bring x to 0, and the rest carry on towards the new target.
  Step(10, 0.1f);
  EXPECT_LT(curved->TargetX(), 0.0f) << "reached 0 exactly, so the next target is on the left";
}

// The shape doesn't matter here: the tests read material properties and draw nothing they compare.
std::shared_ptr<engine::Mesh> Quad() { return engine::Mesh::Box(glm::vec3(1.0f)); }

TEST_F(Bend, OnlyExistingEnabledRenderersGetTheVectorOnEveryMaterial) {
  engine::SceneObject* o = engine::SceneObject::Create("Thing");
  auto* a = o->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  a->SetMaterials({engine::Material(), engine::Material()});
  auto* b = engine::SceneObject::Create("Child", &o->transform())
                ->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  b->SetEnabled(false);
  auto* gone = engine::SceneObject::Create("Gone")->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  // The list mixes an enabled renderer, a disabled one, one about to be destroyed and a null. The
  // handle is taken before DestroyNow, so SetCurVect has to notice that its object is gone.
  std::vector<engine::Handle<engine::MeshRenderer>> renderers{a, b, gone, nullptr};
  gone->sceneObject().DestroyNow();

  GameUtil::SetCurVect(renderers, {1, 2, 3});
  // The vector arrives as a vec4 with w 0, on both materials of the renderer.
  for (const auto& m : a->materials()) EXPECT_EQ(m.GetVector(engine::Material::QOffsetID()), glm::vec4(1, 2, 3, 0));
  // A disabled renderer is passed over entirely: the property isn't even created. It gets a value
  // from the next call after it is enabled, not from the one it missed.
  EXPECT_FALSE(b->material().HasProperty(engine::Material::QOffsetID()));
  b->SetEnabled(true);
  GameUtil::SetCurVect(renderers, {4, 5, 6});
  EXPECT_EQ(b->material().GetVector(engine::Material::QOffsetID()), glm::vec4(4, 5, 6, 0));
}

TEST_F(Bend, UpdateCurvedVectorPushesTheCurrentVectorEveryFrameAlsoWhenFrozen) {
  Make({0, -4, 0});
  engine::SceneObject* o = engine::SceneObject::Create("Bent");
  // The renderer sits on a child, so the component on the parent has to look through its children
  // to find it.
  auto* r = engine::SceneObject::Create("Look", &o->transform())
                ->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  o->AddComponent<UpdateCurvedVector>();
  Step();
  EXPECT_EQ(r->material().GetVector(engine::Material::QOffsetID()), glm::vec4(curved->curVect, 0));
  // Changed by hand with playing off, which shows that the push depends on the vector alone and
  // not on whether the bend is moving.
  curved->curVect.x = 3.0f;
  Step();
  EXPECT_EQ(r->material().GetVector(engine::Material::QOffsetID()), glm::vec4(3, -4, 0, 0));
}

// A burst on a car: the car's bend leaves the child with a bend of its own to it, and that one,
// off while nothing shows, bends its renderers the moment it is switched on.
TEST_F(Bend, AChildWithItsOwnBendIsLeftToItAndABendSwitchedOnBendsAtOnce) {
  Make({0, -4, 0});
  engine::SceneObject* car = engine::SceneObject::Create("Car");
  auto* body = car->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  engine::SceneObject* burst = engine::SceneObject::Create("Burst", &car->transform());
  auto* fire = engine::SceneObject::Create("Fire", &burst->transform())
                   ->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  auto* own = burst->AddComponent<UpdateCurvedVector>();
  // Switched off before the first frame, so the burst's own component has pushed nothing by the
  // time the car's is checked.
  own->SetEnabled(false);
  car->AddComponent<UpdateCurvedVector>();
  Step();
  curved->curVect.x = 1.5f;
  Step();
  EXPECT_EQ(body->material().GetVector(engine::Material::QOffsetID()), glm::vec4(1.5f, -4, 0, 0));
  EXPECT_NE(fire->material().GetVector(engine::Material::QOffsetID()), glm::vec4(1.5f, -4, 0, 0))
      << "not the car's to bend";
  curved->curVect.x = 2.0f;
  // No frame is stepped between this and the check, so the vector must be pushed within the
  // SetEnabled call.
  own->SetEnabled(true);
  EXPECT_EQ(fire->material().GetVector(engine::Material::QOffsetID()), glm::vec4(2.0f, -4, 0, 0));
  curved->curVect.x = -1.0f;
  Step();
  EXPECT_EQ(fire->material().GetVector(engine::Material::QOffsetID()), glm::vec4(-1.0f, -4, 0, 0));
}

TEST_F(Bend, MaterialsGivenToABentRendererLaterGetTheVectorNextFrame) {
  Make({0, -4, 0});
  engine::SceneObject* o = engine::SceneObject::Create("Bent");
  auto* r = o->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  o->AddComponent<UpdateCurvedVector>();
  Step();
  curved->curVect.x = 2.0f;
  // New instances, a property of their own set first: the vector is not in their first slot.
  std::vector<engine::Material> fresh(3);
  for (auto& m : fresh) m.SetVector("_Other", {9, 9, 9, 9});
  // Replaces one material with three, so anything remembered about the old material, or about how
  // many there were, no longer fits.
  r->SetMaterials(fresh);
  Step();
  for (const auto& m : r->materials()) {
    EXPECT_EQ(m.GetVector(engine::Material::QOffsetID()), glm::vec4(2, -4, 0, 0));
    // Writing the bend must leave the material's other properties alone.
    EXPECT_EQ(m.GetVector("_Other"), glm::vec4(9, 9, 9, 9));
  }
}

// Shows a pooled object from its own OnFrame, so the show lands before or after the bend's
// own OnFrame depending on which object was made first.
class ShowInFrame : public engine::Component {
 public:
  ObjectPool* target = nullptr;
  bool armed = false;
  void OnFrame() override {
    if (armed && target) target->Show();
    // Cleared in each frame, so the object is shown once per arming and a later Hide would not be
    // undone.
    armed = false;
  }
};

struct ShowCase {
  const char* name;
  bool showerFirst;  // the showing component runs before the bend's OnFrame
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// Runs the same check for both creation orders, since the order in which objects are made decides
// whose OnFrame comes first.
class PooledBend : public Bend, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PooledBend, AHiddenPooledObjectGetsTheCurrentVectorTheFrameItIsShown) {
  Make({0, -4, 0});
  ShowInFrame* shower = nullptr;
  if (GetParam().showerFirst) shower = engine::SceneObject::Create("Shower")->AddComponent<ShowInFrame>();
  engine::SceneObject* o = engine::SceneObject::Create("Pooled");
  auto* pool = o->AddComponent<ObjectPool>();
  auto* r = engine::SceneObject::Create("Look", &o->transform())
                ->AddComponent<engine::MeshRenderer>(Quad(), engine::Material());
  o->AddComponent<UpdateCurvedVector>();
  // Created here in the second case, after the bend component, so the show happens once the bend
  // has had its turn in the frame.
  if (!shower) shower = engine::SceneObject::Create("Shower")->AddComponent<ShowInFrame>();
  shower->target = pool;
  Step(3);
  ASSERT_FALSE(pool->IsVisible());
  // The vector changes while the object is hidden. If showing it didn't refresh the material, it
  // would appear with the old bend for one frame.
  curved->curVect.x = 2.5f;
  shower->armed = true;
  Step();  // drawn at the end of this frame
  ASSERT_TRUE(pool->IsVisible());
  EXPECT_EQ(r->material().GetVector(engine::Material::QOffsetID()), glm::vec4(2.5f, -4, 0, 0));
  curved->curVect.x = -1.0f;
  // A second frame checks that the normal update goes on after the object was shown.
  Step();
  EXPECT_EQ(r->material().GetVector(engine::Material::QOffsetID()), glm::vec4(-1.0f, -4, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Order, PooledBend,
                         ::testing::Values(ShowCase{"ShownBeforeTheBendRuns", true},
                                           ShowCase{"ShownAfterTheBendRan", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- sky -----------------------------------------------------------------------------------

TEST(SkyChoice, EachVariantComesUpAndOnlyTheChosenOneIsActive) {
  std::vector<int> seen(3, 0);
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // Each seed gets an engine of its own, destroyed at the end of the pass, so no sky from an
    // earlier seed is left over.
    engine::Engine e;
    engine::Random::InitState(seed);
    engine::SceneObject* sky = engine::SceneObject::Create("Sky");
    std::vector<engine::SceneObject*> variants;
    // The list is filled inside the bracket because the component makes its choice from it when
    // construction ends.
    e.BeginConstruction();
    auto* control = sky->AddComponent<SkyControl>();
    for (int i = 0; i < 3; ++i) {
      variants.push_back(engine::SceneObject::Create("V", &sky->transform()));
      control->skyList.emplace_back(variants.back());
    }
    e.EndConstruction();
    // Stops the test on -1, which would become a huge index in the next line's cast.
    ASSERT_GE(control->Chosen(), 0);
    ++seen[static_cast<size_t>(control->Chosen())];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(variants[static_cast<size_t>(i)]->activeSelf(), i == control->Chosen());
  }
  // The seeds 1 to 30 are fixed, so whether each variant turns up is the same on every run.
  for (int count : seen) EXPECT_GT(count, 0);
}

TEST(SkyChoice, AnEmptyListActivatesNothing) {
  engine::Engine e;
  auto* control = engine::SceneObject::Create("Sky")->AddComponent<SkyControl>();
  // -1 stands for no choice, so code that uses Chosen as an index has to check for it first.
  EXPECT_EQ(control->Chosen(), -1);
}

}  // namespace
