"""Decoding Python data into container values, and the vec, mat, tuple, optional, any and
variant value classes."""

import operator

import pytest

import pyoktra

T = pyoktra.Type


def vec(element, n):
    return pyoktra.TypeVec(element, n)


def create_error(type_, data):
    with pytest.raises(pyoktra.OktraError) as caught:
        pyoktra.Value.create(type_, data)
    return str(caught.value).split(":", 1)[1]  # after the process part


# ---- decoding errors: each names what was expected, what came and where ------------------

DECODE_ERRORS = [
    (lambda: vec(T.INT32, 3), [1, 2], "expected seq of size 3, got 2 while decoding 'create.vec'."),
    (lambda: vec(T.INT32, 3), {1: 2}, "expected type 'seq type', got 'dict' while decoding 'create.vec'."),
    (lambda: vec(T.INT32, 2), [1, "a"], "expected type 'long', got 'str' while decoding 'create.vec.at(1).int32'."),
    (lambda: pyoktra.TypeMat(T.INT32, 2, 2), [[1, 2], [3, 4, 5]],
     "expected seq of size 2, got 3 while decoding 'create.mat'."),
    (lambda: pyoktra.TypeMat(T.INT32, 2, 2), [[1, 2]], "expected seq of size 2, got 1 while decoding 'create.mat'."),
    (lambda: pyoktra.TypeMat(T.UINT8, 1, 2), [[1, 300]],
     "value is not in the range of 'uint8' while decoding 'create.mat.at(0,1)'."),
    (lambda: pyoktra.TypeMat(T.INT32, 1, 1), [5], "expected type 'seq type', got 'int' while decoding 'create.mat'."),
    (lambda: pyoktra.TypeTuple([T.INT8, T.STRING]), (1,), "expected seq of size 2, got 1 while decoding 'create.tuple'."),
    (lambda: pyoktra.TypeTuple([T.INT8, T.STRING]), (1, 2),
     "expected type 'str', got 'int' while decoding 'create.tuple.at(1).string'."),
    (lambda: pyoktra.TypeOptional(T.INT64), "x",
     "expected type 'long', got 'str' while decoding 'create.optional.int64'."),
    (lambda: pyoktra.TypeVector(T.INT16), {"a": 1}, "expected type 'seq type', got 'dict' while decoding 'create.vector'."),
    (lambda: pyoktra.TypeVector(pyoktra.TypeMap(T.STRING, T.INT16)), [{}, {}, {}, {"k": 1 << 20}],
     "value is not in the range of 'int16' while decoding 'create.vector.at(3).map.at(0).value.int16'."),
    (lambda: pyoktra.TypeMap(T.STRING, T.INT64), [("a", 1)], "expected type 'dict', got 'list' while decoding 'create.map'."),
    (lambda: pyoktra.TypeMap(T.STRING, T.INT64), {1: 1},
     "expected type 'str', got 'int' while decoding 'create.map.at(0).key.string'."),
    (lambda: pyoktra.TypeSet(T.INT64), 5, None),  # not iterable: the interpreter's TypeError
    (lambda: pyoktra.TypeSet(T.INT64), {1, "a"}, "expected type 'long', got 'str' while decoding 'create.set.at("),
    (lambda: pyoktra.TypeXArray(T.INT8), 3, "expected type 'seq type', got 'int' while decoding 'create.xarray'."),
    (lambda: pyoktra.TypeVariant([T.INT64, T.STRING]), 1.5,
     "expected type 'int64|string', got 'float' while decoding 'create.variant'."),
    (lambda: T.ANY, frozenset([1]), "unhandled Python type 'frozenset' while decoding 'create'."),
    (lambda: T.ANY, [1, frozenset()], "unhandled Python type 'frozenset' while decoding 'create.List.at(1)'."),
    (lambda: T.ANY, {frozenset()}, "unhandled Python type 'frozenset' while decoding 'create'."),
    (lambda: T.ANY, {"a": {"b": frozenset()}},
     "unhandled Python type 'frozenset' while decoding 'create.at(0).value.at(0).value'."),
]


@pytest.mark.parametrize("make_type, data, message", DECODE_ERRORS)
def test_decoding_error_names_the_place(make_type, data, message):
    if message is None:
        with pytest.raises(TypeError):
            pyoktra.Value.create(make_type(), data)
        return
    text = create_error(make_type(), data)
    assert text.startswith("P_Oktra:P_OktraDecoderErrors:")
    assert message in text


def test_wrapper_of_another_type_is_refused_at_the_parent_path():
    v = pyoktra.ValueVec(vec(T.INT32, 2), [1, 2])
    text = create_error(pyoktra.TypeVector(vec(T.INT64, 2)), [v])
    assert text.startswith("P_Oktra.P_OktraDecoder:TypeErrors:110:") and "create.vector.at(0)" in text


def test_a_list_that_holds_itself_raises():
    looped = []
    looped.append(looped)
    with pytest.raises(RecursionError):
        pyoktra.ValueAny(looped)
    with pytest.raises(RecursionError):
        pyoktra.Value.create(T.ANY, {"a": looped})


def test_a_deep_type_is_bounded_too():
    # Types stop at 256 levels, so the deepest one decodes within the stack.
    t = T.INT8
    with pytest.raises(pyoktra.OktraError, match=r":TypeErrors:130:"):
        for _ in range(5000):
            t = pyoktra.TypeOptional(t)
    assert pyoktra.Value.create(t, 1).unwrap(encoded=False) is not None


# ---- round trips through the typed decoder ---------------------------------------------------

ROUND_TRIPS = [
    (lambda: vec(T.DOUBLE, 3), [1, 2.5, -3], (1.0, 2.5, -3.0)),
    (lambda: vec(T.UINT64, 2), (2**64 - 1, 0), (2**64 - 1, 0)),
    (lambda: vec(T.FLOAT, 1), [0.1], (float(pyoktra.ValueFloat(0.1).encoded()),)),
    (lambda: pyoktra.TypeMat(T.INT8, 2, 3), [[1, 2, 3], [4, 5, 6]], ((1, 2, 3), (4, 5, 6))),
    (lambda: pyoktra.TypeMat(T.DOUBLE, 1, 2), ((1, 2),), ((1.0, 2.0),)),
]


@pytest.mark.parametrize("make_type, data, numbers", ROUND_TRIPS)
def test_numbers_come_back_as_tuples(make_type, data, numbers):
    value = pyoktra.Value.create(make_type(), data)
    assert value.to_tuple() == numbers


def test_tuple_and_optional_and_variant_decode():
    t = pyoktra.Value.create(pyoktra.TypeTuple([T.INT64, T.STRING, pyoktra.TypeOptional(T.BOOL)]), [1, "a", None])
    assert list(t) == [1, "a", t[2]] and t[2].is_nil()
    assert pyoktra.Value.create(pyoktra.TypeOptional(T.INT64), 5).unwrap() == 5
    assert pyoktra.Value.create(pyoktra.TypeOptional(T.INT64), None).is_nil()


VARIANT_CASES = [
    ([T.INT64, T.STRING], 7, "int64", 7),
    ([T.INT64, T.STRING], "x", "string", "x"),
    ([T.DOUBLE, T.INT64], 7, "int64", 7),
    ([T.DOUBLE, T.INT64], 7.5, "double", 7.5),
    ([T.BOOL, T.INT64], True, "bool", True),
    ([T.BOOL, T.INT64], 1, "int64", 1),
    ([T.STRING, T.INT32], 5, "int32", 5),
]


@pytest.mark.parametrize("alternatives, data, code, held", VARIANT_CASES)
def test_variant_takes_the_lowest_type_code_that_accepts(alternatives, data, code, held):
    v = pyoktra.ValueVariant(pyoktra.TypeVariant(alternatives), data)
    assert v.unwrap(False).type_code() == code and v.unwrap() == held


UNTYPED = [
    (None, "void"),
    (True, "bool"),
    (3, "int64"),
    (2.5, "double"),
    ("s", "string"),
    (b"\x01", "blob"),
    ((1, "a"), "tuple<int64, string>"),
    ((), "tuple<>"),
]


@pytest.mark.parametrize("data, representation", UNTYPED)
def test_untyped_decoding_follows_the_python_class(data, representation):
    a = pyoktra.ValueAny()
    a.wrap(data)  # the constructor takes None as no value at all
    held = a.unwrap(encoded=False)
    assert held.type().representation() == representation


def test_untyped_keeps_wrapped_values_and_shares_them():
    inner = pyoktra.ValueVec(vec(T.INT8, 2), [1, 2])
    a = pyoktra.ValueAny(inner)
    inner[0] = 9
    assert a.unwrap()[0] == 9  # held itself, not a copy


# ---- the holder classes ---------------------------------------------------------------------

def test_empty_any():
    for a in (pyoktra.ValueAny(), pyoktra.ValueAny(None)):
        assert a.is_nil() and not a and repr(a) == "nil" and a.hash() == 0
        with pytest.raises(pyoktra.OktraError, match=r"Try to unwrap empty any \[Oktra::ValueAny::unwrap\]\.$"):
            a.unwrap()
        assert (a == None) is False  # noqa: E711 - None converts to an any holding void
    a = pyoktra.ValueAny()
    a.wrap(None)
    assert not a.is_nil() and a == None  # noqa: E711


def test_any_unwrap_flag_is_keyword_only():
    a = pyoktra.ValueAny(5)
    assert a.unwrap() == 5 and type(a.unwrap(encoded=False)) is pyoktra.ValueInt64
    with pytest.raises(TypeError):
        a.unwrap(False)
    assert pyoktra.ValueAny(pyoktra.ValueInt32(5)) != 5


def test_any_constructor_copies_and_wrap_nests():
    v = pyoktra.ValueAny(pyoktra.ValueTuple(pyoktra.TypeTuple([T.INT8]), [1]))
    copied = pyoktra.ValueAny(v)
    v.unwrap().set(0, 2)
    assert copied.unwrap()[0] == 1
    w = pyoktra.ValueAny()
    w.wrap(v)
    assert type(w.unwrap()) is pyoktra.ValueAny
    w.clear()
    assert w.is_nil()


def test_optional():
    t = pyoktra.TypeOptional(T.INT32)
    o = pyoktra.ValueOptional(t)
    assert o == None and not o  # noqa: E711
    with pytest.raises(pyoktra.OktraError, match="Try to unwrap empty"):
        o.get()
    assert o.get(7) == 7
    with pytest.raises(pyoktra.OktraError, match="while decoding 'unwrap.int32'"):
        o.get(None)
    o.wrap(3)
    assert o.get(7) == 3 and type(o.unwrap(False)) is pyoktra.ValueInt32 and o and o.type_optional() == t
    with pytest.raises(pyoktra.OktraError, match="while decoding 'wrap.int32'"):
        o.wrap(None)
    o.clear()
    assert o.is_nil()
    assert pyoktra.ValueOptional(t, 0)  # holding zero is still true
    with pytest.raises(TypeError, match="^expect type optional<int32> for initial_value, got optional<string>$"):
        pyoktra.ValueOptional(t, pyoktra.ValueOptional(pyoktra.TypeOptional(T.STRING)))


def test_variant():
    t = pyoktra.TypeVariant([T.STRING, T.INT32])
    v = pyoktra.ValueVariant(t)
    assert v.unwrap() == "" and v.type_variant() == t
    v.wrap(5)
    assert type(v.unwrap(False)) is pyoktra.ValueInt32 and hash(v) == hash(pyoktra.ValueInt32(5))
    with pytest.raises(pyoktra.OktraError, match="TypeErrors:74:the type int64 is not a member of variant"):
        v.wrap(5, T.INT64)
    with pytest.raises(RuntimeError, match="^the type must be a Oktra type, not NoneType$"):
        v.wrap(5, None)
    v.wrap("a", T.STRING)
    assert v == "a"
    copied = pyoktra.ValueVariant(t, v)
    assert copied == v


# ---- vec ------------------------------------------------------------------------------------

def test_vec():
    t = vec(T.FLOAT, 3)
    v = pyoktra.ValueVec(t)
    assert v.to_tuple() == (0.0, 0.0, 0.0) and len(v) == v.size() == 3 and v.type_vec() == t
    v[2] = 2
    assert v[-1] == 2.0 and 2.0 in v and list(v) == [0.0, 0.0, 2.0]
    assert type(v.at(2, encoded=False)) is pyoktra.ValueFloat
    v.set(0, 1)
    copy = pyoktra.ValueVec(t, v)
    copy[0] = 5
    assert v[0] == 1.0
    with pytest.raises(TypeError, match="^expect type vec<float, 3> for initial_value, got vec<float, 2>$"):
        pyoktra.ValueVec(t, pyoktra.ValueVec(vec(T.FLOAT, 2)))


@pytest.mark.parametrize("call, error, text", [
    (lambda v: v.at(-1), IndexError, "^Vec index out of range$"),
    (lambda v: v.set(-1, 0), IndexError, "^Vec index out of range$"),
    (lambda v: v[-3], IndexError, "^vec index out of range$"),
    (lambda v: v.__setitem__(-3, 0), IndexError, "^vec index out of range$"),
    (lambda v: v.__delitem__(0), TypeError, "^object doesn't support item deletion$"),
    (lambda v: v.__delitem__(99), TypeError, "^object doesn't support item deletion$"),
    (lambda v: v[2], IndexError, "ContainerErrors:-2:"),
    (lambda v: v.__setitem__(0, "x"), pyoktra.OktraError, "while decoding 'checkValue.int8'"),
])
def test_vec_edges(call, error, text):
    v = pyoktra.ValueVec(vec(T.INT8, 2), [1, 2])
    with pytest.raises(error, match=text):
        call(v)
    assert v.to_tuple() == (1, 2)


# ---- mat ------------------------------------------------------------------------------------

def test_mat():
    t = pyoktra.TypeMat(T.DOUBLE, 2, 3)
    m = pyoktra.ValueMat(t)
    assert len(m) == m.size() == 6 and m.columns() == 2 and m.rows() == 3 and m.type_mat() == t
    assert m.to_tuple() == ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0))  # the default is the identity
    m[0] = (1, 2, 3)
    assert m[0] == (1.0, 2.0, 3.0) and m[0, 2] == 3.0 and m.at(1, 2) == 0.0
    m.set(1, 2, 9)
    assert m.at(1, 2, encoded=False) == 9.0 and m[1] == (0.0, 1.0, 9.0)
    copy = pyoktra.ValueMat(t, m)
    copy[0, 0] = 7
    assert m[0, 0] == 1.0


@pytest.mark.parametrize("call, error, text", [
    (lambda m: m[2], IndexError, "^Mat column out of range$"),
    (lambda m: m.at(2, 0), IndexError, "Oktra::ValueMat::at"),
    (lambda m: m.at(-1, 0), IndexError, "Oktra::ValueMat::at"),
    (lambda m: m.set(0, 3, 1), IndexError, "Oktra::ValueMat::set"),
    (lambda m: m[(0,)], ValueError, r"^the key must be \(column, row\)$"),
    (lambda m: m.__setitem__((0, 1, 2), 1), TypeError, r"^the key must be \(column, row\)$"),
    (lambda m: m.__setitem__(0, (1, 2)), TypeError, "^expected 3 elements, got 2$"),
    (lambda m: m.__setitem__(2, (1, 2, 3)), IndexError, "ContainerErrors:-2:"),
    (lambda m: m.__delitem__(0), TypeError, "^object doesn't support item deletion$"),
    (lambda m: m[-1], pyoktra.OktraError, "while decoding 'checkValue.uint64'"),
    (lambda m: iter(m), TypeError, "not iterable"),
])
def test_mat_edges(call, error, text):
    m = pyoktra.ValueMat(pyoktra.TypeMat(T.INT32, 2, 3), [[1, 2, 3], [4, 5, 6]])
    with pytest.raises(error, match=text):
        call(m)
    assert m.to_tuple() == ((1, 2, 3), (4, 5, 6))


# ---- tuple ----------------------------------------------------------------------------------

def test_tuple():
    t = pyoktra.TypeTuple([T.INT64, T.STRING, pyoktra.TypeOptional(T.INT8)])
    v = pyoktra.ValueTuple(t)
    assert v[0] == 0 and v[1] == "" and v[2].is_nil() and v.size() == len(v) == 3 and not v.empty()
    v.set(1, "b")
    it = iter(v)
    assert type(it) is pyoktra.ValueTupleIter and iter(it) is it
    assert next(it) == 0 and next(it) == "b"
    v.set(2, 4)
    assert next(it).unwrap() == 4
    with pytest.raises(StopIteration):
        next(it)
    assert v[-1].unwrap() == 4 and v.type_tuple() == t
    assert pyoktra.ValueTuple(pyoktra.TypeTuple([])).empty()


def test_tuple_replace_is_a_deep_copy():
    t = pyoktra.TypeTuple([T.INT64, pyoktra.TypeOptional(T.INT8)])
    v = pyoktra.ValueTuple(t, (1, 2))
    r = v.replace(0, 5)
    assert r == (5, 2) and v == (1, 2)
    r[1].wrap(9)
    assert v[1].unwrap() == 2


@pytest.mark.parametrize("call, error, text", [
    (lambda v: v.at(-1), IndexError, "^Tuple index out of range$"),
    (lambda v: v.at(2), IndexError, "^Tuple index out of range$"),
    (lambda v: v.set(-1, 0), IndexError, "^Tuple index out of range$"),
    (lambda v: v.replace(5, 0), IndexError, "^Tuple index out of range$"),
    (lambda v: v[-3], IndexError, "^Tuple index out of range$"),
    (lambda v: v[2], IndexError, "ContainerErrors:-2:"),
    (lambda v: v.set(0, "x"), pyoktra.OktraError, "while decoding 'checkValue.int64'"),
    (lambda v: operator.setitem(v, 0, 1), TypeError, "does not support item assignment"),
])
def test_tuple_edges(call, error, text):
    v = pyoktra.ValueTuple(pyoktra.TypeTuple([T.INT64, T.STRING]), (1, "a"))
    with pytest.raises(error, match=text):
        call(v)
    assert list(v) == [1, "a"]


@pytest.mark.parametrize("cls", ["ValueTupleIter"])
def test_iterator_is_not_instantiable(cls):
    with pytest.raises(TypeError):
        getattr(pyoktra, cls)()
