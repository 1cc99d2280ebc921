import subprocess
import sys
import pathlib

import pytest

import pyoktra


def test_version():
    assert pyoktra.version() == (1, 2, 0)
    with pytest.raises(TypeError):
        pyoktra.version(1)


def test_oktra_error_class():
    assert issubclass(pyoktra.OktraError, Exception)
    assert pyoktra.OktraError.__module__ == "pyoktra"
    assert pyoktra.OktraError.__qualname__ == "OktraError"
    assert f"{pyoktra.OktraError.__module__}.{pyoktra.OktraError.__qualname__}" == "pyoktra.OktraError"


def test_module_doc():
    assert pyoktra.__doc__.startswith("a slim wrapper for Oktra.\n\n")


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="ELF only")
def test_only_init_exported():
    path = pathlib.Path(pyoktra.__file__)
    out = subprocess.run(["nm", "-D", "--defined-only", str(path)], capture_output=True, text=True, check=True)
    symbols = [line.split()[-1] for line in out.stdout.splitlines() if line.strip()]
    assert symbols == ["PyInit_pyoktra"]
