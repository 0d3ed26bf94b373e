// The on-screen log viewer: keeps the newest 15000 characters, scrolls to the bottom a frame later.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/elements/LogViewElement.h"

using engine::SceneObject;

namespace {

// Nests Viewer, Scroll, Content and Text. The viewer component sits on the outermost object, so
// hiding the scroll object leaves it running.
class LogView : public testsupport::EngineTest {
 protected:
  LogView() {
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    viewerObject = SceneObject::Create("Viewer", &canvas->transform());
    viewerObject->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 800});
    auto* scrollObject = SceneObject::Create("Scroll", &viewerObject->transform());
    scrollObject->AddComponent<engine::RectTransform>()->SetStretch({0, 0}, {1, 1});
    scrollObject->AddComponent<engine::RectMask>();
    scroll = scrollObject->AddComponent<engine::ScrollRect>();
    auto* contentObject = SceneObject::Create("Content", &scrollObject->transform());
    auto* content = contentObject->AddComponent<engine::RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // As high as the view at first, so there is nothing to scroll until the text makes the content
    // grow.
    content->SetSizeDelta({0, 800});
    scroll->content = content;
    auto* textObject = SceneObject::Create("Text", &contentObject->transform());
    textObject->AddComponent<engine::RectTransform>()->SetStretch({0, 0}, {1, 1});
    text = textObject->AddComponent<engine::Text>();
    text->SetFontSize(24);
    viewer = viewerObject->AddComponent<LogViewElement>();
    viewer->scrollRect = scroll;
    viewer->text = text;
    Step();  // subscribes before its first frame
  }

  // A member, so it is in place before the first line is logged and stays until the test has
  // ended.
  testsupport::LogRecorder quiet;  // keeps the lines off stderr
  SceneObject* viewerObject;
  engine::ScrollRect* scroll;
  engine::Text* text;
  LogViewElement* viewer;
};

}  // namespace

TEST_F(LogView, KeepsExactlyTheNewest15000Characters) {
  std::string last;
  // With its line break a line takes 48 to 50 characters: 10 × 48 + 90 × 49 + 300 × 50 = 19890,
  // which is over the limit, so the oldest text has to be cut.
  for (int i = 0; i < 400; ++i) {
    last = "line " + std::to_string(i) + " " + std::string(40, static_cast<char>('a' + i % 26));
    engine::Log::Info(last);
  }
  // Read without a Step: the text is brought up to date by the log call itself.
  const std::string& shown = text->text();
  EXPECT_EQ(shown.size(), LogViewElement::MaxLogLength);
  EXPECT_EQ(shown, viewer->buffer());
  EXPECT_EQ(shown.substr(shown.size() - last.size() - 1), last + "\n");
}

TEST_F(LogView, ScrollsToTheBottomOneFrameLater) {
  for (int i = 0; i < 100; ++i) engine::Log::Info("a line of the log number " + std::to_string(i));
  // 1 is the top and 0 the bottom. The position has not moved yet, because the scroll waits for
  // the next frame, when the content has its new height.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  Step();
  EXPECT_GT(scroll->content->size().y, 800.0f) << "the content grows with the text";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(LogView, ClearToggleAndCopy) {
  engine::Log::Info("hello");
  viewer->Copy();
  EXPECT_EQ(engine::Clipboard::GetText(), "hello\n");
  viewer->Clear();
  EXPECT_EQ(text->text(), "");
  viewer->Toggle();
  EXPECT_FALSE(scroll->sceneObject().activeSelf());
  // Lines that come in while the view is hidden are kept and are there when it is shown again. The
  // earlier "hello" is not, as Clear emptied the buffer too.
  engine::Log::Info("while hidden");
  viewer->Toggle();
  EXPECT_TRUE(scroll->sceneObject().activeSelf());
  EXPECT_EQ(text->text(), "while hidden\n");
}

TEST_F(LogView, EndsItsSubscriptionWhenDestroyed) {
  engine::Log::Info("before");  // also schedules a scroll for the next frame
  // A weak pointer does not keep the viewer alive, so it expires as soon as the last real owner
  // lets go.
  std::weak_ptr<engine::Liveness> watch = viewer->liveness();
  viewerObject->DestroyNow();  // its memory stays until the end of the frame
  engine::Log::Info("after the viewer");
  // Has to come before the next Step, since the viewer's memory is released at the end of the
  // frame.
  EXPECT_EQ(viewer->buffer(), "before\n") << "a destroyed viewer takes no more lines";
  // Also passes the frame for which the scroll was scheduled, which must neither fail nor hold on
  // to the destroyed viewer.
  Step(2);
  EXPECT_TRUE(watch.expired()) << "something, such as a log listener, still holds on to the viewer";
}
