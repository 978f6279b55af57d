#pragma once
// Loads the SVG sprites of one assets folder by name and rasterises each at the pixel sizes it is
// drawn at, keeping the textures until the cache is destroyed (no eviction: sizes are quantised so a
// sprite has a handful of them). Sizes are buckets of the sprite's larger side (see Bucket), so a
// sprite drawn at 31, 32 or 29 pixels shares one texture and a pulsing sprite settles on a few.
//
// Owns its Sprites and their textures (created in and destroyed through the backend it was given;
// destroy the cache before the backend). Load failures are logged once per name, naming the file,
// and the name then resolves to null without touching the disk again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SpriteTexture {
  TextureId id = 0;  // 0: nothing to draw
  int width = 0, height = 0;
};

class SpriteCache {
public:
  // The largest texture side, and the largest natural size of a sprite: a larger SVG is drawn at
  // this size (with a warning) and fails the asset check.
  static constexpr int kMaxPixels = 2048;

  // `spritesDir` is assets/sprites. The backend outlives the cache.
  SpriteCache(RenderBackend& backend, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite, loading its file and sidecar on first use; nullptr (logged once) when it cannot.
  const Sprite* Get(std::string_view name);
  // The same without logging: the error names the file and the fault.
  const Sprite* Load(std::string_view name, std::string& error);

  // The texture of `sprite` whose larger side is Bucket(pixels); rasterised on first request.
  // `silhouette` asks for the white variant the hit flash draws.
  SpriteTexture Texture(const Sprite& sprite, float pixels, bool silhouette = false);

  // The quantised size for a larger side of `pixels`: steps of 4 px up to 64, 8 up to 128, 16 up to
  // 256, 32 up to 512, 64 up to 1024, 128 above, clamped to [4, kMaxPixels]. At most ~12% larger
  // than asked, never smaller.
  static int Bucket(float pixels);

  // Unique per cache instance (handles use it to know where their lookup came from).
  uint64_t Id() const { return id_; }
  const std::filesystem::path& Directory() const { return dir_; }
  // Textures made (rasterised, or only sized for a backend that draws no pixels).
  // Textures made (rasterised, or only sized for a backend that draws no pixels).
  int Rasterisations() const { return rasterisations_; }
  size_t TextureCount() const;

  // A name is a relative path without extension ("ship", "enemies/drone"): no "..", no "\\".
  static bool IsValidName(std::string_view name, std::string& error);
  // Reads a sprite's file and sidecar and rasterises nothing: the checks every loader shares.
  static bool ReadSprite(const std::filesystem::path& spritesDir, std::string_view name, Sprite& out,
                         std::string& error);
  // The size of the <svg> element: its viewBox, else its width and height attributes.
  static bool ParseSvgSize(std::string_view svg, Vec2& size, std::string& error);
  // Rasterises SVG text so its larger side is `size` pixels; RGBA, straight alpha.
  static SurfacePtr Rasterise(const std::string& svg, Vec2 naturalSize, int size, std::string& error);
  // The pixel size Rasterise gives a sprite of `naturalSize` at `size`.
  static TextureSize RasterSize(Vec2 naturalSize, int size);

private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  RenderBackend& backend_;
  std::filesystem::path dir_;
  uint64_t id_;
  int rasterisations_ = 0;
  // null value: the name failed to load (already reported)
  std::unordered_map<std::string, std::unique_ptr<Sprite>, NameHash, std::equal_to<>> sprites_;
};

// The asset check: every assets/sprites/**/*.svg must have a readable size of at most kMaxPixels
// per side, a valid sidecar (if any) and rasterise to something visible; every sidecar must belong to an SVG. Needs no window or
// renderer. Appends one message per fault; true when there were none.
bool ValidateAllSprites(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);

}  // namespace engine
