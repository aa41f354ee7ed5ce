#!/usr/bin/env python3
"""Synthesises the seven session sounds into data/ (or the folder given as the
only argument) as mono 16-bit PCM WAV files at 44.1 kHz.

All six share one voice, a soft mallet (a sine with two quickly fading
overtones), and one key (C major), so they sound like a set; they differ in
their note patterns: start climbs, stop falls, next and previous are quick
high steps up and down, mark-completed is one chord, strummed fast so its
notes do not all peak together, complete is the
longest, a climbing four-note arpeggio; warning, the nudge before a timer's
end, is two soft low taps, quieter than the rest. Each is peak-normalised (to
-1 dBFS, the warning lower) and fades to silence before its end, so nothing
clicks.

Uses only the Python standard library and no randomness: running it again
writes the same bytes.
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
PEAK = 10 ** (-1 / 20)  # -1 dBFS
ATTACK = 0.004  # seconds; soft enough not to click, short enough to sound struck
FADE_OUT = 0.04  # seconds of cosine fade at the end of every sound

# (multiple of the fundamental, relative level, decay speed-up)
OVERTONES = ((1.0, 1.0, 1.0), (2.0, 0.30, 2.2), (3.0, 0.10, 3.5))


def note(name):
    """Equal-tempered frequency of a note such as "C5" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitones = steps[name[0]] + 12 * (int(name[1:]) - 4)
    return 440.0 * 2 ** (semitones / 12)


# name: (length in seconds, decay time constant, [(onset, note, level)])
SOUNDS = {
    "snd_start": (0.60, 0.20, [(0.00, "C5", 1.0), (0.07, "E5", 0.9), (0.14, "G5", 0.9)]),
    "snd_stop": (0.60, 0.20, [(0.00, "G5", 1.0), (0.07, "E5", 0.9), (0.14, "C5", 0.9)]),
    "snd_complete": (0.95, 0.30, [(0.00, "C5", 0.9), (0.08, "E5", 0.85),
                                  (0.16, "G5", 0.85), (0.24, "C6", 1.0)]),
    "snd_next": (0.35, 0.09, [(0.00, "G5", 0.9), (0.06, "C6", 1.0)]),
    "snd_previous": (0.35, 0.09, [(0.00, "C6", 1.0), (0.06, "G5", 0.9)]),
    "snd_markcompleted": (0.50, 0.16, [(0.000, "G5", 0.8), (0.012, "C6", 0.8),
                                       (0.024, "E6", 0.8)]),
    "snd_warning": (0.80, 0.22, [(0.00, "E4", 1.0), (0.22, "C4", 0.8)]),
}

# Peaks other than PEAK, in dBFS: the warning must not startle.
QUIETER = {"snd_warning": -5}


def render(length, decay, notes, peak=PEAK):
    count = int(round(length * RATE))
    samples = [0.0] * count
    for onset, name, level in notes:
        frequency = note(name)
        first = int(round(onset * RATE))
        for i in range(first, count):
            t = (i - first) / RATE
            attack = 0.5 - 0.5 * math.cos(math.pi * t / ATTACK) if t < ATTACK else 1.0
            value = 0.0
            for multiple, partial, speed in OVERTONES:
                value += (partial * math.exp(-t * speed / decay)
                          * math.sin(2 * math.pi * frequency * multiple * t))
            samples[i] += level * attack * value
    fade = int(FADE_OUT * RATE)
    for k in range(fade):
        samples[count - fade + k] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / fade)
    scale = peak / max(abs(s) for s in samples)
    return [int(round(s * scale * 32767)) for s in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    os.makedirs(out_dir, exist_ok=True)
    for name, (length, decay, notes) in SOUNDS.items():
        peak = 10 ** (QUIETER[name] / 20) if name in QUIETER else PEAK
        write_wav(os.path.join(out_dir, name + ".wav"), render(length, decay, notes, peak))


if __name__ == "__main__":
    main()
