#!/usr/bin/env python3
"""Writes the seed inputs of the stream fuzz targets into corpus/<target>/seed-*.

An input is: one byte L, L operation bytes (op % 30 names the read, op // 30 its argument,
see StreamFuzzing.h), then the bytes to read. The seeds are well-formed streams read by the
matching script, so that mutations start from inputs that reach every read. Inputs that once
failed are kept beside them under other names; this script never touches those.
"""

import pathlib
import struct
import uuid

HERE = pathlib.Path(__file__).resolve().parent

# Operation numbers, as in StreamFuzzing.h.
BOOL, U8, U16, U32, U64, I8, I16, I32, I64, F32, F64, BLOB_ID, COMMIT_ID, UUID, STRING, BLOB = range(16)
ARRAYS = {"B": 16, "H": 17, "I": 18, "Q": 19, "b": 20, "h": 21, "i": 22, "q": 23, "f": 24, "d": 25}
RAW, SET_OFFSET, REWIND, QUERY = 26, 27, 28, 29
TOKENS = {"B": 1, "H": 2, "I": 3, "Q": 4, "b": 5, "h": 6, "i": 7, "q": 8, "f": 9, "d": 10}

# (operation, struct format or kind, value) for every field kind; arrays of 3 elements.
FIELDS = [
    (BOOL, "?", True), (U8, "B", 0xFE), (U16, "H", 0x1234), (U32, "I", 0xDEADBEEF),
    (U64, "Q", 2**64 - 2), (I8, "b", -128), (I16, "h", -2), (I32, "i", -(2**31)),
    (I64, "q", -1), (F32, "f", 1.5), (F64, "d", -0.25),
    (BLOB_ID, "id", bytes(range(20))), (COMMIT_ID, "id", bytes(range(20, 40))),
    (UUID, "id", uuid.UUID("00112233-4455-6677-8899-aabbccddeeff").bytes),
    (STRING, "bytes", b"t\x00x"), (BLOB, "bytes", b"\x00\xff"),
] + [(op, ("array", code), [1, 2, 3]) for code, op in ARRAYS.items()]

SCALAR_TOKEN = {"?": 0, "B": 1, "H": 2, "I": 3, "Q": 4, "b": 5, "h": 6, "i": 7, "q": 8, "f": 9, "d": 10}


def binary_field(kind, value):
    if kind == "id":
        return value
    if kind == "bytes":
        return struct.pack("<Q", len(value)) + value
    if isinstance(kind, tuple):
        return b"".join(struct.pack("<" + kind[1], v) for v in value)
    return struct.pack("<" + kind, value)


def token_field(op, kind, value):
    if isinstance(kind, tuple):
        return bytes([16, TOKENS[kind[1]], 4]) + struct.pack("<Q", len(value)) + binary_field(kind, value)
    return bytes([op]) + binary_field(kind, value)


def script_op(op, kind):
    # An array's argument 1 asks for 3 elements.
    return op + 30 if isinstance(kind, tuple) else op


def input_bytes(script, data):
    assert len(script) < 256
    return bytes([len(script)]) + bytes(script) + data


def seeds(token):
    encode = (lambda op, kind, value: token_field(op, kind, value)) if token else (
        lambda op, kind, value: binary_field(kind, value))
    every = [script_op(op, kind) for op, kind, _ in FIELDS]
    data = b"".join(encode(op, kind, value) for op, kind, value in FIELDS)
    yield "every-field", input_bytes(every, data)
    first = FIELDS[:3] + [FIELDS[14]]
    yield "example", input_bytes([script_op(op, k) for op, k, _ in first],
                                 b"".join(encode(op, k, v) for op, k, v in first))
    # Moves of the offset and raw reads between fields.
    yield "offsets", input_bytes([U16, SET_OFFSET + 30, U8, REWIND, RAW + 30, QUERY, U32] + every[:4], data)
    yield "empty", input_bytes([BOOL, STRING, ARRAYS["d"] + 60], b"")


def write(target, named):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, content in named:
        (folder / f"seed-{name}").write_bytes(content)


# Type and value forms for the reader targets, as field lists: (struct format, value), ("id", 16
# bytes), ("bytes", data) for a string or blob, ("array", format, values).
def u8(v): return ("B", v)
def u64(v): return ("Q", v)
def named(byte): return ("id", bytes([byte]) * 16)   # the fuzz registry's fixed ids

T_INT32, T_FLOAT, T_DOUBLE, T_STRING, T_UINT8, T_VOID = [u8(8)], [u8(10)], [u8(11)], [u8(15)], [u8(2)], [u8(0)]
T_ANY = [u8(25)]
READER_SEEDS = {
    "int32": (T_INT32, [("i", 5)]),
    "void": (T_VOID, []),
    "vec": ([u8(17)] + T_FLOAT + [u64(3)], [("array", "f", [1.0, 2.0, 3.0])]),
    "mat": ([u8(18)] + T_DOUBLE + [u64(2), u64(2)], [("array", "d", [1.0, 0.0, 0.0, 1.0])]),
    "tuple": ([u8(19), u64(2)] + T_UINT8 + T_STRING, [("B", 7), ("bytes", b"seven")]),
    "optional": ([u8(20)] + T_INT32, [("?", True), ("i", 5)]),
    "vector": ([u8(21)] + T_UINT8, [u64(2), ("B", 1), ("B", 2)]),
    "vector-tuples": ([u8(21), u8(19), u64(2)] + T_UINT8 + T_DOUBLE,
                      [u64(2), ("B", 1), ("d", 0.5), ("B", 2), ("d", 1.5)]),
    "set": ([u8(22)] + T_STRING, [u64(2), ("bytes", b"a"), ("bytes", b"b")]),
    "map": ([u8(23)] + T_STRING + T_INT32, [u64(1), ("bytes", b"k"), ("i", -1)]),
    "xarray": ([u8(24)] + T_INT32,
               [u64(2), ("id", bytes(range(1, 17))), ("id", bytes(16)), u64(0), u64(1),
                ("id", bytes(range(1, 17))), ("i", 7)]),
    "any": (T_ANY, [("?", True)] + T_INT32 + [("i", 5)]),
    "any-nested": (T_ANY, [("?", True)] + T_ANY + [("?", False)]),
    "variant": ([u8(26), u64(2)] + T_INT32 + T_STRING, [("B", 1), ("bytes", b"v")]),
    "enum": ([u8(27), named(1)], [("B", 2)]),
    "struct": ([u8(28), named(2)], [("i", 3), ("bytes", b"p"), ("?", True)] + T_STRING + [("bytes", b"x")]),
    "key": ([u8(29), u8(30), named(3)], [("id", bytes(range(16))), named(3)]),
    "club-key": ([u8(29), u8(31), named(4)], [("id", bytes(16)), ("id", bytes(16))]),
}


def encode_fields(fields, token):
    out = b""
    for field in fields:
        kind = field[0]
        if kind == "array":
            body = b"".join(struct.pack("<" + field[1], v) for v in field[2])
            out += (bytes([16, TOKENS[field[1]], 4]) + struct.pack("<Q", len(field[2])) if token else b"") + body
        elif kind == "id":
            out += (bytes([UUID]) if token else b"") + field[1]
        elif kind == "bytes":
            out += (bytes([STRING]) if token else b"") + struct.pack("<Q", len(field[1])) + field[1]
        else:
            out += (bytes([SCALAR_TOKEN[kind]]) if token else b"") + struct.pack("<" + kind, field[1])
    return out


def reader_seeds(values):
    # First byte: the codec (0 "StreamBinary", 1 "StreamTokenBinary", 2 "StreamRaw"), and for
    # values bit 2 asks for packed vectors.
    for name, (type_fields, value_fields) in READER_SEEDS.items():
        for choice, token in ((0, False), (1, True), (2, False)):
            fields = type_fields + (value_fields if values else [])
            yield f"{choice}-{name}", bytes([choice]) + encode_fields(fields, token)
            if values and name.startswith("vector"):
                yield f"{choice}-{name}-packed", bytes([choice | 4]) + encode_fields(fields, token)


# Paths and opcode lists, as field lists of the same kind. A path is a vector<any> of (kind, value)
# pairs; an opcode list is a count, then per opcode its kind, its key's three ids and its body.
T_UINT64, T_UUID, T_STRUCT = [u8(5)], [u8(14)], [u8(28), named(2)]
POINT = [("i", 3), ("bytes", b"p"), ("?", True)] + T_STRING + [("bytes", b"x")]


def any_of(type_fields, value_fields):
    return [("?", True)] + type_fields + value_fields


def pair(kind, type_fields, value_fields):
    return any_of(T_UINT8, [("B", kind)]) + any_of(type_fields, value_fields)


def path_fields(pairs):
    return [u64(2 * len(pairs))] + [field for p in pairs for field in p]


PATH_A = path_fields([pair(4, T_STRING, [("bytes", b"a")])])
PATH_SEEDS = {
    "root": path_fields([]),
    "field": PATH_A,
    "unwrap": path_fields([pair(0, T_VOID, [])]),
    "every-kind": path_fields([
        pair(4, T_STRING, [("bytes", b"items")]), pair(1, T_UINT64, [u64(2)]),
        pair(2, T_STRING, [("bytes", b"k")]), pair(3, T_UUID, [("id", bytes(range(16)))]),
        pair(0, T_VOID, []), pair(5, T_STRUCT, POINT), pair(1, T_UINT64, [u64(0)]),
        pair(6, T_UINT64, [u64(3)]), pair(9, T_STRING, [("bytes", b"later kind")]),
    ]),
}

KEY = [("id", bytes([1]) * 16), ("id", bytes([2]) * 16), ("id", bytes([3]) * 16)]
POSITION = ("id", bytes(range(16, 32)))
T_SET_INT32 = [u8(22)] + T_INT32
T_MAP = [u8(23)] + T_STRING + T_INT32
INT32_SET = [u64(2), ("i", 1), ("i", 2)]
STRING_MAP = [u64(1), ("bytes", b"k"), ("i", 1)]
OPCODES = [
    (0, T_INT32 + [("i", 5)]),
    (0, T_STRUCT + POINT),
    (1, PATH_A + T_STRING + [("bytes", b"v")]),
    (2, PATH_A + T_SET_INT32 + INT32_SET),
    (3, PATH_A + T_SET_INT32 + INT32_SET),
    (4, PATH_A + T_MAP + STRING_MAP),
    (5, PATH_A + [u8(22)] + T_STRING + [u64(1), ("bytes", b"k")]),
    (6, PATH_A + T_MAP + STRING_MAP),
    (7, PATH_A + [("id", bytes(16)), POSITION]),
    (8, PATH_A + [POSITION] + T_INT32 + [("i", 7)]),
    (9, PATH_A + [POSITION]),
]


def opcode_list(opcodes):
    return [u64(len(opcodes))] + [f for kind, body in opcodes for f in [("B", kind)] + KEY + body]


OPCODE_SEEDS = {"empty": opcode_list([]), "every-kind": opcode_list(OPCODES)}
OPCODE_SEEDS.update({f"kind-{kind}-{i}": opcode_list([(kind, body)]) for i, (kind, body) in enumerate(OPCODES)})


def form_seeds(forms):
    # First byte: the codec, as for the readers.
    for name, fields in forms.items():
        for choice, token in ((0, False), (1, True), (2, False)):
            yield f"{choice}-{name}", bytes([choice]) + encode_fields(fields, token)


# Blob packs as the builder lays them out: header "BLPK", 64-byte entries, regions at multiples
# of 8 (see Oktra_BlobPackFormat.h). Regions are (name, data type, components, count).
DATA_TYPE_SIZES = [1, 2, 4, 8, 1, 2, 4, 8, 2, 4, 8]


def blob_pack(regions, name_bytes=None):
    entries, offset = [], 16 + 64 * len(regions)
    for name, data_type, components, count in regions:
        byte_count = count * components * DATA_TYPE_SIZES[data_type]
        field = (name_bytes or name.encode()).ljust(32, b"\0")[:32]
        entries.append((field, data_type, components, count, offset, byte_count))
        offset = (offset + byte_count + 7) & ~7
    out = bytearray(offset)
    out[0:16] = b"BLPK" + bytes(4) + struct.pack("<Q", len(regions))
    for i, (field, data_type, components, count, at, byte_count) in enumerate(entries):
        out[16 + 64 * i : 16 + 64 * (i + 1)] = field + struct.pack("<iB3xQQQ", data_type, components, count, at, byte_count)
        out[at : at + byte_count] = bytes((at + j) & 0xFF for j in range(byte_count))
    return bytes(out)


def blob_pack_seeds():
    every_type = [(f"t{t}", t, 1 + t % 3, 2) for t in range(11)]
    return [
        ("empty", blob_pack([])),
        ("float3-uchar1", blob_pack([("a", 9, 3, 2), ("b", 0, 1, 5)])),
        ("every-type", blob_pack(every_type)),
        ("empty-region", blob_pack([("z", 6, 1, 0), ("h", 8, 4, 1)])),
        ("name-without-nul", blob_pack([("n" * 32, 10, 2, 1)], name_bytes=b"n" * 32)),
    ]


def main():
    write("fuzz_stream_binary_decoder", seeds(token=False))
    write("fuzz_stream_raw_decoder", seeds(token=False))
    write("fuzz_stream_token_binary_decoder", seeds(token=True))
    # The readers' target takes the reader from its first operation byte.
    readers = []
    for choice, token in ((0, False), (1, False), (2, True)):
        for name, content in seeds(token):
            length, script, data = content[0], content[1 : 1 + content[0]], content[1 + content[0] :]
            if length == 255:
                continue
            readers.append((f"{choice}-{name}", bytes([length + 1, choice]) + script + data))
    write("fuzz_stream_readers", readers)
    write("fuzz_type_reader", reader_seeds(values=False))
    write("fuzz_value_reader", reader_seeds(values=True))
    write("fuzz_path_decoder", form_seeds(PATH_SEEDS))
    write("fuzz_opcode_reader", form_seeds(OPCODE_SEEDS))
    write("fuzz_blob_pack", blob_pack_seeds())


if __name__ == "__main__":
    main()
