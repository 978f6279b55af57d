/*
 * Checks the camera's conversions between world, screen and viewport coordinates, and how the main
 * camera is chosen. The conversions run from a table, each row in both directions, against a null
 * backend. The choice of main camera depends on the order in which cameras were enabled and on a
 * RenderSystem being present, so the later tests enable, disable and destroy things in a set
 * order. Screen size is global, and a test that changes it has to restore 540 x 960 for those that
 * follow.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderBackend.h"
#include "RenderTestWorld.h"

using namespace engine;
using rendertest::World;

namespace {

// One camera setup and a single point written in three coordinate systems. `size` is half the
// visible height in world units. Screen y grows downwards, whereas viewport y grows upwards, and
// `viewportPoint` is relative to the camera's own viewport rather than to the whole screen.
struct ConversionCase {
  const char* what;
  Vec2 cameraPos;
  float size;
  Rect viewport;
  int screenW, screenH;
  Vec2 world;
  Vec2 screen;    // top-left pixels
  Vec2 viewportPoint;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversion, MapsBothWaysBetweenWorldScreenAndViewport) {
  const ConversionCase& c = GetParam();
  NullRenderBackend backend;
  rendertest::TempAssets assets;
  World w(backend, assets.Root());
  Screen::SetSize(c.screenW, c.screenH);
  w.cameraObject->transform().SetPosition({c.cameraPos.x, c.cameraPos.y, -10});
  // With size 4.8 on a 960 pixel high screen, 9.6 units fill the height, which is 100 pixels per
  // unit.
  w.camera->orthographicSize = c.size;
  w.camera->viewport = c.viewport;

  Vec2 s = w.camera->WorldToScreenPoint(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.what;
  EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.what;
  Vec2 back = w.camera->ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(back.x, c.world.x, 1e-4) << c.what;
  EXPECT_NEAR(back.y, c.world.y, 1e-4) << c.what;
  Vec2 v = w.camera->WorldToViewportPoint(c.world);
  EXPECT_NEAR(v.x, c.viewportPoint.x, 1e-5) << c.what;
  EXPECT_NEAR(v.y, c.viewportPoint.y, 1e-5) << c.what;
  Vec2 fromViewport = w.camera->ViewportToWorldPoint(c.viewportPoint);
  EXPECT_NEAR(fromViewport.x, c.world.x, 1e-4) << c.what;
  EXPECT_NEAR(fromViewport.y, c.world.y, 1e-4) << c.what;
  // The checks above are EXPECTs, which carry on after a failure, so this reset is reached even
  // when a row fails.
  Screen::SetSize(540, 960);
}

// In the zoom row 960 / 4.8 gives 200 pixels per unit, so (1, 1) lands at 270 + 200 = 470 and 480
// - 200 = 280. The lower-right quarter covers pixels 270 to 540 across and 480 to 960 down, which
// puts its centre at (405, 720). Cases are named by index because the descriptions contain spaces
// and signs that gtest doesn't allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversion,
    ::testing::Values(
        ConversionCase{"centre of the screen", {0, 0}, 4.8f, {0, 0, 1, 1}, 540, 960, {0, 0}, {270, 480}, {0.5f, 0.5f}},
        ConversionCase{"top-left corner is (-aspect*size, +size)", {0, 0}, 4.8f, {0, 0, 1, 1}, 540, 960, {-2.7f, 4.8f}, {0, 0}, {0, 1}},
        ConversionCase{"bottom-right corner", {0, 0}, 4.8f, {0, 0, 1, 1}, 540, 960, {2.7f, -4.8f}, {540, 960}, {1, 0}},
        ConversionCase{"camera position shifts the view", {3, -2}, 4.8f, {0, 0, 1, 1}, 540, 960, {3, -2}, {270, 480}, {0.5f, 0.5f}},
        ConversionCase{"smaller size zooms in", {0, 0}, 2.4f, {0, 0, 1, 1}, 540, 960, {1, 1}, {470, 280}, {0.5f + 1 / 2.7f, 0.5f + 1 / 4.8f}},
        ConversionCase{"wide screen widens the view, height fixed", {0, 0}, 5, {0, 0, 1, 1}, 1000, 500, {5, 0}, {750, 250}, {0.75f, 0.5f}},
        ConversionCase{"viewport in the lower-right quarter", {0, 0}, 2.4f, {0.5f, 0, 0.5f, 0.5f}, 540, 960, {0, 0}, {405, 720}, {0.5f, 0.5f}},
        ConversionCase{"viewport top edge", {0, 0}, 2.4f, {0.5f, 0, 0.5f, 0.5f}, 540, 960, {0, 2.4f}, {405, 480}, {0.5f, 1}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Camera, AspectFollowsTheScreenAndViewport) {
  NullRenderBackend backend;
  rendertest::TempAssets assets;
  World w(backend, assets.Root());
  EXPECT_NEAR(w.camera->Aspect(), 540.0f / 960.0f, 1e-6);
  w.camera->viewport = {0, 0, 1, 0.5f};
  EXPECT_NEAR(w.camera->Aspect(), 540.0f / 480.0f, 1e-6);
  // The viewport is the lower half, measured from the bottom, but the pixel rectangle counts from
  // the top, so it starts at y = 480.
  EXPECT_EQ(w.camera->PixelRect(), (Rect{0, 480, 540, 480}));
}

// Follows one changing list of enabled cameras, so each step relies on the ones before it. A tag
// beats enable order, and enable order decides between equals.
TEST(Camera, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
  NullRenderBackend backend;
  rendertest::TempAssets assets;
  World w(backend, assets.Root());
  Camera* other = w.Add<Camera>("Other");
  EXPECT_EQ(Camera::Main(&w.runtime), w.camera);

  w.cameraObject->SetActive(false);
  EXPECT_EQ(Camera::Main(&w.runtime), other) << "untagged camera is used when no tagged one is enabled";

  Camera* tagged = w.Add<Camera>("Tagged later");
  tagged->gameObject().SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::Main(&w.runtime), tagged) << "a tagged camera wins over an earlier untagged one";

  // Coming back puts this camera behind "Tagged later", although it was created first; both are
  // tagged, so the one enabled earlier wins.
  w.cameraObject->SetActive(true);
  EXPECT_EQ(Camera::Main(&w.runtime), tagged) << "re-enabled cameras count from their new enable";

  tagged->SetEnabled(false);
  other->SetEnabled(false);
  EXPECT_EQ(Camera::Main(&w.runtime), w.camera);
  w.camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(&w.runtime), nullptr);
}

// An enabled camera isn't enough: without a render system there is no main camera, and a null
// runtime is accepted as well.
TEST(Camera, MainIsNullWithoutARenderSystem) {
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("NoRender");
  scene->CreateObject("Cam")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(&runtime), nullptr);
  EXPECT_EQ(Camera::Main(nullptr), nullptr);
}

TEST(Camera, ComponentsEnabledBeforeTheSystemJoinItAndLeaveWhenItGoes) {
  NullRenderBackend backend;
  rendertest::TempAssets assets;
  Runtime runtime;
  Scene* scene = runtime.Scenes().CreateScene("Early");
  Camera* cam = scene->CreateObject("Cam")->AddComponent<Camera>();
  // Held by pointer so that the test can destroy the system while the runtime, the scene and the
  // enabled camera live on. The new system has to pick up a camera that was enabled before it
  // existed.
  auto system = std::make_unique<RenderSystem>(runtime, backend, assets.Root());
  EXPECT_EQ(Camera::Main(&runtime), cam);
  system.reset();
  EXPECT_EQ(Camera::Main(&runtime), nullptr);
  cam->SetEnabled(false);  // must not touch the destroyed system
  cam->SetEnabled(true);
}

}  // namespace
