#!/usr/bin/env python3
"""Composes the game's music and writes it as standard MIDI files (format 1).

    tools/make_midi.py [OUT_DIR]     (default: assets/music next to this script's parent)

writes demo.mid (the level melody: upbeat, 128 BPM, A minor, 16 bars, about 30 s) and menu.mid
(the menu melody: calmer, 100 BPM, C major, 8 bars, about 19 s), and the game's own tracks (see
SONGS below: the menu theme, the level track, the boss track, three level melodies, the candy tune
and the intro melody). All use General MIDI programs and
put the drums on channel 10, so any GM SoundFont plays them. Every track ends exactly on the last bar
line, so the songs loop without a stumble. Python 3 standard library only; the output is
byte-for-byte the same on every run.
"""
import os
import struct
import sys

PPQ = 480  # ticks per quarter note
DRUMS = 9  # channel 10, counted from 0

# General MIDI programs (counted from 0) and drum keys.
PROG_VIBRAPHONE = 11
PROG_FINGER_BASS = 33
PROG_SYNTH_BASS = 38
PROG_SQUARE_LEAD = 80
PROG_SAW_LEAD = 81
PROG_WARM_PAD = 89
PROG_HALO_PAD = 94
KICK, RIM, SNARE, CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 36, 37, 38, 42, 46, 49, 51

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'A4' -> 69, 'C#5' -> 73, 'Bb3' -> 58."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel=None, program=None, volume=100, pan=64, reverb=40):
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
        self.channel = channel
        self.meta(0, 0x03, name.encode("ascii"))
        if channel is not None:
            if program is not None:
                self.add(0, 1, bytes([0xC0 | channel, program]))
            self.add(0, 1, bytes([0xB0 | channel, 7, volume]))
            self.add(0, 1, bytes([0xB0 | channel, 10, pan]))
            self.add(0, 1, bytes([0xB0 | channel, 91, reverb]))

    def add(self, tick, order, data):
        self.events.append((int(tick), order, data))

    def meta(self, tick, kind, data):
        self.add(tick, 0, bytes([0xFF, kind]) + vlq(len(data)) + data)

    def note(self, tick, length, key, velocity):
        self.add(tick, 2, bytes([0x90 | self.channel, key, velocity]))
        self.add(tick + length, 1, bytes([0x80 | self.channel, key, 0]))

    def encode(self, end_tick):
        body = b""
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += vlq(tick - now) + data
            now = tick
        body += vlq(end_tick - now) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def write_song(path, bpm, bars, tracks):
    end = bars * 4 * PPQ
    conductor = Track("conductor")
    # The song's first text event says where it comes from, as the first comment of a JSON asset does.
    conductor.meta(0, 0x01, b"Written by tools/make_midi.py: edit the composition and run it, not this file.")
    conductor.meta(0, 0x51, struct.pack(">I", round(60_000_000 / bpm))[1:])
    conductor.meta(0, 0x58, bytes([4, 2, 24, 8]))
    all_tracks = [conductor] + tracks
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(all_tracks), PPQ)
    for t in all_tracks:
        data += t.encode(end)
    with open(path, "wb") as f:
        f.write(data)


def bars_of(melody):
    """Flattens a list of bars, checking that each bar holds exactly four quarter notes."""
    for i, bar_notes in enumerate(melody):
        total = sum(q for _, q in bar_notes)
        assert total == 4, f"bar {i} of a melody lasts {total} quarters"
    return [n for bar_notes in melody for n in bar_notes]


def phrase(track, start_bar, notes, velocity, gap=0.92):
    """notes: (name or None for a rest, length in quarter notes); returns the tick after the phrase."""
    tick = start_bar * 4 * PPQ
    for name, quarters in notes:
        length = int(quarters * PPQ)
        if name is not None:
            track.note(tick, int(length * gap), note(name), velocity)
        tick += length
    return tick


# --- demo: the level melody -------------------------------------------------------------------

DEMO_CHORDS = [  # one bar each, repeated four times: Am F C G
    ("A2", ["A3", "C4", "E4"], ["A4", "C5", "E5", "C5"]),
    ("F2", ["F3", "A3", "C4"], ["F4", "A4", "C5", "A4"]),
    ("C3", ["G3", "C4", "E4"], ["C5", "E5", "G5", "E5"]),
    ("G2", ["G3", "B3", "D4"], ["G4", "B4", "D5", "B4"]),
]

DEMO_THEME = [
    [("E5", 1), ("A5", .5), ("G5", .5), ("E5", 1), ("D5", .5), ("E5", .5)],
    [("C5", 1.5), ("D5", .5), ("C5", .5), ("A4", .5), ("C5", 1)],
    [("G4", .5), ("C5", .5), ("E5", .5), ("G5", .5), ("E5", 1), ("D5", .5), ("C5", .5)],
    [("D5", 3), ("B4", .5), ("D5", .5)],
]
DEMO_ANSWER = [
    [("A5", 1), ("C6", 1), ("B5", .5), ("A5", .5), ("E5", 1)],
    [("F5", 1.5), ("E5", .5), ("D5", .5), ("C5", .5), ("A4", 1)],
    [("E5", .5), ("G5", .5), ("C6", 1), ("B5", .5), ("G5", .5), ("E5", 1)],
    [("D5", 1), ("G5", 1), ("B5", 1), ("D6", .5), ("B5", .5)],
]
DEMO_CLOSE = DEMO_THEME[:3] + [[("D5", 1), ("E5", 1), ("B4", 1), (None, 1)]]


def demo():
    bars = 16
    lead = Track("lead", 0, PROG_SQUARE_LEAD, volume=92, pan=58, reverb=50)
    arp = Track("arpeggio", 1, PROG_SAW_LEAD, volume=58, pan=84, reverb=70)
    pad = Track("pad", 2, PROG_WARM_PAD, volume=78, pan=44, reverb=90)
    bass = Track("bass", 3, PROG_SYNTH_BASS, volume=100, pan=64, reverb=10)
    drums = Track("drums", DRUMS, None, volume=100, pan=64, reverb=25)
    bar = 4 * PPQ
    eighth, sixteenth = PPQ // 2, PPQ // 4

    for b in range(bars):
        root, chord, arp_notes = DEMO_CHORDS[b % 4]
        t0 = b * bar
        intro = b < 4
        for key in chord:
            pad.note(t0, bar - 10, note(key), 58 if intro else 50)
        for i in range(16):
            if intro and i % 2:
                continue  # the intro's arpeggio runs in eighths
            vel = 52 if i % 4 == 0 else 38
            arp.note(t0 + i * sixteenth, sixteenth - 20, note(arp_notes[i % 4]), vel)
        low = note(root)
        if intro:
            bass.note(t0, 2 * PPQ - 40, low, 92)
            bass.note(t0 + 2 * PPQ, 2 * PPQ - 40, low, 84)
        else:
            for i in range(8):  # driving eighths, the off-beats jump an octave
                bass.note(t0 + i * eighth, eighth - 30, low + (12 if i % 2 else 0), 100 if i % 2 == 0 else 82)
        # drums
        if b in (4, 8, 12):
            drums.note(t0, PPQ, CRASH, 96)
        for beat in range(4):
            bt = t0 + beat * PPQ
            if not intro or beat % 2 == 0:
                drums.note(bt, eighth, KICK, 110 if beat == 0 else 98)
            if not intro and beat % 2 == 1:
                drums.note(bt, eighth, SNARE, 100)
            drums.note(bt + eighth, sixteenth, OPEN_HAT if (not intro and beat == 3) else CLOSED_HAT, 70)
            if not intro:
                drums.note(bt, sixteenth, CLOSED_HAT, 48)
        if b == bars - 1:  # fill into the loop's start
            for i in range(4):
                drums.note(t0 + 3 * PPQ + i * sixteenth, sixteenth, SNARE, 70 + 10 * i)

    phrase(lead, 4, bars_of(DEMO_THEME), 100)
    phrase(lead, 8, bars_of(DEMO_ANSWER), 104)
    phrase(lead, 12, bars_of(DEMO_CLOSE), 100)
    return 128, bars, [lead, arp, pad, bass, drums]


# --- menu: the calmer loop behind the menus ---------------------------------------------------

MENU_CHORDS = [  # C Am F G, one bar each, twice
    ("C3", ["E4", "G4", "C5"]),
    ("A2", ["E4", "A4", "C5"]),
    ("F2", ["F4", "A4", "C5"]),
    ("G2", ["D4", "G4", "B4"]),
]
MENU_MELODY = [
    [("E5", 1.5), ("G5", .5), ("C6", 1), ("B5", 1)],
    [("A5", 1.5), ("G5", .5), ("E5", 2)],
    [("F5", 1), ("A5", 1), ("G5", 1), ("F5", 1)],
    [("D5", 3), (None, 1)],
    [("E5", 1.5), ("G5", .5), ("C6", 1), ("D6", 1)],
    [("E6", 1.5), ("D6", .5), ("C6", 1), ("A5", 1)],
    [("F5", 1), ("A5", 1), ("B5", 1), ("D6", 1)],
    [("C6", 2), ("G5", 1), (None, 1)],
]


def menu():
    bars = 8
    bell = Track("melody", 0, PROG_VIBRAPHONE, volume=120, pan=54, reverb=80)
    pad = Track("pad", 1, PROG_HALO_PAD, volume=96, pan=74, reverb=100)
    bass = Track("bass", 2, PROG_FINGER_BASS, volume=120, pan=64, reverb=20)
    drums = Track("drums", DRUMS, None, volume=100, pan=64, reverb=40)
    bar = 4 * PPQ
    for b in range(bars):
        root, chord = MENU_CHORDS[b % 4]
        t0 = b * bar
        for key in chord:
            pad.note(t0, bar - 10, note(key), 54)
        low = note(root)
        bass.note(t0, int(1.5 * PPQ), low, 90)
        bass.note(t0 + int(1.5 * PPQ), PPQ // 2 - 20, low + 7, 72)
        bass.note(t0 + 2 * PPQ, 2 * PPQ - 40, low + 12, 80)
        for beat in range(4):
            bt = t0 + beat * PPQ
            drums.note(bt, PPQ // 2, RIDE, 54 if beat % 2 else 64)
            if beat == 0:
                drums.note(bt, PPQ // 2, KICK, 84)
            if beat == 2:
                drums.note(bt, PPQ // 2, RIM, 62)
            if beat == 3 and b % 2:
                drums.note(bt + PPQ // 2, PPQ // 4, KICK, 60)
    phrase(bell, 0, bars_of(MENU_MELODY), 92, gap=0.98)
    return 100, bars, [bell, pad, bass, drums]


# --- the game's tracks ---------------------------------------------------------------------------
# Each is a chord loop under a melody drawn bar by bar from the chord's tones by a fixed generator,
# so the files come out the same on every run. Melodies that accompany a level do not loop; each is
# long enough to outlast the longest level that plays it, from its offset, by 20 s.

PROG = {"electric_piano": 4, "celesta": 8, "music_box": 10, "overdriven_guitar": 29, "fretless_bass": 35,
        "synth_bass": 38, "strings": 48, "choir": 52, "brass": 61, "flute": 73, "saw_lead": 81,
        "warm_pad": 89, "harp": 46, "timpani": 47, "steel_drums": 114}

CHORDS = {
    "Am": ("A2", ["A3", "C4", "E4"]), "F": ("F2", ["F3", "A3", "C4"]), "C": ("C3", ["C4", "E4", "G4"]),
    "G": ("G2", ["G3", "B3", "D4"]), "Dm": ("D3", ["D4", "F4", "A4"]), "Em": ("E2", ["E3", "G3", "B3"]),
    "Bb": ("Bb2", ["Bb3", "D4", "F4"]), "E": ("E2", ["E3", "G#3", "B3"]),
}


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state % n


def song(bpm, bars, progression, lead, pad, bass, seed, drums=True, lead_octave=12, rhythm=(1, 1, 1, 1)):
    """lead / pad / bass: GM program names; the melody repeats no bar pattern the generator did not draw."""
    rng = Lcg(seed)
    lead_t = Track("lead", 0, PROG[lead], volume=112, pan=56, reverb=70)
    pad_t = Track("pad", 1, PROG[pad], volume=84, pan=76, reverb=100)
    bass_t = Track("bass", 2, PROG[bass], volume=112, pan=64, reverb=20)
    tracks = [lead_t, pad_t, bass_t]
    drum_t = Track("drums", DRUMS, None, volume=92, pan=64, reverb=40) if drums else None
    if drum_t:
        tracks.append(drum_t)
    bar = 4 * PPQ
    for b in range(bars):
        root, chord = CHORDS[progression[b % len(progression)]]
        t0 = b * bar
        for key in chord:
            pad_t.note(t0, bar - 10, note(key), 56)
        low = note(root)
        bass_t.note(t0, 2 * PPQ - 20, low, 92)
        bass_t.note(t0 + 2 * PPQ, PPQ - 20, low + 7, 76)
        bass_t.note(t0 + 3 * PPQ, PPQ - 20, low + 12, 80)
        tones = [note(k) + lead_octave for k in chord] + [note(chord[0]) + lead_octave + 12]
        tick = t0
        for q in rhythm:
            if rng.next(5) == 0 and tick != t0:
                tick += int(q * PPQ)  # a rest now and then
                continue
            lead_t.note(tick, int(q * PPQ * 0.9), tones[rng.next(len(tones))], 84 + rng.next(20))
            tick += int(q * PPQ)
        if drum_t:
            for beat in range(4):
                bt = t0 + beat * PPQ
                drum_t.note(bt, PPQ // 2, CLOSED_HAT, 50)
                if beat in (0, 2):
                    drum_t.note(bt, PPQ // 2, KICK, 80)
                if beat in (1, 3):
                    drum_t.note(bt, PPQ // 2, SNARE, 64)
    return bpm, bars, tracks


def seconds_to_bars(seconds, bpm):
    return -(-int(seconds * bpm) // 240)  # whole bars, rounded up


SONGS = {
    # The menu theme loops seamlessly: 36 bars at 96 BPM are exactly 90 s, ending on the bar line.
    "menu_theme": lambda: song(96, 36, ["C", "Am", "F", "G"], "electric_piano", "warm_pad", "fretless_bass", 11,
                               drums=False, rhythm=(1.5, 0.5, 1, 1)),
    # The level track plays where a level has no melody of its own (Level-5 at 70 s, the longest).
    "level_track": lambda: song(120, seconds_to_bars(95, 120), ["Am", "F", "C", "G"], "saw_lead", "strings",
                                "synth_bass", 23, rhythm=(0.5, 0.5, 1, 1, 0.5, 0.5)),
    # The boss track: levels 2, 6 and 10 (200 s at most) and 20 s more.
    "boss_track": lambda: song(100, seconds_to_bars(225, 100), ["Dm", "Bb", "Am", "Dm"], "brass", "choir",
                               "timpani", 37, rhythm=(1, 0.5, 0.5, 2)),
    # Three level melodies, each shared by neighbouring levels at different offsets (the latest start
    # plus the longest level plus 20 s).
    "melody_flute": lambda: song(108, seconds_to_bars(40 + 85 + 20, 108), ["C", "G", "Am", "F"], "flute", "warm_pad",
                                 "fretless_bass", 41, rhythm=(1, 1, 0.5, 0.5, 1)),
    "melody_harp": lambda: song(112, seconds_to_bars(35 + 65 + 20, 112), ["Em", "C", "G", "Dm"], "harp", "strings",
                                "fretless_bass", 43, rhythm=(0.5, 0.5, 0.5, 0.5, 1, 1)),
    "melody_guitar": lambda: song(126, seconds_to_bars(40 + 85 + 20, 126), ["Am", "G", "F", "E"],
                                  "overdriven_guitar", "strings", "synth_bass", 47, rhythm=(0.5, 0.5, 1, 0.5, 0.5, 1)),
    # The candy level (150 s).
    "candy_tune": lambda: song(116, seconds_to_bars(150 + 20, 116), ["C", "F", "G", "C"], "music_box", "celesta",
                               "steel_drums", 53, rhythm=(0.5, 0.5, 1, 0.5, 0.5, 1)),
    # The intro level (40 s).
    "intro_melody": lambda: song(100, seconds_to_bars(40 + 20, 100), ["F", "C", "Dm", "Bb"], "flute", "warm_pad",
                                 "fretless_bass", 59, rhythm=(2, 1, 1)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "assets", "music"))
    os.makedirs(out_dir, exist_ok=True)
    for name, make in [("demo", demo), ("menu", menu)] + sorted(SONGS.items()):
        bpm, bars, tracks = make()
        path = os.path.join(out_dir, name + ".mid")
        write_song(path, bpm, bars, tracks)
        print(f"{path}: {bars} bars at {bpm} BPM, {bars * 4 * 60 / bpm:.1f} s")


if __name__ == "__main__":
    main()
