/*
 * Checks a signal bus keyed by signal type: a type must be declared before it can be fired or
 * subscribed to, and Fire calls the subscribers in the order they joined. Subscribe returns a
 * token that ends the delivery when reset, while methods attached through BindSignal have no token
 * and last as long as the bus. A bus may have a parent, and signals then travel upward but not
 * down. The last test covers how containers install, share and link their buses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/SignalBus.h"

namespace ditest {

struct LevelWonSignal {};
struct SpaceObjectDestroyed {
  int scoreForDestruction = 0;
};
// Must stay undeclared on every bus, as the error cases depend on it.
struct NeverDeclared {};

TEST(SignalBus, DeliversThePayloadToSubscribersInOrderUntilTheirTokenGoes) {
  engine::SignalBus bus;
  bus.DeclareSignal<SpaceObjectDestroyed>();
  std::vector<std::string> got;
  engine::Subscription first = bus.Subscribe<SpaceObjectDestroyed>(
      [&](const SpaceObjectDestroyed& s) { got.push_back("1:" + std::to_string(s.scoreForDestruction)); });
  engine::Subscription second = bus.Subscribe<SpaceObjectDestroyed>(
      [&](const SpaceObjectDestroyed& s) { got.push_back("2:" + std::to_string(s.scoreForDestruction)); });
  bus.Fire(SpaceObjectDestroyed{5});
  // Ends only the first subscription, so payload 7 produces "2:7" but no "1:7".
  first.Reset();
  bus.Fire(SpaceObjectDestroyed{7});
  EXPECT_EQ(got, (std::vector<std::string>{"1:5", "2:5", "2:7"}));
}

TEST(SignalBus, UnsubscribingDuringAFireSkipsSubscribersNotYetReached) {
  engine::SignalBus bus;
  bus.DeclareSignal<LevelWonSignal>();
  std::vector<std::string> got;
  // Both tokens are declared ahead of the callbacks because the first callback captures them by
  // reference, and later is assigned only afterwards.
  engine::Subscription self, later;
  self = bus.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) {
    got.push_back("self");
    // Removes the callback that is running at this moment, so the bus has to cope with a
    // subscriber list that changes during a fire.
    self.Reset();
    later.Reset();
  });
  later = bus.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) { got.push_back("later"); });
  engine::Subscription added;
  engine::Subscription adder = bus.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) {
    got.push_back("adder");
    // Limits this to one extra subscription, made during the first fire.
    if (!added.Connected())
      added = bus.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) { got.push_back("added"); });
  });
  // The first fire runs self, skips later and runs adder, whose new subscriber is not reached in
  // the same fire. The second fire then gives adder and added.
  bus.Fire<LevelWonSignal>();
  bus.Fire<LevelWonSignal>();
  EXPECT_EQ(got, (std::vector<std::string>{"self", "adder", "adder", "added"}));
}

TEST(SignalBus, UndeclaredSignalsAreLoggedErrorsNamingTheType) {
  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture log;
  engine::SignalBus bus;
  bus.DeclareSignal<LevelWonSignal>();
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* expected;
  };
  const Case cases[] = {
      {"fire", [&] { bus.Fire<NeverDeclared>(); },
       "signal 'ditest::NeverDeclared' was fired but is not declared"},
      {"subscribe", [&] { (void)bus.Subscribe<NeverDeclared>([](const NeverDeclared&) {}); },
       "signal 'ditest::NeverDeclared' was subscribed to but is not declared"},
      {"bind", [&] { bus.BindSignal<NeverDeclared>().ToMethod([](const NeverDeclared&) {}); },
       "signal 'ditest::NeverDeclared' was subscribed to"},
      {"declare twice", [&] { bus.DeclareSignal<LevelWonSignal>(); },
       "signal 'ditest::LevelWonSignal' is declared twice"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this, a line from an earlier case could satisfy the check: the text expected for
    // "bind" is the beginning of what "subscribe" logs.
    log.Clear();
    try {
      k.act();
      ADD_FAILURE() << "expected DiError";
    } catch (const engine::DiError& e) {
      EXPECT_NE(std::string(e.what()).find(k.expected), std::string::npos) << e.what();
    }
    // The same fault is both thrown and logged, so it leaves a trace even where a caller swallows
    // the exception.
    EXPECT_TRUE(log.Contains(k.expected, engine::LogLevel::Error));
  }
  engine::Log::SetConsoleEnabled(true);
  EXPECT_FALSE(bus.IsDeclared<NeverDeclared>());
}

TEST(SignalBus, BoundMethodsLiveAsLongAsTheBus) {
  int score = 0;
  // Held on the heap so the test can destroy the bus while a token for it still exists.
  auto bus = std::make_unique<engine::SignalBus>();
  bus->DeclareSignal<SpaceObjectDestroyed>();
  bus->BindSignal<SpaceObjectDestroyed>().ToMethod(
      [&](const SpaceObjectDestroyed& s) { score += s.scoreForDestruction; });
  bus->Fire(SpaceObjectDestroyed{3});
  bus->Fire(SpaceObjectDestroyed{4});
  EXPECT_EQ(score, 7);
  engine::Subscription outlives = bus->Subscribe<SpaceObjectDestroyed>([](const SpaceObjectDestroyed&) {});
  // The token must notice that its bus is gone and report itself as not connected.
  bus.reset();
  EXPECT_FALSE(outlives.Connected());
}

TEST(SignalBus, AChildBusDeliversLocallyFirstThenForwardsToDeclaringAncestors) {
  engine::SignalBus app;
  app.DeclareSignal<LevelWonSignal>();
  app.DeclareSignal<SpaceObjectDestroyed>();
  engine::SignalBus scene(&app);
  scene.DeclareSignal<LevelWonSignal>();
  std::vector<std::string> got;
  engine::Subscription s1 =
      app.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) { got.push_back("app"); });
  engine::Subscription s2 =
      scene.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) { got.push_back("scene"); });
  // not declared on the scene bus: the subscription joins the application bus
  engine::Subscription s3 = scene.Subscribe<SpaceObjectDestroyed>(
      [&](const SpaceObjectDestroyed& s) { got.push_back("score" + std::to_string(s.scoreForDestruction)); });

  scene.Fire<LevelWonSignal>();
  got.push_back("|");
  // Firing on the parent does not reach the child's subscriber, so only "app" is added.
  app.Fire<LevelWonSignal>();
  got.push_back("|");
  app.Fire(SpaceObjectDestroyed{2});
  // The scene does not declare this signal, so the fire goes to the application bus, where the
  // callback subscribed through the scene hears it once.
  scene.Fire(SpaceObjectDestroyed{3});
  EXPECT_EQ(got, (std::vector<std::string>{"scene", "app", "|", "app", "|", "score2", "score3"}));
  // The question is answered through the parents too, not just by the bus itself.
  EXPECT_TRUE(scene.IsDeclared<SpaceObjectDestroyed>());
}

TEST(SignalBus, ContainersShareTheParentsBusUnlessTheyInstallTheirOwn) {
  engine::DiContainer app;
  engine::SignalBus& appBus = app.InstallSignalBus();
  appBus.DeclareSignal<LevelWonSignal>();
  app.Start();

  engine::DiContainer menu(&app);
  menu.Start();
  // The menu container has installed no bus, so the lookup falls through to its parent.
  EXPECT_EQ(&menu.Resolve<engine::SignalBus>(), &appBus);

  engine::DiContainer game(&app);
  engine::SignalBus& gameBus = game.InstallSignalBus();
  // The second install throws and leaves the first bus in place, as the resolve below confirms.
  EXPECT_THROW(game.InstallSignalBus(), engine::DiError);
  game.Start();
  EXPECT_EQ(&game.Resolve<engine::SignalBus>(), &gameBus);
  EXPECT_EQ(gameBus.Parent(), &appBus);
  int heard = 0;
  engine::Subscription s = appBus.Subscribe<LevelWonSignal>([&](const LevelWonSignal&) { ++heard; });
  // The game bus never declared this signal; it reaches the subscriber through the parent bus that
  // InstallSignalBus linked.
  gameBus.Fire<LevelWonSignal>();
  EXPECT_EQ(heard, 1);
}

}  // namespace ditest
