/*
 * Describes each kind of tween in a TweenRunner::Setup and hands it to the current engine's
 * runner, which does all the stepping. Starting a tween or calling Init adds the runner if there
 * is none yet, while Kill and ActiveCount only look for it and answer 0 without one. The overloads
 * that take a target start the tween untied and tie it through the returned handle.
 */
#include "engine/tween/Tween.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

TweenRunner& Runner() { return Engine::Current().GetOrAddModule<TweenRunner>(); }

// from stays zero here, because the runner reads the start value from the transform when the tween
// begins. The target is the scene object, so that is what Kill has to be given.
TweenRunner::Setup TransformSetup(TweenRunner::Kind kind, Transform& transform, const glm::vec3& to, float duration) {
  TweenRunner::Setup s;
  s.kind = kind;
  s.target = &transform.sceneObject();
  s.transform = &transform;
  s.to = to;
  s.duration = duration;
  return s;
}

}  // namespace

// A negative capacity becomes 0; cast directly to size_t it would turn into a huge number.
void Tween::Init(int capacity) { Runner().Reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0); }

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
  TweenRunner::Setup s;
  s.kind = TweenRunner::Kind::Value;
  // Single numbers travel in the x component of from and to.
  s.from.x = from;
  s.to.x = to;
  s.duration = duration;
  s.setter = std::move(setter);
  return Runner().Add(std::move(s));
}

TweenHandle Tween::Value(const Object& target, float from, float to, float duration,
                         std::function<void(float)> setter) {
  TweenHandle h = Value(from, to, duration, std::move(setter));
  // Tying it after the start loses nothing, since a tween takes no step in the frame it was made
  // in.
  return h.SetTarget(target);
}

TweenHandle Tween::Scale(Transform& transform, const glm::vec3& to, float duration) {
  return Runner().Add(TransformSetup(TweenRunner::Kind::Scale, transform, to, duration));
}

TweenHandle Tween::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, glm::vec3(to), duration);
}

TweenHandle Tween::LocalMove(Transform& transform, const glm::vec3& to, float duration) {
  return Runner().Add(TransformSetup(TweenRunner::Kind::LocalMove, transform, to, duration));
}

TweenHandle Tween::LocalMoveY(Transform& transform, float to, float duration) {
  // Only y is read for this kind; the zeros never reach the transform.
  return Runner().Add(TransformSetup(TweenRunner::Kind::LocalMoveY, transform, glm::vec3(0.0f, to, 0.0f), duration));
}

TweenHandle Tween::Alpha(AlphaGraphic& graphic, float to, float duration) {
  // A cast across to the other base of the same component: AlphaGraphic itself is no Object, and
  // the runner needs one to notice its destruction.
  const auto* object = dynamic_cast<const Object*>(&graphic);
  if (!object) throw std::invalid_argument("Tween::Alpha: the graphic must be an engine object (a component)");
  TweenRunner::Setup s;
  s.kind = TweenRunner::Kind::Alpha;
  s.target = object;
  s.graphic = &graphic;
  s.to.x = to;
  s.duration = duration;
  return Runner().Add(std::move(s));
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> action) {
  TweenRunner::Setup s;
  s.kind = TweenRunner::Kind::Call;
  // The wait is the tween's duration, not its delay, so SetDelay adds to it: 2 seconds with a
  // delay of 1 fires after 3.
  s.duration = seconds;
  s.call = std::move(action);
  return Runner().Add(std::move(s));
}

TweenHandle Tween::DelayedCall(const Object& target, float seconds, std::function<void()> action) {
  TweenHandle h = DelayedCall(seconds, std::move(action));
  return h.SetTarget(target);
}

int Tween::Kill(const Object& target) {
  TweenRunner* r = Engine::Current().FindModule<TweenRunner>();
  return r ? r->Kill(&target) : 0;
}

// Reaches tweens tied to the scene object. Alpha tweens are tied to their graphic and need Kill
// with that graphic.
int Tween::Kill(const Transform& transform) { return Kill(transform.sceneObject()); }

int Tween::ActiveCount() {
  TweenRunner* r = Engine::Current().FindModule<TweenRunner>();
  return r ? r->activeCount() : 0;
}

}  // namespace engine
