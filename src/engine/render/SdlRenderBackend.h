#pragma once
// RenderBackend on an SDL_Renderer: the window's renderer (owned by the Window through this object)
// or a software renderer drawing into an offscreen surface (tests, benchmarks).
//
// Owns the SDL_Renderer it is given and every texture it creates; destroy it before the window the
// renderer belongs to. Textures are created with linear filtering on accelerated renderers (free
// there) and nearest on the software renderer, where smooth rotation costs about a third more CPU
// and sprites are rasterised close to their drawn size anyway.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
  // Takes ownership of `renderer`. `target`, when given, is the offscreen surface the renderer draws
  // into; the backend owns it too and frees it after the renderer.
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  // A software renderer drawing into a new width×height RGBA surface; no display needed.
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, std::string& error);

  const char* Name() const override { return name_.c_str(); }
  TextureSize LogicalSize() const override;
  float OutputScale() const override;
  void BeginFrame(Color clear) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawGeometry(TextureId texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount, BlendMode blend) override;
  void FillRect(const Rect& rect, Color8 color, BlendMode blend) override;
  void DrawRect(TextureId texture, const Rect& dest, Color8 color, bool flipX, bool flipY) override;
  void SetClipRect(const Rect* rect) override;
  void Present() override;
  TextureId CreateTexture(SDL_Surface* surface, std::string& error) override;
  void DestroyTexture(TextureId texture) override;
  TextureSize GetTextureSize(TextureId texture) const override;
  bool ReadPixels(SurfacePtr& out, std::string& error) override;

  SDL_Renderer* Renderer() const { return renderer_; }
  // The offscreen surface (null for a window's renderer).
  SDL_Surface* Target() const { return target_; }
  bool IsSoftware() const { return software_; }
  // Overrides the filtering of textures created from now on.
  void SetSmoothTextures(bool smooth) { smooth_ = smooth; }

private:
  SDL_Texture* Lookup(TextureId id) const;
  // An unturned, unmirrored quad: copied 1:1 when its size in output pixels is the source's, else
  // scaled and cut to the drawing area.
  void CopyUnturned(SDL_Texture* t, const QuadDraw& q);
  // `r` (logical pixels) with its edges moved onto the output pixels the triangle filler starts and
  // stops at (it truncates both edges), given back in logical pixels.
  SDL_FRect SnapToTriangleEdges(const Rect& r) const;
  // SDL 2.26's software renderer blits a triangle in 32-bit fixed point: a vertex's texel
  // coordinate (or colour channel) times the triangle's doubled area in output pixels, with a
  // fractional bit per axis, overflows once their product passes 2^28. Such a triangle draws
  // sheared, loses pieces, or reads outside its texture and crashes; full-screen art meets that as
  // soon as the output is larger than the logical size (fullscreen on a 720×1280 screen). Fills
  // split_ with the triangles cut in four at their edge midpoints until each is well inside the
  // limit (the pieces interpolate exactly as the whole did) and returns true, or returns false
  // when every triangle is already small enough.
  bool SplitLargeTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  std::string name_;
  bool software_ = false;
  bool smooth_ = true;
  std::vector<SDL_Texture*> textures_;  // id - 1; null slots are free
  std::vector<TextureId> free_;
  std::vector<SDL_Vertex> split_;  // scratch of SplitLargeTriangles, kept to avoid allocating per frame
};

}  // namespace engine
