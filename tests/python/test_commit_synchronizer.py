"""The commit synchronizer from Python (CommitSynchronizer and its reports CommitSynchronizerInfo
and CommitSynchronizerInfoTransmit): its settings and their refusals, what a sync reports and
logs in each mode, and two commit files made equal, checked by sqlite3."""

import json
import os
import resource
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
from contextlib import closing

import pytest

import pyoktra
from commit_model import Model, commit, database
from database_model import runtime_error
from pyoktra import BlobLayout, CommitData, CommitDatabase, CommitSynchronizer, LoggerReport, ValueBlob

MODE_ERROR = "mode must be Fetch, Push or Sync."
HERE = os.path.dirname(os.path.abspath(__file__))


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def pair(model):
    """Two commit databases in memory over the model's definitions."""
    return database(model), database(model)


def drivers(a, b):
    return a.commit_databasing(), b.commit_databasing()


def counters(part):
    return part.commits(), part.commit_bytes(), part.blobs(), part.blob_bytes(), part.extend_info().count()


def blob(cdb, data):
    cdb.commit_databasing().begin_transaction()
    made = cdb.create_blob(BlobLayout(), ValueBlob(data))
    cdb.commit_databasing().commit()
    return made


def pictures(model, cdb, parent, *blob_ids, label="c"):
    """A commit on parent (None: the first) of one record per blob, its picture the blob, and a
    counter."""
    def edits(am):
        am.set(model.counter, model.counter.create_key(), len(blob_ids))
        for blob_id in blob_ids:
            am.set(model.record, model.record.create_key(), {"picture": blob_id})
    return commit(cdb, parent, edits, label)


def synced(a, b, **settings):
    """a and b after one sync of a new synchronizer: each holds what the other held."""
    CommitSynchronizer(*drivers(a, b), **settings).sync()
    return a, b


# ---- settings

def test_defaults_constants_and_the_shared_drivers(pair):
    source, target = drivers(*pair)
    synchronizer = CommitSynchronizer(source, target)
    assert (synchronizer.mode(), synchronizer.size_of_packed_blobs()) == ("Sync", 25_000_000)
    assert (CommitSynchronizer.MODE_FETCH, CommitSynchronizer.MODE_PUSH, CommitSynchronizer.MODE_SYNC) == (
        "Fetch", "Push", "Sync")
    assert synchronizer.source() is not synchronizer.source()
    assert synchronizer.source().uuid() == source.uuid() and synchronizer.target().uuid() == target.uuid()
    synchronizer.target().close()
    assert target.is_closed() and not source.is_closed()


@pytest.mark.parametrize("mode", ["Fetch", "Push", "Sync"])
def test_the_three_modes_by_position_and_by_keyword(pair, mode):
    assert CommitSynchronizer(*drivers(*pair), mode).mode() == mode
    assert CommitSynchronizer(*drivers(*pair), mode=mode, size_of_packed_blobs=9).size_of_packed_blobs() == 9


@pytest.mark.parametrize("mode", ["sync", "FETCH", "push", "", "Sync ", "Sync\0", "Fetch\0Push"])
def test_a_mode_is_one_of_the_three_names_exactly(pair, mode):
    with pytest.raises(ValueError) as caught:
        CommitSynchronizer(*drivers(*pair), mode)
    # A text argument holds no NUL: the parser refuses it first.
    assert str(caught.value) == ("embedded null character" if "\0" in mode else MODE_ERROR)


@pytest.mark.parametrize("size, stored", [(1, 1), (2**31 - 1, 2**31 - 1), (-1, 2**64 - 1), (-2**31, 2**64 - 2**31)])
def test_the_pack_size_is_a_signed_32_bit_number_read_back_unsigned(pair, size, stored):
    assert CommitSynchronizer(*drivers(*pair), size_of_packed_blobs=size).size_of_packed_blobs() == stored


@pytest.mark.parametrize("arguments, error", [
    (dict(size_of_packed_blobs=2**31), OverflowError),
    (dict(size_of_packed_blobs=-2**31 - 1), OverflowError),
    (dict(size_of_packed_blobs=1.0), TypeError),
    (dict(mode=None), TypeError),
    (dict(mode=b"Sync"), TypeError),
    (dict(source=None), TypeError),
    (dict(target="target.okc"), TypeError),
    (dict(mode="Sync", fourth=1), TypeError),
])
def test_the_arguments_the_parser_refuses(pair, arguments, error):
    source, target = drivers(*pair)
    given = dict(source=source, target=target) | arguments
    with pytest.raises(error):
        CommitSynchronizer(**given)


def test_a_pack_size_of_zero_is_refused_by_the_runtime(pair):
    assert runtime_error(lambda: CommitSynchronizer(*drivers(*pair), size_of_packed_blobs=0)) == (
        "Oktra.CommitSynchronizer", "CommitErrors", 40,
        "the size of packed blobs must be at least 1 [Oktra::CommitSynchronizer::make].")


@pytest.mark.parametrize("call", [
    lambda s: s.sync(None),
    lambda s: s.sync(logging=None),
    lambda s: s.sync(LoggerReport()),
    lambda s: s.sync(pyoktra.LoggerNull().logging(), 1),
])
def test_sync_takes_a_logging_or_nothing(pair, call):
    with pytest.raises(TypeError):
        call(CommitSynchronizer(*drivers(*pair)))


def test_the_reports_cannot_be_made_from_python():
    for cls in (pyoktra.CommitSynchronizerInfo, pyoktra.CommitSynchronizerInfoTransmit):
        with pytest.raises(TypeError):
            cls()


# ---- what a sync reports

def test_equal_databases_a_first_sync_logs_its_bounds_a_second_nothing(model, pair):
    a, b = pair
    first = pictures(model, a, None, blob(a, b"shared"))
    synced(a, b)
    assert a.commit_ids() == b.commit_ids() == {first}
    assert a.commit_databasing().data_version() != 0 and b.commit_databasing().data_version() != 0

    synchronizer = CommitSynchronizer(*drivers(a, b))
    report = LoggerReport()
    info = synchronizer.sync(report.logging())
    assert info.need_transmit() is True and info.updated_definitions() is False
    assert report.messages() == ["INF:sync started.", "INF:sync ended."]
    assert counters(info.fetch()) == counters(info.push()) == (0, 0, 0, 0, 0)

    again = LoggerReport()
    info = synchronizer.sync(again.logging())
    assert info.need_transmit() is False and info.updated_definitions() is False
    assert again.messages() == []
    assert counters(info.fetch()) == counters(info.push()) == (0, 0, 0, 0, 0)


@pytest.mark.parametrize("mode, fetched, pushed", [("Fetch", True, False), ("Push", False, True),
                                                   ("Sync", True, True)])
def test_each_mode_moves_its_own_direction(model, pair, mode, fetched, pushed):
    a, b = pair
    only_a = pictures(model, a, None, blob(a, b"a" * 7), label="a")
    only_b = pictures(model, b, None, blob(b, b"b" * 9), label="b")
    info = CommitSynchronizer(*drivers(a, b), mode).sync()
    assert info.need_transmit()
    assert (b.commit_exists(only_a), a.commit_exists(only_b)) == (fetched, pushed)
    moved = {"fetch": (info.fetch(), fetched, a, only_a, 7), "push": (info.push(), pushed, b, only_b, 9)}
    for name, (part, expected, sender, made, size) in moved.items():
        data_size = len(sender.commit_databasing().commit_data(made).data())
        assert counters(part) == ((1, data_size, 1, size, 0) if expected else (0, 0, 0, 0, 0)), name


def test_the_receiving_definitions_are_extended_and_reported(model):
    a, b = database(model), CommitDatabase.create_in_memory()
    made = pictures(model, a, None)
    report = LoggerReport()
    info = CommitSynchronizer(*drivers(a, b), "Fetch").sync(report.logging())
    added = info.fetch().extend_info()
    assert info.updated_definitions() is True
    # Doc and Part, the Record structure, the record and counter attachments.
    assert (len(added.concept_runtime_ids()), len(added.structure_runtime_ids()),
            len(added.attachment_runtime_ids()), added.count()) == (2, 1, 2, 5)
    assert f"INF:fetch:add {added.count()} definitions." in report.messages()
    assert b.commit_databasing().definitions_hexdigest() == a.commit_databasing().definitions_hexdigest()
    assert b.commit_exists(made)
    assert info.push().extend_info().count() == 0


def test_reports_are_copies_that_later_syncs_leave_alone(model, pair):
    a, b = pair
    pictures(model, a, None)
    synchronizer = CommitSynchronizer(*drivers(a, b))
    info = synchronizer.sync()
    fetch = info.fetch()
    assert fetch is not info.fetch() and fetch.commits() == 1
    pictures(model, a, None, label="later")
    assert synchronizer.sync().fetch().commits() == 1
    later = synchronizer.sync()
    assert counters(later.fetch()) == (0, 0, 0, 0, 0)
    assert info.need_transmit() and info.fetch().commits() == fetch.commits() == 1


def test_small_blobs_go_in_packs_and_a_large_one_in_pieces(model, pair):
    a, b = pair
    ids = {size: blob(a, bytes([size]) * size) for size in (10, 20, 30, 25)}
    pictures(model, a, None, ids[10], ids[20], ids[30], label="three")
    report = LoggerReport()
    info = CommitSynchronizer(*drivers(a, b), "Fetch", size_of_packed_blobs=50).sync(report.logging())
    assert (info.fetch().blobs(), info.fetch().blob_bytes()) == (3, 60)
    for line in ["INF:fetch:create data for a group of 2 blob(s) (size=30).",
                 "INF:fetch:create blobs (transmitted=2, created=2)",
                 f"INF:fetch:create blob {ids[30]} (size=30).",
                 f"INF:fetch:write  blob {ids[30]} (size=30, offset=0).",
                 f"INF:fetch:freeze blob {ids[30]}."]:
        assert line in report.messages()

    pictures(model, a, None, ids[25], label="pieces")
    report = LoggerReport()
    CommitSynchronizer(*drivers(a, b), "Fetch", size_of_packed_blobs=10).sync(report.logging())
    assert [m for m in report.messages() if m.startswith("INF:fetch:write")] == [
        f"INF:fetch:write  blob {ids[25]} (size={size}, offset={offset})." for size, offset in ((10, 0), (10, 10),
                                                                                               (5, 20))]
    assert b.read_blob(ids[25], 25, 0) == bytes([25]) * 25


@pytest.mark.parametrize("where", ["memory", "file"])
@pytest.mark.parametrize("side", ["source", "target"])
def test_a_commit_made_through_a_synchronized_driver_goes_with_the_next_sync(model, tmp_path, where, side):
    a, b = (database(model) if where == "memory" else database(model, tmp_path / name) for name in ("a", "b"))
    synchronizer = CommitSynchronizer(*drivers(a, b))
    synchronizer.sync()
    maker, other = (a, b) if side == "source" else (b, a)
    made = pictures(model, maker, None, blob(maker, b"later"), label="later")
    info = synchronizer.sync()
    assert info.need_transmit()
    assert (info.fetch() if side == "source" else info.push()).commits() == 1
    assert other.commit_exists(made) and other.blob_ids() == maker.blob_ids()


def test_two_files_that_went_apart_end_equal_and_whole(model, tmp_path):
    paths = [tmp_path / "a.okc", tmp_path / "b.okc"]
    a, b = (database(model, path) for path in paths)
    shared_key, a_key, b_key = (model.counter.create_key() for _ in range(3))
    root = commit(a, None, lambda am: am.set(model.counter, shared_key, 1), "root")
    synced(a, b)
    # Each side moves on alone: its own commits, blobs of every path (packed, alone, in pieces).
    tip_a = commit(a, root, lambda am: am.set(model.counter, a_key, 2), "a1")
    tip_a = pictures(model, a, tip_a, blob(a, b"x" * 5), blob(a, b"y" * 70), label="a2")
    tip_b = commit(b, root, lambda am: [am.set(model.counter, shared_key, 3), am.set(model.counter, b_key, 4)], "b1")
    tip_b = pictures(model, b, tip_b, blob(b, b"z" * 7), blob(b, b"w" * 8), blob(b, b"v" * 200), label="b2")
    side = commit(a, root, lambda am: am.set(model.counter, a_key, 5), "a-side")
    merged = a.merge_commit("merge", tip_a, side)
    assert a.commit_ids() != b.commit_ids()

    info = CommitSynchronizer(*drivers(a, b), size_of_packed_blobs=64).sync()
    assert (info.fetch().commits(), info.push().commits()) == (4, 2)
    assert (info.fetch().blobs(), info.push().blobs()) == (2, 3)
    assert a.commit_ids() == b.commit_ids() and len(a.commit_ids()) == 7
    assert a.blob_ids() == b.blob_ids() and len(a.blob_ids()) == 5
    assert a.head_commit_ids() == b.head_commit_ids() == {merged, tip_b}
    for head in (merged, tip_b):
        states = [cdb.state(head).attachment_getting() for cdb in (a, b)]
        for key in (shared_key, a_key, b_key):
            found = [state.get(model.counter, key) for state in states]
            assert found[0] == found[1], (head, key)
    assert b.state(tip_b).attachment_getting().get(model.counter, shared_key).unwrap() == 3
    for blob_id in a.blob_ids():
        size = a.blob_info(blob_id).size()
        assert a.read_blob(blob_id, size, 0) == b.read_blob(blob_id, size, 0)
    a.close()
    b.close()
    for path in paths:
        with closing(sqlite3.connect(path)) as connection:
            assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]


# ---- a source that lies

FILE_SIZE_LIMIT = 256 << 20

SYNC_IN_A_CHILD = """
import json, sys
import pyoktra
source, target = (pyoktra.CommitDatabase.open(path) for path in sys.argv[1:3])
synchronizer = pyoktra.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), "Fetch",
                                          size_of_packed_blobs=int(sys.argv[3]))
try:
    synchronizer.sync()
    print(json.dumps(None))
except pyoktra.OktraError as error:
    parsed = pyoktra.Error.parse(str(error))
    print(json.dumps(parsed and [parsed.component(), parsed.domain(), parsed.code(), parsed.message()]))
"""


def sync_in_a_child(source, target, size_of_packed_blobs):
    """The runtime error of a Fetch from source into target, made by a process whose files cannot
    grow past FILE_SIZE_LIMIT (a write past it fails); None when it ends well."""
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    result = subprocess.run([sys.executable, "-c", SYNC_IN_A_CHILD, str(source), str(target),
                             str(size_of_packed_blobs)], capture_output=True, text=True, timeout=60,
                            preexec_fn=limit)
    assert result.returncode == 0, result.stderr[-4000:]
    return json.loads(result.stdout.strip().splitlines()[-1])


def rows(path, sql):
    with closing(sqlite3.connect(path)) as connection:
        return connection.execute(sql).fetchall()


@pytest.mark.parametrize("lie", ["a size of 1 GiB", "other bytes"])
def test_a_source_that_misstates_a_blob_leaves_the_target_as_it_was(model, tmp_path, lie):
    source_path, target_path = tmp_path / "source.okc", tmp_path / "target.okc"
    a, b = database(model, source_path), database(model, target_path)
    made_blob = blob(a, bytes(range(256)) * 400)
    made = pictures(model, a, None, made_blob)
    a.close()
    b.close()
    with closing(sqlite3.connect(source_path)) as connection, connection:
        if lie == "other bytes":
            connection.execute("UPDATE ox_blob SET data = zeroblob(length(data))")
        else:
            connection.execute("UPDATE ox_blob SET size = ?", (1 << 30,))
    empty = target_path.stat().st_size

    error = sync_in_a_child(source_path, target_path, 16 << 10)
    assert error is not None, "a runtime error: component, domain and code"
    if lie == "other bytes":
        assert error == ["Oktra.CommitSynchronizer", "CommitErrors", 41,
                         f"the peer sent the bytes of another blob for {made_blob} "
                         "[Oktra::CommitSynchronizer::transferBlobs]."]
    else:
        assert error[1:3] == ["SQLiteBlobErrors", 31]
    assert target_path.stat().st_size == empty
    assert rows(target_path, "SELECT count(*) FROM ox_blob") == [(0,)]
    assert rows(target_path, "SELECT count(*) FROM ox_commit") == [(0,)]
    assert rows(target_path, "PRAGMA integrity_check") == [("ok",)]
    assert not CommitDatabase.open(str(target_path)).commit_exists(made)


def test_a_commit_whose_parent_the_source_lacks_is_refused_and_nothing_is_copied(model, tmp_path):
    source_path = tmp_path / "source.okc"
    a, b = database(model, source_path), CommitDatabase.create_in_memory()
    root = pictures(model, a, None, blob(a, b"root"), label="root")
    child = pictures(model, a, root, blob(a, b"child"), label="child")
    a.close()
    with closing(sqlite3.connect(source_path)) as connection, connection:
        connection.execute("DELETE FROM ox_commit WHERE commit_id = ?", (str(root),))
    a = CommitDatabase.open(str(source_path))
    assert a.commit_ids() == {child}

    assert runtime_error(lambda: CommitSynchronizer(*drivers(a, b)).sync()) == (
        "Oktra.CommitSynchronizer", "CommitErrors", 41,
        f"the peer sent the commit {child} following {root}, which is not among the commits "
        "[Oktra::CommitSynchronizer::sync].")
    assert b.commit_ids() == set() and b.blob_ids() == set()
    assert b.commit_databasing().definitions_hexdigest() != a.commit_databasing().definitions_hexdigest()
    # The order itself keeps the standard library's error, which is no runtime error.
    with pytest.raises(pyoktra.OktraError) as caught:
        CommitData.sort([a.commit_databasing().commit_data(child)])
    assert str(caught.value).startswith("exception ") and pyoktra.Error.parse(str(caught.value)) is None


# Fetches from the file argv[1] into argv[2] (a file, or with argv[3] "server" the local socket
# of a server), with no temporary folder to keep the bytes in: the sender is read twice. Between
# the two reads, when the target has taken the blob on, the source's bytes change. Prints the
# runtime error, then stays connected until its standard input ends.
REREAD_IN_A_CHILD = """
import json, sqlite3, sys
from contextlib import closing
import pyoktra
source_path, target, kind = sys.argv[1:4]
source = pyoktra.CommitDatabase.open(source_path)
target = pyoktra.CommitDatabase.connect_local(target) if kind == "server" else pyoktra.CommitDatabase.open(target)

class ChangeBetweenTheReads:
    def log(self, level, message):
        if message.startswith("fetch:create blob "):
            with closing(sqlite3.connect(source_path)) as connection, connection:
                connection.execute("UPDATE ox_blob SET data = zeroblob(length(data))")

synchronizer = pyoktra.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), "Fetch",
                                          size_of_packed_blobs=1 << 16)
try:
    synchronizer.sync(pyoktra.Logging.create(ChangeBetweenTheReads()))
    print(json.dumps(None), flush=True)
except pyoktra.OktraError as error:
    parsed = pyoktra.Error.parse(str(error))
    print(json.dumps(parsed and [parsed.component(), parsed.domain(), parsed.code(), parsed.message()]), flush=True)
sys.stdin.read()
"""


def limited():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


@pytest.fixture
def short_folder():
    """A short folder for local sockets (their paths hold at most 107 bytes)."""
    made = tempfile.mkdtemp(prefix="oky-", dir="/tmp")
    yield made
    shutil.rmtree(made, ignore_errors=True)


@pytest.mark.parametrize("kind", ["file", "server"])
def test_bytes_that_differ_when_read_again_leave_no_unfinished_row(model, short_folder, kind):
    source_path, target_path = os.path.join(short_folder, "a.okc"), os.path.join(short_folder, "b.okc")
    a, b = database(model, source_path), database(model, target_path)
    made_blob = blob(a, bytes(range(256)) * (32 << 10))  # 8 MiB, 128 pieces
    pictures(model, a, None, made_blob)
    a.close()
    b.close()
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join([HERE] + sys.path))
    environment["TMPDIR"] = os.path.join(short_folder, "missing")  # no spool
    processes = []
    try:
        target = target_path
        if kind == "server":
            target = os.path.join(short_folder, "s")
            server = subprocess.Popen([sys.executable, os.path.join(HERE, "bounded_server.py"), target_path, target],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=environment,
                                      preexec_fn=limited)
            processes.append(server)
            assert select.select([server.stdout], [], [], 30)[0] and server.stdout.readline()
        syncer = subprocess.Popen([sys.executable, "-c", REREAD_IN_A_CHILD, source_path, target, kind],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=environment,
                                  preexec_fn=limited)
        processes.append(syncer)
        assert select.select([syncer.stdout], [], [], 50)[0], "the sync said nothing"
        assert json.loads(syncer.stdout.readline()) == [
            "Oktra.CommitSynchronizer", "CommitErrors", 41,
            f"the peer sent the bytes of another blob for {made_blob} [Oktra::CommitSynchronizer::transferBlobs]."]
        # Looked at while the synchronizer still holds its connection to the target.
        assert rows(target_path, "SELECT identifier, frozen, stream FROM ox_blob") == []
        assert rows(target_path, "SELECT count(*) FROM ox_commit") == [(0,)]
        assert rows(target_path, "PRAGMA integrity_check") == [("ok",)]
    finally:
        for process in reversed(processes):  # the synchronizer reads to the end, the server quits
            try:
                process.communicate(input="quit\n", timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.communicate(timeout=30)
