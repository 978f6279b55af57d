// The boss health bar, its activator and the boss backdrop: the bar shown after its delay with the
// signal, bars following hits only once shown, a boss without a health to measure, the
// "Disappear" animation, and the backdrop's growth and pulse heard only by the live backdrop.
#include <cmath>
#include <memory>

#include "bosses_TestScene.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossBackgroundController.h"
#include "game/bosses/BossBackgroundLayer.h"
#include "game/bosses/BossBackgroundLayerPart.h"
#include "game/bosses/BossHealthBarActivator.h"
#include "game/bosses/BossHealthbar.h"
#include "game/bosses/BossPart.h"
#include "game/core/BossActivatedSignal.h"
#include "game/story/DelayedMaskedBar.h"
#include "game/story/MaskedBar.h"

using bosses_test::Frames;

namespace {

// Wires a hidden bar, a boss with one part and the activator by hand, and checks how health and
// the boss signal travel between them. The activator waits out its delay, shows the bar and then
// fires the signal on the bus. Once the bar is shown, a hit on the boss moves the instant bar at
// once and gives the slow bar a new target to ease towards. The backdrop tests further down fire
// the same signal themselves, to start the sideways pulse of layers that have been growing from
// the beginning.
struct HealthbarTest : bosses_test::BossScene {
  HealthbarTest() {
    bus.DeclareSignal<game::BossActivatedSignal>();
    // The handler captures this and reads bar only when the signal fires, so it can be subscribed
    // before bar is assigned below.
    signals = bus.Subscribe<game::BossActivatedSignal>([this](const game::BossActivatedSignal&) {
      ++announced;
      barShownAtSignal = bar->gameObject().ActiveSelf();
    });

    engine::GameObject* barObject = Make("BossHealthbar");
    bar = barObject->AddComponent<game::BossHealthbar>();
    instantFill = Make("Instant", barObject)->AddComponent<engine::RectTransform>();
    slowFill = Make("Slow", barObject)->AddComponent<engine::RectTransform>();
    instantFill->gameObject().SetActive(true);
    slowFill->gameObject().SetActive(true);
    auto* instant = barObject->AddComponent<game::MaskedBar>();
    instant->movableBar = instantFill;
    slow = barObject->AddComponent<game::DelayedMaskedBar>();
    slow->movableBar = slowFill;
    bar->instantBar = instant;
    bar->slowBar = slow;

    boss = MakeWith<game::Boss>("Boss");
    // These 3 and the part's 5 make up the full health of 8 against which the bars are measured.
    boss->hp = 3;
    part = MakeWith<game::BossPart>("Part", &boss->gameObject());
    part->hp = 5;
    part->gameObject().SetActive(true);
    boss->bossParts = {part};
    boss->gameObject().SetActive(true);

    activator = MakeWith<game::BossHealthBarActivator>("Activator");
    activator->healthbar = bar;
    activator->signalBus = &bus;
  }

  // The instant bar's share: its rectangle slides left by the missing share of its 100 width.
  float InstantShare() const { return (instantFill->LocalPosition().x + 100) / 100; }

  engine::SignalBus bus;
  // Declared after bus, so it is destroyed first and the subscription does not outlive its bus.
  engine::Subscription signals;
  int announced = 0;
  bool barShownAtSignal = false;
  game::BossHealthbar* bar = nullptr;
  engine::RectTransform* instantFill = nullptr;
  engine::RectTransform* slowFill = nullptr;
  game::DelayedMaskedBar* slow = nullptr;
  game::Boss* boss = nullptr;
  game::BossPart* part = nullptr;
  game::BossHealthBarActivator* activator = nullptr;
};

}  // namespace

TEST_F(HealthbarTest, TheActivatorShowsTheBarAndAnnouncesTheBossAfterItsDelay) {
  activator->delay = 3;
  activator->gameObject().SetActive(true);
  Frame();  // Start
  // The delay counts from the Start frame: after that frame and 191 more the bar is still hidden,
  // and the 192nd brings it up.
  Frame(Frames(3) - 1);
  EXPECT_FALSE(bar->gameObject().ActiveSelf());
  EXPECT_EQ(announced, 0);
  Frame();
  EXPECT_TRUE(bar->gameObject().ActiveSelf());
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(barShownAtSignal) << "the bar is up when the backdrop hears the signal";
  Frame(Frames(5));
  EXPECT_EQ(announced, 1);
}

TEST_F(HealthbarTest, WithDelayZeroTheBarAndTheSignalComeInTheFirstFrame) {
  activator->delay = 0;
  activator->gameObject().SetActive(true);
  Frame();
  EXPECT_TRUE(bar->gameObject().ActiveSelf());
  EXPECT_EQ(announced, 1);
}

TEST_F(HealthbarTest, HitsBeforeTheBarIsShownAreNotTrackedAndTheNextHitCatchesUp) {
  Frame();  // boss Start: defaultHealth 8
  boss->TakeDamage();
  boss->TakeDamage();
  EXPECT_FLOAT_EQ(InstantShare(), 1) << "hidden: nothing moved yet";
  bar->Activate();
  EXPECT_FLOAT_EQ(InstantShare(), 1);
  EXPECT_FLOAT_EQ(slow->TargetProgress(), 1);
  boss->TakeDamage();  // routed to the part: OnBossHit twice
  // Showing the bar did not read the boss's health, but this hit sets it from the health left, so
  // all three hits count at once: 8 - 3 = 5 of 8.
  EXPECT_FLOAT_EQ(InstantShare(), 5.0f / 8);
  EXPECT_FLOAT_EQ(slow->TargetProgress(), 5.0f / 8);
  EXPECT_FLOAT_EQ(slow->CurrentProgress(), 1) << "the slow bar eases, it does not jump";
  Frame(Frames(2));
  EXPECT_LT(slow->CurrentProgress(), 0.7f);
  // The slow bar closes in on 0.625 without reaching it, so after two seconds it only has to lie
  // between that and 0.7.
  EXPECT_GT(slow->CurrentProgress(), 5.0f / 8);
}

TEST_F(HealthbarTest, ABossWithoutADefaultHealthShowsBothBarsEmpty) {
  bar->Activate();
  // There is no full health to divide by, so the share has to be taken as 0 instead of the result
  // of a division by zero.
  boss->defaultHealth = 0;  // hit before its Start, or placed with no health at all
  boss->TakeDamage();
  EXPECT_FLOAT_EQ(InstantShare(), 0);
  EXPECT_FLOAT_EQ(slow->TargetProgress(), 0);
  Frame(Frames(1));
  EXPECT_FALSE(std::isnan(slow->CurrentProgress()));
  EXPECT_LT(slow->CurrentProgress(), 1);
}

TEST_F(HealthbarTest, TheDestroyedBossMakesTheBarPlayDisappear) {
  engine::Animator* animator = Animated(&bar->gameObject(), {"Shown", "Disappear"});
  bar->animator = animator;
  bar->Activate();
  Frame();
  EXPECT_EQ(animator->CurrentState(), "Shown");
  boss->Destroy();
  // No frame runs between Destroy and this check, so the animator has to change state within the
  // call itself.
  EXPECT_EQ(animator->CurrentState(), "Disappear");
}

namespace {

// A backdrop with two layers of one tiled part each, on the game's signal bus.
struct BossBackdropTest : bosses_test::BossScene {
  BossBackdropTest() { bus.DeclareSignal<game::BossActivatedSignal>(); }

  game::BossBackgroundController* Backdrop(engine::Scene* in) {
    engine::GameObject* root = in->CreateObject("Backdrop");
    // Off while the components are added and on again at the end, so that the controller and its
    // layers wake with the bus, delays and parts already set.
    root->SetActive(false);
    auto* controller = root->AddComponent<game::BossBackgroundController>();
    controller->signalBus = &bus;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* layerObject = in->CreateObject("Layer " + std::to_string(i));
      layerObject->SetParent(root, false);
      auto* layer = layerObject->AddComponent<game::BossBackgroundLayer>();
      layer->verticalSpeed = 0.5f;
      layer->stretchModifier = 0.25f;
      layer->delay = static_cast<float>(i);
      auto* sprite = layerObject->AddComponent<engine::SpriteRenderer>();
      sprite->drawMode = engine::SpriteDrawMode::Tiled;
      sprite->size = {6, 10};
      layer->layers = {layerObject->AddComponent<game::BossBackgroundLayerPart>()};
      controller->layers.emplace_back(layer);
      sprites.push_back(sprite);
    }
    root->SetActive(true);
    return controller;
  }

  engine::SignalBus bus;
  std::vector<engine::SpriteRenderer*> sprites;
};

}  // namespace

TEST_F(BossBackdropTest, LayersGrowWithoutLimitAndPulseOutOfPhaseOnceTheBossIsAnnounced) {
  Backdrop(scene);
  Frame(Frames(4));
  // Growth does not wait for the signal: 10 + 0.5 * 4 = 12 after four seconds, and 13 after six.
  // Layer 1 reaches 13 too, so its delay does not hold back its growth.
  EXPECT_FLOAT_EQ(sprites[0]->size.y, 12);
  EXPECT_FLOAT_EQ(sprites[0]->size.x, 6) << "no pulse before the announcement";

  bus.Fire<game::BossActivatedSignal>();
  Frame(Frames(2));
  EXPECT_FLOAT_EQ(sprites[1]->size.y, 13);
  // The pulse counts from the signal: after two seconds layer 0 is at sin(2), about 6.227 wide,
  // and layer 1, one second behind, is at sin(1), about 6.210.
  EXPECT_NEAR(sprites[0]->size.x, 6 + std::sin(2.0f) * 0.25f, 1e-5);
  EXPECT_NEAR(sprites[1]->size.x, 6 + std::sin(1.0f) * 0.25f, 1e-5) << "one second later in its phase";
  EXPECT_FLOAT_EQ(sprites[1]->size.y, 13) << "the pulse leaves the height alone";
}

TEST_F(BossBackdropTest, AfterAReloadOnlyTheLiveBackdropHearsTheSignal) {
  engine::Scene* first = rt.Scenes().CreateScene("Level-2 first");
  engine::Ref<game::BossBackgroundController> old = Backdrop(first);
  Frame();
  ASSERT_TRUE(rt.Scenes().UnloadScene("Level-2 first"));
  Frame();
  ASSERT_FALSE(old) << "the first level's backdrop is gone with its scene";
  // The stored sprites went with the first scene, so their pointers are dropped before the new
  // backdrop adds its own.
  sprites.clear();
  game::BossBackgroundController* live = Backdrop(scene);
  Frame();
  bus.Fire<game::BossActivatedSignal>();  // would reach a freed backdrop if the old one still listened
  EXPECT_TRUE(live->IsBossActive());
}
