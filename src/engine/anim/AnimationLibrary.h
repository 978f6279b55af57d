#pragma once
// The clips (assets/anim/NAME.json) and controllers (assets/anim/NAME.controller.json) of one
// assets folder, loaded on first use and kept for the library's life (clips and controllers never
// move, so animators keep plain pointers while the library lives). A name that failed to load
// keeps its message and is not read again.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimationLibrary {
public:
  // `animDir` is assets/anim.
  explicit AnimationLibrary(std::filesystem::path animDir);

  const std::filesystem::path& Directory() const { return dir_; }

  // nullptr with a message naming the file and the fault.
  const AnimationClip* Clip(std::string_view name, std::string& error);
  const AnimatorController* Controller(std::string_view name, std::string& error);

  // Adds a clip or controller from JSON under `name` (tools, tests); a name taken already is an
  // error.
  const AnimationClip* AddClip(std::string name, const nlohmann::json& doc, std::string& error);
  const AnimatorController* AddController(std::string name, const nlohmann::json& doc, std::string& error);

  static std::string ClipLabel(std::string_view name) { return "assets/anim/" + std::string(name) + ".json"; }
  static std::string ControllerLabel(std::string_view name) {
    return "assets/anim/" + std::string(name) + ".controller.json";
  }

private:
  template <class T>
  struct Entry {
    std::unique_ptr<T> value;  // null: failed
    std::string error;
  };
  std::filesystem::path dir_;
  std::map<std::string, Entry<AnimationClip>, std::less<>> clips_;
  std::map<std::string, Entry<AnimatorController>, std::less<>> controllers_;
};

// The asset check: every clip and controller under assetsDir/anim must load (controllers with the
// clips they name). Appends one message per fault; true when there were none.
bool ValidateAllAnimations(const std::filesystem::path& assetsDir, std::vector<std::string>& errors);

}  // namespace engine
