/*
 * Renders strings and single characters into white textures and keeps them by content, size, face
 * and way of drawing. Both lookups stamp what they return with the current frame number; EndFrame
 * advances that number and evicts by the stamps. Failures are stored as well, with id 0, so a
 * string that cannot be rendered is not tried and logged again while its entry lives.
 */
#include "engine/ui/TextTextureCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

TextTextureCache::TextTextureCache(RenderBackend& backend, FontLibrary& fonts)
    : backend_(backend), fonts_(fonts) {}

TextTextureCache::~TextTextureCache() {
  for (auto& [key, slot] : entries_)
    if (slot.entry.id) backend_.DestroyTexture(slot.entry.id);
  for (auto& [key, slot] : glyphs_)
    if (slot.glyph.id) backend_.DestroyTexture(slot.glyph.id);
}

bool TextTextureCache::DrawnByGlyphs(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == ':' || c == '/' ||
          c == '%' || c == ' '))
      return false;
  return true;
}

TextTextureCache::Glyph TextTextureCache::GetGlyph(char c, int pixelSize, bool bold, uint8_t modulation) {
  // Bit 0 is the face, bits 1 to 3 the modulation, bits 4 to 13 the size and bits 20 up the
  // character. Sizes must stay below 1024, or two of them share a key.
  const uint32_t key = static_cast<uint32_t>(static_cast<unsigned char>(c)) << 20 |
                       static_cast<uint32_t>(pixelSize & 0x3FF) << 4 |
                       static_cast<uint32_t>(modulation & 7) << 1 | (bold ? 1u : 0u);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) {
    it->second.lastUsed = frame_;
    return it->second.glyph;
  }
  Glyph g;
  if (TTF_Font* font = fonts_.Get(bold, pixelSize)) {
    const Uint16 ch = static_cast<unsigned char>(c);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics(font, ch, &minX, &maxX, &minY, &maxY, &g.advance) != 0) g.advance = 0;
    // A space has nothing to render; its advance is all the caller needs.
    if (c != ' ') {
      SDL_Surface* surface = TTF_RenderGlyph_Blended(font, ch, SDL_Color{255, 255, 255, 255});
      renders_++;
      if (surface) {
        std::string error;
        g.id = backend_.CreateTexture(surface, error);
        if (g.id) {
          g.width = surface->w;
          g.height = surface->h;
        } else {
          Log::Error("Glyph '{}' cannot be drawn: {}", c, error);
        }
        SDL_FreeSurface(surface);
      } else {
        Log::Error("Glyph '{}' cannot be rendered: {}", c, TTF_GetError());
      }
    }
  }
  glyphs_.emplace(key, GlyphSlot{g, frame_});
  return g;
}

TextTextureCache::Entry TextTextureCache::Get(std::string_view text, int pixelSize, bool bold,
                                              uint8_t modulation) {
  // Size 24 with modulation 2 gives 24 * 8 + 2 = 194.
  const int sizeKey = pixelSize << 3 | (modulation & 7);
  auto it = entries_.find(KeyView{text, sizeKey, bold});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.entry;
  }
  Entry e;
  if (!text.empty()) {
    if (TTF_Font* font = fonts_.Get(bold, pixelSize)) {
      // A view need not end in a null character, which SDL_ttf requires, hence the copy.
      std::string s(text);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
      renders_++;
      if (!surface) {
        Log::Error("Text \"{}\" cannot be rendered: {}", EscapeForLog(text), TTF_GetError());
      } else {
        std::string error;
        e.id = backend_.CreateTexture(surface, error);
        if (e.id) {
          e.width = surface->w;
          e.height = surface->h;
        } else {
          Log::Error("Text \"{}\" cannot be drawn: {}", EscapeForLog(text), error);
        }
        SDL_FreeSurface(surface);
      }
    }
  }
  entries_.emplace(Key{std::string(text), sizeKey, bold}, Slot{e, frame_});
  return e;
}

void TextTextureCache::EndFrame() {
  frame_++;
  // An entry last used in frame 100 survives the sweep at 210 (110 frames old) and goes at 240.
  if (frame_ % kSweepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      // The texture must be destroyed before the erase, which discards its id.
      if (it->second.entry.id) backend_.DestroyTexture(it->second.entry.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // The count is tested at each step, so eviction stops once kMaxGlyphs remain. The map has no
  // order, so the glyphs dropped are not necessarily the oldest.
  for (auto it = glyphs_.begin(); glyphs_.size() > kMaxGlyphs && it != glyphs_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.glyph.id) backend_.DestroyTexture(it->second.glyph.id);
      it = glyphs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
