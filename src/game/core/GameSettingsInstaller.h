#pragma once
// The game settings record: one asset (assets/settings/GameSettings.json) holding every tuning
// record of the game, installed into the application container. Each consumer receives its own
// sub-record by injection; every one is bound as an instance only when its type is not bound yet,
// so a container that already holds, say, its own LevelController::Settings keeps it.
//
// The level records that the settings name are read from each level's file
// (assets/levels/NAME.level.json) or, for a level without one, from assets/settings/levels/NAME.json
// (never both); they are loaded once and shared, so identity questions (is this the candy level?) hold.
//
// Lifecycle: loaded once at start-up, owned by the application container, never changed afterwards.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/di/Installer.h"
#include "game/core/CargoControllerSettings.h"
#include "game/core/ComicsControllerSettings.h"
#include "game/core/HighscoreControllerSettings.h"
#include "game/core/LevelController.h"
#include "game/core/LevelFinisherCoinSaverSettings.h"
#include "game/core/PlayerBaseSettings.h"
#include "game/core/PlayerGunControllerSettings.h"
#include "game/core/RainbowControllerSettings.h"
#include "game/core/ShieldControllerSettings.h"
#include "game/core/SupportDroneGunControllerSettings.h"
#include "game/core/UpgradeControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GameSettingsInstaller : public engine::Installer {
public:
  struct PlayerSettings {
    static void Describe(engine::TypeBuilder<PlayerSettings>& t);
    PlayerBaseSettings BaseSettings;
    ShieldControllerSettings ShieldSettings;
    SupportDroneGunControllerSettings SupportDroneSettings;
    PlayerGunControllerSettings GunsSettings;
    CargoControllerSettings CargoSettings;
  };
  struct UpgradeSettings {
    static void Describe(engine::TypeBuilder<UpgradeSettings>& t);
    UpgradeControllerSettings MaxSettings;
  };
  struct IncomeSettings {
    static void Describe(engine::TypeBuilder<IncomeSettings>& t);
    LevelFinisherCoinSaverSettings CargoCoins;
  };
  struct ComicsSettings {
    static void Describe(engine::TypeBuilder<ComicsSettings>& t);
    ComicsControllerSettings GameComicsSettings;
  };
  struct RainbowsSettings {
    static void Describe(engine::TypeBuilder<RainbowsSettings>& t);
    RainbowControllerSettings RainbowsControllerSettings;
  };
  struct HighscoreSettings {
    static void Describe(engine::TypeBuilder<HighscoreSettings>& t);
    HighscoreControllerSettings settings;
  };

  static constexpr const char* kSettingsFile = "settings/GameSettings.json";  // under the assets folder
  static constexpr const char* kLevelsFolder = "settings/levels";             // NAME.json per level

  static void Describe(engine::TypeBuilder<GameSettingsInstaller>& t);

  // Loads the record and the level assets it names from `assetsDir`. On any problem returns null
  // and sets `error` to every problem found, each naming the file and the field.
  static std::unique_ptr<GameSettingsInstaller> Load(const std::filesystem::path& assetsDir, std::string& error);
  // The rules the loader checks beyond single fields: a non-empty level list without gaps, candy
  // and intro levels set, price and text tables at least maxUpgrade long, ascending comic
  // thresholds. Returns "" or the problems, one per line.
  std::string Validate() const;

  // In binding order: the five player records, UpgradeController's, LevelController's,
  // LevelFinisherCoinSaver's, ComicsController's, RainbowController's, HighscoreController's.
  void InstallBindings(engine::DiContainer& container) override;

  // "Total income: {0}": the contracts (maxCoins) of the standard levels summed.
  void OutputTotalIncome(std::ostream& out) const;
  // "Total {label} price: {sum}" for each upgrade kind (droid, life pool, fire rate, power-up spawn
  // rate, magnet, cargos), then "Total " with the sum of all six.
  void OutputTotalCost(std::ostream& out) const;

  PlayerSettings playerSettings;
  UpgradeSettings upgradesSettings;
  LevelController::Settings levelSettings;
  IncomeSettings incomeSettings;
  ComicsSettings comicsSettings;
  RainbowsSettings rainbowsSettings;
  HighscoreSettings highscoreSettings;
};

}  // namespace game
