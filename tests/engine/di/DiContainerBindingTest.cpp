/*
 * Checks how a dependency container turns bind statements into objects: which contracts a binding
 * answers, when and how often an object is made, who owns it and what a wiring fault reports. The
 * usual path is to bind on a fresh container, call Start, resolve or instantiate, then compare
 * addresses and counters. Helper structs receive their dependencies through Inject, which fills
 * raw pointer fields from an Injector. Foo counts its constructions and destructions in static
 * members, so the fixture zeroes them before each test. Child containers are built with a pointer
 * to their parent and fall back to it when they have no answer of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/Factory.h"

namespace ditest {

struct IFoo {
  virtual ~IFoo() = default;
  virtual int Value() const = 0;
};
struct IBar {
  virtual ~IBar() = default;
  virtual int Bar() const = 0;
};

// Two polymorphic bases: the IBar part does not sit at the object's address, so a missing pointer
// adjustment shows up as a wrong value.
struct Foo : IFoo, IBar {
  using Interfaces = engine::TypeList<IFoo, IBar>;
  // Static because the container builds the objects itself: a test can read the count even when no
  // object has been handed out yet.
  static inline int constructed = 0;
  static inline int destroyed = 0;
  Foo() { ++constructed; }
  ~Foo() override { ++destroyed; }
  int Value() const override { return value; }
  int Bar() const override { return 20; }
  int value = 10;
};

// A second IFoo whose 99 cannot be mistaken for Foo's 10, so Value alone tells which binding
// answered.
struct OtherFoo : IFoo {
  int Value() const override { return 99; }
};

struct Settings {
  int level = 0;
};

// Has one required and one optional dependency. Without a binding for Settings, TryGet leaves the
// field null, while a missing IFoo makes Get throw DiError.
struct Consumer {
  void Inject(engine::Injector& in) {
    in.Get(foo);
    in.TryGet(settings);
  }
  IFoo* foo = nullptr;
  Settings* settings = nullptr;
};

class DiContainerBinding : public ::testing::Test {
protected:
  // Static counters outlive a test, so without this reset the exact counts expected below would
  // depend on which tests ran before.
  void SetUp() override {
    Foo::constructed = 0;
    Foo::destroyed = 0;
  }
};

TEST_F(DiContainerBinding, InterfacesAndSelfAnswerEveryContractWithOneObject) {
  engine::DiContainer c;
  c.BindInterfacesAndSelfTo<Foo>().AsSingle();
  c.Start();
  Foo& self = c.Resolve<Foo>();
  IFoo& asFoo = c.Resolve<IFoo>();
  IBar& asBar = c.Resolve<IBar>();
  // The expected addresses come from casting the Foo, which applies the compiler's own base
  // offset; the container has to hand out the same adjusted pointer for each contract.
  EXPECT_EQ(&asFoo, static_cast<IFoo*>(&self));
  EXPECT_EQ(&asBar, static_cast<IBar*>(&self));
  EXPECT_EQ(asBar.Bar(), 20);
  EXPECT_EQ(asFoo.Value(), 10);
  EXPECT_EQ(Foo::constructed, 1);
}

TEST_F(DiContainerBinding, InterfacesToHidesTheClassItself) {
  engine::DiContainer c;
  c.BindInterfacesTo<Foo>().AsSingle();
  // Resolving works without Start, which this test never calls. Foo itself yields null because
  // BindInterfacesTo registers just the types listed in Foo::Interfaces.
  EXPECT_EQ(c.TryResolve<Foo>(), nullptr);
  EXPECT_EQ(c.Resolve<IBar>().Bar(), 20);
  EXPECT_EQ(c.Resolve<IFoo>().Value(), 10);
  EXPECT_EQ(Foo::constructed, 1);
}

TEST_F(DiContainerBinding, LazyBindingsWaitForTheFirstRequestEagerOnesAreMadeAtStart) {
  // The numbers are the total of constructions after each step. Lazy goes 0, 0, 1 and NonLazy goes
  // 0, 1, 1, so the bind statement itself builds nothing and repeated resolves add nothing.
  struct Case {
    bool nonLazy;
    int afterBind, afterStart, afterTwoResolves;
  };
  for (const Case& k : {Case{false, 0, 0, 1}, Case{true, 0, 1, 1}}) {
    SCOPED_TRACE(k.nonLazy ? "NonLazy" : "lazy");
    // SetUp runs once per test, not once per round, so the second round would otherwise start with
    // the first round's count.
    Foo::constructed = 0;
    engine::DiContainer c;
    auto builder = c.Bind<Foo>().AsSingle();
    // Extending a stored builder is allowed here because no other bind statement has been made on
    // the container in between.
    if (k.nonLazy) builder.NonLazy();
    EXPECT_EQ(Foo::constructed, k.afterBind);
    c.Start();
    EXPECT_EQ(Foo::constructed, k.afterStart);
    EXPECT_EQ(&c.Resolve<Foo>(), &c.Resolve<Foo>());
    EXPECT_EQ(Foo::constructed, k.afterTwoResolves);
  }
}

TEST_F(DiContainerBinding, SinglesOfOneTypeShareTheObjectUnlessTheirIdsDiffer) {
  engine::DiContainer c;
  // IFoo is bound twice, here through To and below through Foo's interface list, and both bindings
  // lead to the same single object.
  c.Bind<IFoo>().To<Foo>().AsSingle();
  c.BindInterfacesAndSelfTo<Foo>().AsSingle();
  c.Bind<Foo>().WithId("left").AsSingle();
  c.Start();
  Foo& self = c.Resolve<Foo>();
  EXPECT_EQ(&c.Resolve<IFoo>(), static_cast<IFoo*>(&self));  // not ambiguous: one object
  EXPECT_NE(&c.ResolveId<Foo>("left"), &self);
  // One object serves all the bindings without an id, and the "left" binding has a second one of
  // its own.
  EXPECT_EQ(Foo::constructed, 2);
}

TEST_F(DiContainerBinding, InstancesAreHandedOutAsTheyAreAndNeverDeleted) {
  Foo foo;
  // Differs from the default 10, so reading 7 back through IFoo proves that this very object
  // answers and not a newly built Foo.
  foo.value = 7;
  Consumer placed;  // an object owned elsewhere (a scene) is not injected by the container
  {
    // The inner scope destroys the container while foo is still alive, so the counter read
    // afterwards shows whether the container deleted an object it was only lent.
    engine::DiContainer c;
    c.BindInstance(&foo);
    c.Bind<IFoo>().To<Foo>().FromInstance(&foo).WithId("viaBase");
    c.BindInstance(&placed);
    c.Start();
    EXPECT_EQ(&c.Resolve<Foo>(), &foo);
    EXPECT_EQ(c.ResolveId<IFoo>("viaBase").Value(), 7);
    // Injecting placed could not have succeeded, since its required IFoo is bound here only under
    // an id.
    EXPECT_EQ(c.Resolve<Consumer>().foo, nullptr);
  }
  EXPECT_EQ(Foo::destroyed, 0);
}

TEST_F(DiContainerBinding, IfNotBoundKeepsWhatThisContainerAlreadyHolds) {
  // The two levels identify the winner: 1 means the earlier binding was kept, 2 means the one
  // marked IfNotBound took effect.
  Settings own{1}, fromRecord{2};
  struct Case {
    const char* name;
    bool ownInThis, ownInParent;
    int expected;
  };
  const Case cases[] = {
      {"nothing bound: the record binds", false, false, 2},
      {"own binding kept", true, false, 1},
      {"a parent's binding does not count", false, true, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::DiContainer app;
    if (k.ownInParent) app.BindInstance(&own);
    app.Start();
    engine::DiContainer c(&app);
    if (k.ownInThis) c.BindInstance(&own);
    c.BindInstance(&fromRecord).IfNotBound();
    c.Start();
    EXPECT_EQ(c.Resolve<Settings>().level, k.expected);
    // Two entries appear only in the parent case: the record's object from this container plus the
    // parent's own. When this container already holds a binding, the record's is dropped
    // altogether, so it does not show up in the list either.
    EXPECT_EQ(c.ResolveAll<Settings>().size(), k.ownInParent ? 2u : 1u);
  }
}

TEST_F(DiContainerBinding, IfNotBoundDropsOnlyTheContractsAlreadyTaken) {
  OtherFoo other;
  engine::DiContainer c;
  c.Bind<IFoo>().FromInstance(&other);
  // Foo would bind three contracts: IFoo, IBar and itself. IFoo is already taken by other, so just
  // that one is dropped and the remaining two still lead to a Foo.
  c.BindInterfacesAndSelfTo<Foo>().AsSingle().IfNotBound();
  c.Start();
  EXPECT_EQ(c.Resolve<IFoo>().Value(), 99);
  EXPECT_EQ(c.Resolve<IBar>().Bar(), 20);
  EXPECT_EQ(c.ResolveAll<IFoo>().size(), 1u);
}

struct Mover {
  int speed = 0;
};
// Both fields have the same type, so only the id passed to GetId decides which Mover each one
// receives.
struct LevelFinisher {
  void Inject(engine::Injector& in) {
    in.GetId(toCenter, "toCenterMover");
    in.GetId(outOfSpace, "outOfSpaceMover");
  }
  Mover* toCenter = nullptr;
  Mover* outOfSpace = nullptr;
};

TEST_F(DiContainerBinding, IdBindingsAnswerOnlyWithTheirId) {
  Mover center{1}, out{2};
  engine::DiContainer c;
  c.Bind<Mover>().WithId("toCenterMover").FromInstance(&center);
  // The id may come before or after the source in the chain; the two statements use one order
  // each.
  c.Bind<Mover>().FromInstance(&out).WithId("outOfSpaceMover");
  c.Bind<LevelFinisher>().AsSingle();
  c.Start();
  LevelFinisher& finisher = c.Resolve<LevelFinisher>();
  EXPECT_EQ(finisher.toCenter, &center);
  EXPECT_EQ(finisher.outOfSpace, &out);
  // A request without an id matches neither binding. It therefore counts as missing and gives
  // null, rather than being ambiguous between two movers.
  EXPECT_EQ(c.TryResolve<Mover>(), nullptr);
  EXPECT_TRUE(c.ResolveAll<Mover>().empty());
  EXPECT_TRUE(c.HasBinding<Mover>("toCenterMover"));
  EXPECT_FALSE(c.HasBinding<Mover>());
}

struct BossHealthbar {
  int id = 0;
};
struct IStoppable {
  virtual ~IStoppable() = default;
};
struct Stoppable : IStoppable {};
struct BossHealthbarActivator {
  void Inject(engine::Injector& in) { in.Get(bar); }
  BossHealthbar* bar = nullptr;
};
struct CandyBossHealthbarActivator {
  void Inject(engine::Injector& in) { in.Get(bar); }
  BossHealthbar* bar = nullptr;
};
// Asks for the same contract once singly and once as a list, so the target condition is seen to
// apply to both kinds of request.
struct LevelWonController {
  void Inject(engine::Injector& in) {
    in.Get(stoppable);
    in.GetAll(all);
  }
  IStoppable* stoppable = nullptr;
  std::vector<IStoppable*> all;
};
struct LevelLostController {
  void Inject(engine::Injector& in) { in.TryGet(stoppable); }
  // A bogus non-null value that must never be dereferenced. The test expects null afterwards,
  // which can only come from TryGet writing null on a miss instead of leaving the field alone.
  IStoppable* stoppable = reinterpret_cast<IStoppable*>(1);
};
struct NeedsStoppable {
  void Inject(engine::Injector& in) { in.Get(stoppable); }
  IStoppable* stoppable = nullptr;
};

TEST_F(DiContainerBinding, ConditionalBindingsAnswerOnlyTheirTargetAndBeatPlainOnes) {
  BossHealthbar boss{1}, candy{2};
  Stoppable a, b;
  engine::DiContainer c;
  c.BindInstance(&boss);
  c.BindInstance(&candy).WhenInjectedInto<CandyBossHealthbarActivator>();
  c.Bind<IStoppable>().FromInstance(&a).WhenInjectedInto<LevelWonController>();
  // This binding demands the id as well as the target. A plain Get in LevelWonController therefore
  // sees only a, without ambiguity, and b stays out of the plain list too.
  c.Bind<IStoppable>().FromInstance(&b).WithId("x").WhenInjectedInto<LevelWonController>();
  c.Start();

  EXPECT_EQ(c.Instantiate<BossHealthbarActivator>()->bar, &boss);
  // Both the plain and the conditional binding fit this target. The conditional one wins, so the
  // request is not treated as ambiguous.
  EXPECT_EQ(c.Instantiate<CandyBossHealthbarActivator>()->bar, &candy);
  EXPECT_EQ(&c.Resolve<BossHealthbar>(), &boss);  // no target: only the plain binding

  auto won = c.Instantiate<LevelWonController>();
  EXPECT_EQ(won->stoppable, &a);
  EXPECT_EQ(won->all, std::vector<IStoppable*>{&a});
  EXPECT_EQ(c.Instantiate<LevelLostController>()->stoppable, nullptr);
  // All the IStoppable bindings name a target, and a direct call on the container has none, so
  // even the list comes back empty.
  EXPECT_TRUE(c.ResolveAll<IStoppable>().empty());
  try {
    c.Instantiate<NeedsStoppable>();
    FAIL() << "expected DiError";
  } catch (const engine::DiError& e) {
    // The message has to name the requesting class as well as the missing contract, since the
    // contract alone would not show where the wiring is wrong.
    EXPECT_NE(std::string(e.what()).find("'ditest::IStoppable' needed by 'ditest::NeedsStoppable'"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(DiContainerBinding, ListsHoldThisContainersBindingsInOrderThenTheParents) {
  Stoppable a, b, c1, d;
  engine::DiContainer app;
  app.Bind<IStoppable>().FromInstance(&a);
  app.Bind<IStoppable>().FromInstance(&b);
  app.Start();
  engine::DiContainer scene(&app);
  scene.Bind<IStoppable>().FromInstance(&c1);
  scene.Bind<IStoppable>().FromInstance(&d);
  scene.Bind<IStoppable>().FromInstance(&c1);  // the same object twice is listed once
  scene.Start();
  // The repeated c1 keeps its first place, ahead of d; the parent's a and b follow in their own
  // bind order.
  EXPECT_EQ(scene.ResolveAll<IStoppable>(), (std::vector<IStoppable*>{&c1, &d, &a, &b}));
  EXPECT_EQ(app.ResolveAll<IStoppable>(), (std::vector<IStoppable*>{&a, &b}));
}

struct LevelPointView {
  int index = 0;
};
// A factory is requested like any other contract. Its key is the full Factory type, product and
// argument types included.
struct MapView {
  void Inject(engine::Injector& in) { in.Get(factory); }
  engine::Factory<LevelPointView, int>* factory = nullptr;
};

TEST_F(DiContainerBinding, FactoriesAreResolvableAndCallTheirFunctionEachTime) {
  std::vector<std::unique_ptr<LevelPointView>> made;  // the factory's products belong to their maker
  engine::DiContainer c;
  // The lambda returns a raw pointer into made. Each product is a separate heap object, so earlier
  // pointers stay valid when the vector grows, and made is declared before the container so that
  // it outlives the captured reference.
  c.BindFactory<LevelPointView, int>([&made](int index) {
    made.push_back(std::make_unique<LevelPointView>(LevelPointView{index}));
    return made.back().get();
  });
  c.Bind<MapView>().AsSingle();
  c.Start();
  MapView& map = c.Resolve<MapView>();
  ASSERT_NE(map.factory, nullptr);
  EXPECT_EQ(map.factory->Create(3)->index, 3);
  EXPECT_EQ(map.factory->Create(5)->index, 5);
  EXPECT_EQ(made.size(), 2u);
  using PointFactory = engine::Factory<LevelPointView, int>;
  // Injection and a direct resolve reach the same factory object; only its products are new on
  // each Create.
  EXPECT_EQ(map.factory, &c.Resolve<PointFactory>());
}

TEST_F(DiContainerBinding, FromMethodRunsOnceOnFirstRequestAndTheContainerOwnsTheResult) {
  Settings settings{4};
  int calls = 0;
  {
    engine::DiContainer c;
    c.BindInstance(&settings);
    // The function is handed the container and can resolve its own inputs. The level 4 becomes
    // Foo's value in place of the default 10, and the returned unique_ptr passes ownership to the
    // container.
    c.Bind<IFoo>().FromMethod([&calls](engine::DiContainer& from) {
      ++calls;
      auto foo = std::make_unique<Foo>();
      foo->value = from.Resolve<Settings>().level;
      return foo;
    });
    c.Start();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(c.Resolve<IFoo>().Value(), 4);
    EXPECT_EQ(&c.Resolve<IFoo>(), &c.Resolve<IFoo>());
    // Three Resolve calls have been made by now, yet the function ran once because its result is
    // kept.
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(Foo::destroyed, 1);
}

struct CycleB;
struct CycleA {
  static inline int constructed = 0;
  CycleA() { ++constructed; }
  void Inject(engine::Injector& in) { in.Get(b); }
  CycleB* b = nullptr;
};
struct CycleB {
  static inline int constructed = 0;
  CycleB() { ++constructed; }
  void Inject(engine::Injector& in) { in.Get(a); }
  CycleA* a = nullptr;
};

TEST_F(DiContainerBinding, FieldInjectionClosesACycle) {
  // The fixture resets only Foo's counters, so these two need their own reset.
  CycleA::constructed = CycleB::constructed = 0;
  engine::DiContainer c;
  c.Bind<CycleA>().AsSingle();
  c.Bind<CycleB>().AsSingle();
  c.Start();
  // Resolving CycleA constructs it and then injects it, which asks for CycleB, whose Inject asks
  // for CycleA again. This ends only because the container hands out the CycleA that is
  // constructed but still being injected. An Inject that may be part of a cycle should therefore
  // just store its pointers and not use the objects yet.
  CycleA& a = c.Resolve<CycleA>();
  ASSERT_NE(a.b, nullptr);
  EXPECT_EQ(a.b->a, &a);
  EXPECT_EQ(&c.Resolve<CycleB>(), a.b);
  EXPECT_EQ(CycleA::constructed, 1);
  EXPECT_EQ(CycleB::constructed, 1);
}

// The application/scene arrangement of the intro level: the scene's IUpgradeRetriever hides the
// application's, while the concrete application service stays reachable.
struct IUpgradeRetriever {
  virtual ~IUpgradeRetriever() = default;
  virtual const char* Name() const = 0;
};
struct UpgradeController : IUpgradeRetriever {
  using Interfaces = engine::TypeList<IUpgradeRetriever>;
  const char* Name() const override { return "app"; }
};
struct IntroLevelUpgradeController : IUpgradeRetriever {
  using Interfaces = engine::TypeList<IUpgradeRetriever>;
  const char* Name() const override { return "intro"; }
};
// Asks for a contract that the scene may hide and for a concrete class that only the application
// binds.
struct UpgradeUser {
  void Inject(engine::Injector& in) {
    in.Get(retriever);
    in.Get(controller);
  }
  IUpgradeRetriever* retriever = nullptr;
  UpgradeController* controller = nullptr;
};

TEST_F(DiContainerBinding, SceneBindingsTakePrecedenceOverTheApplicationsAndParentsNeverSeeChildren) {
  engine::DiContainer app;
  app.BindInterfacesAndSelfTo<UpgradeController>().AsSingle();
  // The id keeps this application-made user reachable through a scene, whose own plain UpgradeUser
  // binding would otherwise answer first.
  app.Bind<UpgradeUser>().WithId("appUser").AsSingle();
  app.Start();

  for (bool intro : {true, false}) {
    SCOPED_TRACE(intro ? "intro level" : "standard level");
    engine::DiContainer scene(&app);
    // Only the first round binds a retriever in the scene. In the second round the lookup falls
    // through to the application's.
    if (intro) scene.BindInterfacesAndSelfTo<IntroLevelUpgradeController>().AsSingle();
    scene.Bind<UpgradeUser>().AsSingle();
    scene.Start();
    UpgradeUser& user = scene.Resolve<UpgradeUser>();
    EXPECT_STREQ(user.retriever->Name(), intro ? "intro" : "app");
    EXPECT_EQ(user.controller, &app.Resolve<UpgradeController>());
    // made by the application container, so injected from it even when asked through the scene
    EXPECT_STREQ(scene.ResolveId<UpgradeUser>("appUser").retriever->Name(), "app");
  }
}

// A scene component: injected through a virtual Inject on the engine's base class.
struct Component {
  virtual ~Component() = default;
  // Does nothing by default, so a component without dependencies need not override it.
  virtual void Inject(engine::Injector&) {}
};
struct ShipView : Component {
  void Inject(engine::Injector& in) override { in.Get(bar); }
  BossHealthbar* bar = nullptr;
};

TEST_F(DiContainerBinding, InjectUsesTheDynamicTypeAsTarget) {
  BossHealthbar plain{1}, forShip{2};
  engine::DiContainer c;
  c.BindInstance(&plain);
  c.BindInstance(&forShip).WhenInjectedInto<ShipView>();
  c.Start();
  ShipView view;
  // The container sees only a Component reference, so it must read the run-time type to find that
  // ShipView's conditional binding applies.
  Component& asComponent = view;
  c.Inject(asComponent);
  EXPECT_EQ(view.bar, &forShip);

  BossHealthbar* viaInjector = nullptr;
  // An Injector can also be built by hand from a container and a target type, and it then makes
  // the same conditional choice.
  engine::Injector in(c, typeid(ShipView));
  in.Get(viaInjector);
  EXPECT_EQ(viaInjector, &forShip);
}

TEST_F(DiContainerBinding, InstantiateInjectsWithoutBinding) {
  engine::DiContainer c;
  c.BindInterfacesTo<Foo>().AsSingle();
  c.Start();
  // The caller owns the result. The container injects it but registers nothing, which is why the
  // later TryResolve finds no Consumer.
  std::unique_ptr<Consumer> made = c.Instantiate<Consumer>();
  EXPECT_EQ(made->foo, &c.Resolve<IFoo>());
  EXPECT_EQ(made->settings, nullptr);
  EXPECT_EQ(c.TryResolve<Consumer>(), nullptr);
}

struct SelfMade {
  virtual ~SelfMade() = default;
};

TEST_F(DiContainerBinding, WiringFaultsAreErrorsNamingTheType) {
  // Each act runs its faulty statements against the container it is given. Every string in
  // expected must occur somewhere in the error text, so the wording around them is free to change.
  struct Case {
    const char* name;
    std::function<void(engine::DiContainer&)> act;
    std::vector<std::string> expected;
  };
  Foo foo;
  OtherFoo other;
  const std::vector<Case> cases = {
      {"missing", [](engine::DiContainer& c) { (void)c.Resolve<IFoo>(); }, {"no binding for 'ditest::IFoo'"}},
      {"missing for a target",
       [](engine::DiContainer& c) { (void)c.Instantiate<Consumer>(); },
       {"no binding for 'ditest::IFoo' needed by 'ditest::Consumer'"}},
      {"missing id",
       [](engine::DiContainer& c) { (void)c.ResolveId<Mover>("toCenterMover"); },
       {"'ditest::Mover' with id \"toCenterMover\""}},
      {"ambiguous",
       [&](engine::DiContainer& c) {
         // Two different objects answer one contract. TryResolve forgives a missing binding but
         // not an ambiguous one, so it throws here too.
         c.Bind<IFoo>().FromInstance(&foo);
         c.Bind<IFoo>().FromInstance(&other);
         (void)c.TryResolve<IFoo>();
       },
       {"several bindings", "'ditest::IFoo'"}},
      {"bind after start",
       [](engine::DiContainer& c) {
         c.Start();
         c.Bind<Settings>();
       },
       {"cannot bind 'ditest::Settings' after the container has started"}},
      {"null instance",
       [](engine::DiContainer& c) { c.BindInstance<Settings>(nullptr); },
       {"binding of 'ditest::Settings'", "FromInstance was given no object"}},
      {"abstract without source",
       [](engine::DiContainer& c) {
         // Bind cannot reject the abstract type on the spot, because To or a source may still
         // follow in the same chain.
         c.Bind<IFoo>();
         c.Start();
       },
       {"'ditest::IFoo' cannot be created"}},
      {"two sources",
       [&](engine::DiContainer& c) {
         c.Bind<Foo>().FromInstance(&foo).FromMethod(
             [](engine::DiContainer&) { return std::make_unique<Foo>(); });
       },
       {"binding of 'ditest::Foo'", "two sources"}},
      {"builder used after the next bind",
       [](engine::DiContainer& c) {
         // A builder can be extended only until the next bind statement on its container. Binding
         // Mover ends that, so the late NonLazy call throws.
         auto first = c.Bind<Settings>();
         c.Bind<Mover>();
         first.NonLazy();
       },
       {"binding of 'ditest::Settings'", "after the next bind statement"}},
      {"method asks for itself",
       [](engine::DiContainer& c) {
         // Unlike the field injection cycle, there is no object to hand out until the function has
         // returned, so asking for its own type can only be reported as an error.
         c.Bind<SelfMade>().FromMethod([](engine::DiContainer& from) {
           (void)from.Resolve<SelfMade>();
           return std::make_unique<SelfMade>();
         });
         (void)c.Resolve<SelfMade>();
       },
       {"circular dependency while creating 'ditest::SelfMade'"}},
      {"method returns nothing",
       [](engine::DiContainer& c) {
         // An empty pointer is an error in its own right and is not passed on to the caller as a
         // null answer.
         c.Bind<SelfMade>().FromMethod([](engine::DiContainer&) { return std::unique_ptr<SelfMade>(); });
         (void)c.Resolve<SelfMade>();
       },
       {"FromMethod function of 'ditest::SelfMade' returned nothing"}},
      {"start twice",
       [](engine::DiContainer& c) {
         c.Start();
         c.Start();
       },
       {"Start called twice"}},
      {"resolve after dispose",
       [](engine::DiContainer& c) {
         c.Bind<Settings>();
         c.Start();
         c.Dispose();
         (void)c.Resolve<Settings>();
       },
       {"disposed"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case needs a fresh container, since one that an earlier case has started would refuse
    // further bindings.
    engine::DiContainer c;
    try {
      k.act(c);
      // Records the failure without leaving the test, so the remaining cases still run; FAIL would
      // return at once.
      ADD_FAILURE() << "expected DiError";
    } catch (const engine::DiError& e) {
      for (const std::string& part : k.expected) {
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
      }
    }
  }
}

TEST_F(DiContainerBinding, AnObjectWhoseInjectionFailedIsNeverHandedOutHalfInjected) {
  engine::DiContainer c;
  c.Bind<Consumer>().AsSingle();
  c.Start();
  // The Consumer is built, but its Inject throws because no IFoo is bound.
  EXPECT_THROW((void)c.Resolve<Consumer>(), engine::DiError);
  // The second request must fail as well, now with a message about the earlier failure. The
  // container remembers the failed creation instead of returning a Consumer whose foo is still
  // null.
  try {
    (void)c.Resolve<Consumer>();
    FAIL() << "expected DiError";
  } catch (const engine::DiError& e) {
    EXPECT_NE(std::string(e.what()).find("creating 'ditest::Consumer' failed earlier"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(c.TryResolve<Settings>(), nullptr);  // the rest of the container still answers
}

}  // namespace ditest
