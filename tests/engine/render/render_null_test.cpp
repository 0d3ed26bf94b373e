// The renderer without a window: the same scene runs, cameras convert points, materials keep
// their own vectors, and steady bending allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "FakeWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/window/Window.h"

using engine::Camera;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::SceneObject;
using testsupport::EngineTest;
using testsupport::LogRecorder;

namespace {

class Headless : public EngineTest {
 protected:
  // Leaves the camera untagged, so Camera::main() does not find it until a test sets the tag
  // itself.
  Camera* MakeCamera(const glm::vec3& position = glm::vec3(0.0f), const glm::vec3& euler = glm::vec3(0.0f)) {
    auto* o = SceneObject::Create("Camera");
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

// Pushes a bend vector to every material of its renderers each frame, as the game does.
class Bender : public engine::Component {
 public:
  std::vector<MeshRenderer*> renderers;
  glm::vec4 vector{3, -1, 0, 0};
  // Skips disabled renderers and writes to each material of the others, not just the first, so a
  // mesh with several materials bends as one.
  void OnFrame() override {
    for (MeshRenderer* r : renderers) {
      if (!r->enabled()) continue;
      for (Material& m : r->materials()) m.SetVector(Material::QOffsetID(), vector);
    }
  }
};

}  // namespace

// Runs every kind of shape, a light, a bend, a target texture and a screenshot request through
// three frames, then checks that the state is right although nothing was drawn.
TEST_F(Headless, TheNullRendererRunsAWholeSceneWithoutADisplay) {
  // Has to exist before the frames run, or the message about the skipped screenshot would be
  // missed.
  LogRecorder log;
  Camera* cam = MakeCamera();
  auto target = std::make_shared<engine::RenderTexture>(32, 32);
  cam->SetTargetTexture(target);
  SceneObject::Create("Sun")->AddComponent<engine::Light>();
  auto* bender = SceneObject::Create("Bender")->AddComponent<Bender>();
  for (auto mesh : {Mesh::Box(), Mesh::Plane({4, 4}, 2, 8), Mesh::Cylinder(1, 2), Mesh::Cone(1, 2), Mesh::Sphere(1),
                    Mesh::Dome(50)}) {
    auto* o = SceneObject::Create("Thing");
    o->transform().SetPosition({0, 0, 10});
    bender->renderers.push_back(o->AddComponent<MeshRenderer>(mesh, Material({1, 0, 0, 1})));
  }
  engine::Renderer::Get().CaptureScreenshot("never-written.png");
  engine::Renderer::Get().SetCountingFragments(true);  // asked for, but nothing to count with
  Step(3);

  EXPECT_FALSE(engine::Renderer::Get().draws());
  EXPECT_FALSE(engine::Renderer::Get().canCountFragments());
  EXPECT_EQ(engine::Renderer::Get().lastFrameStats().fragments, 0u);
  engine::Renderer::Get().SetCountingFragments(false);
  // With no window open, the screen reports 540 by 960; other tests in this file base their
  // expected pixels on it.
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);
  // Written by the component's own frame hook, which shows that hooks run without a display.
  EXPECT_EQ(bender->renderers[0]->material().GetVector("_QOffset"), glm::vec4(3, -1, 0, 0));
  EXPECT_EQ(cam->targetTexture(), target);
  EXPECT_TRUE(log.Contains("Screenshot never-written.png skipped"));

  // Reading pixels headless leaves the texture as it was.
  engine::RenderTexture::SetActive(target);
  engine::Texture2D t(4, 4);
  // A mark inside the rectangle about to be read: a read that wrote anything, even black, would
  // wipe it out.
  t.SetPixel(1, 1, {9, 9, 9, 9});
  t.ReadPixels({0, 0, 4, 4}, 0, 0);
  engine::RenderTexture::SetActive(nullptr);
  EXPECT_EQ(t.GetPixel(1, 1), glm::u8vec4(9, 9, 9, 9));
}

TEST_F(Headless, TheScreenIsTheWindowsSizeAndFullScreenIsTheWindowsToSwitch) {
  auto window = std::make_shared<testsupport::FakeWindow>();
  // Two different sizes, so a size kept from before the switch cannot pass for the new one.
  window->size = {300, 500};
  window->fullScreenSize = {600, 1000};
  engine::WindowConfig config;
  config.rememberPlacement = false;
  ASSERT_TRUE(engine::Window::Get().Open(config, testsupport::FakeWindow::Opener(window)));
  Camera* cam = MakeCamera();
  EXPECT_EQ(engine::Renderer::Get().screenSize(), glm::ivec2(300, 500));
  EXPECT_EQ(cam->pixelRect(), glm::ivec4(0, 0, 300, 500));
  engine::Screen::SetFullScreen(true);
  EXPECT_TRUE(window->fullScreen);
  EXPECT_TRUE(engine::Screen::fullScreen());
  // No frame is stepped after the switch, so the new size has to be visible at once, not from the
  // next frame on.
  EXPECT_EQ(engine::Screen::width(), 600);
  EXPECT_EQ(engine::Screen::height(), 1000);
  EXPECT_EQ(engine::Renderer::Get().screenSize(), glm::ivec2(600, 1000));
}

TEST_F(Headless, DrawingOnNoWindowOrOneOpenedWithoutTheGraphicsRequestIsAProgrammingError) {
  // Checked before a window is opened, so the two refusals are told apart: first no window at all,
  // then one opened without a graphics request.
  EXPECT_THROW(engine::Renderer::Get().AttachWindow(), std::logic_error) << "no window is open";
  engine::WindowConfig config;
  config.rememberPlacement = false;
  ASSERT_TRUE(
      engine::Window::Get().Open(config, testsupport::FakeWindow::Opener(std::make_shared<testsupport::FakeWindow>())));
  EXPECT_THROW(engine::Renderer::Get().AttachWindow(), std::logic_error) << "opened without a GL surface";
  // A refused attach must leave the renderer as it was, still without drawing.
  EXPECT_FALSE(engine::Renderer::Get().draws());
}

// Fixes one point by hand and then checks that the conversions undo or match one another, for a
// camera that is both moved and turned so that a mixed-up axis shows.
TEST_F(Headless, CameraConversionsAgreeWithEachOther) {
  Camera* cam = MakeCamera({1, 2, -3}, {10, 20, 0});
  Step();
  // Straight ahead lands in the middle of the screen at its distance.
  glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.0f;
  glm::vec3 s = cam->WorldToScreenPoint(ahead);
  // Half of the 540 by 960 screen is (270, 480), and z carries the distance in front of the
  // camera, here 7.
  EXPECT_NEAR(s.x, 270.0f, 1e-3f);
  EXPECT_NEAR(s.y, 480.0f, 1e-3f);
  EXPECT_NEAR(s.z, 7.0f, 1e-4f);
  // The camera's right and up are the screen's right and up.
  EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().right()).x, s.x);
  EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().up()).y, s.y);

  const glm::vec3 points[] = {{0, 0, 5}, {3, -1, 12}, {-2, 4, 30}};
  for (const glm::vec3& p : points) {
    glm::vec3 screen = cam->WorldToScreenPoint(p);
    // Works only because z of the screen point keeps the depth; x and y alone would describe a
    // ray.
    glm::vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    glm::vec3 viewport = cam->WorldToViewportPoint(p);
    glm::vec3 again = cam->ViewportToScreenPoint(viewport);
    EXPECT_NEAR(glm::distance(again, screen), 0.0f, 1e-3f);
    // A tighter tolerance than for the other trips, as viewport x and y run from 0 to 1 and not
    // over hundreds of pixels.
    EXPECT_NEAR(glm::distance(cam->ScreenToViewportPoint(screen), viewport), 0.0f, 1e-5f);
  }
}

TEST_F(Headless, PixelRectFollowsTheCameraRectangleAndItsTarget) {
  struct Case {
    glm::vec4 rect;
    int targetSize;  // 0: the screen
    glm::ivec4 expected;
  };
  // The rectangle is in fractions of the target. Half of 540 by 960 gives 270 by 480. In the last
  // case 0.25 of 100 starts at 25, and a width of 2 would reach far outside, so 100 - 25 = 75
  // remains.
  const Case cases[] = {
      {{0, 0, 1, 1}, 0, {0, 0, 540, 960}},
      {{0.5f, 0, 0.5f, 0.5f}, 0, {270, 0, 270, 480}},
      {{0, 0, 1, 1}, 256, {0, 0, 256, 256}},
      {{0.25f, 0.25f, 2, 2}, 100, {25, 25, 75, 75}},  // clamped to the target
  };
  Camera* cam = MakeCamera();
  for (const Case& c : cases) {
    cam->SetRect(c.rect);
    cam->SetTargetTexture(c.targetSize ? std::make_shared<engine::RenderTexture>(c.targetSize, c.targetSize) : nullptr);
    EXPECT_EQ(cam->pixelRect(), c.expected) << c.rect.x << "," << c.rect.z << " on " << c.targetSize;
  }
  cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
  cam->SetTargetTexture(nullptr);
  // Viewport points are relative to the camera's rectangle, not to the screen. The right half
  // begins at 270 and is 270 wide, so 405 gives 135 / 270 = 0.5.
  EXPECT_NEAR(cam->ScreenToViewportPoint({405, 480, 0}).x, 0.5f, 1e-6f);
}

TEST_F(Headless, MainCameraIsTheFirstEnabledOneTaggedSo) {
  // Made first and left enabled, so picking by order without looking at the tag would return this
  // one.
  Camera* untagged = MakeCamera();
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  first->sceneObject().SetTag("MainCamera");
  second->sceneObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->sceneObject().DestroyNow();
  // The untagged camera is still enabled, but it does not step in when no tagged one is left.
  EXPECT_EQ(Camera::main(), nullptr);
  (void)untagged;
}

TEST(Materials, VectorPropertiesAreKeptByNameAndEachRendererHasItsOwn) {
  EXPECT_EQ(Material::PropertyToID("_QOffset"), Material::QOffsetID());
  EXPECT_NE(Material::PropertyToID("_Other"), Material::QOffsetID());

  Material shared({1, 1, 1, 1});
  shared.SetVector("_QOffset", {1, 2, 3, 0});
  // A copy starts with the same values and then goes its own way; the next lines change it and
  // check that the source is untouched.
  Material copy = shared;
  copy.SetVector(Material::QOffsetID(), {5, 0, 0, 0});
  EXPECT_EQ(shared.GetVector("_QOffset"), glm::vec4(1, 2, 3, 0));
  EXPECT_EQ(copy.GetVector("_QOffset"), glm::vec4(5, 0, 0, 0));
  // Reading an unset property gives zero and must not create it, as the next line confirms.
  EXPECT_EQ(copy.GetVector("_Unset"), glm::vec4(0.0f));
  EXPECT_FALSE(copy.HasProperty(Material::PropertyToID("_Unset")));

  Material full;
  // Fills every place, so that what follows separates replacing a value, which is allowed, from
  // adding one, which throws.
  for (int i = 0; i < Material::kMaxVectors; ++i) full.SetVector("_P" + std::to_string(i), glm::vec4(float(i)));
  full.SetVector("_P0", glm::vec4(9.0f));  // overwriting needs no room
  EXPECT_EQ(full.GetVector("_P0"), glm::vec4(9.0f));
  EXPECT_THROW(full.SetVector("_OneTooMany", glm::vec4(1.0f)), std::length_error);
}

// The bend is kept apart from the other properties, and still reads, counts and copies as one.
TEST(Materials, TheBendIsOneOfTheVectorPropertiesWhereverItIsKept) {
  Material fresh;
  EXPECT_FALSE(fresh.HasProperty(Material::QOffsetID()));
  EXPECT_EQ(fresh.GetVector(Material::QOffsetID()), glm::vec4(0.0f)) << "unset, it reads as zero";

  struct Case {
    const char* name;
    // Both orders are tried, because the bend has to use up one place whether it arrives at an
    // empty material or a nearly full one.
    bool bendFirst;  // the bend set before the other properties, else after them
  };
  for (const Case c : {Case{"bend first", true}, Case{"bend last", false}}) {
    SCOPED_TRACE(c.name);
    Material m;
    if (c.bendFirst) m.SetVector(Material::QOffsetID(), {1, 2, 3, 0});
    // One fewer than the limit: together with the bend this fills the material exactly.
    for (int i = 0; i < Material::kMaxVectors - 1; ++i) m.SetVector("_P" + std::to_string(i), glm::vec4(float(i)));
    if (!c.bendFirst) m.SetVector(Material::QOffsetID(), {1, 2, 3, 0});
    EXPECT_THROW(m.SetVector("_OneTooMany", glm::vec4(1.0f)), std::length_error) << "the bend took a place";
    m.SetVector("_QOffset", {4, 5, 6, 0});  // overwriting needs no room
    // Taken after the overwrite, so the copy must carry the latest bend as well as the ordinary
    // properties.
    const Material copy = m;
    EXPECT_TRUE(copy.HasProperty(Material::QOffsetID()));
    EXPECT_EQ(copy.GetVector("_QOffset"), glm::vec4(4, 5, 6, 0));
    EXPECT_EQ(copy.GetVector("_P0"), glm::vec4(0.0f));
    EXPECT_EQ(copy.GetVector("_P6"), glm::vec4(6.0f));
  }
  Material full;
  for (int i = 0; i < Material::kMaxVectors; ++i) full.SetVector("_P" + std::to_string(i), glm::vec4(float(i)));
  // The bend has no reserved place: a material filled by other properties refuses it like any
  // newcomer.
  EXPECT_THROW(full.SetVector(Material::QOffsetID(), glm::vec4(1.0f)), std::length_error) << "no room left for it";
  // The refused call must not leave the bend marked as set.
  EXPECT_FALSE(full.HasProperty(Material::QOffsetID()));
}

// Two renderers are made from one material and one of them is bent. Neither the other renderer nor
// the original may change, or bending one object would bend all that share its look.
TEST_F(Headless, RenderersCopyTheMaterialTheyAreGiven) {
  Material base({0, 1, 0, 1});
  auto* a = SceneObject::Create("A")->AddComponent<MeshRenderer>(Mesh::Box(), base);
  auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>(Mesh::Box(), base);
  a->material().SetVector("_QOffset", {1, 0, 0, 0});
  EXPECT_EQ(b->material().GetVector("_QOffset"), glm::vec4(0.0f));
  EXPECT_EQ(base.GetVector("_QOffset"), glm::vec4(0.0f));
}

// Warms everything up first, then counts allocations over ten rounds of bending and rendering,
// with 50 renderers of two materials each.
TEST_F(Headless, BendingEveryRendererEveryFrameDoesNotAllocate) {
  MakeCamera()->sceneObject().SetTag("MainCamera");
  auto* bender = SceneObject::Create("Bender")->AddComponent<Bender>();
  auto mesh = Mesh::Box();
  for (int i = 0; i < 50; ++i) {
    auto* r = SceneObject::Create("Bent")->AddComponent<MeshRenderer>(mesh, Material());
    // A second material, so the loop over materials in OnFrame has more than one to visit: 100
    // writes per round.
    r->materials().push_back(Material());
    bender->renderers.push_back(r);
  }
  Step(3);  // warm up: first-frame hooks, first property slots
  bender->renderers.front()->material().SetVector("_QOffset", glm::vec4(0.0f));  // builds the name table once
  // Counting starts here, so the order matters: anything that allocates once on first use must
  // have happened above.
  testsupport::AllocationCounter allocations;
  for (int frame = 0; frame < 10; ++frame) {
    // A new value every round, so a shortcut for an unchanged vector could not hide an allocation.
    bender->vector.x = static_cast<float>(frame);
    // The hook and Render are called directly instead of through Step, which keeps the rest of the
    // frame out of the count.
    bender->OnFrame();
    // Sets the same vector by name, so the lookup from a string is held to the same rule as the id
    // used in OnFrame.
    for (MeshRenderer* r : bender->renderers) r->material().SetVector("_QOffset", bender->vector);
    engine::Renderer::Get().Render();
  }
  EXPECT_EQ(allocations.count(), 0);
}
