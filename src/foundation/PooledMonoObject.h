// An object handed out and taken back by a MonoObjectPool.
#pragma once

#include "engine/core/Component.h"

class MonoObjectPool;

class PooledMonoObject : public engine::Component {
 public:
  bool IsShowing() const { return isShowing; }

  virtual void OnShow() { isShowing = true; }
  virtual void OnHide() { isShowing = false; }

 private:
  bool isShowing = false;
};
