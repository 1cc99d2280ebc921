#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_database_open into corpus/fuzz_database_open/seed-*.

An input is a list of edits of the rows of a small valid database file (see the comment at the
top of fuzz_database_open.cpp): each record is a selector byte (column = selector % 18, row =
selector // 18), a mode byte (0 replace, 1 overwrite at an offset, 2 cut to a length; offset and
length are the payload's first two bytes, little-endian), the payload's length on two bytes,
little-endian, and the payload (an integer column takes up to 8 bytes, little-endian). The seeds
edit each kind of column once or twice, near valid values, so that mutations start from inputs
that reach the decoders of definitions, documents, ids and layouts. Inputs that once failed are
kept beside them under other names; this script never touches those.
"""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
FOLDER = HERE / "corpus" / "fuzz_database_open"

# Column numbers, as in fuzz_database_open.cpp.
(DEFINITIONS, CODEC_NAME, VERSION, UUID, DOCUMENTATION,
 DOCUMENT, INSTANCE_ID, CONCEPT_ID, ATTACHMENT_ID,
 IDENTIFIER, LAYOUT, SIZE, CHUNKED, START, END, FROZEN, STREAM, DATA) = range(18)
COLUMNS = 18
REPLACE, OVERWRITE, CUT = 0, 1, 2


def record(column, payload, mode=REPLACE, row=0):
    return struct.pack("<BBH", column + COLUMNS * row, mode, len(payload)) + payload


def at(offset, payload=b""):
    return struct.pack("<H", offset) + payload


def integer(value):
    return struct.pack("<q", value)


SEEDS = {
    # The file as made: every read succeeds.
    "seed-pristine": b"",
    # Definitions with a few bytes changed inside.
    "seed-definitions": record(DEFINITIONS, at(40, b"\xff\xff\xff\xff\x7f"), OVERWRITE),
    # Definitions and documents read with another codec than they were written with; another
    # identity and documentation.
    "seed-metadata": record(CODEC_NAME, b"StreamTokenBinary") + record(UUID, at(9, b"-"), OVERWRITE)
    + record(DOCUMENTATION, b"\x00" * 3),
    # Documents: a huge length inside a text, a structure cut short, a value of `any` changed;
    # ids that are no ids, and ids of nothing the file defines.
    "seed-documents": record(DOCUMENT, at(0, b"\xff" * 8), OVERWRITE, row=0)
    + record(DOCUMENT, at(9), CUT, row=2)
    + record(DOCUMENT, at(1, b"\x55" * 4), OVERWRITE, row=3)
    + record(INSTANCE_ID, b"not-a-uuid", row=0)
    + record(CONCEPT_ID, b"0f0e0d0c-0b0a-4908-8706-050403020100", row=1)
    + record(ATTACHMENT_ID, at(0, b"f"), OVERWRITE, row=2),
    # Blob rows that claim what they do not hold, and ids and layouts that are none.
    "seed-blobs": record(LAYOUT, b"float-3", row=0)
    + record(SIZE, integer(1000), row=0)
    + record(END, integer(999), row=0)
    + record(CHUNKED, integer(1), row=1)
    + record(START, integer(-5), row=2)
    + record(FROZEN, integer(1), row=4)
    + record(STREAM, integer(0), row=3)
    + record(IDENTIFIER, at(0, b"G"), OVERWRITE, row=1)
    + record(LAYOUT, b"uchar-0", row=2)
    + record(DATA, b"", row=4),
}


def main():
    FOLDER.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (FOLDER / name).write_bytes(data)


if __name__ == "__main__":
    main()
