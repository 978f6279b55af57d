// The engine flame follows the vertical input (up: large only, down: none, still: small only) until
// the level-end flight starts; from then on the large flame burns whatever the input says.
#include <gtest/gtest.h>

#include "engine/di/DiContainer.h"
#include "game/combat/EngineFireSwitcher.h"
#include "game/combat/IInputController.h"
#include "game/combat_TestKit.h"
#include "game/economy/LevelFinisherAnimator.h"

namespace {

using namespace combat_test;

// Scripted controls for the flame: a test writes `vertical` between frames and the next Step acts
// on the new value.
class ScriptedInput : public game::IInputController {
public:
  float HorizontalMovement() const override { return 0; }
  float VerticalMovement() const override { return vertical; }
  float vertical = 0;
};

class EngineFireSwitcherTest : public CombatFixture {
protected:
  EngineFireSwitcherTest() {
    container.Bind<game::IInputController>().FromInstance(&input);
    // Bound as a plain fixture member, so a test can start the level-end flight itself by raising
    // its OnAnimate.
    container.Bind<game::LevelFinisherAnimator>().FromInstance(&animator);
    GameObject* ship = Make("Ship");
    idle = Make("Idle", {}, 0, ship);
    active = Make("Active", {}, 0, ship);
    // Both flames begin switched on, so the first case (input 1) proves that the small one is
    // really put out.
    idle->SetActive(true);
    active->SetActive(true);
    flame = ship->AddComponent<game::EngineFireSwitcher>();
    flame->idleEngine = idle;
    flame->activeEngine = active;
    // The two flame fields and the injected dependencies have to be in place before the ship is
    // switched on below.
    container.Inject(*flame);
    ship->SetActive(true);
  }

  ScriptedInput input;
  game::LevelFinisherAnimator animator;
  engine::DiContainer container;
  GameObject *idle = nullptr, *active = nullptr;
  game::EngineFireSwitcher* flame = nullptr;
};

TEST_F(EngineFireSwitcherTest, FlameFollowsVerticalInputUntilTheLevelEndFlight) {
  struct Case {
    float vertical;
    bool idleOn, activeOn;
  };
  // The -0.2 case shows that a slight downward input already counts as down: both flames go out,
  // as they do at -1.
  const Case cases[] = {{1, false, true}, {-1, false, false}, {0, true, false}, {-0.2f, false, false}};
  for (const Case& c : cases) {
    input.vertical = c.vertical;
    Step(1);
    EXPECT_EQ(idle->ActiveSelf(), c.idleOn) << "vertical " << c.vertical;
    EXPECT_EQ(active->ActiveSelf(), c.activeOn) << "vertical " << c.vertical;
  }
  animator.OnAnimate.Raise();
  // Before the flight these inputs gave no flame (-1) and the small flame only (0), so a burning
  // large flame can only come from the flight.
  for (float vertical : {-1.0f, 0.0f}) {
    input.vertical = vertical;
    Step(1);
    EXPECT_TRUE(flame->IsFinalAnimation());
    EXPECT_FALSE(idle->ActiveSelf()) << "vertical " << vertical;
    EXPECT_TRUE(active->ActiveSelf()) << "vertical " << vertical;
  }
}

}  // namespace
