// The skull marks of objective enemies: what counts as destroyed, and the mark
// following its enemy.
#include "engine/scene/SceneObjectUtils.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/economy/LevelEndTestKit.h"
#include "game/economy/ObjectiveTarget.h"

namespace levelend_test {
namespace {

using game::EnemySpaceObject;
using game::ObjectiveTarget;

// Both helpers build on an inactive object and switch it on last, so a component wakes with its
// fields already set. For a mark this matters: it judges its enemy on waking, and one woken before
// the assignment would count as having none.
class ObjectiveTargetTest : public LevelEndFixture {
protected:
  EnemySpaceObject *MakeEnemy(Vec3 pos) {
    GameObject *go = Make("Enemy", pos);
    auto *enemy = go->AddComponent<EnemySpaceObject>();
    go->SetActive(true);
    return enemy;
  }
  ObjectiveTarget *MakeTarget(EnemySpaceObject *enemy, bool active = true) {
    GameObject *go = Make("Skull");
    auto *target = go->AddComponent<ObjectiveTarget>();
    target->enemySpaceObject = enemy;
    target->offset = {0, 0.5f, -1};
    if (active) go->SetActive(true);
    return target;
  }
};

TEST_F(ObjectiveTargetTest, FollowsItsEnemyAndIsSwitchedOffButStaysFindableWhenItDies) {
  EnemySpaceObject *enemy = MakeEnemy({1, 2, 0});
  ObjectiveTarget *target = MakeTarget(enemy);
  Step();
  enemy->transform().SetPosition({-1, 3, 0});
  // The enemy moved after the mark's first frame, so this shows following, not just initial
  // placement: (-1, 3, 0) plus the offset (0, 0.5, -1) gives (-1, 3.5, -1).
  Step();
  EXPECT_EQ(target->transform().Position(), (Vec3{-1, 3.5f, -1}));
  EXPECT_FALSE(target->WasDestroyed());

  // No frame runs between the death and the checks: the mark has to react within the Destroy call
  // itself.
  enemy->Destroy();
  EXPECT_TRUE(target->WasDestroyed());
  EXPECT_FALSE(target->gameObject().ActiveSelf());
  // The mark is inactive by now, so the search has to include objects that are switched off.
  auto all = SceneObjectUtils::FindObjectsOfTypeAll<ObjectiveTarget>(rt.Scenes());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0]->WasDestroyed());
}

TEST_F(ObjectiveTargetTest, WhatCountsAsDestroyed) {
  ObjectiveTarget *noEnemy = MakeTarget(nullptr);
  EXPECT_TRUE(noEnemy->WasDestroyed()) << "a mark without an enemy counts once it is active";

  ObjectiveTarget *neverActive = MakeTarget(nullptr, /*active=*/false);
  EXPECT_FALSE(neverActive->WasDestroyed()) << "a mark never switched on keeps its editor value";

  EnemySpaceObject *early = MakeEnemy({});
  early->Destroy();
  // The mark was not there to notice the death, so it has to check the enemy's state on waking. It
  // switches itself off again before SetActive(true) returns.
  ObjectiveTarget *late = MakeTarget(early);
  EXPECT_TRUE(late->WasDestroyed()) << "an enemy destroyed before its mark woke still counts";
  EXPECT_FALSE(late->gameObject().ActiveSelf());
}

TEST_F(ObjectiveTargetTest, AMarkSwitchedOffWhileItsEnemyDiesCountsItOnceBackOn) {
  EnemySpaceObject *enemy = MakeEnemy({});
  ObjectiveTarget *target = MakeTarget(enemy);
  target->gameObject().SetActive(false);
  enemy->Destroy();
  // While off, the mark does not react to the death; the state is only caught up when it is
  // switched back on, which also turns it off again at once.
  EXPECT_FALSE(target->WasDestroyed());
  target->gameObject().SetActive(true);
  EXPECT_TRUE(target->WasDestroyed());
  EXPECT_FALSE(target->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace levelend_test
