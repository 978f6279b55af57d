#pragma once
// Pushes a set of bodies apart from this object's position each time the component becomes
// active (OnEnable): PhysicsBodyExtension::AddExplosionForce(body, power, position, radius) on
// each body in order, then a continuous torque of maxTorque × r1, negated when r2 < 0.5 (r1, r2
// two uniform draws in [0, 1] from the runtime's random source, per body). Bodies that are gone
// are skipped without a draw.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Rigidbody2D;

class ExplosionForce : public Component {
public:
  float radius = 1;         // units
  float power = 1;          // N at the centre
  bool useTorque = false;   // kept for the editor; the torque is always added
  float maxTorque = 0;      // N·m
  std::vector<Ref<Rigidbody2D>> affectedBodies;

  void OnEnable() override;

  static void Describe(TypeBuilder<ExplosionForce>& t);
};

}  // namespace engine
