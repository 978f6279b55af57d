#pragma once
// A component's material: one of the named materials (never null; "Default" when unset). Copies
// freely; scenes write it as the material's name.
#include <string_view>

#include "engine/assets/Reflection.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialRef {
public:
  MaterialRef() = default;
  MaterialRef(const Material& m) : material_(&m) {}  // NOLINT: reads naturally as an assignment

  // False (and `out` untouched) for an unknown name.
  static bool FromName(std::string_view name, MaterialRef& out) {
    const Material* m = Material::Find(name);
    if (!m) return false;
    out.material_ = m;
    return true;
  }

  const Material& Get() const { return *material_; }
  const Material* operator->() const { return material_; }
  std::string_view Name() const { return material_->name; }
  friend bool operator==(const MaterialRef& a, const MaterialRef& b) { return a.material_ == b.material_; }

private:
  const Material* material_ = &Material::Default();
};

// Scenes write a material as its name: "Default", "HitFlash", "Additive"; null for Default.
template <>
struct FieldTraits<MaterialRef> {
  static void Load(MaterialRef& dst, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
      dst = MaterialRef();
      return;
    }
    if (!value.is_string() || !MaterialRef::FromName(value.get<std::string>(), dst)) {
      std::string known;
      for (const Material& m : Material::All()) known += (known.empty() ? "" : ", ") + std::string(m.name);
      ctx.Error("unknown material {} (known: {})", value.is_string() ? LoadContext::Quote(value.get<std::string>()) : value.dump(), known);
    }
  }
  static void Copy(MaterialRef& dst, const MaterialRef& src, CloneContext&) { dst = src; }
};

}  // namespace engine
