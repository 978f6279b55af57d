/*
 * Checks in what order, and how often, the engine calls a component's callbacks as objects are
 * created, activated, destroyed, reparented and moved between scenes. Recorder components append
 * "tag.Callback" to the shared g_log; a test acts, compares the whole log with the expected list,
 * clears it and goes on. The fixture gives a test its own Runtime with a scene named "Test", and
 * frames pass only when the test calls Step or StepFrames. Recorders are added through
 * AddRecorder, since it sets the tag that the component picks up while it is being constructed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;
// Keeps its last value until the next AddRecorder call, so a Recorder added directly would take
// over the previous recorder's tag.
std::string g_nextTag = "r";

class Recorder : public Component {
public:
  std::string tag = g_nextTag;
  void Awake() override { g_log.push_back(tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
  void Start() override { g_log.push_back(tag + ".Start"); }
  void FixedUpdate() override { g_log.push_back(tag + ".Fixed"); }
  void Update() override { g_log.push_back(tag + ".Update"); }
  void LateUpdate() override { g_log.push_back(tag + ".Late"); }
  void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

class UpdateOnly : public Component {
public:
  int updates = 0;
  void Update() override { updates++; }
};

Recorder* AddRecorder(GameObject* o, std::string tag) {
  g_nextTag = std::move(tag);  // Awake runs inside AddComponent, so the tag must be known first
  return o->AddComponent<Recorder>();
}

struct LifecycleTest : ::testing::Test {
  // The log is a global and outlives the fixture, so entries left by an earlier test have to go
  // before this one begins.
  void SetUp() override { g_log.clear(); }
  Runtime rt;
  // Initialised through rt, so it has to stay declared below it: members are built in declaration
  // order.
  Scene* scene = rt.Scenes().CreateScene("Test");
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInLifeOrderAndOnlyOverridesAreListed) {
  GameObject* o = scene->CreateObject("A");
  AddRecorder(o, "a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  rt.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Fixed", "a.Update", "a.Late"}));
  g_log.clear();
  Destroy(o);
  EXPECT_TRUE(g_log.empty()) << "destroy is deferred to the end of the frame";
  // One millisecond is too short for a fixed step, so no a.Fixed is expected. The destroyed object
  // still gets this frame's Update and LateUpdate before its OnDisable and OnDestroy.
  rt.Step(0.001f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.Late", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(rt.ActiveComponentCount(0), 0u);

  auto* u = scene->CreateObject("U")->AddComponent<UpdateOnly>();
  // The mask must equal the Update bit alone; a bit for a callback the class does not override
  // would fail here.
  EXPECT_EQ(u->CallbackMask(), Component::kUpdate);
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = scene->CreateObject("P");
  GameObject* child = scene->CreateObject("C");
  child->SetParent(parent);
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  g_log.clear();

  parent->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  g_log.clear();

  child->SetActive(false);  // no change in hierarchy state: nothing is called
  parent->SetActive(true);
  // The child's own flag is off by now, so switching the parent on reaches the parent only; the
  // child follows when its own flag is set again.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable"}));
  g_log.clear();
  child->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndStartsOnItsFirstFrame) {
  GameObject* o = scene->CreateObject("A");
  o->SetActive(false);
  AddRecorder(o, "a");
  rt.Step();
  EXPECT_TRUE(g_log.empty());
  // Awake and OnEnable run inside SetActive itself, while Start waits for the next Step.
  o->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  rt.Step(0.001f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.Late"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnable) {
  GameObject* o = scene->CreateObject("A");
  o->SetActive(false);
  auto* r = AddRecorder(o, "a");
  // Switched off before the object has ever been active. Awake depends on the object's activation
  // alone, OnEnable also on this flag, so the later SetEnabled(true) brings OnEnable without a
  // second Awake.
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake"}));
  g_log.clear();
  r->SetEnabled(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectsActivatedDuringAPhaseJoinAfterIt) {
  struct Spawner : Component {
    Scene* scene = nullptr;
    bool done = false;
    void Update() override {
      // Without this guard the second Step would create another "Late" object and add its calls to
      // the log.
      if (done) return;
      done = true;
      AddRecorder(scene->CreateObject("Late"), "late");
    }
  };
  auto* s = scene->CreateObject("S")->AddComponent<Spawner>();
  // Set only after AddComponent has returned, which is early enough because Update first runs in
  // the Step below.
  s->scene = scene;
  g_log.clear();
  rt.Step(0.001f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Late"}))
      << "a newcomer misses the Update that created it; Start still comes before its first per-frame call";
  g_log.clear();
  rt.Step(0.001f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Update", "late.Late"}));
}

TEST_F(LifecycleTest, RefEmptiesWhenTheTargetDiesAndDestroyTwiceIsHarmless) {
  GameObject* o = scene->CreateObject("A");
  auto* r = AddRecorder(o, "a");
  Ref<GameObject> ro = o;
  Ref<Recorder> rc = r;
  // Built from the Ref to the derived type, to show that a converted Ref empties along with the
  // others.
  Ref<Component> base = rc;
  Destroy(o);
  Destroy(o);
  EXPECT_TRUE(ro);  // alive until the end of the frame
  rt.Step(0.001f);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(base);
  // Stays true after the target has gone, which tells a Ref that lost its target from one that was
  // never set.
  EXPECT_TRUE(ro.WasSet());
  int destroys = 0;
  // The comparison adds 1 for a match and 0 otherwise, so the sum counts OnDestroy calls.
  for (auto& l : g_log) destroys += l == "a.OnDestroy";
  EXPECT_EQ(destroys, 1);
  EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* o = scene->CreateObject("A");
  auto* r = AddRecorder(o, "a");
  Ref<Recorder> rr = r;
  Destroy(r);
  rt.Step(0.001f);
  EXPECT_FALSE(rr);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(o->Alive());
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
  GameObject* p = scene->CreateObject("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalRotation(90);
  p->transform().SetLocalScale({2, 2, 1});
  GameObject* c = scene->CreateObject("C");
  c->transform().SetPosition({10, 2, 0});
  c->SetParent(p);
  Vec3 local = c->transform().LocalPosition();
  EXPECT_NEAR(local.x, 1.0f, 1e-5f);  // (0, 2) world offset, rotated back by -90 and halved
  EXPECT_NEAR(local.y, 0.0f, 1e-5f);
  // The way back from the local value: (1, 0) scaled by 2 is (2, 0), rotated by 90 degrees is (0,
  // 2), and moved by the parent's (10, 0) is (10, 2), where the child started.
  Vec3 world = c->transform().Position();
  EXPECT_NEAR(world.x, 10.0f, 1e-5f);
  EXPECT_NEAR(world.y, 2.0f, 1e-5f);
  EXPECT_EQ(scene->Find("P/C"), c);
  EXPECT_EQ(c->Path(), "P/C");
}

TEST_F(LifecycleTest, DeactivatingFromInsideOwnCallbackStopsCleanly) {
  struct SelfOff : Component {
    int updates = 0;
    void Update() override {
      updates++;
      gameObject().SetActive(false);
    }
  };
  auto* s = scene->CreateObject("A")->AddComponent<SelfOff>();
  // Three frames pass but one update is counted, because the object is inactive from the first one
  // on.
  rt.StepFrames(3, 0.001f);
  EXPECT_EQ(s->updates, 1);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto* after = scene->CreateObject("B")->AddComponent<UpdateOnly>();
  scene->CreateObject("A")->AddComponent<Thrower>();
  LogCapture cap;
  // Keeps the expected error out of the test output; the capture still receives it, as the check
  // below relies on.
  Log::SetConsoleEnabled(false);
  rt.Step(0.001f);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(cap.Contains("boom", LogLevel::Error));
  EXPECT_EQ(after->updates, 1);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSingleLoads) {
  GameObject* keep = scene->CreateObject("Keep");
  rt.Scenes().DontDestroyOnLoad(keep);
  Ref<GameObject> rk = keep;
  rt.Scenes().CreateScene("Other", LoadSceneMode::Single);
  EXPECT_TRUE(rk);
  EXPECT_TRUE(rk->ActiveInHierarchy());
  EXPECT_FALSE(rt.Scenes().IsLoaded("Test"));
  EXPECT_TRUE(rt.Scenes().IsLoaded("Other"));
}

TEST_F(LifecycleTest, RootMovedAwayWhileWakingDoesNotSkipTheNextRoot) {
  struct KeepMe : Component {
    // Takes its own root out of the scene while that scene's roots are being woken, so the list of
    // roots changes in the middle of the walk.
    void OnEnable() override { GetRuntime()->Scenes().DontDestroyOnLoad(GetGameObject()); }
  };
  // The objects are built detached, so nothing wakes while components are added; the callbacks
  // come once the roots are in the loaded scene.
  rt.Scenes().SetBuilder([](Scene& s, std::string&) {
    auto a = std::make_unique<GameObject>("Keep");
    a->AddComponent<KeepMe>();
    s.AddRoot(std::move(a));
    auto b = std::make_unique<GameObject>("Next");
    AddRecorder(b.get(), "next");
    s.AddRoot(std::move(b));
    return true;
  });
  g_log.clear();
  ASSERT_TRUE(rt.Scenes().LoadScene("Built", LoadSceneMode::Additive));
  // When "Keep" leaves the list, "Next" moves up from index 1 to 0. A walk that simply went on to
  // index 1 would miss it, and this log would be empty.
  EXPECT_EQ(g_log, (std::vector<std::string>{"next.Awake", "next.OnEnable"}));
  EXPECT_TRUE(rt.Scenes().PersistentScene().Find("Keep"));
}

TEST_F(LifecycleTest, SwappingTheTransformOfAnActiveObjectIsSafe) {
  struct Wide : Transform {
    int starts = 0;
    void Start() override { starts++; }
  };
  GameObject* o = scene->CreateObject("Ui");
  o->transform().SetLocalPosition({3, 4, 0});
  // Adding a component derived from Transform replaces the object's transform instead of adding a
  // second one, and the new one takes over the local position set above.
  auto* w = o->AddComponent<Wide>();
  EXPECT_EQ(&o->transform(), w);
  EXPECT_EQ(o->transform().LocalPosition(), (Vec3{3, 4, 0}));
  rt.StepFrames(2);
  EXPECT_EQ(w->starts, 1);
}
