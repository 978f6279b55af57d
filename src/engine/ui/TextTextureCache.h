#pragma once
// Rendered text for one backend: a white texture per (string, pixel size, face, way of drawing),
// coloured when drawn by the backend's colour modulation, so a label that changes colour or fades
// renders nothing anew past one copy per way of drawing (plain, tinted, faded: see Get).
// Labels look their textures up every drawn frame (by view: steady frames allocate nothing); entries
// not looked up for kKeepFrames frames are destroyed, checked every kSweepFrames frames.
//
// Counters are the exception (DrawnByGlyphs): a coin count or a timer shows a new string nearly
// every frame, and rendering each would allocate a surface and a texture every time. Such text is
// drawn glyph by glyph from white glyph textures, so a new number costs nothing once its digits
// have been seen. Glyphs are few (a dozen characters per face and size) and shown again and again,
// so they stay while there are at most kMaxGlyphs of them; past that the sweep drops those not
// drawn for kKeepFrames frames.
//
// Owns its textures, created in and destroyed through the backend it was given; destroy the cache
// before the backend.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {

class FontLibrary;

class TextTextureCache {
public:
  static constexpr int64_t kKeepFrames = 120;
  static constexpr int64_t kSweepFrames = 30;
  static constexpr size_t kMaxGlyphs = 512;

  struct Entry {
    TextureId id = 0;  // 0: nothing to draw (empty text, or the font or renderer failed)
    int width = 0, height = 0;
  };

  TextTextureCache(RenderBackend& backend, FontLibrary& fonts);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  struct Glyph {
    TextureId id = 0;  // 0: nothing to draw (a space, or the font failed)
    int width = 0, height = 0;
    int advance = 0;  // pixels from this glyph's origin to the next one's
  };

  RenderBackend& Backend() const { return backend_; }
  // `modulation` (engine::ModulationOf the colour it is drawn with): as for sprites, a texture
  // drawn both tinted and plain would make SDL rebuild its blitter at each switch, so each way of
  // drawing has its own copy.
  Entry Get(std::string_view text, int pixelSize, bool bold, uint8_t modulation = 0);
  // One character of the face at `pixelSize`, rendered like a one-character string (font height
  // tall, so glyphs placed side by side share the baseline of a whole-string texture).
  Glyph GetGlyph(char c, int pixelSize, bool bold, uint8_t modulation = 0);
  // Whether `text` is drawn glyph by glyph: digits and the signs counters use ("+-.,:/% "), between
  // which the font has no kerning or shaping, so they look the same either way.
  static bool DrawnByGlyphs(std::string_view text);
  // Ends a drawn frame: evicts what was not used recently.
  void EndFrame();
  size_t Size() const { return entries_.size() + glyphs_.size(); }
  int Renders() const { return renders_; }

private:
  struct KeyView {
    std::string_view text;
    int size;  // pixel size << 3 | modulation
    bool bold;
  };
  struct Key {
    std::string text;
    int size;  // as in KeyView
    bool bold;
    operator KeyView() const { return {text, size, bold}; }  // NOLINT
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.text) ^ (static_cast<size_t>(k.size) * 2654435761u) ^
             (k.bold ? 0x9e37 : 0);
    }
    size_t operator()(const Key& k) const { return (*this)(KeyView(k)); }
  };
  struct KeyEq {
    using is_transparent = void;
    static bool Same(const KeyView& a, const KeyView& b) {
      return a.size == b.size && a.bold == b.bold && a.text == b.text;
    }
    bool operator()(const Key& a, const Key& b) const { return Same(a, b); }
    bool operator()(const KeyView& a, const Key& b) const { return Same(a, b); }
    bool operator()(const Key& a, const KeyView& b) const { return Same(a, b); }
  };
  struct Slot {
    Entry entry;
    int64_t lastUsed = 0;
  };

  RenderBackend& backend_;
  FontLibrary& fonts_;
  struct GlyphSlot {
    Glyph glyph;
    int64_t lastUsed = 0;
  };

  std::unordered_map<Key, Slot, KeyHash, KeyEq> entries_;
  // key: character << 20 | size << 4 | modulation << 1 | bold
  std::unordered_map<uint32_t, GlyphSlot> glyphs_;
  int64_t frame_ = 0;
  int renders_ = 0;
};

}  // namespace engine
