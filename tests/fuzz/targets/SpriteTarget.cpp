#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteCache.h"

namespace fuzz {

// Input: the SVG file, then optionally a NUL and its sidecar JSON. The sprite goes through the
// game's cache (size parse, sidecar, oversize clamp) and is rasterised at a small size, the white
// hit-flash variant too, into the null backend.
int Sprite(const uint8_t* data, size_t size) {
  static ScratchFolder folder("sprite");
  engine::Log::SetConsoleEnabled(false);
  auto [svg, sidecar] = ScratchFolder::SplitAtNul(data, size);
  folder.Write("fuzz.svg", svg);
  folder.Write("fuzz.json", sidecar);
  engine::NullRenderBackend backend;
  engine::SpriteCache cache(backend, folder.Path());
  std::string error;
  const engine::Sprite* sprite = cache.Load("fuzz", error);
  if (!sprite) {
    if (error.empty()) __builtin_trap();  // a refused sprite must always say why
    return 0;
  }
  const engine::Vec2 natural = sprite->NaturalSize();
  if (!(natural.x > 0 && natural.y > 0) || natural.x > engine::SpriteCache::kMaxPixels ||
      natural.y > engine::SpriteCache::kMaxPixels)
    __builtin_trap();  // the loader clamps every sprite into the largest size
  cache.Texture(*sprite, 24);
  cache.Texture(*sprite, 24, /*silhouette=*/true);
  return 0;
}

}  // namespace fuzz
