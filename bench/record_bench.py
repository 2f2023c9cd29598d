"""Time venlorin-record on a chapter of 2,000 real lesson sentences (the list repeated), with one
worker and with two, each into an empty recordings folder. Prints the figures; judges nothing.

Usage: record_bench.py VENLORIN_RECORD [--sentences N] [--runs N]
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tool")
    parser.add_argument("--sentences", type=int, default=2000)
    parser.add_argument("--runs", type=int, default=1, help="runs of each worker count; the best is kept")
    args = parser.parse_args()

    lines = [s for s in (HERE / "lesson_sentences.txt").read_text(encoding="utf-8").splitlines() if s.strip()]
    chapter = (lines * (args.sentences // len(lines) + 1))[:args.sentences]
    root = pathlib.Path(tempfile.mkdtemp(prefix="venlorin-record-bench-"))
    try:
        folder = root / "res" / "section1"
        folder.mkdir(parents=True)
        (folder / "TXT1.TXT").write_bytes("".join(s + "\r\n" for s in chapter).encode("gbk"))
        (folder / "TXT2.TXT").write_bytes("".join("题\r\n" for _ in chapter).encode("gbk"))
        music = root / "res" / "section1_Music"
        best = {}
        for _ in range(args.runs):
            for workers in (1, 2):
                shutil.rmtree(music, ignore_errors=True)
                start = time.perf_counter()
                result = subprocess.run([args.tool, "--folder", str(root), "--jobs", str(workers), "1"],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                seconds = time.perf_counter() - start
                made = len([n for n in os.listdir(music) if n.endswith(".mp3")])
                if result.returncode != 0 or made != args.sentences:
                    sys.exit("venlorin-record failed (%d, %d files): %s" % (result.returncode, made, result.stderr))
                best[workers] = min(best.get(workers, seconds), seconds)
                print("%d sentences, %d worker%s: %.1f s (%.1f ms a sentence)" %
                      (args.sentences, workers, "s" if workers > 1 else "", seconds, 1000 * seconds / args.sentences))
        print("best: 1 worker %.1f s, 2 workers %.1f s, speed-up %.2f x; processors online: %d" %
              (best[1], best[2], best[1] / best[2], os.cpu_count() or 0))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
