#pragma once
// Decides how a level ends: won when its time runs out or its boss is destroyed, lost when the ship
// is destroyed. A component of the game scene, bound as itself by the level-end installer.
//
// Lifecycle: at Start the time left is the current level's Duration (whole seconds; without a
// current level, as in a game scene opened on its own, there is no time limit; a bookmark (--wave)
// takes the skipped waves' seconds off it) and it joins the
// ship's OnThisDestroyed and the class-wide boss destruction. Each frame, until the level has
// ended, the frame time is taken off the time left.
//
// The first ending wins: it sets IsFinished, fires LevelFinishedSignal (once per level) and starts
// its sequence, the win or the loss, as a routine of this component. Every later ending event
// (the boss destroyed by shots still in flight after the ship was destroyed, or after the timer
// ran out) is ignored: it would start a second sequence, pay twice and count its stars again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/TypeList.h"

namespace engine {
template <class T>
class TypeBuilder;
class SignalBus;
}  // namespace engine

namespace game {

class LevelController;
struct LevelBookmark;
class LevelLostController;
class LevelWonController;
class Player;

class LevelFinisher : public engine::Component {
public:
  using Interfaces = engine::TypeList<>;

  static void Describe(engine::TypeBuilder<LevelFinisher>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  float TimeToFinish() const { return timeToFinish; }
  bool IsFinished() const { return isFinished; }

  // The three endings; each does nothing once the level has ended.
  void TimeRanOut();
  void BossDestroyed();
  void ShipDestroyed();

private:
  // True for the first ending only.
  bool Finish();

  Player* player = nullptr;
  LevelWonController* levelWonController = nullptr;
  LevelLostController* levelLostController = nullptr;
  LevelController* levelController = nullptr;
  engine::SignalBus* signalBus = nullptr;
  LevelBookmark* bookmark_ = nullptr;  // optional: bound only for a --wave run

  float timeToFinish = 0;  // s of game time left
  bool hasTimeLimit = false;
  bool isFinished = false;
  engine::Subscription shipDestroyed_;
  engine::Subscription bossDestroyed_;
};

}  // namespace game
