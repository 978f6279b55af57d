// The ship: its starting hit points and healing cap, the after-hit immunity, the movement bounds,
// and the two input controllers (including a touch the system cancels).
#include <fmt/format.h>

#include <memory>
#include <vector>

#include "combat_TestKit.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/MaterialHolder.h"
#include "game/combat/DesktopInputController.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/IInputController.h"
#include "game/combat/InputControllerBinder.h"
#include "game/combat/MobileInputController.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerMovement.h"
#include "game/core/PlayerBaseSettings.h"

namespace combat_test {
namespace {

using game::EnemySpaceObject;
using game::Player;
using game::PlayerMovement;

// The movement code asks for its input through IInputController, so a test that writes h and v
// here fixes the exact input of the next frame, with no key or touch handling in between.
class FixedInput : public game::IInputController {
public:
  float HorizontalMovement() const override { return h; }
  float VerticalMovement() const override { return v; }
  float h = 0, v = 0;
};

class ShipTest : public CombatFixture {
protected:
  // The bindings point at the fixture's own members, so a test may change a level or a setting
  // after this and the ship still sees it. MakeShip injects from this container, so anything else
  // the ship should receive has to be bound before that call.
  ShipTest() {
    container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);
    container.Bind<game::PlayerBaseSettings>().FromInstance(&settings);
    container.Bind<game::IInputController>().FromInstance(&input);
    container.Bind<engine::Input>().FromInstance(&keys);
    container.Bind<engine::Runtime>().FromInstance(&rt);
  }

  // The ship at `pos` with a dynamic body and its polygon collider; started by one frame.
  Player* MakeShip(Vec2 pos = {}, bool withMovement = false) {
    // Make returns the object inactive. Components, fields and injection are completed first and
    // SetActive comes last, so no component wakes up half wired.
    GameObject* go = Make("Ship", pos);
    body = go->AddComponent<Rigidbody2D>();
    // The body is dynamic, so without this gravity would add to the velocity that the movement
    // tests compare.
    body->SetGravityScale(0);
    auto* collider = go->AddComponent<PolygonCollider2D>();
    ship = go->AddComponent<Player>();
    ship->polygonCollider = collider;
    container.Inject(*ship);
    if (withMovement) {
      movement = go->AddComponent<PlayerMovement>();
      movement->playerBody = body;
      movement->player = ship;
      movement->horizontalSpeed = 1;
      movement->verticalSpeed = 2;
      movement->maxDistanceX = 2;
      movement->maxDistanceY = 3;
      container.Inject(*movement);
    }
    go->SetActive(true);
    return ship;
  }

  DiContainer container;
  TestUpgrades upgrades;
  // Three starting points, a healing cap of 4 and 0.5 s of immunity; the expected numbers in the
  // tests below follow from these.
  game::PlayerBaseSettings settings{3, 4, 0.5f};
  FixedInput input;
  engine::Input keys;
  Player* ship = nullptr;
  Rigidbody2D* body = nullptr;
  PlayerMovement* movement = nullptr;
};

TEST_F(ShipTest, StartsWithDefaultHealthPlusDurabilityAndHealsOnlyUpToTheCap) {
  // Two durability levels add two points: 3 + 2 = 5, one more than the healing cap of 4.
  upgrades.levels[static_cast<size_t>(game::UpgradableItemType::LifePool)] = 2;
  MakeShip();
  Step(1);
  EXPECT_EQ(ship->GetHealth(), 5) << "the start value may exceed maxHealth";
  // Healing above the cap must do nothing at all: it neither adds a sixth point nor cuts the ship
  // back to 4.
  ship->AddHealth();
  EXPECT_EQ(ship->GetHealth(), 5);
  // Written directly to get below the cap without waiting out any immunity. The first AddHealth
  // then gives 4 and the second is refused.
  ship->hp = 3;
  ship->AddHealth();
  ship->AddHealth();
  EXPECT_EQ(ship->GetHealth(), 4);
}

TEST_F(ShipTest, TwoHitsWithinTheImmunityCostOnePoint) {
  MakeShip();
  Step(1);
  // The first hit takes 3 down to 2 and starts the immunity within the call, since no frame runs
  // before the checks.
  ship->GetHit();
  EXPECT_EQ(ship->GetHealth(), 2);
  EXPECT_FALSE(ship->CanBeHit());
  EXPECT_FALSE(ship->polygonCollider->Enabled()) << "the collider is off while immune";
  Step(10);  // 0.2 s
  ship->GetHit();
  // Both ways of hurting the ship have to respect the immunity, so each is tried inside it.
  ship->DamagePlayer();
  EXPECT_EQ(ship->GetHealth(), 2);
  // 10 + 16 frames of 0.02 s make 0.52 s, just past the 0.5 s limit.
  Step(16);  // past 0.5 s
  EXPECT_TRUE(ship->CanBeHit());
  EXPECT_TRUE(ship->polygonCollider->Enabled());
  ship->DamagePlayer();
  EXPECT_EQ(ship->GetHealth(), 1);
}

TEST_F(ShipTest, AnAbsorbedHitStillFlashes) {
  GameObject* holderObject = Make("Materials");
  auto* holder = holderObject->AddComponent<MaterialHolder>();
  holderObject->SetActive(true);
  // Must come before MakeShip, which injects the ship. The other ship tests leave the holder
  // unbound, so the ship has to manage without one.
  container.Bind<MaterialHolder>().FromInstance(holder);
  MakeShip();
  GameObject* art = Make("Art", {}, 0, &ship->gameObject());
  auto* sprite = art->AddComponent<SpriteRenderer>();
  art->SetActive(true);
  ship->spriteRenderers.push_back(sprite);
  Step(1);
  ship->GetHit();
  // After 0.2 s the sprite is back to its default material while the immunity still runs. The
  // flash is therefore shorter than the immunity, and the next flash can only come from the second
  // hit.
  Step(10);
  EXPECT_EQ(sprite->material, MaterialRef(Material::Default()));
  ship->GetHit();  // absorbed
  EXPECT_EQ(ship->GetHealth(), 2);
  EXPECT_EQ(sprite->material, MaterialRef(Material::HitFlash()));
}

TEST_F(ShipTest, TheLastPointDestroysTheShipAndItStaysImmune) {
  // Set before the ship is made, because the ship takes its starting points from here when it
  // starts.
  settings.defaultHealth = 1;
  MakeShip();
  Step(1);
  int destroyed = 0;
  auto s = ship->OnThisDestroyed.Subscribe([&] { destroyed++; });
  // No frame runs after this call, so the destroyed state, the deactivation and the single event
  // must all happen inside GetHit.
  ship->GetHit();
  EXPECT_TRUE(ship->IsDestroyed());
  EXPECT_FALSE(ship->gameObject().ActiveSelf());
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(ship->CanBeHit());
}

TEST_F(ShipTest, ThreeRammersInOneStepEachTakeTheirHitAndTheShipLosesOnePoint) {
  // The first contact switches the ship's collider off; the other two of the same physics step
  // still count for the rammers, are absorbed by the ship, and do not strike again once the
  // immunity ends.
  MakeShip();
  Step(1);
  std::vector<EnemySpaceObject*> rammers;
  // Each rammer has a radius of 0.3 and sits 0.7 from the centre, so it reaches to 0.4 and
  // overlaps the ship's outline. The closest pair is about 0.99 apart, more than the 0.6 of two
  // radii, so the rammers do not touch one another.
  const Vec2 at[] = {{0.7f, 0}, {-0.7f, 0}, {0, 0.7f}};
  for (int i = 0; i < 3; ++i) {
    // Parked at x = 20, 23 and 26, clear of the ship and of each other, until they have started.
    GameObject* go = Make(fmt::format("Rammer{}", i), {20.0f + 3 * i, 0});
    AddBody(go, Body::Dynamic, false, 0.3f);
    auto* enemy = go->AddComponent<EnemySpaceObject>();
    // With a single point, being destroyed proves that the rammer's own hit was counted.
    enemy->hp = 1;
    // A mask with one bit per layer. The ship is on layer 0, which gives 1 << 0 = 1.
    enemy->collideWith = 1 << ship->gameObject().Layer();
    go->SetActive(true);
    rammers.push_back(enemy);
  }
  Step(1);
  // All three are moved between two steps, so their contacts begin in the same physics step.
  // Moving them one step at a time would test ordinary immunity instead.
  for (size_t i = 0; i < 3; ++i) rammers[i]->transform().SetPosition(at[i]);
  Step(1);
  for (EnemySpaceObject* r : rammers) EXPECT_TRUE(r->IsDestroyed()) << r->gameObject().Name();
  EXPECT_EQ(ship->GetHealth(), 2);
  Step(40);  // past the 0.5 s immunity
  EXPECT_TRUE(ship->CanBeHit());
  EXPECT_EQ(ship->GetHealth(), 2);
}

// --- movement ---

struct MoveCase {
  // Shown in failure messages and also turned into the test's name, so it must stay unique once
  // its punctuation is replaced.
  const char* name;
  Vec2 position;
  // The velocity the ship has when the input is read; beyond the top or bottom bound it decides
  // whether pressing outward is blocked.
  Vec2 velocityBefore;
  float h, v;
  Vec2 expected;
};

class MovementTest : public ShipTest, public ::testing::WithParamInterface<MoveCase> {};

// Engine power 10, horizontal speed 1, vertical speed 2; |x| <= 2, y in [0.8 - 4.8, 3].
TEST_P(MovementTest, VelocityFollowsInputInsideTheBounds) {
  const MoveCase c = GetParam();
  MakeShip(c.position, /*withMovement=*/true);
  input.h = 0;
  input.v = 0;
  Step(1);  // starts; the ship stands still
  // The lower bound uses the fixture camera's orthographicSize of 4.8 and comes to -4, whereas the
  // upper bound is simply maxDistanceY.
  EXPECT_FLOAT_EQ(movement->MaxDistanceDown(), 0.8f - 4.8f);
  // Position and velocity are set again after the starting frame, so the measured step begins
  // exactly from the case's values.
  ship->transform().SetPosition(c.position);
  body->SetVelocity(c.velocityBefore);
  input.h = c.h;
  input.v = c.v;
  Step(1);
  EXPECT_NEAR(body->Velocity().x, c.expected.x, 1e-4f) << c.name;
  EXPECT_NEAR(body->Velocity().y, c.expected.y, 1e-4f) << c.name;
}

// Speed is input times power times axis speed: in the free case 0.5 * 10 * 1 = 5 and -0.25 * 10 *
// 2 = -5. Beyond a vertical bound, pressing outward gives 0 from a standstill but full speed if
// the ship is already heading back: at y = 3.1 with velocity -1, pressing up still gives 1 * 10 *
// 2 = 20.
INSTANTIATE_TEST_SUITE_P(
    Bounds, MovementTest,
    ::testing::Values(MoveCase{"free", {0, 0}, {0, 0}, 0.5f, -0.25f, {5, -5}},
                      MoveCase{"left of the strip, pressing left", {-2.1f, 0}, {-3, 0}, -1, 0, {0, 0}},
                      MoveCase{"left of the strip, pressing right", {-2.1f, 0}, {0, 0}, 1, 0, {10, 0}},
                      MoveCase{"right of the strip, pressing right", {2.1f, 0}, {0, 0}, 1, 0, {0, 0}},
                      MoveCase{"right of the strip, pressing left", {2.1f, 0}, {0, 0}, -1, 0, {-10, 0}},
                      MoveCase{"above the top, pressing up", {0, 3.1f}, {0, 0}, 0, 1, {0, 0}},
                      MoveCase{"above the top, already moving down", {0, 3.1f}, {0, -1}, 0, 1, {0, 20}},
                      MoveCase{"above the top, pressing down", {0, 3.1f}, {0, 0}, 0, -1, {0, -20}},
                      MoveCase{"below the bottom, pressing down", {0, -4.1f}, {0, 0}, 0, -1, {0, 0}},
                      MoveCase{"below the bottom, already moving up", {0, -4.1f}, {0, 1}, 0, -1, {0, -20}},
                      MoveCase{"below the bottom, pressing up", {0, -4.1f}, {0, 0}, 0, 1, {0, 20}},
                      MoveCase{"no input zeroes both axes", {0, 0}, {4, 4}, 0, 0, {0, 0}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, while the
      // case names hold spaces and commas. The cast keeps isalnum within its defined range for
      // negative chars.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(ShipTest, AStoppedShipIgnoresInputForGood) {
  MakeShip({0, 0}, /*withMovement=*/true);
  input.h = 1;
  Step(2);
  EXPECT_FLOAT_EQ(body->Velocity().x, 10);
  // Velocity has to drop to zero within this call. The new input afterwards shows that the
  // following frames do not write it again.
  movement->StopExecuting();
  EXPECT_EQ(body->Velocity(), Vec2(0, 0));
  input.h = -1;
  input.v = 1;
  Step(3);
  EXPECT_EQ(body->Velocity(), Vec2(0, 0));
}

// --- input controllers ---

TEST_F(ShipTest, TheDesktopControllerReadsTheTwoAxes) {
  auto desktop = container.Instantiate<game::DesktopInputController>();
  // An arrow key drives one axis and a letter key the other, so both key sets are covered.
  keys.KeyDown(engine::Key::Left);
  keys.KeyDown(engine::Key::W);
  // Ten frames of 0.1 s give the axes a full second to reach their end value; the same wait
  // follows the release. Nothing else drives the controller here, so Tick is called by hand.
  for (int i = 0; i < 10; ++i) keys.BeginFrame(0.1f);
  desktop->Tick();
  EXPECT_FLOAT_EQ(desktop->HorizontalMovement(), -1);
  EXPECT_FLOAT_EQ(desktop->VerticalMovement(), 1);
  keys.KeyUp(engine::Key::Left);
  keys.KeyUp(engine::Key::W);
  for (int i = 0; i < 10; ++i) keys.BeginFrame(0.1f);
  desktop->Tick();
  EXPECT_FLOAT_EQ(desktop->HorizontalMovement(), 0);
  EXPECT_FLOAT_EQ(desktop->VerticalMovement(), 0);
}

class TouchTest : public ShipTest {
protected:
  TouchTest() {
    // The ship must exist before it can be bound, and be bound before the controller that needs it
    // is instantiated.
    MakeShip({0, 0});
    container.Bind<Player>().FromInstance(ship);
    touch = container.Instantiate<game::MobileInputController>();
    touch->Initialize();
  }
  // World point to screen pixels for the fixture's camera: 100 px per unit, (0, 0) at (270, 480).
  static Vec2 Px(float x, float y) { return {270 + 100 * x, 480 - 100 * y}; }
  // Only the input and the controller advance. The runtime is not stepped, so the ship stays
  // wherever the test puts it and the distances remain exact.
  void Frame() {
    keys.BeginFrame(kDt);
    touch->Tick();
  }
  std::unique_ptr<game::MobileInputController> touch;
};

TEST_F(TouchTest, TheShipFollowsTheFingerKeepingTheStartingOffset) {
  keys.PointerDown(0, Px(1, 0));
  Frame();  // began: the offset (1, 0) is captured, values unchanged
  EXPECT_FLOAT_EQ(touch->HorizontalMovement(), 0);
  // The finger at (2, 1) less the offset (1, 0) gives the target (1, 1). The ship is at the
  // origin, and a distance of 1 on each axis times 1.1 gives 1.1.
  keys.PointerMove(0, Px(2, 1));
  Frame();
  EXPECT_NEAR(touch->HorizontalMovement(), 1.1f, 1e-4f);
  EXPECT_NEAR(touch->VerticalMovement(), 1.1f, 1e-4f);
  // A resting finger keeps steering until the ship restores the offset.
  ship->transform().SetPosition({0.5f, 0.5f, 0});
  Frame();
  EXPECT_NEAR(touch->HorizontalMovement(), 0.55f, 1e-4f);
  EXPECT_NEAR(touch->VerticalMovement(), 0.55f, 1e-4f);
  ship->transform().SetPosition({1, 1, 0});
  Frame();
  EXPECT_NEAR(touch->HorizontalMovement(), 0, 1e-4f);
  // The target moves to x = 4 - 1 = 3 while the ship is at 1, and 2 * 1.1 = 2.2.
  keys.PointerMove(0, Px(4, 1));
  Frame();
  EXPECT_NEAR(touch->HorizontalMovement(), 2.2f, 1e-4f) << "not clamped: speed grows with the distance";
}

TEST_F(TouchTest, LiftingOrLosingTheFingerStopsTheShipAtOnce) {
  // Both rounds use the same controller, so the second also shows that a new press works after the
  // finger was lifted.
  for (bool cancel : {false, true}) {
    keys.PointerDown(0, Px(0, 0));
    Frame();
    keys.PointerMove(0, Px(1, -1));
    Frame();
    // Makes sure the ship was being steered, as the zeros below would otherwise prove nothing.
    ASSERT_NE(touch->HorizontalMovement(), 0);
    if (cancel) keys.PointerCancel(0);
    else keys.PointerUp(0, Px(1, -1));
    Frame();
    EXPECT_EQ(touch->HorizontalMovement(), 0) << (cancel ? "cancelled" : "lifted");
    EXPECT_EQ(touch->VerticalMovement(), 0) << (cancel ? "cancelled" : "lifted");
    Frame();  // no finger: the values stay where they are
    EXPECT_EQ(touch->HorizontalMovement(), 0);
  }
}

TEST(InputControllerBinderTest, TouchOnPhonesOrWhenChosen) {
  using engine::RuntimePlatform;
  EXPECT_TRUE(game::InputControllerBinder::UsesTouch(RuntimePlatform::Android, false));
  EXPECT_FALSE(game::InputControllerBinder::UsesTouch(RuntimePlatform::Desktop, false));
  EXPECT_FALSE(game::InputControllerBinder::UsesTouch(RuntimePlatform::Editor, false));
  EXPECT_TRUE(game::InputControllerBinder::UsesTouch(RuntimePlatform::Desktop, true));

  engine::DiContainer c;
  engine::Input keys;
  c.Bind<engine::Input>().FromInstance(&keys);
  game::InputControllerBinder::Bind(c, RuntimePlatform::Desktop, false);
  // A missing binding gives a null pointer, and dynamic_cast keeps it null, so this fails for an
  // unbound interface as well as for the wrong controller.
  EXPECT_NE(dynamic_cast<game::DesktopInputController*>(c.TryResolve<game::IInputController>()), nullptr);
  EXPECT_FALSE(c.HasBinding<game::DesktopInputController>()) << "bound to its interfaces only";
}

}  // namespace
}  // namespace combat_test
