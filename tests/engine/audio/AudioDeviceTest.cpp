// The mixer on real SDL audio drivers: "disk" writes what the callback produced to a file, so the
// whole path from voice to device is checked without a sound card.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SfxSynth.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Waits for a voice to finish, at most `capSeconds` (a safety net, not a timing check).
void WaitUntilDone(const AudioMixer& mixer, VoiceId id, double capSeconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (mixer.IsPlaying(id) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(AudioDevice, DiskDriverRecordsTheCoin) {
  const fs::path dir = fs::temp_directory_path() / ("nf-audio-disk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "out.raw";
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string error;
  auto coin = SfxSynth::LoadFile(fs::path(NF_SOURCE_DIR) / "assets/sounds/coin.json", error);
  ASSERT_TRUE(coin) << error;
  {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Open("disk"));
    EXPECT_EQ(mixer.DriverName(), "disk");
    VoiceId id = mixer.Play(coin);
    ASSERT_NE(id, kNoVoice);
    WaitUntilDone(mixer, id, 10.0);
    EXPECT_FALSE(mixer.IsPlaying(id));
    mixer.Close();
    EXPECT_FALSE(mixer.IsOpen());
  }
  ::unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples((fs::file_size(file)) / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
  // The coin lasts 0.35 s; at least that much stereo audio reached the device.
  ASSERT_GE(samples.size(), std::size_t(0.3 * AudioClip::kSampleRate * 2));
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  EXPECT_GT(std::sqrt(sum / double(samples.size())), 0.02);
  fs::remove_all(dir);
}

TEST(AudioDevice, DummyDriverRunsTheCallback) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.Open("dummy"));
  EXPECT_EQ(mixer.DriverName(), "dummy");
  VoiceId id = mixer.Play(AudioClip::Make("short", std::vector<float>(2048, 0.1f), 1));
  WaitUntilDone(mixer, id, 10.0);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

// The callback keeps mixing while the main thread starts, changes and stops voices whose clips it
// drops at once; under the sanitizer build any read of a freed clip would fail this test.
TEST(AudioDevice, VoicesChangedWhileTheCallbackRunsNeverReadFreedClips) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.Open("dummy"));
  std::vector<VoiceId> ids;
  for (int i = 0; i < 3000; ++i) {
    // The only reference to this clip is the one the mixer takes.
    VoiceId id = mixer.Play(AudioClip::Make("burst", std::vector<float>(std::size_t(64 + i % 500), 0.01f), 1), 0.5f,
                            0.5f + float(i % 7) * 0.25f, i % 3 == 0);
    if (id != kNoVoice) ids.push_back(id);
    if (ids.size() > 20) {
      mixer.SetPitch(ids[3], 1.5f);
      mixer.SetTime(ids[5], 0.0001f);
      mixer.Stop(ids.front());
      ids.erase(ids.begin());
    }
    if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  float spectrum[AudioMixer::kSpectrumBins];
  mixer.GetSpectrum(spectrum);
  mixer.Close();
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioDevice, AnUnknownDriverFailsCleanlyAndNullModeStillWorks) {
  LogCapture log;
  AudioMixer mixer;
  EXPECT_FALSE(mixer.Open("no-such-driver"));
  EXPECT_FALSE(mixer.IsOpen());
  EXPECT_TRUE(log.Contains("Audio: cannot start SDL audio with driver no-such-driver", LogLevel::Error));
  mixer.OpenNull();
  EXPECT_TRUE(mixer.IsNull());
  EXPECT_EQ(mixer.DriverName(), "null");
}

}  // namespace
}  // namespace engine
