"""The examples of the documentation run: every fenced ```ktl block of docs/*.md builds without an
error, every ```ktl mistake block gives exactly the report entries that the line after it lists
("Reported:" and the entries in backquotes), and the ```python blocks of a page run in order, in
one namespace, in a temporary folder, with no file written beyond 256 MiB (the processes they
start included); their own assertions state what they show. A process that a page started and
left running (a block failed before the one that stops it) is killed when the page ends."""

import os
import re
import resource
import subprocess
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


@pytest.mark.parametrize("page", python_pages(), ids=lambda page: page.name)
def test_the_python_examples_of_a_page_run_in_order(page, tmp_path, monkeypatch, file_size_limit):
    # The processes a page starts import the module this test imported, from the temporary folder
    # too, where a relative PYTHONPATH no longer leads to it.
    module_folder = str(Path(pyoktra.__file__).resolve().parent)
    monkeypatch.setenv("PYTHONPATH", os.pathsep.join(filter(None, (module_folder, os.environ.get("PYTHONPATH")))))
    monkeypatch.chdir(tmp_path)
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
