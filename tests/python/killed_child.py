"""Killing a child in the middle of its work, for the tests of what a killed writer leaves."""

import select
import signal


def kill_when_ready(child, seconds):
    """Waits at most `seconds` for the child's line "ready", then kills it with SIGKILL and reaps
    it. A child that fails to say so is killed all the same."""
    try:
        assert select.select([child.stdout], [], [], seconds)[0], "the child said nothing"
        assert child.stdout.readline().strip() == "ready"
        child.send_signal(signal.SIGKILL)
        assert child.wait(timeout=60) == -signal.SIGKILL
    finally:
        if child.poll() is None:
            child.kill()
            child.wait(timeout=60)
        child.stdout.close()
