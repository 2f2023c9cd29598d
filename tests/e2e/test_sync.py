"""Studying on two computers through a folder that two real Syncthing instances carry: two trainers,
each on a desktop of its own with its own record, answering at once with real keys; each meets the
other's answers whole, at its start or while it runs, whatever is killed on the way."""

import concurrent.futures
import contextlib
import datetime
import glob
import json
import os
import re
import secrets
import socket
import sqlite3
import tempfile
import time
import unittest

from desktop import ANSWER_BOX, NEXT_QUESTION, SUBMIT, Desktop, Trainer, poll, valid_settings, wait_until
from syncthing_pair import SyncthingPair

EXECUTABLE = os.environ["VENLORIN_EXECUTABLE"]
SCREENSHOTS = os.environ.get("VENLORIN_SCREENSHOTS")
# The last one is never answered: a right answer moves on without meeting the chapter's end.
ANSWERS = ["I am a student.", "Good morning.", "See you tomorrow.", "Thank you very much.", "How are you?",
           "Nice to meet you.", "Where is the station?"]
PROMPTS = ["我是一名学生。", "早上好。", "明天见。", "非常感谢。", "你好吗？", "很高兴见到你。", "车站在哪里？"]
CARD_COLUMNS = ("sentence, answer, prompt, due, stability, difficulty, state, reps, lapses, last_review, "
                "learning_step, elapsed_days, scheduled_days")
ATTEMPT_COLUMNS = "uid, at, chapter, question, sentence, typed, correct, mode, seconds, graded, rating"
MERGED = re.compile(r"^已合并其他电脑的 (\d+) 次答题$")


def merged_status(answers):
    return "已合并其他电脑的 %d 次答题" % answers


class Computer:
    """One learner's computer: a desktop, an installation of the trainer with its own record and
    configuration, and its side of the synced folder."""

    def __init__(self, test, folder, topic="1"):
        self.test = test
        self.desktop = test.enterContext(Desktop())
        self.trainer = test.enterContext(Trainer(EXECUTABLE))
        self.trainer.write_chapter(1, ANSWERS, PROMPTS)
        self.trainer.write_settings(valid_settings(topic=topic))
        self.folder = folder
        self.record = os.path.join(self.desktop.env["XDG_DATA_HOME"], "venlorin", "record.sqlite")
        self.main = None

    def open(self, syncing=True):
        """Starts the trainer, with --sync-folder on this computer's side when syncing."""
        # Trainer.start runs a wrapper before the program; this one puts the option after it.
        wrapper = ["sh", "-c", 'exec "$1" --sync-folder "$0"', self.folder] if syncing else ()
        self.trainer.start(self.desktop, wrapper=wrapper)
        self.main = self.trainer.main_window(self.desktop)
        return self.main

    def close(self):
        """Closes the trainer with its close box, as a learner ends a session."""
        self.desktop.close("Venlorin")
        self.test.assertEqual(self.trainer.wait(), 0, self.trainer.output())

    def kill(self):
        self.trainer.stop()

    def at_question(self, number):
        self.main.wait_for({"编辑框1": PROMPTS[number - 1]})

    def answer(self, typed, right):
        """Types the answer with real keys, submits it and closes the box that judged it; a right
        answer moves on to the next question."""
        self.main.click(*ANSWER_BOX)
        self.desktop.run("xdotool", "key", "ctrl+a", "BackSpace")
        self.desktop.type(typed)
        self.main.wait_for({"编辑框3": typed})
        self.main.click(*SUBMIT)
        title = "消息" if right else "信息："
        box = self.desktop.wait_for_window(title)
        self.desktop.key(box, "Return")
        self.desktop.wait_gone(title)

    def study(self, visits):
        """visits: (question, [(typed, right), ...]) in order; a visit whose last answer is wrong is
        left for the next question."""
        for question, answers in visits:
            self.at_question(question)
            for typed, right in answers:
                self.answer(typed, right)
            if not answers[-1][1]:
                self.main.click(*NEXT_QUESTION)

    def status(self):
        return self.main.read("状态条")

    def wait_for_status(self, expected, timeout):
        self.main.wait_for({"状态条": expected}, timeout)

    def screenshot(self, name):
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.desktop.screenshot(self.main.window, os.path.join(SCREENSHOTS, name))

    def rows(self, sql, *args):
        with contextlib.closing(sqlite3.connect(self.record)) as db:
            return db.execute(sql, args).fetchall()

    def device(self):
        return self.rows("SELECT value FROM sync_value WHERE key = 'device'")[0][0]

    def own_uids(self):
        return {uid for (uid,) in self.rows("SELECT uid FROM attempt WHERE origin IS NULL")}

    def uids_from(self, device):
        return {uid for (uid,) in self.rows("SELECT uid FROM attempt WHERE origin = ?", device)}

    def attempts(self):
        return {row[0]: row for row in self.rows("SELECT %s FROM attempt" % ATTEMPT_COLUMNS)}

    def cards(self):
        return self.rows("SELECT %s FROM card ORDER BY sentence" % CARD_COLUMNS)

    def integrity(self):
        return self.rows("PRAGMA integrity_check")

    def event_files(self, device):
        """The event files of a computer as they lie on this side of the folder, by name."""
        return {os.path.basename(path): path
                for path in glob.glob(os.path.join(self.folder, "venlorin", device, "events-*.json"))}


def event_batch(device, count, sentences=500, start=datetime.datetime(2026, 1, 5, 8, tzinfo=datetime.timezone.utc)):
    """A file's worth of another computer's answers, as the trainer writes them out: a minute apart,
    every third one wrong."""
    attempts = []
    for i in range(count):
        n = i % sentences
        right = i % 3 != 0
        attempts.append({
            "id": secrets.token_hex(16),
            "at": (start + datetime.timedelta(minutes=i)).strftime("%Y-%m-%dT%H:%M:%S.000Z"),
            "chapter": 9, "question": n + 1, "sentence": "sentence%d." % n,
            "typed": "Sentence %d." % n if right else "Sentense %d." % n,
            "correct": right, "mode": "typed", "seconds": 2.5, "graded": True, "rating": 3 if right else 1,
            "answer": "Sentence %d." % n, "prompt": "第 %d 句。" % n})
    return {"venlorin-events": 1, "device": device, "name": "书房的电脑", "written": "2026-02-01T00:00:00.000Z",
            "attempts": attempts, "choices": []}


def write_whole(folder, name, data):
    """As a computer writes its event file: under a hidden name, then renamed into place."""
    os.makedirs(folder, exist_ok=True)
    hidden = os.path.join(folder, ".writing-" + name)
    with open(hidden, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(hidden, os.path.join(folder, name))


def uids_of(path):
    with open(path, "rb") as f:
        return {attempt["id"] for attempt in json.load(f)["attempts"]}


def both(first, second):
    """Runs the two at the same time, each in a thread of its own; fails with the first failure."""
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        runs = [pool.submit(first), pool.submit(second)]
        for run in runs:
            run.result()


# Every kind of answer on each side, two sentences answered on both: right on one, wrong on the other.
STUDY_A = [(1, [("I am a student.", True)]),
           (2, [("Good evening.", False), ("Good morning.", True)]),
           (3, [("See you tomorrow.", True)]),
           (4, [("Thank you.", False)])]
STUDY_B = [(3, [("See you today.", False)]),
           (4, [("Thank you very much.", True)]),
           (5, [("How are you?", True)]),
           (6, [("Nice to see you.", False), ("Nice to meet you.", True)])]


class TwoComputers(unittest.TestCase):
    def setUp(self):
        self.scratch = self.enterContext(tempfile.TemporaryDirectory(prefix="venlorin-sync-"))
        self.folder_a = os.path.join(self.scratch, "a")
        self.folder_b = os.path.join(self.scratch, "b")

    def pair(self, **options):
        return self.enterContext(SyncthingPair(self.folder_a, self.folder_b, work=os.path.join(self.scratch, "st"),
                                               **options))

    def test_sessions_at_once_on_two_computers_end_in_the_same_record(self):
        # Syncthing carries only when asked: each trainer meets the other's answers at its next start.
        pair = self.pair(rescan_s=3600, watcher_delay_s=3600)
        a = Computer(self, self.folder_a, topic="1")
        b = Computer(self, self.folder_b, topic="3")
        both(a.open, b.open)
        both(lambda: a.study(STUDY_A), lambda: b.study(STUDY_B))
        both(a.close, b.close)

        own_a, own_b = a.own_uids(), b.own_uids()
        self.assertEqual((len(own_a), len(own_b)), (5, 5))
        device_a, device_b = a.device(), b.device()
        self.assertNotEqual(device_a, device_b)
        self.assertTrue(a.event_files(device_a) and b.event_files(device_b), "nothing written out at the close")
        pair.wait_in_sync(60)
        self.assertEqual(b.event_files(device_a).keys(), a.event_files(device_a).keys())
        self.assertEqual(a.event_files(device_b).keys(), b.event_files(device_b).keys())
        before_a, before_b = a.uids_from(device_b), b.uids_from(device_a)

        both(a.open, b.open)
        a.wait_for_status(merged_status(len(own_b - before_a)), 15)
        b.wait_for_status(merged_status(len(own_a - before_b)), 15)
        a.screenshot("sync-merged-at-start.png")
        both(a.close, b.close)

        self.assertEqual(a.attempts().keys(), own_a | own_b)
        self.assertEqual(a.attempts(), b.attempts(), "the same answers, as each computer kept them")
        self.assertEqual(a.uids_from(device_b), own_b)
        self.assertEqual(b.uids_from(device_a), own_a)
        cards = a.cards()
        self.assertEqual(len(cards), 6)
        self.assertEqual(cards, b.cards(), "the same answers give the same schedules")
        for computer in (a, b):
            self.assertEqual(computer.integrity(), [("ok",)])

    def test_a_running_trainer_merges_what_the_other_computer_kept_within_seconds(self):
        pair = self.pair()
        a = Computer(self, self.folder_a)
        b = Computer(self, self.folder_b)
        b.open()
        a.open()
        a.study(STUDY_A[:2])
        a.close()
        device_a = a.device()
        sent = a.event_files(device_a)
        self.assertEqual(len(sent), 1)
        [(name, path)] = sent.items()
        with open(path, "rb") as f:
            data = f.read()

        def arrived():
            there = b.event_files(device_a).get(name)
            if there is None:
                return False
            with open(there, "rb") as f:
                return f.read() == data

        wait_until(arrived, 30, lambda: "Syncthing did not carry %s to b\n%s" % (name, pair.logs()))
        # Its own look every minute is far off: the folder's watch is what sees the file.
        b.wait_for_status(merged_status(3), 5)
        b.screenshot("sync-merged-while-running.png")
        self.assertEqual(b.uids_from(device_a), a.own_uids())
        self.assertEqual(b.cards(), a.cards())

        # The window tells where b syncs and what it merged, a listed by its name.
        b.main.choose("学习", "多台电脑同步…")
        window = b.desktop.wait_for_window("多台电脑同步")
        wait_until(lambda: b.desktop.controls().get("标签5", {}).get("name") == "已合并其他电脑的答题共 3 次", 10,
                   lambda: "the sync window shows %s" % b.desktop.controls())
        self.assertEqual(b.main.read("编辑框1"), self.folder_b)
        b.desktop.wait_for_text(socket.gethostname())
        if SCREENSHOTS:
            b.desktop.screenshot(window, os.path.join(SCREENSHOTS, "sync-window.png"))
        b.desktop.close("多台电脑同步")
        b.desktop.wait_gone("多台电脑同步")
        b.close()
        self.assertEqual(b.integrity(), [("ok",)])


class Interruptions(unittest.TestCase):
    def setUp(self):
        self.scratch = self.enterContext(tempfile.TemporaryDirectory(prefix="venlorin-sync-"))

    def test_a_trainer_killed_while_it_merges_keeps_all_or_nothing_and_merges_the_rest_at_its_start(self):
        computer = Computer(self, os.path.join(self.scratch, "synced"))
        computer.open()
        far = "f00dfeedf00dfeed"
        batch = event_batch(far, 20000)
        wal = computer.record + "-wal"
        grown = os.path.getsize(wal) + (1 << 20)
        write_whole(os.path.join(computer.folder, "venlorin", far), "events-20260201T000000000Z-0badf00d.json",
                    json.dumps(batch, ensure_ascii=False).encode("utf-8"))
        # The merge is one transaction: pages spilt into the journal before its end show it under way.
        wait_until(lambda: os.path.getsize(wal) > grown, 30, "the trainer never began merging the file")
        computer.kill()

        self.assertEqual(computer.integrity(), [("ok",)])
        kept = len(computer.uids_from(far))
        self.assertIn(kept, (0, 20000), "part of a file was merged")
        computer.open()
        if kept == 0:
            computer.wait_for_status(merged_status(20000), 30)
        wait_until(lambda: len(computer.uids_from(far)) == 20000, 30, "the file was not merged after the start")
        self.assertEqual(computer.uids_from(far), {a["id"] for a in batch["attempts"]})
        # Each of the 500 sentences replayed from its 40 answers.
        self.assertEqual(computer.rows("SELECT count(*), min(reps), max(reps) FROM card"), [(500, 40, 40)])
        computer.close()
        self.assertEqual(computer.integrity(), [("ok",)])

    def test_syncthing_killed_mid_transfer_leaves_no_half_file_merged_and_everything_arrives_after(self):
        folder_a = os.path.join(self.scratch, "a")
        folder_b = os.path.join(self.scratch, "b")
        # Slow enough for the kill to come halfway: a few seconds for what the trainer writes out.
        pair = self.enterContext(SyncthingPair(folder_a, folder_b, work=os.path.join(self.scratch, "st"),
                                               max_recv_kib=400))
        a = Computer(self, folder_a)
        b = Computer(self, folder_b)
        # Years of answers kept before syncing was chosen, by a version that gave them no ids.
        a.open(syncing=False)
        a.close()
        history = event_batch("unused", 10000, sentences=300,
                              start=datetime.datetime(2024, 1, 1, tzinfo=datetime.timezone.utc))["attempts"]
        with contextlib.closing(sqlite3.connect(a.record)) as db, db:
            db.executemany("INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode, seconds, "
                           "graded) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           [(h["at"], h["chapter"], h["question"], h["sentence"], h["typed"], h["correct"],
                             h["mode"], h["seconds"], 1) for h in history])
        b.open()
        received = pair.b.received_bytes()
        # The folder chosen: everything kept so far is written out, several files of it.
        a.open()
        a.close()
        device_a = a.device()
        sent = a.event_files(device_a)
        self.assertGreater(len(sent), 1)
        sent_uids = {name: uids_of(path) for name, path in sent.items()}
        self.assertEqual(set().union(*sent_uids.values()), a.own_uids())

        wait_until(lambda: pair.b.received_bytes() - received > 700 * 1024, 30,
                   lambda: "b received little of a's files\n" + pair.logs())
        pair.kill_b()
        whole = set(b.event_files(device_a))
        self.assertLess(whole, set(sent), "the transfer was over before the kill")
        carried = glob.glob(os.path.join(folder_b, "venlorin", device_a, ".syncthing.*.tmp"))
        self.assertTrue(carried, "no file was being carried")

        def merged_whole_files_only():
            merged = b.uids_from(device_a)
            for name, uids in sent_uids.items():
                self.assertIn(len(uids & merged), (0, len(uids)), "half of %s merged" % name)
            return merged == set().union(*(sent_uids[name] for name in whole))

        wait_until(merged_whole_files_only, 15, "the whole files were not merged")

        # Another tool writes in place: the file under its own name is cut short for a while.
        far = "0ddba11f00dfeed5"
        far_batch = event_batch(far, 2000)
        data = json.dumps(far_batch, ensure_ascii=False).encode("utf-8")
        far_file = os.path.join(folder_b, "venlorin", far, "events-20260201T000000000Z-1badf00d.json")
        os.makedirs(os.path.dirname(far_file))
        with open(far_file, "wb") as f:
            f.write(data[:len(data) // 2])
        self.assertIsNone(poll(lambda: b.uids_from(far) or b.trainer.process.poll() is not None, 3),
                          "a file cut short was merged, or the trainer ended")
        with open(far_file, "ab") as f:
            f.write(data[len(data) // 2:])

        pair.start_b()
        pair.wait_in_sync(60)
        self.assertEqual(b.event_files(device_a).keys(), sent.keys())
        wait_until(lambda: b.uids_from(device_a) == a.own_uids(), 20,
                   lambda: "b merged %d of a's %d answers" % (len(b.uids_from(device_a)), len(a.own_uids())))
        wait_until(lambda: b.uids_from(far) == {h["id"] for h in far_batch["attempts"]}, 20,
                   "the file once cut short was not merged when whole")
        self.assertRegex(b.status(), MERGED)
        b.close()
        self.assertEqual(b.integrity(), [("ok",)])
        self.assertEqual(b.rows("SELECT count(*) FROM attempt"), [(len(a.own_uids()) + 2000,)])
        self.assertFalse([path for path in glob.glob(os.path.join(folder_b, "venlorin", "*", ".*"))],
                         "temporary files left in the folder")


if __name__ == "__main__":
    unittest.main()
