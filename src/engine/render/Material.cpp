/*
 * Holds the fixed materials in one constant table; the accessors and Find hand out references and
 * pointers into it, so comparing addresses is enough to compare materials.
 */
#include "engine/render/Material.h"

#include <array>

namespace engine {

namespace {
// Default, HitFlash and Additive pick entries by position, so reordering this table means updating
// their indices.
constexpr std::array<Material, 3> kMaterials{{
    {"Default", BlendMode::Normal, false},
    {"HitFlash", BlendMode::Normal, true},
    {"Additive", BlendMode::Additive, false},
}};
}  // namespace

const Material& Material::Default() { return kMaterials[0]; }
const Material& Material::HitFlash() { return kMaterials[1]; }
const Material& Material::Additive() { return kMaterials[2]; }

const Material* Material::Find(std::string_view name) {
  for (const Material& m : kMaterials)
    if (m.name == name) return &m;
  return nullptr;
}

std::span<const Material> Material::All() { return kMaterials; }

}  // namespace engine
