/*
 * Turns pointer events into handler calls on scene objects, and fills the renderer's batch with
 * the UI's quads. Both paths rebuild visible_ through CollectVisible, which walks the canvases in
 * sorting order: drawing reads that list forwards and hit testing backwards, so what is drawn last
 * is hit first. One gesture at a time lives in pointer_, pressed_ and eligibleForClick_: Press
 * starts it, Move may turn it into a drag, and Release ends it and resets all three.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/QuadBatch.h"
#include "engine/RectMask.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

bool Handles(const Component* c) { return c->IsAlive() && c->isActiveAndEnabled(); }

// The object itself or the nearest parent with an enabled component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->sceneObject() : nullptr) {
    for (auto& c : o->components()) {
      if (Handles(c.get()) && dynamic_cast<I*>(c.get())) return o;
    }
  }
  return nullptr;
}

// Calls every enabled I on the object. Handlers may destroy or disable one another, so each
// is looked at again right before its call.
template <class I, class F>
void Execute(SceneObject* o, F&& call) {
  if (!o || !o->IsAlive()) return;
  // Handles are gathered before the first call, so a handler that adds or removes components
  // cannot upset the loop over them.
  std::vector<Handle<Component>> targets;
  for (auto& c : o->components()) {
    if (Handles(c.get()) && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  }
  for (auto& h : targets) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A std::exception from one handler is logged and the remaining handlers still run; other
    // thrown types pass through.
    try {
      call(*dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      Log::Error("Pointer event on " + o->name() + " failed: " + e.what());
    }
  }
}

Rect Intersect(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
  // Rectangles that don't overlap give a size of zero rather than a negative one: x spans 0 to 10
  // and 20 to 30 give lo.x 20, hi.x 10 and width 0.
  return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

}  // namespace

EventSystem& EventSystem::Get() { return Engine::Current().GetOrAddModule<EventSystem>(); }

EventSystem::EventSystem() {
  // The renderer (and the input it feeds) join the engine first, so their input phase has
  // taken in the window's events before this module reads them.
  if (Engine::HasCurrent()) Renderer::Get().AddLayer(this);
}

glm::vec2 EventSystem::screenSize() { return glm::vec2(Renderer::Get().screenSize()); }

EventSystem* EventSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<EventSystem>() : nullptr;
}

Canvas* EventSystem::CanvasOf(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

void EventSystem::AddCanvas(Canvas* canvas) {
  // A canvas added twice is kept once, so its graphics are not drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void EventSystem::Shutdown() {
  // FindModule rather than Renderer::Get(), so that shutting down does not create a renderer just
  // to leave it.
  if (auto* renderer = Engine::Current().FindModule<Renderer>()) renderer->RemoveLayer(this);
  canvases_.clear();
}

void EventSystem::FitCanvases() {
  const glm::vec2 size = screenSize();
  for (Canvas* c : canvases_) c->FitToScreen(size);
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
  // Sorts a copy, leaving canvases_ in the order of adding; the stable sort uses that order
  // between canvases of equal sortingOrder.
  std::vector<Canvas*> sorted = canvases_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return sorted;
}

void EventSystem::CollectVisible() {
  visible_.clear();
  // Canvases are fitted before the walk because the mask bounds read below depend on their layout.
  FitCanvases();
  struct Walker {
    std::vector<Visible>& out;
    void Walk(const Transform& t, bool clipped, Rect clip) {
      const SceneObject& o = t.sceneObject();
      // An inactive object hides its whole subtree, as the walk does not go on to its children.
      if (!o.activeInHierarchy()) return;
      for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->isActiveAndEnabled()) out.push_back({g, clipped, clip});
      }
      // The mask is looked at after the object's own graphics were collected, so it clips the
      // descendants but not the object itself. Nested masks narrow the clip to their overlap.
      // Since clip and clipped are passed by value, siblings of the masked object are unaffected.
      auto* mask = o.GetComponent<RectMask>();
      auto* rt = o.GetComponent<RectTransform>();
      if (mask && rt && mask->isActiveAndEnabled()) {
        Rect box = rt->WorldBounds();
        clip = clipped ? Intersect(clip, box) : box;
        clipped = true;
      }
      for (const Transform* child : t.children()) Walk(*child, clipped, clip);
    }
  };
  Walker w{visible_};
  for (Canvas* c : SortedCanvases()) w.Walk(c->transform(), false, {});
}

Graphic* EventSystem::Raycast(glm::vec2 p) {
  CollectVisible();
  for (auto it = visible_.rbegin(); it != visible_.rend(); ++it) {
    Graphic* g = it->graphic;
    // Graphics that are not raycast targets are looked through, and a target cannot be hit where
    // its mask has cut it away.
    if (!g->raycastTarget() || (it->clipped && !it->clip.Contains(p))) continue;
    RectTransform* rt = g->rectTransform();
    if (rt && rt->ContainsWorldPoint(p)) return g;
  }
  return nullptr;
}

void EventSystem::BuildQuads(QuadBatch& batch) {
  CollectVisible();
  for (const Visible& v : visible_) {
    Canvas* canvas = CanvasOf(v.graphic->sceneObject());
    if (v.clipped) {
      batch.SetClip(glm::ivec4(static_cast<int>(std::floor(v.clip.x)), static_cast<int>(std::floor(v.clip.y)),
                               static_cast<int>(std::ceil(v.clip.width)), static_cast<int>(std::ceil(v.clip.height))));
    } else {
      batch.ClearClip();
    }
    v.graphic->Populate(batch, canvas ? canvas->scaleFactor() : 1.0f);
  }
  batch.ClearClip();
}

void EventSystem::DrawLayer(QuadBatch& batch) {
  // Nothing would show: headless frames skip the work.
  if (Renderer::Get().draws()) BuildQuads(batch);
}

void EventSystem::PollInput() {
  FitCanvases();
  Input& input = Input::Get();
  input.Latch();
  for (const PointerEvent& e : input.pointerEvents()) {
    switch (e.phase) {
      case PointerPhase::Down:
        // A second Down without an Up first finishes the gesture in progress, so the object
        // pressed before still gets its pointer-up.
        if (pressed_) Release(e.position);
        Press(e.position);
        break;
      case PointerPhase::Drag:
        if (pressed_) Move(e.position);
        break;
      case PointerPhase::Up:
        if (pressed_) {
          // The last stretch of movement is delivered first, so a drag can still begin or advance
          // before the release ends it.
          Move(e.position);
          Release(e.position);
        }
        break;
    }
  }
}

void EventSystem::Press(glm::vec2 p) {
  pressed_ = true;
  pointer_ = {};
  pointer_.position = pointer_.pressPosition = p;
  Graphic* hit = Raycast(p);
  SceneObject* over = hit ? &hit->sceneObject() : nullptr;
  SceneObject* press = FindHandler<IPointerDownHandler>(over);
  // The nearest object that handles pointer-down takes the press. Only if there is none does the
  // nearest click handler become pointerPress, without being called yet, so that Release can click
  // it.
  if (press) {
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  } else {
    press = FindHandler<IPointerClickHandler>(over);
  }
  pointer_.pointerPress = press;
  // The drag target is searched for separately and may be a different object, such as a parent of
  // the pressed one. It gets no call until the threshold is reached.
  pointer_.pointerDrag = FindHandler<IDragHandler>(over);
  eligibleForClick_ = true;
}

void EventSystem::Move(glm::vec2 p) {
  // The delta is the step since the last position, not since the press, so it must be taken before
  // position is overwritten.
  pointer_.delta = p - pointer_.position;
  pointer_.position = p;
  SceneObject* drag = pointer_.pointerDrag.get();
  if (!drag) return;
  // Distance is measured in a straight line from the press: from (100, 100) to (106, 108) is
  // exactly 10 and starts the drag. Once dragging is set, moving back towards the press does not
  // end it.
  if (!pointer_.dragging && glm::length(p - pointer_.pressPosition) >= kDragThreshold) {
    pointer_.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // A drag taken by another object (a scroll view around a button) ends the press.
    if (pointer_.pointerPress.get() != drag) {
      Execute<IPointerUpHandler>(pointer_.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.pointerPress = nullptr;
      eligibleForClick_ = false;
    }
  }
  if (pointer_.dragging && pointer_.delta != glm::vec2(0.0f)) {
    // The target is read from pointer_ again because OnBeginDrag may have destroyed it; Execute
    // ignores null. The move that begins a drag also sends its first OnDrag.
    Execute<IDragHandler>(pointer_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(pointer_); });
  }
}

void EventSystem::Release(glm::vec2 p) {
  pressed_ = false;
  pointer_.position = p;
  Graphic* hit = Raycast(p);
  SceneObject* over = hit ? &hit->sceneObject() : nullptr;
  SceneObject* press = pointer_.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // A click needs the release to lead to the same object that took the press, so sliding off a
  // button before letting go cancels it. A drag handled by the pressed object itself does not
  // cancel the click. The order is up, click, end of drag.
  if (press && eligibleForClick_ && FindHandler<IPointerClickHandler>(over) == press) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging) {
    Execute<IEndDragHandler>(pointer_.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  }
  // Reset only after the calls above, as the handlers are given pointer_ itself.
  pointer_ = {};
  eligibleForClick_ = false;
}

}  // namespace engine
