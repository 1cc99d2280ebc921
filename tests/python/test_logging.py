import signal
import threading

import pytest

import pyoktra


def test_levels():
    levels = [pyoktra.Logging.LEVEL_ALL, pyoktra.Logging.LEVEL_DEBUG, pyoktra.Logging.LEVEL_INFO,
              pyoktra.Logging.LEVEL_WARNING, pyoktra.Logging.LEVEL_ERROR, pyoktra.Logging.LEVEL_CRITICAL]
    assert levels == [0, 10, 20, 30, 40, 50]
    assert all(type(level) is int for level in levels)


def test_report_filters_and_tags():
    report = pyoktra.LoggerReport(30)
    logging = report.logging()
    logging.warning("w")
    logging.info("i")
    assert report.messages() == ["WNG:w"]
    logging.log(255, "z")
    assert report.messages() == ["WNG:w", "CRI:z"]


@pytest.mark.parametrize("level, tag", [(0, "MSG"), (9, "MSG"), (10, "DBG"), (19, "DBG"), (20, "INF"),
                                        (30, "WNG"), (40, "ERR"), (49, "ERR"), (50, "CRI"), (255, "CRI")])
def test_report_tags(level, tag):
    report = pyoktra.LoggerReport()
    report.logging().log(level, "m")
    assert report.messages() == [f"{tag}:m"]


def test_shorthands():
    report = pyoktra.LoggerReport()
    logging = report.logging()
    for name in ["debug", "info", "warning", "error", "critical"]:
        assert getattr(logging, name)(name) is None
    assert report.messages() == ["DBG:debug", "INF:info", "WNG:warning", "ERR:error", "CRI:critical"]


def test_two_interfaces_feed_one_report():
    report = pyoktra.LoggerReport()
    a, b = report.logging(), report.logging()
    assert a is not b
    a.info("a")
    b.info("b")
    assert report.messages() == ["INF:a", "INF:b"]


def test_report_outlives_its_logger_object():
    report = pyoktra.LoggerReport()
    logging = report.logging()
    messages = report.messages
    del report
    logging.info("kept")
    assert messages() == ["INF:kept"]


def test_messages_keep_every_character():
    report = pyoktra.LoggerReport()
    report.logging().info("a\tb\nc ü")
    assert report.messages() == ["INF:a\tb\nc ü"]
    # A text argument holds no NUL: nothing is logged.
    with pytest.raises(ValueError, match="^embedded null character$"):
        report.logging().info("a\x00b")
    assert report.messages() == ["INF:a\tb\nc ü"]


@pytest.mark.parametrize("call, error", [
    (lambda: pyoktra.LoggerConsole(256), OverflowError),
    (lambda: pyoktra.LoggerConsole(-1), OverflowError),
    (lambda: pyoktra.LoggerNull("1"), TypeError),
    (lambda: pyoktra.LoggerReport().logging().log(256, "m"), OverflowError),
    (lambda: pyoktra.LoggerReport().logging().info(1), TypeError),
    (lambda: pyoktra.LoggerReport().logging().info(b"m"), TypeError),
    (lambda: pyoktra.LoggerReport().logging().info("\ud800"), UnicodeEncodeError),
])
def test_argument_errors(call, error):
    with pytest.raises(error):
        call()


def test_console_and_null(capfd):
    pyoktra.LoggerConsole(level=10).logging().critical("stop")
    pyoktra.LoggerConsole(50).logging().error("dropped")
    pyoktra.LoggerNull().logging().critical("nothing")
    assert capfd.readouterr().out == "CRI:stop\n"


def test_print_goes_through_python(capsys):
    logging = pyoktra.LoggerPrint(20).logging()
    logging.info("x")
    logging.debug("x")
    logging.log(0, "x")
    pyoktra.LoggerPrint().logging().log(0, "a:b")
    assert capsys.readouterr().out == "20:x\n0:a:b\n"


def test_print_survives_a_failing_stdout(monkeypatch):
    class Broken:
        def write(self, text):
            raise OSError("full")

    monkeypatch.setattr("sys.stdout", Broken())
    pyoktra.LoggerPrint().logging().info("lost")  # nothing escapes


def test_print_from_other_threads(capsys):
    logging = pyoktra.LoggerPrint().logging()
    threads = [threading.Thread(target=lambda: [logging.info("t") for _ in range(100)]) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert capsys.readouterr().out.count("20:t\n") == 400


class Recorder:
    def __init__(self, fail=False):
        self.calls = []
        self.fail = fail

    def log(self, level, message):
        self.calls.append((level, message))
        if self.fail:
            raise ValueError("refused")


def test_bridge_forwards_every_level():
    recorder = Recorder()
    logging = pyoktra.Logging.create(recorder)
    assert isinstance(logging, pyoktra.Logging)
    logging.log(0, "a")
    logging.log(255, "b")
    logging.info("c d")
    assert recorder.calls == [(0, "a"), (255, "b"), (20, "c d")]


def test_bridge_keeps_errors_in_python():
    recorder = Recorder(fail=True)
    assert pyoktra.Logging.create(recorder).info("m") is None
    assert recorder.calls == [(20, "m")]


def test_bridge_with_a_log_that_cannot_be_called():
    class NotCallable:
        log = 42

    pyoktra.Logging.create(NotCallable()).info("m")  # accepted, does nothing visible


def test_bridge_keeps_its_object_alive():
    recorder = Recorder()
    logging = pyoktra.Logging.create(recorder)
    calls = recorder.calls
    del recorder
    logging.info("still here")
    assert calls == [(20, "still here")]


def test_bridge_releases_its_object():
    import sys
    recorder = Recorder()
    before = sys.getrefcount(recorder)
    logging = pyoktra.Logging.create(recorder)
    assert sys.getrefcount(recorder) == before + 1
    del logging
    assert sys.getrefcount(recorder) == before


@pytest.mark.parametrize("obj, name", [(42, "int"), ("s", "str"), (None, "NoneType")])
def test_create_refuses_an_object_without_log(obj, name):
    with pytest.raises(TypeError) as raised:
        pyoktra.Logging.create(obj)
    assert str(raised.value) == f"the method log is not implemented by {name}."


def test_print_to_a_stream_that_logs_through_the_same_logger(monkeypatch):
    logging = pyoktra.LoggerPrint().logging()
    written = []

    class Echoing:
        def write(self, text):
            written.append(text)
            logging.info("echo " + text)  # dropped: the logger is printing already
            return len(text)

        def flush(self):
            pass

    monkeypatch.setattr("sys.stdout", Echoing())
    assert logging.info("x") is None
    assert "".join(written) == "20:x\n" and written[0] == "20:x\n"  # the line in one write
    logging.info("y")  # the logger prints again once it has returned
    assert written[2:] == ["20:y\n", ""]


def test_bridge_that_logs_through_itself():
    calls = []

    class Looping:
        def log(self, level, message):
            calls.append(message)
            logging.info("again " + message)

    logging = pyoktra.Logging.create(Looping())
    logging.info("m")
    logging.info("n")
    assert calls == ["m", "n"]


def spin():
    # Python code after the call, where a pending signal or call is handled.
    for _ in range(1000):
        pass


class Stopping:
    def __init__(self, exception):
        self.exception = exception

    def log(self, level, message):
        raise self.exception


@pytest.fixture
def interrupts():
    """SIGINT handled by Python for the case, whatever the runner left to it (a non-interactive
    shell starts its background jobs with SIGINT ignored, and then an interrupt signalled again
    is dropped); the runner's handler afterwards."""
    before = signal.signal(signal.SIGINT, signal.default_int_handler)
    yield
    signal.signal(signal.SIGINT, before)


def test_bridge_lets_an_interrupt_reach_the_caller(interrupts):
    logging = pyoktra.Logging.create(Stopping(KeyboardInterrupt()))
    with pytest.raises(KeyboardInterrupt):
        logging.info("m")
        spin()
    logging = pyoktra.Logging.create(Stopping(SystemExit(3)))
    with pytest.raises(SystemExit) as raised:
        logging.info("m")
        spin()
    assert raised.value.code == 3
    # Ordinary errors stay swallowed, and nothing is left pending.
    pyoktra.Logging.create(Stopping(ValueError("no"))).info("m")
    spin()


def test_print_lets_an_interrupt_reach_the_caller(monkeypatch, interrupts):
    class Interrupting:
        def write(self, text):
            raise KeyboardInterrupt

    monkeypatch.setattr("sys.stdout", Interrupting())
    with pytest.raises(KeyboardInterrupt):
        pyoktra.LoggerPrint().logging().info("m")
        spin()
