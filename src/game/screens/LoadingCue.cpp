#include "game/screens/LoadingCue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

void LoadingCue::OnFrame() {
  time = std::fmod(time + engine::Time::unscaledDeltaTime(), std::max(period, 0.01f));
  const auto& children = sceneObject().transform().children();
  const float count = static_cast<float>(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    auto* graphic = children[i]->sceneObject().GetComponent<engine::Graphic>();
    if (!graphic) continue;
    // Phase of this child under the light, 0 when it is on it, growing to 1 a period later.
    float phase = std::fmod(time / period - static_cast<float>(i) / count + 1.0f, 1.0f);
    float light = std::max(0.0f, 1.0f - phase * count * 0.5f);
    graphic->SetAlpha(dimAlpha + (1.0f - dimAlpha) * light);
  }
}
