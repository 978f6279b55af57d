/*
 * Follows the camera by polling: Update compares its aspect and size with the values last applied
 * and resizes the collider only on a difference. IsOutside then tests against that collider, so
 * its answer is as recent as the last resize.
 */
#include "game/combat/Bounds.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace game {

void Bounds::Describe(engine::TypeBuilder<Bounds>&) {}

void Bounds::Awake() {
  instance_ = this;
  boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!boxCollider) engine::Log::Error("Bounds on {} needs a BoxCollider2D on the same object", gameObject().Path());
  mainCamera = engine::Camera::Main(GetRuntime());
}

void Bounds::OnDestroy() {
  // A later instance may have taken the slot in its Awake; only the current holder clears it.
  if (instance_.Get() == this) instance_.Reset();
}

void Bounds::Update() {
  if (!mainCamera) mainCamera = engine::Camera::Main(GetRuntime());
  engine::Camera* camera = mainCamera.Get();
  engine::BoxCollider2D* box = boxCollider.Get();
  if (!camera || !box) return;
  const float aspect = camera->Aspect();
  const float size = camera->orthographicSize;
  if (aspect == aspectRatio && size == orthographicSize) return;
  aspectRatio = aspect;
  orthographicSize = size;
  // Orthographic size is half the view height: size 5 at aspect 0.5625 gives a box 5.625 wide and
  // 10 high.
  box->SetSize({2 * size * aspect, 2 * size});
}

bool Bounds::IsOutside(const engine::Transform& t) const {
  const engine::BoxCollider2D* box = boxCollider.Get();
  // Without a box nothing counts as outside.
  if (!box) return false;
  const engine::Vec3 p = t.Position();
  return !box->Bounds().Contains({p.x, p.y});
}

}  // namespace game
