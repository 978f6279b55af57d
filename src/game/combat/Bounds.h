#pragma once
// The view box of the game scene: a box collider on an object at the centre of the camera's view,
// sized each frame to exactly the camera's visible area (2 x size x aspect by 2 x size) whenever the
// camera's aspect ratio or orthographic size changed. Bullets, saws and broken meteors ask it
// whether they left the view.
//
// Exactly one sits in the game scene; Instance() names it from its Awake until it is destroyed.
// The camera is the runtime's main camera, taken at Awake (or at the first frame that has one).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class BoxCollider2D;
class Camera;
class Transform;
}  // namespace engine

namespace game {

class Bounds : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<Bounds>& t);
  static Bounds* Instance() { return instance_.Get(); }

  // True when the transform's world position (z ignored) is not inside the box.
  bool IsOutside(const engine::Transform& transform) const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

private:
  static inline engine::Ref<Bounds> instance_;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  engine::Ref<engine::Camera> mainCamera;
  float aspectRatio = 0;       // camera values the box was last sized for
  float orthographicSize = 0;
};

}  // namespace game
