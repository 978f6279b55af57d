// The sound object on its own: the effects bank (busy, pitch spread, volumes), the music's fades
// (volume 0, paused, opposing, fade-out of 0) and saved volumes, the menu melody's offsets, and the
// in-level event table on a recording bank (empty lists, unsubscribing when destroyed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "game/combat/SpaceObject.h"
#include "game/sound/GameSFXPlayer.h"
#include "game/sound/MusicController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundOptions.h"

namespace {

// A clip of constant samples, as what is heard never matters here. The length decides how long a
// source stays busy, and the name is what Playing() reports.
std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, float seconds = 1.0f) {
  return engine::AudioClip::Make(
      name, std::vector<float>(size_t(seconds * engine::AudioClip::kSampleRate), 0.1f), 1);
}

// Records every warning the sound code logs.
class WarningCatcher {
public:
  // The listener captures this, which is why the destructor must remove it and copying is deleted:
  // a copy would share the id and remove the listener twice. Each line is copied into a string
  // because a string_view does not own its text.
  WarningCatcher() {
    id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  ~WarningCatcher() { engine::Log::RemoveListener(id_); }
  WarningCatcher(const WarningCatcher&) = delete;
  WarningCatcher& operator=(const WarningCatcher&) = delete;
  std::vector<std::string> warnings;

private:
  int id_ = 0;
};

class SoundTest : public ::testing::Test {
protected:
  // Builds the sound object but does not initialise it, so a test can first put volumes in the
  // store or go through SoundController. The source's 0.8 becomes the music's scale: the volume
  // expected on it is 0.8 times the saved one.
  void SetUp() override {
    mixer.OpenNull();
    engine::AudioSource::SetMixer(&mixer);
    engine::GameObject* root = scene->CreateObject("Sound");
    engine::GameObject* musicObject = scene->CreateObject("Music");
    musicObject->SetParent(root, false);
    engine::GameObject* sfxObject = scene->CreateObject("SFX");
    sfxObject->SetParent(root, false);
    musicSource = musicObject->AddComponent<engine::AudioSource>();
    musicSource->SetVolume(0.8f);
    music = musicObject->AddComponent<game::MusicController>();
    music->audioSource = musicSource;
    music->menuTrack = engine::MidiSongRef{"menu", "/nonexistent/menu.mid"};
    music->defaultTrack = engine::MidiSongRef{"level", "/nonexistent/level.mid"};
    music->fadeInDuration = 2.0f;
    music->fadeOutDuration = 1.0f;
    sfx = sfxObject->AddComponent<game::SFXController>();
    sfx->audioSourcesToUse = 3;
    sound = root->AddComponent<game::SoundController>();
    sound->musicController = music;
    sound->sfxController = sfx;
  }
  // Configure comes first because it hands over the store that Init reads the volumes from and
  // writes them to. The bank draws from the fixture's own generator, which lets the pitch test
  // predict each draw.
  void Init() {
    engine::MidiMusic::Options options;
    options.searchPaths.clear();  // no SoundFont: every track stays silent, the volumes still move
    music->Configure(*store, options);
    sfx->Configure(*store, &random);
    music->Init();
    sfx->Init();
  }
  // The mixer pointer is static and would outlive this fixture, so it is cleared before the
  // members are destroyed.
  ~SoundTest() override { engine::AudioSource::SetMixer(nullptr); }

  // Declaration order counts: members are destroyed in reverse, so the runtime and its scene go
  // before the mixer, and scene is initialised from rt.
  engine::AudioMixer mixer;
  engine::Runtime rt;
  engine::Scene* scene = rt.Scenes().CreateScene("Test");
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  engine::Random random{7};
  engine::AudioSource* musicSource = nullptr;
  game::MusicController* music = nullptr;
  game::SFXController* sfx = nullptr;
  game::SoundController* sound = nullptr;
};

TEST_F(SoundTest, FirstRunWritesBothVolumesAndTheBankIsNamedInOrder) {
  Init();
  // The store starts empty, so these keys can only come from Init.
  EXPECT_TRUE(store->HasKey("Music-Volume"));
  EXPECT_TRUE(store->HasKey("Sound-Volume"));
  EXPECT_FLOAT_EQ(store->GetFloat("Music-Volume", 0), 1.0f);
  EXPECT_FLOAT_EQ(store->GetFloat("Sound-Volume", 0), 1.0f);
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f);  // volumeScaler x 1
  ASSERT_EQ(sfx->AudioSources().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sfx->AudioSources()[i]->gameObject().Name(), "AudioSource-" + std::to_string(i));
    EXPECT_FALSE(sfx->AudioSources()[i]->PlayOnAwake());
  }
}

TEST_F(SoundTest, StoredVolumesAreKeptAndOutOfRangeOnesClamped) {
  struct Case {
    float stored, expected;
  };
  for (Case c : {Case{0.3f, 0.3f}, Case{0.0f, 0.0f}, Case{7.0f, 1.0f}, Case{-2.0f, 0.0f}}) {
    // Each pass builds a new set of objects over the same store, since stored volumes are read
    // during Init. The pointers then refer to the newest set. A stored 0 must stay 0 and not be
    // mistaken for a missing value, which would give 1.
    SetUp();
    store->SetFloat("Music-Volume", c.stored);
    store->SetFloat("Sound-Volume", c.stored);
    Init();
    EXPECT_FLOAT_EQ(music->Volume(), c.expected) << c.stored;
    EXPECT_FLOAT_EQ(sfx->Volume(), c.expected) << c.stored;
    EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f * c.expected) << c.stored;
  }
  // NaN compares false with both bounds, so a clamp made of plain comparisons can let it through
  // to the source.
  music->SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isfinite(musicSource->Volume()));
}

TEST_F(SoundTest, ABusyBankDropsTheSoundWithAWarningAndTheNextPlaysOnceASourceIsFree) {
  Init();
  WarningCatcher log;
  auto longClip = Tone("long", 1.0f);
  // No frame is stepped in this test, so the one-second clips keep all three sources busy until
  // they are stopped by hand.
  for (int i = 0; i < 3; ++i) EXPECT_NE(sfx->PlaySound(longClip), nullptr);
  EXPECT_EQ(sfx->PlaySound(longClip), nullptr);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("No available SFX audio sources"), std::string::npos);
  sfx->AudioSources()[1]->Stop();
  EXPECT_EQ(sfx->PlaySound(longClip), sfx->AudioSources()[1].Get());  // the first idle one
  // Nothing to play takes no source and warns of nothing.
  sfx->AudioSources()[1]->Stop();
  // Source 1 is idle again here, so the null results come from the missing clip and not from a
  // full bank.
  EXPECT_EQ(sfx->PlaySound(std::shared_ptr<const engine::AudioClip>()), nullptr);
  EXPECT_EQ(sfx->PlaySound(engine::AudioClipRef()), nullptr);
  EXPECT_FALSE(sfx->AudioSources()[1]->IsPlaying());
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(SoundTest, PitchSpreadsByPitchRangeAndStaysPlayable) {
  Init();
  struct Case {
    float range, low, high;
  };
  for (Case c : {Case{0.0f, 1.0f, 1.0f}, Case{0.05f, 0.95f, 1.05f}, Case{1.0f, 1.0f / 16.0f, 2.0f}}) {
    sfx->pitchRange = c.range;
    float lo = 100, hi = 0;
    for (int i = 0; i < 200; ++i) {
      // Copying the generator copies its state, so the probe yields the value PlaySound will draw
      // without using it up. This holds only while the pitch is the first draw PlaySound makes.
      engine::Random probe = random;  // the draw the controller is about to make
      const float u = probe.Value();
      engine::AudioSource* s = sfx->PlaySound(Tone("t", 0.01f));
      ASSERT_NE(s, nullptr);
      // The draw u from 0 to 1 is spread over -1 to 1. With range 1 and u = 0.01 the sum is 1 -
      // 0.98 = 0.02, which is raised to the floor of 0.0625 so the pitch never reaches zero.
      const float expected = std::max(1.0f / 16.0f, 1.0f + c.range * (2 * u - 1));
      EXPECT_NEAR(s->Pitch(), expected, 1e-5f);
      lo = std::min(lo, s->Pitch());
      hi = std::max(hi, s->Pitch());
      // Without this the three sources would be used up and the fourth call would return null.
      s->Stop();
    }
    EXPECT_GE(lo, c.low - 1e-5f) << c.range;
    EXPECT_LE(hi, c.high + 1e-5f) << c.range;
    EXPECT_GT(lo, 0.0f);
  }
}

TEST_F(SoundTest, EffectVolumeIsVolumeTimesMaxVolumeTimesScale) {
  Init();
  sfx->maxVolume = 0.5f;
  sfx->SetVolume(0.6f);
  EXPECT_FLOAT_EQ(store->GetFloat("Sound-Volume", 0), 0.6f);
  engine::AudioSource* s = sfx->PlaySound(Tone("t"), 1.5f);
  ASSERT_NE(s, nullptr);
  // 0.6 x 0.5 x 1.5 = 0.45. The scale may exceed 1, and the product is what reaches the source.
  EXPECT_NEAR(s->Volume(), 0.6f * 0.5f * 1.5f, 1e-6f);
  sfx->SetVolume(0.0f);
  s = sfx->PlaySound(Tone("t"));
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->Volume(), 0.0f);  // a volume of 0 plays silently
}

TEST_F(SoundTest, FadeInRisesOverItsDurationAndHaltsWhilePaused) {
  Init();
  music->TryPlayMenuTrack(0.0f);
  EXPECT_EQ(music->CurrentTrack(), "menu");
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.0f);
  // Frames last 1/60 s, so half the fade has passed and the volume is half of 0.8.
  rt.StepFrames(60);  // 1 s of 2
  EXPECT_NEAR(musicSource->Volume(), 0.4f, 0.02f);
  rt.GetTime().SetTimeScale(0.0f);
  // Two seconds of frames would finish the fade if it ran on unscaled time.
  rt.StepFrames(120);
  EXPECT_NEAR(musicSource->Volume(), 0.4f, 0.02f);
  rt.GetTime().SetTimeScale(1.0f);
  // With the first 60 this makes 130 frames, past the 120 the fade needs, so the volume must land
  // exactly on 0.8.
  rt.StepFrames(70);
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f);
  EXPECT_FALSE(music->IsFading());
  // Already the menu track: nothing restarts.
  music->TryPlayMenuTrack(5.0f);
  EXPECT_FALSE(music->IsFading());
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f);
}

TEST_F(SoundTest, FadeEdgeCases) {
  Init();
  // Volume 0: the fade-in ends at once.
  music->SetVolume(0.0f);
  music->FadeIn();
  EXPECT_FALSE(music->IsFading());
  // A fade-out of 0 ends at once too and leaves the volume applied.
  music->FadeOut();
  EXPECT_FALSE(music->IsFading());
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.0f);
  music->SetVolume(1.0f);

  // A loss in the middle of a fade-in: the fade-out takes over and ends; nothing holds the volume.
  music->TryPlayMenuTrack(0.0f);
  // Half a second into the two-second rise, so the fade-out starts from a partly raised volume.
  rt.StepFrames(30);
  music->FadeOut();
  EXPECT_TRUE(music->IsFadingOut());
  // The fade-out takes 60 frames; the ten extra make sure it has ended.
  rt.StepFrames(70);
  EXPECT_FALSE(music->IsFading());
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f);  // re-applied for the next track
  EXPECT_FALSE(musicSource->IsPlaying());

  // fadeOutDuration 0 stops at once.
  music->fadeOutDuration = 0.0f;
  // FadeOut follows with no frame between, so the running fade-in has to be cancelled by the call
  // itself.
  music->FadeIn();
  music->FadeOut();
  EXPECT_FALSE(music->IsFading());
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f);

  // Any track stops a running fade and keeps the source's volume.
  music->fadeOutDuration = 1.0f;
  music->FadeIn();
  rt.StepFrames(30);
  // Taken partway through the rise; starting a track must neither jump to full volume nor drop to
  // zero.
  const float mid = musicSource->Volume();
  music->PlayDefaultTrack();
  EXPECT_FALSE(music->IsFading());
  EXPECT_FLOAT_EQ(musicSource->Volume(), mid);
}

TEST_F(SoundTest, SliderMovedWhilePausedChangesTheMusicAtOnce) {
  Init();
  rt.GetTime().SetTimeScale(0.0f);
  // No frame is stepped afterwards, so SetVolume itself has to write both the source and the
  // store.
  music->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f * 0.3f);
  EXPECT_FLOAT_EQ(store->GetFloat("Music-Volume", 0), 0.3f);
}

TEST_F(SoundTest, ATrackStillRenderingKeepsItsPosition) {
  Init();
  // The song file does not exist, so no audio ever arrives, yet the requested start must be
  // reported as the position. An infinite start is not a usable position and falls back to 0.
  music->PlayTrack(music->defaultTrack, 12.0f);
  EXPECT_NEAR(music->TimePlaying(), 12.0f, 0.5f);
  music->PlayTrack(music->defaultTrack, std::numeric_limits<float>::infinity());
  EXPECT_NEAR(music->TimePlaying(), 0.0f, 0.5f);
}

TEST_F(SoundTest, SoundControllerInitialisesOnceWhenBothEnabledAndConfigured) {
  // Init() is deliberately not called: Configure must pass the store on and initialise both
  // controllers. A second initialisation would show up as more than three sources.
  sound->Configure(*store);
  EXPECT_EQ(sfx->AudioSources().size(), 3u);
  sound->Configure(*store);
  EXPECT_EQ(sfx->AudioSources().size(), 3u);
  EXPECT_TRUE(store->HasKey("Music-Volume"));
}

// The event table on a recording bank: which clip each handler asks for.
class GameSFXPlayerTest : public SoundTest {
protected:
  // Separate from SetUp so that the base fixture's version still runs. The controller, generator
  // and clips are all assigned before the frame in which Start runs. The three explosion lists
  // hold one, zero and two clips, to cover a fixed choice, silence and a random choice.
  void SetUpPlayer() {
    Init();
    sfx->audioSourcesToUse = 3;
    engine::GameObject* o = scene->CreateObject("GameSound");
    player = o->AddComponent<game::GameSFXPlayer>();
    player->SetSoundController(sound);
    player->SetRandom(&random);
    player->gunFireAudio = engine::AudioClipRef(Tone("gun"));
    player->powerUpGunFireAudio = engine::AudioClipRef(Tone("powergun"));
    player->achievementAudio = engine::AudioClipRef(Tone("achievement"));
    player->levelLostAudio = engine::AudioClipRef(Tone("lost"));
    player->starsAudio = {engine::AudioClipRef(Tone("star0")), engine::AudioClipRef(Tone("star1")),
                          engine::AudioClipRef(Tone("star2"))};
    player->destroyedSmallExplosionAudio = {engine::AudioClipRef(Tone("small"))};
    player->destroyedMediumExplosionAudio = {};
    player->destroyedLargeExplosionAudio = {engine::AudioClipRef(Tone("large1")),
                                            engine::AudioClipRef(Tone("large2"))};
    rt.StepFrames(1);  // Start
  }
  // Clip names in bank order, the only trace of what a handler asked for. Call StopAll between
  // events, or the one-second clips of earlier ones are still listed.
  std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const auto& s : sfx->AudioSources())
      if (s->IsPlaying()) names.push_back(s->Clip()->Name());
    return names;
  }
  void StopAll() {
    for (const auto& s : sfx->AudioSources()) s->Stop();
  }
  game::GameSFXPlayer* player = nullptr;
};

TEST_F(GameSFXPlayerTest, EventTable) {
  SetUpPlayer();
  player->OnBulletFired();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"gun"}));
  StopAll();
  player->OnShowStar(2);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"star2"}));
  // The saved volume is 1 on a first run, and a star is played at a scale of 1.5.
  EXPECT_NEAR(sfx->AudioSources()[0]->Volume(), 1.0f * sfx->maxVolume * 1.5f, 1e-6f);
  StopAll();
  // A star index outside the list, an empty list: nothing, no source taken.
  player->OnShowStar(3);
  // With three stars the valid indices are 0 to 2, so 3 and -1 test both ends.
  player->OnShowStar(-1);
  player->OnDonutDamaged();
  EXPECT_TRUE(Playing().empty());
  player->OnLevelLost();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"lost"}));
  // Either state will do: the loss starts a fade-out, but no music was started in this test, so
  // there may be nothing to fade.
  EXPECT_TRUE(music->IsFadingOut() || !musicSource->IsPlaying());
  StopAll();
  player->OnAchievementUnlocked();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"achievement"}));
}

TEST_F(GameSFXPlayerTest, DestroyedObjectsPlayTheirSoundTypesListAndADestroyedPlayerLetsGo) {
  SetUpPlayer();
  engine::GameObject* enemy = scene->CreateObject("Enemy");
  auto* object = enemy->AddComponent<game::SpaceObject>();
  struct Case {
    game::SpaceObjectSoundType type;
    std::vector<std::string> allowed;
  };
  for (const Case& c : {Case{game::SpaceObjectSoundType::SmallExplosion, {"small"}},
                        Case{game::SpaceObjectSoundType::MediumExplosion, {}},
                        Case{game::SpaceObjectSoundType::LargeExplosion, {"large1", "large2"}}}) {
    object->soundType = c.type;
    // The event is static and shared by all space objects, so raising it by hand reaches the
    // player through its own subscription.
    game::SpaceObject::OnSpaceObjectDestroyed.Raise(object);
    std::vector<std::string> playing = Playing();
    // One sound per destroyed object, even when the list offers two clips.
    ASSERT_EQ(playing.size(), c.allowed.empty() ? 0u : 1u);
    if (!playing.empty()) {
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), playing[0]), c.allowed.end());
    }
    StopAll();
  }
  // The static event outlives the player, so a subscription left behind would call into a
  // destroyed object. The small explosion is used next because its list has a clip that would be
  // heard.
  engine::DestroyImmediate(player->GetGameObject());
  rt.StepFrames(1);
  object->soundType = game::SpaceObjectSoundType::SmallExplosion;
  game::SpaceObject::OnSpaceObjectDestroyed.Raise(object);
  EXPECT_TRUE(Playing().empty());
}

}  // namespace

namespace {

TEST_F(SoundTest, SoundOptionsShowTheVolumesAndStoreEachSliderMoveAtOnce) {
  store->SetFloat("Music-Volume", 0.7f);
  store->SetFloat("Sound-Volume", 0.4f);
  Init();
  engine::GameObject* o = scene->CreateObject("Options");
  auto* sfxSlider = scene->CreateObject("Sfx")->AddComponent<engine::Slider>();
  auto* musicSlider = scene->CreateObject("Music")->AddComponent<engine::Slider>();
  auto* options = o->AddComponent<game::SoundOptions>();
  options->sfxSlider = sfxSlider;
  options->musicSlider = musicSlider;
  options->SetSoundController(sound);
  // The sliders take their values from the controllers during this frame, so the controller must
  // be set before it.
  rt.StepFrames(1);
  EXPECT_FLOAT_EQ(sfxSlider->Value(), 0.4f);
  EXPECT_FLOAT_EQ(musicSlider->Value(), 0.7f);
  rt.GetTime().SetTimeScale(0.0f);  // paused
  // No frame follows these moves, so the store and the source must change inside SetValue, even
  // with game time stopped.
  musicSlider->SetValue(0.3f);
  sfxSlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(store->GetFloat("Music-Volume", 0), 0.3f);
  EXPECT_FLOAT_EQ(store->GetFloat("Sound-Volume", 0), 0.5f);
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f * 0.3f);
}

}  // namespace
