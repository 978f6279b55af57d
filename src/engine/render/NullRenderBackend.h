#pragma once
// The headless backend: draws nothing, keeps texture sizes, and counts what it was asked to do so
// tests can check what a frame would have drawn. With recording on it also keeps the quads of the
// current frame in draw order (cleared by BeginFrame; the storage is reused, so steady frames do
// not allocate).
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
  struct Counters {
    int frames = 0;  // BeginFrame calls
    int presents = 0;
    int quads = 0;     // DrawQuad calls naming a live texture
    int geometry = 0;  // DrawGeometry calls
    int vertices = 0;  // vertices passed to DrawGeometry
    int fills = 0;
    int rects = 0;         // DrawRect calls naming a live texture or none
    int clips = 0;         // SetClipRect calls
    int invalidDraws = 0;  // draws naming a texture this backend does not have
  };

  explicit NullRenderBackend(int logicalWidth = 540, int logicalHeight = 960)
      : width_(logicalWidth), height_(logicalHeight) {}

  const char* Name() const override { return "null"; }
  TextureSize LogicalSize() const override { return {width_, height_}; }
  bool DrawsPixels() const override { return false; }
  float OutputScale() const override { return outputScale_; }
  // Stands for a window whose output is larger than the logical size (1 by default).
  void SetOutputScale(float scale) { outputScale_ = scale; }
  void BeginFrame(Color clear) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawGeometry(TextureId texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount, BlendMode blend) override;
  void FillRect(const Rect& rect, Color8 color, BlendMode blend) override;
  void DrawRect(TextureId texture, const Rect& dest, Color8 color, bool flipX, bool flipY) override;
  void SetClipRect(const Rect* rect) override;
  void Present() override { counters_.presents++; }
  TextureId CreateTexture(SDL_Surface* surface, std::string& error) override;
  void DestroyTexture(TextureId texture) override;
  TextureSize GetTextureSize(TextureId texture) const override;
  // Always fails: a headless run has no pixels.
  bool ReadPixels(SurfacePtr& out, std::string& error) override;

  // Totals since construction or the last ResetCounters; FrameCounters() since the last BeginFrame.
  const Counters& Totals() const { return counters_; }
  const Counters& FrameCounters() const { return frame_; }
  void ResetCounters() {
    counters_ = {};
    frame_ = {};
  }
  Color LastClearColor() const { return clear_; }
  int LiveTextures() const;

  void SetRecording(bool on) { recording_ = on; }
  const std::vector<QuadDraw>& RecordedQuads() const { return quads_; }

private:
  bool Live(TextureId id) const { return id != 0 && id <= textures_.size() && textures_[id - 1].width > 0; }

  int width_, height_;
  float outputScale_ = 1;
  Counters counters_, frame_;
  Color clear_ = Color::Black();
  bool recording_ = false;
  std::vector<QuadDraw> quads_;
  std::vector<TextureSize> textures_;  // id - 1; width 0 = destroyed
};

}  // namespace engine
