/*
 * Settles on one folder for the player's data, cleans up its path, makes sure it exists as a
 * folder, and names the store file inside such a folder.
 */
#include "engine/storage/DataPaths.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path DataPaths::Resolve(const std::optional<std::string>& dataDirOverride,
                            const std::function<std::string()>& defaultProvider) {
  std::string chosen;
  if (dataDirOverride) {
    if (dataDirOverride->empty()) {
      throw std::runtime_error("The data folder given is empty; pass --data-dir with a folder");
    }
    chosen = *dataDirOverride;
  } else {
    // Calling an empty std::function would throw bad_function_call, so a missing provider ends in
    // the same error as one returning an empty string.
    if (defaultProvider) chosen = defaultProvider();
    if (chosen.empty()) {
      throw std::runtime_error(
          "No folder for the player's data could be found on this system; pass --data-dir DIR");
    }
  }

  std::error_code ec;
  fs::path dir = fs::absolute(fs::path(chosen), ec);
  if (ec) dir = fs::path(chosen);
  dir = dir.lexically_normal();
  // A trailing separator leaves an empty filename: "/home/a/data/" becomes "/home/a/data", while
  // the root "/" stays whole.
  if (!dir.has_filename() && dir.has_parent_path() && dir != dir.root_path())
    dir = dir.parent_path();

  fs::create_directories(dir, ec);
  if (ec) {
    throw std::runtime_error(
        fmt::format("Could not create the data folder {}: {}", dir.string(), ec.message()));
  }
  if (!fs::is_directory(dir, ec)) {
    throw std::runtime_error(
        fmt::format("The data folder {} exists but is not a folder", dir.string()));
  }
  return dir;
}

fs::path DataPaths::StoreFile(const fs::path& dataDir) { return dataDir / "store.db"; }

}  // namespace engine
