// The camera fitters on three screens: 9:16 leaves the view as it is (the enforcer's side-bar
// branch with full width), the taller 1080 x 2340 zooms out by about 1.22 and gets bars above and
// below with the interface anchored to the same band; a 0-sized screen counts as 9:16.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/combat/AspectRatioEnforcer.h"
#include "game/combat/ZoomToAspectRatio.h"
#include "game/combat_TestKit.h"

namespace {

using namespace combat_test;

class CameraFittersTest : public CombatFixture {
protected:
  ~CameraFittersTest() override { Screen::SetSize(540, 960); }
};

TEST_F(CameraFittersTest, ZoomAndLetterboxFollowTheScreen) {
  struct Case {
    int width, height;
    float zoom;
    Rect viewport;
    const char* line;
  };
  const float band = (1080.0f / 2340.0f) / (9.0f / 16.0f);
  const Case cases[] = {
      {1080, 1920, 1, {0, 0, 1, 1}, "Scale height: 1, Scale width: 1, Screen height 1920 "},
      {1080, 2340, 2340.0f / 1920.0f, {0, (1 - band) / 2, 1, band}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    LogCapture log;
    GameObject* go = Make("Fitters");
    camera->orthographicSize = 4.8f;
    auto* zoom = go->AddComponent<game::ZoomToAspectRatio>();
    zoom->targetCamera = camera;
    auto* enforcer = go->AddComponent<game::AspectRatioEnforcer>();
    enforcer->mainCamera = camera;
    GameObject* canvas = Make("Canvas");
    auto* rect = canvas->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    enforcer->uiRect = rect;
    canvas->SetActive(true);
    go->SetActive(true);
    Step(1);
    EXPECT_NEAR(camera->orthographicSize, 4.8f * c.zoom, 1e-4f);
    EXPECT_NEAR(camera->viewport.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(camera->viewport.y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(camera->viewport.width, c.viewport.width, 1e-5f);
    EXPECT_NEAR(camera->viewport.height, c.viewport.height, 1e-5f);
    EXPECT_NEAR(rect->AnchorMin().y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(rect->AnchorMax().y, c.viewport.y + c.viewport.height, 1e-5f);
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line, LogLevel::Info));
    }
    engine::DestroyImmediate(go);
    engine::DestroyImmediate(canvas);
  }
  EXPECT_NEAR(game::ZoomToAspectRatio::ZoomFactor(9, 16, 1080, 2340), 1.22f, 0.005f);
  // The engine's screen never reports 0 (it keeps 1 x 1); a size of 0 from elsewhere counts as 9:16.
  EXPECT_EQ(game::ZoomToAspectRatio::ZoomFactor(9, 16, 0, 0), 1.0f);
}

}  // namespace
