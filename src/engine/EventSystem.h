// The engine's UI module: canvases, pointer events to the top-most element, the UI draw list.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class UiDrawList;

// What the event system reads of the pointer each frame, in window pixels, origin lower left.
struct PointerState {
  glm::vec2 position{0.0f};
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

// Made on first use (Engine::GetOrAddModule) by the first canvas. During the input phase it
// fits every canvas to the window, then turns the pointer's press, movement and release into
// events: a press goes to the top-most raycast-target graphic under the pointer (and up to the
// first of its parents that handles it); anything drawn above the pointer that is a raycast
// target blocks what lies under it. A drag begins once the pointer has moved kDragThreshold
// pixels from the press. Drawing: a renderer calls BuildDrawList after the 3D scene.
// Main thread only.
class EventSystem : public EngineModule {
 public:
  static constexpr float kDragThreshold = 10.0f;

  static EventSystem& Get();
  static EventSystem* Find();

  // The window size in pixels; the window sets it, headless runs keep the reference size.
  glm::vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

  // The pointer source; without one no pointer events are sent.
  using PointerSource = std::function<PointerState()>;
  void SetPointerSource(PointerSource source) { pointerSource_ = std::move(source); }

  // The top-most raycast-target graphic at a window point, or nullptr.
  Graphic* Raycast(glm::vec2 position);
  // Every visible graphic in drawing order, triangles in window pixels.
  void BuildDrawList(UiDrawList& list);
  // The canvas a UI object belongs to, or nullptr.
  static Canvas* CanvasOf(const SceneObject& object);

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

  void PollInput() override;
  void Shutdown() override;

 private:
  struct Visible {
    Graphic* graphic;
    bool clipped;
    Rect clip;
  };
  void FitCanvases();
  std::vector<Canvas*> SortedCanvases() const;
  void CollectVisible();
  void Press(glm::vec2 p);
  void Move(glm::vec2 p);
  void Release(glm::vec2 p);

  glm::vec2 screenSize_{1080.0f, 1920.0f};
  std::vector<Canvas*> canvases_;
  std::vector<Visible> visible_;  // reused between calls
  PointerSource pointerSource_;
  PointerEventData pointer_;
  bool pressed_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
