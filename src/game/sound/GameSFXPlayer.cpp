/*
 * Connects the level's event sources to the sound effects and the music. Inject collects the
 * sources, and Start fills the table from sound type to clip list and subscribes to each source it
 * was given. Effects end in Play, directly or through PlayRandom, while the win only fades the
 * music. The power-up flag is set and cleared by the gun controller's events and read when a shot
 * is fired.
 */
#include "game/sound/GameSFXPlayer.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "game/achievements/AchievementsController.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerGunController.h"
#include "game/combat/SpaceObject.h"
#include "game/core/LevelController.h"
#include "game/economy/LevelFinisherAnimator.h"
#include "game/economy/LevelLostController.h"
#include "game/economy/LevelWonController.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/passengers/CargoController.h"
#include "game/sound/MusicController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"

namespace game {

void GameSFXPlayer::Describe(engine::TypeBuilder<GameSFXPlayer>& t) {
  t.Field("gunFireAudio", &GameSFXPlayer::gunFireAudio)
      .Field("powerUpGunFireAudio", &GameSFXPlayer::powerUpGunFireAudio)
      .Field("warpAudio", &GameSFXPlayer::warpAudio)
      .Field("achievementAudio", &GameSFXPlayer::achievementAudio)
      .Field("levelLostAudio", &GameSFXPlayer::levelLostAudio)
      .Field("cargoPickedUp", &GameSFXPlayer::cargoPickedUp)
      .Field("coinCollected", &GameSFXPlayer::coinCollected)
      .Field("starsAudio", &GameSFXPlayer::starsAudio)
      .Field("destroyedSmallExplosionAudio", &GameSFXPlayer::destroyedSmallExplosionAudio)
      .Field("destroyedMediumExplosionAudio", &GameSFXPlayer::destroyedMediumExplosionAudio)
      .Field("destroyedLargeExplosionAudio", &GameSFXPlayer::destroyedLargeExplosionAudio)
      .Field("destroyedCandyAudio", &GameSFXPlayer::destroyedCandyAudio)
      .Field("damagedDonut", &GameSFXPlayer::damagedDonut)
      .Field("louderVolume", &GameSFXPlayer::louderVolume, 1.0f, 3.0f);
}

void GameSFXPlayer::Inject(engine::Injector& in) {
  // Each source is optional, so a scene may lack some of them; the pointers start as null and are
  // tested before use.
  in.TryGet(soundController_);
  in.TryGet(playerGunController_);
  in.TryGet(cargoController_);
  in.TryGet(player_);
  in.TryGet(levelController_);
  in.TryGet(levelLostController_);
  in.TryGet(levelWonController_);
  in.TryGet(levelFinisherAnimator_);
  in.TryGet(magneticCoinsController_);
  in.TryGet(achievementsController_);
}

void GameSFXPlayer::Start() {
  // The table points at this component's own lists instead of copying them, so a later change to a
  // list takes effect at the next explosion.
  typeToAudios_[SpaceObjectSoundType::SmallExplosion] = &destroyedSmallExplosionAudio;
  typeToAudios_[SpaceObjectSoundType::MediumExplosion] = &destroyedMediumExplosionAudio;
  typeToAudios_[SpaceObjectSoundType::LargeExplosion] = &destroyedLargeExplosionAudio;

  // Keeps each subscription alive, since an event stops calling its handler once the subscription
  // is dropped.
  auto keep = [this](engine::Subscription s) { subscriptions_.push_back(std::move(s)); };
  if (playerGunController_ != nullptr) {
    keep(playerGunController_->OnBulletFired.Subscribe([this] { OnBulletFired(); }));
    keep(playerGunController_->PowerupActivated.Subscribe([this] { isPowerupActivated_ = true; }));
    keep(playerGunController_->PowerupDeactivated.Subscribe([this] { isPowerupActivated_ = false; }));
  }
  // This event is static and belongs to no single object, so there is no source to test for null.
  keep(SpaceObject::OnSpaceObjectDestroyed.Subscribe([this](SpaceObject* o) { OnSpaceObjectDestroyed(o); }));
  if (cargoController_ != nullptr) {
    // Removed passengers share the medium explosion list, and the ship's hits below share the
    // small one, so editing those lists changes these sounds as well.
    keep(cargoController_->OnCargoRemoved.Subscribe([this] { PlayRandom(destroyedMediumExplosionAudio); }));
    keep(cargoController_->OnCargoAdded.Subscribe([this](Cargo*) { Play(cargoPickedUp); }));
  }
  if (magneticCoinsController_ != nullptr)
    keep(magneticCoinsController_->OnCoinCollected.Subscribe([this] { Play(coinCollected); }));
  if (player_ != nullptr)
    keep(player_->OnDamaged.Subscribe([this] { PlayRandom(destroyedSmallExplosionAudio); }));
  if (levelFinisherAnimator_ != nullptr)
    keep(levelFinisherAnimator_->OnWarp.Subscribe([this] { Play(warpAudio, louderVolume); }));
  if (levelWonController_ != nullptr)
    keep(levelWonController_->OnLevelWon.Subscribe([this] { OnLevelWon(); }));
  if (achievementsController_ != nullptr)
    keep(achievementsController_->OnAchievementUnlocked.Subscribe(
        [this](AchievementType) { OnAchievementUnlocked(); }));
  if (levelLostController_ != nullptr)
    keep(levelLostController_->OnLevelLost.Subscribe([this] { OnLevelLost(); }));
}

// The handlers capture a bare this, so they have to be disconnected before the component goes
// away.
void GameSFXPlayer::OnDestroy() { subscriptions_.clear(); }

void GameSFXPlayer::OnBulletFired() { Play(isPowerupActivated_ ? powerUpGunFireAudio : gunFireAudio); }

void GameSFXPlayer::OnSpaceObjectDestroyed(SpaceObject* object) {
  // Tested before the object is looked at, so in the candy level the sound type plays no part and
  // even a null object gives a candy sound.
  if (levelController_ != nullptr && levelController_->IsCandyLevel()) {
    PlayRandom(destroyedCandyAudio);
    return;
  }
  if (object == nullptr) return;
  // Uses find because operator[] would add an empty entry for a sound type that has no list.
  auto it = typeToAudios_.find(object->SoundType());
  if (it != typeToAudios_.end() && it->second != nullptr) PlayRandom(*it->second);
}

void GameSFXPlayer::OnDonutDamaged() { PlayRandom(damagedDonut); }

void GameSFXPlayer::OnLevelWon() {
  // Without a sound or music controller the fade is skipped; on a loss, the effect is still
  // attempted afterwards.
  if (MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr)
    music->FadeOut();
}

void GameSFXPlayer::OnLevelLost() {
  if (MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr)
    music->FadeOut();
  Play(levelLostAudio);
}

void GameSFXPlayer::OnAchievementUnlocked() { Play(achievementAudio); }

void GameSFXPlayer::OnShowStar(int starIndex) {
  // With three clips, indices 0 to 2 play and 3 is ignored.
  if (starIndex < 0 || static_cast<size_t>(starIndex) >= starsAudio.size()) return;
  Play(starsAudio[static_cast<size_t>(starIndex)], kStarVolumeScale);
}

void GameSFXPlayer::Play(const engine::AudioClipRef& clip, float volumeScale) {
  // Looked up for each sound and not stored, so the current controller is used every time.
  SFXController* sfx = soundController_ ? soundController_->GetSFXController() : nullptr;
  if (sfx != nullptr && clip) sfx->PlaySound(clip, volumeScale);
}

void GameSFXPlayer::PlayRandom(const ClipList& list) {
  // Both early returns come before the draw, so an event that cannot sound uses up no random
  // number.
  if (list.empty()) return;
  SFXController* sfx = soundController_ ? soundController_->GetSFXController() : nullptr;
  if (sfx == nullptr) return;
  // A source given through SetRandom takes precedence over the controller's own, which lets a test
  // script the choice.
  engine::Random& random = random_ ? *random_ : sfx->SoundRandom();
  // The index is valid only because the upper bound is exclusive: for three clips, Range(0, 3)
  // gives 0, 1 or 2. If the chosen clip is missing, Play drops it without drawing again.
  Play(list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))]);
}

}  // namespace game
