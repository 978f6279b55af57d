/*
 * Turns a JSON recipe into a mono sound effect clip. LoadFile reads and parses the text, FromJson
 * has ParseRecipe check it into a Recipe, and Render computes the samples one frame at a time from
 * oscillator, filters and envelope. Render does no checking of its own and leans on the ranges
 * enforced while parsing. A failure at any stage returns null, with the message gaining context on
 * its way up.
 */
#include "engine/audio/SfxSynth.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

// Times are in seconds, frequencies and filter cutoffs in Hz, slides and filter sweeps in octaves
// per second. Fields absent from the JSON keep these defaults, so an empty object is a valid 0.3 s
// square tone.
struct Recipe {
  Wave wave = Wave::Square;
  double volume = 0.5;
  double attack = 0, sustain = 0.1, punch = 0, decay = 0.2;
  double frequency = 440, minFrequency = 0, slide = 0, deltaSlide = 0;
  double vibratoDepth = 0, vibratoSpeed = 0;
  double duty = 0.5, dutySweep = 0;
  double arpeggioMultiplier = 1, arpeggioTime = 0, repeatTime = 0;
  double lowPass = 0, lowPassSweep = 0, lowPassResonance = 0;
  double highPass = 0, highPassSweep = 0;
  std::uint32_t seed = 1;
};

// Ties a JSON key to a Recipe member and its inclusive limits, so a new numeric field needs only a
// member and a row in the table below to be parsed and checked.
struct NumberField {
  const char* name;
  double Recipe::*member;
  double min, max;
};

constexpr NumberField kNumberFields[] = {
    {"volume", &Recipe::volume, 0, 1},
    {"attack", &Recipe::attack, 0, 5},
    {"sustain", &Recipe::sustain, 0, 5},
    {"punch", &Recipe::punch, 0, 1},
    {"decay", &Recipe::decay, 0, 5},
    {"frequency", &Recipe::frequency, 10, 20000},
    {"minFrequency", &Recipe::minFrequency, 0, 20000},
    {"slide", &Recipe::slide, -100, 100},
    {"deltaSlide", &Recipe::deltaSlide, -1000, 1000},
    {"vibratoDepth", &Recipe::vibratoDepth, 0, 1},
    {"vibratoSpeed", &Recipe::vibratoSpeed, 0, 100},
    {"duty", &Recipe::duty, 0.01, 0.99},
    {"dutySweep", &Recipe::dutySweep, -10, 10},
    {"arpeggioMultiplier", &Recipe::arpeggioMultiplier, 0.1, 10},
    {"arpeggioTime", &Recipe::arpeggioTime, 0, 10},
    {"repeatTime", &Recipe::repeatTime, 0, 10},
    {"lowPass", &Recipe::lowPass, 0, 22050},
    {"lowPassSweep", &Recipe::lowPassSweep, -100, 100},
    {"lowPassResonance", &Recipe::lowPassResonance, 0, 0.95},
    {"highPass", &Recipe::highPass, 0, 22050},
    {"highPassSweep", &Recipe::highPassSweep, -100, 100},
};

struct WaveName {
  const char* name;
  Wave wave;
};
// A new wave also needs a case in Render, where an unhandled value falls into the noise branch,
// and a mention in ParseRecipe's error text, which lists the names by hand.
constexpr WaveName kWaves[] = {{"square", Wave::Square}, {"saw", Wave::Saw}, {"sine", Wave::Sine},
                               {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};

// Stops at the first problem, leaving r partly filled, so the caller must discard it on false.
bool ParseRecipe(const nlohmann::json& j, Recipe& r, std::string& why) {
  if (!j.is_object()) {
    why = fmt::format("the recipe must be a JSON object, not {}", j.type_name());
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "wave") {
      if (!v.is_string()) {
        why = fmt::format("field 'wave' must be a string, not {}", v.type_name());
        return false;
      }
      const auto& s = v.get_ref<const std::string&>();
      auto w = std::find_if(std::begin(kWaves), std::end(kWaves), [&](const WaveName& n) { return s == n.name; });
      if (w == std::end(kWaves)) {
        why = fmt::format("field 'wave' is '{}'; expected square, saw, sine, triangle or noise", EscapeForLog(s));
        return false;
      }
      r.wave = w->wave;
      continue;
    }
    if (key == "seed") {
      // The JSON library stores non-negative parsed integers as unsigned, but a value built in
      // code may be signed, hence both tests. A float such as 5.0 is refused.
      bool ok = v.is_number_unsigned()  ? v.get<std::uint64_t>() <= 0xFFFFFFFFull
                : v.is_number_integer() ? v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 0xFFFFFFFFll
                                        : false;
      if (!ok) {
        why = "field 'seed' must be an integer in [0, 4294967295]";
        return false;
      }
      r.seed = static_cast<std::uint32_t>(v.get<std::uint64_t>());
      continue;
    }
    auto f = std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                          [&](const NumberField& n) { return key == n.name; });
    if (f == std::end(kNumberFields)) {
      why = fmt::format("unknown field '{}'", EscapeForLog(key));
      return false;
    }
    if (!v.is_number()) {
      why = fmt::format("field '{}' must be a number, not {}", f->name, v.type_name());
      return false;
    }
    double d = v.get<double>();
    // Must come before the range test: NaN compares false with both limits and would pass it.
    if (!std::isfinite(d)) {
      why = fmt::format("field '{}' is not a finite number", f->name);
      return false;
    }
    if (d < f->min || d > f->max) {
      why = fmt::format("field '{}' is {}; it must lie in [{}, {}]", f->name, d, f->min, f->max);
      return false;
    }
    r.*(f->member) = d;
  }
  // The field limits can't cover this: three times of 5 s each are legal alone but add up to 15 s.
  double total = r.attack + r.sustain + r.decay;
  if (total <= 0 || total > 10) {
    why = fmt::format("attack + sustain + decay is {} s; it must lie in (0, 10]", total);
    return false;
  }
  return true;
}

// xorshift32: tiny, and identical everywhere.
struct Noise {
  std::uint32_t state;
  // Zero is a fixed point of xorshift, so a seed of 0 is replaced or every value would be the
  // same.
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;  // [-1, 1)
  }
};

// Each frame averages eight oscillator steps to soften the aliasing of hard wave edges. Pitch,
// envelope and cutoffs change once per frame, while phase and filter states advance on every
// substep.
std::vector<float> Render(const Recipe& r) {
  constexpr int kOversample = 8;
  constexpr double kRate = AudioClip::kSampleRate;
  constexpr double kSubRate = kRate * kOversample;
  constexpr double kTwoPi = 6.283185307179586;
  const double total = r.attack + r.sustain + r.decay;
  const auto frames = static_cast<std::int64_t>(std::llround(total * kRate));
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(frames));

  Noise noise(r.seed);
  float noiseValue = noise.Next();
  int noiseStep = 0;

  double freq = r.frequency, slide = r.slide, duty = r.duty;
  bool arpeggioDone = false;
  double sinceRepeat = 0;
  double phase = 0;

  double lowCut = r.lowPass, lowState = 0, bandState = 0;
  // Less damping means a stronger peak at the cutoff: resonance 0 gives 2.05, and the maximum 0.95
  // gives 0.15, still above zero.
  const double damping = 2.0 * (1.0 - r.lowPassResonance) + 0.05;
  double highCut = r.highPass, highState = 0, highPrevIn = 0;

  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (r.repeatTime > 0 && sinceRepeat >= r.repeatTime) {
      // Subtracting the period instead of zeroing keeps the leftover fraction of a frame, so
      // repeats don't drift. Pitch, slide, duty and arpeggio restart; envelope, phase and filters
      // run on.
      sinceRepeat -= r.repeatTime;
      freq = r.frequency;
      slide = r.slide;
      duty = r.duty;
      arpeggioDone = false;
    }
    if (!arpeggioDone && r.arpeggioTime > 0 && sinceRepeat >= r.arpeggioTime) {
      freq *= r.arpeggioMultiplier;
      arpeggioDone = true;
    }
    // Ends the clip early, making it shorter than the planned frame count. The test uses the pitch
    // before vibrato, and a minimum of 0 turns it off.
    if (r.minFrequency > 0 && freq < r.minFrequency) break;

    double env;
    // An attack or sustain of 0 makes its branch unreachable, so neither division can be by zero;
    // decay needs its own check. Punch lifts the start of the sustain and fades out: with 0.5 the
    // level goes from 1.5 through 1.25 midway to 1.0.
    if (t < r.attack) {
      env = t / r.attack;
    } else if (t < r.attack + r.sustain) {
      env = 1.0 + r.punch * (1.0 - (t - r.attack) / r.sustain);
    } else {
      env = r.decay > 0 ? 1.0 - (t - r.attack - r.sustain) / r.decay : 0.0;
    }
    env = std::max(env, 0.0);

    const double vib = r.vibratoDepth > 0 ? 1.0 + r.vibratoDepth * std::sin(kTwoPi * r.vibratoSpeed * t) : 1.0;
    const double step = std::min(freq * vib, 20000.0) / kSubRate;
    // Coefficient of a state-variable low-pass, computed for the oversampled rate because the
    // filter runs on every substep.
    const double lowF = lowCut > 0 ? 2.0 * std::sin(kPi * std::min(lowCut, 20000.0) / kSubRate) : 0.0;
    const double highA = highCut > 0 ? 1.0 / (1.0 + kTwoPi * highCut / kSubRate) : 0.0;

    double acc = 0;
    for (int s = 0; s < kOversample; ++s) {
      phase += step;
      if (phase >= 1.0) phase -= std::floor(phase);
      double v;
      switch (r.wave) {
        case Wave::Square: v = phase < duty ? 1.0 : -1.0; break;
        case Wave::Saw: v = 1.0 - 2.0 * phase; break;
        case Wave::Sine: v = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: v = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
        case Wave::Noise:
        default: {
          // Draws 32 random values per cycle, so frequency sets the colour of the noise: 440 Hz
          // gives 14080 values per second.
          int n = static_cast<int>(phase * 32.0);
          if (n != noiseStep) {
            noiseStep = n;
            noiseValue = noise.Next();
          }
          v = noiseValue;
          break;
        }
      }
      if (lowCut > 0) {
        // The order matters: the low state moves first, and the high part is then taken from the
        // new low and the old band.
        lowState += lowF * bandState;
        double high = v - lowState - damping * bandState;
        bandState += lowF * high;
        v = lowState;
      }
      if (highCut > 0) {
        // One-pole high-pass fed by the low-pass output; the previous input may be replaced only
        // after this line has used it.
        highState = highA * (highState + v - highPrevIn);
        highPrevIn = v;
        v = highState;
      }
      acc += v;
    }
    double sample = acc / kOversample * env * r.volume;
    // Clamping is needed because punch can raise the envelope to 2 and a resonant filter can
    // overshoot.
    out.push_back(static_cast<float>(std::clamp(sample, -1.0, 1.0)));

    const double dt = 1.0 / kRate;
    // Slide is exponential, so it sounds even at any pitch: -1 takes 440 Hz to 220 Hz in one
    // second. deltaSlide then changes the slide itself.
    freq = std::min(freq * std::exp2(slide * dt), 20000.0);
    slide += r.deltaSlide * dt;
    duty = std::clamp(duty + r.dutySweep * dt, 0.01, 0.99);
    // The 10 Hz floor keeps a downward sweep from reaching 0, which would mean no filter. A cutoff
    // that starts at 0 is never swept and stays off.
    if (lowCut > 0) lowCut = std::clamp(lowCut * std::exp2(r.lowPassSweep * dt), 10.0, 20000.0);
    if (highCut > 0) highCut = std::clamp(highCut * std::exp2(r.highPassSweep * dt), 10.0, 20000.0);
    sinceRepeat += dt;
  }
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> SfxSynth::FromJson(const nlohmann::json& recipe, std::string name, std::string& error) {
  Recipe r;
  std::string why;
  if (!ParseRecipe(recipe, r, why)) {
    error = fmt::format("sound '{}': {}", EscapeForLog(name), why);
    return nullptr;
  }
  return AudioClip::Make(std::move(name), Render(r), 1);
}

std::shared_ptr<AudioClip> SfxSynth::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::string text, why;
  if (!AssetFile::Read(path, text, why)) {
    // Depends on the exact text AssetFile::Read reports for a missing file; if that wording
    // changes, the general message is used instead.
    error = why == "file not found" ? fmt::format("sound recipe '{}' cannot be opened", path.string())
                                    : fmt::format("sound recipe '{}': {}", path.string(), why);
    return nullptr;
  }
  // Parsed without exceptions: a number too large for a double is a parse error like any other.
  nlohmann::json j;
  if (!JsonFile::Parse(text, j, why)) {
    error = fmt::format("sound recipe '{}' is not valid JSON: {}", path.string(), why);
    return nullptr;
  }
  auto clip = FromJson(j, path.stem().string(), why);
  if (!clip) error = fmt::format("{}: {}", path.string(), why);
  return clip;
}

}  // namespace engine
