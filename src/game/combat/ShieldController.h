#pragma once
// The shield on the ship, switched on by the shield power-up: for Duration
// seconds of game time the ship and its passengers sit on the invulnerable
// layer and the shield bubble collider is on. Activating while it is on
// restarts the full duration. It switches itself off when the time runs out;
// RemainingDuration then keeps its last value (0 or slightly below).
//
// A Duration of 0 or less (a settings mistake) gives no shield at all:
// ActivateShield does nothing, so neither the picture nor the HUD bar ever
// divides by it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ShieldControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
class CircleCollider2D;
}  // namespace engine

namespace game {

class InvulnerabilityController;

class ShieldController : public engine::Component {
 public:
  using Settings = ShieldControllerSettings;

  static void Describe(engine::TypeBuilder<ShieldController>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;
  void Update() override;

  void ActivateShield();

  float RemainingDuration() const { return remainingDuration; }
  bool IsShieldActive() const { return isShieldActive; }
  // The settings' duration in seconds; 0 without settings.
  int Duration() const;

  // Editor-set: the shield bubble, on only while the shield is.
  engine::Ref<engine::CircleCollider2D> shieldCollider;

 private:
  void DeactivateShield();

  Settings* settings = nullptr;
  InvulnerabilityController* invulnerabilityController = nullptr;
  float remainingDuration = 0;
  bool isShieldActive = false;
};

}  // namespace game
