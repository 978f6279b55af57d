// The render components as scene files see them: registered names, their fields, and the asset
// handles read from JSON with clear errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadContext.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderTestWorld.h"

using namespace engine;

namespace {

// Members are declared in the order they depend on each other: the database is built from the
// assets folder and the registry, and the load context points at both. Errors from several Load
// calls in one test pile up in the same ctx.
class RenderComponentsTest : public ::testing::Test {
protected:
  RenderComponentsTest() : database(assets.Root(), &registry), ctx("scenes/Test.json", &database, &registry) {
    RegisterRenderComponents(registry);
  }
  // Reads `json` into a new component of the named type the way the scene loader does.
  template <class T>
  std::unique_ptr<T> Load(const char* type, const char* json) {
    // The name must be one the constructor registered, because t is dereferenced for its field
    // table below.
    const ComponentRegistry::Type* t = registry.Find(type);
    EXPECT_NE(t, nullptr) << type;
    auto c = registry.Create(type);
    // The last argument names a key that is not a component field: the SpriteRenderer test has
    // "type" in its JSON and still expects no errors.
    detail::LoadFields(static_cast<Component*>(c.get()), t->fields, nlohmann::json::parse(json), ctx, {"type"});
    // Ownership moves from the pointer the registry returned to one of the concrete type. The cast
    // is unchecked, so T must be the class registered under `type`.
    return std::unique_ptr<T>(static_cast<T*>(c.release()));
  }

  rendertest::TempAssets assets;
  ComponentRegistry registry;
  AssetDatabase database;
  LoadContext ctx;
};

TEST_F(RenderComponentsTest, RegistersEveryRenderComponentWithItsFields) {
  std::vector<std::string> names;
  for (const char* type : {"Camera", "SpriteRenderer", "LineRenderer", "MaterialHolder", "ShadowCasterController",
                           "DropShadow", "AnimateTexture", "AnimateLineRendererTexture"}) {
    const auto* t = registry.Find(type);
    ASSERT_NE(t, nullptr) << type;
  }
  for (const auto& f : registry.Find("SpriteRenderer")->fields) names.push_back(f.name);
  // Vector equality checks names, count and order, so adding, renaming or moving a field means
  // changing this list too.
  EXPECT_EQ(names, (std::vector<std::string>{"sortingLayerName", "sortingOrder", "material", "sprite", "color",
                                              "drawMode", "size", "flipX", "flipY", "textureOffset"}));
}

TEST_F(RenderComponentsTest, ReadsSpriteRendererFieldsFromJson) {
  auto r = Load<SpriteRenderer>("SpriteRenderer", R"({"type": "SpriteRenderer", "sprite": "quad", "color": "#ff000080",
      "material": "HitFlash", "sortingLayerName": "Enemies", "sortingOrder": 4, "drawMode": "Tiled", "size": [3, 2],
      "flipX": true})");
  EXPECT_EQ(ctx.JoinedErrors(), "");
  EXPECT_EQ(r->sprite.Name(), "quad");
  // Comparing addresses shows that the handle resolves to the shared built-in material and not to
  // an equal copy.
  EXPECT_EQ(&r->material.Get(), &Material::HitFlash());
  EXPECT_EQ(r->sortingLayerName, "Enemies");
  EXPECT_EQ(r->sortingOrder, 4);
  EXPECT_EQ(r->drawMode, SpriteDrawMode::Tiled);
  EXPECT_EQ(r->size, (Vec2{3, 2}));
  EXPECT_TRUE(r->flipX);
  // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6);
}

TEST_F(RenderComponentsTest, BadHandlesAreLoadErrorsNamingTheField) {
  // The four loads add 2 + 1 + 1 + 2 = 6 errors to one context, so a bad field does not stop the
  // remaining fields from being read.
  Load<SpriteRenderer>("SpriteRenderer", R"({"sprite": "no_such", "material": "Glow"})");
  Load<SpriteRenderer>("SpriteRenderer", R"({"sprite": 5})");
  Load<SpriteRenderer>("SpriteRenderer", R"({"sprite": "../escape"})");
  Load<LineRenderer>("LineRenderer", R"({"textureMode": "Wrap", "startWidth": -1})");
  const auto& e = ctx.Errors();
  // Fatal on a mismatch, because the checks below index up to e[5].
  ASSERT_EQ(e.size(), 6u) << ctx.JoinedErrors();
  // (fields are read in the JSON object's key order, alphabetical)
  EXPECT_EQ(e[0], "scenes/Test.json: material: unknown material \"Glow\" (known: Default, HitFlash, Additive)");
  EXPECT_EQ(e[1], "scenes/Test.json: sprite: unknown sprite \"no_such\" (assets/sprites/no_such.svg not found)");
  EXPECT_NE(e[2].find("sprite: a sprite is its name as a string"), std::string::npos) << e[2];
  EXPECT_NE(e[3].find("must not contain empty, \".\" or \"..\" parts"), std::string::npos) << e[3];
  EXPECT_NE(e[4].find("startWidth"), std::string::npos) << e[4];
  EXPECT_NE(e[5].find("textureMode"), std::string::npos) << e[5];
}

TEST_F(RenderComponentsTest, NullOrEmptyHandlesMeanNone) {
  auto r = Load<SpriteRenderer>("SpriteRenderer", R"({"sprite": null, "material": null})");
  auto l = Load<LineRenderer>("LineRenderer", R"({"sprite": ""})");
  EXPECT_EQ(ctx.JoinedErrors(), "");
  EXPECT_TRUE(r->sprite.Empty());
  // A null material still leaves something to draw with: the handle resolves to the default
  // material.
  EXPECT_EQ(&r->material.Get(), &Material::Default());
  EXPECT_TRUE(l->sprite.Empty());
}

}  // namespace
