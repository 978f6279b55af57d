// What happens around an enemy's death (delayed removal with an explosion, fading out) and the
// warning indicators.
#include "engine/di/DiContainer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BigExplosionSpawner.h"
#include "game/enemies/ExplosionAnimDelay.h"
#include "game/enemies/MeteorShower.h"
#include "game/enemies/MeteorShowerIndicator.h"
#include "game/enemies/OnDeathAlpha.h"
#include "game/enemies/OnDeathDestroyer.h"
#include "game/enemies/PassiveShip.h"
#include "game/enemies/RocketIndicator.h"
#include "enemies_TestScene.h"

using enemies_test::kFrame;

namespace {

// An enemy group: the destroyer on the parent, which stays active, the ship on a child.
struct OnDeathDestroyerTest : enemies_test::EnemyScene {
  // Leaves the destroyer without its spawner: each test decides whether to inject it, and
  // activates the group itself.
  OnDeathDestroyerTest() {
    auto* boom = Make("Boom")->AddComponent<game::ExplosionAnimDelay>();
    // Longer than any of these tests runs, so an explosion that was spawned is still borrowed when
    // Explosions counts it.
    boom->deactivationDelay = 5;
    spawner = spawnerObject->AddComponent<game::BigExplosionSpawner>();
    spawner->explosionTemplate = boom;
    spawnerObject->SetActive(true);
    // Bound under the base type, which is what the destroyer's dependency is resolved by.
    container.BindInstance<game::ExplosionSpawner>(spawner);
    container.Start();

    group->transform().SetPosition({3, 4, 0});
    destroyer = group->AddComponent<game::OnDeathDestroyer>();
    ship = Make("Ship", group)->AddComponent<game::PassiveShip>();
    // The ship is switched on while its parent is still off, so it comes to life together with the
    // group.
    ship->gameObject().SetActive(true);
    destroyer->spaceObject = ship;
    // Two frames of 0.25 s, which leaves one frame in which the object must still be there.
    destroyer->delayBeforeDestroying = 0.5f;
    destroyer->isExploding = true;
  }
  // Runs before the members and the scene are torn down, so the container lets go while the
  // objects bound in it still exist.
  ~OnDeathDestroyerTest() override { container.Dispose(); }

  // Counts the explosions now in use; entries that have gone back to the pool are left out.
  int Explosions() {
    int n = 0;
    for (const auto& e : spawner->Pool()->PooledObjects()) n += e.IsBorrowed();
    return n;
  }

  engine::DiContainer container;
  engine::GameObject* spawnerObject = Make("Explosions");
  game::BigExplosionSpawner* spawner = nullptr;
  engine::GameObject* group = Make("Group");
  game::OnDeathDestroyer* destroyer = nullptr;
  game::PassiveShip* ship = nullptr;
};

}  // namespace

TEST_F(OnDeathDestroyerTest, TheWholeObjectGoesForGoodWithAnExplosionAfterTheDelay) {
  container.Inject(*destroyer);
  group->SetActive(true);
  rt.Step(kFrame);
  // The reference turns empty when the object is deleted, whereas the plain group pointer would
  // dangle.
  engine::Ref<engine::GameObject> watched = group;

  ship->Destroy();
  rt.Step(kFrame);
  // 0.25 s after the death neither half has happened: the removal and the explosion come together.
  EXPECT_TRUE(watched);
  EXPECT_EQ(Explosions(), 0);
  rt.Step(kFrame);  // 0.5 s after the death
  EXPECT_FALSE(watched) << "the object is destroyed, not only switched off";
  // Stops the test on failure, since the next line reads the first pool entry.
  ASSERT_EQ(Explosions(), 1);
  EXPECT_EQ(spawner->Pool()->PooledObjects()[0].InstancedObject()->transform().Position(), (engine::Vec3{3, 4, 0}));
}

TEST_F(OnDeathDestroyerTest, WithoutExplodingOrWithoutASpawnerTheObjectIsStillRemoved) {
  struct Case {
    bool exploding;
    bool injected;
    bool warns;
  };
  // Neither case may spawn anything: the first has a spawner but does not explode, the second
  // should explode but has no spawner. Only the second is worth a warning.
  for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
    engine::GameObject* o = Make("Group");
    auto* d = o->AddComponent<game::OnDeathDestroyer>();
    auto* s = Make("Ship", o)->AddComponent<game::PassiveShip>();
    s->gameObject().SetActive(true);
    d->spaceObject = s;
    d->isExploding = c.exploding;
    if (c.injected) container.Inject(*d);
    o->SetActive(true);
    engine::Ref<engine::GameObject> watched = o;
    // A fresh capture for each case keeps one case's warning from counting in the other.
    engine::LogCapture log;
    s->Destroy();
    rt.Step(kFrame);
    EXPECT_FALSE(watched);
    EXPECT_EQ(log.Contains("should explode but no ExplosionSpawner is bound", engine::LogLevel::Warning), c.warns);
  }
  // One more frame, so that an explosion arriving late would be counted too.
  rt.Step(kFrame);
  EXPECT_EQ(Explosions(), 0);
}

TEST_F(OnDeathDestroyerTest, AnInactiveDestroyerDoesNotReact) {
  container.Inject(*destroyer);
  group->SetActive(true);
  // Only the component is disabled; its object stays active, so it is the component's own state
  // that suppresses the reaction.
  destroyer->SetEnabled(false);
  engine::Ref<engine::GameObject> watched = group;
  ship->Destroy();
  // 2 s, four times the delay, so a removal that was merely late would also show.
  rt.StepFrames(8, kFrame);
  EXPECT_TRUE(watched);
  EXPECT_EQ(Explosions(), 0);
}

namespace {
struct DeathReactionTest : enemies_test::EnemyScene {};
}  // namespace

TEST_F(DeathReactionTest, OnDeathAlphaFadesAnOpaqueSpriteOutOneSecondAfterTheDeathAndGoesOn) {
  engine::GameObject* wreck = Make("Wreck");
  auto* sprite = wreck->AddComponent<engine::SpriteRenderer>();
  // The ship is on an object of its own because its death switches that object off, and the wreck
  // has to stay active to fade.
  auto* ship = Make("Ship")->AddComponent<game::PassiveShip>();
  ship->gameObject().SetActive(true);
  auto* fade = wreck->AddComponent<game::OnDeathAlpha>();
  fade->spriteRenderer = sprite;
  fade->spaceObject = ship;
  wreck->SetActive(true);
  rt.StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(sprite->color.a, 1) << "nothing fades before the death";

  ship->Destroy();
  // Alpha falls by 1 per second, 0.25 in each frame, and the first frame after the death already
  // counts: two frames give 0.5 and four give 0.
  rt.StepFrames(2, kFrame);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  rt.StepFrames(2, kFrame);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  rt.Step(kFrame);
  EXPECT_FLOAT_EQ(sprite->color.a, -0.25f) << "there is no lower bound";
}

TEST_F(DeathReactionTest, IndicatorsShowForTheirTimeAndMeteorShowersAreLogged) {
  // The log level is global, so it is remembered here and put back once the debug message has been
  // checked.
  engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Debug);
  engine::LogCapture log;
  engine::GameObject* shower = Make("Shower");
  shower->AddComponent<game::MeteorShower>();
  shower->SetActive(true);
  // The message comes with the activation itself; no frame has run yet.
  EXPECT_TRUE(log.Contains("METEOR SHOWER", engine::LogLevel::Debug));
  engine::Log::SetLevel(level);

  engine::GameObject* warning = Make("Warning");
  warning->AddComponent<game::MeteorShowerIndicator>()->hideAfter = 0.5f;
  engine::GameObject* rocket = Make("RocketWarning");
  auto* sprite = rocket->AddComponent<engine::SpriteRenderer>();
  // Starts hidden, so the check after activation proves that the indicator switched the sprite on.
  sprite->SetEnabled(false);
  auto* rocketIndicator = rocket->AddComponent<game::RocketIndicator>();
  rocketIndicator->spriteRenderer = sprite;
  rocketIndicator->delay = 0.75f;
  warning->SetActive(true);
  rocket->SetActive(true);
  EXPECT_TRUE(sprite->Enabled());

  // After 0.5 s the meteor warning is still up although hideAfter is 0.5.
  rt.StepFrames(2, kFrame);  // the indicator's countdown begins with its start, in the first frame
  EXPECT_TRUE(warning->ActiveSelf());
  EXPECT_TRUE(sprite->Enabled());
  // At 0.75 s both run out in the same frame: the rocket's delay is counted from its activation,
  // the meteor warning's 0.5 s from the first frame.
  rt.Step(kFrame);
  EXPECT_FALSE(warning->ActiveSelf());
  EXPECT_FALSE(sprite->Enabled());
  // The meteor indicator switches off its whole object, the rocket indicator only its sprite.
  EXPECT_TRUE(rocket->ActiveSelf());

  rocket->SetActive(false);
  rocket->SetActive(true);
  EXPECT_TRUE(sprite->Enabled()) << "each activation shows the warning again";
}
