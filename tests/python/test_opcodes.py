"""Opcode classes from Python: the list form through blobs and streams, the getters, arguments
resolved in definitions, and opcode keys as hashable, ordered records."""

import pytest

import pyoktra
from pyoktra import Codec, OktraError, Path, PathConst, Type as T, ValueOpcode, ValueUUId

import opcode_lists as ol

CLASS_OF = {"Document_Set": "ValueOpcodeDocumentSet", "Document_Update": "ValueOpcodeDocumentUpdate",
            "Set_Union": "ValueOpcodeSetUnion", "Set_Subtract": "ValueOpcodeSetSubtract",
            "Map_Union": "ValueOpcodeMapUnion", "Map_Subtract": "ValueOpcodeMapSubtract",
            "Map_Update": "ValueOpcodeMapUpdate", "XArray_Insert": "ValueOpcodeXArrayInsert",
            "XArray_Update": "ValueOpcodeXArrayUpdate", "XArray_Remove": "ValueOpcodeXArrayRemove"}
U1 = ValueUUId("00000000-0000-4000-8000-000000000001")


@pytest.fixture(scope="module")
def document():
    return ol.Document(T.STRING)


@pytest.fixture(scope="module")
def opcodes(document):
    return ol.one_of_each(document)


def test_empty_list():
    blob = ValueOpcode.encode([])
    assert blob.encoded() == bytes(8)
    assert ValueOpcode.decode(blob, ol.Document(T.STRING).view) == []


def test_one_of_each_kind(document, opcodes):
    assert [type(o).__name__ for o in opcodes] == list(CLASS_OF.values())
    assert [o.type() for o in opcodes] == list(CLASS_OF)
    assert all(o.key() == opcodes[0].key() for o in opcodes)
    assert opcodes[0].value() == pyoktra.ValueString("doc")
    assert repr(opcodes[1].path()) == ".s" and isinstance(opcodes[1].path(), PathConst)
    assert opcodes[2].value() == pyoktra.ValueSet(pyoktra.TypeSet(T.INT32), {1, 2})
    assert opcodes[4].value() == pyoktra.ValueMap(pyoktra.TypeMap(T.STRING, T.INT32), {"a": 1})
    assert opcodes[7].before_position() == ValueUUId() and opcodes[7].position() == U1
    assert opcodes[8].position() == U1 and opcodes[8].value() == pyoktra.ValueInt32(5)


def test_value_is_a_new_copy_each_time(opcodes):
    union = opcodes[2]
    first = union.value()
    first.add(9)
    assert union.value() == pyoktra.ValueSet(pyoktra.TypeSet(T.INT32), {1, 2})
    assert union.value() is not union.value()


def test_round_trip_through_every_codec(document, opcodes):
    for codec in (Codec.STREAM_BINARY, Codec.STREAM_TOKEN_BINARY, Codec.STREAM_RAW):
        blob = ValueOpcode.encode(opcodes, stream_codec_instancing=codec)
        back = ValueOpcode.decode(blob, document.view, codec)  # the codec by position too
        assert [o.type() for o in back] == [o.type() for o in opcodes]
        assert ValueOpcode.encode(back, stream_codec_instancing=codec).encoded() == blob.encoded()
    # The bytes written field by field are the runtime's own.
    assert ValueOpcode.encode(opcodes).encoded() == ol.encode(document, ol.one_of_each_list()).encoded()


def test_xarray_remove_list_round_trips(document):
    removes = ol.decode(document, [("XArray_Remove", Path.from_field("x"), U1),
                                   ("XArray_Remove", Path.from_index(2), ValueUUId())])
    blob = ValueOpcode.encode(removes)
    assert blob.encoded() == ol.encode(document, [("XArray_Remove", Path.from_field("x"), U1),
                                                  ("XArray_Remove", Path.from_index(2), ValueUUId())]).encoded()
    back = ValueOpcode.decode(blob, document.view)
    assert [(o.type(), repr(o.path()), o.position()) for o in back] == [
        ("XArray_Remove", ".x", U1), ("XArray_Remove", "[2]", ValueUUId())]


def test_write_and_read(document, opcodes):
    e = Codec.STREAM_BINARY.create_encoder()
    ValueOpcode.write(opcodes, e.stream_writing())
    blob = pyoktra.ValueBlob(bytes(e.end_encoding()))
    assert blob.encoded() == ValueOpcode.encode(opcodes).encoded()
    back = ValueOpcode.read(Codec.STREAM_BINARY.create_decoder(blob).stream_reading(), document.view)
    assert [o.type() for o in back] == list(CLASS_OF)


def test_unknown_kind_byte(document):
    blob = ol.encode(document, [(10, None)])
    with pytest.raises(OktraError) as raised:
        ValueOpcode.decode(blob, document.view)
    text = str(raised.value)
    assert ":Oktra.ValueOpcodeReader:PanicErrors:2:" in text
    assert text.endswith(
        "Panic: unhandled opcode type 10 [Oktra::ValueOpcodeReader::`anonymous-namespace'::readOpcode].")


def test_truncated_and_forged_lists_fail(document, opcodes):
    encoded = ValueOpcode.encode(opcodes).encoded()
    for cut in range(0, len(encoded), 7):
        with pytest.raises(OktraError):
            ValueOpcode.decode(pyoktra.ValueBlob(encoded[:cut]), document.view)
    forged = ol.encode(document, [], count=2**62)
    with pytest.raises(OktraError, match="StreamErrors"):
        ValueOpcode.decode(forged, document.view)


def test_set_kind_with_another_kind_of_value(document):
    blob = ol.encode(document, [("Set_Union", Path.from_field("s"), ("int32", 3))])
    with pytest.raises(OktraError, match="TypeErrors:110:expected set, got int32"):
        ValueOpcode.decode(blob, document.view)


def test_encode_refusals(opcodes):
    with pytest.raises(TypeError, match="element at index 1 must be an opcode, not int"):
        ValueOpcode.encode([opcodes[0], 5])
    with pytest.raises(TypeError):
        ValueOpcode.encode(5)
    with pytest.raises(TypeError):
        ValueOpcode.encode(opcodes, Codec.STREAM_BINARY)  # the codec is keyword-only
    with pytest.raises(TypeError):
        ValueOpcode.encode(opcodes, stream_codec_instancing=None)
    assert ValueOpcode.encode(tuple(opcodes)).encoded() == ValueOpcode.encode(opcodes).encoded()


def test_not_instantiable():
    for name in ["ValueOpcode", "ValueOpcodeKey", "ValueProgram", "ValueProcessorTrace",
                 "ValueProcessorTraceOpcode", *CLASS_OF.values()]:
        with pytest.raises(TypeError):
            getattr(pyoktra, name)()


def test_arguments(document, opcodes):
    shapes = [len(o.arguments(document.view)) for o in opcodes]
    assert shapes == [3, 4, 4, 4, 4, 4, 4, 5, 5, 4]
    attachment, key, value = opcodes[0].arguments(definitions=document.view)
    assert attachment.runtime_id() == document.attachment.runtime_id()
    assert key == document.key and value == "doc"
    _, _, path, before, position = opcodes[7].arguments(document.view)
    assert repr(path) == ".s" and before == ValueUUId() and position == U1
    assert opcodes[8].arguments(document.view)[4] == 5
    with pytest.raises(TypeError):
        opcodes[0].arguments(document.definitions)  # a DefinitionsConst is required
    with pytest.raises(OktraError, match="TypeErrors:85:"):
        opcodes[0].arguments(pyoktra.Definitions().const())


def test_keys(document, opcodes):
    a, b = opcodes[0].key(), opcodes[1].key()
    assert a == b and hash(a) == hash(b) and len({a, b}) == 1 and a is not b
    assert a.attachment_runtime_id() == document.attachment.runtime_id()
    assert a.instance_id() == document.key.instance_id()
    assert a.concept_runtime_id() == document.concept.runtime_id()
    assert (a == 1) is False and a != 1
    with pytest.raises(TypeError):
        a < 1


def test_key_order_and_swapped_ids(document):
    """Keys order by instance id first; a key whose instance and concept ids are swapped is another key."""
    low, high = ValueUUId("00000000-0000-4000-8000-000000000001"), ValueUUId("ffffffff-0000-4000-8000-000000000001")

    def key_of(attachment, instance, concept):
        e = Codec.STREAM_BINARY.create_encoder()
        e.write_uint64(1)
        e.write_uint8(9)
        for id_ in (attachment, instance, concept):
            e.write_uuid(id_)
        Path().const().write(stream_writing=e.stream_writing())
        e.write_uuid(ValueUUId())
        return ValueOpcode.decode(pyoktra.ValueBlob(bytes(e.end_encoding())), document.view)[0].key()

    k1 = key_of(high, low, high)
    k2 = key_of(low, high, low)
    assert k1 < k2 and k2 > k1 and k1 <= k2 and not k1 >= k2
    assert sorted([k2, k1]) == [k1, k2]
    swapped_a = key_of(low, low, high)
    swapped_b = key_of(low, high, low)
    assert swapped_a != swapped_b and not swapped_a == swapped_b
    assert key_of(low, low, high) == swapped_a
