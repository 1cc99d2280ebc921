#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_definitions_reader into corpus/fuzz_definitions_reader/seed-*.

An input is one codec byte (0 "StreamBinary", 1 "StreamTokenBinary", 2 "StreamRaw") and the
definitions form: the count of named types, each as its type code, runtime id and, the first
time, its body; then the count of attachments and their records. The reader recomputes every
runtime id from its body and refuses a stream whose ids differ, so the ids are computed here as
the registry does: MD5 over the "StreamBinary" form of the namespace's UUId, the name, then the
content (a concept's parent id; an enumeration's case names; a structure's field names, types
and defaults; an attachment's key and document types), the 16 digest bytes taken as the id.
Inputs that once failed are kept beside the seeds under other names; this script never touches
those.
"""

import hashlib
import pathlib
import struct
import uuid

import sys

sys.dont_write_bytecode = True
from make_seeds import encode_fields  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
GAME = uuid.UUID("7b0c2a52-1d2e-4f3a-9b4c-5d6e7f809a1b").bytes
GEO = uuid.UUID("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d").bytes

# Type codes of the type form.
UINT8, INT32, DOUBLE, STRING = 2, 8, 11, 15
TUPLE, VECTOR, SET, MAP, VARIANT, ENUM, STRUCT, KEY, CONCEPT, CLUB, ANY_CONCEPT = (
    19, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32)


def u8(v): return ("B", v)
def u64(v): return ("Q", v)
def text(s): return ("bytes", s.encode())
def uid(b): return ("id", b)
def flag(b): return ("?", b)


def binary(fields):
    return encode_fields(fields, False)


def digest(namespace, name, content):
    return hashlib.md5(binary([uid(namespace), text(name)] + content)).digest()


class Model:
    """Named definitions as field lists: `ref` is the type form by id, `body` the full one."""

    def __init__(self, namespace, namespace_name):
        self.namespace, self.namespace_name = namespace, namespace_name
        self.types, self.attachments = [], []

    def header(self, name, documentation):
        return [uid(self.namespace), text(self.namespace_name), text(name), text(documentation)]

    def concept(self, name, parent=None, documentation=""):
        rid = digest(self.namespace, name, [uid(parent["id"])] if parent else [])
        parent_fields = [flag(True)] + parent["ref"] if parent else [flag(False)]
        return self.add(CONCEPT, rid, self.header(name, documentation) + parent_fields)

    def club(self, name, members, documentation=""):
        rid = digest(self.namespace, name, [])
        ids = sorted(m["id"] for m in members)  # members by runtime id (UUId order is byte order)
        return self.add(CLUB, rid, self.header(name, documentation) + [u64(len(ids))] + [uid(i) for i in ids])

    def enumeration(self, name, cases, documentation=""):
        rid = digest(self.namespace, name, [text(c) for c in cases])
        body = self.header(name, documentation) + [u64(len(cases))]
        for case in cases:
            body += [text(case), text("")]
        return self.add(ENUM, rid, body)

    def structure(self, name, fields, documentation=""):
        """fields: (name, type form by reference, default value fields or None[, type form written])."""
        content, body = [], self.header(name, documentation) + [u64(len(fields))]
        for field_name, type_fields, default, *written in fields:
            content += [text(field_name)] + type_fields + (default or [])
            body += [text(field_name), text("")] + (written[0] if written else type_fields)
            body += [flag(default is not None)] + (default or [])
        return self.add(STRUCT, digest(self.namespace, name, content), body)

    def attachment(self, name, key, document, documentation=""):
        rid = digest(self.namespace, name, key + document)
        self.attachments.append((rid, [uid(self.namespace), text(self.namespace_name), text(name)] + key + document +
                                 [text(documentation), uid(rid)]))

    def add(self, code, rid, body):
        named = {"id": rid, "ref": [u8(code), uid(rid)], "body": [u8(code), uid(rid)] + body}
        self.types.append(named)
        return named

    def fields(self, types=None):
        types = self.types if types is None else types
        out = [u64(len(types))]
        for named in types:
            out += named["body"]
        out += [u64(len(self.attachments))]
        for _, record in sorted(self.attachments):
            out += record
        return out


def model():
    m = Model(GAME, "Game")
    animal = m.concept("Animal", documentation="Anything alive.")
    lobster = m.concept("Lobster", animal)
    m.club("Nobody", [], "No member.")
    pets = m.club("Pets", [animal, lobster])
    color = m.enumeration("Color", ["red", "green", "blue"], "Paint.")
    point = m.structure("Point", [("abscissa", [u8(INT32)], [("i", 7)]), ("ordinate", [u8(DOUBLE)], None)])
    shape = m.structure("Shape", [
        ("origin", point["ref"], None), ("paint", color["ref"], [u8(1)]),
        ("tags", [u8(VECTOR), u8(STRING)], None), ("owner", [u8(KEY)] + lobster["ref"], None),
        ("mix", [u8(VARIANT), u64(2), u8(INT32)] + color["ref"], None),
        ("table", [u8(MAP), u8(STRING), u8(TUPLE), u64(2), u8(UINT8), u8(DOUBLE)], None)])
    m.attachment("label", [u8(ANY_CONCEPT)], [u8(STRING)], "Names.")
    m.attachment("sketch", lobster["ref"], shape["ref"])
    m.attachment("friends", pets["ref"], [u8(SET), u8(KEY)] + pets["ref"])
    return m.fields()


def nested():
    # Bodies where another writer may put them: the used structure inside the user's field, the
    # parent concept inside the child's body.
    m = Model(GEO, "geo")
    inner = m.structure("Inner", [("n", [u8(UINT8)], [u8(3)])])
    outer = m.structure("Outer", [("inner", inner["ref"], None, inner["body"])])
    parent = m.concept("Place")
    child = m.concept("Town", {"id": parent["id"], "ref": parent["body"]})
    m.attachment("home", child["ref"], [u8(KEY)] + parent["ref"])
    return m.fields([outer, child])


def seeds():
    empty = [u64(0), u64(0)]
    for choice, token in ((0, False), (1, True), (2, False)):
        for name, fields in (("empty", empty), ("model", model()), ("nested", nested())):
            yield f"{choice}-{name}", bytes([choice]) + encode_fields(fields, token)


def main():
    folder = HERE / "corpus" / "fuzz_definitions_reader"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds():
        (folder / ("seed-" + name)).write_bytes(data)


if __name__ == "__main__":
    main()
