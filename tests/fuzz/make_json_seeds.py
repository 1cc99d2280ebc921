#!/usr/bin/env python3
"""Writes the seed inputs of the JSON and Bson decoder targets into corpus/<target>/seed-*.

An input is one byte choosing the expected type (JsonFuzzing.h: 0 any, 1 the structure
fuzz::Point, 2 map<string, vector<optional<double>>>, 3 the tuple of every other kind), then the
JSON text or the Bson document. Type objects name primitive types by their runtime ids, which
are part of the stored form and never change, and the registry's types by their fixed ids.
Inputs that once failed are kept beside the seeds under other names; this script never touches
those.
"""

import json
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

PRIMITIVE_IDS = {
    "bool": "626c4538-6035-7d43-fdfc-cd450549c31d",
    "uint16": "f01a26c8-1d5f-a2d0-088d-389291766c25",
    "int32": "7ac245f8-52de-143e-472a-c9252b40fe01",
    "float": "26b45098-0dfc-a391-982f-abfcb9c9264a",
    "double": "a44c151b-a6c0-be35-14dd-845c075597fd",
    "string": "433964f2-70d8-6208-f782-3ee877a4776b",
}
NIL = "00000000-0000-0000-0000-000000000000"


def registry_id(byte):
    h = ("%02x" % byte) * 16
    return "-".join([h[0:8], h[8:12], h[12:16], h[16:20], h[20:32]])


def primitive(name):
    return {"class_name": "primitive", "name": name, "runtime_id": PRIMITIVE_IDS[name]}


def named(class_name, byte):
    return {"class_name": class_name, "runtime_id": registry_id(byte)}


def element(class_name, element_type):
    return {"class_name": class_name, "element_type": element_type}


POINT = named("structure", 2)
ANY_VALUES = [
    (element("map", primitive("string")) | {"key_type": primitive("string")}, [["a", "b"]]),
    (element("vector", element("optional", primitive("double"))), [0.5, None]),
    ({"class_name": "vec", "size": 2, "element_type": primitive("float")}, [1.0, 2.5]),
    ({"class_name": "mat", "columns": 1, "rows": 2, "element_type": primitive("int32")}, [1, -1]),
    ({"class_name": "tuple", "types": [primitive("bool"), named("enumeration", 1)]}, [True, ".blue"]),
    ({"class_name": "variant", "types": [primitive("int32"), primitive("string")]},
     {"type": primitive("string"), "value": "v"}),
    (POINT, {"x": 3, "label": "p", "any": None}),
    (element("key", named("concept", 3)), [NIL, registry_id(3)]),
    (element("key", named("club", 4)), [NIL, NIL]),
    (element("key", {"class_name": "any_concept"}), [NIL, NIL]),
    (element("xarray", {"class_name": "any"}),
     [["11111111-2222-4333-8444-555555555555", NIL], [], {"11111111-2222-4333-8444-555555555555": None}]),
    (element("set", primitive("uint16")), [1, 2, 65535]),
]

TUPLE = [
    [1.0, 2.0], [1, -2, 3, 4], "YWJj", "00112233-4455-6677-8899-aabbccddeeff",
    ["0a0b0c0d-0e0f-4011-8213-141516171819", registry_id(3)], ".green", [-5, 7],
    [["11111111-2222-4333-8444-555555555555", NIL], ["11111111-2222-4333-8444-555555555555"],
     {"11111111-2222-4333-8444-555555555555": 3}],
    {"type": primitive("bool"), "value": True}, 255, "ab" * 20, "cd" * 20, [NIL, NIL], None,
    18446744073709551615,
]


def json_seeds():
    seeds = {}
    for i, (type_object, value) in enumerate(ANY_VALUES):
        seeds["any-%02d" % i] = (0, {"type": type_object, "value": value})
    seeds["point"] = (1, {"x": -7, "label": "a\u0000b\u00fc", "any": {"type": POINT, "value": {}}})
    seeds["map"] = (2, [["k", [0.5, None, -1e-300]], ["", []]])
    seeds["tuple"] = (3, TUPLE)
    return {name: bytes([choice]) + json.dumps(value, ensure_ascii=False).encode() for name, (choice, value)
            in seeds.items()}


def bson_element(name, value):
    key = name.encode() + b"\0"
    if value is None:
        return b"\x0a" + key
    if isinstance(value, bool):
        return b"\x08" + key + bytes([value])
    if isinstance(value, int):
        if -2**31 <= value < 2**31:
            return b"\x10" + key + struct.pack("<i", value)
        return b"\x12" + key + struct.pack("<q", value)
    if isinstance(value, float):
        return b"\x01" + key + struct.pack("<d", value)
    if isinstance(value, str):
        data = value.encode() + b"\0"
        return b"\x02" + key + struct.pack("<i", len(data)) + data
    if isinstance(value, list):
        return b"\x04" + key + bson_document({str(i): v for i, v in enumerate(value)})
    return b"\x03" + key + bson_document(value)


def bson_document(members):
    body = b"".join(bson_element(name, value) for name, value in members.items()) + b"\0"
    return struct.pack("<i", len(body) + 4) + body


def bson_seeds():
    seeds = {"point": (1, {"x": 1, "label": "l", "any": {"type": primitive("int32"), "value": 9}})}
    for i, (type_object, value) in enumerate(ANY_VALUES):
        seeds["any-%02d" % i] = (0, {"type": type_object, "value": value})
    return {name: bytes([choice]) + bson_document(value) for name, (choice, value) in seeds.items()}


def write(target, seeds):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / ("seed-" + name)).write_bytes(data)


if __name__ == "__main__":
    write("fuzz_json_value_decoder", json_seeds())
    write("fuzz_json_bson_decoder", bson_seeds())
