"""What a commit-database server bounds, whatever its peers do: a process out of descriptors makes
each step wait out its time-out (one log line each) and accepts again once it has some; at most
256 clients are served at once, fewer under a low descriptor limit, and the others are closed at
once; a client silent inside a frame is disconnected after 30 s, one idle between calls stays
unless it holds a transaction, which is then rolled back, the calls it held up answered with the
lock they met, 30 s after its last call that used the file however it pings or trickles a frame
meanwhile; the frames of all clients share a memory budget, and a frame's buffer holds what
arrived, not what it announced; a server made where a killed one served takes the socket's file
the killed one left. The server runs in a child process (bounded_server.py) whose threads,
descriptors and resident memory are read from /proc before, during and after."""

import errno
import json
import os
import resource
import select
import signal
import socket
import stat
import struct
import subprocess
import sys
import threading
import time
import uuid
from contextlib import ExitStack, closing

import pytest

import pyoktra
from commit_model import Model, commit, database
from conftest import running_under_sanitizers, skip_memory_growth

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "bounded_server.py")
FILE_SIZE_LIMIT = 256 << 20

# The bounds the server documents.
MAX_CLIENTS = 256
DESCRIPTORS_PER_CLIENT = 6
DESCRIPTORS_KEPT = 32
FRAME_SILENCE_SECONDS = 30
MESSAGE_LIMIT = 2147483647

CALL_PING = "4699f1b4-1efb-4163-a5fb-3b8bd69aafcc"
RETURN_PONG = "94a13ea5-0ba1-4baa-8d40-c7b35d9eedcf"
CALL_BEGIN_TRANSACTION = "41ab4790-010a-440b-98ff-b808a97a2797"
CALL_READ_BLOB = "33662ad9-ec6b-4cf1-a480-8af4fd02e77b"
RETURN_VOID = "2849cd83-ba8d-4619-9bd5-0100ed1d52f7"
EXCLUSIVE = b"\x01\x02"  # the mode field: a byte's token, then 2


def body(packet, payload=b""):
    return bytes([13]) + uuid.UUID(packet).bytes + bytes([15]) + struct.pack("<Q", len(payload)) + payload


def frame(packet, payload=b""):
    b = body(packet, payload)
    return struct.pack(">Q", len(b)) + b


PING, PONG = frame(CALL_PING), frame(RETURN_PONG)


def read_blob_frame(blob_id, size, offset=0):
    encoder = pyoktra.Codec.STREAM_TOKEN_BINARY.create_encoder()
    encoder.write_blob_id(blob_id)
    encoder.write_uint64(size)
    encoder.write_uint64(offset)
    return frame(CALL_READ_BLOB, bytes(encoder.end_encoding()))
# The end of the line that a refused client leaves in the log.
REFUSED = (":Oktra.CommitDatabaseServer:GeneralErrors:1:the function accept failed with error "
           f"{os.strerror(errno.EUSERS)} [Oktra::CommitDatabaseServer::step].")



@pytest.fixture(scope="module")
def served_file(tmp_path_factory):
    model = Model()
    path = tmp_path_factory.mktemp("served") / "a.okc"
    cdb = database(model, path)
    commit(cdb, None, lambda am: am.set(model.counter, model.counter.create_key(), 1), "root")
    cdb.close()
    return str(path)


class ServerProcess:
    """bounded_server.py over `database` on a local socket in `folder`, with RLIMIT_FSIZE and, when
    given, RLIMIT_NOFILE set before it starts."""

    def __init__(self, database_path, folder, descriptors=None):
        self.path = os.path.join(folder, "s")

        def limits():
            resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))
            if descriptors is not None:
                resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))

        self.process = subprocess.Popen([sys.executable, SERVER, database_path, self.path], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, preexec_fn=limits)
        self.opened = self._answer()["descriptors"]

    def _answer(self, seconds=30):
        assert select.select([self.process.stdout], [], [], seconds)[0], "the server process answered nothing"
        line = self.process.stdout.readline()
        assert line, self.process.stderr.read()
        return json.loads(line)

    def ask(self, command, seconds=30):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self._answer(seconds)

    def messages(self):
        return self.ask("state")["messages"]

    def steps(self):
        return self.ask("state")["steps"]

    def usage(self):
        """Threads, descriptors and resident kilobytes of the server process."""
        pid = self.process.pid
        with open(f"/proc/{pid}/status") as status:
            rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
        return len(os.listdir(f"/proc/{pid}/task")), len(os.listdir(f"/proc/{pid}/fd")), rss

    def connect(self):
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.connect(self.path)  # blocking: a full backlog makes it wait for the next step
        sock.settimeout(30)
        return sock

    def quit(self):
        assert self.ask("quit")["finished"]
        self.process.stdin.close()
        assert self.process.wait(30) == 0, self.process.stderr.read()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(30)
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            stream.close()


def served_copy(folder):
    """A served file of its own, for a test that locks it."""
    model = Model()
    path = os.path.join(folder, "own.okc")
    cdb = database(model, path)
    commit(cdb, None, lambda am: am.set(model.counter, model.counter.create_key(), 1), "root")
    cdb.close()
    return path


@pytest.fixture
def start(served_file, folder):
    started = []

    def starting(descriptors=None):
        server = ServerProcess(served_file, folder, descriptors)
        started.append(server)
        return server
    yield starting
    for server in started:
        server.kill()


def eventually(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < deadline, what
        time.sleep(0.05)


def pinged(sock):
    """True when the server answers a ping on `sock`; false when it closed or reset it."""
    try:
        sock.sendall(PING)
        answer = b""
        while len(answer) < len(PONG):
            piece = sock.recv(len(PONG) - len(answer))
            if not piece:
                return False
            answer += piece
    except (BrokenPipeError, ConnectionResetError):
        return False
    assert answer == PONG
    return True


def closed_by_peer(sock, seconds):
    """True when the server closes `sock` within `seconds` (a hang guard, not a measure)."""
    if not select.select([sock], [], [], seconds)[0]:
        return False
    try:
        return sock.recv(1) == b""
    except ConnectionResetError:
        return True


def failures(messages):
    return [m for m in messages if m.startswith("CRI:*Client Error*\n")]


# ---- descriptors

# The sanitizers' runtime checks a dynamic type by writing to a pipe of its own, which a process
# without descriptors cannot open: it then reports a fault that is not there.
@pytest.mark.skipif(running_under_sanitizers(), reason="the sanitizers need descriptors of their own")
def test_out_of_descriptors_each_step_waits_out_its_time_out_and_accepts_again(start):
    server = start(descriptors=64)
    threads = server.usage()[0]
    with closing(server.connect()) as first:
        assert pinged(first)  # what the first client sets up in the process stays
    eventually(lambda: server.usage()[0] == threads, 10, "the first client's thread ended")
    threads, descriptors, rss = server.usage()
    assert server.ask("hog")["hogged"] > 0
    assert server.usage()[1] == 64
    steps_before = len(server.steps())
    with closing(server.connect()) as waiting:
        waiting.sendall(PING)
        # A pending client and no descriptor to take it with: every step fails on accept.
        eventually(lambda: sum(not result for result, _ in server.steps()[steps_before:]) >= 3, 20,
                   "three steps failed")
        state = server.ask("state")
        failed = [seconds for result, seconds in state["steps"][steps_before:] if not result]
        lines = failures(state["messages"])
        # One line per failed step (the step under way may have logged its own already), and
        # each step as long as its time-out: no spinning, no flood.
        assert len(failed) <= len(lines) <= len(failed) + 1
        assert all(seconds >= 0.95 for seconds in failed), failed
        assert all(line.endswith(f":Oktra.Socket:GeneralErrors:1:the function accept failed with error "
                                 f"{os.strerror(errno.EMFILE)} [Socket({server.path})].") for line in lines), lines[:2]
        assert server.usage()[:2] == (threads, 64)
        server.ask("free")
        # The waiting client is taken at a later step and served.
        answer = b""
        while len(answer) < len(PONG):
            piece = waiting.recv(len(PONG) - len(answer))
            assert piece, "the server closed the waiting client"
            answer += piece
        assert answer == PONG
    eventually(lambda: server.usage()[:2] == (threads, descriptors), 20, "threads and descriptors back")
    if not running_under_sanitizers():
        assert server.usage()[2] < rss + (32 << 10)
    server.quit()


# ---- the bound on clients

@pytest.fixture
def many_descriptors():
    """Room in this process for a few hundred connections."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = 4096 if hard == resource.RLIM_INFINITY else min(hard, 4096)
    if wanted < MAX_CLIENTS + 64:
        pytest.skip("the descriptor limit cannot be raised far enough")
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, wanted), hard))
    yield
    resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))


@pytest.mark.parametrize("descriptors", [4096, 160], ids=["the whole bound", "a low descriptor limit"])
def test_clients_beyond_the_bound_are_closed_at_once_and_the_others_served(start, many_descriptors, descriptors):
    server = start(descriptors=descriptors)
    bound = min(MAX_CLIENTS, max(1, (descriptors - server.opened - DESCRIPTORS_KEPT) // DESCRIPTORS_PER_CLIENT))
    assert (bound == MAX_CLIENTS) == (descriptors == 4096)
    threads, opened, _ = server.usage()
    extra = 4
    with ExitStack() as stack:
        clients = [stack.enter_context(closing(server.connect())) for _ in range(bound + extra)]
        # Connections are taken in order, each served while the ones before it stay.
        assert [pinged(client) for client in clients] == [True] * bound + [False] * extra
        lines = failures(server.messages())
        assert len(lines) == extra and all(line.endswith(REFUSED) for line in lines), lines[:2]
        threads_during, opened_during, _ = server.usage()
        assert threads_during == threads + bound
        assert opened + 2 * bound <= opened_during <= opened + DESCRIPTORS_PER_CLIENT * bound
    eventually(lambda: server.usage()[:2] == (threads, opened), 30, "threads and descriptors back")
    server.quit()


def test_the_clients_a_low_descriptor_limit_admits_can_all_commit(start):
    server = start(descriptors=160)
    bound = max(1, (160 - server.opened - DESCRIPTORS_KEPT) // DESCRIPTORS_PER_CLIENT)
    model = Model()
    with ExitStack() as stack:
        remotes = [pyoktra.CommitDatabaseRemote.connect_local(server.path) for _ in range(bound)]
        for remote in remotes:
            stack.callback(remote.close)
        cdbs = [pyoktra.CommitDatabase(remote.commit_databasing()) for remote in remotes]
        key = model.counter.create_key()
        parent = cdbs[0].last_commit_id()
        for n, cdb in enumerate(cdbs):
            parent = commit(cdb, parent, lambda am, n=n: am.set(model.counter, key, n), f"by {n}")
        assert all(cdb.commit_exists(parent) for cdb in cdbs)
        assert server.usage()[0] >= bound
    # No client's set-up or call ran out of descriptors.
    assert failures(server.messages()) == []
    server.quit()


# ---- silence inside a frame

def test_a_client_silent_inside_a_frame_is_disconnected_and_an_idle_one_stays(start):
    server = start()
    threads, descriptors, _ = server.usage()
    idle, mid_header, mid_body, trickling = (server.connect() for _ in range(4))
    with closing(idle), closing(mid_header), closing(mid_body), closing(trickling):
        assert pinged(idle)
        mid_header.sendall(PING[:5])
        mid_body.sendall(PING[:20])
        # A large frame whose bytes come slowly, but never as much as the time-out apart.
        trickling.sendall(struct.pack(">Q", 1 << 20))
        eventually(lambda: server.usage()[0] == threads + 4, 10, "four client threads")
        began = time.monotonic()
        while time.monotonic() - began < FRAME_SILENCE_SECONDS + 3:
            trickling.sendall(b"\0")
            if time.monotonic() - began < FRAME_SILENCE_SECONDS - 5:
                assert not closed_by_peer(mid_header, 0) and not closed_by_peer(mid_body, 0), "closed too early"
            time.sleep(5)
        assert closed_by_peer(mid_header, 15) and closed_by_peer(mid_body, 15)
        eventually(lambda: server.usage()[0] == threads + 2, 10, "the two silent clients' threads ended")
        trickling.setblocking(False)
        with pytest.raises(BlockingIOError):
            trickling.recv(1)  # still open: nothing to read, and no end
        assert pinged(idle)
        messages = server.messages()
        assert sum(m.endswith("]:Loop Started") for m in messages) == 4
        assert sum(m.endswith("]:Loop Ended") for m in messages) == 2
    eventually(lambda: server.usage()[:2] == (threads, descriptors), 20, "threads and descriptors back")
    assert failures(server.messages()) == []
    server.quit()


# ---- memory of incoming frames

def send_for(sock, data, seconds):
    """Sends what the server takes of `data` within `seconds`; the count sent."""
    sock.settimeout(seconds)
    sent = 0
    try:
        while sent < len(data):
            sent += sock.send(data[sent:sent + (1 << 20)])
    except socket.timeout:
        pass
    sock.settimeout(30)
    return sent


@skip_memory_growth
def test_a_frames_buffer_holds_what_arrived_not_what_it_announced(start):
    server = start()
    threads = server.usage()[0]
    with closing(server.connect()) as warm:
        assert pinged(warm)
    eventually(lambda: server.usage()[0] == threads, 10, "the first client's thread ended")
    announced, sent = 128 << 20, 66 << 20
    before = server.usage()[2]
    with closing(server.connect()) as sock, closing(server.connect()) as other:
        sock.sendall(struct.pack(">Q", announced))
        sock.sendall(bytes(sent))
        # More than half of the frame has arrived: what is held stays near what arrived.
        eventually(lambda: server.usage()[2] - before >= (sent >> 10) - (4 << 10), 20, "the bytes sent are held")
        assert pinged(other)
        grown = server.usage()[2] - before
        assert grown < (sent >> 10) + (16 << 10), (grown, sent >> 10)
    eventually(lambda: server.usage()[0] == threads, 10, "the clients' threads ended")
    server.quit()


def test_a_frame_beyond_the_budget_waits_unread_until_the_memory_is_free(start):
    server = start()
    threads, _, rss = server.usage()
    chunk = bytes(8 << 20)
    with closing(server.connect()) as first, closing(server.connect()) as second, closing(server.connect()) as third:
        # The first frame announces the message limit: the budget admits it, and it holds what came.
        first.sendall(struct.pack(">Q", MESSAGE_LIMIT))
        first.sendall(chunk)
        # The second announces as much, which cannot fit beside those bytes: it waits, and the
        # server reads none of its body.
        second.sendall(struct.pack(">Q", MESSAGE_LIMIT))
        waited = send_for(second, chunk, 2)
        assert waited < len(chunk), "the server read a frame the budget had no room for"
        # Small frames pass the budget meanwhile.
        assert pinged(third)
        during = server.usage()
        assert during[0] == threads + 3
        if not running_under_sanitizers():
            assert during[2] < rss + (64 << 10)
        # The first client goes: its room is given back, and the second frame is read.
        first.close()
        second.sendall(chunk[waited:])
        # A large frame of the third waits in turn; finishing the server ends that wait too.
        third.sendall(struct.pack(">Q", MESSAGE_LIMIT))
        assert send_for(third, chunk, 2) < len(chunk)
        messages = server.messages()
        server.quit()
    assert failures(messages) == []
    assert sum(m.endswith("]:Loop Ended") for m in messages) == 1


# ---- a transaction held through silence

def test_a_transaction_held_through_silence_is_rolled_back_and_the_clients_it_held_up_are_served(folder):
    server = ServerProcess(served_copy(folder), folder)
    try:
        before = pyoktra.CommitDatabase.connect_local(server.path)
        before.commit_ids()
        with closing(server.connect()) as holder:
            begin_exclusive(holder)
            began = time.monotonic()
            # Then nothing: the whole file is the holder's. Two honest clients try again on each
            # failure, one connected before, one that arrives now.
            seen = {"before": [], "arriving": []}
            served = {}
            held_at_first_failure = []

            def honest(name, call):
                while time.monotonic() - began < 50:
                    try:
                        call()
                        served[name] = time.monotonic() - began
                        return
                    except pyoktra.OktraError as error:
                        if not held_at_first_failure:
                            held_at_first_failure.append(not closed_by_peer(holder, 0))
                        seen[name].append(str(error))

            clients = [threading.Thread(target=honest, args=("before", before.commit_ids)),
                       threading.Thread(target=honest, args=(
                           "arriving", lambda: pyoktra.CommitDatabase.connect_local(server.path).commit_ids()))]
            for client in clients:
                client.start()
            for client in clients:
                client.join(55)
            assert not any(client.is_alive() for client in clients), "a client was never answered"
            assert sorted(served) == ["arriving", "before"] and max(served.values()) < 45, (served, seen)
            # Each met the lock while the holder held it, and was told so.
            assert held_at_first_failure == [True]
            assert all(seen.values()), seen
            assert all("database is locked" in text for texts in seen.values() for text in texts), seen
            assert closed_by_peer(holder, 5)
        before.close()
        quits_after_one_rollback(server)
    finally:
        server.kill()


# ---- what keeps a transaction, and what does not

def quits_after_one_rollback(server):
    """Checks that the server rolled one transaction back and logged no client failure, and
    stops it."""
    messages = server.messages()
    assert sum(m.startswith("INF:[") and m.endswith("]:Transaction Rolled Back") for m in messages) == 1
    assert failures(messages) == []
    server.quit()


def begin_exclusive(holder):
    """Begins an exclusive transaction on a raw client's connection."""
    holder.sendall(frame(CALL_BEGIN_TRANSACTION, EXCLUSIVE))
    answer = b""
    while len(answer) < len(frame(RETURN_VOID)):
        answer += holder.recv(64)
    assert answer == frame(RETURN_VOID)


def held_by_a_pinger(server, began):
    """A remote client that began an exclusive transaction pings, and asks whether it is in one,
    every 20 s: neither uses the file. Answers the seconds from its begin until the server rolled
    it back, None when it did not within 45 s."""
    remote = pyoktra.CommitDatabaseRemote.connect_local(server.path)
    held = remote.commit_databasing()
    held.begin_transaction(pyoktra.Databasing.TRANSACTION_EXCLUSIVE)
    began.set()
    started = time.monotonic()
    time.sleep(20)
    remote.ping()
    assert held.in_transaction()  # still held: so far the time is its own
    cut = rolled_back(server, started, 45)
    if cut is not None:
        with pytest.raises(pyoktra.OktraError):
            remote.ping()  # cut: the connection is gone
    return cut


def held_by_a_trickler(server, began):
    """A raw client that began an exclusive transaction sends a ping's frame one byte every 20 s.
    Answers the seconds from its begin until the server closed it, None when it did not within
    45 s."""
    with closing(server.connect()) as holder:
        begin_exclusive(holder)
        began.set()
        started = time.monotonic()
        for index in range(len(PING)):
            # Silence until the next byte is due, watching for the server's close.
            due = min(started + 20 * (index + 1), started + 45)
            if closed_by_peer(holder, max(0.0, due - time.monotonic())):
                return time.monotonic() - started
            if time.monotonic() - started >= 45:
                return None
            holder.sendall(PING[index:index + 1])
    return None


def held_by_a_slow_reader(server, began):
    """A raw client that began an exclusive transaction asks for a blob of 16 MiB and takes 64 KiB
    of the answer every 2 s, never silent long enough to be cut for silence. Answers the seconds
    from its begin until the server rolled it back, None when it did not within 45 s."""
    size = 16 << 20
    cdb = pyoktra.CommitDatabase.connect_local(server.path)
    blob_id = cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(bytes(size)))
    cdb.close()
    with closing(server.connect()) as holder:
        begin_exclusive(holder)
        began.set()
        started = time.monotonic()
        holder.sendall(read_blob_frame(blob_id, size))
        taken = 0
        while time.monotonic() - started < 45:
            if any(m.endswith("]:Transaction Rolled Back") for m in server.messages()):
                assert taken < size  # cut before the answer was whole
                return time.monotonic() - started
            taken += len(holder.recv(64 << 10))
            time.sleep(2)
    return None


def rolled_back(server, started, seconds):
    """Seconds from `started` until the server logged the rollback, None past `seconds`."""
    while time.monotonic() - started < seconds:
        if any(m.endswith("]:Transaction Rolled Back") for m in server.messages()):
            return time.monotonic() - started
        time.sleep(0.2)
    return None


def writes_when_it_can(path, connected, began):
    """An honest writer, connected before the holder began, creates a blob as soon as the file
    lets it; answers its seconds from the holder's begin and the errors it met."""
    cdb = pyoktra.CommitDatabase.connect_local(path)
    cdb.commit_ids()
    connected.set()
    began.wait(30)
    started = time.monotonic()
    seen = []
    while time.monotonic() - started < 50:
        try:
            cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"honest"))
            cdb.close()
            return time.monotonic() - started, seen
        except pyoktra.OktraError as error:
            seen.append(str(error))
    return None, seen


@pytest.mark.parametrize("holder", [held_by_a_pinger, held_by_a_trickler, held_by_a_slow_reader],
                         ids=["pinging", "trickling", "reading slowly"])
def test_a_transaction_kept_only_by_pings_or_a_trickled_frame_is_rolled_back(folder, holder):
    # A transaction's time runs from the end of the last call that used the file: a ping, a
    # question the connection answers, a frame's bytes coming one by one, or an answer taken
    # slowly never give it more.
    server = ServerProcess(served_copy(folder), folder)
    try:
        connected, began = threading.Event(), threading.Event()
        written = {}
        writer = threading.Thread(
            target=lambda: written.update(result=writes_when_it_can(server.path, connected, began)))
        writer.start()
        assert connected.wait(30)
        cut = holder(server, began)
        writer.join(60)
        assert not writer.is_alive(), "the honest writer was never answered"
        seconds, seen = written["result"]
        assert cut is not None, "the holder kept the file"
        assert 29 <= cut < 45, cut
        assert seconds is not None and seconds < 45, (seconds, seen[-1:])
        assert all("database is locked" in text for text in seen), seen[-1:]
        quits_after_one_rollback(server)
    finally:
        server.kill()


# ---- a server killed where it served

def test_a_server_made_again_where_a_killed_one_served_binds_its_path(folder):
    served_file = served_copy(folder)  # one commit
    path = os.path.join(folder, "s")
    for _ in range(3):
        killed = ServerProcess(served_file, folder)
        try:
            with closing(killed.connect()) as client:
                assert pinged(client)
                killed.process.kill()  # SIGKILL: nothing removes the socket's file
                assert killed.process.wait(30) == -signal.SIGKILL
                assert closed_by_peer(client, 10)
        finally:
            killed.kill()
        assert stat.S_ISSOCK(os.lstat(path).st_mode)
    server = ServerProcess(served_file, folder)
    try:
        cdb = pyoktra.CommitDatabase.connect_local(path)
        assert len(cdb.commit_ids()) == 1
        # The file of a server that serves is no left-over: a second server is refused it.
        with pytest.raises(pyoktra.OktraError) as refused:
            pyoktra.Socket.create_passive_local(path)
        assert str(refused.value).endswith(
            f"the function bind failed with error {os.strerror(errno.EADDRINUSE)} [Socket({path})].")
        assert len(cdb.commit_ids()) == 1
        cdb.close()
        server.quit()
    finally:
        server.kill()
