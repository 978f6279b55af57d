/*
 * Gives each listed body one radial push and one torque of random sign when the component is
 * enabled.
 */
#include "engine/physics/ExplosionForce.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBodyExtension.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ExplosionForce::Describe(TypeBuilder<ExplosionForce>& t) {
  t.Field("radius", &ExplosionForce::radius)
      .Field("power", &ExplosionForce::power)
      .Field("useTorque", &ExplosionForce::useTorque)
      .Field("maxTorque", &ExplosionForce::maxTorque)
      .Field("affectedBodies", &ExplosionForce::affectedBodies);
}

void ExplosionForce::OnEnable() {
  Runtime* rt = GetRuntime();
  const Vec3 at = transform().Position();
  for (const Ref<Rigidbody2D>& ref : affectedBodies) {
    Rigidbody2D* body = ref.Get();
    if (!body) continue;
    PhysicsBodyExtension::AddExplosionForce(*body, power, at, radius);
    // Without a runtime there is no random source: the body keeps its push but gets no torque.
    if (!rt) continue;
    const float r1 = rt->GetRandom().Value();
    const float r2 = rt->GetRandom().Value();
    // With maxTorque 10, r1 0.3 and r2 0.4 the torque is 3, negated to −3.
    const float torque = maxTorque * r1;
    body->AddTorque(r2 < 0.5f ? -torque : torque, ForceMode2D::Force);
  }
}

}  // namespace engine
