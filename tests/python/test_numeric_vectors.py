"""Numeric vectors taken in bulk from lists, tuples and buffers: the same values, stores and
errors as element by element."""

import array
import math

import pytest

import pyoktra
from pyoktra import OktraError, Type, TypeVector, ValueVector

# (element type, array typecode, numbers inside the kind's range, a number outside it or None)
KINDS = [
    (Type.INT8, "b", [-128, 0, 127], 128),
    (Type.UINT8, "B", [0, 1, 255], -1),
    (Type.INT16, "h", [-32768, 5, 32767], 1 << 15),
    (Type.UINT16, "H", [0, 7, 65535], 1 << 16),
    (Type.INT32, "i", [-(1 << 31), 9, (1 << 31) - 1], 1 << 31),
    (Type.UINT32, "I", [0, 11, (1 << 32) - 1], 1 << 32),
    (Type.INT64, "q", [-(1 << 63), 13, (1 << 63) - 1], 1 << 63),
    (Type.UINT64, "Q", [0, 15, (1 << 64) - 1], 1 << 64),
    (Type.FLOAT, "f", [-1.5, 0.0, 3.25], 1e300),
    (Type.DOUBLE, "d", [-1.5, 0.0, 1e300], None),
]
IDS = [str(kind[0]) for kind in KINDS]


def one_by_one(element, numbers, packed):
    """The element path: a list of wrappers is decoded element by element."""
    v = ValueVector(TypeVector(element), [], pack_sized=packed)
    for n in numbers:
        v.append(n)
    return v


def error_text(call):
    with pytest.raises(OktraError) as caught:
        call()
    return str(caught.value).rsplit(":", 1)[1]


@pytest.mark.parametrize("element, code, numbers, outside", KINDS, ids=IDS)
@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
def test_sources_give_the_element_path_values(element, code, numbers, outside, packed):
    t = TypeVector(element)
    expected = one_by_one(element, numbers, packed)
    buffer = array.array(code, numbers)
    sources = [numbers, tuple(numbers), buffer, memoryview(buffer)]
    if code in "bB":
        sources.append(bytes(buffer) if code == "B" else None)
    for source in filter(lambda s: s is not None, sources):
        v = ValueVector(t, source, pack_sized=packed)
        assert v.is_pack_sized() is packed, type(source)
        assert v == expected and list(v) == list(expected), type(source)
        assert pyoktra.Value.hexdigest(v) == pyoktra.Value.hexdigest(expected)
    if element != Type.FLOAT:
        assert list(ValueVector(t, numbers, pack_sized=packed)) == numbers


@pytest.mark.parametrize("element, code, numbers, outside", KINDS, ids=IDS)
def test_errors_name_the_element_whatever_the_source(element, code, numbers, outside):
    t = TypeVector(element)
    keyword = "" if element == Type.UINT8 else f".{element}"  # uint8 names no component
    wrong = numbers[:2] + ["x"] + numbers[2:]
    expected_type = "float" if element in (Type.FLOAT, Type.DOUBLE) else "long"
    for source in (wrong, tuple(wrong)):
        assert error_text(lambda: pyoktra.Value.create(t, source)) == (
            f"expected type '{expected_type}', got 'str' while decoding 'create.vector.at(2){keyword}'.")
    if outside is not None:
        text = error_text(lambda: pyoktra.Value.create(t, numbers + [outside]))
        assert "while decoding 'create.vector.at(3)" in text


def test_a_float_buffer_holding_an_infinity_fails_as_its_items_do():
    t = TypeVector(Type.FLOAT)
    expected = "value is not in the range of 'float' while decoding 'create.vector.at(1).float'."
    for source in ([1.0, math.inf], array.array("f", [1.0, math.inf])):
        assert error_text(lambda: pyoktra.Value.create(t, source)) == expected
    assert math.isnan(list(pyoktra.Value.create(t, array.array("f", [math.nan])))[0])


def test_items_other_than_exact_numbers_take_the_element_path():
    t = TypeVector(Type.INT64)
    # bool is an int for the integer kinds; a wrapper is its value; mixed lists keep their order
    v = pyoktra.Value.create(t, [1, True, pyoktra.ValueInt64(7), 2])
    assert list(v) == [1, 1, 7, 2]
    assert list(pyoktra.Value.create(TypeVector(Type.DOUBLE), [1, 2.5, 1 << 70])) == [1.0, 2.5, float(1 << 70)]
    # a buffer of another item type or size is read item by item
    assert list(pyoktra.Value.create(t, array.array("i", [1, 2]))) == [1, 2]
    assert list(pyoktra.Value.create(TypeVector(Type.DOUBLE), array.array("f", [0.5]))) == [0.5]
    with pytest.raises(OktraError, match="got 'float'"):
        pyoktra.Value.create(t, array.array("d", [1.0]))


def test_ints_around_the_interpreters_digit_sizes_read_as_the_element_path():
    # an int is read from its own digits up to two of them (below 2 ** 60): both sides of each
    # size, in vectors, tuple members and the kinds' range checks
    edges = [0, 1, -1, (1 << 30) - 1, 1 << 30, -(1 << 30), (1 << 60) - 1, 1 << 60, -(1 << 60) + 1, -(1 << 60),
             1 << 62, -(1 << 63), (1 << 63) - 1]
    for element, low, high in [(Type.INT64, -(1 << 63), (1 << 63) - 1), (Type.UINT64, 0, (1 << 64) - 1),
                               (Type.INT32, -(1 << 31), (1 << 31) - 1), (Type.UINT32, 0, (1 << 32) - 1)]:
        inside = [n for n in edges if low <= n <= high]
        outside = [n for n in edges if not low <= n <= high]
        vector = pyoktra.Value.create(TypeVector(element), inside)
        assert list(vector) == inside and vector == one_by_one(element, inside, False), element
        member = pyoktra.TypeTuple([element, element])
        for n in inside:
            assert list(pyoktra.Value.create(member, (n, 7))) == [n, 7], (element, n)
        for n in outside:
            with pytest.raises(OktraError, match="while decoding"):
                pyoktra.Value.create(TypeVector(element), [n])
            with pytest.raises(OktraError, match="while decoding"):
                pyoktra.Value.create(member, (n, 7))


def test_non_contiguous_and_multidimensional_buffers_are_read_item_by_item():
    base = array.array("d", [float(i) for i in range(6)])
    strided = memoryview(base)[::2]
    assert list(pyoktra.Value.create(TypeVector(Type.DOUBLE), strided)) == [0.0, 2.0, 4.0]
    grid = memoryview(base).cast("B").cast("d", [2, 3])
    with pytest.raises((OktraError, NotImplementedError, TypeError)):
        pyoktra.Value.create(TypeVector(Type.DOUBLE), grid)


@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
def test_a_packed_vector_reads_and_writes_numbers(packed):
    v = ValueVector(TypeVector(Type.INT16), array.array("h", [1, 2, 3]), pack_sized=packed)
    v[1] = -5
    v.append(9)
    v.insert(0, 4)
    assert list(v) == [4, 1, -5, 3, 9]
    assert v.index(-5) == 2 and v.pop(0) == 4
    with pytest.raises(OktraError):
        v.append(1 << 20)
    assert list(v) == [1, -5, 3, 9]


@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
def test_long_sources_cross_the_bulk_blocks_alike(packed):
    t = TypeVector(Type.DOUBLE)
    numbers = [i * 0.5 - 1000.0 for i in range(9000)]
    buffer = array.array("d", numbers)
    expected = one_by_one(Type.DOUBLE, numbers, packed)
    for source in (numbers, buffer, memoryview(buffer), memoryview(buffer).cast("B").cast("d")):
        v = ValueVector(t, source, pack_sized=packed)
        assert v == expected and list(v) == numbers, type(source)
    # the bulk prefix stops at the first item it cannot take; the path names that item
    wrong = numbers[:5000] + ["x"] + numbers[5000:]
    assert error_text(lambda: pyoktra.Value.create(t, wrong)) == (
        "expected type 'float', got 'str' while decoding 'create.vector.at(5000).double'.")


def test_nan_payloads_from_a_buffer_keep_their_bits():
    import struct
    words = [0x7FF0000000000001, 0xFFF8000000000123, 0x8000000000000000]
    raw = struct.pack("<3Q", *words)
    source = memoryview(bytearray(raw)).cast("d")
    for packed in (False, True):
        v = ValueVector(TypeVector(Type.DOUBLE), source, pack_sized=packed)
        assert [struct.unpack("<Q", struct.pack("<d", x))[0] for x in v] == words
