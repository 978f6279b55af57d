#pragma once
// What a Graphic gets when the canvas renderer asks it to draw: the backend, the sprite cache (null
// when no render system exists), the text texture cache, the mapping from canvas world space to the
// backend's logical pixels, and the alpha of the canvas groups above it. `vertices` is scratch
// storage reused across graphics and frames.
#include <SDL.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SpriteCache;
class TextTextureCache;

struct UiDrawContext {
  RenderBackend& backend;
  SpriteCache* sprites = nullptr;
  TextTextureCache* text = nullptr;
  Affine2 worldToPixels;
  float groupAlpha = 1;
  std::vector<SDL_Vertex>* vertices = nullptr;
};

inline SDL_Color ToSdlColor(Color c, float alpha) {
  Color8 c8 = Color8::From({c.r, c.g, c.b, c.a * alpha});
  return {c8.r, c8.g, c8.b, c8.a};
}

}  // namespace engine
