/*
 * On start, checks whether a level is already current and, if none is, has LevelController start
 * the one this scene stands for. The candy flag is tried first, then the intro scene's name, then
 * a number in the scene name. When no number can be read, an error is logged and nothing starts.
 */
#include "game/core/LevelDebugger.h"

#include <charconv>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/Scene.h"
#include "game/core/LevelController.h"

namespace game {

void LevelDebugger::Describe(engine::TypeBuilder<LevelDebugger>& t) {
  t.Field("levelSettings", &LevelDebugger::levelSettings).Field("isCandyLevel", &LevelDebugger::isCandyLevel);
}

void LevelDebugger::Inject(engine::Injector& in) { in.Get(levelController_); }

void LevelDebugger::Start() {
  if (levelController_ == nullptr) {
    engine::Log::Error("LevelDebugger on {} was not injected; its scene needs a container", GetGameObject()->Path());
    return;
  }
  // The start operations set the index before they request the load, so a level scene loaded
  // through them, even after a debug start, ends here and does not start its level again.
  if (levelController_->CurrentLevelIndex() != -1) {
    const LevelSettings* current = levelController_->CurrentLevel();
    engine::Log::Info("--- REGULAR LEVEL --- :{}", current != nullptr ? current->Name() : std::string());
    return;
  }
  engine::Log::Info("--- DEBUG LEVEL ----");
  if (isCandyLevel) {
    levelController_->StartCandyLevel();
    return;
  }
  engine::Scene* scene = GetGameObject()->GetScene();
  const std::string sceneName = scene != nullptr ? scene->Name() : std::string();
  // The intro level's scene name carries no index; it is started as the intro level.
  if (sceneName == "IntroLevel") {
    levelController_->StartIntroLevel();
    return;
  }
  size_t dash = sceneName.find('-');
  int index = -1;
  bool parsed = false;
  if (dash != std::string::npos) {
    const char* first = sceneName.data() + dash + 1;
    const char* last = sceneName.data() + sceneName.size();
    // Parsing stops at the first character that is not part of the number: "Level-12b" gives 12,
    // while "Level-" or a number too large for int fails. "Level--3" parses as -3, which
    // StartLevel then refuses.
    auto [end, ec] = std::from_chars(first, last, index);
    parsed = ec == std::errc() && end != first;
  }
  if (!parsed) {
    engine::Log::Error("LevelDebugger cannot tell the level of scene \"{}\": its name needs a number after the first \"-\"",
                       sceneName);
    return;
  }
  // The number is used as the zero-based index without any shift, so "Level-3" starts index 3.
  levelController_->StartLevel(index);
}

}  // namespace game
