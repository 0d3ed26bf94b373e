/*
 * Plays a one-shot burst: OnFrame turns a rising trigger into a running clock, Show maps that
 * clock to scale, colour and alpha, and Hide switches the ball and its bend off at the end.
 */
#include "content/play/models/ExplosionBurst.h"

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/world/UpdateCurvedVector.h"

namespace content {
namespace {
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void ExplosionBurst::OnCreated() { Hide(); }

void ExplosionBurst::Hide() {
  if (ball) ball->SetActive(false);
  if (bend) bend->SetEnabled(false);
}

void ExplosionBurst::OnFrame() {
  const bool now = exploded && exploded();
  // A new edge during a burst restarts it from zero, while a trigger that stays true does not.
  if (now && !wasExploded) elapsed = 0.0f;
  wasExploded = now;
  if (elapsed < 0.0f) return;
  const float t = elapsed / kDuration;
  if (t >= 1.0f) {
    elapsed = -1.0f;
    Hide();
    return;
  }
  Show(t);
  elapsed += engine::Time::deltaTime();
}

void ExplosionBurst::Show(float t) {
  if (!ball) return;
  if (!ball->activeSelf()) ball->SetActive(true);
  if (bend && !bend->enabled()) bend->SetEnabled(true);  // bends them at once, before they are drawn
  // Grows from 0.5 to 4, fastest at first: at t = 0.5 EaseOut gives 0.75, so the scale is already
  // 3.125.
  ball->transform().SetLocalScale(glm::vec3(0.5f + 3.5f * EaseOut(t)));
  // Alpha stays below 1 from the start so the fire blends with what is behind it.
  if (fire) {
    const glm::vec3 hot(1.0f, 0.95f, 0.55f), cool(1.0f, 0.38f, 0.08f);
    // The colour is fully cool by t = 0.625, while the alpha keeps falling until the end.
    fire->material().SetColor(glm::vec4(glm::mix(hot, cool, glm::min(t * 1.6f, 1.0f)), 0.95f * (1.0f - t)));
  }
  if (smoke) smoke->material().SetColor(glm::vec4(0.16f, 0.14f, 0.13f, 0.6f * (1.0f - t) * glm::min(t * 4.0f, 1.0f)));
}

}  // namespace content
