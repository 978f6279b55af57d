#pragma once
// A field that names a level asset (assets/settings/levels/NAME.json). In a file it is the asset's
// name ("Level-3"); null or "" names none. Reading the field keeps only the name: the game settings
// loader resolves the handles it holds to shared, loaded assets, and a handle read from a scene
// stays a name. Get() is null until resolved.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/LevelSettings.h"

namespace engine {
class LoadContext;
class CloneContext;
template <class M>
struct FieldTraits;
}  // namespace engine

namespace game {

class LevelSettingsHandle {
public:
  LevelSettingsHandle() = default;
  explicit LevelSettingsHandle(std::string name) : name_(std::move(name)) {}
  // A resolved handle; the name is the asset's.
  explicit LevelSettingsHandle(std::shared_ptr<const LevelSettings> asset)
      : name_(asset ? asset->Name() : std::string()), asset_(std::move(asset)) {}

  const std::string& Name() const { return name_; }
  bool Empty() const { return name_.empty() && !asset_; }
  const LevelSettings* Get() const { return asset_.get(); }
  const std::shared_ptr<const LevelSettings>& Shared() const { return asset_; }
  void Resolve(std::shared_ptr<const LevelSettings> asset) { asset_ = std::move(asset); }

private:
  std::string name_;
  std::shared_ptr<const LevelSettings> asset_;
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::LevelSettingsHandle> {
  static void Load(game::LevelSettingsHandle& dst, const nlohmann::json& value, LoadContext& ctx);
  static void Copy(game::LevelSettingsHandle& dst, const game::LevelSettingsHandle& src, CloneContext&) { dst = src; }
};

}  // namespace engine
