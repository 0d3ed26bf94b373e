// The process-wide host on which every Runner routine runs.
#pragma once

#include "foundation/AutoCreateInstance.h"

// Created on first use as a scene object named "RunController" that survives scene loads, so
// runners go on whatever the caller's component or scene does. If it is ever destroyed, its
// routines end with it and the next Runner makes a new host.
class RunController : public AutoCreateInstance<RunController> {
 public:
  static constexpr const char* kClassName = "RunController";
};
