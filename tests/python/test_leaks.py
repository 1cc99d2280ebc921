"""Making and dropping wrappers, and raising and catching errors, leave the resident memory
where it was: every payload, class reference and exception is released."""

import gc
import os

import pytest

import pyoktra

ROUNDS = 100_000
MARGIN = 1 << 20  # a leak of one small block per round is already about 2 MiB


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


class Recorder:
    def log(self, level, message):
        pass


def raising(call, error):
    def run():
        try:
            call()
        except error:
            pass
        else:
            raise AssertionError("no error")
    return run


def hasher(name):
    def make():
        cls = getattr(pyoktra, name)
        h = cls()
        h.update(b"abc")
        h.hashing().update(b"d")
        h.digest()
        h.hexdigest()
        cls.hash(b"abc")
    return make


CASES = {
    "Error": lambda: pyoktra.Error("M", "D", 1, "m").explained(),
    "Error.parse": lambda: pyoktra.Error.parse("[p@h]:M:D:7:a:b"),
    "Logging": lambda: pyoktra.Logging.create(Recorder()).info("m"),
    "LoggerConsole": lambda: pyoktra.LoggerConsole(60).logging().info("m"),
    "LoggerNull": lambda: pyoktra.LoggerNull().logging().info("m"),
    "LoggerReport": lambda: pyoktra.LoggerReport().logging().info("m"),
    "LoggerPrint": lambda: pyoktra.LoggerPrint(60).logging().info("m"),
    "Float16": lambda: pyoktra.Float16.to_float(pyoktra.Float16.from_float(1.5)),
    "Cancelation": lambda: pyoktra.Cancelation().cancel(),
    "OktraError": raising(lambda: pyoktra.Error.parse("[p@h]:M:D:x:m"), pyoktra.OktraError),
    "TypeError": raising(lambda: pyoktra.Error(1, "D", 1, "m"), TypeError),
    "OverflowError": raising(lambda: pyoktra.LoggerReport(256), OverflowError),
    "UnicodeEncodeError": raising(lambda: pyoktra.Error("\ud800", "D", 1, "m"), UnicodeEncodeError),
    "Logging.create": raising(lambda: pyoktra.Logging.create(1), TypeError),
}
for name in ["HashCRC32", "HashMD5", "HashSHA1", "HashSHA256", "HashSHA3"]:
    CASES[name] = hasher(name)
CASES["HashSHA3.bits"] = raising(lambda: pyoktra.HashSHA3("0256"), ValueError)


@pytest.mark.skipif(not os.path.exists("/proc/self/statm"), reason="Linux only")
@pytest.mark.parametrize("name", CASES)
def test_no_growth(name):
    if not hasattr(pyoktra, name.split(".")[0]) and name not in ("OktraError", "TypeError", "OverflowError",
                                                                  "UnicodeEncodeError"):
        pytest.skip(f"{name} is not built yet")
    make = CASES[name]
    for _ in range(ROUNDS):  # warm-up: free lists, arenas, caches
        make()
    gc.collect()
    before = resident_bytes()
    for _ in range(ROUNDS):
        make()
    gc.collect()
    assert resident_bytes() - before < MARGIN
