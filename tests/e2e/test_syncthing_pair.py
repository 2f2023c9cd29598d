"""The two-computer harness itself: files carried both ways, and an instance killed mid-transfer."""

import hashlib
import os
import tempfile
import unittest

from desktop import wait_until
from syncthing_pair import SyncthingPair


def write_once(folder, name, data):
    """Written under a temporary name and renamed, so no reader ever sees half a file."""
    os.makedirs(folder, exist_ok=True)
    temporary = os.path.join(folder, name + ".part")
    with open(temporary, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, os.path.join(folder, name))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def tree(folder):
    """Every file under folder but the marker, by its path there, with its bytes' hash."""
    found = {}
    for parent, directories, files in os.walk(folder):
        directories[:] = [d for d in directories if d != ".stfolder"]
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return found


class SyncthingPairTest(unittest.TestCase):
    def setUp(self):
        self.scratch = self.enterContext(tempfile.TemporaryDirectory(prefix="stpair-test-"))
        self.folder_a = os.path.join(self.scratch, "a")
        self.folder_b = os.path.join(self.scratch, "b")

    def test_files_written_on_either_side_arrive_with_identical_bytes(self):
        with SyncthingPair(self.folder_a, self.folder_b, work=os.path.join(self.scratch, "st")) as pair:
            # Nothing looks for other devices; the only way out is the listener on the loopback.
            for instance in (pair.a, pair.b):
                status = instance.get("/rest/system/status")
                # Left out of the status when off.
                self.assertFalse(status.get("discoveryEnabled"))
                self.assertFalse(status.get("discoveryMethods"))
                self.assertEqual(list(status["connectionServiceStatus"]), ["tcp://127.0.0.1:%d" % instance.port])
                peer = instance.get("/rest/system/connections")["connections"][instance.peer.device_id]
                self.assertTrue(peer["address"].startswith("127.0.0.1:"), peer["address"])

            from_a = {"1.json": b'{"reviews": 1}\n', "2.json": "句子 ✓\n".encode("utf-8"),
                      "big.bin": os.urandom(300000)}
            from_b = {"1.json": b'{"reviews": 2}\n', "empty.json": b""}
            for name, data in from_a.items():
                write_once(os.path.join(self.folder_a, "computer-a"), name, data)
            for name, data in from_b.items():
                write_once(os.path.join(self.folder_b, "computer-b"), name, data)

            expected = [(os.path.join(self.folder_b, "computer-a", n), d) for n, d in from_a.items()]
            expected += [(os.path.join(self.folder_a, "computer-b", n), d) for n, d in from_b.items()]
            wait_until(lambda: all(read(path) == data for path, data in expected), 30,
                       lambda: "not arrived: %s\n%s" % ([p for p, d in expected if read(p) != d], pair.logs()))
            pair.wait_in_sync(30)
            self.assertEqual(tree(self.folder_a), tree(self.folder_b))
            # Neither side keeps a temporary name, whether or not the other saw it before the rename.
            self.assertFalse([p for p in tree(self.folder_b) if p.endswith(".part")])

    def test_an_instance_killed_mid_transfer_gets_the_whole_file_after_its_restart(self):
        data = os.urandom(20 * 1024 * 1024)
        # Slow enough to be caught halfway, about five seconds for the whole file.
        with SyncthingPair(self.folder_a, self.folder_b, work=os.path.join(self.scratch, "st"),
                           max_recv_kib=4000) as pair:
            before = pair.b.received_bytes()
            write_once(self.folder_a, "big.bin", data)
            wait_until(lambda: pair.b.received_bytes() - before > 6 * 1024 * 1024, 30,
                       lambda: "b received nothing of the file\n" + pair.logs())
            pair.kill_b()
            arrived = os.listdir(self.folder_b)
            self.assertNotIn("big.bin", arrived, "the transfer was over before the kill")
            self.assertIn(".syncthing.big.bin.tmp", arrived)

            pair.start_b()
            pair.wait_in_sync(40)
            self.assertEqual(hashlib.sha256(read(os.path.join(self.folder_b, "big.bin"))).digest(),
                             hashlib.sha256(data).digest())
            self.assertEqual(sorted(os.listdir(self.folder_b)), [".stfolder", "big.bin"])


if __name__ == "__main__":
    unittest.main()
