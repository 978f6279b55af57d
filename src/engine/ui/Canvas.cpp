/*
 * Sizes and places canvases on the screen and converts between screen and world coordinates.
 * Enabled canvases enter a shared list, from which RootCanvases picks those of one runtime in
 * sorting order. A root overlay canvas is fitted to the screen by RefreshLayout using ScaleFactor,
 * while any other keeps its own rect and only has its layout refreshed. WorldToScreen goes through
 * the main camera for canvases that are not overlays.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Shared by all canvases and raised on each enable, so no two enables get the same number.
uint64_t g_enableSerial = 0;
}

std::vector<Canvas*>& Canvas::Live() {
  static std::vector<Canvas*> live;
  return live;
}

// Blends the two ratios as logarithms, so doubling and halving cancel out. Reference 800x600 on a
// 1600x300 screen with match 0.5 gives logs 1 and -1, blend 0 and scale 1, where a plain average
// would give 1.25. Match 0 follows the width, 1 the height.
float Canvas::ScaleForScreen(Vec2 screen, Vec2 reference, float match) {
  // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
  // before the divisions and logarithms.
  if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(math::LerpUnclamped(logW, logH, math::Clamp01(match)));
}

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return ScaleForScreen({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                        referenceResolution, matchWidthOrHeight);
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* o = gameObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform* Canvas::GetRectTransform() const {
  Transform* t = gameObject().GetTransform();
  // The cast relies on IsRect; callers must handle null for a plain transform.
  return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void Canvas::RefreshLayout() {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
    float s = ScaleFactor();
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Without a rect parent the anchors span nothing, so sizeDelta is the whole size.
    if (!(rt->Pivot() == Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units and the scale brings it back to pixels: 1920x1080 at scale 1.5
    // gives 1280x720.
    if (!(rt->SizeDelta() == Vec2{w / s, h / s})) rt->SetSizeDelta({w / s, h / s});
    rt->SetLocalScale({s, s, 1});
    rt->SetLocalEulerAngles({});
    rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
  }
  rt->RefreshLayout();
}

Affine2 Canvas::WorldToScreen() const {
  float h = static_cast<float>(Screen::Height());
  // World y points up and screen y down, so y becomes h - y: at height 1080, world y 1080 lands on
  // screen row 0.
  Affine2 flip{1, 0, 0, -1, 0, h};
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    // Overlay roots are screen-placed whatever their parent object does: undo the parent's matrix.
    const GameObject* parent = gameObject().Parent();
    return parent ? flip * parent->transform().WorldMatrix().Inverse() : flip;
  }
  // World-space canvases: through the main camera, as the world is drawn.
  if (Camera* cam = Camera::Main(GetRuntime())) {
    Camera::View v = cam->ViewFor(static_cast<float>(Screen::Width()), h);
    float ppu = v.pixelsPerUnit;
    float cx = v.pixelRect.x + v.pixelRect.width * 0.5f, cy = v.pixelRect.y + v.pixelRect.height * 0.5f;
    // Maps the view centre to the middle of the pixel rect. With ppu 100, cx 960 and centre x 2,
    // world x 3 gives 300 + 960 - 200 = 1060, 100 pixels right of the middle.
    return Affine2{ppu, 0, 0, -ppu, cx - v.center.x * ppu, cy + v.center.y * ppu};
  }
  // Without a main camera one world unit counts as one pixel.
  return flip;
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const { return WorldToScreen().Inverse().Apply(screen); }

void Canvas::RootCanvases(const Runtime* runtime, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Live())
    if (c->GetRuntime() == runtime && c->IsRootCanvas()) out.push_back(c);
  // The enable serial makes the order total, so an in-place sort gives the stable order without
  // the temporary buffer stable_sort allocates every frame.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // On equal sortingOrder the canvas enabled last sorts last, so disabling and enabling one
    // moves it behind its equals in the list.
    return a->enableSerial_ < b->enableSerial_;
  });
}

void Canvas::Awake() {
  if (!GetRectTransform())
    Log::Error("Canvas on {} needs a RectTransform; add one before the canvas", gameObject().Path());
}

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  Live().push_back(this);
  RefreshLayout();
}

// Live holds raw pointers, so a canvas has to leave the list here before it is destroyed.
void Canvas::OnDisable() { std::erase(Live(), this); }

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0.0f, 1.0f)
      .Field("scaleFactor", &Canvas::scaleFactor, 0.01f, 100.0f);
}

}  // namespace engine
