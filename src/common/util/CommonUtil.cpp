#include "common/util/CommonUtil.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CommonUtil::Follow(float& value, float target, float speed) {
  const float step = speed * engine::Time::deltaTime();
  if (target > value) {
    value = std::min(value + step, target);
  } else if (target < value) {
    value = std::max(value - step, target);
  }
}

int CommonUtil::Rand(const std::vector<int>& values) {
  int sum = 0;
  for (int v : values) sum += v;
  int r = engine::Random::Range(0, sum) + 1;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] >= r) return static_cast<int>(i);
    r -= values[i];
  }
  return 0;
}

engine::SceneObject* CommonUtil::AddChild(const std::string& templatePath, engine::Transform* parent) {
  if (templatePath.empty() || !engine::Templates::Exists(templatePath)) {
    throw std::invalid_argument("CommonUtil::AddChild: no template at '" + templatePath + "'");
  }
  // Built at top level first, so its local values are the template's own; then reparented
  // keeping the world pose, as a copy placed in the world and moved under `parent` would be.
  engine::SceneObject* copy = engine::Templates::Instantiate(templatePath, nullptr);
  engine::Transform& t = copy->transform();
  const glm::vec3 scale = t.localScale();
  const glm::vec3 position = t.localPosition();
  t.SetParent(parent, true);
  t.SetLocalScale(scale);
  t.SetLocalPosition(position);
  return copy;
}

void CommonUtil::DoTrigger(std::function<void()>& trigger) {
  if (!trigger) return;
  // Invoked through a copy: the action may assign the variable while it runs.
  std::function<void()> held = trigger;
  held();
  trigger = nullptr;
}

void CommonUtil::SetActive(const engine::Handle<engine::SceneObject>& go, bool active) {
  if (engine::SceneObject* o = go.get()) o->SetActive(active);
}
