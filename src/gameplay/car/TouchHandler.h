// Forwards pointer down, click and up on its object to optional callbacks.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// Stores up to three callbacks and calls the matching one when the pointer event arrives, passing
// the event on unchanged. A setter replaces the earlier callback, and an empty one switches that
// event off; the test before the call matters because calling an empty std::function throws. The
// getters return references to the stored callbacks, so a caller that wants to chain one must copy
// it before setting its own.
class TouchHandler : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerUpHandler {
 public:
  using Callback = std::function<void(const engine::PointerEventData&)>;

  const Callback& OnDown() const { return onDown; }
  void SetOnDown(Callback callback) { onDown = std::move(callback); }
  const Callback& OnClick() const { return onClick; }
  void SetOnClick(Callback callback) { onClick = std::move(callback); }
  const Callback& OnUp() const { return onUp; }
  void SetOnUp(Callback callback) { onUp = std::move(callback); }

  void OnPointerDown(const engine::PointerEventData& e) override {
    if (onDown) onDown(e);
  }
  void OnPointerClick(const engine::PointerEventData& e) override {
    if (onClick) onClick(e);
  }
  void OnPointerUp(const engine::PointerEventData& e) override {
    if (onUp) onUp(e);
  }

 private:
  Callback onDown;
  Callback onClick;
  Callback onUp;
};
