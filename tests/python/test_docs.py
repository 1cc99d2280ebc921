"""The examples of the documentation run: every fenced ```ktl block of docs/*.md builds without an
error, every ```ktl mistake block gives exactly the report entries that the line after it lists
("Reported:" and the entries in backquotes), and the ```python blocks of a page run in order, in
one namespace, in a temporary folder, with no file written beyond 256 MiB (the processes they
start included); their own assertions state what they show. A page runs in a process of its own,
which ends as soon as a block fails, threads the page started included (a serving loop that a
later block would have stopped), and a process that a page started and left running is killed
when the page ends."""

import os
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import threading
import traceback
from pathlib import Path

import pytest

import pyoktra

DOCS = Path(__file__).resolve().parents[2] / "docs"
SOURCE = "model.ktl"  # the source name the documented report entries carry
FENCE = re.compile(r"^```(\S*)[ \t]*(.*)$")


class Block:
    def __init__(self, page, line, language, flavor, text, after):
        self.page, self.line, self.language, self.flavor, self.text, self.after = (
            page, line, language, flavor, text, after)

    def __repr__(self):
        return f"{self.page.name}:{self.line}"


def blocks(page):
    """The fenced blocks of a page, each with the first non-blank line that follows it."""
    lines = page.read_text(encoding="utf-8").split("\n")
    found, i = [], 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        if not opening or not opening.group(1):
            i += 1
            continue
        start = i
        i += 1
        body = []
        while i < len(lines) and lines[i] != "```":
            body.append(lines[i])
            i += 1
        assert i < len(lines), f"{page.name}:{start + 1}: the block is not closed"
        i += 1
        after = next((line for line in lines[i:] if line.strip()), "")
        found.append(Block(page, start + 1, opening.group(1), opening.group(2).strip(), "\n".join(body), after))
    return found


def pages():
    return sorted(DOCS.glob("*.md"))


def ktl_blocks():
    return [b for page in pages() for b in blocks(page) if b.language == "ktl"]


def python_pages():
    return [page for page in pages() if any(b.language == "python" for b in blocks(page))]


def build(text):
    builder = pyoktra.KTLBuilder()
    builder.append(SOURCE, text)
    return builder.parse()


def documented_entries(block):
    """The entries listed after a mistake block: `Reported:` then one or more `...` spans."""
    assert block.after.startswith("Reported:"), f"{block}: a mistake block is followed by a Reported: line"
    entries = re.findall(r"`([^`]+)`", block.after)
    assert entries, f"{block}: the Reported: line lists no entry"
    return entries


def test_the_pages_hold_examples():
    assert {"ktl.md", "tour.md"} <= {page.name for page in pages()}
    assert ktl_blocks() and python_pages()


@pytest.mark.parametrize("block", ktl_blocks(), ids=repr)
def test_a_ktl_example_builds_as_documented(block):
    assert block.flavor in ("", "mistake"), f"{block}: unknown block kind {block.flavor!r}"
    report, ktl, definitions = build(block.text)
    found = [repr(error) for error in report.errors()]
    if block.flavor == "mistake":
        assert found == documented_entries(block)
        assert (ktl, definitions) == (None, None)
    else:
        assert found == []
        assert isinstance(ktl, pyoktra.KTLDefinitions) and isinstance(definitions, pyoktra.DefinitionsConst)


@pytest.fixture
def file_size_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    limit = 256 << 20
    resource.setrlimit(resource.RLIMIT_FSIZE, (limit if hard == resource.RLIM_INFINITY else min(limit, hard), hard))
    yield
    resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))


def run_python_blocks(page):
    """Runs the python blocks of the page in order, in one namespace, in the current folder."""
    namespace = {"__name__": f"docs.{page.stem}"}
    try:
        for block in blocks(page):
            if block.language != "python":
                continue
            code = compile("\n" * (block.line) + block.text, str(page), "exec")
            exec(code, namespace)  # a failure's traceback names the page and the line in it
    finally:
        for value in list(namespace.values()):
            if isinstance(value, subprocess.Popen) and value.poll() is None:
                value.kill()
                value.communicate()


# Only a page that hangs without failing meets it: a failing one ends at once.
PAGE_TIMEOUT = 600


def run_page(page, folder, timeout=PAGE_TIMEOUT):
    """Runs the python blocks of the page in a process of its own (this file as a script), in the
    folder, and fails with the page's traceback when one of them fails. Whatever the page started
    and left behind goes with the process: its session is killed."""
    # The processes a page starts import the module this test imported, from the temporary folder
    # too, where a relative PYTHONPATH no longer leads to it.
    module_folder = str(Path(pyoktra.__file__).resolve().parent)
    paths = os.pathsep.join(filter(None, (module_folder, os.environ.get("PYTHONPATH"))))
    environment = dict(os.environ, PYTHONPATH=paths)
    # A file, not a pipe: a process the page left running could hold a pipe open past the page.
    with tempfile.TemporaryFile() as output:
        child = subprocess.Popen([sys.executable, __file__, str(page)], cwd=folder, env=environment,
                                 stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                 start_new_session=True)
        try:
            code = child.wait(timeout)
        except subprocess.TimeoutExpired:
            code = None
        finally:
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            child.wait()
        output.seek(0)
        text = output.read().decode("utf-8", "replace")
    if code is None:
        pytest.fail(f"{page.name} did not end within {timeout} s:\n{text}", pytrace=False)
    if code != 0:
        pytest.fail(f"{page.name} failed (exit code {code}):\n{text}", pytrace=False)


@pytest.mark.parametrize("page", python_pages(), ids=lambda page: page.name)
def test_the_python_examples_of_a_page_run_in_order(page, tmp_path, file_size_limit):
    run_page(page, tmp_path)


FAILING_PAGE = """\
A page whose second block fails while a thread of the first serves a history on a local socket,
in a loop that a third block would have stopped.

```python
import threading
import pyoktra

class Quiet:
    def log(self, level, message):
        pass

pyoktra.CommitDatabase.create("served.okc")
server = pyoktra.CommitDatabaseServer("served.okc", pyoktra.Socket.create_passive_local("served.sock"),
                                      pyoktra.Logging.create(Quiet()), pyoktra.Cancelation())
server.start()
serving = threading.Event()
serving.set()

def serve():
    while serving.is_set():
        server.step(1)

loop = threading.Thread(target=serve)
loop.start()
served = pyoktra.CommitDatabase.connect_local("served.sock").commit_ids()
assert served == pyoktra.CommitDatabase.open("served.okc").commit_ids()
```

```python
raise AssertionError("the example fails while its server serves")
```

```python
serving.clear()
loop.join()
server.finish()
```
"""


HANGING_PAGE = """\
A page that never ends, nor does the process it starts.

```python
import subprocess
import sys
import threading

sleeper = [subprocess.Popen([sys.executable, "-c", "import time; time.sleep(3600)"])]
with open("sleeper.pid", "w") as file:
    file.write(str(sleeper[0].pid))
threading.Event().wait()
```
"""


@pytest.mark.parametrize("text, timeout, first, last", [
    # Failed while its thread served: the page's own error comes out, before any bound is met.
    (FAILING_PAGE, 60, "failing.md failed (exit code 1)",
     ('failing.md", line 30', "AssertionError: the example fails while its server serves")),
    # Never ends: the bound turns it into a failure, and the process it started goes with it.
    (HANGING_PAGE, 1, "failing.md did not end within 1 s", ()),
], ids=["fails", "hangs"])
def test_a_page_that_fails_or_hangs_fails_and_leaves_no_thread(tmp_path, text, timeout, first, last):
    page = tmp_path / "failing.md"
    page.write_text(text, encoding="utf-8")
    folder = tmp_path / "run"
    folder.mkdir()
    threads = threading.active_count()
    with pytest.raises(pytest.fail.Exception) as failure:
        run_page(page, folder, timeout=timeout)
    message = str(failure.value)
    assert message.startswith(first)
    for part in last:
        assert part in message
    assert threading.active_count() == threads
    for written in folder.glob("*.pid"):
        assert ended(int(written.read_text()))


def ended(pid):
    """Whether the process, not a child of this one, ends within a minute."""
    try:
        handle = os.pidfd_open(pid)
    except ProcessLookupError:
        return True
    try:
        return bool(select.select([handle], [], [], 60)[0])
    finally:
        os.close(handle)


if __name__ == "__main__":
    # One page in this process (run_page): a failure is reported and the process ends at once,
    # without waiting for the threads the page started, which nothing would stop.
    try:
        run_python_blocks(Path(sys.argv[1]))
    except BaseException:
        traceback.print_exc()
        sys.stderr.flush()
        os._exit(1)
