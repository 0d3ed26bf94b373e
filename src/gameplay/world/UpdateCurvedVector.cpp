#include "gameplay/world/UpdateCurvedVector.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameUtil.h"
#include "gameplay/world/CurvedControl.h"

void UpdateCurvedVector::OnCreated() {
  std::vector<engine::MeshRenderer*> found;
  sceneObject().GetComponentsInChildren<engine::MeshRenderer>(found, true);
  renderers.assign(found.begin(), found.end());
}

void UpdateCurvedVector::OnFrame() {
  if (CurvedControl* curved = CurvedControl::Instance()) GameUtil::SetCurVect(renderers, curved->curVect);
}
