#pragma once
// Draws a polyline as a strip of quads: `positions` in world units (or in the object's local space
// when useWorldSpace is false), its width and colour interpolated from start to end along the
// line's length, mitred joins (capped at twice the width), optionally closed (`loop`).
//
// The texture is `sprite` (none: plain colour). textureMode Stretch maps the texture once over the
// whole line, Tile repeats it every world unit. `textureOffset` shifts it, in texture repeats:
// x along the line, y across it, both wrapping, so animating x scrolls the texture (beams, trails).
// The strip is split where the texture wraps, so every backend draws it without texture repeat.
//
// Geometry is rebuilt every drawn frame into buffers this component keeps (no allocation once they
// have grown to the line's size).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRef.h"

struct SDL_Vertex;

namespace engine {

enum class LineTextureMode { Stretch, Tile };
template <>
struct EnumNames<LineTextureMode> {
  static constexpr std::array<std::string_view, 2> names{"Stretch", "Tile"};
};

class LineRenderer final : public Renderer {
public:
  static constexpr int kMaxPieces = 16384;  // quads per line and frame; a longer line is cut

  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  SpriteRef sprite;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  Vec2 textureOffset{0, 0};  // texture repeats

  static void Describe(TypeBuilder<LineRenderer>& t) {
    DescribeRenderer(t);
    t.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth, 0.0f, 1.0e4f)
        .Field("endWidth", &LineRenderer::endWidth, 0.0f, 1.0e4f)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("sprite", &LineRenderer::sprite)
        .Field("textureMode", &LineRenderer::textureMode)
        .Field("textureOffset", &LineRenderer::textureOffset);
  }

  bool Draw(RenderContext& ctx) override;

private:
  struct Point {
    Vec2 p;         // screen pixels
    Vec2 offset;    // from the centre line to one edge, pixels (mitre included)
    float length;   // world units from the start
  };
  // One quad (two when the texture wraps across the width) from a to b; u0/u1 along the texture.
  void EmitPiece(const Point& a, const Point& b, float totalLength, float u0, float u1, float acrossWrap);

  std::vector<Point> points_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
