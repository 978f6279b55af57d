/*
 * Converts colours to 8-bit channels and saves the current frame as a PNG. SaveScreenshot reads
 * the pixels, encodes them fully in memory and only then writes the file, so a failed read or
 * encode never touches the target path.
 */
#include "engine/render/RenderBackend.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/SafeFile.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also catches NaN
  if (v >= 1.0f) return 255;
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

Color8 Color8::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

namespace {

// libpng through SDL_image into memory, so the file can be written whole (see SafeFile).
bool EncodePng(SDL_Surface* surface, std::string& bytes, std::string& error) {
  char* data = nullptr;
  size_t size = 0;
  FILE* memory = open_memstream(&data, &size);
  if (!memory) {
    error = "out of memory";
    return false;
  }
  // SDL_TRUE hands the stream to the RWops, which closes it. If this call fails the stream is
  // still ours, so it is closed by hand, and before the buffer is freed because closing writes to
  // it.
  SDL_RWops* rw = SDL_RWFromFP(memory, SDL_TRUE);
  if (!rw) {
    fclose(memory);
    std::free(data);
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;  // closes the stream, which fixes data/size
  if (ok) bytes.assign(data, size);
  else error = IMG_GetError();
  std::free(data);
  return ok;
}

}  // namespace

bool RenderBackend::SaveScreenshot(const std::string& path, std::string& error, PathOrigin origin) {
  std::string why;
  // Checked before reading or encoding, so a refused path costs no work.
  if (origin == PathOrigin::Untrusted && !SafeFile::CheckConfined(path, why)) {
    error = "cannot write screenshot: " + why;
    return false;
  }
  SurfacePtr pixels;
  std::string png;
  if (!ReadPixels(pixels, why) || !EncodePng(pixels.get(), png, why)) {
    error = "cannot write screenshot " + path + ": " + why;
    return false;
  }
  const bool ok = origin == PathOrigin::Untrusted ? SafeFile::WriteConfined(path, png, why) : SafeFile::Write(path, png, why);
  if (!ok) error = "cannot write screenshot: " + why;
  return ok;
}

}  // namespace engine
