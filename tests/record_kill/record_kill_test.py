"""Never lose an answer: the record's writer is killed with SIGKILL at random moments until 1,000
submissions are kept; after every kill the database passes PRAGMA integrity_check and holds every
submission the writer had reported kept. Usage: record_kill_test.py WRITER"""

import os
import random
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
        return {int(typed.split()[1]) for (typed,) in db.execute("SELECT typed FROM attempt")}


def main(writer):
    rng = random.Random(20261212)
    with tempfile.TemporaryDirectory(prefix="venlorin-kill-") as folder:
        record = os.path.join(folder, "record.sqlite")
        reported = set()
        kills = 0
        while True:
            kept = kept_numbers(record)
            first = max(kept) + 1 if kept else 0
            if first >= 1000:
                break
            output = tempfile.TemporaryFile()
            process = subprocess.Popen([writer, record, str(first)], stdout=output, stderr=subprocess.PIPE)
            time.sleep(rng.uniform(0.0, 0.06))
            process.send_signal(signal.SIGKILL)
            process.wait()
            kills += process.returncode == -signal.SIGKILL
            if process.returncode not in (0, -signal.SIGKILL):
                print("the writer failed: %s" % process.stderr.read().decode(errors="replace"))
                return 1
            output.seek(0)
            # A line cut by the kill was never a report.
            reported.update(int(line) for line in output.read().decode().split("\n")[:-1])
            check = [("ok",)]
            if os.path.exists(record):
                with sqlite3.connect(record) as db:
                    check = db.execute("PRAGMA integrity_check").fetchall()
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
