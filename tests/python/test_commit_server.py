"""Serving a commit database (CommitDatabaseServer, Socket) and using it from elsewhere
(CommitDatabase.connect/connect_local, CommitDatabaseRemote): the same answers and errors as the
file itself, the commit store and the synchronizer over it, the server's log and its shutdown;
then load and faults: many client processes at once, clients that vanish at every point of an
exchange, a client killed in the middle of a blob stream. Servers run in this process, driven by
step() from a thread of their own where clients run elsewhere; every wait is bounded."""

import errno
import gc
import json
import os
import re
import select
import signal
import socket
import sqlite3
import struct
import subprocess
import sys
import threading
import time
import uuid
from contextlib import closing

import pytest

import commit_rows
import pyoktra
from commit_model import Model, commit, database
from database_model import runtime_error
from pyoktra import (BlobLayout, Cancelation, CommitDatabase, CommitDatabaseRemote, CommitDatabaseServer,
                     CommitDatabaseSQLite, CommitStore, CommitSynchronizer, LoggerReport, OktraError, Socket,
                     ValueBlob)

HERE = os.path.dirname(os.path.abspath(__file__))
CLIENT = os.path.join(HERE, "commit_server_client.py")

# Packet ids and the frame of the wire format: an 8-byte big-endian body length, then the body,
# the packet id (token 13 and 16 bytes) and the payload (token 15, 8-byte little-endian size).
CALL_PING = "4699f1b4-1efb-4163-a5fb-3b8bd69aafcc"
CALL_COMMIT_DATA_ALL = "738852e8-e797-4385-9bef-1e0c922180b6"
RETURN_PONG = "94a13ea5-0ba1-4baa-8d40-c7b35d9eedcf"


def body(packet, payload=b""):
    return bytes([13]) + uuid.UUID(packet).bytes + bytes([15]) + struct.pack("<Q", len(payload)) + payload


def frame(packet, payload=b""):
    b = body(packet, payload)
    return struct.pack(">Q", len(b)) + b


@pytest.fixture(scope="module")
def model():
    return Model()



def bounded(call, seconds):
    """call() on a thread of its own; its result, or a failure when it has not returned within
    `seconds` (a hang guard: the server's waits let other threads run)."""
    outcome = {}

    def run():
        try:
            outcome["value"] = call()
        except BaseException as error:  # handed to the caller
            outcome["error"] = error
    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    thread.join(seconds)
    assert not thread.is_alive(), f"{call} did not return within {seconds} s"
    if "error" in outcome:
        raise outcome["error"]
    return outcome.get("value")


def eventually(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < deadline, what
        time.sleep(0.05)


def thread_count():
    return len(os.listdir("/proc/self/task"))


def descriptor_count():
    return len(os.listdir("/proc/self/fd"))


def client_process(mode, socket_path, *arguments, stdin=None):
    return subprocess.Popen([sys.executable, CLIENT, mode, socket_path, *map(str, arguments)], stdin=stdin,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def first_line(client, seconds=30):
    """The client's first line of output, waited for at most `seconds`."""
    assert select.select([client.stdout], [], [], seconds)[0], "the client printed nothing"
    return client.stdout.readline().strip()


class Served:
    """A server over `database_path` on a local socket in `folder` (or TCP on an ephemeral port of
    the loopback), its log in a LoggerReport unless another Logging is given. `drive()` starts a
    thread that calls step(1) until `stop()`."""

    def __init__(self, database_path, folder=None, logging=None, tcp=False):
        self.report = LoggerReport()
        self.cancelation = Cancelation()
        if tcp:
            sock = Socket.create_passive_inet("127.0.0.1", "0")
        else:
            self.path = os.path.join(folder, "s")
            sock = Socket.create_passive_local(self.path)
        self.server = CommitDatabaseServer(str(database_path), sock, logging or self.report.logging(),
                                           self.cancelation)
        self.server.start()
        if tcp:
            self.port = re.fullmatch(r"CRI:Waiting at 127\.0\.0\.1:(\d+)", self.report.messages()[0]).group(1)
        self.steps = []
        self._running = threading.Event()
        self._thread = None

    def accept(self, facade=True):
        """A client of this process, accepted by one step: the driver connects (which makes no
        call), the step takes it, and only then the facade makes its first calls, with no driving
        thread."""
        assert self._thread is None
        if hasattr(self, "port"):
            remote = CommitDatabaseRemote.connect("127.0.0.1", self.port)
        else:
            remote = CommitDatabaseRemote.connect_local(self.path)
        assert self.server.step(1) is True
        return CommitDatabase(remote.commit_databasing()) if facade else remote

    def drive(self):
        self._running.set()
        self._thread = threading.Thread(target=self._loop, daemon=True)
        self._thread.start()
        return self

    def _loop(self):
        while self._running.is_set():
            self.steps.append(self.server.step(1))

    def stop(self):
        if self._thread is not None:
            self._running.clear()
            self._thread.join(10)
            assert not self._thread.is_alive()
            self._thread = None

    def finish(self, seconds=10):
        self.stop()
        self.cancelation.cancel()
        bounded(self.server.finish, seconds)

    def loops(self):
        """The peers whose loop started and ended, from the log."""
        lines = self.report.messages()
        started = [m.group(1) for m in map(re.compile(r"INF:\[(.+)\]:Loop Started").fullmatch, lines) if m]
        ended = [m.group(1) for m in map(re.compile(r"INF:\[(.+)\]:Loop Ended").fullmatch, lines) if m]
        return started, ended


def populated(model, path):
    """A commit file over the model with two branches, a merge and three blobs that a commit
    names; closed."""
    cdb = database(model, path)
    key = model.counter.create_key()
    blobs = [cdb.create_blob(BlobLayout(), ValueBlob(bytes([i]) * (10 + i))) for i in range(3)]
    root = commit(cdb, None, lambda am: am.set(model.counter, key, 1), "root")
    left = commit(cdb, root, lambda am: [am.set(model.record, model.record.create_key(), {"picture": b})
                                         for b in blobs], "l")
    right = commit(cdb, root, lambda am: am.set(model.counter, key, 2), "r")
    cdb.merge_commit("merge", left, right)
    cdb.close()
    return path


# ---- refusals

def port_is_free(port):
    with closing(socket.socket()) as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind(("127.0.0.1", port))
        except OSError:
            return False
    return True


@pytest.mark.parametrize("factory", [CommitDatabase.connect, CommitDatabaseRemote.connect])
def test_connecting_where_nothing_listens_names_the_default_service(factory):
    if not port_is_free(54321):
        pytest.skip("something uses the port 54321")
    with pytest.raises(OktraError) as refused:
        factory("127.0.0.1")
    assert str(refused.value).endswith(
        f"Oktra.Socket:GeneralErrors:1:the function connect failed with error {os.strerror(errno.ECONNREFUSED)} "
        "[Socket(127.0.0.1:54321)].")
    with pytest.raises(TypeError):
        factory("127.0.0.1", None)


def test_connecting_to_a_missing_local_socket(folder):
    path = os.path.join(folder, "nobody")
    for factory in (CommitDatabase.connect_local, CommitDatabaseRemote.connect_local):
        assert runtime_error(lambda: factory(path)) == (
            "Oktra.Socket", "GeneralErrors", 1,
            f"the function connect failed with error {os.strerror(errno.ENOENT)} [Socket({path})].")


def test_a_socket_path_longer_than_the_address_is_refused(folder):
    path = os.path.join(folder, "x" * 120)
    assert runtime_error(lambda: Socket.create_passive_local(path)) == (
        "Oktra.Socket", "GeneralErrors", 1,
        f"the function bind failed with error {os.strerror(errno.ENAMETOOLONG)} [Socket({path})].")
    assert not os.path.exists(path)


@pytest.mark.parametrize("kind", ["missing", "key-value database", "text"])
def test_the_server_refuses_a_file_that_is_no_commit_database(tmp_path, folder, kind):
    path = tmp_path / "db"
    if kind == "key-value database":
        pyoktra.Database.create(str(path)).close()
    elif kind == "text":
        path.write_text("not a database")
    sock = Socket.create_passive_local(os.path.join(folder, "s"))
    with pytest.raises(OktraError) as refused:
        CommitDatabaseServer(database=str(path), socket=sock, logging=LoggerReport().logging(),
                             cancelation=Cancelation())
    assert str(refused.value).endswith(
        f":SQLiteCommitErrors:0:The SQL schema of {path} is not compatible with commit "
        "[Oktra::CommitDatabaseServer::make].")
    assert os.path.exists(path) == (kind != "missing")


def test_the_path_keyword_is_database(model, tmp_path, folder):
    path = str(populated(model, tmp_path / "a.okc"))
    arguments = dict(socket=Socket.create_passive_local(os.path.join(folder, "s")), logging=LoggerReport().logging(),
                     cancelation=Cancelation())
    with pytest.raises(TypeError):
        CommitDatabaseServer(database_path=path, **arguments)
    assert type(CommitDatabaseServer(database=path, **arguments)) is CommitDatabaseServer


# ---- the server's own steps

def test_steps_without_clients_and_after_finish(model, tmp_path, folder):
    served = Served(populated(model, tmp_path / "a.okc"), folder)
    assert served.report.messages() == [f"CRI:Waiting at {served.path}"]
    assert served.server.step(0) is True
    assert served.server.step() is True
    # A negative time-out is a failed wait.
    assert served.server.step(-1) is False
    served.server.finish()
    served.server.finish()
    assert served.server.step(0) is False
    failures = [m for m in served.report.messages() if m.startswith("CRI:*Client Error*\n")]
    assert len(failures) == 2
    assert all(":GeneralErrors:1:the function poll failed with error " in m for m in failures)
    with pytest.raises(OverflowError):
        served.server.step(1 << 40)


# ---- one process: the remote database answers as the file does

def driver_view(driver):
    """What a driver holds, in comparable form."""
    return (driver.commit_ids(), driver.head_commit_ids(), driver.blob_ids(),
            sorted((str(d.header().commit_id()), bytes(d.data())) for d in driver.commit_datas(driver.commit_ids())))


def test_a_served_file_answers_as_the_file_and_takes_a_commit_store(model, tmp_path, folder):
    path = populated(model, tmp_path / "a.okc")
    served = Served(path, folder)
    remote = served.accept()
    local = CommitDatabaseSQLite.open(str(path)).commit_databasing()
    assert driver_view(remote.commit_databasing()) == driver_view(local)
    assert remote.definitions_hexdigest() == local.definitions_hexdigest()
    for blob_id in local.blob_ids():
        size = local.blob_info(blob_id).size()
        assert remote.read_blob(blob_id, size, 0) == local.read_blob(blob_id, size, 0)

    store = CommitStore()
    store.use(remote)
    key = model.counter.create_key()
    store.dispatch("first", lambda am: am.set(model.counter, key, 1))
    store.dispatch("set", lambda am: am.set(model.counter, key, 7))
    read = lambda: store.attachment_getting().get(model.counter, key).unwrap()
    assert read() == 7
    store.undo()
    assert read() == 1
    store.redo()
    assert read() == 7
    labels = {local.commit_header(i).label() for i in local.commit_ids()}
    assert {"set", "Undo [set]", "Redo [set]"} <= labels
    assert driver_view(remote.commit_databasing()) == driver_view(local)

    remote.close()
    assert remote.is_closed()
    served.cancelation.cancel()
    bounded(served.server.finish, 2)
    started, ended = served.loops()
    assert len(started) == 1 and started == ended


def test_a_remote_driver_measures_its_link(model, tmp_path, folder):
    served = Served(populated(model, tmp_path / "a.okc"), folder)
    remote = served.accept(facade=False)
    assert remote.ping() >= 0.0
    for size in (0, -5, 1, 2):
        assert remote.upload_speed(size) > 0.0 and remote.download_speed(size) > 0.0
    face = remote.commit_databasing()
    assert face.commit_ids() == CommitDatabase(face).commit_ids()
    remote.close()
    assert remote.is_closed()
    served.finish()


def server_side_error_cases(model):
    missing_commit = pyoktra.ValueCommitId("ab" * 20)
    missing_blob = pyoktra.ValueBlobId.try_parse("cd" * 20)

    def not_a_head(cdb):
        cdb.delete_commit(cdb.first_commit_id())
    return [
        ("delete_commit of a commit that is not a head", not_a_head),
        ("read_blob of a missing blob", lambda cdb: cdb.read_blob(missing_blob, 1, 0)),
        ("read_blob past the end", lambda cdb: cdb.read_blob(sorted(cdb.blob_ids(), key=str)[0], 1000, 0)),
        ("commit of a missing commit", lambda cdb: cdb.commit(missing_commit)),
        ("state of a missing commit", lambda cdb: cdb.state(missing_commit)),
        ("blob_stream_append past the size", lambda cdb: cdb.blob_stream_append(
            cdb.blob_stream_create(BlobLayout(), 2), ValueBlob(b"abc"))),
    ]


def test_errors_reach_the_client_as_the_file_raises_them(model, tmp_path, folder):
    path = populated(model, tmp_path / "a.okc")
    served = Served(path, folder)
    remote = served.accept()
    local = CommitDatabase.open(str(path))
    # A blob stream is named by a new uuid at each creation.
    stream_name = re.compile(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")
    for label, call in server_side_error_cases(model):
        component, domain, code, message = runtime_error(lambda: call(local))
        expected = (component, domain, code, stream_name.sub("<stream>", message))
        component, domain, code, message = runtime_error(lambda: call(remote))
        assert (component, domain, code, stream_name.sub("<stream>", message)) == expected, label
    # The connection goes on after every error.
    assert remote.commit_ids() == local.commit_ids()
    remote.close()
    served.finish()


def test_the_synchronizer_moves_both_ways_between_a_file_and_a_served_file(model, tmp_path, folder):
    here = database(model, tmp_path / "here.okc")
    key = model.counter.create_key()
    commit(here, None, lambda am: am.set(model.record, model.record.create_key(),
                                         {"picture": here.create_blob(BlobLayout(), ValueBlob(b"h" * 300))}), "h")
    there_path = populated(model, tmp_path / "there.okc")
    served = Served(there_path, folder)
    there = served.accept()
    before = (here.commit_ids(), there.commit_ids(), here.blob_ids(), there.blob_ids())

    info = CommitSynchronizer(here.commit_databasing(), there.commit_databasing(), size_of_packed_blobs=64).sync()
    assert (info.fetch().commits(), info.push().commits()) == (1, 4)
    assert here.commit_ids() == there.commit_ids() == before[0] | before[1]
    assert here.blob_ids() == there.blob_ids() == before[2] | before[3]
    # A commit made on either side goes with the next sync.
    made = commit(there, there.last_commit_id(), lambda am: am.set(model.counter, key, 9), "there")
    CommitSynchronizer(here.commit_databasing(), there.commit_databasing()).sync()
    assert here.state(made).attachment_getting().get(model.counter, key).unwrap() == 9
    there.close()
    served.finish()
    on_disk = CommitDatabase.open(str(there_path))
    assert on_disk.commit_ids() == here.commit_ids() and on_disk.blob_ids() == here.blob_ids()


# ---- shutdown

def idle_client(served):
    client = client_process("idle", served.path, stdin=subprocess.PIPE)
    assert first_line(client) == "ready"
    return client


def release_idle(client):
    """Lets the idle client make its next call; what it then reports."""
    out, err = client.communicate("go\n", timeout=30)
    assert client.returncode == 0, err
    return out.strip()


def test_finish_waits_for_an_idle_client_until_the_cancelation_comes(model, tmp_path, folder):
    served = Served(populated(model, tmp_path / "a.okc"), folder).drive()
    client = idle_client(served)
    served.stop()
    finishing = threading.Thread(target=served.server.finish, daemon=True)
    finishing.start()
    finishing.join(0.5)
    assert finishing.is_alive(), "finish returned while a client was connected"
    served.cancelation.cancel()
    finishing.join(10)
    assert not finishing.is_alive()
    assert "The connection to the server is closed." in release_idle(client)
    started, ended = served.loops()
    assert len(started) == 1 and started == ended


def test_finish_after_the_cancelation_ends_idle_clients(model, tmp_path, folder):
    served = Served(populated(model, tmp_path / "a.okc"), folder).drive()
    clients = [idle_client(served) for _ in range(3)]
    served.finish(seconds=5)
    for client in clients:
        assert "The connection to the server is closed." in release_idle(client)
    started, ended = served.loops()
    assert len(started) == 3 and sorted(started) == sorted(ended)


def test_dropping_a_server_ends_its_clients(model, tmp_path, folder):
    served = Served(populated(model, tmp_path / "a.okc"), folder).drive()
    client = idle_client(served)
    served.stop()
    baseline = thread_count()
    holder = [served.server]
    del served.server
    bounded(lambda: (holder.clear(), gc.collect()), 10)
    eventually(lambda: thread_count() < baseline, 10, "the client thread joined")
    assert not served.cancelation.requested()
    assert "The connection to the server is closed." in release_idle(client)


class PythonLog:
    """Keeps what it hears, and raises at every traffic line: the error stays in Python."""

    def __init__(self):
        self.lines = []
        self.threads = set()

    def log(self, level, message):
        self.lines.append((level, message))
        self.threads.add(threading.get_ident())
        if level == 10:
            raise RuntimeError("a logger that fails")


def test_a_python_logger_hears_the_client_threads(model, tmp_path, folder):
    log = PythonLog()
    served = Served(populated(model, tmp_path / "a.okc"), folder, logging=pyoktra.Logging.create(log)).drive()
    clients = [client_process("calls", served.path, 20) for _ in range(3)]
    for client in clients:
        _, err = client.communicate(timeout=30)
        assert client.returncode == 0, err
    eventually(lambda: sum(m.endswith("]:Loop Ended") for _, m in log.lines) == 6, 10, "six loops ended")
    served.finish()
    levels = {}
    for level, message in log.lines:
        levels.setdefault(level, []).append(message)
    assert levels[50] == [f"Waiting at {served.path}"]
    assert sum(m.endswith("]:Loop Started") for m in levels[20]) == 6
    # One line per served call, from the client threads.
    assert len(levels[10]) >= 3 * 20 * 2
    assert len(log.threads) > 1


# ---- load and faults

def test_many_client_processes_read_and_commit_at_once(model, tmp_path, folder):
    path = populated(model, tmp_path / "a.okc")
    served = Served(path, folder).drive()
    clients = [client_process("load", served.path, 10, seed) for seed in range(32)]
    reports = []
    for client in clients:
        out, err = client.communicate(timeout=50)
        assert client.returncode == 0, err
        reports.append(json.loads(out))
    assert [r["errors"] for r in reports] == [[]] * 32
    assert all(r["calls"] > 0 for r in reports)
    # Still serving: a new client sees everything committed.
    served.stop()
    after = served.accept()
    committed = {pyoktra.ValueCommitId(i) for r in reports for i in r["committed"]}
    assert committed and committed <= after.commit_ids()
    after.close()
    served.finish()
    assert all(served.steps)
    assert CommitDatabase.open(str(path)).commit_ids() >= committed
    with closing(sqlite3.connect(path)) as connection:
        assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]


def raw_connection(served):
    if hasattr(served, "port"):
        return socket.create_connection(("127.0.0.1", int(served.port)))
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(served.path)
    return sock


def received(sock, size):
    data = b""
    while len(data) < size:
        piece = sock.recv(size - len(data))
        assert piece, "the server closed the connection"
        data += piece
    return data


@pytest.mark.parametrize("tcp", [False, True], ids=["local", "tcp"])
def test_clients_that_vanish_leave_the_server_serving_and_nothing_behind(model, tmp_path, folder, tcp):
    path = tmp_path / "a.okc"
    # Enough commit data that its answer outgrows the socket buffers.
    rows = commit_rows.chain(1)
    rows += [commit_rows.row(rows[-1], label=str(i), data=bytes(4000)) for i in range(1000)]
    commit_rows.stored(str(path), rows).close()
    served = Served(path, folder, tcp=tcp).drive()
    threads = thread_count()
    # A first client, by hand: the frames below are what the server reads.
    with closing(raw_connection(served)) as sock:
        sock.sendall(frame(CALL_PING))
        (size,) = struct.unpack(">Q", received(sock, 8))
        assert received(sock, size) == body(RETURN_PONG)
    eventually(lambda: thread_count() == threads, 10, "the first client's thread joined")
    descriptors = descriptor_count()

    ping = frame(CALL_PING)
    kinds = [
        ("at once", b""),
        ("mid header", ping[:5]),
        ("mid body", ping[:20]),
        ("largest header", struct.pack(">Q", 2147483647) + b"\x0d" * 100),
        ("header over the limit", struct.pack(">Q", 1 << 63)),
        ("undecodable body", struct.pack(">Q", 30) + b"\xff" * 30),
        ("after a call", ping),
        ("mid answer", frame(CALL_COMMIT_DATA_ALL)),
    ]
    for i in range(200):
        name, sent = kinds[i % len(kinds)]
        if name == "mid answer" and i >= 40:
            sent = ping  # the large answer a few times is enough
        with closing(raw_connection(served)) as sock:
            if sent:
                sock.sendall(sent)
            if tcp and i % 2 == 0:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))  # a reset
        if tcp and i % 8 == 7:
            # The server takes one client a step and listens with a short queue: a connection
            # beyond it would wait a second for the system to try again, testing nothing more.
            with closing(raw_connection(served)) as sock:
                sock.sendall(frame(CALL_PING))
                assert received(sock, 8 + len(body(RETURN_PONG)))[8:] == body(RETURN_PONG)
    # Connections are accepted in order: once this one is answered, every one before it was taken.
    with closing(raw_connection(served)) as sock:
        sock.sendall(frame(CALL_PING))
        assert received(sock, 8 + len(body(RETURN_PONG)))[8:] == body(RETURN_PONG)
    eventually(lambda: (thread_count(), descriptor_count()) == (threads, descriptors), 20,
               "threads and descriptors back at their baseline")
    # The only failure of a client's set-up: a TCP peer reset before its thread could name it.
    failures = [m for m in served.report.messages() if m.startswith("CRI:*Client Error*")]
    assert all("the function getpeername failed" in m for m in failures) and (tcp or not failures), failures[:3]
    served.stop()
    again = served.accept()
    assert len(again.commit_ids()) == len(rows)
    again.close()
    served.finish()
    assert all(served.steps)


def test_a_client_killed_in_a_blob_stream_leaves_no_frozen_partial_blob(model, tmp_path, folder):
    path = populated(model, tmp_path / "a.okc")
    served = Served(path, folder).drive()
    baseline_threads = thread_count()
    frozen = "SELECT count(*) FROM ox_blob WHERE frozen=1"
    with closing(sqlite3.connect(path)) as connection:
        before = connection.execute(frozen).fetchone()
    blob_ids = CommitDatabase.open(str(path)).blob_ids()
    client = client_process("stream", served.path, stdin=subprocess.PIPE)
    assert first_line(client) == "streaming"
    client.send_signal(signal.SIGKILL)  # most likely in the middle of the next piece's frame
    client.communicate(timeout=30)
    eventually(lambda: len(served.loops()[1]) == 1, 20, "the killed client's loop ended")
    eventually(lambda: thread_count() <= baseline_threads, 10, "its thread joined")
    served.finish()
    with closing(sqlite3.connect(path)) as connection:
        assert connection.execute(frozen).fetchone() == before
        # Nor an unfinished one: the stream went with its connection.
        assert connection.execute("SELECT count(*) FROM ox_blob WHERE frozen=0").fetchone() == (0,)
        assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
    assert CommitDatabase.open(str(path)).blob_ids() == blob_ids
