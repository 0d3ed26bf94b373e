#include "ui/elements/LogViewElement.h"

#include "engine/platform/Clipboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "timing/Runner.h"

void LogViewElement::OnFirstFrame() {
  engine::Handle<LogViewElement> self(this);
  listenerId = engine::Log::AddListener([self](engine::LogLevel level, const std::string& line) {
    if (LogViewElement* view = self.get()) view->OnLogReceived(line, "", level);
  });
}

void LogViewElement::OnDestroyed() {
  if (listenerId >= 0) engine::Log::RemoveListener(listenerId);
  listenerId = -1;
}

void LogViewElement::OnLogReceived(const std::string& log, const std::string& /*stackTrace*/,
                                   engine::LogLevel /*type*/) {
  _logBuilder.append(log);
  _logBuilder.push_back('\n');
  if (_logBuilder.size() > MaxLogLength) {
    size_t cut = _logBuilder.size() - MaxLogLength;
    // Step past continuation bytes so the kept text starts on a whole character.
    while (cut < _logBuilder.size() && (static_cast<unsigned char>(_logBuilder[cut]) & 0xC0) == 0x80) ++cut;
    _logBuilder.erase(0, cut);
  }
  ShowBuffer();
  // A line logged while this one is handled (the runner may log that it cannot start) is kept
  // but schedules nothing, or each would log again without end.
  if (receiving) return;
  receiving = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{receiving};
  engine::Handle<LogViewElement> self(this);
  // The handle is enough to stop a late scroll: the runner lives one frame only.
  Runner::DelayFrame(1, [self] {
    if (LogViewElement* view = self.get()) view->ScrollToBottom();
  });
}

void LogViewElement::ShowBuffer() {
  if (engine::Text* t = text.get()) t->SetText(_logBuilder);
}

void LogViewElement::ScrollToBottom() {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::Text* t = text.get();
  if (!scroll || !t) return;
  if (engine::RectTransform* content = scroll->content.get()) {
    // The content grows with the text; the rest of its height comes from its anchors.
    engine::RectTransform* parent = content->parentRect();
    float fromAnchors = parent ? parent->size().y * (content->anchorMax().y - content->anchorMin().y) : 0.0f;
    content->SetSizeDelta({content->sizeDelta().x, t->preferredHeight() - fromAnchors});
  }
  scroll->SetVerticalNormalizedPosition(0);
}

void LogViewElement::Clear() {
  _logBuilder = std::string();
  ShowBuffer();
}

void LogViewElement::Toggle() {
  engine::ScrollRect* scroll = scrollRect.get();
  if (!scroll) return;
  engine::SceneObject& view = scroll->sceneObject();
  view.SetActive(!view.activeSelf());
  if (view.activeSelf()) ShowBuffer();
}

void LogViewElement::Copy() {
  if (engine::Text* t = text.get()) engine::Clipboard::SetText(t->text());
}
