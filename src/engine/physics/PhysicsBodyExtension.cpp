/*
 * Turns an explosion's centre, strength and radius into one continuous force on a body.
 */
#include "engine/physics/PhysicsBodyExtension.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void PhysicsBodyExtension::AddExplosionForce(Rigidbody2D& body, float explosionForce, Vec3 explosionPosition,
                                             float explosionRadius) {
  if (!body.GetGameObject()) return;
  const Vec3 d = body.transform().Position() - explosionPosition;
  const float l = d.Magnitude();
  // Radius 4 and force 100 give 75 at distance 1 and −50 at distance 6.
  const float factor = 1.0f - l / explosionRadius;
  const Vec2 direction = l > 0.00001f ? Vec2{d.x / l, d.y / l} : Vec2{};
  const Vec2 force = direction * (factor * explosionForce);
  if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
    // A body at the centre has no direction, so a non-finite result there is dropped without the
    // warning.
    if (direction != Vec2{})
      Log::Warning("An explosion push on {} was dropped: force {} over radius {} gives no finite force",
                   body.gameObject().Path(), explosionForce, explosionRadius);
    return;
  }
  body.AddForce(force, ForceMode2D::Force);
}

}  // namespace engine
