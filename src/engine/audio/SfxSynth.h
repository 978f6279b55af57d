#pragma once
// Sound effects made at load time from small JSON recipes, in the manner of the old arcade effect
// generators: one oscillator (square with duty, saw, sine, triangle or noise) shaped by an
// attack/sustain/decay envelope with an optional punch, a pitch that slides (with acceleration),
// vibrato, a one-off arpeggio jump, an optional periodic restart, and low/high-pass filters whose
// cutoffs can sweep. The result is a mono AudioClip at 44100 Hz.
//
// Recipe fields (all optional; unknown fields are errors so that typos never pass silently):
//   wave               "square" | "saw" | "sine" | "triangle" | "noise"      default "square"
//   volume             0..1, output gain                                     default 0.5
//   attack             0..5 s, rise from silence to full                     default 0
//   sustain            0..5 s, held at full (plus punch)                     default 0.1
//   punch              0..1, extra level at the start of the sustain that fades out over it  0
//   decay              0..5 s, fall back to silence                          default 0.2
//   frequency          10..20000 Hz at the start                             default 440
//   minFrequency       0..20000 Hz; the sound ends once the sliding pitch falls below it (0: never)
//   slide              -100..100 octaves per second                          default 0
//   deltaSlide         -1000..1000 octaves per second, per second            default 0
//   vibratoDepth       0..1, fraction of the frequency                       default 0
//   vibratoSpeed       0..100 Hz                                             default 0
//   duty               0.01..0.99, share of a square period spent high       default 0.5
//   dutySweep          -10..10 per second (duty stays within 0.01..0.99)     default 0
//   arpeggioMultiplier 0.1..10, frequency factor applied once at arpeggioTime default 1
//   arpeggioTime       0..10 s (0: no arpeggio)                              default 0
//   repeatTime         0..10 s; pitch, slide, duty and arpeggio restart this often (0: never)
//   lowPass            0..22050 Hz cutoff of a resonant low-pass (0: off)    default 0
//   lowPassSweep       -100..100 octaves per second                          default 0
//   lowPassResonance   0..0.95                                               default 0
//   highPass           0..22050 Hz cutoff of a one-pole high-pass (0: off)   default 0
//   highPassSweep      -100..100 octaves per second                          default 0
//   seed               unsigned 32-bit integer for the noise                 default 1
// attack + sustain + decay must lie in (0, 10] seconds; that sum is the clip's length.
//
// Synthesis is deterministic: the same recipe gives the same samples on every machine (the noise
// comes from our own generator, not from <random>'s distributions).
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SfxSynth {
public:
  // Null with `error` naming the sound and the offending field when the recipe is not valid.
  static std::shared_ptr<AudioClip> FromJson(const nlohmann::json& recipe, std::string name,
                                             std::string& error);
  // Reads a recipe file (comments allowed); the clip is named after the file's stem. Errors name
  // the file.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
