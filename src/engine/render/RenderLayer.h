// Something drawn over the cameras' pictures every frame: the UI.
#pragma once

namespace engine {

class QuadBatch;

// Layers draw in the order they were added to the renderer, each into a fresh batch; headless
// they are still called (so their quads can be checked) and the quads are dropped.
class RenderLayer {
 public:
  virtual ~RenderLayer() = default;
  virtual void DrawLayer(QuadBatch& batch) = 0;
};

}  // namespace engine
