/*
 * Maps the fields of a level's file to LevelSettings, with ranges on the numeric ones.
 */
#include "game/core/LevelSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void LevelSettings::Describe(engine::TypeBuilder<LevelSettings>& t) {
  // The asset's name is not listed, since the loader sets it; a new setting needs its own entry
  // here to be read.
  t.Field("duration", &LevelSettings::duration, 5, 200)
      .Field("coinMultiplier", &LevelSettings::coinMultiplier, 0.0f, 10.0f)
      .Field("isBossLevel", &LevelSettings::isBossLevel)
      .Field("dropsRainbow", &LevelSettings::dropsRainbow)
      .Field("maxCoins", &LevelSettings::maxCoins, 0, 100000000)
      .Field("melody", &LevelSettings::melody)
      .Field("melodyOffset", &LevelSettings::melodyOffset, 0.0f, 50.0f);
}

}  // namespace game
