/*
 * Looks up clips and controllers by name, loading each from JSON on the first request and
 * answering later requests from two maps. A failure is stored as an entry with a message and a
 * null value, so it is reported again without touching the disk. Loading a controller goes back
 * through Clip for the clips it names, so these land in the clip map as well.
 * ValidateAllAnimations runs the same lookups over a whole folder with a library of its own.
 */
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"

namespace engine {

namespace {
constexpr std::string_view kControllerSuffix = ".controller.json";
}

AnimationLibrary::AnimationLibrary(std::filesystem::path animDir) : dir_(std::move(animDir)) {}

const AnimationClip* AnimationLibrary::Clip(std::string_view name, std::string& error) {
  if (auto it = clips_.find(name); it != clips_.end()) {
    error = it->second.error;
    return it->second.value.get();
  }
  Entry<AnimationClip> e;
  // An invalid name is cached as a failure too, and no path is built from it.
  if (!AssetDatabase::ValidName(name)) {
    e.error = "\"" + std::string(name) + "\" is not a clip name (a file name under assets/anim, without .json)";
  } else {
    auto clip = std::make_unique<AnimationClip>();
    std::error_code ec;
    std::filesystem::path file = dir_ / (std::string(name) + ".json");
    if (!std::filesystem::exists(file, ec)) e.error = ClipLabel(name) + ": no such clip";
    else if (AnimationClip::Load(file, ClipLabel(name), std::string(name), *clip, e.error)) e.value = std::move(clip);
  }
  error = e.error;
  // The entry owns the object through a unique_ptr, so the returned pointer stays good while later
  // entries are added.
  return clips_.emplace(std::string(name), std::move(e)).first->second.value.get();
}

const AnimatorController* AnimationLibrary::Controller(std::string_view name, std::string& error) {
  if (auto it = controllers_.find(name); it != controllers_.end()) {
    error = it->second.error;
    return it->second.value.get();
  }
  Entry<AnimatorController> e;
  if (!AssetDatabase::ValidName(name)) {
    e.error = "\"" + std::string(name) + "\" is not a controller name (a file under assets/anim, without .controller.json)";
  } else {
    std::filesystem::path file = dir_ / (std::string(name) + std::string(kControllerSuffix));
    std::error_code ec;
    nlohmann::json doc;
    std::string msg;
    if (!std::filesystem::exists(file, ec)) {
      e.error = ControllerLabel(name) + ": no such controller";
    } else if (!JsonFile::Read(file, doc, msg)) {
      e.error = ControllerLabel(name) + ": " + msg;
    } else {
      auto c = std::make_unique<AnimatorController>();
      auto lookup = [this](std::string_view clip, std::string& err) { return Clip(clip, err); };
      if (AnimatorController::FromJson(doc, std::string(name), lookup, *c, msg)) e.value = std::move(c);
      else e.error = ControllerLabel(name) + ": " + msg;
    }
  }
  error = e.error;
  return controllers_.emplace(std::string(name), std::move(e)).first->second.value.get();
}

const AnimationClip* AnimationLibrary::AddClip(std::string name, const nlohmann::json& doc, std::string& error) {
  // Names whose load failed count as taken too, since Clip leaves an entry for them.
  if (clips_.count(name)) {
    error = "a clip named \"" + name + "\" exists already";
    return nullptr;
  }
  auto clip = std::make_unique<AnimationClip>();
  // Unlike a failed load in Clip, a rejected document leaves no entry, so the name can be tried
  // again.
  if (!AnimationClip::FromJson(doc, name, *clip, error)) return nullptr;
  Entry<AnimationClip> e;
  e.value = std::move(clip);
  return clips_.emplace(std::move(name), std::move(e)).first->second.value.get();
}

const AnimatorController* AnimationLibrary::AddController(std::string name, const nlohmann::json& doc,
                                                          std::string& error) {
  if (controllers_.count(name)) {
    error = "a controller named \"" + name + "\" exists already";
    return nullptr;
  }
  auto c = std::make_unique<AnimatorController>();
  // Clips have to be added before the controller that names them: a lookup that fails is cached,
  // and AddClip would then refuse that name.
  auto lookup = [this](std::string_view clip, std::string& err) { return Clip(clip, err); };
  if (!AnimatorController::FromJson(doc, name, lookup, *c, error)) return nullptr;
  Entry<AnimatorController> e;
  e.value = std::move(c);
  return controllers_.emplace(std::move(name), std::move(e)).first->second.value.get();
}

bool ValidateAllAnimations(const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
  const std::filesystem::path dir = assetsDir / "anim";
  std::error_code ec;
  // An assets folder without anim has nothing to check and passes.
  if (!std::filesystem::exists(dir, ec)) return true;
  AnimationLibrary library(dir);
  std::vector<std::string> clips, controllers;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string rel = std::filesystem::relative(it->path(), dir, ec).generic_string();
    // The longer suffix is tested first because controller files end in .json as well. Names keep
    // their subfolder: ui/Panel.controller.json becomes the controller ui/Panel, and ui/Open.json
    // the clip ui/Open.
    if (rel.size() > kControllerSuffix.size() && rel.ends_with(kControllerSuffix))
      controllers.push_back(rel.substr(0, rel.size() - kControllerSuffix.size()));
    else if (rel.ends_with(".json"))
      clips.push_back(rel.substr(0, rel.size() - 5));
  }
  if (ec) errors.push_back("assets/anim: cannot be listed: " + ec.message());
  // Directory iteration has no specified order, so sorting gives the messages a stable one.
  std::sort(clips.begin(), clips.end());
  std::sort(controllers.begin(), controllers.end());
  bool ok = !ec;
  std::string error;
  for (const std::string& c : clips)
    if (!library.Clip(c, error)) {
      errors.push_back(error);
      ok = false;
    }
  // A controller that names a broken clip fails as well, with the clip's cached message inside its
  // own.
  for (const std::string& c : controllers)
    if (!library.Controller(c, error)) {
      errors.push_back(error);
      ok = false;
    }
  return ok;
}

}  // namespace engine
