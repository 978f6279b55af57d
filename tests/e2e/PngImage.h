#pragma once
// Reads the PNG files the program writes for screenshots (8-bit RGB or RGBA, not interlaced) into
// plain RGB pixels, with its own small inflate so the end-to-end tests need no image library.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class PngImage {
public:
  struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // Every channel within `tolerance` of the other colour's.
    bool Near(Rgb o, int tolerance) const;
  };

  // False with `error` for a file that is not such a PNG.
  bool Load(const std::filesystem::path& file, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;

  // Inflates a raw DEFLATE stream (exposed for tests); false on a malformed stream.
  static bool Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgb_;
};

std::string ToString(PngImage::Rgb c);

}  // namespace e2e
