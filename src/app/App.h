#pragma once
// One run of the game: builds the engine (runtime, device store, assets, physics, drawing, sound,
// input), hands it to the game, and runs the frame loop in a window or headless until the game or
// the play script ends it. Exit codes: 0 success, 1 runtime error or failed script step, 2 bad
// arguments or files.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/AppOptions.h"

namespace app {

class App {
public:
  // Bad arguments or unreadable input files: exit code 2.
  struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int Run();

  static std::filesystem::path DataDir(const AppOptions& o);
  static std::filesystem::path StoreFile(const AppOptions& o);
  static std::filesystem::path AssetsDir(const AppOptions& o);
  static int CheckAssets(const AppOptions& o);
  // `expand-level LEVEL`: the level file's scene document on standard output; 2 on errors.
  static int ExpandLevel(const AppOptions& o, const std::string& level);
  static int Report(const AppOptions& o, const std::string& which);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
