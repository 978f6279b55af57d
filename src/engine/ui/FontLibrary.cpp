/*
 * Opens fonts on demand and caches them by weight and clamped pixel size. A face's file is read
 * into memory once, and every size opened from it reads those same bytes, so the fonts must be
 * closed before the bytes are replaced or freed. A face that fails is marked and not tried again
 * by Get until SetFontFiles installs new faces.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

FontLibrary::FontLibrary() {
  faces_[0].path = kDefaultRegular;
  faces_[1].path = kDefaultBold;
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if this
// library started it.
FontLibrary::~FontLibrary() {
  CloseAll();
  if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

void FontLibrary::CloseAll() {
  for (Open& o : open_) TTF_CloseFont(o.font);
  open_.clear();
}

// Pointers handed out earlier by Get are invalid after this call. The fresh Face values also clear
// the loaded and failed marks.
void FontLibrary::SetFontFiles(std::string regular, std::string bold) {
  CloseAll();
  faces_[0] = Face{regular.empty() ? kDefaultRegular : std::move(regular), {}, false, false};
  faces_[1] = Face{bold.empty() ? kDefaultBold : std::move(bold), {}, false, false};
}

const std::string& FontLibrary::FontFile(bool bold) const { return faces_[bold ? 1 : 0].path; }

bool FontLibrary::LoadFace(Face& face, std::string& error) {
  if (face.loaded) return true;
  std::ifstream in(face.path, std::ios::binary);
  if (!in) {
    error = "font file " + face.path +
            " cannot be read: install the fonts-dejavu-core package or set the font path in the settings";
    return false;
  }
  face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face.bytes.empty()) {
    error = "font file " + face.path + " is empty; set the font path in the settings to a TrueType font";
    return false;
  }
  face.loaded = true;
  return true;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
  // Clamping before the lookup makes 600 and 512 share one cache entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  for (const Open& o : open_)
    if (o.bold == bold && o.size == pixelSize) return o.font;
  Face& face = faces_[bold ? 1 : 0];
  if (face.failed) return nullptr;
  std::string error;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {  // counted: every library pairs its own TTF_Init and TTF_Quit
      Log::Error("Text cannot be drawn: SDL_ttf failed to start: {}", TTF_GetError());
      // Without SDL_ttf neither face can be opened, so both are marked and the error is logged
      // once, not once per weight.
      faces_[0].failed = faces_[1].failed = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  if (!LoadFace(face, error)) {
    Log::Error("Text cannot be drawn: {}", error);
    face.failed = true;
    return nullptr;
  }
  // The stream refers to the face's bytes without copying them. Passing 1 to TTF_OpenFontRW hands
  // it the stream to close.
  SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    Log::Error("Text cannot be drawn: font file {} is not a usable TrueType font: {}; set the font path in the settings",
               face.path, TTF_GetError());
    face.failed = true;
    return nullptr;
  }
  open_.push_back({bold, pixelSize, font});
  return font;
}

// Only reads the files: it neither opens a font nor marks a face as failed, and it leaves
// reporting to the caller.
bool FontLibrary::Check(std::string& error) {
  for (Face& f : faces_)
    if (!LoadFace(f, error)) return false;
  return true;
}

}  // namespace engine
