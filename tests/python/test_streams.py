"""The codec and stream classes: codecs by name, encoders and decoders, the field readers and
writers of the three codecs over blobs, files and shared memory, sizers, and hostile bytes."""

import gc
import os
import random
import struct

import pytest

import pyoktra
from pyoktra import Codec

CODECS = ["StreamBinary", "StreamRaw", "StreamTokenBinary"]
END = "Prematurely reached the end of the stream [Oktra::{}]."
UINT64_MAX = 2**64 - 1


def blob(data):
    return pyoktra.ValueBlob(bytes(data))


def binary_reader(data):
    return pyoktra.StreamBinaryReader(pyoktra.StreamReaderBlob(blob(data)).stream_raw_reading())


# ---- Codec ---------------------------------------------------------------------------------


def test_codecs_by_name():
    assert Codec.query("StreamBinary").name() == "StreamBinary"
    assert Codec.check(name="StreamTokenBinary").name() == "StreamTokenBinary"
    for name in ("streambinary", "", " StreamRaw"):
        assert Codec.query(name) is None
    with pytest.raises(ValueError, match="^embedded null character$"):
        Codec.query("StreamRaw\x00")
    for constant, name in (("STREAM_RAW", "StreamRaw"), ("STREAM_BINARY", "StreamBinary"),
                           ("STREAM_TOKEN_BINARY", "StreamTokenBinary")):
        codec = getattr(Codec, constant)
        assert codec.name() == name and repr(codec) == name
    # Two wrappers of one process-wide codec: no equality of their own.
    assert Codec.query("StreamBinary") != Codec.STREAM_BINARY


def test_unknown_codec_raises():
    with pytest.raises(pyoktra.OktraError) as raised:
        Codec.check(name="Foo")
    assert str(raised.value).endswith(":Oktra.Codec:CodecErrors:0:unknown codec named Foo.")
    with pytest.raises(TypeError):
        Codec.check(b"StreamRaw")


# ---- encoders and decoders -------------------------------------------------------------------


def test_encoder_bytes():
    e = Codec.STREAM_BINARY.create_encoder()
    e.write_bool(True)
    e.write_uint16(0x1234)
    e.write_string("abc")
    assert bytes(e.end_encoding()) == bytes.fromhex("01 34 12 03 00 00 00 00 00 00 00 61 62 63")
    e = Codec.STREAM_TOKEN_BINARY.create_encoder()
    e.write_bool(True)
    e.write_uint16(0x1234)
    e.stream_writing().write_uint16s([1, 2], 2)
    assert bytes(e.end_encoding()) == bytes.fromhex("00 01 02 34 12 10 02 04 02 00 00 00 00 00 00 00 01 00 02 00")


@pytest.mark.parametrize("name,where", [("StreamBinary", "StreamBinaryEncoder"), ("StreamRaw", "StreamRawEncoder"),
                                        ("StreamTokenBinary", "StreamBinaryEncoder")])
def test_an_ended_encoder_refuses_everything(name, where):
    e = Codec.check(name).create_encoder()
    handle = e.stream_writing()
    assert not e.is_ended()
    handle.write_uint8(7)
    first = e.end_encoding()
    assert e.is_ended() and len(first) > 0
    with pytest.raises(pyoktra.OktraError, match=r"Stream is ended \[Oktra::%s::endEncoding\]\.$" % where):
        e.end_encoding()
    for write in (lambda: e.write_uint8(1), lambda: handle.write_string("x"), lambda: handle.write_doubles([1.0], 1)):
        with pytest.raises(pyoktra.OktraError, match="Stream is ended"):
            write()


def test_decoder_positions():
    data = blob(struct.pack("<IH", 7, 9))
    d = Codec.STREAM_BINARY.create_decoder(blob=data)
    other = Codec.STREAM_BINARY.create_decoder(data)
    assert d.blob() == data and d.has_more() and d.offset() == 0
    assert d.stream_reading().read_uint32() == 7
    assert d.offset() == 4 and other.offset() == 0
    assert d.read_uint16() == 9 and not d.has_more()
    d.rewind()
    assert (d.offset(), d.read_uint32(), d.read_uint16()) == (0, 7, 9)
    empty = Codec.STREAM_RAW.create_decoder(blob(b""))
    assert not empty.has_more() and empty.offset() == 0
    with pytest.raises(TypeError):
        Codec.STREAM_BINARY.create_decoder(b"\x01")


def test_readers_share_the_blob_they_read():
    h = pyoktra.StreamReaderBlob(pyoktra.ValueBlob(b"\x01\x02")).stream_raw_reading()
    gc.collect()
    assert pyoktra.StreamBinaryReader(h).read_uint16() == 513
    r = Codec.STREAM_RAW.create_decoder(pyoktra.ValueBlob(b"\x03\x00\x00\x00")).stream_reading()
    gc.collect()
    assert r.read_uint32() == 3


# ---- round trips of every field kind -------------------------------------------------------

FIELDS = [
    ("bool", True), ("bool", False), ("uint8", 255), ("uint16", 65535), ("uint32", 2**32 - 1), ("uint64", UINT64_MAX),
    ("int8", -128), ("int16", -32768), ("int32", -2**31), ("int64", -2**63), ("float", -0.5), ("double", 1.25e300),
    ("blob_id", lambda: pyoktra.ValueBlobId.try_parse("12" * 20)),
    ("commit_id", lambda: pyoktra.ValueCommitId.try_parse("ab" * 20)),
    ("uuid", lambda: pyoktra.ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff")),
    ("string", "a\x00\u00e9\U0001f600"), ("string", ""), ("blob", lambda: pyoktra.ValueBlob(b"\x00\xff\x00")),
    ("uint8s", bytes([1, 2, 255])), ("uint16s", (1, 65535)), ("uint32s", (2**32 - 1,)), ("uint64s", (UINT64_MAX, 0)),
    ("int8s", (-128, 127)), ("int16s", (-1, 2, -3)), ("int32s", (-2**31,)), ("int64s", (-2**63, 2**63 - 1)),
    ("floats", (0.25, -8.0)), ("doubles", (1e-300, -2.5, 0.0)), ("uint8s", ()),
]


def field_value(value):
    return value() if callable(value) else value


def write_fields(writer):
    for kind, value in FIELDS:
        value = field_value(value)
        if kind.endswith("s"):
            getattr(writer, "write_" + kind)(value, len(value))
        else:
            getattr(writer, "write_" + kind)(value)


def check_fields(reader):
    for kind, value in FIELDS:
        value = field_value(value)
        if kind.endswith("s"):
            read = getattr(reader, "read_" + kind)(len(value))
            assert isinstance(read, pyoktra.ValueVec) and read == tuple(value), kind
        else:
            assert getattr(reader, "read_" + kind)() == value, kind


class Blobs:
    def sink(self):
        self.writer = pyoktra.StreamWriterBlob()
        return self.writer.stream_raw_writing()

    def source(self):
        return pyoktra.StreamReaderBlob(self.writer.blob()).stream_raw_reading()


class Files:
    def __init__(self, directory):
        self.path = str(directory / "fields.bin")

    def sink(self):
        self.writer = pyoktra.StreamWriterFile(self.path)
        return self.writer.stream_raw_writing()

    def source(self):
        self.writer.close()
        return pyoktra.StreamReaderFile(self.path).stream_raw_reading()


class Memories:
    def __init__(self, _):
        self.memory = pyoktra.SharedMemory.create(f"streams.{os.getpid()}", 1 << 12)

    def sink(self):
        return pyoktra.StreamWriterSharedMemory(self.memory).stream_raw_writing()

    def source(self):
        return pyoktra.StreamReaderSharedMemory(self.memory).stream_raw_reading()


MEDIA = {"blob": lambda _: Blobs(), "file": Files, "shared_memory": Memories}


@pytest.mark.parametrize("medium", MEDIA)
@pytest.mark.parametrize("codec", CODECS)
def test_round_trip(codec, medium, tmp_path):
    place = MEDIA[medium](tmp_path)
    writer = getattr(pyoktra, codec + "Writer")(place.sink())
    write_fields(writer)
    write_fields(writer.stream_writing())
    reader = getattr(pyoktra, codec + "Reader")(place.source())
    check_fields(reader)
    check_fields(reader.stream_reading())


@pytest.mark.parametrize("codec", CODECS)
def test_round_trip_through_the_codec(codec):
    c = Codec.check(codec)
    e = c.create_encoder()
    write_fields(e)
    encoded = e.end_encoding()
    d = c.create_decoder(encoded)
    check_fields(d)
    assert not d.has_more() and d.offset() == len(encoded)
    # The codec's own encoder and the field writer over a sink give the same bytes.
    sink = pyoktra.StreamWriterBlob()
    write_fields(getattr(pyoktra, codec + "Writer")(sink.stream_raw_writing()))
    assert sink.blob() == encoded


# ---- reading ---------------------------------------------------------------------------------


def test_scalar_reads_of_binary_bytes():
    assert binary_reader(b"\x02").read_bool() is True
    assert binary_reader(b"\xff").read_int8() == -1
    assert binary_reader(b"\xff").read_uint8() == 255
    assert binary_reader(struct.pack("<f", 0.1)).read_float() == 0.10000000149011612
    # Every byte of a string, an embedded NUL included.
    assert binary_reader(struct.pack("<Q", 5) + b"ab\x00cd").read_string() == "ab\x00cd"


def test_a_string_that_is_not_utf8_is_consumed():
    source = pyoktra.StreamReaderBlob(blob(struct.pack("<Q", 2) + b"\xff\xfe\x07"))
    reader = pyoktra.StreamBinaryReader(source.stream_raw_reading())
    with pytest.raises(UnicodeDecodeError):
        reader.read_string()
    assert source.offset() == 10 and reader.read_uint8() == 7


def test_strings_of_every_length_around_a_word_keep_their_text():
    # ASCII is copied word by word: a byte from 0x80 anywhere, in a full word or in the tail,
    # sends the text through the UTF-8 decoder, which refuses what is not UTF-8
    for length in (0, 1, 2, 7, 8, 9, 15, 16, 17, 31):
        ascii_ = bytes((65 + i % 26) if i % 5 else 0 for i in range(length))
        texts = [ascii_]
        for at in {0, length // 2, length - 1} if length else ():
            texts.append(ascii_[:at] + "é".encode() + ascii_[at + 1:])
        for raw in texts:
            source = pyoktra.StreamReaderBlob(blob(struct.pack("<Q", len(raw)) + raw))
            assert pyoktra.StreamBinaryReader(source.stream_raw_reading()).read_string() == raw.decode()
            assert pyoktra.Value.dumps(pyoktra.ValueString(raw.decode())) == raw.decode()
        for at in {0, length // 2, length - 1} if length else ():
            broken = ascii_[:at] + b"\xff" + ascii_[at + 1:]
            source = pyoktra.StreamReaderBlob(blob(struct.pack("<Q", len(broken)) + broken))
            with pytest.raises(UnicodeDecodeError):
                pyoktra.StreamBinaryReader(source.stream_raw_reading()).read_string()


def test_a_short_read_consumes_nothing():
    source = pyoktra.StreamReaderBlob(blob(b"\x01\x02\x03"))
    reader = pyoktra.StreamBinaryReader(source.stream_raw_reading())
    with pytest.raises(pyoktra.OktraError) as raised:
        reader.read_uint32()
    assert str(raised.value).endswith(END.format("StreamReaderBlob::read"))
    assert source.offset() == 0
    assert reader.read_uint16() == 0x0201 and source.offset() == 2
    assert source.blob() == blob(b"\x01\x02\x03")


def test_array_read_sizes():
    assert binary_reader(b"").read_uint8s(0) == ()
    assert binary_reader(b"\x01\x00\x02\x00").read_uint16s(size=2) == (1, 2)
    with pytest.raises(TypeError):
        binary_reader(b"\x01\x00").read_uint16s(2.0)
    source = pyoktra.StreamReaderBlob(blob(b"\x01\x02"))
    reader = pyoktra.StreamRawReader(source.stream_raw_reading())
    for size in (-1, 2**62):  # cannot be held, or more than the stream has
        with pytest.raises(pyoktra.OktraError):
            reader.read_uint64s(size)
        assert source.offset() == 0
    # A token stream announces its count, which must be the one asked for.
    e = Codec.STREAM_TOKEN_BINARY.create_encoder()
    e.write_uint8s(b"", 0)
    e.write_int32s([1, 2, 3], 3)
    d = Codec.STREAM_TOKEN_BINARY.create_decoder(e.end_encoding())
    assert d.read_uint8s(0) == ()
    with pytest.raises(pyoktra.OktraError, match="count == size"):
        d.read_int32s(2)


def test_the_token_reader_names_the_wrong_kind():
    e = Codec.STREAM_TOKEN_BINARY.create_encoder()
    e.write_int8(1)
    d = Codec.STREAM_TOKEN_BINARY.create_decoder(e.end_encoding())
    with pytest.raises(pyoktra.OktraError, match=r"Expected token bool, got int8"):
        d.read_bool()


def test_file_reader(tmp_path):
    path = tmp_path / "two.bin"
    path.write_bytes(b"\x05\x06")
    missing = str(tmp_path / "none" / "x.bin")
    with pytest.raises(pyoktra.OktraError) as raised:
        pyoktra.StreamReaderFile(missing)
    assert str(raised.value).endswith(f"fail to open a stream for {missing}.")
    with pytest.raises(ValueError):
        pyoktra.StreamReaderFile(str(path) + "\x00ignored")
    source = pyoktra.StreamReaderFile(path=str(path))
    reader = pyoktra.StreamBinaryReader(source.stream_raw_reading())
    assert reader.read_uint8() == 5 and source.offset() == 1
    # A read past the end leaves the source failed for good.
    with pytest.raises(pyoktra.OktraError) as raised:
        reader.read_uint16()
    assert str(raised.value).endswith(END.format("StreamReaderFile::read"))
    assert source.offset() == UINT64_MAX
    with pytest.raises(pyoktra.OktraError):
        reader.read_uint8()
    closed = pyoktra.StreamReaderFile(str(path))
    closed.close()
    closed.close()
    assert closed.offset() == UINT64_MAX
    with pytest.raises(pyoktra.OktraError):
        pyoktra.StreamRawReader(closed.stream_raw_reading()).read_uint8()


def test_shared_memory_reader():
    memory = pyoktra.SharedMemory.create(f"streams.read.{os.getpid()}", 4)
    pyoktra.StreamRawWriter(pyoktra.StreamWriterSharedMemory(memory).stream_raw_writing()).write_uint32(0x04030201)
    source = pyoktra.StreamReaderSharedMemory(memory)
    reader = pyoktra.StreamBinaryReader(source.stream_raw_reading())
    del memory
    assert reader.read_uint16() == 0x0201
    with pytest.raises(pyoktra.OktraError) as raised:
        reader.read_uint32()
    assert str(raised.value).endswith(END.format("StreamReaderSharedMemory::read"))
    assert source.offset() == 2
    source.rewind()
    assert source.offset() == 0 and reader.read_uint32() == 0x04030201


# ---- writing ---------------------------------------------------------------------------------


def binary_writer():
    sink = pyoktra.StreamWriterBlob()
    return sink, pyoktra.StreamBinaryWriter(sink.stream_raw_writing())


def test_array_writes():
    sink, writer = binary_writer()
    writer.write_uint8s(bytes([1, 2, 3]), 3)
    writer.write_uint8s(value=[7], size=1)
    writer.write_int16s([], 0)
    writer.write_uint16s(pyoktra.ValueVec(pyoktra.TypeVec(pyoktra.Type.UINT16, 2), [5, 6]), 2)
    assert bytes(sink.blob()) == b"\x01\x02\x03\x07\x05\x00\x06\x00"
    refused = [
        (lambda: writer.write_uint8s([1, 2], 3), pyoktra.OktraError),
        (lambda: writer.write_uint8s([1, 256], 2), pyoktra.OktraError),
        (lambda: writer.write_uint16s(pyoktra.ValueVec(pyoktra.TypeVec(pyoktra.Type.UINT16, 2), [5, 6]), 1),
         pyoktra.OktraError),
        (lambda: writer.write_int16s([1], -1), ValueError),
        (lambda: writer.write_int16s([1], 2**31), OverflowError),
        (lambda: writer.write_uint8(256), pyoktra.OktraError),
        (lambda: writer.write_int8(-129), pyoktra.OktraError),
        (lambda: writer.write_bool(1), pyoktra.OktraError),
        (lambda: writer.write_blob_id("12" * 20), TypeError),
        (lambda: writer.write_blob(b"ab"), TypeError),
        (lambda: writer.write_string(b"ab"), pyoktra.OktraError),
    ]
    for write, error in refused:
        with pytest.raises(error):
            write()
    with pytest.raises(ValueError, match="^the size must be greater than 1$"):
        writer.write_int16s(None, -1)
    assert len(sink.blob()) == 8  # nothing of a refused write reached the sink


def test_scalar_wrappers_are_accepted():
    sink, writer = binary_writer()
    writer.write_uint16(pyoktra.ValueUInt16(513))
    writer.write_bool(pyoktra.ValueBool(True))
    writer.write_string(pyoktra.ValueString("z"))
    assert bytes(sink.blob()) == b"\x01\x02\x01" + struct.pack("<Q", 1) + b"z"


def test_blob_sink():
    assert pyoktra.StreamWriterBlob(1, x=2).blob() == pyoktra.ValueBlob(b"")
    sink, writer = binary_writer()
    writer.write_uint8(1)
    first = sink.blob()
    writer.stream_writing().write_uint8(2)
    assert bytes(first) == b"\x01" and bytes(sink.blob()) == b"\x01\x02"


def test_shared_memory_sink():
    memory = pyoktra.SharedMemory.create(f"streams.write.{os.getpid()}", 8)
    sink = pyoktra.StreamWriterSharedMemory(shared_memory=memory)
    writer = pyoktra.StreamBinaryWriter(sink.stream_raw_writing())
    writer.write_uint64(1)
    assert sink.offset() == 8
    with pytest.raises(pyoktra.OktraError) as raised:
        writer.write_uint8(0)
    assert str(raised.value).endswith(END.format("StreamWriterSharedMemory::write"))
    assert sink.offset() == 8
    sink.rewind()
    assert sink.offset() == 0
    writer.write_uint8(9)
    reader = pyoktra.StreamBinaryReader(pyoktra.StreamReaderSharedMemory(memory).stream_raw_reading())
    assert reader.read_uint64() == 9


def test_file_sink(tmp_path):
    missing = str(tmp_path / "none" / "out.bin")
    with pytest.raises(pyoktra.OktraError) as raised:
        pyoktra.StreamWriterFile(missing)
    assert str(raised.value).endswith(f"fail to open a stream for {missing}.")
    path = tmp_path / "out.bin"
    path.write_bytes(b"old contents")
    sink = pyoktra.StreamWriterFile(str(path))
    assert path.read_bytes() == b"" and sink.offset() == 0
    writer = pyoktra.StreamTokenBinaryWriter(sink.stream_raw_writing())
    writer.write_uint32(1)
    assert sink.offset() == 5
    # The writer keeps the sink, and the file open, after the sink's object is gone.
    del sink
    gc.collect()
    writer.write_uint8(2)
    del writer
    gc.collect()
    assert path.read_bytes() == bytes.fromhex("03 01 00 00 00 01 02")
    closed = pyoktra.StreamWriterFile(str(path))
    closed.close()
    assert closed.offset() == UINT64_MAX


# ---- sizers ----------------------------------------------------------------------------------

SIZES = ["bool", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float", "double",
         "blob_id", "commit_id", "uuid"]
BINARY_SIZES = [1, 1, 2, 4, 8, 1, 2, 4, 8, 4, 8, 20, 20, 16]
WIDTHS = {"uint8s": 1, "uint16s": 2, "uint32s": 4, "uint64s": 8, "int8s": 1, "int16s": 2, "int32s": 4, "int64s": 8,
          "floats": 4, "doubles": 8}


@pytest.mark.parametrize("codec", CODECS)
def test_sizers_agree_with_the_encoders(codec):
    c = Codec.check(codec)
    sizer = c.create_sizer()
    token = codec == "StreamTokenBinary"
    for kind, size in zip(SIZES, BINARY_SIZES):
        assert getattr(sizer, "size_of_" + kind)() == size + token, kind
    for kind, width in WIDTHS.items():
        assert getattr(sizer, "size_of_" + kind)(size=3) == 3 * width + 11 * token, kind
        e = c.create_encoder()
        getattr(e, "write_" + kind)([0] * 3, 3)
        assert len(e.end_encoding()) == 3 * width + 11 * token, kind
    assert sizer.size_of_uint8s(0) == 11 * token
    # A byte count past 64 bits is no small number.
    assert sizer.size_of_uint64s(-1) == UINT64_MAX
    with pytest.raises(TypeError):
        sizer.size_of_int32s(2.5)


# ---- hostile bytes ---------------------------------------------------------------------------

HUGE = struct.pack("<Q", 2**62)


def token_bytes(write):
    e = Codec.STREAM_TOKEN_BINARY.create_encoder()
    write(e)
    return bytes(e.end_encoding())


# A string of one byte, its length made huge.
TOKEN_STRING = token_bytes(lambda e: e.write_string("a"))
HOSTILE = [
    ("StreamBinary", b"\x01\x02\x03", "read_uint64"),
    ("StreamBinary", HUGE + b"ab", "read_string"),
    ("StreamBinary", HUGE + b"ab", "read_blob"),
    ("StreamBinary", struct.pack("<Q", UINT64_MAX) + b"ab", "read_string"),
    ("StreamRaw", b"\x00" * 15, "read_uuid"),
    ("StreamRaw", HUGE, "read_blob"),
    ("StreamTokenBinary", b"", "read_bool"),
    ("StreamTokenBinary", b"\xee\x00", "read_uint8"),
    ("StreamTokenBinary", TOKEN_STRING[:1] + HUGE + b"a", "read_string"),
    ("StreamTokenBinary", TOKEN_STRING[:-1], "read_string"),
    ("StreamTokenBinary", token_bytes(lambda e: e.write_int64s([1, 2], 2))[:-3], "read_int64s"),
]


@pytest.mark.parametrize("codec,data,read", HOSTILE)
def test_hostile_bytes_raise_the_runtime_error(codec, data, read, tmp_path):
    path = tmp_path / "hostile.bin"
    path.write_bytes(data)
    readers = [
        Codec.check(codec).create_decoder(blob(data)),
        getattr(pyoktra, codec + "Reader")(pyoktra.StreamReaderBlob(blob(data)).stream_raw_reading()),
        getattr(pyoktra, codec + "Reader")(pyoktra.StreamReaderFile(str(path)).stream_raw_reading()),
    ]
    for reader in readers:
        with pytest.raises(pyoktra.OktraError):
            if read.endswith("s"):
                getattr(reader, read)(2)
            else:
                getattr(reader, read)()


READS = ["read_bool", "read_uint8", "read_uint16", "read_uint32", "read_uint64", "read_int8", "read_int16",
         "read_int32", "read_int64", "read_float", "read_double", "read_blob_id", "read_commit_id", "read_uuid",
         "read_string", "read_blob"]


@pytest.mark.parametrize("codec", CODECS)
def test_random_bytes_never_crash(codec):
    generator = random.Random(codec)
    c = Codec.check(codec)
    for _ in range(300):
        data = bytes(generator.randrange(256) for _ in range(generator.randrange(48)))
        for reader in (c.create_decoder(blob(data)),
                       getattr(pyoktra, codec + "Reader")(pyoktra.StreamReaderBlob(blob(data)).stream_raw_reading())):
            for _ in range(6):
                read = generator.choice(READS + list("read_" + kind for kind in WIDTHS))
                try:
                    if read in READS:
                        getattr(reader, read)()
                    else:
                        getattr(reader, read)(generator.choice([0, 1, 3, 2**44, UINT64_MAX]))
                except (pyoktra.OktraError, UnicodeDecodeError):
                    pass
