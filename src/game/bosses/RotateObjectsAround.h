#pragma once
// A rotor sweep: each frame every rotor's world z angle (read in [0, 360)) moves by frame time x
// `speed` degrees. Angles are read as -180..180 (360 taken off while 180 or more); a rotor that
// would leave the downward fan, i.e. land strictly inside (-120, 120), jumps to the edge it sweeps
// away from: -120 for a negative speed, +120 otherwise. So the rotors sweep the 120-degree fan
// between 120 and 240 degrees, where their up axes point down the screen, over and over. x and y
// angles stay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class RotateObjectsAround : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<RotateObjectsAround>& t);

  void Update() override;

  // The rotor's next world z angle after turning by `step` degrees.
  static float NextAngle(float worldAngle, float step, float speed);

  // Editor-set.
  engine::Ref<engine::Transform> rotateAroundTransform;  // not read
  std::vector<engine::Ref<engine::Transform>> rotors;
  float speed = 60;  // degrees/s, -500 to 500
};

}  // namespace game
