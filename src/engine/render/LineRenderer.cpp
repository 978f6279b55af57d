/*
 * Turns a list of positions into coloured, optionally textured triangles and sends them to the
 * backend in one call. Draw projects the positions to screen points, gives each point an edge
 * offset, then cuts the segments into pieces that EmitPiece appends as quads. The point, vertex
 * and index buffers are shared between these steps and cleared on each rebuild, so their contents
 * mean nothing outside a Draw.
 */
#include "engine/render/LineRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// Floor rather than truncation keeps the result from going negative: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }
SDL_Color ToSdl(const Color& c) {
  Color8 k = Color8::From(c);
  return {k.r, k.g, k.b, k.a};
}
}  // namespace

void LineRenderer::EmitPiece(const Point& a, const Point& b, float totalLength, float u0, float u1, float acrossWrap) {
  const float ta = totalLength > 0 ? a.length / totalLength : 0, tb = totalLength > 0 ? b.length / totalLength : 0;
  const SDL_Color ca = ToSdl(Color::Lerp(startColor, endColor, ta));
  const SDL_Color cb = ToSdl(Color::Lerp(startColor, endColor, tb));
  // Across the width: s = 0 at the +offset edge, 1 at the -offset edge; v = s + acrossWrap, wrapped.
  const float split = acrossWrap > 0 ? 1.0f - acrossWrap : 1.0f;
  // Each row is s0, s1, v0, v1. With acrossWrap 0.25 the split is at s = 0.75: the first band maps
  // s 0..0.75 to v 0.25..1, the second maps s 0.75..1 to v 0..0.25, so neither leaves the texture.
  const float bands[2][4] = {{0.0f, split, acrossWrap, 1.0f}, {split, 1.0f, 0.0f, acrossWrap}};
  const int bandCount = acrossWrap > 0 ? 2 : 1;
  for (int k = 0; k < bandCount; ++k) {
    const float s0 = bands[k][0], s1 = bands[k][1], v0 = bands[k][2], v1 = bands[k][3];
    const int base = static_cast<int>(vertices_.size());
    auto at = [](const Point& p, float s) {
      // Maps s to a signed share of the offset: 0 gives +1, 0.5 the centre line, 1 gives -1.
      float f = 1.0f - 2.0f * s;
      return SDL_FPoint{p.p.x + p.offset.x * f, p.p.y + p.offset.y * f};
    };
    vertices_.push_back({at(a, s0), ca, {u0, v0}});
    vertices_.push_back({at(a, s1), ca, {u0, v1}});
    vertices_.push_back({at(b, s0), cb, {u1, v0}});
    vertices_.push_back({at(b, s1), cb, {u1, v1}});
    // Two triangles sharing the diagonal from base + 1 to base + 2. The indices count from this
    // quad's own base, so the four pushes above must keep their order.
    const int quad[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
    indices_.insert(indices_.end(), quad, quad + 6);
  }
}

bool LineRenderer::Draw(RenderContext& ctx) {
  if (positions.size() < 2) return false;
  const float ppu = ctx.view.pixelsPerUnit;
  const Affine2 m = useWorldSpace ? Affine2{} : transform().WorldMatrix();

  // Centre line in screen pixels with the world length travelled; repeated points are dropped.
  points_.clear();
  Vec2 lastWorld{};
  float length = 0;
  // A loop visits the first position once more at the end, and the modulo below wraps the index
  // back to 0.
  const size_t count = positions.size() + (loop ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const Vec3& src = positions[i % positions.size()];
    const Vec2 w = m.Apply({src.x, src.y});
    // One infinite or NaN position drops the whole line for this frame, before it can spread into
    // the length and the normals.
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) return false;
    if (!points_.empty()) {
      const float d = Vec2::Distance(w, lastWorld);
      // The threshold is a thousandth of a pixel. lastWorld stays at the last kept point, so a run
      // of tiny steps still adds up until it yields a new point.
      if (d * ppu < 1e-3f) continue;
      length += d;
    }
    points_.push_back({ctx.view.WorldToScreen(w), {}, length});
    lastWorld = w;
  }
  const size_t n = points_.size();
  // From here on length is positive and there is at least one segment, so the divisions by length
  // and normal(0) are valid.
  if (n < 2 || !(length > 0)) return false;
  const bool closed = loop && n >= 3 && points_.front().p == points_.back().p;

  // Edge offsets: the segment normal at the ends, the mitre (capped at 2× the half width) inside.
  // Screen y points down, so (d.y, -d.x) is the left of the direction of travel as seen in the
  // world: the texture's top row runs along the line's left edge.
  auto normal = [this](size_t j) {
    Vec2 d = (points_[j + 1].p - points_[j].p).Normalized();
    return Vec2{d.y, -d.x};
  };
  for (size_t i = 0; i < n; ++i) {
    const float t = points_[i].length / length;
    // Half the width in pixels: a width of 0.1 at 100 pixels per unit gives 5.
    const float half = 0.5f * ppu * math::LerpUnclamped(startWidth, endWidth, t);
    Vec2 before, after;
    bool joint = true;
    if (i == 0 || i == n - 1) {
      // Both ends of a closed line use the last and the first segment, so they get the same join
      // direction and the seam meets.
      if (closed) {
        before = normal(n - 2);
        after = normal(0);
      } else {
        before = after = normal(i == 0 ? 0 : n - 2);
        joint = false;
      }
    } else {
      before = normal(i - 1);
      after = normal(i);
    }
    Vec2 dir = after;
    float scale = 1.0f;
    if (joint) {
      Vec2 mitre = (before + after).Normalized();
      // Opposite normals, where the line doubles straight back, cancel out and leave no usable
      // mitre; the outgoing normal is then used at plain width.
      if (mitre.SqrMagnitude() > 0.5f) {
        dir = mitre;
        // The mitre must be longer than the half width to keep the strip's width through a bend. A
        // right angle has a dot product of about 0.71 and a scale of about 1.41; the floor of 0.5
        // stops sharp bends from growing spikes.
        scale = 1.0f / std::max(0.5f, Vec2::Dot(mitre, after));
      }
    }
    points_[i].offset = dir * (half * scale);
  }

  vertices_.clear();
  indices_.clear();
  TextureId texture = 0;
  const Sprite* s = sprite.Resolve(ctx.sprites);
  if (s) {
    float maxWidth = std::max(std::fabs(startWidth), std::fabs(endWidth)) * ppu;
    // Screen length of one texture repeat: the whole line for Stretch, one world unit for Tile.
    // The larger of this and the line width sets the size asked of the sprite cache.
    float repeatPixels = textureMode == LineTextureMode::Stretch ? length * ppu : ppu;
    SpriteTexture t = ctx.sprites.Texture(*s, std::max(maxWidth, repeatPixels), material->silhouette);
    texture = t.id;
    // A sprite without a texture draws nothing, since id 0 would otherwise turn the line into a
    // plain coloured strip.
    if (!texture) return false;
  }
  const float across = texture ? Frac(textureOffset.y) : 0.0f;
  int pieces = 0;
  for (size_t j = 0; j + 1 < n && pieces < kMaxPieces; ++j) {
    const Point& a = points_[j];
    const Point& b = points_[j + 1];
    if (!texture) {
      EmitPiece(a, b, length, 0, 0, 0);
      ++pieces;
      continue;
    }
    const float along = textureOffset.x;
    const float ua = textureMode == LineTextureMode::Stretch ? a.length / length + along : a.length + along;
    const float ub = textureMode == LineTextureMode::Stretch ? b.length / length + along : b.length + along;
    // Split where the texture wraps so each piece maps into one repeat.
    float s0 = ua;
    // With ua 0.6 and ub 2.3 the pieces cover 0.6..1, 1..2 and 2..2.3, emitted as u 0.6..1, 0..1
    // and 0..0.3. The condition also keeps ub - ua above zero for the divisions below.
    while (s0 < ub && pieces < kMaxPieces) {
      const float tile = std::floor(s0);
      const float s1 = std::min(ub, tile + 1.0f);
      const float f0 = (s0 - ua) / (ub - ua), f1 = (s1 - ua) / (ub - ua);
      const Point pa{Vec2::Lerp(a.p, b.p, f0), Vec2::Lerp(a.offset, b.offset, f0), math::Lerp(a.length, b.length, f0)};
      const Point pb{Vec2::Lerp(a.p, b.p, f1), Vec2::Lerp(a.offset, b.offset, f1), math::Lerp(a.length, b.length, f1)};
      EmitPiece(pa, pb, length, s0 - tile, s1 - tile, across);
      ++pieces;
      if (s1 <= s0) break;  // float precision at huge offsets: never loop forever
      s0 = s1;
    }
  }
  if (indices_.empty()) return false;
  ctx.backend.DrawGeometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), material->blend);
  return true;
}

}  // namespace engine
