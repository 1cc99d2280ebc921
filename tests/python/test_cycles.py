"""Wrappers whose runtime object holds a Python object take part in the cycle collector: a
cycle through a Logging made over a Python object is freed by gc.collect()."""

import gc
import weakref

import pyoktra


class Recorder:
    def __init__(self):
        self.lines = []

    def log(self, level, message):
        self.lines.append((level, message))


def test_cycle_through_a_logging_is_collected():
    recorder = Recorder()
    recorder.me = pyoktra.Logging.create(recorder)
    recorder.me.info("m")
    assert recorder.lines == [(pyoktra.Logging.LEVEL_INFO, "m")]
    alive = weakref.ref(recorder)
    del recorder
    gc.collect()
    assert alive() is None


def test_many_cycles_are_collected():
    refs = []
    for _ in range(1000):
        recorder = Recorder()
        recorder.me = pyoktra.Logging.create(recorder)
        refs.append(weakref.ref(recorder))
    del recorder
    gc.collect()
    assert all(ref() is None for ref in refs)


def test_collect_leaves_a_live_logging_working():
    # The Logging alone holds the recorder: reachable, so nothing is cleared.
    recorder = Recorder()
    logging = pyoktra.Logging.create(recorder)
    alive = weakref.ref(recorder)
    del recorder
    gc.collect()
    logging.warning("still here")
    assert alive().lines == [(pyoktra.Logging.LEVEL_WARNING, "still here")]
    del logging
    assert alive() is None


def test_logging_wrappers_are_tracked_only_when_they_can_hold_python():
    assert gc.is_tracked(pyoktra.Logging.create(Recorder()))
    assert not gc.is_tracked(pyoktra.ValueInt32(1))
    assert not gc.is_tracked(pyoktra.Type.INT32)
