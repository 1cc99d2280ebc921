"""Making and dropping wrappers, and raising and catching errors, leave the resident memory
where it was: every payload, class reference and exception is released."""

import gc
import json
import os
import tempfile

import pytest

import commit_model
import ktl_model
import pyoktra
from conftest import skip_memory_growth

pytestmark = skip_memory_growth

ROUNDS = 100_000
MARGIN = 1 << 20  # a leak of one small block per round is already about 2 MiB


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


class Recorder:
    def log(self, level, message):
        pass


def raising(call, error):
    def run():
        try:
            call()
        except error:
            pass
        else:
            raise AssertionError("no error")
    return run


def hasher(name):
    def make():
        cls = getattr(pyoktra, name)
        h = cls()
        h.update(b"abc")
        h.hashing().update(b"d")
        h.digest()
        h.hexdigest()
        cls.hash(b"abc")
    return make


CASES = {
    "Error": lambda: pyoktra.Error("M", "D", 1, "m").explained(),
    "Error.parse": lambda: pyoktra.Error.parse("[p@h]:M:D:7:a:b"),
    "Logging": lambda: pyoktra.Logging.create(Recorder()).info("m"),
    "LoggerConsole": lambda: pyoktra.LoggerConsole(60).logging().info("m"),
    "LoggerNull": lambda: pyoktra.LoggerNull().logging().info("m"),
    "LoggerReport": lambda: pyoktra.LoggerReport().logging().info("m"),
    "LoggerPrint": lambda: pyoktra.LoggerPrint(60).logging().info("m"),
    "Float16": lambda: pyoktra.Float16.to_float(pyoktra.Float16.from_float(1.5)),
    "Cancelation": lambda: pyoktra.Cancelation().cancel(),
    "OktraError": raising(lambda: pyoktra.Error.parse("[p@h]:M:D:x:m"), pyoktra.OktraError),
    "TypeError": raising(lambda: pyoktra.Error(1, "D", 1, "m"), TypeError),
    "OverflowError": raising(lambda: pyoktra.LoggerReport(256), OverflowError),
    "UnicodeEncodeError": raising(lambda: pyoktra.Error("\ud800", "D", 1, "m"), UnicodeEncodeError),
    "Logging.create": raising(lambda: pyoktra.Logging.create(1), TypeError),
}
for name in ["HashCRC32", "HashMD5", "HashSHA1", "HashSHA256", "HashSHA3"]:
    CASES[name] = hasher(name)
CASES["HashSHA3.bits"] = raising(lambda: pyoktra.HashSHA3("0256"), ValueError)


def types():
    t = pyoktra.TypeMap(pyoktra.Type.STRING, pyoktra.TypeVector(pyoktra.Type.INT64))
    t.runtime_id().encoded()
    repr(t.item_type())
    t.keys_type() == t.values_type()
    pyoktra.TypeVariant([pyoktra.Type.INT8, pyoktra.TypeVec(pyoktra.Type.FLOAT, 3)]).types()
    pyoktra.TypeTuple(()).description()
    pyoktra.Type.hexdigest(pyoktra.Type.BOOL)
    pyoktra.Type.ANY.type_name().name_space()


def scalars():
    v = pyoktra.ValueInt32(7)
    v == 7 and v < 8 and hash(v) and repr(v) and v.type() and v.copy() and pyoktra.ValueInt32.cast(v)
    pyoktra.ValueDouble.try_parse("2.5").encoded()
    pyoktra.ValueBool(True).description()
    pyoktra.ValueVoid().encoded()


def texts_and_ids():
    pyoktra.ValueString("a\x00b").encoded()
    pyoktra.ValueUUId.create().encoded()
    pyoktra.ValueCommitId.try_parse("a" * 40) == "a" * 40
    pyoktra.ValueBlobId.INVALID.encoded()
    pyoktra.NameSpace(pyoktra.ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo") == pyoktra.NameSpace.GLOBAL


def blobs():
    b = pyoktra.ValueBlob(b"\x01\x02\xff" * 10)
    memoryview(b).tolist()
    b[-1] and len(b) and bytes(b)
    pyoktra.ValueBlob.base64_decode(b.base64_encode()).sha1()
    b.embed("x")
    pyoktra.HashCRC32.hash(b)
    h = pyoktra.HashMD5()
    h.update(b)
    h.digest()
    pyoktra.Value.hexdigest(b)


def every_class():
    """One new wrapper of each constructible class that the cases above do not make."""
    for cls in (pyoktra.TypeVoid, pyoktra.TypeBool, pyoktra.TypeUInt8, pyoktra.TypeUInt16, pyoktra.TypeUInt32,
                pyoktra.TypeUInt64, pyoktra.TypeInt8, pyoktra.TypeInt16, pyoktra.TypeInt32, pyoktra.TypeInt64,
                pyoktra.TypeFloat, pyoktra.TypeDouble, pyoktra.TypeBlobId, pyoktra.TypeCommitId, pyoktra.TypeUUId,
                pyoktra.TypeString, pyoktra.TypeBlob, pyoktra.TypeAny, pyoktra.TypeAnyConcept):
        cls()
    for cls in (pyoktra.TypeOptional, pyoktra.TypeSet, pyoktra.TypeXArray):
        cls(pyoktra.Type.INT8)
    pyoktra.TypeMat(pyoktra.Type.DOUBLE, 2, 3)
    for cls in (pyoktra.ValueUInt8, pyoktra.ValueUInt16, pyoktra.ValueUInt32, pyoktra.ValueUInt64, pyoktra.ValueInt8,
                pyoktra.ValueInt16, pyoktra.ValueInt64):
        cls(1)
    pyoktra.ValueFloat(0.5)


def vectors():
    v = pyoktra.ValueVector(pyoktra.TypeVector(pyoktra.Type.INT64), [1, 2, 3], pack_sized=True)
    v.append(4)
    v += [5]
    w = v + [6]
    list(w) and list(iter(v)) and v[-1] and v.pop() and v.front(encoded=False) and 2 in v
    pyoktra.ValueVector(pyoktra.TypeVector(pyoktra.Type.STRING), ["a", "b"]).copy()[0]


def sets():
    s = pyoktra.ValueSet(pyoktra.TypeSet(pyoktra.Type.STRING), ["b", "a"])
    s |= ["c"]
    (s & ["a"]) and (s - ["a"]) and (s ^ ["d"]) and s.union(["e"])
    list(s) and s[0] and s.min(encoded=False) and "a" in s and s.pop_max()
    it = iter(s)
    next(it)
    s.add("z")
    try:
        next(it)
    except RuntimeError:
        pass


def maps():
    m = pyoktra.ValueMap(pyoktra.TypeMap(pyoktra.Type.STRING, pyoktra.TypeVector(pyoktra.Type.INT64)),
                         {"a": [1], "b": [2]})
    m["c"] = [3]
    (m | {"d": [4]}) and m.get("x") and m.setdefault("a", [0])
    list(m.items()) and list(m.keys(False)) and list(m.values()) and list(m) and m.min() and m.pop("c")
    del m["b"]
    try:
        m["missing"]
    except KeyError:
        pass


def xarrays():
    x = pyoktra.ValueXArray(pyoktra.TypeXArray(pyoktra.Type.STRING), ["a", "b"])
    x.append("c")
    p = x.insert(pyoktra.ValueXArray.END, "d")
    x.disable_position(x.position(0))
    x[p] = "e"
    x.items() and x.positions() and list(x) and x.to_vector() and x[0] and x.position_of("e") and x.copy()
    try:
        x.disable_position(pyoktra.ValueXArray.END)
    except pyoktra.OktraError:
        pass


CASES.update({
    "ValueVector": vectors,
    "ValueSet": sets,
    "ValueMap": maps,
    "ValueXArray": xarrays,
    "ValueSet.index": raising(lambda: pyoktra.ValueSet(pyoktra.TypeSet(pyoktra.Type.INT8)).at(0), IndexError),
    "ValueVector.error": raising(lambda: pyoktra.ValueVector(pyoktra.TypeVector(pyoktra.Type.INT8), [1, "x"]),
                                 pyoktra.OktraError),
    "Type": types,
    "TypeMat.every_class": every_class,
    "ValueInt32": scalars,
    "ValueString": texts_and_ids,
    "ValueBlob": blobs,
    "Value.create": lambda: pyoktra.Value.copy(pyoktra.Value.create(pyoktra.Type.STRING, "x")),
    "TypeVariant.error": raising(lambda: pyoktra.TypeVariant([pyoktra.Type.INT32, pyoktra.Type.INT32]),
                                 pyoktra.OktraError),
    "TypeVec.error": raising(lambda: pyoktra.TypeVec(pyoktra.Type.BOOL, 3), TypeError),
    "TypeTuple.error": raising(lambda: pyoktra.TypeTuple([pyoktra.Type.INT8, 1]), RuntimeError),
    "NameSpace.error": raising(lambda: pyoktra.NameSpace(pyoktra.ValueUUId.INVALID, "a"), RuntimeError),
    "ValueInt32.error": raising(lambda: pyoktra.ValueInt32(2**31), pyoktra.OktraError),
    "ValueUUId.error": raising(lambda: pyoktra.ValueUUId("x"), pyoktra.OktraError),
    "ValueString.error": raising(lambda: pyoktra.ValueString("\ud800"), UnicodeEncodeError),
    "ValueBlob.error": raising(lambda: pyoktra.ValueBlob(memoryview(b"abcd")[::2]), pyoktra.OktraError),
    "ValueBlob.index": raising(lambda: pyoktra.ValueBlob(b"a")[1], IndexError),
})


def holders():
    T = pyoktra.Type
    a = pyoktra.ValueAny((1, "a"))
    a.unwrap() and a.is_nil() or repr(a) and hash(a) and a == (1, "a") and pyoktra.ValueAny(a).copy()
    o = pyoktra.ValueOptional(pyoktra.TypeOptional(T.INT32), 3)
    o.get(5) and o.unwrap(False) and o == 3 and bool(o) and o.type_optional()
    o.clear()
    o.get(4)
    v = pyoktra.ValueVariant(pyoktra.TypeVariant([T.STRING, T.INT32]), "x")
    v.wrap(5)
    v.unwrap(False) and hash(v) and v == 5


def fixed_containers():
    T = pyoktra.Type
    vec = pyoktra.ValueVec(pyoktra.TypeVec(T.FLOAT, 3), [1, 2, 3])
    vec[0] = 4
    list(vec) and vec.to_tuple() and vec.at(1, encoded=False) and vec == (4, 2, 3)
    m = pyoktra.ValueMat(pyoktra.TypeMat(T.INT16, 2, 2), [[1, 2], [3, 4]])
    m[1] = (5, 6)
    m[0, 1] = 7
    m.to_tuple() and m[1] and m.copy()
    t = pyoktra.ValueTuple(pyoktra.TypeTuple([T.INT64, T.STRING, pyoktra.TypeVec(T.INT8, 2)]), (1, "a", [1, 2]))
    list(t) and t.replace(0, 2) and t.at(2, encoded=False) and t == (1, "a", (1, 2))


CASES.update({
    "ValueAny": holders,
    "ValueVec": fixed_containers,
    "ValueVec.error": raising(lambda: pyoktra.ValueVec(pyoktra.TypeVec(pyoktra.Type.INT8, 2), [1, "a"]),
                              pyoktra.OktraError),
    "ValueTuple.error": raising(lambda: pyoktra.ValueTuple(pyoktra.TypeTuple([pyoktra.Type.INT8]), [1, 2]),
                                pyoktra.OktraError),
    "ValueVariant.error": raising(
        lambda: pyoktra.ValueVariant(pyoktra.TypeVariant([pyoktra.Type.INT8, pyoktra.Type.STRING]), 1.5),
        pyoktra.OktraError),
})


def blob_layouts():
    layout = pyoktra.BlobLayout("float", 3)
    layout == pyoktra.BlobLayout.parse("float-3") and repr(layout) and layout.representation()
    pyoktra.ValueBlobId(layout, pyoktra.ValueBlob(bytes(12))).representation()


def blob_views():
    view = pyoktra.BlobView(pyoktra.BlobLayout("float", 3), pyoktra.ValueBlob(bytes(24)))
    view[1] and view.to_list() and view.encoder_layout().type() and view.blob_layout() and view.blob()
    with memoryview(view) as m:
        m.tolist()


def blob_encoders():
    encoder = pyoktra.BlobEncoder(pyoktra.BlobLayout("ushort", 2))
    encoder.write((1, 2))
    encoder.encoder_layout().element_type() and encoder.blob_layout()
    encoder.end_encoding().encoded()


def blob_arrays():
    array = pyoktra.BlobArray(pyoktra.BlobLayout("int", 2), 4)
    array[3] = -1
    array[3] and array.blob_view()[1] and array.blob() and array.blob_layout()
    with memoryview(array) as m:
        m[0] = 5
    pyoktra.BlobArray.from_blob(pyoktra.BlobLayout("ushort"), array.blob())[0]


def blob_packs():
    descriptor = pyoktra.BlobPackDescriptor()
    descriptor.add_region("a", pyoktra.BlobLayout("float", 3), 2)
    descriptor.add_region("b", pyoktra.BlobLayout("uchar"), 5)
    pack = pyoktra.BlobPack(descriptor)
    region = pack["a"]
    region[5] = 1.5
    region.copy(bytes(24))
    with memoryview(pack["b"]) as m:
        m[0] = 1
    list(pack) and "a" in pack and pack.regions() and pack.query("b").name() and pack.check("a").blob()
    pyoktra.BlobPack.from_blob(pack.blob()).regions()


def blob_region():
    descriptor = pyoktra.BlobPackDescriptor()
    descriptor.add_region("r", pyoktra.BlobLayout("int"), 1)
    return pyoktra.BlobPack(descriptor)["r"]


def blob_statics():
    ids = pyoktra.ValueVector(pyoktra.TypeVector(pyoktra.Type.BLOB_ID), [pyoktra.ValueBlobId.INVALID])
    pyoktra.Value.collect_blob_ids(ids)
    pyoktra.Value.succ(pyoktra.ValueSet(pyoktra.TypeSet(pyoktra.Type.UINT8), [255]))
    pyoktra.Type.use_blob_id(pyoktra.TypeOptional(pyoktra.Type.BLOB_ID))


CASES.update({
    "BlobLayout": blob_layouts,
    "BlobView": blob_views,
    "BlobEncoder": blob_encoders,
    "BlobArray": blob_arrays,
    "BlobPack": blob_packs,
    "Value.succ": blob_statics,
    "BlobLayout.error": raising(lambda: pyoktra.BlobLayout.parse("Float-3"), pyoktra.OktraError),
    "BlobView.error": raising(lambda: pyoktra.BlobView(pyoktra.BlobLayout("float"), pyoktra.ValueBlob(bytes(10))),
                              pyoktra.OktraError),
    "BlobArray.index": raising(lambda: pyoktra.BlobArray(pyoktra.BlobLayout(), 1)[1], IndexError),
    "BlobPack.error": raising(lambda: pyoktra.BlobPack.from_blob(pyoktra.ValueBlob(b"XXXX" + bytes(12))),
                              pyoktra.OktraError),
    "BlobPack.check": raising(lambda: pyoktra.BlobPack(pyoktra.BlobPackDescriptor()).check("a"), pyoktra.OktraError),
    "BlobPackRegion.copy": raising(lambda: blob_region().copy(b"x"), ValueError),
    "BlobView.index": raising(lambda: pyoktra.BlobArray(pyoktra.BlobLayout(), 1).blob_view()[-2], IndexError),
})


LEAK_TAG = f"leaks.{os.getpid()}"
LEAK_FILE = os.path.join(tempfile.gettempdir(), f"oktra.leaks.{os.getpid()}.bin")


def codecs():
    for name in ("StreamRaw", "StreamBinary", "StreamTokenBinary"):
        c = pyoktra.Codec.check(name)
        repr(c) and pyoktra.Codec.query(name) and pyoktra.Codec.STREAM_BINARY
        c.create_sizer().size_of_doubles(3)
        e = c.create_encoder()
        e.write_string("abc")
        e.stream_writing().write_int16s([1, 2], 2)
        d = c.create_decoder(e.end_encoding())
        d.stream_reading().read_string() and d.read_int16s(2) and d.blob()
    pyoktra.Codec.query("x")


def stream_blobs():
    sink = pyoktra.StreamWriterBlob()
    for name in ("StreamRaw", "StreamBinary", "StreamTokenBinary"):
        writer = getattr(pyoktra, name + "Writer")(sink.stream_raw_writing())
        writer.write_blob(pyoktra.ValueBlob(b"xy"))
        writer.stream_writing().write_uuid(pyoktra.ValueUUId.INVALID)
    source = pyoktra.StreamReaderBlob(sink.blob())
    for name in ("StreamRaw", "StreamBinary", "StreamTokenBinary"):
        reader = getattr(pyoktra, name + "Reader")(source.stream_raw_reading())
        reader.read_blob() and reader.stream_reading().read_uuid()
    source.offset() and source.blob()


def stream_files():
    # Truncating a real file every round would only measure the file system.
    sink = pyoktra.StreamWriterFile(os.devnull)
    pyoktra.StreamBinaryWriter(sink.stream_raw_writing()).write_uint64s([1, 2], 2)
    sink.offset()
    sink.close()
    if not os.path.exists(LEAK_FILE):
        with open(LEAK_FILE, "wb") as file:
            file.write(bytes(16))
    source = pyoktra.StreamReaderFile(LEAK_FILE)
    pyoktra.StreamRawReader(source.stream_raw_reading()).read_uint64s(2)
    source.offset()
    source.close()


def shared_memory():
    region = pyoktra.SharedMemory.create(LEAK_TAG, 64)
    region.name() and region.size() and region.address() and pyoktra.SharedMemory.exists(LEAK_TAG)
    sink = pyoktra.StreamWriterSharedMemory(region)
    pyoktra.StreamBinaryWriter(sink.stream_raw_writing()).write_string("abc")
    sink.rewind()
    source = pyoktra.StreamReaderSharedMemory(pyoktra.SharedMemory.open(LEAK_TAG, 64))
    pyoktra.StreamBinaryReader(source.stream_raw_reading()).read_string()
    source.offset() and source.rewind()


def semaphores():
    s = pyoktra.Semaphore.create(LEAK_TAG)
    s.post() and s.try_wait() and s.name() and pyoktra.Semaphore.exists(LEAK_TAG)
    pyoktra.Semaphore.open(LEAK_TAG).try_wait()


CASES.update({
    "Codec": codecs,
    "StreamReaderBlob": stream_blobs,
    "StreamWriterFile": stream_files,
    "SharedMemory": shared_memory,
    "Semaphore": semaphores,
    "StreamEncoding.ended": raising(lambda: pyoktra.Codec.STREAM_RAW.create_encoder().end_encoding() and None
                                    or pyoktra.Codec.STREAM_RAW.create_encoder().stream_writing().write_uint8(256),
                                    pyoktra.OktraError),
    "StreamBinaryReader.end": raising(
        lambda: pyoktra.StreamBinaryReader(pyoktra.StreamReaderBlob(pyoktra.ValueBlob(b"\x01")).stream_raw_reading())
        .read_uint32(), pyoktra.OktraError),
    "Semaphore.open": raising(lambda: pyoktra.Semaphore.open(LEAK_TAG + ".none"), pyoktra.OktraError),
    "SharedMemory.open": raising(lambda: pyoktra.SharedMemory.open(LEAK_TAG + ".none", 8), pyoktra.OktraError),
})

@pytest.fixture(scope="module", autouse=True)
def remove_leak_file():
    yield
    if os.path.exists(LEAK_FILE):
        os.remove(LEAK_FILE)


GEO = pyoktra.NameSpace(pyoktra.ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo")


def data_model():
    """A registry with one definition of each kind, its tools, values and keys, all dropped."""
    T = pyoktra.Type
    d = pyoktra.Definitions()
    parent = d.create_concept(GEO, "Thing")
    concept = d.create_concept(GEO, "User", parent=parent, documentation="u")
    club = d.create_club(GEO, "Players")
    d.create_membership(club, concept)
    e = pyoktra.TypeEnumerationDescriptor("Color")
    e.add_case("Red")
    e.add_case("Green")
    color = d.create_enumeration(GEO, e)
    s = pyoktra.TypeStructureDescriptor("Point")
    s.add_field("x", pyoktra.ValueInt32(1))
    s.add_field("tags", pyoktra.TypeVector(T.STRING))
    point = d.create_structure(GEO, s)
    attachment = d.create_attachment(GEO, "profile", concept, point)
    view = d.const()
    view.types() and view.attachments() and view.hexdigest() and club.members() and e.cases()
    value = attachment.create_structure({"x": 3})
    value.x = 4
    value.tags.append("a")
    value["x"] and dir(value) and value == {"x": 4, "tags": ["a"]}
    pyoktra.ValueEnumeration(color, "geo::Color.Green").index()
    key = attachment.create_key()
    key.to_parent_key().to_club_key(club) == key and hash(key) and pyoktra.ValueKey.keys(key)
    inspector = pyoktra.DefinitionsInspector(view)
    inspector.representation(point.type_name()) and inspector.attachment_identifiers()
    collector = view.collector()
    collector.collect_type(point)
    view.extract(collector).const().is_equal(view)
    pyoktra.DefinitionsMapper(view, view.copy().const()).value(value)
    pyoktra.Definitions().extend(view).memberships()
    fuzzer = pyoktra.Fuzzer(view)
    fuzzer.fuzz(point) and fuzzer.types()


def definitions_forms():
    """The registry's forms through a codec and through stream blobs, read back and dropped."""
    view = LEAK_MODEL.const()
    pyoktra.Definitions.decode(view.encode()).const().types()
    codec = pyoktra.Codec.STREAM_RAW
    pyoktra.Definitions.decode(view.encode(stream_codec_instancing=codec), stream_codec_instancing=codec)
    sink = pyoktra.StreamWriterBlob()
    view.write(pyoktra.StreamBinaryWriter(sink.stream_raw_writing()).stream_writing())
    source = pyoktra.StreamReaderBlob(sink.blob()).stream_raw_reading()
    pyoktra.Definitions.read(pyoktra.StreamBinaryReader(source).stream_reading()).const().attachments()


def leak_model():
    d = pyoktra.Definitions()
    concept = d.create_concept(GEO, "User", parent=d.create_concept(GEO, "Thing"))
    d.create_membership(d.create_club(GEO, "Players"), concept)
    e = pyoktra.TypeEnumerationDescriptor("Color")
    e.add_case("Red")
    s = pyoktra.TypeStructureDescriptor("Point")
    s.add_field("color", pyoktra.ValueEnumeration(d.create_enumeration(GEO, e), "geo::Color.Red"))
    d.create_attachment(GEO, "profile", concept, d.create_structure(GEO, s))
    return d


LEAK_MODEL = leak_model()


CASES.update({
    "Definitions": data_model,
    "Definitions.forms": definitions_forms,
    "Definitions.decode.error": raising(
        lambda: pyoktra.Definitions.decode(pyoktra.ValueBlob(bytes(LEAK_MODEL.const().encode())[:-3])),
        pyoktra.OktraError),
    "Definitions.error": raising(lambda: pyoktra.Definitions().create_concept(pyoktra.NameSpace.GLOBAL, "A"),
                                 pyoktra.OktraError),
    "ValueStructure.set": raising(lambda: pyoktra.ValueStructure.set(
        pyoktra.Definitions().create_structure(GEO, pyoktra.TypeStructureDescriptor("S")).type_name(), "x", 1),
        TypeError),
    "TypeEnumerationDescriptor.error": raising(
        lambda: [pyoktra.TypeEnumerationDescriptor("E").add_case("A") for _ in range(1)] and
        pyoktra.TypeEnumerationDescriptor("E", documentation=None), TypeError),
})


STATICS_VIEW = pyoktra.Definitions().const()
STATICS_TYPE = pyoktra.TypeMap(pyoktra.Type.STRING, pyoktra.TypeVector(pyoktra.Type.ANY))


def value_statics():
    V, T = pyoktra.Value, pyoktra.Type
    value = V.loads({"a": [1, "x", b"b", (2.5,), {3}]}, STATICS_TYPE, STATICS_VIEW)
    V.dumps(value) and V.dumps(value, json=True) and V.deduce([{"k": (1, None)}, {"k": (2, 3.5)}])
    V.decode(V.encode(value), STATICS_TYPE, STATICS_VIEW) and V.json_decode(V.json_encode(value), STATICS_TYPE,
                                                                             STATICS_VIEW)
    T.decode(T.encode(STATICS_TYPE), STATICS_VIEW) and T.is_sized(STATICS_TYPE)
    V.loads(1.5, pyoktra.TypeVariant([T.INT32, T.DOUBLE]), STATICS_VIEW)


def passing_structure():
    # A structure type made, converted both ways and dropped every round: the names kept for
    # its fields go with it.
    descriptor = pyoktra.TypeStructureDescriptor("Passing")
    descriptor.add_field("name", pyoktra.Type.STRING)
    descriptor.add_field("count", pyoktra.Type.INT32)
    structure = pyoktra.Definitions().create_structure(GEO, descriptor)
    V = pyoktra.Value
    V.dumps(V.create(structure, {"name": "n", "count": 1}))


CASES.update({
    "Value.statics": value_statics,
    "Value.statics.structure_types": passing_structure,
    "Value.loads.error": raising(lambda: pyoktra.Value.loads([("a", 1, 2)], STATICS_TYPE, STATICS_VIEW),
                                 pyoktra.OktraError),
    "Value.deduce.error": raising(lambda: pyoktra.Value.deduce([{"a": "\ud800"}]), UnicodeEncodeError),
})



import opcode_lists  # noqa: E402

OPCODE_DOCUMENT = opcode_lists.Document(pyoktra.Type.STRING)
OPCODE_BLOB = opcode_lists.encode(OPCODE_DOCUMENT, opcode_lists.one_of_each_list())
SHAPE = pyoktra.ValueMap(pyoktra.TypeMap(pyoktra.Type.STRING, pyoktra.TypeSet(pyoktra.Type.INT32)), {"a": {1, 2}})


def opcode_round():
    opcodes = pyoktra.ValueOpcode.decode(OPCODE_BLOB, OPCODE_DOCUMENT.view)
    for opcode in opcodes:
        opcode.type(), opcode.arguments(OPCODE_DOCUMENT.view)
    keys = {opcode.key() for opcode in opcodes}
    sorted(keys)
    pyoktra.ValueOpcode.encode(opcodes)


CASES.update({
    "Path": lambda: (pyoktra.Path.from_field("a") / "b").key("k").entry(1).index(0).const().components(),
    "PathConst": lambda: [p.const() for p in (pyoktra.Path.from_key("a") / pyoktra.Path.from_index(1)).const()
                          .ancestors()],
    "PathComponent": lambda: pyoktra.Path.from_key("k").const().components()[0].value(encoded=False),
    "PathElementInfo": lambda: (pyoktra.Path.from_element(2) / pyoktra.Path.from_index(0)).const().element_info()
    .element_path(),
    "PathEntryKeyInfo": lambda: (pyoktra.Path.from_entry("k") / pyoktra.Path.from_index(0)).const().entry_key_info()
    .key(),
    "PathConst.at": lambda: (pyoktra.Path.from_key("a") / pyoktra.Path.from_element(0)).const().at(SHAPE),
    "PathConst.patch.error": raising(lambda: (pyoktra.Path.from_key("a") / pyoktra.Path.from_element(5)).const()
                                     .patch(SHAPE, 3), IndexError),
    "PathConst.encode": lambda: pyoktra.Path.decode(pyoktra.Path.from_key("k").const().encode(),
                                                    OPCODE_DOCUMENT.view),
    "ValueOpcode": opcode_round,
    "ValueOpcode.decode.error": raising(lambda: pyoktra.ValueOpcode.decode(pyoktra.ValueBlob(OPCODE_BLOB.encoded()[:40]),
                                                                           OPCODE_DOCUMENT.view), pyoktra.OktraError),
})


def ktl_elements():
    """One new wrapper of each KTL element class, through the accessors of a model made once."""
    ktl = KTL_MODEL
    concept = ktl.concepts()[1]
    concept.parent().type_name() and concept.type_reference().domain() and concept.runtime_id() and repr(concept)
    ktl.clubs()[0].members()
    case = ktl.enumerations()[0].members()[0]
    case.name() and repr(case)
    for f in ktl.structures()[0].fields():
        t = f.type()
        repr(t) and repr(f.default_value()) and f.documentation()
    attachment = ktl.attachments()[1]
    attachment.key_type() and attachment.document_type().element_type() and attachment.identifier() and repr(attachment)
    function = ktl.function_pools()[0].functions()[0]
    function.prototype().parameters() and function.prototype().return_type() and ktl.function_pools()[0].uuid()
    ktl.attachment_function_pools()[0].functions()[0].prototype().name()


def ktl_definitions():
    small = pyoktra.KTLDefinitions.json_decode(KTL_SMALL)
    pyoktra.KTLDefinitions.decode(small.encode()).json_encode(indent=1)
    pyoktra.KTLDefinitions.bson_decode(small.bson_encode()).concepts()
    codec = pyoktra.Codec.STREAM_RAW
    pyoktra.KTLDefinitions.decode(small.encode(stream_codec_instancing=codec), stream_codec_instancing=codec)
    sink = pyoktra.StreamWriterBlob()
    small.write(pyoktra.StreamBinaryWriter(sink.stream_raw_writing()).stream_writing())
    source = pyoktra.StreamReaderBlob(sink.blob()).stream_raw_reading()
    pyoktra.KTLDefinitions.read(pyoktra.StreamBinaryReader(source).stream_reading()).attachments()
    inspector = pyoktra.KTLDefinitionsInspector(small)
    name = small.concepts()[0].type_name()
    inspector.check_concept(name) and inspector.concept_type_names() and inspector.representation(name)
    inspector.attachment_identifiers() and inspector.name_spaces() and inspector.query_attachment("x")


def ktl_builder():
    b = pyoktra.KTLBuilder()
    b.append("a.ktl", "namespace G {01234567-89ab-cdef-0123-456789abcdef} {\nconcept A;\nstr#ct B { int32 x; };\n};")
    b.parts()[0].line_end() and b.part(1).source() and b.content() and repr(b.part(2))
    report, _, _ = b.parse()
    for e in report.errors():
        e.source() and e.message() and repr(e)


def html_rendering():
    small = pyoktra.KTLDefinitions.json_decode(KTL_SMALL)
    small.to_ktl(attachments=small.attachments()) and small.to_ktl(html=True, show_runtime_id=True)
    text = pyoktra.ValueString("<a>")
    page = pyoktra.Html.body(pyoktra.Html.ktl_definitions(small) + pyoktra.Html.value(text, True) +
                             pyoktra.Html.value_pretty(text, show_type=True) + pyoktra.Html.type(text.type()))
    pyoktra.Html.document("t", pyoktra.Html.style(), page)


KTL_MODEL = ktl_model.model_definitions() if hasattr(pyoktra, "KTLDefinitions") else None
KTL_SMALL = json.dumps({**{k: [] for k in ktl_model.MODEL}, "concepts": ktl_model.MODEL["concepts"][:2],
                        "attachments": ktl_model.MODEL["attachments"][:1]})

CASES.update({
    "KTLConcept": ktl_elements,
    "KTLDefinitions": ktl_definitions,
    "KTLBuilder": ktl_builder,
    "Html": html_rendering,
    "KTLDefinitions.to_ktl.error": raising(
        lambda: KTL_MODEL.to_ktl(attachments=[KTL_MODEL.attachments()[0], 1]), TypeError),
    "Html.error": raising(lambda: pyoktra.Html.value(1), RuntimeError),
    "KTLDefinitionsInspector.error": raising(
        lambda: pyoktra.KTLDefinitionsInspector(KTL_MODEL).check_attachment("x"), pyoktra.OktraError),
    "KTLDefinitions.error": raising(lambda: pyoktra.KTLDefinitions.json_decode("{"), pyoktra.OktraError),
    "KTLDefinitions.to_definitions": lambda: pyoktra.KTLDefinitions.from_definitions(
        pyoktra.KTLDefinitions.json_decode(KTL_SMALL).to_definitions().const()).concepts(),
})


def leak_database():
    """One in-memory database for every round: opening one costs more than a round may."""
    import database_model
    model = database_model.Model()
    db = pyoktra.Database.create_in_memory()
    db.extend_definitions(model.view)
    return model, db


LEAK_MODEL_DB, LEAK_DB = leak_database() if hasattr(pyoktra, "Database") else (None, None)
LEAK_LAYOUT = pyoktra.BlobLayout("ushort", 1)
LEAK_BYTES = pyoktra.ValueBlob(b"0123456789")


def database_documents():
    m, db = LEAK_MODEL_DB, LEAK_DB
    key = m.profile.create_key()
    db.begin_transaction("Immediate")
    db.set(m.profile, key, {"name": "n", "scores": [1, 2]})
    db.get(m.profile, key).unwrap().name and db.has(m.profile, key) and db.keys(m.profile)
    getter = db.attachment_getting()
    getter.enumerate(m.profile, encoded=False) and pyoktra.KeyHelper.collect_keys(m.profile.type_key(), getter)
    pyoktra.KeyHelper.missing_attachments(key, getter) and pyoktra.KeyNamer(getter.definitions()).smart_name(key, getter)
    db.delete(m.profile, key)
    db.commit()
    db.databasing().data_version() and db.uuid() and db.definitions() and db.documentation()


def database_blobs():
    db = LEAK_DB
    db.begin_transaction()
    blob_id = db.create_blob(LEAK_LAYOUT, LEAK_BYTES)
    info = db.blob_info(blob_id)
    info.blob_layout() and info.blob_id() and db.blob_infos({blob_id}) and db.blob_statistics().count()
    db.read_blob(blob_id, 4, 2) and db.blob_getting().blob(blob_id) and db.blob_ids()
    stream = db.blob_stream_create(LEAK_LAYOUT, 10)
    db.blob_stream_append(stream, LEAK_BYTES)
    db.blob_stream_close(stream) == stream.blob_id()
    db.create_blob_from_buffer(b"0123456789")
    db.del_blob(blob_id)
    db.commit()


def database_stream_refused():
    LEAK_DB.begin_transaction()
    try:
        stream = LEAK_DB.blob_stream_create(LEAK_LAYOUT, 10)
        LEAK_DB.blob_stream_append(stream, pyoktra.ValueBlob(b"0123"))
        LEAK_DB.blob_stream_close(stream)
    finally:
        LEAK_DB.rollback()


def sqlite_connection():
    connection = LEAK_SQLITE
    connection.get_pragma("busy_timeout") and connection.compile_options() and connection.max_database_size()
    pyoktra.SQLite.is_sqlite3(LEAK_FILE)


LEAK_SQLITE = pyoktra.DatabaseSQLite.create_in_memory().sqlite() if hasattr(pyoktra, "DatabaseSQLite") else None

CASES.update({
    "Database": database_documents,
    "Database.blobs": database_blobs,
    "SQLite": sqlite_connection,
    "Database.set.error": raising(lambda: LEAK_DB.set(LEAK_MODEL_DB.counter, LEAK_MODEL_DB.counter.create_key(), 1),
                                  pyoktra.OktraError),
    "Database.mode.error": raising(lambda: LEAK_DB.begin_transaction("deferred"), ValueError),
    "Database.stream.error": raising(database_stream_refused, pyoktra.OktraError),
    "SQLite.set_pragma.error": raising(lambda: LEAK_SQLITE.set_pragma("user_version", "1;"), pyoktra.OktraError),
})


def leak_commit_store():
    """An in-memory commit store, a root and a merge of two children copied in from a file that
    sqlite3 wrote, and one blob; the file is gone before any round."""
    import commit_rows
    root = commit_rows.row(label="root", data=commit_rows.document_sets(LEAK_BLOB_ID))
    left, right = commit_rows.row(root, label="l"), commit_rows.row(root, label="r")
    merge = commit_rows.row(left, type=commit_rows.MERGE, target=right)
    with tempfile.TemporaryDirectory() as folder:
        source = commit_rows.stored(os.path.join(folder, "leaks.okc"), [root, left, right, merge])
        datas = source.commit_datas()
        source.close()
    sql = pyoktra.CommitDatabaseSQLite.create_in_memory()
    store = sql.commit_databasing()
    store.extend_definitions(commit_rows.BLOB_DOCUMENT.view)
    for data in datas:
        store.create_commit_data(data)
    store.create_blob(LEAK_BLOB_ID, LEAK_LAYOUT, LEAK_BYTES)
    return sql, store, [pyoktra.ValueCommitId(r.id) for r in (root, left, right, merge)]


LEAK_BLOB_ID = pyoktra.ValueBlobId.try_parse("ab" * 20)
LEAK_COMMIT_SQL, LEAK_COMMITS, LEAK_COMMIT_IDS = (leak_commit_store() if hasattr(pyoktra, "CommitDatabasing")
                                                  else (None, None, None))


def commit_graph():
    store, (root, left, right, merge) = LEAK_COMMITS, LEAK_COMMIT_IDS
    store.commit_ids() and store.head_commit_ids() and store.children_commit_ids(root)
    store.nephew_commit_ids(right) and store.first_commit_id() and store.last_commit_id()
    header = store.commit_header(merge)
    header.commit_id() and header.parent_commit_id() and header.target_commit_id() and header.commit_type()
    header.label() and header.timestamp()
    store.commit_exists(left) and not store.create_commit_data(store.commit_data(left))


def commit_records():
    store = LEAK_COMMITS
    datas = store.commit_datas()
    pyoktra.CommitData.sort(datas[::-1])
    root = store.commit_datas({LEAK_COMMIT_IDS[0]})[0]
    codec, view = pyoktra.Codec.STREAM_BINARY, pyoktra.Definitions().const()
    root.data() and root.opcodes(codec, store.definitions()) and root.blob_ids(codec, store.definitions())
    datas[3].opcodes(codec, view) == datas[3].blob_ids(codec, view)
    sync = store.sync_data(set(LEAK_COMMIT_IDS))
    sync.codec_name() and sync.definitions_hexdigest() and sync.commit_datas()[0].header()


def commit_blobs():
    store = LEAK_COMMITS
    datas = store.blob_datas({LEAK_BLOB_ID})
    datas[0].blob() and store.create_blobs(datas) == set() and store.unknown_blob_ids({LEAK_BLOB_ID})
    store.blob_info(LEAK_BLOB_ID) and store.read_blob(LEAK_BLOB_ID, 2, 0) and not store.create_blob(
        LEAK_BLOB_ID, LEAK_LAYOUT, LEAK_BYTES)
    LEAK_COMMIT_SQL.sqlite() and LEAK_COMMIT_SQL.commit_databasing().in_transaction()


CASES.update({
    "CommitDatabasing": commit_graph,
    "CommitData": commit_records,
    "CommitDatabasing.blobs": commit_blobs,
    "CommitDatabasing.commit_header.error": raising(
        lambda: LEAK_COMMITS.commit_header(pyoktra.ValueCommitId.INVALID), pyoktra.OktraError),
    "CommitDatabasing.create_blobs.error": raising(lambda: LEAK_COMMITS.create_blobs("ab"), TypeError),
    "CommitDatabasing.mode.error": raising(lambda: LEAK_COMMITS.begin_transaction("deferred"), ValueError),
    "CommitData.sort.error": raising(lambda: pyoktra.CommitData.sort(LEAK_COMMITS.commit_datas()[1:]),
                                     pyoktra.OktraError),
})



def leak_commit_database():
    """An in-memory commit database holding one record and its state; every round that commits
    deletes its commit again, so that the file and the caches keep their size."""
    model = commit_model.Model()
    cdb = commit_model.database(model)
    key = model.record.create_key()
    root = commit_model.commit(cdb, None, lambda am: am.set(model.record, key, {"title": "t", "tags": {1}}))
    return model, cdb, key, root, cdb.state(root)


LEAK_CM, LEAK_CDB, LEAK_CKEY, LEAK_ROOT, LEAK_STATE = (leak_commit_database() if hasattr(pyoktra, "CommitDatabase")
                                                       else (None,) * 5)
LEAK_POSITION = pyoktra.ValueUUId("00000000-0000-4000-8000-0000000000aa") if LEAK_CDB else None


def commit_states():
    m, cdb, key = LEAK_CM, LEAK_CDB, LEAK_CKEY
    ms = pyoktra.CommitMutableState(cdb.state(LEAK_ROOT))
    ms.attachment_mutating().set(m.counter, key, 3)
    made = cdb.commit_mutations("round", ms)
    state = cdb.state(made)
    action = state.eval_actions()[0]
    action.enabled() and action.header().label() and action.program().all_opcodes()
    state.attachment_getting().get(m.record, key) and state.cache_hit_rate() and state.cache_requests()
    cdb.commit_header(made).label() and cdb.commit(made).program() and cdb.enabled_by_commit_id(made)
    cdb.is_ancestor(LEAK_ROOT, made) and cdb.forward(LEAK_ROOT) and cdb.head_commit_ids()
    pyoktra.Value.collect_blob_ids(state) == pyoktra.Value.collect_blob_ids(ms)
    cdb.delete_commit(made)


def mutable_state():
    m, key = LEAK_CM, LEAK_CKEY
    ms = pyoktra.CommitMutableState(LEAK_STATE)
    am = ms.attachment_mutating()
    am.update(m.record, key, commit_model.field("title"), "u")
    am.union_in_set(m.record, key, commit_model.field("tags"), {2})
    am.union_in_map(m.record, key, commit_model.field("scores"), {"a": 1})
    am.subtract_in_map(m.record, key, commit_model.field("scores"), {"b"})
    am.insert_in_xarray(m.record, key, commit_model.field("items"), pyoktra.ValueXArray.END, LEAK_POSITION, "x")
    am.diff(m.record, key, {"title": "d"})
    am.get(m.record, key) and am.enumerate(m.record) and ms.attachment_getting().keys(m.record)
    ms.commit_state().commit_id() and ms.mutations().all_opcodes()
    pyoktra.CommitState(m.view).cache_preload()


def document_nodes():
    nodes = pyoktra.DocumentNode.create_documents(LEAK_CKEY, LEAK_STATE.attachment_getting())
    for child in nodes[0].children():
        child.parent() and child.path() and child.value() and child.string_value() and child.is_editable()
    pyoktra.Html.documents_details(nodes, True)


CASES.update({
    "CommitDatabase": commit_states,
    "CommitMutableState": mutable_state,
    "DocumentNode": document_nodes,
    "CommitDatabase.merge.error": raising(lambda: LEAK_CDB.merge_commit("m", LEAK_ROOT, LEAK_ROOT),
                                          pyoktra.OktraError),
    "AttachmentMutating.update.error": raising(
        lambda: pyoktra.CommitMutableState(LEAK_STATE).attachment_mutating().update(
            LEAK_CM.record, LEAK_CKEY, (pyoktra.Path.from_field("scores") / pyoktra.Path.from_entry("a")).const(), 1),
        pyoktra.OktraError),
    "AttachmentMutating.set.error": raising(
        lambda: pyoktra.CommitMutableState(LEAK_STATE).attachment_mutating().set(LEAK_CM.counter, LEAK_CKEY, "x"),
        pyoktra.OktraError),
    "Html.documents_details.error": raising(lambda: pyoktra.Html.documents_details([LEAK_STATE], False), TypeError),
})


def leak_sync_pair():
    """Two in-memory commit drivers that hold the same commit and blob."""
    pair = [pyoktra.CommitDatabaseSQLite.create_in_memory() for _ in range(2)]
    for sql in pair:
        store = sql.commit_databasing()
        store.create_blob(LEAK_BLOB_ID, LEAK_LAYOUT, LEAK_BYTES)
        store.create_commit_data(LEAK_COMMITS.commit_data(LEAK_COMMIT_IDS[0]))
    return pair


LEAK_SYNC_PAIR = leak_sync_pair() if hasattr(pyoktra, "CommitSynchronizer") else None
LEAK_SYNC_LOGGING = pyoktra.LoggerNull().logging()


def commit_synchronizer():
    source, target = (sql.commit_databasing() for sql in LEAK_SYNC_PAIR)
    synchronizer = pyoktra.CommitSynchronizer(source, target, "Sync", 50)
    synchronizer.source() and synchronizer.target() and synchronizer.mode() and synchronizer.size_of_packed_blobs()
    info = synchronizer.sync(LEAK_SYNC_LOGGING)
    info.need_transmit() and info.updated_definitions()
    for part in (info.fetch(), info.push()):
        part.extend_info().count() or part.commits() or part.commit_bytes() or part.blobs() or part.blob_bytes()
    synchronizer.sync()


CASES.update({
    "CommitSynchronizer": commit_synchronizer,
    "CommitSynchronizer.mode.error": raising(
        lambda: pyoktra.CommitSynchronizer(*(sql.commit_databasing() for sql in LEAK_SYNC_PAIR), "sync"), ValueError),
    "CommitSynchronizer.size.error": raising(
        lambda: pyoktra.CommitSynchronizer(*(sql.commit_databasing() for sql in LEAK_SYNC_PAIR), "Sync", 0),
        pyoktra.OktraError),
    "CommitSynchronizer.sync.error": raising(
        lambda: pyoktra.CommitSynchronizer(*(sql.commit_databasing() for sql in LEAK_SYNC_PAIR)).sync(None),
        TypeError),
})


def commit_traces():
    m, key = LEAK_CM, LEAK_CKEY
    ms = pyoktra.CommitMutableState(LEAK_STATE)
    ms.attachment_mutating().update(m.record, key, commit_model.key_path("scores", "gone"), 1)
    for tracing in (LEAK_STATE.commit_state_tracing(), ms.commit_state_tracing()):
        trace = tracing.trace(m.record, key)
        trace.attachment() and trace.key() and trace.value()
        for program in trace.programs():
            program.header() or [(e.opcode(), e.exception()) for e in program.trace().opcodes()]
    LEAK_STATE.traced_opcodes()


def commit_graph_layout():
    root = pyoktra.CommitNode.build(LEAK_CDB)
    root.header() and root.children()
    builder = pyoktra.CommitNodeGridBuilder.build(root)
    builder.row_max() + builder.column_max()
    for grid in builder.nodes().values():
        grid.parent() and grid.commit_id() and grid.children() and grid.has_children() and grid.child_count()
    child = builder.root().children()[0]
    del builder, root
    child.parent() is None and child.row()


CASES.update({
    "CommitStateTracing": commit_traces,
    "CommitNode": commit_graph_layout,
    "CommitStateTracing.trace.error": raising(
        lambda: LEAK_STATE.commit_state_tracing().trace(LEAK_CM.record, pyoktra.ValueUUId.create()), TypeError),
    "CommitNode.build.error": raising(lambda: pyoktra.CommitNode.build(LEAK_STATE), TypeError),
})

class StoreNotifier:
    def __getattr__(self, name):
        return lambda *args: None


class RaisingStoreNotifier:
    def __getattr__(self, name):
        def notify(*args):
            raise LookupError(name)
        return notify


def commit_store():
    m = LEAK_CM
    cdb = pyoktra.CommitDatabase.create_in_memory()
    cdb.extend_definitions(m.view)
    store = pyoktra.CommitStore()
    store.set_notifier(pyoktra.CommitStoreNotifying.create(StoreNotifier()))
    store.use(cdb)
    key = m.counter.create_key()
    store.dispatch_set("set", m.counter, key, 1)
    store.dispatch("add", lambda am, n: am.set(m.counter, key, n), 2)
    store.undo()
    store.redo()
    store.undo_stack_ids() and store.state() and store.notifier() and store.database()
    store.close()


def commit_store_cycle():
    notifier = StoreNotifier()
    notifier.store = pyoktra.CommitStore()
    notifier.store.set_notifier(pyoktra.CommitStoreNotifying.create(notifier))


def commit_store_raising_notifier():
    store = pyoktra.CommitStore()
    store.set_notifier(pyoktra.CommitStoreNotifying.create(RaisingStoreNotifier()))
    cdb = pyoktra.CommitDatabase.create_in_memory()
    cdb.extend_definitions(LEAK_CM.view)
    for call in (lambda: store.use(cdb),
                 lambda: store.dispatch_set("L", LEAK_CM.counter, LEAK_CM.counter.create_key(), 1)):
        raising(call, LookupError)()


CASES.update({
    "CommitStore": commit_store,
    "CommitStore.cycle": commit_store_cycle,
    "CommitStore.notifier.error": commit_store_raising_notifier,
    "CommitStore.dispatch.error": raising(lambda: pyoktra.CommitStore().dispatch("x", lambda am: None), pyoktra.OktraError),
    "CommitStoreNotifying.create.error": raising(lambda: pyoktra.CommitStoreNotifying.create(object()), TypeError),
})


def leak_service():
    """A connection to the test service (which runs until the interpreter exits) and a mutable
    state for its attachment functions; None when the test service is not built."""
    import atexit

    import service_peer
    if not hasattr(pyoktra, "ServiceRemote") or service_peer.executable() is None:
        return None
    running = service_peer.Peer()
    atexit.register(running.stop)
    service, _ = running.connect()
    atexit.register(service.close)
    return service, pyoktra.CommitMutableState(pyoktra.CommitDatabase.create_in_memory().initial_state())


LEAK_SERVICE = leak_service()


def service_round():
    service = LEAK_SERVICE[0]
    add = service.pools.math.add
    add(1, 2) and repr(add) and add.function().prototype() and add.pool().functions() and add.service().sockname()
    dir(service.pools) and dir(service.pools.math) and service.function_pool_funcs("text")
    service.attachment_function_pools()[0].functions() and service.definitions().attachments()


def service_attachment_round():
    service, state = LEAK_SERVICE
    notes = service.attachment_pools.notes
    notes.reset(state.attachment_mutating()) == 0 and repr(notes.touch) and notes.touch.function().is_mutable()


if LEAK_SERVICE is not None:
    CASES.update({
        "ServiceRemote": service_round,
        "ServiceRemote.refused": raising(lambda: LEAK_SERVICE[0].pools.math["nope"], ValueError),
        "ServiceRemoteAttachmentFunction": service_attachment_round,
        "ServiceRemoteAttachmentFunction.refused": raising(
            lambda: LEAK_SERVICE[0].attachment_pools.notes.peek(1, 2), TypeError),
    })


def leak_server():
    """A commit file served in this process on a local socket, with one remote driver accepted,
    whose calls the server's client thread answers; all of it lasts until the interpreter exits."""
    import atexit
    import shutil

    if not hasattr(pyoktra, "CommitDatabaseServer"):
        return None
    folder = tempfile.mkdtemp(prefix="oks-", dir="/tmp")
    atexit.register(shutil.rmtree, folder, True)
    path = os.path.join(folder, "served.okc")
    pyoktra.CommitDatabaseSQLite.create(path).close()
    cancelation = pyoktra.Cancelation()
    server = pyoktra.CommitDatabaseServer(path, pyoktra.Socket.create_passive_local(os.path.join(folder, "s")),
                                          pyoktra.LoggerReport(30).logging(), cancelation)
    server.start()
    remote = pyoktra.CommitDatabaseRemote.connect_local(os.path.join(folder, "s"))
    server.step(1)
    atexit.register(lambda: (remote.close(), cancelation.cancel(), server.finish()))
    return folder, remote, pyoktra.CommitDatabase(remote.commit_databasing())


LEAK_SERVER = leak_server()


def server_round():
    _, remote, cdb = LEAK_SERVER
    remote.ping() and cdb.commit_exists(pyoktra.ValueCommitId("ab" * 20))


def passive_socket():
    path = os.path.join(LEAK_SERVER[0], "p")
    pyoktra.Socket.create_passive_local(path)
    os.remove(path)


if LEAK_SERVER is not None:
    CASES.update({
        "CommitDatabaseRemote": server_round,
        "CommitDatabaseRemote.error": raising(
            lambda: LEAK_SERVER[2].read_blob(pyoktra.ValueBlobId.try_parse("cd" * 20), 1, 0), pyoktra.OktraError),
        "Socket": passive_socket,
        "Socket.error": raising(lambda: pyoktra.Socket.create_passive_local(LEAK_SERVER[0] + "/x" * 80),
                                pyoktra.OktraError),
    })


@pytest.mark.skipif(not os.path.exists("/proc/self/statm"), reason="Linux only")
@pytest.mark.parametrize("name", CASES)
def test_no_growth(name):
    if not hasattr(pyoktra, name.split(".")[0]) and name not in ("OktraError", "TypeError", "OverflowError",
                                                                  "UnicodeEncodeError"):
        pytest.skip(f"{name} is not built yet")
    make = CASES[name]
    for _ in range(ROUNDS):  # warm-up: free lists, arenas, caches
        make()
    gc.collect()
    before = resident_bytes()
    for _ in range(ROUNDS):
        make()
    gc.collect()
    assert resident_bytes() - before < MARGIN
