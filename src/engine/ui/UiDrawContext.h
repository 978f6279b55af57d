#pragma once
// What a Graphic gets when the canvas renderer asks it to draw: the backend, the sprite cache (null
// when no render system exists), the text texture cache, the mapping from canvas world space to the
// backend's logical pixels, and the alpha of the canvas groups above it. `vertices` is scratch
// storage reused across graphics and frames.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SpriteCache;
class TextTextureCache;

struct UiDrawContext {
  RenderBackend& backend;
  SpriteCache* sprites = nullptr;
  TextTextureCache* text = nullptr;
  Affine2 worldToPixels;
  float groupAlpha = 1;
  std::vector<SDL_Vertex>* vertices = nullptr;
};

// True when `m` maps rectangles to screen rectangles (no rotation or skew; flips allowed): those
// are drawn as copies (RenderBackend::DrawRect) rather than triangles.
inline bool IsAxisAligned(const Affine2& m) {
  const float tolerance = 1e-6f * (std::fabs(m.a) + std::fabs(m.d));
  return std::fabs(m.b) <= tolerance && std::fabs(m.c) <= tolerance;
}

// The screen rectangle an axis-aligned `m` maps the local rectangle `r` to, and whether it comes out
// mirrored. Local y points up and screen y down, so an unmirrored mapping has m.d < 0.
struct ScreenRect {
  Rect rect;
  bool flipX = false, flipY = false;
};
inline ScreenRect ToScreenRect(const Affine2& m, const Rect& r) {
  const Vec2 p0 = m.Apply({r.xMin(), r.yMin()}), p1 = m.Apply({r.xMax(), r.yMax()});
  return {{std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)}, m.a < 0,
          m.d > 0};
}

inline SDL_Color ToSdlColor(Color c, float alpha) {
  Color8 c8 = Color8::From({c.r, c.g, c.b, c.a * alpha});
  return {c8.r, c8.g, c8.b, c8.a};
}

}  // namespace engine
