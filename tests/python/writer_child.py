"""A process of the concurrent-writer tests, run under a file-size limit. KIND is "commit" or
"keyvalue" (a file at TARGET) or "remote" (a commit-database server's local socket at TARGET).
Run as

    writer_child.py write KIND TARGET    short transactions until a line on stdin, 10 ms apart: each
                                         begins "Immediate", creates one small blob, waits 100 ms and
                                         commits; prints
                                         "ready" after the first, at the end a JSON report
                                         {"rounds": N, "errors": [text, ...]}
    writer_child.py sync KIND TARGET N   N syncs ("Fetch") into the commit database at TARGET, each
                                         of a new commit whose two new blobs go one in a pack and one
                                         through a reservation; prints a JSON report
                                         {"failures": [[seconds, text], ...], "commits": M}
    writer_child.py keyvalue TARGET N    N transactions of the default mode on the key/value file at
                                         TARGET, each a reservation filled and frozen, a stream and a
                                         document naming the reserved blob; prints a JSON report
                                         {"failures": [[seconds, text], ...]}
"""

import json
import os
import sys
import threading
import time

import pyoktra

L = pyoktra.BlobLayout
Blob = pyoktra.ValueBlob
BlobId = pyoktra.ValueBlobId

# Seconds a transaction of the writer holds the write lock before its commit, and between two.
HOLD = 0.1
PAUSE = 0.01
# Seconds before each round of the syncs and of the key/value transactions: the writer, whose
# busy handler polls, takes the lock in between, so that rounds meet it.
ROUND_PAUSE = 0.03

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def write(kind, target):
    if kind == "keyvalue":
        database = pyoktra.Database.open(target)
        face = database
    else:
        database = (pyoktra.CommitDatabase.open(target) if kind == "commit"
                    else pyoktra.CommitDatabase.connect_local(target))
        face = database.commit_databasing()
    report = {"rounds": 0, "errors": []}
    stop = []

    def round_():
        try:
            face.begin_transaction("Immediate")
            database.create_blob(L(), Blob(b"writer %d %d" % (os.getpid(), report["rounds"])))
            # Held a moment, as a transaction of a few calls is: others' reads meet the lock.
            time.sleep(HOLD)
            face.commit()
        except pyoktra.OktraError as error:
            report["errors"].append(str(error))
            if face.in_transaction():
                face.rollback()
        report["rounds"] += 1

    round_()
    print("ready", flush=True)
    threading.Thread(target=lambda: (sys.stdin.readline(), stop.append(True)), daemon=True).start()
    while not stop:
        # A pause between transactions, as a user's writer makes: the lock is free at times (the
        # library's busy handler polls, and a writer that never lets go starves the others).
        time.sleep(PAUSE)
        round_()
    database.close()
    print(json.dumps(report), flush=True)


def timed(failures, call):
    began = time.monotonic()
    try:
        call()
    except pyoktra.OktraError as error:
        failures.append([round(time.monotonic() - began, 3), str(error)])


def sync(kind, target, count):
    from commit_model import Model, commit, database
    model = Model()
    source = database(model)
    receiver = (pyoktra.CommitDatabase.open(target) if kind == "commit"
                else pyoktra.CommitDatabase.connect_local(target))
    failures, parent = [], None
    for index in range(count):
        time.sleep(ROUND_PAUSE)
        source.commit_databasing().begin_transaction()
        small = source.create_blob(L(), Blob(b"small %d" % index))
        large = source.create_blob(L(), Blob(bytes([index % 256]) * 5000 + b"%d" % index))
        source.commit_databasing().commit()

        def edits(am, small=small, large=large):
            for picture in (small, large):
                am.set(model.record, model.record.create_key(), {"picture": picture})
        parent = commit(source, parent, edits, label=str(index))
        synchronizer = pyoktra.CommitSynchronizer(source.commit_databasing(), receiver.commit_databasing(), "Fetch",
                                                  size_of_packed_blobs=1000)
        timed(failures, synchronizer.sync)
    commits = len(receiver.commit_ids())
    receiver.close()
    print(json.dumps({"failures": failures, "commits": commits}), flush=True)


def keyvalue(target, count):
    from database_model import Model
    model = Model()
    database = pyoktra.Database.open(target)
    face = database.databasing()
    failures = []
    for index in range(count):
        time.sleep(ROUND_PAUSE)
        data = b"reserved %d " % index * 100
        blob_id = BlobId(L(), Blob(data))

        def unit():
            database.begin_transaction()
            try:
                face.create_zero_blob(blob_id, L(), len(data))
                face.write_blob(blob_id, Blob(data), 0)
                face.freeze_blob(blob_id)
                stream = database.blob_stream_create(L(), 8)
                database.blob_stream_append(stream, Blob(b"%08d" % index))
                database.blob_stream_close(stream)
                database.set(model.profile, model.profile.create_key(), {"name": "n", "picture": blob_id, "scores": []})
                database.commit()
            finally:
                if database.in_transaction():
                    database.rollback()
        timed(failures, unit)
    database.close()
    print(json.dumps({"failures": failures}), flush=True)


def main():
    mode = sys.argv[1]
    if mode == "write":
        write(sys.argv[2], sys.argv[3])
    elif mode == "sync":
        sync(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    elif mode == "keyvalue":
        keyvalue(sys.argv[2], int(sys.argv[3]))
    else:
        raise SystemExit(f"unknown mode {mode}")


if __name__ == "__main__":
    main()
