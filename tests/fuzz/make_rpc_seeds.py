#!/usr/bin/env python3
"""Writes the seed inputs of the RPC fuzz targets into corpus/<target>/seed-*.

fuzz_rpc_protocol_decode takes its input as the payload of every packet ID (and as a whole message
body), so its seeds are payloads of each field form, in the "StreamTokenBinary" codec: records
present and absent, sets, vectors, errors, definitions with named types and service pools whose
prototypes name them, and a few whole bodies. fuzz_rpc_message_reader takes a chunking seed byte
and a stream of frames (8-byte big-endian length, body); its seeds are streams of whole, cut,
oversized, empty and lying frames. Inputs that once failed are kept beside the seeds under other
names; this script never touches those.
"""

import struct
import sys
import uuid

sys.dont_write_bytecode = True
from make_seeds import encode_fields, write  # noqa: E402
from make_definitions_reader_seeds import Model, model, u8, uid  # noqa: E402

# "StreamTokenBinary" tokens.
BOOL, U8, U64, I32, I64, F64, BLOB_ID, COMMIT_ID, UUID, STRING, BLOB = 0, 1, 4, 7, 8, 10, 11, 12, 13, 14, 15
GAME = uuid.UUID("7b0c2a52-1d2e-4f3a-9b4c-5d6e7f809a1b").bytes
BOOL_TYPE, STRING_TYPE, KEY_TYPE = 1, 15, 29


def flag(v): return bytes([BOOL, 1 if v else 0])
def u8v(v): return bytes([U8, v])
def u64(v): return bytes([U64]) + struct.pack("<Q", v)
def i32(v): return bytes([I32]) + struct.pack("<i", v)
def i64(v): return bytes([I64]) + struct.pack("<q", v)
def f64(v): return bytes([F64]) + struct.pack("<d", v)
def blob_id(n): return bytes([BLOB_ID]) + bytes([n]) * 20
def commit_id(n): return bytes([COMMIT_ID]) + bytes([n]) * 20
def ident(n): return bytes([UUID]) + bytes(range(n, n + 16))
def text(s): return bytes([STRING]) + struct.pack("<Q", len(s)) + s.encode()
def blob(b): return bytes([BLOB]) + struct.pack("<Q", len(b)) + b


def layout(data_type=9, components=3): return u8v(data_type) + u8v(components)
def key(): return ident(1) + ident(2)
def header(n): return flag(True) + commit_id(n) + commit_id(n + 1) + f64(1.5) + text("label") + i32(3) + commit_id(0)
def commit_data(n): return flag(True) + header(n) + blob(b"\x01\x02")
def blob_info(n): return flag(True) + blob_id(n) + layout() + u64(12) + flag(True) + i64(-7)
def blob_data(n): return flag(True) + blob_id(n) + layout(0, 1) + blob(b"\x00\xff")
def uuid_set(*ns): return u64(len(ns)) + b"".join(ident(n) for n in ns)


def service():
    """Definitions without a present flag, a function pool and an attachment function pool."""
    m = Model(GAME, "Game")
    user = m.concept("User")
    definitions = encode_fields(m.fields(), True)
    prototype = text("rename") + u64(2) + text("who") + encode_fields([u8(KEY_TYPE)] + user["ref"], True)
    prototype += text("") + encode_fields([u8(STRING_TYPE)], True) + encode_fields([u8(BOOL_TYPE)], True)
    pools = u64(2) + ident(0x20) + text("text") + text("Text tools.") + u64(1) + text("Renames.") + prototype
    pools += ident(0x30) + text("empty") + text("") + u64(0)
    attachment_pools = u64(1) + ident(0x40) + text("profiles") + text("") + u64(2)
    attachment_pools += flag(False) + text("Reads.") + prototype + flag(True) + text("Writes.") + prototype
    return definitions + pools + attachment_pools


PAYLOADS = {
    "empty": b"",
    "bool": flag(True),
    "mode": u8v(2),
    "zero-blob": blob(bytes(3)),
    "blob-id": blob_id(1),
    "blob-read": i64(-1) + u64(4096),
    "blob-id-layout-blob": blob_id(3) + layout() + blob(b"\x00\x01\x02"),
    "stream-write": ident(1) + blob(b"abc") + u64(77),
    "stream-close": ident(1) + blob_id(4),
    "zero-blob-create": blob_id(5) + layout(200, 0) + u64(48),
    "read-blob": blob_id(5) + u64(24) + u64(8),
    "blob-ids-repeated": u64(3) + blob_id(1) + blob_id(1) + blob_id(2),
    "blob-datas": u64(2) + blob_data(1) + blob_data(2),
    "blob-datas-absent": u64(1) + flag(False),
    "commit-id": commit_id(7),
    "commit-ids": u64(2) + commit_id(1) + commit_id(2),
    "commit-data": commit_data(1),
    "commit-data-no-header": flag(True) + flag(False) + blob(b""),
    "commit-datas": u64(2) + commit_data(1) + commit_data(3),
    "commit-sync-data": flag(True) + text("StreamBinary") + text("0123abcd") + u64(1) + commit_data(1),
    "blob-info": blob_info(1),
    "blob-infos": u64(3) + blob_info(1) + flag(False) + blob_info(2),
    "blob-statistics": flag(True) + u64(3) + u64(30) + u64(5) + u64(20),
    "extend-info": uuid_set(1, 2) + uuid_set(3) + uuid_set() + uuid_set(5) + uuid_set(8) + u64(2) + ident(3) +
                   uuid_set(1, 2) + ident(3) + uuid_set(4),
    "int64": i64(-5),
    "optional-blob": flag(True) + blob(b""),
    "optional-commit-id": flag(True) + commit_id(9),
    "optional-string": flag(True) + text("x"),
    "uuids": uuid_set(1, 9),
    "string": text("a text"),
    "strings": u64(3) + text("games") + text("") + text("more"),
    "keys": u64(2) + key() + ident(4) + ident(0),
    "error": text("elsewhere") + text("server") + text("Oktra.Remote") + text("SomeErrors") + i32(-1) + text("no"),
    "definitions": flag(True) + encode_fields(model(), True),
    "service": service(),
    "set-database": text("games"),
    "has-in-attachment": ident(9) + key(),
    "set-in-attachment": ident(9) + key() + blob(b"d" * 64),
    "function": ident(0x20) + text("rename") + blob(b"\x09"),
    "mutating-diff": ident(9) + key() + blob(b"\x01") + blob(b"\x02\x03") + flag(True),
    "mutating-insert": ident(9) + key() + blob(b"\x01") + ident(5) + ident(6) + blob(b"\x02") + blob(b"\x03"),
    "mutating-update": ident(9) + key() + blob(b"\x01") + blob(b"\x02") + blob(b"\x03"),
}

PING = uuid.UUID("4699f1b4-1efb-4163-a5fb-3b8bd69aafcc").bytes
RETURN_BLOB = uuid.UUID("64656673-ea6e-4273-9f2b-1b698302b8b6").bytes
CREATE_COMMIT_DATA = uuid.UUID("b41eda68-c925-4169-a938-a53af51837d2").bytes
CALL_SERVICE = uuid.UUID("7604dd0d-2460-461b-b98c-0816b80324d7").bytes


def body(packet_id, payload): return bytes([UUID]) + packet_id + blob(payload)
def frame(b): return struct.pack(">Q", len(b)) + b


BODIES = {
    "body-ping": body(PING, b""),
    "body-return-blob": body(RETURN_BLOB, blob(bytes(range(40)))),
    "body-create-commit-data": body(CREATE_COMMIT_DATA, commit_data(1)),
    "body-call-service": body(CALL_SERVICE, encode_fields(model(), True)),
    "body-trailing": body(PING, b"") + b"\x00\x01",
}


def decode_seeds():
    yield from PAYLOADS.items()
    yield from BODIES.items()


def reader_seeds():
    ping, blob_body = BODIES["body-ping"], BODIES["body-return-blob"]
    streams = {
        "one": frame(ping),
        "two": frame(ping) + frame(blob_body),
        "three-and-a-cut": frame(blob_body) + frame(ping) + frame(blob_body)[:20],
        "cut-header": frame(ping)[:5],
        "announces-the-limit": struct.pack(">Q", 2147483647) + bytes(10),
        "beyond-the-limit": struct.pack(">Q", 2147483648) + bytes(10),
        "empty-length": frame(ping) + struct.pack(">Q", 0) + ping,
        "large": frame(body(RETURN_BLOB, blob(bytes(5000)))),
    }
    for seed in (0, 7):
        for name, stream in streams.items():
            yield f"{seed}-{name}", bytes([seed]) + stream


def main():
    write("fuzz_rpc_protocol_decode", decode_seeds())
    write("fuzz_rpc_message_reader", reader_seeds())


if __name__ == "__main__":
    main()
