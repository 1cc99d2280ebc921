"""A KTL definitions model touching every element class, in its JSON form: shared by the KTL
tests, the signature walk and the leak rounds."""

import json

import pyoktra

NIL = "00000000-0000-0000-0000-000000000000"
A_UUID = "0a0a0a0a-0a0a-0a0a-0a0a-0a0a0a0a0a0a"
B_UUID = "0b0b0b0b-0b0b-0b0b-0b0b-0b0b0b0b0b0b"


def primitive(name, domain="primitive"):
    return {"class_name": "reference", "domain": domain, "name": name, "namespace_name": "", "namespace_uuid": NIL}


def in_a(name, domain):
    return {"class_name": "reference", "domain": domain, "name": name, "namespace_name": "A", "namespace_uuid": A_UUID}


def of(class_name, **members):
    return {"class_name": class_name, **members}


def value(domain, text=""):
    return {"class_name": "literal_value", "domain": domain, "value": text}


def values(*members):
    return {"class_name": "literal_list", "members": list(members)}


def named(name, runtime_id, documentation="", namespace=("A", A_UUID), **members):
    return {"name": name, "namespace_name": namespace[0], "namespace_uuid": namespace[1],
            "documentation": documentation, "runtime_id": runtime_id, **members}


def field(name, type, default=None, documentation=""):
    return {"name": name, "type": type, "default_value": default or value("none"), "documentation": documentation}


def prototype(name, parameters, return_type):
    return {"name": name, "parameters": [{"name": n, "type": t} for n, t in parameters], "return_type": return_type}


FIELDS = [
    field("tags", of("map", key_type=primitive("string"), element_type=of("vector", element_type=primitive("uint8"))),
          documentation="the tags"),
    field("position", of("vec", element_type=primitive("float"), size=3),
          values(value("integer", "1"), value("integer", "2"), value("integer", "3"))),
    field("matrix", of("mat", element_type=primitive("float"), columns=4, rows=2)),
    field("pair", of("tuple", types=[primitive("int8"), primitive("string")]),
          values(value("integer", "-5"), value("string", "hello"))),
    field("maybe", of("optional", element_type=primitive("uuid")), value("uuid", "01234567-89ab-cdef-0123-456789abcdef")),
    field("flags", of("set", element_type=primitive("bool")), values(value("boolean", "true"))),
    field("colors", of("xarray", element_type=in_a("Color", "enumeration")), values(value("enumeration_case", "Red"))),
    field("either", of("variant", types=[primitive("any", "any"), primitive("blob")])),
    field("owner", of("key", element_type=in_a("Person", "concept"))),
    field("ratio", primitive("double"), value("double", "0.5")),
    field("nested", of("vector", element_type=of("vec", element_type=primitive("int32"), size=2)),
          values(values(value("integer", "1"), value("integer", "2")), values())),
]

MODEL = {
    "concepts": [named("Root", "11111111-1111-1111-1111-111111111111"),
                 named("Person", "22222222-2222-2222-2222-222222222222", "a person", parent=in_a("Root", "concept")),
                 named("Root", "33333333-3333-3333-3333-333333333333", namespace=("B", B_UUID))],
    "clubs": [named("People", "44444444-4444-4444-4444-444444444444", "club doc",
                    members=[in_a("Root", "concept"), in_a("Person", "concept")])],
    "enumerations": [named("Color", "55555555-5555-5555-5555-555555555555",
                           members=[{"name": "Red", "documentation": "warm"}, {"name": "Green", "documentation": ""}])],
    "structures": [named("Shape", "66666666-6666-6666-6666-666666666666", "a shape", fields=FIELDS)],
    "attachments": [named("Photo", "77777777-7777-7777-7777-777777777777", "photos",
                          key_type=in_a("Person", "concept"), document_type=primitive("string")),
                    named("Shapes", "88888888-8888-8888-8888-888888888888",
                          key_type=in_a("Root", "concept"), document_type=of("vector", element_type=in_a("Shape", "structure")))],
    "function_pools": [{"uuid": "41414141-4141-4141-4141-414141414141", "name": "geometry", "documentation": "pool doc",
                        "functions": [{"documentation": "area of a shape",
                                       "prototype": prototype("area", [("shape", in_a("Shape", "structure")),
                                                                       ("scale", primitive("double"))],
                                                              primitive("double"))}]}],
    "attachment_function_pools": [{"uuid": "42424242-4242-4242-4242-424242424242", "name": "photos", "documentation": "",
                                   "functions": [{"documentation": "mutating", "is_mutable": True,
                                                  "prototype": prototype("touch", [], primitive("void"))}]}],
}


def model_definitions():
    return pyoktra.KTLDefinitions.json_decode(json.dumps(MODEL))
