"""Remote calls that wait on a silent server: the wait lets the other threads of the process run,
a signal ends it with what its handler raises and leaves the object failing cleanly (a signal
that came while the call worked between two waits, at the next), and calls over one connection
still come one at a time (calls nested on the thread that holds it go through) while another
connection serves in parallel.

Each case runs in a child process (remote_waits_child.py) with a file-size limit, against
servers on local sockets in a temporary folder (or the loopback): a wait that kept the
interpreter lock would stop the child whole, and the parent's time-out reports it. Each child
sets the SIGINT handler it needs, whatever it inherited."""

import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile

import pytest

import service_peer

CHILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "remote_waits_child.py")
# A hang guard: every case ends in a few seconds, under the sanitizers too.
SECONDS = 50
FILE_SIZE_LIMIT = 256 << 20

CLOSED = "CommitDatabasingErrors 0: The connection to the server is closed."
# The remote database's driver has no closed check of its own: its connection refuses.
CONNECTION_CLOSED = "RPCErrors 2: The connection to the server is closed."


def limited():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def run_child(*arguments):
    """The child's report; a child that outlives the guard is killed and fails the case."""
    folder = tempfile.mkdtemp(prefix="okw-", dir="/tmp")  # local socket paths hold 107 bytes
    try:
        child = subprocess.run([sys.executable, CHILD, folder, *arguments], capture_output=True, text=True,
                               timeout=SECONDS, preexec_fn=limited, env=dict(os.environ, PYTHONFAULTHANDLER="1"))
    except subprocess.TimeoutExpired as expired:
        pytest.fail(f"{arguments} still waited after {SECONDS} s: {expired.stderr!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    assert child.returncode == 0, child.stderr
    return json.loads(child.stdout.strip().splitlines()[-1])


def needs(*peers):
    missing = [name for name in peers
               if service_peer.peer_executable(f"oktra_{name}_peer", f"OKTRA_{name.upper()}_PEER") is None]
    return pytest.mark.skipif(bool(missing), reason="test peers not built: " + ", ".join(missing))


# (target, what the call after the interruption gives, or None when the interrupted call was a
# factory and no object exists)
TARGETS = [
    ("commit_remote_call", CLOSED),
    ("commit_database_connect", None),
    ("commit_database_tcp", None),
    ("database_connect", None),
    ("service_connect", None),
    ("full_backlog", None),
    ("commit_database", CLOSED),
    ("synchronizer", CLOSED),
    ("commit_store", CLOSED),
    pytest.param("database", CONNECTION_CLOSED, marks=needs("database")),
    pytest.param("service", "Exception: the connection to the server", marks=needs("service")),
]


@pytest.mark.parametrize("target, after", TARGETS)
def test_a_signal_ends_a_wait_that_let_other_threads_run(target, after):
    report = run_child("interrupt", target, "sigint")
    assert report["ended"] == "KeyboardInterrupt", report
    assert report["counted"] >= 20
    if target != "full_backlog":
        assert report["received"] > 0
    if after is None:
        assert "after" not in report
    else:
        assert report["after"].startswith(after), report


@pytest.mark.parametrize("how, ended", [
    ("interrupt_main", "KeyboardInterrupt"),  # no signal interrupts the wait: seen between slices
    ("alarm", "Stop"),  # the handler's own exception
    ("reentrant", "Stop"),  # the handler calls the object that waits first
])
def test_what_the_handler_raises_ends_the_wait(how, ended):
    report = run_child("interrupt", "commit_remote_call", how)
    assert report["ended"] == ended, report
    assert report["after"] == CLOSED
    if how == "reentrant":
        # Refused: the handler would run inside the exchange that waits.
        assert report["inner"] == ("GeneralErrors 1: the function lock failed with error Resource deadlock "
                                   "avoided [Oktra::Python::CallLockHold::take]."), report


# What the calls that waited for the first get once its failure closed the connection: those
# that need traffic find it closed and send nothing, the others answer.
EXCLUSIONS = [
    ("commit", {"first": "RPCErrors 2: The connection to the server is closed.", "database": CLOSED, "driver": CLOSED,
                "blob_getting": CLOSED, "state": "returned", "state_getting": "returned", "mutable_state": "returned",
                "store": "returned", "synchronizer": CLOSED}),
    pytest.param("database", {"first": CONNECTION_CLOSED, "driver": CONNECTION_CLOSED,
                              "blob_getting": CONNECTION_CLOSED, "getting": "returned"}, marks=needs("database")),
    pytest.param("service", {"first": CONNECTION_CLOSED, "function": "Exception: the connection to the server",
                             "service": "returned"}, marks=needs("service")),
]


@pytest.mark.parametrize("kind, results", EXCLUSIONS)
def test_calls_over_one_connection_wait_for_the_one_that_waits(kind, results):
    report = run_child("exclusion", kind)
    # A second connection to the same server answered all the while.
    assert report["other_connection"] == ["returned"], report
    assert report["first_waited_meanwhile"] is True
    # The others, those that need no traffic included, waited for the first call, and none of
    # them reached the server meanwhile.
    assert report["waiting_meanwhile"] == report["waiting"]
    assert report["frames_at_silent_end"] == 1
    # All ended once the first call's failure let the connection go. Which thread then takes the
    # interpreter first to say so is the scheduler's: a call that needs no traffic may return
    # before the first call's thread records its end. That they waited is shown above.
    assert sorted(report["order"]) == sorted(["first", *report["waiting"]]), report
    assert sorted(report["results"]) == sorted(results)
    for name, expected in results.items():
        assert report["results"][name].startswith(expected), (name, report["results"])


def test_calls_nested_on_the_thread_that_holds_the_connection_go_through():
    report = run_child("nested")
    assert report == {"finished": True, "heard": [["notify_database_did_open", 4, True],
                                                  ["notify_state_did_change", 4, True]]}


def test_a_connection_waiting_for_room_in_a_backlog_gets_it_once_there_is_some():
    assert run_child("backlog") == {"waited": True, "connect": "returned"}


def test_threads_sharing_a_remote_driver_get_their_own_answers():
    report = run_child("load")
    assert report == {"alive": 0, "errors": [], "wrong": [], "calls": report["calls"]}
    assert report["calls"] > 1000


@pytest.mark.parametrize("kind", ["commits", "blobs"])
def test_a_signal_between_two_waits_ends_the_call_at_the_next(kind):
    report = run_child("busy", kind)
    assert report["ended"] == "KeyboardInterrupt", report
    # No commit was pushed after the one under way, of the many left.
    assert report["pushed"] <= report["signal_at"] < report["commits"] // 10, report
    assert report["seconds"] < 2, report
