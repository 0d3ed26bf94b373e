// The digest of a frame's picture, which tells a still screen: equal while every layer draws the
// same quads, different at any change of one, and nothing while nobody watches.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using engine::QuadBatch;
using engine::Renderer;

namespace {

// Draws its quads every frame.
class Layer final : public engine::RenderLayer {
 public:
  // Holds what one AddQuad call needs plus its clip, so a test can alter one property and leave
  // the rest alone.
  struct Quad {
    glm::vec2 corners[4];
    glm::vec4 uv;
    glm::vec4 color;
    const engine::Texture* texture;
    glm::ivec4 clip;  // width < 0: none
  };
  std::vector<Quad> quads;
  // States the clip before every quad, set or cleared, so that a clip given to one quad does not
  // carry over to the next.
  void DrawLayer(QuadBatch& batch) override {
    for (const Quad& q : quads) {
      if (q.clip.z >= 0) {
        batch.SetClip(q.clip);
      } else {
        batch.ClearClip();
      }
      batch.AddQuad(q.corners, q.color, q.texture, q.uv);
    }
  }
};

// A white, untextured, unclipped square of side 10 with its left edge at x. The tests place them
// at 0, 20 and 40, so they do not overlap.
Layer::Quad Sample(float x) {
  return {{{x, 0}, {x, 10}, {x + 10, 10}, {x + 10, 0}}, {0, 0, 1, 1}, {1, 1, 1, 1}, nullptr, {0, 0, -1, -1}};
}

class PictureDigest : public testsupport::EngineTest {
 protected:
  // The layers are registered by address, first before second, and the watch is switched on before
  // a frame is stepped, since an unwatched digest stays zero.
  PictureDigest() {
    Renderer::Get().AddLayer(&first);
    Renderer::Get().AddLayer(&second);
    Renderer::Get().WatchPicture(true);
  }
  // Runs before the layer members are destroyed, so the renderer is not left with pointers to
  // them.
  ~PictureDigest() override {
    Renderer::Get().RemoveLayer(&first);
    Renderer::Get().RemoveLayer(&second);
  }
  // The digest belongs to the frame just stepped, so this always draws a new frame before reading
  // it.
  uint64_t Drawn() {
    Step();
    return Renderer::Get().pictureDigest();
  }
  Layer first, second;
};

}  // namespace

TEST_F(PictureDigest, AnyChangeToAQuadChangesItAndTheSameQuadsKeepIt) {
  // Both have the same size and neither is given pixels, so swapping one in, or calling Apply
  // again, has to show through something other than size or drawn colour.
  engine::Texture2D texture(2, 2), drawn(2, 2);
  struct Case {
    const char* name;
    std::function<void(Layer& first, Layer& second)> change;
  };
  const Case cases[] = {
      {"a corner moved by a hair", [](Layer& f, Layer&) { f.quads[0].corners[2].x += 0.001f; }},
      {"another uv",
       [](Layer& f, Layer&) {
         f.quads[1].uv = {0, 0, 0.5f, 1};
       }},
      {"faded a little", [](Layer& f, Layer&) { f.quads[0].color.a = 0.99f; }},
      {"another texture", [&](Layer& f, Layer&) { f.quads[0].texture = &texture; }},
      {"new pixels in the texture drawn", [&](Layer&, Layer&) { drawn.Apply(); }},
      {"clipped",
       [](Layer& f, Layer&) {
         f.quads[1].clip = {0, 0, 5, 5};
       }},
      {"one quad fewer", [](Layer& f, Layer&) { f.quads.pop_back(); }},
      {"two quads swapped", [](Layer& f, Layer&) { std::swap(f.quads[0], f.quads[1]); }},
      {"a change in the last layer", [](Layer&, Layer& s) { s.quads[0].color.r = 0.5f; }},
  };
  // The quads are rebuilt for each case, so no change carries into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first.quads = {Sample(0), Sample(20)};
    second.quads = {Sample(40)};
    second.quads[0].texture = &drawn;
    const uint64_t before = Drawn();
    // A second frame with nothing touched shows that the digest takes in nothing that varies from
    // frame to frame, such as a counter or the time.
    EXPECT_EQ(Drawn(), before) << "the same picture";
    c.change(first, second);
    const uint64_t after = Drawn();
    EXPECT_NE(after, before);
    // The changed picture must settle too: one change gives one new digest, not a new one each
    // frame.
    EXPECT_EQ(Drawn(), after);
  }
}

TEST_F(PictureDigest, NothingIsSummedUpWhileNobodyWatches) {
  first.quads = {Sample(0)};
  // Shows that the zeros below come from switching the watch off and not from an empty picture.
  EXPECT_NE(Drawn(), 0u);
  Renderer::Get().WatchPicture(false);
  EXPECT_EQ(Drawn(), 0u);
  // A visible change, which would alter the digest if it were still being summed.
  first.quads[0].color.g = 0.25f;
  EXPECT_EQ(Drawn(), 0u);
}
