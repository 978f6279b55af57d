#pragma once
// A folder of one fuzz target's own under the system temp folder, for the loaders that read files:
// each input is written there as the file the loader expects, so the fuzzer reaches the same
// reading code the game runs (size check, comments, error messages that name the file). Made when
// constructed, removed with everything in it when destroyed (targets keep it in a static).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace fuzz {

class ScratchFolder {
public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` to Path()/relative, making the folders above it; none: removes the file.
  void Write(std::string_view relative, std::optional<std::string_view> bytes) const;

  // Inputs that feed two files put a NUL byte between them: the first file's bytes, and the second's
  // when there is a NUL (a seed corpus file reads "first\0second").
  static std::pair<std::string_view, std::optional<std::string_view>> SplitAtNul(const uint8_t* data, size_t size);

private:
  std::filesystem::path path_;
};

}  // namespace fuzz
