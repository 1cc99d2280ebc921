"""A child process of test_remote_waits.py: Python calls that wait on a silent server, on the main
thread or on others, in a folder of its own; it prints one JSON line of what it saw. The parent
bounds the process's time: a wait that kept the interpreter lock would stop every thread here,
the one meant to end the wait included.

    remote_waits_child.py FOLDER interrupt TARGET HOW   a call of TARGET waits on the main thread
                                                        while a counter thread runs; HOW then ends it
    remote_waits_child.py FOLDER exclusion KIND         one call waits; others on the objects over
                                                        the same connection (KIND: commit, database
                                                        or service) wait for it, a second
                                                        connection does not
    remote_waits_child.py FOLDER nested                 a store's notifications call its database again,
                                                        inside the store's call
    remote_waits_child.py FOLDER busy KIND              a sync that works between its waits (KIND:
                                                        commits or blobs) is sent SIGINT by its
                                                        logger, between two waits
    remote_waits_child.py FOLDER backlog                a connection waits on another thread for room
                                                        in a listener's backlog
    remote_waits_child.py FOLDER load                   threads share one remote driver and the
                                                        database over it
"""

import _thread
import json
import os
import select
import signal
import socket
import sys
import threading
import time

import pyoktra
import service_peer
from commit_model import Model, commit, database

# Hang guards only: every wait here ends long before.
SECONDS = 20

# The peers started, stopped at the end; what must stay open until then.
PEERS = []
KEPT = []


class Counter:
    """A thread that counts while it gets the interpreter lock."""

    def __init__(self):
        self.count = 0
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while True:
            self.count += 1
            time.sleep(0.001)


def until(condition, what):
    deadline = time.monotonic() + SECONDS
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("no " + what)
        time.sleep(0.002)


class Relay:
    """A server on a local socket (or TCP on the loopback) that forwards every connection to
    `target`, or, with no target or once silenced, takes the bytes and answers nothing. `taken`
    holds the bytes it took without forwarding. One thread, which needs the interpreter lock."""

    def __init__(self, folder, target=None, tcp=False, name="relay"):
        if tcp:
            self.listening = socket.socket(socket.AF_INET)
            self.listening.bind(("127.0.0.1", 0))
            self.address = str(self.listening.getsockname()[1])
        else:
            self.address = os.path.join(folder, name)
            self.listening = socket.socket(socket.AF_UNIX)
            self.listening.bind(self.address)
        self.listening.listen(16)
        self.target = target
        self.silent = target is None
        self.taken = bytearray()
        self.peers = {}
        self.lock = threading.Lock()
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while True:
            with self.lock:
                watched = [self.listening, *self.peers]
            readable, _, _ = select.select(watched, [], [], 0.02)
            for ready in readable:
                if ready is self.listening:
                    client, _ = ready.accept()
                    upstream = None
                    if self.target is not None:
                        upstream = socket.socket(socket.AF_UNIX)
                        upstream.connect(self.target)
                    with self.lock:
                        self.peers[client] = upstream
                        if upstream is not None:
                            self.peers[upstream] = client
                    continue
                with self.lock:
                    if ready not in self.peers:
                        continue
                    other = self.peers[ready]
                try:
                    data = ready.recv(1 << 16)
                except OSError:
                    data = b""
                if not data:
                    self._drop(ready)
                elif self.silent or other is None:
                    self.taken += data
                else:
                    other.sendall(data)

    def _drop(self, end):
        with self.lock:
            other = self.peers.pop(end, None)
            if other is not None:
                self.peers.pop(other, None)
        for each in (end, other):
            if each is not None:
                each.close()

    @property
    def received(self):
        return len(self.taken)

    def frames(self):
        """The whole messages among the bytes taken (an 8-byte big-endian length, then the body)."""
        count, at = 0, 0
        while at + 8 <= len(self.taken):
            at += 8 + int.from_bytes(self.taken[at:at + 8], "big")
            count += at <= len(self.taken)
        return count

    def hang_up(self):
        """Closes every connection: the waits on them end with the peer gone."""
        with self.lock:
            ends = list(self.peers)
            self.peers.clear()
        for end in ends:
            end.close()


def full_backlog(folder):
    """A local listener that never accepts, its backlog taken by one connection: the next
    connection waits in connect."""
    path = os.path.join(folder, "full")
    listening = socket.socket(socket.AF_UNIX)
    listening.bind(path)
    listening.listen(0)
    queued = socket.socket(socket.AF_UNIX)
    queued.connect(path)
    return path, (listening, queued)


class CommitServer:
    """A commit-database server of this process over a file of `commits` commits, stepped by a
    thread of its own (its steps let the interpreter lock go)."""

    def __init__(self, folder, commits=4):
        self.model = Model()
        path = os.path.join(folder, "served.okc")
        cdb = database(self.model, path)
        self.key = self.model.counter.create_key()
        self.commits, parent = [], None
        for value in range(commits):
            parent = commit(cdb, parent, lambda am, v=value: am.set(self.model.counter, self.key, v))
            self.commits.append(parent)
        cdb.close()
        self.path = os.path.join(folder, "served")
        self.cancelation = pyoktra.Cancelation()
        self.server = pyoktra.CommitDatabaseServer(path, pyoktra.Socket.create_passive_local(self.path),
                                                   pyoktra.LoggerNull().logging(), self.cancelation)
        self.server.start()
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while True:
            self.server.step(1)


def peer(folder, name, *arguments):
    """A test peer of tests/peers on a local socket in `folder`; its socket path."""
    path = os.path.join(folder, name + ".sock")
    executable = service_peer.peer_executable("oktra_" + name + "_peer", "OKTRA_" + name.upper() + "_PEER")
    process, _ = service_peer.start_peer([executable, *arguments, "--local", path], name)
    PEERS.append(process)
    return path


def error_text(error):
    parsed = pyoktra.Error.parse(str(error))
    if parsed is not None:
        return f"{parsed.domain()} {parsed.code()}: {parsed.message()}"
    return f"{type(error).__name__}: {error}"


def outcome(call):
    try:
        call()
        return "returned"
    except Exception as error:
        return error_text(error)


# ---- interrupt

def target_calls(folder, target):
    """The call that waits, the call made after it was ended (None after a factory), and the
    relay that takes its bytes (None when the call waits in connect). Objects made over a relay
    that forwards are made before it goes silent."""
    if target == "commit_remote_call":
        relay = Relay(folder)
        remote = pyoktra.CommitDatabaseRemote.connect_local(relay.address)
        return remote.ping, remote.ping, relay
    if target == "commit_database_connect":
        relay = Relay(folder)
        return lambda: pyoktra.CommitDatabase.connect_local(relay.address), None, relay
    if target == "commit_database_tcp":
        relay = Relay(folder, tcp=True)
        return lambda: pyoktra.CommitDatabase.connect("127.0.0.1", relay.address), None, relay
    if target == "database_connect":
        relay = Relay(folder)
        return lambda: pyoktra.Database.connect_local("db", relay.address), None, relay
    if target == "service_connect":
        relay = Relay(folder)
        return lambda: pyoktra.ServiceRemote.connect_local(relay.address, pyoktra.Definitions()), None, relay
    if target == "full_backlog":
        path, held = full_backlog(folder)
        KEPT.append(held)
        return lambda: pyoktra.CommitDatabaseRemote.connect_local(path), None, None
    if target in ("commit_database", "synchronizer", "commit_store"):
        served = CommitServer(folder)
        relay = Relay(folder, served.path)
        cdb = pyoktra.CommitDatabase.connect_local(relay.address)
        if target == "commit_database":
            call, after = cdb.commit_ids, cdb.commit_ids
        elif target == "synchronizer":
            local = pyoktra.CommitDatabase.create_in_memory()
            sync = pyoktra.CommitSynchronizer(cdb.commit_databasing(), local.commit_databasing())
            call, after = sync.sync, sync.sync
        else:
            store = pyoktra.CommitStore()
            store.set_database(cdb)
            call = after = lambda: store.use_commit(served.commits[-1])
        relay.silent = True
        return call, after, relay
    if target == "database":
        folder_of_databases = os.path.join(folder, "databases")
        os.mkdir(folder_of_databases)
        pyoktra.Database.create(os.path.join(folder_of_databases, "db.db")).close()
        relay = Relay(folder, peer(folder, "database", "--folder", folder_of_databases))
        db = pyoktra.Database.connect_local("db", relay.address)
        relay.silent = True
        return db.codec_name, db.codec_name, relay
    if target == "service":
        relay = Relay(folder, peer(folder, "service"))
        service = pyoktra.ServiceRemote.connect_local(relay.address, pyoktra.Definitions())
        relay.silent = True
        add = service.pools.math.add
        return lambda: add(2, 3), lambda: add(2, 3), relay
    raise SystemExit("unknown target " + target)


class Stop(Exception):
    """What the alarm's handler raises."""


def fire(how):
    if how == "sigint":
        os.kill(os.getpid(), signal.SIGINT)
    elif how == "interrupt_main":
        _thread.interrupt_main()
    elif how == "alarm":
        signal.setitimer(signal.ITIMER_REAL, 0.01)
    else:
        raise SystemExit("unknown way " + how)


def interrupt(folder, target, how):
    call, after, relay = target_calls(folder, target)
    seen = {}

    def stop(signum, frame):
        if how == "reentrant":
            # The handler runs inside the wait, on the thread whose call holds the connection.
            seen["inner"] = outcome(after)
        raise Stop()
    signal.signal(signal.SIGALRM, stop)
    counter = Counter()
    entered = threading.Event()

    def trigger():
        entered.wait()
        start = counter.count
        # The call is waiting once its bytes reached the silent end, and other threads ran since.
        until(lambda: counter.count >= start + 20 and (relay is None or relay.received > 0), "progress")
        seen["counted"] = counter.count - start
        seen["received"] = relay.received if relay is not None else None
        fire("alarm" if how == "reentrant" else how)

    threading.Thread(target=trigger, daemon=True).start()
    entered.set()
    try:
        call()
        ended = "returned"
    except KeyboardInterrupt:
        ended = "KeyboardInterrupt"
    except Stop:
        ended = "Stop"
    except Exception as error:
        ended = error_text(error)
    report = {"ended": ended, "counted": seen.get("counted", 0), "received": seen.get("received")}
    if "inner" in seen:
        report["inner"] = seen["inner"]
    if after is not None:
        report["after"] = outcome(after)
    return report


# ---- a signal between two waits

# The commits a sync pushes, one exchange each (and more for a blob), and the commit whose log
# line sends the signal: far from the end.
BUSY_COMMITS = 200
SIGNAL_AT = 5


def busy(folder, kind):
    """Pushes BUSY_COMMITS commits to a server, for "blobs" each with a blob of its own that goes
    in pieces (read, hashed and spooled between the waits). The logger sends SIGINT at the
    SIGNAL_AT-th commit's line, while the call works between two waits whose answers come at
    once."""
    served = CommitServer(folder, commits=1)
    local = database(served.model)
    parent = None
    for n in range(BUSY_COMMITS):
        picture = None
        if kind == "blobs":
            local.commit_databasing().begin_transaction()
            picture = local.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(n.to_bytes(4, "big") * 1024))
            local.commit_databasing().commit()

        def edits(am, n=n, picture=picture):
            am.set(served.model.counter, served.model.counter.create_key(), n)
            if picture is not None:
                am.set(served.model.record, served.model.record.create_key(), {"picture": picture})
        parent = commit(local, parent, edits)
    remote = pyoktra.CommitDatabase.connect_local(served.path)
    # Each blob alone and in pieces: a pack size below a blob's.
    sync = pyoktra.CommitSynchronizer(remote.commit_databasing(), local.commit_databasing(), "Push", 1024)
    seen = {"commits": 0}

    class Logger:
        def log(self, level, message):
            seen["commits"] += "commit " in message
            if seen["commits"] == SIGNAL_AT and "at" not in seen:
                seen["at"] = time.monotonic()
                os.kill(os.getpid(), signal.SIGINT)

    try:
        sync.sync(pyoktra.Logging.create(Logger()))
        ended = "returned"
    except KeyboardInterrupt:
        ended = "KeyboardInterrupt"
    seconds = time.monotonic() - seen["at"] if "at" in seen else None
    pushed = len(pyoktra.CommitDatabase.connect_local(served.path).commit_ids()) - 1
    return {"ended": ended, "seconds": seconds, "pushed": pushed, "signal_at": SIGNAL_AT, "commits": BUSY_COMMITS}


# ---- exclusion

def commit_objects(folder):
    """Over one connection to a commit server: the call that waits, the others (each over the
    same connection or its caches), and a call over a second connection."""
    served = CommitServer(folder)
    relay = Relay(folder, served.path)
    cdb = pyoktra.CommitDatabase.connect_local(relay.address)
    driver = cdb.commit_databasing()
    state = cdb.state(served.commits[-1])
    getting = state.attachment_getting()
    blobs = cdb.blob_getting()
    store = pyoktra.CommitStore()
    store.set_database(cdb)
    sync = pyoktra.CommitSynchronizer(driver, pyoktra.CommitDatabase.create_in_memory().commit_databasing())
    other = pyoktra.CommitDatabase.connect_local(served.path)
    waiting = {
        "database": lambda: cdb.commit_exists(served.commits[0]),
        "driver": driver.head_commit_ids,
        "blob_getting": blobs.blob_ids,
        "state": state.commit_id,
        "state_getting": lambda: getting.get(served.model.counter, served.key),
        "mutable_state": lambda: pyoktra.CommitMutableState(state),
        "store": store.can_undo,
        "synchronizer": sync.sync,
    }
    return relay, cdb.commit_ids, waiting, lambda: other.commit_exists(served.commits[0])


def database_objects(folder):
    folder_of_databases = os.path.join(folder, "databases")
    os.mkdir(folder_of_databases)
    pyoktra.Database.create(os.path.join(folder_of_databases, "db.db")).close()
    served = peer(folder, "database", "--folder", folder_of_databases)
    relay = Relay(folder, served)
    db = pyoktra.Database.connect_local("db", relay.address)
    driver, blobs, getting = db.databasing(), db.blob_getting(), db.attachment_getting()
    other = pyoktra.Database.connect_local("db", served)
    waiting = {
        "driver": driver.documentation,
        "blob_getting": blobs.blob_ids,
        # Answered from the connection's cache, without traffic.
        "getting": getting.definitions,
    }
    return relay, db.codec_name, waiting, other.codec_name


def service_objects(folder):
    served = peer(folder, "service")
    relay = Relay(folder, served)
    service = pyoktra.ServiceRemote.connect_local(relay.address, pyoktra.Definitions())
    add, zero = service.pools.math.add, service.pools.math.zero
    other = pyoktra.ServiceRemote.connect_local(served, pyoktra.Definitions()).pools.math.add
    waiting = {
        "function": zero,
        # Without traffic.
        "service": service.is_closed,
    }
    return relay, lambda: add(2, 3), waiting, lambda: other(2, 3)


def exclusion(folder, kind):
    relay, first_call, calls, other_call = {"commit": commit_objects, "database": database_objects,
                                            "service": service_objects}[kind](folder)
    relay.silent = True
    ended, results = [], {}

    def run(name, call):
        def body():
            results[name] = outcome(call)
            ended.append(name)
        thread = threading.Thread(target=body, daemon=True)
        thread.start()
        return thread

    first = run("first", first_call)
    until(lambda: relay.frames() == 1, "call at the silent end")
    waiting = {name: run(name, call) for name, call in calls.items()}
    # Another connection to the same server answers meanwhile, many times over.
    answers = [outcome(other_call) for _ in range(100)]
    first_waiting = first.is_alive()
    # Time for a call that did not wait for the first to reach the silent end.
    time.sleep(0.5)
    report = {"other_connection": sorted(set(answers)), "first_waited_meanwhile": first_waiting and first.is_alive(),
              "waiting_meanwhile": sorted(name for name, thread in waiting.items() if thread.is_alive()),
              "waiting": sorted(calls), "frames_at_silent_end": relay.frames()}
    relay.hang_up()
    for thread in [first, *waiting.values()]:
        thread.join(SECONDS)
    report.update({"order": ended, "results": results})
    return report


# ---- calls on the same thread, nested inside a call over the same connection

def nested(folder):
    served = CommitServer(folder)
    cdb = pyoktra.CommitDatabase.connect_local(served.path)
    store = pyoktra.CommitStore()
    heard = []

    class Notifier:
        """Each notification calls the database and the store again, inside the store's call."""

        def __getattr__(self, name):
            if not name.startswith("notify_"):
                raise AttributeError(name)
            return lambda *args: heard.append([name, len(cdb.commit_ids()), store.has_state()])

    store.set_notifier(pyoktra.CommitStoreNotifying.create(Notifier()))
    done = []
    # On a thread of its own: a call that waited for itself would stop there, not here.
    thread = threading.Thread(target=lambda: (store.use(cdb), done.append(True)), daemon=True)
    thread.start()
    thread.join(SECONDS)
    return {"finished": bool(done), "heard": heard}


# ---- a connection that waits for room on another thread

def backlog(folder):
    path, (listening, queued) = full_backlog(folder)
    result = {}
    thread = threading.Thread(target=lambda: result.update(
        connect=outcome(lambda: pyoktra.CommitDatabaseRemote.connect_local(path))), daemon=True)
    thread.start()
    time.sleep(0.3)
    waited = thread.is_alive()
    listening.accept()  # room for one more
    thread.join(SECONDS)
    return {"waited": waited, "connect": result.get("connect")}


# ---- load

def load(folder):
    served = CommitServer(folder, commits=20)
    remote = pyoktra.CommitDatabaseRemote.connect_local(served.path)
    cdb = pyoktra.CommitDatabase(remote.commit_databasing())
    driver = remote.commit_databasing()
    present = served.commits
    absent = [pyoktra.ValueCommitId(f"{n:02x}" * 20) for n in range(1, 21)]
    wrong, calls = [], [0]

    def check(ok, what):
        calls[0] += 1
        if not ok:
            wrong.append(what)

    def reader(n):
        for i in range(150):
            check(cdb.commit_exists(present[(i + n) % len(present)]), "present commit")
            check(not cdb.commit_exists(absent[(i + n) % len(absent)]), "absent commit")
            if i % 10 == 0:
                check(cdb.commit_ids() == set(present), "commit ids")

    def driving(n):
        for i in range(150):
            check(remote.ping() >= 0, "ping")
            check(driver.commit_exists(present[(i * 7 + n) % len(present)]), "driver commit")

    def blobs(n):
        for i in range(20):
            data = bytes([n, i]) * (5000 + 997 * i)
            blob_id = cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(data))
            check(bytes(cdb.read_blob(blob_id, len(data), 0)) == data, "blob read back")

    def states(n):
        for i in range(60):
            state = cdb.state(present[(i + n) % len(present)])
            value = state.attachment_getting().get(served.model.counter, served.key).unwrap()
            check(value == (i + n) % len(present), "state value")

    errors = []

    def guarded(work, n):
        try:
            work(n)
        except Exception as error:
            errors.append(error_text(error))

    threads = [threading.Thread(target=guarded, args=(work, n), daemon=True)
               for n, work in enumerate([reader, reader, driving, driving, blobs, states])]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(SECONDS * 2)
    return {"alive": sum(t.is_alive() for t in threads), "errors": errors, "wrong": wrong, "calls": calls[0]}


def main():
    # The handler the interruptions need, whatever this process inherited: a non-interactive
    # shell starts its background jobs with SIGINT ignored.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    folder, scenario = sys.argv[1], sys.argv[2]
    try:
        if scenario == "interrupt":
            report = interrupt(folder, sys.argv[3], sys.argv[4])
        elif scenario == "exclusion":
            report = exclusion(folder, sys.argv[3])
        elif scenario == "nested":
            report = nested(folder)
        elif scenario == "busy":
            report = busy(folder, sys.argv[3])
        elif scenario == "backlog":
            report = backlog(folder)
        elif scenario == "load":
            report = load(folder)
        else:
            raise SystemExit("unknown scenario " + scenario)
        print(json.dumps(report), flush=True)
    finally:
        for process in PEERS:
            service_peer.stop_peer(process)
    # The daemon threads still wait where the scenario left them.
    os._exit(0)


if __name__ == "__main__":
    main()
