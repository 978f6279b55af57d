/*
 * Renders MIDI songs to audio clips and checks the result, the disk cache and the error paths.
 * Each render call returns a request handle; the test waits on it, then reads either a clip or an
 * error text from it. Every fixture test gets its own cache directory, so whether a result came
 * from disk depends only on what that test did before. Handles and clips stay usable after the
 * MidiMusic that made them is gone, and several tests rely on that.
 */
#include "engine/audio/MidiMusic.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kMusic = fs::path(NF_SOURCE_DIR) / "assets" / "music";
constexpr double kCap = 300;  // seconds; only a guard against a hung worker

class MidiMusicTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs from sharing a cache.
    cache = fs::temp_directory_path() /
            ("nf-midi-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier process with the same id. The directory is not created here,
    // so a test that writes into it first must do so itself.
    fs::remove_all(cache);
  }
  void TearDown() override { fs::remove_all(cache); }
  MidiMusic::Options Options() const {
    MidiMusic::Options o;
    o.cacheDir = cache;
    return o;
  }
  void RequireSoundFont() {
    if (MidiMusic(Options()).FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  }
  std::vector<fs::path> CacheFiles() const {
    std::vector<fs::path> files;
    if (fs::exists(cache)) {
      for (auto& e : fs::directory_iterator(cache)) files.push_back(e.path());
    }
    return files;
  }
  fs::path cache;
};

// Root mean square over all samples of both channels. It is 0 for silence, which tells a rendered
// song from an empty buffer of the right length.
double Rms(const AudioClip& clip) {
  double sum = 0;
  for (float s : clip.Samples()) sum += double(s) * s;
  return std::sqrt(sum / double(clip.Samples().size()));
}

TEST_F(MidiMusicTest, DemoRendersToAudibleStereoOfTheSongsLength) {
  RequireSoundFont();
  MidiMusic music(Options());
  MusicRequest request = music.RenderFile(kMusic / "demo.mid");
  EXPECT_EQ(request.Name(), "demo");
  // Wait only tells whether the request finished in time. A failed render finishes too, so the
  // clip is checked separately.
  ASSERT_TRUE(request.Wait(kCap));
  ASSERT_TRUE(request.Clip()) << request.Error();
  const AudioClip& clip = *request.Clip();
  EXPECT_EQ(clip.Channels(), 2);
  // 16 bars at 128 BPM is 30 s, plus the tail for releases.
  EXPECT_GT(clip.Length(), 30.0f);
  // Four beats per bar make 64 beats at 60 / 128 s each, which is the 30 s. The extra 0.1 s is
  // slack.
  EXPECT_LT(clip.Length(), 30.0f + MidiMusic::Options{}.tailSeconds + 0.1f);
  EXPECT_GT(Rms(clip), 0.02);
  EXPECT_FALSE(request.FromCache());
  EXPECT_TRUE(request.Error().empty());
}

TEST_F(MidiMusicTest, SecondRenderComesFromTheCacheAndDamagedCacheIsRenderedAgain) {
  RequireSoundFont();
  std::shared_ptr<const AudioClip> first;
  {
    // The block destroys this MidiMusic before the next one is made, so a later hit must come from
    // disk and not from memory. The clip survives through its shared pointer.
    MidiMusic music(Options());
    MusicRequest request = music.RenderFile(kMusic / "menu.mid");
    ASSERT_TRUE(request.Wait(kCap));
    first = request.Clip();
    ASSERT_TRUE(first) << request.Error();
    EXPECT_FALSE(request.FromCache());
  }
  auto files = CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".pcm");

  // Uses a fresh MidiMusic each time. The wait must come before the return, since destroying the
  // MidiMusic cancels unfinished requests.
  auto renderAgain = [&] {
    MidiMusic music(Options());
    MusicRequest request = music.RenderFile(kMusic / "menu.mid");
    EXPECT_TRUE(request.Wait(kCap));
    return request;
  };
  MusicRequest cached = renderAgain();
  ASSERT_TRUE(cached.Clip()) << cached.Error();
  EXPECT_TRUE(cached.FromCache());
  EXPECT_EQ(cached.Clip()->Samples(), first->Samples());
  EXPECT_EQ(cached.Clip()->Name(), "menu");

  // Taken while the file is intact, as the measure for the rewritten file below.
  const auto size = fs::file_size(files[0]);
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  // The wrong-magic case overwrites four bytes in place and keeps the length, so a check of the
  // size alone would not notice it.
  const Damage damages[] = {
      {"truncated", [&] { fs::resize_file(files[0], size / 2); }},
      {"wrong magic",
       [&] {
         std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
         f.write("XXXX", 4);
       }},
      {"garbage", [&] { std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "not audio at all"; }},
  };
  // Each round depends on the one before it having restored the file: truncating to half of size
  // only does damage if the file is whole again.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.apply();
    LogCapture log;
    MusicRequest again = renderAgain();
    ASSERT_TRUE(again.Clip()) << again.Error();
    EXPECT_FALSE(again.FromCache());
    EXPECT_EQ(again.Clip()->Samples(), first->Samples());
    EXPECT_TRUE(log.Contains("ignoring damaged cache file", LogLevel::Info));
    EXPECT_EQ(fs::file_size(files[0]), size);  // rewritten whole
  }
  EXPECT_TRUE(renderAgain().FromCache());
}

TEST_F(MidiMusicTest, BytesThatAreNoMidiFileFailWithAClearError) {
  RequireSoundFont();
  LogCapture log;
  MidiMusic music(Options());
  MusicRequest junk = music.Render("junk", {'h', 'e', 'l', 'l', 'o'});
  MusicRequest missing = music.RenderFile(cache / "nowhere.mid");
  ASSERT_TRUE(junk.Wait(kCap));
  ASSERT_TRUE(missing.Wait(kCap));
  EXPECT_FALSE(junk.Clip());
  EXPECT_EQ(junk.Error(), "'junk' is not a standard MIDI file");
  EXPECT_FALSE(missing.Clip());
  EXPECT_NE(missing.Error().find("nowhere.mid"), std::string::npos) << missing.Error();
  // One logged error for each failed request, and neither failure may leave a file in the cache.
  EXPECT_EQ(log.CountErrors(), 2);
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(MidiMusicTest, WithoutASoundFontRequestsFinishAtOnceAndWarnOnce) {
  LogCapture log;
  MidiMusic::Options o = Options();
  // None of these paths exist, because SetUp removed the directory they point into.
  o.soundFont = (cache / "setting.sf2").string();
  o.searchPaths = {(cache / "a.sf2").string(), (cache / "b.sf2").string()};
  MidiMusic music(o);
  EXPECT_EQ(music.FindSoundFont(), "");
  MusicRequest a = music.RenderFile(kMusic / "demo.mid");
  MusicRequest b = music.RenderFile(kMusic / "menu.mid");
  // There is no Wait before this loop: without a SoundFont the requests must be finished when
  // RenderFile returns.
  for (const MusicRequest* r : {&a, &b}) {
    EXPECT_TRUE(r->Ready());
    EXPECT_FALSE(r->Clip());
    EXPECT_FALSE(r->Error().empty());
  }
  int warnings = 0;
  // Compares the full text, so the separate warning about the configured path is not counted.
  for (const auto& line : log.Lines()) {
    warnings += line.text ==
                "No General MIDI SoundFont found; install the Debian package timgm6mb-soundfont for music. Playing on "
                "without music.";
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains("does not exist", LogLevel::Warning));  // the setting's path
}

TEST_F(MidiMusicTest, TheSettingsSoundFontWinsWhenItExists) {
  const std::string fake = (cache / "mine.sf2").string();
  // SetUp leaves no directory, and without one the stream below would fail to create the file. One
  // byte of content is enough, since the search goes by existence and does not load the font.
  fs::create_directories(cache);
  std::ofstream(fake) << "x";
  MidiMusic::Options o = Options();
  o.soundFont = fake;
  EXPECT_EQ(MidiMusic(o).FindSoundFont(), fake);
  // With the setting empty the search list decides, and its missing first entry must be passed
  // over.
  o.soundFont.clear();
  o.searchPaths = {(cache / "none.sf2").string(), fake};
  EXPECT_EQ(MidiMusic(o).FindSoundFont(), fake);
}

TEST_F(MidiMusicTest, DestroyingTheMusicFinishesEveryRequest) {
  RequireSoundFont();
  std::vector<MusicRequest> requests;
  {
    // Leaving the block destroys the MidiMusic while work is still queued, and the destructor must
    // settle all three requests.
    MidiMusic music(Options());
    for (int i = 0; i < 3; ++i) requests.push_back(music.RenderFile(kMusic / "demo.mid"));
  }
  for (const MusicRequest& r : requests) {
    ASSERT_TRUE(r.Ready());
    EXPECT_TRUE(r.Clip() || r.Error() == "cancelled") << r.Error();
  }
  // The first request may or may not get done in time, but the last has two renders ahead of it
  // and is expected to be cut off.
  EXPECT_EQ(requests.back().Error(), "cancelled");
}

// Ready is true even with nothing behind the handle, so code that waits for readiness does not
// hang on a default one.
TEST(MusicRequest, ADefaultHandleIsReadyWithoutAClip) {
  MusicRequest r;
  EXPECT_FALSE(r.Valid());
  EXPECT_TRUE(r.Ready());
  EXPECT_TRUE(r.Wait(0));
  EXPECT_FALSE(r.Clip());
}

}  // namespace
}  // namespace engine
