"""Shared by the Python tests: whether the module runs under the sanitizers, and a short folder
for local sockets."""

import os
import shutil
import tempfile

import pytest


def running_under_sanitizers():
    """True when the sanitizer runtime is loaded into this interpreter (scripts/test with
    OKTRA_SANITIZE=1 preloads it)."""
    if os.environ.get("OKTRA_SANITIZED") == "1":
        return True
    with open("/proc/self/maps") as maps:
        return any("libasan" in line for line in maps)


# Resident-memory measurements mean nothing there: the sanitizer keeps freed blocks in
# quarantine and pads every allocation.
skip_memory_growth = pytest.mark.skipif(running_under_sanitizers(),
                                        reason="memory growth is not measurable under the sanitizers")


@pytest.fixture
def folder():
    """A short folder for local sockets (their paths hold at most 107 bytes)."""
    made = tempfile.mkdtemp(prefix="ok-", dir="/tmp")
    yield made
    shutil.rmtree(made, ignore_errors=True)
