// Cost of one physics step with 30 bodies and colliders in contact range, and its allocations.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Every allocation, ours (operator new) and Bullet's (its allocator hook), is counted.
std::atomic<long> g_allocations{0};

void* CountedAlloc(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }

const bool g_hooked = [] {
  btAlignedAllocSetCustom(CountedAlloc, CountedFree);
  return true;
}();

using engine::BoxCollider;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::SceneObject;

constexpr float kStep = 0.02f;

// Counts the contact hooks, as game components would receive them.
class Listener : public engine::Component {
 public:
  long hits = 0;
  void OnTriggerEntered(engine::Collider&) override { ++hits; }
  void OnCollisionEntered(const engine::Collision&) override { ++hits; }
};

SceneObject* Box(const glm::vec3& position, bool trigger, int body) {
  auto* o = SceneObject::Create("box");
  o->transform().SetPosition(position);
  if (body > 0) {
    auto* rb = o->AddComponent<Rigidbody>();
    if (body == 1) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
  }
  o->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
  o->AddComponent<Listener>();
  return o;
}

void Ground() {
  auto* ground = SceneObject::Create("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 200});
}

void Report(benchmark::State& state, long allocationsBefore) {
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(g_allocations.load() - allocationsBefore),
                                                     benchmark::Counter::kAvgIterations);
}

// The play scene's shape: 20 frozen cars in three lanes driven through 10 trigger coins by
// their transforms, over a ground box; pairs begin and end all the time.
void BM_StepFrozenTraffic(benchmark::State& state) {
  engine::Engine e;
  auto& world = e.GetOrAddModule<engine::PhysicsWorld>();
  Ground();
  std::vector<SceneObject*> cars;
  for (int i = 0; i < 20; ++i) cars.push_back(Box({(i % 3 - 1) * 2.55f, 0.5f, i * 1.2f}, false, 1));
  for (int i = 0; i < 10; ++i) Box({(i % 3 - 1) * 2.55f, 0.5f, i * 2.4f + 0.6f}, true, 0);
  auto drive = [&] {
    for (size_t i = 0; i < cars.size(); ++i) {
      engine::Transform& t = cars[i]->transform();
      glm::vec3 p = t.position();
      p.z -= (i % 2 ? 0.9f : 0.4f);  // two speeds, so cars run into each other and the coins
      if (p.z < -2) p.z += 26;
      t.SetPosition(p);
    }
    world.FixedStep(kStep);
  };
  for (int i = 0; i < 200; ++i) drive();  // every pair and manifold seen once
  const long before = g_allocations.load();
  for (auto _ : state) drive();
  Report(state, before);
  state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_StepFrozenTraffic)->Unit(benchmark::kMicrosecond);

// A run gone wrong: 12 frozen cars and 10 coins as above, and 8 released wrecks tumbling
// among them, thrown up again every second.
void BM_StepTrafficWithWrecks(benchmark::State& state) {
  engine::Engine e;
  auto& world = e.GetOrAddModule<engine::PhysicsWorld>();
  Ground();
  std::vector<SceneObject*> cars;
  std::vector<Rigidbody*> wrecks;
  for (int i = 0; i < 12; ++i) cars.push_back(Box({(i % 3 - 1) * 2.55f, 0.5f, i * 2.0f}, false, 1));
  for (int i = 0; i < 10; ++i) Box({(i % 3 - 1) * 2.55f, 0.5f, i * 2.4f + 0.6f}, true, 0);
  for (int i = 0; i < 8; ++i) {
    wrecks.push_back(Box({(i % 3 - 1) * 2.55f + 0.3f, 0.5f, i * 3.0f + 1.0f}, false, 2)->GetComponent<Rigidbody>());
  }
  int step = 0;
  auto run = [&] {
    for (size_t i = 0; i < cars.size(); ++i) {
      engine::Transform& t = cars[i]->transform();
      glm::vec3 p = t.position();
      p.z -= (i % 2 ? 0.9f : 0.4f);
      if (p.z < -2) p.z += 26;
      t.SetPosition(p);
    }
    if (++step % 50 == 0) {
      for (Rigidbody* w : wrecks) {
        w->AddExplosionForce(7, w->transform().position() + glm::vec3(0.5f, -0.7f, 0), 0, 0.5f);
      }
    }
    world.FixedStep(kStep);
  };
  for (int i = 0; i < 500; ++i) run();
  const long before = g_allocations.load();
  for (auto _ : state) run();
  Report(state, before);
  state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_StepTrafficWithWrecks)->Unit(benchmark::kMicrosecond);

// Worst case: 30 released bodies in a heap on the ground, thrown up again every second so none sleeps.
void BM_StepReleasedHeap(benchmark::State& state) {
  engine::Engine e;
  auto& world = e.GetOrAddModule<engine::PhysicsWorld>();
  Ground();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = Box({(i % 3) * 1.05f - 1.05f, 0.5f + (i / 9) * 1.05f, ((i / 3) % 3) * 1.05f}, false, 2);
    bodies.push_back(o->GetComponent<Rigidbody>());
  }
  int step = 0;
  auto run = [&] {
    if (++step % 50 == 0) {
      for (Rigidbody* b : bodies) b->AddExplosionForce(6, {0.2f, -0.5f, 1.0f}, 8, 1);
    }
    world.FixedStep(kStep);
  };
  // A hundred blasts first: Bullet's solver keeps its contact pools at the most contacts it has
  // met at once, and a tumbling heap reaches a new most now and then for a long while.
  for (int i = 0; i < 5000; ++i) run();
  const long before = g_allocations.load();
  for (auto _ : state) run();
  Report(state, before);
  state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_StepReleasedHeap)->Unit(benchmark::kMicrosecond);

}  // namespace

// Our own allocations go through here too. GCC takes the replaced pair for a mismatch once
// both are inlined into one caller.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  if (void* p = CountedAlloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
