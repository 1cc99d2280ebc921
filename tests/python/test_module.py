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


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="ELF only")
def test_thread_local_data_fits_the_loaders_spare_static_block():
    # The loader places a module loaded late in its spare static block (512 bytes) only when
    # the module's thread-local data fits: otherwise every thread-local access, one per value
    # made or freed, becomes a call into the loader.
    out = subprocess.run(["readelf", "-lW", str(pathlib.Path(pyoktra.__file__))], capture_output=True, text=True,
                         check=True)
    tls = [line.split() for line in out.stdout.splitlines() if line.split()[:1] == ["TLS"]]
    assert len(tls) == 1
    assert int(tls[0][5], 16) <= 496  # what the module had and kept fast (472 bytes now)
