"""Runs a reproducer in a child interpreter under a time limit, and under a cap on its address
space where the sanitizers are not loaded (they reserve terabytes of shadow memory up front).
The limits are hang protection, far above what the sound behaviour needs."""

import json
import os
import resource
import subprocess
import sys

from conftest import running_under_sanitizers

SANITIZED = running_under_sanitizers()
# The child's own address space (interpreter, module, libraries) comes on top of what the
# reproducer may use.
BASE_ADDRESS_SPACE = 1 << 30


def run_child(code, *, memory=512 << 20, timeout=120, environment=None):
    """Runs `code` in a fresh interpreter, with `environment` added to this one's; returns what
    it printed last, read as JSON."""

    def limit():
        if not SANITIZED:
            cap = BASE_ADDRESS_SPACE + memory
            resource.setrlimit(resource.RLIMIT_AS, (cap, cap))

    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=timeout,
                            preexec_fn=limit, env=dict(os.environ, **(environment or {})))
    assert result.returncode == 0, result.stderr[-4000:]
    return json.loads(result.stdout.strip().splitlines()[-1])
