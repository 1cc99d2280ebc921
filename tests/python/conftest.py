"""Shared by the Python tests: whether the module runs under the sanitizers."""

import os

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
