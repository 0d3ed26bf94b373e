#include "gameplay/world/PatternLoop.h"

#include "common/CommonUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void PatternLoop::OnFirstFrame() {
  patternArray.assign(static_cast<size_t>(patternCount > 0 ? patternCount : 0), nullptr);
  for (int i = 0; i < patternCount; ++i) {
    engine::SceneObject* tile = CommonUtil::AddChild(patternTemplate, nullptr);
    tile->transform().SetPosition({0.0f, 0.0f, static_cast<float>(i) * patternLength});
    patternArray[static_cast<size_t>(i)] = tile;
  }
}

void PatternLoop::OnFrame() {
  if (speed <= 0.0f) return;
  const float step = -speed * engine::Time::deltaTime();
  for (size_t i = 0; i < patternArray.size(); ++i) {
    engine::SceneObject* tile = patternArray[i].get();
    if (!tile) continue;
    tile->transform().Translate({0.0f, 0.0f, step});
    if (i == 0 && tile->transform().position().z < -patternLength) Swap();
  }
}

void PatternLoop::Swap() {
  if (patternArray.size() < 2) return;
  engine::Handle<engine::SceneObject> first = patternArray.front();
  engine::SceneObject* last = patternArray.back().get();
  if (first && last) first->transform().SetPosition(last->transform().position() + glm::vec3(0.0f, 0.0f, patternLength));
  for (size_t i = 0; i + 1 < patternArray.size(); ++i) patternArray[i] = std::move(patternArray[i + 1]);
  patternArray.back() = std::move(first);
}
