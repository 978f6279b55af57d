// What becomes of passengers that leave the ship: a drifting figure of the passenger's class placed
// exactly where it sat (boarded or picked up), its drift drawn from the random source and mirrored
// for the left half of a row, the pools and their growth, and explosions for killed passengers,
// picked-up ones included.
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Random.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/ExplosionAnim.h"
#include "game/passengers/CargoExplosionSpawner.h"
#include "game/passengers/LooseCargo.h"
#include "game/passengers/LooseCargoSpawner.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

using game::LooseCargo;
using game::LooseCargoSpawner;

// A quarter of a second is exact in binary, so the frame time itself brings no rounding into the
// expected distances.
constexpr float kFrame = 0.25f;

class LooseCargoTest : public PassengerFixture {
 protected:
  LooseCargoTest() {
    game::RegisterEnemyComponents(ComponentRegistry::Default());
    firstClassFigure = MakeFigure("First Class Figure");
    economyFigure = MakeFigure("Economy Figure");
  }

  // Figures are made at height 20, away from the rows, so one that is later found on a seat must
  // have been moved there.
  LooseCargo* MakeFigure(const std::string& name) {
    GameObject* go = Make(name, {0, 20});
    return go->AddComponent<LooseCargo>();
  }

  // The controller (boarded) and the spawner, initialised in the container's order.
  void MakeSpawner(const std::vector<int>& seats) {
    // The passengers are on board before the spawner exists. It therefore has to take notice of
    // those already seated when it initialises, and of later pick-ups as they are added.
    MakeController(seats);
    container.BindInstance(controller);
    GameObject* go = Make("LooseCargoSpawner", {0, 30});
    spawner = go->AddComponent<LooseCargoSpawner>();
    // The templates are set before Initialize is called, since the pools are filled with copies of
    // them.
    spawner->firstClassTemplate = firstClassFigure;
    spawner->secondClassTemplate = economyFigure;
    container.Inject(*spawner);
    go->SetActive(true);
    spawner->Initialize();
    Step(1, kFrame);
  }

  LooseCargo* Figure(size_t i) const { return spawner->ActiveLooseCargos()[i].Get(); }

  LooseCargo* firstClassFigure = nullptr;
  LooseCargo* economyFigure = nullptr;
  LooseCargoSpawner* spawner = nullptr;
};

// The figures are made ahead of time, inactive and as children of the spawner, so losing a
// passenger normally means taking one out rather than creating it.
TEST_F(LooseCargoTest, PoolsOfTenAndTwentyAreParkedUnderTheSpawner) {
  settings.defaultCargoCount = 1;
  MakeSpawner({3});
  ASSERT_NE(spawner->FirstClassPool(), nullptr);
  EXPECT_EQ(spawner->FirstClassPool()->PooledObjects().size(), 10u);
  EXPECT_EQ(spawner->SecondClassPool()->PooledObjects().size(), 20u);
  for (const auto& entry : spawner->SecondClassPool()->PooledObjects()) {
    EXPECT_EQ(entry.InstancedObject()->transform().Parent(), &spawner->transform());
    EXPECT_FALSE(entry.InstancedObject()->gameObject().ActiveSelf());
  }
}

TEST_F(LooseCargoTest, AFirstClassPassengerBecomesAFirstClassFigureWhereItSat) {
  settings.defaultCargoCount = 3;
  MakeSpawner({3});  // seats 0, 1 economy, seat 2 first class
  const Vec3 sat = Seat(0, 2)->transform().Position();
  // Hitting seat 1 kills an economy passenger and loses the first-class one on seat 2. Only the
  // lost one becomes a figure, so the single figure must be of the first-class kind.
  Seat(0, 1)->GetHit();
  ASSERT_EQ(spawner->ActiveLooseCargos().size(), 1u) << "the killed one explodes, only the lost one drifts";
  LooseCargo* figure = Figure(0);
  EXPECT_EQ(figure->gameObject().Name(), "First Class Figure");
  EXPECT_TRUE(figure->gameObject().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(figure->transform().Position().x, sat.x);
  EXPECT_FLOAT_EQ(figure->transform().Position().y, sat.y);
  // The vertical speed is a draw times a negative maximum, less 1, so a figure sinks at 1 or more
  // per second even when the draw is 0.
  EXPECT_LE(figure->CurrentVelocityY(), -1.0f);
  EXPECT_GE(figure->CurrentVelocityY(), -6.0f);

  const Vec3 before = figure->transform().Position();
  const float spinBefore = figure->transform().LocalEulerAngles().z;
  Step(2, kFrame);
  // Two frames of 0.25 s move the figure by half its velocity. The angle below grows by the full
  // rotation twice, because the spin is not scaled by the frame time; a change of frame rate
  // changes the spin but not the drift.
  EXPECT_NEAR(figure->transform().Position().y, before.y + 2 * kFrame * figure->CurrentVelocityY(), 1e-4f);
  EXPECT_NEAR(figure->transform().Position().x, before.x + 2 * kFrame * figure->CurrentVelocityX(), 1e-4f);
  EXPECT_NEAR(figure->transform().LocalEulerAngles().z, spinBefore + 2 * figure->CurrentEulerRotation().z, 1e-4f)
      << "the spin is per frame, not per second";
}

// One passenger boarded and two were picked up into seats 1 and 2. Hitting seat 0 loses both, and
// two figures show that the spawner also follows passengers seated after it was initialised.
TEST_F(LooseCargoTest, APassengerSeatedByAPickUpAndLostStillLeavesAFigure) {
  settings.defaultCargoCount = 1;
  MakeSpawner({3});
  controller->TryAddCargo();
  controller->TryAddCargo();
  Seat(0, 0)->GetHit();
  EXPECT_EQ(spawner->ActiveLooseCargos().size(), 2u);
}

TEST_F(LooseCargoTest, APoolThatRunsOutGrows) {
  // Nobody boards and 23 are picked up into a row of 25, so the last seat stays free and all of
  // them are economy. The hit kills one and loses 22, two more than the pool of 20 holds. The pool
  // ends at exactly 22, so it grows by what is needed and by no more.
  settings.defaultCargoCount = 0;
  MakeSpawner({25});
  for (int i = 0; i < 23; ++i) controller->TryAddCargo();  // economy seats 0..22
  Seat(0, 0)->GetHit();
  EXPECT_EQ(spawner->ActiveLooseCargos().size(), 22u);
  EXPECT_EQ(spawner->SecondClassPool()->PooledObjects().size(), 22u);
  for (const auto& f : spawner->ActiveLooseCargos()) EXPECT_TRUE(f && f->gameObject().ActiveSelf());
}

// The drift from four draws r1..r4, mirrored by the side of the row the passenger sat on.
struct DriftCase {
  // Only the sign of localX matters: it decides to which side the figure drifts.
  const char* name;
  float localX;  // of the passenger in its row
};

void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

class DriftTest : public LooseCargoTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(DriftTest, DrawsTheDriftAndMirrorsItForTheLeftOfTheRow) {
  const DriftCase& c = GetParam();
  settings.defaultCargoCount = 1;
  MakeController({1});
  Cargo* cargo = Seat(0, 0);
  // The passenger is moved by hand after boarding, so the side of the row does not depend on where
  // the fixture puts its seats.
  cargo->transform().SetLocalPosition({c.localX, -0.5f, 0});
  GameObject* go = Make("Figure");
  auto* figure = go->AddComponent<LooseCargo>();
  figure->initialMaxVelocityX = 4;
  figure->initialMaxVelocityY = -2;
  figure->maxRotation = 10;

  // Two generators with the same seed give the same numbers. The figure uses up one, and the other
  // replays the draws for the expected values.
  Random draws(7), expected(7);
  figure->Activate(*cargo, draws);
  // The order of the draws is part of what is tested: horizontal speed, vertical speed, amount of
  // spin, direction of spin. Drawing in another order would give other values from the same seed.
  // The declarations are evaluated from left to right, so r1 is the first draw.
  const float r1 = expected.Value(), r2 = expected.Value(), r3 = expected.Value(), r4 = expected.Value();
  const float vx = r1 * 4;
  // Only a position below zero is mirrored; the centre, at exactly 0, drifts like the right side.
  EXPECT_FLOAT_EQ(figure->CurrentVelocityX(), c.localX < 0 ? -vx : vx);
  // With a maximum of -2 the speed lies between -1 and -3.
  EXPECT_FLOAT_EQ(figure->CurrentVelocityY(), r2 * -2 - 1);
  EXPECT_FLOAT_EQ(figure->CurrentEulerRotation().z, r4 < 0.5f ? -r3 * 10 : r3 * 10);
  EXPECT_EQ(figure->CurrentEulerRotation().x, 0);
  EXPECT_TRUE(go->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, DriftTest,
                         ::testing::Values(DriftCase{"Left", -0.5f}, DriftCase{"Centre", 0.0f},
                                           DriftCase{"Right", 0.5f}),
                         [](const ::testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.name); });

// --- explosions ---

TEST_F(LooseCargoTest, KilledPassengersExplodeAlsoWhenTheyWerePickedUp) {
  // Two passengers board rows {3, 3}, one in each, so both rows have 2 free seats and the first
  // pick-up goes to row 0.
  settings.defaultCargoCount = 2;
  MakeController({3, 3});
  container.BindInstance(controller);
  GameObject* blast = Make("Blast");
  blast->AddComponent<game::ExplosionAnim>();
  GameObject* go = Make("CargoExplosionSpawner");
  auto* explosions = go->AddComponent<game::CargoExplosionSpawner>();
  explosions->explosionTemplate = blast->GetComponent<game::ExplosionAnim>();
  container.Inject(*explosions);
  go->SetActive(true);
  Step(1, kFrame);
  ASSERT_NE(explosions->Pool(), nullptr);
  EXPECT_EQ(explosions->Pool()->PooledObjects().size(), 3u);

  // Pool entries exist from the start, so blasts are counted by which of them are switched on, not
  // by the size of the pool.
  auto activeBlasts = [&] {
    int n = 0;
    for (const auto& e : explosions->Pool()->PooledObjects())
      n += e.InstancedObject()->gameObject().ActiveSelf() ? 1 : 0;
    return n;
  };
  // The position is read before the hit, because the seat is empty afterwards.
  const Vec3 boarded = Seat(0, 0)->transform().Position();
  controller->TryAddCargo();  // row 0, seat 1
  Seat(0, 0)->GetHit();       // kills the boarded one; the picked-up one only comes loose
  EXPECT_EQ(activeBlasts(), 1);
  const auto& first = explosions->Pool()->PooledObjects()[0];
  EXPECT_FLOAT_EQ(first.InstancedObject()->transform().Position().x, boarded.x);
  EXPECT_FLOAT_EQ(first.InstancedObject()->transform().Position().y, boarded.y);

  // Row 0 is empty again with 3 free seats against 2 in row 1, so this pick-up takes seat 0 of row
  // 0 and can be killed directly.
  controller->TryAddCargo();
  Step(1, kFrame);
  Cargo* pickedUp = Seat(0, 0);
  pickedUp->GetHit();
  // The first blast is still switched on after one frame, so the second one makes two.
  EXPECT_EQ(activeBlasts(), 2) << "a picked-up passenger explodes too";
}

}  // namespace
}  // namespace passengers_test
