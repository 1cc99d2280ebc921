"""Sets and maps built from Python objects: numbers and strs are read natively and stored in
batches, sorted once. The result, which of equal elements or keys is kept, and every error
(text and decoding path) must be those of adding the elements one by one."""

import math
import random
import re
import struct
from collections import OrderedDict

import pytest

from pyoktra import OktraError, Type, TypeMap, TypeSet, TypeTuple, TypeVector, Value, ValueInt64, ValueMap, ValueSet


def nan_with_payload(payload):
    return struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000000 | payload))[0]


def payload_of(number):
    return struct.unpack("<Q", struct.pack("<d", number))[0] & 0xFFFFFFFFFFFF


def error_text(error):
    return re.sub(r"^\[pid\(\d+\)@[^\]]*\]:", "", str(error))


# Larger than a batch, so that batches meet the set or map already holding elements.
@pytest.mark.parametrize("count", [0, 1, 4095, 4096, 4097, 20000])
@pytest.mark.parametrize("order", ["ascending", "descending", "shuffled"])
def test_sets_of_numbers_and_strs_hold_what_adding_each_holds(count, order):
    numbers = list(range(0, 3 * count, 3)) + list(range(0, 3 * count, 6))  # duplicates too
    if order == "descending":
        numbers.reverse()
    elif order == "shuffled":
        random.Random(count).shuffle(numbers)
    s = ValueSet(TypeSet(Type.INT64), numbers)
    assert list(s) == sorted(set(numbers))
    texts = [f"t{n:07d}" for n in numbers]
    t = ValueSet(TypeSet(Type.STRING), texts)
    assert list(t) == sorted(set(texts))
    one_by_one = ValueSet(TypeSet(Type.STRING))
    for text in texts:
        one_by_one.add(text)
    assert t == one_by_one


@pytest.mark.parametrize("count", [1, 5000, 20000])
def test_maps_hold_what_setting_each_holds(count):
    table = {f"k{(i * 7919) % count:06d}": i for i in range(count)}
    m = ValueMap(TypeMap(Type.STRING, Type.INT64), table)
    assert list(m.items()) == sorted(table.items())
    one_by_one = ValueMap(TypeMap(Type.STRING, Type.INT64))
    for key, value in table.items():
        one_by_one[key] = value
    assert m == one_by_one
    # A mapping that is not an exact dict goes through its items.
    assert ValueMap(TypeMap(Type.STRING, Type.INT64), OrderedDict(reversed(list(table.items())))) == m


def test_the_first_of_equal_elements_is_kept():
    # NaNs of different payloads are one element, and so are 0.0 and -0.0: the first stays,
    # also when the equal ones are far apart and out of order.
    first, second = nan_with_payload(1), nan_with_payload(2)
    filler = [float(n) for n in range(10000)]
    elements = [first] + filler[::-1] + [second, -0.0, 0.0]
    s = ValueSet(TypeSet(Type.DOUBLE), elements)
    assert len(s) == len(filler) + 1
    assert payload_of(list(s)[-1]) == 1
    assert math.copysign(1.0, list(s)[0]) == 1.0  # 0.0 came first, in filler
    s = ValueSet(TypeSet(Type.DOUBLE), [-0.0] + filler[1:] + [0.0])
    assert math.copysign(1.0, list(s)[0]) == -1.0


def test_of_equal_keys_the_first_key_stays_with_the_last_value():
    # Distinct NaN objects are distinct dict keys but one map key.
    keys = [nan_with_payload(p) for p in (5, 6, 7)]
    table = {keys[0]: 1, 2.0: 2, keys[1]: 3, 1.0: 4, keys[2]: 5}
    m = ValueMap(TypeMap(Type.DOUBLE, Type.INT64), table)
    assert len(m) == 3
    key, value = list(m.items())[-1]
    assert payload_of(key) == 5 and value == 5
    assert list(m.items())[:2] == [(1.0, 4), (2.0, 2)]


def test_wrappers_and_other_objects_among_native_elements():
    # A wrapper, a bool and a subclass of int take the decoder's path between native runs.
    class Number(int):
        pass

    elements = list(range(5000)) + [ValueInt64(7000), True, Number(6000)] + list(range(4990, 9000))
    s = ValueSet(TypeSet(Type.INT64), elements)
    assert list(s) == list(range(9000))
    pairs = ValueSet(TypeSet(TypeTuple([Type.INT64, Type.STRING])), [(2, "b"), (1, "a"), (2, "b")])
    assert [tuple(p) for p in pairs] == [(1, "a"), (2, "b")]
    # Texts keep every byte.
    assert list(ValueSet(TypeSet(Type.STRING), ["b\x00", "b", "é", "a"])) == ["a", "b", "b\x00", "é"]


P = "P_Oktra:P_OktraDecoderErrors:"


@pytest.mark.parametrize(
    "make, error, text",
    [
        (lambda: ValueSet(TypeSet(Type.INT64), list(range(5000)) + ["x"] + list(range(10))), OktraError,
         P + "0:expected type 'long', got 'str' while decoding 'P_Oktra_ValueSet.tp_new.set.at(5000).int64'."),
        (lambda: ValueSet(TypeSet(Type.INT8), [1, 2, 300]), OktraError,
         P + "11:value is not in the range of 'int8' while decoding 'P_Oktra_ValueSet.tp_new.set.at(2).int8'."),
        (lambda: ValueSet(TypeSet(Type.FLOAT), [1.0, 1e39]), OktraError,
         P + "11:value is not in the range of 'float' while decoding 'P_Oktra_ValueSet.tp_new.set.at(1).float'."),
        (lambda: ValueSet(TypeSet(Type.INT64), [1, 2**64]), OktraError,
         P + "10:Python As LongLong failed while decoding 'P_Oktra_ValueSet.tp_new.set.at(1).int64'."),
        (lambda: ValueSet(TypeSet(Type.UINT8), [1, -1]), OktraError,
         P + "10:Python As UnsignedLongLong failed while decoding 'P_Oktra_ValueSet.tp_new.set.at(1)'."),
        (lambda: ValueSet(TypeSet(Type.STRING), ["a", 3]), OktraError,
         P + "0:expected type 'str', got 'int' while decoding 'P_Oktra_ValueSet.tp_new.set.at(1).string'."),
        (lambda: ValueSet(TypeSet(Type.STRING), ["a", "\ud800"]), UnicodeEncodeError,
         "'utf-8' codec can't encode character '\\ud800' in position 0: surrogates not allowed"),
        (lambda: ValueMap(TypeMap(Type.STRING, Type.INT64), {"a": 1, "b": "x"}), OktraError,
         P + "0:expected type 'long', got 'str' while decoding 'P_Oktra_ValueMap.tp_new.map.at(1).value.int64'."),
        (lambda: ValueMap(TypeMap(Type.STRING, Type.INT64), {f"k{i}": i for i in range(6000)} | {2: 3}), OktraError,
         P + "0:expected type 'str', got 'int' while decoding 'P_Oktra_ValueMap.tp_new.map.at(6000).key.string'."),
        (lambda: ValueMap(TypeMap(Type.INT8, Type.STRING), {1: "a", 300: "b"}), OktraError,
         P + "11:value is not in the range of 'int8' while decoding 'P_Oktra_ValueMap.tp_new.map.at(1).key.int8'."),
        (lambda: ValueMap(TypeMap(Type.INT8, TypeVector(Type.INT8)), OrderedDict([(1, [1]), (2, [2, 500])])),
         OktraError,
         P + "11:value is not in the range of 'int8' while decoding "
         "'P_Oktra_ValueMap.tp_new.map.at(1).value.vector.at(1).int8'."),
    ],
)
def test_errors_name_the_element_as_adding_each_did(make, error, text):
    with pytest.raises(error) as raised:
        make()
    assert error_text(raised.value) == text


def exactly(elements):
    """The elements with every bit of a float (NaN payload, sign of zero) told apart."""
    return [(type(e), struct.pack("<d", e) if isinstance(e, float) else e) for e in elements]


# (element type, elements out of order, with equal ones of other bits and the edges of the kind)
ADDED_ONE_BY_ONE = [
    (Type.INT8, [0, -128, 127, -1, 127, 0]),
    (Type.UINT8, [255, 0, 1, 255]),
    (Type.INT32, [(1 << 31) - 1, -(1 << 31), 7, 7]),
    (Type.UINT32, [(1 << 32) - 1, 0, 1 << 31]),
    (Type.INT64, [1 << 40, -(1 << 63), (1 << 63) - 1, 0, -4, 0, 1 << 40]),
    (Type.UINT64, [(1 << 64) - 1, 0, 1 << 63, 0]),
    (Type.FLOAT, [1.5, -0.0, 0.0, 1e-45, -1.5, 3.4e38, nan_with_payload(3), math.nan, 2]),
    (Type.DOUBLE, [0.1, -0.0, 0.0, nan_with_payload(1), math.inf, nan_with_payload(2), -math.inf, 5e-324, 3]),
    (Type.STRING, ["b", "a", "b\x00", "\u00e9", "", "a", "\U0001f600"]),
]


@pytest.mark.parametrize("element, elements", ADDED_ONE_BY_ONE, ids=[str(kind[0]) for kind in ADDED_ONE_BY_ONE])
def test_adding_a_number_or_str_holds_what_adding_its_value_holds(element, elements):
    # add reads a number or str natively and makes its value only when it is absent; a wrapper
    # takes the decoder's path. Each step must leave the same elements, the first of equal ones
    # kept, into a set that fills more than one node of its tree.
    count = 100 if element in (Type.INT8, Type.UINT8) else 3000
    filler = [Value.create(element, f"f{n:05d}" if element == Type.STRING else n + 3) for n in range(count)]
    natively, as_values = ValueSet(TypeSet(element), filler), ValueSet(TypeSet(element), filler)
    for e in elements + elements[::-1]:
        natively.add(e)
        as_values.add(Value.create(element, e))
        assert exactly(natively) == exactly(as_values)
    assert hash(natively) == hash(as_values)  # a NaN equals only its own object: no == here
    assert Value.encode(natively) == Value.encode(as_values)
    assert [natively.index(e) for e in elements] == [as_values.index(e) for e in elements]


class Number(int):
    pass


@pytest.mark.parametrize(
    "element, declined",
    [(Type.INT8, 300), (Type.UINT8, -1), (Type.INT64, 2**64), (Type.UINT64, -1), (Type.FLOAT, 1e39), (Type.FLOAT, -math.inf),
     (Type.INT64, "x"), (Type.INT64, 2.0), (Type.STRING, 3), (Type.STRING, "\ud800"), (Type.DOUBLE, "1.0")],
)
def test_an_element_add_does_not_read_natively_raises_the_decoders_error(element, declined):
    s = ValueSet(TypeSet(element))
    with pytest.raises(Exception) as added:
        s.add(declined)
    with pytest.raises(type(added.value)) as discarded:
        s.discard(declined)
    assert error_text(added.value) == error_text(discarded.value)
    assert len(s) == 0


@pytest.mark.parametrize("declined, held", [(True, 1), (Number(5), 5)])
def test_a_bool_or_an_int_subclass_is_added_as_the_decoder_reads_it(declined, held):
    s = ValueSet(TypeSet(Type.INT64), [1, 2])
    s.add(declined)
    s.add(held)
    assert list(s) == sorted({1, 2, held})
