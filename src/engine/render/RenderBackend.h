#pragma once
// The drawing surface every renderer, the UI and the screenshot code go through. One backend draws a
// frame as: BeginFrame (clears), any number of draws, Present. All positions are logical pixels of
// the backend (origin top left, y down); the backend scales them to its real output (letterboxing).
//
// Textures belong to the backend that created them and are named by a TextureId (0 = none). They
// live until DestroyTexture or the backend's destruction; an id is never reused while its texture
// lives. A suspended backend (minimised window) is skipped by the render system.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

using TextureId = uint32_t;

enum class BlendMode : uint8_t { Normal, Additive };

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Colour with 8-bit channels, as the backend applies it (colour and alpha modulation).
struct Color8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color8 From(const Color& c);
  constexpr bool operator==(const Color8&) const = default;
};

// How a texture is blitted, as the software renderer tells blits apart: bit 0 colour modulation,
// bit 1 alpha modulation, bit 2 additive blending. SDL rebuilds a texture's blitter (allocating)
// whenever a draw changes these, so caches keep a copy of a texture per way it is drawn.
inline uint8_t ModulationOf(Color8 color, BlendMode blend) {
  return static_cast<uint8_t>(((color.r & color.g & color.b) != 255 ? 1 : 0) | (color.a != 255 ? 2 : 0) |
                              (blend == BlendMode::Additive ? 4 : 0));
}

// One textured quad. `dest` is the unrotated destination rectangle; the quad turns by `angle`
// degrees clockwise on screen about `pivot` (relative to dest's top-left corner). Flips mirror the
// texture inside dest. `source` in texture pixels; width 0 means the whole texture.
struct QuadDraw {
  TextureId texture = 0;
  SDL_Rect source{0, 0, 0, 0};
  Rect dest;
  Vec2 pivot;
  float angle = 0;
  bool flipX = false, flipY = false;
  Color8 color;
  BlendMode blend = BlendMode::Normal;
};

struct TextureSize {
  int width = 0, height = 0;
};

class RenderBackend {
public:
  virtual ~RenderBackend() = default;

  virtual const char* Name() const = 0;
  // Size of the drawing area in logical pixels (540×960 for the game window).
  virtual TextureSize LogicalSize() const = 0;
  // False for a backend that never shows a pixel: its textures need a size only, so callers may
  // hand CreateTexture a surface without pixels (and skip rasterising art no one will see).
  virtual bool DrawsPixels() const { return true; }
  // Output pixels per logical pixel (4/3 for the 540×960 view shown in a 720×1280 window): sprites
  // are rasterised at their size in output pixels so that they are copied, not scaled.
  virtual float OutputScale() const { return 1; }

  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawQuad(const QuadDraw& quad) = 0;
  // Triangles with per-vertex colour and texture coordinates (0..1); texture 0 draws colour only.
  // `indices` may be null (then vertices are taken three at a time).
  virtual void DrawGeometry(TextureId texture, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend) = 0;
  virtual void FillRect(const Rect& rect, Color8 color, BlendMode blend) = 0;
  // The whole texture over an axis-aligned `dest` (flips mirror it), covering exactly the pixels
  // DrawGeometry would cover with two triangles over `dest`, so an interface image looks the same
  // drawn either way while a copy costs a fraction of the triangle filler. Texture 0 fills with
  // `color` instead (translucent fills may round a level or two apart from triangles). Normal
  // blending. A texture whose size is within a pixel of the output pixels it would cover (text, a
  // sprite at its own size) is copied unscaled from the same corner instead, so its right or bottom
  // edge may move by that pixel: scaling it would cost more, and a texture blitted both scaled and
  // unscaled in one frame makes SDL rebuild its blitter each time it switches.
  virtual void DrawRect(TextureId texture, const Rect& dest, Color8 color, bool flipX, bool flipY) = 0;
  // Restricts drawing to `rect` (logical pixels) until changed; nullptr removes the clip.
  virtual void SetClipRect(const Rect* rect) = 0;
  virtual void Present() = 0;

  // Takes ownership of nothing: the surface stays the caller's. Returns 0 with `error` on failure.
  virtual TextureId CreateTexture(SDL_Surface* surface, std::string& error) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual TextureSize GetTextureSize(TextureId texture) const = 0;

  // The pixels drawn so far this frame (call before Present), at output resolution.
  virtual bool ReadPixels(SurfacePtr& out, std::string& error) = 0;
  // Where a screenshot path came from: the user's own option (absolute paths and folders reached
  // through links are fine), or data such as a play script, confined below the working folder
  // (see SafeFile). Either way the file is written whole and never through a link.
  enum class PathOrigin { User, Untrusted };
  // ReadPixels written as a PNG; creates the folder. Errors name the file.
  bool SaveScreenshot(const std::string& path, std::string& error, PathOrigin origin = PathOrigin::User);

  // Set by the window while it is minimised or hidden: nothing should be drawn.
  bool Suspended() const { return suspended_; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }

private:
  bool suspended_ = false;
};

}  // namespace engine
