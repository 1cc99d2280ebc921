"""The blob toolkit from Python: layouts, ids, views, arrays, encoders, packs and their
regions, the buffers over blob memory, and the value statics that deal with blob ids."""

import gc
import struct

import pytest

import pyoktra

L = pyoktra.BlobLayout
T = pyoktra.Type
V = pyoktra.Value
Blob = pyoktra.ValueBlob


def error_text(call, error=pyoktra.OktraError):
    with pytest.raises(error) as raised:
        call()
    return str(raised.value)


# ---- BlobLayout ---------------------------------------------------------------------------

@pytest.mark.parametrize("layout,data_type,components,byte_count,data_type_byte_count,text", [
    (L(), 0, 1, 1, 1, "uchar-1"),
    (L("double", 16), 10, 16, 128, 8, "double-16"),
    (L("half", 4), 8, 4, 8, 2, "half-4"),
    (L(data_type="long", components=255), 7, 255, 2040, 8, "long-255"),
    (L.parse("float-3"), 9, 3, 12, 4, "float-3"),
    (L.parse("float-3x"), 9, 3, 12, 4, "float-3"),
])
def test_layout_fields(layout, data_type, components, byte_count, data_type_byte_count, text):
    assert (layout.data_type(), layout.components(), layout.byte_count(), layout.data_type_byte_count()) == (
        data_type, components, byte_count, data_type_byte_count)
    assert layout.representation() == text
    assert layout.data_type_representation() == text.split("-")[0]
    assert repr(layout) == f"'{text}'"


@pytest.mark.parametrize("text,ending", [
    ("Float-3", ":BlobLayoutErrors:2:the data type Float is unknown."),
    ("float-0", ":BlobLayoutErrors:3:the layout component must be in range [1, 255]."),
    ("float", ":BlobLayoutErrors:1:the component specifier is missing in float."),
    ("float-3-1", ":BlobLayoutErrors:1:the component specifier is missing in float-3-1."),
    ("float-256", ":NumberParserErrors:10:256 is not in the range of uint8_t [Oktra::BlobLayout::parse]."),
])
def test_layout_parse_refuses_with_the_runtime_text(text, ending):
    assert error_text(lambda: L.parse(text)).endswith(ending)


def test_layout_constructor_tests_the_range_before_the_name():
    for arguments in (("float", 0), ("float", 256), ("bogus", 0), ("float", -1)):
        assert error_text(lambda: L(*arguments), ValueError) == "components must be in range [1-255]"
    assert error_text(lambda: L("bogus", 1)).endswith(":BlobLayoutErrors:2:the data type bogus is unknown.")
    with pytest.raises(OverflowError):
        L("float", 2**31)
    with pytest.raises(TypeError):
        L(3)


def test_layout_order_equality_and_no_hash():
    assert L("int", 4) < L("half", 1)
    assert L("float", 2) < L("float", 3) <= L("float", 3)
    assert L.parse("float-3") == L("float", 3) and L("float", 3) != L("float", 2)
    assert L("double", 1) > L("float", 200) >= L("float", 200)
    assert (L() == 1) is False and (L() != 1) is True
    with pytest.raises(TypeError):
        L() < 1
    with pytest.raises(TypeError):
        hash(L())
    view = pyoktra.BlobView(L("short", 2), Blob(bytes(8)))
    first, second = view.blob_layout(), view.blob_layout()
    assert first is not second and first == second == L("short", 2)


# ---- ValueBlobId ----------------------------------------------------------------------------

def test_blob_id_of_a_layout_and_bytes():
    assert pyoktra.ValueBlobId(L(), Blob()).representation() == "031ee8071545c35ffdc0aa20da07ce2e36ce543f"
    abc = pyoktra.ValueBlobId(blob_layout=L("uchar", 1), blob=Blob(b"abc"))
    assert abc.representation() == "2651856eea04db7d4823d1914b1ad78618d13417"
    assert abc == pyoktra.ValueBlobId(L(), Blob(b"abc")) and abc.is_valid()
    assert abc != pyoktra.ValueBlobId(L("char"), Blob(b"abc"))
    with pytest.raises(TypeError):
        pyoktra.ValueBlobId("uchar-1", Blob(b"abc"))
    with pytest.raises(TypeError):
        pyoktra.ValueBlobId(L(), b"abc")


# ---- BlobView -------------------------------------------------------------------------------

def test_view_reads_elements_in_place():
    blob = Blob(struct.pack("<4f", 1.0, 2.0, 3.5, -4.0))
    pairs = pyoktra.BlobView(L("float", 2), blob)
    assert (len(pairs), pairs.count(), pairs.data_count()) == (2, 2, 4)
    assert isinstance(pairs[0], pyoktra.ValueVec) and pairs[1] == (3.5, -4.0)
    assert pairs[-1] == (3.5, -4.0)
    assert pairs.to_list() == [(1.0, 2.0), (3.5, -4.0)]
    singles = pyoktra.BlobView(L("float", 1), blob)
    assert [singles[i] for i in range(4)] == [1.0, 2.0, 3.5, -4.0] and isinstance(singles[0], float)
    assert singles.blob() == blob and singles.blob_layout() == L("float")
    assert pyoktra.BlobView(L("half"), Blob(b"\x00\x3c"))[0] == 15360
    triples = pyoktra.BlobView(L("uchar", 3), Blob(bytes(6)))
    assert (triples.count(), triples.data_count()) == (2, 6)


@pytest.mark.parametrize("name,letter", [
    ("uchar", "B"), ("ushort", "H"), ("uint", "I"), ("ulong", "Q"), ("char", "b"), ("short", "h"),
    ("int", "i"), ("long", "q"), ("half", "H"), ("float", "f"), ("double", "d"),
])
def test_view_to_list_matches_struct(name, letter):
    size = struct.calcsize(letter)
    data = bytes((i * 37 + 11) % 256 for i in range(size * 3 * 4))
    expected = list(struct.iter_unpack("<" + letter * 3, data))
    view = pyoktra.BlobView(L(name, 3), Blob(data))
    assert view.to_list() == expected
    assert [tuple(view[i]) for i in range(len(view))] == expected
    assert pyoktra.BlobView(L(name), Blob(data)).to_list() == [t[0] for t in struct.iter_unpack("<" + letter, data)]


def test_view_refusals():
    assert error_text(lambda: pyoktra.BlobView(L("float", 1), Blob(bytes(10)))).endswith(
        ":Oktra.BlobView:BlobLayoutErrors:0:the size of the blob 10 is not a multiple of the size of an element 4.")
    view = pyoktra.BlobView(L("float", 2), Blob(bytes(16)))
    assert error_text(lambda: view[-3], IndexError) == "BlobView index out of range"
    with pytest.raises(IndexError):
        view[2]
    with pytest.raises(TypeError):
        view[0] = 1
    with pytest.raises(TypeError):
        pyoktra.BlobView(L(), bytes(4))


def test_view_buffer_is_read_only():
    blob = Blob(struct.pack("<3d", 1, 2, 3))
    view = pyoktra.BlobView(L("double", 3), blob)
    m = memoryview(view)
    assert (m.readonly, m.format, m.itemsize, m.shape) == (True, "d", 8, (3,))
    assert m.tolist() == [1.0, 2.0, 3.0]
    with pytest.raises((TypeError, BufferError)):
        struct.pack_into("<d", view, 0, 9.0)
    m.release()


# ---- BlobArray ------------------------------------------------------------------------------

def test_array_is_a_writable_flat_array():
    a = pyoktra.BlobArray(L("float", 3), 10)
    assert len(a) == 30 and a.blob().encoded() == bytes(120)
    m = memoryview(a)
    assert (m.format, m.itemsize, m.ndim, m.shape, m.readonly) == ("f", 4, 1, (30,), False)
    m[4] = 2.5
    m.release()
    assert a[4] == 2.5 and a.blob_view()[1] == (0.0, 2.5, 0.0)
    a[-1] = -1.0
    assert struct.unpack_from("<f", a.blob().encoded(), 116) == (-1.0,)
    assert a.blob_layout() == L("float", 3) and a.blob_view().blob() == a.blob()


def test_array_half_and_char_scalars():
    h = pyoktra.BlobArray(L("half"), 1)
    assert memoryview(h).format == "H"
    h[0] = 0x3C00
    assert h[0] == 15360 and h.blob().encoded() == b"\x00\x3c"
    assert "expected type" in error_text(lambda: h.__setitem__(0, 1.5))

    c = pyoktra.BlobArray(L("char"), 4)
    c[0] = -1
    assert c[0] == -1 and c.blob().encoded()[0] == 0xFF
    assert error_text(lambda: c.__setitem__(1, 128)).endswith(
        ":P_OktraDecoderErrors:11:value is not in the range of 'int8' while decoding 'sq_ass_item'.")
    assert c.blob().encoded() == b"\xff\x00\x00\x00"  # nothing written by the refused assignment
    c[-1] = 5
    assert c[3] == 5
    for index in (4, -5):
        assert error_text(lambda: c[index], IndexError) == "BlobBuffer index out of range"
        assert error_text(lambda: c.__setitem__(index, 1), IndexError) == "BlobBuffer index out of range"
    assert error_text(lambda: c.__delitem__(0), TypeError) == "object doesn't support item deletion"
    assert error_text(lambda: c.__delitem__(99), TypeError) == "object doesn't support item deletion"


@pytest.mark.parametrize("name,good,bad", [
    ("uchar", 255, 256), ("ushort", 65535, -1), ("uint", 2**32 - 1, 2**32), ("ulong", 2**64 - 1, 2**64),
    ("short", -2**15, 2**15), ("int", -2**31, 2**31), ("long", -2**63, 2**63), ("double", 1e300, "1"),
    ("float", 2.0**127, 1e39),
])
def test_array_scalar_ranges(name, good, bad):
    a = pyoktra.BlobArray(L(name), 1)
    a[0] = good
    assert a[0] == good
    with pytest.raises(pyoktra.OktraError, match="sq_ass_item"):
        a[0] = bad
    assert a[0] == good


def test_array_from_blob_shares_the_bytes():
    assert error_text(lambda: pyoktra.BlobArray.from_blob(L("ushort"), Blob(bytes(3)))).endswith(
        "the size of the blob 3 is not a multiple of the size of an element 2.")
    blob = Blob(bytes(4))
    a = pyoktra.BlobArray.from_blob(L("ushort"), blob)
    a[1] = 0x0102
    assert blob.encoded() == b"\x00\x00\x02\x01"
    assert pyoktra.BlobView(L("ushort"), blob)[1] == 0x0102


def test_array_of_impossible_size():
    with pytest.raises(pyoktra.OktraError):
        pyoktra.BlobArray(L("double", 2), -1)  # wraps to 2**64 - 1 elements: the byte size overflows


def test_writes_drop_the_cached_hash_and_change_the_id():
    a = pyoktra.BlobArray(L("int"), 4)
    blob = a.blob()
    before = hash(blob), pyoktra.ValueBlobId(L("int"), blob)
    a[0] = 7
    assert hash(blob) == hash(Blob(blob.encoded())) != before[0]
    with memoryview(a) as m:
        m[1] = 9
    assert hash(blob) == hash(Blob(blob.encoded()))
    assert pyoktra.ValueBlobId(L("int"), blob) != before[1]


# ---- BlobEncoder and BlobEncoderLayout ----------------------------------------------------

def test_encoder_writes_elements_little_endian():
    e = pyoktra.BlobEncoder(L("int"))
    e.write(1)
    e.write(-1)
    e.write(pyoktra.ValueInt32(2))
    assert e.end_encoding().encoded() == bytes.fromhex("01000000ffffffff02000000")
    pair = pyoktra.BlobEncoder(L("ushort", 2))
    pair.write((1, 2))
    pair.write(pyoktra.ValueVec(pyoktra.TypeVec(T.UINT16, 2), (3, 4)))
    assert pair.end_encoding().encoded() == bytes.fromhex("0100020003000400")
    assert ":StreamErrors:1:Stream is ended" in error_text(pair.end_encoding)
    with pytest.raises(pyoktra.OktraError):
        pair.write((5, 6))


def test_encoder_refusals():
    e = pyoktra.BlobEncoder(L("ushort"))
    # A value object of another type is refused by the decoder, as any other argument.
    assert error_text(lambda: e.write(pyoktra.ValueUInt8(1))).endswith(
        ":P_OktraDecoderErrors:0:expected type 'long', got 'pyoktra.ValueUInt8' while decoding 'checkValue.uint16'.")
    assert "checkValue" in error_text(lambda: e.write(70000))
    assert "checkValue" in error_text(lambda: pyoktra.BlobEncoder(L("float", 3)).write((1, 2)))
    e.write(65535)
    assert e.end_encoding().encoded() == b"\xff\xff"


def test_encoder_layout_types():
    layout = pyoktra.BlobEncoder(L("half", 3)).encoder_layout()
    assert repr(layout) == "'half-3'" and layout.blob_layout() == L("half", 3)
    assert layout.element_type() == T.UINT16
    assert layout.type() == pyoktra.TypeVec(T.UINT16, 3)
    single = pyoktra.BlobView(L("double"), Blob(bytes(8))).encoder_layout()
    assert single.type() == single.element_type() == T.DOUBLE


# ---- BlobPackDescriptor, BlobPack, BlobPackRegion ----------------------------------------

def pack_of(*regions):
    descriptor = pyoktra.BlobPackDescriptor()
    for name, layout, count in regions:
        descriptor.add_region(name, layout, count)
    return pyoktra.BlobPack(descriptor)


def test_pack_layout():
    p = pack_of(("a", L("float", 3), 2), ("b", L("uchar", 1), 5))
    a, b = p.regions()
    assert [(r.name(), r.offset(), r.byte_count(), r.count(), r.data_count()) for r in (a, b)] == [
        ("a", 144, 24, 2, 6), ("b", 168, 5, 5, 5)]
    assert len(p.blob()) == 176 and a.blob_layout() == L("float", 3)
    assert pack_of().blob().encoded() == bytes.fromhex("424c504b") + bytes(12)
    assert pack_of().regions() == []

    q = pack_of(("a", L("uchar"), 3), ("b", L("double"), 2))
    assert len(q.blob()) == 168
    assert [(r.offset(), r.byte_count()) for r in q.regions()] == [(144, 3), (152, 16)]


def test_pack_mapping():
    p = pack_of(("a", L("uchar"), 3), ("b", L("double"), 2))
    assert len(p) == 2 and list(p) == ["a", "b"]
    assert "a" in p and "c" not in p and 1 not in p
    assert p["b"].name() == "b" and p.check("a").name() == "a" and p.query("c") is None
    assert error_text(lambda: p["c"], ValueError) == "'c' is not a registered item"
    assert error_text(lambda: p[1], TypeError) == "key must be str, not int"
    assert error_text(lambda: p.check("zz")).endswith(":BlobPackErrors:0:no such region zz.")


def test_pack_regions_share_the_blob():
    p = pack_of(("a", L("float", 3), 2), ("b", L("short"), 3))
    p["b"][2] = -2
    again = pyoktra.BlobPack.from_blob(p.blob())
    assert [(r.name(), r.offset(), r.count()) for r in again.regions()] == [
        (r.name(), r.offset(), r.count()) for r in p.regions()]
    assert again["b"][2] == -2
    again["a"][5] = 1.5
    assert p.query("a")[5] == 1.5 and again.blob() == p.blob()


def test_region_buffer_is_zero_copy_and_writable():
    p = pack_of(("a", L("float", 3), 2), ("b", L("uchar", 1), 5))
    blob = p.blob()
    id_before = pyoktra.ValueBlobId(L(), blob)
    hash_before = hash(blob)
    m = memoryview(p["a"])
    assert (m.format, m.itemsize, m.shape, m.readonly, m.nbytes) == ("f", 4, (6,), False, 24)
    m[0] = 1.0
    m[5] = 2.0
    assert struct.unpack_from("<6f", blob.encoded(), 144) == (1.0, 0.0, 0.0, 0.0, 0.0, 2.0)
    assert p["a"][5] == 2.0  # the same memory, seen through the sequence protocol
    m.release()
    assert pyoktra.ValueBlobId(L(), blob) != id_before
    assert hash(blob) != hash_before and hash(blob) == hash(Blob(blob.encoded()))
    bm = memoryview(p["b"])
    assert (bm.format, bm.shape) == ("B", (5,))
    bm[:] = b"hello"
    bm.release()
    assert blob.encoded()[168:173] == b"hello"


def test_buffer_keeps_the_blob_alive():
    m = memoryview(pack_of(("a", L("double"), 4))["a"])
    gc.collect()
    m[3] = 7.0
    assert m.tolist() == [0.0, 0.0, 0.0, 7.0]
    m.release()


def test_region_copy():
    p = pack_of(("a", L("ushort"), 2), ("b", L("uchar"), 1))
    a = p["a"]
    a.copy(b"\x01\x02\x03\x04")
    assert list(a) == [0x0201, 0x0403]
    a.copy(memoryview(bytearray(b"\x05\x06\x07\x08")))
    assert list(a) == [0x0605, 0x0807]
    for wrong, ndim, size in ((b"\x00" * 3, 1, 3), (b"\x00" * 5, 1, 5)):
        assert error_text(lambda: a.copy(wrong), ValueError) == (
            f"require a contiguous buffer of size 4, got (ndim={ndim}, len={size})")
    # The bytes of any C-contiguous buffer: a simple request sees one dimension.
    a.copy(memoryview(bytearray(b"\x01\x00\x02\x00")).cast("B", (2, 2)))
    assert list(a) == [1, 2]
    with pytest.raises(TypeError):
        a.copy("abcd")
    with pytest.raises(BufferError):
        a.copy(memoryview(bytearray(8))[::2])
    assert list(a) == [1, 2] and p["b"][0] == 0


def test_region_scalars():
    r = pack_of(("r", L("int", 2), 2))["r"]
    assert len(r) == 4
    r[3] = -9
    assert r[-1] == -9
    for index in (4, -5):
        assert error_text(lambda: r[index], IndexError) == "BlobPackRegion index out of range"
        assert error_text(lambda: r.__setitem__(index, 0), IndexError) == "BlobPackRegion index out of range"
    assert error_text(lambda: r.__delitem__(0), TypeError) == "object doesn't support item deletion"
    assert error_text(lambda: r.__setitem__(0, "x")).endswith("while decoding 'sq_ass_item'.")


def test_descriptor_names():
    d = pyoktra.BlobPackDescriptor()
    d.add_region("n" * 31, L(), 1)
    name = "n" * 32
    assert error_text(lambda: d.add_region(name, L(), 1)).endswith(
        f":Oktra.BlobPackDescriptor:BlobPackDescriptorErrors:1:item's name is limited to 31 chars, got {name}.")
    d.add_region("a", L(), 1)
    assert error_text(lambda: d.add_region("a", L("float"), 2)).endswith(
        ":BlobPackDescriptorErrors:0:the name a is already registered for an item.")
    p = pyoktra.BlobPack(d)
    d.add_region("later", L(), 1)  # the pack keeps the descriptor as it was
    assert list(p) == ["n" * 31, "a"]


@pytest.mark.parametrize("data,reason", [
    (b"abc", "blob size < 4"),
    (b"XXXX" + bytes(12), "magic not found"),
    (b"BLPK" + bytes(4) + (1).to_bytes(8, "little"), "blob is to small to read entries"),
])
def test_pack_from_blob_refuses(data, reason):
    assert error_text(lambda: pyoktra.BlobPack.from_blob(Blob(data))).endswith(
        f":Oktra.BlobPack:BlobPackErrors:1:the blob content is not a BlobPack: {reason}.")


# ---- Value.succ, Value.collect_blob_ids, Type.use_blob_id ----------------------------------

@pytest.mark.parametrize("make,expected", [
    (lambda: pyoktra.ValueUInt8(255), 0),
    (lambda: pyoktra.ValueInt8(127), -128),
    (lambda: pyoktra.ValueInt32(2147483647), -2147483648),
    (lambda: pyoktra.ValueString(""), "+"),
    (lambda: pyoktra.ValueBool(True), False),
    (lambda: pyoktra.ValueSet(pyoktra.TypeSet(T.UINT8), [255]), {0, 255}),
    (lambda: pyoktra.ValueVec(pyoktra.TypeVec(T.INT32, 3), (1, 2, 3)), (2, 2, 3)),
    (lambda: pyoktra.ValueOptional(pyoktra.TypeOptional(T.INT32)), 0),
    (lambda: Blob(b"a"), b"a\x00"),
])
def test_succ(make, expected):
    value = make()
    before = value.copy()
    following = V.succ(value)
    assert type(following) is type(value) and following == expected
    assert value == before


def test_succ_edges():
    assert V.succ(pyoktra.ValueInt32(2147483647)).encoded() == -2147483648
    assert V.succ(pyoktra.ValueBlobId(L(), Blob(b"x"))) == pyoktra.ValueBlobId.INVALID
    assert error_text(lambda: V.succ(object()), RuntimeError) == "type must be a Oktra value, not object"
    assert error_text(lambda: V.succ(3), RuntimeError) == "type must be a Oktra value, not int"


def test_collect_blob_ids():
    valid = pyoktra.ValueBlobId(L(), Blob(b"abc"))
    ids = pyoktra.ValueVector(pyoktra.TypeVector(T.BLOB_ID), [valid, valid, valid, pyoktra.ValueBlobId.INVALID])
    assert V.collect_blob_ids(ids) == {valid}
    nested = pyoktra.ValueMap(pyoktra.TypeMap(T.STRING, pyoktra.TypeOptional(T.BLOB_ID)), {"a": valid, "b": None})
    assert V.collect_blob_ids(nested) == {valid}
    assert V.collect_blob_ids(pyoktra.ValueAny(valid)) == {valid}
    assert V.collect_blob_ids(pyoktra.ValueInt32(1)) == set()
    assert error_text(lambda: V.collect_blob_ids(3), RuntimeError) == "type must be a Oktra value, not int"


def test_collect_blob_ids_of_paths():
    valid, other = pyoktra.ValueBlobId(L(), Blob(b"abc")), pyoktra.ValueBlobId(L(), Blob(b"xyz"))
    path = pyoktra.Path.from_field("assets").key(valid).field("label")
    assert V.collect_blob_ids(path) == {valid}
    assert V.collect_blob_ids(path.const()) == {valid}
    assert V.collect_blob_ids(pyoktra.Path.from_key((1, other))) == {other}
    both = pyoktra.Path.from_entry(other).index(0) / pyoktra.Path.from_key(valid) / pyoktra.Path.from_key(valid)
    assert V.collect_blob_ids(both) == {valid, other}
    assert V.collect_blob_ids(pyoktra.Path.from_key(pyoktra.ValueBlobId.INVALID)) == set()
    assert V.collect_blob_ids(pyoktra.Path.from_field("a").index(1).key("k")) == set()
    assert V.collect_blob_ids(pyoktra.Path()) == set()
    for refused, name in ((pyoktra.Path, "type"), (object(), "object"), (None, "NoneType")):
        assert error_text(lambda: V.collect_blob_ids(refused), RuntimeError) == f"type must be a Oktra value, not {name}"


@pytest.mark.parametrize("type_,expected", [
    (T.BLOB_ID, True), (T.ANY, True), (T.BLOB, False), (T.STRING, False),
    (pyoktra.TypeVector(T.STRING), False), (pyoktra.TypeVector(T.BLOB_ID), True),
    (pyoktra.TypeOptional(T.BLOB_ID), True), (pyoktra.TypeMap(T.BLOB_ID, T.INT8), True),
    (pyoktra.TypeTuple([T.INT8, pyoktra.TypeSet(T.BLOB_ID)]), True), (pyoktra.TypeVariant([T.INT8, T.STRING]), False),
    (pyoktra.TypeVec(T.FLOAT, 3), False),
])
def test_use_blob_id(type_, expected):
    assert T.use_blob_id(type_) is expected


def test_use_blob_id_needs_a_type():
    assert error_text(lambda: T.use_blob_id(1), RuntimeError) == "the type must be a Oktra type, not int"
