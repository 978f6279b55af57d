/*
 * Checks the audio source component by setting it up through its own methods and listening to the
 * samples its mixer produces. All sources reach the mixer through one static pointer, which the
 * fixture sets before it creates the component and clears again at the end. The component keeps
 * volume, clip, loop flag and a pending start position itself, while a mixer voice exists only for
 * a sound that has been started. The tests therefore look at both sides: the component's state and
 * the mixer's output or voice count.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Ramp(std::int64_t frames) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (std::int64_t i = 0; i < frames; ++i) s[std::size_t(i)] = float(i) / float(frames);
  return AudioClip::Make("ramp", std::move(s), 1);
}

std::shared_ptr<const AudioClip> Constant(float v, std::int64_t frames) {
  return AudioClip::Make("constant", std::vector<float>(std::size_t(frames), v), 1);
}

class AudioSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    mixer.OpenNull();
    AudioSource::SetMixer(&mixer);
    object = scene->CreateObject("Speaker");
    source = object->AddComponent<AudioSource>();
  }
  // Runs before the members die: the runtime's objects then stop against no mixer, harmlessly.
  ~AudioSourceTest() override { AudioSource::SetMixer(nullptr); }
  // Mixes one stereo frame and returns its left sample. Each call advances playback by a frame,
  // which matters wherever a test checks the time afterwards.
  float Next() {
    float out[2];
    mixer.Mix(out, 1);
    return out[0];
  }
  AudioMixer mixer;
  Runtime rt;
  // Initialised from rt, so it must stay declared after it. The mixer comes before both and is
  // therefore destroyed last.
  Scene* scene = rt.Scenes().CreateScene("Test");
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipWithItsSettingsAndAppliesChangesAtOnce) {
  source->SetClip(Constant(0.5f, 44100));
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(Next(), 0.25f);
  source->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(Next(), 0.5f);
  std::vector<float> block(2 * 439);
  mixer.Mix(block.data(), 439);
  // Two single frames and a block of 439 make 441 frames, or 0.01 s.
  EXPECT_NEAR(source->Time(), 441.0f / 44100.0f, 1e-6f);
  source->Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FLOAT_EQ(Next(), 0.0f);
  source->UnPause();
  EXPECT_FLOAT_EQ(Next(), 0.5f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(Next(), 0.0f);
  EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, APositionSetBeforePlayIsWhereItStartsOnce) {
  source->SetClip(Ramp(44100));
  source->SetTime(0.5f);
  // No voice exists yet, so this is the position stored for the next Play.
  EXPECT_FLOAT_EQ(source->Time(), 0.5f);
  source->Play();
  EXPECT_NEAR(Next(), 0.5f, 1e-5f);
  source->SetTime(0.25f);  // seeking while playing
  EXPECT_NEAR(Next(), 0.25f, 1e-5f);
  source->Stop();
  source->Play();
  // The first Play used up the stored 0.5, so a restart after Stop begins at the ramp's start.
  EXPECT_NEAR(Next(), 0.0f, 1e-5f);
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAndALoopingOneGoesOn) {
  source->SetClip(Constant(0.5f, 100));
  source->Play();
  std::vector<float> block(2 * 200);
  mixer.Mix(block.data(), 200);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f);
  source->SetLoop(true);
  source->Play();
  mixer.Mix(block.data(), 200);
  EXPECT_TRUE(source->IsPlaying());
  // The loop flag must reach the voice that is already playing. The next 200 frames then run past
  // the end of the 100-frame clip.
  source->SetLoop(false);
  mixer.Mix(block.data(), 200);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipOrDeactivatingStopsIt) {
  source->SetClip(Constant(0.5f, 44100));
  source->Play();
  source->SetClip(Constant(0.25f, 44100));
  // Setting a clip ends the current sound and does not start the new one; that takes another Play.
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FLOAT_EQ(Next(), 0.25f);
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(mixer.ActiveVoices(), 0);

  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains("AudioSource on 'Speaker': cannot play while disabled", LogLevel::Warning));

  // Set while the object is inactive, so the sound starts on activation without a call to Play.
  // The object had been active before, so this covers re-enabling too.
  source->SetPlayOnAwake(true);
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  // The source is still playing here, so destroying its object has to free the voice.
  DestroyImmediate(object);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, SpectrumIsThatOfItsOwnSound) {
  std::vector<float> s(44100);
  const double hz = 10 * 44100.0 / 128.0;  // the centre of bin 10
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = 0.5f * float(std::sin(2 * 3.14159265358979 * hz * double(i) / 44100.0));
  }
  source->SetClip(AudioClip::Make("sine", std::move(s), 1));
  source->SetLoop(true);
  float spectrum[AudioMixer::kSpectrumBins];
  source->GetSpectrumData(spectrum);
  // A maximum of zero means that no bin holds anything before the first Play.
  EXPECT_EQ(*std::max_element(spectrum, spectrum + AudioMixer::kSpectrumBins), 0.0f);  // silent
  source->Play();
  std::vector<float> block(2 * 1024);
  mixer.Mix(block.data(), 1024);
  source->GetSpectrumData(spectrum);
  EXPECT_EQ(std::max_element(spectrum, spectrum + AudioMixer::kSpectrumBins) - spectrum, 10);
}

TEST_F(AudioSourceTest, WithoutAMixerEverythingIsSilentAndHarmless) {
  AudioSource::SetMixer(nullptr);
  source->SetClip(Constant(0.5f, 100));
  source->SetVolume(0.3f);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetTime(0.1f);
  // Without a mixer the position is still stored in the component, as the volume is below.
  EXPECT_FLOAT_EQ(source->Time(), 0.1f);
  source->Pause();
  source->Stop();
  EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
}

}  // namespace
}  // namespace engine
