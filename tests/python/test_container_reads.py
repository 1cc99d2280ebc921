"""Reading containers of numbers: an element kept without its value object (a packed vector, the
numbers a bulk read keeps inline) goes out as the very Python number, with the same errors and
the same behaviour under change, as an element kept as its object."""

import array
import gc
import math
import struct

import pytest

import pyoktra
from pyoktra import Type, TypeVector, ValueVector

NAN = float("nan")
# (element type, numbers of the kind, some at its edges)
KINDS = [
    (Type.INT8, [-128, -1, 0, 127]),
    (Type.UINT8, [0, 1, 255]),
    (Type.INT16, [-32768, -2, 32767]),
    (Type.UINT16, [0, 65535]),
    (Type.INT32, [-(1 << 31), -3, (1 << 31) - 1]),
    (Type.UINT32, [0, (1 << 32) - 1]),
    (Type.INT64, [-(1 << 63), -4, 1 << 40, (1 << 63) - 1]),
    (Type.UINT64, [0, 1 << 63, (1 << 64) - 1]),
    (Type.FLOAT, [-1.5, -0.0, 0.0, 3.25, 1e-45, 3.4e38, NAN]),
    (Type.DOUBLE, [-0.0, 0.0, 5e-324, 1e300, math.inf, -math.inf, NAN, 0.1]),
    (Type.BOOL, [True, False, True]),
]
IDS = [str(kind[0]) for kind in KINDS]


def objects_vector(element, numbers):
    """Every element appended one by one: each is kept as its value object."""
    v = ValueVector(TypeVector(element))
    for n in numbers:
        v.append(n)
    return v


def stores(element, numbers):
    """The same elements in each way a vector keeps them."""
    t = TypeVector(element)
    objects = objects_vector(element, numbers)
    return {
        "objects": objects,
        "bulk": ValueVector(t, numbers),
        "packed": ValueVector(t, numbers, pack_sized=True),
        "read": pyoktra.Value.decode(pyoktra.Value.encode(objects), t, pyoktra.Definitions().const()),
    }


def same(a, b):
    """The same Python number: type, and for floats every bit (NaN payload and zero sign)."""
    if type(a) is not type(b):
        return False
    if isinstance(a, float):
        return struct.pack("<d", a) == struct.pack("<d", b)
    return a == b


def reads(v):
    n = len(v)
    return {
        "list": list(v),
        "iter": [x for x in iter(v)],
        "index": [v[i] for i in range(n)],
        "negative index": [v[i - n] for i in range(n)],
        "at": [v.at(i) for i in range(n)],
        "front and back": [v.front(), v.back()],
    }


@pytest.mark.parametrize("element, numbers", KINDS, ids=IDS)
def test_every_store_reads_the_numbers_an_object_gives(element, numbers):
    kept = stores(element, numbers)
    expected = reads(kept["objects"])
    assert all(same(a, b) for a, b in zip(expected["list"], [v for v in kept["objects"]]))
    for store, v in kept.items():
        assert v.is_pack_sized() is (store == "packed")
        for way, got in reads(v).items():
            assert len(got) == len(expected[way]), (store, way)
            assert all(same(a, b) for a, b in zip(got, expected[way])), (store, way, got, expected[way])
        if element != Type.BOOL:
            total = sum(v)
            assert same(total, sum(expected["list"])) or (math.isnan(total) and math.isnan(sum(expected["list"])))


@pytest.mark.parametrize("store", ["objects", "bulk", "packed", "read"])
def test_index_errors_are_those_of_the_element_path(store):
    v = stores(Type.DOUBLE, [1.5, 2.5])[store]
    cases = [
        (lambda: v[2], IndexError, ":ContainerErrors:-2:Index 2 is out of range [Oktra::ValueVector::at]."),
        (lambda: v[-3], IndexError, "vector index out of range"),
        (lambda: v.at(2), IndexError, ":ContainerErrors:-2:Index 2 is out of range [Oktra::ValueVector::at]."),
        (lambda: v.at(-1), IndexError, "Vector index out of range"),
        (lambda: v[1 << 70], IndexError, "cannot fit 'int' into an index-sized integer"),
        (lambda: v["0"], TypeError, "sequence index must be integer, not 'str'"),
    ]
    for call, error, text in cases:
        with pytest.raises(error) as caught:
            call()
        assert str(caught.value).endswith(text), (store, text, str(caught.value))
    empty = ValueVector(TypeVector(Type.DOUBLE), [], pack_sized=store == "packed")
    with pytest.raises(IndexError, match=r"container is empty \[Oktra::ValueVector::at\]"):
        empty[0]
    with pytest.raises(StopIteration):
        next(iter(empty))


@pytest.mark.parametrize("store", ["objects", "bulk", "packed", "read"])
def test_iterators_see_changes_as_the_element_path_does(store):
    def fresh():
        return stores(Type.INT64, [1, 2, 3, 4])[store]

    # a change of size stops the walk, even after its end
    for change in (lambda v: v.append(5), lambda v: v.pop(), lambda v: v.clear(), lambda v: v.resize(9)):
        v = fresh()
        it = iter(v)
        assert next(it) == 1
        change(v)
        with pytest.raises(RuntimeError, match="size changed during iteration"):
            next(it)
    v = fresh()
    it = iter(v)
    assert list(it) == [1, 2, 3, 4]
    v.append(5)
    with pytest.raises(RuntimeError, match="size changed during iteration"):
        next(it)
    # a change in place is seen, also after the store moved its elements elsewhere
    v = fresh()
    it = iter(v)
    assert next(it) == 1
    v[1] = 20
    v.reserve(1 << 12)
    assert next(it) == 20
    v.exchange(2, 3)
    v.shrink_to_fit()
    assert list(it) == [4, 3]
    with pytest.raises(StopIteration):
        next(it)


def test_a_nan_kept_as_its_object_among_inline_numbers_reads_with_its_bits():
    words = [0x3FF0000000000000, 0x7FF0000000000001, 0xFFF8000000000123, 0x8000000000000000]
    source = array.array("d", struct.pack("<4Q", *words))
    for packed in (False, True):
        v = ValueVector(TypeVector(Type.DOUBLE), source, pack_sized=packed)
        for got in (list(v), [v[i] for i in range(4)], [v.at(i) for i in range(4)]):
            assert [struct.unpack("<Q", struct.pack("<d", x))[0] for x in got] == words, packed


ORDERED_KINDS = KINDS + [(Type.STRING, ["", "a", "é", "key", "日本語", "a\x00b"])]


@pytest.mark.parametrize("element, items", ORDERED_KINDS, ids=[str(kind[0]) for kind in ORDERED_KINDS])
def test_sets_and_maps_read_the_objects_their_wrappers_give(element, items):
    """The iterators make a number's or str's object directly: the same objects as the wrappers'."""
    from pyoktra import TypeMap, TypeSet, ValueMap, ValueSet
    s = ValueSet(TypeSet(element), items)
    maps = [ValueMap(TypeMap(element, element), {k: k for k in items}),
            ValueMap(TypeMap(Type.STRING, element), {str(i): k for i, k in enumerate(items)})]

    def agree(got, wrappers):
        expected = [w.encoded() for w in wrappers]
        assert len(got) == len(expected) and all(same(a, b) for a, b in zip(got, expected)), (got, expected)

    agree(list(s), iter(s.at(i, encoded=False) for i in range(len(s))))
    for m in maps:
        agree(list(m), m.keys(encoded=False))
        agree(list(m.keys()), m.keys(encoded=False))
        agree(list(m.values()), m.values(encoded=False))
        items_read = list(m.items())
        agree([k for k, _ in items_read], m.keys(encoded=False))
        agree([v for _, v in items_read], m.values(encoded=False))
        assert all(type(item) is tuple and len(item) == 2 for item in items_read)
        # a pair of a number's or str's objects can make no cycle: the collector never sees it
        assert not any(gc.is_tracked(item) for item in items_read)
