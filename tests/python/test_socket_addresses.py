"""Where a socket binds or connects. A service the resolver would read as a number must be a port
(plain digits, 0 to 65535): the resolver wraps any other number into some port, so that
"65536" bound a random one and p + 65536 reached the server on p. A local path must name a
file: an empty one bound an abstract socket, which no file permission guards. Both are refused
with the socket's own error by the server's socket and by every client; a port in range and a
service name still work."""

import errno
import os
import socket

import pytest

import pyoktra
from database_model import runtime_error
from pyoktra import CommitDatabase, CommitDatabaseRemote, Database, Definitions, ServiceRemote, Socket

# Every way to a socket by host and service: the server's, then the clients'.
BY_SERVICE = {
    "passive": lambda service: Socket.create_passive_inet("127.0.0.1", service),
    "commit_database": lambda service: CommitDatabase.connect("127.0.0.1", service),
    "commit_database_remote": lambda service: CommitDatabaseRemote.connect("127.0.0.1", service),
    "database": lambda service: Database.connect("db", "127.0.0.1", service),
    "databases": lambda service: Database.databases("127.0.0.1", service),
    "service_remote": lambda service: ServiceRemote.connect("127.0.0.1", service, Definitions()),
}

# The same by local path, with the call that fails.
BY_PATH = {
    "passive": (Socket.create_passive_local, "bind"),
    "commit_database": (CommitDatabase.connect_local, "connect"),
    "commit_database_remote": (CommitDatabaseRemote.connect_local, "connect"),
    "database": (lambda path: Database.connect_local("db", path), "connect"),
    "databases": (Database.databases_local, "connect"),
    "service_remote": (lambda path: ServiceRemote.connect_local(path, Definitions()), "connect"),
}


def unknown_service():
    """What the resolver says of a service it does not know."""
    with pytest.raises(socket.gaierror) as refused:
        socket.getaddrinfo("127.0.0.1", "no-such-service-here", socket.AF_INET, socket.SOCK_STREAM)
    assert refused.value.errno == socket.EAI_SERVICE
    return refused.value.strerror


@pytest.mark.parametrize("service", ["65536", "-1", "99999999999", "+80", " 80"])
@pytest.mark.parametrize("way", sorted(BY_SERVICE))
def test_a_number_that_is_no_port_is_refused(way, service):
    assert runtime_error(lambda: BY_SERVICE[way](service)) == (
        "Oktra.Socket", "GeneralErrors", 1,
        f"the function getaddrinfo failed with error {unknown_service()} [Socket(127.0.0.1:{service})].")


def test_a_port_reaches_its_server_and_the_same_port_plus_65536_reaches_none():
    with socket.socket(socket.AF_INET) as listening:
        listening.bind(("127.0.0.1", 0))
        listening.listen(4)
        listening.settimeout(10)
        port = listening.getsockname()[1]
        with pytest.raises(pyoktra.OktraError, match="getaddrinfo"):
            CommitDatabaseRemote.connect("127.0.0.1", str(port + 65536))
        remote = CommitDatabaseRemote.connect("127.0.0.1", str(port))
        accepted, _ = listening.accept()
        accepted.close()
        remote.close()
        # Nothing else came.
        listening.settimeout(0)
        with pytest.raises(BlockingIOError):
            listening.accept()


def test_a_service_name_still_goes_to_the_resolver():
    try:
        port = socket.getservbyname("http", "tcp")
    except OSError:
        pytest.skip("the system knows no service names")
    # Nothing listens on the loopback there: the connection is refused, after the name was found.
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=5):
            pytest.skip(f"something listens on the port {port}")
    except ConnectionRefusedError:
        pass
    assert runtime_error(lambda: CommitDatabaseRemote.connect("127.0.0.1", "http")) == (
        "Oktra.Socket", "GeneralErrors", 1,
        f"the function connect failed with error {os.strerror(errno.ECONNREFUSED)} [Socket(127.0.0.1:http)].")


@pytest.mark.parametrize("way", sorted(BY_PATH))
def test_a_local_path_that_names_no_file_is_refused(way):
    make, function = BY_PATH[way]
    assert runtime_error(lambda: make("")) == (
        "Oktra.Socket", "GeneralErrors", 1, f"the function {function} failed with error {os.strerror(errno.ENOENT)} "
        "[Socket()].")
    # A zero byte never reaches the runtime.
    with pytest.raises(ValueError, match="embedded null character"):
        make("\0abc")
