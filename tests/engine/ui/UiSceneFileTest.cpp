/*
 * Loads a small menu from scene text and checks that the interface objects in it work, not merely
 * that they exist. The registry knows the interface components, the asset database and loader use
 * it, and the runtime's scene manager calls a builder that feeds the text to the loader. The test
 * then checks positions, settings and the resolved link from button to image, and finally sends a
 * press and a release through Input and EventSystem to get one click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

// The targetGraphic reference is an object path from the scene root, then # and the component
// type. The label covers the whole button but has raycastTarget off, so it cannot catch the
// pointer.
constexpr const char* kMenu = R"({
  "objects": [{
    "name": "Canvas",
    "components": [{"type": "RectTransform"}, {"type": "Canvas", "matchWidthOrHeight": 1}],
    "children": [{
      "name": "Play",
      "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 100], "sizeDelta": [400, 120]},
        {"type": "Image", "color": "#20C0FF", "imageType": "Filled", "fillAmount": 0.5},
        {"type": "Button", "colors": {"pressedColor": "#808080"}, "targetGraphic": "Canvas/Play#Image"}
      ],
      "children": [{
        "name": "Label",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "<color=#FFFFFF>Play</color>", "alignment": "MiddleCenter", "fontSize": 48,
           "raycastTarget": false}
        ]
      }]
    }]
  }]
})";

}  // namespace

TEST(UiSceneFileTest, InterfaceObjectsLoadFromSceneFilesAndWork) {
  Screen::SetSize(1080, 1920);
  ComponentRegistry registry;
  // The component types must be registered before the scene is built, since the loader meets them
  // by name in the text.
  RegisterUiComponents(registry);
  AssetDatabase assets(AssetDatabase::DefaultRoot(), &registry);
  SceneLoader loader(assets);
  Runtime rt;
  Input input;
  std::vector<std::string> errors;
  // Runs inside LoadScene below. The loader puts its detailed messages in errors, so the single
  // error string merely refers to them.
  rt.Scenes().SetBuilder([&](Scene& scene, std::string& error) {
    bool ok = loader.BuildFromText(scene, kMenu, "assets/scenes/Menu.json", errors);
    if (!ok) error = "see errors";
    return ok;
  });
  Scene* scene = rt.Scenes().LoadScene("Menu", LoadSceneMode::Additive);
  // Reported before the ASSERT, which would otherwise end the test without showing why loading
  // failed.
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_NE(scene, nullptr);

  GameObject* play = scene->Find("Canvas/Play");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->transform().IsRect());
  auto& rect = static_cast<RectTransform&>(play->transform());
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 100}));
  // Bottom-centre anchored, 100 up from the bottom edge: screen y 1700..1820.
  engine::Rect r = rect.ScreenRect();
  // Horizontally 1080 / 2 - 400 / 2 = 340; vertically, counted from the top, 1920 - 100 - 120 =
  // 1700.
  EXPECT_NEAR(r.x, 340, 1e-3f);
  EXPECT_NEAR(r.y, 1700, 1e-3f);
  EXPECT_NEAR(r.width, 400, 1e-3f);
  EXPECT_NEAR(r.height, 120, 1e-3f);
  auto* label = scene->Find("Canvas/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label->raycastTarget);
  auto* button = play->GetComponent<Button>();
  EXPECT_EQ(button->targetGraphic.Get(), play->GetComponent<Image>());
  EXPECT_EQ(play->GetComponent<Image>()->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(play->GetComponent<Image>()->fillAmount, 0.5f);

  EventSystem es(rt, input);
  int clicks = 0;
  Subscription s = button->OnClick.Subscribe([&] { clicks++; });
  // Press and release go into separate frames at the button's centre. Each needs Input.BeginFrame
  // first, to bring the event into the frame, and then Process to act on it.
  input.PointerDown(0, {540, 1760});
  input.BeginFrame(1.0f / 60);
  es.Process();
  input.PointerUp(0, {540, 1760});
  input.BeginFrame(1.0f / 60);
  es.Process();
  EXPECT_EQ(clicks, 1);
  // The screen size is global and this test has no fixture to restore it, so it puts back the size
  // that UiScene's TearDown also sets.
  Screen::SetSize(540, 960);
}
