// Audio in scene files: AudioSource's described fields, sounds named by their recipe, and the demo
// music player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MidiMusic.h"
#include "engine/audio/MusicPlayerDemo.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The repository's sounds and music, plus a broken recipe, in a throwaway assets folder.
class AudioAssets {
public:
  // The process id keeps test processes running at the same time out of each other's folders, and
  // remove_all clears what an earlier process with the same id may have left.
  AudioAssets() {
    root_ = fs::temp_directory_path() / ("nf-audio-assets-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    const fs::path real = fs::path(NF_SOURCE_DIR) / "assets";
    fs::copy(real / "sounds", root_ / "sounds", fs::copy_options::recursive);
    fs::copy(real / "music", root_ / "music", fs::copy_options::recursive);
    // The temporary stream is closed at the end of the statement, so the recipe is completely on
    // disk before a test loads it.
    std::ofstream(root_ / "sounds" / "broken.json") << R"({"wave": "kazoo"})";
  }
  ~AudioAssets() {
    // With an error_code, remove_all reports a failure there and does not throw it; an exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }

private:
  fs::path root_;
};

class AudioSceneTest : public ::testing::Test {
protected:
  AudioSceneTest() : assets(files.Root(), &registry), loader(assets) {
    RegisterAudioComponents(registry);
    // Null mode needs no sound device, so these tests also run on machines without one.
    mixer.OpenNull();
    AudioSource::SetMixer(&mixer);
  }
  ~AudioSceneTest() override {
    // Scenes are unloaded while their sources still have a mixer. Only then is the shared pointer
    // cleared, which would otherwise dangle once the mixer member is destroyed.
    runtime.Scenes().UnloadAll();
    AudioSource::SetMixer(nullptr);
  }

  // Loads `objects` (the JSON array) as a scene; errors are collected.
  Scene* Load(const std::string& objects) {
    std::string text = R"({"objects": )" + objects + "}";
    // The text is captured by value, because the builder is stored in the runtime and may outlive
    // this call. Details of a failure go to errors, and LoadScene then returns null.
    runtime.Scenes().SetBuilder([this, text](Scene& scene, std::string& error) {
      bool ok = loader.BuildFromText(scene, text, "assets/scenes/Audio.json", errors);
      if (!ok) error = "errors";
      return ok;
    });
    return runtime.Scenes().LoadScene("Audio", LoadSceneMode::Single);
  }

  // Members are built in this order and destroyed in reverse: assets needs the folder from files
  // and the address of registry, and loader needs assets. Moving one above what it uses would hand
  // over an object not yet constructed.
  AudioAssets files;
  ComponentRegistry registry;
  AssetDatabase assets;
  SceneLoader loader;
  AudioMixer mixer;
  Runtime runtime;
  std::vector<std::string> errors;
};

TEST_F(AudioSceneTest, SourcesReadTheirSettingsAndShareOneClipPerSound) {
  Scene* scene = Load(R"([
    {"name": "Tap", "components": [{"type": "AudioSource", "clip": "button_tap", "volume": 0.5, "pitch": 2,
                                    "loop": true, "playOnAwake": true}]},
    {"name": "Tap Again", "components": [{"type": "AudioSource", "clip": "button_tap"}]},
    {"name": "Silent", "components": [{"type": "AudioSource", "clip": null}]}
  ])");
  // Loader errors are reported before the null check ends the test, so a failed load shows its
  // cause.
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_NE(scene, nullptr);
  auto* tap = scene->Find("Tap")->GetComponent<AudioSource>();
  auto* again = scene->Find("Tap Again")->GetComponent<AudioSource>();
  ASSERT_TRUE(tap->Clip());
  EXPECT_EQ(tap->ClipName(), "button_tap");
  EXPECT_GT(tap->Clip()->Frames(), 0);
  EXPECT_EQ(tap->Clip(), again->Clip()) << "one synthesis per recipe file";
  EXPECT_FLOAT_EQ(tap->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(tap->Pitch(), 2);
  EXPECT_TRUE(tap->Loop());
  EXPECT_TRUE(tap->IsPlaying()) << "playOnAwake starts it when the scene activates";
  // This source leaves out playOnAwake, so it must load its clip without starting it.
  EXPECT_FALSE(again->IsPlaying());
  // A null clip is accepted as no sound and does not count as a load error.
  EXPECT_FALSE(scene->Find("Silent")->GetComponent<AudioSource>()->Clip());

  std::string error;
  EXPECT_EQ(AudioClipRef::Load(files.Root(), "button_tap", error), tap->Clip()) << "the field and code share the cache";
}

TEST_F(AudioSceneTest, BadSoundFieldsAreLoadErrorsNamingTheField) {
  // One component per case, with a fragment of the message it must cause; the fragments name the
  // field, the asset path or the rejected value.
  struct Case {
    const char* component;
    const char* expect;
  } cases[] = {
      {R"({"type": "AudioSource", "clip": "nope"})", "AudioSource.clip: unknown sound \"nope\" (assets/sounds/nope.json not found)"},
      {R"({"type": "AudioSource", "clip": 3})", "AudioSource.clip: a sound is its name as a string"},
      {R"({"type": "AudioSource", "clip": "../music/demo"})", "is not a sound name"},
      {R"({"type": "AudioSource", "clip": "broken"})", "broken.json"},
      {R"({"type": "AudioSource", "volume": 20})", "AudioSource.volume"},
      {R"({"type": "AudioSource", "pitch": -1})", "AudioSource.pitch"},
      {R"({"type": "MusicPlayerDemo", "song": "missing"})", "MusicPlayerDemo.song: unknown song \"missing\" (assets/music/missing.mid not found)"},
  };
  for (const Case& c : cases) {
    // The fixture keeps adding to errors, so without this a message from an earlier case could
    // satisfy the search in a later one.
    errors.clear();
    Scene* scene = Load(std::string(R"([{"name": "Speaker", "components": [)") + c.component + "]}]");
    EXPECT_EQ(scene, nullptr) << c.component;
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.expect), std::string::npos) << c.component << "\n" << all;
    // Besides the field, the message has to lead to the scene file and the object, here named
    // Speaker.
    EXPECT_NE(all.find("assets/scenes/Audio.json: Speaker: "), std::string::npos) << all;
  }
}

// Sets an environment variable for one test.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, since that call may invalidate the pointer from
    // getenv. had_ tells a variable that was unset from one that was empty, so the destructor can
    // restore either.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive this object; the string constants passed
  // here do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(AudioSceneTest, MusicPlayerWithoutASoundFontSaysWhatToInstallAndTheSceneGoesOn) {
  // Pointing the variable at a file that does not exist makes the test behave the same on machines
  // that have a SoundFont installed. It stays set until the test ends.
  ScopedEnv font(MusicPlayerDemo::kSoundFontVariable, "/nonexistent/none.sf2");
  LogCapture log;
  Scene* scene = Load(R"([{"name": "Music", "components": [{"type": "MusicPlayerDemo", "song": "demo"}]}])");
  ASSERT_NE(scene, nullptr);
  runtime.StepFrames(3);
  auto* player = scene->Find("Music")->GetComponent<MusicPlayerDemo>();
  // Settled also covers giving up: the player has finished its attempt, though nothing plays.
  EXPECT_TRUE(player->Settled());
  ASSERT_NE(player->Source(), nullptr) << "it brings its own AudioSource";
  EXPECT_FALSE(player->Source()->IsPlaying());
  EXPECT_TRUE(log.Contains("install the Debian package timgm6mb-soundfont", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Music: demo will not play (no General MIDI SoundFont)", LogLevel::Info));
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(AudioSceneTest, MusicPlayerPlaysTheRenderedSongLoopingThroughItsSource) {
  // Rendering needs a real SoundFont, so the test is skipped, not failed, where none is found.
  if (MidiMusic(MusicPlayerDemo::MusicOptions()).FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  LogCapture log;
  Scene* scene = Load(R"([{"name": "Music", "components": [
    {"type": "AudioSource", "volume": 1},
    {"type": "MusicPlayerDemo", "song": "demo", "volume": 0.25, "loop": true}]}])");
  ASSERT_NE(scene, nullptr);
  auto* player = scene->Find("Music")->GetComponent<MusicPlayerDemo>();
  auto* source = scene->Find("Music")->GetComponent<AudioSource>();
  runtime.Step();
  EXPECT_FALSE(player->Settled()) << "rendering happens off the frame loop";
  // Each round sleeps 20 ms, so the loop gives up after at least 3000 × 20 ms = 60 s; normally it
  // ends as soon as the player has settled.
  for (int i = 0; i < 3000 && !player->Settled(); ++i) {  // a guard against a hung worker only
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    runtime.Step();
  }
  ASSERT_TRUE(player->Settled());
  EXPECT_EQ(player->Source(), source) << "the object's own source is used";
  ASSERT_TRUE(source->Clip());
  EXPECT_GT(source->Clip()->Length(), 10);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->Loop());
  // The scene gives the source a volume of 1 and the player 0.25: the player's setting replaces
  // the source's.
  EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
  EXPECT_TRUE(log.Contains("Music: playing demo", LogLevel::Info));
}

}  // namespace
}  // namespace engine
