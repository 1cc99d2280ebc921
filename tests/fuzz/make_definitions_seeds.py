#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_definitions_create into corpus/fuzz_definitions_create/seed-*.

An input is one codec byte (0: StreamBinary) and a sequence of commands, each a command byte
then its fields in the StreamBinary form: 0 concept (namespace, name, parent index + 1 or 0,
documentation), 1 club (namespace, name), 2 membership (club index, concept index),
3 enumeration (namespace, name, case count, case names), 4 structure (namespace, name, field
count, then name and type per field), 5 attachment (namespace, name, key type, document type).
A type is 0 and a type form for the type reader, or n > 0 for the (n-1)th named type created.
Namespaces: 0 global, 1 Game, 2 geo, 3 a name that is no identifier. Named types read by the
type reader carry their runtime ids, computed here as the registry does (MD5 of the namespace's
UUId, the name, then the parent's id).
"""

import hashlib
import pathlib
import struct
import uuid

HERE = pathlib.Path(__file__).resolve().parent
GAME = uuid.UUID("7b0c2a52-1d2e-4f3a-9b4c-5d6e7f809a1b")

# Type codes of the type form.
INT32, DOUBLE, STRING, VECTOR, KEY, CONCEPT, ANY_CONCEPT = 8, 11, 15, 21, 29, 30, 32


def u8(v): return bytes([v])
def text(s): return struct.pack("<Q", len(s)) + s.encode()


def concept_id(namespace, name, parent=None):
    data = namespace.bytes + text(name) + (parent or b"")
    return hashlib.md5(data).digest()


def concept(ns, name, parent=0): return u8(0) + u8(ns) + text(name) + u8(parent) + text("")
def club(ns, name): return u8(1) + u8(ns) + text(name)
def membership(club_index, concept_index): return u8(2) + u8(club_index) + u8(concept_index)
def enumeration(ns, name, cases): return u8(3) + u8(ns) + text(name) + u8(len(cases)) + b"".join(text(c) for c in cases)
def structure(ns, name, fields): return u8(4) + u8(ns) + text(name) + u8(len(fields)) + b"".join(text(n) + t for n, t in fields)
def attachment(ns, name, key, document): return u8(5) + u8(ns) + text(name) + key + document
def form(*codes): return u8(0) + bytes(codes)
def named(index): return u8(index + 1)


def seeds():
    user = concept_id(GAME, "User")
    yield "model", u8(0) + b"".join([
        concept(1, "User"), concept(1, "Admin", 1), club(1, "Staff"), membership(0, 1),
        enumeration(1, "Color", ["red", "green"]),
        structure(1, "Point", [("x", form(DOUBLE)), ("tags", form(VECTOR, STRING)), ("c", named(3))]),
        attachment(1, "profile", form(CONCEPT) + user, form(STRING)),
        attachment(1, "owner", named(2), form(KEY, ANY_CONCEPT)),
        attachment(1, "profile", form(CONCEPT) + user, form(INT32)),  # refused: 84
    ])
    yield "refusals", u8(0) + b"".join([
        concept(0, "Global"), concept(3, "Bad"), concept(1, "1bad"), concept(1, "Twice"), club(1, "Twice"),
        enumeration(1, "Empty", []), attachment(1, "strange", form(INT32), form(STRING)),
        concept(2, "Place"), structure(2, "Spot", [("where", form(KEY, CONCEPT) + concept_id(GAME, "Nope"))]),
    ])
    yield "chain", u8(0) + b"".join(concept(1, "C%d" % i, i) for i in range(12))
    yield "token", u8(1) + bytes([1, 2, 0, 0, 0, 0, 0, 0, 0, 0])


def main():
    folder = HERE / "corpus" / "fuzz_definitions_create"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds():
        (folder / ("seed-" + name)).write_bytes(data)


if __name__ == "__main__":
    main()
