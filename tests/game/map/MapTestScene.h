#pragma once
// A map scene built in code as Map.json lays it out, inside the headless game world: a camera, the
// map root with its scroll controllers, a straight path up the middle (x = 0, from y = 0 to
// y = kPathLength, the first point kDistanceOffset along it), the level point template with both
// looks, stars, rainbow and contract, the ship and the candy level's button. The world's Input is
// fed each frame as the program's input system does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/GameTestWorld.h"

namespace engine {
class AnimatorSystem;
class NullRenderBackend;
class RenderSystem;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class LevelPointView;
class MapController;
class MapScrollController;
class ShipPathController;
class UnicornLevelButton;
}  // namespace game

namespace maptest {

class InputFeed : public engine::RuntimeSystem {
public:
  explicit InputFeed(engine::Input& input) : input_(input) {}
  void BeginFrame() override;

private:
  engine::Input& input_;
};

class MapWorld {
public:
  static constexpr float kPathLength = 22;
  static constexpr float kDistanceOffset = 2;
  static constexpr float kMinY = -10;
  static constexpr float kStoppingDistance = 0.5f;
  static constexpr float kShipSpeed = 3;

  // `bossLevels` and `rainbowLevels` mark the standard levels' settings before the world starts.
  explicit MapWorld(int levels = 11, std::vector<int> bossLevels = {2, 6, 10},
                    std::vector<int> rainbowLevels = {1, 3});
  ~MapWorld();

  // Starts the application container on the first call (so a test sets the store up before the
  // services read it), loads "Map" and steps one frame, so every Start has run.
  engine::Scene& LoadMap();

  game::MapController* Map();
  game::LevelPointView* Point(int index);
  engine::GameObject* Find(const std::string& path);
  game::MapScrollController* Scroll();
  game::ShipPathController* Ship();
  game::UnicornLevelButton* Unicorn();

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;

private:
  void Build(engine::Scene& scene, std::vector<engine::Component*>& installers);
  std::unique_ptr<InputFeed> feed_;
  std::unique_ptr<engine::NullRenderBackend> backend_;
  std::unique_ptr<engine::RenderSystem> render_;
  std::unique_ptr<engine::AnimatorSystem> animators_;
  bool started_ = false;
};

}  // namespace maptest
