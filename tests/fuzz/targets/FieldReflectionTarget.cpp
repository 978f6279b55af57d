#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "engine/assets/FieldTraits.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Log.h"
#include "game/core/GameSettingsInstaller.h"
#include "game/core/LevelSettings.h"

namespace fuzz {

int FieldReflection(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false, true);
  if (json.is_discarded()) return 0;
  // The game settings record reaches every field kind the settings use: numbers with ranges,
  // enums, nested records, arrays, curves, level handles.
  {
    game::GameSettingsInstaller settings;
    engine::LoadContext ctx("assets/settings/GameSettings.json", nullptr, nullptr);
    engine::FieldTraits<game::GameSettingsInstaller>::Load(settings, json, ctx);
  }
  {
    game::LevelSettings level;
    engine::LoadContext ctx("assets/settings/levels/Fuzz.json", nullptr, nullptr);
    engine::FieldTraits<game::LevelSettings>::Load(level, json, ctx);
  }
  return 0;
}

}  // namespace fuzz
