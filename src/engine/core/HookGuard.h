// Runs a component hook so that an exception is logged instead of ending the frame.
#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The frame goes on after a failing hook, as a player would expect; the log names the hook and
// the scene object.
template <class F>
void GuardHook(const Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + c->sceneObject().name() + " failed: " + e.what());
  }
}

}  // namespace engine
