// Wraps one registered UI object with a touch-blocking layer drawn under it.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"

// Its template ("ObjectHolder") is a full-screen object with this component and the blocking
// layer image; the held object is instantiated as its child, after the layer, so it is drawn
// over it. Shown, the holder is active; hidden, it is inactive with its layer off.
class ObjectHolder : public engine::Component {
 public:
  static constexpr std::string_view SimpleName() { return "ObjectHolder"; }

  engine::Handle<engine::Image> blockingLayer;
  engine::Handle<engine::SceneObject> child;

  // Blocking layer on or off, then the holder (and with it the child) active.
  void Show(bool showBlockingLayer);
  void Hide();
};
