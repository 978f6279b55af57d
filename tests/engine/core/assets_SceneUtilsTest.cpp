// Look-ups over loaded scenes, layer names and moving trees between layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentUtils.h"
#include "engine/scene/SceneObjectUtils.h"
#include "engine/scene/SceneUtils.h"
#include "engine/core/assets_TestComponents.h"

using namespace engine;
using namespace assets_test;

namespace {

// Stores the tag in count so that a search result can be read as a list of numbers. Returns the
// Probe so the caller can go on to change it, for example to disable it.
Probe* AddProbe(GameObject* o, int tag) {
  Probe* p = o->AddComponent<Probe>();
  p->count = tag;
  return p;
}

// Keeps the order of the search result, so comparing with an expected list checks the order as
// well as the content.
std::vector<int> Tags(const std::vector<Probe*>& found) {
  std::vector<int> out;
  for (Probe* p : found) out.push_back(p->count);
  return out;
}

}  // namespace

// Scene A holds R1 (1) with C1 (2, inactive), GC (3) below C1, and C2 (4, disabled), then R2 (5,
// inactive) and R3 (8). Scene B holds B1 (6), and Kept (7) moves out of it to the persistent
// scene.
TEST(SceneObjectUtils, FindObjectsOfTypeAllWalksEveryLoadedSceneInactiveIncluded) {
  Runtime rt;
  Scene* a = rt.Scenes().CreateScene("A");
  // Additive keeps scene A loaded next to B.
  Scene* b = rt.Scenes().CreateScene("B", LoadSceneMode::Additive);
  GameObject* r1 = a->CreateObject("R1");
  AddProbe(r1, 1);
  GameObject* c1 = a->CreateObject("C1");
  c1->SetParent(r1);
  c1->SetActive(false);
  AddProbe(c1, 2);
  GameObject* gc = a->CreateObject("GC");
  gc->SetParent(c1);
  AddProbe(gc, 3);
  GameObject* c2 = a->CreateObject("C2");
  c2->SetParent(r1);
  AddProbe(c2, 4)->SetEnabled(false);
  GameObject* r2 = a->CreateObject("R2");
  r2->SetActive(false);
  AddProbe(r2, 5);
  AddProbe(b->CreateObject("B1"), 6);
  GameObject* kept = b->CreateObject("Kept");
  AddProbe(kept, 7);
  // Takes Kept out of B, so its 7 is reported after B's 6 and outlives the unloading of B.
  rt.Scenes().DontDestroyOnLoad(kept);
  // Created after B's objects but reported before them, since results go by scene first and not by
  // time of creation.
  AddProbe(a->CreateObject("R3"), 8);
  a->CreateObject("Empty")->AddComponent<Gun>();

  // Scene order (the persistent scene last), root order, depth-first.
  EXPECT_EQ(Tags(SceneObjectUtils::FindObjectsOfTypeAll<Probe>(rt.Scenes())),
            (std::vector<int>{1, 2, 3, 4, 5, 8, 6, 7}));
  EXPECT_EQ(Tags(ComponentUtils::FindObjectsOfTypeAll<Probe>(rt.Scenes())),
            (std::vector<int>{1, 2, 3, 4, 5, 8, 6, 7}));
  EXPECT_EQ(SceneObjectUtils::FindObjectsOfTypeAll<Gun>(rt.Scenes()).size(), 1u);

  // Only 6 disappears from the list: B1 goes with its scene, while Kept no longer belongs to it.
  rt.Scenes().UnloadScene("B");
  EXPECT_EQ(Tags(SceneObjectUtils::FindObjectsOfTypeAll<Probe>(rt.Scenes())),
            (std::vector<int>{1, 2, 3, 4, 5, 8, 7}));
}

TEST(SceneObjectUtils, ChangeObjectChildsToLayerMovesTheWholeTreeByName) {
  // Layer names are shared by the whole process, so the test resets them at its end to keep them
  // from reaching other tests.
  Layers::SetNames({{8, "Enemies"}, {9, "PlayersObjects"}});
  Runtime rt;
  Scene* s = rt.Scenes().CreateScene("S");
  GameObject* root = s->CreateObject("Root");
  GameObject* child = s->CreateObject("Child");
  child->SetParent(root);
  // The inactive child must not stop the walk; the leaf below it has to change layer too.
  child->SetActive(false);
  GameObject* leaf = s->CreateObject("Leaf");
  leaf->SetParent(child);
  GameObject* sibling = s->CreateObject("Sibling");

  SceneObjectUtils::ChangeObjectChildsToLayer(*root, "Enemies");
  EXPECT_EQ(root->Layer(), 8);
  EXPECT_EQ(child->Layer(), 8);
  EXPECT_EQ(leaf->Layer(), 8);
  EXPECT_EQ(sibling->Layer(), 0);

  LogCapture log;
  Log::SetConsoleEnabled(false);
  // An unknown name has no layer index, so the call only warns and the whole tree stays on layer
  // 8.
  SceneObjectUtils::ChangeObjectChildsToLayer(*root, "Lava");
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(leaf->Layer(), 8);
  EXPECT_TRUE(log.Contains("There is no layer named \"Lava\"; Root keeps its layer", LogLevel::Warning));
  Layers::ResetToDefaults();
}

TEST(Layers, NamesAndIndicesBothWays) {
  Layers::ResetToDefaults();
  struct Case {
    const char* name;
    int layer;
  };
  // Look-up is case-sensitive, so "water" fails where "Water" gives 4. The empty string gives -1
  // although unnamed layers report an empty name.
  for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4},
                        Case{"UI", 5}, Case{"", -1}, Case{"water", -1}, Case{"Enemies", -1}}) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    // The -1 rows have no layer to translate back, so the round trip is checked for real indices
    // only.
    if (c.layer >= 0) {
      EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
    }
  }
  // A layer without a name and an index outside the range both answer with an empty string, so
  // callers cannot tell the two apart by it.
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");

  Log::SetConsoleEnabled(false);
  // One call covers three cases: 8 gains a name, 4 loses its own through the empty string, and 40
  // is out of range and dropped.
  Layers::SetNames({{8, "Enemies"}, {4, ""}, {40, "Nowhere"}});
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(Layers::NameToLayer("Enemies"), 8);
  EXPECT_EQ(Layers::NameToLayer("Water"), -1) << "an empty name unnames the layer";
  EXPECT_EQ(Layers::NameToLayer("UI"), 5) << "layers not listed keep their names";
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  Layers::ResetToDefaults();
  EXPECT_EQ(Layers::NameToLayer("Enemies"), -1);
  EXPECT_EQ(Layers::NameToLayer("Water"), 4);
}

TEST(SceneUtils, IsSceneLoadedByPathOrName) {
  Runtime rt;
  Scene* map = rt.Scenes().CreateScene("Map");
  // A scene made in code gets its path by hand here, so that both look-ups have something to
  // match.
  map->SetPath("assets/scenes/Map.json");
  EXPECT_TRUE(SceneUtils::IsSceneLoaded(rt.Scenes(), "assets/scenes/Map.json"));
  EXPECT_TRUE(SceneUtils::IsSceneLoaded(rt.Scenes(), "Map"));
  EXPECT_FALSE(SceneUtils::IsSceneLoaded(rt.Scenes(), "assets/scenes/Game.json"));
  // An empty string matches no scene.
  EXPECT_FALSE(SceneUtils::IsSceneLoaded(rt.Scenes(), ""));
  rt.Scenes().UnloadScene("Map");
  EXPECT_FALSE(SceneUtils::IsSceneLoaded(rt.Scenes(), "assets/scenes/Map.json"));
}
