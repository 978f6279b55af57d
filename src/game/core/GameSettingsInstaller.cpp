/*
 * Turns the settings file and the level files it names into one checked record, hands its parts to
 * the container and prints price and income totals from it. Load reads the fields, resolves the
 * level handles and then runs Validate on the result. Problems gather as lines of one string,
 * where empty means success, so one run can report many faults. A record leaves Load only when
 * that string is empty, which is why InstallBindings binds without checks of its own.
 */
#include "game/core/GameSettingsInstaller.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/levels/LevelExpander.h"
#include "game/levels/LevelSceneBuilder.h"

namespace game {

namespace {

// Puts the newline before a line and not after it, so "a" then "b" gives two lines with no
// trailing break, and an empty string still means no problem.
void AddProblem(std::string& problems, const std::string& line) {
  if (!problems.empty()) problems += '\n';
  problems += line;
}

// A table may be longer than maxUpgrade but not shorter: with maxUpgrade 3, two prices are
// reported and five pass. The sign check covers the whole price table, so a negative fifth price
// is still reported.
void ValidateUpgrade(const UpgradableItemSettings& item, const std::string& where, std::string& problems) {
  if (item.maxUpgrade < 0) {
    AddProblem(problems, where + ".maxUpgrade: must be 0 or more, is " + std::to_string(item.maxUpgrade));
    return;
  }
  // Reached only with maxUpgrade at 0 or more; a negative value cast to size_t would turn huge and
  // make both tables look too short.
  const size_t needed = static_cast<size_t>(item.maxUpgrade);
  if (item.pricesPerUpgrade.size() < needed)
    AddProblem(problems, where + ".pricesPerUpgrade: needs " + std::to_string(needed) +
                             " prices (one per upgrade up to maxUpgrade), has " +
                             std::to_string(item.pricesPerUpgrade.size()));
  if (item.nextUpgradeText.size() < needed)
    AddProblem(problems, where + ".nextUpgradeText: needs " + std::to_string(needed) +
                             " texts (one per upgrade up to maxUpgrade), has " +
                             std::to_string(item.nextUpgradeText.size()));
  for (size_t i = 0; i < item.pricesPerUpgrade.size(); ++i)
    if (item.pricesPerUpgrade[i] < 0)
      AddProblem(problems,
                 where + ".pricesPerUpgrade[" + std::to_string(i) + "]: a price cannot be negative");
}

void ValidateLevel(const LevelSettingsHandle& level, const std::string& where, std::string& problems) {
  if (level.Empty())
    AddProblem(problems, where + ": names no level asset");
  else if (level.Get() == nullptr)
    AddProblem(problems, where + ": level asset \"" + level.Name() + "\" is not loaded");
}

// Sum of the prices of upgrades 0 to maxUpgrade - 1.
long long TotalPrice(const UpgradableItemSettings& item) {
  long long sum = 0;
  // Bounded by both the table and maxUpgrade: prices 10, 20, 30, 40 with maxUpgrade 3 sum to 60.
  // The max with 0 comes before the cast, so a negative maxUpgrade gives an empty sum.
  const size_t n = std::min(item.pricesPerUpgrade.size(), static_cast<size_t>(std::max(item.maxUpgrade, 0)));
  for (size_t i = 0; i < n; ++i) sum += item.pricesPerUpgrade[i];
  return sum;
}

}  // namespace

void GameSettingsInstaller::PlayerSettings::Describe(engine::TypeBuilder<PlayerSettings>& t) {
  t.Field("BaseSettings", &PlayerSettings::BaseSettings)
      .Field("ShieldSettings", &PlayerSettings::ShieldSettings)
      .Field("SupportDroneSettings", &PlayerSettings::SupportDroneSettings)
      .Field("GunsSettings", &PlayerSettings::GunsSettings)
      .Field("CargoSettings", &PlayerSettings::CargoSettings);
}

void GameSettingsInstaller::UpgradeSettings::Describe(engine::TypeBuilder<UpgradeSettings>& t) {
  t.Field("MaxSettings", &UpgradeSettings::MaxSettings);
}

void GameSettingsInstaller::IncomeSettings::Describe(engine::TypeBuilder<IncomeSettings>& t) {
  t.Field("CargoCoins", &IncomeSettings::CargoCoins);
}

void GameSettingsInstaller::ComicsSettings::Describe(engine::TypeBuilder<ComicsSettings>& t) {
  t.Field("GameComicsSettings", &ComicsSettings::GameComicsSettings);
}

void GameSettingsInstaller::RainbowsSettings::Describe(engine::TypeBuilder<RainbowsSettings>& t) {
  t.Field("RainbowsControllerSettings", &RainbowsSettings::RainbowsControllerSettings);
}

void GameSettingsInstaller::HighscoreSettings::Describe(engine::TypeBuilder<HighscoreSettings>& t) {
  t.Field("settings", &HighscoreSettings::settings);
}

// Validate spells these names, and those of the nested records, in its messages; a field renamed
// here must be renamed there too, or the reported paths no longer match the settings file.
void GameSettingsInstaller::Describe(engine::TypeBuilder<GameSettingsInstaller>& t) {
  t.Field("playerSettings", &GameSettingsInstaller::playerSettings)
      .Field("upgradesSettings", &GameSettingsInstaller::upgradesSettings)
      .Field("levelSettings", &GameSettingsInstaller::levelSettings)
      .Field("incomeSettings", &GameSettingsInstaller::incomeSettings)
      .Field("comicsSettings", &GameSettingsInstaller::comicsSettings)
      .Field("rainbowsSettings", &GameSettingsInstaller::rainbowsSettings)
      .Field("highscoreSettings", &GameSettingsInstaller::highscoreSettings);
}

std::unique_ptr<GameSettingsInstaller> GameSettingsInstaller::Load(const std::filesystem::path& assetsDir,
                                                                   std::string& error) {
  error.clear();
  const std::string label = engine::AssetDatabase::Label(kSettingsFile);
  nlohmann::json json;
  std::string readError;
  if (!engine::JsonFile::Read(assetsDir / kSettingsFile, json, readError)) {
    error = label + ": " + readError;
    return nullptr;
  }
  auto settings = std::make_unique<GameSettingsInstaller>();
  engine::LoadContext ctx(label, nullptr, nullptr);
  engine::FieldTraits<GameSettingsInstaller>::Load(*settings, json, ctx);
  std::string problems = ctx.JoinedErrors();

  // Each level asset is read once; every handle naming it shares the one object.
  std::map<std::string, std::shared_ptr<const LevelSettings>> loaded;
  // Fills one handle or records why it cannot. Each failure stores a null under the level's name,
  // so a second handle with that name takes the null and the same problem is not reported twice.
  auto resolve = [&](LevelSettingsHandle& handle) {
    // Left unresolved for Validate, which reports a missing name by its field path.
    if (handle.Empty()) return;
    auto it = loaded.find(handle.Name());
    if (it != loaded.end()) {
      handle.Resolve(it->second);
      return;
    }
    // A level with a level file keeps its record there (one source); the others keep theirs in
    // settings/levels/.
    const std::string relative = std::string(kLevelsFolder) + "/" + handle.Name() + ".json";
    const std::string levelFile = LevelSceneBuilder::LevelFile(handle.Name());
    std::error_code ec;
    // The name is tested before the disk is touched, so an invalid name or one with a slash is
    // never looked up as a level file. With the error code overload, a file system error reads as
    // no such file instead of throwing.
    const bool fromLevelFile = engine::AssetDatabase::ValidName(handle.Name()) &&
                               handle.Name().find('/') == std::string::npos &&
                               std::filesystem::is_regular_file(assetsDir / levelFile, ec);
    const std::string levelLabel = engine::AssetDatabase::Label(fromLevelFile ? levelFile : relative);
    if (fromLevelFile && std::filesystem::exists(assetsDir / relative, ec)) {
      AddProblem(problems, engine::AssetDatabase::Label(relative) + ": the level's record is in " +
                               levelLabel + " (a level has one source: delete this file)");
      loaded.emplace(handle.Name(), nullptr);
      return;
    }
    if (!fromLevelFile && !std::filesystem::exists(assetsDir / relative, ec)) {
      AddProblem(problems, levelLabel + ": file not found (the level \"" +
                               engine::EscapeForLog(handle.Name()) + "\" needs a record: its level file " +
                               engine::AssetDatabase::Label(levelFile) + ", or this file)");
      loaded.emplace(handle.Name(), nullptr);
      return;
    }
    nlohmann::json levelJson;
    std::string levelError;
    if (!engine::JsonFile::Read(assetsDir / (fromLevelFile ? levelFile : relative), levelJson, levelError)) {
      AddProblem(problems, levelLabel + ": " + levelError);
      loaded.emplace(handle.Name(), nullptr);
      return;
    }
    auto level = std::make_shared<LevelSettings>();
    std::vector<std::string> recordErrors;
    if (fromLevelFile) {
      LevelExpander::ReadRecord(levelJson, levelLabel, *level, recordErrors);
    } else {
      engine::LoadContext levelCtx(levelLabel, nullptr, nullptr);
      engine::FieldTraits<LevelSettings>::Load(*level, levelJson, levelCtx);
      recordErrors = levelCtx.Errors();
    }
    if (!recordErrors.empty()) {
      for (const std::string& line : recordErrors) AddProblem(problems, line);
      loaded.emplace(handle.Name(), nullptr);
      return;
    }
    // Set after the read, so the handle's name wins over whatever the file holds; the map keeps
    // the record as const, so it is completed before it is shared.
    level->name = handle.Name();
    // The map takes its copy of the pointer first; after the move below, level is null and the map
    // would store that.
    loaded.emplace(handle.Name(), level);
    handle.Resolve(std::move(level));
  };
  for (LevelSettingsHandle& level : settings->levelSettings.levels) resolve(level);
  // A special level that names a standard one gets the record already in the map, so both handles
  // point to one object.
  resolve(settings->levelSettings.candyLevel);
  resolve(settings->levelSettings.introLevel);

  // Rules run only on a record that was read without errors. After a failed level file,
  // ValidateLevel would report the same level again as not loaded.
  if (problems.empty()) {
    std::string rules = settings->Validate();
    if (!rules.empty()) {
      // Rule problems are named by field path inside the settings file.
      std::string prefixed;
      size_t start = 0;
      // Splits the rules at newlines to put the file label before each line. For "a", a newline
      // and "b", size 3, start runs 0, 2, 4: the last line ends at the size, which moves start
      // past it and ends the loop.
      while (start <= rules.size()) {
        size_t end = rules.find('\n', start);
        if (end == std::string::npos) end = rules.size();
        AddProblem(prefixed, label + ": " + rules.substr(start, end - start));
        start = end + 1;
      }
      problems = prefixed;
    }
  }
  if (!problems.empty()) {
    error = problems;
    return nullptr;
  }
  return settings;
}

std::string GameSettingsInstaller::Validate() const {
  std::string problems;
  if (levelSettings.levels.empty())
    AddProblem(problems, "levelSettings.levels: the campaign needs at least one standard level");
  for (size_t i = 0; i < levelSettings.levels.size(); ++i)
    ValidateLevel(levelSettings.levels[i], "levelSettings.levels[" + std::to_string(i) + "]", problems);
  ValidateLevel(levelSettings.candyLevel, "levelSettings.candyLevel", problems);
  ValidateLevel(levelSettings.introLevel, "levelSettings.introLevel", problems);

  const UpgradeControllerSettings& upgrades = upgradesSettings.MaxSettings;
  const std::string u = "upgradesSettings.MaxSettings.";
  ValidateUpgrade(upgrades.weapon, u + "weapon", problems);
  ValidateUpgrade(upgrades.cargos, u + "cargos", problems);
  ValidateUpgrade(upgrades.droid, u + "droid", problems);
  ValidateUpgrade(upgrades.lifePool, u + "lifePool", problems);
  ValidateUpgrade(upgrades.powerupSpawnRate, u + "powerupSpawnRate", problems);
  ValidateUpgrade(upgrades.magnet, u + "magnet", problems);

  // Compares neighbours, so equal thresholds pass: 5, 5, 9 is accepted, while 5, 3, 9 is reported
  // once, at index 1. Lists with fewer than two entries never enter the loop.
  const std::vector<int>& thresholds = comicsSettings.GameComicsSettings.cargosToTriggerPillComics;
  for (size_t i = 1; i < thresholds.size(); ++i)
    if (thresholds[i] < thresholds[i - 1])
      AddProblem(problems, "comicsSettings.GameComicsSettings.cargosToTriggerPillComics[" +
                               std::to_string(i) + "]: the thresholds must be ascending");
  return problems;
}

// Passes the addresses of this object's own fields, so the object must live as long as anything
// that uses the bound settings.
void GameSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<PlayerBaseSettings>().FromInstance(&playerSettings.BaseSettings).IfNotBound();
  container.Bind<ShieldControllerSettings>().FromInstance(&playerSettings.ShieldSettings).IfNotBound();
  container.Bind<SupportDroneGunControllerSettings>()
      .FromInstance(&playerSettings.SupportDroneSettings)
      .IfNotBound();
  container.Bind<PlayerGunControllerSettings>().FromInstance(&playerSettings.GunsSettings).IfNotBound();
  container.Bind<CargoControllerSettings>().FromInstance(&playerSettings.CargoSettings).IfNotBound();
  container.Bind<UpgradeControllerSettings>().FromInstance(&upgradesSettings.MaxSettings).IfNotBound();
  container.Bind<LevelController::Settings>().FromInstance(&levelSettings).IfNotBound();
  container.Bind<LevelFinisherCoinSaverSettings>().FromInstance(&incomeSettings.CargoCoins).IfNotBound();
  container.Bind<ComicsControllerSettings>().FromInstance(&comicsSettings.GameComicsSettings).IfNotBound();
  container.Bind<RainbowControllerSettings>()
      .FromInstance(&rainbowsSettings.RainbowsControllerSettings)
      .IfNotBound();
  container.Bind<HighscoreControllerSettings>().FromInstance(&highscoreSettings.settings).IfNotBound();
}

void GameSettingsInstaller::OutputTotalIncome(std::ostream& out) const {
  long long total = 0;
  // A level listed twice counts twice, and a handle without a record adds nothing.
  for (const LevelSettingsHandle& level : levelSettings.levels)
    if (const LevelSettings* s = level.Get()) total += s->maxCoins;
  out << "Total income: " << total << '\n';
}

void GameSettingsInstaller::OutputTotalCost(std::ostream& out) const {
  const UpgradeControllerSettings& u = upgradesSettings.MaxSettings;
  // The array fixes the order of the printed lines. A new upgrade kind needs an entry here and a
  // ValidateUpgrade call in Validate, or the total leaves it out and its tables go unchecked.
  const std::pair<const UpgradableItemSettings*, const char*> kinds[] = {
      {&u.droid, "Droid"},      {&u.lifePool, "Life pool"},
      {&u.weapon, "fire rate"}, {&u.powerupSpawnRate, "Powerup spawn rate"},
      {&u.magnet, "magnet"},    {&u.cargos, "cargos"}};
  long long total = 0;
  for (const auto& [item, label] : kinds) {
    const long long sum = TotalPrice(*item);
    out << "Total " << label << " price: " << sum << '\n';
    total += sum;
  }
  out << "Total " << total << '\n';
}

}  // namespace game
