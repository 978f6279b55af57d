/*
 * Turns the canvases of a runtime into backend draw calls once per Draw. Draw collects the root
 * canvases, DrawCanvas builds the mapping to logical pixels for one of them, and DrawTree recurses
 * through its objects. One UiDrawContext is shared by a whole tree, so DrawTree puts back the
 * alpha and the clip rectangle it changed before it returns.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

UiRenderer::UiRenderer(RenderSystem& system)
    : UiRenderer(system.GetRuntime(), system.Backend(), &system.Sprites()) {
  // The callback captures this, so it must not run once the renderer is gone; overlay_ holds the
  // subscription.
  overlay_ = system.AddOverlay([this](RenderBackend&) { Draw(); });
}

UiRenderer::UiRenderer(Runtime& runtime, RenderBackend& backend, SpriteCache* sprites)
    : runtime_(runtime), backend_(backend), sprites_(sprites), text_(backend, FontLibrary::Shared()) {
  canvases_.reserve(16);
  vertices_.reserve(64);
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw() {
  lastGraphics_ = 0;
  Canvas::RootCanvases(&runtime_, canvases_);
  for (Canvas* c : canvases_) DrawCanvas(*c);
  backend_.SetClipRect(nullptr);
  text_.EndFrame();
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
  canvas.RefreshLayout();
  TextureSize logical = backend_.LogicalSize();
  float sx = static_cast<float>(logical.width) / static_cast<float>(Screen::Width());
  float sy = static_cast<float>(logical.height) / static_cast<float>(Screen::Height());
  // The product applies WorldToScreen first, then the scale: with 960 logical pixels across a 1920
  // pixel screen sx is 0.5, and screen x 800 becomes 400.
  UiDrawContext ctx{backend_, sprites_, &text_, Affine2{sx, 0, 0, sy, 0, 0} * canvas.WorldToScreen(), 1, &vertices_};
  DrawTree(canvas.gameObject(), ctx, nullptr);
}

void UiRenderer::DrawTree(GameObject& object, UiDrawContext& ctx, const Rect* clip) {
  if (!object.ActiveInHierarchy()) return;
  // Kept so that siblings drawn later don't inherit this object's group: 0.5 inside 0.5 gives 0.25
  // here, and 0.5 again afterwards.
  float alpha = ctx.groupAlpha;
  if (auto* g = object.GetComponent<CanvasGroup>(); g && g->Enabled()) ctx.groupAlpha *= math::Clamp01(g->alpha);
  if (ctx.groupAlpha > 0) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(object.Components()[i].get());
      if (g && g->IsActiveAndEnabled()) {
        g->Draw(ctx);
        lastGraphics_++;
      }
    }
    Rect inner;
    const Rect* childClip = clip;
    // The mask is applied after the object's own graphics were drawn, so those are cut only by the
    // clip inherited from above.
    auto* mask = object.GetComponent<RectMask2D>();
    if (mask && mask->Enabled() && object.GetTransform()->IsRect()) {
      Vec2 c[4];
      static_cast<RectTransform*>(object.GetTransform())->GetWorldCorners(c);
      float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
      // Takes the box around the mapped corners, since the mapping may flip y; a rotated mask
      // therefore clips to its enclosing upright box.
      for (Vec2 p : c) {
        p = ctx.worldToPixels.Apply(p);
        x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x), y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
      }
      // Nested masks intersect: an inherited 0 to 100 and a mask from 50 to 150 leave 50 to 100.
      // With a mask from 120 to 200, x1 - x0 is -20, the width becomes 0 and the children are
      // skipped.
      if (clip) {
        x0 = std::fmax(x0, clip->xMin()), y0 = std::fmax(y0, clip->yMin());
        x1 = std::fmin(x1, clip->xMax()), y1 = std::fmin(y1, clip->yMax());
      }
      inner = {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
      childClip = &inner;
      ctx.backend.SetClipRect(childClip);
    }
    if (!childClip || (childClip->width > 0 && childClip->height > 0)) {
      for (size_t i = 0; i < object.ChildCount(); ++i) DrawTree(*object.Child(i), ctx, childClip);
    }
    // The backend holds a single clip, so the parent's must return before the next sibling draws;
    // null means no clipping.
    if (childClip != clip) ctx.backend.SetClipRect(clip);
  }
  ctx.groupAlpha = alpha;
}

}  // namespace engine
