#include "engine/ui/TextTextureCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

TextTextureCache::TextTextureCache(RenderBackend& backend, FontLibrary& fonts) : backend_(backend), fonts_(fonts) {}

TextTextureCache::~TextTextureCache() {
  for (auto& [key, slot] : entries_)
    if (slot.entry.id) backend_.DestroyTexture(slot.entry.id);
}

TextTextureCache::Entry TextTextureCache::Get(std::string_view text, int pixelSize, bool bold) {
  auto it = entries_.find(KeyView{text, pixelSize, bold});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.entry;
  }
  Entry e;
  if (!text.empty()) {
    if (TTF_Font* font = fonts_.Get(bold, pixelSize)) {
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
  entries_.emplace(Key{std::string(text), pixelSize, bold}, Slot{e, frame_});
  return e;
}

void TextTextureCache::EndFrame() {
  frame_++;
  if (frame_ % kSweepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.entry.id) backend_.DestroyTexture(it->second.entry.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
