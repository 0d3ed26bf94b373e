// The on-destroy queue: order, repeats, empty actions, one handler per scene object, and
// clean-up that is never lost.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "foundation/MonoEventHandler.h"
#include "foundation/MonoEventHandlerExt.h"

using engine::SceneObject;

namespace {

// Checks that actions queued on a component run when its scene object is destroyed. Note makes
// actions that append a label to ran, so comparing that vector shows both which actions ran and in
// what order. Destroy takes effect only at the next Step, while DestroyNow runs the queue before
// it returns, and the tests read ran accordingly.
class Plain : public engine::Component {};

class OnDestroyQueue : public testsupport::EngineTest {
 protected:
  std::vector<std::string> ran;
  std::function<void()> Note(std::string what) {
    // The action holds its own copy of the label but a pointer to the fixture, so it must not
    // outlive the test.
    return [this, what] { ran.push_back(what); };
  }
};

}  // namespace

TEST_F(OnDestroyQueue, RunsInQueueOrderRepeatsTwiceQueuedAndSkipsEmptyActions) {
  auto* c = SceneObject::Create("o")->AddComponent<Plain>();
  auto twice = Note("twice");
  MonoEventHandlerExt::QueueOnDestroy(c, twice);
  // An empty action is accepted and leaves no trace: four calls, three entries in ran.
  MonoEventHandlerExt::QueueOnDestroy(c, nullptr);
  MonoEventHandlerExt::QueueOnDestroy(c, Note("last"));
  MonoEventHandlerExt::QueueOnDestroy(c, twice);
  c->sceneObject().Destroy();
  EXPECT_TRUE(ran.empty()) << "destruction is deferred to the end of the frame";
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"twice", "last", "twice"}));
}

TEST_F(OnDestroyQueue, OneHandlerPerSceneObjectWhicheverComponentIsUsed) {
  SceneObject* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Plain>();
  auto* b = o->AddComponent<Plain>();
  MonoEventHandlerExt::QueueOnDestroy(a, Note("a"));
  MonoEventHandlerExt::QueueOnDestroy(b, Note("b"));
  int handlers = 0;
  // Adds 1 for a MonoEventHandler and 0 for the two Plain components on the same object.
  for (auto& c : o->components()) handlers += dynamic_cast<MonoEventHandler*>(c.get()) != nullptr;
  EXPECT_EQ(handlers, 1);
  o->DestroyNow();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(OnDestroyQueue, ActionQueuedWhileTheQueueRunsRunsToo) {
  auto* c = SceneObject::Create("o")->AddComponent<Plain>();
  auto* handler = c->sceneObject().AddComponent<MonoEventHandler>();
  // Capturing locals by reference works because the queue runs inside DestroyNow below, while they
  // are still in scope.
  handler->QueueOnDestroy([&] {
    ran.push_back("first");
    // The queue grows while it is being run, so the run has to pick up entries added behind the
    // current one.
    handler->QueueOnDestroy(Note("queued meanwhile"));
  });
  c->sceneObject().DestroyNow();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued meanwhile"}));
}

TEST_F(OnDestroyQueue, ThrowingActionIsLoggedAndTheRestStillRun) {
  // Has to exist before the destruction that logs the message.
  testsupport::LogRecorder log;
  auto* c = SceneObject::Create("o")->AddComponent<Plain>();
  MonoEventHandlerExt::QueueOnDestroy(c, [] { throw std::runtime_error("boom"); });
  MonoEventHandlerExt::QueueOnDestroy(c, Note("after"));
  c->sceneObject().DestroyNow();
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(OnDestroyQueue, ObjectDestroyedWhileNeverActiveStillRunsItsActionsNextFrame) {
  SceneObject* o = SceneObject::Create("hidden");
  auto* c = o->AddComponent<Plain>();
  o->SetActive(false);
  SceneObject* inactiveFromStart = SceneObject::Create("parked", &o->transform());
  auto* d = inactiveFromStart->AddComponent<Plain>();  // never created: its parent is inactive
  MonoEventHandlerExt::QueueOnDestroy(c, Note("hidden"));
  MonoEventHandlerExt::QueueOnDestroy(d, Note("parked"));
  o->Destroy();
  Step();
  Step();
  // Only the count is checked, which leaves the order between the two objects open.
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(OnDestroyQueue, DestroyedComponentRunsTheActionAtOnceAndNullComponentThrows) {
  SceneObject* o = SceneObject::Create("o");
  auto* c = o->AddComponent<Plain>();
  o->DestroyNow();  // memory stays until the end of the frame
  // The object's destruction is already over, so no later moment would run the action; it runs
  // inside this call.
  MonoEventHandlerExt::QueueOnDestroy(c, Note("late"));
  EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
  // A null component is an error, unlike a null action, which is skipped.
  EXPECT_THROW(MonoEventHandlerExt::QueueOnDestroy(nullptr, Note("x")), std::invalid_argument);
}
