"""Times two builds that once took quadratic time, because every insertion walked what it
inserted to refuse a value that would contain itself. Standalone: run with the module on the
path (PYTHONPATH=build/dev/python python3 bench/bench_reliability.py); prints one line per build.
"""

import time

import pyoktra
from pyoktra import Type, TypeVector, ValueAny, ValueVector

CHAIN_LEVELS = 8000
SUBTREE_ELEMENTS = 8000
APPENDS = 1000


def timed(build):
    start = time.perf_counter()
    build()
    return time.perf_counter() - start


def vector_chain():
    # vector<any> inside vector<any>, 8000 levels: each level is inserted into a new vector.
    vector_of_any = TypeVector(Type.ANY)
    inner = ValueVector(vector_of_any)
    for _ in range(CHAIN_LEVELS):
        outer = ValueVector(vector_of_any)
        outer.append(ValueAny(inner))
        inner = outer
    return inner


def shared_subtree():
    # One vector<any> of 8000 elements appended 1000 times to one vector.
    vector_of_any = TypeVector(Type.ANY)
    subtree = ValueVector(vector_of_any, list(range(SUBTREE_ELEMENTS)))
    root = ValueVector(TypeVector(vector_of_any))
    for _ in range(APPENDS):
        root.append(subtree)
    return root


def main():
    print(f"vector chain of {CHAIN_LEVELS} levels: {timed(vector_chain):.3f} s")
    print(f"{APPENDS} appends of one {SUBTREE_ELEMENTS}-element subtree: {timed(shared_subtree):.3f} s")


if __name__ == "__main__":
    main()
