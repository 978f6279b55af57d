/*
 * Turns a sprite or plain colour, a rectangle and a fill setting into backend draw calls. Draw
 * resolves the sprite, narrows the rectangle through DrawRect, asks the sprite cache for a texture
 * fitting the size on screen, then either copies a whole upright image or has BuildGeometry cut
 * the visible part into triangles. Geometry is built in local space with v pointing up; Draw maps
 * it to pixels and flips v at the very end. The member geometry_ and the context's vertex list are
 * scratch buffers, cleared before they are refilled.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

using Vertex = Image::Vertex;

// uv0 belongs to the corner with the smallest x and y, uv1 to the opposite one. Both triangles
// share the diagonal bl-tr, and its ends are repeated because Draw passes no index list.
void PushQuad(std::vector<Vertex>& out, const engine::Rect& r, Vec2 uv0, Vec2 uv1) {
  Vertex bl{{r.xMin(), r.yMin()}, {uv0.x, uv0.y}}, tl{{r.xMin(), r.yMax()}, {uv0.x, uv1.y}};
  Vertex tr{{r.xMax(), r.yMax()}, {uv1.x, uv1.y}}, br{{r.xMax(), r.yMin()}, {uv1.x, uv0.y}};
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// Point where the ray from the centre at `degrees` (clockwise from up) leaves the square [-1, 1]².
Vec2 SquareBoundary(float degrees) {
  float r = degrees * kDeg2Rad;
  Vec2 d{std::sin(r), std::cos(r)};
  float m = std::fmax(std::fabs(d.x), std::fabs(d.y));
  // Dividing by the larger component pushes the direction out to the square's edge: 0 degrees
  // gives (0, 1) and 45 degrees gives the corner (1, 1).
  return d / m;
}

// Builds a fan of triangles around the centre on the square [-1, 1]², which `vertex` then
// stretches to the rectangle. Expects amount strictly between 0 and 1, as BuildGeometry ensures.
void BuildRadial(const engine::Rect& rect, int origin, bool clockwise, float amount,
                 std::vector<Vertex>& out) {
  static constexpr float kStart[4] = {180, 90, 0, 270};  // bottom, right, top, left
  float start = kStart[origin >= 0 && origin < 4 ? origin : 0];
  float sweep = amount * 360.0f;
  Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
  Vec2 centre = rect.Center();
  auto vertex = [&](Vec2 q) {
    Vec2 p{centre.x + q.x * half.x, centre.y + q.y * half.y};
    return Vertex{p, {0.5f + q.x * 0.5f, 0.5f + q.y * 0.5f}};
  };
  // Boundary points from the start direction through the corners passed to the end direction.
  Vec2 points[7];
  // A sweep below 360 degrees passes at most four corners, so with the start and end points at
  // most six entries are used.
  int n = 0;
  points[n++] = SquareBoundary(start);
  if (clockwise) {
    // Starts at the first corner strictly after `start`. From the bottom (180) that is floor(2.5)
    // * 90 + 45 = 225; with amount 0.5 the sweep ends at 360, so 225 and 315 are added before the
    // end point.
    for (float c = std::floor((start - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f; c < start + sweep; c += 90.0f)
      points[n++] = SquareBoundary(c);
    points[n++] = SquareBoundary(start + sweep);
  } else {
    // Mirror of the clockwise case: from 180 the first corner is ceil(0.5) * 90 + 45 = 135, then
    // 45, and so on down to the end angle.
    for (float c = std::ceil((start - 45.0f) / 90.0f - 1.0f) * 90.0f + 45.0f; c > start - sweep; c -= 90.0f)
      points[n++] = SquareBoundary(c);
    points[n++] = SquareBoundary(start - sweep);
  }
  Vertex mid = vertex({0, 0});
  for (int i = 0; i + 1 < n; ++i) {
    Vertex a = vertex(points[i]), b = vertex(points[i + 1]);
    // Keep every triangle counter-clockwise so backends that cull see the same winding.
    if (clockwise)
      out.insert(out.end(), {mid, b, a});
    else
      out.insert(out.end(), {mid, a, b});
  }
}

}  // namespace

void Image::BuildGeometry(const engine::Rect& rect, ImageType type, ImageFillMethod method, int origin,
                          bool clockwise, float amount, std::vector<Vertex>& out) {
  out.clear();
  // Negated comparisons also turn away a NaN side, leaving `out` empty.
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  if (type == ImageType::Simple || amount >= 1.0f) {
    PushQuad(out, rect, {0, 0}, {1, 1});
    return;
  }
  if (!(amount > 0.0f)) return;  // also NaN
  switch (method) {
    case ImageFillMethod::Horizontal: {
      // The uv range shrinks with the quad, so the sprite is cut off and not squeezed. Width 200
      // at amount 0.25 from the right gives a 50 wide quad with u from 0.75 to 1.
      float w = rect.width * amount;
      if (origin == 1)
        PushQuad(out, {rect.xMax() - w, rect.y, w, rect.height}, {1 - amount, 0}, {1, 1});
      else
        PushQuad(out, {rect.x, rect.y, w, rect.height}, {0, 0}, {amount, 1});
      break;
    }
    case ImageFillMethod::Vertical: {
      float h = rect.height * amount;
      if (origin == 1)
        PushQuad(out, {rect.x, rect.yMax() - h, rect.width, h}, {0, 1 - amount}, {1, 1});
      else
        PushQuad(out, {rect.x, rect.y, rect.width, h}, {0, 0}, {1, amount});
      break;
    }
    case ImageFillMethod::Radial360:
      BuildRadial(rect, origin, clockwise, amount, out);
      break;
  }
}

engine::Rect Image::DrawRect(Vec2 spriteSize) const {
  RectTransform* rt = GetRectTransform();
  if (!rt) return {};
  engine::Rect r = rt->GetRect();
  if (!preserveAspect || !(spriteSize.x > 0) || !(spriteSize.y > 0) || !(r.width > 0) || !(r.height > 0))
    return r;
  float spriteAspect = spriteSize.x / spriteSize.y;
  float rectAspect = r.width / r.height;
  Vec2 pivot = rt->Pivot();
  // The sprite is relatively wider than the rectangle, so the width stays and the height shrinks.
  // A 200x100 sprite in a 100x100 rectangle becomes 50 high, and with pivot.y 0.5 its bottom edge
  // moves up by 25.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

bool Image::SetNativeSize(SpriteCache& sprites) {
  RectTransform* rt = GetRectTransform();
  const Sprite* s = sprite.Resolve(sprites);
  if (!rt || !s) return false;
  // Scales to 100 pixels per unit: a natural width of 64 at 200 pixels per unit becomes 32 canvas
  // units. A value of zero or less counts as 100.
  Vec2 size = s->NaturalSize() * (100.0f / (s->PixelsPerUnit() > 0 ? s->PixelsPerUnit() : 100.0f));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  return true;
}

bool Image::SetNativeSize() {
  RenderSystem* rs = RenderSystem::Find(GetRuntime());
  return rs && SetNativeSize(rs->Sprites());
}

void Image::Draw(UiDrawContext& ctx) {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Color c = DrawColor();
  float alpha = ctx.groupAlpha;
  if (!(c.a * alpha > 0)) return;

  const Sprite* s = nullptr;
  if (!sprite.Empty()) {
    if (!ctx.sprites) return;
    s = sprite.Resolve(*ctx.sprites);
    if (!s) return;
  }
  engine::Rect r = DrawRect(s ? s->NaturalSize() : Vec2{});
  if (!(r.width > 0) || !(r.height > 0)) return;
  const Affine2 m = ctx.worldToPixels * rt->WorldMatrix();
  TextureId texture = 0;
  if (s) {
    // Transformed side vectors include scale and rotation, so their lengths are the sides as they
    // appear on screen; the longer one decides the raster size.
    Vec2 w = m.ApplyVector({r.width, 0}), h = m.ApplyVector({0, r.height});
    float pixels = std::fmax(w.Magnitude(), h.Magnitude());
    const int size = SpriteCache::SizeFor(pixels * ctx.backend.OutputScale(), sizeHistory_);
    const SDL_Color tint = ToSdlColor(c, alpha);
    texture =
        ctx.sprites
            ->Texture(
                *s,
                SpriteTextureRequest{
                    size, false, {}, 0, ModulationOf({tint.r, tint.g, tint.b, tint.a}, BlendMode::Normal)})
            .id;
    // Texture 0 is what an image without a sprite passes on below, so going on here would draw a
    // plain coloured rectangle in place of the sprite.
    if (texture == 0) return;
  }
  SDL_Color col = ToSdlColor(c, alpha);
  // A whole, unturned image is a plain copy; fills and turned images need triangles.
  if ((type == ImageType::Simple || fillAmount >= 1.0f) && IsAxisAligned(m)) {
    const ScreenRect sr = ToScreenRect(m, r);
    ctx.backend.DrawRect(texture, sr.rect, {col.r, col.g, col.b, col.a}, sr.flipX, sr.flipY);
    return;
  }
  BuildGeometry(r, type, fillMethod, fillOrigin, fillClockwise, fillAmount, geometry_);
  if (geometry_.empty()) return;
  std::vector<SDL_Vertex>& out = *ctx.vertices;
  out.clear();
  for (const Vertex& v : geometry_) {
    Vec2 p = m.Apply(v.position);
    // SDL texture coordinates run downwards from the top, while v in Vertex runs upwards.
    out.push_back(SDL_Vertex{{p.x, p.y}, col, {v.uv.x, 1.0f - v.uv.y}});
  }
  ctx.backend.DrawGeometry(texture, out.data(), static_cast<int>(out.size()), nullptr, 0, BlendMode::Normal);
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin, 0, 3)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount, 0.0f, 1.0f)
      .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
