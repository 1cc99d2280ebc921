"""What a hostile user must not reach in the value, blob and KTL layers (Reliability II, faults
4, 5 and 8), and three argument rules: copies and set or map keys that keep their bytes after
writes through a blob array, MemoryError rather than an abort when a fresh thread runs out of
memory, located TypeErrors 90 for KTL definitions that name what they do not hold, key types
that name no concept, the blob encoder's decoding, and text arguments with a NUL.

The reproducers of the faults run in a child interpreter (reliability_child.py)."""

import json
import textwrap

import pytest

import pyoktra
from pyoktra import Type as T

import reliability_child
from ktl_model import MODEL, field, in_a, named, of

PRELUDE = """
import json
import pyoktra as P

def answer(value):
    print(json.dumps(value))
"""


def run_child(body, *, setup="", **limits):
    """Runs `body` after PRELUDE and `setup`; returns what it answered."""
    return reliability_child.run_child(PRELUDE + setup + textwrap.dedent(body), **limits)


# ---- fault 4: writes through a blob array ------------------------------------------------

# Each writer puts 7 into the first byte of the blob's (single) region, its own way. A pack's
# blob is the only one that a region writes into, so every blob here is a pack of one region.
WRITERS = """
LAYOUT = P.BlobLayout("uchar")

def pack_blob():
    descriptor = P.BlobPackDescriptor()
    descriptor.add_region("r", LAYOUT, 8)
    return P.BlobPack(descriptor).blob()

def region(blob):
    return P.BlobPack.from_blob(blob)["r"]

def through_array(blob, at):
    P.BlobArray.from_blob(LAYOUT, blob)[at] = 7

def through_array_buffer(blob, at):
    with memoryview(P.BlobArray.from_blob(LAYOUT, blob)) as view:
        view[at] = 7

def through_region(blob, at):
    region(blob)[0] = 7

def through_region_buffer(blob, at):
    with memoryview(region(blob)) as view:
        view[0] = 7

def through_region_copy(blob, at):
    shown = region(blob)
    shown.copy(bytes([7]) + bytes(shown.byte_count() - 1))

WRITERS = {name[len("through_"):]: f for name, f in list(globals().items()) if name.startswith("through_")}
"""


@pytest.mark.parametrize("writer", ["array", "array_buffer", "region", "region_buffer", "region_copy"])
def test_copies_and_keys_keep_their_bytes_after_a_write(writer):
    got = run_child(setup=WRITERS, body=f"""
        blob = pack_blob()
        at = region(blob).offset()
        before = blob.encoded()
        other = P.ValueBlob(b"other")
        copied = blob.copy()
        blobs = P.ValueSet(P.TypeSet(P.Type.BLOB), [blob, other])
        keyed = P.ValueMap(P.TypeMap(P.Type.BLOB, P.Type.INT32), {{blob: 1, other: 2}})
        seen = P.BlobView(LAYOUT, blob)
        with memoryview(blob) as shown:
            WRITERS[{writer!r}](blob, at)
            answer({{
                "written": blob.encoded()[at], "view": seen[at], "memoryview": shown[at],
                "copy": copied.encoded() == before,
                "set finds what it lists": all(element in blobs for element in blobs),
                "set finds the old bytes": P.ValueBlob(before) in blobs,
                "map finds what it lists": all(key in keyed for key in keyed),
                "map keeps its value": keyed[P.ValueBlob(before)],
            }})
    """)
    # The array's own blob and every view of it see the write: they share the bytes.
    assert got == {"written": 7, "view": 7, "memoryview": 7, "copy": True, "set finds what it lists": True,
                   "set finds the old bytes": True, "map finds what it lists": True, "map keeps its value": 1}


def test_handed_out_elements_and_copies_made_during_an_export_keep_their_bytes():
    got = run_child(setup=WRITERS, body="""
        blob = pack_blob()
        at = region(blob).offset()
        before = blob.encoded()
        blobs = P.ValueSet(P.TypeSet(P.Type.BLOB), [blob])
        # An element handed out of the set, written through an array of its own.
        through_array(next(iter(blobs)), at)
        handed_out = all(element in blobs for element in blobs) and blobs.min().encoded() == before
        # Copies and keys made while a buffer of the array is exported.
        with memoryview(P.BlobArray.from_blob(LAYOUT, blob)) as exported:
            copied = blob.copy()
            keyed = P.ValueMap(P.TypeMap(P.Type.BLOB, P.Type.INT32), {blob: 1})
            exported[at] = 9
            during = [copied.encoded() == before, all(key in keyed for key in keyed), blob.encoded()[at]]
        answer([handed_out, during])
    """)
    assert got == [True, [True, True, 9]]


# ---- fault 5: a fresh thread without memory ------------------------------------------------

# The thread runs out of memory under a cap on the address space, either inside its first call
# (it fills what is left with small values while it decodes a vector, so the decode fails where
# nothing is left: the bad_alloc is the thread's first C++ throw, the values it drops on the way
# out its first value frees) or before it (filled from Python, then one call). Either way it gets
# MemoryError, and once memory is back the module serves it as any thread.
OUT_OF_MEMORY = """
import resource, threading

def address_space():
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024

class Texts:
    def __len__(self):
        return 5_000_000
    def __getitem__(self, index):
        if index >= 5_000_000:
            raise IndexError
        return "x" * 64

def during_the_call():
    P.ValueVector(P.TypeVector(P.Type.STRING), Texts())

def before_the_call():
    held = []
    for size in (1 << 20, 1 << 16, 1 << 12, 1 << 10, 600):
        try:
            while True:
                held.append(bytearray(size))
        except MemoryError:
            pass
    try:
        P.ValueInt8(1000)
    finally:
        del held

outcome = []

def work():
    try:
        WORKLOAD()
        outcome.append("no error")
    except MemoryError:
        outcome.append("MemoryError")
    except P.OktraError:
        outcome.append("OktraError")
    try:
        P.ValueInt8(1000)
    except P.OktraError:
        outcome.append("OktraError")

thread = threading.Thread(target=work)
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
cap = address_space() + (400 << 20)
resource.setrlimit(resource.RLIMIT_AS, (cap, hard))
thread.start()
thread.join()
resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
answer(outcome)
"""


@pytest.mark.skipif(reliability_child.SANITIZED, reason="the address-space cap cannot be set under the sanitizers")
@pytest.mark.parametrize("workload", ["during_the_call", "before_the_call"])
def test_a_fresh_thread_out_of_memory_gets_memory_error(workload):
    # One malloc arena: a thread's own arena reserves its address space up front and would go on
    # serving small blocks past the cap.
    got = run_child(OUT_OF_MEMORY.replace("WORKLOAD", workload), memory=4 << 30, timeout=300,
                    environment={"MALLOC_ARENA_MAX": "1"})
    assert got == ["MemoryError", "OktraError"]


# ---- fault 8: KTL definitions that name what they do not hold -------------------------------

ELSEWHERE = "0c0c0c0c-0c0c-0c0c-0c0c-0c0c0c0c0c0c"


def elsewhere(name, domain):
    return {"class_name": "reference", "domain": domain, "name": name, "namespace_name": "C",
            "namespace_uuid": ELSEWHERE}


def definitions(**lists):
    return {kind: lists.get(kind, []) for kind in MODEL}


ROOT = named("Root", "11111111-1111-1111-1111-111111111111")
SHAPE_ID = "66666666-6666-6666-6666-666666666666"
INSPECTOR = "Oktra.KTLDefinitionsInspector:TypeErrors:90:Unknown type name id {} [Oktra::KTLDefinitionsInspector::{}]."
CONVERTER = ("Oktra.KTLDefinitionsToDefinitions:TypeErrors:90:Unknown type name id {} "
             "[Oktra::KTLDefinitionsToDefinitions::Converter::registeredType].")

# (definitions, the unknown name, the inspector's check that the renderers fail in)
DANGLING = {
    "parent in a namespace that defines nothing": (
        definitions(concepts=[named("Child", "22222222-2222-2222-2222-222222222222",
                                    parent=elsewhere("Base", "concept"))]), "C::Base", "checkConcept"),
    "parent that names no concept": (
        definitions(concepts=[named("Child", "22222222-2222-2222-2222-222222222222",
                                    parent=in_a("Nobody", "concept"))]), "A::Nobody", "checkConcept"),
    "club member in a namespace that defines nothing": (
        definitions(concepts=[ROOT], clubs=[named("People", "44444444-4444-4444-4444-444444444444",
                                                  members=[in_a("Root", "concept"), elsewhere("X", "concept")])]),
        "C::X", "checkConcept"),
    "field type in a namespace that defines nothing": (
        definitions(structures=[named("Shape", SHAPE_ID,
                                      fields=[field("xs", of("vector", element_type=elsewhere("T", "structure")))])]),
        "C::T", "checkStructure"),
    "field of an enumeration that does not exist": (
        definitions(structures=[named("Shape", SHAPE_ID, fields=[field("c", in_a("Color", "enumeration"))])]),
        "A::Color", "checkEnumeration"),
    "field of an enumeration in a namespace that defines nothing": (
        definitions(concepts=[ROOT], structures=[named("Shape", SHAPE_ID, fields=[field("c", elsewhere("E", "enumeration"))])]),
        "C::E", "checkEnumeration"),
}


@pytest.mark.parametrize("case", list(DANGLING))
def test_definitions_naming_what_they_do_not_hold_give_located_type_errors(case):
    model, unknown, check = DANGLING[case]
    got = run_child(f"""
        ktl = P.KTLDefinitions.json_decode({json.dumps(model)!r})
        # Read back from the binary and Bson forms, as a stored model would be.
        forms = [ktl, P.KTLDefinitions.decode(ktl.encode()), P.KTLDefinitions.bson_decode(ktl.bson_encode())]
        calls = {{"to_ktl": lambda k: k.to_ktl(), "to_ktl html": lambda k: k.to_ktl(html=True),
                 "Html.ktl_definitions": lambda k: P.Html.ktl_definitions(k),
                 "to_definitions": lambda k: k.to_definitions()}}
        texts = {{}}
        for name, call in calls.items():
            for form in forms:
                try:
                    call(form)
                    texts.setdefault(name, set()).add("rendered")
                except P.OktraError as error:
                    texts.setdefault(name, set()).add(str(error).split(":", 1)[1])
        answer({{name: sorted(found) for name, found in texts.items()}})
    """)
    rendered = [INSPECTOR.format(unknown, check)]
    assert got == {"to_ktl": rendered, "to_ktl html": rendered, "Html.ktl_definitions": rendered,
                   "to_definitions": [CONVERTER.format(unknown)]}


# ---- the argument rules ---------------------------------------------------------------------

def test_a_key_of_any_concept_names_no_concept():
    for initial in ((), (None,), (pyoktra.ValueUUId.create(),)):
        with pytest.raises(TypeError) as caught:
            pyoktra.Value.create(pyoktra.TypeKey(T.ANY_CONCEPT), *initial)
        assert str(caught.value) == "any_concept is not a concept in key<any_concept>"


@pytest.mark.parametrize("layout, value, refusal", [
    (("ushort", 1), pyoktra.ValueUInt8(1),
     "P_Oktra:P_OktraDecoderErrors:0:expected type 'long', got 'pyoktra.ValueUInt8' while decoding 'checkValue.uint16'."),
    (("ushort", 1), pyoktra.ValueString("1"),
     "P_Oktra:P_OktraDecoderErrors:0:expected type 'long', got 'pyoktra.ValueString' while decoding 'checkValue.uint16'."),
    (("float", 1), pyoktra.ValueDouble(1.0),
     "P_Oktra:P_OktraDecoderErrors:0:expected type 'float', got 'pyoktra.ValueDouble' while decoding 'checkValue.float'."),
    (("int", 2), pyoktra.ValueVec(pyoktra.TypeVec(T.INT64, 2), (1, 2)),
     "P_Oktra.P_OktraDecoder:TypeErrors:110:expected vec<int32, 2>, got vec<int64, 2> [checkValue]."),
])
def test_the_blob_encoder_refuses_other_value_types_by_the_decoder(layout, value, refusal):
    encoder = pyoktra.BlobEncoder(pyoktra.BlobLayout(*layout))
    with pytest.raises(pyoktra.OktraError) as caught:
        encoder.write(value)
    assert str(caught.value).split(":", 1)[1] == refusal
    # A wrapper of exactly the value type goes through.
    encoder.write(pyoktra.Value.create(encoder.encoder_layout().type(), (3,) * layout[1] if layout[1] > 1 else 3))
    assert len(encoder.end_encoding().encoded()) == pyoktra.BlobLayout(*layout).byte_count()


NAMESPACE = pyoktra.NameSpace(pyoktra.ValueUUId("0a0a0a0a-0a0a-0a0a-0a0a-0a0a0a0a0a0a"), "A")
TEXT_ARGUMENTS = {
    "Value.json_decode": lambda text: pyoktra.Value.json_decode(text, T.INT64, pyoktra.Definitions().const()),
    "ValueInt32.try_parse": lambda text: pyoktra.ValueInt32.try_parse(text),
    "ValueUUId.try_parse": lambda text: pyoktra.ValueUUId.try_parse(text),
    "Error": lambda text: pyoktra.Error("M", "D", 1, text),
    "Error.parse": lambda text: pyoktra.Error.parse(text),
    "Logging.info": lambda text: pyoktra.LoggerReport().logging().info(text),
    "NameSpace": lambda text: pyoktra.NameSpace(pyoktra.ValueUUId.create(), text),
    "TypeEnumerationDescriptor": lambda text: pyoktra.TypeEnumerationDescriptor(text),
    "Definitions.create_concept": lambda text: pyoktra.Definitions().create_concept(NAMESPACE, text),
    "Codec.query": lambda text: pyoktra.Codec.query(text),
    "ValueBlob.embed": lambda text: pyoktra.ValueBlob(b"x").embed(text),
    "KTLBuilder.append": lambda text: pyoktra.KTLBuilder().append("s", text),
    "HashSHA3": lambda text: pyoktra.HashSHA3(text),
}


@pytest.mark.parametrize("method", list(TEXT_ARGUMENTS))
def test_text_arguments_refuse_an_embedded_nul(method):
    with pytest.raises(ValueError) as caught:
        TEXT_ARGUMENTS[method]("123\0garbage")
    assert str(caught.value) == "embedded null character"


def test_json_decode_reads_no_text_past_a_nul():
    assert pyoktra.Value.json_decode("123", T.INT64, pyoktra.Definitions().const()) == 123
    with pytest.raises(ValueError, match="^embedded null character$"):
        pyoktra.Value.json_decode("123\0garbage", T.INT64, pyoktra.Definitions().const())
