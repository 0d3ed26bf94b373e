// The loading screen's progress cue: the light passes over its dots in turn, in real time.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/screens/LoadingCue.h"

TEST(LoadingCue, LightsEachDotInTurnAndKeepsGoingWhileGameTimeStandsStill) {
  engine::Engine e;
  e.SetTimeScale(0.0f);
  auto* cue = engine::SceneObject::Create("Progress");
  std::vector<engine::Image*> dots;
  for (int i = 0; i < 3; ++i) {
    dots.push_back(engine::SceneObject::Create("Dot", &cue->transform())->AddComponent<engine::Image>());
  }
  auto* component = cue->AddComponent<LoadingCue>();
  component->period = 1.2f;
  // One frame per tenth of the period: the brightest dot moves from the first to the last.
  std::vector<int> brightest;
  for (int frame = 0; frame < 12; ++frame) {
    e.Frame(0.1f);
    int best = 0;
    for (int i = 1; i < 3; ++i) {
      if (dots[i]->alpha() > dots[best]->alpha()) best = i;
    }
    brightest.push_back(best);
    for (auto* dot : dots) {
      EXPECT_GE(dot->alpha(), component->dimAlpha - 1e-5f);
      EXPECT_LE(dot->alpha(), 1.0f + 1e-5f);
    }
  }
  EXPECT_EQ(brightest, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0}));
}
