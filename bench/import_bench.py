"""Time venlorin-import on a TSV file of 100,000 pairs and on an English and a Chinese SRT file of
20,000 cues each (times a little apart, tags and two-line cues among them), each imported into
a fresh installation. Prints the median, fastest and slowest of the runs against the target of
2 s each.

Usage: import_bench.py VENLORIN_IMPORT [--pairs N] [--cues N] [--runs N]
"""

import argparse
import pathlib
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
TARGET_SECONDS = 2.0
CHINESE = ["我通常早上七点起床。", "我姐姐在一家大医院当护士。", "你能告诉我去火车站的路吗？", "昨晚我们吃了米饭和鱼。",
           "今天天气很冷，穿上你的外套。"]


def sentences():
    return [s for s in (HERE / "lesson_sentences.txt").read_text(encoding="utf-8").splitlines() if s.strip()]


def write_tsv(path, pairs):
    english = sentences()
    with open(path, "w", encoding="utf-8") as f:
        f.write("english\tchinese\n")
        for i in range(pairs):
            f.write("%s (%d)\t%s（%d）\n" % (english[i % len(english)], i, CHINESE[i % len(CHINESE)], i))


def timestamp(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def write_srt_pair(english_path, chinese_path, cues):
    english = sentences()
    rng = random.Random(7)
    with open(english_path, "w", encoding="utf-8") as en, open(chinese_path, "w", encoding="utf-8") as zh:
        for i in range(cues):
            start, end = i * 3000, i * 3000 + 2500
            sentence = "%s (%d)" % (english[i % len(english)], i)
            if i % 5 == 0:
                words = sentence.split(" ")
                sentence = "<i>%s</i>\n%s" % (" ".join(words[:3]), " ".join(words[3:]))
            en.write("%d\n%s --> %s\n%s\n\n" % (i + 1, timestamp(start), timestamp(end), sentence))
            shift = rng.randint(-300, 300)
            zh.write("%d\n%s --> %s\n%s%s（%d）\n\n" % (i + 1, timestamp(max(0, start + shift)), timestamp(end + shift),
                                                      "{\\an8}" if i % 7 == 0 else "", CHINESE[i % len(CHINESE)], i))


def time_import(tool, files, expected, runs):
    seconds = []
    for _ in range(runs):
        root = pathlib.Path(tempfile.mkdtemp(prefix="venlorin-import-bench-"))
        try:
            (root / "res").mkdir()
            start = time.perf_counter()
            result = subprocess.run([tool, "--folder", str(root)] + [str(f) for f in files],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            seconds.append(time.perf_counter() - start)
            if result.returncode != 0 or ("Chapter 1: %d pairs written" % expected) not in result.stdout:
                sys.exit("venlorin-import failed (%d): %s%s" % (result.returncode, result.stdout, result.stderr))
        finally:
            shutil.rmtree(root, ignore_errors=True)
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tool")
    parser.add_argument("--pairs", type=int, default=100000)
    parser.add_argument("--cues", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    inputs = pathlib.Path(tempfile.mkdtemp(prefix="venlorin-import-bench-input-"))
    try:
        tsv = inputs / "pairs.tsv"
        write_tsv(tsv, args.pairs)
        english, chinese = inputs / "english.srt", inputs / "chinese.srt"
        write_srt_pair(english, chinese, args.cues)
        cases = [("TSV, %d pairs (%.1f MB)" % (args.pairs, tsv.stat().st_size / 1e6), [tsv], args.pairs),
                 ("SRT pair, %d cues each (%.1f MB)" % (args.cues, (english.stat().st_size + chinese.stat().st_size) / 1e6),
                  [english, chinese], args.cues)]
        for name, files, expected in cases:
            seconds = time_import(args.tool, files, expected, args.runs)
            median = statistics.median(seconds)
            print("%s: median %.3f s, fastest %.3f s, slowest %.3f s over %d runs; target < %.0f s: %s" %
                  (name, median, min(seconds), max(seconds), args.runs, TARGET_SECONDS,
                   "met" if median < TARGET_SECONDS else "NOT met"))
    finally:
        shutil.rmtree(inputs, ignore_errors=True)


if __name__ == "__main__":
    main()
