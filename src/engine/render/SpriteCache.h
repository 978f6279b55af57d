#pragma once
// Loads the SVG sprites of one assets folder by name and rasterises each at the pixel sizes it is
// drawn at, so that the software renderer copies sprites instead of scaling them.
//
// Sizes. A drawer asks for the exact larger side it covers on screen, in output pixels (SizeFor),
// with one exception that keeps scale animations from rasterising every frame: a drawer whose size
// changed since its last frame is moving through sizes, and gets the size's bucket (Bucket: a few
// coarse steps, so an animation settles on a handful of textures drawn as scaled blits); once its
// size has held for kSettleFrames frames it gets its exact size again, rasterised once. A window
// resize is the same: scaled blits from buckets while the size moves, exact textures once it rests.
//
// Memory. Textures are kept in least-recently-drawn order within kMaxTextures textures and kMaxBytes
// of pixels: making one past either bound destroys the textures drawn longest ago, never one drawn
// in this frame or the one before (a frame that needs more than the bounds goes over them, with a
// warning, rather than rasterising again every frame). When the output scale changes (window resize,
// fullscreen) the textures not drawn since are dropped at the end of the frame.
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

// A right-angle turn baked into a texture, so a sprite drawn turned by a multiple of 90° (or
// mirrored) is still a plain copy: the picture is mirrored left to right first when `mirror`, then
// turned clockwise on screen by quarterTurns × 90°.
struct SpriteOrientation {
  uint8_t quarterTurns = 0;  // 0..3
  bool mirror = false;
  constexpr bool operator==(const SpriteOrientation&) const = default;
};

// Which texture of a sprite to draw.
struct SpriteTextureRequest {
  int size = 0;             // the larger side of the unturned picture, pixels (clamped to [1, kMaxPixels])
  bool silhouette = false;  // the white variant the hit flash draws
  SpriteOrientation orientation;
  // Then turned clockwise on screen by turnSteps × SpriteCache::kTurnStep degrees (0 for none),
  // into a texture the size of the turned picture's bounding box.
  uint16_t turnSteps = 0;
  // How the texture is drawn (ModulationOf): textures drawn with and without colour or alpha
  // modulation, or with another blending, are separate copies. SDL's software renderer rebuilds a
  // surface's blitter, allocating, each time a draw switches those, which a shadow drawn from the
  // same texture as its sprite would do twice per frame.
  uint8_t modulation = 0;
};

class SpriteCache {
public:
  // The largest texture side, and the largest natural size of a sprite: a larger SVG is drawn at
  // this size (with a warning) and fails the asset check.
  static constexpr int kMaxPixels = 2048;
  // Bounds of the textures kept (see the class comment).
  static constexpr size_t kMaxTextures = 768;
  static constexpr size_t kMaxBytes = size_t{32} << 20;
  // Frames a drawn size must hold before it is rasterised exactly.
  static constexpr int kSettleFrames = 3;
  // Sprites turned by other than right angles: SDL's software renderer turns a copy of the picture
  // every frame, allocating each time. Small sprites (up to kMaxTurnedPixels on their larger side)
  // are drawn from textures turned once per kTurnStep degrees instead, at most 180 per size, kept
  // by the same bounds; larger ones are left to SDL, as their turned copies would not fit.
  static constexpr float kTurnStep = 2.0f;
  static constexpr int kTurnSteps = 180;
  static constexpr int kMaxTurnedPixels = 96;

  // What one drawer remembers between frames to tell a resting size from an animated one.
  struct SizeHistory {
    float last = -1;  // the larger side drawn last frame, output pixels; < 0: never drawn
    int steady = 0;   // frames it has held
  };

  // `spritesDir` is assets/sprites. The backend outlives the cache.
  SpriteCache(RenderBackend& backend, std::filesystem::path spritesDir, size_t maxTextures = kMaxTextures,
              size_t maxBytes = kMaxBytes);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite, loading its file and sidecar on first use; nullptr (logged once) when it cannot.
  const Sprite* Get(std::string_view name);
  // The same without logging: the error names the file and the fault.
  const Sprite* Load(std::string_view name, std::string& error);

  // The texture of `sprite` whose larger side is Bucket(pixels), for drawers that always scale;
  // rasterised on first request. `silhouette` asks for the white variant the hit flash draws.
  SpriteTexture Texture(const Sprite& sprite, float pixels, bool silhouette = false);
  // The texture asked for, rasterised (and turned) on first request.
  SpriteTexture Texture(const Sprite& sprite, const SpriteTextureRequest& request);

  // The size to ask for when a drawer covers `pixels` output pixels with the sprite's larger side
  // this frame (see the class comment); updates `history`. `roundUp` rounds a fractional exact size
  // up instead of to the nearest pixel (tiles, which must overlap rather than leave gaps).
  static int SizeFor(float pixels, SizeHistory& history, bool roundUp = false);

  // Ends a drawn frame: textures drawn from now on count as drawn in the next one.
  void EndFrame();

  // The quantised size for a larger side of `pixels`: steps of 4 px up to 64, 8 up to 128, 16 up to
  // 256, 32 up to 512, 64 up to 1024, 128 above, clamped to [4, kMaxPixels]. At most ~12% larger
  // than asked, never smaller.
  static int Bucket(float pixels);

  // Unique per cache instance (handles use it to know where their lookup came from).
  uint64_t Id() const { return id_; }
  const std::filesystem::path& Directory() const { return dir_; }
  // Textures made (rasterised, or only sized for a backend that draws no pixels).
  int Rasterisations() const { return rasterisations_; }
  size_t TextureCount() const { return textureCount_; }
  // Pixel bytes of the live textures (4 per pixel, also for a backend that keeps no pixels).
  size_t TextureBytes() const { return textureBytes_; }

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
  // `surface` (RGBA32) mirrored and turned as `o` says: a new surface, or null with `error`.
  static SurfacePtr Orient(SDL_Surface* surface, SpriteOrientation o, std::string& error);
  // `surface` (RGBA32) turned clockwise on screen by `degrees` about its centre, nearest texel (as
  // the software renderer samples), into its bounding box (TurnedSize).
  static SurfacePtr Turn(SDL_Surface* surface, float degrees, std::string& error);
  static TextureSize TurnedSize(TextureSize size, float degrees);

private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // Destroys textures drawn longest ago until one more fits the bounds (see the class comment).
  void MakeRoom(size_t bytes);
  void Evict(Sprite& sprite, size_t index);

  RenderBackend& backend_;
  std::filesystem::path dir_;
  uint64_t id_;
  size_t maxTextures_, maxBytes_;
  int rasterisations_ = 0;
  size_t textureCount_ = 0, textureBytes_ = 0;
  int64_t frame_ = 0;
  float outputScale_ = 0;  // at the last EndFrame; 0 before the first
  bool warnedFull_ = false;
  // null value: the name failed to load (already reported)
  std::unordered_map<std::string, std::unique_ptr<Sprite>, NameHash, std::equal_to<>> sprites_;
};

// The asset check: every assets/sprites/**/*.svg must have a readable size of at most kMaxPixels
// per side, a valid sidecar (if any) and rasterise to something visible; every sidecar must belong to an SVG.
// Needs no window or renderer. Appends one message per fault; true when there were none.
bool ValidateAllSprites(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);

}  // namespace engine
