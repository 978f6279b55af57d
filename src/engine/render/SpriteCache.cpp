/*
 * Turns SVG files into textures of the sizes and turns that drawing asks for, and keeps them
 * within a bound on count and bytes. Load reads a sprite's text, size and metadata once and keeps
 * failures as null entries. Texture reuses a matching entry or makes one: room first, then
 * Rasterise, Orient, Turn, whitening and upload. RasterSize predicts the size Rasterise yields,
 * which the byte bound and headless runs rely on. EndFrame must run once per frame, as its counter
 * decides which textures may go. ValidateAllSprites applies the same reading and rasterising to a
 * whole folder, without a cache or backend.
 */
#include "engine/render/SpriteCache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Starts at 1, so 0 is not handed out as a cache's id. The atomic fetch_add in the constructor
// gives two caches different ids even when they are made on different threads.
std::atomic<uint64_t> nextCacheId{1};

}  // namespace

bool SpriteCache::IsValidName(std::string_view name, std::string& error) {
  if (name.empty()) {
    error = "empty sprite name";
    return false;
  }
  if (name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos) {
    error = "sprite name \"" + std::string(name) +
            "\" must be a relative name like \"ship\" or \"enemies/drone\"";
    return false;
  }
  size_t start = 0;
  // The test is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
  // name's size, finds an empty part and refuses the name.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") {
      error = "sprite name \"" + std::string(name) + "\" must not contain empty, \".\" or \"..\" parts";
      return false;
    }
    start = end + 1;
  }
  return true;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr int kMaxSvgAttributes = 64;
constexpr long kMaxNumberLength = 32;

// "<svg" followed by a space, '>', '/' or the end: the start of an <svg> tag.
bool IsSvgTag(std::string_view s) {
  return s.starts_with("<svg") && (s.size() == 4 || IsSpace(s[4]) || s[4] == '>' || s[4] == '/');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One number as the rasteriser reads it ("-12", "1.5e3", ".5"; no leading spaces, no "inf" or hex):
// its value and the character after it, or nullptr. Sizes are read the same way here, so both agree
// on every sprite's size.
const char* ScanNumber(const char* p, float& out) {
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  // Stays false for input such as "-" or ".", which has the shape of a number but no digit before
  // or after the point.
  bool digits = false;
  while (IsDigit(*p)) ++p, digits = true;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) ++p, digits = true;
  }
  if (!digits) return nullptr;
  // An exponent is taken only when a digit really follows, so "12em" reads as 12 and leaves "em"
  // for the caller to judge. The step of 2 passes the letter and either the sign or the first
  // digit.
  if ((*p == 'e' || *p == 'E') && (IsDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && IsDigit(p[2])))) {
    p += 2;
    while (IsDigit(*p)) ++p;
  }
  if (p - start > kMaxNumberLength) return nullptr;  // the rasteriser would read a cut-off copy
  // strtod gets only the characters accepted above. On the whole text it would read more than this
  // scan did, for example "0x10" as 16, where the scan stops after the 0.
  out = static_cast<float>(std::strtod(std::string(start, p).c_str(), nullptr));
  return p;
}

// Up to `n` numbers separated by spaces and/or commas, the first at the very start; returns how
// many it read, or -1 for anything else.
int ParseNumbers(const std::string& text, float* out, int n) {
  const char* p = text.c_str();
  int count = 0;
  while (*p && count < n) {
    if (count > 0) {
      // Two numbers need a separator between them, so "1-2" is refused. A run of spaces and commas
      // counts as one separator.
      if (!IsSpace(*p) && *p != ',') return -1;
      while (IsSpace(*p) || *p == ',') ++p;
    }
    p = ScanNumber(p, out[count++]);
    if (!p) return -1;
  }
  while (IsSpace(*p)) ++p;
  // Once n numbers are read only spaces may follow: for n = 4, "0 0 64 64 " gives 4, while a fifth
  // number or a trailing comma gives -1.
  return *p ? -1 : count;
}

// "12", "12px", "12.5 px": the number; false for other units or garbage.
bool ParseLength(const std::string& text, float& out) {
  float v = 0;
  const char* end = ScanNumber(text.c_str(), v);
  if (!end) return false;
  std::string rest(end);
  // Spaces are dropped from what follows the number, so "12.5 px" leaves "px" and passes, and "12
  // " leaves nothing and passes as well.
  rest.erase(std::remove_if(rest.begin(), rest.end(), IsSpace), rest.end());
  if (!rest.empty() && rest != "px") return false;
  out = static_cast<float>(v);
  return true;
}

// "assets/sprites/huge.svg: 20000 x 20000 px is larger than a sprite may be (2048 px per side)", or
// empty when the sprite is within the limit.
std::string OversizeText(const Sprite& sprite) {
  const Vec2 size = sprite.NaturalSize();
  if (std::max(size.x, size.y) <= static_cast<float>(SpriteCache::kMaxPixels)) return {};
  return fmt::format("{}: {} x {} px is larger than a sprite may be ({} px per side)", sprite.Path(), size.x,
                     size.y, SpriteCache::kMaxPixels);
}

bool SidecarError(const std::string& path, const std::string& what, std::string& error) {
  error = path + ": " + what;
  return false;
}

// Both keys are optional, and a missing one leaves the caller's value as it was. Values are
// written as their keys are met, so after a failure the outputs may be half changed and the caller
// has to drop the sprite.
bool ReadSidecar(const std::filesystem::path& file, float& ppu, Vec2& pivot, std::string& error) {
  const std::string path = file.generic_string();
  std::string text, why;
  if (!AssetFile::Read(file, text, why)) return SidecarError(path, why, error);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    return SidecarError(path, std::string("not valid JSON: ") + e.what(), error);
  }
  if (!j.is_object())
    return SidecarError(path, "must be an object like {\"pixelsPerUnit\": 100, \"pivot\": [0.5, 0.5]}",
                        error);
  for (auto& [key, value] : j.items()) {
    if (key == "pixelsPerUnit") {
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0)
        return SidecarError(path, "pixelsPerUnit must be a positive number", error);
      ppu = value.get<float>();
    } else if (key == "pivot") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
          !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>()))
        return SidecarError(
            path, "pivot must be [x, y], fractions of the sprite's size from its bottom-left corner", error);
      pivot = {value[0].get<float>(), value[1].get<float>()};
    } else {
      return SidecarError(path, "unknown key \"" + key + "\" (known: pixelsPerUnit, pivot)", error);
    }
  }
  return true;
}

}  // namespace

// A texture bound of 0 is raised to 1. With 0, the test in MakeRoom could not be met even by an
// empty cache.
SpriteCache::SpriteCache(RenderBackend& backend, std::filesystem::path spritesDir, size_t maxTextures,
                         size_t maxBytes)
    : backend_(backend),
      dir_(std::move(spritesDir)),
      id_(nextCacheId.fetch_add(1)),
      maxTextures_(std::max<size_t>(1, maxTextures)),
      maxBytes_(maxBytes) {}

// Destroys the textures through the backend, so the backend must outlive the cache. Null sprites
// are failed loads and entries with id 0 are failed textures; neither owns anything.
SpriteCache::~SpriteCache() {
  for (auto& [name, sprite] : sprites_) {
    if (!sprite) continue;
    for (auto& t : sprite->textures_)
      if (t.id) backend_.DestroyTexture(t.id);
  }
}

// Rounds a size up to a coarse step that grows with it, so that a sprite changing size reuses a
// few textures instead of making one per pixel. For example 70 uses step 8 and gives (70 + 7) / 8
// * 8 = 72, and 300 uses step 32 and gives 320. The negated comparison also sends NaN, zero and
// negative sizes to 4.
int SpriteCache::Bucket(float pixels) {
  if (!(pixels > 4.0f)) return 4;
  if (pixels >= static_cast<float>(kMaxPixels)) return kMaxPixels;
  int p = static_cast<int>(std::ceil(pixels));
  int step = p <= 64 ? 4 : p <= 128 ? 8 : p <= 256 ? 16 : p <= 512 ? 32 : p <= 1024 ? 64 : 128;
  return std::min((p + step - 1) / step * step, kMaxPixels);
}

// Gives the exact pixel size to a sprite whose size rests and a Bucket size to one whose size
// changes. `history` belongs to one drawn thing and carries its last size and the number of calls
// in a row without a change. A change sets that count to 0, and kSettleFrames steady calls must
// pass before the exact size returns. Sizes that are not positive and finite leave the history
// untouched.
int SpriteCache::SizeFor(float pixels, SizeHistory& history, bool roundUp) {
  if (!(pixels > 0) || !std::isfinite(pixels)) return Bucket(pixels);
  // A hundredth of a pixel is float noise from the transforms, not an animation.
  if (history.last < 0)
    history.steady = kSettleFrames;  // first drawn: nothing says it moves
  else if (std::fabs(pixels - history.last) <= 0.01f)
    history.steady = std::min(history.steady + 1, kSettleFrames);
  else
    history.steady = 0;
  history.last = pixels;
  if (history.steady < kSettleFrames) return Bucket(pixels);
  // With roundUp, 50.3 gives 51, but 50.005 gives 50, because the hundredth taken off first
  // absorbs the noise. Without it, 50.3 gives 50.
  const float exact = roundUp ? std::ceil(pixels - 0.01f) : std::round(pixels);
  return std::clamp(static_cast<int>(exact), 1, kMaxPixels);
}

void SpriteCache::EndFrame() {
  const float scale = backend_.OutputScale();
  // The first call only records the scale, as outputScale_ is not positive until then. This test
  // has to come before frame_ is advanced: lastUsed < frame_ must still mean "not drawn in the
  // frame that is ending".
  if (outputScale_ > 0 && scale != outputScale_) {
    // The sizes drawn before the change are not drawn any more: only this frame's stay.
    for (auto& [name, sprite] : sprites_) {
      if (!sprite) continue;
      // Runs from the end because Evict moves the last entry into the freed slot. Going down, that
      // entry has already been checked; going up, it would be skipped.
      for (size_t i = sprite->textures_.size(); i-- > 0;)
        if (sprite->textures_[i].lastUsed < frame_) Evict(*sprite, i);
    }
  }
  outputScale_ = scale;
  frame_++;
}

// Fills the gap with the last entry, so the order of textures_ changes and indices or references
// into it are stale afterwards. textureCount_ and textureBytes_ cover only entries with an id, at
// 4 bytes per pixel, and must be lowered by exactly what Texture added.
void SpriteCache::Evict(Sprite& sprite, size_t index) {
  Sprite::Texture& t = sprite.textures_[index];
  if (t.id) {
    backend_.DestroyTexture(t.id);
    textureCount_--;
    textureBytes_ -= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
  }
  sprite.textures_[index] = sprite.textures_.back();
  sprite.textures_.pop_back();
}

// Evicts the least recently drawn texture of all sprites, one per round, until another texture of
// `bytes` fits both bounds. Each round searches anew, because an eviction reorders the entries of
// its sprite.
void SpriteCache::MakeRoom(size_t bytes) {
  while (textureCount_ + 1 > maxTextures_ || textureBytes_ + bytes > maxBytes_) {
    Sprite* oldestSprite = nullptr;
    size_t oldestIndex = 0;
    // The comparison below is strict, so in frame 10 `oldest` starts at 9 and only textures last
    // drawn in frame 8 or before can go. Failed entries are passed over, since evicting them would
    // free nothing.
    int64_t oldest = frame_ - 1;  // textures drawn in this frame or the one before stay
    for (auto& [name, sprite] : sprites_) {
      if (!sprite) continue;
      for (size_t i = 0; i < sprite->textures_.size(); ++i) {
        const Sprite::Texture& t = sprite->textures_[i];
        if (t.id && t.lastUsed < oldest) {
          oldest = t.lastUsed;
          oldestSprite = sprite.get();
          oldestIndex = i;
        }
      }
    }
    // Nothing old enough is left, so the bound gives way: the caller makes its texture all the
    // same. The warning is logged only once per cache, not on each request that goes over.
    if (!oldestSprite) {
      if (!warnedFull_) {
        warnedFull_ = true;
        Log::Warning("Sprite textures: one frame draws more than {} textures or {} MB; kept over the bound",
                     maxTextures_, maxBytes_ >> 20);
      }
      return;
    }
    Evict(*oldestSprite, oldestIndex);
  }
}

// The sides of the upright box that holds the turned picture. 100 x 50 turned by 45 degrees needs
// 150 * 0.7071 = 106.07 both ways, so 107 x 107; turned by 90 degrees it is 50 x 100.
TextureSize SpriteCache::TurnedSize(TextureSize size, float degrees) {
  const float a = degrees * kDeg2Rad, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  // A thousandth of a pixel of float noise must not add a column.
  return {std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-3f))),
          std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-3f)))};
}

// Returns a new surface of TurnedSize and leaves `src` to its owner. Pixels are copied as 4 bytes
// each, so a source with pixels must be RGBA32, as Rasterise and Orient deliver it. A source
// without pixels yields a surface that only has the turned size.
SurfacePtr SpriteCache::Turn(SDL_Surface* src, float degrees, std::string& error) {
  const TextureSize out = TurnedSize({src->w, src->h}, degrees);
  SurfacePtr dst(src->pixels
                     ? SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_RGBA32)
                     : SDL_CreateRGBSurfaceWithFormatFrom(nullptr, out.width, out.height, 32, 0,
                                                          SDL_PIXELFORMAT_RGBA32));
  if (!dst) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!src->pixels) return dst;
  // The loop skips target pixels that fall outside the source, so the corners around the turned
  // picture have to start out as transparent zeros.
  std::memset(dst->pixels, 0, static_cast<size_t>(dst->pitch) * static_cast<size_t>(dst->h));
  const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  const float scx = static_cast<float>(src->w) * 0.5f, scy = static_cast<float>(src->h) * 0.5f;
  const float dcx = static_cast<float>(out.width) * 0.5f, dcy = static_cast<float>(out.height) * 0.5f;
  SDL_LockSurface(src);
  const auto* in = static_cast<const uint8_t*>(src->pixels);
  auto* px = static_cast<uint8_t*>(dst->pixels);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Back from the turned picture (clockwise on screen, y down) to the source texel.
      const float dx = static_cast<float>(x) + 0.5f - dcx, dy = static_cast<float>(y) + 0.5f - dcy;
      // Walking the target and looking up the source leaves no holes, which pushing source pixels
      // forward would. With 4 x 2 turned by 90 degrees, the target is 2 x 4 and its pixel (1, 0)
      // has dx 0.5 and dy -1.5, giving sx = floor(-1.5 + 2) = 0 and sy = floor(-0.5 + 1) = 0: the
      // top left goes to the top right. Each pixel takes one texel, without blending.
      const int sx = static_cast<int>(std::floor(dx * c + dy * s + scx));
      const int sy = static_cast<int>(std::floor(-dx * s + dy * c + scy));
      if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;
      std::memcpy(px + y * dst->pitch + x * 4, in + sy * src->pitch + sx * 4, 4);
    }
  SDL_UnlockSurface(src);
  return dst;
}

// Mirrors left to right first and then turns clockwise; the other order would give a different
// picture for odd turns. Every source pixel has exactly one target, so nothing is lost or blended,
// unlike in Turn. The result is a new surface, and the source must have 4 bytes per pixel.
SurfacePtr SpriteCache::Orient(SDL_Surface* src, SpriteOrientation o, std::string& error) {
  const int turns = o.quarterTurns & 3;
  const int w = src->w, h = src->h;
  const int ow = turns % 2 ? h : w, oh = turns % 2 ? w : h;
  // A surface without pixels (headless) stays one: only its size turns.
  SurfacePtr out(src->pixels
                     ? SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32)
                     : SDL_CreateRGBSurfaceWithFormatFrom(nullptr, ow, oh, 32, 0, SDL_PIXELFORMAT_RGBA32));
  if (!out) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!src->pixels) return out;
  SDL_LockSurface(src);
  const auto* in = static_cast<const uint8_t*>(src->pixels);
  auto* dst = static_cast<uint8_t*>(out->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int mx = o.mirror ? w - 1 - x : x;  // where the mirrored picture has this pixel
      // Clockwise on screen (y down): a quarter turn takes (x, y) to (h - 1 - y, x).
      int tx = mx, ty = y;
      switch (turns) {
        case 1:
          // For a mirrored 3 x 2 picture with one turn, pixel (0, 0) first moves to mx = 2 and
          // then to tx = 2 - 1 - 0 = 1, ty = 2: the bottom right corner of the 2 x 3 result.
          tx = h - 1 - y, ty = mx;
          break;
        case 2:
          tx = w - 1 - mx, ty = h - 1 - y;
          break;
        case 3:
          tx = y, ty = w - 1 - mx;
          break;
        default:
          break;
      }
      std::memcpy(dst + ty * out->pitch + tx * 4, in + y * src->pitch + x * 4, 4);
    }
  SDL_UnlockSurface(src);
  return out;
}

// Skips declarations and comments up to the first other tag, which must be <svg>, then reads that
// tag's attributes by hand. The size comes from the viewBox if there is one, otherwise from width
// and height together: viewBox "0 0 64 32" with width "128" gives 64 x 32. `size` is written only
// on success.
bool SpriteCache::ParseSvgSize(std::string_view svg, Vec2& size, std::string& error) {
  size_t i = 0;
  while (true) {
    i = svg.find('<', i);
    if (i == std::string_view::npos) {
      error = "no <svg> element";
      return false;
    }
    std::string_view rest = svg.substr(i);
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      // The rasteriser ends every tag at its first '>', comments too (the rest of a comment is
      // text to it); so does this reading, or the two could see different <svg> elements.
      size_t e = svg.find('>', i);
      if (e == std::string_view::npos) {
        error = "unterminated comment or declaration";
        return false;
      }
      i = e + 1;
    } else if (IsSvgTag(rest)) {
      i += 4;
      break;
    } else {
      error = "the root element is not <svg>";
      return false;
    }
  }
  // The rasteriser ends the tag at the first '>', even inside quotes; a nested <svg> would set
  // the size again; past 128 attributes it stops reading them. Where it would find no size, the
  // sprite is refused here (SDL_image also leaks what it parsed then).
  const size_t tagEnd = svg.find('>', i);
  if (tagEnd == std::string_view::npos) {
    error = "unterminated <svg> element";
    return false;
  }
  // This is a plain text search, so an <svg> tag written inside a later comment is refused too,
  // while a longer name such as "<svgx" is not.
  for (size_t j = svg.find("<svg", tagEnd); j != std::string_view::npos; j = svg.find("<svg", j + 1))
    if (IsSvgTag(svg.substr(j))) {
      error = "a second <svg> element (nested) is not supported";
      return false;
    }
  svg = svg.substr(0, tagEnd + 1);
  std::string viewBox, width, height;
  bool ended = false;
  int attributes = 0;
  std::set<std::string> seen;
  while (i < svg.size()) {
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size()) break;
    // A '/' ends the reading as '>' does, which covers a self-closing tag. Leaving the loop any
    // other way means the tag was not properly ended.
    if (svg[i] == '>' || svg[i] == '/') {
      ended = true;
      break;
    }
    size_t nameStart = i;
    while (i < svg.size() && !IsSpace(svg[i]) && svg[i] != '=' && svg[i] != '>') ++i;
    std::string_view name = svg.substr(nameStart, i - nameStart);
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size() || svg[i] != '=') {
      error = "malformed attribute \"" + std::string(name) + "\" on <svg>";
      return false;
    }
    ++i;
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) {
      error = "attribute \"" + std::string(name) + "\" on <svg> has no quoted value";
      return false;
    }
    char quote = svg[i++];
    // The text was cut after the tag's first '>', so a value that contains '>' has lost its
    // closing quote and is reported here as unterminated.
    size_t valueEnd = svg.find(quote, i);
    if (valueEnd == std::string_view::npos) {
      error = "unterminated attribute \"" + std::string(name) + "\" on <svg>";
      return false;
    }
    std::string value(svg.substr(i, valueEnd - i));
    i = valueEnd + 1;
    if (++attributes > kMaxSvgAttributes) {
      error = "more than " + std::to_string(kMaxSvgAttributes) + " attributes on <svg>";
      return false;
    }
    // The rasteriser stops reading at a short viewBox, so a later one would not count for it.
    if (!seen.insert(std::string(name)).second) {
      error = "attribute \"" + std::string(name) + "\" appears twice on <svg>";
      return false;
    }
    if (value.find('<') != std::string::npos) {
      error = "attribute \"" + std::string(name) + "\" on <svg> must not contain '<' or '>'";
      return false;
    }
    if (name == "viewBox")
      viewBox = value;
    else if (name == "width")
      width = value;
    else if (name == "height")
      height = value;
  }
  if (!ended) {
    error = "unterminated <svg> element";
    return false;
  }
  // The rasteriser prefers width and height to the viewBox: when given they must be a size too.
  float w = 0, h = 0;
  // An empty value counts as not given. "100%" fails on its unit, and the isfinite tests refuse
  // numbers too large for a float, such as "1e99". The check applies even when a viewBox will
  // supply the size.
  const bool lengthsOk = (width.empty() || (ParseLength(width, w) && w > 0 && std::isfinite(w))) &&
                         (height.empty() || (ParseLength(height, h) && h > 0 && std::isfinite(h)));
  if (!lengthsOk) {
    error = "width and height on <svg>, when given, must be positive lengths in pixels (\"64\" or \"64px\")";
    return false;
  }
  if (!viewBox.empty()) {
    float v[4];
    // Only the width and height must be positive and finite; minX and minY merely have to be
    // numbers, so a viewBox may start at a negative point.
    if (ParseNumbers(viewBox, v, 4) != 4 || !(v[2] > 0) || !(v[3] > 0) || !std::isfinite(v[2]) ||
        !std::isfinite(v[3])) {
      error =
          "viewBox \"" + viewBox + "\" must be four numbers \"minX minY width height\" with a positive size";
      return false;
    }
    size = {v[2], v[3]};
    return true;
  }
  if (!width.empty() && !height.empty()) {
    size = {w, h};
    return true;
  }
  error = "the <svg> element needs a viewBox (or width and height in pixels)";
  return false;
}

// Fills `out` step by step, so after a failure it holds only part of a sprite and must be dropped.
// The name is checked before a path is built from it, because a ".." part would lead out of
// spritesDir. Without a sidecar, pixelsPerUnit and pivot keep the defaults of Sprite.
bool SpriteCache::ReadSprite(const std::filesystem::path& spritesDir, std::string_view name, Sprite& out,
                             std::string& error) {
  if (!IsValidName(name, error)) return false;
  std::filesystem::path file = spritesDir / (std::string(name) + ".svg");
  out.name_ = std::string(name);
  out.path_ = file.generic_string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = out.path_ + ": not found";
    return false;
  }
  std::string why;
  if (!AssetFile::Read(file, out.svg_, why)) {
    error = out.path_ + ": " + why;
    return false;
  }
  if (!ParseSvgSize(out.svg_, out.naturalSize_, why)) {
    error = out.path_ + ": cannot be parsed: " + why;
    return false;
  }
  std::filesystem::path sidecar = spritesDir / (std::string(name) + ".json");
  if (std::filesystem::exists(sidecar, ec)) {
    if (!ReadSidecar(sidecar, out.pixelsPerUnit_, out.pivot_, error)) return false;
  }
  return true;
}

namespace {
// The size asked of SDL_image for a larger side of `size`. It fits the drawing into that box at
// the drawing's own aspect: the smaller side is rounded up so that the larger one is what binds and
// comes out exactly `size` pixels.
TextureSize RequestedSize(Vec2 naturalSize, int size) {
  // For a 30 x 10 drawing and size 50, h = ceil(16.67) = 17. The scale that fits is then min(50 /
  // 30, 17 / 10) = 1.667 and the width comes out as 50. With h rounded down to 16 the scale would
  // be 1.6 and the width only 48.
  float larger = std::max(naturalSize.x, naturalSize.y);
  int w = size, h = size;
  if (naturalSize.x >= naturalSize.y)
    h = std::max(1, static_cast<int>(std::ceil(size * naturalSize.y / larger)));
  else
    w = std::max(1, static_cast<int>(std::ceil(size * naturalSize.x / larger)));
  return {w, h};
}
}  // namespace

// Predicts the picture size of Rasterise without rasterising. Texture uses it for the byte bound
// and for headless surfaces, and Rasterise crops to it, so a change to the arithmetic here changes
// all three.
TextureSize SpriteCache::RasterSize(Vec2 naturalSize, int size) {
  const TextureSize asked = RequestedSize(naturalSize, size);
  // A side of zero or less would make the divisions below meaningless, so the requested box is
  // returned as it is.
  if (!(naturalSize.x > 0) || !(naturalSize.y > 0)) return asked;
  // SDL_image's own arithmetic, in floats: the scale that fits, and each side rounded up.
  const float scale = std::min(static_cast<float>(asked.width) / naturalSize.x,
                               static_cast<float>(asked.height) / naturalSize.y);
  int w = std::max(1, static_cast<int>(std::ceil(naturalSize.x * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(naturalSize.y * scale)));
  // The larger side times its own scale can round a hair above `size`, adding an empty column or
  // row: Rasterise cuts it off.
  if (naturalSize.x >= naturalSize.y)
    w = std::min(w, std::max(1, size));
  else
    h = std::min(h, std::max(1, size));
  return {w, h};
}

// The stream reads the string in place, so `svg` must stay alive and unchanged until the load is
// done. On success the surface is RGBA32 and no larger than RasterSize; Orient, Turn and the
// whitening in Texture count on those 4-byte pixels.
SurfacePtr SpriteCache::Rasterise(const std::string& svg, Vec2 naturalSize, int size, std::string& error) {
  const auto [w, h] = RequestedSize(naturalSize, size);
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!s) {
    error = IMG_GetError();
    return nullptr;
  }
  const TextureSize want = RasterSize(naturalSize, size);
  if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->w > want.width || s->h > want.height) {
    SurfacePtr c(SDL_CreateRGBSurfaceWithFormat(0, std::min(s->w, want.width), std::min(s->h, want.height),
                                                32, SDL_PIXELFORMAT_RGBA32));
    if (!c) {
      error = SDL_GetError();
      return nullptr;
    }
    // Copies alpha as it is. With blending on, each colour would be multiplied by its alpha over
    // the empty target, and half-transparent white would turn into grey.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    SDL_Rect part{0, 0, c->w, c->h};
    if (SDL_BlitSurface(s.get(), &part, c.get(), nullptr) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    s = std::move(c);
  }
  return s;
}

// Reads a sprite on the first request and returns the stored one afterwards. A failure is stored
// as a null entry, so later calls do not go back to the file and get a shorter error. The pointer
// stays valid as the map grows, because the map holds the sprite through a unique_ptr.
const Sprite* SpriteCache::Load(std::string_view name, std::string& error) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) {
    if (!it->second)
      error = (dir_ / (std::string(name) + ".svg")).generic_string() + ": failed to load earlier";
    return it->second.get();
  }
  auto sprite = std::make_unique<Sprite>();
  if (!ReadSprite(dir_, name, *sprite, error)) {
    sprites_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  // An oversized sprite is drawn at the largest size instead: at full size every frame would
  // rasterise and rotate a copy of gigabytes.
  if (std::string oversize = OversizeText(*sprite); !oversize.empty()) {
    // Scales both sides by one factor, so the aspect stays: 20000 x 10000 becomes 2048 x 1024.
    // pixelsPerUnit is left alone, so WorldSize shrinks by the same factor.
    sprite->naturalSize_ *=
        static_cast<float>(kMaxPixels) / std::max(sprite->naturalSize_.x, sprite->naturalSize_.y);
    Log::Warning("{}; drawn at {} x {} px instead", oversize, std::round(sprite->naturalSize_.x),
                 std::round(sprite->naturalSize_.y));
  }
  const Sprite* raw = sprite.get();
  sprites_.emplace(std::string(name), std::move(sprite));
  return raw;
}

// Logs a failure only when this call is the one that tried to load the sprite. Later calls find
// the null entry and return null silently, so a missing sprite does not fill the log every frame.
const Sprite* SpriteCache::Get(std::string_view name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  std::string error;
  const Sprite* s = Load(name, error);
  if (!s) Log::Error("{}", error);
  return s;
}

// The short form for an unturned picture. It rounds the size with Bucket, while the request form
// takes its size as given, apart from the clamp.
SpriteTexture SpriteCache::Texture(const Sprite& sprite, float pixels, bool silhouette) {
  return Texture(sprite, SpriteTextureRequest{Bucket(pixels), silhouette, {}});
}

SpriteTexture SpriteCache::Texture(const Sprite& constSprite, const SpriteTextureRequest& request) {
  // Sprites are only ever handed out by this cache, which owns them mutably.
  Sprite& sprite = const_cast<Sprite&>(constSprite);
  const int size = std::clamp(request.size, 1, kMaxPixels);
  const bool silhouette = request.silhouette;
  const SpriteOrientation o{static_cast<uint8_t>(request.orientation.quarterTurns & 3),
                            request.orientation.mirror};
  const uint16_t turnSteps = static_cast<uint16_t>(request.turnSteps % kTurnSteps);
  // All six fields must match. Modulation only keeps entries apart, as the pixels made below do
  // not depend on it. Failed entries match too and return id 0, which is what stops a retry on
  // each frame. Renewing lastUsed protects the texture from MakeRoom.
  for (Sprite::Texture& t : sprite.textures_)
    if (t.size == size && t.silhouette == silhouette && t.quarterTurns == o.quarterTurns &&
        t.mirror == o.mirror && t.turnSteps == turnSteps && t.modulation == request.modulation) {
      t.lastUsed = frame_;
      return {t.id, t.width, t.height};
    }

  // The values are given by position and must follow the field order of Sprite::Texture. The id
  // and sizes stay 0 unless the upload succeeds.
  Sprite::Texture entry{size, silhouette, o.quarterTurns, o.mirror, turnSteps, request.modulation, 0,
                        0,    0,          frame_};
  std::string error;
  rasterisations_++;
  const TextureSize planned = RasterSize(sprite.naturalSize_, size);
  const TextureSize kept =
      turnSteps ? TurnedSize(planned, static_cast<float>(turnSteps) * kTurnStep) : planned;
  // Room is made for the turned box, as that is what gets uploaded. The quarter turns can be left
  // out of the sum: they only swap the two sides, which leaves the byte count the same.
  MakeRoom(static_cast<size_t>(kept.width) * static_cast<size_t>(kept.height) * 4);
  SurfacePtr surface;
  if (backend_.DrawsPixels()) {
    surface = Rasterise(sprite.svg_, sprite.naturalSize_, size, error);
  } else {
    // A headless run needs the texture's size only: a surface header without pixels.
    surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(nullptr, planned.width, planned.height, 32, 0,
                                                     SDL_PIXELFORMAT_RGBA32));
    if (!surface) error = SDL_GetError();
  }
  // The quarter turns and the mirror come before the fine turn, since Turn would otherwise hand on
  // an already enlarged box. Each step takes the old surface and replaces it only after returning;
  // a failure leaves null, and the following steps are skipped.
  if (surface && !(o == SpriteOrientation{})) surface = Orient(surface.get(), o, error);
  if (surface && turnSteps != 0)
    surface = Turn(surface.get(), static_cast<float>(turnSteps) * kTurnStep, error);
  if (surface) {
    // Only the colour bytes become 255. Alpha is kept, so the white picture has the same outline
    // and soft edges as the sprite.
    if (silhouette && surface->pixels) {
      SDL_LockSurface(surface.get());
      auto* row = static_cast<uint8_t*>(surface->pixels);
      for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        for (int x = 0; x < surface->w; ++x)
          row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;  // RGBA32: alpha last
      SDL_UnlockSurface(surface.get());
    }
    entry.id = backend_.CreateTexture(surface.get(), error);
    // The totals grow only for a texture that exists, with the surface's real size, and Evict
    // later subtracts the same product.
    if (entry.id) {
      entry.width = surface->w;
      entry.height = surface->h;
      textureCount_++;
      textureBytes_ += static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
    } else if (!sprite.reportedRasterError_) {
      sprite.reportedRasterError_ = true;
      Log::Error("{}: cannot make a {} px texture: {}", sprite.path_, size, error);
    }
  } else if (!sprite.reportedRasterError_) {
    sprite.reportedRasterError_ = true;
    Log::Error("{}: cannot be parsed: {}", sprite.path_, error);
  }
  // A failed entry is stored as well, with id 0, so the same request finds it next time. Errors
  // are logged once per sprite, whatever sizes fail afterwards.
  sprite.textures_.push_back(entry);
  return {entry.id, entry.width, entry.height};
}

// Appends to `errors` without clearing it and returns true only if this call added nothing. A bad
// sprite does not stop the run, so one pass reports the problems of all files it could list.
bool ValidateAllSprites(const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  const std::filesystem::path dir = assetsDir / "sprites";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    errors.push_back(dir.generic_string() + ": folder not found");
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::end(it); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) errors.push_back(dir.generic_string() + ": cannot be listed: " + ec.message());
  // Directory order differs between systems; sorting makes the errors come out in the same order
  // each time.
  std::sort(files.begin(), files.end());

  constexpr int kCheckSize = 64;
  for (const auto& f : files) {
    std::string ext = f.extension().string();
    // The name is the path below the sprites folder without its extension, as callers of the cache
    // write it: sprites/enemies/drone.svg becomes "enemies/drone".
    std::filesystem::path rel = std::filesystem::relative(f, dir, ec);
    rel.replace_extension();
    std::string name = rel.generic_string();
    if (ext == ".json") {
      std::filesystem::path svg = f;
      svg.replace_extension(".svg");
      if (!std::filesystem::exists(svg, ec))
        errors.push_back(f.generic_string() + ": sprite metadata without a sprite (" +
                         svg.filename().string() + " is missing)");
      continue;
    }
    if (ext != ".svg") continue;
    Sprite sprite;
    std::string error;
    if (!SpriteCache::ReadSprite(dir, name, sprite, error)) {
      errors.push_back(error);
      continue;
    }
    // Stricter than Load, which shrinks such a sprite and only logs a warning; here it counts as
    // an error and is not rasterised.
    if (std::string oversize = OversizeText(sprite); !oversize.empty()) {
      errors.push_back(oversize + "; scale its drawing down");
      continue;
    }
    SurfacePtr s = SpriteCache::Rasterise(sprite.SvgText(), sprite.NaturalSize(), kCheckSize, error);
    if (!s) {
      errors.push_back(sprite.Path() + ": cannot be parsed: " + error);
      continue;
    }
    // Looks for one pixel whose alpha, the fourth byte, is not 0. This finds drawings that parse
    // well but leave the picture empty, for example with all shapes outside the viewBox.
    bool visible = false;
    SDL_LockSurface(s.get());
    const auto* row = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h && !visible; ++y, row += s->pitch)
      for (int x = 0; x < s->w; ++x)
        if (row[x * 4 + 3] != 0) {
          visible = true;
          break;
        }
    SDL_UnlockSurface(s.get());
    if (!visible)
      errors.push_back(sprite.Path() + ": draws nothing (no visible shape at " + std::to_string(kCheckSize) +
                       " px)");
  }
  return errors.size() == before;
}

}  // namespace engine
