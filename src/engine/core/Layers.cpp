/*
 * Maps layer indices to names and back through one shared table. The table is filled with the
 * built-in names on first use; lookups scan or index it, and later naming overwrites its entries
 * in place.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
  std::array<std::string, Layers::kCount> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> names = DefaultNames();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, index 3 in the default table.
  if (name.empty()) return -1;
  const auto& t = Table();
  // Names need not be unique; the lowest index wins.
  for (int i = 0; i < kCount; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Table()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::Warning("Layer {} does not exist (layers are 0..31); the name \"{}\" is ignored", layer, name);
    return;
  }
  Table()[static_cast<size_t>(layer)] = std::move(name);
}

// Entries apply in order, so the last one for a repeated layer stays.
void Layers::SetNames(const std::vector<std::pair<int, std::string>>& names) {
  for (const auto& [layer, name] : names) SetName(layer, name);
}

void Layers::ResetToDefaults() { Table() = DefaultNames(); }

}  // namespace engine
