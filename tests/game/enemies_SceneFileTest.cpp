// The enemy components as level files write them: every field name, the nested wave and follower
// records, Bezier paths, end modes and component references; and the load errors of bad values.
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/enemies/BigExplosionSpawner.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/EnemyEnabler.h"
#include "game/enemies/ExplosionAnimDelay.h"
#include "game/enemies/FollowPathController.h"
#include "game/enemies/ForwardMovingEnemy.h"
#include "game/enemies/OnDeathDestroyer.h"
#include "game/enemies/WaveEnabler.h"
#include "enemies_TestScene.h"

namespace {

// Feeds level text to the scene loader and checks the scene that comes out, or the errors when
// none does. The fixture fills a component registry, passes it on to an asset database and loader,
// and installs a scene builder that parses whatever string is in text, so a test sets text first
// and calls LoadScene second. Loader messages land in errors, which outlives a single load. In the
// level below a bare path names an object, and a path with #Type names a component on that object.
constexpr const char* kLevel = R"({
  "objects": [
    {"name": "Waves", "components": [{"type": "WaveEnabler", "wavesToEnable": [
       {"waveObject": "Wave 1", "delay": 0}, {"waveObject": "Wave 2", "delay": 12}]}]},
    {"name": "Explosions", "components": [
       {"type": "BigExplosionSpawner", "explosionTemplate": "Explosions/Template#ExplosionAnimDelay"}],
     "children": [{"name": "Template", "active": false,
                   "components": [{"type": "ExplosionAnimDelay", "deactivationDelay": 0.4}]}]},
    {"name": "Wave 1", "active": false, "children": [
       {"name": "Group", "components": [
          {"type": "OnDeathDestroyer", "spaceObject": "Wave 1/Group/Enemy#ForwardMovingEnemy",
           "delayBeforeDestroying": 0.3, "isExploding": true}],
        "children": [{"name": "Enemy", "rotation": 180, "components": [
          {"type": "Rigidbody2D"},
          {"type": "ForwardMovingEnemy", "hp": 3, "collideWith": 256, "coinsToDrop": 2, "isExplosive": true,
           "movingBody": "Wave 1/Group/Enemy#Rigidbody2D", "speed": 1.5},
          {"type": "EnemyEnabler", "enemySpaceObject": "Wave 1/Group/Enemy#ForwardMovingEnemy", "spawnDelay": 2}]}]}]},
    {"name": "Wave 2", "active": false, "children": [
       {"name": "Route", "components": [
          {"type": "FollowPathController",
           "pathCreator": {"points": [[0, 0], [2, 1], [4, 0]], "closed": false},
           "endOfPathInstruction": "reverse", "rotateAlongPath": false,
           "pathFollowers": [{"transformToFollowPath": "Wave 2/Ship", "initialDistanceOffset": 0.5, "speed": 2}]}]},
       {"name": "Ship"}]}
  ]
})";

struct SceneFileTest : ::testing::Test {
  SceneFileTest() : assets(engine::AssetDatabase::DefaultRoot(), &registry), loader(assets) {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterRenderComponents(registry);
    game::RegisterCombatComponents(registry);
    game::RegisterEnemyComponents(registry);
    // Runs inside LoadScene. It ignores which scene was asked for and reports under
    // scenes/Level-0.json, the prefix the error test looks for. Returning false is what makes
    // LoadScene return null.
    rt.Scenes().SetBuilder([this](engine::Scene& s, std::string& error) {
      const bool ok = loader.BuildFromText(s, text, "scenes/Level-0.json", errors);
      for (const std::string& e : errors) error += e + "\n";
      return ok;
    });
  }
  ~SceneFileTest() override { engine::Log::SetConsoleEnabled(true); }

  // Declaration order matters: the database takes the registry and the loader takes the database,
  // so each must exist before the next. The runtime comes after them and is therefore destroyed
  // first, while the loader its builder calls still exists.
  engine::ComponentRegistry registry;
  engine::AssetDatabase assets;
  engine::SceneLoader loader;
  engine::Runtime rt;
  std::string text;
  std::vector<std::string> errors;
};

}  // namespace

TEST_F(SceneFileTest, ALevelFileSetsEveryFieldAndReference) {
  text = kLevel;
  engine::Scene* s = rt.Scenes().LoadScene("Level-0");
  ASSERT_NE(s, nullptr) << (errors.empty() ? "" : errors[0]);

  auto* waves = s->Find("Waves")->GetComponent<game::WaveEnabler>();
  ASSERT_EQ(waves->wavesToEnable.size(), 2u);
  EXPECT_EQ(waves->wavesToEnable[1].waveObject.Get(), s->Find("Wave 2"));
  EXPECT_EQ(waves->wavesToEnable[1].delay, 12);

  engine::GameObject* enemyObject = s->Find("Wave 1/Group/Enemy");
  auto* enemy = enemyObject->GetComponent<game::ForwardMovingEnemy>();
  EXPECT_EQ(enemy->hp, 3);
  EXPECT_EQ(enemy->collideWith, 256);
  EXPECT_EQ(enemy->CoinsToDrop(), 2);
  EXPECT_TRUE(enemy->IsExplosive());
  EXPECT_FLOAT_EQ(enemy->speed, 1.5f);
  EXPECT_EQ(enemy->movingBody.Get(), enemyObject->GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(enemyObject->GetComponent<game::EnemyEnabler>()->enemySpaceObject.Get(), enemy);

  auto* destroyer = s->Find("Wave 1/Group")->GetComponent<game::OnDeathDestroyer>();
  EXPECT_EQ(destroyer->spaceObject.Get(), enemy);
  EXPECT_FLOAT_EQ(destroyer->delayBeforeDestroying, 0.3f);
  EXPECT_TRUE(destroyer->isExploding);

  auto* spawner = s->Find("Explosions")->GetComponent<game::BigExplosionSpawner>();
  // The template sits on an inactive object, and the reference must resolve all the same. The cast
  // yields null for a component of another type, so the assertion has to come before the field is
  // read.
  auto* tmpl = dynamic_cast<game::ExplosionAnimDelay*>(spawner->explosionTemplate.Get());
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FLOAT_EQ(tmpl->deactivationDelay, 0.4f);

  auto* route = s->Find("Wave 2/Route")->GetComponent<game::FollowPathController>();
  EXPECT_EQ(route->pathCreator.AnchorCount(), 3);
  EXPECT_EQ(route->endOfPathInstruction, engine::EndOfPathInstruction::Reverse);
  EXPECT_FALSE(route->rotateAlongPath);
  ASSERT_EQ(route->pathFollowers.size(), 1u);
  // The file gives a plain object path here, and the field resolves to that object's transform
  // instead of the object itself.
  EXPECT_EQ(route->pathFollowers[0].transformToFollowPath.Get(), &s->Find("Wave 2/Ship")->transform());
  EXPECT_FLOAT_EQ(route->pathFollowers[0].speed, 2);

  // Waves are saved switched off, so what they hold wakes only when the timeline shows them: the
  // first wave in the first frame, whose hold-back then releases the enemy 2 s later.
  rt.Step(0.25f);
  EXPECT_TRUE(s->Find("Wave 1")->ActiveSelf());
  EXPECT_FALSE(s->Find("Wave 2")->ActiveSelf());
  EXPECT_FALSE(enemy->Enabled());
  // The hold-back counts from the frame that showed the wave: seven frames of 0.25 s make 1.75 s,
  // short of the 2 s delay, and the eighth completes it.
  rt.StepFrames(7, 0.25f);
  EXPECT_FALSE(enemy->Enabled());
  rt.Step(0.25f);
  EXPECT_TRUE(enemy->Enabled());
  // Rotation 180 turns the enemy's forward direction from up to down, so speed 1.5 becomes a
  // velocity of -1.5 along y.
  EXPECT_NEAR(enemy->movingBody->Velocity().y, -1.5f, 1e-4f);
}

// Each case puts one component with a bad value into a level of a single object: a number the
// field does not accept, a path with only one point, an unknown end mode, or a reference to an
// object that does not exist. The load must fail, and its first message must name the field, with
// the list index where there is one.
TEST_F(SceneFileTest, BadValuesAreLoadErrorsNamingTheField) {
  struct Case {
    const char* component;
    const char* expected;
  };
  for (const Case& c : {
           Case{R"({"type": "WaveEnabler", "wavesToEnable": [{"delay": 81}]})", "WaveEnabler.wavesToEnable[0].delay"},
           Case{R"({"type": "FollowPathController", "pathCreator": {"points": [[0, 0]]}})", "FollowPathController.pathCreator"},
           Case{R"({"type": "FollowPathController", "endOfPathInstruction": "bounce"})",
                "FollowPathController.endOfPathInstruction"},
           Case{R"({"type": "RotateZ", "rotateSpeed": 11})", "RotateZ.rotateSpeed"},
           Case{R"({"type": "EnemyEnabler", "spawnDelay": -1})", "EnemyEnabler.spawnDelay"},
           Case{R"({"type": "PathFollower", "path": "Nowhere"})", "PathFollower.path"},
       }) {
    SCOPED_TRACE(c.component);
    // Errors of the previous case could otherwise stay at the front and be the ones compared.
    errors.clear();
    text = std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
    EXPECT_EQ(rt.Scenes().LoadScene("Level-0"), nullptr);
    ASSERT_FALSE(errors.empty());
    // For the first case the message must contain "scenes/Level-0.json: Thing:
    // WaveEnabler.wavesToEnable[0].delay"; the wording after the field name is left open.
    EXPECT_NE(errors[0].find("scenes/Level-0.json: Thing: " + std::string(c.expected)), std::string::npos)
        << errors[0];
  }
}
