"""The folders of golden files under tests/data: what an earlier build made, which a golden test
compares with what this build makes. With OKTRA_GOLDEN_WRITE in the environment
(scripts/write-golden) a golden test writes its folder anew instead, only when an output is meant
to change. The folder is this tree's own, never one given from outside: nothing is written
elsewhere."""

import os
from pathlib import Path

import pytest

DATA = Path(__file__).resolve().parents[1] / "data"
WRITE = "OKTRA_GOLDEN_WRITE" in os.environ


def names(folder):
    """The golden files of a folder, for the parameters of the test that compares each."""
    return sorted(path.name for path in folder.iterdir()) if folder.is_dir() else []


def held(folder, made):
    """The names of the folder's golden files; under OKTRA_GOLDEN_WRITE after writing `made`
    ({name: bytes}) as its files, those no longer made removed."""
    if WRITE:
        folder.mkdir(exist_ok=True)
        for path in folder.iterdir():
            if path.name not in made:
                path.unlink()
        for name, data in made.items():
            (folder / name).write_bytes(data)
    return names(folder)


def compared():
    """Skips a comparison under OKTRA_GOLDEN_WRITE: the folder is being written."""
    if WRITE:
        pytest.skip("OKTRA_GOLDEN_WRITE: the golden files are written anew, not compared")
