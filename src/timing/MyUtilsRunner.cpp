/*
 * Starts timed tasks on one shared host and remembers them so that they can be stopped together.
 * Each starting operation builds a RunInfo on the host from GetInstance, sets its fields and
 * passes it to Started. RunInfo::Start then launches the routine and calls back into AddRunInfo,
 * so the operations here do not touch the list themselves. The list holds shared ownership until
 * StopAll releases it.
 */
#include "timing/MyUtilsRunner.h"

#include "engine/core/SceneObject.h"

namespace MyUtils {

Runner* Runner::GetInstance() {
  // The handle tests empty before the first use and again once the host is destroyed, so both
  // cases build a new object. Tasks of the old host are not moved over.
  if (!instance) {
    engine::SceneObject* object = engine::SceneObject::Create("Runner");
    object->SetSurvivesSceneLoads();
    instance = object->AddComponent<Runner>();
  }
  return instance.get();
}

void Runner::CreateInstanceIfNot() { GetInstance(); }

std::shared_ptr<RunInfo> Runner::Started(std::shared_ptr<RunInfo> info) {
  // The first step runs inside this call, so a Repeat or Update callback has already run once
  // before the caller receives the pointer.
  info->Start();
  return info;
}

std::shared_ptr<RunInfo> Runner::Delay(float seconds, std::function<void()> callback, bool skipAddToList) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::Delay).SetDelay(seconds).SetCallback(std::move(callback));
  // Must come before Started: the flag is read once, by AddRunInfo at the end of Start, and
  // setting it later would not take the task off the list.
  if (skipAddToList) info->SkipAdd();
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::DelayOneFrame(std::function<void()> callback) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::DelayOneFrame).SetCallback(std::move(callback));
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::WaitCondition(std::function<bool()> condition, std::function<void()> callback) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::WaitCondition).SetCondition(std::move(condition)).SetCallback(std::move(callback));
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::Repeat(float interval, std::function<void()> callback) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::Repeat).SetInterval(interval).SetCallback(std::move(callback));
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::Update(std::function<void()> callback) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::Update).SetCallback(std::move(callback));
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::FixedUpdate(std::function<void()> callback) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::FixedUpdate).SetCallback(std::move(callback));
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::Lerp(float time, Easings::Functions easing, RunInfo::LerpCallback lerpCallback) {
  auto info = std::make_shared<RunInfo>(GetInstance());
  info->SetType(RunInfoType::Lerp).SetLerpTime(time).SetEasingFunction(easing).SetLerpCallback(std::move(lerpCallback));
  return Started(std::move(info));
}

std::shared_ptr<RunInfo> Runner::Lerp(float time, RunInfo::LerpCallback lerpCallback) {
  return Lerp(time, Easings::Functions::Linear, std::move(lerpCallback));
}

void Runner::AddRunInfo(const std::shared_ptr<RunInfo>& runInfo) {
  // There is no check for duplicates: a RunInfo started twice is listed twice.
  if (runInfo && !runInfo->IsSkipAdd()) runInfos_.push_back(runInfo);
}

void Runner::StopAll() {
  // Stop may not add to the list, but a copy keeps the walk safe whatever the tasks do.
  std::vector<std::shared_ptr<RunInfo>> tasks;
  // The swap also empties the member list before the first Stop, while the local vector keeps
  // every task alive until the walk is over.
  tasks.swap(runInfos_);
  for (auto& task : tasks) task->Stop();
}

}  // namespace MyUtils
