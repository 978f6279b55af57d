#pragma once
// The loss screen. While enabled it listens to the loss controller's OnLevelLost; enabling it also
// hides the black curtain. On the loss, a routine of this component, in game time:
//   1. deathText gets one of the twelve loss lines, chosen uniformly at random;
//   2. the screen hides; the curtain shows and plays "Open";
//   3. 0.8 s;
//   4. the screen shows; the curtain plays "Close"; the death counter is set to 0 at once;
//   5. 0.5 s;
//   6. the curtain hides; the death counter counts to the all-time deaths (DeathCounter, which
//      already holds this loss outside the intro level).
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Injector;
class Random;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ActivableObject;
class DeathCounter;
class LevelController;
class LevelLostController;
class ScoreTextUpdater;

class LevelLostView : public engine::Component {
public:
  static constexpr float kCurtainOpenTime = 0.8f;   // s of game time
  static constexpr float kCurtainCloseTime = 0.5f;  // s of game time
  static const std::array<std::string_view, 12> deathTexts;

  static void Describe(engine::TypeBuilder<LevelLostView>& t);
  void Inject(engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

  void Restart();
  // One of deathTexts, uniformly.
  static std::string_view PickDeathText(engine::Random& random);

  // Editor-set.
  engine::Ref<ActivableObject> activableLevelLost;
  engine::Ref<ScoreTextUpdater> deathCountText;
  engine::Ref<engine::Animator> blackScreenAnimator;
  engine::Ref<engine::Text> deathText;

private:
  engine::Task LevelLostAsync();
  void SetCurtainShown(bool shown);

  LevelController* levelController = nullptr;
  LevelLostController* levelLostController = nullptr;
  DeathCounter* deathCounter = nullptr;
  engine::Subscription levelLost_;
};

}  // namespace game
