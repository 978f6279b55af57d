// Enemies whose end depends on others: buffers destroyed a point at a time (below the play area,
// with their charge, or on request), their tethers and shield bubble, the compound enemy whose last
// point is held by its parts, and the timed removal.
#include <string>
#include <vector>

#include "enemies_TestScene.h"
#include "engine/core/Event.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/core/SpaceObjectDestroyed.h"
#include "game/enemies/BufferEnemy.h"
#include "game/enemies/BufferLink.h"
#include "game/enemies/BufferShield.h"
#include "game/enemies/DestroyObjectAfterDelay.h"
#include "game/enemies/LastDestructableEnemy.h"
#include "game/enemies/ObjectTiedEnemy.h"

using enemies_test::kFrame;

namespace {

// Records the destruction story of one space object, in order.
struct Story {
  // Both handlers capture this, so a Story has to stay where it was built while its subscriptions
  // live. Health is read when the event arrives, so each line shows the points left after the hit:
  // a first hit on 4 points gives "damaged 3".
  explicit Story(game::SpaceObject& watched) : watched_(&watched) {
    damaged_ = watched.OnDamaged.Subscribe(
        [this] { lines.push_back("damaged " + std::to_string(watched_->GetHealth())); });
    // This event is shared by all space objects, so the handler compares pointers. Without that, a
    // gunship's destruction would appear in its buffer's story.
    any_ = game::SpaceObject::OnSpaceObjectDestroyed.Subscribe([this](game::SpaceObject* s) {
      if (s == watched_) lines.push_back("destroyed");
    });
  }
  std::vector<std::string> lines;

private:
  game::SpaceObject* watched_;
  engine::Subscription damaged_, any_;
};

// The signal must be declared on the bus before anything subscribes to it. Every
// SpaceObjectDestroyed signal adds its score to scored, so the list shows both the amount and how
// often it was counted.
struct LinkedEnemiesTest : enemies_test::EnemyScene {
  LinkedEnemiesTest() {
    container.InstallSignalBus().DeclareSignal<game::SpaceObjectDestroyed>();
    scores = container.Resolve<engine::SignalBus>().Subscribe<game::SpaceObjectDestroyed>(
        [this](const game::SpaceObjectDestroyed& s) { scored.push_back(s.scoreForDestruction); });
  }

  // Returns the buffer still switched off, so a test can attach a Story, a parent or further
  // components before its first frame. The points describe an open path in the space of the
  // buffer's parent, and a speed of 0 holds it at the first point.
  game::BufferEnemy* MakeBuffer(const std::string& name, int hp, std::vector<engine::Vec2> points,
                                float speed) {
    engine::GameObject* o = Make(name);
    auto* buffer = o->AddComponent<game::BufferEnemy>();
    buffer->hp = hp;
    buffer->scoreForDestruction = 30;
    buffer->speed = speed;
    buffer->pathCreator = engine::BezierPath::FromAnchors(std::move(points), false);
    // Injection comes from the same container whose bus the fixture listens on, and happens before
    // the buffer is switched on.
    container.Inject(*buffer);
    return buffer;
  }

  engine::DiContainer container;
  engine::Subscription scores;
  std::vector<int> scored;
};

}  // namespace

TEST_F(LinkedEnemiesTest, ABufferOfFourBelowTheBoundsIsDestroyedAtOnceOnePointAtATime) {
  // Straight down from y = -6.6 at 1 unit/s: the frame that carries it past -7 destroys it.
  game::BufferEnemy* buffer = MakeBuffer("Buffer", 4, {{0, -6.6f}, {0, -9}}, 1);
  Story story(*buffer);
  buffer->gameObject().SetActive(true);
  // One frame moves it 0.25 units, from -6.6 to -6.85, still above the limit of -7. The next frame
  // reaches -7.1 and destroys it.
  rt.Step(kFrame);
  EXPECT_FALSE(buffer->IsDestroyed());
  EXPECT_NEAR(buffer->transform().Position().y, -6.85f, 1e-3f);
  rt.Step(kFrame);
  EXPECT_TRUE(buffer->IsDestroyed());
  EXPECT_FALSE(buffer->gameObject().ActiveSelf());
  // Destruction does not skip the remaining points: each of the four raises its own damage event
  // before the single final one.
  EXPECT_EQ(story.lines,
            (std::vector<std::string>{"damaged 3", "damaged 2", "damaged 1", "damaged 0", "destroyed"}));
  // A single entry of 30 shows that the score is given once for the destruction and not once for
  // each point lost.
  EXPECT_EQ(scored, std::vector<int>{30}) << "its score is counted like any destruction";
}

TEST_F(LinkedEnemiesTest, ABufferLoopsRoundItsPathInItsParentsSpace) {
  engine::GameObject* group = Make("Group");
  group->transform().SetPosition({10, 20, 0});
  group->SetActive(true);
  // The path is 2 units long. At 0.25 units a frame, ten frames make 2.5 units, which wraps to
  // 0.5, and the group's x of 10 brings that to 10.5.
  game::BufferEnemy* buffer = MakeBuffer("Buffer", 4, {{0, 0}, {2, 0}}, 1);
  buffer->gameObject().SetParent(group, false);
  buffer->gameObject().SetActive(true);
  rt.StepFrames(4, kFrame);  // 1 unit along
  EXPECT_NEAR(buffer->transform().Position().x, 11, 2e-2f);
  EXPECT_NEAR(buffer->transform().Position().y, 20, 1e-3f);
  rt.StepFrames(6, kFrame);  // 2.5 units: past the end, round again
  EXPECT_NEAR(buffer->transform().Position().x, 10.5f, 2e-2f);
  EXPECT_FALSE(buffer->IsDestroyed());
}

TEST_F(LinkedEnemiesTest, DestroyBufferAlwaysEndsTheBufferAndLeavesADestroyedOneAlone) {
  struct Case {
    const char* name;
    int hp;
    bool healer;  // an OnDamaged listener that gives the point back
    int damagedEvents;
  };
  // The healed case shows that the number of hits is set by the starting points: each hit takes 2
  // to 1 and the listener restores it to 2, yet after two events the buffer is destroyed anyway. A
  // loop that waited for zero would not end. With 0 points there is no hit at all, only the
  // destruction.
  for (const Case& c :
       {Case{"healthy", 3, false, 3}, Case{"at zero", 0, false, 0}, Case{"healed", 2, true, 2}}) {
    SCOPED_TRACE(c.name);
    game::BufferEnemy* buffer = MakeBuffer(c.name, c.hp, {{0, 0}, {0, 1}}, 0);
    Story story(*buffer);
    engine::Subscription heal;
    if (c.healer) heal = buffer->OnDamaged.Subscribe([buffer] { buffer->hp += 1; });
    buffer->gameObject().SetActive(true);
    buffer->DestroyBuffer();
    EXPECT_TRUE(buffer->IsDestroyed());
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(story.lines.empty());
    EXPECT_EQ(story.lines.back(), "destroyed");
    // The last line is the destruction, so the lines before it are the damage events.
    EXPECT_EQ(static_cast<int>(story.lines.size()) - 1, c.damagedEvents);
    const size_t before = story.lines.size();
    buffer->DestroyBuffer();
    EXPECT_EQ(story.lines.size(), before) << "a destroyed buffer takes no more points";
  }
}

TEST_F(LinkedEnemiesTest, AShieldedEnemysDestructionTakesItsBufferAndTheBubbleRidesOnIt) {
  engine::GameObject* gunshipObject = Make("Gunship");
  gunshipObject->transform().SetPosition({1, 2, 0});
  auto* gunship = gunshipObject->AddComponent<game::EnemySpaceObject>();
  gunship->hp = 1;
  gunshipObject->SetActive(true);

  // Speed 0 keeps the buffer in place, so movement of the bubble or of the far tether ends can
  // come only from the gunship.
  game::BufferEnemy* buffer = MakeBuffer("Buffer", 3, {{-2, 0}, {-2, 1}}, 0);
  engine::GameObject* bubble = Make("Bubble", &buffer->gameObject());
  // The bubble's own z of 0.5 must survive: it takes x and y from the gunship but keeps its depth.
  bubble->transform().SetPosition({0, 0, 0.5f});
  bubble->SetActive(true);
  auto* shield = buffer->gameObject().AddComponent<game::BufferShield>();
  shield->spaceObject = gunship;
  shield->shield = &bubble->transform();
  shield->buffer = buffer;
  engine::GameObject* left = Make("Left", &buffer->gameObject());
  engine::GameObject* right = Make("Right", &buffer->gameObject());
  left->transform().SetLocalPosition({-0.2f, 0, 0});
  right->transform().SetLocalPosition({0.2f, 0, 0});
  left->SetActive(true);
  right->SetActive(true);
  auto* link = buffer->gameObject().AddComponent<game::BufferLink>();
  link->linkedEnemy = gunship;
  link->lineRendererLeft = left->AddComponent<engine::LineRenderer>();
  link->lineRendererRight = right->AddComponent<engine::LineRenderer>();
  Story story(*buffer);
  buffer->gameObject().SetActive(true);

  rt.Step(kFrame);
  EXPECT_EQ(bubble->transform().Position(), (engine::Vec3{1, 2, 0.5f})) << "the bubble sits on its charge";
  // Each line has two points in world space, from its own end object to the gunship.
  EXPECT_EQ(link->lineRendererLeft->positions,
            (std::vector<engine::Vec3>{left->transform().Position(), gunshipObject->transform().Position()}));
  EXPECT_EQ(
      link->lineRendererRight->positions,
      (std::vector<engine::Vec3>{right->transform().Position(), gunshipObject->transform().Position()}));
  gunshipObject->transform().SetPosition({0, 3, 0});
  rt.Step(kFrame);
  EXPECT_EQ(bubble->transform().Position(), (engine::Vec3{0, 3, 0.5f}));

  // The gunship has one point, so this hit destroys it. Its buffer then loses all three points
  // within the same call, as no frame is stepped before the checks.
  gunship->TakeDamage();
  EXPECT_TRUE(buffer->IsDestroyed());
  EXPECT_EQ(story.lines, (std::vector<std::string>{"damaged 2", "damaged 1", "damaged 0", "destroyed"}));
  // The bubble is a child of the buffer, so it disappears from the scene when the buffer is
  // switched off.
  EXPECT_FALSE(bubble->ActiveInHierarchy());
}

TEST_F(LinkedEnemiesTest, ACompoundEnemyOfThreeWithTwoPartsOfOneFallsOnTheFifthHit) {
  auto makePart = [&](const std::string& name) {
    engine::GameObject* o = Make(name);
    engine::GameObject* tied = Make(name + " connector");
    // The connector starts switched on, otherwise the checks at the end could not show that the
    // part switched it off.
    tied->SetActive(true);
    auto* part = o->AddComponent<game::ObjectTiedEnemy>();
    part->hp = 1;
    part->objectToDeactivate = tied;
    o->SetActive(true);
    return part;
  };
  game::ObjectTiedEnemy* part1 = makePart("Part 1");
  game::ObjectTiedEnemy* part2 = makePart("Part 2");
  engine::GameObject* o = Make("Core");
  auto* core = o->AddComponent<game::LastDestructableEnemy>();
  core->hp = 3;
  core->enemyParts = {part1, part2};
  o->SetActive(true);

  struct After {
    int coreHp;
    bool part1Destroyed, part2Destroyed, coreDestroyed;
  };
  // One row for each hit on the core. Hits one and two take it from 3 to 1, where the last point
  // is held. Hits three and four are passed to the parts in list order, one point each. With both
  // parts gone, the fifth takes the core to 0.
  const std::vector<After> expected = {
      {2, false, false, false}, {1, false, false, false}, {1, true, false, false},
      {1, true, true, false},   {0, true, true, true},
  };
  for (size_t hit = 0; hit < expected.size(); ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit + 1));
    core->TakeDamage();
    EXPECT_EQ(core->GetHealth(), expected[hit].coreHp);
    EXPECT_EQ(part1->IsDestroyed(), expected[hit].part1Destroyed);
    EXPECT_EQ(part2->IsDestroyed(), expected[hit].part2Destroyed);
    EXPECT_EQ(core->IsDestroyed(), expected[hit].coreDestroyed);
  }
  EXPECT_FALSE(part1->objectToDeactivate->ActiveSelf()) << "each part switches its tied object off";
  EXPECT_FALSE(part2->objectToDeactivate->ActiveSelf());
}

TEST_F(LinkedEnemiesTest, ACompoundEnemysPartsShotDirectlyOrGoneLeaveTheCoreExposed) {
  engine::GameObject* p = Make("Part");
  auto* part = p->AddComponent<game::ObjectTiedEnemy>();
  part->hp = 2;
  p->SetActive(true);
  engine::GameObject* gone = Make("Gone");
  auto* goneRef = gone->AddComponent<game::ObjectTiedEnemy>();
  engine::GameObject* o = Make("Core");
  auto* core = o->AddComponent<game::LastDestructableEnemy>();
  // With one point the core is already on its held last point, so the very first hit is passed on
  // to the parts.
  core->hp = 1;
  // The entry that will be gone stands first, so the core has to step over it to reach the living
  // part.
  core->enemyParts = {goneRef, part};
  o->SetActive(true);
  // Removes the object at once and not at the end of a frame, so the entry is already dead when
  // the core is hit.
  engine::DestroyImmediate(gone);

  core->TakeDamage();  // the missing part is skipped; the living one takes it
  EXPECT_EQ(part->GetHealth(), 1);
  part->TakeDamage();  // shot directly
  EXPECT_TRUE(part->IsDestroyed());
  // No living part is left to take the hit, so the core loses its last point.
  core->TakeDamage();
  EXPECT_TRUE(core->IsDestroyed());
}

TEST_F(LinkedEnemiesTest, DestroyObjectAfterDelayCountsOnlyActiveTime) {
  engine::GameObject* o = Make("Debris");
  auto* timer = o->AddComponent<game::DestroyObjectAfterDelay>();
  timer->delay = 1;
  // The reference turns false once the object is removed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> alive = o;
  o->SetActive(true);
  rt.StepFrames(2, kFrame);
  o->SetActive(false);
  // These 2 s pass while the object is off and must not count. The timer goes on from 0.5 s, so
  // the next active frame brings it to 0.75 s and the one after that to the full second.
  rt.StepFrames(8, kFrame);
  ASSERT_TRUE(alive);
  o->SetActive(true);
  rt.Step(kFrame);
  EXPECT_TRUE(alive);
  rt.Step(kFrame);  // 1.0 s of active time: removed at the end of this frame
  EXPECT_FALSE(alive);
}
