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


if __name__ == "__main__":
    main()
