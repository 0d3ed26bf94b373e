/*
 * Copies a UI template in three steps: build it with no parent, record the transform values it has
 * there, then attach it and write the same values back. An object with a RectTransform keeps its
 * place in anchors, offsets and pivot, any other in a plain local position, so the two kinds part
 * ways around the shared scale and rotation.
 */
#include "ui/UiUtil.h"

#include "engine/ui/RectTransform.h"
#include "engine/core/Scenes.h"

engine::SceneObject* UiUtil::Clone(const std::string& path, engine::SceneObject* parent) {
  // Built at the top level first: what the template's builder set is then its own layout,
  // untouched by any parent rectangle.
  engine::SceneObject* copy = engine::Templates::Instantiate(path, nullptr);
  if (!copy) return nullptr;
  engine::Transform& t = copy->transform();
  auto* rt = copy->GetComponent<engine::RectTransform>();
  const glm::vec3 scale = t.localScale();
  const glm::vec3 euler = t.localEulerAngles();
  const glm::vec3 position = t.localPosition();
  glm::vec3 anchored{0.0f};
  glm::vec2 anchorMax{0.0f}, anchorMin{0.0f}, offsetMax{0.0f}, offsetMin{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
  if (rt) {
    anchored = rt->anchoredPosition3D();
    anchorMax = rt->anchorMax();
    anchorMin = rt->anchorMin();
    offsetMax = rt->offsetMax();
    offsetMin = rt->offsetMin();
    pivot = rt->pivot();
    sizeDelta = rt->sizeDelta();
  }
  // A null parent is allowed and leaves the copy at the top level.
  engine::Transform* to = parent ? &parent->transform() : nullptr;
  if (rt) {
    rt->SetParent(to, true);
  } else {
    t.SetParent(to, true);
  }
  // Attaching may change the local values, so what was read above is written again from here on.
  t.SetLocalScale(scale);
  t.SetLocalEulerAngles(euler);
  if (rt) {
    rt->SetAnchoredPosition3D(anchored);
    rt->SetAnchorMax(anchorMax);
    rt->SetAnchorMin(anchorMin);
    rt->SetOffsetMax(offsetMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
  } else {
    t.SetLocalPosition(position);
  }
  return copy;
}
