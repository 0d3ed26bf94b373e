// The spawner ahead of the car: while a run goes on it sends waves of one coin and two enemy
// cars, over three lanes and three depths, none sharing a lane or a depth.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/ListPool.h"
#include "foundation/MonoReference.h"
#include "gameplay/wave/CoinControl.h"
#include "gameplay/wave/EnemyControl.h"

// Pools are filled when it is created (2 copies per enemy template, 10 coins) and never grow.
class WaveControl : public MonoReference<WaveControl> {
 public:
  static constexpr int ENEMY_COPIES = 2;
  static constexpr int COIN_COPIES = 10;
  // A new wave starts once the farthest visible object of the last one is this much nearer
  // than the spawner.
  static constexpr float WAVE_GAP = 30.0f;

  bool playing = false;
  std::vector<std::string> enemyTemplates;  // template paths, one per enemy type
  std::string coinTemplate;

  // The objects of the latest wave.
  const std::vector<engine::Handle<ObjectPool>>& ListObject() const { return listObject; }
  ListPool<EnemyControl>& ListPoolEnemy() { return listPoolEnemy; }
  ListPool<CoinControl>& ListPoolCoin() { return listPoolCoin; }
  const std::array<float, 3>& OffsetX() const { return offsetX; }
  const std::array<float, 3>& OffsetZ() const { return offsetZ; }

  void OnAwake() override;
  void OnFrame() override;

 private:
  static constexpr int WAVE_COUNT = 3;

  void NewWave();
  template <size_t N>
  static void Shuffle(std::array<float, N>& values);

  ListPool<EnemyControl> listPoolEnemy;
  ListPool<CoinControl> listPoolCoin;
  std::array<float, WAVE_COUNT> offsetX{};
  std::array<float, WAVE_COUNT> offsetZ{};
  std::vector<engine::Handle<ObjectPool>> listObject;
  // Kept between waves so spawning allocates nothing.
  std::vector<engine::Handle<ObjectPool>> collection;
  std::vector<EnemyControl*> available;
};
