#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "ad_network/AdNetwork.h"
#include "app/bot/Steering.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/screens/PlayScreen.h"
#include "gameplay/PlayState.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/WaveControl.h"

namespace bot {
namespace {

// A person looks again every few frames.
constexpr int kLookEveryMin = 3;
constexpr int kLookEveryMax = 6;
// A tap holds the finger down this many frames; menus then give it this long to act.
constexpr int kTapFrames = 2;
constexpr int kAfterTapFrames = 12;
// The drag: its first move clears the event system's threshold (10 px); after that the finger
// keeps just ahead of the drag's trailing point, which follows at one screen width a second,
// so letting the finger rest stops the steering within a frame or two.
constexpr float kFirstMove = 14.0f;
constexpr float kLead = 4.0f;
constexpr float kEdge = 0.03f;      // of the width: the finger stays this far inside the window
constexpr float kGripSide = 0.08f;  // a fresh grip starts this far from the side it moves away from
constexpr float kGripHeights[] = {0.32f, 0.45f, 0.58f, 0.25f, 0.7f};  // of the height, tried in turn
constexpr float kFallbackFrame = 1.0f / 60.0f;

float FrameTime() {
  const float dt = engine::Time::deltaTime();
  return dt > 0 ? dt : kFallbackFrame;
}

float Toward(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

void Bot::Tick() {
  ++tick_;
  CountRuns();
  if (CarControl* car = CarControl::Instance()) {
    const float x = car->transform().position().x;
    sideways_ = (x - lastCarX_) / FrameTime();
    lastCarX_ = x;
  }
  if (tapUntil_ >= 0) {
    if (tick_ >= tapUntil_) {
      finger_.Release();
      tapUntil_ = -1;
    }
    return;
  }
  if (tick_ >= nextDecision_) {
    nextDecision_ = tick_ + engine::Random::Range(kLookEveryMin, kLookEveryMax + 1);
    Decide();
  }
  if (tapUntil_ < 0 && lastView_ == View::Play) Steer();
}

// Each gameplay scene plays one run: its controller leaving None starts it, the end screen
// coming up over it ends it.
void Bot::CountRuns() {
  PlayController* play = PlayController::Instance();
  if (!play) return;
  if (play->playState != PlayState::None && runCounted_.get() != play) {
    runCounted_ = play;
    ++stats_.runsStarted;
  }
  if (runCounted_.get() == play && endCounted_.get() != play && screens_.EndShown()) {
    endCounted_ = play;
    ++stats_.runsEnded;
    if (screens_.EndShowsWin()) ++stats_.runsWon;
  }
}

void Bot::StartTap(glm::vec2 at) {
  finger_.Press(at);
  tapUntil_ = tick_ + kTapFrames;
  quietUntil_ = tick_ + kTapFrames + kAfterTapFrames;
  steer_ = 0;
  dragging_ = false;
  lead_ = 0;
}

void Bot::Decide() {
  if (ad_network::IsAdShowing()) {
    lastView_ = View::Nothing;
    finger_.Release();
    // A video the bot asked for is watched to its end, for the reward; any other ad is closed
    // as soon as it may be.
    if (ad_network::CanCloseShowingAd() && (!watchingVideo_ || ad_network::ShowingAdCountdown() <= 0)) {
      if (auto r = ad_network::CloseButtonScreenRect()) {
        StartTap(r->center());
        watchingVideo_ = false;
        ++stats_.adsClosed;
      }
    }
    return;
  }
  const View view = screens_.Look();
  lastView_ = view;
  if (view == View::Play) {
    Drive();
    return;
  }
  finger_.Release();
  steer_ = 0;
  dragging_ = false;
  if (view == View::Home || view == View::Stage || view == View::End) videoTried_ = false;
  if (tick_ < quietUntil_) return;
  std::optional<glm::vec2> tap;
  switch (view) {
    case View::Message: tap = screens_.MessageOk(); break;
    case View::Question: tap = screens_.QuestionCancel(); break;
    case View::StartPopup:
      if (!videoTried_ && stats_.runsStarted % VideoEveryRuns == VideoEveryRuns - 1) {
        if ((tap = screens_.StartVideo())) {
          videoTried_ = true;
          watchingVideo_ = true;
          ++stats_.videosAsked;
        }
      } else if ((tap = screens_.StartPlay())) {
        watchingVideo_ = false;
      }
      break;
    case View::End: tap = screens_.EndHome(); break;
    case View::Stage: tap = screens_.NextStage(); break;
    case View::Home: tap = screens_.HomePlay(); break;
    default: break;
  }
  if (tap) StartTap(*tap);
}

void Bot::Drive() {
  PlayController* play = PlayController::Instance();
  CarControl* car = CarControl::Instance();
  WaveControl* wave = WaveControl::Instance();
  CarTurn* turn = car ? car->carTurn.get() : nullptr;
  if (!play || !car || !wave || !turn || play->playState != PlayState::Play) {
    finger_.Release();
    steer_ = 0;
    dragging_ = false;
    return;
  }
  const glm::vec3 carAt = car->transform().position();
  const float speed = car->Speed();
  const float factor = car->SpeedFactor();

  traffic_.carX = carAt.x;
  traffic_.turnSpeed = std::max(0.1f, turn->maxTurnSpeed * factor);
  traffic_.sideways = sideways_;
  std::array<float, kLaneCount> lanes = wave->OffsetX();
  std::sort(lanes.begin(), lanes.end());
  const float spawnerX = wave->transform().position().x;
  for (int i = 0; i < kLaneCount; ++i) traffic_.laneX[i] = std::clamp(spawnerX + lanes[i], -turn->maxX, turn->maxX);

  traffic_.enemyCount = 0;
  for (const auto& handle : wave->ListPoolEnemy().List()) {
    EnemyControl* e = handle.get();
    if (!e || !e->IsVisible() || e->IsExplosion()) continue;
    const glm::vec3 at = e->transform().position();
    const float own = e->speed * (e->IsLucky() ? 5.0f : 1.0f);
    traffic_.AddEnemy({at.x, at.z - carAt.z, (speed - own) * play->timeScale});
  }
  traffic_.coinCount = 0;
  for (const auto& handle : wave->ListPoolCoin().List()) {
    CoinControl* c = handle.get();
    if (!c || !c->IsVisible()) continue;
    const glm::vec3 at = c->transform().position();
    traffic_.AddCoin({at.x, at.z - carAt.z, wave->playing ? speed : 0.0f});
  }

  PlayScreen* screen = screens_.playScreen();
  traffic_.rocketReady = screen && screen->rocketButton && screen->rocketButton->activeInHierarchy();
  const LanePlan plan = PlanLane(traffic_, heading_);
  heading_ = plan.lane;
  if (plan.fire && tick_ >= quietUntil_ && screen) {
    if (auto at = TapPoint(screen->rocketButton.get())) {
      StartTap(*at);
      ++stats_.rocketsFired;
      return;
    }
  }
  const float lag = static_cast<float>(nextDecision_ - tick_ + 1) * FrameTime();
  steer_ = SteerCommand(carAt.x, sideways_, traffic_.laneX[plan.lane], turn->turnAcceleration * factor, lag);
}

void Bot::Steer() {
  const float width = engine::EventSystem::screenSize().x;
  const float follow = width * FrameTime();
  if (dragging_) lead_ = Toward(lead_, 0.0f, follow);
  if (steer_ == 0) return;  // the finger rests; the car coasts once the trailing point is there
  const float dir = static_cast<float>(steer_);
  float move = dragging_ ? (kLead * dir - lead_) + follow * dir : kFirstMove * dir;
  const float room = steer_ > 0 ? width * (1.0f - kEdge) - finger_.position().x : finger_.position().x - width * kEdge;
  if (!finger_.held() || room < std::fabs(move) + 1.0f) {
    Grip(steer_);
    return;
  }
  finger_.MoveTo(finger_.position() + glm::vec2(move, 0.0f));
  lead_ = dragging_ ? lead_ + move : move;
  dragging_ = true;
}

void Bot::Grip(int dir) {
  const glm::vec2 size = engine::EventSystem::screenSize();
  const float x = dir > 0 ? size.x * kGripSide : size.x * (1.0f - kGripSide);
  PlayScreen* screen = screens_.playScreen();
  engine::EventSystem* events = engine::EventSystem::Find();
  float y = size.y * kGripHeights[0];
  if (screen && screen->dragVector && events) {
    const engine::SceneObject* area = &screen->dragVector->sceneObject();
    for (float h : kGripHeights) {
      engine::Graphic* hit = events->Raycast({x, size.y * h});
      if (hit && &hit->sceneObject() == area) {
        y = size.y * h;
        break;
      }
    }
  }
  finger_.Press({x, y});
  dragging_ = false;
  lead_ = 0;
}

}  // namespace bot
