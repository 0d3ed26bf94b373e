// An on-screen viewer of the engine's log: the newest lines in a scroll view, for testers.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// Subscribes to the log before its first frame and ends the subscription when destroyed.
// Keeps the newest MaxLogLength bytes of text (a cut never splits a UTF-8 character, so it may
// keep a few bytes less); one frame after a line arrives the view scrolls to the bottom, with
// the scroll view's content sized to the text.
class LogViewElement : public engine::Component {
 public:
  static constexpr size_t MaxLogLength = 15000;

  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Text> text;

  // For the viewer's buttons.
  void Clear();
  void Toggle();
  void Copy();

  const std::string& buffer() const { return _logBuilder; }

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void OnLogReceived(const std::string& log, const std::string& stackTrace, engine::LogLevel type);
  void ShowBuffer();
  void ScrollToBottom();

  std::string _logBuilder;
  int listenerId = -1;
  bool receiving = false;
};
