"""A commit-database server in a process of its own, for the tests of what it bounds. Run as

    bounded_server.py DATABASE SOCKET

under the limits the test sets. It starts the server on a local socket at SOCKET, prints one
JSON line {"descriptors": N} (the descriptors open when the server was made), then steps it with
step(1) on a thread of its own, and answers each line of its standard input with one JSON line:

    hog     opens descriptors until the process has none left; {"hogged": count}
    free    closes them again; {}
    state   {"messages": the server's log, "steps": [[result, seconds], ...] of every step so far}
    quit    stops stepping, requests the Cancelation, finishes the server; {"finished": true}
"""

import json
import os
import sys
import threading
import time

import pyoktra


def main():
    database, path = sys.argv[1], sys.argv[2]
    report = pyoktra.LoggerReport()
    cancelation = pyoktra.Cancelation()
    sock = pyoktra.Socket.create_passive_local(path)
    descriptors = len(os.listdir("/proc/self/fd"))
    server = pyoktra.CommitDatabaseServer(database, sock, report.logging(), cancelation)
    server.start()
    steps, running = [], threading.Event()
    running.set()

    def loop():
        while running.is_set():
            began = time.monotonic()
            result = server.step(1)
            steps.append([result, time.monotonic() - began])

    stepping = threading.Thread(target=loop)
    stepping.start()
    print(json.dumps({"descriptors": descriptors}), flush=True)
    hogged = []
    for line in sys.stdin:
        command = line.strip()
        if command == "hog":
            try:
                while True:
                    hogged.append(os.open("/dev/null", os.O_RDONLY))
            except OSError:
                pass
            answer = {"hogged": len(hogged)}
        elif command == "free":
            while hogged:
                os.close(hogged.pop())
            answer = {}
        elif command == "state":
            answer = {"messages": report.messages(), "steps": list(steps)}
        elif command == "quit":
            running.clear()
            stepping.join()
            cancelation.cancel()
            server.finish()
            answer = {"finished": True}
        else:
            answer = {"unknown": command}
        print(json.dumps(answer), flush=True)
        if command == "quit":
            break


if __name__ == "__main__":
    main()
