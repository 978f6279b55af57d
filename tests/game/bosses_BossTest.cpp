// The boss's shared health pool: hits on the body routed to its parts, the hit and destruction
// events the health bar, the runner and the level finisher hear, and a destruction that runs once.
#include <algorithm>
#include <string>
#include <vector>

#include "bosses_TestScene.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossPart.h"
#include "game/combat/Bullet.h"

namespace {

// A body with hp 3 and two parts with hp 2 each (children of the body, as placed in the levels).
struct BossRoutingTest : bosses_test::BossScene {
  BossRoutingTest() {
    boss = MakeWith<game::Boss>("Boss");
    boss->hp = 3;
    for (int i = 0; i < 2; ++i) {
      parts[i] = MakeWith<game::BossPart>("Part " + std::to_string(i), &boss->gameObject());
      parts[i]->hp = 2;
      parts[i]->gameObject().SetActive(true);
      boss->bossParts.emplace_back(parts[i]);
    }
    hitSub = game::Boss::OnBossHit.Subscribe([this](game::Boss*) {
      ++bossHits;
      events.push_back("hit");
    });
    destroyedSub = game::Boss::OnBossDestroyed.Subscribe([this](game::Boss* b) {
      ++bossDestroyed;
      events.push_back("bossDestroyed");
      activeInOnBossDestroyed = b->gameObject().ActiveInHierarchy();
      healthInOnBossDestroyed = b->GetBossHealth();
    });
    spaceSub = game::SpaceObject::OnSpaceObjectDestroyed.Subscribe([this](game::SpaceObject* o) {
      if (o == boss) events.push_back("spaceObjectDestroyed");
    });
    thisSub = boss->OnThisDestroyed.Subscribe([this] { events.push_back("thisDestroyed"); });
    boss->gameObject().SetActive(true);
    Frame();  // Start: defaultHealth
  }

  // A player bullet reported on `object`, the way every hit arrives.
  static void Shoot(engine::GameObject& object) { game::Bullet::OnBulletCollided.Raise(nullptr, &object); }

  game::Boss* boss = nullptr;
  game::BossPart* parts[2] = {};
  int bossHits = 0, bossDestroyed = 0;
  bool activeInOnBossDestroyed = false;
  int healthInOnBossDestroyed = -1;
  std::vector<std::string> events;
  engine::Subscription hitSub, destroyedSub, spaceSub, thisSub;
};

}  // namespace

TEST_F(BossRoutingTest, BodyHitsUseUpThePartsInOrderAndTheSeventhDestroysTheBoss) {
  EXPECT_EQ(boss->GetDefaultHealth(), 7);
  struct After {
    int body, part0, part1, hits;
    bool part0Destroyed, bossDestroyed;
  };
  // A routed hit raises OnBossHit twice: once for the body hit, once as the boss answers the part.
  const After expected[] = {
      {2, 2, 2, 1, false, false}, {1, 2, 2, 2, false, false}, {1, 1, 2, 4, false, false},
      {1, 0, 2, 6, true, false},  {1, 0, 1, 8, true, false},  {1, 0, 0, 10, true, false},
      {0, 0, 0, 11, true, true},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("hit " + std::to_string(i + 1));
    Shoot(boss->gameObject());
    const After& e = expected[i];
    EXPECT_EQ(boss->GetHealth(), e.body);
    EXPECT_EQ(parts[0]->GetHealth(), e.part0);
    EXPECT_EQ(parts[1]->GetHealth(), e.part1);
    EXPECT_EQ(boss->GetBossHealth(), e.body + e.part0 + e.part1);
    EXPECT_EQ(bossHits, e.hits);
    EXPECT_EQ(parts[0]->IsDestroyed(), e.part0Destroyed);
    EXPECT_EQ(boss->IsDestroyed(), e.bossDestroyed);
  }
  EXPECT_EQ(bossDestroyed, 1);
  EXPECT_FALSE(boss->gameObject().ActiveSelf());
}

TEST_F(BossRoutingTest, APartHitDirectlyFallsWhileTheFirstPartStillTakesRoutedHits) {
  Shoot(boss->gameObject());
  Shoot(boss->gameObject());  // body at 1
  Shoot(parts[1]->gameObject());
  EXPECT_EQ(bossHits, 3) << "the boss answers a direct part hit, so the bar moves";
  Shoot(parts[1]->gameObject());
  EXPECT_TRUE(parts[1]->IsDestroyed());
  EXPECT_FALSE(parts[1]->gameObject().ActiveSelf());
  EXPECT_EQ(boss->GetBossHealth(), 3);

  Shoot(boss->gameObject());
  EXPECT_EQ(parts[0]->GetHealth(), 1);
  Shoot(boss->gameObject());
  EXPECT_TRUE(parts[0]->IsDestroyed());
  EXPECT_FALSE(boss->IsDestroyed()) << "every part destroyed does not end the boss by itself";
  Shoot(boss->gameObject());
  EXPECT_TRUE(boss->IsDestroyed());
}

TEST_F(BossRoutingTest, DestructionIsAnnouncedWhileTheBodyIsActiveAndRunsOnce) {
  for (int i = 0; i < 7; ++i) Shoot(boss->gameObject());
  EXPECT_TRUE(activeInOnBossDestroyed);
  EXPECT_EQ(healthInOnBossDestroyed, 1) << "the body still holds its last point when the finisher hears it";
  EXPECT_EQ(events.back(), "thisDestroyed");
  const std::vector<std::string> tail(events.end() - 4, events.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"hit", "bossDestroyed", "spaceObjectDestroyed", "thisDestroyed"}));

  boss->TakeDamage();  // a late hit on the destroyed body (an animation event, a stray contact)
  boss->Destroy();
  boss->DamagePart();
  EXPECT_EQ(bossDestroyed, 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "thisDestroyed"), 1);
}

TEST_F(BossRoutingTest, DamagePartWithNoPartLeftDestroysTheBossOnceEvenWithHitPointsToSpare) {
  // The body has 3 points: the last hit of the destruction alone would leave it alive.
  parts[0]->Destroy();
  parts[1]->Destroy();
  bossHits = 0;
  boss->DamagePart();
  EXPECT_EQ(bossHits, 0) << "DamagePart raises no OnBossHit of its own";
  EXPECT_EQ(bossDestroyed, 1);
  EXPECT_TRUE(boss->IsDestroyed());
  EXPECT_FALSE(boss->gameObject().ActiveSelf());
  EXPECT_EQ(std::count(events.begin(), events.end(), "spaceObjectDestroyed"), 1);
}

TEST_F(BossRoutingTest, DamagePartHitsTheFirstLivingPartWithoutTouchingTheBody) {
  boss->DamagePart();
  EXPECT_EQ(boss->GetHealth(), 3);
  EXPECT_EQ(parts[0]->GetHealth(), 1);
  EXPECT_EQ(bossHits, 1) << "only the answer to the part's hit";
}

TEST_F(BossRoutingTest, ABossWithoutPartsFallsToTheFirstHitAtOneHitPoint) {
  game::Boss* lone = MakeWith<game::Boss>("Lone");
  lone->hp = 1;
  lone->gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(lone->GetDefaultHealth(), 1);
  Shoot(lone->gameObject());
  EXPECT_TRUE(lone->IsDestroyed());
  EXPECT_FALSE(boss->IsDestroyed()) << "a bullet names one boss";
}
