#!/usr/bin/env python3
"""Writes the game's sound-effect recipes, assets/sounds/sfx/NAME.json (see SfxSynth for the fields).

    python3 tools/content/gen_sound.py [--out DIR]   (DIR instead of assets/)

Loudness classes: quiet sounds (shots, coin, tap) stay near volume 0.25, loud ones (warp, stars)
near 0.8, the rest in between, so a dense fight never drowns the stars and the warp.
Lists that sound often (explosions, candy, donut hits) come in 2 or 3 variants that differ in pitch
and noise seed, so repeats do not sound mechanical.
"""
import json, os, sys

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADER = "// Written by tools/content/gen_sound.py: edit the generator and run it, not this file.\n"

QUIET, MID, LOUD = 0.25, 0.5, 0.8


def sounds():
    s = {}
    for i, (f, seed) in enumerate([(880, 1), (820, 2)], 1):
        s[f"gun_shot_{i}"] = dict(wave="square", frequency=f, slide=-6, duty=0.3, sustain=0.02, decay=0.08,
                                  lowPass=6000, volume=QUIET, seed=seed)
    for i, f in enumerate([1320, 1240], 1):
        s[f"powerup_shot_{i}"] = dict(wave="saw", frequency=f, slide=-8, sustain=0.02, decay=0.07,
                                      lowPass=7000, volume=QUIET)
    for i, (f, seed) in enumerate([(420, 11), (380, 12), (460, 13)], 1):
        s[f"explosion_small_{i}"] = dict(wave="noise", frequency=f, slide=-2, sustain=0.05, punch=0.5, decay=0.25,
                                         lowPass=6000, lowPassSweep=-3, volume=MID, seed=seed)
    for i, (f, seed) in enumerate([(200, 21), (180, 22), (230, 23)], 1):
        s[f"explosion_medium_{i}"] = dict(wave="noise", frequency=f, slide=-1.5, sustain=0.1, punch=0.6, decay=0.5,
                                          lowPass=4500, lowPassSweep=-2.5, volume=MID, seed=seed)
    for i, (f, seed) in enumerate([(110, 31), (95, 32)], 1):
        s[f"explosion_large_{i}"] = dict(wave="noise", frequency=f, slide=-1, sustain=0.25, punch=0.8, decay=1.1,
                                         lowPass=3000, lowPassSweep=-1.5, volume=LOUD * 0.9, seed=seed)
    for i, f in enumerate([990, 1180], 1):
        s[f"candy_{i}"] = dict(wave="sine", frequency=f, arpeggioMultiplier=1.5, arpeggioTime=0.05, sustain=0.06,
                               decay=0.2, volume=MID)
    for i, f in enumerate([300, 340], 1):
        s[f"donut_{i}"] = dict(wave="triangle", frequency=f, slide=-2, vibratoDepth=0.1, vibratoSpeed=30,
                               sustain=0.05, decay=0.15, volume=MID)
    s["coin"] = dict(wave="square", frequency=1560, duty=0.5, arpeggioMultiplier=1.335, arpeggioTime=0.06,
                     sustain=0.07, decay=0.15, volume=QUIET)
    s["pickup"] = dict(wave="triangle", frequency=520, slide=3, sustain=0.08, decay=0.15, volume=MID)
    s["warp"] = dict(wave="saw", frequency=120, slide=4, deltaSlide=2, attack=0.1, sustain=0.5, decay=0.6,
                     lowPass=5000, lowPassSweep=1, volume=LOUD)
    s["level_lost"] = dict(wave="square", frequency=440, slide=-0.8, duty=0.4, sustain=0.6, decay=0.8,
                           vibratoDepth=0.04, vibratoSpeed=6, lowPass=3000, volume=MID)
    # The three stars rise a major third each.
    for i, f in enumerate([660, 830, 1050], 1):
        s[f"star_{i}"] = dict(wave="sine", frequency=f, arpeggioMultiplier=2, arpeggioTime=0.08, sustain=0.15,
                              decay=0.4, volume=LOUD)
    s["achievement"] = dict(wave="square", frequency=660, duty=0.25, arpeggioMultiplier=1.5, arpeggioTime=0.1,
                            sustain=0.25, decay=0.4, volume=MID)
    s["tap"] = dict(wave="triangle", frequency=1400, slide=-3, attack=0.002, sustain=0.015, decay=0.05,
                    volume=QUIET)
    s["slide_in"] = dict(wave="noise", frequency=900, attack=0.15, sustain=0.1, decay=0.2, highPass=600,
                         highPassSweep=1.5, volume=MID * 0.6, seed=41)
    s["slide_out"] = dict(wave="noise", frequency=900, attack=0.05, sustain=0.1, decay=0.3, lowPass=8000,
                          lowPassSweep=-2, volume=MID * 0.6, seed=42)
    s["upgrade_ok"] = dict(wave="square", frequency=520, duty=0.4, arpeggioMultiplier=1.5, arpeggioTime=0.07,
                           sustain=0.15, decay=0.25, volume=MID)
    s["upgrade_refused"] = dict(wave="square", frequency=180, duty=0.5, sustain=0.15, decay=0.1, lowPass=2000,
                                volume=MID)
    s["shield_pickup"] = dict(wave="sine", frequency=400, slide=2.5, vibratoDepth=0.05, vibratoSpeed=20,
                              sustain=0.2, decay=0.3, volume=MID)
    s["powerup_pickup"] = dict(wave="square", frequency=600, slide=2, duty=0.3, repeatTime=0.08, sustain=0.24,
                               decay=0.1, volume=MID)
    return s


def main():
    out = os.path.join(REPO, "assets")
    if "--out" in sys.argv:
        out = sys.argv[sys.argv.index("--out") + 1]
    folder = os.path.join(out, "sounds", "sfx")
    os.makedirs(folder, exist_ok=True)
    for name, recipe in sorted(sounds().items()):
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write(HEADER + json.dumps(recipe, indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
