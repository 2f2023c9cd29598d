"""Word error rate of an offline recogniser on what the speech library says, and how each voice sounds.

Renders each sentence of a list with each voice through the library's own entry point, resamples the
WAV to 16 kHz mono 16-bit with sox, recognises it with pocketsphinx's US English model and compares
the words. Prints per voice the rate, the sentences it misheard, the median pitch of the voiced frames
and the pace in words per second of audio; judges nothing.

Usage: speech_intelligibility.py LIBVIDEO SENTENCES [--keep DIR] [--voice NAME]...
"""

import argparse
import concurrent.futures
import ctypes
import pathlib
import re
import subprocess
import sys
import tempfile
import wave

import numpy

VOICES = ("xiaoyan", "xiaoyu", "vixq")


def words(text):
    return re.sub(r"[^a-z' ]", " ", text.lower().replace("\u2019", "'")).split()


def edit_distance(reference, hypothesis):
    row = list(range(len(hypothesis) + 1))
    for i, ref_word in enumerate(reference, 1):
        previous, row[0] = row[0], i
        for j, hyp_word in enumerate(hypothesis, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (ref_word != hyp_word))
    return row[-1]


def voiced_pitches(path):
    """The F0 of each voiced 40 ms frame, every 10 ms, by normalised autocorrelation, and the seconds."""
    with wave.open(str(path)) as reader:
        rate = reader.getframerate()
        channels = reader.getnchannels()
        samples = numpy.frombuffer(reader.readframes(reader.getnframes()), dtype="<i2")
    x = samples.reshape(-1, channels)[:, 0].astype(numpy.float64)
    frame, hop = rate * 40 // 1000, rate * 10 // 1000
    min_lag, max_lag = rate // 500, rate // 60
    starts = range(0, len(x) - frame - max_lag, hop)
    loudness = [numpy.sqrt(numpy.mean(x[s:s + frame] ** 2)) for s in starts]
    # Breath and silence are not voiced, however periodic their noise looks.
    quiet = 0.1 * numpy.percentile(loudness, 95) if loudness else 0.0
    pitches = []
    for start, level in zip(starts, loudness):
        if level < quiet:
            continue
        window = x[start:start + frame + max_lag]
        head = window[:frame]
        products = numpy.correlate(window, head, mode="valid")
        squares = numpy.concatenate(([0.0], numpy.cumsum(window ** 2)))
        shifted = squares[frame:frame + max_lag + 1] - squares[:max_lag + 1]
        r = products / numpy.sqrt(numpy.maximum(shifted * squares[frame], 1e-9))
        best = r[min_lag:].max()
        if best < 0.6:
            continue
        # Multiples of the period correlate nearly as well: take the shortest lag that is about as good.
        for lag in range(min_lag, max_lag):
            if r[lag] >= 0.85 * best and r[lag] >= r[lag - 1] and r[lag] >= r[lag + 1]:
                pitches.append(rate / lag)
                break
    return pitches, len(x) / rate


def recognise(wav, work):
    resampled = work / (wav.stem + ".16k.wav")
    subprocess.run(["sox", str(wav), "-r", "16000", "-c", "1", "-b", "16", str(resampled)], check=True)
    result = subprocess.run(["pocketsphinx_continuous", "-infile", str(resampled), "-logfn", "/dev/null"],
                            check=True, capture_output=True, text=True)
    return " ".join(line.strip() for line in result.stdout.splitlines() if line.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("library")
    parser.add_argument("sentences")
    parser.add_argument("--keep", help="keep the WAV files in this folder")
    parser.add_argument("--voice", action="append", choices=VOICES, help="only this voice (repeatable)")
    args = parser.parse_args()

    library = ctypes.CDLL(str(pathlib.Path(args.library).resolve()))
    library.StartSynthesis.argtypes = [ctypes.c_char_p] * 4
    if library.SetInitialization() != 1:
        sys.exit("The speech library is not ready.")
    sentences = [line.strip() for line in pathlib.Path(args.sentences).read_text().splitlines() if line.strip()]

    with tempfile.TemporaryDirectory(prefix="venlorin-intelligibility-") as temporary:
        work = pathlib.Path(args.keep or temporary)
        work.mkdir(parents=True, exist_ok=True)
        print(f"{len(sentences)} sentences, {sum(len(words(s)) for s in sentences)} words per voice")
        voices = args.voice or VOICES
        rendered = []
        # Flite's voices breathe with the C library's random numbers: each voice starts from the same seed,
        # so its figures do not depend on which other voices were rendered before it.
        libc = ctypes.CDLL(None)
        for voice in voices:
            libc.srand(1)
            for number, sentence in enumerate(sentences, 1):
                wav = work / f"{voice}_{number:02d}.wav"
                if library.StartSynthesis(sentence.encode("gbk"), str(wav).encode(), b"intp65", voice.encode()) != 1:
                    sys.exit(f"{voice}: sentence {number} was not rendered")
                rendered.append((voice, number, sentence, wav))
        # Recognising is the slow part, and each file stands alone: both cores.
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            heard = list(pool.map(lambda item: recognise(item[3], work), rendered))
        measured = {}
        for voice, _, sentence, wav in rendered:
            pitches, seconds = voiced_pitches(wav)
            all_pitches, all_seconds, all_words = measured.get(voice, ([], 0.0, 0))
            measured[voice] = (all_pitches + pitches, all_seconds + seconds, all_words + len(words(sentence)))
        for voice in voices:
            errors = total = 0
            misheard = []
            for (item_voice, number, sentence, _), hypothesis in zip(rendered, heard):
                if item_voice != voice:
                    continue
                reference = words(sentence)
                distance = edit_distance(reference, words(hypothesis))
                errors += distance
                total += len(reference)
                if distance:
                    misheard.append(f"    {number:2d}. {sentence}\n        heard: {hypothesis}")
            print(f"{voice}: word error rate {100.0 * errors / total:.1f} % ({errors} of {total} words)")
            for line in misheard:
                print(line)
        for voice in voices:
            pitches, seconds, spoken = measured[voice]
            print(f"{voice}: median pitch {numpy.median(pitches):.0f} Hz over {len(pitches)} voiced frames, "
                  f"{spoken / seconds:.2f} words per second ({seconds / len(sentences):.2f} s per sentence)")


if __name__ == "__main__":
    main()
