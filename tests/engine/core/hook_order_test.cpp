// The per-frame hooks reach live components in creation order, however they were switched on
// and off, and components with no such hook are left out without losing the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using engine::SceneObject;

namespace {

std::vector<std::string>* g_calls = nullptr;

class Ticker : public engine::Component {
 public:
  explicit Ticker(std::string name) : name_(std::move(name)) {}
  void OnFixedStep() override { g_calls->push_back(name_ + ".fixed"); }
  void OnFrame() override { g_calls->push_back(name_ + ".frame"); }
  void OnAfterFrame() override { g_calls->push_back(name_ + ".after"); }

 private:
  std::string name_;
};

// Has no per-frame hook of its own.
class Quiet : public engine::Component {};

// Switches another component on during its own frame hook.
class Switcher : public engine::Component {
 public:
  engine::Component* target = nullptr;
  void OnFrame() override {
    if (target) target->SetEnabled(true);
    target = nullptr;
  }
};

class HookOrder : public testsupport::EngineTest {
 protected:
  HookOrder() { g_calls = &calls; }
  ~HookOrder() override { g_calls = nullptr; }
  // One frame holding exactly one fixed step, and what it called.
  std::vector<std::string> Frame() {
    calls.clear();
    Step(1, 1.0f / 50.0f);
    return calls;
  }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(HookOrder, LiveComponentsGetEachHookInCreationOrderWhateverOrderTheyWereSwitchedOnIn) {
  auto* o = SceneObject::Create("o");
  o->AddComponent<Quiet>();
  auto* a = o->AddComponent<Ticker>("a");
  o->AddComponent<Quiet>();
  o->AddComponent<Ticker>("b");
  auto* c = o->AddComponent<Ticker>("c");
  Frame();
  const std::vector<std::string> all = {"a.fixed", "b.fixed", "c.fixed", "a.frame", "b.frame",
                                        "c.frame", "a.after", "b.after", "c.after"};
  EXPECT_EQ(Frame(), all) << "the quiet ones left out, the others kept";

  c->SetEnabled(false);
  a->SetEnabled(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "b.frame", "b.after"}));
  c->SetEnabled(true);
  a->SetEnabled(true);
  EXPECT_EQ(Frame(), all) << "switched back on in reverse, called in creation order";

  o->SetActive(false);
  EXPECT_TRUE(Frame().empty());
  o->SetActive(true);
  EXPECT_EQ(Frame(), all);
}

TEST_F(HookOrder, AComponentSwitchedOnDuringAFrameStartsInTheNextOne) {
  auto* o = SceneObject::Create("o");
  auto* switcher = o->AddComponent<Switcher>();
  auto* late = o->AddComponent<Ticker>("late");
  late->SetEnabled(false);
  Frame();
  switcher->target = late;
  EXPECT_TRUE(Frame().empty()) << "not started in the frame it was switched on in";
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late.frame", "late.after"})) << "started after the fixed steps";
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late.fixed", "late.frame", "late.after"}));
}

TEST_F(HookOrder, ADestroyedComponentGetsNoHookAndTheRestKeepTheirOrder) {
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Ticker>("a");
  o->AddComponent<Ticker>("b");
  Frame();
  a->Destroy();
  Frame();  // the end of this frame removes it
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "b.frame", "b.after"}));
}
