#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_commit_rpc_dispatch into corpus/fuzz_commit_rpc_dispatch/seed-*.

An input is a message body: the packet ID, then the payload in the "StreamTokenBinary" codec. The
seeds are every call of "RemoteCommitDatabasing", with ids of what the target's database holds
(its blobs and commits are made here as the target makes them, their ids computed alike), and
with the sizes, offsets and claimed ids a hostile client would send; a few answers and refusals
sent as calls complete them. The packet IDs are read from the packet list itself (codegen/packets.py). Inputs that
once failed are kept beside the seeds under other names; this script never touches those.
"""

import hashlib
import pathlib
import struct
import sys

sys.dont_write_bytecode = True
from make_rpc_seeds import (BLOB_ID, COMMIT_ID, PAYLOADS, blob, f64, flag, i32, i64, ident, layout,  # noqa: E402
                            text, u8v, u64)
from make_seeds import write  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "codegen"))
from packets import PACKETS  # noqa: E402

PACKET_IDS = {packet.cls: bytes.fromhex(packet.packet_id.replace("-", "")) for packet in PACKETS}

UUID_TOKEN, BLOB_TOKEN = 13, 15
UCHAR1 = (0, 1)


def body(name, payload=b""):
    return bytes([UUID_TOKEN]) + PACKET_IDS[name] + bytes([BLOB_TOKEN]) + struct.pack("<Q", len(payload)) + payload


# Ids as the runtime computes them: a blob's over its layout (data type and components as 64-bit
# little-endian numbers) and bytes; a commit's over its fields in the "StreamBinary" codec.
def blob_id_of(data, data_layout=UCHAR1):
    return hashlib.sha1(struct.pack("<qQ", *data_layout) + data).digest()


def commit_id_of(parent, timestamp, label, kind, target, data=b""):
    fields = parent + struct.pack("<d", timestamp) + struct.pack("<Q", len(label)) + label.encode()
    fields += bytes([kind]) + target + struct.pack("<Q", len(data)) + data
    return hashlib.sha1(fields).digest()


def blob_id(digest): return bytes([BLOB_ID]) + digest
def commit_id(digest): return bytes([COMMIT_ID]) + digest
def blob_ids(*digests): return u64(len(digests)) + b"".join(blob_id(d) for d in sorted(digests))
def commit_ids(*digests): return u64(len(digests)) + b"".join(commit_id(d) for d in sorted(digests))


NONE = bytes(20)
OKTRA, EMPTY, COUNTING = b"oktra", b"", bytes(range(256)) * 4
FIRST = commit_id_of(NONE, 1.0, "first", 0, NONE)
B = commit_id_of(FIRST, 2.0, "b", 0, NONE)
C = commit_id_of(FIRST, 3.0, "c", 0, NONE)
M = commit_id_of(B, 4.0, "m", 3, C)
NEW = b"new bytes"
STREAM = ident(7)


def blob_data(data, claimed=None):
    return flag(True) + blob_id(claimed or blob_id_of(data)) + layout(*UCHAR1) + blob(data)


def commit_data(parent, timestamp, label, kind, target, claimed=None):
    commit = claimed or commit_id_of(parent, timestamp, label, kind, target)
    header = flag(True) + commit_id(commit) + commit_id(parent) + f64(timestamp) + text(label) + i32(kind)
    header += commit_id(target)
    return flag(True) + header + blob(b"")


CALLS = {
    "ping": ("CallPing", b""),
    "upload": ("CallUploadData", blob(bytes(3))),
    "download": ("CallDownloadData", blob(bytes(2))),
    "download-nothing": ("CallDownloadData", blob(b"")),
    "begin-exclusive": ("CallBeginTransaction", u8v(2)),
    "commit": ("CallCommit", b""),
    "rollback": ("CallRollback", b""),
    "in-transaction": ("CallInTransaction", b""),
    "data-version": ("CallDataVersion", b""),
    "path": ("CallPath", b""),
    "codec-name": ("CallCodecName", b""),
    "uuid": ("CallUUId", b""),
    "documentation": ("CallDocumentation", b""),
    "definitions": ("CallDefinitions", b""),
    "extend-definitions": ("CallExtendDefinitions", PAYLOADS["definitions"]),
    "definitions-hex-digest": ("CallDefinitionsHexDigest", b""),
    "blob-statistics": ("CallBlobStatistics", b""),
    "blob-ids": ("CallBlobIds", b""),
    "blob-info": ("CallBlobInfo", blob_id(blob_id_of(COUNTING))),
    "blob-infos": ("CallBlobInfos", blob_ids(blob_id_of(OKTRA), blob_id_of(EMPTY), blob_id_of(NEW))),
    "blob": ("CallBlob", blob_id(blob_id_of(OKTRA))),
    "blob-read": ("CallBlobRead", i64(1) + u64(5)),
    "blob-read-huge": ("CallBlobRead", i64(3) + u64(2 ** 40)),
    "create-blob": ("CallCreateBlobWithId", blob_id(blob_id_of(NEW)) + layout(*UCHAR1) + blob(NEW)),
    "create-blob-lying": ("CallCreateBlobWithId", blob_id(blob_id_of(OKTRA)) + layout(*UCHAR1) + blob(NEW)),
    "stream-create": ("CallBlobStreamCreate", layout(*UCHAR1) + u64(9)),
    "stream-create-huge": ("CallBlobStreamCreate", layout(*UCHAR1) + u64(2 ** 40)),
    "stream-write": ("CallBlobStreamWrite", STREAM + blob(NEW) + u64(0)),
    "stream-close": ("CallBlobStreamClose", STREAM + blob_id(blob_id_of(NEW))),
    "stream-delete": ("CallBlobStreamDelete", STREAM),
    "create-zero-blob": ("CallCreateZeroBlob", blob_id(blob_id_of(NEW)) + layout(*UCHAR1) + u64(9)),
    "create-zero-blob-huge": ("CallCreateZeroBlob", blob_id(blob_id_of(NEW)) + layout(*UCHAR1) + u64(2 ** 40)),
    "write-blob": ("CallWriteBlob", blob_id(blob_id_of(OKTRA)) + blob(b"OK") + u64(1)),
    "freeze-blob": ("CallFreezeBlob", blob_id(blob_id_of(OKTRA))),
    "read-blob": ("CallReadBlob", blob_id(blob_id_of(COUNTING)) + u64(100) + u64(900)),
    "read-blob-past-the-end": ("CallReadBlob", blob_id(blob_id_of(COUNTING)) + u64(200) + u64(900)),
    "read-blob-overflowing": ("CallReadBlob", blob_id(blob_id_of(OKTRA)) + u64(16) + u64(2 ** 64 - 8)),
    "read-blob-huge": ("CallReadBlob", blob_id(blob_id_of(COUNTING)) + u64(2 ** 40) + u64(0)),
    "unknown-blob-ids": ("CallUnknownBlobIds", blob_ids(blob_id_of(OKTRA), blob_id_of(NEW))),
    "blob-datas": ("CallBlobDatas", blob_ids(blob_id_of(OKTRA), blob_id_of(EMPTY), blob_id_of(COUNTING))),
    "create-blobs": ("CallCreateBlobs", u64(2) + blob_data(NEW) + blob_data(OKTRA)),
    "create-blobs-lying": ("CallCreateBlobs", u64(2) + blob_data(NEW) + blob_data(NEW, blob_id_of(OKTRA))),
    "commit-ids": ("CallCommitIds", b""),
    "head-commit-ids": ("CallHeadCommitIds", b""),
    "children-commit-ids": ("CallChildrenCommitIds", commit_id(FIRST)),
    "nephew-commit-ids": ("CallNephewCommitIds", commit_id(C)),
    "first-commit-id": ("CallFirstCommitId", b""),
    "last-commit-id": ("CallLastCommitId", b""),
    "commit-exists": ("CallCommitExists", commit_id(M)),
    "commit-header": ("CallCommitHeader", commit_id(M)),
    "create-commit-data": ("CallCreateCommitData", commit_data(M, 5.0, "next", 0, NONE)),
    "create-commit-data-lying": ("CallCreateCommitData", commit_data(M, 5.0, "next", 0, NONE, B)),
    "commit-data": ("CallCommitData", commit_id(B)),
    "commit-data-all": ("CallCommitDataAll", b""),
    "commit-datas": ("CallCommitDatas", commit_ids(FIRST, C, NONE)),
    "delete-commit": ("CallDeleteCommit", commit_id(M)),
    "reset-commits": ("CallResetCommits", b""),
    "commit-sync-data": ("CallCommitSyncData", commit_ids(B, M)),
    # What is no call of the protocol.
    "return-void": ("ReturnVoid", b""),
    "return-blob": ("ReturnBlob", blob(b"\x00\x01")),
    "throw-error": ("ThrowError", PAYLOADS["error"]),
    "other-protocol": ("CallCreateBlob", layout(*UCHAR1) + blob(NEW)),
}


def seeds():
    for name, (packet, payload) in CALLS.items():
        yield name, body(packet, payload)


def main():
    write("fuzz_commit_rpc_dispatch", seeds())


if __name__ == "__main__":
    main()
