// The beam between two bound enemies: what its segment crosses is reported every frame in the
// cast's order and hurts the player's side, the line follows its ends, the destruction (or loss) of
// either end removes it once, and a beam missing an end says so and stays inert.
#include <string>
#include <vector>

#include "combat_TestKit.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/PlayerSpaceObject.h"
#include "game/enemies/EnemyBinding.h"
#include "game/enemies/EnemyComponents.h"

namespace combat_test {
namespace {

using game::EnemyBinding;
using game::EnemySpaceObject;
using game::PlayerSpaceObject;

constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 10;
constexpr int kOtherLayer = 12;

// Two enemies on the x axis at -3 and +3 with a beam between them that hurts the player's layer.
class EnemyBindingTest : public CombatFixture {
protected:
  EnemyBindingTest() {
    game::RegisterEnemyComponents(ComponentRegistry::Default());
    Log::SetLevel(LogLevel::Debug);
    enemy1 = MakeEnemy("Enemy 1", {-3, 0});
    enemy2 = MakeEnemy("Enemy 2", {3, 0});
    hits = EnemyBinding::OnBindingHit.Subscribe([this](EnemyBinding* b, GameObject* o) {
      EXPECT_EQ(b, binding);
      frameHits.push_back(o);
    });
  }
  ~EnemyBindingTest() override { Log::SetLevel(LogLevel::Info); }

  EnemySpaceObject* MakeEnemy(const std::string& name, Vec2 pos) {
    GameObject* go = Make(name, pos, kEnemyLayer);
    AddBody(go, Body::Kinematic, true, 0.3f);
    auto* e = go->AddComponent<EnemySpaceObject>();
    e->hp = 1;
    go->SetActive(true);
    return e;
  }

  PlayerSpaceObject* MakePlayerObject(const std::string& name, Vec2 pos, int layer = kPlayerLayer) {
    GameObject* go = Make(name, pos, layer);
    AddBody(go, Body::Kinematic, true, 0.3f);
    auto* p = go->AddComponent<PlayerSpaceObject>();
    p->hp = 100;
    go->SetActive(true);
    return p;
  }

  // The beam on an object of its own, as the levels place it beside its pair.
  void Bind(EnemySpaceObject* first, EnemySpaceObject* second) {
    GameObject* go = Make("Beam");
    line = go->AddComponent<LineRenderer>();
    binding = go->AddComponent<EnemyBinding>();
    binding->enemy1 = first;
    binding->enemy2 = second;
    binding->lineRenderer = line;
    binding->whatCanBeHit = 1 << kPlayerLayer;
    go->SetActive(true);
    beam = go;
  }

  // One frame; returns what the beam reported in it.
  std::vector<GameObject*> Frame() {
    frameHits.clear();
    Step(1);
    return frameHits;
  }

  int Count(const LogCapture& log, std::string_view text) const {
    int n = 0;
    for (const LogCapture::Line& l : log.Lines()) n += l.text == text;
    return n;
  }

  EnemySpaceObject* enemy1 = nullptr;
  EnemySpaceObject* enemy2 = nullptr;
  EnemyBinding* binding = nullptr;
  LineRenderer* line = nullptr;
  Ref<GameObject> beam;
  std::vector<GameObject*> frameHits;
  Subscription hits;
};

TEST_F(EnemyBindingTest, EveryColliderOnTheSegmentIsReportedEveryFrameNearestFirstAndHurtsThePlayersSide) {
  PlayerSpaceObject* far = MakePlayerObject("Far", {1.5f, 0});
  PlayerSpaceObject* near = MakePlayerObject("Near", {-1, 0.1f});
  PlayerSpaceObject* aside = MakePlayerObject("Aside", {0, 2});
  PlayerSpaceObject* otherLayer = MakePlayerObject("Other layer", {0, 0}, kOtherLayer);
  Bind(enemy1, enemy2);

  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(Frame(), (std::vector<GameObject*>{&near->gameObject(), &far->gameObject()}));
    ASSERT_EQ(line->positions.size(), 2u);
    EXPECT_EQ(line->positions[0], enemy1->transform().Position());
    EXPECT_EQ(line->positions[1], enemy2->transform().Position());
  }
  EXPECT_EQ(near->GetHealth(), 97) << "one hit per frame on the beam";
  EXPECT_EQ(far->GetHealth(), 97);
  EXPECT_EQ(aside->GetHealth(), 100);
  EXPECT_EQ(otherLayer->GetHealth(), 100) << "layers outside whatCanBeHit are not on the beam";
  EXPECT_EQ(enemy1->GetHealth(), 1) << "the beam never hurts its own ends";

  // The line follows its ends: with enemy 2 pulled in to x = 0 the far object is off the beam.
  enemy2->transform().SetPosition({0, 0, 0});
  Step(1);  // the physics step moves the collider; the next frame's cast sees it there
  EXPECT_EQ(Frame(), std::vector<GameObject*>{&near->gameObject()});
  EXPECT_EQ(line->positions[1], (Vec3{0, 0, 0}));
}

enum class End { First, Second };

class EnemyBindingEndTest : public EnemyBindingTest, public ::testing::WithParamInterface<End> {};

TEST_P(EnemyBindingEndTest, DestroyingEitherEndRemovesTheBeamOnce) {
  PlayerSpaceObject* onBeam = MakePlayerObject("On beam", {0, 0});
  Bind(enemy1, enemy2);
  EnemySpaceObject* gone = GetParam() == End::First ? enemy1 : enemy2;
  EnemySpaceObject* kept = GetParam() == End::First ? enemy2 : enemy1;
  EXPECT_EQ(Frame().size(), 1u);

  LogCapture log;
  MakeEnemy("Bystander", {0, 5})->TakeDamage();  // some other enemy's destruction leaves the beam
  EXPECT_EQ(Count(log, "Destroying this"), 0);
  EXPECT_EQ(Frame().size(), 1u);

  gone->TakeDamage();
  gone->Destroy();  // a second destruction notifies nobody
  EXPECT_EQ(Count(log, "Destroying this"), 1);
  EXPECT_EQ(Frame().size(), 0u) << "the beam is on its way out in the frame of the destruction";
  EXPECT_FALSE(beam) << "removed for good at the end of that frame";
  EXPECT_TRUE(kept->gameObject().ActiveSelf()) << "the other end lives on";
  EXPECT_EQ(onBeam->GetHealth(), 98);
  kept->TakeDamage();
  EXPECT_EQ(Count(log, "Destroying this"), 1);
}

TEST_P(EnemyBindingEndTest, AnEndRemovedOutrightEndsTheBeamSilently) {
  MakePlayerObject("On beam", {0, 0});
  Bind(enemy1, enemy2);
  EXPECT_EQ(Frame().size(), 1u);
  LogCapture log;
  Destroy(GetParam() == End::First ? enemy1->GetGameObject() : enemy2->GetGameObject());
  Step(1);  // the end is deleted at the end of this frame
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(beam);
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_EQ(Count(log, "Destroying this"), 0);
}

TEST_P(EnemyBindingEndTest, ABeamMissingAnEndReportsItAndStaysInert) {
  PlayerSpaceObject* onBeam = MakePlayerObject("On beam", {0, 0});
  EnemySpaceObject* present = GetParam() == End::First ? enemy2 : enemy1;
  LogCapture log;
  if (GetParam() == End::First)
    Bind(nullptr, enemy2);
  else
    Bind(enemy1, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(Count(log, "Enemies on binder not set!"), 1);
  EXPECT_TRUE(log.Contains("Enemies on binder not set!", LogLevel::Error));
  EXPECT_TRUE(line->positions.empty()) << "no line is drawn";

  present->TakeDamage();
  Step(2);
  EXPECT_EQ(Count(log, "Destroying this"), 0);
  EXPECT_TRUE(beam) << "an inert beam is not removed by its one end";
  EXPECT_EQ(onBeam->GetHealth(), 100);
}

INSTANTIATE_TEST_SUITE_P(Ends, EnemyBindingEndTest, ::testing::Values(End::First, End::Second),
                         [](const auto& info) { return info.param == End::First ? "Enemy1" : "Enemy2"; });

}  // namespace
}  // namespace combat_test
