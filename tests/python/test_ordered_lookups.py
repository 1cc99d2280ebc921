"""Sets and maps of numbers and strs, searched by images of their keys, by a flat index after
many lookups, and added to one element at a time: the elements kept (the first of equal ones),
their order, every answer and every error are those of the values' own order."""

import random
import struct

import pytest

from pyoktra import OktraError, Type, TypeMap, TypeSet, ValueMap, ValueSet


def nan(payload):
    return struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000000 | payload))[0]


def bits(number):
    return struct.pack("<d", number) if isinstance(number, float) else number


# (element type, numbers with duplicates and numbers equal in the order but not in their bits,
#  a number outside the kind, an object of another kind)
KINDS = [
    (Type.INT8, [-128, 127, 0, -1, 5, 5, 127], 128, "x"),
    (Type.UINT16, [0, 65535, 7, 7, 300], -1, 1.5),
    (Type.INT32, [-(1 << 31), (1 << 31) - 1, 0, 9, 9], 1 << 31, None),
    (Type.INT64, [-(1 << 63), (1 << 63) - 1, -1, 0, 1, 1 << 40, (1 << 40) + 1, 1 << 40], 1 << 63, "1"),
    (Type.UINT64, [0, (1 << 64) - 1, 1 << 63, (1 << 63) - 1, 1 << 63], -1, "1"),
    (Type.FLOAT, [1.5, -0.0, 0.0, nan(1), nan(2), -3.4e38, 3.4e38, 3.25, 1.5], 1e300, "x"),
    (Type.DOUBLE, [0.0, -0.0, nan(3), nan(4), -5e-324, 5e-324, float("inf"), float("-inf"), 0.1, 0.1], "x", b"1"),
    (Type.BOOL, [True, False, True, False], "x", 2.5),
    (Type.STRING, ["b", "a", "", "a\0", "b", "é", "a"], 1, None),
]
IDS = [str(kind[0]) for kind in KINDS]


def error_of(call):
    try:
        call()
    except (OktraError, TypeError, ValueError, OverflowError, KeyError) as error:
        return type(error), str(error).split(":", 1)[-1]
    return None


@pytest.mark.parametrize("element, numbers, outside, other", KINDS, ids=IDS)
@pytest.mark.parametrize("seed", [1, 2, 3])
def test_adding_one_by_one_keeps_what_a_build_keeps(element, numbers, outside, other, seed):
    t = TypeSet(element)
    many = numbers * 40 + list(range(200)) if element not in (Type.BOOL, Type.STRING) else numbers * 40
    if element == Type.INT8:
        many = [n for n in many if -128 <= n <= 127]
    random.Random(seed).shuffle(many)
    added = ValueSet(t)
    for n in many:
        added.add(n)
    built = ValueSet(t, many)
    kept = [bits(x) for x in built]
    assert [bits(x) for x in added] == kept  # a set holding a NaN is not equal to itself
    assert len(added) == len(built)
    # every held element is found, before and after the flat index is built (many lookups)
    for _ in range(3):
        for n in many:
            assert n in added and added.index(n) == built.index(n), n
    # errors of a number outside the kind or an object of another kind are unchanged
    for wrong in (outside, other):
        if wrong is None:
            continue
        assert error_of(lambda: added.add(wrong)) == error_of(lambda: ValueSet(t).add(wrong))
        assert error_of(lambda: added.add(wrong)) is not None
    assert [bits(x) for x in added] == kept  # a refused add changes nothing


@pytest.mark.parametrize("element, numbers, outside, other", KINDS[:-2], ids=IDS[:-2])
def test_maps_of_numbers_find_set_and_remove_as_their_order_says(element, numbers, outside, other):
    t = TypeMap(element, Type.INT32)
    classes = ValueSet(TypeSet(element), numbers)  # one element per key of the order
    m = ValueMap(t)
    last = {}
    for i, n in enumerate(numbers * 3):
        m[n] = i
        last[classes.index(n)] = i
    assert len(m) == len(classes)
    assert [bits(k) for k in m] == [bits(k) for k in classes]  # the first key of equal ones stays
    for _ in range(3):  # through the tree, then the flat index
        for n in numbers:
            assert n in m and m[n] == last[classes.index(n)], n
    first = numbers[0]
    del m[first]
    assert first not in m and len(m) == len(classes) - 1
    assert error_of(lambda: m[first]) == error_of(lambda: ValueMap(t)[first])
    assert error_of(lambda: m.set(outside, 1)) == error_of(lambda: ValueMap(t).set(outside, 1))
