/*
 * Times a sprite's visibility with one routine per activation.
 */
#include "game/enemies/RocketIndicator.h"

#include "engine/tasks/FrameAsync.h"

namespace game {

void RocketIndicator::OnEnable() { StartRoutine(ShowAsync()); }

engine::Task RocketIndicator::ShowAsync() {
  if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->SetEnabled(true);
  co_await engine::FrameAsync::DelayAsync(delay);
  // Looked up afresh after the wait, since the renderer may have gone in the meantime.
  if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->SetEnabled(false);
}

}  // namespace game
