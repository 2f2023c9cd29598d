"""Two real Syncthing instances on this machine carrying one folder between them, both ways, offline.

    with SyncthingPair(folder_a, folder_b) as pair:
        ...                      # write into folder_a or folder_b
        pair.wait_in_sync(60)    # both rescanned, idle, and holding the same files
        pair.kill_b()            # SIGKILL, as a computer switched off mid-transfer
        pair.start_b()           # back again and connected

The pair lives in a network namespace of its own when this machine gives one, so nothing can leave it;
otherwise on the loopback with every way of finding or reaching other devices turned off. Each instance
answers its REST API on a Unix socket in its home: a socket file reaches into the namespace, a port would not.
"""

import http.client
import json
import os
import secrets
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.parse
import xml.etree.ElementTree as ET

SYNCTHING = shutil.which("syncthing") or "syncthing"
FOLDER_ID = "venlorin-study"
# A Unix socket's path must fit in sun_path, 108 bytes with its terminating zero.
SOCKET_PATH_MAX = 107


def free_port():
    """A TCP port nothing listens on now; inside a fresh namespace every port is free anyway."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def tail(path, lines=40):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError as error:
        return "(no log: %s)\n" % error


class _UnixConnection(http.client.HTTPConnection):
    def __init__(self, path, timeout):
        super().__init__("localhost", timeout=timeout)
        self.socket_path = path

    def connect(self):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(self.timeout)
        self.sock.connect(self.socket_path)


class RestError(Exception):
    pass


class _Namespace:
    """A network namespace with only its loopback up, held open by a process that ends with its stdin,
    so it goes away with the test process even when that is killed."""

    def __init__(self):
        self.process = None
        self.enter = []
        self.reason = ""

    def open(self, env):
        ip = shutil.which("ip") or next((p for p in ("/usr/sbin/ip", "/sbin/ip") if os.path.exists(p)), None)
        unshare, nsenter = shutil.which("unshare"), shutil.which("nsenter")
        if not (ip and unshare and nsenter):
            self.reason = "unshare, nsenter or ip is missing"
            return False
        # An ordinary user needs a user namespace of its own to be given a network namespace.
        as_root = os.geteuid() == 0
        command = [unshare, "-n"] if as_root else [unshare, "-r", "-n"]
        script = '"$0" link set lo up || exit 1; echo up; exec cat >/dev/null'
        try:
            self.process = subprocess.Popen(command + ["sh", "-c", script, ip], stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                            start_new_session=True, text=True)
        except OSError as error:
            self.reason = str(error)
            return False
        if self.process.stdout.readline().strip() != "up":
            self.reason = self.process.stderr.read().strip() or "exit code %s" % self.process.wait()
            self.close()
            return False
        self.process.stdout.close()
        self.process.stderr.close()
        self.enter = [nsenter, "-t", str(self.process.pid), "-n"]
        if not as_root:
            self.enter += ["-U", "--preserve-credentials"]
        return True

    def close(self):
        if self.process is None:
            return
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            if stream and not stream.closed:
                stream.close()
        self.process = None


class Instance:
    """One Syncthing: its home (keys, config, database, log), its synced folder and its process."""

    def __init__(self, name, home, folder, env):
        self.name = name
        self.home = home
        self.folder = os.path.abspath(folder)
        self.env = env
        self.log = os.path.join(home, "syncthing.log")
        self.socket = os.path.join(home, "rest.sock")
        self.api_key = secrets.token_hex(16)
        self.port = None
        self.process = None
        self.device_id = None
        self.peer = None

    def generate(self):
        os.makedirs(self.home)
        result = subprocess.run([SYNCTHING, "generate", "--home", self.home, "--no-default-folder",
                                 "--skip-port-probing"], env=self.env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise RuntimeError("syncthing generate for %s failed (%d):\n%s%s"
                               % (self.name, result.returncode, result.stdout, result.stderr))
        devices = ET.parse(self.config_path()).getroot().findall("device")
        if len(devices) != 1:
            raise RuntimeError("the generated configuration of %s names %d devices" % (self.name, len(devices)))
        self.device_id = devices[0].get("id")

    def config_path(self):
        return os.path.join(self.home, "config.xml")

    def configure(self, peer, rescan_s, watcher_delay_s, max_recv_kib):
        self.peer = peer
        tree = ET.parse(self.config_path())
        root = tree.getroot()
        own = root.find("device")
        own.set("name", self.name)

        gui = root.find("gui")
        gui.set("enabled", "true")
        gui.set("tls", "false")
        set_text(gui, "address", self.socket)
        set_text(gui, "apikey", self.api_key)

        options = root.find("options")
        offline = {
            "listenAddress": "tcp://127.0.0.1:%d" % self.port,
            "globalAnnounceEnabled": "false",
            "localAnnounceEnabled": "false",
            "relaysEnabled": "false",
            "natEnabled": "false",
            "announceLANAddresses": "false",
            "urAccepted": "-1",
            "autoUpgradeIntervalH": "0",
            "crashReportingEnabled": "false",
            "startBrowser": "false",
            "restartOnWakeup": "false",
            # Back within a second of the peer's restart, not the default minute.
            "reconnectionIntervalS": "1",
            # Not behind the build running beside it.
            "setLowPriority": "false",
            # The loopback counts as a LAN, which a limit would otherwise spare.
            "limitBandwidthInLan": "true" if max_recv_kib else "false",
            "maxRecvKbps": str(max_recv_kib),
        }
        for key, value in offline.items():
            set_text(options, key, value)
        for notification in options.findall("unackedNotificationID"):
            options.remove(notification)

        defaults = root.find("defaults")
        for stale in root.findall("folder") + [d for d in root.findall("device") if d is not own]:
            root.remove(stale)
        other = clone(defaults.find("device"), "device")
        other.set("id", peer.device_id)
        other.set("name", peer.name)
        for address in other.findall("address"):
            other.remove(address)
        ET.SubElement(other, "address").text = "tcp://127.0.0.1:%d" % peer.port
        set_text(other, "autoAcceptFolders", "false")
        root.insert(list(root).index(own) + 1, other)

        folder = clone(defaults.find("folder"), "folder")
        folder.attrib.update({"id": FOLDER_ID, "label": FOLDER_ID, "path": self.folder, "type": "sendreceive",
                              "rescanIntervalS": str(rescan_s), "fsWatcherEnabled": "true",
                              "fsWatcherDelayS": str(watcher_delay_s)})
        for device in folder.findall("device"):
            folder.remove(device)
        for device_id in (self.device_id, peer.device_id):
            shared = ET.Element("device", {"id": device_id, "introducedBy": ""})
            ET.SubElement(shared, "encryptionPassword").text = ""
            folder.insert(0, shared)
        root.insert(0, folder)
        tree.write(self.config_path(), encoding="utf-8", xml_declaration=False)

        # Syncthing will not touch a folder without its marker: it takes a missing one for an unmounted disk.
        os.makedirs(os.path.join(self.folder, ".stfolder"), exist_ok=True)

    def start(self, enter):
        if self.process is not None:
            raise RuntimeError("%s is already running" % self.name)
        # A killed instance leaves its socket behind, and the new one could not listen on it.
        if os.path.exists(self.socket):
            os.remove(self.socket)
        with open(self.log, "ab") as log:
            log.write(b"---- start\n")
            log.flush()
            self.process = subprocess.Popen(
                enter + [SYNCTHING, "serve", "--home", self.home, "--no-browser", "--no-restart", "--no-upgrade",
                         "--logflags=6"],
                env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                # Its own process group: Syncthing runs its work in a child of a monitor process.
                start_new_session=True)

    def kill(self, sig=signal.SIGKILL):
        if self.process is None:
            return
        try:
            os.killpg(self.process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        # The monitor's child may still be on its way out, holding the database and the port.
        deadline = time.time() + 10
        while group_running(self.process.pid) and time.time() < deadline:
            time.sleep(0.05)
        self.process = None

    def exited(self):
        """The exit code if the instance has ended on its own, else None."""
        return None if self.process is None else self.process.poll()

    def request(self, method, path, params=None, body=None, timeout=10):
        """The decoded JSON answer of one REST call (None for an empty one); RestError on an error status."""
        if params:
            path += "?" + urllib.parse.urlencode(params)
        headers = {"X-API-Key": self.api_key}
        data = None
        if body is not None:
            data = json.dumps(body).encode("utf-8")
            headers["Content-Type"] = "application/json"
        connection = _UnixConnection(self.socket, timeout)
        try:
            connection.request(method, path, body=data, headers=headers)
            response = connection.getresponse()
            text = response.read().decode("utf-8", errors="replace")
        finally:
            connection.close()
        if response.status != 200:
            raise RestError("%s %s %s on %s: %d %s" % (self.name, method, path, self.socket, response.status,
                                                       text.strip()))
        return json.loads(text) if text.strip() else None

    def get(self, path, **params):
        return self.request("GET", path, params)

    def answers(self):
        try:
            self.get("/rest/system/ping")
            return True
        except (OSError, RestError, http.client.HTTPException, ValueError):
            return False

    def connected(self):
        try:
            connections = self.get("/rest/system/connections")["connections"]
        except (OSError, RestError, http.client.HTTPException, ValueError):
            return False
        return bool(connections.get(self.peer.device_id, {}).get("connected"))

    def received_bytes(self):
        """What this instance has received from its peer over their current connection."""
        return self.get("/rest/system/connections")["connections"][self.peer.device_id]["inBytesTotal"]

    def status(self):
        return self.get("/rest/db/status", folder=FOLDER_ID)

    def completion_of_peer(self):
        """How far the peer is along with this folder, as this instance knows from the peer's index."""
        return self.get("/rest/db/completion", folder=FOLDER_ID, device=self.peer.device_id)

    def scan(self, timeout):
        # The call returns once the scan is done.
        self.request("POST", "/rest/db/scan", {"folder": FOLDER_ID}, timeout=timeout)


def group_running(group):
    """Whether a process of that group still runs. A dead one counts as gone while it waits as a zombie,
    for whatever adopted it to collect, which may take seconds."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, encoding="utf-8", errors="replace") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[2]) == group and fields[0] not in ("Z", "X"):
            return True
    return False


def set_text(parent, tag, text):
    element = parent.find(tag)
    if element is None:
        element = ET.SubElement(parent, tag)
    element.text = text
    return element


def clone(element, tag):
    """A copy of a template from <defaults> under a new tag, so it has every field this version expects."""
    copy = ET.fromstring(ET.tostring(element))
    copy.tag = tag
    return copy


class SyncthingPair:
    """folder_a and folder_b shared by two Syncthing instances, a and b.

    work: where the instances keep their homes (a temporary folder, removed at the end, when not given).
    isolate: run the pair in a network namespace of its own when this machine allows it; .isolated says
    whether it does, .isolation_note why not.
    max_recv_kib: a receive limit for both instances in KiB/s (0: none), to catch a transfer midway.
    """

    def __init__(self, folder_a, folder_b, work=None, isolate=True, rescan_s=10, watcher_delay_s=1,
                 max_recv_kib=0, start_timeout=30):
        self.folders = (folder_a, folder_b)
        self.work = work
        self.isolate = isolate
        self.rescan_s = rescan_s
        self.watcher_delay_s = watcher_delay_s
        self.max_recv_kib = max_recv_kib
        self.start_timeout = start_timeout
        self.isolated = False
        self.isolation_note = ""
        self.namespace = _Namespace()

    def __enter__(self):
        self._own_work = self.work is None
        self.work = self.work or tempfile.mkdtemp(prefix="stpair-")
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start(self):
        private = os.path.join(self.work, "user")
        for sub in ("config", "data", "cache", "state", "runtime"):
            os.makedirs(os.path.join(private, sub), exist_ok=True)
        os.chmod(os.path.join(private, "runtime"), 0o700)
        # Nothing of the user who runs the tests is read or written, nor any setting of theirs obeyed.
        env = {name: value for name, value in os.environ.items() if not name.startswith("ST")}
        env.update(HOME=private, XDG_CONFIG_HOME=os.path.join(private, "config"),
                   XDG_DATA_HOME=os.path.join(private, "data"), XDG_CACHE_HOME=os.path.join(private, "cache"),
                   XDG_STATE_HOME=os.path.join(private, "state"), XDG_RUNTIME_DIR=os.path.join(private, "runtime"),
                   TMPDIR=os.path.join(private, "cache"), STNORESTART="1", STNOUPGRADE="1", STNODEFAULTFOLDER="1",
                   all_proxy="", http_proxy="", https_proxy="", HTTP_PROXY="", HTTPS_PROXY="")
        self.a = Instance("a", os.path.join(self.work, "a"), self.folders[0], env)
        self.b = Instance("b", os.path.join(self.work, "b"), self.folders[1], env)
        if len(self.a.socket) > SOCKET_PATH_MAX or len(self.b.socket) > SOCKET_PATH_MAX:
            raise RuntimeError("%s is too deep a folder for a Unix socket; give a shorter work folder" % self.work)
        if self.isolate:
            self.isolated = self.namespace.open(env)
            self.isolation_note = self.namespace.reason
        else:
            self.isolation_note = "not asked for"
        for instance in (self.a, self.b):
            instance.generate()
            instance.port = free_port()
        self.a.configure(self.b, self.rescan_s, self.watcher_delay_s, self.max_recv_kib)
        self.b.configure(self.a, self.rescan_s, self.watcher_delay_s, self.max_recv_kib)
        for instance in (self.a, self.b):
            instance.start(self.namespace.enter)
        self._wait_up((self.a, self.b))

    def __exit__(self, *exc):
        try:
            for instance in (getattr(self, "a", None), getattr(self, "b", None)):
                if instance is not None:
                    instance.kill()
        finally:
            self.namespace.close()
            if self._own_work:
                shutil.rmtree(self.work, ignore_errors=True)

    def _wait_up(self, starting):
        """Both answering and connected to each other; else a failure with what each one logged."""
        deadline = time.time() + self.start_timeout
        while True:
            ended = [i for i in starting if i.exited() is not None]
            if ended:
                raise RuntimeError("syncthing %s ended with %s while starting\n%s"
                                   % (ended[0].name, ended[0].exited(), self.logs()))
            if all(i.answers() for i in (self.a, self.b)) and self.a.connected() and self.b.connected():
                return
            if time.time() > deadline:
                state = ", ".join("%s %s" % (i.name, "connected" if i.connected() else
                                             "answering" if i.answers() else "silent") for i in (self.a, self.b))
                raise RuntimeError("the Syncthing pair was not up and connected within %g s (%s)\n%s"
                                   % (self.start_timeout, state, self.logs()))
            time.sleep(0.1)

    def logs(self, lines=40):
        return "".join("---- syncthing %s, %s:\n%s" % (i.name, i.log, tail(i.log, lines)) for i in (self.a, self.b))

    def kill_a(self):
        self.a.kill()

    def kill_b(self):
        self.b.kill()

    def start_a(self):
        self.a.start(self.namespace.enter)
        self._wait_up((self.a,))

    def start_b(self):
        self.b.start(self.namespace.enter)
        self._wait_up((self.b,))

    def wait_in_sync(self, timeout=60):
        """Both instances rescan, then both must be idle, need nothing, and each must hold the other's
        latest index, for two looks in a row; else a failure with what each one reports and logged."""
        stopped = [i.name for i in (self.a, self.b) if i.process is None or i.exited() is not None]
        if stopped:
            raise RuntimeError("syncthing %s is not running\n%s" % (" and ".join(stopped), self.logs()))
        deadline = time.time() + timeout
        for instance in (self.a, self.b):
            instance.scan(max(1.0, deadline - time.time()))
        seen = ""
        steady = 0
        while True:
            try:
                verdict = self._sync_verdict()
            except (OSError, RestError, http.client.HTTPException, ValueError) as error:
                verdict = "REST failed: %s" % error
            if verdict is None:
                steady += 1
                if steady == 2:
                    return
            else:
                steady = 0
                seen = verdict
            if time.time() > deadline:
                raise AssertionError("folders not in sync within %g s: %s\n%s" % (timeout, seen, self.logs()))
            time.sleep(0.25)

    def _sync_verdict(self):
        """None when in sync, else why not."""
        status = {i.name: i.status() for i in (self.a, self.b)}
        for instance in (self.a, self.b):
            own = status[instance.name]
            if own.get("state") != "idle":
                return "%s is %s" % (instance.name, own.get("state") or "stateless")
            if own.get("needTotalItems", 0) or own.get("needBytes", 0):
                return "%s needs %d items" % (instance.name, own.get("needTotalItems", 0))
            if own.get("pullErrors", 0) or own.get("errors", 0):
                return "%s has %d pull errors" % (instance.name, own.get("pullErrors") or own.get("errors"))
            peer = instance.completion_of_peer()
            if peer.get("completion") != 100 or peer.get("needItems") or peer.get("needDeletes"):
                return "%s sees %s at %s%%" % (instance.name, instance.peer.name, peer.get("completion"))
            # The peer's index as this instance holds it is up to the peer's latest change.
            if "sequence" in peer and peer["sequence"] != status[instance.peer.name].get("sequence"):
                return "%s has %s's index up to %s of %s" % (instance.name, instance.peer.name, peer["sequence"],
                                                             status[instance.peer.name].get("sequence"))
        for key in ("globalFiles", "globalDirectories", "globalSymlinks", "globalDeleted", "globalBytes"):
            if status["a"].get(key) != status["b"].get(key):
                return "%s differs: a %s, b %s" % (key, status["a"].get(key), status["b"].get(key))
        return None
