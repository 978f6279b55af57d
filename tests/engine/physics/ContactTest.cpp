// Contact and trigger delivery: which pairs report, in which order over the steps, and what
// happens when one side goes away.
#include <algorithm>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// A overlaps B from step 3 to step 5 (B moved by its transform), separated again before step 6.
struct KindCase {
  Body a;
  bool aTrigger;
  Body b;
  bool bTrigger;
};

std::string CaseName(const ::testing::TestParamInfo<KindCase>& info) {
  const KindCase& k = info.param;
  return fmt::format("{}{}_{}{}", BodyName(k.a), k.aTrigger ? "Trigger" : "Solid", BodyName(k.b),
                     k.bTrigger ? "Trigger" : "Solid");
}

class TriggerKinds : public PhysicsFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TriggerKinds, EnterOnTheFirstStepStayWhileInsideExitAfterLeaving) {
  const KindCase k = GetParam();
  GameObject* a = Make("A", {0, 0}, k.a, k.aTrigger);
  GameObject* b = Make("B", {5, 0}, k.b, k.bTrigger);
  Step(2);
  b->transform().SetPosition({0.6f, 0, 0});
  Step(3);
  b->transform().SetPosition({5, 0, 0});
  Step(2);
  EXPECT_EQ(journal.Take(), (Lines{"3 A TriggerEnter B", "3 B TriggerEnter A", "4 A TriggerStay B", "4 B TriggerStay A",
                                   "5 A TriggerStay B", "5 B TriggerStay A", "6 A TriggerExit B", "6 B TriggerExit A"}));
  EXPECT_EQ(world.ContactPairCount(), 0);
  (void)a;
}

INSTANTIATE_TEST_SUITE_P(
    BodyKinds, TriggerKinds,
    ::testing::Values(KindCase{Body::Dynamic, true, Body::Dynamic, false},      // enemy trigger zone, ship
                      KindCase{Body::Dynamic, false, Body::Kinematic, true},    // ship, coin on a kinematic body
                      KindCase{Body::Kinematic, true, Body::Kinematic, true},   // two kinematic triggers
                      KindCase{Body::Kinematic, true, Body::Kinematic, false},  // kinematic trigger, kinematic solid
                      KindCase{Body::Kinematic, true, Body::None, false},       // kinematic trigger, static collider
                      KindCase{Body::Kinematic, false, Body::None, true},       // kinematic solid, static trigger
                      KindCase{Body::None, true, Body::None, true},             // bullet without body, trigger zone
                      KindCase{Body::None, true, Body::None, false},            // bullet without body, enemy without body
                      KindCase{Body::StaticRb, true, Body::Kinematic, false},   // static body's trigger, kinematic solid
                      KindCase{Body::Dynamic, true, Body::None, false}),        // dynamic trigger, static collider
    CaseName);

TEST_F(PhysicsFixture, SolidPairsWithoutADynamicBodyReportNothing) {
  Make("A", {0, 0}, Body::Kinematic, false);
  GameObject* b = Make("B", {5, 0}, Body::None, false);
  Step();
  b->transform().SetPosition({0.5f, 0, 0});
  Step(3);
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(PhysicsFixture, CompoundKinematicBodyReportsItsTriggerChildAgainstStaticColliders) {
  // A kinematic body with a solid hull and a trigger child: the trigger still meets colliders
  // that have no body, the solid hull does not.
  GameObject* ship = scene->CreateObject("Ship");
  ship->SetActive(false);
  auto* rb = ship->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  ship->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  ship->AddComponent<Recorder>()->journal = &journal;
  GameObject* zone = scene->CreateObject("Zone");
  zone->SetParent(ship, false);
  zone->transform().SetLocalPosition({2, 0, 0});
  auto* zc = zone->AddComponent<CircleCollider2D>();
  zc->SetIsTrigger(true);
  zone->AddComponent<Recorder>()->journal = &journal;
  ship->SetActive(true);
  Make("Wall", {2.5f, 0}, Body::None, false, 0.3f);
  EXPECT_EQ(zc->AttachedRigidbody(), rb);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"1 Zone TriggerEnter Wall", "1 Ship TriggerEnter Wall", "1 Wall TriggerEnter Zone"}))
      << "the trigger's rigidbody object hears it as well";
  // Moving the kinematic body by velocity carries the trigger child with it. Box2D finds the
  // contacts at the start of a step, so a move made by the step shows in the next one.
  rb->SetVelocity({0, 50});
  Step();
  EXPECT_NEAR(zone->transform().Position().y, 1.0f, 1e-4f);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"2 Zone TriggerStay Wall", "2 Ship TriggerStay Wall", "2 Wall TriggerStay Zone",
                                   "3 Zone TriggerExit Wall", "3 Ship TriggerExit Wall", "3 Wall TriggerExit Zone"}));
}

TEST_F(PhysicsFixture, DynamicBodiesCollideWithImpactVelocityNormalsAndContactPoints) {
  GameObject* a = scene->CreateObject("A");
  GameObject* b = scene->CreateObject("B");
  for (GameObject* o : {a, b}) {
    o->SetActive(false);
    o->AddComponent<Rigidbody2D>()->SetAngularDrag(0);
    o->AddComponent<BoxCollider2D>();
    o->AddComponent<Recorder>()->journal = &journal;
  }
  a->transform().SetPosition({0, 0, 0});
  b->transform().SetPosition({1.2f, 0, 0});
  a->SetActive(true);
  b->SetActive(true);
  a->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  Step(8);
  const Lines lines = journal.Take();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " A CollisionEnter B");
  EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " B CollisionEnter A");
  for (size_t i = 2; i < lines.size(); ++i) EXPECT_NE(lines[i].find("CollisionStay"), std::string::npos) << lines[i];

  // Separate them: Exit once on both sides, then silence.
  for (GameObject* o : {a, b}) o->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  b->transform().SetPosition({9, 0, 0});
  Step(2);
  const Lines after = journal.Take();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(after[0].find("A CollisionExit B"), std::string::npos);
  EXPECT_NE(after[1].find("B CollisionExit A"), std::string::npos);
}

TEST_F(PhysicsFixture, CollisionTellsTheImpactFromTheReceiversSide) {
  GameObject* a = Make("A", {0, 0}, Body::Dynamic, false);
  Make("Wall", {1.05f, 0}, Body::None, false);
  auto* rec = a->GetComponent<Recorder>();
  Collision2D enter;
  rec->hook = [&](Recorder& r, const char* e, Collider2D&) {
    if (std::string(e) == "CollisionEnter") enter = r.lastCollision;
  };
  a->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
  Step(3);
  ASSERT_NE(enter.collider, nullptr);
  EXPECT_EQ(enter.collider->gameObject().Name(), "Wall");
  EXPECT_EQ(enter.otherCollider, a->GetComponent<Collider2D>());
  EXPECT_EQ(enter.rigidbody, nullptr);
  EXPECT_EQ(enter.otherRigidbody, a->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(enter.relativeVelocity.x, -4.0f, 1e-3f) << "the wall's velocity minus ours, before the impact";
  ASSERT_GE(enter.contactCount, 1);
  EXPECT_NEAR(enter.contacts[0].normal.x, -1.0f, 1e-4f) << "from the wall towards us";
  EXPECT_NEAR(enter.contacts[0].point.x, 0.55f, 0.05f);
}

TEST_F(PhysicsFixture, DeactivatingOneSideGivesTheOtherOneExitAtTheNextStep) {
  Make("A", {0, 0}, Body::None, true);
  GameObject* b = Make("B", {0.5f, 0}, Body::Kinematic, false);
  Step(2);
  EXPECT_EQ(journal.Take(), (Lines{"1 A TriggerEnter B", "1 B TriggerEnter A", "2 A TriggerStay B", "2 B TriggerStay A"}));
  b->SetActive(false);
  Step(2);
  EXPECT_EQ(journal.Take(), (Lines{"3 A TriggerExit B"})) << "B is inactive and hears nothing";
  // Back while still overlapping: a new contact.
  b->SetActive(true);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"5 A TriggerEnter B", "5 B TriggerEnter A"}));
  // Off and on again between two steps: the old contact ends and a new one begins; B is active
  // again when they are delivered, so it hears both.
  b->SetActive(false);
  b->SetActive(true);
  Step();
  EXPECT_EQ(journal.Take(),
            (Lines{"6 A TriggerExit B", "6 B TriggerExit A", "6 A TriggerEnter B", "6 B TriggerEnter A"}));
}

TEST_F(PhysicsFixture, DisablingTheColliderOrTheSimulationEndsTheContactToo) {
  GameObject* a = Make("A", {0, 0}, Body::Dynamic, true);
  GameObject* b = Make("B", {0.5f, 0}, Body::None, false);
  Step();
  journal.Take();
  b->GetComponent<Collider2D>()->SetEnabled(false);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"2 A TriggerExit B", "2 B TriggerExit A"}))
      << "B's object is still active: its other components hear the Exit of its collider";
  b->GetComponent<Collider2D>()->SetEnabled(true);
  Step();
  journal.Take();
  a->GetComponent<Rigidbody2D>()->SetSimulated(false);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"4 A TriggerExit B", "4 B TriggerExit A"}));
  Step();
  EXPECT_TRUE(journal.Take().empty());
  a->GetComponent<Rigidbody2D>()->SetSimulated(true);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"6 A TriggerEnter B", "6 B TriggerEnter A"}));
}

TEST_F(PhysicsFixture, DestroyingOneSideDeliversItsExitAndNeverCallsTheDestroyedComponents) {
  Make("A", {0, 0}, Body::None, true);
  GameObject* b = Make("B", {0.5f, 0}, Body::Dynamic, false);
  Step();
  journal.Take();
  Destroy(b);  // deferred to the end of the frame
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"2 A TriggerStay B", "2 B TriggerStay A", "2 A TriggerExit B"}))
      << "the step still sees B; its destruction at the end of the frame tells A while B can be named";
  Step(2);
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_EQ(world.ContactPairCount(), 0);
}

TEST_F(PhysicsFixture, DeactivatingInsideACallbackSilencesOnlyThatObject) {
  // A bullet that switches itself off on its first hit touches two targets in the same step: it
  // hears one of them, and both targets hear it, since the step recorded both touches.
  GameObject* bullet = Make("Bullet", {10, 0}, Body::None, true, 0.3f);
  Make("T1", {0, 0.3f}, Body::None, false);
  Make("T2", {0, -0.3f}, Body::None, false);
  int hits = 0;
  bullet->GetComponent<Recorder>()->hook = [&](Recorder& r, const char* e, Collider2D&) {
    if (std::string(e) == "TriggerEnter") {
      ++hits;
      r.gameObject().SetActive(false);
    }
  };
  Step();
  bullet->transform().SetPosition({0, 0, 0});
  Step();
  const Lines first = journal.Take();
  EXPECT_EQ(hits, 1);
  ASSERT_EQ(first.size(), 3u);
  const std::string target = first[0].substr(first[0].rfind(' ') + 1);
  const std::string second = target == "T1" ? "T2" : "T1";
  EXPECT_EQ(first, (Lines{"2 Bullet TriggerEnter " + target, "2 " + target + " TriggerEnter Bullet",
                          "2 " + second + " TriggerEnter Bullet"}));
  Step(2);
  const Lines exits = journal.Take();
  EXPECT_EQ(exits.size(), 2u);
  EXPECT_EQ(std::count(exits.begin(), exits.end(), "3 " + target + " TriggerExit Bullet"), 1);
  EXPECT_EQ(std::count(exits.begin(), exits.end(), "3 " + second + " TriggerExit Bullet"), 1);
  EXPECT_EQ(world.ContactPairCount(), 0);
}

// The ship's after-hit immunity: the first rammer's contact switches the ship's collider off (its
// object stays active). Every rammer that touched in that step is still heard on both sides, once;
// the Exits follow at the next step and nothing repeats while the collider is off; switched on
// again, the rammers still there begin new contacts.
struct SwitchOffCase {
  const char* name;
  bool solid;  // collisions (dynamic rammers) or trigger contacts
};

class SwitchOffInsideAStep : public PhysicsFixture, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOffInsideAStep, EveryRecordedContactOfTheStepIsDelivered) {
  const bool solid = GetParam().solid;
  GameObject* ship = Make("Ship", {0, 0}, solid ? Body::Kinematic : Body::None, !solid, 0.5f);
  Collider2D* shipCollider = ship->GetComponent<Collider2D>();
  const std::string enter = solid ? "CollisionEnter" : "TriggerEnter";
  int shipHits = 0;
  ship->GetComponent<Recorder>()->hook = [&](Recorder&, const char* e, Collider2D&) {
    if (e == enter && ++shipHits == 1) shipCollider->SetEnabled(false);
  };
  std::vector<GameObject*> rammers;
  for (int i = 0; i < 3; ++i)
    rammers.push_back(
        Make(fmt::format("R{}", i), {10.0f + 3 * i, 0}, solid ? Body::Dynamic : Body::Kinematic, false, 0.3f));
  Step();
  EXPECT_TRUE(journal.Take().empty());
  const Vec2 at[] = {{0.6f, 0}, {-0.6f, 0}, {0, 0.6f}};
  for (size_t i = 0; i < 3; ++i) rammers[i]->transform().SetPosition(at[i]);
  Step();
  const Lines hits = journal.Take();
  EXPECT_EQ(shipHits, 3) << "the ship's other components still hear every rammer";
  for (int i = 0; i < 3; ++i) {
    const std::string r = fmt::format("R{}", i);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), fmt::format("2 {} {} Ship", r, enter)), 1) << r;
    EXPECT_EQ(std::count(hits.begin(), hits.end(), fmt::format("2 Ship {} {}", enter, r)), 1) << r;
  }
  EXPECT_EQ(hits.size(), 6u);
  Step();
  const Lines exits = journal.Take();
  EXPECT_EQ(exits.size(), 6u) << "each pair ends once, heard by both sides";
  for (const std::string& l : exits) EXPECT_NE(l.find("Exit"), std::string::npos) << l;
  Step(3);
  EXPECT_TRUE(journal.Take().empty()) << "nothing touches a switched-off collider";
  for (size_t i = 0; i < 3; ++i) rammers[i]->transform().SetPosition(at[i]);
  shipCollider->SetEnabled(true);
  Step();
  EXPECT_EQ(journal.Take().size(), 6u) << "back on: three new contacts";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SwitchOffInsideAStep,
                         ::testing::Values(SwitchOffCase{"Triggers", false}, SwitchOffCase{"Collisions", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, AnObjectDestroyedInsideACallbackIsSkippedForTheRestOfTheStep) {
  // Immediate destruction inside a callback: the pairs of the step that name it are skipped, the
  // others still reported.
  GameObject* probe = Make("Probe", {10, 0}, Body::None, true, 0.3f);
  GameObject* t1 = Make("T1", {0, 0.3f}, Body::None, false);
  GameObject* t2 = Make("T2", {0, -0.3f}, Body::None, false);
  std::string victim;
  probe->GetComponent<Recorder>()->hook = [&](Recorder&, const char* e, Collider2D& other) {
    if (std::string(e) != "TriggerEnter" || !victim.empty()) return;
    GameObject* target = other.GetGameObject() == t1 ? t2 : t1;
    victim = target->Name();
    DestroyImmediate(target);
  };
  Step();
  probe->transform().SetPosition({0, 0, 0});
  Step();
  const Lines lines = journal.Take();
  ASSERT_FALSE(victim.empty());
  ASSERT_EQ(lines.size(), 2u) << "the destroyed target's pair is skipped";
  for (const std::string& l : lines) EXPECT_EQ(l.find(victim), std::string::npos) << l;
  Step(2);
  EXPECT_EQ(world.ContactPairCount(), 1);
}

TEST_F(PhysicsFixture, IgnoredLayerPairsNeverTouchAndALayerChangeRefilters) {
  world.SetLayerCollision(8, 9, false);
  Make("A", {0, 0}, Body::None, true, 0.5f, 8);
  GameObject* b = Make("B", {0.5f, 0}, Body::Kinematic, false, 0.5f, 9);
  Make("C", {-0.5f, 0}, Body::Kinematic, false, 0.5f, 10);
  Step(2);
  EXPECT_EQ(journal.Take(), (Lines{"1 A TriggerEnter C", "1 C TriggerEnter A", "2 A TriggerStay C", "2 C TriggerStay A"}));
  EXPECT_FALSE(world.GetLayerCollision(9, 8));
  b->SetLayer(10);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"3 A TriggerStay C", "3 C TriggerStay A", "3 A TriggerEnter B", "3 B TriggerEnter A"}));
  b->SetLayer(9);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"4 A TriggerStay C", "4 C TriggerStay A", "4 A TriggerExit B", "4 B TriggerExit A"}));
}

TEST_F(PhysicsFixture, ReplacingPolygonPointsChangesContacts) {
  Make("Probe", {0, 0}, Body::None, true, 0.25f);
  GameObject* p = scene->CreateObject("Poly");
  auto* poly = p->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{10, 10}, {11, 10}, {11, 11}, {10, 11}});
  poly->SetIsTrigger(true);
  p->AddComponent<Recorder>()->journal = &journal;
  Step();
  EXPECT_TRUE(journal.Take().empty());
  // An L whose arms miss the probe: no contact although its bounds cover it.
  poly->SetPoints({{-2, -2}, {2, -2}, {2, -1}, {-1, -1}, {-1, 2}, {-2, 2}});
  EXPECT_GT(poly->PieceCount(), 1);
  Step();
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_TRUE(poly->OverlapPoint({-1.5f, 1.5f}));
  EXPECT_FALSE(poly->OverlapPoint({0.5f, 0.5f})) << "the notch of the L";
  poly->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"3 Probe TriggerEnter Poly", "3 Poly TriggerEnter Probe"}));
  poly->SetPath(0, {{3, 3}, {4, 3}, {4, 4}});
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"4 Probe TriggerExit Poly", "4 Poly TriggerExit Probe"}));
}

TEST_F(PhysicsFixture, ShapeChangesKeepTheContactGoing) {
  // Growing the shape or flipping its body's type rebuilds fixtures: the contact stays one contact.
  GameObject* a = Make("A", {0, 0}, Body::Kinematic, true);
  Make("B", {0.8f, 0}, Body::None, false);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"1 A TriggerEnter B", "1 B TriggerEnter A"}));
  a->GetComponent<CircleCollider2D>()->SetRadius(0.6f);
  a->transform().SetLocalScale({1.5f, 1.5f, 1});
  Step();
  a->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"2 A TriggerStay B", "2 B TriggerStay A", "3 A TriggerStay B", "3 B TriggerStay A"}));
  // Shrinking it out of reach from inside a callback: the Exit comes with the next step.
  a->GetComponent<Recorder>()->hook = [](Recorder& r, const char*, Collider2D&) {
    r.GetGameObject()->GetComponent<CircleCollider2D>()->SetRadius(0.1f);
    r.GetGameObject()->transform().SetLocalScale({1, 1, 1});
  };
  Step();
  a->GetComponent<Recorder>()->hook = nullptr;
  Step(2);
  EXPECT_EQ(journal.Take(), (Lines{"4 A TriggerStay B", "4 B TriggerStay A", "5 A TriggerExit B", "5 B TriggerExit A"}));
}

TEST_F(PhysicsFixture, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  struct Thrower : Component {
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
  };
  GameObject* a = Make("A", {0, 0}, Body::None, true);
  a->AddComponent<Thrower>();
  a->AddComponent<Recorder>()->journal = &journal;
  Make("B", {0.5f, 0}, Body::None, false);
  Step();
  EXPECT_EQ(journal.Take(), (Lines{"1 A TriggerEnter B", "1 A TriggerEnter B", "1 B TriggerEnter A"}));
  EXPECT_TRUE(log.Contains("OnTriggerEnter2D of a component on A failed: boom", LogLevel::Error));
}


// A trigger its owner moves along by its transform each frame (a bullet) is carried by velocity
// for the step instead of teleported. It must still end each step exactly where the transform put
// it, leave the transform as written, and meet what lies on its way.
TEST_F(PhysicsFixture, TriggersMovedAlongByTheirTransformMeetWhatTheyPassAndStayWhereTheyArePut) {
  struct Case {
    const char* what;
    Body body;
  } cases[] = {{"kinematic rigidbody", Body::Kinematic}, {"no rigidbody", Body::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* bolt = Make(std::string("Bolt ") + c.what, {0, -3}, c.body, true, 0.1f);
    GameObject* wall = Make(std::string("Wall ") + c.what, {0, 0}, Body::None, false, 0.3f);
    journal.Take();
    int enters = 0, exits = 0;
    for (int i = 1; i <= 40; ++i) {
      const Vec3 to{0, -3 + 0.15f * static_cast<float>(i), 0};
      bolt->transform().SetPosition(to);
      Step();
      EXPECT_EQ(bolt->transform().Position().y, to.y) << "step " << i;
      for (const std::string& line : journal.Take()) {
        enters += line.find(" TriggerEnter ") != std::string::npos;
        exits += line.find(" TriggerExit ") != std::string::npos;
      }
    }
    EXPECT_EQ(enters, 2) << "the bolt and the wall each hear it once";
    EXPECT_EQ(exits, 2);
    bolt->SetActive(false);
    wall->SetActive(false);
    Step();
    journal.Take();
  }
}

}  // namespace
}  // namespace physics_test
