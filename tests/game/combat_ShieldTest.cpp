// The shield and the protection layers: activation restarts the full time, the
// shield ends by itself, the ship's own object and the whole passenger subtree
// change layer (the ship's children do not), a duration of 0 gives no shield,
// and after the win's permanent protection an expiring shield leaves the ship
// untouchable.
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/storage/KeyValueStore.h"
#include "game/combat/InvulnerabilityController.h"
#include "game/combat/Player.h"
#include "game/combat/ShieldController.h"
#include "game/combat/ShieldGeneratorView.h"
#include "game/combat/ShieldGraphics.h"
#include "game/core/PlayerBaseSettings.h"
#include "game/core/ShieldControllerSettings.h"
#include "game/core/UpgradeControllerSettings.h"
#include "game/economy/CoinWallet.h"
#include "game/upgrades/UpgradeController.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

using game::InvulnerabilityController;
using game::Player;
using game::ShieldController;

constexpr float kFrame = 0.25f;  // a power of two keeps the sums of seconds exact
// The numbers are the test's own choice; the constructor attaches the two layer names to them.
constexpr int kVulnerable = 8, kInvulnerable = 9, kGunLayer = 3;

class ShieldTest : public PassengerFixture {
 protected:
  ShieldTest() {
    // Layer names are shared by the whole process, which is why the destructor puts the defaults
    // back for the tests that run afterwards.
    Layers::SetNames({{kVulnerable, "PlayersObjects"}, {kInvulnerable, "InvulnerablePlayer"}});
    container.Bind<game::ShieldControllerSettings>().FromInstance(&shieldSettings);

    GameObject* shipObject = &MakeShip(kVulnerable)->gameObject();
    GameObject* gun = Make("Gun", {}, kGunLayer, shipObject);
    gun->SetActive(true);
    // The bubble is on the invulnerable layer from the start and has no rigidbody of its own. What
    // changes with the shield is whether its collider is enabled.
    GameObject* bubble = Make("Bubble", {}, kInvulnerable, shipObject);
    bubbleCollider = AddBody(bubble, combat_test::Body::None, true, 0.8f);
    bubble->SetActive(true);

    settings.defaultCargoCount = 2;
    MakeController({2, 2});
    // The controller, its rows and its seats are all moved to the vulnerable layer, because
    // CargoSubtreeOn fails on a single object that is elsewhere.
    controller->gameObject().SetLayer(kVulnerable);
    for (const auto& row : controller->rows) {
      row->gameObject().SetLayer(kVulnerable);
      for (const auto& seat : row->cargoPositions) seat->gameObject().SetLayer(kVulnerable);
    }
    container.BindInstance(controller);
    // One shared instance: the test that resolves it later changes the same object the shield
    // works with, so a permanent protection set there is seen when the shield ends.
    container.Bind<InvulnerabilityController>().AsSingle();

    shield = shipObject->AddComponent<ShieldController>();
    shield->shieldCollider = bubbleCollider;
    // Injected after every binding above is in place and before the ship is switched on.
    container.Inject(*ship);
    container.Inject(*shield);
    shipObject->SetActive(true);
    Step(1,
         kFrame);  // Start: the shield begins off, the seat markers go inactive
  }
  ~ShieldTest() override { Layers::ResetToDefaults(); }

  // Every object under the passenger controller, inactive ones included, on
  // `layer`.
  bool CargoSubtreeOn(int layer) const {
    // Walks the tree with an explicit stack, starting at the controller itself, and gives up at
    // the first object on another layer.
    std::vector<const GameObject*> todo{&controller->gameObject()};
    while (!todo.empty()) {
      const GameObject* o = todo.back();
      todo.pop_back();
      if (o->Layer() != layer) return false;
      for (const auto& child : o->Children()) todo.push_back(child.get());
    }
    return true;
  }

  void ExpectProtected(bool invulnerable) {
    const int layer = invulnerable ? kInvulnerable : kVulnerable;
    EXPECT_EQ(ship->gameObject().Layer(), layer);
    EXPECT_TRUE(CargoSubtreeOn(layer));
    EXPECT_EQ(ship->gameObject().Find("Gun")->Layer(), kGunLayer) << "the ship's children keep their layers";
    // Compared with the shield's own state and not with the argument, because the ship can be
    // protected while no shield is running.
    EXPECT_EQ(bubbleCollider->Enabled(), shield->IsShieldActive());
  }

  game::ShieldControllerSettings shieldSettings{10};
  ShieldController* shield = nullptr;
  CircleCollider2D* bubbleCollider = nullptr;
};

TEST_F(ShieldTest, TheShipStartsVulnerableWithTheBubbleOff) {
  EXPECT_FALSE(shield->IsShieldActive());
  ExpectProtected(false);
  EXPECT_FALSE(Seat(0, 0)->gameObject().Parent()->Find("Seat 0")->ActiveSelf()) << "seat markers are off";
}

TEST_F(ShieldTest, ASecondPickUpRestartsTheFullDuration) {
  shield->ActivateShield();
  ExpectProtected(true);
  Step(12, kFrame);  // 3 s
  // 12 frames of 0.25 s use up 3 of the 10 seconds.
  EXPECT_FLOAT_EQ(shield->RemainingDuration(), 7.0f);
  shield->ActivateShield();
  // The second pick-up sets the time back to 10; it does not add up to 17.
  EXPECT_FLOAT_EQ(shield->RemainingDuration(), 10.0f);
  // 9.75 s into the second shield, 0.25 s remain. The first one alone would have ended at 10 s, so
  // a shield still active here proves the restart.
  Step(39, kFrame);  // 12.75 s after the first pick-up
  EXPECT_TRUE(shield->IsShieldActive());
  ExpectProtected(true);
  // The last quarter second brings the time to zero, and the shield ends in that same frame.
  Step(1, kFrame);  // 13 s
  EXPECT_FALSE(shield->IsShieldActive());
  EXPECT_LE(shield->RemainingDuration(), 0.0f);
  ExpectProtected(false);
}

TEST_F(ShieldTest, APassengerSeatedWhileShieldedKeepsItsTemplatesLayer) {
  lastTemplate->gameObject().SetLayer(kVulnerable);  // the pick-up takes row 0's last seat
  shield->ActivateShield();
  // The layer switch happens once, at activation, and is not repeated for later arrivals. The
  // newcomer keeps its template's vulnerable layer beside a neighbour who was already switched.
  controller->TryAddCargo();
  EXPECT_EQ(Seat(0, 1)->gameObject().Layer(), kVulnerable);
  EXPECT_EQ(Seat(0, 0)->gameObject().Layer(), kInvulnerable);
}

TEST_F(ShieldTest, ADurationOfZeroOrLessGivesNoShield) {
  for (int duration : {0, -3}) {
    // Changed after the shield was injected, so this relies on ActivateShield reading the duration
    // at each call.
    shieldSettings.duration = duration;
    shield->ActivateShield();
    EXPECT_FALSE(shield->IsShieldActive()) << duration;
    Step(1, kFrame);
    ExpectProtected(false);
  }
}

TEST_F(ShieldTest, AShieldEndingAfterTheWinBeganLeavesTheShipProtected) {
  // Gives the single instance that the shield was injected with.
  auto& protection = container.Resolve<InvulnerabilityController>();
  shield->ActivateShield();
  Step(4, kFrame);
  protection.MakePermanentlyInvulnerable();  // the win's fly-out begins
  // 9 s were left when the protection became permanent, so these 10 s run past the shield's end,
  // the moment at which the layers would otherwise be switched back.
  Step(40, kFrame);
  EXPECT_FALSE(shield->IsShieldActive());
  EXPECT_TRUE(protection.StaysInvulnerable());
  EXPECT_EQ(ship->gameObject().Layer(), kInvulnerable);
  EXPECT_TRUE(CargoSubtreeOn(kInvulnerable));
  shield->ActivateShield();
  // 10.25 s, enough for the second shield to run out too.
  Step(41, kFrame);
  EXPECT_EQ(ship->gameObject().Layer(), kInvulnerable) << "a later shield cannot end the protection either";
}

// --- the picture ---

class ShieldGraphicsTest : public ShieldTest {
 protected:
  ShieldGraphicsTest() {
    // The picture gets the shield by injection, so the binding has to exist before Inject below.
    container.BindInstance(shield);
    GameObject* go = Make("Shield Picture", {}, 0, &ship->gameObject());
    picture = go->AddComponent<SpriteRenderer>();
    graphics = go->AddComponent<game::ShieldGraphics>();
    graphics->spriteRenderer = picture;
    graphics->shieldGraphics = "player/shield";
    graphics->brokenShieldGraphics = "player/shield_broken";
    container.Inject(*graphics);
    go->SetActive(true);
    // One frame lets the picture start with no shield running, the state in which it must be
    // hidden.
    Step(1, kFrame);
  }

  SpriteRenderer* picture = nullptr;
  game::ShieldGraphics* graphics = nullptr;
};

struct PictureCase {
  const char* name;
  int duration;
  float elapsed;  // s since the pick-up (a multiple of the frame)
  bool shown;
  // Ignored, like alpha, when shown is false.
  const char* sprite;
  float alpha;
};

// GoogleTest finds this by its name and prints the case name; without it a failure would show the
// struct as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class ShieldPictureTest : public ShieldGraphicsTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ShieldPictureTest, FadesWithTheTimeLeftAndBreaksInTheLastSecond) {
  const PictureCase& c = GetParam();
  shieldSettings.duration = c.duration;
  shield->ActivateShield();
  // Every elapsed time is a multiple of the frame, so the division is exact and the cast loses
  // nothing: 9.25 / 0.25 = 37 steps.
  Step(static_cast<int>(c.elapsed / kFrame), kFrame);
  EXPECT_EQ(picture->Enabled(), c.shown);
  if (!c.shown) return;
  EXPECT_EQ(picture->sprite.Name(), c.sprite);
  EXPECT_NEAR(picture->color.a, c.alpha, 1e-5f);
  EXPECT_EQ(picture->color.r, 1.0f);
}

// For a duration of 10 the alphas fit 0.3 plus a tenth of the seconds left, capped at 1: 5 s give
// 0.8, 1 s gives 0.4 and 0.75 s give 0.375. With exactly one second left the whole shield still
// shows; the broken one appears only below that.
INSTANTIATE_TEST_SUITE_P(
    Table, ShieldPictureTest,
    ::testing::Values(PictureCase{"JustPickedUp", 10, 0.25f, true, "player/shield", 1.0f},
                      PictureCase{"HalfWay", 10, 5.0f, true, "player/shield", 0.8f},
                      PictureCase{"OneSecondLeft", 10, 9.0f, true, "player/shield", 0.4f},
                      PictureCase{"ThreeQuartersLeft", 10, 9.25f, true, "player/shield_broken", 0.375f},
                      PictureCase{"RunOut", 10, 10.0f, false, "", 0.0f},
                      PictureCase{"NoDuration", 0, 0.25f, false, "", 0.0f},
                      PictureCase{"NegativeDuration", -2, 0.25f, false, "", 0.0f}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(ShieldGraphicsTest, WithZeroPointEightSecondsLeftTheBrokenShieldShowsAtAlphaPointThreeEight) {
  shield->ActivateShield();
  // 9.2 s in frames of 0.2 s: not exact in binary, so compare with a tolerance.
  Step(46, 0.2f);
  // Checks the premise first: the expected alpha, 0.3 + 0.08 = 0.38, is only right if the summed
  // frames really leave about 0.8 s.
  ASSERT_NEAR(shield->RemainingDuration(), 0.8f, 1e-3f);
  EXPECT_EQ(picture->sprite.Name(), "player/shield_broken");
  EXPECT_NEAR(picture->color.a, 0.38f, 1e-3f);
}

TEST_F(ShieldGraphicsTest, HiddenAtStart) { EXPECT_FALSE(picture->Enabled()); }

// --- the generators ---

TEST(ShieldGeneratorViewTest, LightsOneGeneratorPerSavedPowerUpLevel) {
  Runtime rt;
  Scene* scene = rt.Scenes().CreateScene("generators");
  // None, some and all of the five generators. Each round builds its own store, wallet and
  // container, so no level carries over from the round before.
  for (int level : {0, 2, 5}) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
    store->SetInt("PowerupSpawnRate", level);
    store->SetInt("Cargo", 4);  // another kind's level changes nothing
    game::UpgradeControllerSettings upgradeSettings;
    // The maxima equal the highest levels saved above, so no saved level lies over its limit.
    upgradeSettings.powerupSpawnRate.maxUpgrade = 5;
    upgradeSettings.cargos.maxUpgrade = 4;
    game::CoinWallet wallet(*store);
    game::UpgradeController upgrades(upgradeSettings, wallet, *store);
    // Runs after the levels were written to the store, so that they are there to be read.
    upgrades.Initialize();
    DiContainer container;
    container.BindInstance(&upgrades);

    GameObject* root = scene->CreateObject("Generators " + std::to_string(level));
    // Kept inactive until the generator list is filled and the view injected; the frame after
    // activation lets it start.
    root->SetActive(false);
    auto* view = root->AddComponent<game::ShieldGeneratorView>();
    for (int i = 0; i < 5; ++i) {
      GameObject* g = scene->CreateObject("Generator " + std::to_string(i));
      g->SetParent(root, false);
      view->shieldGeneratorGraphics.emplace_back(g);
    }
    container.Inject(*view);
    root->SetActive(true);
    rt.Step(0.02f);
    // Generators light from the front of the list: level 2 lights 0 and 1 and leaves 2, 3 and 4
    // dark.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(view->shieldGeneratorGraphics[static_cast<size_t>(i)]->ActiveSelf(), i < level)
          << "level " << level << ", generator " << i;
  }
}

}  // namespace
}  // namespace passengers_test
