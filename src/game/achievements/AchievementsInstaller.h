#pragma once
// Application installer of the achievements, installed after GameSettingsInstaller and before
// HighscoreInstaller (the high-score service reads the counts). Binds the models, the signal
// handler, the pop-up holder and the controller, and wires the signals that feed the counts:
// CargoRemovedSignal straight to LoseFirstCargo, the rainbow and end-of-level signals to the handler.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/di/Installer.h"
#include "game/achievements/AchievementsControllerSettings.h"

namespace game {

class AchievementsView;

class AchievementsInstaller : public engine::Installer {
public:
  static constexpr const char* kSettingsFile = "settings/Achievements.json";  // under the assets folder

  // Reads the models; on a problem returns false with `error` naming the file and the field.
  static bool Load(const std::filesystem::path& assetsDir, AchievementsControllerSettings& out,
                   std::string& error);

  void InstallBindings(engine::DiContainer& container) override;

  AchievementsControllerSettings achievementsSettings;
  AchievementsView* achievementsView = nullptr;  // the persistent pop-up; none in headless tests
};

}  // namespace game
