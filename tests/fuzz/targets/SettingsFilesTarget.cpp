#include <sstream>

#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "game/core/GameSettingsInstaller.h"

namespace fuzz {

// Input: a GameSettings.json, then optionally a NUL and a level file, written as
// settings/levels/Level-0.json (the name the seed settings give their first level). Settings that
// load also give both reports, as `nebula-ferry report` does.
int SettingsFiles(const uint8_t* data, size_t size) {
  static ScratchFolder folder("settings-files");
  engine::Log::SetConsoleEnabled(false);
  auto [settingsText, levelText] = ScratchFolder::SplitAtNul(data, size);
  folder.Write(game::GameSettingsInstaller::kSettingsFile, settingsText);
  folder.Write(std::string(game::GameSettingsInstaller::kLevelsFolder) + "/Level-0.json", levelText);
  std::string error;
  auto settings = game::GameSettingsInstaller::Load(folder.Path(), error);
  if (!settings) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::ostringstream out;
  settings->OutputTotalIncome(out);
  settings->OutputTotalCost(out);
  return 0;
}

}  // namespace fuzz
