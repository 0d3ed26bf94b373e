#include "gameplay/world/PatternLoop.h"

#include "common/util/CommonUtil.h"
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
  // Every tile moves exactly once per frame, and only then does the passed one go to the
  // front: swapping in the middle of the pass would leave the next tile unmoved for a frame
  // and let it overlap its neighbour from then on.
  // Along the world's z, toward the camera: the tiles are never turned, and a world move
  // spares turning the step by each tile's rotation.
  for (const auto& handle : patternArray) {
    if (engine::SceneObject* tile = handle.get()) tile->transform().Translate({0.0f, 0.0f, step}, engine::Space::World);
  }
  for (size_t swaps = 0; swaps < patternArray.size(); ++swaps) {
    engine::SceneObject* first = patternArray.empty() ? nullptr : patternArray.front().get();
    if (!first || first->transform().position().z >= -patternLength) break;
    Swap();
  }
}

void PatternLoop::Swap() {
  if (patternArray.size() < 2) return;
  engine::Handle<engine::SceneObject> first = patternArray.front();
  engine::SceneObject* last = patternArray.back().get();
  if (first && last)
    first->transform().SetPosition(last->transform().position() + glm::vec3(0.0f, 0.0f, patternLength));
  for (size_t i = 0; i + 1 < patternArray.size(); ++i) patternArray[i] = std::move(patternArray[i + 1]);
  patternArray.back() = std::move(first);
}
