// A boss level's end through the game scene's finisher: the destroyed boss wins the level, and a
// boss finished by shots in flight after the ship was destroyed changes nothing of the loss.
#include "engine/core/Log.h"
#include "game/bosses/Boss.h"
#include "game/economy/GameSceneTestKit.h"

namespace levelend_test {
namespace {

struct BossLevelEndTest : GameSceneFixture {
  game::Boss* PlaceBoss() {
    engine::Scene* level = world.runtime.Scenes().GetScene("Level-0");
    engine::GameObject* o = level->CreateObject("Boss");
    o->SetActive(false);
    auto* boss = o->AddComponent<game::Boss>();
    boss->hp = 1;
    o->SetActive(true);
    return boss;
  }
};

TEST_F(BossLevelEndTest, TheDestroyedBossWinsTheLevel) {
  Start();
  game::Boss* boss = PlaceBoss();
  auto won = InGame<game::LevelWonController>().OnLevelWon.Subscribe([this] { onLevelWon = true; });
  engine::LogCapture log;
  boss->TakeDamage();
  ASSERT_TRUE(WinSaved());
  EXPECT_TRUE(log.Contains("Won level Level-0 with 3 stars", engine::LogLevel::Info));
  EXPECT_EQ(world.store->GetInt("level-stars-0", -1), 3);
}

TEST_F(BossLevelEndTest, ABossKilledAfterTheShipFellLeavesOnlyTheLoss) {
  Start();
  game::Boss* boss = PlaceBoss();
  int lost = 0;
  auto l = InGame<game::LevelLostController>().OnLevelLost.Subscribe([&] { ++lost; });
  engine::LogCapture log;
  ship->hp = 1;
  ship->TakeDamage();
  boss->TakeDamage();  // a bullet still in flight
  ASSERT_TRUE(world.StepUntil([&] { return lost == 1; }, 200));
  world.Step(300);
  EXPECT_TRUE(boss->IsDestroyed());
  EXPECT_FALSE(InGame<game::LevelWonController>().HasStarted());
  EXPECT_FALSE(log.Contains("Won level"));
  EXPECT_FALSE(world.store->HasKey("level-stars-0"));
}

}  // namespace
}  // namespace levelend_test
