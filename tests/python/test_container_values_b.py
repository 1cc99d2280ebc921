"""The vector, set, map and xarray value classes and their iterators: construction, the
sequence, mapping and number protocols, the error texts and their Python classes, and
iteration over containers that change."""

import random
import re

import pytest

import pyoktra
from pyoktra import (OktraError, Type, TypeMap, TypeSet, TypeVector, TypeXArray, ValueMap, ValueSet, ValueUUId,
                     ValueVector, ValueXArray)

VECTOR = TypeVector(Type.INT64)
SET = TypeSet(Type.INT64)
MAP = TypeMap(Type.INT64, Type.INT64)
XARRAY = TypeXArray(Type.STRING)


def composed(component, domain, code, text):
    """The composed runtime error text, whatever the process and host."""
    return re.escape(f":{component}:{domain}:{code}:{text}")


# ---- classes, constructors ---------------------------------------------------------------

CONTAINERS = [
    (ValueVector, VECTOR, "type_vector", [3, 1, 2], "[3, 1, 2]"),
    (ValueSet, SET, "type_set", [3, 1, 2, 1], "{1, 2, 3}"),
    (ValueMap, MAP, "type_map", {2: 20, 1: 10}, "{1: 10, 2: 20}"),
    (ValueXArray, XARRAY, "type_xarray", ["a", "b"], "['a', 'b']"),
]
CONTAINER_IDS = [row[0].__name__ for row in CONTAINERS]
OTHER_TYPES = {ValueVector: TypeVector(Type.INT32), ValueSet: TypeSet(Type.INT32),
               ValueMap: TypeMap(Type.INT64, Type.STRING), ValueXArray: TypeXArray(Type.INT8)}


@pytest.mark.parametrize("cls, type_, keyword, initial, text", CONTAINERS, ids=CONTAINER_IDS)
def test_constructor_forms(cls, type_, keyword, initial, text):
    assert repr(cls(type_)) == repr(cls(type_, None)) == repr(cls(**{keyword: type_}))
    assert len(cls(type_)) == 0
    value = cls(type_, initial)
    assert repr(value) == str(value) == text
    assert value.type_code() == type_.type_code()
    # From a value of the same type: a new, independent runtime object.
    copied = cls(type_, initial_value=value)
    assert copied == value and repr(copied) == text
    other = OTHER_TYPES[cls]
    expected = f"expect type {other!r} for initial_value, got {type_!r}"
    with pytest.raises(TypeError, match=re.escape(expected) + "$"):
        cls(other, value)
    with pytest.raises(TypeError):
        cls(Type.INT64)  # the parser's class check
    if cls is ValueSet:  # any iterable is taken: an int fails as Python's own iteration does
        with pytest.raises(TypeError, match="not iterable"):
            cls(type_, 5)
    else:
        with pytest.raises(OktraError, match=re.escape(f"while decoding 'P_Oktra_{cls.__name__}.tp_new.")):
            cls(type_, 5)


def test_classes_are_final_and_iterators_not_instantiable():
    for cls in (ValueVector, ValueSet, ValueMap, ValueXArray):
        with pytest.raises(TypeError):
            type("Sub", (cls,), {})
    for name, doc in [("ValueVectorIter", "Iterator for ValueVector elements."),
                      ("ValueSetIter", "Iterator for ValueSet elements."),
                      ("ValueMapKeysIter", "Iterator for ValueMap keys."),
                      ("ValueMapValuesIter", "Iterator for ValueMap values."),
                      ("ValueMapItemsIter", "Iterator for ValueMap items (key-value pairs).")]:
        cls = getattr(pyoktra, name)
        assert cls.__doc__ == doc + "\n\nNote: Not directly instantiable."
        with pytest.raises(TypeError):
            cls()


def test_registration_order_around_the_containers():
    names = [n for n in vars(pyoktra) if n.startswith("Value")]
    mine = ["ValueVector", "ValueVectorIter", "ValueSet", "ValueSetIter", "ValueMap", "ValueMapKeysIter",
            "ValueMapValuesIter", "ValueMapItemsIter", "ValueXArray"]
    assert [n for n in names if n in mine] == mine
    assert names.index("ValueBlob") < names.index("ValueVector")


def test_wrappers_share_the_runtime_object_through_containers():
    inner_type = TypeVector(Type.INT64)
    outer = ValueVector(TypeVector(inner_type), [[1], [2]])
    first = outer[0]
    first.append(9)
    assert repr(outer) == "[[1, 9], [2]]"
    copy = outer.copy()
    copy[0].append(7)
    assert repr(outer) == "[[1, 9], [2]]"
    m = ValueMap(TypeMap(Type.STRING, inner_type), {"a": [1]})
    m["a"].append(2)
    assert repr(m) == "{'a': [1, 2]}"
    # A map made from another one copies its values.
    n = ValueMap(m.type_map(), m)
    n["a"].append(3)
    assert repr(m) == "{'a': [1, 2]}" and repr(n) == "{'a': [1, 2, 3]}"


# ---- vector ------------------------------------------------------------------------------

def vector(*items, packed=False):
    return ValueVector(VECTOR, list(items), pack_sized=packed)


@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
def test_vector_list_operations(packed):
    v = vector(1, 2, 3, packed=packed)
    assert v.is_pack_sized() is packed
    assert (v[0], v[-1], v.at(2), v.front(), v.back()) == (1, 3, 3, 1, 3)
    assert isinstance(v.front(encoded=False), pyoktra.ValueInt64)
    v.append(4)
    v.insert(0, 0)
    v.insert(5, 5)  # at the size: appends
    assert list(v) == [0, 1, 2, 3, 4, 5]
    v[1] = 10
    v.set(2, 20)
    del v[-1]
    assert v.pop() == 4 and v.pop(0) == 0 and v.pop(-1) == 3
    assert list(v) == [10, 20]
    v.extend([20, 30])
    v += [40]
    assert list(v) == [10, 20, 20, 30, 40]
    assert (v.count(20), v.index(30), v.contains(40), 40 in v, 41 in v) == (2, 3, True, True, False)
    v.remove(20)
    v.exchange(0, 3)
    assert list(v) == [40, 20, 30, 10] and v.size() == len(v) == 4 and not v.empty()
    v.resize(6)
    assert list(v) == [40, 20, 30, 10, 0, 0]
    v.reserve(100)
    assert v.capacity() >= 100
    v.shrink_to_fit()
    v.clear()
    assert v.empty() and list(v) == []
    assert v.type_vector() == VECTOR


def test_vector_concatenation_and_self_extension():
    v = vector(1, 2, packed=True)
    w = v + [3]
    assert list(w) == [1, 2, 3] and list(v) == [1, 2]
    assert not w.is_pack_sized()
    same = v
    v += v
    assert same is v and list(v) == [1, 2, 1, 2]
    with pytest.raises(OktraError, match="checkValue"):
        v + ["x"]
    # A string vector asked to pack keeps the generic store.
    assert not ValueVector(TypeVector(Type.STRING), ["a"], pack_sized=True).is_pack_sized()


def vector_errors():
    empty = re.escape("container is empty [Oktra::ValueVector::") + "{}" + re.escape("].")
    out = re.escape("Index ") + "{}" + re.escape(" is out of range [Oktra::ValueVector::") + "{}" + re.escape("].")
    return [
        ("item -1 after adjustment", lambda v: v[-4], IndexError, "^vector index out of range$"),
        ("at negative", lambda v: v.at(-1), IndexError, "^Vector index out of range$"),
        ("set negative", lambda v: v.set(-1, 1), IndexError, "^Vector index out of range$"),
        ("insert negative", lambda v: v.insert(-1, 1), IndexError, "^Vector index out of range$"),
        ("at past the end", lambda v: v.at(3), IndexError, composed("Oktra.ValueVector", "ContainerErrors", -2,
                                                                    "Index 3 is out of range [Oktra::ValueVector::at].")),
        ("insert past the size", lambda v: v.insert(4, 1), IndexError, out.format(4, "insert")),
        ("item assignment past the end", lambda v: v.__setitem__(3, 1), IndexError, out.format(3, "set")),
        ("item deletion past the end", lambda v: v.__delitem__(3), IndexError, out.format(3, "pop")),
        ("pop on empty", lambda v: (v.clear(), v.pop()), IndexError, empty.format("pop")),
        ("front on empty", lambda v: (v.clear(), v.front()), IndexError, empty.format("front")),
        ("back on empty", lambda v: (v.clear(), v.back()), IndexError, empty.format("back")),
        ("exchange names the second", lambda v: v.exchange(0, 9), IndexError, "Index 9 is out of range"),
        ("exchange names the first", lambda v: v.exchange(9, 0), IndexError, "Index 9 is out of range"),
        ("index of absent", lambda v: v.index(7), ValueError, "^the value 7 is not in the vector$"),
        ("remove absent", lambda v: v.remove(7), OktraError, ":ContainerErrors:20:"),
        ("membership of a str", lambda v: "x" in v, OktraError, "checkValue"),
        ("append of a str", lambda v: v.append("x"), OktraError, "checkValue"),
        ("encoded is keyword-only", lambda v: v.at(0, False), TypeError, None),
        ("index beyond int64", lambda v: v.at(2**63), OverflowError, None),
        ("resize beyond memory", lambda v: v.resize(2**62), OktraError, "exception "),
        ("reserve beyond memory", lambda v: v.reserve(2**64 - 1), OktraError, "exception "),
    ]


@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
@pytest.mark.parametrize("name, call, error, pattern", vector_errors(), ids=[r[0] for r in vector_errors()])
def test_vector_errors(packed, name, call, error, pattern):
    v = vector(1, 2, 3, packed=packed)
    before = list(v)
    with pytest.raises(error, match=pattern):
        call(v)
    if "empty" not in name:
        assert list(v) == before  # a failing call changes nothing


def test_vector_comparison_and_hash():
    v = vector(1, 2)
    assert v == [1, 2] and v != [2, 1] and v < [1, 3] and v >= [1, 2]
    assert hash(v) == hash(vector(1, 2)) and v.hash() == hash(v)
    with pytest.raises(OktraError):
        v == ["a"]


@pytest.mark.parametrize("mutate", [lambda v: v.append(9), lambda v: v.pop(), lambda v: v.clear()],
                         ids=["append", "pop", "clear"])
def test_vector_iteration_detects_a_size_change(mutate):
    v = vector(1, 2, 3)
    it = iter(v)
    assert iter(it) is it and next(it) == 1
    mutate(v)
    for _ in range(2):  # and again on every further step
        with pytest.raises(RuntimeError, match="^size changed during iteration$"):
            next(it)


def test_vector_iteration_sees_replaced_elements_and_ends_for_good():
    v = vector(1, 2, 3)
    it = iter(v)
    next(it)
    v[1] = 20
    assert list(it) == [20, 3]
    with pytest.raises(StopIteration) as stop:
        next(it)
    assert str(stop.value) == ""
    # The iterator keeps the runtime vector alive without its wrapper.
    it = iter(vector(7, 8))
    assert list(it) == [7, 8]


# ---- set ---------------------------------------------------------------------------------

def a_set(*items):
    return ValueSet(SET, list(items))


def test_set_positions_and_methods():
    s = a_set(3, 1, 2, 1)
    assert list(s) == [1, 2, 3] and (s[0], s.at(0), s[-1], s[2]) == (1, 1, 3, 3)
    assert (s.index(5), s.index(3), s.min(), s.max(), s.size()) == (None, 2, 1, 3, 3)
    assert isinstance(s.min(encoded=False), pyoktra.ValueInt64)
    assert 2 in s and 9 not in s
    s.add(2)
    s.add(0)
    assert list(s) == [0, 1, 2, 3]
    assert s.pop() == 0 and s.pop_max() == 3 and list(s) == [1, 2]
    s.discard(9)
    s.remove(1)
    s.extend([5, 4])
    assert list(s) == [2, 4, 5]
    s.clear()
    assert s.empty() and len(s) == 0
    assert s.type_set() == SET


SET_ALGEBRA = [
    ("|", "union", "update", [1, 2, 3, 4]),
    ("&", "intersection", "intersection_update", [2, 3]),
    ("-", "difference", "difference_update", [1]),
    ("^", "symmetric_difference", "symmetric_difference_update", [1, 4]),
]


@pytest.mark.parametrize("operator, method, update, expected", SET_ALGEBRA, ids=[r[1] for r in SET_ALGEBRA])
def test_set_algebra(operator, method, update, expected):
    s = a_set(1, 2, 3)
    other = [2, 3, 4]
    result = eval(f"s {operator} other")
    assert isinstance(result, ValueSet) and list(result) == expected and list(s) == [1, 2, 3]
    assert list(getattr(s, method)(a_set(2, 3, 4))) == expected and list(s) == [1, 2, 3]
    t = s
    exec(f"t {operator}= other")
    assert t is s and list(s) == expected
    u = a_set(1, 2, 3)
    assert getattr(u, update)(other) is None and list(u) == expected
    # A Python set on the left is not a ValueSet: Python raises TypeError.
    with pytest.raises(TypeError, match="unsupported operand"):
        eval(f"{{2}} {operator} s")
    # Another set type as operand.
    with pytest.raises(OktraError):
        eval(f"s {operator} ValueSet(TypeSet(Type.INT32), [1])")


def test_set_inclusion_and_order():
    s, t = a_set(1, 2), a_set(1, 2, 3)
    assert s.issubset(t) and t.issuperset(s) and not s.isdisjoint([2]) and s.isdisjoint([7])
    # Order is the value order, not inclusion: {5} is greater than {1, 2} (fewer is less).
    assert a_set(5) < a_set(1, 2) and a_set(1, 3) > a_set(1, 2) and s < t
    assert s == [2, 1] and hash(s) == hash(a_set(2, 1))


SET_ERRORS = [
    ("at negative", lambda s: s.at(-1), IndexError, "^Set index out of range$"),
    ("item negative after adjustment", lambda s: s[-4], IndexError, "^Set index out of range$"),
    ("at past the end", lambda s: s.at(3), IndexError,
     composed("Oktra.ValueSet", "ContainerErrors", -2, "Index 3 is out of range [Oktra::ValueSet::at].")),
    ("at on empty", lambda s: (s.clear(), s.at(0)), IndexError, re.escape("container is empty [Oktra::ValueSet::at].")),
    ("pop on empty", lambda s: (s.clear(), s.pop()), IndexError, re.escape("[Oktra::ValueSet::pop].")),
    ("pop_max on empty", lambda s: (s.clear(), s.pop_max()), IndexError, re.escape("[Oktra::ValueSet::popMax].")),
    ("min on empty", lambda s: (s.clear(), s.min()), IndexError, re.escape("[Oktra::ValueSet::min].")),
    ("max on empty", lambda s: (s.clear(), s.max()), IndexError, re.escape("[Oktra::ValueSet::max].")),
    ("remove absent", lambda s: s.remove(9), KeyError, re.escape("Key 9 not found [Oktra::ValueSet::remove].")),
    ("membership of a str", lambda s: "x" in s, OktraError, "checkValue"),
    ("extend stops at a bad element", lambda s: s.extend([7, "x"]), OktraError, "checkValue"),
    ("pop takes encoded by keyword only", lambda s: s.pop(False), TypeError, None),
]


@pytest.mark.parametrize("name, call, error, pattern", SET_ERRORS, ids=[r[0] for r in SET_ERRORS])
def test_set_errors(name, call, error, pattern):
    s = a_set(1, 2, 3)
    with pytest.raises(error, match=pattern):
        call(s)


def test_set_elements_handed_out_are_copies():
    t = TypeSet(TypeVector(Type.INT64))
    s = ValueSet(t, [[2], [1]])
    first = s[0]
    first.append(5)
    next(iter(s)).append(6)
    s.min().append(7)
    assert repr(s) == "{[1], [2]}"


def test_set_iteration():
    s = a_set(3, 1, 2)
    it = iter(s)
    assert iter(it) is it and next(it) == 1
    s.add(9)
    for _ in range(2):
        with pytest.raises(RuntimeError, match=r"^size changed during iteration\.$"):
            next(it)
    # Removing one element and adding another keeps the count; the change is still seen, as
    # Python's set and dict see it (a walk over moving content may never end).
    s = a_set(1, 2, 3, 4)
    it = iter(s)
    assert next(it) == 1
    s.remove(2)
    s.add(0)
    with pytest.raises(RuntimeError, match=r"^Set changed during iteration\.$"):
        next(it)
    # Rebuilt in place by an update of the same size.
    s = a_set(1, 2, 3)
    it = iter(s)
    next(it)
    s ^= [2, 5]  # {1, 3, 5}
    with pytest.raises(RuntimeError, match=r"^Set changed during iteration\.$"):
        next(it)
    # What leaves the elements as they are changes nothing; an exhausted walk stays exhausted.
    s = a_set(1, 2)
    it = iter(s)
    s.add(1)
    s.discard(7)
    assert list(it) == [1, 2]
    s.add(3)
    s.remove(3)
    with pytest.raises(StopIteration):
        next(it)


def test_set_of_numbers_added_one_by_one():
    # Enough numbers to go into the tree in several batches, read between them.
    rng = random.Random(5)
    s, model = a_set(), set()
    for count in (100, 5000, 20000):
        for _ in range(count):
            n = rng.randrange(-30000, 30000)
            s.add(n)
            model.add(n)
        assert len(s) == len(model) and list(s) == sorted(model)
        probes = [rng.randrange(-30000, 30000) for _ in range(50)]
        assert [p in s for p in probes] == [p in model for p in probes]
    # Adding thousands of held numbers changes nothing: a walk goes on, in order.
    it = iter(s)
    first = [next(it) for _ in range(10)]
    for n in rng.sample(sorted(model), 8000):
        s.add(n)
    assert first + list(it) == sorted(model)


# ---- map ---------------------------------------------------------------------------------

def a_map(entries=None):
    return ValueMap(MAP, {2: 20, 1: 10} if entries is None else entries)


def test_map_dict_operations():
    m = a_map()
    assert (m[1], m.at(2), m.get(3), m.get(3, 30), m.get(1, 30)) == (10, 20, None, 30, 10)
    assert isinstance(m.at(1, encoded=False), pyoktra.ValueInt64)
    assert (1 in m, 3 in m, m.contains(2), len(m), m.size(), m.empty()) == (True, False, True, 2, 2, False)
    m[3] = 30
    m.set(0, 0)
    assert list(m) == [0, 1, 2, 3] and list(m.values()) == [0, 10, 20, 30]
    assert list(m.items()) == [(0, 0), (1, 10), (2, 20), (3, 30)]
    assert m.setdefault(3, 99) == 30 and m.setdefault(4, 40) == 40 and m[4] == 40
    del m[4]
    m.remove(3)
    m.discard(3)
    assert (m.min(), m.max(), m.pop(0), m.pop(9, 90)) == (0, 2, 0, 90)
    m.update({1: 5, 7: 70})
    assert repr(m) == "{1: 5, 2: 20, 7: 70}"
    m.clear()
    assert m.empty() and m.type_map() == MAP


@pytest.mark.skipif(not hasattr(pyoktra, "ValueTuple"), reason="the tuple value class is not built yet")
def test_map_popitem_returns_a_tuple_value():
    m = a_map()
    item = m.popitem()
    assert isinstance(item, pyoktra.ValueTuple) and repr(item) == "(1, 10)" and repr(m) == "{2: 20}"


def test_map_positional_encoded_and_keyword_only_encoded():
    m = a_map()
    assert all(isinstance(k, pyoktra.ValueInt64) for k in m.keys(False))
    assert all(isinstance(v, pyoktra.ValueInt64) for v in m.values(False))
    assert all(isinstance(k, pyoktra.ValueInt64) and isinstance(v, pyoktra.ValueInt64) for k, v in m.items(False))
    assert isinstance(m.min(False), pyoktra.ValueInt64) and isinstance(m.max(encoded=False), pyoktra.ValueInt64)
    with pytest.raises(TypeError):
        m.at(1, False)
    with pytest.raises(TypeError):
        m.pop(1, 5, False)


def test_map_union():
    m = a_map()
    result = m | {1: 5, 3: 30}
    assert isinstance(result, ValueMap) and repr(result) == "{1: 5, 2: 20, 3: 30}" and repr(m) == "{1: 10, 2: 20}"
    same = m
    m |= {2: 0}
    assert same is m and repr(m) == "{1: 10, 2: 0}"
    with pytest.raises(TypeError, match="unsupported operand"):
        {1: 2} | m
    with pytest.raises(OktraError):
        m | {1: "x"}


MAP_ERRORS = [
    ("min on empty", lambda m: (m.clear(), m.min()), IndexError,
     composed("Oktra.ValueMap", "ContainerErrors", -2, "container is empty [Oktra::ValueMap::min].")),
    ("max on empty", lambda m: (m.clear(), m.max()), IndexError, re.escape("[Oktra::ValueMap::max].")),
    ("popitem on empty", lambda m: (m.clear(), m.popitem()), IndexError, re.escape("[Oktra::ValueMap::popItem].")),
    ("pop with default on empty", lambda m: (m.clear(), m.pop(1, 5)), IndexError, re.escape("[Oktra::ValueMap::pop].")),
    ("pop missing", lambda m: m.pop(9), KeyError,
     composed("Oktra.ValueMap", "ContainerErrors", -1, "Key 9 not found [Oktra::ValueMap::pop].")),
    ("pop missing with None", lambda m: m.pop(9, None), KeyError, re.escape("[Oktra::ValueMap::pop].")),
    ("subscript missing", lambda m: m[9], KeyError, re.escape("Key 9 not found [Oktra::ValueMap::at].")),
    ("at missing", lambda m: m.at(9), KeyError, re.escape("[Oktra::ValueMap::at].")),
    ("del missing", lambda m: m.__delitem__(9), KeyError, re.escape("[Oktra::ValueMap::remove].")),
    ("remove missing", lambda m: m.remove(9), KeyError, re.escape("[Oktra::ValueMap::remove].")),
    ("get with None default", lambda m: m.get(9, None), OktraError, "checkValue"),
    ("membership of a str", lambda m: "x" in m, OktraError, "checkValue"),
    ("value of a str", lambda m: m.set(3, "x"), OktraError, "checkValue"),
]


@pytest.mark.parametrize("name, call, error, pattern", MAP_ERRORS, ids=[r[0] for r in MAP_ERRORS])
def test_map_errors(name, call, error, pattern):
    m = a_map()
    with pytest.raises(error, match=pattern):
        call(m)
    if "empty" not in name:
        assert repr(m) == "{1: 10, 2: 20}"


def test_map_keys_handed_out_are_copies_values_are_shared():
    t = TypeMap(TypeVector(Type.INT64), TypeVector(Type.INT64))
    m = ValueMap(t, {(1,): [10]})
    next(iter(m)).append(2)
    m.min().append(3)
    for value in m.values():
        value.append(11)
    assert repr(m) == "{[1]: [10, 11]}"


ITERATORS = [
    ("keys", lambda m: iter(m), "^size changed during iteration$"),
    ("keys method", lambda m: m.keys(), "^size changed during iteration$"),
    ("values", lambda m: m.values(), r"^Map changed size during iteration\.$"),
    ("items", lambda m: m.items(), "^size changed during iteration$"),
]


@pytest.mark.parametrize("name, make, pattern", ITERATORS, ids=[r[0] for r in ITERATORS])
def test_map_iteration_detects_a_size_change(name, make, pattern):
    m = a_map()
    it = make(m)
    assert iter(it) is it
    next(it)
    m[5] = 50
    for _ in range(2):
        with pytest.raises(RuntimeError, match=pattern):
            next(it)
    # Also once the iterator has reached its end.
    m = a_map()
    it = make(m)
    list(it)
    del m[1]
    with pytest.raises(RuntimeError, match=pattern):
        next(it)


@pytest.mark.parametrize("name, make, pattern", ITERATORS, ids=[r[0] for r in ITERATORS])
def test_map_iteration_over_a_replaced_entry_raises(name, make, pattern):
    # The count stays, the keys do not: the walk stops there, as a dict's does.
    m = a_map({1: 10, 2: 20, 3: 30})
    it = make(m)
    next(it)
    del m[2]
    m[4] = 40
    for _ in range(2):
        with pytest.raises(RuntimeError, match=r"^Map changed during iteration\.$"):
            next(it)
    # A new value for a held key changes no key: the walk goes on and shows it.
    m = a_map({1: 10, 2: 20})
    it = m.items()
    assert next(it) == (1, 10)
    m[2] = 99
    m.discard(7)
    assert list(it) == [(2, 99)]


def test_map_iteration_after_clear_raises():
    m = a_map({1: 10, 2: 20, 3: 30})
    it = m.keys()
    m.clear()
    with pytest.raises(RuntimeError):
        next(it)


# ---- xarray ------------------------------------------------------------------------------

def an_xarray(*items):
    return ValueXArray(XARRAY, list(items))


def test_xarray_end_constant():
    end = ValueXArray.END
    assert isinstance(end, ValueUUId) and end == ValueUUId.INVALID
    assert repr(end) == "00000000-0000-0000-0000-000000000000"
    x = an_xarray()
    assert len(x) == 0 and x.positions() == [end] and x.has_position(end)


def test_xarray_positions_and_indexes():
    x = an_xarray()
    assert x.append("a") == ValueXArray.END
    assert x.extend(["b", "c"]) == ValueXArray.END
    a, b, c = (x.position(i) for i in range(3))
    assert x.position(3) is None
    assert [p for p, _ in x.items()] == [a, b, c] and [v for _, v in x.items()] == ["a", "b", "c"]
    assert (x[0], x[2], x[-1], x[3], x[b], x[ValueXArray.END]) == ("a", "c", None, None, "b", None)
    x.disable_position(b)
    assert x.position(1) == c and x.index(c) == 2 and len(x) == 2 and list(x) == ["a", "c"]
    assert b in x.positions() and x.has_position(b)
    x.remove(a)
    assert len(x) == 1 and x.at(a) is None and x.has_position(a) and x.index(a) == 0
    x.set(a, "A")
    assert list(x) == ["A", "c"] and x.at(a) == "A"
    assert isinstance(x.at(a, encoded=False), pyoktra.ValueString)
    p = x.insert(ValueXArray.END, "d")
    q = ValueXArray.create_position()
    assert x.insert(a, "z", q) == q and list(x) == ["z", "A", "c", "d"] and x.position(3) == p
    n = ValueXArray.create_position()
    x.insert_position(a, n)
    assert x.at(n) is None and x.index(n) == 1
    assert (x.position_of("c"), x.position_of("nope")) == (c, None)
    assert ("c" in x, "b" in x) == (True, False)
    x[0] = "Z"
    x[c] = "C"
    del x[str(a)]
    assert repr(x) == "['Z', 'C', 'd']"
    assert list(x.to_vector()) == ["Z", "C", "d"] and isinstance(x.to_vector(), ValueVector)
    assert x.type_xarray() == XARRAY


def test_xarray_copy_and_equality_pair_positions():
    x = an_xarray("a", "b")
    y = ValueXArray(XARRAY, x)
    assert y == x and y.positions() == x.positions()
    assert an_xarray("a", "b") != x  # same values, other positions
    y.append("c")
    assert len(x) == 2


XARRAY_ERRORS = [
    ("disable END", lambda x, p: x.disable_position(ValueXArray.END), OktraError,
     re.escape(":ContainerErrors:30:Position {00000000-0000-0000-0000-000000000000} not found "
               "[Oktra::ValueXArray::disablePosition].")),
    ("insert at a listed position", lambda x, p: x.insert(ValueXArray.END, "v", p), OktraError,
     ":ContainerErrors:31:"),
    ("insert before an unknown position", lambda x, p: x.insert(ValueXArray.create_position(), "v"), OktraError,
     ":ContainerErrors:30:"),
    ("subscript of an unknown position", lambda x, p: x[ValueXArray.create_position()], OktraError,
     ":ContainerErrors:30:"),
    ("set an unknown position", lambda x, p: x.set(ValueXArray.create_position(), "v"), OktraError,
     ":ContainerErrors:30:"),
    ("assign past the last element", lambda x, p: x.__setitem__(5, "v"), OktraError, "checkValue"),
    ("position argument of another class", lambda x, p: x.at("x"), TypeError, "ValueUUId"),
    ("new_position given as None", lambda x, p: x.insert(ValueXArray.END, "v", None), TypeError, None),
    ("value of another type", lambda x, p: x.append(5), OktraError, "checkValue"),
]


@pytest.mark.parametrize("name, call, error, pattern", XARRAY_ERRORS, ids=[r[0] for r in XARRAY_ERRORS])
def test_xarray_errors(name, call, error, pattern):
    x = an_xarray("a")
    positions = x.positions()
    with pytest.raises(error, match=pattern):
        call(x, positions[0])
    assert x.positions() == positions and list(x) == ["a"]


def test_xarray_disabling_an_unknown_position_is_refused():
    x = an_xarray("a")
    p = ValueXArray.create_position()
    with pytest.raises(OktraError, match=":ContainerErrors:30:"):
        x.disable_position(p)
    assert not x.has_position(p) and list(x) == ["a"]


def test_xarray_iterates_a_snapshot():
    x = an_xarray("a", "b")
    seen = []
    for item in x:
        seen.append(item)
        x.append("z")
    assert seen == ["a", "b"] and len(x) == 4
    assert type(iter(x)).__name__ == "ValueVectorIter"


SIGNATURES = [
    (ValueVector, "(type_vector, initial_value=None)"),
    (ValueVector.at, "(self, /, index, *, encoded=True)"),
    (ValueVector.pop, "(self, /, index=-1, *, encoded=True)"),
    (ValueSet.pop, "(self, /, *, encoded=True)"),
    (ValueMap.keys, "(self, /, *, encoded=True)"),
    (ValueMap.pop, "(self, /, key, default=None, *, encoded=True)"),
    (ValueXArray.insert, "(self, /, before_position, value, new_position=None)"),
    (ValueXArray.create_position, "()"),
]


@pytest.mark.parametrize("function, text", SIGNATURES, ids=[s[1] for s in SIGNATURES])
def test_signatures(function, text):
    import inspect
    assert str(inspect.signature(function)) == text


def test_class_documentation():
    assert ValueMap.__doc__ == ("A class used to represent a value of type map<key_type, element_type>.\n"
                                "Seamless with a Python dict[object, object].\n"
                                "Or use Value.create(type_map [, initial_value]).")
    assert ValueSet.empty.__doc__ == "Remove True if the container is empty."


# ---- changes that keep the size do not make a walk endless ----------------------------

def test_replacing_every_element_while_iterating_a_set_raises():
    s = ValueSet(TypeSet(Type.INT64), range(10))
    with pytest.raises(RuntimeError, match=r"^Set changed during iteration\.$"):
        for x in s:
            s.discard(x)
            s.add(x + 100)
    assert len(s) == 10 and 100 in s


def test_replacing_every_key_while_iterating_a_map_raises():
    m = ValueMap(TypeMap(Type.INT64, Type.INT64), {i: i for i in range(10)})
    for make in (iter, ValueMap.keys, ValueMap.values, ValueMap.items):
        with pytest.raises(RuntimeError, match=r"^Map changed during iteration\.$"):
            for _ in make(m):
                k, v = m.popitem()
                m[k + 100] = v
        assert len(m) == 10


@pytest.mark.parametrize("element, present, absent", [
    (Type.INT64, [-(1 << 63), -1, 0, 7, (1 << 63) - 1], [1, 1 << 63, 2.5]),
    (Type.UINT8, [0, 200, 255], [1, 256, -1]),
    (Type.DOUBLE, [-1.5, 0.0, float("nan"), float("inf")], [1.0, 2]),
    (Type.FLOAT, [0.5, 1e30], [0.25, 1e300]),
    (Type.STRING, ["", "a", "a\x00b", "é", "zz"], ["b", "a\x00", "\ud800"]),
])
def test_lookups_of_plain_keys_agree_with_wrapped_keys(element, present, absent):
    s = ValueSet(TypeSet(element), present)
    m = ValueMap(TypeMap(element, Type.INT32), {k: i for i, k in enumerate(present)})
    for i, k in enumerate(present):
        assert k in s and k in m and m[k] == i
    for k in absent:
        for container in (s, m):
            try:
                found = k in container
            except (pyoktra.OktraError, UnicodeEncodeError):
                continue  # not a key of the kind: the decoder's own error
            assert not found, (container, k)
    assert (0 in ValueSet(TypeSet(Type.DOUBLE), [0.0])) and (-0.0 in ValueSet(TypeSet(Type.DOUBLE), [0.0]))
    assert True in ValueSet(TypeSet(Type.INT64), [1])  # bool is an int for the decoder too
    with pytest.raises(KeyError):
        ValueMap(TypeMap(Type.STRING, Type.INT32), {"a": 1})["b"]
