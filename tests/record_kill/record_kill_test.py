"""Never lose an answer: the trainer, answering on the real record, is killed with SIGKILL at random
moments until 1,000 submissions are kept; after every kill the database passes PRAGMA integrity_check
and holds every submission whose result the trainer had shown. Usage: record_kill_test.py TRAINER"""

import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def kept_numbers(record):
    """The submissions in the record; none before the writer made its tables."""
    if not os.path.exists(record):
        return set()
    with sqlite3.connect(record) as db:
        if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'attempt'").fetchall():
            return set()
        return {int(re.search(r"\d+", typed).group()) for (typed,) in db.execute("SELECT typed FROM attempt")}


def answering(output, process):
    """Waits until the trainer has shown its first result, or ended."""
    deadline = time.monotonic() + 30
    while os.fstat(output.fileno()).st_size == 0 and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.001)


def install(folder):
    """Settings and one chapter of 1,000 questions: question i + 1 expects "Sentence i."."""
    chapter = os.path.join(folder, "res", "section1")
    os.makedirs(chapter)
    with open(os.path.join(folder, "log.ini"), "w", newline="") as settings:
        settings.write("[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=0\r\n"
                       "initialization=false\r\n[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n"
                       "[reading]\r\nfunction=4\r\nmain=82\r\n[submit]\r\nfunction=4\r\nmain=83\r\n")
    for name, line in (("TXT1.TXT", "Sentence %d."), ("TXT2.TXT", "Prompt %d")):
        with open(os.path.join(chapter, name), "w", newline="") as lines:
            lines.write("".join(line % i + "\r\n" for i in range(1000)))


def main(trainer):
    rng = random.Random(20261212)
    with tempfile.TemporaryDirectory(prefix="venlorin-kill-") as folder:
        record = os.path.join(folder, "record.sqlite")
        installation = os.path.join(folder, "installation")
        install(installation)
        reported = set()
        kills = 0
        runs_without_progress = 0
        while True:
            kept = kept_numbers(record)
            first = max(kept) + 1 if kept else 0
            if first >= 1000:
                break
            # A trainer that never gets to answer would loop for ever.
            if runs_without_progress > 200:
                print("no submission kept in 200 runs in a row")
                return 1
            output = tempfile.TemporaryFile()
            process = subprocess.Popen([trainer, record, installation, str(first)], stdout=output,
                                       stderr=subprocess.PIPE)
            # One kill in four falls in the start (the record opening); the others while answering.
            if rng.random() >= 0.25:
                answering(output, process)
            time.sleep(rng.uniform(0.0, 0.012))
            process.send_signal(signal.SIGKILL)
            process.wait()
            kills += process.returncode == -signal.SIGKILL
            if process.returncode not in (0, -signal.SIGKILL):
                print("the trainer failed: %s" % process.stderr.read().decode(errors="replace"))
                return 1
            output.seek(0)
            # A line cut by the kill was never a report.
            reported.update(int(line) for line in output.read().decode().split("\n")[:-1])
            check = [("ok",)]
            if os.path.exists(record):
                with sqlite3.connect(record) as db:
                    check = db.execute("PRAGMA integrity_check").fetchall()
            runs_without_progress = runs_without_progress + 1 if kept_numbers(record) == kept else 0
            kept = kept_numbers(record)
            if check != [("ok",)]:
                print("after kill %d the record is damaged: %s" % (kills, check))
                return 1
            lost = sorted(reported - kept)
            if lost:
                print("after kill %d these reported submissions are missing: %s" % (kills, lost[:20]))
                return 1
        if len(kept) != 1000 or kept != set(range(1000)):
            print("kept %d submissions, not 0 to 999 once each" % len(kept))
            return 1
        print("1000 submissions kept through %d kills; every one reported was there after each kill" % kills)
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
