// Level files expanded and built with the game's own prefabs: each spawn kind as the objects and
// fields it becomes, links and local references resolved to the right objects, bookmarks, and
// every fault as one error naming the file, the wave, the spawn and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiComponents.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/core/GameBoot.h"
#include "game/economy/ObjectiveTarget.h"
#include "game/enemies/AimAndFireEnemy.h"
#include "game/enemies/EnemyEnabler.h"
#include "game/enemies/FollowPathController.h"
#include "game/enemies/ForwardMovingEnemy.h"
#include "game/enemies/MoveY.h"
#include "game/enemies/ObjectTiedEnemy.h"
#include "game/enemies/Path.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollowingEnemyGroup.h"
#include "game/enemies/WaveEnabler.h"
#include "game/levels/LevelBookmark.h"
#include "game/levels/LevelSceneBuilder.h"
#include "game/levels/LevelTimeline.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Feeds level JSON held in the tests to the level builder, together with the game's real prefabs,
// and reads the resulting components back by object path. Most tests go through the fixture's
// Build, which empties the error list, makes a fresh scene and returns null on failure, so a test
// checks either the scene or the error lines. The asset database, scene loader and level builder
// form a chain in which each takes the one before it. A derived fixture runs the same chain over a
// temporary copy of the assets with its own format file, and the bookmark test calls expansion and
// loading as two separate steps.
const fs::path kGameAssets = fs::path(NF_SOURCE_DIR) / "assets";
// Passed along with text that comes from memory; the expected error lines begin with it.
constexpr const char* kLabel = "assets/levels/Level-T.level.json";

// A level of one wave ("W", at 2 s) holding `spawns`.
std::string OneWave(const std::string& spawns, const std::string& more = "") {
  // `more` lands between two keys of the object, so a non-empty value must end with its own comma.
  return R"({"duration": 30, )" + more + R"("waves": [{"at": 2, "name": "W", "spawns": [)" + spawns + "]}]}";
}

// The game's components, registered once for all these tests.
const engine::ComponentRegistry& GameRegistry() {
  // Made on the first call and never deleted, so the address handed to each fixture's database
  // stays valid for the whole run.
  static engine::ComponentRegistry* registry = [] {
    auto* r = new engine::ComponentRegistry;
    engine::RegisterPhysicsComponents(*r);
    engine::RegisterRenderComponents(*r);
    engine::RegisterUiComponents(*r);
    engine::RegisterAnimComponents(*r);
    engine::RegisterAudioComponents(*r);
    game::GameBoot::RegisterComponents(*r);
    return r;
  }();
  return *registry;
}

struct LevelFileTest : ::testing::Test {
  // The root is a parameter so that a derived fixture can run on other assets; the database,
  // loader and builder then all work from that root.
  explicit LevelFileTest(fs::path root = kGameAssets)
      : assets(root, &GameRegistry()), loader(assets), levels(loader) {
    // Many tests provoke errors on purpose, so the console is silent while a fixture lives and is
    // switched on again in the destructor.
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    // Read from the game's own assets whatever root the fixture was given.
    engine::PhysicsSettings::Load((kGameAssets / "settings/Physics.json").string(),
                                  error);  // the layer names
  }
  ~LevelFileTest() override { engine::Log::SetConsoleEnabled(true); }

  // Builds `text` as the level "Level-T"; the scene, or null with `errors` filled.
  engine::Scene* Build(const std::string& text) {
    // Without this, a test that builds several texts would count the faults of earlier ones too.
    errors.clear();
    // Replacing the scene destroys the previous one, so object and component pointers taken from
    // an earlier build must not be used after this.
    scene = std::make_unique<engine::Scene>("Level-T", nullptr);
    // After a failed build `scene` still holds an object; the returned null is what tells the
    // caller not to look into it.
    return levels.BuildFromText(*scene, text, kLabel, errors) ? scene.get() : nullptr;
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
  }
  // Gives null when the path names no object. `scene` starts out null, so this may be called only
  // after Build or after the test has set `scene` itself.
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* o = scene->Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // The order of these three matters: the loader takes the database and the builder takes the
  // loader, so each must be constructed after the one it uses. Destruction runs the other way
  // round, with the scene going before all of them.
  engine::AssetDatabase assets;
  engine::SceneLoader loader;
  game::LevelSceneBuilder levels;
  std::unique_ptr<engine::Scene> scene;
  std::vector<std::string> errors;
};

// A missing object yields a position that no test expects, so the comparison fails with a message
// instead of dereferencing null.
engine::Vec3 Local(engine::GameObject* o) {
  return o ? o->transform().LocalPosition() : engine::Vec3{-99, -99, -99};
}

}  // namespace

// --- expansion of each spawn kind ---

TEST_F(LevelFileTest, EachSpawnKindBecomesItsObjectsAndFields) {
  // Each check gets the fixture as an argument and looks into the scene just built. An ASSERT
  // inside a check returns from that lambda only, so the loop still goes on to the remaining spawn
  // kinds.
  struct Case {
    const char* kind;
    std::string spawns;
    std::function<void(LevelFileTest&)> check;
  } cases[] = {
      {"straight: copies in a row, each with its coins",
       R"({"id": "drone", "prefab": "Enemies/Drone", "at": [-1.2, 5.8], "count": 3, "step": [1.2, 0], "coins": [1, 2],
           "set": {"ForwardMovingEnemy": {"speed": 1.1}}})",
       [](LevelFileTest& t) {
         for (int i = 0; i < 3; ++i) {
           // Copies are numbered from 1, so index 0 is "drone-1".
           const std::string path = "Waves/W/drone-" + std::to_string(i + 1);
           auto* d = t.Get<game::ForwardMovingEnemy>(path);
           ASSERT_NE(d, nullptr) << path;
           EXPECT_FLOAT_EQ(d->speed, 1.1f);
           // The coins list is shorter than the count and is gone through again from its start:
           // [1, 2] over three copies gives 1, 2, 1.
           EXPECT_EQ(d->CoinsToDrop(), i % 2 == 0 ? 1 : 2);
           // Copy i stands at the spawn's position plus i steps, here x = -1.2, 0 and 1.2, while y
           // stays at 5.8 because the step's second number is 0.
           EXPECT_NEAR(Local(t.scene->Find(path)).x, -1.2f + 1.2f * static_cast<float>(i), 1e-5f);
           EXPECT_FLOAT_EQ(Local(t.scene->Find(path)).y, 5.8f);
         }
         // With a count of 3 the numbering must end at 3.
         EXPECT_EQ(t.scene->Find("Waves/W/drone-4"), nullptr);
       }},
      {"aimed: a striker's own component overridden",
       R"({"id": "striker", "prefab": "Enemies/Striker", "at": [1.5, 5.8], "coins": 3, "set": {"AimAndFireEnemy": {"timeAiming": 2.6}}})",
       [](LevelFileTest& t) {
         // A spawn without a count keeps its id as the object's name, with no number added.
         auto* s = t.Get<game::AimAndFireEnemy>("Waves/W/striker");
         ASSERT_NE(s, nullptr);
         EXPECT_FLOAT_EQ(s->timeAiming, 2.6f);
         EXPECT_EQ(s->CoinsToDrop(), 3);
       }},
      {"Bezier group: riders on one path, the first furthest along",
       R"({"id": "curve", "path": {"bezier": [[-3.2, 6.0], [1.8, 3.0], [3.6, -1.0]], "speed": 1.5, "spacing": 0.7, "end": "loop"},
           "spawns": [{"id": "drone", "prefab": "Enemies/Drone", "count": 3, "set": {"ForwardMovingEnemy": {"speed": 0}}}]})",
       [](LevelFileTest& t) {
         auto* c = t.Get<game::FollowPathController>("Waves/W/curve");
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->endOfPathInstruction, engine::EndOfPathInstruction::Loop);
         ASSERT_EQ(c->pathFollowers.size(), 3u);
         for (size_t i = 0; i < 3; ++i) {
           const std::string rider = "Waves/W/curve/drone-" + std::to_string(i + 1);
           // Compares addresses: the follower must move this very rider's transform, in the order
           // in which the riders are numbered.
           EXPECT_EQ(c->pathFollowers[i].transformToFollowPath.Get(), &t.scene->Find(rider)->transform())
               << rider;
           // The offsets count down, so the first rider leads: with a spacing of 0.7 the three get
           // 1.4, 0.7 and 0.
           EXPECT_NEAR(c->pathFollowers[i].initialDistanceOffset, 0.7f * static_cast<float>(2 - i), 1e-5f);
           EXPECT_FLOAT_EQ(c->pathFollowers[i].speed, 1.5f);
           EXPECT_FLOAT_EQ(Local(t.scene->Find(rider)).x, -3.2f) << "riders start on the first point";
         }
       }},
      {"waypoint group: nodes, carriers facing down, the enemy on each, the group's drift",
       R"({"id": "zigzag", "at": [0, 5.8], "path": {"waypoints": [[-1.8, -1.5], [1.8, -3.0]], "speed": 1.3, "turnSpeed": 1.2, "drift": 0.3},
           "spawns": [{"id": "z", "prefab": "Enemies/Drone", "at": [-0.6, 0], "count": 2, "step": [0.6, 0.9]}]})",
       [](LevelFileTest& t) {
         auto* group = t.Get<game::PathFollowingEnemyGroup>("Waves/W/zigzag");
         ASSERT_NE(group, nullptr);
         // The path's "drift" becomes the speed of the whole group, while "speed" and "turnSpeed"
         // go to each follower below.
         EXPECT_FLOAT_EQ(group->flightSpeed, 0.3f);
         auto* path = t.Get<game::Path>("Waves/W/zigzag/Path");
         ASSERT_NE(path, nullptr);
         // Nodes are numbered from 0, unlike copies, so "Node 1" is the second waypoint, [1.8,
         // -3.0].
         EXPECT_FLOAT_EQ(Local(t.scene->Find("Waves/W/zigzag/Path/Node 1")).y, -3.0f);
         auto* follower = t.Get<game::PathFollower>("Waves/W/zigzag/z-2");
         ASSERT_NE(follower, nullptr);
         EXPECT_EQ(follower->path.Get(), path);
         EXPECT_FLOAT_EQ(follower->speed, 1.3f);
         EXPECT_FLOAT_EQ(follower->turnSpeed, 1.2f);
         // The carrier's position is local to the group: the second copy is one step on from
         // [-0.6, 0], which makes y 0 + 0.9. The group's own 5.8 does not appear in it.
         EXPECT_NEAR(Local(t.scene->Find("Waves/W/zigzag/z-2")).y, 0.9f, 1e-5f);
         EXPECT_FLOAT_EQ(t.scene->Find("Waves/W/zigzag/z-2")->transform().LocalRotation(), 180.0f);
         // The named object "z-2" is the carrier with the follower; the enemy itself is a child
         // called after its prefab, so its components have to be looked up one level deeper.
         EXPECT_NE(t.Get<game::ForwardMovingEnemy>("Waves/W/zigzag/z-2/Drone"), nullptr)
             << "the enemy rides its carrier";
       }},
      {"laserer with pods: each pod feeds the beam, the skull marks the laserer",
       R"({"id": "laserer", "prefab": "Enemies/Laserer", "at": [-1.5, 6.2]},
          {"id": "skull", "prefab": "Enemies/ObjectiveTarget", "marks": "laserer"},
          {"id": "pod-left", "prefab": "Enemies/Pod", "at": [-0.7, 5.4], "feeds": "laserer/Emitter/Laser"},
          {"id": "pod-right", "prefab": "Enemies/Pod", "at": [0.7, 5.4], "feeds": "laserer/Emitter/Laser"})",
       [](LevelFileTest& t) {
         engine::GameObject* beam = t.scene->Find("Waves/W/laserer/Emitter/Laser");
         ASSERT_NE(beam, nullptr);
         for (const char* pod : {"Waves/W/pod-left", "Waves/W/pod-right"}) {
           auto* p = t.Get<game::ObjectTiedEnemy>(pod);
           ASSERT_NE(p, nullptr) << pod;
           // Both pods must hold the same object, the beam inside the laserer's prefab, and not
           // the laserer itself.
           EXPECT_EQ(p->objectToDeactivate.Get(), beam) << pod;
         }
         auto* skull = t.Get<game::ObjectiveTarget>("Waves/W/skull");
         ASSERT_NE(skull, nullptr);
         // A "marks" link names a spawn, yet the field receives that spawn's EnemySpaceObject
         // component rather than its object.
         EXPECT_EQ(skull->enemySpaceObject.Get(), t.Get<game::EnemySpaceObject>("Waves/W/laserer"));
       }},
      {"held back: its enemy wakes later than its wave; a spawn switched off",
       R"({"id": "late", "prefab": "Enemies/Drone", "at": [0, 5.8], "hold": 2.5},
          {"id": "off", "prefab": "Enemies/Mine", "at": [1, 5.8], "active": false})",
       [](LevelFileTest& t) {
         auto* enabler = t.Get<game::EnemyEnabler>("Waves/W/late");
         ASSERT_NE(enabler, nullptr);
         // The enabler is added to the held spawn's own object and refers to the enemy component
         // beside it.
         EXPECT_EQ(enabler->enemySpaceObject.Get(), t.Get<game::ForwardMovingEnemy>("Waves/W/late"));
         EXPECT_FLOAT_EQ(enabler->spawnDelay, 2.5f);
         // ActiveSelf is needed here: the wave above is switched off as well, so a check through
         // the hierarchy would be false even for a spawn that was left on.
         EXPECT_FALSE(t.scene->Find("Waves/W/off")->ActiveSelf());
         EXPECT_FALSE(t.scene->Find("Waves/W")->ActiveSelf()) << "a wave waits, switched off, for its time";
       }},
      {"pick-up: drifts down the screen",
       R"({"id": "pickup", "prefab": "Passengers/PickupPoint", "at": [0, 6.88], "drift": 0.8})",
       [](LevelFileTest& t) {
         auto* move = t.Get<game::MoveY>("Waves/W/pickup");
         ASSERT_NE(move, nullptr);
         EXPECT_FLOAT_EQ(move->speedX, 0.0f);
         // A positive drift means downwards, so the sign is turned round on its way into speedY.
         EXPECT_FLOAT_EQ(move->speedY, -0.8f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A spawn kind that fails to build ends the test here, since its check would look into a scene
    // that was not completed.
    ASSERT_NE(Build(OneWave(c.spawns)), nullptr) << Errors();
    c.check(*this);
  }
}

TEST_F(LevelFileTest, TheLevelSceneHasItsTimelineRequirerDebuggerAndNameCard) {
  // Both waves are empty on purpose: what is checked is what the builder adds around them, plus
  // one backdrop object and one free object.
  ASSERT_NE(Build(R"({"duration": 30, "title": "LEVEL 9", "subtitle": "THE END", "waves": [
      {"at": 0, "name": "First", "spawns": []}, {"at": 4, "name": "Second", "spawns": []}],
      "backdrop": [{"name": "Planet", "position": [1, 6, 0]}], "objects": [{"name": "Arena"}]})"),
            nullptr)
      << Errors();
  auto* waves = Get<game::WaveEnabler>("Waves");
  ASSERT_NE(waves, nullptr);
  ASSERT_EQ(waves->wavesToEnable.size(), 2u);
  EXPECT_EQ(waves->wavesToEnable[1].waveObject.Get(), scene->Find("Waves/Second"));
  EXPECT_EQ(waves->wavesToEnable[1].delay, 4);
  auto* timeline = Get<game::LevelTimeline>("Waves");
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->waves, (std::vector<std::string>{"First", "Second"}));
  // Without a bookmark nothing is cut from the level's time.
  EXPECT_EQ(timeline->cutSeconds, 0);
  EXPECT_NE(scene->Find("SceneRequirer"), nullptr);
  EXPECT_NE(scene->Find("LevelDebugger"), nullptr);
  EXPECT_NE(scene->Find("LevelCanvas/TitleCard/Subtitle"), nullptr);
  // Backdrop entries are placed under "LevelBackdrop", whereas entries of "objects", like "Arena"
  // below, are found at the top of the scene.
  EXPECT_NE(scene->Find("LevelBackdrop/Planet"), nullptr);
  EXPECT_NE(scene->Find("Arena"), nullptr);
}

// --- links ---

TEST_F(LevelFileTest, LocalReferencesInOverridesAndComponentsNameObjectsOfTheirWave) {
  // A leading "@" marks a value as a reference: the first part is a spawn's id, "/" goes on to a
  // child, and "#" picks a component. The pod refers to the laserer before that is listed, so
  // names can be resolved only once the whole wave is known.
  ASSERT_NE(Build(OneWave(R"(
      {"id": "pod", "prefab": "Enemies/Pod", "at": [0.7, 5.4], "set": {"ObjectTiedEnemy": {"objectToDeactivate": "@laserer/Emitter"}}},
      {"id": "laserer", "prefab": "Enemies/Laserer", "at": [-1.5, 6.2]},
      {"id": "mark", "components": [{"type": "ObjectiveTarget", "enemySpaceObject": "@pod#EnemySpaceObject"}]})")),
            nullptr)
      << Errors();
  EXPECT_EQ(Get<game::ObjectTiedEnemy>("Waves/W/pod")->objectToDeactivate.Get(),
            scene->Find("Waves/W/laserer/Emitter"))
      << "a spawn may name one listed after it";
  // "@pod#EnemySpaceObject" gives the component itself, which is the type this field holds.
  EXPECT_EQ(Get<game::ObjectiveTarget>("Waves/W/mark")->enemySpaceObject.Get(),
            Get<game::EnemySpaceObject>("Waves/W/pod"));
}

TEST_F(LevelFileTest, TheSameLocalIdInTwoWavesNamesEachWavesOwn) {
  ASSERT_NE(Build(R"({"duration": 30, "waves": [
      {"at": 1, "name": "A", "spawns": [{"id": "laserer", "prefab": "Enemies/Laserer", "at": [0, 6]},
                                        {"id": "pod", "prefab": "Enemies/Pod", "at": [0, 5], "feeds": "laserer/Emitter/Laser"}]},
      {"at": 2, "name": "B", "spawns": [{"id": "laserer", "prefab": "Enemies/Laserer", "at": [0, 6]},
                                        {"id": "pod", "prefab": "Enemies/Pod", "at": [0, 5], "feeds": "laserer/Emitter/Laser"}]}]})"),
            nullptr)
      << Errors();
  // Ids are looked up within one wave. A lookup over the whole level would give both pods the same
  // beam, so each pod is compared with the beam under its own wave's path.
  EXPECT_EQ(Get<game::ObjectTiedEnemy>("Waves/B/pod")->objectToDeactivate.Get(),
            scene->Find("Waves/B/laserer/Emitter/Laser"));
  EXPECT_EQ(Get<game::ObjectTiedEnemy>("Waves/A/pod")->objectToDeactivate.Get(),
            scene->Find("Waves/A/laserer/Emitter/Laser"));
}

// A link kind added to format.json, here a pair that writes two fields, works without code.
struct NewLinkKindTest : LevelFileTest {
  // Copy is static and runs before the base is constructed, so the folder is complete by the time
  // the database is given its root.
  NewLinkKindTest() : LevelFileTest(Copy()) {}
  static fs::path Copy() {
    // The process id keeps parallel test runs apart and the counter keeps fixtures of one process
    // apart, so no two share a folder.
    static int n = 0;
    const fs::path root = fs::temp_directory_path() /
                          ("nf-level-links-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* dir : {"prefabs", "settings", "sprites", "anim"})
      fs::copy(kGameAssets / dir, root / dir, fs::copy_options::recursive);
    // The game's levels folder is not copied; the format file written next is the only one in this
    // root, so its links are exactly "guards" and "feeds".
    fs::create_directories(root / "levels");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before anything reads it.
    std::ofstream(root / "levels/format.json") << R"({"links": {
      "guards": {"set": ["ObjectTiedEnemy.objectToDeactivate", "ObjectiveTarget.enemySpaceObject"]},
      "feeds": {"set": "ObjectTiedEnemy.objectToDeactivate"}}})";
    return root;
  }
  // This body runs before the base's members are destroyed, so the database can still be asked for
  // its root.
  ~NewLinkKindTest() override { fs::remove_all(assets.Root()); }
};

TEST_F(NewLinkKindTest, ALinkKindFromTheFormatFileWritesItsFields) {
  ASSERT_NE(Build(OneWave(R"({"id": "a", "prefab": "Enemies/Pod", "at": [0, 5]},
                             {"id": "guard", "prefab": "Enemies/Pod", "at": [1, 5], "components": [{"type": "ObjectiveTarget"}],
                              "guards": ["a", "a#EnemySpaceObject"]})")),
            nullptr)
      << Errors();
  // The values of a link that sets two fields are paired by position: "a" goes to the first field
  // as an object, and "a#EnemySpaceObject" to the second as a component.
  EXPECT_EQ(Get<game::ObjectTiedEnemy>("Waves/W/guard")->objectToDeactivate.Get(), scene->Find("Waves/W/a"));
  EXPECT_EQ(Get<game::ObjectiveTarget>("Waves/W/guard")->enemySpaceObject.Get(),
            Get<game::EnemySpaceObject>("Waves/W/a"));
  // "marks" is not in this format file, so it is an unknown key here.
  EXPECT_EQ(Build(OneWave(R"({"id": "a", "prefab": "Enemies/Pod", "at": [0, 5]},
                             {"id": "mark", "prefab": "Enemies/ObjectiveTarget", "marks": "a"})")),
            nullptr);
  // Must come before errors[0] is read, as an empty list has no first element.
  ASSERT_EQ(errors.size(), 1u) << Errors();
  // rfind with position 0 can match only at the very start, so a result of 0 means that the line
  // begins with this text.
  EXPECT_EQ(errors[0].rfind(std::string(kLabel) + ": wave \"W\" spawn \"mark\": marks: unknown spawn key", 0),
            0u)
      << Errors();
}

// --- bookmarks ---

TEST_F(LevelFileTest, ABookmarkLeavesOutTheEarlierWavesAndCutsTheirTime) {
  json expanded;
  std::vector<std::string> problems;
  game::LevelBookmark bookmark;
  std::string error;
  ASSERT_TRUE(levels.ResolveBookmark("Level-1", "Laserer", bookmark, error)) << error;
  // The index counts from 0 while the number a user types counts from 1: index 4 here and "5"
  // below are the same wave.
  EXPECT_EQ(bookmark.waveIndex, 4u);
  // The cut is the bookmarked wave's own start time, which is why that wave's delay comes out as 0
  // further down.
  EXPECT_EQ(bookmark.cutSeconds, 24);
  game::LevelBookmark byNumber;
  ASSERT_TRUE(levels.ResolveBookmark("Level-1", "5", byNumber, error)) << error;
  EXPECT_EQ(byNumber.wave, "Laserer");
  EXPECT_FALSE(levels.ResolveBookmark("Level-1", "Lazerer", byNumber, error));
  EXPECT_NE(error.find("5 \"Laserer\""), std::string::npos) << "the message lists the waves: " << error;
  // Four waves are skipped and four are kept in this level, eight in all, so 9 is the first number
  // past the end.
  EXPECT_FALSE(levels.ResolveBookmark("Level-1", "9", byNumber, error));
  EXPECT_FALSE(levels.ResolveBookmark("Map", "1", byNumber, error)) << "a scene without a level file";

  ASSERT_TRUE(levels.Expand("Level-1", &bookmark, expanded, problems)) << problems[0];
  // Build takes no bookmark, so the test expands and loads by itself; it stores the result in
  // `scene` so that Get works as usual.
  scene = std::make_unique<engine::Scene>("Level-1", nullptr);
  ASSERT_TRUE(loader.BuildFromJson(*scene, expanded, kLabel, problems, false)) << problems[0];
  EXPECT_EQ(scene->Find("Waves/Hunters"), nullptr)
      << "skipped waves are not in the scene, nor their pick-ups";
  EXPECT_EQ(scene->Find("Waves/Hunters/pickup"), nullptr);
  ASSERT_NE(scene->Find("Waves/Laserer/pickup"), nullptr);
  auto* waves = Get<game::WaveEnabler>("Waves");
  ASSERT_EQ(waves->wavesToEnable.size(), 4u);
  EXPECT_EQ(waves->wavesToEnable[0].waveObject.Get(), scene->Find("Waves/Laserer"));
  EXPECT_EQ(waves->wavesToEnable[0].delay, 0) << "the bookmarked wave starts at once";
  // Delays are measured from the start of the scene, not from the wave before, so the same 24 s is
  // taken off each: 36 becomes 12, and 47 becomes 23 for the last one.
  EXPECT_EQ(waves->wavesToEnable[1].delay, 36 - 24);
  EXPECT_EQ(waves->wavesToEnable[3].delay, 47 - 24);
  auto* timeline = Get<game::LevelTimeline>("Waves");
  EXPECT_EQ(timeline->cutSeconds, 24);
  // The timeline still records the names of the waves left out, in the order of the level file.
  EXPECT_EQ(timeline->skippedWaves, (std::vector<std::string>{"Strikers", "S Curve", "Hunters", "Zigzag"}));
}

// --- errors ---

TEST_F(LevelFileTest, EachFaultIsOneErrorNamingFileWaveSpawnAndField) {
  const std::string L = std::string(kLabel) + ": ";
  // Each text is a whole level file, so faults outside a spawn fit in as well. Some expected lines
  // show a derived value: a group at [3, 0] with a spawn at [1, 0] is reported at the sum, [4, 0],
  // and a count of 2 on "d" claims "d-1" and "d-2", so the later "d-2" is the duplicate. The
  // unknown override field is checked up to the spawn's name only, which leaves the rest of that
  // message free.
  struct Case {
    const char* fault;
    std::string text;
    std::string expected;  // the one error line starts with this
  } cases[] = {
      {"unknown prefab", OneWave(R"({"id": "d", "prefab": "Enemies/Dron", "at": [0, 5]})"),
       L + "wave \"W\" spawn \"d\": prefab \"Enemies/Dron\": no such prefab"},
      {"unknown local id",
       OneWave(R"({"id": "pod", "prefab": "Enemies/Pod", "at": [0, 5], "feeds": "lazer"})"),
       L + "wave \"W\" spawn \"pod\": feeds \"lazer\": no spawn \"lazer\" in this wave"},
      {"no such object inside the prefab",
       OneWave(R"({"id": "laserer", "prefab": "Enemies/Laserer", "at": [0, 6]},
                  {"id": "pod-left", "prefab": "Enemies/Pod", "at": [0, 5], "feeds": "laserer/Emitter/Lazer"})"),
       L + "wave \"W\" spawn \"pod-left\": feeds \"laserer/Emitter/Lazer\": no such object"},
      {"unknown local id in a reference",
       OneWave(R"({"id": "m", "components": [{"type": "MoveY", "speedX": "@nobody"}]})"),
       L + "wave \"W\" spawn \"m\": components.speedX: \"@nobody\": no spawn \"nobody\" in this wave"},
      {"duplicate id",
       OneWave(
           R"({"id": "d", "prefab": "Enemies/Drone", "at": [0, 5]}, {"id": "d", "prefab": "Enemies/Mine", "at": [1, 5]})"),
       L + "wave \"W\" spawn \"d\": id: used twice in this wave"},
      {"a copy's id taken",
       OneWave(
           R"({"id": "d", "prefab": "Enemies/Drone", "at": [0, 5], "count": 2}, {"id": "d-2", "prefab": "Enemies/Mine", "at": [1, 5]})"),
       L + "wave \"W\" spawn \"d-2\": id: used twice in this wave"},
      {"wave times out of order",
       R"({"duration": 30, "waves": [{"at": 5, "name": "A", "spawns": []}, {"at": 3, "name": "B", "spawns": []}]})",
       L + "wave \"B\": at: 3 s comes before the previous wave's 5 s"},
      {"a wave after the level's end",
       R"({"duration": 30, "waves": [{"at": 40, "name": "A", "spawns": []}]})",
       L + "wave \"A\": at: 40 s is after the level's end"},
      {"two waves of one name",
       R"({"duration": 30, "waves": [{"at": 1, "name": "A", "spawns": []}, {"at": 3, "name": "A", "spawns": []}]})",
       L + "waves[1].name: \"A\" is used by an earlier wave"},
      {"spawn outside the play field", OneWave(R"({"id": "far", "prefab": "Enemies/Drone", "at": [9, 5.8]})"),
       L + "wave \"W\" spawn \"far\": at: [9, 5.8] is outside the spawn field"},
      {"a group's spawn outside it",
       OneWave(
           R"({"id": "g", "at": [3, 0], "spawns": [{"id": "d", "prefab": "Enemies/Drone", "at": [1, 0]}]})"),
       L + "wave \"W\" spawn \"d\": at: [4, 0] is outside the spawn field"},
      {"missing duration", R"({"waves": []})", L + "duration: missing"},
      {"an unknown field in an override",
       OneWave(
           R"({"id": "d", "prefab": "Enemies/Drone", "at": [0, 5], "set": {"ForwardMovingEnemy": {"sped": 2}}})"),
       L + "wave \"W\" spawn \"d\": "},
      {"an unknown spawn key", OneWave(R"({"id": "d", "prefab": "Enemies/Drone", "at": [0, 5], "speed": 2})"),
       L + "wave \"W\" spawn \"d\": speed: unknown spawn key"},
      {"a link to two spawns given one",
       OneWave(R"({"id": "p", "prefab": "Enemies/Pod", "at": [0, 5], "feeds": ["a", "b"]})"),
       L + "wave \"W\" spawn \"p\": feeds: expected the local name of one spawn"},
      {"a path without riders",
       OneWave(R"({"id": "g", "path": {"bezier": [[0, 0], [1, 1]]}, "components": []})"),
       L + "wave \"W\" spawn \"g\": path: a path is ridden by the group's \"spawns\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(Build(c.text), nullptr);
    // Exactly one line: a fault must not set off follow-up errors, such as a bad link on top of a
    // bad name. It also guards the errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << Errors();
    EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << Errors();
  }
}

// Expansion has to carry on after a fault. Wave A gives three errors (the prefab "Dron", the
// second "d", y = 20), wave B two (3 s after 5 s, the link to "x"), and the file itself one for
// its missing duration.
TEST_F(LevelFileTest, EveryFaultOfAFileIsReportedAtOnce) {
  EXPECT_EQ(Build(R"({"waves": [
      {"at": 5, "name": "A", "spawns": [{"id": "d", "prefab": "Enemies/Dron"}, {"id": "d", "prefab": "Enemies/Drone", "at": [0, 20]}]},
      {"at": 3, "name": "B", "spawns": [{"id": "p", "prefab": "Enemies/Pod", "feeds": "x"}]}]})"),
            nullptr);
  EXPECT_EQ(errors.size(), 6u) << Errors();  // duration, prefab, duplicate, field, order, link
}
