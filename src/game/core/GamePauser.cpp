/*
 * Moves the shared game clock between time scale 0 and 1; pauses do not nest, so one Unpause ends
 * any number of Pause calls.
 */
#include "game/core/GamePauser.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"

namespace game {

void GamePauser::Inject(engine::Injector& in) { in.Get(time_); }

void GamePauser::Initialize() {
  engine::Log::Info("Initialize");
  time_->SetTimeScale(1);
}

void GamePauser::Pause() { time_->SetTimeScale(0); }

void GamePauser::Unpause() { time_->SetTimeScale(1); }

void GamePauser::LateDispose() {
  engine::Log::Info("Late dispose");
  time_->SetTimeScale(1);
}

}  // namespace game
