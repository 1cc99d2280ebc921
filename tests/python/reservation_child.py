"""A process of the reservation tests, run under a file-size limit. Run as

    reservation_child.py reserve KIND TARGET SIZE...  asks, for each SIZE, a zero-filled blob and a stream
                                                     of that size from the database at TARGET (KIND
                                                     "commit" or "keyvalue": a file; "remote": a server's
                                                     local socket); prints a JSON list of what each ended
                                                     as: "reserved" or [component, domain, code, message]
    reservation_child.py serve PATH SOCKET           serves the commit file PATH at the local socket
                                                     SOCKET, prints "ready", stops at a line on stdin
    reservation_child.py leave SOCKET SIZE           a client that writes a stream of SIZE bytes whole
                                                     without closing it and reserves a blob of SIZE bytes;
                                                     prints their ids as JSON, then waits to be killed
"""

import json
import sys
import threading

import pyoktra

L = pyoktra.BlobLayout
Blob = pyoktra.ValueBlob
BlobId = pyoktra.ValueBlobId


def driver(kind, target):
    """The driver, and what ends its work (a key/value database needs a transaction)."""
    if kind == "commit":
        database = pyoktra.CommitDatabaseSQLite.open(target)
        return database.commit_databasing(), database.close
    if kind == "keyvalue":
        database = pyoktra.Database.open(target)
        database.begin_transaction()

        def end():
            if database.in_transaction():  # a failed statement may have ended it
                database.commit()
            database.close()
        return database.databasing(), end
    remote = pyoktra.CommitDatabaseRemote.connect_local(target)
    return remote.commit_databasing(), remote.close


def reserve(kind, target, sizes):
    face, end = driver(kind, target)
    outcomes = []
    for size in sizes:
        blob_id = BlobId(L(), Blob(str(size).encode()))
        for call in (lambda: face.create_zero_blob(blob_id, L(), size), lambda: face.blob_stream_create(L(), size)):
            try:
                call()
                outcomes.append("reserved")
            except pyoktra.OktraError as error:
                parsed = pyoktra.Error.parse(str(error))
                outcomes.append([parsed.component(), parsed.domain(), parsed.code(), parsed.message()])
    end()
    print(json.dumps(outcomes), flush=True)


def serve(path, socket_path):
    server = pyoktra.CommitDatabaseServer(path, pyoktra.Socket.create_passive_local(socket_path),
                                          pyoktra.LoggerReport().logging(), pyoktra.Cancelation())
    server.start()
    running = threading.Event()
    running.set()

    def steps():
        while running.is_set():
            server.step(1)
    thread = threading.Thread(target=steps)
    thread.start()
    print("ready", flush=True)
    sys.stdin.readline()
    running.clear()
    thread.join()
    server.finish()


def leave(socket_path, size):
    face = pyoktra.CommitDatabaseRemote.connect_local(socket_path).commit_databasing()
    content = bytes(range(256)) * (size // 256)
    stream_id = face.blob_stream_create(L(), len(content))
    face.blob_stream_write(stream_id, Blob(content), 0)
    reserved = BlobId(L(), Blob(b"reserved"))
    face.create_zero_blob(reserved, L(), size)
    print(json.dumps({"stream": str(stream_id), "blob": str(BlobId(L(), Blob(content))), "reserved": str(reserved)}),
          flush=True)
    sys.stdin.readline()


if __name__ == "__main__":
    mode, arguments = sys.argv[1], sys.argv[2:]
    if mode == "reserve":
        reserve(arguments[0], arguments[1], [int(size) for size in arguments[2:]])
    elif mode == "serve":
        serve(*arguments)
    else:
        leave(arguments[0], int(arguments[1]))
