#pragma once
// The win's fly-out: the ship is carried to the centre of the view, pauses,
// warps and leaves out of the top. A game scene service (single); the installer
// hands it the two movers by id
// ("toCenterMover", "outOfSpaceMover") and its settings.
//
// AnimateAsync, in this order: raise OnAnimate (the engine flame changes);
// start the to-centre mover; wait its Duration; wait DelayBeforeWarp; raise
// OnWarp (the warp sound); start the out-of-space mover; wait DelayAfterWarp.
// Every wait is in game time and lasts its value raised to the next whole
// second (2.2 s waits 3 s, any value in (0, 1] waits 1 s, 0 or less waits
// nothing), so the screens that follow always line up with whole seconds of the
// fly-out. The waits do not look at the movers: a mover still running when its
// wait ends simply goes on moving.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/economy/TransformMover.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelFinisherAnimator {
public:
  struct Settings {
    static void Describe(engine::TypeBuilder<Settings> &t);

    float delayBeforeWarp = 0.5f;  // s, 0 to 1 (waited as a whole second)
    float delayAfterWarp = 0.5f;   // s, 0 to 1 (waited as a whole second)

    float DelayBeforeWarp() const { return delayBeforeWarp; }
    float DelayAfterWarp() const { return delayAfterWarp; }
  };

  LevelFinisherAnimator() = default;
  LevelFinisherAnimator(TransformMover *toCenterMover, TransformMover *outOfSpaceMover, const Settings *settings)
      : toCenterMover(toCenterMover), outOfSpaceMover(outOfSpaceMover), settings(settings) {}
  void Inject(engine::Injector &in);

  // Runs the fly-out; completes when it is over. A missing mover is skipped
  // (its wait still runs).
  engine::Task AnimateAsync();

  // The whole seconds a fly-out wait of `seconds` lasts: ceiling, and 0 for 0
  // or less.
  static float WholeSeconds(float seconds);

  engine::Event<> OnAnimate;
  engine::Event<> OnWarp;

private:
  // Scene components: read through Refs across the waits.
  engine::Ref<TransformMover> toCenterMover;
  engine::Ref<TransformMover> outOfSpaceMover;
  const Settings *settings = nullptr;
};

}  // namespace game
