"""A process killed while it writes a database file: a transaction it had not committed leaves
nothing behind, one it had committed is all there, and the file stays sound."""

import os
import signal
import sqlite3
import subprocess
import sys

import pytest

import pyoktra
from database_model import Model
from killed_child import kill_when_ready

COUNT = 1000

CHILD = """
import sys, time
import pyoktra
path, identifier, commit = sys.argv[1], sys.argv[2], sys.argv[3] == "commit"
db = pyoktra.Database.open(path)
attachment = pyoktra.DefinitionsInspector(db.definitions()).check_attachment(identifier)
db.begin_transaction()
for number in range(int(sys.argv[4])):
    db.set(attachment, attachment.create_key(), number)
if commit:
    db.commit()
print("ready", flush=True)
time.sleep(600)
"""


@pytest.mark.skipif(not hasattr(signal, "SIGKILL"), reason="needs SIGKILL")
@pytest.mark.parametrize("commit,kept", [(False, 0), (True, COUNT)])
def test_a_killed_writer(tmp_path, commit, kept):
    model = Model()
    path = str(tmp_path / "killed.db")
    db = pyoktra.Database.create(path)
    db.extend_definitions(model.view)
    db.close()
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    child = subprocess.Popen(
        [sys.executable, "-c", CHILD, path, model.counter.identifier(), "commit" if commit else "keep", str(COUNT)],
        stdout=subprocess.PIPE, env=environment, text=True)
    kill_when_ready(child, 120)
    db = pyoktra.Database.open(path)  # rolls an unfinished transaction back
    keys = db.keys(model.counter)
    assert len(keys) == kept
    assert sorted(db.get(model.counter, key).unwrap() for key in keys) == list(range(kept))
    db.close()
    connection = sqlite3.connect(path)
    try:
        assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
    finally:
        connection.close()
