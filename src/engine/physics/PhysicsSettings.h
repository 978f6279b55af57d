#pragma once
// Physics settings of the game: the names of the 32 layers and which layer pairs collide, read
// from assets/settings/Physics.json:
//
//   {
//     "layers": {"8": "PlayersObjects", "9": "Enemies"},  // index 0..31 → name; "" unnames a layer
//     "ignore": [["PlayersObjects", "Enemies"]],          // pairs that never touch (names or indices)
//     "queriesHitTriggers": true                          // optional, default true
//   }
//
// The built-in names ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5) are
// there unless the file renames them; every pair collides unless listed under "ignore". Comments
// are allowed. Unknown keys, bad indices, duplicate or unknown names are errors naming the file
// and the entry; nothing is applied from a file with errors.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PhysicsSettings {
public:
  static constexpr int kLayerCount = 32;

  // Built-in names, everything collides, queries hit triggers.
  PhysicsSettings();

  std::array<std::string, kLayerCount> layerNames;
  std::array<uint32_t, kLayerCount> collisionMatrix;  // bit b of row a: layers a and b collide
  bool queriesHitTriggers = true;

  bool Collide(int layerA, int layerB) const;
  void SetCollide(int layerA, int layerB, bool collide);
  // Index of the named layer in this table, or -1.
  int LayerIndex(std::string_view name) const;

  // Parses settings JSON; `fileName` prefixes every error line ("Physics.json: ignore[2]: ...").
  // Errors are collected, one per line.
  static std::optional<PhysicsSettings> Parse(const nlohmann::json& json, std::string_view fileName, std::string& error);
  // Reads and parses the file, then publishes its layer names to engine::Layers. On failure
  // nothing is published and `error` names the file and every bad entry.
  static std::optional<PhysicsSettings> Load(const std::string& path, std::string& error);
  // Makes this table the process-wide layer names (engine::Layers).
  void PublishLayerNames() const;
};

}  // namespace engine
