// Drop shadows: one black copy per marked sprite, made by ShadowCasterController::Init and kept
// under its caster every frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/render/DropShadow.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShadowCasterController.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderTestWorld.h"

using namespace engine;
using rendertest::World;

namespace {

// Fixture with a controller but no injection container, so shadows come from calling Init
// explicitly once the casters are in place. The controller pointer is not owned here; its object
// belongs to the world's scene.
class ShadowTest : public ::testing::Test {
protected:
  ShadowTest() : world(backend, assets.Root()) {
    controller = world.Add<ShadowCasterController>("Shadows");
    // x and y differ in size and sign, so swapped or negated axes would show up in the position
    // checks.
    controller->shadowOffset = {0.25f, -0.5f, 0};
  }

  // A sprite that casts a shadow, optionally inactive.
  GameObject* Caster(const std::string& name, Vec3 position, const char* sprite = "red", bool active = true) {
    // The sprite and the marker are in place before the active state is set, so an inactive caster
    // is complete when Init looks for it.
    auto* r = world.Add<SpriteRenderer>(name, position);
    r->sprite = sprite;
    r->GetGameObject()->AddComponent<DropShadow>();
    r->GetGameObject()->SetActive(active);
    return r->GetGameObject();
  }
  // Looks the shadow up by its fixed name among the caster's descendants; null means the caster
  // has none.
  static GameObject* ShadowOf(GameObject* caster) { return caster->Find(ShadowCasterController::kShadowName); }

  rendertest::TempAssets assets;
  NullRenderBackend backend;
  World world;
  ShadowCasterController* controller = nullptr;
};

TEST_F(ShadowTest, InitGivesEveryMarkedSpriteABlackCopyOnTheShadowLayerUnderItsCaster) {
  GameObject* a = Caster("A", {1, 2, 0}, "red");
  GameObject* b = Caster("B", {-1, 0, 0}, "quad", /*active=*/false);
  // The uneven scale and the rotation make the position check below meaningful: the offset has to
  // be applied in world space, not in the caster's own axes.
  a->transform().SetLocalScale({2, 3, 1});
  a->transform().SetLocalRotation(30);
  world.Add<SpriteRenderer>("Unmarked")->sprite = "white";
  controller->Init();

  ASSERT_EQ(controller->shadowsCount, 2) << "inactive casters count, unmarked sprites do not";
  // The arrays run in parallel: index i is the same caster in shadowTransforms,
  // shadowCasterTransforms and dropShadows. Here 0 is A and 1 is B, in the order they were
  // created.
  ASSERT_EQ(controller->shadowTransforms.size(), 2u);
  ASSERT_EQ(controller->dropShadows.size(), 2u);
  EXPECT_EQ(controller->shadowCasterTransforms[0].Get(), &a->transform());
  EXPECT_EQ(controller->shadowCasterTransforms[1].Get(), &b->transform());
  EXPECT_EQ(controller->dropShadows[1].Get(), b->GetComponent<DropShadow>());
  for (GameObject* caster : {a, b}) {
    GameObject* shadow = ShadowOf(caster);
    ASSERT_NE(shadow, nullptr) << caster->Name();
    EXPECT_EQ(controller->shadowTransforms[caster == a ? 0 : 1].Get(), &shadow->transform());
    // The shadow sits under its caster with unit scale and no turn of its own, so it inherits the
    // caster's size and angle and needs no copying of either.
    EXPECT_EQ(shadow->transform().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(shadow->transform().LocalRotation(), 0);
    auto* r = shadow->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, caster->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_EQ(r->sortingLayerName, "Shadow");
    EXPECT_EQ(r->color.r + r->color.g + r->color.b, 0);
  }
  EXPECT_FALSE(ShadowOf(b)->ActiveInHierarchy()) << "an inactive caster's shadow waits with it";
  // (1, 2) + (0.25, -0.5) = (1.25, 1.5), although the parent is scaled by (2, 3) and turned by 30
  // degrees.
  const Vec3 expected = Vec3{1, 2, 0} + controller->shadowOffset;
  EXPECT_NEAR(ShadowOf(a)->transform().Position().x, expected.x, 1e-5f) << "placed at once, before any frame";
  EXPECT_NEAR(ShadowOf(a)->transform().Position().y, expected.y, 1e-5f);
}

TEST_F(ShadowTest, ShadowsFollowTheirCastersEachFrameAndADestroyedCasterIsSkipped) {
  GameObject* a = Caster("A", {0, 0, 0});
  GameObject* b = Caster("B", {2, 2, 0});
  controller->Init();
  world.runtime.Step();
  a->transform().SetPosition({-1, 3, 0});
  b->transform().SetPosition({1.5f, -2, 0});
  world.runtime.Step();
  Vec2 pa = ShadowOf(a)->transform().Position();
  // -1 + 0.25 = -0.75, and 3 - 0.5 = 2.5 on the next line.
  EXPECT_NEAR(pa.x, -0.75f, 1e-5f);
  EXPECT_NEAR(pa.y, 2.5f, 1e-5f);

  // Capturing starts after two frames on purpose of the count below: the test layer list has no
  // "Shadow" entry, and the unknown-layer message belongs to the earlier frames.
  LogCapture log;
  Destroy(a);
  world.runtime.Step();  // the caster and its shadow die at the end of this frame
  b->transform().SetPosition({0, 0, 0});
  world.runtime.StepFrames(2);
  // The dead caster's slot stays in the arrays and its handles turn false. Removing it would shift
  // B to index 0, so code that walks the arrays has to test each handle.
  EXPECT_FALSE(controller->shadowCasterTransforms[0]);
  EXPECT_FALSE(controller->shadowTransforms[0]);
  Vec2 pb = ShadowOf(b)->transform().Position();
  EXPECT_NEAR(pb.x, 0.25f, 1e-5f) << "the surviving caster's shadow still follows";
  EXPECT_NEAR(pb.y, -0.5f, 1e-5f);
  EXPECT_EQ(log.CountErrors(), 0);
}

// Copies made during the level are injected from the scene's container, as the application's
// instantiate hook does, and ask the controller for their shadow when they first become active.
class LateShadowTest : public ShadowTest {
protected:
  // The base constructor has already created the controller, so it can be bound before the
  // container starts. The hook captures `this` and is only valid while the fixture lives.
  LateShadowTest() {
    RegisterRenderComponents(registry);
    container.BindInstance(controller);
    container.Start();
    options.registry = &registry;
    // Runs on the finished copy before it becomes active, so a marker already has its injected
    // controller when it wakes up and asks for a shadow.
    options.beforeActivate = [this](GameObject& copy) {
      std::vector<Component*> all;
      copy.GetComponentsInChildren(all, true);
      for (Component* c : all) container.Inject(*c);
    };
  }
  GameObject* Copy(const GameObject& tmpl, GameObject* parent) {
    return Instantiate(tmpl, parent, world.scene, options);
  }
  // Counts by name and not with ShadowOf, which would return one match and hide a duplicate.
  static int ShadowsUnder(const GameObject* caster) {
    int n = 0;
    for (const auto& child : caster->Children()) n += child->Name() == ShadowCasterController::kShadowName;
    return n;
  }

  ComponentRegistry registry;
  DiContainer container;
  InstantiateOptions options;
};

TEST_F(LateShadowTest, EveryMarkerGetsExactlyOneShadowWhetherItWasThereAtInitOrCopiedAfter) {
  // A prefab-like template outside every scene, and an inactive template placed in the scene,
  // which Init shadows like any other marker.
  auto prefab = std::make_unique<GameObject>("Passenger");
  prefab->AddComponent<SpriteRenderer>()->sprite = "red";
  prefab->AddComponent<DropShadow>();
  GameObject* sceneTemplate = Caster("SeatTemplate", {0, 0, 0}, "quad", /*active=*/false);
  GameObject* row = world.scene->CreateObject("Row");
  row->transform().SetPosition({1, 1, 0});
  GameObject* early = Caster("Early", {0, 0, 0});
  // This copy wakes up before Init has run, so it must not end up with one shadow from waking and
  // another from Init.
  GameObject* boardedBeforeInit = Copy(*prefab, row);
  boardedBeforeInit->SetActive(true);
  GameObject* waiting = Caster("Waiting", {0, 0, 0}, "red", /*active=*/false);
  controller->Init();
  // SeatTemplate, Early, the boarded copy and Waiting. The prefab lies outside the scene and is
  // not counted.
  ASSERT_EQ(controller->shadowsCount, 4);

  struct Case {
    const char* name;
    GameObject* caster;
  };
  // The last case is the subtle one: SeatTemplate already has a shadow child after Init, so its
  // copy starts with a cloned shadow and must still end up with exactly one.
  std::vector<Case> cases = {{"marker active at Init", early},
                             {"copy seated and awake before Init", boardedBeforeInit},
                             {"marker inactive at Init, activated after", waiting},
                             {"copy of a prefab after Init", Copy(*prefab, row)},
                             {"copy of a shadowed scene template after Init", Copy(*sceneTemplate, row)}};
  for (const Case& c : cases) c.caster->SetActive(true);
  // 4 from Init plus 2 copies. Activating "Waiting" adds nothing, since Init already gave it a
  // shadow.
  EXPECT_EQ(controller->shadowsCount, 6) << "the two copies made after Init join the arrays";
  world.runtime.Step();
  for (const Case& c : cases) {
    EXPECT_EQ(ShadowsUnder(c.caster), 1) << c.name;
    EXPECT_TRUE(c.caster->GetComponent<DropShadow>()->HasShadow()) << c.name;
    GameObject* shadow = ShadowOf(c.caster);
    ASSERT_NE(shadow, nullptr) << c.name;
    EXPECT_EQ(shadow->GetComponent<SpriteRenderer>()->sortingLayerName, "Shadow") << c.name;
  }

  GameObject* late = cases[3].caster;
  // SetPosition is in world space, so the parent row at (1, 1) plays no part: -2 + 0.25 = -1.75
  // and 3 - 0.5 = 2.5.
  late->transform().SetPosition({-2, 3, 0});
  world.runtime.Step();
  EXPECT_NEAR(ShadowOf(late)->transform().Position().x, -1.75f, 1e-5f) << "a late shadow follows too";
  EXPECT_NEAR(ShadowOf(late)->transform().Position().y, 2.5f, 1e-5f);
  EXPECT_EQ(ShadowOf(cases[4].caster)->GetComponent<SpriteRenderer>()->sprite.Name(), "quad");
}

// For a late copy the failure is logged and the copy is still returned, whereas Init throws with
// the same text.
TEST_F(LateShadowTest, ACopyAfterInitWithoutASpriteRendererLogsTheErrorAndGetsNoShadow) {
  controller->Init();
  auto bare = std::make_unique<GameObject>("Bare");
  bare->AddComponent<DropShadow>();
  LogCapture log;
  GameObject* copy = Copy(*bare, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ShadowOf(copy), nullptr);
  EXPECT_EQ(controller->shadowsCount, 0);
  EXPECT_TRUE(log.Contains("Bare's sprite renderer is null!", LogLevel::Error));
}

TEST_F(ShadowTest, AMarkerWithoutASpriteRendererStopsInitWithItsName) {
  world.Add<DropShadow>("Bare");
  try {
    controller->Init();
    // Reached only if Init returns normally, which would mean the faulty marker was passed over.
    FAIL() << "Init should throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Bare's sprite renderer is null!");
  }
}

TEST(ShadowColorTest, AlphaIsTheTruncatedByteOfShadowAlphaTimes255) {
  struct Case {
    float alpha;
    int byte;
  } cases[] = {{0, 0}, {0.5f, 127}, {0.3f, 76}, {0.999f, 254}, {0.2f, 51}, {1, 255}};
  // The product is cut, not rounded: 0.5 × 255 = 127.5 gives 127, 0.3 × 255 = 76.5 gives 76, and
  // 0.999 × 255 = 254.7 gives 254.
  for (const Case& c : cases) {
    Color col = ShadowCasterController::ShadowColor(c.alpha);
    // Compared exactly, because the alpha is stored as a whole number of 255ths: 0.3 becomes 76 /
    // 255. That is what lets the conversion to bytes below return the same number.
    EXPECT_EQ(col.a, static_cast<float>(c.byte) / 255.0f) << c.alpha;
    EXPECT_EQ(Color8::From(col).a, c.byte) << "the backend draws exactly that byte: " << c.alpha;
    EXPECT_EQ((Color{col.r, col.g, col.b, 1}), Color::Black());
  }
}

TEST(ShadowPixelTest, TheShadowDarkensTheBackgroundBehindItsCasterAtItsOffset) {
  rendertest::TempAssets assets;
  // Replaces the default list, which has no Shadow layer, before the world and its render system
  // are built. Shadow sits between Background and Default, so it is drawn under the caster.
  assets.Write("settings/SortingLayers.json", R"(["Background", "Shadow", "Default", "UI"])");
  std::string error;
  auto backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
  ASSERT_TRUE(backend) << error;
  {
    World world(*backend, assets.Root());
    auto* controller = world.Add<ShadowCasterController>("Shadows");
    controller->shadowOffset = {0.5f, -0.5f, 0};
    // Full opacity makes the shadow pure black, so the pixel can be compared exactly without
    // blending in the background.
    controller->shadowAlpha = 1;
    auto* caster = world.Add<SpriteRenderer>("Crate", {0, 0, 0});  // pixels 220..320 × 430..530
    caster->sprite = "white";
    caster->GetGameObject()->AddComponent<DropShadow>();
    controller->Init();
    world.runtime.Step();
    world.system->DrawFrame();
    SDL_Surface* s = backend->Target();
    auto at = [s](int x, int y) {
      // The pitch is in bytes, so dividing by 4 gives the row length in 32-bit pixels; it can be
      // larger than the width. This relies on a surface with 4 bytes per pixel.
      Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      Uint8 r, g, b;
      SDL_GetRGB(p, s->format, &r, &g, &b);
      return (r << 16) | (g << 8) | b;
    };
    // The shadow is moved 50 pixels right and 50 down, to 270..370 × 480..580. This point lies in
    // both squares, (350, 560) only in the shadow, and (200, 480) in neither.
    EXPECT_EQ(at(270, 480), 0xffffff) << "the caster is drawn over its own shadow";
    EXPECT_EQ(at(350, 560), 0x000000) << "the shadow alone, half a unit right and down";
    // The world sets no background colour, so this is the camera's default; changing that default
    // changes this value.
    EXPECT_EQ(at(200, 480), 0x0b1026) << "background elsewhere";
  }
}

}  // namespace
