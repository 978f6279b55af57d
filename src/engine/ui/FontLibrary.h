#pragma once
// The fonts interface text is measured and drawn with. Two faces, regular and bold, read from font
// files found at run time: the paths set here (a setting of the program), else DejaVu Sans from the
// system's fonts-dejavu-core package. Fonts are never part of the repository.
//
// Each face's file is read once and kept in memory; a face is opened per pixel size on first use
// (a handful of sizes in practice) and kept until the library is destroyed. A missing or unreadable
// file is reported once, as an error naming the file and what to do, and text then measures as
// empty and draws nothing.
//
// Process-wide like the fonts on the device: Shared() is the instance the interface uses.
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
  static constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int kMaxPixelSize = 512;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static FontLibrary& Shared();

  // Empty paths mean the defaults. Closes every open font.
  void SetFontFiles(std::string regular, std::string bold);
  const std::string& FontFile(bool bold) const;

  // The face at `pixelSize` (clamped to 1..kMaxPixelSize); nullptr when its file cannot be used.
  TTF_Font* Get(bool bold, int pixelSize);
  // Loads both faces now; false with the first problem in `error`.
  bool Check(std::string& error);

private:
  struct Face {
    std::string path;
    std::vector<char> bytes;
    bool loaded = false, failed = false;
  };
  struct Open {
    bool bold;
    int size;
    TTF_Font* font;
  };
  bool LoadFace(Face& face, std::string& error);
  void CloseAll();

  Face faces_[2];
  std::vector<Open> open_;
  bool ttfReady_ = false;
};

}  // namespace engine
