"""Opcode lists written field by field in the "StreamBinary" form, the only way a script gets
opcode objects without a commit database: ValueOpcode.decode reads them back."""

import pyoktra
from pyoktra import Codec, NameSpace, Path, Type as T, ValueUUId

KINDS = {"Document_Set": 0, "Document_Update": 1, "Set_Union": 2, "Set_Subtract": 3, "Map_Union": 4,
         "Map_Subtract": 5, "Map_Update": 6, "XArray_Insert": 7, "XArray_Update": 8, "XArray_Remove": 9}

# Type codes of the types the helpers write.
CODES = {"int32": 8, "string": 15, "uuid": 14, "vector": 21, "set": 22, "map": 23}


def write_type(e, t):
    if isinstance(t, str):
        e.write_uint8(CODES[t])
        return
    e.write_uint8(CODES[t[0]])
    for inner in t[1:]:
        write_type(e, inner)


def write_value(e, t, v):
    if t == "int32":
        e.write_int32(v)
    elif t == "string":
        e.write_string(v)
    elif t[0] in ("vector", "set"):
        items = sorted(v) if t[0] == "set" else list(v)
        e.write_uint64(len(items))
        for item in items:
            write_value(e, t[1], item)
    elif t[0] == "map":
        e.write_uint64(len(v))
        for k in sorted(v):
            write_value(e, t[1], k)
            write_value(e, t[2], v[k])
    else:
        raise ValueError(t)


class Document:
    """One attachment and one key: the document the opcodes target."""

    def __init__(self, document_type):
        self.definitions = pyoktra.Definitions()
        ns = NameSpace(ValueUUId("8a1b3c5d-0000-4000-8000-00000000000a"), "ops")
        self.concept = self.definitions.create_concept(ns, "Item")
        self.attachment = self.definitions.create_attachment(ns, "doc", self.concept, document_type)
        self.key = pyoktra.ValueKey.create(self.concept)
        self.view = self.definitions.const()

    def write_key(self, e):
        e.write_uuid(self.attachment.runtime_id())
        e.write_uuid(self.key.instance_id())
        e.write_uuid(self.concept.runtime_id())


def encode(document, opcodes, *, count=None, codec=Codec.STREAM_BINARY):
    """opcodes: (kind name, path or None, parts...) where parts are (type, value) for a value or
    ValueUUIds for positions."""
    e = codec.create_encoder()
    e.write_uint64(len(opcodes) if count is None else count)
    for kind, path, *parts in opcodes:
        e.write_uint8(KINDS[kind] if isinstance(kind, str) else kind)
        document.write_key(e)
        if path is not None:
            path.const().write(stream_writing=e.stream_writing())
        for part in parts:
            if isinstance(part, ValueUUId):
                e.write_uuid(part)
            else:
                write_type(e, part[0])
                write_value(e, part[0], part[1])
    return pyoktra.ValueBlob(bytes(e.end_encoding()))


def decode(document, opcodes, **kwargs):
    return pyoktra.ValueOpcode.decode(encode(document, opcodes, **kwargs), document.view)


def one_of_each_list():
    """One opcode of every kind, in kind order, as `encode` takes them."""
    p = Path.from_field("s")
    u1, u2 = ValueUUId("00000000-0000-4000-8000-000000000001"), ValueUUId("00000000-0000-4000-8000-000000000002")
    return [
        ("Document_Set", None, ("string", "doc")),
        ("Document_Update", p, ("int32", 7)),
        ("Set_Union", p, (("set", "int32"), {1, 2})),
        ("Set_Subtract", p, (("set", "int32"), {3})),
        ("Map_Union", p, (("map", "string", "int32"), {"a": 1})),
        ("Map_Subtract", p, (("set", "string"), {"b"})),
        ("Map_Update", p, (("map", "string", "int32"), {"c": 2})),
        ("XArray_Insert", p, ValueUUId(), u1),
        ("XArray_Update", p, u1, ("int32", 5)),
        ("XArray_Remove", p, u2),
    ]


def one_of_each(document):
    return decode(document, one_of_each_list())
