// The all-time passenger records and the loss counter that feeds them: keys,
// sums, one record and one signal per passenger removed, killed or lost alike.
#include <memory>

#include "engine/di/SignalBus.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/CargoRemovedSignal.h"
#include "game/passengers/CargoDataController.h"
#include "game/passengers/LostCargoCounter.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

using game::CargoDataController;

// Initialising creates missing keys with 0 but leaves stored values alone: the 5 already there
// grow to 8 when 3 are added. Each addition is in the store at once, without a separate save.
TEST(CargoDataControllerTest, TotalsAreStoredAtOnceUnderTheirKeys) {
  std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
  store->SetInt("cargos-delivered-economy", 5);
  CargoDataController data(*store);
  data.Initialize();
  // Reading with a default of -1 tells a key that holds 0 from one that is missing.
  EXPECT_EQ(store->GetInt("cargos-destroyed", -1), 0) << "initialising creates the keys";
  EXPECT_EQ(store->GetInt("cargos-delivered-first-class", -1), 0);
  data.AddCargoDestroyed();
  data.AddCargoDestroyed();
  data.AddCargosDeliveredEconomy(3);
  data.AddCargosDeliveredFirstClass(2);
  EXPECT_EQ(store->GetInt("cargos-destroyed", -1), 2);
  EXPECT_EQ(store->GetInt("cargos-delivered-economy", -1), 8);
  EXPECT_EQ(store->GetInt("cargos-delivered-first-class", -1), 2);
  EXPECT_EQ(data.CargosDelivered(), 10) << "economy plus first class";

  // A second controller on the same store has only the stored values to go by, so it shows that no
  // total lives in memory alone.
  CargoDataController again(*store);  // the next run
  again.Initialize();
  EXPECT_EQ(again.CargosDestroyed(), 2);
  EXPECT_EQ(again.CragosDeliveredEconomy(), 8);
  EXPECT_EQ(again.CargosDeliveredFirstClass(), 2);
}

class LostCargoCounterTest : public PassengerFixture {
 protected:
  LostCargoCounterTest() {
    // The signal is declared on the bus before anything subscribes to it or fires it.
    bus.DeclareSignal<game::CargoRemovedSignal>();
    signalLink = bus.Subscribe<game::CargoRemovedSignal>([this](const game::CargoRemovedSignal&) { signals++; });
    data.Initialize();
    container.BindInterfacesAndSelfTo<CargoDataController>().FromInstance(&data);
    container.Bind<SignalBus>().FromInstance(&bus);
  }

  // The store comes before data, which is built from a reference to it; members are initialised in
  // the order they are declared.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
  CargoDataController data{*store};
  SignalBus bus;
  Subscription signalLink;
  int signals = 0;
};

TEST_F(LostCargoCounterTest, EveryRemovalIsOneSignalAndOneDestroyedRecord) {
  settings.defaultCargoCount = 4;
  MakeController({4});
  container.BindInstance(controller);
  GameObject* go = Make("LostCargoCounter");
  auto* counter = go->AddComponent<game::LostCargoCounter>();
  // The counter is injected before it is switched on, and one frame runs before the hit so that it
  // is listening by then.
  container.Inject(*counter);
  go->SetActive(true);
  Step(1);

  Log::SetLevel(LogLevel::Debug);
  LogCapture log;
  // In a full row of 4, hitting seat 1 also loses seats 2 and 3. Three removals must give three
  // signals, three records and three log lines, with no difference between killed and lost.
  Seat(0, 1)->GetHit();  // one killed, two lost
  Log::SetLevel(LogLevel::Info);
  EXPECT_EQ(signals, 3);
  EXPECT_EQ(store->GetInt("cargos-destroyed", -1), 3);
  int lines = 0;
  for (const auto& line : log.Lines()) lines += line.text == "Cargo data controller: game::CargoDataController" ? 1 : 0;
  EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace passengers_test
