// The in-level HUD in the game scene: what it shows at start and three frames later, the coin
// count and its floating texts (first display silent, losses first, 0 silent), the hit-point
// icons, and the shield image (empty for a shield without duration).
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/GameSceneTestKit.h"

namespace levelend_test {
namespace {

using HudTest = GameSceneFixture;

// Every floating text that appears during `frames` frames, in order.
std::vector<std::string> FloatingTexts(gametest::GameTestWorld& world, game::CoinFlowVisualizer& flow, int frames) {
  std::vector<std::string> out;
  std::vector<const engine::Text*> onScreen;
  for (int f = 0; f < frames; ++f) {
    world.Step();
    std::vector<const engine::Text*> now;
    for (const auto& entry : flow.CoinViewPool()->PooledObjects()) {
      const engine::Text* t = entry.InstancedObject();
      if (!t || !t->gameObject().ActiveSelf()) continue;
      now.push_back(t);
      if (std::find(onScreen.begin(), onScreen.end(), t) == onScreen.end()) out.push_back(t->GetText());
    }
    onScreen = now;
  }
  return out;
}

std::vector<bool> Icons(const game::PlayerUI& hud) {
  std::vector<bool> shown;
  for (const auto& icon : hud.healthParts) shown.push_back(icon->ActiveSelf());
  return shown;
}

TEST_F(HudTest, TheCoinCountShowsAtOnceTheHealthThreeFramesLater) {
  const engine::LogLevel before = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Debug);
  engine::LogCapture log;
  StartLoading();
  ASSERT_TRUE(world.StepUntil([&] { return hud != nullptr && hud->LastAmountOfCoins() != -1; }));
  // One economy fare (10) and one first-class fare (25), no coins yet.
  EXPECT_EQ(goldText->GetText(), "35");
  EXPECT_FALSE(log.Contains("PLAYER HEALTH"));
  world.Step(2);
  EXPECT_FALSE(log.Contains("PLAYER HEALTH"));
  world.Step();
  EXPECT_TRUE(log.Contains("PLAYER HEALTH 3", engine::LogLevel::Debug));
  EXPECT_TRUE(log.Contains("Updating healthbar", engine::LogLevel::Warning));
  EXPECT_EQ(Icons(*hud), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_EQ(shieldImage->FillAmount(), 0);
  EXPECT_TRUE(flow->PendingVisualizations().empty()) << "the first display and an unchanged count float nothing";
  engine::Log::SetLevel(before);
}

TEST_F(HudTest, EachChangeOfTheCoinsFloatsLossesFirstAndZeroNothing) {
  // A passenger picked up with every seat taken pays nothing here: a change of 0 coins.
  world.settings->playerSettings.CargoSettings.coinsPerCargoOverCapacity = 0;
  Start();
  flow->viewDelay = 1;
  world.Step(30);  // half of the delay has passed
  CollectCoins(1);
  LosePassenger();  // the first-class passenger: -25 goes before the +1 still waiting
  EXPECT_EQ(goldText->GetText(), "11");
  EXPECT_EQ(flow->PendingVisualizations(), (std::deque<int>{-25, 1}));
  EXPECT_EQ(FloatingTexts(world, *flow, 100), (std::vector<std::string>{"-25", "+1"}));

  cargo->TryAddCargo();  // the free seat is the row's last: first class again, +25
  cargo->TryAddCargo();  // the row is full: over capacity, the count stays
  EXPECT_EQ(goldText->GetText(), "36");
  EXPECT_EQ(flow->PendingVisualizations(), (std::deque<int>{25})) << "an over-capacity pick-up floats nothing";
}

TEST_F(HudTest, TheIconsFollowTheHitPoints) {
  Start();
  engine::LogCapture log;
  ship->TakeDamage();
  EXPECT_TRUE(log.Contains("Updating healthbar", engine::LogLevel::Warning));
  EXPECT_EQ(Icons(*hud), (std::vector<bool>{true, true, false, false, false, false}));
  ship->hp = 9;  // more points than icons: every icon
  hud->UpdateHealthbar();
  EXPECT_EQ(Icons(*hud), (std::vector<bool>(6, true)));
}

struct ShieldCase {
  const char* name;
  int duration;        // s of the shield settings
  float afterSeconds;  // after the pick-up
  float fill;          // maxFillAmount 0.8
};

class ShieldBarTest : public HudTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldBarTest, TheImageShowsTheRemainingShare) {
  const ShieldCase& c = GetParam();
  world.settings->playerSettings.ShieldSettings.duration = c.duration;
  Start();
  InGame<game::ShieldController>().ActivateShield();
  world.Step(static_cast<int>(c.afterSeconds * 60 + 0.5f));
  EXPECT_NEAR(shieldImage->FillAmount(), c.fill, 0.02f);
  EXPECT_EQ(shieldImage->FillAmount(), shieldImage->FillAmount()) << "never NaN";
}

INSTANTIATE_TEST_SUITE_P(Shares, ShieldBarTest,
                         ::testing::Values(ShieldCase{"full", 5, 0.05f, 0.8f},
                                           ShieldCase{"afterOneOfFive", 5, 1, 0.64f}, ShieldCase{"runOut", 5, 6, 0},
                                           // No shield to share: an empty bar, not a division by zero.
                                           ShieldCase{"zeroDuration", 0, 1, 0},
                                           ShieldCase{"negativeDuration", -3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levelend_test
