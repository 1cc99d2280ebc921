"""Writes of several steps that read before they write (a blob reservation, a stream's close, a
pack of blobs, a document naming a blob) wait for another connection's write lock as a plain
write does, within the busy time-out, instead of failing at once: beside a writer in another
process that makes short transactions on the same file, every sync and every transaction
succeeds, in a file as through a server. Every process under test runs in a child limited to
256 MiB of file size; the server listens on a local socket in a temporary folder."""

import json
import os
import resource
import select
import sqlite3
import subprocess
import sys
from contextlib import closing

import pytest

import pyoktra
from commit_model import Model as CommitModel, database as commit_database
from database_model import Model as KeyValueModel

HERE = os.path.dirname(os.path.abspath(__file__))
WRITER = os.path.join(HERE, "writer_child.py")
SERVER = os.path.join(HERE, "reservation_child.py")
FILE_SIZE_LIMIT = 256 << 20
ROUNDS = 20


def limited():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def started(script, *arguments):
    process = subprocess.Popen([sys.executable, script, *map(str, arguments)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, preexec_fn=limited)
    assert select.select([process.stdout], [], [], 30)[0], "the child printed nothing"
    assert process.stdout.readline().strip() == "ready", process.stderr.read()[-4000:]
    return process


def finished(process):
    """The JSON report a child prints once a line on its stdin stops it."""
    out, err = process.communicate("stop\n", timeout=30)
    assert process.returncode == 0, err[-4000:]
    return json.loads(out.strip().splitlines()[-1]) if out.strip() else None


def run(*arguments):
    done = subprocess.run([sys.executable, WRITER, *map(str, arguments)], capture_output=True, text=True, timeout=50,
                          preexec_fn=limited)
    assert done.returncode == 0, done.stderr[-4000:]
    return json.loads(done.stdout.strip().splitlines()[-1])


def integrity(path):
    with closing(sqlite3.connect(path)) as connection:
        return connection.execute("PRAGMA integrity_check").fetchall()



@pytest.mark.parametrize("served", [False, True], ids=["file", "served"])
def test_syncs_with_blobs_beside_a_writer_wait_for_its_lock(folder, served):
    path = os.path.join(folder, "target.cdb")
    commit_database(CommitModel(), path).close()
    server = started(SERVER, "serve", path, os.path.join(folder, "s")) if served else None
    kind, target = ("remote", os.path.join(folder, "s")) if served else ("commit", path)
    writer = started(WRITER, "write", kind, target)
    try:
        report = run("sync", kind, target, ROUNDS)
    finally:
        written = finished(writer)
        if server is not None:
            finished(server)
    assert report["failures"] == [] and written["errors"] == []
    assert report["commits"] == ROUNDS and written["rounds"] > 1
    assert integrity(path) == [("ok",)]


def test_key_value_transactions_beside_a_writer_wait_for_its_lock(folder):
    path = os.path.join(folder, "target.db")
    database = pyoktra.Database.create(path)
    database.extend_definitions(KeyValueModel().view)
    database.close()
    writer = started(WRITER, "write", "keyvalue", path)
    try:
        report = run("keyvalue", path, ROUNDS)
    finally:
        written = finished(writer)
    assert report["failures"] == [] and written["errors"] == []
    assert written["rounds"] > 1
    assert integrity(path) == [("ok",)]
