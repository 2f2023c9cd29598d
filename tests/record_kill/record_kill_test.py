"""Never lose an answer: the trainer, answering on the real record, is killed with SIGKILL at random
moments until every submission is kept; after every kill the database passes PRAGMA integrity_check
and holds every submission whose result the trainer had shown.

With --sync the trainer also writes out into a synced folder and merges another computer's files
there as it answers; after every kill each of that computer's files is in the record whole or not at
all, and every file of this computer's under its own name is whole and names only answers kept. At
the end everything was written out and everything merged, and no temporary file is left.

Usage: record_kill_test.py TRAINER [--sync] [--submissions N] [--kills N] [--arriving P]
(--kills: stop after that many kills, whatever was answered by then; --arriving P: with --sync,
one to four more files of the other computer arrive before a run with the chance P)"""

import argparse
import glob
import json
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

OTHER = "0123456789abcdef"


def query(record, sql):
    """The rows, or none before the writer made its tables."""
    if not os.path.exists(record):
        return []
    with sqlite3.connect(record) as db:
        if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'attempt'").fetchall():
            return []
        return db.execute(sql).fetchall()


def kept_numbers(record):
    """This computer's submissions in the record."""
    return {int(re.search(r"\d+", typed).group())
            for (typed,) in query(record, "SELECT typed FROM attempt WHERE origin IS NULL")}


def answering(output, process):
    """Waits until the trainer has shown its first result, or ended."""
    deadline = time.monotonic() + 30
    while os.fstat(output.fileno()).st_size == 0 and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.001)


def install(folder, questions):
    """Settings and one chapter: question i + 1 expects "Sentence i."."""
    chapter = os.path.join(folder, "res", "section1")
    os.makedirs(chapter)
    with open(os.path.join(folder, "log.ini"), "w", newline="") as settings:
        settings.write("[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=0\r\n"
                       "initialization=false\r\n[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n"
                       "[reading]\r\nfunction=4\r\nmain=82\r\n[submit]\r\nfunction=4\r\nmain=83\r\n")
    for name, line in (("TXT1.TXT", "Sentence %d."), ("TXT2.TXT", "Prompt %d")):
        with open(os.path.join(chapter, name), "w", newline="") as lines:
            lines.write("".join(line % i + "\r\n" for i in range(questions)))


def other_computer(synced, files, answers=500, first=0):
    """Another computer's files in the synced folder, as it writes them (whole, under a hidden name
    first): the ids of each file's answers."""
    folder = os.path.join(synced, "venlorin", OTHER)
    os.makedirs(folder, exist_ok=True)
    written = {}
    for f in range(first, first + files):
        attempts = [{"id": "%032x" % (f * answers + i), "at": "2026-01-01T%02d:%02d:%02d.000Z" % (f % 24, i // 60, i % 60),
                     "chapter": 7, "question": i % 50 + 1, "sentence": "other%d." % (i % 50),
                     "typed": "Other %d." % (i % 50), "correct": i % 4 != 0, "mode": "typed", "seconds": 3.0,
                     "graded": True, "rating": 3 if i % 4 else 1, "answer": "Other %d." % (i % 50),
                     "prompt": "别的 %d" % (i % 50)} for i in range(answers)]
        name = "events-20260101T000000000Z-%08x.json" % f
        with open(os.path.join(folder, "." + name), "w", encoding="utf-8") as out:
            json.dump({"venlorin-events": 1, "device": OTHER, "name": "书房", "written": "2026-02-01T00:00:00.000Z",
                       "attempts": attempts, "choices": []}, out, ensure_ascii=False)
        os.rename(os.path.join(folder, "." + name), os.path.join(folder, name))
        written[name] = {a["id"] for a in attempts}
    return written


class OwnFiles:
    """This computer's event files under their own names, each read once: files are written once and
    never change afterwards."""

    def __init__(self, synced):
        self.synced = synced
        self.seen = {}

    def faults(self, device, own):
        """What is wrong with them: a file not whole, changed after it was written, or naming answers
        the record does not hold (`own`)."""
        for path in glob.glob(os.path.join(self.synced, "venlorin", device, "events-*.json")):
            stat = os.stat(path)
            name = os.path.basename(path)
            if name in self.seen:
                if self.seen[name][0] != (stat.st_size, stat.st_mtime_ns):
                    return "%s changed after it was written" % name
                continue
            try:
                with open(path, encoding="utf-8") as f:
                    uids = {a["id"] for a in json.load(f)["attempts"]}
            except (ValueError, KeyError):
                return "%s is not whole" % name
            if not uids <= own:
                return "%s names answers the record does not hold" % name
            self.seen[name] = ((stat.st_size, stat.st_mtime_ns), uids)
        return None

    def answers(self):
        return set().union(*(uids for _, uids in self.seen.values()))


def merged_answers(record):
    return {uid for (uid,) in query(record, "SELECT uid FROM attempt WHERE origin = '%s'" % OTHER)}


def device_of(record):
    found = query(record, "SELECT value FROM sync_value WHERE key = 'device'")
    return found[0][0] if found else None


def own_answers(record):
    return {uid for (uid,) in query(record, "SELECT uid FROM attempt WHERE origin IS NULL")}


def sync_faults(record, own_files, other):
    """What the synced folder and the record show after a kill that they must not."""
    merged = merged_answers(record)
    for name, uids in other.items():
        if len(uids & merged) not in (0, len(uids)):
            return "%d of the %d answers of %s were merged" % (len(uids & merged), len(uids), name)
    device = device_of(record)
    return own_files.faults(device, own_answers(record)) if device else None


def sync_end_faults(record, own_files, other):
    merged = merged_answers(record)
    if merged != set().union(*other.values()):
        return "%d of the other computer's %d answers merged" % (len(merged), sum(map(len, other.values())))
    own = own_answers(record)
    fault = own_files.faults(device_of(record), own)
    if fault:
        return fault
    if own_files.answers() != own:
        return "%d of this computer's %d answers written out" % (len(own_files.answers() & own), len(own))
    hidden = glob.glob(os.path.join(own_files.synced, "venlorin", "*", ".*"))
    return "temporary files left: %s" % hidden if hidden else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trainer")
    parser.add_argument("--sync", action="store_true")
    parser.add_argument("--submissions", type=int, default=1000)
    parser.add_argument("--kills", type=int)
    parser.add_argument("--arriving", type=float, default=0.0,
                        help="with --sync, the chance that more files of the other computer arrive before a run")
    args = parser.parse_args()
    rng = random.Random(20261212)
    with tempfile.TemporaryDirectory(prefix="venlorin-kill-") as folder:
        record = os.path.join(folder, "record.sqlite")
        installation = os.path.join(folder, "installation")
        install(installation, args.submissions)
        synced = os.path.join(folder, "synced")
        other = other_computer(synced, 20) if args.sync else {}
        own_files = OwnFiles(synced)
        reported = set()
        kills = 0
        runs_without_progress = 0
        ended = False
        # Kills that came after some of the files waiting at the run's start were merged, but not all.
        halfway = 0
        while not ended and (args.kills is None or kills < args.kills):
            kept = kept_numbers(record)
            first = max(kept) + 1 if kept else 0
            # A trainer that never gets to answer would loop for ever.
            if runs_without_progress > 200:
                print("no submission kept in 200 runs in a row")
                return 1
            if args.sync and rng.random() < args.arriving:
                other.update(other_computer(synced, rng.randint(1, 4), first=len(other)))
            merged = merged_answers(record) if args.sync else set()
            waiting = {name for name, uids in other.items() if not uids <= merged}
            output = tempfile.TemporaryFile()
            command = [args.trainer, record, installation, str(first), str(args.submissions)]
            process = subprocess.Popen(command + ([synced] if args.sync else []), stdout=output,
                                       stderr=subprocess.PIPE)
            # One kill in four falls in the start (the record opening); the others while answering.
            if rng.random() >= 0.25:
                answering(output, process)
            # A merge takes longer than a submission: kills while syncing come from soon to later.
            time.sleep(rng.uniform(0.0, 0.012) * (rng.choice((1, 10)) if args.sync else 1))
            process.send_signal(signal.SIGKILL)
            process.wait()
            ended = process.returncode == 0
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
            fault = sync_faults(record, own_files, other) if args.sync else None
            if fault:
                print("after kill %d: %s" % (kills, fault))
                return 1
            merged = merged_answers(record)
            halfway += 0 < len([name for name in waiting if other[name] <= merged]) < len(waiting)
        if ended and kept != set(range(args.submissions)):
            print("kept %d submissions, not 0 to %d once each" % (len(kept), args.submissions - 1))
            return 1
        summary = "%d kills, %d submissions kept; every one reported was there after each kill" % (kills, len(kept))
        if args.sync:
            # Stopped by the kills: one more start, answering nothing, writes out and merges the rest.
            if not ended:
                first = str(max(kept) + 1 if kept else 0)
                subprocess.run([args.trainer, record, installation, first, first, synced], check=True)
            fault = sync_end_faults(record, own_files, other)
            if fault:
                print("at the end: %s" % fault)
                return 1
            summary += ("; after each kill every file of the other computer's was merged whole or not at all "
                        "and this computer's were whole and unchanged; %d kills came with the files waiting at the run's "
                        "start merged in part; at the end the other computer's %d files were merged and "
                        "everything kept was written out" % (halfway, len(other)))
        print(summary)
        return 0

if __name__ == "__main__":
    sys.exit(main())
