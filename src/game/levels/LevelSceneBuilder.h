#pragma once
// The scene builder of the game: a scene with a level file (assets/levels/NAME.level.json) is
// expanded from it (LevelExpander) and built by the engine's loader from the expanded document;
// every other scene is the loader's own file (assets/scenes/NAME.json). A level never has both.
//
//   game::LevelSceneBuilder levels(loader, &bookmark);
//   GameBoot::WireSceneLoading(loader, scenes, app, &levels);
//   scenes.SetExistsCheck([&](std::string_view n) { return levels.Exists(n); });
//
// The format tables (assets/levels/format.json) are read on first use. The builder must outlive
// the SceneManager that uses it; the bookmark, when given, must outlive the builder.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine {
class SceneLoader;
class Scene;
}  // namespace engine

namespace game {

class LevelFormat;
struct LevelBookmark;

class LevelSceneBuilder {
public:
  explicit LevelSceneBuilder(engine::SceneLoader& loader, const LevelBookmark* bookmark = nullptr);
  ~LevelSceneBuilder();
  LevelSceneBuilder(const LevelSceneBuilder&) = delete;
  LevelSceneBuilder& operator=(const LevelSceneBuilder&) = delete;

  // "levels/NAME.level.json" below the assets folder.
  static std::string LevelFile(std::string_view name);
  bool HasLevelFile(std::string_view name) const;
  // A scene file or a level file of that name exists.
  bool Exists(std::string_view name) const;
  // Every level file's name ("Level-1"), sorted.
  std::vector<std::string> LevelNames() const;

  // The SceneBuilder: fills `scene` from its level file or its scene file.
  bool Build(engine::Scene& scene, std::string& error);
  engine::SceneManager::SceneBuilder Builder() {
    return [this](engine::Scene& scene, std::string& error) { return Build(scene, error); };
  }
  // The asset check of one level file: reads, expands and builds it into a throwaway scene without
  // a container; every problem is appended.
  bool Check(std::string_view name,
             std::vector<std::string>& errors);  // The level's scene document (from the bookmark's wave when
                                                 // one is given); false with every problem.
  bool Expand(std::string_view name, const LevelBookmark* bookmark, nlohmann::json& scene,
              std::vector<std::string>& errors);
  // Builds a scene from level-file text labelled `label` (tests, fuzzing), without a container.
  bool BuildFromText(engine::Scene& scene, std::string_view text, const std::string& label,
                     std::vector<std::string>& errors);

  // Resolves --wave for `level`: a wave name, or its number counted from 1. False with a message
  // naming the level's waves.
  bool ResolveBookmark(const std::string& level, const std::string& wave, LevelBookmark& out,
                       std::string& error);

private:
  const LevelFormat& Format(std::vector<std::string>& errors);
  bool ExpandDocument(const nlohmann::json& doc, std::string_view name, const std::string& label,
                      const LevelBookmark* bookmark, nlohmann::json& scene, std::vector<std::string>& errors);

  engine::SceneLoader& loader_;
  const LevelBookmark* bookmark_;
  std::unique_ptr<LevelFormat> format_;
  std::vector<std::string> formatErrors_;
};

}  // namespace game
