#pragma once
// Pauses and resumes the game clock for the game scene (the tutorial windows use it). Bound in the
// game scene's container, it sets the time scale to 1 when the container starts and again when the
// container is torn down, so no scene ever starts or ends frozen.
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/TypeList.h"

namespace engine {
class Injector;
class Time;
}  // namespace engine

namespace game {

class GamePauser : public engine::IInitializable, public engine::ILateDisposable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable, engine::ILateDisposable>;

  void Inject(engine::Injector& in);
  // Logs "Initialize" and sets the time scale to 1.
  void Initialize() override;
  void Pause();
  void Unpause();
  // Logs "Late dispose" and sets the time scale to 1.
  void LateDispose() override;

private:
  engine::Time* time_ = nullptr;
};

}  // namespace game
