/*
 * Fills both pools once, then measures each frame how far the latest wave lies from the spawner
 * and lays out the next when the gap is wide enough. Lanes and depths are shuffled separately and
 * paired by slot: slot 0 takes the coin, the others an enemy picked at random. A slot whose pool
 * has nothing to offer is left out.
 */
#include "gameplay/wave/WaveControl.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

void WaveControl::OnAwake() {
  offsetX = {-2.55f, 0.0f, 2.55f};
  offsetZ = {0.0f, 25.0f, 50.0f};
  for (const std::string& path : enemyTemplates) listPoolEnemy.Add(path, nullptr, ENEMY_COPIES);
  listPoolCoin.Add(coinTemplate, nullptr, COIN_COPIES);
  listObject.reserve(WAVE_COUNT);
  collection.reserve(WAVE_COUNT);
  available.reserve(listPoolEnemy.Count());
}

void WaveControl::OnFrame() {
  if (!playing) return;
  const ObjectPool* last = nullptr;
  float lastZ = 0.0f;
  for (const auto& member : listObject) {
    const ObjectPool* obj = member.get();
    if (!obj || !obj->IsVisible()) continue;
    const float z = obj->transform().position().z;
    if (!last || z > lastZ) {
      last = obj;
      lastZ = z;
    }
  }
  // A piece at depth 50 starts with a gap of -50, so it must come more than 80 units nearer before
  // this holds.
  if (!last || transform().position().z - lastZ > WAVE_GAP) NewWave();
}

template <size_t N>
void WaveControl::Shuffle(std::array<float, N>& values) {
  // Drawing from i upward, not from 0, keeps the 3 * 2 * 1 orders equally likely.
  for (size_t i = 0; i < N; ++i) {
    const size_t r = static_cast<size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(N)));
    std::swap(values[i], values[r]);
  }
}

void WaveControl::NewWave() {
  Shuffle(offsetX);
  Shuffle(offsetZ);
  collection.clear();
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < WAVE_COUNT; ++i) {
    const glm::vec3 position = origin +
                               glm::vec3(offsetX[static_cast<size_t>(i)], 0.0f, offsetZ[static_cast<size_t>(i)]);
    if (i == 0) {
      if (CoinControl* coin = listPoolCoin.FindOne()) {
        coin->StartWave(position);
        collection.emplace_back(coin);
      }
      continue;
    }
    // Asked again for each slot, as the enemy just placed may no longer be available.
    listPoolEnemy.AvailableList(available);
    if (available.empty()) continue;
    EnemyControl* enemy = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
    enemy->StartWave(position);
    collection.emplace_back(enemy);
  }
  listObject.swap(collection);
}
