#pragma once
// A component's sprite, named as in assets/sprites/NAME.svg ("ship", "enemies/drone"). The name is
// the value; the Sprite it names is looked up once per cache and kept, so drawing it every frame
// costs no lookup. Assigning a new name (or a new SpriteRef) looks up again on the next draw. A name
// that cannot be loaded resolves to null once (the cache logs the error) and draws nothing.
#include <cstdint>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflection.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class SpriteRef {
public:
  SpriteRef() = default;
  SpriteRef(std::string name) : name_(std::move(name)) {}  // NOLINT: a name reads as a sprite
  SpriteRef(const char* name) : name_(name) {}              // NOLINT

  const std::string& Name() const { return name_; }
  bool Empty() const { return name_.empty(); }

  const Sprite* Resolve(SpriteCache& cache) const {
    if (cacheId_ != cache.Id()) {
      sprite_ = name_.empty() ? nullptr : cache.Get(name_);
      cacheId_ = cache.Id();
    }
    return sprite_;
  }

  friend bool operator==(const SpriteRef& a, const SpriteRef& b) { return a.name_ == b.name_; }

private:
  std::string name_;
  mutable const Sprite* sprite_ = nullptr;
  mutable uint64_t cacheId_ = 0;  // the cache sprite_ came from; 0 = not looked up
};

// Scenes write a sprite as its name: "ship", "enemies/drone"; null or "" for none.
template <>
struct FieldTraits<SpriteRef> {
  static void Load(SpriteRef& dst, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
      dst = SpriteRef();
      return;
    }
    if (!value.is_string()) {
      ctx.Error("a sprite is its name as a string, like \"ship\" (assets/sprites/ship.svg)");
      return;
    }
    std::string name = value.get<std::string>();
    std::string error;
    if (!name.empty() && !SpriteCache::IsValidName(name, error)) {
      ctx.Error(error);
      return;
    }
    if (!name.empty() && ctx.Assets()) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(ctx.Assets()->Root() / "sprites" / (name + ".svg"), ec)) {
        ctx.Error("unknown sprite {} ({} not found)", LoadContext::Quote(name), AssetDatabase::Label("sprites/" + name + ".svg"));
        return;
      }
    }
    dst = SpriteRef(std::move(name));
  }
  static void Copy(SpriteRef& dst, const SpriteRef& src, CloneContext&) { dst = src; }
};

}  // namespace engine
