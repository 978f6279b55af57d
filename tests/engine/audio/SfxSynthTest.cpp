/*
 * Turns JSON sound recipes into clips and measures what comes out, since exact samples would tie
 * the tests to one implementation. Length checks the envelope, RMS checks loudness, and counted
 * zero crossings check pitch. Recipes come from inline JSON, from the shipped sound files and from
 * temporary files. A refused recipe gives a null clip and an error text, which must name the sound
 * or file and the offending field.
 */
#include "engine/audio/SfxSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Level of the samples in [from, to). The default end is cut down to the size, and an empty range
// gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Rising zero crossings between two times: the frequency of a clean tone times the window length.
int RisingCrossings(const AudioClip& clip, double from, double to) {
  const auto& s = clip.Samples();
  auto a = std::size_t(from * AudioClip::kSampleRate), b = std::min(s.size(), std::size_t(to * AudioClip::kSampleRate));
  int n = 0;
  // Starts one past a because each step looks back at the previous sample. A 441 Hz tone gives
  // about 88 crossings in 0.2 s.
  for (std::size_t i = a + 1; i < b; ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

// EXPECT only records a failure and still returns the null clip, so callers assert on it before
// they dereference it.
std::shared_ptr<AudioClip> Make(const json& recipe) {
  std::string error;
  auto clip = SfxSynth::FromJson(recipe, "test", error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

TEST(SfxSynth, EveryShippedRecipeIsAudibleAndAsLongAsItsEnvelope) {
  const fs::path dir = fs::path(NF_SOURCE_DIR) / "assets" / "sounds";
  int count = 0;
  for (const char* name : {"shoot", "explosion", "hit", "coin", "powerup", "button_tap", "shield"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir / (std::string(name) + ".json");
    std::string error;
    auto clip = SfxSynth::LoadFile(file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->Channels(), 1);
    std::ifstream in(file);
    // The arguments after the stream mean no callback, exceptions on and comments ignored. Without
    // the last one a commented recipe would throw here.
    json recipe = json::parse(in, nullptr, true, true);
    // The fallback values replace fields the recipe leaves out, so they must agree with the
    // synth's own defaults.
    double expected = recipe.value("attack", 0.0) + recipe.value("sustain", 0.1) + recipe.value("decay", 0.2);
    // The laser may stop early at its minimum frequency; every other sound runs its full envelope.
    if (recipe.contains("minFrequency")) {
      EXPECT_LE(clip->Length(), expected + 1e-3);
      EXPECT_GT(clip->Length(), 0.05);
    } else {
      // Allows one sample for rounding the duration to whole frames.
      EXPECT_NEAR(clip->Length(), expected, 1.0 / AudioClip::kSampleRate);
    }
    EXPECT_GT(Rms(clip->Samples()), 0.05);
    for (float s : clip->Samples()) ASSERT_LE(std::fabs(s), 1.0f);
    ++count;
  }
  EXPECT_EQ(count, 7);
}

TEST(SfxSynth, SameRecipeGivesSameSamplesAndTheSeedChangesNoise) {
  json noise = {{"wave", "noise"}, {"sustain", 0.05}, {"decay", 0.05}, {"seed", 11}};
  auto a = Make(noise), b = Make(noise);
  noise["seed"] = 12;
  auto c = Make(noise);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), c->Samples());
}

TEST(SfxSynth, EveryWaveSoundsForTheWholeEnvelope) {
  for (const char* wave : {"square", "saw", "sine", "triangle", "noise"}) {
    SCOPED_TRACE(wave);
    // The envelope adds up to 0.2 s, or 8820 frames at 44100 Hz.
    auto clip = Make({{"wave", wave}, {"attack", 0.01}, {"sustain", 0.1}, {"decay", 0.09}, {"volume", 0.5}});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), std::llround(0.2 * AudioClip::kSampleRate));
    // Frames 441 to 4851 are 0.01 s to 0.11 s, the end of the attack to the end of the sustain.
    EXPECT_GT(Rms(clip->Samples(), 441, 4851), 0.1);  // through the sustain
    EXPECT_LT(std::fabs(clip->Samples().back()), 0.02f);  // the decay ends near silence
  }
}

TEST(SfxSynth, PitchFollowsFrequencySlideArpeggioAndRepeat) {
  struct Case {
    const char* what;
    json recipe;
    double t0, t1;    // first window
    double u0, u1;    // second window
    double ratio;     // expected frequency ratio second / first
  };
  const json base = {{"wave", "sine"}, {"frequency", 441.0}, {"sustain", 1.0}, {"decay", 0.0}};
  // Works on a copy of base, so no case changes another; update overwrites keys that are already
  // there.
  auto with = [&](json extra) {
    json r = base;
    r.update(extra);
    return r;
  };
  // For the slide, the window centres at 0.05 s and 0.95 s lie 0.9 octaves apart, and 2 to the
  // power 0.9 is about 1.87. The arpeggio windows sit on either side of the jump at 0.5 s. In the
  // repeat case the second window opens just as the slide restarts; without the restart the ratio
  // would be 2 and not 1.
  const Case cases[] = {
      {"steady", base, 0.0, 0.2, 0.8, 1.0, 1.0},
      {"one octave per second up", with({{"slide", 1.0}}), 0.0, 0.1, 0.9, 1.0, 1.87},
      {"arpeggio doubles at half time", with({{"arpeggioMultiplier", 2.0}, {"arpeggioTime", 0.5}}), 0.1, 0.4, 0.6,
       0.9, 2.0},
      {"repeat restarts the slide", with({{"slide", 2.0}, {"repeatTime", 0.5}}), 0.0, 0.1, 0.5, 0.6, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = Make(c.recipe);
    ASSERT_TRUE(clip);
    // Dividing by the window length turns the count into Hz. Counts are whole, so in a 0.1 s
    // window one crossing is worth 10 Hz.
    double f1 = RisingCrossings(*clip, c.t0, c.t1) / (c.t1 - c.t0);
    double f2 = RisingCrossings(*clip, c.u0, c.u1) / (c.u1 - c.u0);
    if (std::string(c.what) == "steady") {
      EXPECT_NEAR(f1, 441.0, 10.0);
    }
    // The 8 percent margin absorbs that counting error: about 44 crossings fit in the first 0.1 s,
    // so one more or less is roughly 2 percent.
    EXPECT_NEAR(f2 / f1, c.ratio, 0.08 * c.ratio);
  }
}

TEST(SfxSynth, FallingBelowTheMinimumFrequencyEndsTheSound) {
  // At four octaves per second the two octaves take 0.5 s, well before the 1 s sustain would end.
  auto clip = Make({{"frequency", 800.0}, {"slide", -4.0}, {"minFrequency", 200.0}, {"sustain", 1.0}, {"decay", 0.0}});
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->Length(), 0.5, 0.01);  // 800 Hz to 200 Hz is two octaves
}

TEST(SfxSynth, FiltersShapeTheSpectrum) {
  // A saw is rich in harmonics, which gives both filters something to remove. The first 13
  // harmonics of 220 Hz, up to 2860 Hz, lie below the 3000 Hz high-pass cutoff.
  const json saw = {{"wave", "saw"}, {"frequency", 220.0}, {"sustain", 0.3}, {"decay", 0.0}, {"volume", 0.5}};
  json low = saw, high = saw;
  low["lowPass"] = 300.0;
  high["highPass"] = 3000.0;
  auto plain = Make(saw), dark = Make(low), thin = Make(high);
  ASSERT_TRUE(plain && dark && thin);
  EXPECT_LT(Rms(dark->Samples()), 0.8 * Rms(plain->Samples()));
  EXPECT_LT(Rms(thin->Samples()), 0.5 * Rms(plain->Samples()));
  EXPECT_GT(Rms(thin->Samples()), 0.0);
}

TEST(SfxSynth, BadRecipesAreRefusedNamingTheField) {
  struct Case {
    json recipe;
    const char* expected;
  };
  // Each recipe breaks one rule. The seed 4294967296 is 2 to the power 32, one more than 32
  // unsigned bits can hold. In the last row each duration is given as a plain number and the
  // message is about their sum of 11 s.
  const Case cases[] = {
      {json::array({1, 2}), "must be a JSON object"},
      {{{"wave", 3}}, "field 'wave' must be a string"},
      {{{"wave", "organ"}}, "field 'wave' is 'organ'"},
      {{{"frequncy", 440}}, "unknown field 'frequncy'"},
      {{{"frequency", 5}}, "field 'frequency' is 5; it must lie in [10, 20000]"},
      {{{"volume", "loud"}}, "field 'volume' must be a number, not string"},
      {{{"decay", std::numeric_limits<double>::quiet_NaN()}}, "field 'decay' is not a finite number"},
      {{{"slide", std::numeric_limits<double>::infinity()}}, "field 'slide' is not a finite number"},
      {{{"seed", -1}}, "field 'seed' must be an integer"},
      {{{"seed", 1.5}}, "field 'seed' must be an integer"},
      {{{"seed", 4294967296ull}}, "field 'seed' must be an integer"},
      {{{"sustain", 0}, {"decay", 0}}, "attack + sustain + decay is 0 s"},
      {{{"attack", 5}, {"sustain", 5}, {"decay", 1}}, "attack + sustain + decay is 11 s"},
  };
  for (const Case& c : cases) {
    // NaN and infinity appear as null in this trace, because JSON cannot express them.
    SCOPED_TRACE(c.recipe.dump());
    std::string error;
    EXPECT_FALSE(SfxSynth::FromJson(c.recipe, "zap", error));
    EXPECT_NE(error.find("sound 'zap'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(SfxSynth, LoadFileNamesTheFileInErrorsAndAllowsComments) {
  const fs::path dir = fs::temp_directory_path() / ("nf-sfx-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Returns the path so the tables below can create a file and name it in one expression. The
  // temporary stream is closed before the return, so the content is on disk when LoadFile reads
  // it.
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  };
  std::string error;
  auto ok =
      SfxSynth::LoadFile(write("blip.json", "// a blip\n{ \"wave\": \"sine\", /* short */ \"decay\": 0.1 }"), error);
  ASSERT_TRUE(ok) << error;
  // The clip is named after the file without its extension.
  EXPECT_EQ(ok->Name(), "blip");

  struct Case {
    fs::path file;
    const char* expected;
  };
  // In overflow.json the syntax is fine but the number does not fit a double. The JSON library
  // raises a different exception type for that than for syntax errors, and it must still be
  // reported with its position. The range.json file parses and is refused afterwards, by the field
  // check.
  const Case cases[] = {
      {dir / "missing.json", "cannot be opened"},
      {write("broken.json", "{ \"wave\": "), "is not valid JSON"},
      {write("overflow.json", "{\"volume\": 1e999999}"), "is not valid JSON: line 1, column"},
      {write("range.json", "{ \"punch\": 2 }"), "field 'punch' is 2"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message from the previous case cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(SfxSynth::LoadFile(c.file, error));
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
