/*
 * Plays small synthetic clips through the mixer and checks the exact samples that come out.
 * Nothing is mixed until a test pulls a block, so playback time moves by the number of frames
 * requested and positions can be compared frame by frame. Voices and master volume live in the
 * fixture's mixer and carry over from one pull to the next within a test, which is why
 * table-driven tests stop all voices before each case. Output is interleaved stereo, so frame f
 * has its left sample at 2 * f and its right one at 2 * f + 1.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The frame count is per channel, so the buffer holds frames * channels samples. A flat signal
// lets a gain be read straight from the output.
std::shared_ptr<const AudioClip> Constant(float value, std::int64_t frames, int channels = 1) {
  return AudioClip::Make("constant", std::vector<float>(std::size_t(frames * channels), value), channels);
}

// Frame i holds i / frames: every output sample tells where the voice was.
std::shared_ptr<const AudioClip> Ramp(std::int64_t frames) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (std::int64_t i = 0; i < frames; ++i) s[std::size_t(i)] = float(i) / float(frames);
  return AudioClip::Make("ramp", std::move(s), 1);
}

std::shared_ptr<const AudioClip> Sine(double hz, float amplitude, double seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = amplitude * float(std::sin(2 * 3.141592653589793 * hz * double(i) / AudioClip::kSampleRate));
  }
  return AudioClip::Make("sine", std::move(s), 1);
}

class AudioMixerTest : public ::testing::Test {
protected:
  void SetUp() override { mixer.OpenNull(); }
  std::vector<float> Pull(int frames) {
    // Prefilled with a value far outside the audio range, so a sample that Mix leaves unwritten
    // fails the comparison instead of passing as silence.
    std::vector<float> out(std::size_t(frames) * 2, 123.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  AudioMixer mixer;
};

TEST_F(AudioMixerTest, VoiceAndMasterVolumeScaleTheLevel) {
  struct Case {
    float value, volume, master, expected;
  };
  // The last case shows that a voice volume above 1 amplifies: 0.25 x 2 x 1 gives 0.5.
  const Case cases[] = {{1.0f, 0.5f, 1.0f, 0.5f}, {1.0f, 0.5f, 0.5f, 0.25f}, {-0.8f, 1.0f, 1.0f, -0.8f},
                        {1.0f, 0.0f, 1.0f, 0.0f}, {0.25f, 2.0f, 1.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " x " << c.volume << " x " << c.master);
    // A voice left over from the previous case would be added to this one's level.
    mixer.StopAll();
    mixer.SetMasterVolume(c.master);
    ASSERT_NE(mixer.Play(Constant(c.value, 44100), c.volume), kNoVoice);
    // 512 frames stay well inside the 44100-frame clip, so no sample here is trailing silence.
    // Checking each one covers both sides of a mono clip.
    for (float s : Pull(512)) ASSERT_FLOAT_EQ(s, c.expected);
  }
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirSidesAndMonoFeedsBoth) {
  // Four interleaved left/right frames. The voice must loop, because the test pulls 16 frames.
  auto stereo = AudioClip::Make("stereo", {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f}, 2);
  mixer.Play(stereo, 1.0f, 1.0f, true);
  auto out = Pull(16);
  for (int f = 0; f < 16; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], 0.2f);
    EXPECT_FLOAT_EQ(out[2 * f + 1], -0.4f);
  }
}

TEST_F(AudioMixerTest, VoicesSumAndTheSumIsClipped) {
  mixer.Play(Constant(0.3f, 1000), 1.0f);
  VoiceId second = mixer.Play(Constant(0.4f, 1000), 1.0f);
  for (float s : Pull(100)) ASSERT_FLOAT_EQ(s, 0.7f);
  mixer.SetVolume(second, 2.0f);  // 0.3 + 0.8 passes full scale
  for (float s : Pull(100)) ASSERT_FLOAT_EQ(s, 1.0f);
}

TEST_F(AudioMixerTest, NonLoopingVoiceEndsAtTheClipsEndAndItsIdGoesStale) {
  VoiceId id = mixer.Play(Constant(0.5f, 100));
  EXPECT_TRUE(mixer.IsPlaying(id));
  auto out = Pull(256);
  // The voice ends in the middle of the block: frames 0 to 99 carry the clip and the remaining 156
  // must be silent.
  for (int f = 0; f < 256; ++f) ASSERT_FLOAT_EQ(out[2 * f], f < 100 ? 0.5f : 0.0f) << f;
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Time(id), 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);

  // The slot is reused by the next sound; the old id must not reach it.
  VoiceId next = mixer.Play(Constant(0.25f, 1000));
  ASSERT_NE(next, kNoVoice);
  EXPECT_NE(next, id);
  mixer.Stop(id);
  mixer.SetVolume(id, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(next));
  // Had the stale SetVolume reached the new voice, this would read 0 instead of 0.25.
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f);
}

TEST_F(AudioMixerTest, LoopingVoiceWrapsAndReportsItsPosition) {
  VoiceId id = mixer.Play(Ramp(100), 1.0f, 1.0f, true);
  auto out = Pull(250);
  // 250 frames are two full passes of 100 plus 50 more, which is also why the reported time is 50
  // frames and not 250.
  for (int f = 0; f < 250; ++f) ASSERT_FLOAT_EQ(out[2 * f], float(f % 100) / 100.0f) << f;
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_FLOAT_EQ(mixer.Time(id), 50.0f / AudioClip::kSampleRate);

  // With the playhead at frame 50, only 50 frames remain, so the next 60 run past the end.
  mixer.SetLoop(id, false);
  Pull(60);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, PitchChangesSpeedWithInterpolation) {
  VoiceId fast = mixer.Play(Constant(1.0f, 1000), 1.0f, 2.0f);
  auto out = Pull(600);
  EXPECT_FLOAT_EQ(out[2 * 499], 1.0f);
  EXPECT_FLOAT_EQ(out[2 * 500], 0.0f);  // twice as fast: half the duration
  EXPECT_FALSE(mixer.IsPlaying(fast));

  VoiceId slow = mixer.Play(Ramp(1000), 1.0f, 0.5f);
  out = Pull(100);
  // Output frame f reads clip position f / 2, so odd frames fall between two samples. Frame 3
  // reads position 1.5 and must give 0.0015, the midpoint of 0.001 and 0.002.
  for (int f = 0; f < 100; ++f) ASSERT_NEAR(out[2 * f], 0.5f * float(f) / 1000.0f, 1e-6f) << f;
  mixer.SetPitch(slow, 1.0f);
  out = Pull(2);
  // The 100 frames at half speed covered 50 clip frames. Changing the pitch must continue from
  // there, now one clip frame per output frame.
  EXPECT_NEAR(out[0], 50.0f / 1000.0f, 1e-6f);
  EXPECT_NEAR(out[2], 51.0f / 1000.0f, 1e-6f);
}

TEST_F(AudioMixerTest, StartTimeAndSeekingMoveThePlayhead) {
  const auto ramp = Ramp(44100);
  // Half a second into the one-second ramp is frame 22050 of 44100, whose value is 0.5.
  VoiceId id = mixer.Play(ramp, 1.0f, 1.0f, false, 0.5f);
  EXPECT_NEAR(Pull(1)[0], 0.5f, 1e-6f);
  mixer.SetTime(id, 0.25f);
  EXPECT_NEAR(Pull(1)[0], 0.25f, 1e-6f);
  mixer.SetTime(id, 2.0f);  // past the end of a non-looping clip: finished
  EXPECT_FALSE(mixer.IsPlaying(id));

  // A start beyond the end gives no voice at all when the clip does not loop.
  EXPECT_EQ(mixer.Play(ramp, 1.0f, 1.0f, false, 1.5f), kNoVoice);
  VoiceId looped = mixer.Play(ramp, 1.0f, 1.0f, true, 1.25f);  // wraps to 0.25 s
  EXPECT_NEAR(mixer.Time(looped), 0.25f, 1e-4f);
  EXPECT_NEAR(Pull(1)[0], 0.25f, 1e-4f);
}

TEST_F(AudioMixerTest, StopAndPauseSilenceAVoice) {
  VoiceId a = mixer.Play(Constant(0.5f, 44100));
  VoiceId b = mixer.Play(Constant(0.25f, 44100));
  Pull(10);
  mixer.SetPaused(a, true);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPaused(a));
  EXPECT_FLOAT_EQ(Pull(10)[0], 0.25f);
  EXPECT_FLOAT_EQ(mixer.Time(a), 10.0f / AudioClip::kSampleRate);  // held while paused
  mixer.SetPaused(a, false);
  mixer.Stop(b);
  EXPECT_FALSE(mixer.IsPlaying(b));
  EXPECT_FLOAT_EQ(Pull(10)[0], 0.5f);
  // 10 frames before the pause and 10 after it; the block pulled while paused adds nothing.
  EXPECT_FLOAT_EQ(mixer.Time(a), 20.0f / AudioClip::kSampleRate);
}

TEST_F(AudioMixerTest, BadArgumentsAreHarmless) {
  EXPECT_EQ(mixer.Play(nullptr), kNoVoice);
  EXPECT_EQ(mixer.Play(AudioClip::Make("empty", {}, 1)), kNoVoice);
  // The start time is NaN as well, but a constant clip cannot show where playback began, only that
  // it did.
  VoiceId id = mixer.Play(Constant(0.5f, 1000), std::nanf(""), std::nanf(""), false, std::nanf(""));
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.5f);  // volume and pitch fell back to 1
  mixer.SetVolume(id, -3.0f);
  // A negative volume must give silence, not an inverted signal at -1.5.
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.0f);
  mixer.Stop(kNoVoice);
  mixer.Stop(0xFFFFFFFFu);
  mixer.Mix(nullptr, 10);
}

TEST_F(AudioMixerTest, AFullTableDropsTheSoundWithAWarning) {
  LogCapture log;
  auto clip = Constant(0.01f, 1000);
  // Looping voices cannot run out, so the table stays full until StopAll.
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_NE(mixer.Play(clip, 1.0f, 1.0f, true), kNoVoice);
  EXPECT_EQ(mixer.Play(clip), kNoVoice);
  EXPECT_TRUE(log.Contains("all " + std::to_string(AudioMixer::kMaxVoices) + " voices busy; 'constant' dropped",
                           LogLevel::Warning));
  mixer.StopAll();
  EXPECT_NE(mixer.Play(clip), kNoVoice);
}

TEST_F(AudioMixerTest, SpectrumPeaksAtTheSinesBin) {
  for (int bin : {3, 10, 40}) {
    SCOPED_TRACE(bin);
    mixer.StopAll();
    // The centre of the bin for a 128-sample window, so a whole number of cycles fits in it. At
    // 44100 Hz a bin is about 344.5 Hz wide, which puts bin 10 near 3445 Hz.
    const double hz = bin * double(AudioClip::kSampleRate) / 128.0;
    VoiceId id = mixer.Play(Sine(hz, 0.5f, 1.0), 1.0f, 1.0f, true);
    Pull(AudioMixer::kBufferFrames);
    // With a single voice at full volume, the mix and the voice itself must show the same peak.
    for (bool voice : {false, true}) {
      float spectrum[AudioMixer::kSpectrumBins];
      if (voice) {
        mixer.GetVoiceSpectrum(id, spectrum);
      } else {
        mixer.GetSpectrum(spectrum);
      }
      int peak = int(std::max_element(spectrum, spectrum + AudioMixer::kSpectrumBins) - spectrum);
      EXPECT_EQ(peak, bin);
      // The spectrum is scaled so that a sine shows its own amplitude at its bin.
      EXPECT_NEAR(spectrum[bin], 0.5f, 0.03f);
      EXPECT_LT(spectrum[bin + 4], 0.01f);  // the window keeps the leakage close to the peak
    }
  }
  mixer.StopAll();
  // 256 silent frames are twice the window, enough to push out what is left of the sine.
  Pull(256);
  float spectrum[AudioMixer::kSpectrumBins];
  mixer.GetSpectrum(spectrum);
  for (float v : spectrum) EXPECT_LT(v, 1e-6f);
  // An invalid voice must overwrite the whole array with exact zeros, not leave it as it was.
  mixer.GetVoiceSpectrum(kNoVoice, spectrum);
  for (float v : spectrum) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioMixerTest, SpectrumFollowsSmallBlocks) {
  mixer.Play(Sine(10 * 44100.0 / 128.0, 0.5f, 1.0), 1.0f, 1.0f, true);
  for (int i = 0; i < 8; ++i) Pull(16);  // exactly one window's worth, in pieces
  float spectrum[AudioMixer::kSpectrumBins];
  mixer.GetSpectrum(spectrum);
  EXPECT_NEAR(spectrum[10], 0.5f, 0.03f);
}

}  // namespace
}  // namespace engine
