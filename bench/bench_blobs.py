"""Times the blob toolkit against the standard library doing the same work: the BlobId of a
large blob against hashlib.sha1 of the same bytes, and reading every element of a float-3 view
into Python against struct.iter_unpack. Standalone: run with the module on the path
(PYTHONPATH=build/dev/python python3 bench/bench_blobs.py); prints one line per comparison, the
best of several rounds side by side, and the ratio (above 1: the toolkit is faster).
"""

import hashlib
import random
import struct
import time

import pyoktra
from pyoktra import BlobArray, BlobLayout, BlobView, ValueBlob, ValueBlobId

ROUNDS = 5
ID_BYTES = 64 << 20
ELEMENTS = 10**6


def best(work):
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def report(label, ours, theirs, their_label):
    print(f"{label:<44} {ours * 1e3:9.1f} ms   {their_label:<28} {theirs * 1e3:9.1f} ms   ratio {theirs / ours:5.2f}x")


def blob_id():
    data = random.randbytes(ID_BYTES)
    blob = ValueBlob(data)
    layout = BlobLayout()
    # The same digest: the 16 layout bytes, then the blob.
    header = struct.pack("<qQ", layout.data_type(), layout.components())
    assert ValueBlobId(layout, blob).representation() == hashlib.sha1(header + data).hexdigest()
    report("ValueBlobId of 64 MiB", best(lambda: ValueBlobId(layout, blob)),
           best(lambda: hashlib.sha1(data).digest()), "hashlib.sha1")


def view_elements():
    layout = BlobLayout("float", 3)
    array = BlobArray(layout, ELEMENTS)
    with memoryview(array) as m:
        m[:] = memoryview(struct.pack(f"<{3 * ELEMENTS}f", *(float(i % 1000) for i in range(3 * ELEMENTS)))).cast("f")
    view = BlobView(layout, array.blob())
    data = array.blob().encoded()
    assert view.to_list() == list(struct.iter_unpack("<3f", data))
    theirs = best(lambda: list(struct.iter_unpack("<3f", data)))
    report("BlobView.to_list, float-3 x 10^6", best(view.to_list), theirs, "list(struct.iter_unpack)")
    report("memoryview(BlobView).tolist(), float-3 x 10^6",
           best(lambda: memoryview(view).cast("B").cast("f", (ELEMENTS, 3)).tolist()), theirs,
           "list(struct.iter_unpack)")
    report("[v[i] for i in range(len(v))], float-3 x 10^6", best(lambda: [view[i] for i in range(len(view))]), theirs,
           "list(struct.iter_unpack)")


def main():
    print(f"pyoktra {'.'.join(map(str, pyoktra.version()))}, best of {ROUNDS} rounds")
    blob_id()
    view_elements()


if __name__ == "__main__":
    main()
