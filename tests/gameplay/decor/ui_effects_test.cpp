// The decorative UI effects: the grow-and-fade ring, the pop on showing and the click sound,
// stepped with exact frame times (1/8 s and 1/10 s add up without rounding).
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "EngineFixture.h"
#include "WorkerPump.h"
#include "audio/AudioManager.h"
#include "audio/AudioUtil.h"
#include "audio/SoundInfo.h"
#include "content/AudioContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/decor/ClickSound.h"
#include "gameplay/decor/ScaleAndFade.h"
#include "gameplay/decor/ScaleOnEnable.h"

using engine::SceneObject;

namespace {

constexpr float kEighth = 0.125f;
constexpr float kTenth = 0.1f;

float ScaleX(SceneObject& o) { return o.transform().localScale().x; }

class Ring : public testsupport::EngineTest {
 protected:
  Ring() {
    object = SceneObject::Create("Ring");
    object->AddComponent<engine::RectTransform>();
    image = object->AddComponent<engine::Image>();
    object->transform().SetLocalScale(glm::vec3(2.0f));
  }
  ScaleAndFade* Add(bool repeat = true, bool playOnStart = true) {
    auto* ring = object->AddComponent<ScaleAndFade>();
    ring->repeat = repeat;
    ring->playOnStart = playOnStart;
    return ring;
  }
  void Frames(int n) { Step(n, kEighth); }

  SceneObject* object;
  engine::Image* image;
};

// Defaults: 0.5 s to grow to 2.2 times while fading out, a 0.25 s pause, then again.
TEST_F(Ring, GrowsAndFadesLinearlyThenStartsAgainAfterThePause) {
  Add();
  Frames(1);  // the first frame starts the pass
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  Frames(2);  // halfway
  EXPECT_NEAR(ScaleX(*object), 2.0f * 1.6f, 1e-4f);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
  Frames(2);  // the end of the pass
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f * 2.2f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  Frames(2);  // the pause is over: back to the start
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f * 2.2f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

TEST_F(Ring, WithoutRepeatPlaysOnceAndStaysInvisibleAtTheLargeScale) {
  Add(false);
  Frames(5);
  Frames(40);
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f * 2.2f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

TEST_F(Ring, PlayRestartsFromTheStartAndDropsThePassUnderWay) {
  ScaleAndFade* ring = Add(false);
  Frames(3);
  ring->Play();
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  Frames(2);  // halfway through the new pass; the old one would have ended here
  EXPECT_NEAR(ScaleX(*object), 2.0f * 1.6f, 1e-4f);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f * 2.2f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

TEST_F(Ring, PlayDuringThePauseRunsOnePassNotTwo) {
  ScaleAndFade* ring = Add();
  Frames(6);  // the first pass is over, the pause half gone
  ring->Play();
  Frames(1);  // the pause's restart must not fire now
  EXPECT_NEAR(ScaleX(*object), 2.0f * 1.3f, 1e-4f);
  EXPECT_NEAR(image->alpha(), 0.75f, 1e-4f);
}

TEST_F(Ring, WaitsForPlayWhenNotPlayingOnStart) {
  ScaleAndFade* ring = Add(true, false);
  Frames(10);
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  ring->Play();
  Frames(4);
  EXPECT_FLOAT_EQ(ScaleX(*object), 2.0f * 2.2f);
}

class Pop : public testsupport::EngineTest {
 protected:
  Pop() {
    object = SceneObject::Create("Pop");
    object->transform().SetLocalScale(glm::vec3(0.5f));
    object->AddComponent<ScaleOnEnable>();
  }
  void Frames(int n) { Step(n, kTenth); }
  SceneObject* object;
};

// Defaults: 0.2 s up to 1.2 times the start scale, 0.2 s back.
TEST_F(Pop, PopsUpAndBackWhenShown) {
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleX(*object), 0.5f * 1.2f);
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleX(*object), 0.5f);
  Frames(10);
  EXPECT_FLOAT_EQ(ScaleX(*object), 0.5f);
}

TEST_F(Pop, EasesInOnTheWayUpAndOutOnTheWayDown) {
  Frames(1);  // half the way up, sine in: less than half the growth
  EXPECT_LT(ScaleX(*object), 0.5f * 1.1f);
  EXPECT_GT(ScaleX(*object), 0.5f);
  Frames(2);  // half the way down, sine out: more than half the shrink done
  EXPECT_LT(ScaleX(*object), 0.5f * 1.1f);
}

TEST_F(Pop, ShowingAgainMidwayPlaysTheWholePopFromTheStartScale) {
  Frames(3);  // on the way down
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FLOAT_EQ(ScaleX(*object), 0.5f);
  Frames(2);  // a leftover shrink would pull this below the peak
  EXPECT_FLOAT_EQ(ScaleX(*object), 0.5f * 1.2f);
  Frames(2);
  EXPECT_FLOAT_EQ(ScaleX(*object), 0.5f);
}

class Click : public testsupport::EngineTest {
 protected:
  bool ClickPlaying() const {
    for (auto& s : manager->effectSources()) {
      if (s->isPlaying()) return true;
    }
    return false;
  }
  AudioManager* manager = nullptr;
};

TEST_F(Click, AButtonClickPlaysTheClickSound) {
  manager = content::AddAudioManager(*SceneObject::Create("Audio"));
  Step();
  auto info = std::make_shared<SoundInfo>();
  info->SetFilePath(AudioUtil::GetStreamingPath("Sound/click.wav"));
  manager->RegistSound(SoundEnum::Click, info);
  SceneObject* o = SceneObject::Create("Button");
  auto* button = o->AddComponent<engine::Button>();
  o->AddComponent<ClickSound>();
  Step();
  EXPECT_FALSE(ClickPlaying());
  button->onClick.Invoke();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return ClickPlaying(); }));
}

TEST_F(Click, WithoutAButtonOrAnAudioManagerNothingHappens) {
  SceneObject* plain = SceneObject::Create("Plain");
  plain->AddComponent<ClickSound>();
  SceneObject* o = SceneObject::Create("Button");
  auto* button = o->AddComponent<engine::Button>();
  o->AddComponent<ClickSound>();
  Step();
  testsupport::LogRecorder log;
  button->onClick.Invoke();
  Step();
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
