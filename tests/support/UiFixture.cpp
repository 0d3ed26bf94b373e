/*
 * Builds the game's UI, feeds it key and pointer input, and reports what is on show. Input is only
 * queued here; a test must step a frame for it to act.
 */
#include "UiFixture.h"

#include "FakePointer.h"
#include "content/UiRoot.h"
#include "engine/platform/Input.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

UiTest::UiTest() { control_ = content::BuildUiRoot(); }

UiTest::~UiTest() = default;

bool UiTest::Shown(const std::string& name) {
  for (engine::SceneObject* root : {control_->screenRoot.get(), control_->popupRoot.get(),
                                    control_->commonPopupRoot.get(), control_->uiObjectRoot.get()}) {
    if (!root) continue;
    for (engine::Transform* holder : root->transform().children()) {
      // The first holder containing the name decides, by its own active flag; later holders and
      // roots are not looked at.
      if (holder->sceneObject().FindChild(name)) return holder->sceneObject().activeSelf();
    }
  }
  return false;
}

void UiTest::PressBack() {
  engine::Input::Get().PushKeyDown(engine::Key::Escape);
  engine::Input::Get().PushKeyUp(engine::Key::Escape);
}

void UiTest::Tap(glm::vec2 canvasPoint) {
  const glm::vec2 window = FakePointer::ToWindow(canvasPoint);
  engine::Input::Get().PushPointerDown(window);
  engine::Input::Get().PushPointerUp(window);
}

int UiTest::StepUntilClear(int maxFrames) {
  int frames = 0;
  while (fadeVisible() && frames < maxFrames) {
    Step();
    ++frames;
  }
  // A result equal to maxFrames can mean the fade is still showing.
  return frames;
}

}  // namespace testsupport
