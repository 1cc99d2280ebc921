"""A process killed while its commit store writes commit after commit into a file: the file stays
sound for sqlite3, every commit in it loads and verifies against its id, and the state of the
last one holds what that commit wrote."""

import os
import resource
import signal
import sqlite3
import subprocess
import sys
from contextlib import closing

import pytest

import pyoktra
from commit_model import Model, database, field
from killed_child import kill_when_ready

# The child commits through a commit store until it is killed; it says "ready" after `argv[2]`
# commits, and goes on.
CHILD = """
import sys
import pyoktra
from commit_model import Model, field
model = Model()
cdb = pyoktra.CommitDatabase.open(sys.argv[1])
store = pyoktra.CommitStore()
store.use(cdb)
key = pyoktra.ValueKey.create(model.doc, pyoktra.ValueUUId("6b1f0d2e-5c3a-4e47-8a91-2d7c0b9e1f36"))
number = 0
while True:
    store.dispatch_set("set", model.counter, key, number)
    store.dispatch_update("title", model.record, key, field("title"), str(number))
    number += 1
    if number == int(sys.argv[2]):
        print("ready", flush=True)
"""


def limited():
    # Whatever the child writes, no file of its grows past 256 MiB.
    resource.setrlimit(resource.RLIMIT_FSIZE, (256 << 20, 256 << 20))


@pytest.mark.skipif(not hasattr(signal, "SIGKILL"), reason="needs SIGKILL")
@pytest.mark.parametrize("before", [1, 300])
def test_a_killed_committer_leaves_a_sound_file(tmp_path, before):
    model = Model()
    path = str(tmp_path / "killed.okc")
    cdb = database(model, path)
    ms = pyoktra.CommitMutableState(cdb.initial_state())
    key = pyoktra.ValueKey.create(model.doc, pyoktra.ValueUUId("6b1f0d2e-5c3a-4e47-8a91-2d7c0b9e1f36"))
    ms.attachment_mutating().set(model.record, key, {"title": "start"})
    cdb.commit_mutations("start", ms)
    cdb.close()
    here = os.path.dirname(os.path.abspath(__file__))
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join([here] + sys.path))
    child = subprocess.Popen([sys.executable, "-c", CHILD, path, str(before)], stdout=subprocess.PIPE,
                             env=environment, text=True, preexec_fn=limited)
    kill_when_ready(child, 60)  # most likely in the middle of a commit

    with closing(sqlite3.connect(path)) as connection:
        assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
    reopened = pyoktra.CommitDatabase.open(path)  # rolls an unfinished transaction back
    ids = reopened.commit_ids()
    assert len(ids) >= 1 + 2 * before
    for commit_id in ids:
        reopened.commit(commit_id)  # a fresh object: fetched, verified against its id, decoded
    last = reopened.last_commit_id()
    assert reopened.head_commit_ids() == {last}
    header = reopened.commit_header(last)
    state = reopened.state(last).attachment_getting()
    number = state.get(model.counter, key).unwrap()
    title = state.get(model.record, key).unwrap()["title"]
    # The last commit is one of the pair that makes number n: its set, or its update after it.
    assert (header.label(), title) in (("set", str(number - 1) if number else "start"), ("title", str(number)))
    reopened.close()
