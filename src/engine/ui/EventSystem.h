// The engine's UI module: canvases, pointer events to the top-most element, the UI's quads.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/RenderLayer.h"

namespace engine {

class Canvas;
class Graphic;
class QuadBatch;
class SceneObject;

// Made on first use (Engine::GetOrAddModule) by the first canvas, after the window and the
// renderer; the window's input phase, which takes the frame's input in, comes first. During the
// input phase it fits every canvas to the window, then, unless the application is paused, turns
// the frame's pointer events (engine::Input) into UI events: a press goes to
// the top-most raycast-target graphic under the pointer (and up to the first of its parents
// that handles it); anything drawn above the pointer that is a raycast target blocks what lies
// under it. A drag begins once the pointer has moved kDragThreshold pixels from the press.
// Drawing: a layer of the renderer, over the 3D picture; without a window it builds nothing.
// Main thread only.
class EventSystem : public EngineModule, public RenderLayer {
 public:
  static constexpr float kDragThreshold = 10.0f;

  static EventSystem& Get();
  static EventSystem* Find();

  EventSystem();

  // The window size in pixels (the renderer's; headless, its default size).
  static glm::vec2 screenSize();

  // The top-most raycast-target graphic at a window point, or nullptr.
  Graphic* Raycast(glm::vec2 position);
  // Every visible graphic's quads in drawing order, in window pixels, whether or not anything
  // draws them.
  void BuildQuads(QuadBatch& batch);

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

  void PollInput() override;
  void Shutdown() override;
  // A press under way when the application pauses ends there, without a click.
  void ApplicationPaused(bool paused) override;
  void DrawLayer(QuadBatch& batch) override;

 private:
  struct Visible {
    Graphic* graphic;
    glm::mat4 localToWorld;
    float canvasScale;
    bool clipped;
    Rect clip;
  };
  void FitCanvases();
  void SortCanvases();
  void CollectVisible();
  void Press(glm::vec2 p);
  void Move(glm::vec2 p);
  void Release(glm::vec2 p);
  void Submit();
  void Drag(SceneObject* o);

  // The drag handlers of the object being dragged, found when a drag reaches it and again
  // whenever its components change, so a drag step does not search its components.
  struct DragTargets {
    static constexpr size_t kMost = 8;  // beyond that many, each step searches as for the other events
    Handle<SceneObject> object;
    uint64_t version = 0;
    size_t count = 0;
    bool tooMany = false;
    std::array<Handle<Component>, kMost> components;
    std::array<IDragHandler*, kMost> handlers{};
  };

  std::vector<Canvas*> canvases_;
  std::vector<Visible> visible_;  // reused between calls
  PointerEventData pointer_;
  DragTargets dragTargets_;
  bool pressed_ = false;
  bool eligibleForClick_ = false;
};

}  // namespace engine
