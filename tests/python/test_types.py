"""The type classes: the 19 classes of the types without parameters, the container type
classes, pyoktra.Type with its constants, NameSpace and TypeName."""

import hashlib
import inspect
import uuid

import pytest

import pyoktra
from pyoktra import NameSpace, Type, TypeMap, TypeMat, TypeSet, TypeTuple, TypeVariant, TypeVec, TypeVector

# (class, keyword name, constant, type code)
PRIMITIVES = [
    ("TypeVoid", "void", "VOID", 0), ("TypeBool", "bool", "BOOL", 1), ("TypeUInt8", "uint8", "UINT8", 2),
    ("TypeUInt16", "uint16", "UINT16", 3), ("TypeUInt32", "uint32", "UINT32", 4),
    ("TypeUInt64", "uint64", "UINT64", 5), ("TypeInt8", "int8", "INT8", 6), ("TypeInt16", "int16", "INT16", 7),
    ("TypeInt32", "int32", "INT32", 8), ("TypeInt64", "int64", "INT64", 9), ("TypeFloat", "float", "FLOAT", 10),
    ("TypeDouble", "double", "DOUBLE", 11), ("TypeBlobId", "blob_id", "BLOB_ID", 12),
    ("TypeCommitId", "commit_id", "COMMIT_ID", 13), ("TypeUUId", "uuid", "UUID", 14),
    ("TypeString", "string", "STRING", 15), ("TypeBlob", "blob", "BLOB", 16), ("TypeAny", "any", "ANY", 25),
    ("TypeAnyConcept", "any_concept", "ANY_CONCEPT", 32),
]

GEO = NameSpace(pyoktra.ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo")


def error_text(raised):
    return str(raised.value)


@pytest.mark.parametrize("name, keyword, constant, code", PRIMITIVES)
def test_primitive_classes(name, keyword, constant, code):
    cls = getattr(pyoktra, name)
    t = getattr(Type, constant)
    assert type(t) is cls
    assert cls() == t and cls() is not t and cls(1, x=2) == t
    assert t.type_code() == keyword
    assert repr(t) == str(t) == t.representation() == t.description() == keyword
    assert t.representation(namespace=GEO) == t.description(namespace=GEO) == keyword
    assert t.runtime_id() == cls().runtime_id()
    assert t.runtime_id().is_valid()
    name_of = t.type_name()
    assert isinstance(name_of, pyoktra.TypeName)
    assert (name_of.name(), repr(name_of)) == (keyword, keyword)
    assert name_of.name_space() == NameSpace.GLOBAL
    assert cls.__doc__ == (f"A class used to represent the {keyword} type.\n\n"
                           f"Use the static property Type.{constant}.")
    with pytest.raises(TypeError):
        hash(t)


def test_type_constants_in_order():
    constants = [name for name in vars(Type) if name.isupper()]
    assert constants == ["VOID", "BOOL", "UINT8", "UINT16", "UINT32", "UINT64", "INT8", "INT16", "INT32", "INT64",
                         "FLOAT", "DOUBLE", "COMMIT_ID", "BLOB_ID", "UUID", "STRING", "BLOB", "ANY", "ANY_CONCEPT"]
    assert Type.INT64 is Type.INT64
    assert isinstance(Type.INT64, pyoktra.TypeInt64)
    assert Type.COMMIT_ID != Type.BLOB_ID and Type.COMMIT_ID is not Type.BLOB_ID
    with pytest.raises(TypeError):
        Type()
    with pytest.raises(TypeError):
        pyoktra.TypeName()


@pytest.mark.parametrize("t, runtime_id", [
    (Type.INT64, "b6b5549c-282e-7c7d-00e2-eda90d060364"),
    (TypeMap(Type.STRING, Type.INT64), "e40e3789-cbae-1781-6c0c-90cd144877be"),
])
def test_runtime_ids(t, runtime_id):
    assert isinstance(t.runtime_id(), pyoktra.ValueUUId)
    assert t.runtime_id().encoded() == runtime_id


def test_order_and_equality():
    order = [getattr(Type, constant) for _, _, constant, _ in sorted(PRIMITIVES, key=lambda row: row[3])]
    assert order == sorted(reversed(order))
    assert Type.UINT64 < Type.INT8 and Type.BLOB < Type.ANY < Type.ANY_CONCEPT
    assert pyoktra.TypeBool() == Type.BOOL and Type.BOOL <= Type.BOOL and not Type.BOOL < Type.BOOL
    assert pyoktra.TypeAny() != pyoktra.TypeAnyConcept()
    assert Type.BOOL != 1 and not Type.BOOL == 1
    with pytest.raises(TypeError):
        Type.BOOL < 1
    with pytest.raises(TypeError):
        {Type.BOOL}


def test_namespace_argument_is_a_namespace():
    assert Type.BOOL.representation() == "bool"
    with pytest.raises(TypeError):
        Type.BOOL.representation(namespace=None)
    with pytest.raises(TypeError):
        Type.BOOL.representation(GEO)  # keyword-only
    with pytest.raises(TypeError):
        Type.BOOL.description(namespace="geo")
    assert pyoktra.TypeBlob().representation(GEO) == "blob"  # blob alone takes it by position
    with pytest.raises(TypeError):
        pyoktra.TypeBlob().description(GEO)


def test_element_containers():
    v = TypeVector(Type.INT32)
    assert v == TypeVector(Type.INT32) and v.runtime_id() == TypeVector(Type.INT32).runtime_id()
    assert v != TypeSet(Type.INT32)
    assert repr(v) == "vector<int32>" and v.type_code() == "vector" and v.element_type() == Type.INT32
    assert type(v.element_type()) is pyoktra.TypeInt32
    assert TypeSet(Type.INT32).elements_type() == v == pyoktra.TypeXArray(Type.INT32).elements_type()
    assert repr(pyoktra.TypeOptional(pyoktra.TypeOptional(Type.INT32))) == "optional<optional<int32>>"
    assert repr(TypeVector(Type.VOID)) == "vector<void>"
    m = TypeMap(Type.STRING, Type.INT64)
    assert repr(m) == "map<string, int64>" and m.type_code() == "map"
    assert m.key_type() == Type.STRING and m.element_type() == Type.INT64
    assert m.item_type() == TypeTuple([Type.STRING, Type.INT64])
    assert m.items_type() == TypeVector(TypeTuple([Type.STRING, Type.INT64]))
    assert m.keys_type() == TypeSet(Type.STRING) and m.values_type() == TypeVector(Type.INT64)


def test_keys():
    k = pyoktra.TypeKey(Type.ANY_CONCEPT)
    assert (k.is_any_concept(), k.is_concept(), k.is_club()) == (True, False, False)
    assert repr(k) == "key<any_concept>" and k.element_type() == Type.ANY_CONCEPT
    with pytest.raises(pyoktra.OktraError, match=r":TypeErrors:0:"):
        pyoktra.TypeKey(Type.INT32)
    for make in (pyoktra.TypeOptional, TypeVector, TypeSet, pyoktra.TypeXArray,
                 lambda c: TypeMap(c, Type.STRING), lambda c: TypeMap(Type.STRING, c)):
        with pytest.raises(pyoktra.OktraError, match=r":TypeErrors:1:expected key<any_concept>, got any_concept"):
            make(Type.ANY_CONCEPT)
    assert repr(TypeMap(k, Type.STRING)) == "map<key<any_concept>, string>"


@pytest.mark.parametrize("call, error, text", [
    (lambda: TypeVector(42), RuntimeError, "the type must be a Oktra type, not int"),
    (lambda: TypeVector(pyoktra.ValueBool.TRUE), RuntimeError, "the type must be a Oktra type, not pyoktra.ValueBool"),
    (lambda: TypeVector(), TypeError, None),
    (lambda: TypeMap(1, Type.INT32), RuntimeError, "the type must be a Oktra type, not int"),
    (lambda: TypeVec(Type.BOOL, 3), TypeError, "expected a numeric type for element_type, not bool"),
    (lambda: TypeVec(Type.STRING, 3), TypeError, "expected a numeric type for element_type, not string"),
    (lambda: TypeVec(Type.FLOAT, 0), ValueError, "the size must be greater than 1"),
    (lambda: TypeVec(Type.FLOAT, -2), ValueError, "the size must be greater than 1"),
    (lambda: TypeVec(Type.FLOAT, 2**31), OverflowError, None),
    (lambda: TypeMat(Type.BOOL, 2, 2), TypeError, "expected numeric element_type, not bool"),
    (lambda: TypeTuple({}), TypeError, "types must be seq, not dict"),
    (lambda: TypeTuple("ab"), RuntimeError, "the type must be a Oktra type, not str"),
    (lambda: TypeVariant(frozenset([1])), TypeError, "types must be a sequence, not frozenset"),
    (lambda: TypeVariant([]), TypeError, "variant requires at least one type"),
    (lambda: TypeVariant([Type.INT32, 3]), RuntimeError, "the type must be a Oktra type, not int"),
])
def test_constructor_refusals(call, error, text):
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error
    if text is not None:
        assert error_text(raised) == text


def test_numeric_containers():
    v = TypeVec(Type.FLOAT, 3)
    assert (v.size(), repr(v), v.type_code()) == (3, "vec<float, 3>", "vec")
    assert v.element_type() == Type.FLOAT and v.elements_type() == TypeVector(Type.FLOAT)
    assert TypeVec(Type.FLOAT, 1).size() == 1
    m = TypeMat(Type.DOUBLE, 4, 3)
    assert (m.columns(), m.rows(), repr(m)) == (4, 3, "mat<double, 4, 3>")
    assert m.elements_type() == TypeVector(Type.DOUBLE)
    assert TypeMat(Type.DOUBLE, 0, 0).columns() == 0
    assert TypeMat(Type.DOUBLE, -1, 2).columns() == 2**64 - 1
    assert TypeMat(element_type=Type.INT8, columns=1, rows=2).rows() == 2


def test_tuples_and_variants():
    assert TypeTuple([]).types() == [] and repr(TypeTuple(())) == "tuple<>"
    t = TypeTuple((Type.INT32, Type.STRING))
    assert t.types() == [Type.INT32, Type.STRING] and [type(x) for x in t.types()] == [pyoktra.TypeInt32,
                                                                                      pyoktra.TypeString]
    assert TypeTuple([Type.INT32, Type.STRING]) != TypeTuple([Type.STRING, Type.INT32])
    assert TypeTuple(range(0)) == TypeTuple([])
    v = TypeVariant([Type.STRING, Type.INT32])
    assert v.types() == [Type.STRING, Type.INT32]
    assert v != TypeVariant([Type.INT32, Type.STRING])
    assert repr(v) == "string|int32" and v.description() == "variant<string, int32>"
    with pytest.raises(pyoktra.OktraError) as raised:
        TypeVariant([Type.INT32, Type.INT32])
    assert error_text(raised).endswith(":TypeErrors:72:the type int32 is already used [Oktra::TypeVariant::make].")
    many = [TypeVec(Type.INT8, n) for n in range(1, 258)]
    with pytest.raises(pyoktra.OktraError, match=r":TypeErrors:71:variant types are limited to 256, got 257 \."):
        TypeVariant(many)
    assert len(TypeVariant(many[:256]).types()) == 256


def test_tuple_and_variant_read_any_sequence():
    class Failing:
        def __len__(self):
            return 2

        def __getitem__(self, index):
            raise ValueError("boom")

    with pytest.raises(ValueError, match="boom"):
        TypeTuple(Failing())


def test_casts():
    v = TypeVector(Type.INT32)
    assert TypeVector.cast(v) == v and type(TypeVector.cast(v)) is TypeVector
    assert v.cast(TypeVector(Type.STRING)) == TypeVector(Type.STRING)  # static: the receiver is ignored
    with pytest.raises(pyoktra.OktraError) as raised:
        TypeSet.cast(v)
    assert error_text(raised).endswith(":TypeErrors:110:expected set, got vector<int32> [Oktra::TypeSet::cast].")
    with pytest.raises(pyoktra.OktraError, match=r":110:expected vector, got int32"):
        TypeVector.cast(Type.INT32)
    with pytest.raises(pyoktra.OktraError, match=r":110:expected tuple, got int32 \[Oktra::TypeTuple::cast\]"):
        TypeTuple.cast(TypeVariant([Type.INT32]))
    with pytest.raises(RuntimeError, match="the type must be a Oktra type, not int"):
        TypeMap.cast(3)
    for cls, t in [(TypeVec, TypeVec(Type.INT8, 2)), (TypeMat, TypeMat(Type.INT8, 2, 2)),
                   (TypeVariant, TypeVariant([Type.INT8])), (TypeMap, TypeMap(Type.INT8, Type.INT8)),
                   (pyoktra.TypeKey, pyoktra.TypeKey(Type.ANY_CONCEPT)), (pyoktra.TypeOptional,
                                                                          pyoktra.TypeOptional(Type.INT8))]:
        assert cls.cast(t) == t


def test_hexdigest():
    expected = hashlib.sha1(uuid.UUID(Type.BOOL.runtime_id().encoded()).bytes).hexdigest()
    assert Type.hexdigest(Type.BOOL) == expected
    h = pyoktra.HashSHA256()
    h.update(b"discarded")
    assert Type.hexdigest(Type.BOOL, hashing=h.hashing()) == hashlib.sha256(
        uuid.UUID(Type.BOOL.runtime_id().encoded()).bytes).hexdigest()
    with pytest.raises(TypeError):
        Type.hexdigest(Type.BOOL, hashing=None)
    with pytest.raises(RuntimeError, match="the type must be a Oktra type, not int"):
        Type.hexdigest(3)


def test_namespaces():
    u = pyoktra.ValueUUId.create()
    ns = NameSpace(u, "Geo_2")
    assert ns.name() == "Geo_2" and ns.uuid() == u and repr(ns) == str(ns) == "Geo_2::"
    assert NameSpace(uuid=u, name="class").name() == "class"  # reserved words are names too
    assert NameSpace.GLOBAL is NameSpace.GLOBAL
    assert repr(NameSpace.GLOBAL) == "::" and NameSpace.GLOBAL.name() == ""
    assert not NameSpace.GLOBAL.uuid().is_valid()
    same = NameSpace(u, "Other")
    assert same == ns and hash(same) == hash(ns) and len({ns, same}) == 1
    assert ns != "Geo_2::"
    with pytest.raises(TypeError):
        ns < 1
    spaces = [NameSpace(pyoktra.ValueUUId.create(), f"n{i}") for i in range(20)]
    assert [s.uuid() for s in sorted(spaces)] == sorted(s.uuid() for s in spaces)


@pytest.mark.parametrize("name", ["", "1a", "_a", "a-b", "a b", "\u00e9t\u00e9"])
def test_namespace_names_refused(name):
    with pytest.raises(RuntimeError) as raised:
        NameSpace(pyoktra.ValueUUId.create(), name)
    assert error_text(raised) == f"the identifier '{name}' is not a valid for a namespace."


def test_namespace_arguments_refused():
    # A text argument holds no NUL: the parser refuses it before the name is checked.
    with pytest.raises(ValueError, match="^embedded null character$"):
        NameSpace(pyoktra.ValueUUId.create(), "a\x00")
    with pytest.raises(RuntimeError, match="^the uuid of the namespace is invalid.$"):
        NameSpace(pyoktra.ValueUUId.INVALID, "a")
    with pytest.raises(RuntimeError, match="is not a valid for a namespace"):
        NameSpace(pyoktra.ValueUUId.INVALID, "1")  # the name is checked first
    with pytest.raises(TypeError):
        NameSpace("6f9619ff-8b86-d011-b42d-00c04fc964ff", "a")
    with pytest.raises(UnicodeEncodeError):
        NameSpace(pyoktra.ValueUUId.create(), "\ud800")


def test_type_names():
    a = Type.INT32.type_name()
    assert repr(a) == "int32" and a == Type.INT32.type_name() and hash(a) == hash(Type.INT32.type_name())
    assert a != "int32" and len({a, Type.INT32.type_name(), Type.BOOL.type_name()}) == 2
    with pytest.raises(TypeError):
        a < 1
    names = sorted(t.type_name() for t in (Type.INT32, Type.ANY, Type.BOOL, Type.ANY_CONCEPT))
    assert [n.name() for n in names] == ["any", "any_concept", "bool", "int32"]


def ordered_triples():
    """(low, high, equal to low) of each class with a rich comparison written over one order."""
    low, high = sorted([pyoktra.ValueUUId.create(), pyoktra.ValueUUId.create()])
    return {
        "namespace": (NameSpace(low, "b"), NameSpace(high, "a"), NameSpace(low, "other")),
        "type_name": (Type.ANY.type_name(), Type.INT32.type_name(), Type.ANY.type_name()),
        "type": (Type.BOOL, TypeVector(Type.BOOL), TypeVector(Type.BOOL).element_type()),
        "value": (pyoktra.ValueInt32(1), pyoktra.ValueInt32(2), pyoktra.ValueInt32(1)),
    }


@pytest.mark.parametrize("kind", ["namespace", "type_name", "type", "value"])
def test_rich_comparison_operators(kind):
    low, high, same = ordered_triples()[kind]
    assert (low < high, low <= high, low == high, low != high, low > high, low >= high) == (
        True, True, False, True, False, False)
    assert (high < low, high <= low, high == low, high != low, high > low, high >= low) == (
        False, False, False, True, True, True)
    assert (low < same, low <= same, low == same, low != same, low > same, low >= same) == (
        False, True, True, False, False, True)


def test_signatures():
    assert str(inspect.signature(TypeVec)) == "(element_type, size)"
    assert str(inspect.signature(TypeMat)) == "(element_type, columns, rows)"
    assert str(inspect.signature(Type.BOOL.representation)) == "(*, namespace=None)"
    assert str(inspect.signature(TypeVector.cast)) == "(type)"
    assert str(inspect.signature(NameSpace)) == "(uuid, name)"


# Types nest at most 256 levels however they are made: the chains that once crashed the process
# (text, description, values made from them, the destructor) stop at the maker with TypeErrors 130.
@pytest.mark.parametrize("wrap, name", [
    (lambda t: pyoktra.TypeOptional(t), "TypeOptional"),
    (lambda t: TypeVector(t), "TypeVector"),
    (lambda t: TypeVariant([t]), "TypeVariant"),
    (lambda t: TypeTuple([t]), "TypeTuple"),
    (lambda t: TypeSet(t), "TypeSet"),
])
def test_nesting_is_bounded(wrap, name):
    t = Type.INT32
    for _ in range(255):
        t = wrap(t)
    assert repr(t).count("int32") == 1 and t.description()
    assert pyoktra.Value.create(t) is not None
    with pytest.raises(pyoktra.OktraError) as raised:
        for _ in range(50_000):
            t = wrap(t)
    assert error_text(raised).endswith(
        f":TypeErrors:130:the type nesting is deeper than 256 levels [Oktra::{name}::make].")
    del t
