/*
 * Checks when a container calls the hooks of its objects: Initialize at Start, Tick and LateTick
 * when the container is ticked, Dispose and LateDispose at teardown, and the destructors last.
 * Objects write one line per event to Journal, whose static pointer the fixture aims at its own
 * vector. The tests then compare those lines with the expected order. Objects get hooks only
 * through the hook interfaces they are bound to, and a scene container runs just its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Installer.h"

namespace ditest {

// Objects made inside the container have no link to the test, so they log through this static
// pointer. While it is null, lines are dropped.
struct Journal {
  static inline std::vector<std::string>* lines = nullptr;
  static void Add(const std::string& line) {
    if (lines) lines->push_back(line);
  }
};

class Hooked : public engine::IInitializable,
               public engine::ITickable,
               public engine::ILateTickable,
               public engine::IDisposable,
               public engine::ILateDisposable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable, engine::ITickable, engine::ILateTickable,
                                      engine::IDisposable, engine::ILateDisposable>;
  // The body reads name_ because the parameter has already been moved from.
  explicit Hooked(std::string name) : name_(std::move(name)) { Journal::Add(name_ + ".ctor"); }
  ~Hooked() override { Journal::Add(name_ + ".dtor"); }
  void Initialize() override { Journal::Add(name_ + ".Initialize"); }
  void Tick() override { Journal::Add(name_ + ".Tick"); }
  void LateTick() override { Journal::Add(name_ + ".LateTick"); }
  void Dispose() override { Journal::Add(name_ + ".Dispose"); }
  void LateDispose() override { Journal::Add(name_ + ".LateDispose"); }

private:
  std::string name_;
};

// Inherits the Interfaces list from Hooked, so BindInterfacesTo registers it for all five hooks.
struct A : Hooked {
  A() : Hooked("A") {}
};
struct B : Hooked {
  B() : Hooked("B") {}
};
// Implements a hook but is bound only as itself: no hooks, and nobody asks for it, so never made.
struct SelfOnly : engine::IInitializable {
  SelfOnly() { Journal::Add("SelfOnly.ctor"); }
  void Initialize() override { Journal::Add("SelfOnly.Initialize"); }
};
// Lists only two hooks, so it must not appear among the Tick lines.
struct Placed : engine::IInitializable, engine::ILateDisposable {
  using Interfaces = engine::TypeList<engine::IInitializable, engine::ILateDisposable>;
  void Initialize() override { Journal::Add("Placed.Initialize"); }
  void LateDispose() override { Journal::Add("Placed.LateDispose"); }
};

class DiContainerLifecycle : public ::testing::Test {
protected:
  void SetUp() override { Journal::lines = &lines; }
  // The vector dies with the fixture, so the pointer must not be left aimed at it.
  void TearDown() override { Journal::lines = nullptr; }
  std::vector<std::string> lines;
};

TEST_F(DiContainerLifecycle, HooksRunInBindingOrderAndObjectsDieInReverseCreationOrder) {
  Placed placed;
  {
    engine::DiContainer c;
    c.BindInterfacesAndSelfTo<A>().AsSingle();
    c.BindInterfacesTo<B>().AsSingle().NonLazy();  // eager: made before A
    c.Bind<SelfOnly>().AsSingle();
    c.BindInterfacesAndSelfTo<Placed>().FromInstance(&placed);
    // Start first makes the eager B, then A, which is needed for its hooks, and only then calls
    // Initialize in binding order. Creation order is thus B, A while hook order is A, B.
    c.Start();
    lines.push_back("--");
    c.Tick();
    c.LateTick();
    lines.push_back("--");
    // All Dispose calls finish before the first LateDispose. Both follow binding order, and the
    // destructors then run in reverse creation order, A before B.
    c.Dispose();
    // The container is destroyed after this marker, and the expected list ends with it: the
    // destructor repeats nothing once Dispose has run.
    lines.push_back("--");
  }
  const std::vector<std::string> expected = {"B.ctor",
                                             "A.ctor",
                                             "A.Initialize",
                                             "B.Initialize",
                                             "Placed.Initialize",
                                             "--",
                                             "A.Tick",
                                             "B.Tick",
                                             "A.LateTick",
                                             "B.LateTick",
                                             "--",
                                             "A.Dispose",
                                             "B.Dispose",
                                             "A.LateDispose",
                                             "B.LateDispose",
                                             "Placed.LateDispose",
                                             "A.dtor",
                                             "B.dtor",
                                             "--"};
  EXPECT_EQ(lines, expected);
}

TEST_F(DiContainerLifecycle, AnObjectReachedByTwoBindingsGetsEachHookOnce) {
  engine::DiContainer c;
  // This statement and the two after it lead to one A, with IInitializable reached twice, so a
  // hook list that kept duplicates would initialise it twice.
  c.BindInterfacesAndSelfTo<A>().AsSingle();
  c.Bind<engine::IInitializable>().To<A>().AsSingle();
  c.Bind<A>().AsSingle();
  (void)c.Resolve<A>();  // made while installing, initialised at Start all the same
  c.Start();
  c.Tick();
  // No teardown lines are expected because the container is still alive at this point.
  EXPECT_EQ(lines, (std::vector<std::string>{"A.ctor", "A.Initialize", "A.Tick"}));
}

TEST_F(DiContainerLifecycle, TickBeforeStartAndAfterDisposeDoesNothing) {
  engine::DiContainer c;
  c.BindInterfacesTo<A>().AsSingle();
  // Without Start, ticking does not even create A; its constructor would have left a line.
  c.Tick();
  c.LateTick();
  EXPECT_TRUE(lines.empty());
  c.Start();
  c.Dispose();
  // Drops the lines of Start and the first Dispose, so the last check sees only the calls after
  // them. A second Dispose is accepted, whereas a second Start is an error.
  lines.clear();
  c.Tick();
  c.LateTick();
  c.Dispose();
  EXPECT_TRUE(lines.empty());
}

struct FailingDispose : engine::IDisposable {
  using Interfaces = engine::TypeList<engine::IDisposable>;
  void Dispose() override { throw std::runtime_error("disk full"); }
};

TEST_F(DiContainerLifecycle, AThrowingTearDownHookIsLoggedAndTheRestStillRuns) {
  // Keeps the expected error off the console; LogCapture still receives it.
  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture log;
  {
    engine::DiContainer c;
    // Bound before B, so its Dispose throws first. The B lines that follow prove that teardown
    // went on.
    c.BindInterfacesTo<FailingDispose>().AsSingle();
    c.BindInterfacesTo<B>().AsSingle();
    c.Start();
  }  // destroyed without Dispose: the destructor tears down
  engine::Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains("Dispose of 'ditest::FailingDispose' failed: disk full", engine::LogLevel::Error));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"B.ctor", "B.Initialize", "B.Dispose", "B.LateDispose", "B.dtor"}));
}

struct SceneInstaller : engine::Installer {
  void InstallBindings(engine::DiContainer& c) override {
    Journal::Add("install");
    c.BindInterfacesTo<A>().AsSingle();
  }
};

TEST_F(DiContainerLifecycle, SceneContainerHooksAreItsOwn) {
  engine::DiContainer app;
  app.BindInterfacesTo<B>().AsSingle();
  app.Start();
  {
    engine::DiContainer scene(&app);
    SceneInstaller installer;
    scene.Install(installer);
    scene.Start();
    // Ticks only A: the parent's B gets no Tick from its child. B's teardown is absent from the
    // expected lines too, since app is still alive when they are compared.
    scene.Tick();
    scene.Dispose();
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"B.ctor", "B.Initialize", "install", "A.ctor", "A.Initialize",
                                             "A.Tick", "A.Dispose", "A.LateDispose", "A.dtor"}));
}

}  // namespace ditest
