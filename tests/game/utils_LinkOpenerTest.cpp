// Links: LinkOpener opens its URL on its button's clicks through UrlOpener, on every platform but
// the web build. Headless runs record the URL instead of starting a browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "game/utils/LinkOpener.h"
#include "game/utils/UrlOpener.h"
#include "game/utils/UtilsComponents.h"

using namespace engine;

namespace {

// Privacy has a Button beside its LinkOpener and is the working case. Broken has a LinkOpener but
// no Button, which must be reported as an error when it starts.
constexpr const char* kScene = R"({"objects": [{
  "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Privacy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "LinkOpener", "url": "https://example.org/privacy"}]},
    {"name": "Broken", "components": [{"type": "RectTransform"}, {"type": "LinkOpener", "url": "https://example.org/x"}]}
  ]}]})";

class LinkOpenerTest : public ::testing::Test {
protected:
  // The database takes the registry's address and the loader takes the database, so the members
  // are declared in that order. The component types are registered in the body, before a test
  // loads the scene that names them.
  LinkOpenerTest() : assets(AssetDatabase::DefaultRoot(), &registry), loader(assets) {
    RegisterUiComponents(registry);
    game::RegisterUtilsComponents(registry);
    Application::SetHeadless(true);
    Application::SetPlatform(RuntimePlatform::Desktop);
    // Application keeps the last URL for the whole process. This known value replaces one left by
    // an earlier test and shows later whether anything was opened.
    Application::OpenURL("https://example.org/before");
  }
  // The scene is unloaded while the loader, the assets and the registry still exist, and the
  // platform is put back because it is shared by the tests of this process.
  ~LinkOpenerTest() override {
    runtime.Scenes().UnloadAll();
    Application::SetPlatform(RuntimePlatform::Desktop);
  }

  Scene* Load() {
    // The scene is built from the text above, not from a file; the path only labels it. Detailed
    // messages collect in errors, which the test reports before it looks at the scene.
    runtime.Scenes().SetBuilder([this](Scene& scene, std::string& error) {
      bool ok = loader.BuildFromText(scene, kScene, "assets/scenes/Links.json", errors);
      if (!ok) error = "errors";
      return ok;
    });
    return runtime.Scenes().LoadScene("Links", LoadSceneMode::Single);
  }

  ComponentRegistry registry;
  AssetDatabase assets;
  SceneLoader loader;
  Runtime runtime;
  std::vector<std::string> errors;
};

TEST_F(LinkOpenerTest, EachClickOfItsButtonOpensTheUrlFromTheTimeItStarts) {
  LogCapture log;
  Scene* scene = Load();
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_NE(scene, nullptr);
  auto* button = scene->Find("Canvas/Privacy")->GetComponent<Button>();
  // No frame has run yet, so the component has not started and the press must leave the marker URL
  // in place.
  button->Press();
  EXPECT_EQ(Application::LastOpenedUrl(), "https://example.org/before") << "not subscribed before it starts";

  runtime.Step();
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(Application::LastOpenedUrl(), "https://example.org/privacy");
  EXPECT_TRUE(log.Contains("Open URL https://example.org/privacy", LogLevel::Info));

  // A different URL goes in between, as otherwise the one from the earlier press would satisfy the
  // check below without a new opening.
  Application::OpenURL("https://example.org/between");
  scene->Find("Canvas/Privacy")->SetActive(false);
  scene->Find("Canvas/Privacy")->SetActive(true);
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(Application::LastOpenedUrl(), "https://example.org/privacy") << "the link survives hiding the button";
  EXPECT_TRUE(log.Contains("LinkOpener on Canvas/Broken has no Button", LogLevel::Error));
}

TEST_F(LinkOpenerTest, EveryPlatformButTheWebOpensTheLink) {
  struct Case {
    RuntimePlatform platform;
    bool opens;
  } cases[] = {{RuntimePlatform::Desktop, true}, {RuntimePlatform::Android, true}, {RuntimePlatform::Editor, true},
               {RuntimePlatform::Web, false}};
  for (const Case& c : cases) {
    Application::SetPlatform(c.platform);
    // Set again for each platform, or the web case would still see the store link opened by the
    // case before it.
    Application::OpenURL("https://example.org/before");
    Brenvik::OpenUrlWrapper::UrlOpener::Open("https://example.org/store");
    EXPECT_EQ(Application::LastOpenedUrl() == "https://example.org/store", c.opens) << Application::PlatformName(c.platform);
  }
}

}  // namespace
