// Rigid bodies, box colliders, triggers, contact hooks and explosions over the physics world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// Records the contact hooks it receives.
class Recorder : public engine::Component {
 public:
  // The name is copied, so it can still be compared after a hook has destroyed the other object.
  // The pointers serve for comparison with the expected ones and are not followed.
  struct Hit {
    std::string other;
    const Collider* collider;
    const Rigidbody* rigidbody;
    glm::vec3 normal;
  };
  std::vector<std::string> triggers;  // names of the other objects
  std::vector<Hit> collisions;
  std::vector<const Collider*> others;  // of both kinds, in order
  // Optional; lets a test act from inside the trigger hook.
  std::function<void(Collider&)> onTrigger;

  void OnTriggerEntered(Collider& other) override {
    triggers.push_back(other.sceneObject().name());
    others.push_back(&other);
    // Runs last, because the callback may destroy the other object, and its name must have been
    // read by then.
    if (onTrigger) onTrigger(other);
  }
  void OnCollisionEntered(const Collision& c) override {
    collisions.push_back({c.sceneObject().name(), c.collider, c.rigidbody, c.normal});
    others.push_back(c.collider);
  }
  size_t total() const { return triggers.size() + collisions.size(); }
};

// None adds no Rigidbody, Frozen adds one with FreezeAll, and Released adds one and leaves its
// constraints as they come.
enum class Body { None, Frozen, Released };

// Plain pointers into the scene. body is null for Body::None, and the pointers must not be used
// once the object is destroyed.
struct Thing {
  SceneObject* object;
  BoxCollider* box;
  Rigidbody* body;
  Recorder* recorder;
  // Moves the transform and not the body, so the physics has to pick the new place up in a later
  // step.
  void MoveTo(const glm::vec3& p) const { object->transform().SetPosition(p); }
  glm::vec3 position() const { return object->transform().position(); }
};

class Physics : public EngineTest {
 protected:
  // A unit box as a template would build it: fields set before the components are created.
  Thing Make(const std::string& name, const glm::vec3& position, Body kind, bool trigger = false,
             const glm::vec3& size = glm::vec3(1.0f)) {
    engine().BeginConstruction();
    Thing t{SceneObject::Create(name), nullptr, nullptr, nullptr};
    t.object->transform().SetPosition(position);
    if (kind != Body::None) {
      t.body = t.object->AddComponent<Rigidbody>();
      if (kind == Body::Frozen) t.body->SetConstraints(RigidbodyConstraints::FreezeAll);
    }
    t.box = t.object->AddComponent<BoxCollider>();
    t.box->SetIsTrigger(trigger);
    t.box->SetSize(size);
    t.recorder = t.object->AddComponent<Recorder>();
    engine().EndConstruction();
    return t;
  }

  // Moves `mover` by `step` per frame, `frames` times.
  void Slide(const Thing& mover, const glm::vec3& step, int frames) {
    // One step per move lets the physics see the places in between; a single jump would skip the
    // contacts on the way. The position is read afresh each time, so the moves add up from
    // wherever the physics left the object.
    for (int i = 0; i < frames; ++i) {
      mover.MoveTo(mover.position() + step);
      Step();
    }
  }

  engine::PhysicsWorld& world() { return engine().GetOrAddModule<engine::PhysicsWorld>(); }
};

// A tolerance of 0 passes only when the values are exactly equal.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(Physics, FrozenBodyPushedIntoAnotherByItsTransformCollidesOnceOnEachSide) {
  Thing a = Make("a", {0, 0, 0}, Body::Frozen);
  Thing b = Make("b", {3, 0, 0}, Body::Frozen);
  // Twelve steps of 0.25 carry a to x 3, right onto b's centre. The contact lasts several frames,
  // yet each side may report only its beginning.
  Slide(a, {0.25f, 0, 0}, 12);  // overlaps from the 8th frame on and keeps going in
  // ASSERT rather than EXPECT, because the lines below index the first entry.
  ASSERT_EQ(a.recorder->collisions.size(), 1u);
  ASSERT_EQ(b.recorder->collisions.size(), 1u);
  EXPECT_TRUE(a.recorder->triggers.empty());
  const Recorder::Hit& onA = a.recorder->collisions[0];
  EXPECT_EQ(onA.other, "b");
  EXPECT_EQ(onA.collider, b.box);
  EXPECT_EQ(onA.rigidbody, b.body);
  ExpectNear(onA.normal, {-1, 0, 0}, 1e-3f);  // from b toward a
  // Each side gets the normal seen from itself, so the two are opposite.
  ExpectNear(b.recorder->collisions[0].normal, {1, 0, 0}, 1e-3f);
  // Neither moved: frozen bodies only follow their transforms.
  ExpectNear(b.position(), {3, 0, 0}, 0);
}

// Two boxes and the hooks expected from their meeting. The counts hold for each side alike, since
// an object without a Rigidbody hears of the contact too.
struct KindCase {
  const char* name;
  Body firstBody;
  bool firstTrigger;
  Body secondBody;
  bool secondTrigger;
  int triggers;
  int collisions;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const KindCase& k, std::ostream* os) { *os << k.name; }

class ContactKinds : public Physics, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ContactKinds, NeedARigidBodyAndAreTriggersWhenEitherSideIsOne) {
  const KindCase& k = GetParam();
  Thing a = Make("a", {0, 0, 0}, k.firstBody, k.firstTrigger);
  Thing b = Make("b", {3, 0, 0}, k.secondBody, k.secondTrigger);
  // body is null in the cases where b has none.
  if (b.body) b.body->SetUseGravity(false);
  // Ten steps of 0.25 bring a to x 2.5, so the unit boxes end up overlapping by 0.5.
  Slide(a, {0.25f, 0, 0}, 10);
  for (const Thing* t : {&a, &b}) {
    EXPECT_EQ(static_cast<int>(t->recorder->triggers.size()), k.triggers) << t->object->name();
    EXPECT_EQ(static_cast<int>(t->recorder->collisions.size()), k.collisions) << t->object->name();
  }
}

// One Rigidbody on either side is enough for a contact, and one trigger on either side makes it a
// trigger contact. The last two cases have no body at all and report nothing, whatever their
// trigger flags. The names become parts of test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Physics, ContactKinds,
    ::testing::Values(KindCase{"FrozenSolids", Body::Frozen, false, Body::Frozen, false, 0, 1},
                      KindCase{"SolidWithoutBodyIntoFrozen", Body::None, false, Body::Frozen, false, 0, 1},
                      KindCase{"TriggerWithoutBodyIntoFrozen", Body::None, true, Body::Frozen, false, 1, 0},
                      KindCase{"FrozenTriggerIntoTrigger", Body::Frozen, true, Body::None, true, 1, 0},
                      KindCase{"TwoSolidsWithoutBodies", Body::None, false, Body::None, false, 0, 0},
                      KindCase{"TriggerAndSolidWithoutBodies", Body::None, true, Body::None, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The world reads again only what changed since a step: every change that places a box, made
// after the world has it, must still reach it. A frozen car (solid, on its body's own object)
// stands 3 from a coin (a trigger without a body); each change brings them together.
TEST_F(Physics, EveryChangeThatPlacesABoxReachesTheWorldByTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(Thing& car, Thing& coin, SceneObject& carHolder, SceneObject& coinHolder)> change;
  };
  const Case cases[] = {
      {"the car's parent moved",
       [](Thing&, Thing&, SceneObject& h, SceneObject&) {
         h.transform().SetPosition({-3, 0, 0});
       }},
      {"the coin's parent moved",
       [](Thing&, Thing&, SceneObject&, SceneObject& h) {
         h.transform().SetPosition({3, 0, 0});
       }},
      {"the car scaled",
       [](Thing& car, Thing&, SceneObject&, SceneObject&) { car.object->transform().SetLocalScale(glm::vec3(5.0f)); }},
      {"the coin's parent scaled",
       [](Thing&, Thing&, SceneObject&, SceneObject& h) { h.transform().SetLocalScale(glm::vec3(5.0f)); }},
      {"the car's box resized",
       [](Thing& car, Thing&, SceneObject&, SceneObject&) { car.box->SetSize(glm::vec3(5.0f)); }},
      {"the car's box re-centred",
       [](Thing& car, Thing&, SceneObject&, SceneObject&) {
         car.box->SetCenter({-3, 0, 0});
       }},
      {"the coin's box re-centred",
       [](Thing&, Thing& coin, SceneObject&, SceneObject&) {
         coin.box->SetCenter({3, 0, 0});
       }},
      {"the car turned about an off-centre box",
       [](Thing& car, Thing&, SceneObject&, SceneObject&) {
         car.box->SetCenter({0, 0, 3});  // beside the coin, until the turn swings it round
         car.object->transform().SetEulerAngles({0, -90, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* carHolder = SceneObject::Create("carHolder");
    auto* coinHolder = SceneObject::Create("coinHolder");
    Thing car = Make("car", {3, 0, 0}, Body::Frozen);
    Thing coin = Make("coin", {0, 0, 0}, Body::None, true);
    car.object->transform().SetParent(&carHolder->transform());
    coin.object->transform().SetParent(&coinHolder->transform());
    Step(2);
    ASSERT_EQ(coin.recorder->total(), 0u);
    c.change(car, coin, *carHolder, *coinHolder);
    Step();
    EXPECT_EQ(coin.recorder->triggers, std::vector<std::string>{"car"});
    carHolder->DestroyNow();
    coinHolder->DestroyNow();
  }
}

TEST_F(Physics, TriggerPassingThroughABodyIsReportedOnceAndASwitchedOffOneNotAtAll) {
  Thing body = Make("car", {0, 0, 0}, Body::Frozen);
  Thing coin = Make("coin", {0, 0, 4}, Body::None, true);
  Thing off = Make("off", {0, 0.2f, 4}, Body::None, true);
  coin.object->SetTag("Coin");
  // The second coin flies the same path only 0.2 higher, so it would overlap the car as well; its
  // silence can come only from being switched off.
  off.box->SetEnabled(false);
  std::string tagSeen;
  body.recorder->onTrigger = [&](Collider& other) { tagSeen = other.tag(); };
  // The coin is inside the car at z 0.5, 0 and -0.5, so one long overlap must still count as one
  // trigger.
  for (int i = 0; i < 16; ++i) {  // from z 4 to z -4, through the car
    coin.MoveTo(coin.position() + glm::vec3(0, 0, -0.5f));
    off.MoveTo(off.position() + glm::vec3(0, 0, -0.5f));
    Step();
  }
  EXPECT_EQ(body.recorder->triggers, std::vector<std::string>{"coin"});
  EXPECT_EQ(coin.recorder->triggers, std::vector<std::string>{"car"});
  EXPECT_EQ(tagSeen, "Coin");
  EXPECT_EQ(off.recorder->total(), 0u);
  EXPECT_TRUE(body.recorder->collisions.empty());
}

TEST_F(Physics, SwitchingAColliderOffTakesItOutOfContactsAtOnce) {
  Thing car = Make("car", {0, 0, 0}, Body::Frozen);
  Thing coin = Make("coin", {0, 0, 0.5f}, Body::None, true);
  // The car "collects" the coin by switching its collider off inside the hook.
  car.recorder->onTrigger = [](Collider& other) { other.SetEnabled(false); };
  // The first contact switches the coin off; the further steps show that it is not reported again
  // while it still overlaps the car.
  Step(3);
  EXPECT_EQ(car.recorder->triggers.size(), 1u);
  // The count falls to 0 although the boxes still overlap in space.
  EXPECT_EQ(world().contactCount(), 0);
  coin.box->SetEnabled(true);  // shown again where it is: a new contact
  Step();
  EXPECT_EQ(car.recorder->triggers.size(), 2u);
}

// A frozen body with its only box switched off is left out of the step (a parked pooled car);
// its box switched on again where the body has been moved since, it touches what is there, and
// released it falls like any body.
TEST_F(Physics, FrozenBodyWithItsBoxOffIsMovedAwayAndTouchesWhereItStandsWhenTheBoxComesBack) {
  Thing car = Make("car", {0, 0, 0}, Body::Frozen);
  Thing coin = Make("coin", {0, 0, 10}, Body::None, true);
  car.box->SetEnabled(false);
  Step(2);
  car.MoveTo({0, 0, 10});
  Step(2);
  EXPECT_EQ(coin.recorder->total(), 0u) << "no box, no contact";
  car.box->SetEnabled(true);
  Step();
  EXPECT_EQ(coin.recorder->triggers, std::vector<std::string>{"car"});
  car.box->SetEnabled(false);
  car.MoveTo({0, 20, 0});
  car.body->SetConstraints(RigidbodyConstraints::None);
  Step(30);
  EXPECT_LT(car.position().y, 19.0f) << "released, it falls";
}

TEST_F(Physics, MorePairsTouchingAtOnceThanTheWorldKeepsReadyAreAllReported) {
  constexpr int kPairs = 300;  // beyond the manifolds and pair algorithms made up front
  std::vector<Thing> firsts;
  for (int i = 0; i < kPairs; ++i) {
    // Pairs stand 10 apart and the partners 0.5 apart. The nearest box of the next pair is 9.5
    // from b, so neighbours do not touch and there are exactly 300 contacts.
    const float x = static_cast<float>(i) * 10.0f;
    firsts.push_back(Make("a" + std::to_string(i), {x, 0, 0}, Body::Frozen));
    Make("b" + std::to_string(i), {x + 0.5f, 0, 0}, Body::Frozen);
  }
  Step(2);
  EXPECT_EQ(world().contactCount(), kPairs);
  for (int i = 0; i < kPairs; ++i) {
    ASSERT_EQ(firsts[i].recorder->collisions.size(), 1u) << i;
    EXPECT_EQ(firsts[i].recorder->collisions[0].other, "b" + std::to_string(i));
  }
}

TEST_F(Physics, PairThatSeparatesAndMeetsAgainIsReportedAgain) {
  Thing a = Make("a", {0, 0, 0}, Body::Frozen);
  Thing b = Make("b", {3, 0, 0}, Body::Frozen);
  // Five steps of 0.5 reach x 2.5, an overlap of 0.5. The way back ends at x 0 with a gap of 2, so
  // the old contact has to end before the third slide begins a new one.
  Slide(a, {0.5f, 0, 0}, 5);   // in
  Slide(a, {-0.5f, 0, 0}, 5);  // out
  Slide(a, {0.5f, 0, 0}, 5);   // in again
  EXPECT_EQ(a.recorder->collisions.size(), 2u);
  EXPECT_EQ(b.recorder->collisions.size(), 2u);
}

TEST_F(Physics, NoContactBeginsInAFrameWithTimeScaleZero) {
  Thing car = Make("car", {0, 0, 0}, Body::Frozen);
  Thing coin = Make("coin", {0, 0, 5}, Body::None, true);
  Step();
  engine().SetTimeScale(0);
  // Contacts begin in fixed steps. With time scale 0 the count stands still over the five frames,
  // which is why the coin lying on the car goes unnoticed.
  const auto steps = engine().fixedStepCount();
  coin.MoveTo({0, 0, 0});
  Step(5);
  EXPECT_EQ(car.recorder->total(), 0u);
  EXPECT_EQ(engine().fixedStepCount(), steps);
  engine().SetTimeScale(1);
  // The overlap made while time stood still is not lost: the first running frame reports it.
  Step();
  EXPECT_EQ(car.recorder->triggers.size(), 1u);
}

TEST_F(Physics, ReleasedBodyThrownFromBelowRisesTumblesAndLandsOnTheGround) {
  Thing ground = Make("ground", {0, -0.5f, 0}, Body::None, false, {40, 1, 40});  // top at y 0
  Thing box = Make("box", {0, 0.5f, 0}, Body::Frozen);
  Step(3);
  // Frozen, it ignores the blast.
  box.body->AddExplosionForce(8, {0.3f, -0.2f, 0}, 0, 1);
  Step(3);
  ExpectNear(box.position(), {0, 0.5f, 0}, 0);

  // The same blast as before now acts, because the constraints are gone.
  box.body->SetConstraints(RigidbodyConstraints::None);
  box.body->AddExplosionForce(8, {0.3f, -0.2f, 0}, 0, 1);  // under it, a little off-centre
  // Read before any step: the blast changes the velocities at once and does not wait for the
  // simulation. The blast point is 0.3 to the side of the centre, so the box also starts to spin.
  EXPECT_GT(box.body->velocity().y, 5.0f);
  EXPECT_GT(glm::length(box.body->angularVelocity()), 0.5f);
  float highest = 0;
  const glm::quat start = box.object->transform().rotation();
  // Thirty frames are one second, at the rate by which 240 frames make eight.
  for (int i = 0; i < 30; ++i) {
    Step();
    highest = std::max(highest, box.position().y);
  }
  EXPECT_GT(highest, 2.0f);
  // A quaternion and its negative are the same rotation, hence the abs. A dot product of 1 means
  // no turn, and 0.999 is a turn of about 5 degrees.
  EXPECT_LT(glm::abs(glm::dot(start, box.object->transform().rotation())), 0.999f);  // it has turned

  // Drops the contact with the ground from before the launch, so the first entry below is a
  // landing.
  box.recorder->collisions.clear();
  Step(240);  // eight seconds to land and settle
  EXPECT_FALSE(box.recorder->collisions.empty());
  EXPECT_EQ(box.recorder->collisions.front().collider, ground.box);
  // The centre of a unit box is 0.5 high on a face but about 0.71 high when balanced on an edge,
  // so the tolerance tells the two apart.
  EXPECT_NEAR(box.position().y, 0.5f, 0.05f);  // resting on a face
  EXPECT_LT(glm::length(box.body->velocity()), 0.05f);
  const size_t landings = box.recorder->collisions.size();
  Step(60);
  EXPECT_EQ(box.recorder->collisions.size(), landings);  // a resting contact does not flicker
}

// One blast on a box at rest. A radius of 0 means no fall-off with distance.
struct BlastCase {
  const char* name;
  float radius;
  float upwards;
  float mass;
  glm::vec3 velocity;  // right after the blast
};

void PrintTo(const BlastCase& k, std::ostream* os) { *os << k.name; }

class Explosions : public Physics, public ::testing::WithParamInterface<BlastCase> {};

// The blast centre is 2 from the box's nearest face, level with its centre.
TEST_P(Explosions, FallOffLinearlyToTheRadiusAndLiftByTheUpwardsModifier) {
  const BlastCase& k = GetParam();
  Thing box = Make("box", {0, 0, 0}, Body::Released);
  box.body->SetUseGravity(false);
  box.body->SetMass(k.mass);
  // The blast is at x -2.5 and the nearest face at x -0.5, so the distance is 2 and the push runs
  // along +x through the box's centre.
  box.body->AddExplosionForce(4, {-2.5f, 0, 0}, k.radius, k.upwards);
  ExpectNear(box.body->velocity(), k.velocity, 1e-4f);
  // A level push goes through the centre and gives no spin. A lifted one passes beside it and must
  // spin the box, so the test checks both directions of the rule.
  EXPECT_EQ(k.upwards == 0, glm::length(box.body->angularVelocity()) < 1e-5f);
}

// With force 4 at distance 2, a radius of 4 leaves 4 * (1 - 2/4) = 2, mass 2 halves that to 1, and
// a radius of 2 leaves nothing. An upwards value of 2 pushes as if from 2 lower: the direction (2,
// 2, 0) splits the full 4 into 2.83 on each axis.
INSTANTIATE_TEST_SUITE_P(Physics, Explosions,
                         ::testing::Values(BlastCase{"NoFalloff", 0, 0, 1, {4, 0, 0}},
                                           BlastCase{"HalfWayToTheRadius", 4, 0, 1, {2, 0, 0}},
                                           BlastCase{"HeavierMovesLess", 4, 0, 2, {1, 0, 0}},
                                           BlastCase{"AtTheRadius", 2, 0, 1, {0, 0, 0}},
                                           BlastCase{"Lifted", 0, 2, 1, {2.828427f, 2.828427f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, ReleasedBodyMovedByGameCodeKeepsItsMotionFromTheNewPlace) {
  Thing box = Make("box", {0, 0, 0}, Body::Released);
  box.body->SetUseGravity(false);
  box.body->SetVelocity({0, 0, 3});
  Step(3);
  const float z = box.position().z;
  EXPECT_GT(z, 0.1f);
  // Only x jumps; z is kept, so any further gain in z comes from the body's own motion.
  box.MoveTo({10, 0, z});
  Step(3);
  EXPECT_NEAR(box.position().x, 10, 1e-4f);
  EXPECT_GT(box.position().z, z + 0.1f);
  // The jump of 10 must not be taken for speed, nor may it stop the body.
  ExpectNear(box.body->velocity(), {0, 0, 3}, 1e-4f);
}

TEST_F(Physics, ScaledObjectScalesItsBox) {
  for (float scale : {1.0f, 3.0f}) {
    Thing car = Make("car", {0, 0, 0}, Body::Frozen);
    // Set after the components were created, so the collider has to follow a later change of
    // scale. At scale 3 the car reaches x 1.5, at scale 1 only 0.5.
    car.object->transform().SetLocalScale(glm::vec3(scale));
    Thing coin = Make("coin", {1.2f, 0, 0}, Body::None, true);  // reaches 0.7: inside only the big car
    Step(2);
    EXPECT_EQ(car.recorder->triggers.size(), scale > 1 ? 1u : 0u) << scale;
    // Both go at once, so the next pass does not overlap leftovers standing in the same places.
    car.object->DestroyNow();
    coin.object->DestroyNow();
  }
}

struct LayoutCase {
  const char* name;
  bool childObjects;  // colliders on child objects of the body, else on the body's own object
  bool solidProbe;    // the probe is a frozen solid body, else a trigger without a body
};

void PrintTo(const LayoutCase& k, std::ostream* os) { *os << k.name; }

class BodyLayouts : public Physics, public ::testing::WithParamInterface<LayoutCase> {};

// A body made of two boxes, 4 apart; a probe drops onto the right one only.
TEST_P(BodyLayouts, ContactNamesTheColliderOfTheBodyThatWasTouched) {
  engine().BeginConstruction();
  auto* root = SceneObject::Create("body");
  auto* body = root->AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeAll);
  auto* rootRecorder = root->AddComponent<Recorder>();
  BoxCollider* boxes[2];
  // Both boxes report to the root's recorder unless the child layout gives each one its own.
  Recorder* recorders[2] = {rootRecorder, rootRecorder};
  for (int i = 0; i < 2; ++i) {
    const glm::vec3 offset(i == 0 ? -2.0f : 2.0f, 0, 0);
    if (GetParam().childObjects) {
      auto* child = SceneObject::Create(i == 0 ? "left" : "right", &root->transform());
      // The offset sits in the child's transform here and in the collider's centre in the other
      // branch, so both layouts put the boxes in the same places.
      child->transform().SetLocalPosition(offset);
      boxes[i] = child->AddComponent<BoxCollider>();
      recorders[i] = child->AddComponent<Recorder>();
    } else {
      boxes[i] = root->AddComponent<BoxCollider>();
      boxes[i]->SetCenter(offset);
    }
  }
  engine().EndConstruction();
  const bool solid = GetParam().solidProbe;
  Thing probe = Make("probe", {2, 3, 0}, solid ? Body::Frozen : Body::None, !solid);
  // A collider on a child object without a Rigidbody belongs to the body on its parent.
  ASSERT_EQ(boxes[0]->attachedRigidbody(), body);
  ASSERT_EQ(boxes[1]->attachedRigidbody(), body);
  // Eight steps of 0.5 take the probe from y 3 to y -1, straight through the right box. The left
  // one is 4 away in x and is not touched.
  Slide(probe, {0, -0.5f, 0}, 8);
  // The probe is told which box it met, not merely which body.
  EXPECT_EQ(probe.recorder->others, std::vector<const Collider*>{boxes[1]});
  EXPECT_EQ(probe.recorder->collisions.size(), solid ? 1u : 0u);
  // The body's object hears of it, and so does the touched box's own object.
  EXPECT_EQ(rootRecorder->others, std::vector<const Collider*>{probe.box});
  if (GetParam().childObjects) {
    EXPECT_EQ(recorders[1]->others, std::vector<const Collider*>{probe.box});
    EXPECT_TRUE(recorders[0]->others.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyLayouts,
                         ::testing::Values(LayoutCase{"OwnObject", false, false},
                                           LayoutCase{"ChildObjects", true, false},
                                           LayoutCase{"OwnObjectBodyProbe", false, true},
                                           LayoutCase{"ChildObjectsBodyProbe", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class LoneBoxLayouts : public Physics, public ::testing::WithParamInterface<bool> {};

// A frozen body, turned a quarter about y, with one unit box 3 off its origin: the box sits
// where the turn puts it, and follows when the body moves or the box is shifted.
TEST_P(LoneBoxLayouts, OffCentreBoxOfAFrozenBodyIsWhereItsObjectPutsIt) {
  const bool childObject = GetParam();
  engine().BeginConstruction();
  auto* root = SceneObject::Create("body");
  root->transform().SetEulerAngles({0, 90, 0});  // local +x points to world -z
  root->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
  SceneObject* holder = childObject ? SceneObject::Create("box", &root->transform()) : root;
  auto* box = holder->AddComponent<BoxCollider>();
  // Moves the box relative to the body in either layout: through the child's local position, or
  // through the collider's centre.
  auto shift = [&](const glm::vec3& local) {
    if (childObject) {
      holder->transform().SetLocalPosition(local);
    } else {
      box->SetCenter(local);
    }
  };
  shift({3, 0, 0});
  engine().EndConstruction();
  const std::vector<std::string> touched{holder->name()};
  // The probes are half a unit wide and 3 or more from each other, so a touch tells which place
  // the box is in. The one at the origin would catch a box whose offset was ignored.
  Thing atOrigin = Make("atOrigin", {0, 0, 0}, Body::None, true, glm::vec3(0.5f));
  Thing ahead = Make("ahead", {0, 0, -3}, Body::None, true, glm::vec3(0.5f));
  Thing behind = Make("behind", {0, 0, 3}, Body::None, true, glm::vec3(0.5f));
  Thing aside = Make("aside", {5, 0, 3}, Body::None, true, glm::vec3(0.5f));
  Step(2);
  EXPECT_EQ(atOrigin.recorder->total(), 0u);
  // The quarter turn carries the local (3, 0, 0) to world (0, 0, -3).
  EXPECT_EQ(ahead.recorder->triggers, touched);
  EXPECT_EQ(behind.recorder->total(), 0u);

  // The offset flips, so the box jumps to z 3. It passes from one side to the other without
  // touching the probe at the origin.
  shift({-3, 0, 0});
  Step(2);
  EXPECT_EQ(behind.recorder->triggers, touched);
  EXPECT_EQ(atOrigin.recorder->total(), 0u);

  // The body's move adds to the turned offset: (5, 0, 0) plus (0, 0, 3) is where the last probe
  // waits.
  root->transform().SetPosition({5, 0, 0});
  Step(2);
  EXPECT_EQ(aside.recorder->triggers, touched);
  EXPECT_EQ(atOrigin.recorder->total(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, LoneBoxLayouts, ::testing::Values(false, true), [](const auto& info) {
  return info.param ? std::string("ChildObject") : std::string("OwnObject");
});

TEST_F(Physics, ColliderJoinsABodyEnabledAfterItAndStandsAloneWhenTheBodyGoes) {
  auto* o = SceneObject::Create("o");
  auto* box = o->AddComponent<BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // The collider is already there, so the new body has to take it over without the collider being
  // made again.
  auto* body = o->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  // Switching the body off is enough to free the collider; the body need not be destroyed.
  body->SetEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  body->DestroyNow();
  // Alone again it reports nothing with another body-less collider, but does with a body.
  Thing other = Make("other", {0, 0, 0}, Body::None, true);
  Step(2);
  EXPECT_EQ(other.recorder->total(), 0u);
  // The frozen body overlaps both boxes, and now the waiting trigger reports exactly one contact,
  // with the body and not with the lone collider.
  Make("frozen", {0, 0, 0}, Body::Frozen);
  Step(2);
  EXPECT_EQ(other.recorder->triggers, std::vector<std::string>{"frozen"});
}

TEST_F(Physics, HookMayDestroyTheOtherObjectAndSwitchItsOwnColliderOff) {
  Thing car = Make("car", {0, 0, 0}, Body::Frozen);
  Make("first", {0, 0, 0.4f}, Body::None, true);
  Thing second = Make("second", {0, 0, -0.4f}, Body::None, true);
  car.recorder->onTrigger = [&](Collider& other) {
    // The reference is dead after this call, so the next line touches only the car.
    other.sceneObject().DestroyNow();
    car.box->SetEnabled(false);
  };
  Step(3);
  EXPECT_EQ(car.recorder->triggers, std::vector<std::string>{"first"});
  EXPECT_EQ(second.recorder->total(), 0u);  // its pair came after the car's collider went off
  EXPECT_EQ(world().contactCount(), 0);
}

TEST_F(Physics, DestroyingObjectsRemovesTheirBodiesAndColliders) {
  Thing a = Make("a", {0, 0, 0}, Body::Frozen);
  Thing b = Make("b", {0.5f, 0, 0}, Body::Frozen);
  Step(2);
  EXPECT_EQ(world().contactCount(), 1);
  // The deferred way to destroy, with steps after it to let it take effect; b below takes the
  // immediate way.
  a.object->Destroy();
  Step(2);
  EXPECT_EQ(world().contactCount(), 0);
  b.object->DestroyNow();
  // One more step shows that the world still runs once both bodies are gone.
  Step();
}

TEST_F(Physics, FrozenBodyMovedIntoAReleasedOneSeparatesThemWithoutFlingingIt) {
  Thing pusher = Make("pusher", {0, 0, 0}, Body::Frozen);
  Thing box = Make("box", {1.2f, 0, 0}, Body::Released);
  box.body->SetUseGravity(false);
  Step();
  pusher.MoveTo({0.5f, 0, 0});  // one frame's move, 0.3 deep into the box
  Step(10);
  // The box is clear of the pusher at x 1.5; the limit allows 0.05 of leftover overlap.
  EXPECT_GT(box.position().x, 1.45f);  // pushed out
  // A move of 0.5 in one frame of 1/30 second would be a speed of 15. The box must be separated
  // without taking on anything like that.
  EXPECT_LT(glm::length(box.body->velocity()), 2.0f) << box.body->velocity().x;
  EXPECT_EQ(box.recorder->collisions.size(), 1u);
}

TEST_F(Physics, FrozenBodyRunningIntoAReleasedOneAtRestWakesAndPushesIt) {
  Thing box = Make("box", {2, 0, 0}, Body::Released);
  box.body->SetUseGravity(false);
  Step(240);  // at rest long enough for the physics to put it to sleep
  // Made only after the long wait, so the box is already at rest when the pusher first appears.
  Thing pusher = Make("pusher", {-1, 0, 0}, Body::Frozen);
  Slide(pusher, {0.05f, 0, 0}, 80);  // meets the box after 40 frames, ends with its face at x 3.5
  ASSERT_EQ(box.recorder->collisions.size(), 1u);
  EXPECT_EQ(box.recorder->collisions[0].other, "pusher");
  // The pusher's face ends at x 3.5, so a box pushed all the way has its centre near 4.
  EXPECT_GT(box.position().x, 3.8f) << "left behind inside the pusher";
}
