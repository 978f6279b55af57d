/*
 * Runs a timed sequence as a coroutine. Start collects the backdrop's sprites once, and FadeAsync
 * uses that same list to darken and later to restore them, so sprites added to the backdrop
 * afterwards are not tinted. A missing backdrop or fader only skips its own steps; the waits still
 * run.
 */
#include "game/combat/FadeShip.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/FrameAsync.h"
#include "game/combat/ShipFader.h"
#include "game/enemies/BackgroundController.h"

namespace game {

void FadeShip::Describe(engine::TypeBuilder<FadeShip>& t) {
  t.Field("delay", &FadeShip::delay)
      .Field("duration", &FadeShip::duration)
      .Field("backgroundController", &FadeShip::backgroundController);
}

void FadeShip::Inject(engine::Injector& in) { in.Get(shipFader); }

void FadeShip::Start() {
  backgroundSprites.clear();
  if (BackgroundController* background = backgroundController.Get()) {
    std::vector<engine::SpriteRenderer*> all;
    // Inactive sprites are included so that a piece switched on during the sequence is already
    // grey.
    background->gameObject().GetComponentsInChildren(all,
                                                     /*includeInactive=*/true);
    for (engine::SpriteRenderer* r : all) backgroundSprites.emplace_back(r);
  }
  StartRoutine(FadeAsync());
}

// Sets the whole colour, alpha included: 0.5 gives opaque half grey, and 1 gives opaque white
// whatever the sprite's colour was before.
void FadeShip::SetBackgroundColor(float grey) {
  for (auto& ref : backgroundSprites)
    if (engine::SpriteRenderer* r = ref.Get()) r->color = engine::Color{grey, grey, grey, 1};
}

engine::Task FadeShip::FadeAsync() {
  if (BackgroundController* background = backgroundController.Get()) background->StopAnimating();
  SetBackgroundColor(0.5f);
  // With delay 1 and duration 3 the ship pulses from 1 s to 4 s after the start.
  co_await engine::FrameAsync::DelayAsync(delay);
  if (shipFader) shipFader->StartAnimating();
  co_await engine::FrameAsync::DelayAsync(duration);
  SetBackgroundColor(1.0f);
  if (shipFader) shipFader->StopAnimating();
  if (BackgroundController* background = backgroundController.Get()) background->StartAnimating();
}

}  // namespace game
