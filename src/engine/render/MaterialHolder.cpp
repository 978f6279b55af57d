/*
 * Exposes both materials as named fields, so scene data can replace the defaults.
 */
#include "engine/render/MaterialHolder.h"

namespace engine {

void MaterialHolder::Describe(TypeBuilder<MaterialHolder>& t) {
  t.Field("targetMaterial", &MaterialHolder::targetMaterial).Field("defaultMaterial", &MaterialHolder::defaultMaterial);
}

}  // namespace engine
