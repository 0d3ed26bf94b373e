/*
 * Draws one index into the list and sets every entry's active state by comparing its own index
 * with it.
 */
#include "gameplay/world/SkyControl.h"

#include "common/util/CommonUtil.h"
#include "engine/core/Random.h"

void SkyControl::OnCreated() {
  if (skyList.empty()) return;
  chosen = engine::Random::Range(0, static_cast<int>(skyList.size()));
  for (size_t i = 0; i < skyList.size(); ++i) CommonUtil::SetActive(skyList[i], static_cast<int>(i) == chosen);
}
