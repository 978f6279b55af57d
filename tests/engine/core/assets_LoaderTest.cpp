// Scene and prefab files loaded through the SceneManager: every kind of field, references by path and
// by type, prefab instances with overrides and extra children, transform replacement, installers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/assets_TestComponents.h"

using namespace engine;
using namespace assets_test;

namespace {

// References inside a prefab start at the prefab's own root name, so "Drone/Core#Probe" is written
// against the template and still has to lead to the right core once an instance carries another
// name. The layer is given as a number here, where the main scene gives it as a name.
constexpr const char* kDronePrefab = R"({
  // A drone: its probe points at its own core, its gun at the bullet prefab.
  "objects": [{
    "name": "Drone", "layer": 4, "tag": "Enemy",
    "components": [{"type": "Probe", "count": 1, "peer": "Drone/Core#Probe", "label": "drone"}],
    "children": [
      {"name": "Core", "components": [{"type": "Probe", "count": 10}]},
      {"name": "Gun", "components": [{"type": "Turret", "fireRate": 3, "barrels": 2, "bullet": {"prefab": "Bullet"}}]}
    ]
  }]
})";

// Only the label is set, so each other field of this Probe keeps the default from its class.
constexpr const char* kBulletPrefab = R"({"objects": [{"name": "Bullet", "components": [{"type": "Probe", "label": "bullet"}]}]})";

constexpr const char* kMainScene = R"({
  "installers": ["Context#TestInstaller", "Context/Extra#TestInstaller"],
  "objects": [
    {"name": "Context", "components": [{"type": "TestInstaller", "id": "first"}],
     "children": [{"name": "Extra", "components": [{"type": "TestInstaller", "id": "second"}]}]},
    {"name": "World", "layer": "Water", "tag": "Respawn", "position": [1, 2, 3], "rotation": 90, "scale": [2, 3],
     "components": [{"type": "Probe",
        "flag": true, "count": -7, "speed": 4.5, "precise": 0.125, "label": "h\u00e9llo", "v2": [1, 2], "v3": [1, 2, 3],
        "color": "#FF000080", "rect": [0, 1, 2, 3], "mood": "Angry", "numbers": [1, 2, 3], "triple": [0.5, 1.5, 2.5],
        "settings": {"speed": 9, "tags": ["a", "b"], "target": "World/Hidden"},
        "curve": "easeInOut",
        "other": "World/Hidden", "otherTransform": "World/Hidden", "peer": "World/Hidden#Probe",
        "peers": ["World/Hidden", null, "Drone 1#Probe"], "gun": "Drone 1/Gun#Turret"}],
     "children": [
       {"name": "Hidden", "active": false, "components": [{"type": "Probe", "mood": 2, "color": [0, 0.5, 1]}]}
     ]},
    {"prefab": "Enemies/Drone", "name": "Drone 1", "position": [5, 0],
     "overrides": {"Drone 1#Probe": {"count": 3}, "Drone 1/Gun#Gun": {"fireRate": 7}, "Drone 1/Core": {"active": false}},
     "children": [{"name": "Extra Light", "components": [{"type": "Probe", "label": "extra"}]}]},
    {"name": "Canvas",
     "components": [{"type": "TestRect", "anchorMin": [0.25, 0.5]}, {"type": "Probe", "other": {"prefab": "Bullet"}}],
     "children": [{"name": "Panel", "position": [1, 1, 0], "components": [{"type": "TestRect"}]}]}
  ]
})";

// SetUp writes the files first, then joins the two halves: the loader's builder goes to the
// runtime's SceneManager, so LoadScene("Main") in a test reads scenes/Main.json from the temporary
// folder.
struct SceneLoaderTest : ::testing::Test {
  void SetUp() override {
    RegisterTestComponents();
    files.Write("prefabs/Enemies/Drone.json", kDronePrefab);
    files.Write("prefabs/Bullet.json", kBulletPrefab);
    files.Write("scenes/Main.json", kMainScene);
    // The hook records what it can see at the moment it is called, and the tests compare these
    // records afterwards. The static_cast holds because both entries under "installers" name a
    // TestInstaller, which is registered as Installer. Returning true lets the load go on.
    loader.SetContainerHook([this](Scene& scene, std::vector<Component*>& installers, std::string&) {
      hookCalls++;
      rootsAtHook = scene.Roots().size();
      for (Component* c : installers) installerIds.push_back(static_cast<Installer*>(c)->id);
      if (GameObject* world = scene.Find("World")) awakeAtHook = world->GetComponent<Probe>()->awakes;
      return true;
    });
    rt.Scenes().SetBuilder(loader.Builder());
  }

  // The order of these members matters: assets takes its root from files and loader takes assets,
  // so each must be built after the one it uses. The runtime comes last and is therefore destroyed
  // first, while the database and the folder still exist.
  TempAssets files;
  AssetDatabase assets{files.Root()};
  SceneLoader loader{assets};
  Runtime rt;
  int hookCalls = 0;
  size_t rootsAtHook = 0;
  // Stays -1 if the hook never ran or found no World, which keeps that case apart from a Probe
  // that has been woken 0 times.
  int awakeAtHook = -1;
  std::vector<std::string> installerIds;
};

}  // namespace

TEST_F(SceneLoaderTest, BuildsTheWholeSceneWithFieldsReferencesAndPrefabInstances) {
  LogCapture log;
  Scene* scene = rt.Scenes().LoadScene("Main");
  // The last captured log line serves as the failure text; the empty() check is needed because
  // back() on an empty list is undefined.
  ASSERT_NE(scene, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
  EXPECT_EQ(scene->Path(), "assets/scenes/Main.json");
  ASSERT_EQ(scene->Roots().size(), 4u);
  // Roots keep file order: Context, World, Drone 1, Canvas. The instance's "name" has replaced the
  // prefab root's name "Drone".
  EXPECT_EQ(scene->Roots()[2]->Name(), "Drone 1");

  // Installers in file order, handed over after the tree is in the scene but before activation.
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(rootsAtHook, 4u);
  // 0 rather than -1 shows that World could already be found, with its Probe in place, before any
  // Awake ran on it.
  EXPECT_EQ(awakeAtHook, 0);
  EXPECT_EQ(installerIds, (std::vector<std::string>{"first", "second"}));

  GameObject* world = scene->Find("World");
  GameObject* hidden = scene->Find("World/Hidden");
  ASSERT_TRUE(world && hidden);
  // The file says "Water", which is layer 4 in the default layer names.
  EXPECT_EQ(world->Layer(), 4);
  EXPECT_EQ(world->Tag(), "Respawn");
  EXPECT_EQ(world->transform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(world->transform().LocalRotation(), 90);
  // The file gives only [2, 3]; a missing z becomes 1 for a scale, whereas the drone's two-number
  // position gets z = 0.
  EXPECT_EQ(world->transform().LocalScale(), Vec3(2, 3, 1));

  Probe* p = world->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->TypeName(), "Probe");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -7);
  EXPECT_FLOAT_EQ(p->speed, 4.5f);
  EXPECT_DOUBLE_EQ(p->precise, 0.125);
  // The parser turns the escape into the two UTF-8 bytes C3 A9. The C++ hex escape ends at the "l"
  // because that is not a hex digit.
  EXPECT_EQ(p->label, "h\xc3\xa9llo");
  EXPECT_EQ(p->v2, Vec2(1, 2));
  EXPECT_EQ(p->v3, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(p->color.r, 1);
  // The last two digits of #FF000080 are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->color.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(p->rect, (Rect{0, 1, 2, 3}));
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->triple, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));
  EXPECT_FLOAT_EQ(p->settings.speed, 9);
  EXPECT_EQ(p->settings.count, 2) << "a field the file leaves out keeps its default";
  EXPECT_EQ(p->settings.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(p->curve.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(p->curve.Evaluate(1.0f), 1.0f);

  Probe* hiddenProbe = hidden->GetComponent<Probe>();
  // An enum may be given by index as well as by name: 2 picks the third name, Sleepy. The colour
  // beside it has three numbers, so its alpha falls back to 1.
  EXPECT_EQ(hiddenProbe->mood, Mood::Sleepy);
  EXPECT_EQ(hiddenProbe->color, (Color{0, 0.5f, 1, 1}));

  // References by object path, by "#Type", to a transform, in a vector, in a nested record.
  GameObject* drone = scene->Find("Drone 1");
  ASSERT_NE(drone, nullptr);
  // An inactive object is still found by path, so activity plays no part in resolving references.
  EXPECT_EQ(p->other.Get(), hidden);
  EXPECT_EQ(p->otherTransform.Get(), &hidden->transform());
  EXPECT_EQ(p->peer.Get(), hiddenProbe);
  ASSERT_EQ(p->peers.size(), 3u);
  // This entry has no "#Type" part; the component is picked by the element type, Ref<Probe>.
  EXPECT_EQ(p->peers[0].Get(), hiddenProbe);
  // A null in the list keeps its slot as an unset reference, so the list still has three entries
  // and the drone stays at index 2.
  EXPECT_FALSE(p->peers[1].WasSet());
  EXPECT_EQ(p->peers[2].Get(), drone->GetComponent<Probe>());
  EXPECT_EQ(p->gun.Get(), drone->Find("Gun")->GetComponent<Turret>()) << "a Ref<Gun> takes a derived Turret";
  EXPECT_EQ(p->settings.target.Get(), hidden);

  // Activation: only what is active in the hierarchy woke up.
  EXPECT_EQ(p->awakes, 1);
  EXPECT_EQ(hiddenProbe->awakes, 0);
  EXPECT_FALSE(hidden->ActiveInHierarchy());
}

// Follows one instance from prefab file to scene object, then looks at the template to show that
// neither the overrides nor the activation reached it.
TEST_F(SceneLoaderTest, PrefabInstancesAreCopiesWithOverridesAndTheTemplateNeverWakes) {
  Scene* scene = rt.Scenes().LoadScene("Main");
  ASSERT_NE(scene, nullptr);
  GameObject* drone = scene->Find("Drone 1");
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->transform().LocalPosition(), Vec3(5, 0, 0));
  // The instance entry sets neither layer nor tag, so both come from the prefab's root.
  EXPECT_EQ(drone->Layer(), 4);
  EXPECT_EQ(drone->Tag(), "Enemy");

  Probe* root = drone->GetComponent<Probe>();
  // Overrides are laid over the prefab's values field by field: count goes from 1 to 3, while
  // label, which the override does not mention, stays "drone".
  EXPECT_EQ(root->count, 3);
  EXPECT_EQ(root->label, "drone");
  GameObject* core = drone->Find("Core");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(root->peer.Get(), core->GetComponent<Probe>()) << "a reference inside the prefab points into this copy";
  // This override key has no "#Type", so it applies to the object itself. The core is inactive
  // before the scene is activated, which is why its Awake count below stays 0 while the root's is
  // 1.
  EXPECT_FALSE(core->ActiveSelf());
  EXPECT_EQ(core->GetComponent<Probe>()->count, 10);
  EXPECT_EQ(core->GetComponent<Probe>()->awakes, 0);
  EXPECT_EQ(root->awakes, 1);

  Turret* turret = drone->Find("Gun")->GetComponent<Turret>();
  // The override is addressed to "#Gun" although the component is a Turret, so a base type name
  // finds a derived component. fireRate goes from 3 to 7, and barrels keeps the prefab's 2.
  EXPECT_FLOAT_EQ(turret->fireRate, 7);
  EXPECT_EQ(turret->barrels, 2);
  ASSERT_EQ(drone->ChildCount(), 3u);
  // Children listed on the instance are added after the prefab's own, so Core and Gun hold indices
  // 0 and 1 and the extra one gets 2.
  EXPECT_EQ(drone->Child(2)->Name(), "Extra Light");
  EXPECT_EQ(drone->Child(2)->GetComponent<Probe>()->label, "extra");

  std::string error;
  // Asking the database after the load must give the very templates the scene was built from; the
  // pointer comparisons below rely on that.
  GameObject* tmpl = assets.Prefab("Enemies/Drone", error);
  GameObject* bullet = assets.Prefab("Bullet", error);
  ASSERT_TRUE(tmpl && bullet) << error;
  EXPECT_EQ(turret->bullet.Get(), bullet) << "a prefab reference is the cached template";
  EXPECT_EQ(scene->Find("Canvas")->GetComponent<Probe>()->other.Get(), bullet);
  // The template belongs to no scene, so the activation that woke the copies never reaches it.
  EXPECT_EQ(tmpl->GetScene(), nullptr);
  EXPECT_FALSE(tmpl->ActiveInHierarchy());
  EXPECT_EQ(tmpl->GetComponent<Probe>()->awakes, 0);
  EXPECT_EQ(tmpl->GetComponent<Probe>()->count, 1) << "overrides change the copy only";
  // The template's own reference still leads to its own core, so copying redirected the reference
  // in the copy without touching the source.
  EXPECT_EQ(tmpl->GetComponent<Probe>()->peer.Get(), tmpl->Find("Core")->GetComponent<Probe>());
  EXPECT_NE(tmpl, drone);
}

// An object has one transform, so a listed component derived from Transform has to take the place
// of the plain one instead of being added beside it.
TEST_F(SceneLoaderTest, ATransformDerivedComponentReplacesThePlainTransform) {
  Scene* scene = rt.Scenes().LoadScene("Main");
  ASSERT_NE(scene, nullptr);
  GameObject* canvas = scene->Find("Canvas");
  GameObject* panel = scene->Find("Canvas/Panel");
  auto* rect = dynamic_cast<TestRect*>(&canvas->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMin, Vec2(0.25f, 0.5f));
  EXPECT_EQ(rect->anchorMax, Vec2(1, 1));
  // The two are the TestRect and the Probe; a plain transform left behind would make three.
  EXPECT_EQ(canvas->Components().size(), 2u);
  auto* panelRect = dynamic_cast<TestRect*>(&panel->transform());
  ASSERT_NE(panelRect, nullptr);
  // Panel's "position" key stands on the object, not in the TestRect entry, so it must survive the
  // swap of transforms.
  EXPECT_EQ(panelRect->LocalPosition(), Vec3(1, 1, 0)) << "placement keys apply to the replacing transform";
  EXPECT_EQ(panelRect->TypeName(), "TestRect");
}

TEST_F(SceneLoaderTest, AFailingContainerHookOrMissingSceneFailsTheLoadWithItsMessage) {
  // Replaces the hook from SetUp after the builder was already handed to the runtime, so the
  // loader has to look up its hook at load time.
  loader.SetContainerHook([](Scene&, std::vector<Component*>&, std::string& error) {
    error = "GameInstallers: nothing binds IStoppable";
    return false;
  });
  LogCapture log;
  // The errors are expected, so they are kept off the console; the LogCapture still receives them.
  // The console is switched back on below, as the setting is shared by the whole process.
  Log::SetConsoleEnabled(false);
  EXPECT_EQ(rt.Scenes().LoadScene("Main"), nullptr);
  EXPECT_TRUE(log.Contains("assets/scenes/Main.json: GameInstallers: nothing binds IStoppable", LogLevel::Error));
  // A load that fails this late, with the tree already built, must not leave a half-made scene
  // behind.
  EXPECT_FALSE(rt.Scenes().IsLoaded("Main"));

  EXPECT_EQ(rt.Scenes().LoadScene("Nowhere"), nullptr);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains("no scene \"Nowhere\" (assets/scenes/Nowhere.json does not exist)", LogLevel::Error));
  EXPECT_TRUE(assets.SceneExists("Main"));
  // Joined to the scenes folder this path would lead back to the existing Main.json, so the false
  // answer shows that names with ".." are refused and not just unmatched.
  EXPECT_FALSE(assets.SceneExists("../scenes/Main"));
  EXPECT_EQ(assets.SceneNames(), (std::vector<std::string>{"Main"}));
  // Prefab names are paths relative to the prefabs folder, with forward slashes and without the
  // extension, the same form the scene files use.
  EXPECT_EQ(assets.PrefabPaths(), (std::vector<std::string>{"Bullet", "Enemies/Drone"}));
}

// Building Splitter meets a reference to Splitter itself, then builds SplitGun for the child,
// whose bullet leads back to Splitter. Both references must get the template still under
// construction; starting its build again would never end.
TEST_F(SceneLoaderTest, PrefabsMayReferToPrefabsStillBeingBuilt) {
  // A splitter spawns copies of itself; its nested gun fires the splitter too.
  files.Write("prefabs/Splitter.json", R"({"objects": [{"name": "Splitter",
      "components": [{"type": "Probe", "other": {"prefab": "Splitter"}}],
      "children": [{"prefab": "SplitGun", "name": "Gun"}]}]})");
  files.Write("prefabs/SplitGun.json",
              R"({"objects": [{"name": "SplitGun", "components": [{"type": "Gun", "bullet": {"prefab": "Splitter"}}]}]})");
  std::string error;
  GameObject* splitter = assets.Prefab("Splitter", error);
  ASSERT_NE(splitter, nullptr) << error;
  EXPECT_EQ(splitter->GetComponent<Probe>()->other.Get(), splitter);
  // The child is a copy of SplitGun, yet its bullet is the Splitter template itself, because a
  // prefab reference is shared and not copied along.
  EXPECT_EQ(splitter->Find("Gun")->GetComponent<Gun>()->bullet.Get(), splitter);
  GameObject* gun = assets.Prefab("SplitGun", error);
  ASSERT_NE(gun, nullptr) << error;
  EXPECT_EQ(gun->GetComponent<Gun>()->bullet.Get(), splitter);
}
