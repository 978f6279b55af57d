#pragma once
// Keeps the play field's width on any screen: when created it scales the camera's orthographic
// size by (divident / divisor) / (screen width / screen height), so a screen narrower than 9:16
// zooms out and a wider one zooms in. A 0-sized screen (no window yet) counts as the target ratio.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Camera;
}  // namespace engine

namespace game {

class ZoomToAspectRatio : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ZoomToAspectRatio>& t);
  void Awake() override;

  // The factor the orthographic size is multiplied by on a screen of width x height.
  static float ZoomFactor(float divident, float divisor, int width, int height);

  // Editor-set.
  float divident = 9;
  float divisor = 16;
  engine::Ref<engine::Camera> targetCamera;

private:
  float defaultOrtographicSize = 0;
};

}  // namespace game
