/*
 * Loads a whole asset file into a string while keeping it within kMaxBytes. Read first runs
 * CheckSize, which refuses by the size on disk, then opens the file and counts the bytes it really
 * got. The caller's string is replaced only at the very end, so a failed Read leaves it as it was.
 */
#include "engine/assets/AssetFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace engine {

bool AssetFile::CheckSize(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot be read: " + ec.message();
    return false;
  }
  if (size > kMaxBytes) {
    error = fmt::format("the file is {:.1f} MiB; an asset or script file may be at most {} MiB",
                        static_cast<double>(size) / (1 << 20), kMaxBytes >> 20);
    return false;
  }
  return true;
}

bool AssetFile::Read(const std::filesystem::path& file, std::string& out, std::string& error) {
  if (!CheckSize(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened for reading";
    return false;
  }
  // Reads at most one byte past the limit, so a file that grew after the check is still refused.
  std::error_code ec;
  const std::uintmax_t expected = std::filesystem::file_size(file, ec);
  // A 10-byte file gets an 11-byte buffer; a capped or unknown size gets 4194305 bytes, so filling
  // it proves the limit is passed.
  std::string bytes(static_cast<size_t>(ec ? kMaxBytes : std::min(expected, kMaxBytes)) + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Reaching the end early sets eof and fail, not bad.
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kMaxBytes) {
    error = fmt::format("the file is more than {} MiB; an asset or script file may be at most {} MiB", kMaxBytes >> 20,
                        kMaxBytes >> 20);
    return false;
  }
  out = std::move(bytes);
  return true;
}

}  // namespace engine
