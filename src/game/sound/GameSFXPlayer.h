#pragma once
// Turns every in-level event into its effect: shots (the power-up shot while a fire-rate power-up
// runs), explosions by the destroyed object's sound type (the candy list in the candy level),
// passengers lost and picked up, coins, the ship's hits, donut hits, the warp of the fly-out (at
// louderVolume), the win and loss (music fade-out; the loss then plays levelLostAudio),
// achievements and the win screen's stars (at 1.5).
//
// A list that is empty, a clip that is missing, a star index outside starsAudio or a sound type
// without a list plays nothing and takes no source.
//
// Lifecycle: a component of the game scene; subscribes when it starts. The two static events
// (space object destroyed, donut damaged) and the achievement event outlive the scene, so it lets go
// of every subscription when destroyed: one unlock is one sound however many levels were played.
#include <map>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/combat/SpaceObjectSoundType.h"

namespace engine {
class Random;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Brenvik::MagneticCoin {
class MagneticCoinsController;
}  // namespace Brenvik::MagneticCoin

namespace game {

class AchievementsController;
class CargoController;
class LevelController;
class LevelFinisherAnimator;
class LevelLostController;
class LevelWonController;
class Player;
class PlayerGunController;
class SoundController;
class SpaceObject;

class GameSFXPlayer : public engine::Component {
public:
  using ClipList = std::vector<engine::AudioClipRef>;
  static constexpr float kStarVolumeScale = 1.5f;
  static void Describe(engine::TypeBuilder<GameSFXPlayer>& t);

  engine::AudioClipRef gunFireAudio;
  engine::AudioClipRef powerUpGunFireAudio;
  engine::AudioClipRef warpAudio;
  engine::AudioClipRef achievementAudio;
  engine::AudioClipRef levelLostAudio;
  engine::AudioClipRef cargoPickedUp;
  engine::AudioClipRef coinCollected;
  ClipList starsAudio;
  ClipList destroyedSmallExplosionAudio;
  ClipList destroyedMediumExplosionAudio;
  ClipList destroyedLargeExplosionAudio;
  ClipList destroyedCandyAudio;
  ClipList damagedDonut;
  float louderVolume = 1.5f;  // 1..3

  void Inject(engine::Injector& in) override;
  void Start() override;
  void OnDestroy() override;

  // The handlers, public so the win screen, the achievements and the donuts can be wired to them
  // and tests can raise them one by one.
  void OnBulletFired();
  void OnSpaceObjectDestroyed(SpaceObject* object);
  void OnDonutDamaged();
  void OnLevelLost();
  void OnLevelWon();
  void OnAchievementUnlocked();
  void OnShowStar(int starIndex);
  bool IsPowerupActivated() const { return isPowerupActivated_; }

  // Wiring without a container (tests); null entries are skipped.
  void SetSoundController(SoundController* sound) { soundController_ = sound; }
  void SetRandom(engine::Random* random) { random_ = random; }

private:
  void Play(const engine::AudioClipRef& clip, float volumeScale = 1.0f);
  void PlayRandom(const ClipList& list);

  SoundController* soundController_ = nullptr;
  PlayerGunController* playerGunController_ = nullptr;
  CargoController* cargoController_ = nullptr;
  Player* player_ = nullptr;
  LevelController* levelController_ = nullptr;
  LevelLostController* levelLostController_ = nullptr;
  LevelWonController* levelWonController_ = nullptr;
  LevelFinisherAnimator* levelFinisherAnimator_ = nullptr;
  Brenvik::MagneticCoin::MagneticCoinsController* magneticCoinsController_ = nullptr;
  AchievementsController* achievementsController_ = nullptr;
  engine::Random* random_ = nullptr;

  std::map<SpaceObjectSoundType, const ClipList*> typeToAudios_;
  bool isPowerupActivated_ = false;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
