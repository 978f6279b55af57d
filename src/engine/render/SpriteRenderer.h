#pragma once
// Draws one sprite at its object's transform: placed and turned about the sprite's pivot, scaled by
// the transform (a negative scale mirrors), tinted by `color` (alpha included), through `material`.
// drawMode Tiled repeats the sprite at its natural size over `size` world units (centred on the
// pivot point of that area); Simple ignores `size`. flipX / flipY mirror the sprite about its pivot.
//
// `textureOffset` shifts the picture inside the renderer's area, in texture repeats, both axes
// wrapping (x to the right, y up, as texture coordinates run): at (0.25, 0) a Simple sprite shows
// its right three quarters first and the left quarter wrapped in behind them, a Tiled area slides
// its whole grid. This is the renderer's own copy of a "main texture offset": materials are shared
// named records, so scrolling one object's texture (AnimateTexture) never moves another's. A
// wrapped sprite is drawn as up to four pieces (Simple) or one column and row more (Tiled).
//
// The texture is the sprite rasterised at its size in output pixels (SpriteCache::SizeFor: exact
// at rest, bucketed while the size animates), and a sprite turned by a right angle or mirrored uses
// a texture with that turn baked in: the software renderer then copies it 1:1 instead of scaling
// or rotating a temporary copy every frame.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRef.h"

namespace engine {

enum class SpriteDrawMode { Simple, Tiled };
template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr std::array<std::string_view, 2> names{"Simple", "Tiled"};
};

class SpriteRenderer final : public Renderer {
public:
  static constexpr int kMaxTiles = 4096;  // per renderer and frame; beyond it the area is cut

  SpriteRef sprite;
  Color color = Color::White();
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, Tiled only
  bool flipX = false;
  bool flipY = false;
  Vec2 textureOffset{0, 0};  // texture repeats

  static void Describe(TypeBuilder<SpriteRenderer>& t) {
    DescribeRenderer(t);
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("textureOffset", &SpriteRenderer::textureOffset);
  }

  bool Draw(RenderContext& ctx) override;

private:
  struct Frame;  // the world matrix split into rotation, scale and mirroring
  // An area in the sprite's local units and where its tile grid starts (at or left of/below x0, y0).
  struct Grid {
    float x0, x1, y0, y1;
    float startX, startY;
  };
  bool DrawTiled(RenderContext& ctx, const Sprite& s, const Frame& f);
  bool DrawGrid(RenderContext& ctx, const Sprite& s, const Frame& f, Grid g);
  bool warnedTiles_ = false;
  SpriteCache::SizeHistory sizeHistory_;
};

}  // namespace engine
