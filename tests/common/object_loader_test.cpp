// ObjectLoader: templates by path, at once or a frame later, and what happens without one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/ObjectLoader.h"
#include "engine/core/Scenes.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// Copies one registered template through the loader's static and member calls. The immediate calls
// throw when the template is missing, while the delayed ones report it through an empty path or
// the log. Delayed work is started on the loader component and completes when the engine steps a
// frame, so nothing arrives before Step.
constexpr const char* kPath = "ObjectLoaderTest/Crate";

class ObjectLoaderTest : public EngineTest {
 protected:
  ObjectLoaderTest() {
    engine::Templates::Register(kPath, [](SceneObject& root) {
      root.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      root.transform().SetLocalScale(glm::vec3(3.0f));
    });
  }
  // Members are initialised in the order of declaration, so the holder must stay above the loader,
  // which is added to it.
  SceneObject* holder = SceneObject::Create("holder");
  ObjectLoader* loader = holder->AddComponent<ObjectLoader>();
};

TEST_F(ObjectLoaderTest, CreatesCopiesUnderTheGivenParentOrItsOwnObject) {
  holder->transform().SetLocalScale(glm::vec3(2.0f));
  SceneObject* a = ObjectLoader::Create(kPath, &holder->transform());
  EXPECT_EQ(a->transform().parent(), &holder->transform());
  // The template's scale of 3 stays the local scale, although the parent is scaled by 2.
  EXPECT_EQ(a->transform().localScale(), glm::vec3(3.0f));
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));

  loader->templatePath = kPath;
  EXPECT_EQ(loader->Create()->transform().parent(), &holder->transform());
  EXPECT_EQ(loader->Create(kPath)->transform().parent(), &holder->transform());
  // One copy comes from the static call and two from the member calls, which use the loader's own
  // object as the parent.
  EXPECT_EQ(holder->transform().childCount(), 3);
}

TEST_F(ObjectLoaderTest, LoadGivesThePathOfATemplateOrNothing) {
  EXPECT_EQ(ObjectLoader::Load(kPath), kPath);
  EXPECT_EQ(ObjectLoader::Load("ObjectLoaderTest/Missing"), "");
  EXPECT_THROW(ObjectLoader::Create("ObjectLoaderTest/Missing", nullptr), std::invalid_argument);
  EXPECT_THROW(loader->Create(), std::invalid_argument);  // no template set
}

TEST_F(ObjectLoaderTest, LoadAsyncCallsBackInTheNextFrameWithTheTemplateOrNothing) {
  std::vector<std::string> loaded;
  ObjectLoader::LoadAsync(loader, kPath, [&](const std::string& t) { loaded.push_back(t); });
  ObjectLoader::LoadAsync(loader, "ObjectLoaderTest/Missing", [&](const std::string& t) { loaded.push_back(t); });
  EXPECT_TRUE(loaded.empty());
  Step();
  // Results arrive in the order of the requests, with an empty string for the missing template.
  EXPECT_EQ(loaded, (std::vector<std::string>{kPath, ""}));
  // A missing callback is refused at the call itself, not a frame later.
  EXPECT_THROW(ObjectLoader::LoadAsync(loader, kPath, nullptr), std::invalid_argument);
}

TEST_F(ObjectLoaderTest, CreateAsyncHandsOverTheCopyOrNeverCallsBack) {
  testsupport::LogRecorder log;
  std::vector<SceneObject*> made;
  loader->CreateAsync(kPath, [&](SceneObject* o) { made.push_back(o); });
  ObjectLoader::CreateAsync(loader, "ObjectLoaderTest/Missing", nullptr, [&](SceneObject* o) { made.push_back(o); });
  Step();
  // Only the existing template produced a callback, and the other request left a log line.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->transform().parent(), &holder->transform());
  EXPECT_FALSE(log.lines().empty());

  SceneObject* parent = SceneObject::Create("short-lived");
  ObjectLoader::CreateAsync(loader, kPath, &parent->transform(), [&](SceneObject* o) { made.push_back(o); });
  // The parent goes away between the request and the frame that would fulfil it, so the copy is
  // given up and the reason logged.
  parent->DestroyNow();
  Step();
  EXPECT_EQ(made.size(), 1u);
  EXPECT_TRUE(log.Contains("parent was destroyed"));
}

}  // namespace
