"""Paths from Python: building, texts, comparisons, the stored form, and the walks over values
and types with the runtime's own errors."""

import copy

import pytest
from hypothesis import HealthCheck, given, settings, strategies as st

import pyoktra
from pyoktra import Codec, NameSpace, OktraError, Path, PathConst, Type as T, ValueUUId

GEO = NameSpace(ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo")


@pytest.fixture(scope="module")
def model():
    d = pyoktra.Definitions()
    sd = pyoktra.TypeStructureDescriptor("Shape")
    sd.add_field("v", pyoktra.TypeVec(T.INT32, 3))
    sd.add_field("a", pyoktra.TypeAny())
    sd.add_field("m", pyoktra.TypeMap(T.STRING, T.INT32))
    sd.add_field("s", pyoktra.TypeSet(pyoktra.TypeTuple([T.INT32, T.STRING])))
    sd.add_field("l", pyoktra.TypeVector(T.INT32))
    sd.add_field("x", pyoktra.TypeVariant([T.INT32, T.STRING]))
    sd.add_field("k", pyoktra.TypeMap(pyoktra.TypeTuple([T.INT32, T.STRING]), T.STRING))
    shape = d.create_structure(GEO, sd)
    return d, shape


@pytest.fixture
def shape_value(model):
    _, shape = model
    v = pyoktra.ValueStructure(shape)
    Path.from_field("m").const().set(v, {"a": 1, "b": 2})
    Path.from_field("l").const().set(v, [10, 20, 30])
    Path.from_field("s").const().set(v, {(1, "one"), (2, "two")})
    Path.from_field("k").const().set(v, {(1, "k"): "x"})
    return v


def field(name):
    return Path.from_field(name)


# ---- building and texts ------------------------------------------------------------------------


def test_building_with_operators():
    assert repr(Path()) == "."
    p = Path.from_field("a") / "b"
    assert p.representation() == ".a.b"
    same = p
    p /= Path.from_index(3)
    assert p is same and repr(p) == ".a.b[3]"
    q = p.const() / "c"
    assert isinstance(q, PathConst) and repr(q) == ".a.b[3].c"
    assert repr(p) == ".a.b[3]"
    p /= "d"
    assert repr(p) == ".a.b[3].d"
    assert repr(p.const() / Path.from_index(1).const()) == ".a.b[3].d[1]"


def test_refused_operands_and_arguments():
    p = Path.from_field("a")
    with pytest.raises(TypeError):
        Path(p)
    with pytest.raises(TypeError):
        "a" / p
    with pytest.raises(TypeError):
        p / 3
    with pytest.raises(TypeError):
        p.const() / p  # a PathConst takes a PathConst
    with pytest.raises(TypeError):
        p.path(Path.from_index(1))  # Path.path takes a PathConst
    with pytest.raises(TypeError):
        PathConst()
    assert (p == p.const()) is False
    assert p.const() == p.const() and p == Path.from_field("a") and p != Path.from_field("b")


def test_factories_and_appending_return_self():
    u = ValueUUId("00000000-0000-4000-8000-000000000001")
    p = Path()
    assert p.field("f").index(2).key("k").position(u).unwrap().entry(3).element(1) is p
    assert repr(p) == ".f[2]['k'][{00000000-0000-4000-8000-000000000001}]![3].entry.element[1]"
    assert [c.type() for c in p.const().components()] == [
        "Field", "Index", "Key", "Position", "Unwrap", "Entry", "Element"]
    assert repr(Path.from_key("k")) == "['k']" and repr(Path.from_key(3)) == "[3]"
    assert Path.from_index(-1).representation() == "[18446744073709551615]"
    assert repr(Path.from_unwrap()) == "!" and repr(Path.from_element(2)) == ".element[2]"
    assert repr(Path.from_entry("e")) == "['e'].entry"
    assert repr(Path.from_position(u)) == "[{00000000-0000-4000-8000-000000000001}]"


def test_const_shares_the_path():
    p = Path.from_field("a")
    view = p.const()
    p.index(1)
    assert repr(view) == ".a[1]"
    assert repr(Path(view)) == ".a[1]"
    copied = view.copy()
    copied.index(2)
    assert repr(view) == ".a[1]" and isinstance(copied, Path)


def test_components():
    c = Path.from_index(2).const().components()[0]
    assert c.type() == "Index" and c.value() == 2 and c.value(False) == pyoktra.ValueUInt64(2)
    assert isinstance(c.value(encoded=False), pyoktra.ValueUInt64)
    assert repr(c) == "{type: Index, value: 2:uint64}"
    assert Path.from_element(1).const().components()[0].type() == "Element"
    with pytest.raises(TypeError):
        pyoktra.PathComponent()


def test_queries():
    p = (field("a") / "b" / Path.from_index(3)).const()
    assert not p.is_root() and Path().const().is_root()
    assert repr(p.parent()) == ".a.b" and isinstance(p.parent(), Path)
    assert repr(p.parent(1, x=2)) == ".a.b"  # takes any arguments and ignores them
    assert [repr(a) for a in p.ancestors()] == [".a.b[3]", ".a.b", ".a", "."]
    assert p.last_component_value() == 3
    assert repr(p.last_component()) == "[3]" and repr(Path().const().last_component()) == "."
    assert repr(p.from_component(1)) == ".b[3]" and repr(p.to_component(2)) == ".a.b"
    assert p.has_prefix((field("a") / "b").const()) and not p.has_prefix(field("x").const())
    assert p.is_regular() and not Path.from_entry(1).const().is_regular()
    assert not Path.from_element(1).const().is_regular()
    assert repr((Path.from_entry("k") / Path.from_index(0)).const().regularized()) == "['k']"
    assert repr(Path.from_element(4).const().regularized()) == "[4]"


@pytest.mark.parametrize("call,text", [
    (lambda: Path().const().parent(), "unexpected root Path [Oktra::Path::parent]."),
    (lambda: Path().const().last_component_value(), "[Oktra::Path::lastComponentValue]."),
    (lambda: field("a").const().from_component(-1),
     ":Oktra.Path:PathErrors:20:invalid index 18446744073709551615 [Oktra::Path::fromComponent]."),
    (lambda: field("a").const().to_component(2), "[Oktra::Path::toComponent]."),
    (lambda: field("a").const().element_info(), "[Oktra::Path::elementInfo]."),
    (lambda: field("a").const().entry_key_info(), "[Oktra::Path::entryKeyInfo]."),
])
def test_runtime_refusals(call, text):
    with pytest.raises(OktraError) as raised:
        call()
    assert str(raised.value).endswith(text)


def test_component_index_beyond_a_c_int():
    with pytest.raises(OverflowError):
        field("a").const().from_component(2**31)


def test_element_and_entry_key_info():
    info = (field("s") / Path.from_element(1) / Path.from_index(0)).const().element_info()
    assert repr(info.set_path()) == ".s" and repr(info.element_path()) == "[0]" and info.index() == 1
    assert isinstance(info.set_path(), PathConst)
    key_info = (field("m") / Path.from_entry("k") / Path.from_index(0)).const().entry_key_info()
    assert repr(key_info.map_path()) == ".m" and repr(key_info.key_path()) == "."
    assert key_info.key() == pyoktra.ValueString("k")
    assert (field("m") / Path.from_entry("k") / Path.from_index(0)).const().is_entry_key_path()
    assert (field("s") / Path.from_element(0)).const().is_element_path()
    with pytest.raises(TypeError):
        pyoktra.PathElementInfo()


# ---- the stored form -----------------------------------------------------------------------------


def test_encode_and_decode(model):
    d, _ = model
    assert Path().const().encode().encoded() == bytes(8)
    assert Path.decode(Path().const().encode(), d.const()) == Path()
    p = Path().field("f").index(2).key("k").position(ValueUUId("00000000-0000-4000-8000-000000000001"))
    p.unwrap().entry((1, "t")).element(3)
    for codec in (Codec.STREAM_BINARY, Codec.STREAM_TOKEN_BINARY, Codec.STREAM_RAW):
        blob = p.const().encode(stream_codec_instancing=codec)
        assert Path.decode(blob, d.const(), stream_codec_instancing=codec) == p
    with pytest.raises(TypeError):
        Path.decode(p.const().encode(), d)  # a DefinitionsConst is required
    with pytest.raises(TypeError):
        p.const().encode(stream_codec_instancing=None)


def test_decode_of_truncated_bytes_fails_cleanly(model):
    d, _ = model
    encoded = field("abc").const().encode().encoded()
    for cut in range(len(encoded)):
        with pytest.raises(OktraError):
            Path.decode(pyoktra.ValueBlob(encoded[:cut]), d.const())


def test_write_and_read(model):
    d, _ = model
    e = Codec.STREAM_BINARY.create_encoder()
    p = field("a") / Path.from_index(5)
    p.const().write(stream_writing=e.stream_writing())
    blob = pyoktra.ValueBlob(bytes(e.end_encoding()))
    assert blob.encoded() == p.const().encode().encoded()
    reader = Codec.STREAM_BINARY.create_decoder(blob)
    assert Path.read(reader.stream_reading(), d.const()) == p
    with pytest.raises(TypeError, match="stream_writing"):
        p.const().write()


# ---- walks over values and types ---------------------------------------------------------------------


def test_check_type(model):
    _, shape = model
    v3 = (field("v") / Path.from_index(3)).const()
    with pytest.raises(OktraError) as raised:
        v3.check_type(shape)
    assert str(raised.value).endswith(":Oktra.Path:PathErrors:10:Vec3 is out of range at subpath .v [check_type].")
    assert (field("v") / Path.from_index(2)).const().check_type(shape) == T.INT32
    assert field("a").unwrap().const().check_type(shape) is None
    assert field("m").const().check_type(shape) == pyoktra.TypeMap(T.STRING, T.INT32)
    with pytest.raises(RuntimeError, match="the type must be a Oktra type, not int"):
        field("m").const().check_type(3)


def test_at_set_and_is_applicable(shape_value):
    v = shape_value
    assert field("m").key("b").const().at(v) == 2
    assert field("l").index(1).const().at(v) == 20
    with pytest.raises(KeyError):
        field("m").key("zz").const().at(v)
    with pytest.raises(IndexError):
        field("l").index(9).const().at(v)
    assert not field("l").index(9).const().is_applicable(v)
    assert field("l").index(2).const().is_applicable(v)
    # Key 3 converts without a target type to an int64: it never finds a string key.
    assert not field("m").const().__truediv__(Path.from_key(3).const()).is_applicable(v)
    field("m").key("c").const().set(v, 3)
    assert field("m").const().at(v) == {"a": 1, "b": 2, "c": 3}
    with pytest.raises(RuntimeError, match="type must be a Oktra value, not dict"):
        field("m").const().at({})


def test_at_returns_the_portion_itself(shape_value):
    v = shape_value
    m = field("m").const().at(v, encoded=False)
    assert isinstance(m, pyoktra.ValueMap)
    m["z"] = 26
    assert field("m").key("z").const().at(v) == 26


def test_set_through_unwrap_of_an_any_and_a_variant(shape_value):
    v = shape_value
    a = field("a").unwrap().const()
    a.set(v, "text")
    assert field("a").const().at(v, encoded=False).unwrap(encoded=False) == pyoktra.ValueString("text")
    a.set(v, pyoktra.ValueInt16(3))
    assert field("a").const().at(v, encoded=False).unwrap(encoded=False) == pyoktra.ValueInt16(3)
    a.set(v, None)
    assert repr(field("a").const().at(v, encoded=False)) == "Any(void)"
    a.set(v, pyoktra.ValueAny())  # a nil any through Unwrap empties the any, never sets a null
    assert repr(field("a").const().at(v, encoded=False)) == "nil"
    x = field("x").unwrap().const()
    x.set(v, "s")
    assert field("x").const().at(v, encoded=False).unwrap() == "s"
    # Without Unwrap, the any itself is what is set.
    field("a").const().set(v, pyoktra.ValueAny(7))
    assert field("a").const().at(v, encoded=False).unwrap() == 7


def test_set_and_patch_refusals(shape_value):
    v = shape_value
    with pytest.raises(OktraError, match="PathErrors:0:"):
        Path().const().set(v, 1)
    with pytest.raises(OktraError, match="PathErrors:20:"):
        (field("m") / Path.from_entry("a") / Path.from_index(1)).const().set(v, 1)
    with pytest.raises(OktraError, match="PathErrors:21:"):
        field("m").const().patch(v, {})
    with pytest.raises(OktraError, match="expected type 'long', got 'str' while decoding 'checkValue"):
        field("l").index(0).const().set(v, "x")


def test_patch_set_elements_and_map_keys(shape_value):
    v = shape_value
    element = (field("s") / Path.from_element(0) / Path.from_index(1)).const()
    element.patch(v, "uno")
    assert field("s").const().at(v) == {(1, "uno"), (2, "two")}
    typed_key = pyoktra.ValueTuple(pyoktra.TypeTuple([T.INT32, T.STRING]), (1, "k"))
    key = (field("k") / Path.from_entry(typed_key) / Path.from_index(0) / Path.from_index(0)).const()
    key.patch(v, 5)
    assert field("k").const().at(v) == {(5, "k"): "x"}


def test_failed_patches_change_nothing(shape_value):
    v = shape_value
    field("s").const().set(v, {(1, "two"), (2, "two")})
    before = v.copy()
    # A tuple index beyond the element, found after the element was taken out.
    with pytest.raises((OktraError, IndexError)):
        (field("s") / Path.from_element(0) / Path.from_index(5)).const().patch(v, 2)
    # A key that the map does not hold.
    with pytest.raises((OktraError, KeyError)):
        (field("m") / Path.from_entry("zz") / Path.from_index(0)).const().patch(v, "y")
    # An element that does not exist.
    with pytest.raises((OktraError, IndexError)):
        (field("s") / Path.from_element(7) / Path.from_index(0)).const().patch(v, 9)
    assert v == before


# ---- property: a failed call leaves the document as it was --------------------------------------------

COMPONENTS = st.one_of(
    st.sampled_from(["v", "a", "m", "s", "l", "x", "k", "nope"]).map(Path.from_field),
    st.integers(0, 4).map(Path.from_index),
    st.sampled_from(["a", "b", 1]).map(Path.from_key),
    st.integers(0, 2).map(Path.from_element),
    st.sampled_from(["a", (1, "one")]).map(Path.from_entry),
    st.just(None).map(lambda _: Path.from_unwrap()),
)
PATHS = st.lists(COMPONENTS, min_size=0, max_size=4)
VALUES = st.one_of(st.none(), st.integers(-3, 3), st.text(max_size=3), st.lists(st.integers(0, 3), max_size=3),
                   st.dictionaries(st.sampled_from(["a", "b"]), st.integers(0, 3), max_size=2),
                   st.tuples(st.integers(0, 3), st.text(max_size=2)))
DOCUMENTS = st.fixed_dictionaries({
    "m": st.dictionaries(st.sampled_from(["a", "b", "c"]), st.integers(-5, 5), max_size=3),
    "l": st.lists(st.integers(-5, 5), max_size=4),
    "s": st.sets(st.tuples(st.integers(0, 3), st.sampled_from(["one", "two"])), max_size=3),
})


@settings(max_examples=300, deadline=None, suppress_health_check=[HealthCheck.function_scoped_fixture])
@given(document=DOCUMENTS, calls=st.lists(st.tuples(st.sampled_from(["set", "patch"]), PATHS, VALUES), max_size=6))
def test_failed_calls_leave_the_document_unchanged(model, document, calls):
    _, shape = model
    v = pyoktra.ValueStructure(shape)
    for name, value in document.items():
        Path.from_field(name).const().set(v, value)
    for operation, components, value in calls:
        p = Path()
        for component in components:
            p /= component
        before = v.copy()
        try:
            getattr(p.const(), operation)(v, value)
        except (OktraError, KeyError, IndexError, TypeError, RuntimeError, OverflowError, ValueError):
            assert v == before, (operation, repr(p), value)


def test_inject_binds_field_paths(model):
    import __main__
    d, _ = model
    view = d.const()
    view.inject()
    try:
        paths = {name: value for name, value in vars(__main__).items() if isinstance(value, PathConst)}
        assert sorted(repr(p) for p in paths.values()) == [".a", ".k", ".l", ".m", ".s", ".v", ".x"]
    finally:
        view.discard()
    assert not any(isinstance(value, PathConst) for value in vars(__main__).values())
