"""A file whose writer was killed in the middle of a transaction keeps the write's journal beside
it: a write to roll back. A process that may write the file and its folder rolls it back as any
writable open does: a commit-database server is made on it and serves, `is_compatible` answers
true, a writable open works, and what was committed is intact. A read-only open, a read-only file
and a read-only folder are refused, with a text that names the interrupted write. The files come
from a real kill of a writer; every writer runs limited to 256 MiB of file size."""

import json
import os
import resource
import select
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from contextlib import closing

import pytest

from commit_model import Model, commit, database
from database_model import Model as KeyValueModel
from database_model import runtime_error
from killed_child import kill_when_ready
from pyoktra import BlobLayout, CommitDatabase, Database, ValueBlob

HERE = os.path.dirname(os.path.abspath(__file__))
FILE_SIZE_LIMIT = 256 << 20
# The 8 bytes every journal starts with.
JOURNAL_MAGIC = bytes.fromhex("d9d505f920a163d7")
# The uncommitted blob's size: well over the 16 MiB page cache of a connection, so that most of its
# pages reach the file before the kill, and rolling back really restores the file.
UNCOMMITTED = 40 << 20
CAUSE = "an interrupted write is left to roll back, which needs a writable open of the file and its folder"

# Writes a large blob inside a transaction of `argv[2]` ("commit" or "keyvalue") over the file
# `argv[1]`, says "ready" with the transaction still open, and waits to be killed.
WRITER = """
import sys, time
import pyoktra
path, kind = sys.argv[1], sys.argv[2]
blob = pyoktra.ValueBlob(bytes(range(256)) * (40 << 12))
if kind == "commit":
    cdb = pyoktra.CommitDatabase.open(path)
    cdb.commit_databasing().begin_transaction()
    cdb.create_blob(pyoktra.BlobLayout(), blob)
else:
    db = pyoktra.Database.open(path)
    db.begin_transaction()
    db.create_blob(pyoktra.BlobLayout(), blob)
print("ready", flush=True)
time.sleep(600)
"""

# Tries each way in to the file `argv[2]` of kind `argv[1]`; one JSON line of what each did.
ATTEMPTS = """
import json, sys
import pyoktra
kind, path = sys.argv[1], sys.argv[2]
def attempt(call):
    try:
        return ["answered", repr(call())]
    except pyoktra.OktraError as error:
        parsed = pyoktra.Error.parse(str(error))
        return ["refused", [parsed.domain(), parsed.code(), parsed.message()]]
if kind == "commit":
    calls = {
        "server": lambda: pyoktra.CommitDatabaseServer(path, pyoktra.Socket.create_passive_inet("127.0.0.1", "0"),
                                                       pyoktra.LoggerReport().logging(), pyoktra.Cancelation()),
        "is_compatible": lambda: pyoktra.CommitDatabase.is_compatible(path),
        "writable open": lambda: pyoktra.CommitDatabase.open(path),
        "read-only open": lambda: pyoktra.CommitDatabase.open(path, True),
    }
else:
    calls = {
        "is_compatible": lambda: pyoktra.Database.is_compatible(path),
        "writable open": lambda: pyoktra.Database.open(path),
        "read-only open": lambda: pyoktra.Database.open(path, True),
    }
print(json.dumps({name: attempt(call) for name, call in calls.items()}))
"""


def limited():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def environment():
    return dict(os.environ, PYTHONPATH=os.pathsep.join([HERE] + sys.path))


def journal(path):
    return path + "-journal"


def is_hot(path):
    """A journal beside the file, non-empty and with a journal's header."""
    try:
        with open(journal(path), "rb") as file:
            return file.read(8) == JOURNAL_MAGIC
    except FileNotFoundError:
        return False


def kill_writer(path, kind):
    """Kills a writer of `path` in the middle of its transaction, until a journal remains."""
    for _ in range(3):
        kill_when_ready(subprocess.Popen([sys.executable, "-c", WRITER, path, kind], stdout=subprocess.PIPE,
                                         text=True, env=environment(), preexec_fn=limited), 30)
        if is_hot(path):
            return
    pytest.fail("no kill left a journal")


def committed_commit_file(path):
    """A commit file holding one commit that names one blob; (commit ids, blob ids)."""
    model = Model()
    cdb = database(model, path)
    picture = cdb.create_blob(BlobLayout(), ValueBlob(b"committed"))
    made = commit(cdb, None, lambda am: am.set(model.record, model.record.create_key(), {"picture": picture}))
    ids = (cdb.commit_ids(), cdb.blob_ids())
    assert ids == ({made}, {picture})
    cdb.close()
    return ids


def committed_keyvalue_file(path):
    """A key/value file holding one document and one blob; (documents, blob ids)."""
    model = KeyValueModel()
    db = Database.create(path)
    db.extend_definitions(model.view)
    db.begin_transaction()
    key = model.counter.create_key()
    db.set(model.counter, key, 7)
    blob_id = db.create_blob(BlobLayout(), ValueBlob(b"committed"))
    db.commit()
    db.close()
    return model, key, blob_id


@pytest.fixture(scope="module")
def killed():
    """For each kind, a folder holding a file whose writer was killed mid-transaction, with the
    journal it left, and what the file held committed before."""
    made = tempfile.mkdtemp(prefix="okj-", dir="/tmp")
    files = {}
    for kind, fill in (("commit", committed_commit_file), ("keyvalue", committed_keyvalue_file)):
        path = os.path.join(made, kind + ".db")
        before = fill(path)
        kill_writer(path, kind)
        files[kind] = (path, before)
    yield files
    shutil.rmtree(made, ignore_errors=True)


def copy_of(killed, kind, folder):
    """The killed file of `kind` and its journal, copied into `folder` (a journal belongs to the
    file beside it, so the copy is as hot as the original)."""
    source, before = killed[kind]
    path = os.path.join(folder, os.path.basename(source))
    shutil.copyfile(source, path)
    shutil.copyfile(journal(source), journal(path))
    assert is_hot(path)
    return path, before


def integrity(path):
    with closing(sqlite3.connect(path)) as connection:
        return connection.execute("PRAGMA integrity_check").fetchall()


def check_commit_file(path, before):
    cdb = CommitDatabase.open(path)
    assert (cdb.commit_ids(), cdb.blob_ids()) == before  # the uncommitted blob is gone
    for commit_id in cdb.commit_ids():
        cdb.commit(commit_id)  # fetched, verified against its id, decoded
    (blob_id,) = before[1]
    assert cdb.read_blob(blob_id, 9, 0) == b"committed"
    cdb.close()


def check_keyvalue_file(path, before):
    model, key, blob_id = before
    db = Database.open(path)
    assert db.keys(model.counter) == {key} and db.get(model.counter, key).unwrap() == 7
    assert db.blob_ids() == {blob_id}
    db.close()


def served(path, folder):
    """Serves `path` from a child limited as writers are; what a client of it reads."""
    socket_path = os.path.join(folder, "s")
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "bounded_server.py"), path, socket_path],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              env=environment(), preexec_fn=limited)
    try:
        assert select.select([server.stdout], [], [], 30)[0], "the server said nothing"
        line = server.stdout.readline()
        assert line, server.stderr.read()[-4000:]  # the server was made
        client = CommitDatabase.connect_local(socket_path)
        seen = (client.commit_ids(), client.blob_ids())
        client.close()
        server.stdin.write("quit\n")
        server.stdin.flush()
        assert json.loads(server.stdout.readline()) == {"finished": True}
        assert server.wait(timeout=30) == 0
        return seen
    finally:
        if server.poll() is None:
            server.kill()
            server.wait(timeout=30)
        for stream in (server.stdin, server.stdout, server.stderr):
            stream.close()


def commit_server(path, before, folder):
    assert served(path, folder) == before


def commit_is_compatible(path, before, folder):
    assert CommitDatabase.is_compatible(path) is True
    assert not os.path.exists(journal(path))


def commit_open(path, before, folder):
    CommitDatabase.open(path).close()


def keyvalue_is_compatible(path, before, folder):
    assert Database.is_compatible(path) is True
    assert not os.path.exists(journal(path))


def keyvalue_open(path, before, folder):
    Database.open(path).close()


@pytest.mark.parametrize("kind,recover,check", [
    ("commit", commit_server, check_commit_file),
    ("commit", commit_is_compatible, check_commit_file),
    ("commit", commit_open, check_commit_file),
    ("keyvalue", keyvalue_is_compatible, check_keyvalue_file),
    ("keyvalue", keyvalue_open, check_keyvalue_file),
], ids=["commit server", "commit is_compatible", "commit open", "keyvalue is_compatible", "keyvalue open"])
def test_a_process_that_may_write_rolls_the_interrupted_write_back(killed, kind, recover, check):
    folder = tempfile.mkdtemp(prefix="okj-", dir="/tmp")  # short: it may hold a local socket
    try:
        path, before = copy_of(killed, kind, folder)
        grown = os.path.getsize(path)
        recover(path, before, folder)
        assert not os.path.exists(journal(path))
        assert os.path.getsize(path) < grown - UNCOMMITTED // 2  # the uncommitted pages are gone
        assert integrity(path) == [("ok",)]
        check(path, before)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


@pytest.mark.parametrize("kind,opener", [("commit", CommitDatabase), ("keyvalue", Database)])
def test_a_read_only_open_refuses_and_names_the_interrupted_write(killed, tmp_path, kind, opener):
    path, before = copy_of(killed, kind, str(tmp_path))
    with open(path, "rb") as file:
        content = file.read()
    assert runtime_error(lambda: opener.open(path, True)) == (
        "Oktra.SQLite", "SQLiteErrors", 0, f"open {path} failed with error {CAUSE}.")
    with open(path, "rb") as file:
        assert file.read() == content
    assert is_hot(path)


def unprivileged(command):
    """The command, run so that file permissions hold for it: root passes over them unless it
    drops the capabilities that let it."""
    if os.geteuid() != 0:
        return command
    setpriv = shutil.which("setpriv")
    if setpriv is None:
        pytest.skip("running as root, without setpriv to drop the capabilities that pass over file permissions")
    return [setpriv, "--bounding-set", "-dac_override,-dac_read_search", *command]


@pytest.mark.parametrize("kind", ["commit", "keyvalue"])
@pytest.mark.parametrize("folder_mode,file_mode", [(0o777, 0o444), (0o555, 0o666)],
                         ids=["read-only file", "read-only folder"])
def test_a_process_that_may_not_write_is_refused_with_the_cause(killed, kind, folder_mode, file_mode):
    folder = tempfile.mkdtemp(prefix="okj-", dir="/tmp")
    try:
        path, before = copy_of(killed, kind, folder)
        with open(path, "rb") as file:
            content = file.read()
        for name in (path, journal(path)):
            os.chmod(name, file_mode)
        os.chmod(folder, folder_mode)
        run = subprocess.run(unprivileged([sys.executable, "-c", ATTEMPTS, kind, path]), capture_output=True,
                             text=True, timeout=50, env=environment(), preexec_fn=limited)
        assert run.returncode == 0, run.stderr[-4000:]
        attempts = json.loads(run.stdout)
        assert len(attempts) == (4 if kind == "commit" else 3)
        for name, outcome in attempts.items():
            assert outcome == ["refused", ["SQLiteErrors", 0, f"open {path} failed with error {CAUSE}."]], name
        os.chmod(folder, 0o755)
        # A writable file in a read-only folder is rolled back by the writable open all the same;
        # only the journal cannot go.
        if file_mode == 0o444:
            with open(path, "rb") as file:
                assert file.read() == content
        assert is_hot(path)
    finally:
        os.chmod(folder, 0o755)
        shutil.rmtree(folder, ignore_errors=True)
