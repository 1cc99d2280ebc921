"""Reservations (a zero-filled blob, a stream) that the file could not take are refused before a
byte is written, by a file as through a server: beyond the file system's free space, beyond the
process's file-size limit, within it in bytes but not in pages. What a client of a server leaves
unfinished goes when its connection ends, and no other connection can finish it meanwhile. Every
process under test (the database's user, the server, its clients) runs in a child limited to
256 MiB of file size; servers listen on local sockets in a temporary folder."""

import json
import os
import re
import resource
import select
import signal
import sqlite3
import subprocess
import sys
import time
from contextlib import closing

import pytest

import pyoktra

HERE = os.path.dirname(os.path.abspath(__file__))
CHILD = os.path.join(HERE, "reservation_child.py")
FILE_SIZE_LIMIT = 256 << 20

L = pyoktra.BlobLayout
Blob = pyoktra.ValueBlob
BlobId = pyoktra.ValueBlobId


def limited():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def child(*arguments):
    return subprocess.Popen([sys.executable, CHILD, *map(str, arguments)], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, preexec_fn=limited)


def first_line(process, seconds=30):
    assert select.select([process.stdout], [], [], seconds)[0], "the child printed nothing"
    return process.stdout.readline().strip()


def reservations(kind, target, *sizes):
    """What each reservation of each size ended as, asked by a child."""
    run = subprocess.run([sys.executable, CHILD, "reserve", kind, target, *map(str, sizes)], capture_output=True,
                         text=True, timeout=50, preexec_fn=limited)
    assert run.returncode == 0, run.stderr[-4000:]
    return json.loads(run.stdout)


def rows(path, where=""):
    with closing(sqlite3.connect(path)) as connection:
        return connection.execute("SELECT identifier, frozen, stream FROM ox_blob " + where).fetchall()


def integrity(path):
    with closing(sqlite3.connect(path)) as connection:
        return connection.execute("PRAGMA integrity_check").fetchall()


def eventually(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < deadline, what
        time.sleep(0.05)



class Server:
    """A child serving the commit file `path` on a local socket in `folder`."""

    def __init__(self, path, folder):
        self.socket = os.path.join(folder, "s")
        self.process = child("serve", path, self.socket)
        assert first_line(self.process) == "ready"

    def stop(self):
        _, err = self.process.communicate("stop\n", timeout=30)
        assert self.process.returncode == 0, err[-4000:]


def refusals_beyond_room(directory):
    """Sizes no file in `directory` can take under the limit, and the bound each refusal's limit
    stays under."""
    system = os.statvfs(directory)
    free = system.f_bavail * system.f_frsize
    return [
        ("beyond the free space", free + 1, min(free, FILE_SIZE_LIMIT)),
        ("beyond the file-size limit", FILE_SIZE_LIMIT + 1, FILE_SIZE_LIMIT),
        # Below the limit in bytes, but not with the pages' links and the rows' cells.
        ("the file-size limit in bytes, not in pages", FILE_SIZE_LIMIT - (64 << 10), FILE_SIZE_LIMIT - (64 << 10)),
    ]


def check_refused(outcomes, cases):
    for index, (label, size, bound) in enumerate(cases):
        for operation, outcome, subject in (
                ("createZero", outcomes[2 * index], re.escape(str(BlobId(L(), Blob(str(size).encode()))))),
                ("streamCreate", outcomes[2 * index + 1], "sid-[-0-9a-f]{36}")):
            assert outcome != "reserved", (label, operation)
            component, domain, code, message = outcome
            assert (component, domain, code) == ("Oktra.SQLiteTableBlob ", "SQLiteBlobErrors", 40), (label, outcome)
            named = re.fullmatch(rf"{size} is greater than (\d+) for database size for {subject} "
                                 rf"\[Oktra::SQLiteTableBlob::{operation}\]\.", message)
            assert named, (label, message)
            assert int(named.group(1)) < bound, (label, message)


@pytest.mark.parametrize("kind", ["commit", "keyvalue", "remote"])
def test_a_reservation_the_file_could_not_take_is_refused_before_a_byte_is_written(tmp_path, folder, kind):
    path = str(tmp_path / "blobs.db")
    if kind == "keyvalue":
        pyoktra.Database.create(path).close()
    else:
        pyoktra.CommitDatabaseSQLite.create(path).close()
    server = Server(path, folder) if kind == "remote" else None
    target = server.socket if server else path
    size_before = os.path.getsize(path)

    cases = refusals_beyond_room(str(tmp_path))
    check_refused(reservations(kind, target, *(size for _, size, _ in cases)), cases)
    assert os.path.getsize(path) == size_before
    assert rows(path) == []

    # What fits is reserved. A file keeps it until its writer drops it; a server drops it when its
    # client leaves.
    assert reservations(kind, target, 1 << 20) == ["reserved", "reserved"]
    if server:
        eventually(lambda: rows(path) == [], 20, "the server dropped what its client left")
        server.stop()
    else:
        assert len(rows(path, "WHERE frozen=0")) == 2
    assert integrity(path) == [("ok",)]


def test_what_a_vanished_client_left_goes_and_no_other_connection_finishes_it(tmp_path, folder):
    path = str(tmp_path / "c.okc")
    pyoktra.CommitDatabaseSQLite.create(path).close()
    server = Server(path, folder)
    leaving = child("leave", server.socket, 1 << 20)
    left = json.loads(first_line(leaving))
    stream_id, blob_id = pyoktra.ValueUUId(left["stream"]), BlobId.try_parse(left["blob"])
    assert len(rows(path, "WHERE frozen=0")) == 2

    other = pyoktra.CommitDatabaseRemote.connect_local(server.socket)
    face = other.commit_databasing()

    def refused_everything():
        """Another connection can neither close, write nor delete the stream."""
        with pytest.raises(pyoktra.OktraError, match=r":CommitDatabasingErrors:2:the bytes of the blob stream "):
            face.blob_stream_close(stream_id, blob_id)
        with pytest.raises(pyoktra.OktraError, match=r":SQLiteBlobErrors:31:invalid offset 0 for blob "):
            face.blob_stream_write(stream_id, Blob(b"x"), 0)
        face.blob_stream_delete(stream_id)
        assert face.blob_info(blob_id) is None

    refused_everything()
    assert len(rows(path, "WHERE frozen=0")) == 2  # its owner's still
    leaving.send_signal(signal.SIGKILL)
    leaving.communicate(timeout=30)
    refused_everything()
    eventually(lambda: rows(path, "WHERE frozen=0") == [], 20, "the server dropped what the killed client left")
    refused_everything()
    assert rows(path) == []
    other.close()
    server.stop()
    assert integrity(path) == [("ok",)]
