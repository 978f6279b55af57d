/*
 * Turns vertical pointer movement into map movement and carries it on after release. Update reads
 * the pointer, moves the map and records speeds, while FixedUpdate wears down the average that
 * drives coasting. Dragging, coasting and scripted scrolling all go through MoveMapTo, which alone
 * enforces the range.
 */
#include "game/map/MapScrollController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

void MapScrollController::Describe(engine::TypeBuilder<MapScrollController>& t) {
  t.Field("minY", &MapScrollController::minY, -1.0e6f, 0.0f)
      .Field("inertiaDrag", &MapScrollController::inertiaDrag, 0.0f, 1.0f);
}

void MapScrollController::Inject(engine::Injector& in) { in.Get(input_); }

engine::Vec2 MapScrollController::PointerWorld() const {
  const engine::Vec2 screen = input_->PointerPosition();
  engine::Camera* camera = engine::Camera::Main(GetRuntime());
  return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

// The write index wraps, so an eleventh sample overwrites slot 0 while the count stays at 10. A
// mean does not depend on order, so Update can simply sum the first sampleCount_ slots.
void MapScrollController::AddSample(float velocity) {
  velocities[nextSample_] = velocity;
  nextSample_ = (nextSample_ + 1) % kMaxSamples;
  sampleCount_ = std::min(sampleCount_ + 1, kMaxSamples);
}

void MapScrollController::Update() {
  if (input_ == nullptr) return;
  const float dt = GetRuntime()->GetTime().DeltaTime();
  if (input_->PointerPressedThisFrame()) {
    isDragging = true;
    initialMousePosition = lastMousePosition = PointerWorld();
    initialMapPosition = transform().Position();
    averageVelocity = 0;
    sampleCount_ = nextSample_ = 0;
  }
  if (input_->PointerReleasedThisFrame()) {
    isDragging = false;
    // A press and release within one frame leave no samples; the average stays at the 0 set by the
    // press, so a quick tap stops a coasting map.
    if (sampleCount_ > 0) {
      float sum = 0;
      for (size_t i = 0; i < sampleCount_; ++i) sum += velocities[i];
      averageVelocity = sum / static_cast<float>(sampleCount_);
    }
  }
  if (isDragging) {
    const engine::Vec2 pointer = PointerWorld();
    engine::Vec3 target = initialMapPosition;
    // Measured from the start of the drag, so after refused moves the map meets the pointer again
    // once the target is back in range.
    target.y = initialMapPosition.y + (pointer.y - initialMousePosition.y);
    MoveMapTo(target);
    if (dt > 0) AddSample((pointer.y - lastMousePosition.y) / dt);
    lastMousePosition = pointer;
  }
  if (std::fabs(averageVelocity) > kCoastingThreshold) {
    engine::Vec3 target = transform().Position();
    target.y += averageVelocity * dt;
    MoveMapTo(target);
  }
}

void MapScrollController::FixedUpdate() { averageVelocity *= VelocityMultiplier(); }

void MapScrollController::MoveMapTo(engine::Vec3 target) {
  if (target.y < minY || target.y > kMaxY) {
    averageVelocity = 0;
    return;
  }
  transform().SetPosition(target);
}

void MapScrollController::ScrollToPercent(float percent) {
  engine::Vec3 target = transform().Position();
  // With minY at -10, 0.5 gives -5; 1.2 gives -12, which MoveMapTo refuses.
  target.y = std::min(minY * percent, 0.0f);
  MoveMapTo(target);
}

}  // namespace game
