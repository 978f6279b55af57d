#pragma once
// The process-wide table of the 32 layer names. Scene files name layers ("layer": "Water"); code asks
// for a layer's index by name. Built-in names are "Default" (0), "TransparentFX" (1), "Ignore Raycast"
// (2), "Water" (4) and "UI" (5); the physics settings add the game's own layers at start-up, before
// any scene loads. Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Layers {
public:
  static constexpr int kCount = 32;

  // Index of the named layer, or -1 when no layer has that name (names are case-sensitive).
  static int NameToLayer(std::string_view name);
  // Name of the layer; empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);

  // Names the listed layers (an empty name unnames one); layers not listed keep their names.
  // Indices outside 0..31 are ignored with a warning.
  static void SetNames(const std::vector<std::pair<int, std::string>>& names);
  static void SetName(int layer, std::string name);
  // Back to the built-in names only.
  static void ResetToDefaults();
};

}  // namespace engine
