"""Commit rows written by sqlite3 into a commit-database file, the only way a script gets commit
data before the commit-database facade: the driver reads them back as CommitData. Each id is the
SHA-1 of the six fields in the "StreamBinary" form, computed here."""

import hashlib
import sqlite3
import struct
from collections import namedtuple
from contextlib import closing

import opcode_lists
import pyoktra

INVALID = "0" * 40
MUTATIONS, DISABLE, ENABLE, MERGE = range(4)

Row = namedtuple("Row", "id parent timestamp label type target data")


def row(parent=None, label="", type=MUTATIONS, target=None, data=b"", timestamp=1.0):
    """parent and target are rows or None (the invalid id)."""
    parent = parent.id if parent else INVALID
    target = target.id if target else INVALID
    text = label.encode()
    form = (bytes.fromhex(parent) + struct.pack("<dQ", timestamp, len(text)) + text + bytes([type & 0xFF]) +
            bytes.fromhex(target) + struct.pack("<Q", len(data)) + data)
    return Row(hashlib.sha1(form).hexdigest(), parent, timestamp, label, type, target, data)


def chain(length):
    """Rows labelled "0" to str(length - 1), each the parent of the next."""
    rows = [row(label="0")]
    for i in range(1, length):
        rows.append(row(rows[-1], label=str(i)))
    return rows


def write_rows(path, rows):
    with closing(sqlite3.connect(path)) as connection, connection:
        connection.executemany("INSERT INTO ox_commit (commit_id, parent_id, timestamp, label, type, target_id, data)"
                               " VALUES (?,?,?,?,?,?,?)", rows)


def stored(path, rows):
    """A new commit-database file at path holding the rows in order (rowid 1 first), opened."""
    pyoktra.CommitDatabaseSQLite.create(path).close()
    write_rows(path, rows)
    return pyoktra.CommitDatabaseSQLite.open(path).commit_databasing()


# A document of type blob_id: the target of the opcodes of document_sets.
BLOB_DOCUMENT = opcode_lists.Document(pyoktra.Type.BLOB_ID)


def document_sets(*blob_ids):
    """The encoded list of one Document_Set opcode of BLOB_DOCUMENT per blob id."""
    e = pyoktra.Codec.STREAM_BINARY.create_encoder()
    e.write_uint64(len(blob_ids))
    for blob_id in blob_ids:
        e.write_uint8(opcode_lists.KINDS["Document_Set"])
        BLOB_DOCUMENT.write_key(e)
        e.write_uint8(12)  # the type code of blob_id
        e.write_blob_id(blob_id)
    return bytes(e.end_encoding())
