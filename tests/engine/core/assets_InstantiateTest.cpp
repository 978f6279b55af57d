// Instantiate: deep copies through the registered descriptions, references remapped inside the copy
// and kept outside it, activation on insertion, the detached hook, destinations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/assets_TestComponents.h"

using namespace engine;
using namespace assets_test;

namespace {

// Deliberately given no description in the registry, so Instantiate has no way to copy it.
class Unregistered : public Component {};

struct InstantiateTest : ::testing::Test {
  void SetUp() override { RegisterTestComponents(); }
  // The defaults are global, and the tests install lambdas that refer to their own local
  // variables. They have to be cleared here, or a later Instantiate would call into variables that
  // no longer exist.
  void TearDown() override { SetInstantiateDefaults(nullptr, nullptr); }

  // Template "Ship" with children "Hull" (inactive) and "Gun"; its probe points inside and outside.
  GameObject* MakeTemplate() {
    // Not a child of the ship, so references to it have to come out of a copy unchanged.
    outside = scene->CreateObject("Outside");
    outsideProbe = outside->AddComponent<Probe>();
    GameObject* ship = scene->CreateObject("Ship");
    ship->SetLayer(7);
    ship->SetTag("Player");
    ship->transform().SetLocalPosition({1, 2, 0});
    GameObject* hull = scene->CreateObject("Hull");
    // With false the local placement is kept as it is; the default would keep the world placement
    // instead, and so change the local position under a ship that stands at (1, 2, 0).
    hull->SetParent(ship, false);
    hull->SetActive(false);
    GameObject* gun = scene->CreateObject("Gun");
    gun->SetParent(ship, false);
    gun->transform().SetLocalPosition({0, 1, 0});
    // Added by its registered name, whereas the probes below are added by C++ type; the copy has
    // to handle both.
    auto* turret = static_cast<Turret*>(ComponentRegistry::Default().AddTo(*gun, "Turret"));
    // A field of the base type Gun, while barrels belongs to Turret itself. Both are set, to show
    // that a copy includes inherited fields.
    turret->fireRate = 6;
    turret->barrels = 3;
    turret->bullet = outside;

    Probe* p = ship->AddComponent<Probe>();  // added in code: found in the registry by its type
    hullProbe = hull->AddComponent<Probe>();
    hullProbe->count = 4;
    p->count = 9;
    p->label = "ship";
    p->numbers = {4, 5};
    p->settings.speed = 3;
    p->settings.target = hull;
    p->peer = hullProbe;
    // One target inside the tree, one outside and one null, so a single list covers the three
    // outcomes: remapped, kept and left empty.
    p->peers = {hullProbe, outsideProbe, nullptr};
    p->other = outside;
    p->otherTransform = &gun->transform();
    p->gun = turret;
    // Not part of the probe's description. The copy has to show the default 0 instead of 42.
    p->runtimeOnly = 42;
    p->SetEnabled(false);
    return ship;
  }

  Runtime rt;
  Scene* scene = rt.Scenes().CreateScene("Play");
  GameObject* outside = nullptr;
  Probe* outsideProbe = nullptr;
  Probe* hullProbe = nullptr;
};

}  // namespace

TEST_F(InstantiateTest, CopiesDescribedFieldsAndRemapsReferencesInsideTheCopyOnly) {
  GameObject* ship = MakeTemplate();
  // With no parent given, the scene argument decides where the copy goes.
  GameObject* copy = Instantiate(*ship, nullptr, scene);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, ship);
  EXPECT_EQ(copy->Name(), "Ship") << "the copy keeps the template's name";
  EXPECT_EQ(copy->GetScene(), scene);
  EXPECT_EQ(copy->Layer(), 7);
  EXPECT_EQ(copy->Tag(), "Player");
  ASSERT_EQ(copy->ChildCount(), 2u);
  GameObject* hull = copy->Find("Hull");
  GameObject* gun = copy->Find("Gun");
  ASSERT_TRUE(hull && gun);
  EXPECT_FALSE(hull->ActiveSelf());
  EXPECT_EQ(gun->transform().LocalPosition(), Vec3(0, 1, 0));

  Probe* p = copy->GetComponent<Probe>();
  Probe* copiedHullProbe = hull->GetComponent<Probe>();
  Turret* turret = gun->GetComponent<Turret>();
  ASSERT_TRUE(p && copiedHullProbe && turret);
  EXPECT_EQ(p->TypeName(), "Probe");
  EXPECT_EQ(p->count, 9);
  EXPECT_EQ(p->label, "ship");
  EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
  EXPECT_FLOAT_EQ(p->settings.speed, 3);
  EXPECT_EQ(p->runtimeOnly, 0) << "only described fields are copied";
  EXPECT_FALSE(p->Enabled());
  EXPECT_EQ(copiedHullProbe->count, 4);
  EXPECT_FLOAT_EQ(turret->fireRate, 6) << "base fields of a derived type are copied";
  EXPECT_EQ(turret->barrels, 3);

  // Inside the tree: remapped to the copy. Outside: kept.
  EXPECT_EQ(p->peer.Get(), copiedHullProbe);
  EXPECT_EQ(p->settings.target.Get(), hull);
  EXPECT_EQ(p->otherTransform.Get(), &gun->transform());
  EXPECT_EQ(p->gun.Get(), turret);
  ASSERT_EQ(p->peers.size(), 3u);
  // Compared with the probe on the copy's own "Hull"; a plain copy of the reference would still
  // lead to the template's hull.
  EXPECT_EQ(p->peers[0].Get(), copiedHullProbe);
  EXPECT_EQ(p->peers[1].Get(), outsideProbe);
  EXPECT_EQ(p->peers[2].Get(), nullptr);
  EXPECT_EQ(p->other.Get(), outside);
  EXPECT_EQ(turret->bullet.Get(), outside);

  // The template is untouched.
  Probe* tp = ship->GetComponent<Probe>();
  // Remapping must write to the copy alone: the template's probe still refers to its own hull.
  EXPECT_EQ(tp->peer.Get(), hullProbe);
  EXPECT_EQ(tp->runtimeOnly, 42);
}

TEST_F(InstantiateTest, TheCopyActivatesOnInsertionAfterTheDetachedHooks) {
  GameObject* ship = MakeTemplate();
  ship->GetComponent<Probe>()->SetEnabled(true);
  std::vector<std::string> order;
  // The first argument, the source of a default scene, is not needed here because the parent
  // decides. The second is a hook for every copy, which runs while the copy is still outside any
  // scene.
  SetInstantiateDefaults(nullptr, [&](GameObject& copy, Scene* destination) {
    order.push_back("app hook");
    // The call below passes no scene, so this one can only have been taken from the parent.
    EXPECT_EQ(destination, scene);
    EXPECT_EQ(copy.GetScene(), nullptr);
    EXPECT_EQ(copy.GetComponent<Probe>()->awakes, 0);
  });
  InstantiateOptions options;
  // Belongs to this one call and runs after the general hook, still before activation, so changes
  // made here are in place when Awake runs.
  options.beforeActivate = [&](GameObject& copy) {
    order.push_back("call hook");
    EXPECT_FALSE(copy.ActiveInHierarchy());
  };
  GameObject* parent = scene->CreateObject("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->AddComponent<Gun>();
  GameObject* copy = Instantiate(*ship, parent, nullptr, options);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"app hook", "call hook"}));
  EXPECT_EQ(copy->Parent(), parent);
  // A new copy is appended as the parent's last child.
  EXPECT_EQ(parent->Child(parent->ChildCount() - 1), copy);
  EXPECT_EQ(copy->transform().LocalPosition(), Vec3(1, 2, 0)) << "under a parent the local placement is kept";
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 1);
  EXPECT_EQ(copy->Find("Hull")->GetComponent<Probe>()->awakes, 0) << "inactive parts stay asleep";

  // The component form returns the copy's matching component.
  SetInstantiateDefaults(nullptr, nullptr);
  // The general hook had to be cleared first: it reads the copy's Probe, and "Gun" carries only a
  // Turret.
  Turret* tmplTurret = ship->Find("Gun")->GetComponent<Turret>();
  Turret* copied = Instantiate(*tmplTurret, &parent->transform());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, tmplTurret);
  EXPECT_EQ(copied->GetGameObject()->Name(), "Gun") << "the component's object is copied, not its whole tree";
  EXPECT_EQ(copied->GetGameObject()->Parent(), parent);
  EXPECT_FLOAT_EQ(copied->fireRate, 6);
}

TEST_F(InstantiateTest, PrefabTemplatesNeverWakeAndCopiesGoToTheDefaultScene) {
  TempAssets files;
  files.Write("prefabs/Mine.json",
              R"({"objects": [{"name": "Mine", "position": [3, 4],
                   "components": [{"type": "TestRect", "anchorMin": [0.5, 0.5]}, {"type": "Probe", "peer": "Mine/Fuse#Probe"}],
                   "children": [{"name": "Fuse", "components": [{"type": "Probe", "count": 2}]}]}]})");
  AssetDatabase assets(files.Root());
  std::string error;
  // Yields a template that is in no scene, so its components stay asleep however often it is
  // copied.
  GameObject* mine = assets.Prefab("Mine", error);
  ASSERT_NE(mine, nullptr) << error;

  LogCapture log;
  Log::SetConsoleEnabled(false);
  // Neither a parent, a scene, a scene of the template nor a default is there to use, so the call
  // gives up with null and logs an error.
  EXPECT_EQ(Instantiate(*mine, nullptr), nullptr) << "a detached template has no scene of its own";
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains("Instantiate of Mine has no parent and no scene to put the copy in", LogLevel::Error));

  Scene* other = rt.Scenes().CreateScene("Other", LoadSceneMode::Additive);
  // Given as a function and not as a fixed scene; it supplies the destination when a call names
  // neither a parent nor a scene.
  SetInstantiateDefaults([&] { return other; }, nullptr);
  GameObject* copy = Instantiate(*mine, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetScene(), other);
  EXPECT_EQ(copy->transform().Position(), Vec3(3, 4, 0));
  // transform() is typed as the base class, so the cast is what reveals whether the copy got a
  // TestRect or a plain Transform.
  auto* rect = dynamic_cast<TestRect*>(&copy->transform());
  ASSERT_NE(rect, nullptr) << "the copy gets the template's transform type";
  EXPECT_EQ(rect->anchorMin, Vec2(0.5f, 0.5f));
  Probe* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->awakes, 1);
  // The file names the target as "Mine/Fuse#Probe". In the copy that has to mean the copy's own
  // "Fuse", not the one in the prefab template.
  EXPECT_EQ(p->peer.Get(), copy->Find("Fuse")->GetComponent<Probe>());
  EXPECT_EQ(mine->GetComponent<Probe>()->awakes, 0);
  EXPECT_FALSE(mine->ActiveInHierarchy());
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAWarning) {
  GameObject* o = scene->CreateObject("Odd");
  o->AddComponent<Unregistered>();
  Probe* p = o->AddComponent<Probe>();
  LogCapture log;
  Log::SetConsoleEnabled(false);
  // A component that cannot be copied does not stop the rest: the result is a copy without it,
  // with its registered Probe, and a warning that names the object.
  GameObject* copy = Instantiate(*o, nullptr, scene);
  Log::SetConsoleEnabled(true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  EXPECT_NE(copy->GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(log.Contains("Odd has a component of a type that is not registered", LogLevel::Warning));
  EXPECT_EQ(p->GetGameObject(), o);
}
