// Drawing with OpenGL under a real (hidden) window: colours, the bend, enabling, culling,
// lighting, textures, layers, screenshots and contexts that come and go.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::SceneObject;
using testsupport::IsRed;
using testsupport::Picture;
using testsupport::ReadTarget;
using testsupport::RenderTest;

namespace {

// Unlit and fully opaque, this reaches the target unchanged, so IsRed can pick out the pixels of a
// box.
const glm::vec4 kRed{1, 0, 0, 1};

MeshRenderer* AddBox(const glm::vec3& position, const glm::vec4& color = kRed,
                     Material::Shading shading = Material::Shading::Unlit) {
  return testsupport::AddBox(position, 2.0f, color, shading);
}

class Drawing : public RenderTest {};

}  // namespace

// Checks place as well as colour: the middle is covered, the four corners keep the background, and
// the centroid of the red pixels lies within a pixel of the centre.
TEST_F(Drawing, RedBoxInFrontOfTheCameraIsRedInTheMiddleAndNotAtTheCorners) {
  MakeCamera();
  AddBox({0, 0, 10});
  Step();
  Picture p = ReadTarget(target_);
  EXPECT_TRUE(IsRed(p.at(kSize / 2, kSize / 2)));
  for (glm::ivec2 corner :
       {glm::ivec2(0, 0), glm::ivec2(kSize - 1, 0), glm::ivec2(0, kSize - 1), glm::ivec2(kSize - 1, kSize - 1)}) {
    EXPECT_EQ(p.at(corner.x, corner.y), glm::u8vec4(0, 0, 0, 255)) << corner.x << "," << corner.y;
  }
  glm::vec2 c = p.Centroid(IsRed);
  EXPECT_NEAR(c.x, kSize / 2.0f, 1.0f);
  EXPECT_NEAR(c.y, kSize / 2.0f, 1.0f);
}

// Draws the box unbent, records where its red pixels centre, then measures how far each offset
// moves that centre.
TEST_F(Drawing, QOffsetMovesTheBoxPixelsTheWayItsVectorPoints) {
  struct Case {
    glm::vec4 offset;
    glm::vec2 direction;  // expected sign of the centroid's move
  };
  const Case cases[] = {
      {{300, 0, 0, 0}, {1, 0}},  // x bends to the right
      {{-300, 0, 0, 0}, {-1, 0}},
      {{0, -300, 0, 0}, {0, -1}},  // negative y falls away downwards
  };
  MakeCamera();
  MeshRenderer* box = AddBox({0, 0, 10});
  Step();
  // Kept whole, not just its centroid, for the pixel by pixel comparison at the end.
  const Picture straight = ReadTarget(target_);
  const glm::vec2 home = straight.Centroid(IsRed);
  for (const Case& c : cases) {
    box->material().SetVector("_QOffset", c.offset);
    Step();
    glm::vec2 moved = ReadTarget(target_).Centroid(IsRed) - home;
    // The dot product is the move along the expected direction, so a shift the wrong way comes out
    // negative and fails, whichever axis is tested.
    EXPECT_GT(glm::dot(moved, c.direction), 8.0f) << c.offset.x << "," << c.offset.y;
    // Swapping the two components gives the other axis: (1, 0) becomes (0, 1). The box may drift
    // less than one pixel that way.
    EXPECT_LT(std::abs(glm::dot(moved, glm::vec2(c.direction.y, c.direction.x))), 1.0f);
  }
  // Set by id here and by name above; both have to reach the same property, or the last offset
  // would still bend this picture.
  box->material().SetVector(Material::QOffsetID(), glm::vec4(0.0f));
  Step();
  EXPECT_EQ(ReadTarget(target_).pixels, straight.pixels) << "a zero bend must draw unbent";
}

// Measures the shift of the same box under the same vector at 10 and at 20. Each distance has its
// own unbent picture to start from, so only the bend is compared.
TEST_F(Drawing, TheBendGrowsWithTheSquareOfTheDistance) {
  MakeCamera();
  MeshRenderer* nearBox = AddBox({0, 0, 10});
  Step();
  const float homeNear = ReadTarget(target_).Centroid(IsRed).x;
  nearBox->material().SetVector("_QOffset", {200, 0, 0, 0});
  Step();
  const float shiftNear = ReadTarget(target_).Centroid(IsRed).x - homeNear;

  // Removed at once, or its red pixels would be counted in the centroid of the far box.
  nearBox->sceneObject().DestroyNow();
  MeshRenderer* farBox = AddBox({0, 0, 20});
  Step();
  const float homeFar = ReadTarget(target_).Centroid(IsRed).x;
  farBox->material().SetVector("_QOffset", {200, 0, 0, 0});
  Step();
  const float shiftFar = ReadTarget(target_).Centroid(IsRed).x - homeFar;
  // Twice as far: four times the displacement, seen at half the size, so twice the pixels.
  EXPECT_NEAR(shiftFar / shiftNear, 2.0f, 0.35f);
}

// Goes through the ways of hiding a renderer: its own switch, its object's switch, and
// destruction. It is shown again in between, so an empty picture is not simply a box that never
// drew.
TEST_F(Drawing, DisabledOrInactiveRenderersDrawNothing) {
  MakeCamera();
  MeshRenderer* box = AddBox({0, 0, 10});
  box->SetEnabled(false);
  Step();
  EXPECT_EQ(ReadTarget(target_).Count(IsRed), 0);
  box->SetEnabled(true);
  Step();
  EXPECT_GT(ReadTarget(target_).Count(IsRed), 0);
  box->sceneObject().SetActive(false);
  Step();
  EXPECT_EQ(ReadTarget(target_).Count(IsRed), 0);
  box->sceneObject().SetActive(true);
  box->sceneObject().Destroy();
  // Two frames, so that a removal put off until the end of a frame has taken effect before the
  // picture is read.
  Step(2);
  EXPECT_EQ(ReadTarget(target_).Count(IsRed), 0);
}

TEST_F(Drawing, AMeshGivenToAHiddenRendererIsUploadedAtTheNextFrameSoItsFirstShowingUploadsNothing) {
  MakeCamera();
  MeshRenderer* hidden = AddBox({0, 0, 10});
  hidden->SetEnabled(false);
  // Built under an object that was never switched on, as an explosion's parts are.
  auto* parent = SceneObject::Create("Effect");
  // Switched off before the part is put under it, so the part is never active in the scene, not
  // even for one frame.
  parent->SetActive(false);
  auto* part = SceneObject::Create("Part");
  part->transform().SetParent(&parent->transform());
  // Added without a mesh and given one on the next line, so the upload must also be noticed when
  // it comes through SetMesh.
  MeshRenderer* inactive = part->AddComponent<MeshRenderer>();
  inactive->SetMesh(Mesh::Box(glm::vec3(1.0f)));
  // Made and gone before the frame: its mesh upload is harmless.
  AddBox({0, 0, 10})->sceneObject().DestroyNow();
  // The GPU side remembers which version of the mesh it holds; editing a mesh raises its version,
  // so equal numbers mean the copy is current.
  auto uploaded = [](MeshRenderer* r) { return r->mesh()->gpu().uploadedVersion == r->mesh()->version(); };
  // Nothing is uploaded when the mesh is handed over; the frame does it.
  EXPECT_FALSE(uploaded(hidden));
  Step();
  EXPECT_TRUE(uploaded(hidden));
  EXPECT_TRUE(uploaded(inactive));
  // The upload must not come from drawing: neither hidden box leaves a pixel.
  EXPECT_EQ(ReadTarget(target_).Count(IsRed), 0);
}

// One mesh seen from both sides. The second picture must be empty because of culling, as the plane
// is still straight ahead of the camera.
TEST_F(Drawing, APlaneIsSeenFromAboveAndCulledFromBelow) {
  auto* plane = SceneObject::Create("Plane");
  plane->AddComponent<MeshRenderer>(Mesh::Plane({4, 4}), Material(kRed, Material::Shading::Unlit));
  engine::Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});  // looking down
  Step();
  EXPECT_TRUE(IsRed(ReadTarget(target_).at(kSize / 2, kSize / 2)));
  cam->transform().SetPosition({0, -5, 0});
  // Pitch of 90 looks down and -90 looks up, so after the move below the plane it is still in the
  // middle of the view.
  cam->transform().SetEulerAngles({-90, 0, 0});  // looking up at its back
  Step();
  EXPECT_EQ(ReadTarget(target_).Count(IsRed), 0);
}

TEST_F(Drawing, AFaceTurnedToTheLightIsLitAndOneTurnedAwayGetsOnlyTheAmbient) {
  MakeCamera();
  AddBox({0, 0, 10}, {1, 1, 1, 1}, Material::Shading::Lit);
  // A quarter of full white is 255 * 0.25, about 64, which is what the unlit side must show below.
  engine::Renderer::Get().SetAmbientColor(glm::vec3(0.25f));
  auto* sun = SceneObject::Create("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetEulerAngles({0, 0, 0});  // shines along +z, onto the face the camera sees
  Step();
  // The near face looks toward -z, straight against the light, so it gets close to full
  // brightness.
  EXPECT_GE(ReadTarget(target_).at(kSize / 2, kSize / 2).r, 250);
  // Half a turn sends the light along -z. It now strikes the face the camera cannot see, and the
  // visible one keeps the ambient alone.
  sun->transform().SetEulerAngles({0, 180, 0});  // shines at the far face
  Step();
  EXPECT_NEAR(ReadTarget(target_).at(kSize / 2, kSize / 2).r, 64, 2);
}

TEST_F(Drawing, ATexturedMaterialShowsItsTextureTintedByItsColour) {
  struct Case {
    const char* name;
    engine::TextureFormat format;
    glm::u8vec3 expected;  // cyan, or an alpha-only texture's white, times (1, 0.5, 1)
  };
  const Case cases[] = {
      {"rgba", engine::TextureFormat::RGBA32, {0, 128, 255}},
      {"alpha only", engine::TextureFormat::Alpha8, {255, 128, 255}},
  };
  MakeCamera();
  // The tint halves green only. The cyan texel (0, 255, 255) becomes (0, 128, 255), and the white
  // of the alpha-only texture becomes (255, 128, 255).
  MeshRenderer* box = AddBox({0, 0, 10}, {1, 0.5f, 1, 1});
  for (const Case& k : cases) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2, k.format);
    texture->SetPixels32(std::vector<glm::u8vec4>(4, glm::u8vec4(0, 255, 255, 255)));
    texture->Apply();
    // The same renderer takes a new texture in each round, so the second case also shows that the
    // first one is replaced.
    box->material().SetTexture(texture);
    Step();
    glm::u8vec4 c = ReadTarget(target_).at(kSize / 2, kSize / 2);
    EXPECT_NEAR(c.r, k.expected.r, 1) << k.name;
    EXPECT_NEAR(c.g, k.expected.g, 1) << k.name;
    EXPECT_NEAR(c.b, k.expected.b, 1) << k.name;
  }
}

TEST_F(Drawing, ReadingBackFillsOnlyTheRectangleAtItsPlaceInEitherFormat) {
  MakeCamera();
  AddBox({0, 0, 10}, {1, 1, 1, 1});
  Step();
  // The active target is shared by the whole program, so the test keeps the old one and puts it
  // back at the end.
  auto previous = engine::RenderTexture::active();
  // ReadPixels takes its pixels from the active target, so this has to come before the reads.
  engine::RenderTexture::SetActive(target_);
  for (engine::TextureFormat format : {engine::TextureFormat::RGBA32, engine::TextureFormat::Alpha8}) {
    engine::Texture2D t(8, 8, format);
    // Four by four from the middle of the box, to (2, 3): the rest keeps its transparent black.
    t.ReadPixels({kSize / 2 - 2, kSize / 2 - 2, 4, 4}, 2, 3);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Four pixels from (2, 3) cover x 2 to 5 and y 3 to 6; the bounds are half open.
        const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
        const glm::u8vec4 p = t.GetPixel(x, y);
        EXPECT_EQ(p.a, inside ? 255 : 0) << static_cast<int>(format) << " at " << x << "," << y;
        // An alpha-only texture does not store red, so only its alpha is compared.
        if (format == engine::TextureFormat::RGBA32) {
          EXPECT_EQ(p.r, inside ? 255 : 0) << x << "," << y;
        }
      }
    }
  }
  engine::RenderTexture::SetActive(previous);
}

namespace {

// Covers 16 to 48 on both axes, which takes in the middle of the window and leaves the pixel at
// (4, 4) free.
class GreenSquare : public engine::RenderLayer {
 public:
  void DrawLayer(engine::QuadBatch& batch) override { batch.AddRect({16, 16, 32, 32}, {0, 1, 0, 1}); }
};

// Reads the window's picture at the end of the frame, after every layer has drawn.
class WindowReader : public engine::Component {
 public:
  // Stays empty until the routine has run, so callers check its width before they read a pixel.
  Picture picture;
  void OnFirstFrame() override { StartRoutine(Read()); }

  // Waits for the end of the frame and copies the picture then; read earlier, it could miss the
  // layers. With no target active, the pixels come from the window.
  engine::Routine Read() {
    co_await engine::EndOfFrame{};
    engine::Texture2D t(RenderTest::kSize, RenderTest::kSize);
    t.ReadPixels({0, 0, RenderTest::kSize, RenderTest::kSize}, 0, 0);
    picture = {RenderTest::kSize, RenderTest::kSize, t.GetPixels32()};
  }
};

}  // namespace

TEST_F(Drawing, LayersDrawTheirQuadsOverTheWindowPicture) {
  engine::Camera* cam = MakeCamera();
  // Without a target texture the camera draws into the window, which is where layers draw and what
  // the reader copies.
  cam->SetTargetTexture(nullptr);  // the window
  AddBox({0, 0, 10});
  GreenSquare layer;
  engine::Renderer::Get().AddLayer(&layer);
  auto* reader = SceneObject::Create("Reader")->AddComponent<WindowReader>();
  Step();
  // The layer is a local variable, so it is taken out before the assertion below, which can leave
  // the function early.
  engine::Renderer::Get().RemoveLayer(&layer);
  ASSERT_EQ(reader->picture.width, kSize);
  EXPECT_EQ(reader->picture.at(kSize / 2, kSize / 2), glm::u8vec4(0, 255, 0, 255));  // over the box
  EXPECT_EQ(reader->picture.at(4, 4), glm::u8vec4(0, 0, 0, 255));
}

namespace {

// One quad over the window, or a little inside it.
class Cover : public engine::RenderLayer {
 public:
  glm::vec4 rect{0, 0, RenderTest::kSize, RenderTest::kSize};
  glm::vec4 color{0, 0, 1, 1};
  void DrawLayer(engine::QuadBatch& batch) override { batch.AddRect(rect, color); }
};

}  // namespace

// Counts draw calls to see whether the window camera's box was skipped. The second camera draws
// into a texture, so its box is expected in every case.
TEST_F(Drawing, AScreenOverTheWholeWindowLeavesOutWhatTheCamerasWouldDrawUnderIt) {
  engine::Renderer& renderer = engine::Renderer::Get();
  engine::Camera* window = MakeCamera();
  window->SetTargetTexture(nullptr);
  MakeCamera();  // into a texture: its picture may be used anywhere
  AddBox({0, 0, 10});
  Cover cover;
  renderer.AddLayer(&cover);
  auto* reader = SceneObject::Create("Reader")->AddComponent<WindowReader>();
  struct Case {
    const char* name;
    glm::vec4 rect, color;
    // Covered: the offscreen box and the quad, 2. Otherwise the window's own box is added, 3.
    uint32_t draws;  // the offscreen box and the quad, and the window's box unless covered
  };
  // The quad must be fully opaque and reach every edge. An alpha of 0.98, or one missing column of
  // pixels, is enough to keep the box under it.
  const Case cases[] = {
      {"opaque over it all", {0, 0, kSize, kSize}, {0, 0, 1, 1}, 2},
      {"larger than the window", {-8, -8, kSize + 16, kSize + 16}, {0, 0, 1, 1}, 2},
      {"see-through", {0, 0, kSize, kSize}, {0, 0, 1, 0.98f}, 3},
      {"a pixel short", {0, 0, kSize - 1, kSize}, {0, 0, 1, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cover.rect = c.rect;
    cover.color = c.color;
    // Emptied so that a read that does not happen fails the width check instead of passing on the
    // last round's picture.
    reader->picture = {};
    // The component starts a read by itself only on its first frame, so later rounds depend on
    // this one. In the first round both run and copy the same picture.
    reader->StartRoutine(reader->Read());
    Step();
    EXPECT_EQ(renderer.lastFrameStats().draws, c.draws);
    EXPECT_GT(ReadTarget(target_).Count(IsRed), 0) << "the texture's camera still draws";
    ASSERT_EQ(reader->picture.width, kSize);
    // Only a covering case has pure blue in the middle; the others are judged by their draw count.
    if (c.draws == 2) {
      EXPECT_EQ(reader->picture.at(kSize / 2, kSize / 2), glm::u8vec4(0, 0, 255, 255));
    }
  }
  renderer.RemoveLayer(&cover);
}

TEST_F(Drawing, AScreenshotOfTheWindowIsAPngWithTheTopRowFirst) {
  engine::Camera* cam = MakeCamera();
  cam->SetTargetTexture(nullptr);
  AddBox({0, 2.5f, 10});  // in the upper half of the picture
  // The process id keeps test runs going on at the same time from writing to the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("curveway_shot_" + std::to_string(::getpid()) + ".png")).string();
  // A file left by an earlier run could otherwise be loaded in place of a missing new one.
  std::remove(path.c_str());
  // This only asks for the picture. The next frame supplies it, and the flush must finish before
  // the file is opened.
  engine::Renderer::Get().CaptureScreenshot(path);
  Step();
  engine::Renderer::Get().FlushScreenshots();
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb_image return four bytes per pixel whatever the file holds; n gets the
  // file's own count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr) << path;
  ASSERT_EQ(w, kSize);
  ASSERT_EQ(h, kSize);
  // stb_image returns the top row first, so rows count downwards. In a picture 64 wide, column 2
  // of row 1 starts at byte (64 + 2) * 4 = 264.
  auto red = [&](int x, int rowFromTop) {
    const unsigned char* p = data + (static_cast<size_t>(rowFromTop) * w + x) * 4;
    return IsRed({p[0], p[1], p[2], p[3]});
  };
  // The box is in the upper half, so a file written upside down would fail both this check and the
  // next.
  EXPECT_TRUE(red(kSize / 2, kSize / 4));
  EXPECT_FALSE(red(kSize / 2, kSize * 3 / 4));
  stbi_image_free(data);
  std::remove(path.c_str());
}

TEST_F(Drawing, AHeldPictureIsDrawnAgainForAScreenshot) {
  engine::Renderer& renderer = engine::Renderer::Get();
  engine::Camera* cam = MakeCamera();
  cam->SetTargetTexture(nullptr);
  AddBox({0, 0, 10});
  // Holding compares digests, which are kept only while the picture is watched, so both switches
  // are needed.
  renderer.WatchPicture(true);
  renderer.HoldUnchangedPictures(true);
  // The first frame has nothing earlier to match and is presented; the second repeats it and is
  // held.
  Step(2);
  ASSERT_FALSE(renderer.presentedLastFrame()) << "the same picture is held";
  const std::string path =
      (std::filesystem::temp_directory_path() / ("curveway_held_" + std::to_string(::getpid()) + ".png")).string();
  std::remove(path.c_str());
  // Nothing in the scene changes here, so the request alone has to make the next frame draw.
  renderer.CaptureScreenshot(path);
  Step();
  renderer.FlushScreenshots();
  EXPECT_TRUE(renderer.presentedLastFrame());
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr) << path;
  const unsigned char* middle = data + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_TRUE(IsRed({middle[0], middle[1], middle[2], middle[3]})) << "the box, drawn for the screenshot";
  stbi_image_free(data);
  std::remove(path.c_str());
  // The screenshot lifts the hold for one frame only.
  Step();
  EXPECT_FALSE(renderer.presentedLastFrame()) << "held again";
}

// Builds its own engines instead of using the fixture, because the point is what happens when one
// window goes and another comes.
TEST(DrawingAcrossEngines, AMeshKeptFromAnEarlierWindowIsUploadedAgain) {
  CW_NEED_DISPLAY();
  // Declared before the engines, so it is still there when each of them has been torn down.
  testsupport::DriverLeakScope driver;
  // Lives outside the loop, so it carries the upload record of the first window into the second.
  static std::shared_ptr<Mesh> kept = Mesh::Box(glm::vec3(2.0f));
  for (int round = 0; round < 2; ++round) {
    // Destroyed at the end of each round together with its window. The mesh keeps its version, so
    // in round 1 an equal version number alone must not count as uploaded.
    engine::Engine e;
    engine::WindowConfig config;
    config.width = config.height = 32;
    config.hidden = true;
    ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config));
    auto* camObject = SceneObject::Create("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->SetBackgroundColor({0, 0, 0, 1});
    auto target = std::make_shared<engine::RenderTexture>(32, 32);
    cam->SetTargetTexture(target);
    auto* box = SceneObject::Create("Box");
    box->transform().SetPosition({0, 0, 10});
    box->AddComponent<MeshRenderer>(kept, Material(kRed, Material::Shading::Unlit));
    e.Frame(1.0f / 30);
    // Round 0 shows that the scene draws at all; round 1 shows that the kept mesh reached the new
    // context.
    EXPECT_TRUE(IsRed(ReadTarget(target).at(16, 16))) << "round " << round;
  }
}
