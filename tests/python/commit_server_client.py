"""A client process of the commit-database server tests. Run as

    commit_server_client.py load SOCKET SECONDS SEED   mixed reads and commits; prints a JSON report
    commit_server_client.py stream SOCKET              a blob stream of 64 MiB that is never closed; prints
                                                       "streaming" after its first piece
    commit_server_client.py idle SOCKET                one call, "ready", then waits for a line on stdin
                                                       and reports how the next two calls end
    commit_server_client.py calls SOCKET COUNT         COUNT pings and commit_ids calls, then leaves

Each connects with CommitDatabase.connect_local to the server's local socket."""

import json
import random
import sys
import time

import pyoktra
from commit_model import Model, commit

BUSY_WORDS = ("busy", "locked")


def load(cdb, seconds, seed):
    model = Model()
    rng = random.Random(seed)
    report = {"committed": [], "busy": 0, "errors": [], "calls": 0}
    key = model.counter.create_key()
    parent = None
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        choice = rng.random()
        try:
            if choice < 0.3:
                value = rng.randrange(1 << 30)
                made = commit(cdb, parent, lambda am: am.set(model.counter, key, value), label=f"{seed}")
                report["committed"].append(str(made))
                parent = made
            elif choice < 0.4:
                data = rng.randbytes(rng.randrange(1, 5000))
                blob_id = cdb.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(data))
                if cdb.read_blob(blob_id, len(data), 0) != data:
                    report["errors"].append(f"blob {blob_id} read back other bytes")
            elif choice < 0.6:
                ids = cdb.commit_ids()
                for known in report["committed"][-3:]:
                    if pyoktra.ValueCommitId(known) not in ids:
                        report["errors"].append(f"own commit {known} missing")
            elif choice < 0.8:
                cdb.head_commit_ids()
                if parent is not None and not cdb.commit_exists(parent):
                    report["errors"].append(f"own commit {parent} does not exist")
            else:
                if parent is not None:
                    got = cdb.state(parent).attachment_getting().get(model.counter, key).unwrap()
                    if not isinstance(got, int):
                        report["errors"].append(f"state of {parent} read {got!r}")
            report["calls"] += 1
        except pyoktra.OktraError as error:
            text = str(error)
            if any(word in text for word in BUSY_WORDS):
                report["busy"] += 1
            else:
                report["errors"].append(text)
    return report


def stream(cdb):
    # 16 pieces of 4 MiB reserved, 15 sent: the stream is never closed, whenever the kill comes.
    piece = pyoktra.ValueBlob(bytes(range(256)) * (4096 * 4))
    s = cdb.blob_stream_create(pyoktra.BlobLayout(), 16 * len(piece))
    cdb.blob_stream_append(s, piece)
    print("streaming", flush=True)
    for _ in range(14):
        cdb.blob_stream_append(s, piece)
    sys.stdin.readline()


def idle(cdb):
    cdb.commit_ids()
    print("ready", flush=True)
    sys.stdin.readline()
    # The first call after the server went may fail on the socket itself; the next one finds
    # the connection closed.
    for _ in range(2):
        try:
            cdb.commit_ids()
            print("served", flush=True)
        except pyoktra.OktraError as error:
            print(str(error), flush=True)


def calls(cdb, count):
    remote = pyoktra.CommitDatabaseRemote.connect_local(sys.argv[2])
    for _ in range(count):
        remote.ping()
        cdb.commit_ids()
    remote.close()


def main():
    mode, socket_path = sys.argv[1], sys.argv[2]
    cdb = pyoktra.CommitDatabase.connect_local(socket_path)
    if mode == "load":
        print(json.dumps(load(cdb, float(sys.argv[3]), int(sys.argv[4]))), flush=True)
    elif mode == "stream":
        stream(cdb)
    elif mode == "idle":
        idle(cdb)
    elif mode == "calls":
        calls(cdb, int(sys.argv[3]))
    else:
        raise SystemExit(f"unknown mode {mode}")


if __name__ == "__main__":
    main()
