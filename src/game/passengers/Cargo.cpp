/*
 * Both ways out share one flag, set before the event is raised, so a listener calling back into
 * this passenger finds it already removed.
 */
#include "game/passengers/Cargo.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Cargo::Describe(engine::TypeBuilder<Cargo>& t) { t.Field("isFirstClass", &Cargo::isFirstClass); }

void Cargo::GetHit() { TakeDamage(); }

void Cargo::TakeDamage() {
  if (removed) return;
  removed = true;
  engine::Destroy(GetGameObject());
  OnCargoDestroyed.Raise(this);
}

void Cargo::LoseCargo() {
  if (removed) return;
  removed = true;
  engine::Log::Debug("LOSING CARGO");
  engine::Destroy(GetGameObject());
  // Raises no OnCargoDestroyed, so a lost passenger does not restart its row's chain.
  OnCargoLost.Raise(this);
}

}  // namespace game
