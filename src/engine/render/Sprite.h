#pragma once
// One vector sprite: an SVG file of assets/sprites/ with its metadata, and the textures rasterised
// from it so far. Owned by the SpriteCache (which rasterises and frees the textures); never moves, so
// handles may keep a pointer for the cache's life.
//
// Metadata comes from an optional sidecar NAME.json beside NAME.svg:
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
// pixelsPerUnit: SVG viewBox units per world unit (default 100); pivot: the point the sprite turns
// about and is placed at, as a fraction of its size from the bottom-left corner (default the centre).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Sprite {
public:
  const std::string& Name() const { return name_; }
  // The SVG file, as shown in error messages.
  const std::string& Path() const { return path_; }
  // Size of the SVG's viewBox (or its width/height when it has none), in SVG units.
  Vec2 NaturalSize() const { return naturalSize_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 Pivot() const { return pivot_; }
  // Size in world units at scale 1.
  Vec2 WorldSize() const { return naturalSize_ / pixelsPerUnit_; }
  size_t TextureCount() const { return textures_.size(); }
  // The file's bytes, kept so new sizes need no file access.
  const std::string& SvgText() const { return svg_; }

private:
  friend class SpriteCache;
  struct Texture {
    int size = 0;              // the larger side of the unturned picture, pixels
    bool silhouette = false;   // the white variant (hit flash)
    uint8_t quarterTurns = 0;  // the SpriteOrientation baked in
    bool mirror = false;
    uint16_t turnSteps = 0;  // SpriteTextureRequest::turnSteps
    uint8_t modulation = 0;  // SpriteTextureRequest::modulation
    TextureId id = 0;        // 0: rasterising this size failed (not retried)
    int width = 0, height = 0;
    int64_t lastUsed = 0;  // the cache's frame when last drawn
  };

  std::string name_;
  std::string path_;
  std::string svg_;
  Vec2 naturalSize_{1, 1};
  float pixelsPerUnit_ = 100;
  Vec2 pivot_{0.5f, 0.5f};
  std::vector<Texture> textures_;
  bool reportedRasterError_ = false;
};

}  // namespace engine
