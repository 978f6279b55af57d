#pragma once
// A pick-up point: stranded passengers the ship collects by staying in contact with the point's
// trigger area for pickupTime seconds of game time in all (time in contact adds up over separate
// contacts; leaving does not reset it). Which objects can touch the area is up to the physics
// layers, not to this component.
//
// States: idle -> in contact (counting down) -> picked up: the controller seats one passenger
// (TryAddCargo, so a full ship counts one over capacity), the animation state "Pickup" plays, and
// 0.5 s of game time later the point's object is deleted. A picked-up point ignores further
// contacts, so its progress display stays hidden while it animates out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class CargoController;

class PickupableCargo : public engine::Component {
 public:
  static constexpr const char* kPickupState = "Pickup";
  static constexpr float kDeletionDelay = 0.5f;  // s after the pick-up

  static void Describe(engine::TypeBuilder<PickupableCargo>& t);
  void Inject(engine::Injector& in) override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  float PickupTime() const { return pickupTime; }
  bool IsPickingUp() const { return isPickingUp; }
  bool IsPickedUp() const { return isPickedUp; }

  // Editor-set.
  engine::Ref<engine::Animator> animator;
  float pickupTime = 2.0f;  // s of contact still needed, 0 to 3

 private:
  engine::Task PickupAsync();

  CargoController* cargoController = nullptr;
  bool isPickingUp = false;
  bool isPickedUp = false;
};

}  // namespace game
