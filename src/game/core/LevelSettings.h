#pragma once
// One level's configuration: the record of its level file (assets/levels/NAME.level.json) or, for a
// level without one, an asset of its own (assets/settings/levels/NAME.json); loaded once
// and shared, so "is this the candy level" is a question of identity (the very object the game
// settings name as candyLevel). The asset's name is the file name without extension.
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct LevelSettings {
  static void Describe(engine::TypeBuilder<LevelSettings>& t);

  int duration = 60;            // s the level lasts before it is won by survival; 5..200
  float coinMultiplier = 1.0f;  // multiplies the passenger fares of this level; 0..10
  bool isBossLevel = false;     // the level has a boss (map marker, boss achievements)
  bool dropsRainbow = false;    // can drop a rainbow once the campaign is done
  int maxCoins = 0;             // coins the level can pay over all its plays together (its contract)
  std::string melody;           // song under assets/music, without extension; "" = the default track
  float melodyOffset = 0.0f;    // s into the melody where playback starts; 0..50

  int Duration() const { return duration; }
  float CoinMultiplier() const { return coinMultiplier; }
  bool IsBossLevel() const { return isBossLevel; }
  bool DropsRainbow() const { return dropsRainbow; }
  int MaxCoins() const { return maxCoins; }
  const std::string& Melody() const { return melody; }
  float MelodyOffset() const { return melodyOffset; }

  // The asset's name ("Level-3"); set by whoever loads the asset, not a field of the file.
  std::string name;
  const std::string& Name() const { return name; }
};

}  // namespace game
