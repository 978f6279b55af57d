#pragma once
// Reading an asset or play-script file whole, after checking its size: the one place that says how
// large such a file may be. Real files are a few tens of kilobytes; the limit is far above that and
// exists so that a damaged or hostile file is refused before any parser builds it in memory (a
// 50 MB scene would otherwise take close to a gigabyte before it was found wrong).
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class AssetFile {
public:
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{4} << 20;  // 4 MiB

  // The file's bytes. On failure false with a message that does not name the file (callers
  // prefix it): "file not found", "cannot be opened for reading", or "the file is 50.0 MiB; an asset or
  // script file may be at most 4 MiB".
  static bool Read(const std::filesystem::path& file, std::string& out, std::string& error);
  // The size check alone, for readers that stream the file themselves.
  static bool CheckSize(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
