#pragma once
// The trigger area of a laser beam. Whenever any collider enters it, OnLaserHit names the laser and
// that collider's object; there is no layer filter, listeners compare objects. An object that stays
// in the beam is reported once per entry, not again while it stays.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
template <class T>
class TypeBuilder;
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class Laser : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<Laser>& t);

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static inline engine::Event<Laser*, engine::GameObject*> OnLaserHit;
};

}  // namespace game
