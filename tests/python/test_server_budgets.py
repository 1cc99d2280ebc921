"""What one client of a commit-database server can hold of its memory, whatever it does: a frame
holds the bytes that arrived, so one that announces the largest length and trickles delays no
one else; large frames that do not fit together all complete one after the other; answers that
nobody reads, of every kind, hold at most the answer budget, their clients are disconnected after
30 s without taking a byte; a blob answer holds one piece however slowly its client reads; and a
client whose thread cannot be started is refused with one log line. The server runs in a child
process (bounded_server.py) whose resident memory is read from /proc before, during and after."""

import os
import random
import resource
import select
import struct
import threading
import time
from contextlib import ExitStack, closing

import pytest

import pyoktra
from commit_model import Model, database
from conftest import running_under_sanitizers, skip_memory_growth
from test_server_bounds import (CALL_PING, MESSAGE_LIMIT, PONG, ServerProcess, closed_by_peer, eventually, failures,
                                frame, pinged, read_blob_frame, send_for)

# The bounds the server documents.
FRAME_BUDGET = 1 << 31
ANSWER_SILENCE_SECONDS = 30
ANSWER_BUDGET = 1 << 30
CALL_BLOB = "68422c3c-5687-4613-ba55-858d84db51d7"
CALL_COMMIT_DATA = "d50b10a1-28d1-4461-bdac-61569b5c5e8b"
BLOB_SIZE = 64 << 20
STRING_SIZE = 32_000_000
MB = 1 << 10  # in the kilobytes of /proc


@pytest.fixture(scope="module")
def blob_file(tmp_path_factory):
    """A served file holding one blob of 64 MiB; the file and the blob's id."""
    path = tmp_path_factory.mktemp("budgets") / "b.okc"
    cdb = database(Model(), path)
    blob_id = cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(bytes(range(256)) * (BLOB_SIZE // 256)))
    cdb.close()
    return str(path), blob_id


@pytest.fixture(scope="module")
def string_file(tmp_path_factory):
    """A served file holding one commit whose record holds a string of 32 MB; the file and the
    commit's id."""
    path = tmp_path_factory.mktemp("budgets") / "s.okc"
    model = Model()
    cdb = database(model, path)
    ms = pyoktra.CommitMutableState(cdb.initial_state())
    ms.attachment_mutating().set(model.record, model.record.create_key(), {"title": "x" * STRING_SIZE})
    commit_id = cdb.commit_mutations("large", ms)
    cdb.close()
    return str(path), commit_id


@pytest.fixture
def start(blob_file, folder):
    started = []

    def starting(served=blob_file[0]):
        server = ServerProcess(served, folder)
        started.append(server)
        return server
    yield starting
    for server in started:
        server.kill()


def rss(server):
    return server.usage()[2]


def warmed(server):
    """The server's resident kilobytes once a first client has come and gone."""
    threads = server.usage()[0]
    with closing(server.connect()) as warm:
        assert pinged(warm)
    eventually(lambda: server.usage()[0] == threads, 10, "the first client's thread ended")
    return rss(server)


class Trickle:
    """A client that announces a frame of the largest length and then sends one byte every
    `period` seconds, never silent long enough to be cut."""

    def __init__(self, server, period=1):
        self.sock = server.connect()
        self.sock.sendall(struct.pack(">Q", MESSAGE_LIMIT) + b"\0")
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._run, args=(period,))
        self.thread.start()

    def _run(self, period):
        while not self.stop.wait(period):
            self.sock.sendall(b"\0")

    def close(self):
        self.stop.set()
        self.thread.join()
        self.sock.close()


def send_large_ping(server, size, answers):
    """Sends a ping frame of `size` bytes (the packet, then zeros the server reads and passes
    over) from a connection of its own, and appends whether PONG came."""
    with closing(server.connect()) as sock:
        sock.settimeout(50)
        body = frame(CALL_PING)[8:]
        sock.sendall(struct.pack(">Q", size) + body)
        rest = size - len(body)
        zeros = bytes(16 << 20)  # calloc'ed: read from the zero page, never resident here
        while rest > 0:
            rest -= sock.send(zeros[:min(rest, len(zeros))])
        got = b""
        while len(got) < len(PONG):
            piece = sock.recv(len(PONG) - len(got))
            if not piece:
                break
            got += piece
        answers.append(got == PONG)


# ---- item: a frame holds what arrived

@skip_memory_growth
def test_a_trickling_frame_of_the_largest_length_delays_no_one_else(start):
    server = start()
    before = warmed(server)
    hog = Trickle(server)
    try:
        cdb = pyoktra.CommitDatabase.connect_local(server.path)
        data = os.urandom(100_000)
        began = time.monotonic()
        blob_id = cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(data))
        assert time.monotonic() - began < 2
        assert cdb.read_blob(blob_id, len(data), 0) == data
        # The frame of 2 GiB announced holds the few bytes sent.
        assert rss(server) - before < 64 * MB, (rss(server) - before) // MB
        # Large frames whose sum exceeds the budget: each completes, in turn when they do not fit.
        size = FRAME_BUDGET // 3 + (16 << 20)
        answers = []
        senders = [threading.Thread(target=send_large_ping, args=(server, size, answers)) for _ in range(3)]
        for sender in senders:
            sender.start()
        peak = before
        while any(sender.is_alive() for sender in senders):
            peak = max(peak, rss(server))
            time.sleep(0.05)
        for sender in senders:
            sender.join()
        assert answers == [True] * 3
        # Never all three whole at once: what is held stays within the budget, and a buffer that
        # grows copies at most what it holds.
        assert peak - before < 2 * (FRAME_BUDGET >> 10) + 128 * MB, (peak - before) // MB
        began = time.monotonic()
        assert len(cdb.commit_ids()) == 0
        assert time.monotonic() - began < 2
        cdb.close()
    finally:
        hog.close()
    # Alone, a frame of the largest length is admitted: its bytes are read as they come.
    with closing(server.connect()) as lone:
        lone.sendall(struct.pack(">Q", MESSAGE_LIMIT))
        assert send_for(lone, bytes(64 << 20), 20) == 64 << 20
    eventually(lambda: rss(server) - before < 128 * MB, 20, "the memory given back")
    assert failures(server.messages()) == []
    server.quit()


# ---- item: answers nobody reads

def blob_frame(blob_id):
    encoder = pyoktra.Codec.STREAM_TOKEN_BINARY.create_encoder()
    encoder.write_blob_id(blob_id)
    return frame(CALL_BLOB, bytes(encoder.end_encoding()))


def commit_data_frame(commit_id):
    encoder = pyoktra.Codec.STREAM_TOKEN_BINARY.create_encoder()
    encoder.write_commit_id(commit_id)
    return frame(CALL_COMMIT_DATA, bytes(encoder.end_encoding()))


def honest_peak(server, cdb, before, commits):
    """The server's peak resident kilobytes (from `before`) over 6 s in which an honest client,
    `cdb`, is answered within 2 s each time it asks for the `commits` commit ids."""
    peak = before
    deadline = time.monotonic() + 6
    while time.monotonic() < deadline:
        peak = max(peak, rss(server))
        began = time.monotonic()
        assert len(cdb.commit_ids()) == commits
        assert time.monotonic() - began < 2
        time.sleep(0.2)
    return peak


def test_a_read_blob_frame_is_what_a_client_sends(start, blob_file):
    # The raw call below asks what the client's read_blob asks: the answer carries the blob.
    server = start()
    with closing(server.connect()) as sock:
        sock.sendall(read_blob_frame(blob_file[1], 1000))
        answer = b""
        while len(answer) < 8 + 26 + 9 + 1000:
            piece = sock.recv(1 << 16)
            assert piece
            answer += piece
        assert answer.endswith(bytes(range(256)) * 3 + bytes(range(232)))
    server.quit()


@skip_memory_growth
def test_answers_nobody_reads_are_bounded_and_their_clients_cut(start, blob_file):
    server = start()
    before = warmed(server)
    threads = server.usage()[0]
    readers = 24
    request = read_blob_frame(blob_file[1], BLOB_SIZE)
    with ExitStack() as stack:
        clients = [stack.enter_context(closing(server.connect())) for _ in range(readers)]
        for client in clients:
            client.sendall(request)
        asked = time.monotonic()
        eventually(lambda: server.usage()[0] == threads + readers, 10, "a thread per reader")
        cdb = pyoktra.CommitDatabase.connect_local(server.path)
        peak = honest_peak(server, cdb, before, 0)
        assert peak < 2_300_000_000 >> 10, peak // MB
        cdb.close()
        # The readers go, but one: the memory of their answers is given back.
        kept = clients.pop()
        for client in clients:
            client.close()
        eventually(lambda: server.usage()[0] <= threads + 1, 20, "the readers' threads ended")
        # The one left takes no byte: it is cut once its answer has gone unread for 30 s.
        eventually(lambda: server.usage()[0] == threads, ANSWER_SILENCE_SECONDS + 15, "the last reader cut")
        assert time.monotonic() - asked > ANSWER_SILENCE_SECONDS - 1
        hung_up = select.poll()
        hung_up.register(kept, select.POLLRDHUP)
        assert hung_up.poll(0), "the server closed the connection"
    eventually(lambda: rss(server) - before < 128 * MB, 20, "the memory given back")
    assert failures(server.messages()) == []
    server.quit()


@skip_memory_growth
@pytest.mark.parametrize("kind, readers", [("blob", 24), ("commit_data", 64)])
def test_unread_answers_of_every_kind_are_bounded(start, blob_file, string_file, kind, readers):
    # blob(id) carries a blob's bytes, commit_data a commit's data read from its row: both hold
    # the budget's room, not a copy per client.
    if kind == "blob":
        server, request = start(), blob_frame(blob_file[1])
    else:
        server, request = start(string_file[0]), commit_data_frame(string_file[1])
    before = warmed(server)
    threads = server.usage()[0]
    with ExitStack() as stack:
        clients = [stack.enter_context(closing(server.connect())) for _ in range(readers)]
        for client in clients:
            client.sendall(request)
        eventually(lambda: server.usage()[0] == threads + readers, 20, "a thread per reader")
        cdb = pyoktra.CommitDatabase.connect_local(server.path)
        peak = honest_peak(server, cdb, before, int(kind == "commit_data"))
        cdb.close()
        assert peak < 1_500_000_000 >> 10, peak // MB
    # The memory of the answers is not all given back to the system: the allocator keeps the
    # copies of 32 MB rows for the answers to come.
    eventually(lambda: server.usage()[0] == threads, 30, "the readers' threads ended")
    assert failures(server.messages()) == []
    server.quit()


class SlowReader:
    """A client that asks for a whole blob and then takes 256 KiB of the answer every 1 to 2 s:
    never silent long enough to be cut, it would take about ten minutes over 64 MiB."""

    def __init__(self, server, request, seed):
        self.sock = server.connect()
        self.sock.sendall(request)
        self.taken = b""
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._run, args=(random.Random(seed),))
        self.thread.start()

    def _run(self, rng):
        while True:
            want = len(self.taken) + (256 << 10)
            while len(self.taken) < want and not self.stop.is_set():
                piece = self.sock.recv(want - len(self.taken))
                if not piece:
                    return
                self.taken += piece
            if self.stop.wait(rng.uniform(1, 2)):
                return

    def close(self):
        self.stop.set()
        self.thread.join()
        self.sock.close()


@skip_memory_growth
def test_slow_readers_delay_only_themselves(start, blob_file):
    server = start()
    before = warmed(server)
    blob_id = blob_file[1]
    pattern = bytes(range(256)) * (BLOB_SIZE // 256)
    cdb = pyoktra.CommitDatabase.connect_local(server.path)
    small = os.urandom(100_000)
    small_id = cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(small))
    readers = [SlowReader(server, read_blob_frame(blob_id, BLOB_SIZE), seed) for seed in range(8)]
    try:
        eventually(lambda: all(len(reader.taken) > 1 << 20 for reader in readers), 30, "every slow reader reading")
        peak = rss(server)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            offset = random.randrange(BLOB_SIZE - (1 << 20))
            began = time.monotonic()
            assert cdb.read_blob(blob_id, 1 << 20, offset) == pattern[offset:offset + (1 << 20)]
            assert bytes(cdb.blob(small_id)) == small
            assert time.monotonic() - began < 2
            peak = max(peak, rss(server))
            time.sleep(0.3)
        assert peak - before < (ANSWER_BUDGET + (256 << 20)) >> 10, (peak - before) // MB
        # What the slow readers took is the answer as a whole one would be: the frame's length,
        # the blob's header, its bytes across the pieces.
        for reader in readers:
            assert reader.taken[:8] == struct.pack(">Q", 26 + 9 + BLOB_SIZE)
            assert reader.taken[8 + 26 + 9:] == pattern[:len(reader.taken) - 8 - 26 - 9]
        # A whole blob of many pieces reaches a client that reads at once.
        assert bytes(cdb.blob(blob_id)) == pattern
    finally:
        for reader in readers:
            reader.close()
        cdb.close()
    assert failures(server.messages()) == []
    server.quit()


def test_a_client_whose_thread_cannot_start_is_refused_with_one_line(start):
    if running_under_sanitizers():
        pytest.skip("the sanitizers reserve address space of their own")
    server = start()
    warmed(server)
    pid = server.process.pid
    with open(f"/proc/{pid}/status") as status:
        size = next(int(line.split()[1]) for line in status if line.startswith("VmSize:")) << 10
    limit = resource.prlimit(pid, resource.RLIMIT_AS)
    # Address space for nothing more than a few small allocations: no thread stack fits.
    resource.prlimit(pid, resource.RLIMIT_AS, (size + (1 << 20), limit[1]))
    try:
        with closing(server.connect()) as refused:
            assert closed_by_peer(refused, 10)
    finally:
        resource.prlimit(pid, resource.RLIMIT_AS, limit)
    lines = failures(server.messages())
    assert len(lines) == 1 and "pthread_create" in lines[0], lines
    with closing(server.connect()) as served:
        assert pinged(served)
    server.quit()
