"""The test service of the remote-service tests (tests/peers): finds its executable (the
OKTRA_SERVICE_PEER environment variable, else tests/peers/ in the build tree beside the
module), starts it on a local socket or a TCP port and stops it again. The tests skip when the
executable is not there."""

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


def executable():
    """The path of the test service, or None when it was not built."""
    named = os.environ.get("OKTRA_SERVICE_PEER")
    if named:
        return named if os.access(named, os.X_OK) else None
    build = pathlib.Path(pyoktra.__file__).resolve().parent.parent
    candidate = build / "tests" / "peers" / "oktra_service_peer"
    return str(candidate) if os.access(candidate, os.X_OK) else None


class Peer:
    """One running test service; `address` is its socket path, or "host:port" over TCP."""

    def __init__(self, tcp=False, handshake=None):
        self.folder = tempfile.mkdtemp(prefix="oktra-service-")
        self.path = os.path.join(self.folder, "peer.sock")
        arguments = [executable()] + (["--port", "0"] if tcp else ["--local", self.path])
        if handshake:
            arguments += ["--handshake", handshake]
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], READY_SECONDS)
        line = self.process.stdout.readline() if ready else ""
        if not line.startswith("ready "):
            self.stop()
            raise RuntimeError("the test service did not start: " + repr(line))
        self.address = line.split(" ", 1)[1].strip()

    def host_and_port(self):
        host, port = self.address.rsplit(":", 1)
        return host, port

    def connect(self, definitions=None):
        """A new ServiceRemote over the local socket, and the definitions it extended."""
        definitions = pyoktra.Definitions() if definitions is None else definitions
        return pyoktra.ServiceRemote.connect_local(self.path, definitions), definitions

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        shutil.rmtree(self.folder, ignore_errors=True)
