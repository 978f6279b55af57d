#pragma once
// Letterboxes the main camera to divident:divisor at Start: a taller screen gets bars above and
// below (and the interface rectangle is anchored to the same band), a wider one bars left and right
// (the interface is left alone). A 0-sized screen counts as the target ratio.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class AspectRatioEnforcer : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<AspectRatioEnforcer>& t);
  void Start() override;

  float ScaleHeight() const { return scaleHeight; }
  float ScaleWidth() const { return scaleWidth; }

  // Editor-set.
  engine::Ref<engine::Camera> mainCamera;
  float divident = 9;
  float divisor = 16;
  engine::Ref<engine::RectTransform> uiRect;  // the "Canvas" rectangle to fit

private:
  float targetAspectRatio = 0;
  float windowAspectRatio = 0;
  float scaleHeight = 1;
  float scaleWidth = 1;
};

}  // namespace game
