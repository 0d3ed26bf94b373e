// The process-wide host of RunInfo tasks, a scene object "Runner" that survives scene loads,
// and the entry point with one starting operation per kind of task.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "timing/RunInfo.h"

namespace MyUtils {

// The host is made on first use; if it is destroyed its tasks end with it and the next
// operation makes a new one. Every started task without skipAdd stays in runInfos() until
// StopAll, finished or not. Main thread only.
class Runner : public engine::Component {
 public:
  static void CreateInstanceIfNot();

  // `callback` once, `seconds` of scaled time later; `skipAddToList` keeps it out of StopAll.
  static std::shared_ptr<RunInfo> Delay(float seconds, std::function<void()> callback, bool skipAddToList = false);
  static std::shared_ptr<RunInfo> DelayOneFrame(std::function<void()> callback);
  // `condition` is tested at once and then once per frame; `callback` runs the first time it holds.
  static std::shared_ptr<RunInfo> WaitCondition(std::function<bool()> condition, std::function<void()> callback);
  static std::shared_ptr<RunInfo> Repeat(float interval, std::function<void()> callback);
  static std::shared_ptr<RunInfo> Update(std::function<void()> callback);
  static std::shared_ptr<RunInfo> FixedUpdate(std::function<void()> callback);
  static std::shared_ptr<RunInfo> Lerp(float time, Easings::Functions easing, RunInfo::LerpCallback lerpCallback);
  static std::shared_ptr<RunInfo> Lerp(float time, RunInfo::LerpCallback lerpCallback);

  // Appends `runInfo` to the list unless its skipAdd is set.
  static void AddRunInfo(const std::shared_ptr<RunInfo>& runInfo);
  // Stops every listed task, in list order, then empties the list.
  static void StopAll();
  static const std::vector<std::shared_ptr<RunInfo>>& runInfos() { return runInfos_; }

 private:
  static Runner* GetInstance();
  static std::shared_ptr<RunInfo> Started(std::shared_ptr<RunInfo> info);

  static inline engine::Handle<Runner> instance;
  static inline std::vector<std::shared_ptr<RunInfo>> runInfos_;
};

}  // namespace MyUtils
