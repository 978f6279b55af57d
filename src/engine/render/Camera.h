#pragma once
// An orthographic 2D camera. It looks down the z axis at its transform's x, y (its rotation and scale
// are ignored); `orthographicSize` world units fit in half the height of its viewport, and the width
// follows the screen's aspect. The viewport is a normalised rectangle of the screen with a
// bottom-left origin ({0, 0, 1, 1} = the whole screen).
//
// "Screen" means engine::Screen: the game's logical screen in pixels, origin top left, y down, as
// input and scripts use it. Viewport points are 0..1 with a bottom-left origin.
//
// While active and enabled, a camera is known to its runtime's RenderSystem, which draws the world
// through the main camera: the first enabled camera tagged "MainCamera", else the first enabled one.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSystem;
class Runtime;

class Camera final : public Component {
public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float orthographicSize = 5;                                      // world units, half the view height
  Color backgroundColor{0x0b / 255.0f, 0x10 / 255.0f, 0x26 / 255.0f, 1};  // deep navy
  Rect viewport{0, 0, 1, 1};                                       // normalised, bottom-left origin
  float depth = -1;

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize, 0.001f, 1.0e6f)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("viewport", &Camera::viewport)
        .Field("depth", &Camera::depth);
  }

  // The mapping from world units to pixels of a screen of the given size, as drawing uses it.
  struct View {
    Vec2 center;             // world point at the middle of the viewport
    float pixelsPerUnit = 1;
    Rect pixelRect;          // the viewport in screen pixels, top-left origin
    Vec2 WorldToScreen(Vec2 w) const {
      return {pixelRect.x + pixelRect.width * 0.5f + (w.x - center.x) * pixelsPerUnit,
              pixelRect.y + pixelRect.height * 0.5f - (w.y - center.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 s) const {
      return {center.x + (s.x - pixelRect.x - pixelRect.width * 0.5f) / pixelsPerUnit,
              center.y - (s.y - pixelRect.y - pixelRect.height * 0.5f) / pixelsPerUnit};
    }
  };
  View ViewFor(float screenWidth, float screenHeight) const;

  // Width over height of the viewport on the current screen.
  float Aspect() const;
  // The viewport in screen pixels, top-left origin.
  Rect PixelRect() const;

  Vec2 ScreenToWorldPoint(Vec2 screenTopLeftPixels) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec2 WorldToViewportPoint(Vec3 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewportPoint) const;

  // The main camera of the runtime's render system; nullptr when there is none (or no render system).
  static Camera* Main(const Runtime* runtime);

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  uint64_t sequence_ = 0;  // enable order, for "the first enabled camera"
};

}  // namespace engine
