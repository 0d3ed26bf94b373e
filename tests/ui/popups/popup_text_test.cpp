// The common popups' texts: wrapped inside their boxes and shrunk to fit, clear of the buttons.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/MessagePopup.h"

using engine::SceneObject;

namespace {

// Opens both common popups with a short, a five-line and a long text and judges the layout from
// the glyph quads the labels produce. Every case goes through the same cycle of show, step,
// measure, hide and step, so one popup object is reused with new texts each time. Title and
// message must stay within their own rectangles up to kSlack, and the message's rectangle must end
// above the buttons.
constexpr float kSlack = 4.0f;  // side bearings may reach a little past the box

class PopupTexts : public testsupport::UiTest {
 protected:
  SceneObject& PopupRoot(const std::string& name) {
    SceneObject* o = control().commonPopupRoot->FindChild(name);
    if (!o) throw std::runtime_error("no popup " + name);
    return *o;
  }

  // Every glyph the label draws lies inside its rectangle.
  void ExpectDrawnInsideItsBox(const engine::Text& label) {
    // A failed ASSERT only leaves this helper, so the caller still goes on to the next label.
    engine::QuadBatch batch;
    label.Populate(batch, glm::mat4(1.0f), 1.0f);  // in the label's own units
    ASSERT_FALSE(batch.quads().empty()) << "nothing drawn";
    // The limits start inverted so that the first corner replaces both. Without any quads they
    // would stay at 1e9 and -1e9 and pass all four checks below, which is why an empty batch is
    // refused first.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : batch.quads()) {
      for (glm::vec2 c : q.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
    }
    const engine::Rect r = label.rectTransform()->rect();
    EXPECT_GE(lo.x, r.x - kSlack);
    EXPECT_LE(hi.x, r.x + r.width + kSlack);
    EXPECT_GE(lo.y, r.y - kSlack) << "runs out of the bottom of its box";
    EXPECT_LE(hi.y, r.y + r.height + kSlack);
  }
};

}  // namespace

TEST_F(PopupTexts, TitlesAndMessagesStayInsideTheirBoxesAboveTheButtons) {
  struct Case {
    const char* name;
    std::string title, message;
    // Whether the message must be drawn below its set font size; the title is checked only against
    // its box.
    bool shrinks;
  };
  const Case cases[] = {
      {"short", "QUIT", "Do you want to quit?", false},
      {"five lines", "NOTICE", "First line\nSecond line\nThird line\nFourth line\nFifth, jumping", true},
      {"a long paragraph", "CONNECTION LOST WHILE SAVING YOUR PROGRESS",
       "The connection to the server was lost while your progress was being saved. Please check your "
       "network settings and try again later; the coins you collected are kept on this phone.",
       true},
  };
  for (const char* popupName : {"MessagePopup", "ConfirmPopup"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(popupName) + ", " + c.name);
      const bool message = std::string(popupName) == "MessagePopup";
      if (message) {
        ui().ShowMessagePopup(c.title, c.message);
      } else {
        ui().ShowConfirmPopup(c.title, c.message, nullptr);
      }
      Step();
      SceneObject& root = PopupRoot(popupName);
      engine::Text* title = message ? root.GetComponent<MessagePopup>()->txtTitle.get()
                                    : root.GetComponent<ConfirmPopup>()->txtTitle.get();
      engine::Text* text = message ? root.GetComponent<MessagePopup>()->txtMessage.get()
                                   : root.GetComponent<ConfirmPopup>()->txtMessage.get();
      ASSERT_NE(title, nullptr);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), c.message);
      // Comparing two booleans tests both directions: the short text fails if it is shrunk
      // needlessly, the long ones if they are not shrunk.
      EXPECT_EQ(text->shownFontSize() < text->fontSize(), c.shrinks) << text->shownFontSize();
      ExpectDrawnInsideItsBox(*title);
      ExpectDrawnInsideItsBox(*text);

      // The message's box ends above every button of the panel.
      const engine::Rect box = text->rectTransform()->WorldBounds();
      SceneObject* panel = root.FindChild("Panel");
      ASSERT_NE(panel, nullptr);
      for (const char* button : {"OkButton", "CancelButton"}) {
        SceneObject* b = panel->FindChild(button);
        // A panel need not hold both buttons; an absent one is skipped.
        if (!b) continue;
        const engine::Rect face = b->GetComponent<engine::RectTransform>()->WorldBounds();
        // With y pointing up, box.y is the bottom edge of the message and face.y + face.height the
        // top edge of the button.
        EXPECT_GE(box.y, face.y + face.height) << button;
      }
      ui().HidePopup(popupName, nullptr);
      Step();
    }
  }
}
