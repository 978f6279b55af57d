#pragma once
// Pulses a group of guns: while active (ActivateMechanics), the guns fire for salvoDuration seconds,
// fall silent for salvoPause seconds, and so on until DeactivateMechanics. The guns' objects are
// switched off when this component wakes and follow the mechanic's state afterwards. The salvo
// routine belongs to this component; activating again restarts it rather than running two.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/combat/IActivableMechanic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Gun;

class SalvoController : public engine::Component, public IActivableMechanic {
public:
  static void Describe(engine::TypeBuilder<SalvoController>& t);

  void Awake() override;
  void ActivateMechanics() override;
  void DeactivateMechanics() override;

  bool SalvoRunning() const { return RunningRoutines() > 0; }

  // Editor-set.
  std::vector<engine::Ref<Gun>> guns;
  float salvoDuration = 1;  // s of firing (0 to 10)
  float salvoPause = 1;     // s of silence (0 to 10)

private:
  engine::Task SalvoAsync();
  void SetGunsActive(bool active);
  void SetGunsSpawning(bool spawn);
};

}  // namespace game
