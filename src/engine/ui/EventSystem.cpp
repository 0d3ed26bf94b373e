/*
 * Draws the canvases and turns pointer input into calls on UI components. For drawing, DrawLayer
 * has CollectVisible list the graphics in visible_, back to front with their matrices and clips,
 * and BuildQuads feeds them to the batch. For input, PollInput passes the pointer events to Press,
 * Move and Release, which find the object hit with Raycast and keep the gesture in pressed_,
 * pointer_ and eligibleForClick_. Both sides fit and sort the canvases first, and Raycast walks
 * the drawing order in reverse, so what is seen on top is what gets hit.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <exception>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/RectMask.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

bool Handles(const Component* c) { return c->IsAlive() && c->isActiveAndEnabled(); }

// The object itself or the nearest parent with an enabled component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
  // An object whose handlers are all disabled is passed over and the climb goes on to its parent.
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
  // Every drag step comes through here: the usual handful of handlers stay off the heap.
  constexpr size_t kInline = 8;
  std::array<Handle<Component>, kInline> inlineTargets;
  std::vector<Handle<Component>> moreTargets;
  size_t count = 0;
  // The handlers are gathered before the first call, because a call may change the component list
  // being walked here.
  for (auto& c : o->components()) {
    if (!Handles(c.get()) || !dynamic_cast<I*>(c.get())) continue;
    if (count < kInline) {
      inlineTargets[count] = Handle<Component>(c.get());
    } else {
      moreTargets.emplace_back(c.get());
    }
    ++count;
  }
  auto callOne = [&](const Handle<Component>& h) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled()) return;
    try {
      call(*dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      Log::Error("Pointer event on " + o->name() + " failed: " + e.what());
    }
  };
  for (size_t i = 0; i < std::min(count, kInline); ++i) callOne(inlineTargets[i]);
  for (const auto& h : moreTargets) callOne(h);
}

// The axis-aligned world box around a local rectangle.
Rect Bounds(const glm::mat4& localToWorld, const Rect& r) {
  // The limits start inside out, so the first corner sets both. All four corners count because a
  // rotation can make any of them the extreme: a unit square at the origin turned by 45 degrees
  // spans -0.71 to 0.71 across and 0 to 1.41 along y.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (glm::vec2 c : {r.min(), glm::vec2(r.x, r.y + r.height), r.max(), glm::vec2(r.x + r.width, r.y)}) {
    glm::vec2 w(localToWorld * glm::vec4(c, 0, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The comparisons are strict, so boxes that merely touch do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Boxes that lie apart give size zero and not a negative one: 0 to 10 against 20 to 30 yields x
// 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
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

// Null without an engine or before the module is made; unlike Get it creates nothing, which suits
// callers that are shutting down.
EventSystem* EventSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<EventSystem>() : nullptr;
}

// Adding a canvas twice keeps one entry. The pointers are not owned, so a canvas must be removed
// before it goes, as Canvas::OnDisabled does.
void EventSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void EventSystem::Shutdown() {
  if (auto* renderer = Engine::Current().FindModule<Renderer>()) renderer->RemoveLayer(this);
  canvases_.clear();
}

void EventSystem::FitCanvases() {
  const glm::vec2 size = screenSize();
  for (Canvas* c : canvases_) c->FitToScreen(size);
}

void EventSystem::SortCanvases() {
  // Stable insertion sort in place: few canvases, mostly sorted, and no allocation per frame.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    // The strict comparison leaves canvases of equal order as they stand. Orders 0, 2, 1 take one
    // swap to become 0, 1, 2.
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
}

// Fills visible_ in drawing order: canvases from low to high, an object's graphics before those of
// its children. An inactive object drops its whole subtree.
void EventSystem::CollectVisible() {
  visible_.clear();
  FitCanvases();
  struct Walker {
    std::vector<Visible>& out;
    float scale;
    // Carries the world matrix down, so each object's costs one multiplication.
    void Walk(const Transform& t, const glm::mat4& parentToWorld, bool clipped, Rect clip) {
      const SceneObject& o = t.sceneObject();
      if (!o.activeInHierarchy()) return;
      const glm::mat4 world = parentToWorld * t.localMatrix();
      const RectMask* mask = nullptr;
      const RectTransform* rt = nullptr;
      for (auto& c : o.components()) {
        Component* raw = c.get();
        if (auto* g = dynamic_cast<Graphic*>(raw)) {
          // Takes the clip that came from above, so a mask does not cut graphics on its own
          // object.
          if (g->isActiveAndEnabled()) out.push_back({g, world, scale, clipped, clip});
        } else if (auto* r = dynamic_cast<RectTransform*>(raw)) {
          rt = r;
        } else if (auto* m = dynamic_cast<RectMask*>(raw)) {
          if (m->isActiveAndEnabled()) mask = m;
        }
      }
      // Done after the loop, so the order of the mask and the rectangle among the components does
      // not matter. A mask without a RectTransform clips nothing. Nested masks narrow the clip to
      // their common part, and `clip` is this call's own copy, so siblings are unaffected.
      if (mask && rt) {
        Rect box = Bounds(world, rt->rect());
        clip = clipped ? Intersect(clip, box) : box;
        clipped = true;
      }
      for (const Transform* child : t.children()) Walk(*child, world, clipped, clip);
    }
  };
  SortCanvases();
  for (Canvas* c : canvases_) {
    Walker w{visible_, c->scaleFactor()};
    const Transform* parent = c->transform().parent();
    // A canvas that has a parent starts from the parent's world matrix, otherwise from the
    // identity.
    w.Walk(c->transform(), parent ? parent->localToWorldMatrix() : glm::mat4(1.0f), false, {});
  }
}

// The drawing order walked backwards, top-most first, stopping at the first hit: a press costs
// the part of the tree drawn above what it hits, and nothing is gathered on the way.
Graphic* EventSystem::Raycast(glm::vec2 p) {
  FitCanvases();
  SortCanvases();
  struct Walker {
    glm::vec2 p;
    Graphic* Walk(const Transform& t, const glm::mat4& parentToWorld, bool clipped, const Rect& clip) const {
      const SceneObject& o = t.sceneObject();
      if (!o.activeInHierarchy()) return nullptr;
      const glm::mat4 world = parentToWorld * t.localMatrix();
      const RectMask* mask = nullptr;
      const RectTransform* rt = nullptr;
      for (auto& c : o.components()) {
        Component* raw = c.get();
        if (dynamic_cast<Graphic*>(raw)) continue;
        if (auto* r = dynamic_cast<RectTransform*>(raw)) {
          rt = r;
        } else if (auto* m = dynamic_cast<RectMask*>(raw)) {
          if (m->isActiveAndEnabled()) mask = m;
        }
      }
      // Children are drawn over their parent, later ones over earlier ones.
      if (const auto& children = t.children(); !children.empty()) {
        bool childClipped = clipped;
        Rect childClip = clip;
        if (mask && rt) {
          const Rect box = Bounds(world, rt->rect());
          childClip = clipped ? Intersect(clip, box) : box;
          childClipped = true;
        }
        // Children are tried even when the point is outside this object's rectangle, since they
        // may reach beyond it; only a mask limits them.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          if (Graphic* hit = Walk(**it, world, childClipped, childClip)) return hit;
        }
      }
      // Reached when no child was hit. The test uses the clip from above, not this object's own
      // mask, to match what CollectVisible draws.
      if (clipped && !clip.Contains(p)) return nullptr;
      const auto& components = o.components();
      // Backwards, because CollectVisible puts later components over earlier ones.
      for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        RectTransform* own = g->rectTransform();
        // A graphic without a RectTransform cannot be hit.
        if (own && own->ContainsWorldPoint(p)) return g;
      }
      return nullptr;
    }
  };
  const Walker w{p};
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const Transform* parent = (*it)->transform().parent();
    if (Graphic* hit = w.Walk((*it)->transform(), parent ? parent->localToWorldMatrix() : glm::mat4(1.0f), false, {})) {
      return hit;
    }
  }
  return nullptr;
}

void EventSystem::BuildQuads(QuadBatch& batch) {
  CollectVisible();
  for (const Visible& v : visible_) {
    if (v.clipped) {
      // Scrolled out of its mask: nothing of it would show.
      const RectTransform* rt = v.graphic->rectTransform();
      // A graphic without a rectangle skips this test and is populated under the clip.
      if (rt && !Overlaps(Bounds(v.localToWorld, rt->rect()), v.clip)) continue;
      batch.SetClip(glm::ivec4(static_cast<int>(std::floor(v.clip.x)), static_cast<int>(std::floor(v.clip.y)),
                               static_cast<int>(std::ceil(v.clip.width)), static_cast<int>(std::ceil(v.clip.height))));
    } else {
      batch.ClearClip();
    }
    v.graphic->Populate(batch, v.localToWorld, v.canvasScale);
  }
  // Leaves no clip behind for whatever is added to the batch next.
  batch.ClearClip();
}

void EventSystem::DrawLayer(QuadBatch& batch) {
  // Nothing would show: headless frames skip the work.
  if (Renderer::Get().draws()) BuildQuads(batch);
}

void EventSystem::PollInput() {
  FitCanvases();
  // A pause made earlier in this input phase ends the frame's pointer handling with it.
  if (Engine::Current().applicationPaused()) return;
  const Input& input = Input::Get();
  for (const PointerEvent& e : input.pointerEvents()) {
    switch (e.phase) {
      case PointerPhase::Down:
        // A second Down without an Up first ends the press under way, so its handlers get their up
        // and end-drag calls before a new press resets the state.
        if (pressed_) Release(e.position);
        Press(e.position);
        break;
      case PointerPhase::Drag:
        if (pressed_) Move(e.position);
        break;
      case PointerPhase::Up:
        if (pressed_) {
          // The last stretch of the pointer's way is delivered as a drag step before the release.
          Move(e.position);
          Release(e.position);
        }
        break;
    }
  }
  if (input.SubmitPressed()) Submit();
}

// Ends a held press when the application pauses. Eligibility is cleared first, so Release sends
// the up and end-drag calls but no click.
void EventSystem::ApplicationPaused(bool paused) {
  if (!paused || !pressed_) return;
  eligibleForClick_ = false;
  Release(pointer_.position);
}

void EventSystem::Submit() {
  CollectVisible();
  // Top-most first; Raycast below refills visible_, so walk a copy of the candidates.
  std::vector<SceneObject*> candidates;
  for (auto it = visible_.rbegin(); it != visible_.rend(); ++it) {
    if (!it->graphic->raycastTarget()) continue;
    SceneObject* handler = FindHandler<IPointerClickHandler>(&it->graphic->sceneObject());
    if (!handler) continue;
    auto* button = handler->GetComponent<Button>();
    // An object with several raycast graphics is listed once for each, which at most repeats the
    // test below.
    if (button && button->isDefault() && Handles(button)) candidates.push_back(handler);
  }
  for (SceneObject* o : candidates) {
    const RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    const glm::vec2 middle(rt->transform().localToWorldMatrix() * glm::vec4(rt->rect().center(), 0, 1));
    Graphic* hit = Raycast(middle);
    // The tap must lead back to the same object. When something in front takes it, the next
    // candidate is tried.
    if (!hit || FindHandler<IPointerClickHandler>(&hit->sceneObject()) != o) continue;
    // Separate data, so a press under way keeps its own state in pointer_.
    PointerEventData data;
    data.position = data.pressPosition = middle;
    data.pointerPress = o;
    Execute<IPointerClickHandler>(o, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // One submit clicks at most one button.
    return;
  }
}

void EventSystem::Press(glm::vec2 p) {
  pressed_ = true;
  pointer_ = {};
  pointer_.position = pointer_.pressPosition = p;
  Graphic* hit = Raycast(p);
  SceneObject* over = hit ? &hit->sceneObject() : nullptr;
  // The nearest object handling the down event takes the press. Without one the press goes to the
  // nearest click handler, so a plain button still has a press to complete on release.
  SceneObject* press = FindHandler<IPointerDownHandler>(over);
  if (press) {
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  } else {
    press = FindHandler<IPointerClickHandler>(over);
  }
  pointer_.pointerPress = press;
  // Searched for on its own, so press and drag can belong to different objects, such as a button
  // and the scroll view around it.
  pointer_.pointerDrag = FindHandler<IDragHandler>(over);
  eligibleForClick_ = true;
}

void EventSystem::Move(glm::vec2 p) {
  // Measured before the position is overwritten, and kept up to date even when nothing takes the
  // drag.
  pointer_.delta = p - pointer_.position;
  pointer_.position = p;
  SceneObject* drag = pointer_.pointerDrag.get();
  if (!drag) return;
  // The distance is from where the press began, so small steps add up: four steps in one direction
  // of a quarter of the threshold each start the drag. `dragging` then stays set, so OnBeginDrag
  // is sent once for a gesture.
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
  // The step that crosses the threshold also sends a drag, with that step's delta alone; the
  // movement before it is not made up for. The object is fetched again because OnBeginDrag may
  // have destroyed it.
  if (pointer_.dragging && pointer_.delta != glm::vec2(0.0f)) Drag(pointer_.pointerDrag.get());
}

// As Execute<IDragHandler>: the handlers enabled as the step begins are called, each only if it
// is still there and enabled at its turn; but from the handlers found before.
void EventSystem::Drag(SceneObject* o) {
  if (!o || !o->IsAlive()) return;
  DragTargets& d = dragTargets_;
  // The search through the components is repeated only when the object or its component version
  // differs, so the steps of a long drag normally share one search.
  if (d.object.get() != o || d.version != o->componentsVersion()) {
    d.object = o;
    d.version = o->componentsVersion();
    d.count = 0;
    d.tooMany = false;
    for (auto& c : o->components()) {
      auto* handler = dynamic_cast<IDragHandler*>(c.get());
      if (!handler) continue;
      // One handler too many gives up the list for Execute, which has no such limit. The flag is
      // kept with the list, so the next steps go there directly.
      if (d.count == DragTargets::kMost) {
        d.tooMany = true;
        break;
      }
      // The handle is stored beside the bare interface pointer because it tells whether the
      // component still exists; the pointer is used only after that check.
      d.components[d.count] = Handle<Component>(c.get());
      d.handlers[d.count++] = handler;
    }
  }
  if (d.tooMany) {
    Execute<IDragHandler>(o, [&](IDragHandler& h) { h.OnDrag(pointer_); });
    return;
  }
  // Noted before the first call, so a handler enabled by another one during this step waits for
  // the next step. One disabled meanwhile is skipped by the second check below.
  std::array<bool, DragTargets::kMost> enabled{};
  for (size_t i = 0; i < d.count; ++i) {
    const Component* c = d.components[i].get();
    enabled[i] = c && Handles(c);
  }
  for (size_t i = 0; i < d.count; ++i) {
    const Component* c = d.components[i].get();
    if (!enabled[i] || !c || !c->isActiveAndEnabled()) continue;
    try {
      d.handlers[i]->OnDrag(pointer_);
    } catch (const std::exception& e) {
      Log::Error("Pointer event on " + o->name() + " failed: " + e.what());
    }
  }
}

// Ends the gesture in a fixed order: up, click, end of drag. pressed_ is cleared before any
// handler runs, so a pause raised by one of them does not release again.
void EventSystem::Release(glm::vec2 p) {
  pressed_ = false;
  pointer_.position = p;
  Graphic* hit = Raycast(p);
  SceneObject* over = hit ? &hit->sceneObject() : nullptr;
  SceneObject* press = pointer_.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // A click needs the release to lead to the object that took the press. If a child took it
  // through its down handler and the click handler sits on the parent, the two differ and no click
  // is sent.
  if (press && eligibleForClick_ && FindHandler<IPointerClickHandler>(over) == press) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  // `dragging` is set only where OnBeginDrag is sent, so a press that stayed under the threshold
  // gets no end call.
  if (pointer_.dragging) {
    Execute<IEndDragHandler>(pointer_.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  }
  // Reset last, because the handlers above are given pointer_ itself.
  pointer_ = {};
  eligibleForClick_ = false;
}

}  // namespace engine
