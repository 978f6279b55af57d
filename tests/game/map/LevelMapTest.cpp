// The level map in a headless game world: each point's set-up over the unlocked index, the level
// and its stars; starting levels by pointer-down; the ship's flight and saved target; dragging,
// flicking and both ends of the scroll; the initial scroll; the top bar; the candy level's button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/core/GameConst.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/map/LevelPointPartView.h"
#include "game/map/LevelPointView.h"
#include "game/map/MapController.h"
#include "game/map/MapScrollController.h"
#include "game/map/MapTestScene.h"
#include "game/map/MapTopBarView.h"
#include "game/map/ScrollMapToInitPosition.h"
#include "game/map/ShipPathController.h"
#include "game/map/UnicornLevelButton.h"

namespace {

using maptest::MapWorld;

// Loads the level map into a headless game world and compares what its points, ship, scroll and
// buttons show with the values put in the store. The store is filled before LoadMap, because the
// map sets itself up from it while loading. After that a test either calls a view's pointer
// handler directly or, in the scroll tests, sends pointer input and steps the world frame by
// frame. A missing object counts as inactive in these checks.
bool Active(engine::GameObject* o) { return o != nullptr && o->ActiveInHierarchy(); }

// A missing object or text component gives a marker string, so the comparison fails readably
// instead of crashing.
std::string Text(engine::GameObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->GetText() : "(no text)";
}

TEST(LevelMapTest, EveryPointIsSetUpFromTheUnlockedIndexItsLevelAndItsStars) {
  // The indices cover a new game, the middle of the campaign, all eleven levels won, and a value
  // far beyond them. Five stars is more than the three star objects, and must simply show all
  // three.
  const struct {
    int unlocked;  // "highest-level"
    int stars;     // stored for every level
  } cases[] = {{0, 0}, {4, 1}, {11, 3}, {11, 5}, {1001, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("U = " + std::to_string(c.unlocked) + ", stars = " + std::to_string(c.stars));
    // A new world for each case, so nothing stored by one can reach the next.
    MapWorld m;
    m.world.store->SetInt("highest-level", c.unlocked);
    for (int i = 0; i < 11; ++i) {
      m.world.store->SetInt("level-stars-" + std::to_string(i), c.stars);
      m.world.store->SetInt("coins-per-level" + std::to_string(i), 7 * i);
    }
    m.world.store->SetInt("rainbow-in-level-3", 1);  // collected; level 1's is still out there
    // Starts before the map is loaded so that errors logged during loading are counted.
    engine::LogCapture log;
    m.LoadMap();
    EXPECT_EQ(log.CountErrors(), 0);
    ASSERT_EQ(m.Map()->LevelPoints().size(), 11u);
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      const std::string at = "Map/Levels/Level-" + std::to_string(i);
      game::LevelPointView* point = m.Point(i);
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(m.Map()->LevelPoints()[static_cast<size_t>(i)], point) << "kept in creation order";
      // The level whose index equals the unlocked one is included: it is open and is the next to
      // play.
      const bool unlocked = i <= c.unlocked, boss = i == 2 || i == 6 || i == 10;
      EXPECT_EQ(point->LevelIndex(), i);
      EXPECT_EQ(point->IsUnlocked(), unlocked);
      // The stretch after the offset is divided into 11 parts for 11 points, so point 0 stands at
      // the offset and point 10 one part short of the path's end. The scroll's y is added because
      // the points move with the map.
      EXPECT_NEAR(point->transform().Position().y,
                  MapWorld::kDistanceOffset +
                      (MapWorld::kPathLength - MapWorld::kDistanceOffset) * i / 11.0f +
                      m.Scroll()->transform().Position().y,
                  0.02f);

      EXPECT_EQ(Active(m.Find(at + "/Stars")), unlocked);
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Active(m.Find(at + "/Stars/Star-" + std::to_string(k))), unlocked && k < c.stars)
            << "star " << k;
      EXPECT_EQ(Active(m.Find(at + "/Contract")), unlocked);
      if (unlocked) {
        // Coins earned against the level's goal, for example "14/300" for point 2.
        EXPECT_EQ(Text(m.Find(at + "/Contract")),
                  std::to_string(7 * i) + "/" + std::to_string(100 * (i + 1)));
      }
      // Rainbows drop only once the campaign is done, below U, where not yet collected.
      EXPECT_EQ(Active(m.Find(at + "/Rainbow")), c.unlocked >= 11 && i == 1);

      const std::string look = at + (boss ? "/Boss" : "/Regular");
      EXPECT_TRUE(Active(m.Find(look)));
      EXPECT_FALSE(Active(m.Find(at + (boss ? "/Regular" : "/Boss"))));
      // The path runs along x = 0: a point exactly at 0 shows its right label.
      EXPECT_FALSE(Active(m.Find(look + "/Left")));
      EXPECT_EQ(Active(m.Find(look + "/Right")), unlocked);
      EXPECT_EQ(Active(m.Find(look + "/Lock")), !unlocked);
      EXPECT_EQ(Text(m.Find(look + "/Left")), std::to_string(i + 1));
      EXPECT_EQ(Text(m.Find(look + "/Right")), std::to_string(i + 1));
      auto* animator = m.Find(look)->GetComponent<engine::Animator>();
      // With 11 or 1001 unlocked no point has that index, so none of them pulses.
      EXPECT_EQ(animator->CurrentState() == "Active", i == c.unlocked)
          << "only the next level to play pulses";
    }
  }
}

TEST(LevelMapTest, APartLeftOfTheCentreShowsItsLeftLabel) {
  MapWorld m;
  m.world.store->SetInt("highest-level", 11);
  m.LoadMap();
  // The values -0.001 and 0 stand on either side of the border; 0 itself belongs to the right.
  const struct {
    float x;
    bool left;
  } cases[] = {{-0.5f, true}, {-0.001f, true}, {0.0f, false}, {0.7f, false}};
  for (const auto& c : cases) {
    engine::GameObject* look = m.Find("Map/Levels/Level-4/Regular");
    engine::Vec3 p = look->transform().Position();
    look->transform().SetPosition({c.x, p.y, p.z});
    // Called again after the move, since the side is chosen from the part's position at
    // activation.
    look->GetComponent<game::LevelPointPartView>()->Activate(4);
    EXPECT_EQ(Active(m.Find("Map/Levels/Level-4/Regular/Left")), c.left) << c.x;
    EXPECT_EQ(Active(m.Find("Map/Levels/Level-4/Regular/Right")), !c.left) << c.x;
  }
}

TEST(LevelMapTest, APointerDownStartsAnUnlockedLevelOnlyAndNotThroughTheInterface) {
  MapWorld m;
  m.world.store->SetInt("highest-level", 2);
  m.LoadMap();
  auto& levels = m.world.Resolve<game::LevelController>();
  engine::PointerEventData throughInterface;
  throughInterface.overInterface = true;
  // The same point is accepted with a plain tap further down, so here it is the overInterface flag
  // alone that stops it.
  m.Point(1)->OnPointerDown(throughInterface);
  engine::PointerEventData tap;
  m.Point(5)->OnPointerDown(tap);  // locked
  // -1 means that no level has been started; neither the covered tap nor the locked point may
  // change it.
  EXPECT_EQ(levels.CurrentLevelIndex(), -1);
  m.Point(1)->OnPointerDown(tap);
  EXPECT_EQ(levels.CurrentLevelIndex(), 1);
  // The scene is not loaded within the handler's call, so the world is stepped until it is there.
  ASSERT_TRUE(m.world.StepUntil([&] { return m.world.IsLoaded("Level-1"); }));
}

TEST(LevelMapTest, TheShipFliesFromWhereItStoodToJustBeforeTheNextPointAndSavesItsTargetAtOnce) {
  const float spacing = (MapWorld::kPathLength - MapWorld::kDistanceOffset) / 11;
  const auto target = [&](int u) {
    // The stopping distance short of point u. For u = 11 this comes to the path's length less the
    // stopping distance, the value written out in the table below.
    return MapWorld::kDistanceOffset + spacing * u - MapWorld::kStoppingDistance;
  };
  const struct {
    int unlocked;
    float saved;  // < 0: no saved distance
    float start;
    float expectedTarget;
  } cases[] = {
      {0, -1, 0, target(0)},                 // a fresh installation
      {1, target(0), target(0), target(1)},  // after the first win
      {3, 10.5f, 10.5f, target(3)},          // left before arriving, or ahead of the target
      {11, target(10), target(10), MapWorld::kPathLength - MapWorld::kStoppingDistance},
      {1001, target(10), target(10), target(1001)},  // beyond the path's end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("U = " + std::to_string(c.unlocked));
    MapWorld m;
    m.world.store->SetInt("highest-level", c.unlocked);
    // The key is left out altogether for a negative value, which is how a fresh installation
    // looks.
    if (c.saved >= 0) m.world.store->SetFloat("map-ship-distance", c.saved);
    m.LoadMap();
    game::ShipPathController* ship = m.Ship();
    EXPECT_NEAR(ship->MaxDistanceToTravel(), c.expectedTarget, 1e-3f);
    EXPECT_NEAR(m.world.store->GetFloat("map-ship-distance", -1), c.expectedTarget, 1e-3f) << "saved at once";
    // The ship rides on the scrolled map, so this is subtracted from its world position before
    // comparing it with a distance along the path.
    const float mapY = m.Scroll()->transform().Position().y;
    // One frame of flight is allowed, as the ship may already have moved while the map loaded.
    EXPECT_NEAR(ship->DistanceTravelled(), c.start, MapWorld::kShipSpeed / 60.0f + 1e-4f)
        << "starts where it stood";
    m.world.Step(60 * 12);
    // The ship does not fly backwards: saved ahead of its target, it ends where it started.
    const float end = std::max(c.start, c.expectedTarget);
    // Targets near the path are reached within the 720 frames; the one for 1001 lies so far out
    // that the ship is still flying.
    if (end < MapWorld::kPathLength + 10) {
      EXPECT_GE(ship->DistanceTravelled() + 1e-4f, end);
      EXPECT_LT(ship->DistanceTravelled(), end + MapWorld::kShipSpeed / 60.0f + 1e-4f)
          << "passes the target by less than one frame";
    } else {
      EXPECT_GT(ship->DistanceTravelled(), MapWorld::kPathLength)
          << "still on its way to a target past the end";
    }
    // Along the straight path: at its distance (clamped at the end), facing up it.
    const float along = std::clamp(ship->DistanceTravelled(), 0.0f, MapWorld::kPathLength);
    EXPECT_NEAR(m.Find("Map/Ship")->transform().Position().y - mapY, along, 0.02f);
    EXPECT_NEAR(m.Find("Map/Ship")->transform().Rotation(), 0, 0.01f);
  }
}

// The saved distance of 9 lies beyond the target for level 0. The ship keeps its place, yet the
// stored value is replaced by the smaller target.
TEST(LevelMapTest, TheShipStaysWhereItStandsWhenItIsAtOrPastItsTarget) {
  MapWorld m;
  m.world.store->SetInt("highest-level", 0);
  m.world.store->SetFloat("map-ship-distance", 9);
  m.LoadMap();
  m.world.Step(30);
  EXPECT_FLOAT_EQ(m.Ship()->DistanceTravelled(), 9);
  EXPECT_NEAR(m.world.store->GetFloat("map-ship-distance", -1),
              MapWorld::kDistanceOffset - MapWorld::kStoppingDistance, 1e-4f);
}

TEST(LevelMapTest, TheMapOpensAtTheNextLevelToPlayOrStaysWhenThatFallsOutsideItsRange) {
  const struct {
    int unlocked;
    float y;
  } cases[] = {
      {0, 0},  // min(−10 × (1/11 − 0.2), 0) = 0
      {5, -10 * (6.0f / 11 - 0.2f)},
      {11, -10 * (12.0f / 11 - 0.2f)},
      {1001, 0},  // below minY: refused, the map stays as placed
  };
  for (const auto& c : cases) {
    // InitialY only calculates, it does not check the range: for 1001 it returns about -908.9, and
    // the refusal comes when the map is asked to move there. For 5 unlocked it gives -10 × (6/11 -
    // 0.2), about -3.45.
    EXPECT_NEAR(game::ScrollMapToInitPosition::InitialY(-10, c.unlocked, 11),
                c.unlocked == 1001 ? -10 * (1002.0f / 11 - 0.2f) : c.y, 1e-4f);
    MapWorld m;
    m.world.store->SetInt("highest-level", c.unlocked);
    m.LoadMap();
    EXPECT_NEAR(m.Scroll()->transform().Position().y, c.y, 1e-4f) << c.unlocked;
  }
}

// With level 5 unlocked the map opens at about -3.45, between its two ends, which leaves room to
// drag either way.
class ScrollTest : public ::testing::Test {
protected:
  ScrollTest() {
    m.world.store->SetInt("highest-level", 5);
    m.LoadMap();
    // Fetched after LoadMap, when the map's camera exists.
    camera = engine::Camera::Main(&m.world.runtime);
  }
  float MapY() { return m.Scroll()->transform().Position().y; }
  // Lets the tests give drags in world units, while the input itself takes screen points.
  engine::Vec2 Screen(float worldY) { return camera->WorldToScreenPoint(engine::Vec3{0, worldY, 0}); }
  // Presses at world y `from` and moves by `dy` world units in `frames` frames, one step a frame.
  void Press(float from, float dy, int frames) {
    m.world.input.PointerDown(0, Screen(from));
    m.world.Step();
    // Counts from 1 so that the last move lands exactly on `from + dy`; the press itself has
    // already taken a frame of its own.
    for (int f = 1; f <= frames; ++f) {
      m.world.input.PointerMove(0, Screen(from + dy * f / frames));
      m.world.Step();
    }
  }
  void Release(float at) {
    m.world.input.PointerUp(0, Screen(at));
    m.world.Step();
  }

  MapWorld m;
  engine::Camera* camera = nullptr;
};

TEST_F(ScrollTest, ADragMovesTheMapWithThePointerAndAStillReleaseDoesNotCoast) {
  const float start = MapY();
  Press(0, -1.5f, 10);
  EXPECT_TRUE(m.Scroll()->IsDragging());
  EXPECT_NEAR(MapY(), start - 1.5f, 0.01f) << "the map follows the pointer";
  Release(-1.5f);
  EXPECT_LT(m.Scroll()->AverageVelocity(), 0) << "a moving release coasts on";

  // Holds the pointer still for eight frames, so that the samples of the earlier drag no longer
  // count when it is let go.
  Press(1, 0, 8);
  const float still = MapY();
  Release(1);
  EXPECT_FLOAT_EQ(m.Scroll()->AverageVelocity(), 0);
  m.world.Step(30);
  EXPECT_FLOAT_EQ(MapY(), still) << "no movement, no inertia";
}

TEST_F(ScrollTest, AFlickCoastsWhileFastAndSlowsByTheDragFactorEachPhysicsStep) {
  // Fixes the factor the checks below rely on: 1 - 0.05 = 0.95 for each physics step.
  m.Scroll()->inertiaDrag = 0.05f;
  Press(0, -1.2f, 4);  // 0.3 units a frame, 18 units a second; the press frame's sample is 0
  Release(-1.2f);
  // The mean of the samples, minus the physics steps of the release frame.
  const float v0 = m.Scroll()->AverageVelocity();
  // Samples of 0 and four times 18 have a mean of 14.4, the limit on the next line. Two physics
  // steps would still leave 14.4 × 0.95 × 0.95, about 13, so -12 leaves a margin.
  EXPECT_LT(v0, -12);
  EXPECT_GE(v0, -4 * 18 / 5.0f - 1e-3f);
  const float y0 = MapY();
  m.world.Step();
  const float v1 = m.Scroll()->AverageVelocity();
  EXPECT_LT(MapY(), y0) << "coasting";
  // Fixed steps of 0.02 s: the factor 0.95 per step, once or twice in a frame of 1/60 s.
  const float ratio = v1 / v0;
  EXPECT_TRUE(std::fabs(ratio - 0.95f) < 1e-3f || std::fabs(ratio - 0.95f * 0.95f) < 1e-3f) << ratio;
  // Ten seconds of frames, enough for the speed to fall below the threshold at which coasting
  // ends.
  m.world.Step(600);
  EXPECT_LE(std::fabs(m.Scroll()->AverageVelocity()), game::MapScrollController::kCoastingThreshold);
  const float rest = MapY();
  m.world.Step(10);
  EXPECT_FLOAT_EQ(MapY(), rest) << "it stops once slow";
  EXPECT_GE(rest, MapWorld::kMinY);
}

TEST_F(ScrollTest, AMovePastEitherEndIsRefusedAndStopsTheMapDead) {
  const float start = MapY();  // -3.45 for U = 5
  Press(0, 5, 10);             // steps of 0.5 up: the one that would cross 0 is refused
  // From -3.45 six steps of 0.5 reach -0.45. A seventh would give 0.05, above the upper end, so it
  // and the steps after it are dropped whole.
  EXPECT_NEAR(MapY(), start + 3, 1e-3f) << "the last accepted step; never clamped onto 0";
  Release(5);
  EXPECT_FLOAT_EQ(m.Scroll()->AverageVelocity(), 0) << "the refused coast stops it dead";
  m.world.Step(20);
  EXPECT_NEAR(MapY(), start + 3, 1e-3f);

  // A hard flick downwards runs into minY and stops short of it.
  Press(0, -4, 2);
  Release(-4);
  m.world.Step(300);
  EXPECT_GE(MapY(), MapWorld::kMinY);
  EXPECT_LT(MapY(), MapWorld::kMinY + 1);
  EXPECT_FLOAT_EQ(m.Scroll()->AverageVelocity(), 0);
  const float rest = MapY();
  // A target just outside either end leaves the map where it is; it is not brought to the nearest
  // allowed position.
  m.Scroll()->MoveMapTo({0, MapWorld::kMinY - 0.01f, 0});
  EXPECT_FLOAT_EQ(MapY(), rest) << "never clamped";
  m.Scroll()->MoveMapTo({0, 0.01f, 0});
  EXPECT_FLOAT_EQ(MapY(), rest);
  // The argument is a fraction of the way from 0 to minY, so 0.5 is the middle of the range.
  m.Scroll()->ScrollToPercent(0.5f);
  EXPECT_FLOAT_EQ(MapY(), MapWorld::kMinY * 0.5f);
}

TEST(LevelMapTest, TheTopBarShowsThePeopleOnBoardAndTheCoins) {
  MapWorld m;
  m.world.store->SetInt("Cargo", 2);
  m.world.store->SetInt("coins", 345);
  m.LoadMap();
  // personsPerCargo 10 × (2 seats to start + 2 bought)
  EXPECT_EQ(Text(m.Find("TopBar/People")), "40");
  EXPECT_EQ(Text(m.Find("TopBar/Coins")), "345");
}

TEST(LevelMapTest, TheUnicornButtonCountsRainbowsAndOpensTheCandyLevelOnlyWhenUnlocked) {
  const struct {
    int collected;
    const char* text;
    bool unlocked;
  } cases[] = {{0, "0/5", false}, {3, "3/5", false}, {5, "5/5", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MapWorld m(11, {2, 6, 10}, {0, 1, 2, 3, 4, 5});
    m.world.store->SetInt("highest-level", 11);
    // Marks the first levels as collected, one key for each, which is where the count on the
    // button comes from.
    for (int i = 0; i < c.collected; ++i) m.world.store->SetInt("rainbow-in-level-" + std::to_string(i), 1);
    m.LoadMap();
    EXPECT_EQ(Text(m.Find("Map/Unicorn/Count")), c.text);
    EXPECT_EQ(Active(m.Find("Map/Unicorn/Lock")), !c.unlocked);
    EXPECT_EQ(m.Find("Map/Unicorn")->GetComponent<engine::Animator>()->CurrentState() == "Active",
              c.unlocked);
    engine::PointerEventData tap;
    m.Unicorn()->OnPointerClick(tap);
    auto& levels = m.world.Resolve<game::LevelController>();
    // A click on the locked button must leave the index at -1, as if nothing had been pressed.
    EXPECT_EQ(levels.CurrentLevelIndex(), c.unlocked ? game::GameConst::CandyLevelIndex : -1);
  }
}

}  // namespace
