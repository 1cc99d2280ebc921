#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_ktl_definitions_render into corpus/fuzz_ktl_definitions_render/seed-*.

An input is one choice byte (byte % 3: 0 JSON text, 1 Bson, 2 the binary form with the codec of
byte / 3; bits 6 and 7 the render flags) and the definitions in that form. The seeds are the
seeds of the JSON, Bson and binary decoder targets under this target's choice byte, and JSON
definitions whose references name what they do not hold: a concept parent, a club member and
a field type in a namespace that defines nothing, and a field of an enumeration that does not
exist. Inputs that once failed are kept beside the seeds under other names; this script never
touches those.
"""

import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"
TARGET = CORPUS / "fuzz_ktl_definitions_render"

NIL = "00000000-0000-0000-0000-000000000000"
A = ("A", "0a0a0a0a-0a0a-0a0a-0a0a-0a0a0a0a0a0a")
ELSEWHERE = ("C", "0c0c0c0c-0c0c-0c0c-0c0c-0c0c0c0c0c0c")
JSON, BSON, BINARY = 0, 1, 2
SHOW_DOCUMENTATION, SHOW_RUNTIME_ID = 0x40, 0x80


def reference(namespace, name, domain):
    return {"class_name": "reference", "domain": domain, "name": name,
            "namespace_name": namespace[0], "namespace_uuid": namespace[1]}


def named(name, runtime_id, **members):
    return {"name": name, "namespace_name": A[0], "namespace_uuid": A[1], "documentation": "doc",
            "runtime_id": runtime_id, **members}


def field(name, type_):
    return {"name": name, "type": type_, "default_value": {"class_name": "literal_value", "domain": "none", "value": ""},
            "documentation": ""}


def definitions(**lists):
    kinds = ("concepts", "clubs", "enumerations", "structures", "attachments", "function_pools",
             "attachment_function_pools")
    return {kind: lists.get(kind, []) for kind in kinds}


ROOT = named("Root", "11111111-1111-1111-1111-111111111111")

DANGLING = {
    "parent-elsewhere": definitions(concepts=[
        named("Child", "22222222-2222-2222-2222-222222222222", parent=reference(ELSEWHERE, "Base", "concept"))]),
    "member-elsewhere": definitions(concepts=[ROOT], clubs=[
        named("People", "44444444-4444-4444-4444-444444444444",
              members=[reference(A, "Root", "concept"), reference(ELSEWHERE, "Other", "concept")])]),
    "field-elsewhere": definitions(concepts=[ROOT], structures=[
        named("Shape", "66666666-6666-6666-6666-666666666666",
              fields=[field("xs", {"class_name": "vector", "element_type": reference(ELSEWHERE, "T", "structure")})])]),
    "missing-enumeration": definitions(concepts=[ROOT], structures=[
        named("Shape", "66666666-6666-6666-6666-666666666666", fields=[field("c", reference(A, "Color", "enumeration"))])],
        attachments=[named("Shapes", "88888888-8888-8888-8888-888888888888", key_type=reference(A, "Root", "concept"),
                           document_type=reference(A, "Shape", "structure"))]),
}


def seeds():
    for name, model in DANGLING.items():
        yield f"json-{name}", bytes([JSON | SHOW_DOCUMENTATION]) + json.dumps(model).encode()
    for path in sorted((CORPUS / "fuzz_ktl_definitions_json").glob("seed-*")):
        data = path.read_bytes()
        form = BSON if data[0] & 1 else JSON
        yield f"{path.name[len('seed-'):]}", bytes([form | SHOW_RUNTIME_ID]) + data[1:]
    for path in sorted((CORPUS / "fuzz_ktl_definitions_reader").glob("seed-*")):
        data = path.read_bytes()
        yield f"binary-{path.name[len('seed-'):]}", bytes([BINARY + 3 * (data[0] % 3)]) + data[1:]


def main():
    TARGET.mkdir(exist_ok=True)
    for old in TARGET.glob("seed-*"):
        old.unlink()
    for name, data in seeds():
        (TARGET / f"seed-{name}").write_bytes(data)


if __name__ == "__main__":
    main()
