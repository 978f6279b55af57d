#pragma once
// Root of an interface tree. The canvas sizes its own RectTransform to the screen and decides how
// canvas units map to screen pixels:
//   ScaleWithScreenSize   one canvas unit is a pixel of `referenceResolution` (1080×1920); the scale
//                         interpolates between matching the width (match 0) and the height (match 1)
//                         in log space, so a screen twice as wide and half as tall keeps scale 1 at
//                         match 0.5
//   ConstantPixelSize     one canvas unit is `scaleFactor` screen pixels
// Overlay canvases draw on top of the world in screen space, ignoring the placement of any parent
// object; world-space canvases keep their own transform in world units and are drawn through the
// main camera. Several root canvases are drawn and hit-tested by `sortingOrder` (higher on top), then
// by the order they became enabled. A canvas below another canvas is part of that canvas's tree.
//
// Enabled canvases are listed process-wide (filtered by runtime when read), so the drawing overlay
// and the event system find them without a scene walk.
#include <array>
#include <string_view>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform;
class Runtime;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
  static void Describe(TypeBuilder<Canvas>& t);

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};  // canvas units
  float matchWidthOrHeight = 0.5f;       // 0 = match width, 1 = match height
  float scaleFactor = 1;                 // screen pixels per canvas unit (ConstantPixelSize)

  // Screen pixels per canvas unit right now (overlay canvases).
  float ScaleFactor() const;
  static float ScaleForScreen(Vec2 screen, Vec2 reference, float match);

  // True when no canvas above this one: it owns sizing, drawing order and raycasts of its tree.
  bool IsRootCanvas() const;
  RectTransform* GetRectTransform() const;
  // Sizes the root rectangle to the screen (overlay roots) and re-places the whole tree.
  void RefreshLayout();
  // Canvas world space (what Transform::WorldMatrix gives for objects below) to screen pixels with a
  // top-left origin.
  Affine2 WorldToScreen() const;
  // Screen pixels (top-left origin) to canvas world space.
  Vec2 ScreenToWorld(Vec2 screen) const;

  // The enabled root canvases of `runtime`, lowest sorting order first (stable for equal orders).
  static void RootCanvases(const Runtime* runtime, std::vector<Canvas*>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  static std::vector<Canvas*>& Live();
  uint64_t enableSerial_ = 0;
};

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr std::array<std::string_view, 2> names{"ScreenSpaceOverlay", "WorldSpace"};
};
template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr std::array<std::string_view, 2> names{"ConstantPixelSize", "ScaleWithScreenSize"};
};

}  // namespace engine
