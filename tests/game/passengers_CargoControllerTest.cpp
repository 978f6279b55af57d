// The passenger rows: where boarding and pick-ups seat passengers and which
// template each copies, the chain of losses behind a killed passenger and the
// order of the removals, the ship's destruction, and a passenger that is hit
// again (or hit after it came loose) being removed once.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/Bullet.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

using game::Bullet;

// One boarding. The number of passengers is boarding plus cargoUpgrade, so 3 with an upgrade of 4
// gives 7. The two result lists have one number per row, in row order.
struct SeatingCase {
  const char* name;
  std::vector<int> seats;  // seats per row
  int boarding;            // defaultCargoCount (upgrade 0)
  int cargoUpgrade;
  std::vector<int> counts;      // passengers per row after boarding
  std::vector<int> firstClass;  // first-class passengers per row after boarding
};

// GoogleTest finds this function by the type of its argument and prints the name of the case
// instead of its raw bytes.
void PrintTo(const SeatingCase& c, std::ostream* os) { *os << c.name; }

class SeatingTest : public PassengerFixture, public ::testing::WithParamInterface<SeatingCase> {};

TEST_P(SeatingTest, BoardingFillsTheEmptiestRowFirstAndTheLastSeatIsFirstClass) {
  const SeatingCase& c = GetParam();
  settings.defaultCargoCount = c.boarding;
  upgrades.levels[static_cast<size_t>(game::UpgradableItemType::Cargo)] = c.cargoUpgrade;
  int added = 0;
  // The capture begins before the controller is made, because the error about full rows is logged
  // during boarding.
  LogCapture log;
  MakeController(c.seats);
  auto addedLink = controller->OnCargoAdded.Subscribe([&](Cargo*) { added++; });

  EXPECT_EQ(RowCounts(), c.counts);
  std::vector<int> firstClass;
  for (const auto& row : controller->rows) {
    int n = 0;
    for (size_t s = 0; s < row->Cargos().size(); ++s) {
      // Passengers and seats share their index: entry s of the row sits at cargoPositions[s] and
      // is a child of the row, so it moves along with it.
      Cargo* cargo = row->Cargos()[s].Get();
      ASSERT_NE(cargo, nullptr);
      n += cargo->IsFirstClass() ? 1 : 0;
      EXPECT_TRUE(cargo->gameObject().ActiveInHierarchy());
      EXPECT_EQ(cargo->transform().Parent(), &row->transform());
      const Vec3 seat = row->cargoPositions[s]->Position();
      EXPECT_FLOAT_EQ(cargo->transform().Position().x, seat.x);
      EXPECT_FLOAT_EQ(cargo->transform().Position().y, seat.y);
    }
    firstClass.push_back(n);
  }
  EXPECT_EQ(firstClass, c.firstClass);
  EXPECT_EQ(controller->CargosToInit(), c.boarding + c.cargoUpgrade);
  // This count is the boarding total minus the passengers now on board. Someone who found no seat
  // is counted too: 3 passengers for rows {1, 1} leave 2 on board and 1 counted as destroyed.
  EXPECT_EQ(controller->CargosDestroyed(), c.boarding + c.cargoUpgrade - controller->CargosLive());
  EXPECT_EQ(added, 0) << "boarding raises no OnCargoAdded";
  const bool overflow = controller->CargosLive() < c.boarding + c.cargoUpgrade;
  EXPECT_EQ(log.Contains("All rows are full", LogLevel::Error), overflow);
}

// The emptiest row is the one with the most free seats, and a tie goes to the lower index. With
// rows {2, 4} and 3 passengers, row 1 has 4 free and takes the first, has 3 free and takes the
// second, then both have 2 free and row 0 takes the third: {1, 2}. A passenger is first class only
// on the last seat of its row, so a row that is not full has none.
INSTANTIATE_TEST_SUITE_P(
    Table, SeatingTest,
    ::testing::Values(SeatingCase{"ThreeRowsOfFourAndSeven", {4, 4, 4}, 7, 0, {3, 2, 2}, {0, 0, 0}},
                      SeatingCase{"TheGameRowsAtDefault", {3, 3, 3}, 3, 0, {1, 1, 1}, {0, 0, 0}},
                      SeatingCase{"TheGameRowsFullyUpgraded", {3, 3, 3}, 3, 4, {3, 2, 2}, {1, 0, 0}},
                      SeatingCase{"UnequalRowsFillTheEmptiest", {2, 4}, 3, 0, {1, 2}, {0, 0}},
                      SeatingCase{"ARowOfOneSeatIsFirstClass", {1, 3}, 2, 0, {0, 2}, {0, 0}},
                      SeatingCase{"EveryRowFilledUp", {2, 2}, 4, 0, {2, 2}, {1, 1}},
                      SeatingCase{"MoreThanTheSeatsStopsWithAnError", {1, 1}, 3, 0, {1, 1}, {1, 1}}),
    [](const ::testing::TestParamInfo<SeatingCase>& info) { return std::string(info.param.name); });

// Boarding gives {3, 2, 2}. The first pick-up finds rows 1 and 2 tied with 2 free seats and takes
// seat 2 of row 1. The second goes to row 2, and the third finds all rows tied and fills row 0.
TEST_F(PassengerFixture, APickUpTakesTheEmptiestRowAndRaisesOnCargoAdded) {
  settings.defaultCargoCount = 7;
  MakeController({4, 4, 4});
  std::vector<Cargo*> added;
  auto link = controller->OnCargoAdded.Subscribe([&](Cargo* c) { added.push_back(c); });
  controller->TryAddCargo();
  EXPECT_EQ(RowCounts(), (std::vector<int>{3, 3, 2}));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], Seat(1, 2));
  EXPECT_FALSE(added[0]->IsFirstClass());
  controller->TryAddCargo();
  controller->TryAddCargo();  // the last free seat of row 0
  EXPECT_EQ(RowCounts(), (std::vector<int>{4, 3, 3}));
  EXPECT_TRUE(Seat(0, 3)->IsFirstClass()) << "a pick-up taking a row's last seat is first class too";
  // Ten passengers are on board, one of them on the last seat of a row, which leaves 9 in economy.
  EXPECT_EQ(controller->GetFirstClassCargoCount(), 1);
  EXPECT_EQ(controller->GetEconomyCargoCount(), 9);
  // The boarding total stays at 7 while 10 are on board, so the result is 7 - 10 = -3. Code that
  // uses this number must allow for values below zero.
  EXPECT_EQ(controller->CargosDestroyed(), -3) << "pick-ups beyond the boarding make it negative";
}

// Boarding fills both seats, so neither pick-up is seated. Each one raises the over-capacity event
// instead and adds its share of coins; OnCargoAdded stays silent, so listeners that expect a
// seated passenger are not called.
TEST_F(PassengerFixture, APickUpWithEveryRowFullCountsOverCapacity) {
  settings.defaultCargoCount = 2;
  MakeController({1, 1});
  int added = 0, over = 0;
  auto a = controller->OnCargoAdded.Subscribe([&](Cargo*) { added++; });
  auto o = controller->OnOverCapacityCargoAdded.Subscribe([&] { over++; });
  LogCapture log;
  controller->TryAddCargo();
  controller->TryAddCargo();
  EXPECT_EQ(added, 0);
  EXPECT_EQ(over, 2);
  EXPECT_EQ(controller->CoinsForCargosOverCapacity(), 2 * settings.coinsPerCargoOverCapacity);
  // During boarding the same shortage of seats is logged as an error; here it is a normal part of
  // play.
  EXPECT_EQ(log.CountErrors(), 0) << "a full ship is no error for a pick-up";
}

// --- losses ---

struct ChainCase {
  // A row that is filled completely and the seat that is hit. The events are written as "removed",
  // "lost row:seat" and "killed row:seat".
  const char* name;
  int rowSize;
  size_t hitSeat;
  std::vector<std::string> events;  // in the order raised
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public PassengerFixture, public ::testing::WithParamInterface<ChainCase> {};

// The passengers behind the hit one leave first, nearest first, and for each the removal is raised
// before its loss. The hit passenger comes last, again with its removal before its kill. Hitting
// seat 2 of 4 thus gives a removal and loss for seat 3, then a removal and kill for seat 2: 4 - 2
// = 2 removals, and seats 0 and 1 stay.
TEST_P(ChainTest, AHitLosesEveryoneBehindInSeatOrderThenReportsTheKilledOne) {
  const ChainCase& c = GetParam();
  settings.defaultCargoCount = c.rowSize;
  MakeController({c.rowSize});
  WatchPassengers();
  Seat(0, c.hitSeat)->GetHit();
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(Removals(), c.rowSize - static_cast<int>(c.hitSeat)) << "n - a removals";
  EXPECT_EQ(Row(0)->CargoCount(), static_cast<int>(c.hitSeat));
  EXPECT_EQ(controller->CargosDestroyed(), c.rowSize - static_cast<int>(c.hitSeat));
}

INSTANTIATE_TEST_SUITE_P(Table, ChainTest,
                         ::testing::Values(ChainCase{"FrontOfAFullRowOfFour",
                                                     4,
                                                     0,
                                                     {"removed", "lost 0:1", "removed", "lost 0:2", "removed",
                                                      "lost 0:3", "removed", "killed 0:0"}},
                                           ChainCase{
                                               "MiddleOfFour", 4, 2, {"removed", "lost 0:3", "removed", "killed 0:2"}},
                                           ChainCase{"LastOfARow", 4, 3, {"removed", "killed 0:3"}},
                                           ChainCase{"TheOnlyPassenger", 1, 0, {"removed", "killed 0:0"}}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(PassengerFixture, RemovedPassengersAreDeletedAtTheEndOfTheFrame) {
  settings.defaultCargoCount = 3;
  // The lines counted below are wanted in the capture, so the level is lowered for this test. It
  // is shared by the whole process and is set back to Info at the end.
  Log::SetLevel(LogLevel::Debug);
  LogCapture log;
  MakeController({3});
  // A Ref turns false once its object is deleted, which a raw pointer could not show.
  Ref<Cargo> front = Seat(0, 0), lost = Seat(0, 2);
  front->DamageCargo();
  EXPECT_TRUE(front && lost) << "still there while the frame's listeners run";
  Step(1);
  EXPECT_FALSE(front);
  EXPECT_FALSE(lost);
  int losing = 0;
  for (const auto& line : log.Lines()) losing += line.text == "LOSING CARGO" ? 1 : 0;
  // Killing seat 0 loses seats 1 and 2, and each loss writes one line. The killed passenger writes
  // none.
  EXPECT_EQ(losing, 2);
  Log::SetLevel(LogLevel::Info);
}

// The rows are emptied one after the other, and only the front passenger of each is killed; the
// others are lost as in a hit on seat 0. A second call finds the rows empty and changes nothing,
// so the count of removals stays at 6.
TEST_F(PassengerFixture, DestroyAllCargosKillsEachFrontAndLosesTheRest) {
  settings.defaultCargoCount = 6;
  MakeController({3, 3});
  WatchPassengers();
  controller->DestroyAllCargos();
  EXPECT_EQ(events, (std::vector<std::string>{"removed", "lost 0:1", "removed", "lost 0:2", "removed", "killed 0:0",
                                              "removed", "lost 1:1", "removed", "lost 1:2", "removed", "killed 1:0"}));
  EXPECT_EQ(controller->CargosLive(), 0);
  controller->DestroyAllCargos();
  EXPECT_EQ(Removals(), 6) << "empty rows have nobody left to remove";
}

TEST_F(PassengerFixture, TheShipsDestructionEmptiesTheRowsBeforeItsOwnNotifications) {
  // One point of health makes the single hit below destroy the ship.
  playerSettings.defaultHealth = 1;
  MakeShip();
  settings.defaultCargoCount = 4;
  MakeController({2, 2});
  // The ship gets the controller through injection, so the controller is bound before the ship is
  // injected, and the ship is switched on only after that.
  container.BindInstance(controller);
  container.Inject(*ship);
  ship->gameObject().SetActive(true);
  Step(1);
  WatchPassengers();
  auto destroyed = ship->OnThisDestroyed.Subscribe([this] { events.push_back("ship destroyed"); });
  ship->GetHit();
  // The ship's own event comes last, so a listener to the destruction already finds empty rows and
  // final passenger counts.
  EXPECT_EQ(events, (std::vector<std::string>{"removed", "lost 0:1", "removed", "killed 0:0", "removed", "lost 1:1",
                                              "removed", "killed 1:0", "ship destroyed"}));
  EXPECT_EQ(controller->CargosLive(), 0);
}

// The number is a balance, not a tally of losses. After the hit 1 of 3 passengers is on board,
// which gives 2; the pick-up brings it to 2 on board and the result down to 1, although two were
// really lost.
TEST_F(PassengerFixture, AfterLosingTwoAndPickingOneUpCargosDestroyedIsOne) {
  settings.defaultCargoCount = 3;
  MakeController({3, 3});  // rows of 2 and 1
  Seat(0, 0)->GetHit();    // one killed, one lost
  EXPECT_EQ(controller->CargosDestroyed(), 2);
  controller->TryAddCargo();
  EXPECT_EQ(controller->CargosDestroyed(), 1);
}

// A passenger stays in the hit model until the end of the frame it was removed
// in; whatever reaches it then must not report it again.
struct SecondHitCase {
  // Two blows within one frame. The number of removals covers both, so it shows whether the second
  // one added any.
  const char* name;
  size_t firstSeat;   // killed first
  size_t secondSeat;  // then hit, lost or damaged again in the same frame
  int how;            // 0 bullet, 1 LoseCargo, 2 DamageCargo
  int removals;
};

void PrintTo(const SecondHitCase& c, std::ostream* os) { *os << c.name; }

class SecondHitTest : public PassengerFixture, public ::testing::WithParamInterface<SecondHitCase> {};

TEST_P(SecondHitTest, APassengerIsRemovedOnlyOnce) {
  const SecondHitCase& c = GetParam();
  settings.defaultCargoCount = 3;
  MakeController({3});
  Step(1);
  // Both pointers are taken before the first hit, because the row lets go of its removed
  // passengers at once. The objects themselves live until the end of the frame, so the pointers
  // can still be used for the second blow.
  Cargo* first = Seat(0, c.firstSeat);
  Cargo* second = Seat(0, c.secondSeat);
  // The event is raised by hand with the struck object, so no bullet has to fly and collide.
  Bullet::OnBulletCollided.Raise(nullptr, &first->gameObject());
  switch (c.how) {
    case 0:
      Bullet::OnBulletCollided.Raise(nullptr, &second->gameObject());
      break;
    case 1:
      second->LoseCargo();
      break;
    default:
      second->DamageCargo();
      break;
  }
  // The first hit alone accounts for the whole number: seat 1 of 3 takes seat 2 with it and gives
  // 2, seat 0 gives 3, and seat 2 gives 1. A passenger reported twice would make it one higher.
  EXPECT_EQ(Removals(), c.removals);
  EXPECT_TRUE(second->IsRemoved());
  Step(1);
  EXPECT_EQ(controller->CargosLive(), 3 - c.removals);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondHitTest,
                         ::testing::Values(SecondHitCase{"SameBulletTwice", 1, 1, 0, 2},
                                           SecondHitCase{"BulletOnALooseOne", 0, 2, 0, 3},
                                           SecondHitCase{"LooseOneLostAgain", 0, 1, 1, 3},
                                           SecondHitCase{"KilledOneDamagedAgain", 2, 2, 2, 1}),
                         [](const ::testing::TestParamInfo<SecondHitCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace passengers_test
