#pragma once
// Where the player's data lives: the folder given on the command line (--data-dir) or, without one,
// the platform's per-user folder for the game. The engine's storage module does not link SDL, so
// the platform folder arrives through `defaultProvider` (the program passes
// SDL_GetPrefPath("Velto", "Nebula Ferry"), which creates the folder and returns it with a trailing
// separator, or an empty string on failure).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class DataPaths {
 public:
  // Returns the data folder as an absolute path, creating it (and its parents) when missing.
  // The provider is only called when there is no override. Throws std::runtime_error naming the
  // folder when it cannot be created or is not a folder, or when no folder is known at all.
  static std::filesystem::path Resolve(const std::optional<std::string>& dataDirOverride,
                                       const std::function<std::string()>& defaultProvider);

  // The device store inside a data folder.
  static std::filesystem::path StoreFile(const std::filesystem::path& dataDir);
};

}  // namespace engine
