/*
 * Draws quads, rectangles and triangles through an SDL_Renderer and hands its textures out as
 * one-based ids, so that 0 can mean no texture. Callers give logical pixels; where exact edges
 * matter, the code multiplies by the renderer's scale, settles on whole output pixels and divides
 * back, because SDL applies the scale again. A frame runs from BeginFrame through the draw calls
 * to Present. Colour, alpha and blend mode are state SDL keeps on the texture or the renderer, so
 * each draw call first sets what it relies on.
 */
#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SDL_BlendMode ToSdl(BlendMode b) {
  return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
  // Zeroed first: if the query fails, the name stays empty and the renderer counts as accelerated,
  // with smooth textures.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) name_ = info.name;
  software_ = name_ == "software" || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  smooth_ = !software_;
}

// The order matters: textures belong to the renderer, and a software renderer draws into the
// target surface, so the surface goes last.
SdlRenderBackend::~SdlRenderBackend() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height,
                                                                    std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen surface size must be positive, got " + std::to_string(width) + "x" +
            std::to_string(height);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    error = std::string("cannot create a software renderer: ") + SDL_GetError();
    // No backend exists yet to own the surface, so it is freed here; on success the backend takes
    // over both.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_unique<SdlRenderBackend>(r, s);
}

TextureSize SdlRenderBackend::LogicalSize() const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  // SDL reports 0×0 when no logical size is set; logical and output pixels are then the same.
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

float SdlRenderBackend::OutputScale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  return sx > 0 && sy > 0 ? std::fmax(sx, sy) : 1.0f;
}

void SdlRenderBackend::BeginFrame(Color clear) {
  Color8 c = Color8::From(clear);
  // The clip outlives a frame, so one left set by the last frame would crop this one.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

// Null for 0, for an id never handed out, and for a destroyed texture whose slot is still empty;
// the draw calls skip on null.
SDL_Texture* SdlRenderBackend::Lookup(TextureId id) const {
  if (id == 0 || id > textures_.size()) return nullptr;
  return textures_[id - 1];
}

void SdlRenderBackend::DrawQuad(const QuadDraw& q) {
  SDL_Texture* t = Lookup(q.texture);
  if (!t) return;
  SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(t, q.color.a);
  SDL_SetTextureBlendMode(t, ToSdl(q.blend));
  // Whole turns count as unturned too: 720 and -360 both leave a remainder of 0.
  if (!q.flipX && !q.flipY && std::fmod(q.angle, 360.0f) == 0) {
    CopyUnturned(t, q);
    return;
  }
  // An empty source rectangle means the whole texture, which SDL expects as null.
  const SDL_Rect* src = q.source.w > 0 && q.source.h > 0 ? &q.source : nullptr;
  SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL measures the pivot from the top left corner of dest, not from the origin of the screen.
  SDL_FPoint centre{q.pivot.x, q.pivot.y};
  SDL_RenderCopyExF(renderer_, t, src, &dst, q.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

namespace {
// The logical coordinate SDL turns back into output pixel `v` (it multiplies by the scale and
// truncates towards zero): a hundredth of a pixel on the far side keeps it on `v`.
float ToLogical(float v, float scale) { return (v + (v >= 0 ? 0.01f : -0.01f)) / scale; }
}  // namespace

void SdlRenderBackend::CopyUnturned(SDL_Texture* t, const QuadDraw& q) {
  SDL_Rect src = q.source;
  if (src.w <= 0 || src.h <= 0) {
    src = {0, 0, 0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &src.w, &src.h);
  }
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // Written as a negated test so that NaN falls back to 1 as well.
  if (!(sx > 0) || !(sy > 0)) sx = sy = 1;
  const float ox = q.dest.x * sx, oy = q.dest.y * sy, ow = q.dest.width * sx, oh = q.dest.height * sy;
  if (!(ow > 0) || !(oh > 0)) return;
  const float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
  // For example, a 64-texel source drawn 64.6 output pixels wide is copied as 64 pixels, starting
  // at round(ox + 0.3).
  if (std::fabs(ow - sw) < 1 && std::fabs(oh - sh) < 1) {
    // As many output pixels as the source has, within one: copied unscaled (SDL blits instead of
    // scaling), centred where the scaled copy would be, on whole output pixels.
    const float x0 = std::round(ox + (ow - sw) * 0.5f), y0 = std::round(oy + (oh - sh) * 0.5f);
    const SDL_FRect dst{ToLogical(x0, sx), ToLogical(y0, sy), (sw + 0.01f) / sx, (sh + 0.01f) / sy};
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  // A scaled copy reaching past the drawing area makes SDL scale the whole picture into a
  // temporary surface first (an allocation and a second pass every frame): it is cut to the area
  // here instead. The texels the area shows, partly shown ones included, are stretched over the
  // part of the area they cover, so the cut edge moves by less than a texel.
  const TextureSize logical = LogicalSize();
  const float vw = std::floor(static_cast<float>(logical.width) * sx);
  const float vh = std::floor(static_cast<float>(logical.height) * sy);
  if (ox >= 0 && oy >= 0 && ox + ow <= vw && oy + oh <= vh) {
    const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  // The visible part of the quad in output pixels; a quad wholly outside leaves an empty span and
  // is dropped.
  const float vx0 = std::fmax(ox, 0.0f), vx1 = std::fmin(ox + ow, vw);
  const float vy0 = std::fmax(oy, 0.0f), vy1 = std::fmin(oy + oh, vh);
  if (!(vx1 > vx0) || !(vy1 > vy0)) return;
  const float kx = sw / ow, ky = sh / oh;  // texels per output pixel
  // Start rounds down and end rounds up, so partly shown texels are kept. With 100 texels drawn
  // 200 pixels wide from ox = -51, kx is 0.5 and the visible span 0 to 149 gives texels 25 up to
  // 100. The clamps keep at least one texel, so the cut is never empty.
  const int s0x = std::clamp(static_cast<int>(std::floor((vx0 - ox) * kx)), 0, src.w - 1);
  const int s1x = std::clamp(static_cast<int>(std::ceil((vx1 - ox) * kx)), s0x + 1, src.w);
  const int s0y = std::clamp(static_cast<int>(std::floor((vy0 - oy) * ky)), 0, src.h - 1);
  const int s1y = std::clamp(static_cast<int>(std::ceil((vy1 - oy) * ky)), s0y + 1, src.h);
  // Back from whole texels to output pixels: in the same example texel 25 starts at -51 + 50 = -1,
  // which is held to 0, and the end lands on 149.
  const float dx0 = std::fmax(ox + static_cast<float>(s0x) / kx, 0.0f),
              dx1 = std::fmin(ox + static_cast<float>(s1x) / kx, vw);
  const float dy0 = std::fmax(oy + static_cast<float>(s0y) / ky, 0.0f),
              dy1 = std::fmin(oy + static_cast<float>(s1y) / ky, vh);
  // The texel range is relative to the quad's source, so the source's own offset is added for
  // sprites cut from a larger sheet.
  const SDL_Rect cut{src.x + s0x, src.y + s0y, s1x - s0x, s1y - s0y};
  const SDL_FRect dst{dx0 / sx, dy0 / sy, (dx1 - dx0) / sx, (dy1 - dy0) / sy};
  SDL_RenderCopyF(renderer_, t, &cut, &dst);
}

void SdlRenderBackend::DrawGeometry(TextureId texture, const SDL_Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, BlendMode blend) {
  SDL_Texture* t = nullptr;
  if (texture != 0) {
    t = Lookup(texture);
    if (!t) return;
    // The vertices carry their own colours, so a tint left on the texture by DrawQuad or DrawRect
    // is reset to white and opaque.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, ToSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  if (software_ && SplitLargeTriangles(t, vertices, vertexCount, indices, indexCount)) {
    // The split triangles are written out vertex by vertex, hence no index array.
    SDL_RenderGeometry(renderer_, t, split_.data(), static_cast<int>(split_.size()), nullptr, 0);
    return;
  }
  SDL_RenderGeometry(renderer_, t, vertices, vertexCount, indices, indexCount);
}

namespace {

// Averages position, colour and texture coordinate alike. Channels are added as int, so they
// cannot overflow, and halves round up: 10 and 13 give 12.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                    {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                     mix(a.color.a, b.color.a)},
                    {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

}  // namespace

bool SdlRenderBackend::SplitLargeTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                           const int* indices, int indexCount) {
  // The overflow point is texel × doubled area × 4 = 2^31; a quarter of it leaves room for rounding.
  constexpr double kLimit = static_cast<double>(1 << 26);
  const int count = indices ? indexCount : vertexCount;
  if (count < 3 || !vertices) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  int tw = 0, th = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // The largest value the blitter multiplies by the area: a texel coordinate, or a colour channel.
  double reach = 255;
  if (texture) {
    // Texture coordinates are fractions of the texture, so they are multiplied by its size to get
    // texels. One reach serves the whole batch: a single far coordinate makes the test stricter
    // for every triangle in it.
    for (int i = 0; i < vertexCount; ++i)
      reach = std::max({reach, std::fabs(static_cast<double>(vertices[i].tex_coord.x)) * tw,
                        std::fabs(static_cast<double>(vertices[i].tex_coord.y)) * th});
  }
  // Positions are logical, so both scales enter; the half turns the cross product, which is twice
  // the area, into the area.
  const double pixelArea = static_cast<double>(sx) * sy * 0.5;
  auto tooLarge = [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double cross = (static_cast<double>(b.position.x) - a.position.x) *
                             (static_cast<double>(c.position.y) - a.position.y) -
                         (static_cast<double>(b.position.y) - a.position.y) *
                             (static_cast<double>(c.position.x) - a.position.x);
    // Half of a 720×1280 screen at scale 1, untextured, is 460800 pixels × 255 = 117504000, above
    // the limit of 67108864. After one cut each piece is at 29376000 and passes.
    return std::fabs(cross) * pixelArea * reach >= kLimit;
  };
  auto at = [&](int i) -> const SDL_Vertex& { return vertices[indices ? indices[i] : i]; };
  bool any = false;
  // Looks before copying anything: a batch with no large triangle returns false and is drawn from
  // the caller's arrays.
  for (int i = 0; i + 2 < count && !any; i += 3) any = tooLarge(at(i), at(i + 1), at(i + 2));
  if (!any) return false;

  split_.clear();
  // Each cut quarters the area, so a dozen levels cover any triangle a window can show.
  auto emit = [&](auto& self, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                  int depth) -> void {
    if (depth >= 12 || !tooLarge(a, b, c)) {
      split_.insert(split_.end(), {a, b, c});
      return;
    }
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    // Three corner pieces and the middle one, each keeping the winding of the whole.
    self(self, a, ab, ca, depth + 1);
    self(self, ab, b, bc, depth + 1);
    self(self, ca, bc, c, depth + 1);
    self(self, ab, bc, ca, depth + 1);
  };
  for (int i = 0; i + 2 < count; i += 3) emit(emit, at(i), at(i + 1), at(i + 2), 0);
  return true;
}

void SdlRenderBackend::FillRect(const Rect& rect, Color8 color, BlendMode blend) {
  // An opaque normal fill would replace the pixels anyway, so blending is turned off; an additive
  // fill must blend even at alpha 255.
  SDL_SetRenderDrawBlendMode(
      renderer_, color.a == 255 && blend == BlendMode::Normal ? SDL_BLENDMODE_NONE : ToSdl(blend));
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

SDL_FRect SdlRenderBackend::SnapToTriangleEdges(const Rect& r) const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (!(sx > 0) || !(sy > 0)) sx = sy = 1;
  // Both edges are floored, rather than one edge and the width, so rectangles sharing an edge meet
  // without gap or overlap. At scale 1.5, x = 10.5 with width 20 covers pixels 15 up to 45.
  const float x0 = std::floor(r.x * sx), x1 = std::floor((r.x + r.width) * sx);
  const float y0 = std::floor(r.y * sy), y1 = std::floor((r.y + r.height) * sy);
  // SDL multiplies by the scale again and truncates: a hundredth of a pixel keeps it on this side.
  constexpr float kNudge = 0.01f;
  return {(x0 + kNudge) / sx, (y0 + kNudge) / sy, (x1 - x0 + kNudge) / sx, (y1 - y0 + kNudge) / sy};
}

void SdlRenderBackend::DrawRect(TextureId texture, const Rect& dest, Color8 color, bool flipX, bool flipY) {
  if (!(dest.width > 0) || !(dest.height > 0) || color.a == 0) return;
  SDL_Texture* t = nullptr;
  if (texture != 0) {
    t = Lookup(texture);
    if (!t) return;
  }
  const SDL_FRect dst = SnapToTriangleEdges(dest);
  if (dst.w < 0.5f || dst.h < 0.5f) return;  // the triangles would cover no pixel either
  if (!t) {
    // Translucent, this blends up to two levels per channel away from the triangle filler, whose
    // rounding is the coarser one.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (!flipX && !flipY) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!(sx > 0) || !(sy > 0)) sx = sy = 1;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Rounding removes the nudge added by the snapping and gives back the whole pixel count.
    const float ow = std::round(dst.w * sx), oh = std::round(dst.h * sy);
    // Within one pixel of the texture's size it is copied unscaled: a 100-texel texture in a
    // 101-pixel space is drawn 100 wide from the same left edge, which keeps its texels sharp.
    if (std::fabs(ow - static_cast<float>(tw)) <= 1 && std::fabs(oh - static_cast<float>(th)) <= 1) {
      const SDL_FRect copy{dst.x, dst.y, (static_cast<float>(tw) + 0.01f) / sx,
                           (static_cast<float>(th) + 0.01f) / sy};
      SDL_RenderCopyF(renderer_, t, nullptr, &copy);
      return;
    }
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return;
  }
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::SetClipRect(const Rect* rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // SDL clips to whole pixels: round outwards so adjacent masks leave no gap.
  int x0 = static_cast<int>(std::floor(rect->x)), y0 = static_cast<int>(std::floor(rect->y));
  // For example, x = 10.2 with width 5.3 clips from 10 up to 16, six pixels wide.
  int x1 = static_cast<int>(std::ceil(rect->x + rect->width)),
      y1 = static_cast<int>(std::ceil(rect->y + rect->height));
  SDL_Rect r{x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
  if (r.w == 0 || r.h == 0) {
    // SDL treats an empty clip as "no clip"; a 1×1 clip outside the view hides everything instead.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Present() { SDL_RenderPresent(renderer_); }

// Returns 0 and fills error on failure. SDL copies the pixels, so the surface stays the caller's.
TextureId SdlRenderBackend::CreateTexture(SDL_Surface* surface, std::string& error) {
  if (!surface) {
    error = "no surface to make a texture from";
    return 0;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    error = std::string("cannot create a texture: ") + SDL_GetError();
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Filtering is fixed here per texture, which is why SetSmoothTextures affects only later ones.
  SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (!free_.empty()) {
    // The id freed last is reused first, so a caller must forget an id once it has destroyed it:
    // the same number may soon name another texture.
    TextureId id = free_.back();
    free_.pop_back();
    textures_[id - 1] = t;
    return id;
  }
  textures_.push_back(t);
  // The size after the push is the new id: the first texture gets 1 and sits in slot 0.
  return static_cast<TextureId>(textures_.size());
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
  SDL_Texture* t = Lookup(id);
  if (!t) return;
  SDL_DestroyTexture(t);
  // The slot is nulled rather than erased, so other ids keep their places, and a repeated destroy
  // finds null and does not list the id as free twice.
  textures_[id - 1] = nullptr;
  free_.push_back(id);
}

TextureSize SdlRenderBackend::GetTextureSize(TextureId id) const {
  TextureSize s;
  if (SDL_Texture* t = Lookup(id)) SDL_QueryTexture(t, nullptr, nullptr, &s.width, &s.height);
  return s;
}

bool SdlRenderBackend::ReadPixels(SurfacePtr& out, std::string& error) {
  // The letterboxed game area at output resolution: SDL's viewport in real pixels.
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
    error = std::string("cannot read the renderer's size: ") + SDL_GetError();
    return false;
  }
  SDL_Rect area{0, 0, outW, outH};
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  if (lw > 0 && lh > 0) {
    // The smaller ratio fits the whole logical area. A 720×1280 game on a 1920×1080 output scales
    // by 0.84375 to 607×1080, with its left edge at (1920 - 607) / 2 = 656.
    float scale = std::fmin(static_cast<float>(outW) / lw, static_cast<float>(outH) / lh);
    area.w = static_cast<int>(std::floor(lw * scale));
    area.h = static_cast<int>(std::floor(lh * scale));
    area.x = (outW - area.w) / 2;
    area.y = (outH - area.h) / 2;
  }
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    error = std::string("cannot allocate the screenshot: ") + SDL_GetError();
    return false;
  }
  // SDL_RenderReadPixels takes real output pixels and clips them to its viewport.
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    return false;
  }
  // Handed over only after a full read, so a failed call leaves out as it was.
  out = std::move(s);
  return true;
}

}  // namespace engine
