/*
 * Turns all rotors by one shared step per frame; NextAngle keeps no state, so each rotor wraps on
 * its own.
 */
#include "game/bosses/RotateObjectsAround.h"

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void RotateObjectsAround::Describe(engine::TypeBuilder<RotateObjectsAround>& t) {
  t.Field("rotateAroundTransform", &RotateObjectsAround::rotateAroundTransform)
      .Field("rotors", &RotateObjectsAround::rotors)
      .Field("speed", &RotateObjectsAround::speed, -500.0f, 500.0f);
}

float RotateObjectsAround::NextAngle(float worldAngle, float step, float speed) {
  float reported = std::fmod(worldAngle, 360.0f);  // the engine reports 0 to 360
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (reported < 0) reported += 360;
  const float z = reported + step;
  float a = z;
  // An infinite angle would stay infinite however often 360 is taken off, and the loop would never
  // end.
  if (std::isfinite(a))
    while (a >= 180) a -= 360;
  // At speed 60 and step 2, 239 becomes 241, folds to -119 and jumps to 120, while 200 folds to
  // -158 and returns as 202.
  if (a > -120 && a < 120) return speed < 0 ? -120.0f : 120.0f;
  return z;
}

void RotateObjectsAround::Update() {
  const float step = GetRuntime()->GetTime().DeltaTime() * speed;
  for (const auto& ref : rotors)
    if (engine::Transform* rotor = ref.Get()) rotor->SetRotation(NextAngle(rotor->Rotation(), step, speed));
}

}  // namespace game
