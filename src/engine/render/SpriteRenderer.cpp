#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// World matrix (with the renderer's flips folded in) = translate(origin) * rotate(angle) *
// scale(sx, mirrored ? -sy : sy). Skew from non-uniformly scaled, rotated parents is dropped: the
// backends draw rotated rectangles only.
struct SpriteRenderer::Frame {
  float a, b, c, d;  // the 2×2 part
  Vec2 origin;
  float sx, sy;    // positive scales
  float sdlAngle;  // degrees clockwise on screen
  bool mirrored;   // drawn with a vertical flip
};

namespace {
bool Offscreen(Vec2 p, float radius, const Rect& view) {
  return p.x + radius < view.x || p.x - radius > view.xMax() || p.y + radius < view.y ||
         p.y - radius > view.yMax();
}
// Quarter turns clockwise (0..3) when `degrees` is a multiple of 90 (within float noise), else -1.
int RightAngleTurns(float degrees) {
  if (!std::isfinite(degrees)) return -1;
  const float quarters = std::round(degrees / 90.0f);
  if (std::fabs(degrees - quarters * 90.0f) > 1e-3f) return -1;
  return ((static_cast<int>(quarters) % 4) + 4) % 4;
}
// `r` turned clockwise on screen (y down) by `turns` quarter turns about `p`.
Rect TurnAbout(Vec2 p, const Rect& r, int turns) {
  const float x0 = r.x - p.x, x1 = r.xMax() - p.x, y0 = r.y - p.y, y1 = r.yMax() - p.y;
  switch (turns) {
    case 1:
      return {p.x - y1, p.y + x0, r.height, r.width};  // (x, y) -> (-y, x)
    case 2:
      return {p.x - x1, p.y - y1, r.width, r.height};  // (x, y) -> (-x, -y)
    case 3:
      return {p.x + y0, p.y - x1, r.height, r.width};  // (x, y) -> (y, -x)
    default:
      return r;
  }
}
// The part of a texture offset that moves the picture: its fraction in [0, 1).
float Wrap(float v) {
  if (!std::isfinite(v)) return 0;
  float w = v - std::floor(v);
  return w >= 1.0f ? 0.0f : w;
}
}  // namespace

bool SpriteRenderer::Draw(RenderContext& ctx) {
  const Sprite* s = sprite.Resolve(ctx.sprites);
  if (!s) return false;
  QuadDraw q;
  q.color = Color8::From(color);
  if (q.color.a == 0) return false;
  q.blend = material->blend;

  const Affine2 m = transform().WorldMatrix();
  const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  Frame f{m.a * fx, m.b * fx, m.c * fy, m.d * fy, {m.tx, m.ty}, 0, 0, 0, false};
  f.sx = std::hypot(f.a, f.b);
  if (!(f.sx > 1e-6f)) return false;
  const float sySigned = (f.a * f.d - f.b * f.c) / f.sx;
  f.mirrored = sySigned < 0;
  f.sy = std::fabs(sySigned);
  if (!(f.sy > 1e-6f)) return false;
  f.sdlAngle = -std::atan2(f.b, f.a) * kRad2Deg;

  if (drawMode == SpriteDrawMode::Tiled) return DrawTiled(ctx, *s, f);

  const Vec2 ws = s->WorldSize();
  if (Wrap(textureOffset.x) != 0 || Wrap(textureOffset.y) != 0) {
    // One tile exactly over the sprite's own rectangle, slid by the offset.
    const float x0 = -s->Pivot().x * ws.x, y0 = -s->Pivot().y * ws.y;
    return DrawGrid(ctx, *s, f, {x0, x0 + ws.x, y0, y0 + ws.y, x0, y0});
  }
  const float ppu = ctx.view.pixelsPerUnit;
  const float w = ws.x * f.sx * ppu, h = ws.y * f.sy * ppu;
  const Vec2 pivot = s->Pivot();
  const float cx = pivot.x * w, cy = f.mirrored ? pivot.y * h : (1.0f - pivot.y) * h;
  const Vec2 p = ctx.view.WorldToScreen(f.origin);
  const float rx = std::max(std::fabs(cx), std::fabs(w - cx)),
              ry = std::max(std::fabs(cy), std::fabs(h - cy));
  if (Offscreen(p, std::sqrt(rx * rx + ry * ry), ctx.view.pixelRect)) return false;

  SpriteTextureRequest request{SpriteCache::SizeFor(std::max(w, h) * ctx.backend.OutputScale(), sizeHistory_),
                               material->silhouette,
                               {},
                               0,
                               ModulationOf(q.color, q.blend)};
  // A right-angle turn (a mirror is a half turn of a left-right mirror) is baked into the texture,
  // which is then drawn unturned over the turned rectangle.
  const int turns = RightAngleTurns(f.sdlAngle);
  if (turns >= 0) {
    request.orientation = {static_cast<uint8_t>((turns + (f.mirrored ? 2 : 0)) % 4), f.mirrored};
    SpriteTexture t = ctx.sprites.Texture(*s, request);
    if (!t.id) return false;
    q.texture = t.id;
    q.dest = TurnAbout(p, {p.x - cx, p.y - cy, w, h}, turns);
    q.pivot = {q.dest.width * 0.5f, q.dest.height * 0.5f};
    ctx.backend.DrawQuad(q);
    return true;
  }
  const float outputScale = ctx.backend.OutputScale();
  if (std::max(w, h) * outputScale <= static_cast<float>(SpriteCache::kMaxTurnedPixels)) {
    // A small sprite at any other angle: a texture turned to the nearest kTurnStep, copied with
    // its centre where the turned sprite's centre is (a mirror is again a half turn of a
    // left-right mirror).
    float total = std::fmod(f.sdlAngle + (f.mirrored ? 180.0f : 0.0f), 360.0f);
    if (total < 0) total += 360.0f;
    request.orientation = {0, f.mirrored};
    request.turnSteps = static_cast<uint16_t>(static_cast<int>(std::lround(total / SpriteCache::kTurnStep)) %
                                              SpriteCache::kTurnSteps);
    SpriteTexture t = ctx.sprites.Texture(*s, request);
    if (!t.id) return false;
    const float a = f.sdlAngle * kDeg2Rad, c = std::cos(a), sn = std::sin(a);
    const float dx = w * 0.5f - cx, dy = h * 0.5f - cy;
    const Vec2 centre{p.x + dx * c - dy * sn, p.y + dx * sn + dy * c};
    const float tw = static_cast<float>(t.width) / outputScale,
                th = static_cast<float>(t.height) / outputScale;
    q.texture = t.id;
    q.dest = {centre.x - tw * 0.5f, centre.y - th * 0.5f, tw, th};
    q.pivot = {tw * 0.5f, th * 0.5f};
    ctx.backend.DrawQuad(q);
    return true;
  }
  SpriteTexture t = ctx.sprites.Texture(*s, request);
  if (!t.id) return false;
  q.texture = t.id;
  q.dest = {p.x - cx, p.y - cy, w, h};
  q.pivot = {cx, cy};
  q.angle = f.sdlAngle;
  q.flipY = f.mirrored;
  ctx.backend.DrawQuad(q);
  return true;
}

bool SpriteRenderer::DrawTiled(RenderContext& ctx, const Sprite& s, const Frame& f) {
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return false;
  const Vec2 tile = s.WorldSize();
  const Vec2 pivot = s.Pivot();
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  // Tiles are laid out from the middle of the area, so partial tiles sit evenly at both edges.
  const float midX = (x0 + x1) * 0.5f, midY = (y0 + y1) * 0.5f;
  const float startX = midX - tile.x * 0.5f - std::ceil((midX - tile.x * 0.5f - x0) / tile.x) * tile.x;
  const float startY = midY - tile.y * 0.5f - std::ceil((midY - tile.y * 0.5f - y0) / tile.y) * tile.y;
  return DrawGrid(ctx, s, f, {x0, x1, y0, y1, startX, startY});
}

bool SpriteRenderer::DrawGrid(RenderContext& ctx, const Sprite& s, const Frame& f, Grid g) {
  const float ppu = ctx.view.pixelsPerUnit;
  const Vec2 tile = s.WorldSize();
  const float x0 = g.x0, x1 = g.x1, y0 = g.y0, y1 = g.y1;
  // The offset samples the texture further along: the grid starts that much earlier.
  const float startX = g.startX - Wrap(textureOffset.x) * tile.x;
  const float startY = g.startY - Wrap(textureOffset.y) * tile.y;

  // Whole-area cull first: the area's centre and half-diagonal, in pixels.
  const auto toWorld = [&f](float lx, float ly) {
    return Vec2{f.origin.x + f.a * lx + f.c * ly, f.origin.y + f.b * lx + f.d * ly};
  };
  {
    const Vec2 c = ctx.view.WorldToScreen(toWorld((x0 + x1) * 0.5f, (y0 + y1) * 0.5f));
    const float hw = (x1 - x0) * f.sx * ppu * 0.5f, hh = (y1 - y0) * f.sy * ppu * 0.5f;
    if (Offscreen(c, std::sqrt(hw * hw + hh * hh), ctx.view.pixelRect)) return false;
  }

  long nx = static_cast<long>(std::ceil((x1 - startX) / tile.x));
  long ny = static_cast<long>(std::ceil((y1 - startY) / tile.y));
  // Only the columns and rows that can reach the view are visited: the view's corners taken into
  // the area's frame bound them, so an area far larger than the view (a backdrop that keeps
  // growing) costs what it shows and never runs into the tile limit.
  long ix0 = 0, iy0 = 0;
  if (const float det = f.a * f.d - f.b * f.c; det != 0 && nx > 0 && ny > 0) {
    const Rect& r = ctx.view.pixelRect;
    float lx0 = x1, lx1 = x0, ly0 = y1, ly1 = y0;
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                              Vec2{r.x + r.width, r.y + r.height}}) {
      const Vec2 w = ctx.view.ScreenToWorld(corner);
      const float dx = w.x - f.origin.x, dy = w.y - f.origin.y;
      const float lx = (f.d * dx - f.c * dy) / det, ly = (-f.b * dx + f.a * dy) / det;
      lx0 = std::min(lx0, lx), lx1 = std::max(lx1, lx), ly0 = std::min(ly0, ly), ly1 = std::max(ly1, ly);
    }
    const auto first = [](float from, float start, float step) {
      return std::max(0L, static_cast<long>(std::floor((from - start) / step)));
    };
    const auto end = [](float to, float start, float step, long n) {
      return std::min(n, static_cast<long>(std::ceil((to - start) / step)));
    };
    ix0 = first(lx0, startX, tile.x), iy0 = first(ly0, startY, tile.y);
    nx = end(lx1, startX, tile.x, nx), ny = end(ly1, startY, tile.y, ny);
    if (nx <= ix0 || ny <= iy0) return false;
  }
  if ((nx - ix0) * (ny - iy0) > kMaxTiles || nx <= 0 || ny <= 0) {
    if (!warnedTiles_) {
      warnedTiles_ = true;
      Log::Warning(
          "{}: tiled sprite \"{}\" needs {} x {} tiles; only {} are drawn (use a larger sprite or a smaller "
          "size)",
          gameObject().Path(), s.Name(), nx - ix0, ny - iy0, kMaxTiles);
    }
    nx = ix0 + std::clamp(nx - ix0, 1L, static_cast<long>(kMaxTiles));
    ny = iy0 + std::clamp(ny - iy0, 1L, std::max(1L, kMaxTiles / (nx - ix0)));
  }

  // Tiles round their size up: neighbours overlap by a pixel rather than leave a gap.
  const float tilePixels = std::max(tile.x * f.sx, tile.y * f.sy) * ppu * ctx.backend.OutputScale();
  SpriteTexture t =
      ctx.sprites.Texture(s, SpriteTextureRequest{SpriteCache::SizeFor(tilePixels, sizeHistory_, true),
                                                  material->silhouette,
                                                  {},
                                                  0,
                                                  ModulationOf(Color8::From(color), material->blend)});
  if (!t.id) return false;
  QuadDraw q;
  q.texture = t.id;
  q.color = Color8::From(color);
  q.blend = material->blend;
  q.angle = f.sdlAngle;
  q.flipY = f.mirrored;
  bool drew = false;
  for (long iy = iy0; iy < ny; ++iy) {
    const float ty0 = startY + static_cast<float>(iy) * tile.y;
    const float py0 = std::max(ty0, y0), py1 = std::min(ty0 + tile.y, y1);
    if (py1 <= py0) continue;
    // Texture rows run from the tile's top.
    const int srcY0 = static_cast<int>(std::lround((ty0 + tile.y - py1) / tile.y * t.height));
    const int srcY1 = static_cast<int>(std::lround((ty0 + tile.y - py0) / tile.y * t.height));
    for (long ix = ix0; ix < nx; ++ix) {
      const float tx0 = startX + static_cast<float>(ix) * tile.x;
      const float px0 = std::max(tx0, x0), px1 = std::min(tx0 + tile.x, x1);
      if (px1 <= px0) continue;
      const int srcX0 = static_cast<int>(std::lround((px0 - tx0) / tile.x * t.width));
      const int srcX1 = static_cast<int>(std::lround((px1 - tx0) / tile.x * t.width));
      const float w = (px1 - px0) * f.sx * ppu, h = (py1 - py0) * f.sy * ppu;
      const Vec2 c = ctx.view.WorldToScreen(toWorld((px0 + px1) * 0.5f, (py0 + py1) * 0.5f));
      if (Offscreen(c, 0.5f * std::sqrt(w * w + h * h), ctx.view.pixelRect)) continue;
      q.source = {srcX0, srcY0, std::max(1, srcX1 - srcX0), std::max(1, srcY1 - srcY0)};
      q.dest = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
      q.pivot = {w * 0.5f, h * 0.5f};
      ctx.backend.DrawQuad(q);
      drew = true;
    }
  }
  return drew;
}

}  // namespace engine
