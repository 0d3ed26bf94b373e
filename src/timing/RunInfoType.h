// The kinds of timed task a RunInfo describes.
#pragma once

enum class RunInfoType : int {
  Delay = 0,          // wait `delay` seconds, then `callback` once
  DelayOneFrame = 1,  // wait one frame, then `callback` once
  WaitCondition = 2,  // test `condition` once per frame; when true, `callback` once
  Repeat = 3,         // `callback` at once, then every `interval` seconds
  Update = 4,         // `callback` once per frame
  Lerp = 5,           // `lerpCallback` fed an eased progress from 0 to 1 over `lerpTime` seconds
  FixedUpdate = 6,    // `callback` once per physics step
};
