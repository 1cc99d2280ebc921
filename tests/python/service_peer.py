"""The test peers of tests/peers as processes: finding an executable (an environment variable,
else tests/peers/ in the build tree beside the module), starting it until it prints its
"ready <address>" line, and stopping it. Here too, the test service of the remote-service tests
on a local socket or a TCP port. The tests skip when an executable is not there."""

import os
import pathlib
import select
import shutil
import subprocess
import tempfile

import pyoktra

# The ids the service announces (tests/peers/ServicePeer.cpp).
MATH = "5b0f8a3c-1d2e-4c5b-9a8f-000000000001"
MATH_AGAIN = "5b0f8a3c-1d2e-4c5b-9a8f-000000000002"
TEXT = "5b0f8a3c-1d2e-4c5b-9a8f-000000000003"
NOTES = "5b0f8a3c-1d2e-4c5b-9a8f-000000000004"

# Hang protection only: the service is ready at once when it starts at all.
READY_SECONDS = 30


def peer_executable(name, variable):
    """The path of the peer `name`, or None when it was not built; `variable` may name another."""
    named = os.environ.get(variable)
    if named:
        return named if os.access(named, os.X_OK) else None
    build = pathlib.Path(pyoktra.__file__).resolve().parent.parent
    candidate = build / "tests" / "peers" / name
    return str(candidate) if os.access(candidate, os.X_OK) else None


def executable():
    """The path of the test service, or None when it was not built."""
    return peer_executable("oktra_service_peer", "OKTRA_SERVICE_PEER")


def start_peer(arguments, what):
    """The started peer's process and the address of its "ready" line; `what` names it in errors."""
    process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([process.stdout], [], [], READY_SECONDS)
    line = process.stdout.readline() if ready else ""
    if not line.startswith("ready "):
        stop_peer(process)
        raise RuntimeError(what + " did not start: " + repr(line))
    return process, line.split(" ", 1)[1].strip()


def stop_peer(process, folder=None):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    process.stdout.close()
    if folder is not None:
        shutil.rmtree(folder, ignore_errors=True)


class Peer:
    """One running test service; `address` is its socket path, or "host:port" over TCP."""

    def __init__(self, tcp=False, handshake=None):
        self.folder = tempfile.mkdtemp(prefix="oktra-service-")
        self.path = os.path.join(self.folder, "peer.sock")
        arguments = [executable()] + (["--port", "0"] if tcp else ["--local", self.path])
        if handshake:
            arguments += ["--handshake", handshake]
        try:
            self.process, self.address = start_peer(arguments, "the test service")
        except RuntimeError:
            shutil.rmtree(self.folder, ignore_errors=True)
            raise

    def host_and_port(self):
        host, port = self.address.rsplit(":", 1)
        return host, port

    def connect(self, definitions=None):
        """A new ServiceRemote over the local socket, and the definitions it extended."""
        definitions = pyoktra.Definitions() if definitions is None else definitions
        return pyoktra.ServiceRemote.connect_local(self.path, definitions), definitions

    def stop(self):
        stop_peer(self.process, self.folder)
