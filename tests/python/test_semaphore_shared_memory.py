"""Named semaphores and shared memory regions: counts, names, lifetimes, the bytes two mappings
share, and the errors of the factories."""

import itertools
import os
import subprocess
import sys
import threading

import pytest

import pyoktra
from pyoktra import Semaphore, SharedMemory

_names = itertools.count()


def fresh(prefix):
    return f"test.{prefix}.{os.getpid()}.{next(_names)}"


def test_semaphore_counts_to_one():
    s = Semaphore.create(fresh("sem"))
    assert [s.try_wait(), s.post(), s.post(), s.try_wait(), s.try_wait()] == [False, True, False, True, False]


def test_semaphore_names():
    name = fresh("sem")
    assert not Semaphore.exists(name=name)
    with pytest.raises(pyoktra.OktraError) as raised:
        Semaphore.open(name)
    assert str(raised.value).endswith(
        ":Oktra.Semaphore:GeneralErrors:1:the function OpenSemaphore failed with error Failed to open the semaphore "
        "[Oktra::Semaphore::open].")
    s = Semaphore.create(name)
    assert s.name() == name and Semaphore.exists(name)
    assert Semaphore.unlink(name) is True and Semaphore.exists(name)
    # The name lives as long as a handle does.
    del s
    assert not Semaphore.exists(name)
    assert Semaphore.unlink(name) is True


def test_an_opened_semaphore_waits_but_does_not_post():
    name = fresh("sem")
    created = Semaphore.create(name)
    opened = Semaphore.open(name)
    assert not opened.post()
    assert created.post()
    assert opened.wait() and not opened.try_wait()
    # Joining by create keeps the count and may post.
    joined = Semaphore.create(name)
    assert joined.post() and created.try_wait()


def test_a_wait_lets_other_threads_post():
    s = Semaphore.create(fresh("sem"))
    poster = threading.Thread(target=s.post)
    poster.start()
    assert s.wait()
    poster.join()


def test_shared_memory_region():
    name = fresh("shm")
    assert not SharedMemory.exists(name)
    first = SharedMemory.create(name, 4096)
    assert (first.name(), first.size(), first.fd()) == (name, 4096, 4096)
    assert first.address() != 0 and SharedMemory.exists(name)
    second = SharedMemory.open(name=name, size=4096)
    assert second.address() != first.address()
    writer = pyoktra.StreamRawWriter(pyoktra.StreamWriterSharedMemory(first).stream_raw_writing())
    writer.write_string("shared")
    reader = pyoktra.StreamRawReader(pyoktra.StreamReaderSharedMemory(second).stream_raw_reading())
    assert reader.read_string() == "shared"
    # A smaller view of the same region is fine.
    assert SharedMemory.open(name, 16).size() == 16
    del first, writer
    assert SharedMemory.exists(name)
    del second, reader
    assert not SharedMemory.exists(name)
    assert SharedMemory.unlink(name) is True


def test_a_region_never_maps_past_its_end():
    name = fresh("shm")
    region = SharedMemory.create(name, 4096)
    for join in (SharedMemory.open, SharedMemory.create):
        with pytest.raises(pyoktra.OktraError, match="the function MapViewOfFile failed with error Could not map "
                                                     "view of file"):
            join(name, 4097)
    assert region.size() == 4096


def test_shared_memory_factory_errors():
    with pytest.raises(pyoktra.OktraError) as raised:
        SharedMemory.open(fresh("shm"), 16)
    assert str(raised.value).endswith(
        ":Oktra.SharedMemory:GeneralErrors:1:the function OpenFileMapping failed with error Could not open file "
        "mapping object [Oktra::SharedMemory::open].")
    with pytest.raises(pyoktra.OktraError, match=r"CreateFileMapping.*\[Oktra::SharedMemory::create\]\.$"):
        SharedMemory.create(fresh("shm"), 0)
    with pytest.raises(TypeError):
        SharedMemory.create(fresh("shm"), 1.5)
    with pytest.raises(TypeError):
        Semaphore.create(b"name")


CHILD = """
import sys
import pyoktra
region = pyoktra.SharedMemory.open(sys.argv[1], 64)
pyoktra.StreamBinaryWriter(pyoktra.StreamWriterSharedMemory(region).stream_raw_writing()).write_uint32(4242)
pyoktra.Semaphore.create(sys.argv[2]).post()
"""


def test_another_process_writes_and_signals():
    region_name, semaphore_name = fresh("shm"), fresh("sem")
    region = SharedMemory.create(region_name, 64)
    signal = Semaphore.create(semaphore_name)
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    subprocess.run([sys.executable, "-c", CHILD, region_name, semaphore_name], check=True, env=environment)
    assert signal.try_wait()
    reader = pyoktra.StreamBinaryReader(pyoktra.StreamReaderSharedMemory(region).stream_raw_reading())
    assert reader.read_uint32() == 4242
