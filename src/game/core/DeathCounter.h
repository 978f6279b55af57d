#pragma once
// The all-time number of lost levels ("death-count"), shown on the loss screen and taken off the
// overall score. An application service (single, interfaces and self); the saved integer is made
// when the counter is injected, and every death is written at once.
#include <memory>

#include "engine/di/TypeList.h"
#include "game/core/IDeathCounter.h"
#include "game/core/SavedIntItem.h"

namespace engine {
class Injector;
}

namespace game {

class DeathCounter : public IDeathCounter {
public:
  using Interfaces = engine::TypeList<IDeathCounter>;

  static constexpr const char* kDeathCountKey = "death-count";

  void Inject(engine::Injector& in);

  int Count() const override { return deathCount ? deathCount->Value() : 0; }
  void AddDeath() override;

private:
  std::unique_ptr<SavedIntItem> deathCount;
};

}  // namespace game
