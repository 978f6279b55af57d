#include "engine/render/RenderBackend.h"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also catches NaN
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

Color8 Color8::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool RenderBackend::SaveScreenshot(const std::string& path, std::string& error) {
  SurfacePtr pixels;
  if (!ReadPixels(pixels, error)) {
    error = "cannot write screenshot " + path + ": " + error;
    return false;
  }
  std::filesystem::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot write screenshot " + path + ": cannot create its folder: " + ec.message();
      return false;
    }
  }
  if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
    error = "cannot write screenshot " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
