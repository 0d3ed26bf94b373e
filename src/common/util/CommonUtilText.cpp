// CommonUtil's text effects: the blinking label and the rising "+N" label.
#include <stdexcept>

#include "common/util/CommonUtil.h"
#include "engine/core/BlockPool.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kBlinkWait = 0.15f;
constexpr int kBlinks = 4;
constexpr float kPlusTime = 0.5f;

// The text of a label that may have been destroyed meanwhile.
void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* l = label.get()) l->SetText(text);
}

}  // namespace

engine::Routine CommonUtil::BlinkText(engine::Handle<engine::Text> label, std::string text) {
  for (int i = 0; i < kBlinks; ++i) {
    SetText(label, text);
    co_await engine::WaitSeconds{kBlinkWait};
    SetText(label, "");
    co_await engine::WaitSeconds{kBlinkWait};
  }
  SetText(label, "");
}

void CommonUtil::PlusEffect(engine::Handle<engine::Text> label, std::string text, float up,
                            std::function<void()> onfinish) {
  engine::Text* l = label.get();
  engine::RectTransform* rt = l ? l->rectTransform() : nullptr;
  if (!rt) throw std::invalid_argument("CommonUtil::PlusEffect needs a live label with a RectTransform");
  const std::string before = l->text();
  const glm::vec2 position = rt->anchoredPosition();
  l->SetText(std::move(text));
  // Rises from where the label stands: the tween moves the local y, which equals the anchored
  // y only for a label anchored at its parent's centre.
  // Tied to the label: if it goes, the effect ends silently and onfinish never runs.
  engine::Tween::LocalMoveY(l->transform(), l->transform().localPosition().y + up, kPlusTime)
      .SetEase(engine::Ease::OutExpo)
      .OnComplete(engine::Pooled{[label, before, position, onfinish = std::move(onfinish)] {
        if (engine::Text* t = label.get()) {
          t->SetText(before);
          if (engine::RectTransform* r = t->rectTransform()) r->SetAnchoredPosition(position);
        }
        if (onfinish) onfinish();
      }});  // pooled: a coin taken in play allocates nothing for it
}
