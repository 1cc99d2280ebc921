"""The value classes of the scalar kinds: void, bool, the ten numbers, the three identifiers,
string and blob; their conversion from Python objects, comparison, hash, texts and constants."""

import base64
import hashlib
import inspect
import math
import pydoc
import struct

import pytest

import pyoktra
from pyoktra import (OktraError, Type, ValueBlob, ValueBlobId, ValueBool, ValueCommitId, ValueDouble, ValueFloat,
                     ValueString, ValueUUId, ValueVoid)

# (class, keyword name, constructor keyword, smallest, largest)
INTEGERS = [
    (pyoktra.ValueUInt8, "uint8", "initial_value", 0, 2**8 - 1),
    (pyoktra.ValueUInt16, "uint16", "value", 0, 2**16 - 1),
    (pyoktra.ValueUInt32, "uint32", "initial_value", 0, 2**32 - 1),
    (pyoktra.ValueUInt64, "uint64", "initial_value", 0, 2**64 - 1),
    (pyoktra.ValueInt8, "int8", "initial_value", -2**7, 2**7 - 1),
    (pyoktra.ValueInt16, "int16", "initial_value", -2**15, 2**15 - 1),
    (pyoktra.ValueInt32, "int32", "initial_value", -2**31, 2**31 - 1),
    (pyoktra.ValueInt64, "int64", "initial_value", -2**63, 2**63 - 1),
]
INTEGER_IDS = [row[1] for row in INTEGERS]
NUMBERS = [row[0] for row in INTEGERS] + [ValueFloat, ValueDouble]
SCALARS = [ValueVoid, ValueBool] + NUMBERS + [ValueBlobId, ValueCommitId, ValueUUId, ValueString, ValueBlob]

UUID_TEXT = "6f9619ff-8b86-d011-b42d-00c04fc964ff"
COMMIT_TEXT = "0123456789abcdef0123456789abcdef01234567"


def message(raised):
    """The message of a runtime error: the composed text after process, component, domain and code."""
    return str(raised.value).split(":", 4)[4]


def raises_decoding(call, text):
    with pytest.raises(OktraError) as raised:
        call()
    assert ":P_Oktra:P_OktraDecoderErrors:" in str(raised.value)
    assert message(raised) == text


def test_no_common_base_and_no_subclass():
    assert not isinstance(ValueBool.TRUE, pyoktra.Value)
    assert isinstance(Type.VOID, pyoktra.TypeVoid)
    with pytest.raises(TypeError):
        pyoktra.Value()
    with pytest.raises(TypeError):
        class X(pyoktra.ValueInt32):
            pass


@pytest.mark.parametrize("cls, keyword, key, smallest, largest", INTEGERS, ids=INTEGER_IDS)
def test_integers(cls, keyword, key, smallest, largest):
    for number in (smallest, largest, 1, 0):
        v = cls(number)
        assert v.encoded() == number and type(v.encoded()) is int
        assert v == number and number == v and repr(v) == str(v) == v.representation() == str(number)
        assert v.description() == f"{number}:{keyword}"
    assert cls() == cls(None) == cls.ZERO == 0 and cls.ONE == 1 and cls() is not cls.ZERO
    assert cls(**{key: 5}) == 5 and cls(True) == 1
    assert cls(7) < 8 and 8 > cls(7) and cls(7) <= 7 and cls(7) >= 7 and cls(7) != 8
    assert cls(5).type() == getattr(Type, keyword.upper()) and cls(5).type_code() == keyword
    component = "" if keyword == "uint8" else "." + keyword
    root = f"P_Oktra_{cls.__name__}.tp_new{component}"
    raises_decoding(lambda: cls("3"), f"expected type 'long', got 'str' while decoding '{root}'.")
    raises_decoding(lambda: cls(1.0), f"expected type 'long', got 'float' while decoding '{root}'.")
    signed = smallest < 0
    conversion = "LongLong" if signed else "UnsignedLongLong"
    raises_decoding(lambda: cls(2**64), f"Python As {conversion} failed while decoding '{root}'.")
    if signed:
        raises_decoding(lambda: cls(-2**63 - 1), f"Python As LongLong failed while decoding '{root}'.")
    else:
        raises_decoding(lambda: cls(-1), f"Python As UnsignedLongLong failed while decoding '{root}'.")
    if largest < 2**63 - 1:
        raises_decoding(lambda: cls(largest + 1), f"value is not in the range of '{keyword}' while decoding '{root}'.")
    if signed and smallest > -2**63:
        raises_decoding(lambda: cls(smallest - 1), f"value is not in the range of '{keyword}' while decoding '{root}'.")
    raises_decoding(lambda: cls(5) == "5", f"expected type 'long', got 'str' while decoding 'checkValue{component}'.")
    with pytest.raises(TypeError):
        cls(**{"initial_value" if key == "value" else "value": 5})


@pytest.mark.parametrize("cls, keyword, key, smallest, largest", INTEGERS, ids=INTEGER_IDS)
def test_integer_try_parse(cls, keyword, key, smallest, largest):
    assert cls.try_parse(" 42abc") == 42 and type(cls.try_parse("42")) is cls
    assert cls.try_parse(str(largest)) == largest
    for text in ("abc", "", str(largest + 1), " -" if smallest == 0 else "x", str(smallest - 1)):
        assert cls.try_parse(text) is None
    if smallest == 0:
        assert cls.try_parse(" -1") is None and cls.try_parse("-0") is None
    else:
        assert cls.try_parse(str(smallest)) == smallest


def test_integer_hashes():
    assert hash(pyoktra.ValueInt8(-1)) == hash(pyoktra.ValueUInt8(255))
    assert pyoktra.ValueInt8(-1).hash() == hash(pyoktra.ValueInt8(-1))
    assert hash(pyoktra.ValueInt32(5)) != hash(5)
    assert hash(pyoktra.ValueInt32(5)) == hash(pyoktra.ValueInt32(5)) and len({pyoktra.ValueInt32(5),
                                                                               pyoktra.ValueInt32(5)}) == 1


def test_numbers_are_not_numbers_to_python():
    assert bool(ValueBool.FALSE)  # no truth slot
    with pytest.raises(TypeError):
        int(pyoktra.ValueInt32(5))
    with pytest.raises(TypeError):
        pyoktra.ValueInt32(5) + 1
    raises_decoding(lambda: pyoktra.ValueInt32(5) == pyoktra.ValueInt64(5),
                    "expected type 'long', got 'pyoktra.ValueInt64' while decoding 'checkValue.int32'.")
    raises_decoding(lambda: pyoktra.ValueInt32(5) < 10**20, "Python As LongLong failed while decoding 'checkValue.int32'.")


def test_bools():
    assert ValueBool() == ValueBool(None) == ValueBool.FALSE == False and ValueBool(value=True) == ValueBool.TRUE
    assert repr(ValueBool.TRUE) == "true" and ValueBool.TRUE.encoded() is True and ValueBool.FALSE < True
    raises_decoding(lambda: ValueBool(1), "expected type 'bool', got 'int' while decoding 'P_Oktra_ValueBool.tp_new'.")
    raises_decoding(lambda: ValueBool.TRUE == 1, "expected type 'bool', got 'int' while decoding 'checkValue'.")
    assert ValueBool.try_parse("true") == True and ValueBool.try_parse("True") is None
    assert hash(ValueBool.TRUE) == ValueBool.TRUE.hash()


def test_floats():
    assert ValueFloat(0.1).encoded() == 0.10000000149011612 and ValueFloat(0.1) == 0.1
    assert repr(ValueFloat(3)) == "3.0" and ValueFloat(3).encoded() == 3.0 and ValueDouble(5).encoded() == 5.0
    assert math.isnan(ValueFloat(float("nan")).encoded())
    assert ValueFloat(3.4028234663852886e38).encoded() == 3.4028234663852886e38
    raises_decoding(lambda: ValueFloat(1e39), "value is not in the range of 'float' while decoding "
                                              "'P_Oktra_ValueFloat.tp_new.float'.")
    raises_decoding(lambda: ValueFloat(float("inf")), "value is not in the range of 'float' while decoding "
                                                      "'P_Oktra_ValueFloat.tp_new.float'.")
    raises_decoding(lambda: ValueDouble(True), "expected type 'float', got 'bool' while decoding "
                                               "'P_Oktra_ValueDouble.tp_new.double'.")
    raises_decoding(lambda: ValueFloat(True), "expected type 'float', got 'bool' while decoding "
                                              "'P_Oktra_ValueFloat.tp_new.float'.")
    raises_decoding(lambda: ValueDouble(10**400), "Python As double failed while decoding "
                                                  "'P_Oktra_ValueDouble.tp_new.double'.")

    class MyFloat(float):
        pass

    raises_decoding(lambda: ValueDouble(MyFloat(1)), "expected type 'float', got 'MyFloat' while decoding "
                                                     "'P_Oktra_ValueDouble.tp_new.double'.")
    assert ValueDouble(float("inf")).encoded() == math.inf
    assert ValueFloat.try_parse("nan") is None and math.isnan(ValueDouble.try_parse("nan").encoded())
    assert ValueFloat.try_parse("1e39") is None and ValueDouble.try_parse(" 2.5x") == 2.5
    assert hash(ValueDouble(0.0)) == hash(ValueDouble(-0.0))


def test_shared_values_and_casts():
    five = pyoktra.ValueInt32(5)
    assert pyoktra.ValueInt32(five) == five
    assert pyoktra.ValueInt32.cast(five) == five and type(pyoktra.ValueInt32.cast(five)) is pyoktra.ValueInt32
    assert five.cast(pyoktra.ValueInt32(6)) == 6  # static: the receiver is ignored
    with pytest.raises(OktraError) as raised:
        pyoktra.ValueInt32.cast(pyoktra.ValueInt64(3))
    assert str(raised.value).endswith(":Oktra.ValueInt32:TypeErrors:110:expected int32, got int64 "
                                      "[Oktra::ValueInt32::cast].")
    with pytest.raises(RuntimeError, match="^type must be a Oktra value, not int$"):
        pyoktra.ValueInt32.cast(3)
    with pytest.raises(RuntimeError, match="^type must be a Oktra value, not pyoktra.TypeInt32$"):
        pyoktra.ValueInt32.cast(Type.INT32)
    assert five.copy() == five and type(five.copy()) is pyoktra.ValueInt32
    raises_decoding(lambda: pyoktra.ValueInt32(pyoktra.ValueInt16(1)),
                    "expected type 'long', got 'pyoktra.ValueInt16' while decoding 'P_Oktra_ValueInt32.tp_new.int32'.")


def test_description_namespace():
    ns = pyoktra.NameSpace(ValueUUId.create(), "geo")
    assert pyoktra.ValueInt32(5).description(namespace=ns) == "5:int32"
    with pytest.raises(TypeError):
        pyoktra.ValueInt32(5).description(namespace=None)


def test_void():
    v = ValueVoid(1, x=2)
    assert repr(v) == v.description() == "void" and v.type() == Type.VOID and v.type_code() == "void"
    assert v == 0 and v == None and v == ValueVoid() and not (v != None) and v <= "x" and not v < 3
    assert v.encoded() is None
    assert ValueVoid.cast(v) == v
    assert hash(v) == v.hash()


def test_strings():
    assert ValueString("a\x00b").encoded() == "a\x00b"
    assert repr(ValueString("ab")) == "'ab'" and repr(ValueString("it's")) == "'it's'"
    assert ValueString() == ValueString(None) == ValueString.EMPTY == "" and repr(ValueString.EMPTY) == "''"
    assert ValueString(value="a") == "a" and "a" == ValueString("a") and ValueString("a") < "b"
    assert ValueString("\u00e9t\u00e9").encoded() == "\u00e9t\u00e9"
    assert ValueString("a\x00b") != "a" and ValueString("a\x00b") == "a\x00b"
    assert ValueString("ab").type() == Type.STRING

    class MyStr(str):
        pass

    assert ValueString(MyStr("x")) == "x"
    with pytest.raises(TypeError):
        ValueString(initial_value="a")
    raises_decoding(lambda: ValueString(1), "expected type 'str', got 'int' while decoding "
                                            "'P_Oktra_ValueString.tp_new.string'.")
    raises_decoding(lambda: ValueString("a") == 1, "expected type 'str', got 'int' while decoding "
                                                   "'checkValue.string'.")
    with pytest.raises(UnicodeEncodeError):
        ValueString("\ud800")
    with pytest.raises(UnicodeEncodeError):
        ValueString("a") == "\udfff"


def test_blobs():
    b = ValueBlob(bytes([1, 2, 255]))
    assert len(b) == 3 == b.size() and b[2] == 255 and b[-1] == 255 and b[-3] == 1
    for index in (3, -4, 2**62):
        with pytest.raises(IndexError) as raised:
            b[index]
        assert str(raised.value) == "blob index out of range"
    assert list(b) == [1, 2, 255] and 255 in b and 3 not in b
    assert b.base64_encode() == "AQL/" and bytes(b) == b.encoded() == bytes([1, 2, 255])
    assert repr(b) == "blob(3)" and b.type() == Type.BLOB
    view = memoryview(b)
    assert view.readonly and view.format == "B" and view.tolist() == [1, 2, 255] and view.nbytes == 3
    with pytest.raises(TypeError, match="read-write bytes-like object"):  # the BufferError, as the parser puts it
        struct.pack_into("B", b, 0, 7)
    assert b == bytes([1, 2, 255]) and b == bytearray([1, 2, 255]) and b == "AQL/"
    assert ValueBlob() == ValueBlob(None) == ValueBlob(b"") == ValueBlob("") and ValueBlob().size() == 0
    assert ValueBlob("AQL/") == b and ValueBlob(bytearray(b"xy")) == b"xy" and ValueBlob(b) == b
    assert ValueBlob(memoryview(b"xabcx")[1:4]) == b"abc"
    assert ValueBlob.base64_decode(b.base64_encode()) == b and ValueBlob.base64_decode(ValueString("AQL/")) == b
    assert b.sha1() == hashlib.sha1(bytes(b)).hexdigest() and ValueBlob().sha1() == hashlib.sha1(b"").hexdigest()
    assert ValueBlob(b"\x01\x02").embed("x") == "static unsigned char const x_data[] = {\n 0x01, 0x02\n};\n"
    assert hash(b) == b.hash() == hash(ValueBlob(bytes([1, 2, 255])))
    data = bytes(range(256)) * 3
    assert ValueBlob(base64.b64encode(data).decode()).encoded() == data


def test_blob_refusals():
    with pytest.raises(OktraError, match=r":Base64Errors:0:Invalid base64 length!$"):
        ValueBlob("abc")
    with pytest.raises(OktraError, match=r":Base64Errors:0:Invalid base64 length!$"):
        ValueBlob.base64_decode("abc")
    raises_decoding(lambda: ValueBlob.base64_decode(3), "expected type 'str', got 'int' while decoding "
                                                        "'checkValue.string'.")
    raises_decoding(lambda: ValueBlob(3), "expected type 'buffer|str(base64)', got 'int' while decoding "
                                          "'P_Oktra_ValueBlob.tp_new.blob'.")
    raises_decoding(lambda: ValueBlob(memoryview(b"abcd")[::2]),
                    "require a not empty continuous buffer of unsigned byte 'P_Oktra_ValueBlob.tp_new.blob.blob'.")

    class MyStr(str):
        pass

    raises_decoding(lambda: ValueBlob(MyStr("AQL/")), "expected type 'buffer|str(base64)', got 'MyStr' while "
                                                      "decoding 'P_Oktra_ValueBlob.tp_new.blob'.")
    raises_decoding(lambda: ValueBlob(b"a") == 1, "expected type 'buffer|str(base64)', got 'int' while decoding "
                                                  "'checkValue.blob'.")


def test_blobs_feed_the_hashers():
    assert pyoktra.HashCRC32.hash(ValueBlob(b"abc")) == "352441c2"
    h = pyoktra.HashSHA256()
    h.update(ValueBlob(b"abc"))
    digest = h.digest()
    assert type(digest) is ValueBlob and bytes(digest) == hashlib.sha256(b"abc").digest()


def test_uuids():
    u = ValueUUId("6F9619FF-8B86-D011-B42D-00C04FC964FF")
    assert u.encoded() == repr(u) == UUID_TEXT and u == UUID_TEXT and u.is_valid()
    assert ValueUUId() == ValueUUId(None) == ValueUUId.INVALID and not ValueUUId().is_valid()
    assert ValueUUId.INVALID.encoded() == "00000000-0000-0000-0000-000000000000"
    created = ValueUUId.create()
    assert created.is_valid() and created != ValueUUId.create() and ValueUUId.create(created) == created
    assert ValueUUId.create(UUID_TEXT) == u and ValueUUId.try_parse(UUID_TEXT) == u
    assert ValueUUId.try_parse("x") is None
    with pytest.raises(ValueError, match="^embedded null character$"):
        ValueUUId.try_parse(UUID_TEXT + "\x00")
    with pytest.raises(OktraError) as raised:
        ValueUUId("x")
    assert str(raised.value).endswith(":UUIdErrors:1:The literal x is a malformed UUId.")
    raises_decoding(lambda: ValueUUId(3), "expected type 'str', got 'int' while decoding 'P_Oktra_ValueUUId.tp_new.uuid'.")
    raises_decoding(lambda: ValueUUId.create(None), "expected type 'str', got 'NoneType' while decoding 'checkValue.uuid'.")
    with pytest.raises(OktraError, match="is a malformed UUId"):
        u == "nope"
    assert hash(u) == u.hash() and u.type() == Type.UUID


def test_commit_ids():
    c = ValueCommitId.try_parse("A" * 40)
    assert c.encoded() == "a" * 40 and c.is_valid() and type(c) is ValueCommitId
    assert ValueCommitId(COMMIT_TEXT).encoded() == repr(ValueCommitId(COMMIT_TEXT)) == COMMIT_TEXT
    assert ValueCommitId(COMMIT_TEXT) == COMMIT_TEXT.upper()
    assert ValueCommitId() == ValueCommitId.INVALID and not ValueCommitId().is_valid()
    for text in ("a" * 39, "a" * 41, "a" * 39 + " ", "g" * 40):
        assert ValueCommitId.try_parse(text) is None
    raises_decoding(lambda: ValueCommitId(3), "expected type 'str or commit_id', got 'int' while decoding "
                                              "'P_Oktra_ValueCommitId.tp_new.commit_id'.")
    with pytest.raises(OktraError):
        ValueCommitId("a" * 39)
    assert ValueCommitId.INVALID.type() == Type.COMMIT_ID


def test_blob_ids():
    invalid = ValueBlobId.INVALID
    assert repr(invalid) == "0" * 40 and not invalid.is_valid()
    assert type(invalid.encoded()) is ValueBlobId and invalid.encoded() == invalid
    parsed = ValueBlobId.try_parse("AB" * 20)
    assert parsed.is_valid() and repr(parsed) == "ab" * 20 and parsed == "ab" * 20
    assert ValueBlobId.try_parse("ab" * 19) is None
    with pytest.raises(OktraError):
        parsed == "xyz"
    assert invalid < parsed and hash(parsed) == parsed.hash()


@pytest.mark.parametrize("cls", SCALARS, ids=lambda cls: cls.__name__)
def test_common_methods(cls):
    value = getattr(cls, "ZERO", None) or getattr(cls, "INVALID", None) or getattr(cls, "EMPTY", None)
    value = value if value is not None else (ValueBool.TRUE if cls is ValueBool else cls())
    assert type(value) is cls
    assert repr(value) == str(value) == value.representation()
    assert value.type_code() == repr(value.type())
    assert hash(value) == value.hash()
    assert type(value.copy()) is cls and value.copy() == value
    assert type(cls.cast(value)) is cls
    for method in ("type_code", "type", "representation", "description", "hash", "cast", "copy", "encoded"):
        assert getattr(cls, method).__doc__


def test_value_statics():
    assert type(pyoktra.Value.create(Type.INT32)) is pyoktra.ValueInt32 and pyoktra.Value.create(Type.INT32) == 0
    assert pyoktra.Value.create(Type.STRING, "x") == "x" and pyoktra.Value.create(Type.VOID, 3) == None
    raises_decoding(lambda: pyoktra.Value.create(Type.INT32, "x"), "expected type 'long', got 'str' while decoding "
                                                                    "'create.int32'.")
    with pytest.raises(RuntimeError, match="the type must be a Oktra type, not int"):
        pyoktra.Value.create(3)
    five = pyoktra.ValueInt32(5)
    assert pyoktra.Value.copy(five) == five
    with pytest.raises(RuntimeError, match="type must be a Oktra value, not int"):
        pyoktra.Value.copy(3)
    digest = pyoktra.Value.hexdigest(five)
    assert len(digest) == 40 and digest == pyoktra.Value.hexdigest(pyoktra.ValueInt32(5))
    assert digest != pyoktra.Value.hexdigest(pyoktra.ValueInt64(5))
    h = pyoktra.HashMD5().hashing()
    assert pyoktra.Value.hexdigest(five, hashing=h) == pyoktra.Value.hexdigest(five, hashing=h)


def test_documentation():
    text = pydoc.render_doc(pyoktra.ValueInt32, renderer=pydoc.plaintext)
    assert "ValueInt32(initial_value=None)" in text and "Seamless with a Python int." in text
    assert "try_parse(string)" in text and "encoded(self, /)" in text
    assert str(inspect.signature(pyoktra.ValueInt32)) == "(initial_value=None)"
    assert str(inspect.signature(pyoktra.ValueUInt16)) == "(value=None)"
    assert str(inspect.signature(ValueBool)) == "(value=None)"
    assert str(inspect.signature(pyoktra.ValueInt32.cast)) == "(value)"
    assert str(inspect.signature(pyoktra.ValueInt32(1).description)) == "(*, namespace=None)"
    assert str(inspect.signature(ValueUUId.create)) == "(uuid_string=None)"
    assert pyoktra.ValueUInt8.cast.__doc__.endswith("Return an uint8 or raise.")
    assert ValueDouble.try_parse.__doc__.endswith("Return a double or None.")
