/*
 * Keeps fuzz inputs on disk under a path made from the target's name and the process id, so
 * fuzzing processes running side by side don't overwrite each other's files. Failing to create the
 * folder throws, while removal errors are ignored.
 */
#include "ScratchFolder.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace fuzz {

ScratchFolder::ScratchFolder(std::string_view name)
    : path_(std::filesystem::temp_directory_path() /
            ("nf-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::Write(std::string_view relative, std::optional<std::string_view> bytes) const {
  const std::filesystem::path file = path_ / std::filesystem::path(std::string(relative));
  std::error_code ec;
  // The folder outlives one input, so a missing part has to delete the file the previous input may
  // have left.
  if (!bytes) {
    std::filesystem::remove(file, ec);
    return;
  }
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

std::pair<std::string_view, std::optional<std::string_view>> ScratchFolder::SplitAtNul(const uint8_t* data,
                                                                                        size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t nul = all.find('\0');
  // A trailing NUL still counts as a second part: "a\0" gives "a" and an empty view, so Write
  // makes an empty file.
  if (nul == std::string_view::npos) return {all, std::nullopt};
  return {all.substr(0, nul), all.substr(nul + 1)};
}

}  // namespace fuzz
