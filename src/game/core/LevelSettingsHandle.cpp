/*
 * Reads a level asset field from JSON into a handle that holds only a name. Null and "" clear the
 * handle, while a value of the wrong type or a malformed name is reported and leaves the old
 * handle in place.
 */
#include "game/core/LevelSettingsHandle.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflection.h"

namespace engine {

void FieldTraits<game::LevelSettingsHandle>::Load(game::LevelSettingsHandle& dst, const nlohmann::json& value,
                                                 LoadContext& ctx) {
  if (value.is_null()) {
    dst = game::LevelSettingsHandle();
    return;
  }
  if (!value.is_string()) {
    ctx.Error("expected the name of a level asset (a string, or null for none), got {}", value.type_name());
    return;
  }
  // get_ref throws on a value that is not a string, so the type check has to come first.
  const std::string& name = value.get_ref<const std::string&>();
  if (name.empty()) {
    dst = game::LevelSettingsHandle();
    return;
  }
  if (!AssetDatabase::ValidName(name)) {
    ctx.Error("{} is not a level asset name (a file name under assets/settings/levels, without \".json\")",
              LoadContext::Quote(name));
    return;
  }
  // Replaces the whole handle, so an asset resolved earlier is dropped along with the old name.
  dst = game::LevelSettingsHandle(name);
}

}  // namespace engine
