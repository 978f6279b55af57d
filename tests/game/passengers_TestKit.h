#pragma once
// Scaffolding of the passenger tests: the combat test world plus a passenger
// controller with rows of chosen sizes, the two passenger templates (economy,
// and first class for the last free seat) as inactive scene objects, and a log
// of every removal the controller and the passengers report.
#include <memory>
#include <string>
#include <vector>

#include "combat_TestKit.h"
#include "engine/di/DiContainer.h"
#include "game/combat/Player.h"
#include "game/core/CargoControllerSettings.h"
#include "game/core/PlayerBaseSettings.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/CargoRow.h"
#include "game/passengers/PassengerComponents.h"

namespace passengers_test {

using namespace engine;
using combat_test::TestUpgrades;
using game::Cargo;
using game::CargoController;
using game::CargoRow;

constexpr float kSeatSpacing = 0.5f;  // world units between seats, and between rows

class PassengerFixture : public combat_test::CombatFixture {
 protected:
  PassengerFixture() {
    game::RegisterPassengerComponents(ComponentRegistry::Default());
    container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);
    container.Bind<game::CargoControllerSettings>().FromInstance(&settings);
    basicTemplate = MakeTemplate("Economy", false);
    lastTemplate = MakeTemplate("First Class", true);
  }

  Cargo* MakeTemplate(const std::string& name, bool firstClass) {
    GameObject* go = Make(name, {0, 10});
    Cargo* c = go->AddComponent<Cargo>();
    c->isFirstClass = firstClass;
    return c;  // stays inactive: only its copies fly
  }

  // The controller at the origin with one row per entry of `seats`: every row
  // object at the origin, the seats of row i in a column at x = (i - 1) *
  // spacing going down the screen, as the rows trail behind the ship; boarded
  // with settings.defaultCargoCount + the Cargo upgrade.
  CargoController* MakeController(const std::vector<int>& seats) {
    GameObject* root = Make("Cargo");
    controller = root->AddComponent<CargoController>();
    controller->basicCargoTemplate = basicTemplate;
    controller->lastCargoTemplate = lastTemplate;
    for (size_t r = 0; r < seats.size(); ++r) {
      GameObject* rowObject = Make("Row " + std::to_string(r), {}, 0, root);
      rowObject->SetActive(true);
      auto* row = rowObject->AddComponent<CargoRow>();
      for (int s = 0; s < seats[r]; ++s) {
        GameObject* seat = Make("Seat " + std::to_string(s), SeatPosition(r, s), 0, rowObject);
        seat->SetActive(true);
        row->cargoPositions.emplace_back(&seat->transform());
      }
      controller->rows.emplace_back(row);
    }
    container.Inject(*controller);
    root->SetActive(true);
    controller->Initialize();
    removedLink = controller->OnCargoRemoved.Subscribe([this] { events.push_back("removed"); });
    return controller;
  }

  static Vec2 SeatPosition(size_t row, int seat) {
    return {kSeatSpacing * (static_cast<float>(row) - 1), -kSeatSpacing * static_cast<float>(seat + 1)};
  }
  // The ship (hp from playerSettings), bound for injection; switched on by the caller.
  game::Player* MakeShip(int layer = 0) {
    GameObject* go = Make("Ship", {}, layer);
    ship = go->AddComponent<game::Player>();
    container.Bind<game::PlayerBaseSettings>().FromInstance(&playerSettings);
    container.BindInstance(ship);
    return ship;
  }

  CargoRow* Row(size_t i) const { return controller->rows[i].Get(); }
  Cargo* Seat(size_t row, size_t seat) const { return Row(row)->Cargos()[seat].Get(); }

  std::vector<int> RowCounts() const {
    std::vector<int> counts;
    for (const auto& row : controller->rows) counts.push_back(row->CargoCount());
    return counts;
  }

  // Records "lost r:s" / "killed r:s" for every passenger seated now (after the
  // controller's own handlers, so each follows the controller's "removed").
  void WatchPassengers() {
    for (size_t r = 0; r < controller->rows.size(); ++r) {
      for (size_t s = 0; s < Row(r)->Cargos().size(); ++s) {
        const std::string where = std::to_string(r) + ":" + std::to_string(s);
        watchLinks.push_back(
            Seat(r, s)->OnCargoLost.Subscribe([this, where](Cargo*) { events.push_back("lost " + where); }));
        watchLinks.push_back(
            Seat(r, s)->OnCargoDestroyed.Subscribe([this, where](Cargo*) { events.push_back("killed " + where); }));
      }
    }
  }

  int Removals() const {
    int n = 0;
    for (const auto& e : events) n += e == "removed" ? 1 : 0;
    return n;
  }

  DiContainer container;
  TestUpgrades upgrades;
  game::CargoControllerSettings settings{3, 10, 5};
  game::PlayerBaseSettings playerSettings{3, 6, 1.0f};  // 3 hp, 1 s of after-hit immunity
  game::Player* ship = nullptr;
  Cargo* basicTemplate = nullptr;
  Cargo* lastTemplate = nullptr;
  CargoController* controller = nullptr;
  std::vector<std::string> events;
  Subscription removedLink;
  std::vector<Subscription> watchLinks;
};

}  // namespace passengers_test
