#!/usr/bin/env python3
"""Oktra against the modules a user would otherwise pick, doing the same work.

Each line runs pyoktra and its peer alternately, `--reps` times, and prints the median time
of each and the throughput ratio (peer time / pyoktra time: below 1 pyoktra is slower). The
C++ micro-benchmarks (bench/cpp, built with -DOKTRA_BUILD_BENCH=ON) are run when found and
print the same columns. `--tiny` runs every line once on small inputs, only to keep the
suite working (CI); its figures mean nothing.

    PYTHONPATH=build/dev/python python3 bench/run.py [--tiny] [--reps N] [--only WORD]
"""

import argparse
import array
import gc
import hashlib
import itertools
import json
import os
import pathlib
import random
import statistics
import struct
import subprocess
import sys
import time
import zlib

# numpy's BLAS threads spin on the shared cores while the suite runs; one thread keeps the
# figures of every line steady (numpy is imported later, when its lines are made).
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import pyoktra
from pyoktra import Type, TypeMap, TypeSet, TypeTuple, TypeVector, ValueMap, ValueSet, ValueVector

ROOT = pathlib.Path(__file__).resolve().parent.parent


def optional_module(name):
    try:
        return __import__(name, fromlist=["_"])
    except ImportError:
        return None


class Line:
    """One comparison: `ours` and `peer` are callables doing the same work once."""

    def __init__(self, group, name, peer_name, ours, peer, setup=None, timed=None, unit="s"):
        self.group, self.name, self.peer_name = group, name, peer_name
        self.ours, self.peer, self.setup = ours, peer, setup
        # Instead of ours and peer, for work that cannot be repeated piece by piece:
        # timed(reps) -> (ours, peer) seconds, or amounts of `unit` ("B": bytes).
        self.timed = timed
        self.unit = unit


def clock(function, inner):
    start = time.perf_counter()
    for _ in range(inner):
        function()
    return (time.perf_counter() - start) / inner


def inner_count(function, budget):
    """Calls per sample so that one sample takes about `budget` seconds."""
    once = clock(function, 1)
    return max(1, min(100_000, int(budget / max(once, 1e-9))))


def measure(line, reps, budget):
    if line.timed:
        return line.timed(reps)
    if line.setup:
        line.setup()
    ours_inner = inner_count(line.ours, budget)
    peer_inner = inner_count(line.peer, budget)
    ours, peer = [], []
    for _ in range(reps):  # interleaved, so that drift hits both sides alike
        ours.append(clock(line.ours, ours_inner))
        peer.append(clock(line.peer, peer_inner))
    return statistics.median(ours), statistics.median(peer)


def seconds(value):
    if value is None:
        return "-"
    for unit, scale in (("s", 1), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def megabytes(value):
    return "-" if value is None else f"{value / 1e6:.1f} MB"


def report(group, name, peer_name, ours, peer, unit="s"):
    ratio = f"{peer / ours:.2f}" if ours and peer else "-"
    times = f"{ours / peer:.2f}×" if ours and peer else "-"
    amount = megabytes if unit == "B" else seconds
    print(f"{group:<10} {name:<44} {amount(ours):>10} {peer_name:<22} {amount(peer):>10} {ratio:>7} {times:>8}",
          flush=True)


# ---- the lines -----------------------------------------------------------------------------

def hash_lines(tiny):
    lines = []
    for label, size in (("1 MiB", 1 << 20), ("64 B", 64)):
        data = os.urandom(1024 if tiny else size)
        pairs = [
            ("SHA-1", pyoktra.HashSHA1, lambda d: hashlib.sha1(d).digest(), "hashlib.sha1"),
            ("SHA-256", pyoktra.HashSHA256, lambda d: hashlib.sha256(d).digest(), "hashlib.sha256"),
            ("MD5", pyoktra.HashMD5, lambda d: hashlib.md5(d).digest(), "hashlib.md5"),
            ("SHA3-256", pyoktra.HashSHA3, lambda d: hashlib.sha3_256(d).digest(), "hashlib.sha3_256"),
            ("CRC-32", pyoktra.HashCRC32, zlib.crc32, "zlib.crc32"),
        ]
        for name, cls, reference, peer_name in pairs:
            def ours(cls=cls, data=data):
                h = cls()
                h.update(data)
                return h.digest()

            lines.append(Line("hash", f"{name} of {label}", peer_name, ours,
                              lambda reference=reference, data=data: reference(data)))
    return lines


def vector_lines(tiny):
    n = 1000 if tiny else 1_000_000
    floats = [i * 0.5 for i in range(n)]
    doubles = array.array("d", floats)
    view = memoryview(doubles)
    double_vector = TypeVector(Type.DOUBLE)
    lines = []
    for store, packed in (("generic", False), ("packed", True)):
        lines.append(Line("vector", f"vector<double> {n} from list ({store})", "array('d', list)",
                          lambda packed=packed: ValueVector(double_vector, floats, pack_sized=packed),
                          lambda: array.array("d", floats)))
        lines.append(Line("vector", f"vector<double> {n} from array('d') ({store})", "array('d', array)",
                          lambda packed=packed: ValueVector(double_vector, doubles, pack_sized=packed),
                          lambda: array.array("d", doubles)))
        lines.append(Line("vector", f"vector<double> {n} from memoryview ({store})", "array('d', array)",
                          lambda packed=packed: ValueVector(double_vector, view, pack_sized=packed),
                          lambda: array.array("d", doubles)))
    # Reading a vector back, as a user reads an array('d'): whole, summed, and index by index.
    made = {}

    def setup():
        if not made:
            made["generic"] = ValueVector(double_vector, floats)
            made["packed"] = ValueVector(double_vector, floats, pack_sized=True)

    def index_doubles():
        for i in range(n):
            doubles[i]

    for store in ("generic", "packed"):
        def index_vector(store=store):
            v = made[store]
            for i in range(n):
                v[i]

        lines.append(Line("vector", f"vector<double> {n} list(v) ({store})", "list(array('d'))",
                          lambda store=store: list(made[store]), lambda: list(doubles), setup))
        lines.append(Line("vector", f"vector<double> {n} sum(v) ({store})", "sum(array('d'))",
                          lambda store=store: sum(made[store]), lambda: sum(doubles), setup))
        lines.append(Line("vector", f"vector<double> {n} v[i] ({store})", "array('d')[i]", index_vector,
                          index_doubles, setup))
    numpy = optional_module("numpy")
    if numpy is not None:
        ndarray = numpy.arange(n, dtype=numpy.float64)
        lines.append(Line("vector", f"vector<double> {n} from numpy memoryview (packed)", "numpy.array(copy)",
                          lambda: ValueVector(double_vector, memoryview(ndarray), pack_sized=True),
                          lambda: numpy.array(ndarray)))
    return lines


def container_lines(tiny):
    n = 1000 if tiny else 100_000
    keys = [f"key{i:07d}" for i in range(n)]
    table = {k: i for i, k in enumerate(keys)}
    map_type = TypeMap(Type.STRING, Type.INT64)
    ints = list(range(0, 3 * n, 3))
    pyset = set(ints)
    set_type = TypeSet(Type.INT64)
    shuffled = list(ints)
    random.Random(7).shuffle(shuffled)
    made = {}

    def setup():  # once, for whichever line runs first
        if not made:
            made["map"] = ValueMap(map_type, table)
            made["set"] = ValueSet(set_type, ints)

    def map_lookups():
        m = made["map"]
        for k in keys:
            m[k]

    def dict_lookups():
        for k in keys:
            table[k]

    def map_in():
        m = made["map"]
        for k in keys:
            k in m

    def dict_in():
        for k in keys:
            k in table

    def set_in():
        s = made["set"]
        for i in ints:
            i in s

    def pyset_in():
        for i in ints:
            i in pyset

    # Both end with a read: a set may defer work its first read does, and that work counts.
    def set_adds():
        s = ValueSet(set_type)
        for i in shuffled:
            s.add(i)
        return len(s)

    def pyset_adds():
        s = set()
        for i in shuffled:
            s.add(i)
        return len(s)

    numpy = optional_module("numpy")
    sorted_lines = []
    if numpy is not None:
        sorted_lines.append(Line("set", f"set<int64> {n}: from shuffled list", "numpy.unique(array(list))",
                                 lambda: ValueSet(set_type, shuffled), lambda: numpy.unique(numpy.array(shuffled))))
    return sorted_lines + [
        Line("map", f"map<string,int64> {n}: build", "dict(dict)", lambda: ValueMap(map_type, table),
             lambda: dict(table), setup),
        Line("map", f"map<string,int64> {n}: lookups", "dict[key]", map_lookups, dict_lookups, setup),
        Line("map", f"map<string,int64> {n}: in", "key in dict", map_in, dict_in, setup),
        Line("map", f"map<string,int64> {n}: iterate keys", "list(dict)", lambda: list(made["map"]),
             lambda: list(table), setup),
        Line("map", f"map<string,int64> {n}: iterate items", "list(dict.items())", lambda: list(made["map"].items()),
             lambda: list(table.items()), setup),
        Line("set", f"set<int64> {n}: build", "set(list)", lambda: ValueSet(set_type, ints), lambda: set(ints)),
        Line("set", f"set<int64> {n}: add one by one", "set.add", set_adds, pyset_adds),
        Line("set", f"set<int64> {n}: in", "x in set", set_in, pyset_in, setup),
        Line("set", f"set<int64> {n}: iterate", "list(set)", lambda: list(made["set"]), lambda: list(pyset), setup),
    ]


def opcode_lines(tiny):
    """A commit's worth of Map_Update opcodes read from and written to their list form, and applied
    from Python to one large map (each opcode's map merged at its path), against the same data
    as plain Python objects."""
    import pickle

    n = 1000 if tiny else 100_000
    codec = pyoktra.Codec.STREAM_BINARY
    definitions = pyoktra.Definitions().const()
    ids = [pyoktra.ValueUUId(f"00000000-0000-4000-8000-{i:012x}") for i in (1, 2, 3)]
    updates = [((i * 7919) % n, f"u{i}") for i in range(n)]
    table = {i: f"v{i}" for i in range(n)}
    map_type = TypeMap(Type.INT64, Type.STRING)
    made = {}

    def setup():
        if made:
            return
        e = codec.create_encoder()
        e.write_uint64(n)
        root = pyoktra.Path().const()
        for key, value in updates:
            e.write_uint8(6)  # Map_Update
            for id_ in ids:
                e.write_uuid(id_)
            root.write(stream_writing=e.stream_writing())
            e.write_uint8(23)  # map<int64, string>
            e.write_uint8(9)
            e.write_uint8(15)
            e.write_uint64(1)
            e.write_int64(key)
            e.write_string(value)
        made["blob"] = pyoktra.ValueBlob(bytes(e.end_encoding()))
        made["opcodes"] = pyoktra.ValueOpcode.decode(made["blob"], definitions)
        made["plain"] = [((), {key: value}) for key, value in updates]
        made["pickled"] = pickle.dumps(made["plain"])

    def apply_opcodes():
        document = ValueMap(map_type, table)
        for opcode in made["opcodes"]:
            opcode.path().at(document, encoded=False).update(opcode.value())

    def apply_dicts():
        document = dict(table)
        for _, update in made["plain"]:
            document.update(update)

    return [
        Line("opcodes", f"decode {n} Map_Update opcodes", "pickle.loads(list)",
             lambda: pyoktra.ValueOpcode.decode(made["blob"], definitions), lambda: pickle.loads(made["pickled"]),
             setup),
        Line("opcodes", f"encode {n} Map_Update opcodes", "pickle.dumps(list)",
             lambda: pyoktra.ValueOpcode.encode(made["opcodes"]), lambda: pickle.dumps(made["plain"]), setup),
        Line("opcodes", f"apply {n} Map_Update to a map of {n}", "dict.update loop", apply_opcodes, apply_dicts,
             setup),
    ]


RECORD_DATA = (123456789, "a record's name", 2.5, ["alpha", "beta", "gamma"], {"x": 1, "y": 2, "z": 3})


def protobuf_record_class():
    """The record as a protobuf message, described at run time (no generated code)."""
    try:
        from google.protobuf import descriptor_pb2, descriptor_pool, message_factory
    except ImportError:
        return None
    F = descriptor_pb2.FieldDescriptorProto
    file = descriptor_pb2.FileDescriptorProto(name="oktra_bench.proto", package="oktrabench", syntax="proto3")
    record = file.message_type.add(name="Record")
    entry = record.nested_type.add(name="EEntry")
    entry.options.map_entry = True
    entry.field.add(name="key", number=1, type=F.TYPE_STRING, label=F.LABEL_OPTIONAL)
    entry.field.add(name="value", number=2, type=F.TYPE_INT32, label=F.LABEL_OPTIONAL)
    record.field.add(name="a", number=1, type=F.TYPE_INT64, label=F.LABEL_OPTIONAL)
    record.field.add(name="b", number=2, type=F.TYPE_STRING, label=F.LABEL_OPTIONAL)
    record.field.add(name="c", number=3, type=F.TYPE_DOUBLE, label=F.LABEL_OPTIONAL)
    record.field.add(name="d", number=4, type=F.TYPE_STRING, label=F.LABEL_REPEATED)
    record.field.add(name="e", number=5, type=F.TYPE_MESSAGE, label=F.LABEL_REPEATED,
                     type_name=".oktrabench.Record.EEntry")
    pool = descriptor_pool.DescriptorPool()
    pool.Add(file)
    return message_factory.GetMessageClass(pool.FindMessageTypeByName("oktrabench.Record"))


def record_lines(tiny):
    record_type = TypeTuple([Type.INT64, Type.STRING, Type.DOUBLE, TypeVector(Type.STRING),
                             TypeMap(Type.STRING, Type.INT32)])
    a, b, c, d, e = RECORD_DATA
    Record = protobuf_record_class()
    msgpack = optional_module("msgpack")
    lines = []
    if Record is not None:
        lines.append(Line("record", "record Python → value", "protobuf message",
                          lambda: pyoktra.Value.create(record_type, RECORD_DATA),
                          lambda: Record(a=a, b=b, c=c, d=d, e=e)))
    # Byte round trips through the value statics.
    definitions = pyoktra.Definitions().const()
    value = pyoktra.Value.create(record_type, RECORD_DATA)
    encoded = pyoktra.Value.encode(value)
    if Record is not None:
        message = Record(a=a, b=b, c=c, d=d, e=e)
        wire = message.SerializeToString()
        lines.append(Line("record", "record encode", "protobuf serialize", lambda: pyoktra.Value.encode(value),
                          message.SerializeToString))
        lines.append(Line("record", "record decode", "protobuf parse",
                          lambda: pyoktra.Value.decode(encoded, record_type, definitions),
                          lambda: Record.FromString(wire)))
    if msgpack is not None:
        packed = msgpack.packb(RECORD_DATA)
        lines.append(Line("record", "record decode", "msgpack.unpackb",
                          lambda: pyoktra.Value.decode(encoded, record_type, definitions),
                          lambda: msgpack.unpackb(packed)))
    lines.extend(record_round_trip_lines(Record, msgpack))
    return lines


def record_structure():
    """The record as a structure of a registry, and that registry's read-only view."""
    space = pyoktra.NameSpace(pyoktra.ValueUUId("3f1a2b4c-5d6e-4f70-8a9b-0c1d2e3f4a5b"), "bench")
    definitions = pyoktra.Definitions()
    descriptor = pyoktra.TypeStructureDescriptor("Record")
    for name, type_ in zip("abcde", (Type.INT64, Type.STRING, Type.DOUBLE, TypeVector(Type.STRING),
                                     TypeMap(Type.STRING, Type.INT32))):
        descriptor.add_field(name, type_)
    return definitions.create_structure(space, descriptor), definitions.const()


def record_round_trip_lines(Record, msgpack):
    """A Python dict to bytes and back to a plain dict: Value.create, encode, decode, dumps."""
    structure, view = record_structure()
    data = dict(zip("abcde", RECORD_DATA))
    Value = pyoktra.Value

    def ours():
        blob = Value.encode(Value.create(structure, data))
        return Value.dumps(Value.decode(blob, structure, view))

    lines = []
    if msgpack is not None:
        lines.append(Line("record", "record round trip dict → bytes → dict", "msgpack packb/unpackb", ours,
                          lambda: msgpack.unpackb(msgpack.packb(data))))
    if Record is not None:
        def protobuf():
            message = Record.FromString(Record(**data).SerializeToString())
            return {"a": message.a, "b": message.b, "c": message.c, "d": list(message.d), "e": dict(message.e)}
        lines.append(Line("record", "record round trip dict → bytes → dict", "protobuf (upb)", ours, protobuf))
    return lines


def json_lines(tiny):
    """A document of about 10 MB (records in a vector) as JSON text and back."""
    import json
    structure, view = record_structure()
    count = 100 if tiny else 90_000
    document_type = TypeVector(structure)
    plain = [{"a": i, "b": f"name {i}", "c": i / 7, "d": ["alpha", "beta", str(i)], "e": {"x": i, "y": -i}}
             for i in range(count)]
    value = pyoktra.Value.loads(plain, document_type, view)
    text = pyoktra.Value.json_encode(value)
    # The peer handles the same data in the same shape (maps as lists of pairs, as our JSON has them).
    data = json.loads(text)
    return [
        Line("json", f"json_encode {len(text) / 1e6:.1f} MB document", "json.dumps",
             lambda: pyoktra.Value.json_encode(value), lambda: json.dumps(data, separators=(",", ":"))),
        Line("json", f"json_decode {len(text) / 1e6:.1f} MB document", "json.loads",
             lambda: pyoktra.Value.json_decode(text, document_type, view), lambda: json.loads(text)),
    ]


TYPED_KTL = '''
namespace Bench {5b0c7e2a-1d4f-4a8b-9c3e-2f6a7b8c9d0e} {
enum Color { Red, Green, Blue };
struct Point { double x; double y; };
struct Typed {
  int64 id;
  string name;
  double score;
  bool active;
  Color color;
  vector<int32> samples;
  optional<string> note;
  Point origin;
};
};
'''


def typed_record(i):
    return {"id": 123456789 + i, "name": f"record number {i}", "score": i / 7 + 0.5, "active": i % 2 == 0,
            "color": (".Red", ".Green", ".Blue")[i % 3], "samples": [i, i + 1, -i, 7, 8, 9],
            "note": None if i % 2 else f"note {i}", "origin": {"x": i * 0.25, "y": -1.5}}


def typed_peer(msgspec):
    """The record as a msgspec Struct: the typed peer of every line of the group."""
    import enum
    from typing import List, Optional

    Color = enum.Enum("Color", {"Red": ".Red", "Green": ".Green", "Blue": ".Blue"})

    # Without the cycle collector's tracking, the fastest form msgspec offers for plain records.
    class Point(msgspec.Struct, gc=False):
        x: float
        y: float

    class Typed(msgspec.Struct, gc=False):
        id: int
        name: str
        score: float
        active: bool
        color: Color
        samples: List[int]
        note: Optional[str]
        origin: Point

    return Typed


def without_collector(function):
    """`function` run with the cycle collector paused: a bulk line then times its own work, not a
    collection that the peer's container objects happen to trigger during it."""
    def run():
        enabled = gc.isenabled()
        gc.disable()
        try:
            return function()
        finally:
            if enabled:
                gc.enable()
    return run


def typed_lines(tiny):
    """An eight-field record defined in KTL against msgspec Structs and orjson: one record, 10 000
    records, and a JSON document of about 12 MB."""
    msgspec = optional_module("msgspec")
    if msgspec is None:
        return []
    builder = pyoktra.KTLBuilder()
    builder.append("bench.ktl", TYPED_KTL)
    report, _, view = builder.parse()
    assert not report.has_error(), report.errors()
    record = view.query_types("Typed")[0]
    Typed = typed_peer(msgspec)
    Value = pyoktra.Value
    lines = []

    data = typed_record(1)
    value = Value.create(record, data)
    struct_ = msgspec.convert(data, Typed)
    encoded = Value.encode(value)
    packer, unpacker = msgspec.msgpack.Encoder(), msgspec.msgpack.Decoder(Typed)
    packed = packer.encode(struct_)

    def read_ours():
        v = value
        return (v.id, v.name, v.score, v.active, v.color, v.samples, v.note, v.origin)

    def read_peer():
        v = struct_
        return (v.id, v.name, v.score, v.active, v.color, v.samples, v.note, v.origin)

    def round_ours():
        return Value.dumps(Value.decode(Value.encode(Value.create(record, data)), record, view))

    def round_peer():
        return msgspec.to_builtins(unpacker.decode(packer.encode(msgspec.convert(data, Typed))))

    lines += [
        Line("typed", "record from dict (Value.create)", "msgspec.convert", lambda: Value.create(record, data),
             lambda: msgspec.convert(data, Typed)),
        Line("typed", "record encode", "msgspec msgpack encode", lambda: Value.encode(value),
             lambda: packer.encode(struct_)),
        Line("typed", "record decode (typed)", "msgspec msgpack decode", lambda: Value.decode(encoded, record, view),
             lambda: unpacker.decode(packed)),
        Line("typed", "record read 8 fields", "msgspec Struct attributes", read_ours, read_peer),
        Line("typed", "record round trip dict → bytes → dict", "msgspec convert/msgpack", round_ours, round_peer),
    ]

    # One record at a time through the plain-data and JSON entry points: the per-call setup of
    # the converters is most of the work here.
    orjson = optional_module("orjson")
    plain_record = Value.dumps(value)  # enumeration cases as their text, as msgspec takes them
    record_text = Value.json_encode(value)
    record_builtins = msgspec.json.decode(record_text)
    lines.append(Line("typed", "record from plain data (Value.loads)", "msgspec.convert",
                      lambda: Value.loads(plain_record, record, view), lambda: msgspec.convert(plain_record, Typed)))
    if orjson is not None:
        lines.append(Line("typed", f"record json_encode ({len(record_text)} B)", "orjson.dumps(dict)",
                          lambda: Value.json_encode(value), lambda: orjson.dumps(record_builtins)))
    lines.append(Line("typed", "record json_decode (typed)", "msgspec.json.decode typed",
                      lambda: Value.json_decode(record_text, record, view),
                      lambda: msgspec.json.decode(record_text, type=Typed)))

    n = 100 if tiny else 10_000
    plain = [typed_record(i) for i in range(n)]
    many_type = TypeVector(record)
    many = Value.create(many_type, plain)
    structs = msgspec.convert(plain, list[Typed])
    many_encoded = Value.encode(many)
    many_unpacker = msgspec.msgpack.Decoder(list[Typed])
    many_packed = packer.encode(structs)
    bulk = [
        ("build", "msgspec.convert", lambda: Value.create(many_type, plain),
         lambda: msgspec.convert(plain, list[Typed])),
        ("encode", "msgspec msgpack encode", lambda: Value.encode(many), lambda: packer.encode(structs)),
        ("decode (typed)", "msgspec msgpack decode", lambda: Value.decode(many_encoded, many_type, view),
         lambda: many_unpacker.decode(many_packed)),
    ]
    for work, peer_name, ours, peer in bulk:
        lines.append(Line("typed", f"{n} records: {work}", peer_name, without_collector(ours),
                          without_collector(peer)))

    count = 100 if tiny else 64_000
    document = Value.create(many_type, [typed_record(i) for i in range(count)])
    text = Value.json_encode(document)
    builtins = msgspec.json.decode(text)  # the same data as plain Python objects, for orjson
    json_decoder = msgspec.json.Decoder(list[Typed])
    label = f"{len(text) / 1e6:.1f} MB"
    if orjson is not None:
        lines.append(Line("typed", f"json_encode {label} document", "orjson.dumps",
                          without_collector(lambda: Value.json_encode(document)),
                          without_collector(lambda: orjson.dumps(builtins))))
    lines.append(Line("typed", f"json_decode {label} document (typed)", "msgspec.json decode (typed)",
                      without_collector(lambda: Value.json_decode(text, many_type, view)),
                      without_collector(lambda: json_decoder.decode(text))))
    return lines


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def typed_record_type():
    builder = pyoktra.KTLBuilder()
    builder.append("bench.ktl", TYPED_KTL)
    report_, _, view = builder.parse()
    assert not report_.has_error(), report_.errors()
    return view.query_types("Typed")[0], view


def held_child(way, count, path):
    """Run in a process of its own (`--held`): prints by how many bytes the resident memory grew
    while `count` records came to be held one way. What each way starts from (dicts, bytes) is
    made or read before the first measure."""
    record, view = typed_record_type()
    msgspec = optional_module("msgspec")
    start = None
    if way == "dicts":
        gc.collect()
        start = resident_bytes()
        held = [typed_record(i) for i in range(count)]
    elif way == "create":
        plain = [typed_record(i) for i in range(count)]
        gc.collect()
        start = resident_bytes()
        held = pyoktra.Value.create(TypeVector(record), plain)
    elif way == "decode":
        with open(path, "rb") as file:
            blob = pyoktra.ValueBlob(file.read())
        gc.collect()
        start = resident_bytes()
        held = pyoktra.Value.decode(blob, TypeVector(record), view)
    else:  # msgspec Structs decoded from the MessagePack bytes of the same records
        with open(path, "rb") as file:
            packed = file.read()
        decoder = msgspec.msgpack.Decoder(list[typed_peer(msgspec)])
        gc.collect()
        start = resident_bytes()
        held = decoder.decode(packed)
    gc.collect()
    print(resident_bytes() - start)
    del held


def held_lines(tiny):
    """200 000 records of the typed group held in one vector: the growth of the resident memory
    of a process of its own while they are built by Value.create from dicts made beforehand, and
    while they are decoded from their bytes, against the same records as plain dicts (the growth
    while the list of dicts is made) and as msgspec Structs decoded from MessagePack. A ratio
    above 1: the records take less memory than the peer's."""
    import atexit
    import shutil
    import tempfile
    msgspec = optional_module("msgspec")
    count = 1000 if tiny else 200_000
    made = {}

    def child(way, path=""):
        result = subprocess.run([sys.executable, __file__, "--held", way, str(count), path], capture_output=True,
                                text=True, timeout=600, check=True)
        return int(result.stdout.split()[-1])

    def grown(_reps):
        if not made:
            folder = tempfile.mkdtemp(prefix="oktra-bench-held-")
            atexit.register(shutil.rmtree, folder, True)
            record, _ = typed_record_type()
            plain = [typed_record(i) for i in range(count)]
            encoded = os.path.join(folder, "records.bin")
            with open(encoded, "wb") as file:
                file.write(bytes(pyoktra.Value.encode(pyoktra.Value.create(TypeVector(record), plain))))
            made.update(dicts=child("dicts"), create=child("create"), decode=child("decode", encoded))
            if msgspec is not None:
                packed = os.path.join(folder, "records.msgpack")
                with open(packed, "wb") as file:
                    file.write(msgspec.msgpack.encode(msgspec.convert(plain, list[typed_peer(msgspec)])))
                made["msgspec"] = child("msgspec", packed)
        return made

    lines = []
    for way, work in (("create", "Value.create from dicts"), ("decode", "Value.decode from bytes")):
        lines.append(Line("memory", f"{count} records held: {work}", "the dicts", None, None, unit="B",
                          timed=lambda reps, way=way: (grown(reps)[way], grown(reps)["dicts"])))
        if msgspec is not None:
            lines.append(Line("memory", f"{count} records held: {work}", "msgspec Structs", None, None, unit="B",
                              timed=lambda reps, way=way: (grown(reps)[way], grown(reps)["msgspec"])))
    return lines


def blob_lines(tiny):
    """The id of a large blob against SHA-1 of its bytes (the id hashes 16 layout bytes more),
    and every element of a float-3 view read into Python against struct.iter_unpack."""
    size = 1 << 16 if tiny else 64 << 20
    n = 1000 if tiny else 1_000_000
    data = os.urandom(size)
    blob = pyoktra.ValueBlob(data)
    layout = pyoktra.BlobLayout()
    points = array.array("f", (float(i % 1000) for i in range(3 * n))).tobytes()
    view = pyoktra.BlobView(pyoktra.BlobLayout("float", 3), pyoktra.ValueBlob(points))
    label = "64 KiB" if tiny else "64 MiB"
    return [
        Line("blob", f"BlobId of {label}", "hashlib.sha1", lambda: pyoktra.ValueBlobId(layout, blob),
             lambda: hashlib.sha1(data).digest()),
        Line("blob", f"float-3 view {n}: to_list()", "list(struct.iter_unpack)", view.to_list,
             lambda: list(struct.iter_unpack("<3f", points))),
        Line("blob", f"float-3 view {n}: view[i] each", "list(struct.iter_unpack)",
             lambda: [view[i] for i in range(n)], lambda: list(struct.iter_unpack("<3f", points))),
    ]


def database_lines(tiny):
    """Documents and blobs in a database file against Python's sqlite3 on a table of the same
    shape, the documents pickled: 10^5 sets in one transaction, 10^5 random gets, and a 64 MiB
    blob written and read whole (the peer through its incremental blob I/O)."""
    import atexit
    import pickle
    import random
    import shutil
    import sqlite3
    import tempfile
    definitions = pyoktra.Definitions()
    space = pyoktra.NameSpace(pyoktra.ValueUUId("3f1a2b4c-5d6e-4f70-8a9b-0c1d2e3f4a5c"), "benchdb")
    descriptor = pyoktra.TypeStructureDescriptor("Record")
    for name, type_ in zip("abcde", (Type.INT64, Type.STRING, Type.DOUBLE, TypeVector(Type.STRING),
                                     TypeMap(Type.STRING, Type.INT32))):
        descriptor.add_field(name, type_)
    record = definitions.create_structure(space, descriptor)
    concept = definitions.create_concept(space, "Item")
    attachment = definitions.create_attachment(space, "record", concept, record)
    count = 1000 if tiny else 100_000
    keys = [pyoktra.ValueKey.create(concept) for _ in range(count)]
    data = dict(zip("abcde", RECORD_DATA))
    folder = tempfile.mkdtemp(prefix="oktra-bench-")
    atexit.register(shutil.rmtree, folder, True)
    db = pyoktra.Database.create(os.path.join(folder, "ours.db"))
    db.extend_definitions(definitions.const())
    peer = sqlite3.connect(os.path.join(folder, "peer.db"), isolation_level=None)
    peer.execute("CREATE TABLE ox_attachment (attachment_rid TEXT NOT NULL, instance_id TEXT NOT NULL, "
                 "concept_rid TEXT NOT NULL, data BLOB, PRIMARY KEY(attachment_rid, instance_id, concept_rid)) STRICT")
    attachment_rid = str(attachment.runtime_id())
    concept_rid = str(concept.runtime_id())
    ids = [str(key.instance_id()) for key in keys]

    def ours_set():
        db.begin_transaction()
        for key in keys:
            db.set(attachment, key, data)
        db.commit()

    def peer_set():
        peer.execute("BEGIN")
        peer.executemany("INSERT OR REPLACE INTO ox_attachment (data, attachment_rid, instance_id, concept_rid) "
                         "VALUES (?,?,?,?)",
                         ((pickle.dumps(data), attachment_rid, i, concept_rid) for i in ids))
        peer.execute("COMMIT")

    order = list(range(count))
    random.Random(7).shuffle(order)
    random_keys = [keys[i] for i in order]
    random_ids = [ids[i] for i in order]

    def ours_get():
        for key in random_keys:
            db.get(attachment, key)

    def peer_get():
        cursor = peer.cursor()
        for i in random_ids:
            pickle.loads(cursor.execute("SELECT data FROM ox_attachment WHERE attachment_rid=? AND instance_id=? "
                                        "AND concept_rid=?", (attachment_rid, i, concept_rid)).fetchone()[0])

    size = 1 << 16 if tiny else 64 << 20
    payload = os.urandom(size)
    blob = pyoktra.ValueBlob(payload)
    layout = pyoktra.BlobLayout()
    peer.execute("CREATE TABLE blobs (id INTEGER PRIMARY KEY, data BLOB)")

    def ours_create_blob():
        db.begin_transaction()
        blob_id = db.create_blob(layout, blob)
        db.del_blob(blob_id)
        db.commit()

    def peer_create_blob():
        peer.execute("BEGIN")
        peer.execute("INSERT INTO blobs (id, data) VALUES (1, zeroblob(?))", (size,))
        with peer.blobopen("blobs", "data", 1) as handle:
            handle.write(payload)
        peer.execute("DELETE FROM blobs WHERE id=1")
        peer.execute("COMMIT")

    def setup_read():
        db.begin_transaction()
        setup_read.blob_id = db.create_blob(layout, blob)
        db.commit()
        peer.execute("INSERT OR REPLACE INTO blobs (id, data) VALUES (2, ?)", (payload,))

    def ours_read_blob():
        db.read_blob(setup_read.blob_id, size, 0)

    def peer_read_blob():
        with peer.blobopen("blobs", "data", 2, readonly=True) as handle:
            handle.read()

    label = "64 KiB" if tiny else "64 MiB"
    return [
        Line("database", f"{count} set of a 5-field structure, one tx", "sqlite3 executemany+pickle", ours_set,
             peer_set),
        Line("database", f"{count} random get", "sqlite3 SELECT+pickle.loads", ours_get, peer_get,
             setup=lambda: (ours_set(), peer_set())),
        Line("database", f"create_blob {label} (+del)", "sqlite3 blobopen write", ours_create_blob,
             peer_create_blob),
        Line("database", f"read_blob {label}", "sqlite3 blobopen read", ours_read_blob, peer_read_blob,
             setup=setup_read),
    ]


def commit_lines(tiny):
    """Moving along a commit history, each step one small change of one document: commit it, make
    the state of the new commit, read the document back. One step on a history of 10^4 commits
    against the same step on 10^2 (the peer); and a history of 10^4 built step by step, its last
    10^3 steps against its first 10^3 (the peer). A ratio near 1 means a step costs the same
    whatever the history behind it. The document is set by the first commit and changed by every
    later one."""
    deep, shallow, window = (1000, 10, 100) if tiny else (10_000, 100, 1000)
    definitions = pyoktra.Definitions()
    space = pyoktra.NameSpace(pyoktra.ValueUUId("5b2e7c1d-8a4f-4e36-9d0b-7f1a2c3e4d5f"), "benchcommit")
    descriptor = pyoktra.TypeStructureDescriptor("Tally")
    descriptor.add_field("name", Type.STRING)
    descriptor.add_field("count", Type.INT64)
    tally = definitions.create_structure(space, descriptor)
    concept = definitions.create_concept(space, "Counted")
    attachment = definitions.create_attachment(space, "tally", concept, tally)
    key = pyoktra.ValueKey.create(concept)
    count = pyoktra.Path.from_field("count").const()
    # Every change is new: a commit equal to one made in the same millisecond is the same commit.
    numbers = itertools.count()

    def step(cdb, state):
        ms = pyoktra.CommitMutableState(state)
        ms.attachment_mutating().update(attachment, key, count, next(numbers))
        state = cdb.state(cdb.commit_mutations("step", ms))
        state.attachment_getting().get(attachment, key)
        return state

    def history(length, on_step=None):
        """A database and the state of its last commit, after a history of `length` commits;
        `on_step(index)` is told the index of each step before it runs, and `length` after the
        last one."""
        cdb = pyoktra.CommitDatabase.create_in_memory()
        cdb.extend_definitions(definitions.const())
        ms = pyoktra.CommitMutableState(cdb.initial_state())
        ms.attachment_mutating().set(attachment, key, {"name": "n", "count": 0})
        state = cdb.state(cdb.commit_mutations("first", ms))
        for index in range(1, length):
            if on_step:
                on_step(index)
            state = step(cdb, state)
        if on_step:
            on_step(length)
        return cdb, state

    made = {}

    def setup():
        if not made:
            made["deep"], made["shallow"] = history(deep), history(shallow)

    # Each call forks from the same head: the history behind every measured step is the same.
    def one_step(which):
        return lambda: step(*made[which])

    def build_windows(reps):
        """Medians over `reps` builds of the time of the last `window` steps and of the first."""
        last, first = [], []
        for _ in range(reps):
            marks = {}
            # Timed inside: the release of the history afterwards is no step's.
            history(deep + 1, lambda index: marks.setdefault(index, time.perf_counter()))
            first.append(marks[window + 1] - marks[1])
            last.append(marks[deep + 1] - marks[deep - window + 1])
        return statistics.median(last), statistics.median(first)

    def store_windows(reps):
        """A commit store making `deep` dispatch_set of one small document each: medians over `reps`
        stores of the time of the last `window` dispatches and of the first."""
        last, first = [], []
        for _ in range(reps):
            cdb = pyoktra.CommitDatabase.create_in_memory()
            cdb.extend_definitions(definitions.const())
            store = pyoktra.CommitStore()
            store.use(cdb)
            marks = []
            for _ in range(deep):
                marks.append(time.perf_counter())
                store.dispatch_set("set", attachment, key, {"name": "n", "count": next(numbers)})
            marks.append(time.perf_counter())
            first.append(marks[window] - marks[0])
            last.append(marks[deep] - marks[deep - window])
        return statistics.median(last), statistics.median(first)

    return [
        Line("commit", f"commit+state+read on {deep} commits", f"on {shallow} commits", one_step("deep"),
             one_step("shallow"), setup),
        Line("commit", f"build {deep} commits: last {window} steps", f"first {window} steps", None, None,
             timed=build_windows),
        Line("commit", f"store {deep} dispatch_set: last {window}", f"first {window}", None, None,
             timed=store_windows),
    ]


def python_child(script, *arguments, timeout=600):
    """What the Python `script` prints as JSON, run in a process of its own with `arguments`. A child
    still running after `timeout` seconds is killed: a step that has gone quadratic fails its line
    instead of holding the suite for hours."""
    try:
        done = subprocess.run([sys.executable, "-c", script, *map(str, arguments)], capture_output=True, text=True,
                              env=dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path)), timeout=timeout)
    except subprocess.TimeoutExpired:
        raise RuntimeError(f"child still running after {timeout} s, killed") from None
    if done.returncode != 0:  # the line shows why
        raise RuntimeError(f"child exited {done.returncode}: {done.stderr.strip().splitlines()[-1:]}")
    return json.loads(done.stdout)


# A commit store over a document of the bench's Tally structure in the database `cdb`; `update(i)`
# dispatches one small change of it (its count set to i), and `update.store` is the store (its
# attachment, key, concept and count path beside it, for more documents). Shared with the
# children of the RSS and undo lines.
COMMIT_STORE_TALLY = r"""
import pyoktra

def tally_store(cdb):
    definitions = pyoktra.Definitions()
    space = pyoktra.NameSpace(pyoktra.ValueUUId("5b2e7c1d-8a4f-4e36-9d0b-7f1a2c3e4d5f"), "benchcommit")
    descriptor = pyoktra.TypeStructureDescriptor("Tally")
    descriptor.add_field("name", pyoktra.Type.STRING)
    descriptor.add_field("count", pyoktra.Type.INT64)
    tally = definitions.create_structure(space, descriptor)
    concept = definitions.create_concept(space, "Counted")
    attachment = definitions.create_attachment(space, "tally", concept, tally)
    key = pyoktra.ValueKey.create(concept)
    count = pyoktra.Path.from_field("count").const()
    cdb.extend_definitions(definitions.const())
    store = pyoktra.CommitStore()
    store.use(cdb)
    store.dispatch_set("first", attachment, key, {"name": "n", "count": -1})
    update = lambda i: store.dispatch_update("step", attachment, key, count, i)
    update.store, update.attachment, update.key = store, attachment, key
    update.concept, update.count = concept, count
    return update
"""

# argv[3] steps over a commit store of argv[1] dispatch_set commits in memory, seeded by argv[2]:
# 30 % undo, 20 % redo, 50 % a new dispatch_set, the document read after each; their time.
COMMIT_MIXED_CHILD = COMMIT_STORE_TALLY + r"""
import json, random, sys, time

count, seed, steps = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
update = tally_store(pyoktra.CommitDatabase.create_in_memory())
store, attachment, key = update.store, update.attachment, update.key
for i in range(count):
    store.dispatch_set("step", attachment, key, {"name": "n", "count": i})
rng = random.Random(seed)
start = time.perf_counter()
for i in range(steps):
    draw = rng.random()
    if draw < 0.3:
        store.undo()
    elif draw < 0.5:
        store.redo()
    else:
        store.dispatch_set("mixed", attachment, key, {"name": "m", "count": i})
    store.attachment_getting().get(attachment, key)
print(json.dumps({"time": time.perf_counter() - start}))
"""

# RSS of a process after argv[1] and after argv[2] commits of a commit store in memory, and the
# size of the database's own pages at both points (its rows copied into the file argv[3]).
COMMIT_RSS_CHILD = COMMIT_STORE_TALLY + r"""
import json, os, sys

def rss():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")

small, large, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
cdb = pyoktra.CommitDatabase.create_in_memory()
update = tally_store(cdb)
for i in range(large):
    if i == small:
        rss_small = rss()
    update(i)
rss_large = rss()
# Measured; now the pages the same rows take, in insertion order.
datas = cdb.commit_databasing().commit_datas()
target = pyoktra.CommitDatabaseSQLite.create(path)
driver, sqlite = target.commit_databasing(), target.sqlite()
sizes = []
for part in (datas[:small + 1], datas[small + 1:]):
    driver.begin_transaction()
    for data in part:
        driver.create_commit_data(data)
    driver.commit()
    sizes.append(int(sqlite.get_pragma("page_count")[0]) * int(sqlite.get_pragma("page_size")[0]))
print(json.dumps({"rss": [rss_small, rss_large], "size": sizes}))
"""

# A commit store in memory edited argv[3] times, then argv[4] undos and argv[5] redos, each step
# followed (with argv[7] "read") by a read of every document through the store's state. argv[1]
# is the edit: "count" sets the count of one of argv[2] Tally documents, taken in turn; "item<n>"
# appends an element of n bytes to the xarray of one Roll document, "before<n>" inserts it before
# an element drawn at random from those already there, "field<n>" too but with every 4th commit a
# change of the Roll's other field instead. Prints the RSS added by the steps and, for the undos
# and the redos, the time of their first and last argv[6] steps, of the slowest of the blocks of
# argv[6] steps they make in turn, the median step and the slowest.
COMMIT_STEPS_CHILD = COMMIT_STORE_TALLY + r"""
import array, json, os, random, statistics, sys, time

def rss():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")

edit, documents, edits, undos, redos, window = sys.argv[1], *map(int, sys.argv[2:7])
reads = sys.argv[7] == "read"
cdb = pyoktra.CommitDatabase.create_in_memory()
if edit == "count":
    update = tally_store(cdb)
    store, attachment = update.store, update.attachment
    keys = [update.key] + [pyoktra.ValueKey.create(update.concept) for _ in range(documents - 1)]
    if keys[1:]:
        store.dispatch("documents", lambda am: [am.set(attachment, key, {"name": "n", "count": -1})
                                                for key in keys[1:]])
    for i in range(edits):
        store.dispatch_update("step", attachment, keys[i % documents], update.count, i)
else:
    definitions = pyoktra.Definitions()
    space = pyoktra.NameSpace(pyoktra.ValueUUId("5b2e7c1d-8a4f-4e36-9d0b-7f1a2c3e4d5f"), "benchcommit")
    descriptor = pyoktra.TypeStructureDescriptor("Roll")
    descriptor.add_field("items", pyoktra.TypeXArray(pyoktra.Type.STRING))
    descriptor.add_field("count", pyoktra.Type.INT64)
    roll = definitions.create_structure(space, descriptor)
    concept = definitions.create_concept(space, "Rolled")
    attachment = definitions.create_attachment(space, "roll", concept, roll)
    keys = [pyoktra.ValueKey.create(concept)]
    items = pyoktra.Path.from_field("items").const()
    count = pyoktra.Path.from_field("count").const()
    cdb.extend_definitions(definitions.const())
    store = pyoktra.CommitStore()
    store.use(cdb)
    store.dispatch_set("first", attachment, keys[0], {})

    def insert(am, before, position, text):
        am.insert_in_xarray(attachment, keys[0], items, before, position, text)

    size = int(edit.lstrip("abcdefghijklmnopqrstuvwxyz"))
    rng, positions = random.Random(5), []
    anywhere, fields = edit.startswith(("before", "field")), edit.startswith("field")
    for i in range(edits):  # each element its own bytes: none can be shared with another
        if fields and i % 4 == 3:
            store.dispatch_update("field", attachment, keys[0], count, i)
            continue
        before = rng.choice(positions) if anywhere and positions else pyoktra.ValueXArray.END
        positions.append(pyoktra.ValueUUId.create())
        store.dispatch("insert", insert, before, positions[-1], os.urandom(size // 2 + 1).hex()[:size])

# Made before the first measure, so that what the steps add is theirs alone.
times = {"undo": array.array("d", bytes(8 * undos)), "redo": array.array("d", bytes(8 * redos))}
before = rss()
for name, spent in times.items():
    step = getattr(store, name)
    last = time.perf_counter()
    for i in range(len(spent)):
        step()
        if reads:
            getting = store.state().attachment_getting()
            for key in keys:
                getting.get(attachment, key)
        now = time.perf_counter()
        spent[i], last = now - last, now
figures = {"rss": rss() - before}
for name, spent in times.items():
    if spent:
        figures[name] = {"first": sum(spent[:window]), "last": sum(spent[-window:]),
                         "block": max(sum(spent[i:i + window]) for i in range(0, len(spent), window)),
                         "median": statistics.median(spent), "slowest": max(spent)}
print(json.dumps(figures))
"""


def commit_history_lines(tiny):
    """A commit store over a long history, each dispatch_update one small change of one document.
    The last 10^3 dispatches against the first 10^3, over 10^5 in memory and 10^4 into a file (a
    ratio near 1: a commit costs the same whatever the history behind it; three stores each, the
    file's commits waiting for the disk). The RSS of a process
    after 10^5 such commits in memory, less the growth of the database's own pages since 10^4,
    against 1.5 × its RSS after 10^4 (at least 1: what the process keeps beside the database
    does not grow with the history). Every commit of a store of 5 000 undone, then redone: the
    last 500 undos (and redos) against 1.5 × the first 500, and the RSS they added against 64 MB
    (at most 1: a step costs and keeps the same whatever the history behind it; medians of three
    processes); the same with the document read after every step, the last 500 undos and the last
    500 redos each against 1.5 × the first 500 undos. 3 000 mixed steps (30 % undo, 20 % redo,
    50 % dispatch_set, the document read after each) over 30 000 commits against 1.5 × the same
    steps over 3 000 (at most 1; medians of three pairs of processes, run in turn). And 10^4 commits in memory against dulwich's MemoryRepo committing the same change
    of one file 10^4 times."""
    import atexit
    import shutil
    import tempfile

    namespace = {}
    exec(COMMIT_STORE_TALLY, namespace)
    tally_store = namespace["tally_store"]
    folder = tempfile.mkdtemp(prefix="oktra-bench-history-")
    atexit.register(shutil.rmtree, folder, True)
    memory, window = (2000, 100) if tiny else (100_000, 1000)
    on_file, total = (200, 500) if tiny else (10_000, 10_000)
    made = itertools.count()

    def windows(make, count, reps):
        """Medians over `reps` stores of the time of the last `window` dispatches and the first."""
        last, first = [], []
        for _ in range(reps):
            update = tally_store(make())
            start = time.perf_counter()
            for i in range(count):
                if i == window:
                    early = time.perf_counter()
                if i == count - window:
                    late = time.perf_counter()
                update(i)
            end = time.perf_counter()
            first.append(early - start)
            last.append(end - late)
        return statistics.median(last), statistics.median(first)

    def in_file():
        return pyoktra.CommitDatabase.create(os.path.join(folder, f"history{next(made)}.okc"))

    def total_in_memory():
        update = tally_store(pyoktra.CommitDatabase.create_in_memory())
        for i in range(total):
            update(i)

    def rss(reps):
        path = os.path.join(folder, f"rss{next(made)}.okc")
        small = memory // 10
        child = subprocess.run([sys.executable, "-c", COMMIT_RSS_CHILD, str(small), str(memory), path],
                               capture_output=True, text=True, check=True,
                               env=dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path)))
        figures = json.loads(child.stdout)
        growth = figures["size"][1] - figures["size"][0]
        return figures["rss"][1] - growth, 1.5 * figures["rss"][0]

    undone, undo_window = (500, 50) if tiny else (5000, 500)
    undo_runs = []

    read_runs = []

    def undo_figures(reps, reads=False):
        """The child's figures, made once for the three lines of each kind: medians over min(reps, 3) runs."""
        runs = read_runs if reads else undo_runs
        if not runs:
            for _ in range(min(reps, 3)):
                runs.append(python_child(COMMIT_STEPS_CHILD, "count", 1, undone, undone, undone, undo_window,
                                         "read" if reads else "-"))
        return runs

    def undo_windows(name, reads=False, against="same"):
        def timed(reps):
            runs = undo_figures(reps, reads)
            base = name if against == "same" else against
            return (statistics.median(run[name]["last"] for run in runs),
                    1.5 * statistics.median(run[base]["first"] for run in runs))
        return timed

    mixed_small, mixed_large, mixed_steps = (300, 3000, 300) if tiny else (3000, 30_000, 3000)

    def mixed(reps):
        small, large = [], []
        for seed in range(min(reps, 3)):
            small.append(python_child(COMMIT_MIXED_CHILD, mixed_small, seed, mixed_steps)["time"])
            large.append(python_child(COMMIT_MIXED_CHILD, mixed_large, seed, mixed_steps)["time"])
        return statistics.median(large), 1.5 * statistics.median(small)

    lines = [
        Line("commit", f"store {memory} dispatch_update: last {window}", f"first {window}", None, None,
             timed=lambda reps: windows(pyoktra.CommitDatabase.create_in_memory, memory, min(reps, 3))),
        Line("commit", f"store {on_file} dispatch_update, file: last {window}", f"first {window}", None, None,
             timed=lambda reps: windows(in_file, on_file, min(reps, 3))),
        Line("commit", f"RSS after {memory} commits less db growth", f"1.5 × after {memory // 10}", None, None,
             timed=rss, unit="B"),
        Line("commit", f"store {undone} undo all: last {undo_window}", f"1.5 × first {undo_window}", None, None,
             timed=undo_windows("undo")),
        Line("commit", f"store {undone} redo all: last {undo_window}", f"1.5 × first {undo_window}", None, None,
             timed=undo_windows("redo")),
        Line("commit", f"RSS added by {undone} undos and redos", "64 MB", None, None,
             timed=lambda reps: (statistics.median(run["rss"] for run in undo_figures(reps)), 64e6), unit="B"),
        Line("commit", f"store {undone} undo all, read each: last {undo_window}", f"1.5 × first {undo_window}",
             None, None, timed=undo_windows("undo", True)),
        Line("commit", f"store {undone} redo all, read each: last {undo_window}",
             f"1.5 × first {undo_window} undos", None, None, timed=undo_windows("redo", True, "undo")),
        Line("commit", f"RSS added by {undone} undos and redos, read each", "64 MB", None, None,
             timed=lambda reps: (statistics.median(run["rss"] for run in undo_figures(reps, True)), 64e6),
             unit="B"),
        Line("commit", f"store {mixed_steps} mixed steps, read each, over {mixed_large}",
             f"1.5 × over {mixed_small}", None, None, timed=mixed),
    ]
    dulwich_objects = optional_module("dulwich.objects")
    dulwich_repo = optional_module("dulwich.repo")
    if dulwich_objects and dulwich_repo:
        def peer_total():
            repo = dulwich_repo.MemoryRepo()
            parents = []
            for i in range(total):
                blob = dulwich_objects.Blob.from_string(b'{"name": "n", "count": %d}' % i)
                tree = dulwich_objects.Tree()
                tree.add(b"tally", 0o100644, blob.id)
                commit = dulwich_objects.Commit()
                commit.tree, commit.parents, commit.message = tree.id, parents, b"step"
                commit.author = commit.committer = b"bench <bench@localhost>"
                commit.author_time = commit.commit_time = 1_700_000_000 + i
                commit.author_timezone = commit.commit_timezone = 0
                for item in (blob, tree, commit):
                    repo.object_store.add_object(item)
                repo.refs[b"refs/heads/main"] = commit.id
                parents = [commit.id]

        lines.append(Line("commit", f"store {total} dispatch_update in memory", "dulwich MemoryRepo commits",
                          total_in_memory, peer_total))
    return lines


def once_each():
    """once(key, make): make(), called once for all the lines of `key`; a failure is kept too, so
    that every one of those lines shows it without running the children again."""
    made = {}

    def once(key, make):
        if key not in made:
            try:
                made[key] = make()
            except RuntimeError as error:
                made[key] = error
        if isinstance(made[key], RuntimeError):
            raise made[key]
        return made[key]
    return once


def commit_undo_lines(tiny):
    """Undo and redo over longer and wider histories, each step followed by a read of every
    document through the store's state (medians of three processes each). 50 documents whose
    counts are set in turn by 12 000 dispatch_update, then 100 undos and 100 redos: the median
    undo (and redo) against 1.5 × the same after 1 200 edits; the same for 200 documents (at most
    1: a step and its read cost the same whatever the history behind them). 5 000 commits each
    appending an element to the xarray of one document, then 4 000 undos and 4 000 redos: the last
    500 undos and the last 500 redos each against 1.5 × the first 500 undos. 40 000 commits, every
    one undone then redone: the slowest undo and the slowest redo against 50 ms, the last 500 of
    each against 1.5 × its first 500, the RSS the steps added against 128 MB. An xarray growing
    by 1 KB with each of 3 000 commits, then 1 000 undos: the RSS they added against 160 MB."""
    steps, edits = (10, (60, 600)) if tiny else (100, (1200, 12_000))
    appended, appended_undos, appended_window = (250, 200, 25) if tiny else (5000, 4000, 500)
    undone, undo_window = (2000, 50) if tiny else (40_000, 500)
    grown, grown_undos = (150, 50) if tiny else (3000, 1000)
    once = once_each()

    def child(arguments):
        return python_child(COMMIT_STEPS_CHILD, *arguments, "read")

    def runs(reps, arguments):
        """The figures of min(reps, 3) children run with `arguments`."""
        return once(arguments, lambda: [child(arguments) for _ in range(min(reps, 3))])

    def median(reps, arguments, name, figure):
        return statistics.median(run[name][figure] for run in runs(reps, arguments))

    def wide(documents, name):
        """The median step over the longer history against 1.5 × over the shorter, their runs in turn."""
        small, large = (("count", documents, count, steps, steps, steps) for count in edits)

        def timed(reps):
            at_small, at_large = zip(*once(documents, lambda: [(child(small), child(large))
                                                                for _ in range(min(reps, 3))]))
            return (statistics.median(run[name]["median"] for run in at_large),
                    1.5 * statistics.median(run[name]["median"] for run in at_small))
        return timed

    xarray = ("item16", 1, appended, appended_undos, appended_undos, appended_window)
    whole = ("count", 1, undone, undone, undone, undo_window)
    kilobytes = ("item1024", 1, grown, grown_undos, 0, 1)
    lines = []
    for documents in (5, 20) if tiny else (50, 200):
        for name in ("undo", "redo"):
            lines.append(Line("commit", f"{documents} docs, {edits[1]} edits: median {name}, read all",
                              f"1.5 × at {edits[0]} edits", None, None, timed=wide(documents, name)))
    for name in ("undo", "redo"):
        lines.append(Line("commit", f"xarray {appended} appends: last {appended_window} of {appended_undos} {name}s",
                          f"1.5 × first {appended_window} undos", None, None,
                          timed=lambda reps, name=name: (median(reps, xarray, name, "last"),
                                                         1.5 * median(reps, xarray, "undo", "first"))))
    for name in ("undo", "redo"):
        lines.append(Line("commit", f"store {undone} {name} all, read each: slowest", "50 ms", None, None,
                          timed=lambda reps, name=name: (median(reps, whole, name, "slowest"), 0.05)))
        lines.append(Line("commit", f"store {undone} {name} all, read each: last {undo_window}",
                          f"1.5 × first {undo_window}", None, None,
                          timed=lambda reps, name=name: (median(reps, whole, name, "last"),
                                                         1.5 * median(reps, whole, name, "first"))))
    lines.append(Line("commit", f"RSS added by {undone} undos and redos, read each", "128 MB", None, None, unit="B",
                      timed=lambda reps: (statistics.median(run["rss"] for run in runs(reps, whole)), 128e6)))
    lines.append(Line("commit", f"xarray {grown} × 1 KB: RSS added by {grown_undos} undos", "160 MB", None, None,
                      unit="B",
                      timed=lambda reps: (statistics.median(run["rss"] for run in runs(reps, kilobytes)), 160e6)))
    return lines


# The children of history_lines, a module of their own: run by python_child as a script.
HISTORY_CHILD = (pathlib.Path(__file__).resolve().parent / "history_child.py").read_text()

# The bytes the document caches may hold (documents, and the two kinds of checkpoints), beside the
# two last passes of reads they keep: the bound of the RSS line of the large documents.
HISTORY_CACHE_BOUND = (32 + 64 + 64) << 20

# What the first read of a file's head may spend beyond a second read: loading the few documents
# of the head once from the file, however long the history behind them.
REOPEN_LOAD = 2e-3


def history_lines(tiny):
    """Long histories and large documents, each step followed by a read; each target is the peer
    column (a ratio of at least 1: met). After each of 100 undos over 50 documents of 200 short
    strings (and 1 000 of 5), their counts edited in turn 50 000 times: the first read of every
    document through the new state against 1.5 × a second read of the same state (its own
    cache), and the median undo and first read against 1.5 × the same after 12 000 edits.
    CommitDatabase.state() of the commit 50 000 back of 300 000, and its documents read, on a
    file a store has just opened, against 1.5 × the commit 5 000 back of 30 000 (medians of five
    first calls each, the file opened anew for each). One document of 60 MiB (1 KB strings and a
    map) edited by 1 000 small commits then undone, and 20 documents of 5 MiB edited in turn, all
    read after each step: the median step per MiB against 3 × the same for 20 MiB (20 of 1 MiB),
    and the RSS the 20 × 5 MiB steps added against HISTORY_CACHE_BOUND and two passes of reads;
    5 documents of 30 MiB edited in turn by 100 commits then 40 undos, against 3 × one of 20 MiB.
    Where two sizes are compared, medians of three pairs of processes run in turn. An xarray built
    by 5 000 inserts each before a random earlier element, then 4 000 undos and 4 000 redos
    (three processes), and 300 000 commits over 10 documents then 50 000 undos and 50 000 redos
    (one): the last 500 steps against 1.5 × the first 500. A file of 200 000 commits opened by a
    store and its documents first read, against 10 × sqlite3 reading every row of its commit
    table.

    An editor's old states: three histories of 300 000 commits, plain (the counts of 10 documents
    edited in turn), an editor's (the same, with 10 undos then 5 redos after every 50 edits, each
    a commit of the history) and a wide one (1 000 documents edited in turn). On a store that has
    just opened the file and read its documents, CommitDatabase.state() of 200 commits of the
    history drawn at random (seeded), each followed by a read of every document of the state, one
    process per history: the median on the editor's and on the wide history against 3 × the
    median on the plain one, the editor's slowest against 20 × its median; and 12 states in turn
    at 6 fixed places of the editor's history (going back and forth between old versions), their
    median against 3 × the plain median. The first read of every document of the editor's history
    after use() (the opening not timed, one fresh process each of three times: a process that has
    opened the file before is no longer an editor opening it) against a second read plus
    REOPEN_LOAD: the second read of 10 small documents takes microseconds, too little for a
    ratio, while loading the head's few documents once from the file is a small cost that does not
    grow with the history. The histories of the files are made once, in memory, and copied into
    files of a temporary folder.

    Shapes users bring: two writers' branches of 20 commits each made on the head of a history of
    24 000 commits, joined by merge_commit in memory (five pairs), and their is_mergeable over a
    local socket, the file served by a child (three pairs, a new connection each), against 2 × the
    same at 3 000. Six writers on one database in memory, drawn from a seed: edits, undos, redos,
    merges of each other's tips, and now and then one going back to a commit at most 200 old and
    going on, or merging one in; the median edit and merge, each read back, over the last 1 000
    steps before 8 000 commits against 1.5 × (edits) and 2 × (merges) the same before 2 000.
    Histories of 2 000 documents whose every third commit disables an edit drawn
    at random from all before it, or enables it again: the median state() of 150 commits drawn at
    random, each followed by the read of one document, at 25 000 and 100 000 commits, against 3 ×
    the same in a history whose every third commit is an undo of the edit just made, and at 100 000
    against 1.5 × at 25 000. The first read of every document after use() of a history of 3 000
    documents and 100 000 commits (three processes) against 2 × a second read plus 0.1 ms a
    document, and against 1.5 × the same at 50 000. An xarray of 5 000 commits, inserts before
    random elements but every 4th a change of another field, then 5 000 undos and 5 000 redos,
    each read (three processes): the last 500 undos and the slowest 500 redos in a row against 1.5
    × the first 500 undos. One document of 40 MiB set in one commit (an import), then 100 small
    commits each setting one entry of its map, with and without a read after each: the slowest
    against 50 ms (three processes each)."""
    import atexit
    import shutil
    import tempfile
    undos = 10 if tiny else 100
    wide = ((5, 20), (20, 5)) if tiny else ((50, 200), (1000, 5))  # documents, strings in each
    edits = (60, 300) if tiny else (12_000, 50_000)
    (near, near_back), (far, far_back), opened = (((300, 50), (3000, 500), 1000) if tiny else
                                                  ((30_000, 5000), (300_000, 50_000), 200_000))
    one_doc, one_steps = ((1, 3), 30) if tiny else ((20 << 10, 60 << 10), 1000)  # KiB; commits, then as many undos
    many_docs, many_kib, many_edits, many_undos = (4, (1, 2), 20, 10) if tiny else (20, (1 << 10, 5 << 10), 200, 60)
    inserted = ("before16", 1, 250, 200, 200, 25) if tiny else ("before16", 1, 5000, 4000, 4000, 500)
    long_run = ("count", 10, 300, 100, 100, 10) if tiny else ("count", 10, 300_000, 50_000, 50_000, 500)
    length, drawn = (3000, 20) if tiny else (300_000, 200)  # commits of the editor's histories; states drawn
    # Name, documents; after every so many edits, undos then redos.
    editors = (("plain", 10, 0, 0, 0), ("editor", 10, 50, 10, 5), ("wide", 1000, 0, 0, 0))
    five = ((1, 2), (5, 3)) if tiny else ((1, 20 << 10), (5, 30 << 10))  # documents, KiB each
    five_steps = (20, 10) if tiny else (100, 40)  # commits, then undos
    merge_counts, merge_samples = ((200, 1600), 2) if tiny else ((3000, 24_000), 5)  # commits; pairs of branches
    # Documents; lengths; states drawn in each. A decision every third commit.
    decided_documents, decided_lengths, decided_drawn = (20, (600, 1200), 20) if tiny else (2000, (25_000, 100_000),
                                                                                           150)
    reopened_documents, reopened_counts = (30, (500, 1000)) if tiny else (3000, (50_000, 100_000))
    fielded = ("field16", 1, 250, 250, 250, 25) if tiny else ("field16", 1, 5000, 5000, 5000, 500)
    imported_kib, imported_edits = (256, 40) if tiny else (40 << 10, 100)
    writer_counts, writer_window = ((200, 800), 100) if tiny else ((2000, 8000), 1000)  # commits; steps timed
    once = once_each()

    def child(*arguments):
        return python_child(HISTORY_CHILD, *arguments)

    def folder():
        """The files of the history, made once for the lines of old states and of opening."""
        def build():
            path = tempfile.mkdtemp(prefix="oktra-bench-history-")
            atexit.register(shutil.rmtree, path, True)
            child("build", path, 10, f"{near},{opened},{far}")
            return path
        return once("files", build)

    def edited():
        """The files of the editor's histories, made once for the lines of their old states and of
        reopening."""
        def build():
            path = tempfile.mkdtemp(prefix="oktra-bench-editor-")
            atexit.register(shutil.rmtree, path, True)
            for name, documents, every, undone, redone in editors:
                child("edited", path, name, documents, length, every, undone, redone)
            return path
        return once("edited", build)

    def size(kib):
        return f"{kib >> 10} MiB" if kib >= 1 << 10 else f"{kib} KiB"

    def pairs(key, small, large):
        """The figures of min(reps, 3) pairs of children, the smaller and the larger run in turn
        (one at a time: the load of the shared machine drifts alike for both): f(reps, side, name)
        is the median of `name` over the runs of `side` (0 the smaller, 1 the larger)."""
        def figure(reps, side, name):
            runs = once(key, lambda: [(child(*small), child(*large)) for _ in range(min(reps, 3))])
            return statistics.median(run[side][name] for run in runs)
        return figure

    lines = []
    for documents, strings in wide:
        at = pairs(("docs", documents), *(("docs", documents, strings, count, undos) for count in edits))
        label = f"history {documents} docs × {strings} str, {edits[1]} edits"
        lines.append(Line("commit", f"{label}: 1st read", "1.5 × 2nd read", None, None,
                          timed=lambda reps, at=at: (at(reps, 1, "first"), 1.5 * at(reps, 1, "second"))))
        lines.append(Line("commit", f"{label}: undo+read", f"1.5 × at {edits[0]} edits", None, None,
                          timed=lambda reps, at=at: (at(reps, 1, "step"), 1.5 * at(reps, 0, "step"))))

    def old_states(reps):
        """Medians of min(reps, 5) first calls on each history, in turn in one child."""
        times = once("old", lambda: child("old", folder(), min(reps, 5), 7, f"{far}:{far_back}",
                                          f"{near}:{near_back}"))
        return (statistics.median(times[f"{far}:{far_back}"]), 1.5 * statistics.median(times[f"{near}:{near_back}"]))

    lines.append(Line("commit", f"history state() {far_back} back of {far}, read",
                      f"1.5 × {near_back} back of {near}", None, None, timed=old_states))

    def drawn_states(name):
        """The times of the states drawn at random (seeded) in the history `name`, one child each."""
        return once(("states", name), lambda: child("states", edited(), name, drawn, 17))

    def against_plain(times):
        return lambda reps: (statistics.median(times()), 3 * statistics.median(drawn_states("plain")))

    label = f"history old state, editor {length}"
    lines.append(Line("commit", f"{label}: median", "3 × plain's median", None, None,
                      timed=against_plain(lambda: drawn_states("editor"))))
    lines.append(Line("commit", f"history old state, {editors[2][1]} docs {length}: median", "3 × plain's median",
                      None, None, timed=against_plain(lambda: drawn_states("wide"))))
    lines.append(Line("commit", f"{label}: slowest", "20 × its median", None, None,
                      timed=lambda reps: (max(drawn_states("editor")), 20 * statistics.median(drawn_states("editor")))))

    def rotated():
        return once("rotation", lambda: child("rotation", edited(), "editor", 12, 6))

    lines.append(Line("commit", "history old state, editor: 12 at 6 places", "3 × plain's median", None, None,
                      timed=against_plain(rotated)))

    def steps(sides, commits, undone):
        """The figures of the `large` children of `sides` ((documents, KiB each), the smaller first)."""
        return pairs(("large",) + sides, *(("large", documents, kib, commits, undone) for documents, kib in sides))

    def per_mib(sides, figure, name):
        mib = [documents * kib / 1024 for documents, kib in sides]
        return lambda reps: (figure(reps, 1, name) / mib[1], 3 * figure(reps, 0, name) / mib[0])

    one_sides = tuple((1, kib) for kib in one_doc)
    many_sides = tuple((many_docs, kib) for kib in many_kib)
    one = steps(one_sides, one_steps, one_steps)
    many = steps(many_sides, many_edits, many_undos)
    fives = steps(five, *five_steps)
    for name in ("commit", "undo"):
        lines.append(Line("commit", f"history 1 doc of {size(one_doc[1])}: {name}+read per MiB",
                          f"3 × 1 doc of {size(one_doc[0])}", None, None, timed=per_mib(one_sides, one, name)))
    for name in ("commit", "undo"):
        lines.append(Line("commit", f"history {many_docs} docs × {size(many_kib[1])}: {name}+read per MiB",
                          f"3 × {many_docs} × {size(many_kib[0])}", None, None,
                          timed=per_mib(many_sides, many, name)))
    for name in ("commit", "undo"):
        lines.append(Line("commit", f"history {five[1][0]} docs × {size(five[1][1])}: {name}+read per MiB",
                          f"3 × 1 doc of {size(five[0][1])}", None, None, timed=per_mib(five, fives, name)))
    pass_bytes = many_docs * many_kib[1] << 10
    lines.append(Line("commit", f"history {many_docs} docs × {size(many_kib[1])}: RSS added by steps",
                      f"{HISTORY_CACHE_BOUND >> 20} MiB + 2 × {size(pass_bytes >> 10)} read", None, None,
                      unit="B", timed=lambda reps: (many(reps, 1, "rss"), HISTORY_CACHE_BOUND + 2 * pass_bytes)))

    def walked(arguments, most):
        """f(reps, name, figure): the median `figure` of the `name` steps over min(reps, most) children."""
        def figure(reps, name, which):
            runs = once(arguments, lambda: [python_child(COMMIT_STEPS_CHILD, *arguments, "read")
                                            for _ in range(min(reps, most))])
            return statistics.median(run[name][which] for run in runs)
        return figure

    # The 300 000 commits once: a child takes 20 s.
    for arguments, label, most in ((inserted, f"xarray {inserted[2]} inserts", 3),
                                   (long_run, f"{long_run[2]} commits", 1)):
        figure, window = walked(arguments, most), arguments[5]
        for name, count in (("undo", arguments[3]), ("redo", arguments[4])):
            # The inserts' last redos against their first undos: both meet the xarray at its longest.
            base = "undo" if arguments is inserted else name
            lines.append(Line("commit", f"history {label}: last {window}/{count} {name}s",
                              f"1.5 × first {window} {base}s", None, None,
                              timed=lambda reps, figure=figure, name=name, base=base: (
                                  figure(reps, name, "last"), 1.5 * figure(reps, base, "first"))))
    # With field changes among the inserts, the redos cost most halfway (the last ones are no
    # longer the slowest): their slowest block, against the first undos as above.
    figure, window = walked(fielded, 3), fielded[5]
    for name, count, which, text in (("undo", fielded[3], "last", "last"), ("redo", fielded[4], "block", "slowest")):
        lines.append(Line("commit", f"history xarray+field {fielded[2]}: {text} {window}/{count} {name}s",
                          f"1.5 × first {window} undos", None, None,
                          timed=lambda reps, name=name, which=which: (
                              figure(reps, name, which), 1.5 * figure(reps, "undo", "first"))))

    def opening(reps):
        figures = once("open", lambda: child("open", folder(), opened, min(reps, 3)))
        return statistics.median(figures["ours"]), 10 * statistics.median(figures["peer"])

    lines.append(Line("commit", f"history use() {opened} commits + 1st read", "10 × sqlite3 SELECT * rows", None,
                      None, timed=opening))

    def reopened(reps):
        """The first and second reads after use() of the editor's history, one process each time:
        a process that has opened a file before is not an editor opening it."""
        runs = once("reread", lambda: [child("reread", edited(), "editor", 1) for _ in range(min(reps, 3))])
        first, second = (statistics.median(run[name][0] for run in runs) for name in ("first", "second"))
        return first, second + REOPEN_LOAD

    lines.append(Line("commit", f"history editor {length}: 1st read after use()",
                      f"2nd read + {REOPEN_LOAD * 1e3:g} ms", None, None, timed=reopened))

    def merged():
        """The files of the merges and the times of merge_commit in memory, by count: made once."""
        def build():
            path = tempfile.mkdtemp(prefix="oktra-bench-merge-", dir="/tmp")  # a short path: sockets go there
            atexit.register(shutil.rmtree, path, True)
            return path, child("merges", path, ",".join(map(str, merge_counts)), 20, merge_samples)
        return once("merges", build)

    def served_mergeable(reps):
        """is_mergeable of the pairs of each file served by a child over a local socket, by count:
        min(reps, 3) pairs, each on a new connection (the client keeps what it has read), the files
        in turn."""
        path, _ = merged()
        servers, tips, times = [], {}, {count: [] for count in merge_counts}
        for count in merge_counts:
            servers.append(serving(SERVER_CHILD, os.path.join(path, f"merge{count}.okc"),
                                   os.path.join(path, f"s{count}")))
            with open(os.path.join(path, f"merge{count}.json")) as file:
                tips[count] = json.load(file)
        for sample in range(min(reps, 3, merge_samples)):
            for count in merge_counts[::-1] if sample % 2 else merge_counts:
                cdb = pyoktra.CommitDatabase.connect_local(os.path.join(path, f"s{count}"))
                pair = [pyoktra.ValueCommitId(tip) for tip in tips[count][sample]]
                start = time.perf_counter()
                mergeable = cdb.is_mergeable(*pair)
                times[count].append(time.perf_counter() - start)
                assert mergeable
                cdb.close()
        stop_serving(*servers)
        return times

    def against_fewer(times):
        """The median at the most commits against 2 × the median at the fewest."""
        return statistics.median(times[-1]), 2 * statistics.median(times[0])

    label = f"2×20 at {merge_counts[1]} commits"
    lines.append(Line("commit", f"history merge_commit {label}", f"2 × at {merge_counts[0]}", None, None,
                      timed=lambda reps: against_fewer([merged()[1][str(count)] for count in merge_counts])))
    lines.append(Line("commit", f"history is_mergeable {label}, served", f"2 × at {merge_counts[0]}", None, None,
                      timed=lambda reps: against_fewer(list(once("served", lambda: served_mergeable(reps)).values()))))

    def writers():
        """The median edit and merge of six writers on one database, by count: made once."""
        return once("writers", lambda: child("writers", ",".join(map(str, writer_counts)), writer_window, 13))

    for kind, ratio in (("edit", 1.5), ("merge", 2)):
        lines.append(Line("commit", f"history 6 writers, going back: {kind}+read at {writer_counts[1]}",
                          f"{ratio:g} × at {writer_counts[0]}", None, None,
                          timed=lambda reps, kind=kind, ratio=ratio: (
                              writers()[str(writer_counts[1])][kind], ratio * writers()[str(writer_counts[0])][kind])))

    def decided_states(reach, count):
        """The times of the states drawn at random (seeded) in the history of decisions of `reach`
        and `count` commits, one child each; the histories made once."""
        def build():
            path = tempfile.mkdtemp(prefix="oktra-bench-decided-")
            atexit.register(shutil.rmtree, path, True)
            for made in ("old", "recent"):
                child("decided", path, made, decided_documents, ",".join(map(str, decided_lengths)), 3, made, 23)
            return path
        return once(("decided", reach, count),
                    lambda: child("states", once("decided", build), f"{reach}{count}", decided_drawn, 17, "one"))

    for count in decided_lengths:
        lines.append(Line("commit", f"history old state, decisions {count}: median", "3 × undos of recent edits",
                          None, None, timed=lambda reps, count=count: (
                              statistics.median(decided_states("old", count)),
                              3 * statistics.median(decided_states("recent", count)))))
    lines.append(Line("commit", f"history old state, decisions {decided_lengths[1]}: median",
                      f"1.5 × at {decided_lengths[0]}", None, None, timed=lambda reps: (
                          statistics.median(decided_states("old", decided_lengths[1])),
                          1.5 * statistics.median(decided_states("old", decided_lengths[0])))))

    def reread_many(reps, count):
        """The median first and second reads after use() of the history of many documents and
        `count` commits, one process each of min(reps, 3) times; the histories made once."""
        def build():
            path = tempfile.mkdtemp(prefix="oktra-bench-many-")
            atexit.register(shutil.rmtree, path, True)
            child("build", path, reopened_documents, ",".join(map(str, reopened_counts)))
            return path
        runs = once(("many", count), lambda: [child("reread", once("many", build), f"history{count}", 1)
                                              for _ in range(min(reps, 3))])
        return [statistics.median(run[name][0] for run in runs) for name in ("first", "second")]

    label = f"history {reopened_documents} docs"
    lines.append(Line("commit", f"{label} {reopened_counts[1]}: 1st read after use()",
                      "2 × 2nd read + 0.1 ms a doc", None, None, timed=lambda reps: (
                          reread_many(reps, reopened_counts[1])[0],
                          2 * reread_many(reps, reopened_counts[1])[1] + 1e-4 * reopened_documents)))
    lines.append(Line("commit", f"{label}: 1st read after use() at {reopened_counts[1]}",
                      f"1.5 × at {reopened_counts[0]}", None, None, timed=lambda reps: (
                          reread_many(reps, reopened_counts[1])[0], 1.5 * reread_many(reps, reopened_counts[0])[0])))

    def slowest_edit(reading):
        def timed(reps):
            runs = once(("imported", reading), lambda: [child("imported", imported_kib, imported_edits, reading)
                                                         for _ in range(min(reps, 3))])
            return statistics.median(run["slowest"] for run in runs), 0.05
        return timed

    label = f"history {size(imported_kib)} doc set, map edits"
    lines.append(Line("commit", f"{label}: slowest", "50 ms", None, None, timed=slowest_edit("-")))
    lines.append(Line("commit", f"{label}+read: slowest", "50 ms", None, None, timed=slowest_edit("read")))
    return lines


def commit_sync_lines(tiny):
    """A commit file of 10^4 commits naming 10^3 blobs of mixed sizes (64 B to 256 KiB, even in
    log size, 30 MiB in all) copied whole into a new file: the synchronizer (fetch; blobs under
    64 KiB in packs, larger ones in pieces of 64 KiB) against sqlite3 copying the rows of the
    same tables (INSERT ... SELECT between attached files, one transaction). The synchronizer
    opens no transaction of its own: each commit, pack and blob step of a plain sync is a
    transaction of its own, a wait on the disk each; the first line runs it inside one
    transaction of the target begun by the caller, the second runs it plainly on a tenth of the
    history. Each run makes its target file anew. The commits are rows written by sqlite3, each
    naming one blob, their ids computed here."""
    import atexit
    import random
    import shutil
    import sqlite3
    import tempfile
    from contextlib import closing
    pack = 64 << 10
    folder = tempfile.mkdtemp(prefix="oktra-bench-sync-")
    atexit.register(shutil.rmtree, folder, True)
    rng = random.Random(13)
    # One Document_Set (opcode 0) of a blob_id document (type 12) per commit, keyed by uuids no
    # definitions need to know; a commit's id is the SHA-1 of its six fields in this form.
    attachment, concept = pyoktra.ValueUUId.create(), pyoktra.ValueUUId.create()

    def naming(blob_id):
        e = pyoktra.Codec.STREAM_BINARY.create_encoder()
        e.write_uint64(1)
        e.write_uint8(0)
        for uuid in (attachment, pyoktra.ValueUUId.create(), concept):
            e.write_uuid(uuid)
        e.write_uint8(12)
        e.write_blob_id(blob_id)
        return bytes(e.end_encoding())

    def line(name, commits, blobs, in_transaction):
        source_path, target_path, peer_path = (os.path.join(folder, f"{name}-{role}.okc")
                                               for role in ("source", "ours", "peer"))
        cdb = pyoktra.CommitDatabase.create(source_path)
        cdb.commit_databasing().begin_transaction()
        blob_ids = [cdb.create_blob(pyoktra.BlobLayout(),
                                    pyoktra.ValueBlob(rng.randbytes(int(64 * 4096 ** rng.random()))))
                    for _ in range(blobs)]
        cdb.commit_databasing().commit()
        cdb.close()
        invalid = "0" * 40
        rows = []
        for i in range(commits):
            # Mostly a line, now and then a branch from a recent commit.
            parent = rows[-1 - (rng.randrange(5) if i % 50 == 0 else 0)][0] if rows else invalid
            label = f"c{i}".encode()
            data = naming(blob_ids[i % blobs])
            form = (bytes.fromhex(parent) + struct.pack("<dQ", 1.0, len(label)) + label + bytes([0]) +
                    bytes.fromhex(invalid) + struct.pack("<Q", len(data)) + data)
            rows.append((hashlib.sha1(form).hexdigest(), parent, 1.0, label.decode(), 0, invalid, data))
        with closing(sqlite3.connect(source_path)) as connection, connection:
            connection.executemany("INSERT INTO ox_commit (commit_id, parent_id, timestamp, label, type, target_id, "
                                   "data) VALUES (?,?,?,?,?,?,?)", rows)
            schema = connection.execute("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT "
                                        "LIKE 'sqlite_%' ORDER BY type DESC").fetchall()
        tables = [table for table, sql in schema if sql.startswith("CREATE TABLE")]
        source = pyoktra.CommitDatabaseSQLite.open(source_path).commit_databasing()

        def sync():
            target = pyoktra.CommitDatabaseSQLite.create(target_path)
            if in_transaction:
                target.begin_transaction()
            info = pyoktra.CommitSynchronizer(source, target.commit_databasing(), "Fetch", pack).sync()
            if in_transaction:
                target.commit()
            return target, info

        def ours():
            sync()[0].close()
            os.remove(target_path)

        def peer():
            with closing(sqlite3.connect(peer_path, isolation_level=None)) as connection:
                connection.execute("ATTACH DATABASE ? AS source", (source_path,))
                connection.execute("BEGIN")
                for _, sql in schema:
                    connection.execute(sql)
                for table in tables:
                    connection.execute(f"INSERT INTO main.{table} SELECT * FROM source.{table}")
                connection.execute("COMMIT")
            os.remove(peer_path)

        def setup():
            """Once: the synchronizer's copy holds every commit and blob of the source."""
            target, info = sync()
            copied = target.commit_databasing()
            assert (info.fetch().commits(), info.fetch().blobs()) == (commits, blobs)
            assert copied.commit_ids() == source.commit_ids() and copied.blob_ids() == source.blob_ids()
            target.close()
            os.remove(target_path)

        how = "one tx" if in_transaction else "autocommit"
        return Line("commit", f"sync {commits} commits+{blobs} blobs, {how}", "sqlite3 INSERT..SELECT", ours, peer,
                    setup)

    return [line("tx", *((100, 10) if tiny else (10_000, 1000)), True),
            line("plain", *((20, 2) if tiny else (1000, 100)), False)]


def commit_graph_lines(tiny):
    """The drawing of a history: CommitNode.build (every header read from the file, linked by
    parent) and the grid layout of the tree, on 10^5 commits against 10^4 (the peer). A mostly
    linear history with a side commit every 100; a ratio near 0.1 means the cost is linear."""
    import atexit
    import hashlib
    import shutil
    import sqlite3
    import struct
    import tempfile

    large, small = (1000, 100) if tiny else (100_000, 10_000)
    folder = tempfile.mkdtemp(prefix="oktra-bench-graph-")
    atexit.register(shutil.rmtree, folder, True)

    def row(parent, i):
        label = f"g{i}".encode()
        form = (bytes.fromhex(parent) + struct.pack("<dQ", 1.0 + i, len(label)) + label + b"\x00" + bytes(20) +
                struct.pack("<Q", 0))
        return (hashlib.sha1(form).hexdigest(), parent, 1.0 + i, label.decode(), 0, "0" * 40, b"")

    def database(count):
        rows, parent = [], "0" * 40
        for i in range(count):
            rows.append(row(parent, i) if i % 100 != 99 else row(rows[-2][0] if len(rows) > 1 else parent, i))
            if i % 100 != 99:
                parent = rows[-1][0]
        path = os.path.join(folder, f"graph{count}.db")
        pyoktra.CommitDatabaseSQLite.create(path).close()
        connection = sqlite3.connect(path)
        with connection:
            connection.executemany("INSERT INTO ox_commit (commit_id, parent_id, timestamp, label, type, target_id, "
                                   "data) VALUES (?,?,?,?,?,?,?)", rows)
        connection.close()
        return pyoktra.CommitDatabase.open(path)

    def layout(cdb):
        start = time.perf_counter()
        root = pyoktra.CommitNode.build(cdb)
        pyoktra.CommitNodeGridBuilder.build(root)
        return time.perf_counter() - start

    def timed(reps):
        # A new facade each time: its header cache would answer the second build.
        ours = [layout(pyoktra.CommitDatabase.open(os.path.join(folder, f"graph{large}.db"))) for _ in range(reps)]
        peer = [layout(pyoktra.CommitDatabase.open(os.path.join(folder, f"graph{small}.db"))) for _ in range(reps)]
        return statistics.median(ours), statistics.median(peer)

    database(large).close()
    database(small).close()
    return [Line("graph", f"CommitNode.build + grid of {large} commits", f"of {small} commits", None, None,
                 timed=timed)]


def commit_file_lines(tiny):
    """Commit rows: 10^5 commit data stored in one transaction against sqlite3 executemany of rows
    of the same sizes, and the graph queries of a 10^5-commit history against a 10^3 one (a
    ratio near 1: their cost does not grow with the history)."""
    import hashlib
    import sqlite3
    import struct
    import tempfile
    import atexit
    import shutil

    def chain(count, size):
        rows, parent = [], "0" * 40
        for i in range(count):
            label, data = f"c{i}".encode(), os.urandom(size)
            form = (bytes.fromhex(parent) + struct.pack("<dQ", 1.0 + i / 1000, len(label)) + label + b"\x00" +
                    bytes(20) + struct.pack("<Q", len(data)) + data)
            commit_id = hashlib.sha1(form).hexdigest()
            rows.append((commit_id, parent, 1.0 + i / 1000, label.decode(), 0, "0" * 40, data))
            parent = commit_id
        return rows

    folder = tempfile.mkdtemp(prefix="oktra-bench-")
    atexit.register(shutil.rmtree, folder, True)

    def file_of(name, rows):
        path = os.path.join(folder, name)
        pyoktra.CommitDatabaseSQLite.create(path).close()
        connection = sqlite3.connect(path)
        with connection:
            connection.executemany("INSERT INTO ox_commit (commit_id, parent_id, timestamp, label, type, target_id, "
                                   "data) VALUES (?,?,?,?,?,?,?)", rows)
        connection.close()
        return pyoktra.CommitDatabaseSQLite.open(path).commit_databasing()

    count = 1000 if tiny else 100_000
    rows = chain(count, 64)
    source = file_of("source.db", rows)
    datas = source.commit_datas()

    def ours_insert():
        target = pyoktra.CommitDatabaseSQLite.create_in_memory().commit_databasing()
        target.begin_transaction()
        for data in datas:
            target.create_commit_data(data)
        target.commit()

    def peer_insert():
        connection = sqlite3.connect(":memory:")
        connection.execute("CREATE TABLE ox_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, "
                           "label TEXT, type INTEGER, target_id TEXT, data BLOB) STRICT")
        with connection:
            connection.executemany("INSERT OR IGNORE INTO ox_commit (commit_id, parent_id, timestamp, label, type, "
                                   "target_id, data) VALUES (?,?,?,?,?,?,?)", rows)
        connection.close()

    # The same rows into the table with the indexes a commit file keeps for its graph queries:
    # what of the gap above is the indexes' upkeep in the library.
    connection = sqlite3.connect(os.path.join(folder, "source.db"))
    indexed_schema = [sql for (sql,) in connection.execute(
        "SELECT sql FROM sqlite_master WHERE tbl_name='ox_commit' AND sql IS NOT NULL ORDER BY type DESC")]
    connection.close()

    def peer_insert_indexed():
        connection = sqlite3.connect(":memory:")
        for sql in indexed_schema:
            connection.execute(sql)
        with connection:
            connection.executemany("INSERT OR IGNORE INTO ox_commit (commit_id, parent_id, timestamp, label, type, "
                                   "target_id, data) VALUES (?,?,?,?,?,?,?)", rows)
        connection.close()

    small = file_of("small.db", chain(100 if tiny else 1000, 16))
    middle_small = small.commit_ids()
    middle_large = source.commit_ids()
    some_small = sorted(middle_small)[len(middle_small) // 2]
    some_large = sorted(middle_large)[len(middle_large) // 2]
    label = f"{count} commits"
    return [
        Line("commit", f"create_commit_data {label}, one tx", "sqlite3 executemany", ours_insert, peer_insert),
        Line("commit", f"create_commit_data {label}, one tx", "sqlite3, same indexes", ours_insert,
             peer_insert_indexed),
        Line("commit", f"head_commit_ids of {label}", "the same of 10^3 commits", source.head_commit_ids,
             small.head_commit_ids),
        Line("commit", f"children_commit_ids in {label}", "the same in 10^3 commits",
             lambda: source.children_commit_ids(some_large), lambda: small.children_commit_ids(some_small)),
    ]


# A commit-database server in a child process: serves the file argv[1] on the local socket
# argv[2], prints "ready", and steps until its standard input closes.
SERVER_CHILD = r"""
import sys, threading, pyoktra
cancelation = pyoktra.Cancelation()
server = pyoktra.CommitDatabaseServer(sys.argv[1], pyoktra.Socket.create_passive_local(sys.argv[2]),
                                      pyoktra.LoggerNull().logging(), cancelation)
server.start()
stop = threading.Event()
threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
print("ready", flush=True)
while not stop.is_set():
    server.step(1)
cancelation.cancel()
server.finish()
"""

# The peer of a ping: a child that sends back every message of the same framing (an 8-byte
# big-endian length, then the body) on the local socket argv[1].
ECHO_CHILD = r"""
import socket, struct, sys
listening = socket.socket(socket.AF_UNIX)
listening.bind(sys.argv[1])
listening.listen(1)
print("ready", flush=True)
connection, _ = listening.accept()
def exactly(size):
    data = bytearray()
    while len(data) < size:
        piece = connection.recv(size - len(data))
        if not piece:
            sys.exit(0)
        data += piece
    return bytes(data)
while True:
    header = exactly(8)
    connection.sendall(header + exactly(struct.unpack(">Q", header)[0]))
"""


def serving(code, *arguments):
    """A child process running the Python `code` with `arguments`, once it has printed "ready". It
    ends when its standard input is closed (`stop_serving`), at the latest when the suite ends."""
    import atexit
    process = subprocess.Popen([sys.executable, "-c", code, *map(str, arguments)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True,
                               env=dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path)))
    atexit.register(stop_serving, process)
    assert process.stdout.readline().strip() == "ready"
    return process


def stop_serving(*processes):
    """Ends children of `serving` (those ended already: nothing). Each notices within the second
    of its step: told all at once, they end together."""
    for process in processes:
        process.stdin.close()
    for process in processes:
        process.wait(30)


def commit_server_lines(tiny):
    """A commit file served by a child process over a local socket, against the same file through
    the local driver: ping against a Python echo child of the same framed message (the call
    packet of a ping, 34 bytes each way), commit_exists one call at a time (median and 99th
    percentile of single calls, half of the ids present), and a 64 MiB blob created and read
    whole. The server logs into a LoggerNull, as a quiet server would."""
    import atexit
    import random
    import shutil
    import socket
    import tempfile
    import uuid
    folder = tempfile.mkdtemp(prefix="oktra-bench-srv-", dir="/tmp")
    atexit.register(shutil.rmtree, folder, True)
    path, served, echoed = (os.path.join(folder, name) for name in ("served.okc", "s", "e"))
    import sqlite3
    from contextlib import closing
    pyoktra.CommitDatabaseSQLite.create(path).close()
    rng = random.Random(7)
    ids = [rng.randbytes(20).hex() for _ in range(100 if tiny else 10_000)]
    with closing(sqlite3.connect(path)) as connection, connection:
        connection.executemany("INSERT INTO ox_commit (commit_id, parent_id, timestamp, label, type, target_id, data) "
                               "VALUES (?, ?, 1.0, 'c', 0, ?, x'')", [(i, "0" * 40, "0" * 40) for i in ids])

    serving(SERVER_CHILD, path, served)
    serving(ECHO_CHILD, echoed)
    remote = pyoktra.CommitDatabaseRemote.connect_local(served)
    over_socket = pyoktra.CommitDatabase(remote.commit_databasing())
    local = pyoktra.CommitDatabase.open(path)
    echo = socket.socket(socket.AF_UNIX)
    echo.connect(echoed)
    body = bytes([13]) + uuid.UUID("4699f1b4-1efb-4163-a5fb-3b8bd69aafcc").bytes + bytes([15]) + bytes(8)
    message = struct.pack(">Q", len(body)) + body
    answer = bytearray(len(message))

    def echo_round_trip():
        echo.sendall(message)
        view, got = memoryview(answer), 0
        while got < len(answer):
            got += echo.recv_into(view[got:])

    queried = [pyoktra.ValueCommitId(i if n % 2 else rng.randbytes(20).hex()) for n, i in enumerate(ids)]
    latencies = {}

    def single_calls(reps):
        """Per-call times of commit_exists, remote and local, once for both lines."""
        if not latencies:
            for name, cdb in (("remote", over_socket), ("local", local)):
                times = []
                for _ in range(max(1, reps // 3)):
                    for commit_id in queried:
                        start = time.perf_counter()
                        cdb.commit_exists(commit_id)
                        times.append(time.perf_counter() - start)
                times.sort()
                latencies[name] = (statistics.median(times), times[min(len(times) - 1, int(len(times) * 0.99))])
        return latencies

    size = (1 << 20) if tiny else (64 << 20)
    made = {}

    def blob_times(reps):
        """create_blob then read_blob of `size` new bytes on each side, `reps` times (at most 3:
        every blob stays in the files); the median seconds of each."""
        if not made:
            times = {"create remote": [], "create local": [], "read remote": [], "read local": []}
            for rep in range(min(reps, 3)):
                for name, cdb in (("remote", over_socket), ("local", local)):
                    data = bytearray(size)
                    data[:16] = f"{name}{rep:08}".encode()[:16].ljust(16, b".")
                    blob = pyoktra.ValueBlob(bytes(data))
                    start = time.perf_counter()
                    blob_id = cdb.create_blob(pyoktra.BlobLayout(), blob)
                    times["create " + name].append(time.perf_counter() - start)
                    start = time.perf_counter()
                    read = cdb.read_blob(blob_id, size, 0)
                    times["read " + name].append(time.perf_counter() - start)
                    assert bytes(read)[:16] == bytes(data[:16]) and len(read) == size
            made.update({name: statistics.median(values) for name, values in times.items()})
        return made

    label = f"{len(ids)} commits"
    mib = f"{size >> 20} MiB"
    return [
        Line("server", "ping over a local socket", "Python socket echo", remote.ping, echo_round_trip),
        Line("server", f"commit_exists over a local socket, median ({label})", "local driver, median", None, None,
             timed=lambda reps: (single_calls(reps)["remote"][0], single_calls(reps)["local"][0])),
        Line("server", f"commit_exists over a local socket, p99 ({label})", "local driver, p99", None, None,
             timed=lambda reps: (single_calls(reps)["remote"][1], single_calls(reps)["local"][1])),
        Line("server", f"create_blob {mib} over a local socket", "local driver", None, None,
             timed=lambda reps: (blob_times(reps)["create remote"], blob_times(reps)["create local"])),
        Line("server", f"read_blob {mib} over a local socket", "local driver", None, None,
             timed=lambda reps: (blob_times(reps)["read remote"], blob_times(reps)["read local"])),
    ]


# ---- C++ micro-benchmarks -------------------------------------------------------------------

def find_cpp_benches(build_dirs):
    found = {}
    for build in build_dirs:
        folder = pathlib.Path(build) / "bench"
        if folder.is_dir():
            for path in sorted(folder.iterdir()):
                if path.is_file() and os.access(path, os.X_OK) and path.name not in found:
                    found[path.name] = path
    return list(found.values())


def run_cpp(path, tiny, reps, only):
    """A bench binary prints `BENCH<tab>group<tab>name<tab>seconds<tab>peer name<tab>peer seconds` lines (a
    peer of "-" has none); any other line is shown as it is."""
    args = [str(path), "--reps", str(reps)] + (["--tiny"] if tiny else [])
    result = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        print(f"{path.name} failed ({result.returncode}): {result.stderr.strip()}")
        return False
    for text in result.stdout.splitlines():
        parts = text.split("\t")
        if parts[0] == "BENCH" and len(parts) == 6:
            _, group, name, ours, peer_name, peer = parts
            if only and only not in name:
                continue
            report(group, name, peer_name, float(ours), None if peer_name == "-" else float(peer))
        elif text.strip():
            print(text)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tiny", action="store_true", help="small inputs, one repetition: checks the suite runs")
    parser.add_argument("--reps", type=int, default=9, help="interleaved repetitions (median taken)")
    parser.add_argument("--budget", type=float, default=0.05, help="seconds per sample")
    parser.add_argument("--only", default="", help="run the lines whose name holds this text")
    parser.add_argument("--build", action="append", default=[],
                        help="build folder holding bench/ executables (default: build/*)")
    parser.add_argument("--held", nargs=3, metavar=("WAY", "COUNT", "PATH"), help=argparse.SUPPRESS)
    options = parser.parse_args()
    if options.held:
        way, count, path = options.held
        held_child(way, int(count), path)
        return 0
    reps, budget = (1, 0.0) if options.tiny else (options.reps, options.budget)

    print(f"{'group':<10} {'work':<44} {'pyoktra':>10} {'peer':<22} {'peer':>10} {'ratio':>7} {'time':>8}")
    print("ratio: peer time / pyoktra time (throughput ratio, below 1 is slower); time: pyoktra time / peer time")
    ok = True
    for make in (hash_lines, vector_lines, container_lines, opcode_lines, record_lines, typed_lines, held_lines,
                 json_lines, blob_lines, database_lines, commit_file_lines, commit_lines, commit_history_lines,
                 commit_undo_lines, history_lines, commit_sync_lines,
                 commit_graph_lines, commit_server_lines):
        for line in make(options.tiny):
            if options.only and options.only not in line.name:
                continue
            try:
                ours, peer = measure(line, reps, budget)
            except Exception as error:  # a line pyoktra cannot do yet is shown, not fatal
                print(f"{line.group:<10} {line.name:<44} failed: {str(error)[:120]}")
                continue
            report(line.group, line.name, line.peer_name, ours, peer, line.unit)
    builds = options.build or sorted(str(p) for p in (ROOT / "build").glob("*") if p.is_dir())
    for path in find_cpp_benches(builds):
        ok = run_cpp(path, options.tiny, reps, options.only) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
