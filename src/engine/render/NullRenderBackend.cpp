/*
 * Stands in for a real backend by checking texture ids and counting calls instead of drawing. Each
 * draw updates two sets of counters, one running total and one that BeginFrame restarts.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(Color clear) {
  clear_ = clear;
  counters_.frames++;
  frame_ = {};
  // Set to 1 rather than 0 because the frame now starting counts itself.
  frame_.frames = 1;
  quads_.clear();
}

void NullRenderBackend::DrawQuad(const QuadDraw& quad) {
  if (!Live(quad.texture)) {
    counters_.invalidDraws++;
    frame_.invalidDraws++;
    return;
  }
  counters_.quads++;
  frame_.quads++;
  if (recording_) quads_.push_back(quad);
}

void NullRenderBackend::DrawGeometry(TextureId texture, const SDL_Vertex*, int vertexCount, const int*, int,
                                     BlendMode) {
  // Id 0 means colour only and is valid here, unlike in DrawQuad, where a quad without a live
  // texture counts as invalid.
  if (texture != 0 && !Live(texture)) {
    counters_.invalidDraws++;
    frame_.invalidDraws++;
    return;
  }
  counters_.geometry++;
  frame_.geometry++;
  counters_.vertices += vertexCount;
  frame_.vertices += vertexCount;
}

void NullRenderBackend::FillRect(const Rect&, Color8, BlendMode) {
  counters_.fills++;
  frame_.fills++;
}

void NullRenderBackend::DrawRect(TextureId texture, const Rect&, Color8, bool, bool) {
  if (texture != 0 && !Live(texture)) {
    counters_.invalidDraws++;
    frame_.invalidDraws++;
    return;
  }
  counters_.rects++;
  frame_.rects++;
}

void NullRenderBackend::SetClipRect(const Rect*) {
  counters_.clips++;
  frame_.clips++;
}

TextureId NullRenderBackend::CreateTexture(SDL_Surface* surface, std::string& error) {
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    error = "no surface to make a texture from";
    return 0;
  }
  textures_.push_back({surface->w, surface->h});
  // The id is the slot index plus one, so the first texture gets id 1 and 0 stays free to mean
  // none.
  return static_cast<TextureId>(textures_.size());
}

void NullRenderBackend::DestroyTexture(TextureId id) {
  // The slot is emptied but kept: removing it would shift the ids of later textures. Unknown or
  // already destroyed ids are ignored.
  if (Live(id)) textures_[id - 1] = {};
}

TextureSize NullRenderBackend::GetTextureSize(TextureId id) const { return Live(id) ? textures_[id - 1] : TextureSize{}; }

bool NullRenderBackend::ReadPixels(SurfacePtr&, std::string& error) {
  error = "nothing is drawn in a headless run (no window); run with a display or under xvfb-run for screenshots";
  return false;
}

int NullRenderBackend::LiveTextures() const {
  int n = 0;
  for (auto& t : textures_) n += t.width > 0;
  return n;
}

}  // namespace engine
