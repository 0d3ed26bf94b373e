/*
 * Keeps the player's progress across runs. Each operation checks the cached records, queues what
 * has to change in a batch and passes its result on from the batch's callback. The start of a run
 * also updates a counter in the settings store, which is written outside the batch.
 */
#include "game/data/UserDataService.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/platform/Settings.h"
#include "game/data/GameConfig.h"
#include "game/data/UserData.h"
#include "game/data/UserInfo.h"
#include "game/data/UserInfoService.h"
#include "game/data/UserStage.h"

namespace {

// One more, staying at the largest count once there: a stored count may be anything.
int32_t CountedOnce(int32_t count) { return count < std::numeric_limits<int32_t>::max() ? count + 1 : count; }

}  // namespace

int UserDataService::InterstitialCounter() const {
  return engine::Settings::GetInt(InterstitialCounterKey, InterstitialCounterDefault);
}

void UserDataService::SetInterstitialCounter(int value) { engine::Settings::SetInt(InterstitialCounterKey, value); }

void UserDataService::InitFirstUserData(std::function<void()> onSuccess) {
  IDataService& userData = UserData::Instance();
  DataBatch batch = userData.NewDataBatch();
  if (!userData.GetOne<UserInfo>()) {
    auto userInfo = std::make_shared<UserInfo>();
    userInfo->SetId("1");
    userInfo->SetPlayCount(0);
    batch.Put<UserInfo>(std::move(userInfo));
  }
  // Executed even with nothing queued, because the start-up chain continues from this callback.
  batch.Execute(std::move(onSuccess));
}

void UserDataService::ProcessStartGame(std::function<void(ProcessStartGameData)> onSuccess) {
  std::shared_ptr<UserInfo> userInfo = UserInfoService::Instance()->GetUserInfo();
  if (!userInfo) {
    // Thrown before anything is counted, so a call made too early changes neither the counter nor
    // the record.
    throw std::logic_error(
        "UserDataService::ProcessStartGame needs the user record: call it only after InitFirstUserData has "
        "called back");
  }
  DataBatch batch = UserData::Instance().NewDataBatch();
  ProcessStartGameData data;
  // With no stored counter this reads 10 and writes 11; the comparison below then reads the new
  // value back.
  SetInterstitialCounter(CountedOnce(InterstitialCounter()));
  // This changes the shared cached record itself, so other holders see the new count before the
  // batch has stored it.
  userInfo->SetPlayCount(CountedOnce(userInfo->PlayCount()));
  if (InterstitialCounter() >= GameConfig::PlayPerInterstitial) {
    SetInterstitialCounter(0);
    data.ShowInterstitial = true;
  }
  batch.Put<UserInfo>(std::move(userInfo));
  batch.Execute([data, onSuccess = std::move(onSuccess)] {
    if (onSuccess) onSuccess(data);
  });
}

void UserDataService::ProcessEndGame(const MasterStage& stage, int score,
                                     std::function<void(ProcessEndGameData)> onSuccess) {
  IDataService& userData = UserData::Instance();
  DataBatch batch = userData.NewDataBatch();
  ProcessEndGameData data;
  // The cache already shows a UserStage that is still being stored, so a second win right after
  // the first is not reported as a new completion.
  if (score >= stage.TargetScore() && !userData.Get<UserStage>(stage.Id())) {
    data.IsCompleted = true;
    data.StageId = stage.Id();
    auto userStage = std::make_shared<UserStage>();
    userStage->SetId(stage.Id());
    batch.Put<UserStage>(std::move(userStage));
  }
  batch.Execute([data = std::move(data), onSuccess = std::move(onSuccess)] {
    if (onSuccess) onSuccess(data);
  });
}
