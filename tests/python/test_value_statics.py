"""The statics of Value and Type: typed and untyped decoding, plain data, codecs, JSON and Bson."""

import json
import os
import re
import sys

import pytest
from hypothesis import given, settings, strategies as st

import pyoktra
from pyoktra import (Codec, Definitions, NameSpace, OktraError, Type, TypeEnumerationDescriptor, TypeKey, TypeMap,
                     TypeMat, TypeOptional, TypeSet, TypeStructureDescriptor, TypeTuple, TypeVariant, TypeVec,
                     TypeVector, TypeXArray, Value, ValueBlob, ValueDouble, ValueInt32, ValueInt64, ValueMap, ValueMat,
                     ValueUUId, ValueVector)

T = Type
GEO = NameSpace(ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo")
NIL = "00000000-0000-0000-0000-000000000000"
CODECS = [Codec.STREAM_BINARY, Codec.STREAM_TOKEN_BINARY, Codec.STREAM_RAW]


class Model:
    """One registry holding a concept family, a club, an enumeration and three structures."""

    def __init__(self):
        d = self.definitions = Definitions()
        self.thing = d.create_concept(GEO, "Thing")
        self.user = d.create_concept(GEO, "User", parent=self.thing)
        self.other = d.create_concept(GEO, "Other")
        self.players = d.create_club(GEO, "Players")
        d.create_membership(self.players, self.user)
        e = TypeEnumerationDescriptor("Color")
        e.add_case("Red")
        e.add_case("Green")
        self.color = d.create_enumeration(GEO, e)
        s = TypeStructureDescriptor("Point")
        s.add_field("x", ValueInt32(1))
        s.add_field("tags", TypeVector(T.STRING))
        s.add_field("color", self.color)
        self.point = d.create_structure(GEO, s)
        r = TypeStructureDescriptor("Record")
        r.add_field("i", ValueInt64(0))
        r.add_field("s", T.STRING)
        r.add_field("d", T.DOUBLE)
        r.add_field("v", TypeVector(T.STRING))
        r.add_field("m", TypeMap(T.STRING, T.INT32))
        r.add_field("b", T.BLOB)
        r.add_field("big", T.UINT64)
        self.record = d.create_structure(GEO, r)
        t = TypeStructureDescriptor("Tally")
        t.add_field("seen", TypeSet(T.ANY))
        t.add_field("counts", TypeMap(TypeVariant([T.BOOL, T.INT64, T.DOUBLE]), T.INT32))
        self.tally = d.create_structure(GEO, t)
        self.view = d.const()


@pytest.fixture(scope="module")
def model():
    return Model.shared


Model.shared = Model()


# ---- typed decoding ------------------------------------------------------------------------

@pytest.mark.parametrize("type_, initial, end", [
    (TypeVec(T.INT32, 3), [1, 2],
     ":P_Oktra:P_OktraDecoderErrors:1:expected seq of size 3, got 2 while decoding 'create.vec'."),
    (TypeVector(T.INT16), [1, 2, "x"],
     ":0:expected type 'long', got 'str' while decoding 'create.vector.at(2).int16'."),
    (TypeVector(T.INT32), {}, ":0:expected type 'seq type', got 'dict' while decoding 'create.vector'."),
    (TypeMap(T.STRING, T.INT64), [("a", 1)], ":0:expected type 'dict', got 'list' while decoding 'create.map'."),
])
def test_create_errors_name_the_path(type_, initial, end):
    with pytest.raises(OktraError) as excinfo:
        Value.create(type_, initial)
    assert str(excinfo.value).endswith(end)


class Text(str):
    pass


# Keys found by identity, by text, through a str subclass, or refused: the path names the same
# place whichever way the field was found.
@pytest.mark.parametrize("initial, end", [
    ({"i": 1, "s": "x", "v": [], "d": 1.5, "big": -1},
     ":10:Python As UnsignedLongLong failed while decoding 'create.struct('geo::Record').big.uint64'."),
    ({"big": 1, "v": ["a", 2]},
     ":0:expected type 'str', got 'int' while decoding 'create.struct('geo::Record').v.vector.at(1).string'."),
    ({"".join(["b", "ig"]): "no"},
     ":0:expected type 'long', got 'str' while decoding 'create.struct('geo::Record').big.uint64'."),
    ({Text("s"): 5}, ":0:expected type 'str', got 'int' while decoding 'create.struct('geo::Record').s.string'."),
    ({"i": 1, 3: 4}, ":0:expected type 'str', got 'int' while decoding 'create.struct('geo::Record').at(1)'."),
    ({"i": 1, "nope": 2},
     ":23:expected field 'nope' for structure 'geo::Record' while decoding 'create.struct('geo::Record')'."),
    ({"\u00e9": 1},
     ":23:expected field '\u00e9' for structure 'geo::Record' while decoding 'create.struct('geo::Record')'."),
])
def test_create_structure_errors_name_the_field(model, initial, end):
    with pytest.raises(OktraError) as excinfo:
        Value.create(model.record, initial)
    assert str(excinfo.value).endswith(end)


def test_create_structure_finds_fields_by_any_key_of_their_text(model):
    built = {"".join(["b", "ig"]): 3, Text("s"): "t", "i": 5}
    plain = Value.dumps(Value.create(model.record, built))
    assert plain == Value.dumps(Value.create(model.record, {"big": 3, "s": "t", "i": 5}))
    assert (plain["big"], plain["s"], plain["i"], plain["v"]) == (3, "t", 5, [])
    assert list(plain) == ["i", "s", "d", "v", "m", "b", "big"]  # field order, whatever the input order


def test_create_survives_keys_that_change_their_dict(model):
    # Keys whose comparison or hash empties the dict being converted, keys of subclasses with
    # their own text: the conversion works on what it took from the dict at the start.
    import gc

    class Emptying(str):
        def __hash__(self):
            return str.__hash__(self)

        def __eq__(self, other):
            given.clear()
            gc.collect()
            return str.__eq__(self, other)

    given = {"i": 1, Emptying("s"): "x", "d": 2.5, Emptying("big"): 7}
    plain = Value.dumps(Value.create(model.record, given))
    assert (plain["i"], plain["s"], plain["d"], plain["big"]) == (1, "x", 2.5, 7)

    class Shown(str):
        def __str__(self):
            return "other"

    m = Value.dumps(Value.create(TypeMap(T.STRING, T.STRING), {Shown("a"): Shown("b"), "c": "d"}))
    assert m == {"a": "b", "c": "d"}


def test_variant_takes_the_first_alternative_that_fits():
    variant = TypeVariant([T.DOUBLE, T.INT64])
    assert Value.create(variant, 7).unwrap(encoded=False).type() == T.INT64
    assert Value.create(variant, 7.5).unwrap(encoded=False).type() == T.DOUBLE
    assert Value.loads(7, variant, Model.shared.view).unwrap(encoded=False).type() == T.DOUBLE  # the first in order


class Raising:
    """A sequence whose protocol raises what it is given."""

    def __init__(self, error):
        self.error = error

    def __len__(self):
        raise self.error

    def __getitem__(self, index):
        raise self.error


@pytest.mark.parametrize("error", [KeyboardInterrupt, MemoryError, ZeroDivisionError("user code")])
def test_variant_search_lets_non_conversion_errors_through(model, error):
    variant = TypeVariant([TypeVector(T.INT32), T.STRING])
    expected = error if isinstance(error, type) else type(error)
    with pytest.raises(expected):
        Value.create(variant, Raising(error))
    with pytest.raises(expected):
        Value.loads(Raising(error), variant, model.view)


def test_failed_variant_attempts_leave_nothing_pending(model):
    variant = TypeVariant([T.INT32, TypeVector(T.INT8), T.STRING])
    # 300 fails int32 (a range error) and vector (not a sequence) before string refuses it too.
    with pytest.raises(OktraError, match="expected type 'int32|vector<int8>|string', got 'float'"):
        Value.loads(1.5, variant, model.view)
    assert Value.loads([1, 2], variant, model.view).unwrap() == [1, 2]
    assert Value.loads("a", variant, model.view).unwrap() == "a"
    assert Value.create(variant, [3]).unwrap() == [3]


# ---- untyped decoding ----------------------------------------------------------------------

@pytest.mark.parametrize("obj, type_", [
    ([1, "a"], TypeVector(TypeVariant([T.INT64, T.STRING]))),
    ([1, 2], TypeVector(T.INT64)),
    ([], TypeVector(T.ANY)),
    ({}, TypeMap(T.STRING, T.ANY)),
    (set(), TypeSet(T.INT64)),
    ((1, 2.0), TypeTuple([T.INT64, T.DOUBLE])),
    (True, T.BOOL),
    (None, T.VOID),
    (b"ab", T.BLOB),
    ({"a": [1.5]}, TypeMap(T.STRING, TypeVector(T.DOUBLE))),
])
def test_deduce(obj, type_):
    assert Value.deduce(obj).type() == type_


def test_deduce_refuses_other_classes():
    with pytest.raises(OktraError) as excinfo:
        Value.deduce(frozenset())
    assert str(excinfo.value).endswith(
        ":P_Oktra:P_OktraDecoderErrors:23:unhandled Python type 'frozenset' while decoding ''.")
    value = ValueInt32(4)
    assert Value.deduce(value) == value


def nested(depth):
    inner = []
    for _ in range(depth):
        inner = [inner]
    return inner


def self_holding():
    items = []
    items.append(items)
    mapping = {}
    mapping["a"] = mapping
    return [items, mapping, (items,)]


@pytest.mark.parametrize("obj", self_holding() + [nested(100_000)])
def test_recursive_input_raises_recursion_error(model, obj):
    with pytest.raises(RecursionError):
        Value.deduce(obj)
    with pytest.raises(RecursionError):
        Value.loads(obj, T.ANY, model.view)
    with pytest.raises(RecursionError):
        Value.create(TypeVector(T.ANY), obj if isinstance(obj, list) else [obj])
    assert Value.deduce([[1]]).type() == TypeVector(TypeVector(T.INT64))


# ---- adversarial objects -------------------------------------------------------------------

class LenRaises(list):
    def __len__(self):
        raise ValueError("len")


class Shrinking(list):
    def __getitem__(self, index):
        self.clear()
        return 1


class ItemsRaise(dict):
    def items(self):
        raise RuntimeError("items")


class ShortSequence:
    def __len__(self):
        return 3

    def __getitem__(self, index):
        if index >= 1:
            raise IndexError(index)
        return 1


class Int(int):
    pass


class Str(str):
    pass


@pytest.mark.parametrize("obj, type_, error", [
    (LenRaises([1]), TypeVector(T.INT32), ValueError),
    (ItemsRaise(a=1), TypeMap(T.STRING, T.INT32), RuntimeError),
    (ShortSequence(), TypeVec(T.INT32, 3), (OktraError, IndexError)),
    (memoryview(bytes(range(10)))[::2], T.BLOB, OktraError),
    ("\ud800", T.STRING, UnicodeEncodeError),
    ({"a": "\ud800"}, TypeMap(T.STRING, T.STRING), UnicodeEncodeError),
    ([("a", 1, 2)], TypeMap(T.STRING, T.INT32), OktraError),
    ([("a",)], TypeMap(T.STRING, T.INT32), OktraError),
    ((("a", 1),), TypeMap(T.STRING, T.INT32), OktraError),
])
def test_adversarial_objects_raise_and_the_decoder_goes_on(model, obj, type_, error):
    with pytest.raises(error):
        Value.loads(obj, type_, model.view)
    with pytest.raises(error):
        Value.create(type_, obj)
    assert Value.loads({"a": 1}, TypeMap(T.STRING, T.INT32), model.view) == {"a": 1}


def test_adversarial_objects_without_a_type():
    for obj, error in [(ItemsRaise(a=1), RuntimeError), ("\ud800", UnicodeEncodeError),
                       (memoryview(bytes(range(10)))[::2], OktraError)]:
        with pytest.raises(error):
            Value.deduce(obj)
    assert Value.deduce([Int(3), Str("x")]) == [3, "x"]


def test_containers_changed_while_read_give_what_was_read(model):
    assert Value.loads(Shrinking([1, 2, 3]), TypeVector(T.INT32), model.view).type() == TypeVector(T.INT32)
    assert Value.loads(ShortSequence(), TypeVector(T.INT32), model.view) == [1]
    assert Value.create(TypeVector(T.INT32), Shrinking([1, 2, 3])).type() == TypeVector(T.INT32)
    assert Value.loads(Str("ab"), T.STRING, model.view) == "ab"
    assert Value.loads(Int(3), T.INT32, model.view) == 3


# ---- plain data ----------------------------------------------------------------------------

def test_dumps_and_loads_of_a_map(model):
    m = ValueMap(TypeMap(T.STRING, T.INT64), {"a": 1})
    assert Value.dumps(m) == {"a": 1}
    assert Value.dumps(m, json=True) == [("a", 1)]
    assert Value.loads(Value.dumps(m, json=True), m.type(), Definitions().const()) == m
    assert Value.loads(Value.dumps(m), m.type(), model.view) == m
    with pytest.raises(TypeError):
        Value.dumps(m, True)


def test_dumps_forms(model):
    assert Value.dumps(ValueBlob(b"ab")) == b"ab"
    assert Value.dumps(ValueBlob(b"ab"), json=True) == "YWI="
    assert Value.loads(None, T.VOID, Definitions().const()).type() == T.VOID
    assert Value.loads(42, T.VOID, model.view).type() == T.VOID
    s = Value.create(TypeSet(T.INT32), [3, 1])
    assert Value.dumps(s) == {1, 3} and Value.dumps(s, json=True) == [1, 3]
    assert Value.dumps(Value.create(TypeOptional(T.INT32))) is None
    assert Value.dumps(Value.create(TypeVariant([T.INT32, T.STRING]), 7)) == 7
    assert Value.dumps(Value.create(model.color, "Green")) == ".Green"
    key = Value.dumps(Value.create(TypeKey(model.user), str(ValueUUId.create())))
    assert len(key) == 2 and all(re.fullmatch(r"[0-9a-f-]{36}", text) for text in key)
    assert Value.dumps(Value.create(model.point, {"x": 3})) == {"x": 3, "tags": [], "color": ".Red"}


XARRAY = TypeXArray(T.INT32)
XA = Value.dumps(Value.create(XARRAY, [5, 6]))
XA_EMPTY = Value.dumps(Value.create(XARRAY, []))

# Sets and maps whose elements or keys are containers: Python cannot hash their plain data, so
# the plain form is the json mode's list, with each item still in plain form. `expected`, when
# given, is that plain list exactly (its order is the set's or the map's).
UNHASHABLE_CASES = [
    (TypeSet(TypeVector(T.INT32)), [[1, 2], [3], []], None),
    (TypeSet(TypeVector(T.INT32)), [[7]], [[7]]),
    (TypeSet(TypeSet(T.INT32)), [[1], [2, 3], []], None),
    (TypeSet(XARRAY), [XA, XA_EMPTY], None),
    (TypeSet(TypeMap(T.STRING, T.INT32)), [{"a": 1}, {}], None),
    (TypeSet(TypeTuple([T.INT32, TypeVector(T.INT32)])), [(1, [2]), (1, [])], None),
    (TypeSet(TypeSet(TypeVector(T.INT32))), [[[1]], [[2], [3]], []], None),
    (TypeSet(TypeSet(TypeSet(T.INT32))), [[[1], [2]], [[]]], None),
    (TypeMap(TypeVector(T.INT32), T.STRING), {(): "empty"}, None),
    (TypeMap(TypeVector(T.INT32), T.STRING), [([1], "a"), ([], "b"), ([1, 2], "c")], None),
    (TypeMap(TypeSet(T.INT32), TypeVector(T.INT32)), [([1, 2], [3]), ([], [4])], None),
    (TypeMap(TypeSet(TypeVector(T.INT32)), TypeMap(T.STRING, TypeSet(T.INT32))),
     [([[1], [2]], {"a": [1, 2]}), ([], {})], None),
    (TypeMap(XARRAY, XARRAY), [(XA, XA_EMPTY)], None),
    # Hashable items ahead of the first that is not: all of them, in order.
    (TypeSet(T.ANY), [1, 2, [3], [4]], [1, 2, [3], [4]]),
    (TypeMap(T.ANY, T.INT32), [(1, 10), (2, 20), ([3], 30), ([4], 40)], [(1, 10), (2, 20), ([3], 30), ([4], 40)]),
    (TypeMap(T.ANY, TypeMap(T.ANY, T.INT32)), [(1, [(1, 10), ([2], 20)]), ([3], [])],
     [(1, [(1, 10), ([2], 20)]), ([3], {})]),
]


@pytest.mark.parametrize("json_", [False, True])
# Named by type and place: the data may hold fresh UUIds, which the workers would collect apart.
@pytest.mark.parametrize("type_, data, expected", UNHASHABLE_CASES,
                         ids=[f"{case[0]}-{i}" for i, case in enumerate(UNHASHABLE_CASES)])
def test_dumps_of_unhashable_elements_gives_lists_loads_reads_back(model, type_, data, expected, json_):
    value = Value.loads(data, type_, model.view)
    plain = Value.dumps(value, json=json_)
    assert isinstance(plain, list) and len(plain) == len(value)
    if expected is not None and not json_:
        assert plain == expected
    back = Value.loads(plain, type_, model.view)
    assert back == value and back.type() == type_
    assert Value.dumps(back, json=json_) == plain


# Elements and keys Python can hash keep the set and dict forms, and so do empty sets and maps
# of container elements or keys: nothing in them refuses a hash.
HASHABLE_CASES = [
    (TypeSet(T.INT32), [3, 1], {1, 3}),
    (TypeSet(TypeVec(T.DOUBLE, 2)), [(1.0, 2.0)], {(1.0, 2.0)}),
    (TypeSet(TypeTuple([T.INT32, T.STRING])), [(1, "a"), (2, "b")], {(1, "a"), (2, "b")}),
    (TypeSet(TypeVector(T.INT32)), [], set()),
    (TypeSet(TypeSet(T.INT32)), [], set()),
    (TypeSet(T.ANY), [1, "a"], {1, "a"}),
    (TypeMap(T.STRING, TypeVector(T.INT32)), {"a": [1]}, {"a": [1]}),
    (TypeMap(TypeTuple([T.INT32, T.INT32]), TypeSet(T.INT32)), [((1, 2), [3])], {(1, 2): {3}}),
    (TypeMap(TypeVector(T.INT32), T.STRING), {}, {}),
    (TypeMap(T.ANY, T.INT32), [(1, 10), ("a", 20)], {1: 10, "a": 20}),
    (TypeVector(TypeSet(T.INT32)), [[2, 1]], [{1, 2}]),
    # Booleans, integers and floats that differ in Python too.
    (TypeSet(T.ANY), [True, 2, 1.5, "1"], {True, 2, 1.5, "1"}),
    (TypeMap(TypeVariant([T.BOOL, T.INT64, T.DOUBLE]), T.INT32), [(False, 1), (2, 2), (0.5, 3)],
     {False: 1, 2: 2, 0.5: 3}),
]


@pytest.mark.parametrize("type_, data, expected", HASHABLE_CASES,
                         ids=[f"{case[0]}-{i}" for i, case in enumerate(HASHABLE_CASES)])
def test_dumps_of_hashable_elements_keeps_sets_and_dicts(model, type_, data, expected):
    value = Value.loads(data, type_, model.view)
    plain = Value.dumps(value)
    assert type(plain) is type(expected) and plain == expected
    assert Value.loads(plain, type_, model.view) == value


BIF = TypeVariant([T.BOOL, T.INT64, T.DOUBLE])
I32_I64 = TypeVariant([T.INT32, T.INT64])
TALLY = {"seen": [True, 1.0], "counts": [(True, 1), (1, 2)]}

# Sets and maps whose distinct elements or keys are equal in Python (True == 1 == 1.0; int32 and
# int64 give the same int): a Python set or dict would hold fewer of them, or pair a key with
# another's value, so the plain form is the json mode's list. `expected` is that form exactly.
# An integer's width is in neither form: with `round_trips` False, int32 and int64 elements read
# back as one type (int64 under any, the first alternative of a variant), as from json.
EQUAL_IN_PYTHON_CASES = [
    (TypeSet(T.ANY), [True, 1], [True, 1], True),
    (TypeSet(T.ANY), [True, ValueInt32(1)], [True, 1], False),
    (TypeSet(T.ANY), [True, 1.0, 2, 1], [True, 1, 2, 1.0], True),
    (TypeSet(T.ANY), ["a", 0, False, 0.0], [False, 0, 0.0, "a"], True),
    (TypeSet(T.ANY), [ValueInt32(1), ValueInt64(1)], [1, 1], False),
    (TypeSet(BIF), [1.0, 1, True], [True, 1, 1.0], True),
    (TypeSet(I32_I64), [ValueInt32(1), ValueInt64(1)], [1, 1], False),
    (TypeMap(T.ANY, T.INT32), [(True, 2), (1, 1)], [(True, 2), (1, 1)], True),
    (TypeMap(T.ANY, T.INT32), [(True, 2), (ValueInt32(1), 1)], [(True, 2), (1, 1)], False),
    (TypeMap(I32_I64, T.STRING), [(ValueInt32(1), "a"), (ValueInt64(1), "b")], [(1, "a"), (1, "b")], False),
    # Then a key Python cannot hash: both fallbacks in one map.
    (TypeMap(T.ANY, T.INT32), [(True, 1), (1, 2), ([3], 3)], [(True, 1), (1, 2), ([3], 3)], True),
    # Nested: in map values (which may fall back themselves), in a list and in a structure.
    (TypeMap(T.ANY, TypeSet(T.ANY)), [(True, [True, 1]), (1, [2]), (1.0, [[3]])],
     [(True, [True, 1]), (1, {2}), (1.0, [[3]])], True),
    (TypeMap(BIF, TypeSet(T.ANY)), [(True, [1, True]), (1.0, [])], [(True, [True, 1]), (1.0, set())], True),
    (TypeVector(TypeSet(T.ANY)), [[True, 1], [2]], [[True, 1], {2}], True),
    (TypeVector(TypeMap(I32_I64, T.INT32)), [[(ValueInt32(1), 1), (ValueInt64(1), 2)]], [[(1, 1), (1, 2)]], False),
    (Model.shared.tally, TALLY, TALLY, True),
]


@pytest.mark.parametrize("type_, data, expected, round_trips", EQUAL_IN_PYTHON_CASES,
                         ids=[f"{case[0]}-{i}" for i, case in enumerate(EQUAL_IN_PYTHON_CASES)])
def test_dumps_of_elements_equal_in_python_gives_lists_loads_reads_back(model, type_, data, expected, round_trips):
    value = Value.loads(data, type_, model.view)
    plain = Value.dumps(value)
    assert plain == expected
    back = Value.loads(plain, type_, model.view)
    assert back == Value.loads(Value.dumps(value, json=True), type_, model.view)
    assert (back == value) is round_trips
    if round_trips:
        assert Value.dumps(back) == plain


def test_dumps_of_an_xarray_keeps_its_values_dict(model):
    plain = Value.dumps(Value.create(TypeXArray(TypeVector(T.INT32)), [[1], [2]]))
    assert isinstance(plain[2], dict) and sorted(plain[2].values()) == [[1], [2]]


@pytest.mark.parametrize("text, case", [(".Green", "Green"), ("geo::Color.Red", "Red")])
def test_enumeration_texts(model, text, case):
    assert Value.dumps(Value.loads(text, model.color, model.view)) == "." + case


@pytest.mark.parametrize("count", [3, 16, 17, 40])
def test_enumeration_cases_found_by_name_whatever_their_number(count):
    d = Definitions()
    e = TypeEnumerationDescriptor("Many")
    for i in range(count):
        e.add_case(f"C{i}")
    many = d.create_enumeration(GEO, e)
    for i in (0, count // 2, count - 1):
        assert Value.dumps(Value.create(many, f".C{i}")) == f".C{i}"
        assert Value.dumps(Value.create(many, f"C{i}")) == f".C{i}"
    with pytest.raises(OktraError, match="the case C99 is not defined"):
        Value.create(many, ".C99")
    with pytest.raises(OktraError, match="the case C is not defined"):
        Value.create(many, ".C")


def test_dumps_names_the_case_of_each_enumeration_type_even_as_types_come_and_go():
    # the texts of cases and of field names are kept per type while it lives: a type made
    # after another is gone, perhaps at its address, shows its own, and two types alternating
    # in one record each show theirs
    for round_ in range(80):
        d = Definitions()
        e = TypeEnumerationDescriptor("Shade")
        for case in (f"A{round_}", f"B{round_}"):
            e.add_case(case)
        shade = d.create_enumeration(GEO, e)
        inner = TypeStructureDescriptor("Inner")
        inner.add_field(f"s{round_}", shade)
        inner_type = d.create_structure(GEO, inner)
        outer = TypeStructureDescriptor("Outer")
        outer.add_field(f"o{round_}", inner_type)
        outer.add_field("tone", shade)
        outer_type = d.create_structure(GEO, outer)
        value = Value.create(outer_type, {f"o{round_}": {f"s{round_}": f".B{round_}"}})
        expected = {f"o{round_}": {f"s{round_}": f".B{round_}"}, "tone": f".A{round_}"}
        assert Value.dumps(value) == expected and Value.dumps(value, json=True) == expected
        assert Value.loads(Value.dumps(value), outer_type, d.const()) == value


def test_enumerations_named_again_in_one_conversion(model):
    red, green = ".Red", ".Green"
    texts = [red, green, red, "geo::Color.Green", green, red, 1, 0]
    vector = Value.create(TypeVector(model.color), texts)
    expected = [".Red", ".Green", ".Red", ".Green", ".Green", ".Red", ".Green", ".Red"]
    assert Value.dumps(vector) == expected
    encoded = Value.encode(vector)
    assert Value.dumps(Value.decode(encoded, vector.type(), model.view)) == expected
    # A case past the last one still fails after valid ones were read.
    with pytest.raises(OktraError, match=":TypeErrors:34:"):
        Value.decode(ValueBlob(Value.dumps(encoded)[:-1] + bytes([7])), vector.type(), model.view)
    with pytest.raises(OktraError, match="Blue"):
        Value.create(TypeVector(model.color), [red, ".Blue"])


@pytest.mark.parametrize("text, code", [("Red", 20), ("a..Red", 20), ("Red.", 20), ("", 20), ("..", 33), (3, 0)])
def test_malformed_enumeration_texts(model, text, code):
    with pytest.raises(OktraError, match=f":{code}:"):
        Value.loads(text, model.color, model.view)


# Subclasses under their base's name, so that errors naming a class read the same: Value.loads
# reads the pairs of a Mapping one by one and splits a CaseText as a case text, its general path.
Mapping = type("dict", (dict,), {})
CaseText = type("str", (str,), {})


def generally(obj):
    """The same plain data with every dict a Mapping and every str value a CaseText."""
    if type(obj) is dict:
        return Mapping({key: generally(value) for key, value in obj.items()})
    if type(obj) is list:
        return [generally(item) for item in obj]
    return CaseText(obj) if type(obj) is str else obj


def loaded(obj, type_, view):
    try:
        value = Value.loads(obj, type_, view)
    except Exception as error:  # the kind and the text, whichever path raised
        return type(error).__name__, str(error)
    return Value.hexdigest(value), repr(Value.dumps(value))


def plain_record_type():
    d = Definitions()
    e = TypeEnumerationDescriptor("Tone")
    for case in ("Red", "Green", "a.b", ""):
        e.add_case(case)
    tone = d.create_enumeration(GEO, e)
    p = TypeStructureDescriptor("Spot")
    p.add_field("x", T.DOUBLE)
    p.add_field("y", T.DOUBLE)
    spot = d.create_structure(GEO, p)
    r = TypeStructureDescriptor("Plain")
    for name, type_ in (("id", T.INT64), ("name", T.STRING), ("score", T.DOUBLE), ("on", T.BOOL), ("tone", tone),
                        ("samples", TypeVector(T.INT32)), ("note", TypeOptional(T.STRING)), ("spot", spot),
                        ("small", T.UINT8), ("tones", TypeVector(tone))):
        r.add_field(name, type_)
    return d.create_structure(GEO, r), d.const()


PLAIN_RECORD, PLAIN_VIEW = plain_record_type()
FULL = {"id": 7, "name": "n", "score": 0.5, "on": True, "tone": ".Green", "samples": [1, -2, 3],
        "note": "x", "spot": {"x": 0.25, "y": -1.5}, "small": 200, "tones": [".Red", ".Green", ".Red"]}


# Exact dicts and strs take the fast paths of Value.loads; the same data as subclasses takes the
# general one. Both give the same value, or fail with the same error and text.
@pytest.mark.parametrize("fields", [
    {},
    FULL,
    dict(FULL, note=None, samples=[]),
    dict(reversed(list(FULL.items()))),
    {"id": "7"}, {"id": 2 ** 63}, {"id": 1.5}, {"id": True}, {"small": 256}, {"small": -1},
    {"score": float("nan")}, {"score": 3}, {"score": "x"}, {"on": 1}, {"name": b"n"}, {"name": "\u00e9\u4e2d"},
    {"tone": "Green"}, {"tone": "geo::Tone.Green"}, {"tone": "Tone.Red"}, {"tone": ".Blue"}, {"tone": ".a.b"},
    {"tone": "."}, {"tone": ""}, {"tone": "x.Green.y"}, {"tone": ".Green."}, {"tone": 1}, {"tone": None},
    {"tones": [".Red", "..", ".Green"]},
    {"samples": [1, 2 ** 40]}, {"samples": [1, "2"]}, {"samples": [1, 2.0]}, {"samples": [True, 1]},
    {"samples": (1, 2)}, {"samples": "12"}, {"samples": 3},
    {"note": 3}, {"note": ""},
    {"spot": {"x": "a"}}, {"spot": {"x": 1, "z": 2}}, {"spot": [1, 2]}, {"spot": {}}, {"spot": None},
    {"nope": 1}, {3: 4}, {"id": 1, "nope": 1},
])
def test_loads_fast_paths_agree_with_the_general_path(fields):
    fast = loaded(fields, PLAIN_RECORD, PLAIN_VIEW)
    assert fast == loaded(generally(fields), PLAIN_RECORD, PLAIN_VIEW)
    if fields == FULL:
        assert Value.dumps(Value.loads(FULL, PLAIN_RECORD, PLAIN_VIEW)) == FULL


def test_loads_names_the_element_of_a_vector_that_fails():
    with pytest.raises(OktraError) as excinfo:
        Value.loads({"samples": [1, 2, 2 ** 40]}, PLAIN_RECORD, PLAIN_VIEW)
    assert str(excinfo.value).endswith(
        ":P_Oktra:P_OktraDecoderErrors:11:value is not in the range of 'int32' while decoding "
        "'struct('geo::Plain').samples.vector.at(2).int32'.")
    with pytest.raises(OktraError) as excinfo:
        Value.loads({"tones": [".Red", ".a.b"]}, PLAIN_RECORD, PLAIN_VIEW)
    assert str(excinfo.value).endswith(":20:malformed enumeration case '.a.b' while decoding "
                                       "'struct('geo::Plain').tones.vector.at(1).enum('geo::Tone')'.")


def test_structures(model):
    assert Value.loads({}, model.point, model.view) == Value.create(model.point)
    with pytest.raises(OktraError, match="expected field 'zz' for structure 'geo::Point'"):
        Value.loads({"zz": 1}, model.point, model.view)
    with pytest.raises(OktraError, match=r"expected type 'str', got 'int' while decoding 'struct\('geo::Point'\).at\(1\)'"):
        Value.loads({"x": 1, 3: 2}, model.point, model.view)
    with pytest.raises(OktraError, match="expected type 'mapping', got 'int'"):
        Value.loads(3, model.point, model.view)


def test_fields_read_again_give_their_object_until_the_field_changes(model):
    vector = Value.create(TypeVector(model.point), [{"x": 1, "tags": ["a"]}])
    first, second = vector[0], vector[0]  # two wrappers of one structure
    tags = first.tags
    assert first.tags is tags and first.x == 1
    second.tags = ["z"]  # changed through the other wrapper
    assert first.tags is not tags and list(first.tags) == ["z"] and list(tags) == ["a"]
    first.tags.append("y")  # a field taken out and changed changes the structure
    assert list(second.tags) == ["z", "y"] and list(vector[0].tags) == ["z", "y"]
    text = "a long enough text " * 3
    record = Value.create(model.record, {"s": text})
    held = record.s
    before = sys.getrefcount(held)
    del record
    assert sys.getrefcount(held) == before - 1 and held == text


@pytest.mark.parametrize("read", ["create", "decode", "json_decode"])
def test_structures_of_a_long_vector_are_shared_with_what_is_taken_out(model, read):
    many = TypeVector(model.point)
    items = [{"x": i, "tags": [f"t{i}"], "color": ".Red"} for i in range(300)]
    vector = Value.create(many, items)
    if read == "decode":
        vector = Value.decode(Value.encode(vector), many, model.view)
    elif read == "json_decode":
        vector = Value.json_decode(Value.json_encode(vector), many, model.view)
    point = vector[123]
    point.x = -5
    point.tags.append("more")
    assert vector[123].x == -5 and list(vector[123].tags) == ["t123", "more"]
    kept, tags = vector[7], vector[8].tags
    del vector, point
    assert kept.x == 7 and list(kept.tags) == ["t7"] and list(tags) == ["t8"]


@pytest.mark.parametrize("read", ["create", "decode", "json_decode"])
def test_number_fields_read_again_follow_every_change(model, read):
    records = TypeVector(model.record)
    # Text has no NaN: only the binary and Python forms carry one.
    nan = float("nan") if read != "json_decode" else 0.5
    vector = Value.create(records, [{"i": -7, "d": 2.5, "big": 2**64 - 1}, {"d": nan}])
    if read == "decode":
        vector = Value.decode(Value.encode(vector), records, model.view)
    elif read == "json_decode":
        vector = Value.json_decode(Value.json_encode(vector), records, model.view)
    first, second = vector[0], vector[0]
    assert (first.i, first.d, first.big) == (-7, 2.5, 2**64 - 1)
    assert first.i == -7 and first.at("i", encoded=False) == ValueInt64(-7)
    second.i = 11  # through the other wrapper: what the first kept is not handed out again
    assert first.i == 11 and vector[0].i == 11
    first.d = -0.0
    assert str(second.d) == "-0.0" and Value.dumps(vector)[0]["d"] == 0.0
    if read != "json_decode":
        nan = vector[1]
        assert nan.d != nan.d and nan == nan.copy()
        assert nan != Value.decode(Value.encode(nan), model.record, model.view)
    encoded = Value.encode(vector)
    assert Value.encode(Value.decode(encoded, records, model.view)) == encoded


@pytest.mark.parametrize("read", ["create", "decode", "json_decode"])
def test_number_elements_read_in_bulk_behave_as_elements_set_one_by_one(model, read):
    doubles = TypeVector(T.DOUBLE)
    numbers = [1.5, -0.0, 0.0, 1e300, -7.25]
    vector = Value.create(doubles, numbers)
    if read == "decode":
        vector = Value.decode(Value.encode(vector), doubles, model.view)
    elif read == "json_decode":
        vector = Value.json_decode(Value.json_encode(vector), doubles, model.view)
    one_by_one = ValueVector(doubles)
    for number in numbers:
        one_by_one.append(ValueDouble(number))
    assert list(vector) == numbers and str(vector[1]) == "-0.0"
    assert vector == one_by_one and hash(vector) == hash(one_by_one) and repr(vector) == repr(one_by_one)
    assert Value.encode(vector) == Value.encode(one_by_one)
    assert Value.json_encode(vector) == Value.json_encode(one_by_one)
    assert vector.index(ValueDouble(0.0)) == 1 and vector.count(ValueDouble(0.0)) == 2
    copy = vector.copy()
    copy[0] = 2.0
    assert vector[0] == 1.5 and copy[0] == 2.0 and copy > vector
    kept = vector.at(3, encoded=False)
    del vector
    assert kept == ValueDouble(1e300)


def test_maps_sets_and_mats(model):
    map_type = TypeMap(T.STRING, T.INT32)
    assert Value.loads([["a", 1], ["a", 2]], map_type, model.view) == {"a": 2}
    assert Value.loads([], map_type, model.view) == {}
    assert Value.loads("ab", TypeSet(T.STRING), model.view) == {"a", "b"}
    assert Value.loads({"q": 1}, TypeSet(T.STRING), model.view) == {"q"}
    mat = ValueMat(TypeMat(T.INT32, 2, 2))
    assert Value.loads(mat, TypeMat(T.INT32, 2, 2), model.view) == mat
    with pytest.raises(OktraError, match=":TypeErrors:110:"):
        Value.loads(mat, TypeMat(T.INT64, 2, 2), model.view)
    with pytest.raises(OktraError, match="expected seq of size 2, got 1 while decoding 'mat'"):
        Value.loads([[1, 2], [3]], TypeMat(T.INT32, 2, 2), model.view)


def test_keys(model):
    instance = str(ValueUUId.create())
    rid = lambda t: str(t.runtime_id())  # noqa: E731
    assert Value.loads((instance, rid(model.user)), TypeKey(model.thing), model.view).instance_id() == instance
    assert Value.loads([NIL, NIL], TypeKey(model.user), model.view) == Value.create(TypeKey(model.user))
    assert Value.loads([instance, rid(model.other)], TypeKey(T.ANY_CONCEPT), model.view) is not None
    assert Value.loads([instance, rid(model.user)], TypeKey(model.players), model.view) is not None
    for given, type_ in [(model.other, TypeKey(model.thing)), (model.thing, TypeKey(model.user)),
                         (model.other, TypeKey(model.players))]:
        with pytest.raises(OktraError, match=f"unregister member 'geo::{given.type_name().name()}'"):
            Value.loads((instance, rid(given)), type_, model.view)
    with pytest.raises(OktraError, match=":TypeErrors:85:"):
        Value.loads((instance, str(ValueUUId.create())), TypeKey(T.ANY_CONCEPT), model.view)
    with pytest.raises(OktraError, match="expected seq of size 2, got 1 while decoding 'key.concept'"):
        Value.loads((instance,), TypeKey(model.user), model.view)


@pytest.mark.parametrize("parts, reason", [
    (lambda a, b: ([a, a, NIL], [], {}), "listed twice"),
    (lambda a, b: ([a, NIL, b], [], {}), "do not end with the end marker"),
    (lambda a, b: ([a, NIL], [b], {}), "deleted position"),
    (lambda a, b: ([a, NIL], [], {b: 1}), "which is not a position"),
    (lambda a, b: ([a, NIL], [], {NIL: 1}), "which is not a position"),
])
def test_xarray_parts_must_fit(model, parts, reason):
    a, b = str(ValueUUId.create()), str(ValueUUId.create())
    with pytest.raises(OktraError, match=f":P_OktraDecoderErrors:41:malformed xarray: .*{reason}"):
        Value.loads(parts(a, b), TypeXArray(T.INT32), model.view)


def test_xarray_without_end_marker_gets_it(model):
    a = str(ValueUUId.create())
    xarray = Value.loads(([a], [], {a: 4}), TypeXArray(T.INT32), model.view)
    assert xarray.to_vector() == [4]
    xarray.append(5)
    assert xarray.to_vector() == [4, 5]


@pytest.mark.parametrize("text, expected", [
    ('{"x":3,"tags":["gr\u00fcn","\u4e2d"],"color":".Green"}',
     {"x": 3, "tags": ["gr\u00fcn", "\u4e2d"], "color": ".Green"}),
    (Str('{"x":4}'), {"x": 4, "tags": [], "color": ".Red"}),
    (r'{"x":5,"tags":["a\u0000b"]}', {"x": 5, "tags": ["a\x00b"], "color": ".Red"}),  # an escape, not a NUL
])
def test_json_decode_reads_the_text_where_the_str_keeps_it(model, text, expected):
    assert Value.dumps(Value.json_decode(text, model.point, model.view)) == expected


@pytest.mark.parametrize("text, error, message", [
    ('{"x":3}\x00', ValueError, "^embedded null character$"),
    ('{"tags":["\ud800"]}', UnicodeEncodeError, "surrogates not allowed"),
    (b'{"x":3}', TypeError, "must be str"),
])
def test_json_decode_refuses_texts_it_cannot_read(model, text, error, message):
    with pytest.raises(error, match=message):
        Value.json_decode(text, model.point, model.view)


# ---- round trips ---------------------------------------------------------------------------

def sample_types(m):
    return [T.BOOL, T.UINT8, T.UINT16, T.UINT32, T.UINT64, T.INT8, T.INT16, T.INT32, T.INT64, T.FLOAT, T.DOUBLE,
            T.BLOB_ID, T.COMMIT_ID, T.UUID, T.STRING, T.BLOB, TypeVec(T.FLOAT, 3), TypeMat(T.INT32, 2, 3),
            TypeTuple([T.INT64, T.STRING]), TypeOptional(T.INT32), TypeVector(T.STRING), TypeVector(T.DOUBLE),
            TypeSet(T.INT32), TypeMap(T.STRING, T.INT32), TypeMap(T.INT32, TypeVector(T.STRING)),
            TypeXArray(T.STRING), m.color, m.point, TypeKey(m.user), TypeKey(m.players), TypeKey(T.ANY_CONCEPT),
            TypeVector(m.point), TypeMap(TypeTuple([T.INT32, T.STRING]), T.BLOB), TypeSet(T.UUID),
            TypeOptional(TypeVector(T.INT8)), T.ANY, TypeVariant([T.INT32, T.STRING])]


def test_round_trips_of_fuzzed_values(model):
    fuzzer = pyoktra.Fuzzer(model.view)
    view = model.view
    for type_ in sample_types(model):
        plain = "any" not in repr(type_) and "|" not in repr(type_)
        for _ in range(6):
            value = fuzzer.fuzz(type_)
            for codec in CODECS:
                blob = Value.encode(value, stream_codec_instancing=codec)
                assert Value.decode(blob, type_, view, stream_codec_instancing=codec) == value, (type_, codec)
            text = Value.json_encode(value)
            json.loads(text)
            assert Value.json_decode(text, type_, view) == value, type_
            if plain:
                assert Value.loads(Value.dumps(value), type_, view) == value, type_
                assert Value.loads(Value.dumps(value, json=True), type_, view) == value, type_
                json.dumps(Value.dumps(value, json=True) if type_ != T.BLOB else "")


def test_streams_carry_several_values(model):
    writer = pyoktra.StreamWriterBlob()
    binary = pyoktra.StreamBinaryWriter(writer.stream_raw_writing()).stream_writing()
    values = [ValueInt32(5), Value.create(model.point, {"x": 2}), Value.create(TypeVector(T.STRING), ["a"])]
    for value in values:
        Value.write(value, binary)
    Type.write(model.point, binary)
    reading = pyoktra.StreamBinaryReader(pyoktra.StreamReaderBlob(writer.blob()).stream_raw_reading()).stream_reading()
    read = [Value.read(value.type(), reading, model.view) for value in values]
    assert read == values and isinstance(read[0], ValueInt32)
    assert Type.read(reading, model.view) == model.point
    assert Value.decode(Value.encode(ValueInt32(5)), T.INT32, model.view) == 5


def test_pack_sized_vectors_decode_equal(model):
    value = Value.create(TypeVector(T.DOUBLE), [1.0, 2.5])
    assert Value.decode(Value.encode(value), value.type(), model.view, pack_sized=True) == value


# ---- binary forms --------------------------------------------------------------------------

def test_type_forms(model):
    assert Type.encode(TypeVec(T.FLOAT, 3)).encoded() == bytes.fromhex("110a0300000000000000")
    assert Type.encode(TypeVec(T.FLOAT, 3), stream_codec_instancing=Codec.STREAM_TOKEN_BINARY).encoded() == \
        bytes.fromhex("0111010a040300000000000000")
    assert Type.encode(TypeMap(T.STRING, T.INT32)).encoded() == bytes.fromhex("170f08")
    for type_ in sample_types(model):
        for codec in CODECS:
            blob = Type.encode(type_, stream_codec_instancing=codec)
            assert Type.decode(blob, model.view, stream_codec_instancing=codec) == type_


def test_type_errors(model):
    with pytest.raises(OktraError) as excinfo:
        Type.decode(ValueBlob(b"\x21"), model.view)
    assert str(excinfo.value).endswith(":PanicErrors:1:Panic: unhandled type code ??? "
                                       "[Oktra::TypeReader::`anonymous-namespace'::Reader::readType].")
    with pytest.raises(OktraError) as excinfo:
        Type.size_of(T.STRING, Codec.STREAM_BINARY.create_sizer())
    assert str(excinfo.value).endswith("string is not a type with a fixed size [Oktra::TypeSizer::sizeOf].")
    with pytest.raises(RuntimeError, match="^the type must be a Oktra type, not int$"):
        Type.encode(3)
    with pytest.raises(TypeError):
        Type.decode(ValueBlob(b"\x08"), model.definitions)


@pytest.mark.parametrize("type_, sized", [
    (T.INT32, True), (TypeVec(T.FLOAT, 3), True), (TypeTuple([]), True), (TypeTuple([T.INT8, T.STRING]), False),
    (T.VOID, False), (T.STRING, False), (TypeOptional(T.INT8), False), (TypeVector(T.INT8), False),
])
def test_is_sized(type_, sized):
    assert Type.is_sized(type_) is sized


def test_size_of():
    sizer = Codec.STREAM_BINARY.create_sizer()
    assert Type.size_of(TypeVec(T.FLOAT, 3), sizer) == 12
    assert Type.size_of(TypeTuple([T.INT8, T.DOUBLE]), sizer) == 9


@pytest.mark.parametrize("make, hex_", [
    (lambda: Value.create(TypeOptional(T.INT32), 5), "0105000000"),
    (lambda: Value.create(TypeOptional(T.INT32)), "00"),
    (lambda: Value.create(TypeVector(T.UINT8), [1, 2]), "02000000000000000102"),
    (lambda: Value.create(TypeVec(T.FLOAT, 2), (1.0, 2.0)), "0000803f00000040"),
    (lambda: Value.create(T.ANY, ValueInt32(5)), "010805000000"),
    (lambda: Value.create(T.VOID), ""),
])
def test_value_forms(make, hex_):
    assert Value.encode(make()).encoded() == bytes.fromhex(hex_)


def test_hexdigest():
    assert Value.hexdigest(ValueInt32(5)) == "01b51a7ade55aeabecd6cca03ff8521dd9d20946"
    assert Value.hexdigest(pyoktra.ValueUInt32(5)) != Value.hexdigest(ValueInt32(5))


def test_decode_returns_natives_and_read_wrappers(model):
    assert Value.decode(Value.encode(ValueInt32(7)), T.INT32, model.view) == 7
    assert type(Value.decode(Value.encode(ValueInt32(7)), T.INT32, model.view)) is int
    with pytest.raises(TypeError):
        Value.decode(Value.encode(ValueInt32(7)), T.INT32, model.definitions)


@settings(max_examples=300, deadline=None)
@given(st.binary(max_size=64), st.sampled_from(range(8)))
def test_decoding_random_bytes_never_crashes(data, which):
    model = Model.shared
    type_ = [T.STRING, TypeVector(T.STRING), TypeMap(T.INT32, T.BLOB), T.ANY, TypeOptional(TypeSet(T.UUID)),
             TypeXArray(T.INT16), model.point, TypeVariant([T.INT8, TypeVector(T.ANY)])][which]
    for codec in CODECS:
        try:
            Value.decode(ValueBlob(data), type_, model.view, stream_codec_instancing=codec)
        except OktraError:
            pass
        try:
            Type.decode(ValueBlob(data), model.view, stream_codec_instancing=codec)
        except OktraError:
            pass



# ---- JSON and Bson -------------------------------------------------------------------------

def test_json_texts(model):
    assert Value.json_encode(Value.create(TypeVector(T.UINT8), [1, 2])) == "[1,2]"
    assert Value.json_encode(pyoktra.ValueDouble(2.0)) == "2.0"
    assert Value.json_encode(pyoktra.ValueDouble(float("nan"))) == "null"
    pretty = Value.json_encode(Value.create(TypeVector(T.UINT8), [1, 2]), indent=2)
    assert pretty == "[\n  1,\n  2\n]"
    with pytest.raises(OktraError, match=":NumberParserErrors:10:"):
        Value.json_decode("256", T.UINT8, model.view)
    with pytest.raises(OktraError, match="^exception "):
        Value.json_decode("[1,", TypeVector(T.UINT8), model.view)


def record(model, big=7):
    return Value.loads({"i": -5, "s": "h\u00e9", "d": 2.5, "v": ["a", "b"], "m": {"x": 1}, "b": b"\x00\x01",
                        "big": big}, model.record, model.view)


def test_bson_round_trip_and_limits(model):
    value = record(model)
    blob = Value.bson_encode(value)
    assert Value.bson_decode(blob, model.record, model.view) == value
    with pytest.raises(OktraError, match="^exception .*cannot be represented by BSON as it does not fit int64"):
        Value.bson_encode(record(model, big=9223372036854775808))
    with pytest.raises(TypeError):
        Value.bson_encode(ValueInt32(1))
    with pytest.raises(OktraError):
        Value.bson_decode(ValueBlob(b"\x05\x00\x00\x00"), model.record, model.view)


# The peer's C extension keeps its module state past interpreter exit, which LeakSanitizer
# reports as a leak; the interoperation itself is checked in the plain run.
@pytest.mark.skipif(os.environ.get("OKTRA_SANITIZED") == "1", reason="the peer module leaks its state at exit")
def test_bson_documents_are_the_library_peers(model):
    bson = pytest.importorskip("bson")
    value = record(model)
    document = bson.decode(Value.bson_encode(value).encoded())
    assert document == {"i": -5, "s": "h\u00e9", "d": 2.5, "v": ["a", "b"], "m": [["x", 1]], "b": "AAE=", "big": 7}
    assert Value.bson_decode(ValueBlob(bson.encode(document)), model.record, model.view) == value


def test_plain_data_of_values_nested_through_any_stops_with_an_error():
    value = Value.create(TypeVector(T.ANY), [])
    for _ in range(200_000):
        value = Value.create(TypeVector(T.ANY), [value])
    for json_ in (False, True):
        with pytest.raises(OktraError, match=":ContainerErrors:42:"):
            Value.dumps(value, json=json_)
    assert Value.dumps(Value.create(TypeVector(T.ANY), [[1, "a"]])) == [[1, "a"]]


def test_strings_keep_every_byte(model):
    value = Value.loads("a\x00b", T.STRING, model.view)
    assert Value.dumps(Value.create(TypeVector(T.STRING), ["a\x00b"])) == ["a\x00b"]
    assert Value.decode(Value.encode(value), T.STRING, model.view) == "a\x00b"


def test_any_objects_are_taken_as_they_are(model):
    held = Value.create(T.ANY, 5)
    assert Value.loads(held, T.ANY, model.view) == held
    assert Value.loads([held, 3], TypeVector(T.ANY), model.view) == Value.create(TypeVector(T.ANY), [5, 3])
    assert Value.dumps(Value.loads({"a": [1, None]}, T.ANY, model.view)) == {"a": [1, None]}
