#!/usr/bin/env python3
"""Writes the demo error sound: a short falling two-tone "wrong" beep.

22050 Hz mono 16-bit PCM, about 0.3 s. Each tone fades in and out over a few milliseconds
so that it does not click. The output is the same on every run.

Usage: make_error_sound.py [--check] [OUTPUT]   (default: data/Error_voice/1.wav of this repository)
"""
import argparse
import io
import math
import os
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
AMPLITUDE = 0.45  # of full scale; loud enough to notice, soft enough not to startle
FADE_S = 0.008
# (frequency in Hz, length in s); 0 Hz is a pause. Falling, as a "no" is spoken.
NOTES = [(660.0, 0.12), (0.0, 0.03), (440.0, 0.15)]


def note_samples(frequency, seconds):
    count = round(RATE * seconds)
    fade = round(RATE * FADE_S)
    for i in range(count):
        if frequency == 0.0:
            yield 0.0
            continue
        edge = min(i, count - 1 - i)
        gain = min(1.0, edge / fade)
        # A little of the third harmonic makes it buzz like a beep rather than a flute.
        phase = 2 * math.pi * frequency * i / RATE
        yield gain * (0.85 * math.sin(phase) + 0.15 * math.sin(3 * phase))


def sound():
    frames = bytearray()
    for frequency, seconds in NOTES:
        for value in note_samples(frequency, seconds):
            frames += struct.pack("<h", round(value * AMPLITUDE * 32767))
    data = io.BytesIO()
    with wave.open(data, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))
    return data.getvalue()


def main(argv=None):
    default = Path(__file__).resolve().parent.parent / "data" / "Error_voice" / "1.wav"
    parser = argparse.ArgumentParser(
        description="Writes the demo error sound, a short falling two-tone beep (WAV, 22050 Hz mono).",
        allow_abbrev=False)
    parser.add_argument("output", nargs="?", type=Path, default=default, metavar="OUTPUT",
                        help="the file to write (default: data/Error_voice/1.wav of this repository)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 if OUTPUT is missing or differs from what would be written")
    arguments = parser.parse_args(argv)
    output = arguments.output
    data = sound()
    if arguments.check:
        try:
            current = output.read_bytes()
        except OSError:
            current = None
        if current != data:
            print("%s: missing or out of date" % output, file=sys.stderr)
            return 1
        return 0
    output.parent.mkdir(parents=True, exist_ok=True)
    # Written beside the target and renamed, so an interrupted run leaves no half-written sound.
    partial = output.with_name(output.name + ".tmp")
    partial.write_bytes(data)
    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
