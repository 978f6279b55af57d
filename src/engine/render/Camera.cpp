/*
 * Converts points between world, screen and viewport, and keeps the camera registered with its
 * render system. Each conversion builds a fresh View from the current screen size and transform,
 * so there is no cached mapping to refresh. OnEnable registers; OnDisable and the destructor both
 * unregister through system_, so a camera destroyed while enabled is removed too.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::View Camera::ViewFor(float screenWidth, float screenHeight) const {
  View v;
  // Flips y from bottom-left to top-left origin: y 0 and height 0.5 on a 960 pixel screen give a
  // top of 480, the lower half.
  v.pixelRect = {viewport.x * screenWidth, (1.0f - viewport.y - viewport.height) * screenHeight,
                 viewport.width * screenWidth, viewport.height * screenHeight};
  // Both floors keep pixelsPerUnit above zero, since ScreenToWorld divides by it. Size 5 on 960
  // pixels gives 96 pixels per unit.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  float height = v.pixelRect.height > 1e-4f ? v.pixelRect.height : 1e-4f;
  v.pixelsPerUnit = height / (2.0f * size);
  Vec3 p = transform().Position();
  v.center = {p.x, p.y};
  return v;
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::PixelRect() const {
  return ViewFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())).pixelRect;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
  return ViewFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())).ScreenToWorld(s);
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  return ViewFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())).WorldToScreen(w);
}

Vec2 Camera::WorldToViewportPoint(Vec3 w) const {
  View v = ViewFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  Vec2 s = v.WorldToScreen(w);
  // An empty viewport divides by 1 instead of 0.
  float width = v.pixelRect.width != 0 ? v.pixelRect.width : 1.0f;
  float height = v.pixelRect.height != 0 ? v.pixelRect.height : 1.0f;
  return {(s.x - v.pixelRect.x) / width, 1.0f - (s.y - v.pixelRect.y) / height};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 p) const {
  View v = ViewFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  return v.ScreenToWorld({v.pixelRect.x + p.x * v.pixelRect.width, v.pixelRect.y + (1.0f - p.y) * v.pixelRect.height});
}

Camera* Camera::Main(const Runtime* runtime) {
  RenderSystem* rs = RenderSystem::Find(runtime);
  return rs ? rs->MainCamera() : nullptr;
}

void Camera::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find(GetRuntime())) rs->AddCamera(this);
}

void Camera::OnDisable() {
  if (system_) system_->RemoveCamera(this);
}

Camera::~Camera() {
  if (system_) system_->RemoveCamera(this);
}

}  // namespace engine
