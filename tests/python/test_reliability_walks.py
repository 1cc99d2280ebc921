"""Walks that must cost what their input holds (Reliability II, faults 1, 2, 3 and 7): type walks
over shared members, the KTL recursion checks over large cycles, the duplicated-variant message,
and pack descriptors of many regions.

Each reproducer runs in a child interpreter under a time limit, and under a cap on its address
space where the sanitizers are not loaded (they reserve terabytes of shadow memory up front). A
limit is hang protection, far above what the sound behaviour needs; how work grows is counted
by the C++ tests (test_ktl_recursion_search.cpp)."""

import json
import os
import resource
import subprocess
import sys
import textwrap

import pytest

from conftest import running_under_sanitizers

SANITIZED = running_under_sanitizers()
# The child's own address space (interpreter, module, libraries) comes on top of what the
# reproducer may use.
BASE_ADDRESS_SPACE = 1 << 30

PRELUDE = """
import json, sys
import pyoktra as P

U = "{0a1b2c3d-0000-4000-8000-00000000abcd}"

def build(text, source="t.ktl"):
    builder = P.KTLBuilder()
    builder.append(source, text)
    return builder.parse()

def structure(definitions, name):
    [found] = [s for s in definitions.structures() if repr(s) == name]
    return found

def answer(value):
    print(json.dumps(value))
"""


def run_child(body, *, memory=512 << 20, timeout=120):
    """Runs `body` after PRELUDE in a fresh interpreter; returns what it printed last as JSON."""
    code = PRELUDE + textwrap.dedent(body)

    def limit():
        if not SANITIZED:
            cap = BASE_ADDRESS_SPACE + memory
            resource.setrlimit(resource.RLIMIT_AS, (cap, cap))

    # The code goes through standard input: a source of megabytes is no command-line argument.
    result = subprocess.run([sys.executable, "-"], input=code, capture_output=True, text=True, timeout=timeout,
                            preexec_fn=limit, env=dict(os.environ))
    assert result.returncode == 0, result.stderr[-4000:]
    return json.loads(result.stdout.strip().splitlines()[-1])


def dag_source(count=60):
    lines = ["namespace NS " + "{0a1b2c3d-0000-4000-8000-00000000abcd}" + " {", "struct S0 { int32 a; };"]
    lines += [f"struct S{i} {{ S{i - 1} f; S{i - 1} g; }};" for i in range(1, count)]
    return "\n".join(lines + ["};"])


# Fault 1: a structure over two fields of the previous one, sixty times: 2^59 paths, 60 types.
def test_structure_dag_is_sized_and_sized_at_once():
    got = run_child(f"""
        report, ktl, definitions = build({dag_source()!r})
        assert not report.has_error(), [repr(e) for e in report.errors()]
        s59 = structure(definitions, "NS::S59")
        sizer = P.Codec.STREAM_BINARY.create_sizer()
        vector_type = P.TypeVector(s59)
        vector = P.ValueVector(vector_type, pack_sized=True)
        empty = P.Value.decode(P.ValueBlob(bytes(8)), vector_type, definitions, pack_sized=True)
        try:
            P.Value.decode(P.ValueBlob(bytes([1]) + bytes(7) + bytes(64)), vector_type, definitions, pack_sized=True)
            short = "decoded"
        except (P.OktraError, MemoryError, IndexError) as error:
            short = type(error).__name__
        try:  # one value of S59 spells out 2^59 numbers: the stream ends long before
            P.Value.decode(P.ValueBlob(bytes(64)), s59, definitions, pack_sized=True)
            alone = "decoded"
        except (P.OktraError, MemoryError, IndexError) as error:
            alone = type(error).__name__
        not_sized = P.TypeTuple([s59, P.TypeOptional(s59)])
        answer([P.Type.is_sized(s59), P.Type.size_of(s59, sizer), vector.is_pack_sized(), len(vector),
                empty.is_pack_sized(), len(empty), short, alone, P.Type.is_sized(not_sized)])
    """, timeout=60)
    assert got == [True, 4 << 59, True, 0, True, 0, "OktraError", "OktraError", False]


# Fault 1, with tuples: TypeTuple([x, x]) nested 26 deep.
def test_tuple_dag_walks_at_once():
    got = run_child("""
        t = P.Type.INT32
        for _ in range(26):
            t = P.TypeTuple([t, t])
        sizer = P.Codec.STREAM_BINARY.create_sizer()
        vector = P.ValueVector(P.TypeVector(t), pack_sized=True)
        u = P.TypeTuple([t, P.TypeVector(P.Type.INT8)])
        answer([P.Type.is_sized(t), P.Type.size_of(t, sizer), vector.is_pack_sized(), P.Type.is_sized(u)])
    """, timeout=60)
    assert got == [True, 4 << 26, True, False]


def test_mapper_translates_a_tuple_dag_at_once():
    got = run_child("""
        report, ktl, definitions = build("namespace NS " + U + " { struct P { int32 x; }; };")
        t = structure(definitions, "NS::P")
        for _ in range(40):
            t = P.TypeTuple([t, t])
        mapper = P.DefinitionsMapper(definitions, definitions)
        mapped = mapper.type(t)
        answer([P.Type.is_sized(mapped)])
    """, timeout=60)
    assert got == [True]


def ring_source(count, extra=""):
    lines = ["namespace NS {0a1b2c3d-0000-4000-8000-00000000abcd} {"]
    lines += [f"struct S{i} {{ S{(i + 1) % count} f;{extra if i else ''} }};" for i in range(count)]
    return "\n".join(lines + ["};"])


# Fault 2: a ring of structures; every member is reported, with the member before it.
@pytest.mark.parametrize("count", [4000, 40000])
def test_structure_ring_checks_in_linear_work(count):
    got = run_child(f"""
        report, ktl, definitions = build({ring_source(count)!r})
        errors = [e.message() for e in report.errors()]
        answer([len(errors), ktl is None,
                "The struct NS::S0 is recursive with NS::S{count - 1}." in errors,
                "The struct NS::S1234 is recursive with NS::S1233." in errors])
    """, memory=1 << 30, timeout=120)
    assert got == [count, True, True, True]


# Every other member also holds the first, which has them all as predecessors, and the search
# from it meets S1 first.
def test_structure_ring_leading_to_one_member_checks():
    got = run_child(f"""
        report, ktl, definitions = build({ring_source(20000, " S0 z;")!r})
        errors = [e.message() for e in report.errors()]
        answer([len(errors), "The struct NS::S0 is recursive with NS::S1." in errors,
                "The struct NS::S5 is recursive with NS::S4." in errors])
    """, memory=1 << 30, timeout=120)
    assert got == [20000, True, True]


# The namespace checker: a ring of namespaces through the fields of their structures.
def test_namespace_ring_checks():
    count = 5000
    blocks = ["namespace N%d {00000000-0000-4000-8000-%012d} { struct S { N%d::S f; }; };" % (i, i + 1, (i + 1) % count)
              for i in range(count)]
    got = run_child(f"""
        report, ktl, definitions = build({chr(10).join(blocks)!r})
        errors = [e.message() for e in report.errors()]
        namespaces = [m for m in errors if m.startswith("The namespace ")]
        answer([len(namespaces), "The namespace N7 is recursive with N6." in errors])
    """, memory=1 << 30, timeout=120)
    assert got == [count, True]


def variant_source(elements):
    return ("namespace NS {0a1b2c3d-0000-4000-8000-00000000abcd} {\nstruct S {\n  variant<" + ", ".join(elements) +
            "> v;\n};\n};")


# Fault 3: n duplicated members cost memory linear in the source; the message is the Part's.
def test_duplicated_variant_members_cost_linear_memory():
    source = variant_source(["int32"] * 20000)
    got = run_child(f"""
        source = {source!r}
        report, ktl, definitions = build(source)
        errors = report.errors()
        answer([len(errors), len(errors[0].message()), errors[0].message().startswith("The type int32 is duplicated in variant<int32, int32, "),
                errors[0].message().endswith("> at t.ktl:3:11."), repr(errors[0]).startswith("t.ktl:3:3: "),
                errors[1].message()])
    """, memory=256 << 20, timeout=120)
    top = "variant<" + ", ".join(["int32"] * 20000) + ">"
    # The 19 999 equal entries are listed once, after the limit of 256 element types.
    assert got == [2, len("The type int32 is duplicated in " + top + " at t.ktl:3:11."), True, True, True,
                   "variant element types are limited to 256."]


# Distinct duplicates: the first message of a top quotes it whole, later ones its first 256 bytes.
def test_distinct_duplicates_quote_the_top_within_linear_size():
    count = 10000
    elements = [f"vec<int8, {i + 1}>" for i in range(count)]
    source = variant_source(elements + elements)
    got = run_child(f"""
        source = {source!r}
        report, ktl, definitions = build(source)
        messages = [e.message() for e in report.errors() if e.message().startswith("The type ")]
        answer([len(messages), sum(map(len, messages)), len(source), messages])
    """, memory=512 << 20, timeout=120)
    count_found, total, source_size, messages = got
    assert count_found == count
    assert total < 400 * source_size // 10  # linear; quoting the whole top each time was count × source
    top = "variant<" + ", ".join(elements + elements) + ">"
    # (A vec element is placed at its element type's token, as before.)
    first = f"The type vec<int8, 1> is duplicated in {top} at t.ktl:3:15."
    assert first in messages
    short = top[:256] + "..."
    assert f"The type vec<int8, 2> is duplicated in {short} at t.ktl:3:29." in messages


def test_small_tops_keep_the_whole_text():
    got = run_child("""
        report, ktl, definitions = build("namespace NS " + U + " {\\nstruct S {\\n  variant<int8, string, int8, string, int8> v;\\n};\\n};")
        answer([e.message() for e in report.errors()])
    """, timeout=60)
    assert got == ["The type int8 is duplicated in variant<int8, string, int8, string, int8> at t.ktl:3:11.",
                   "The type string is duplicated in variant<int8, string, int8, string, int8> at t.ktl:3:17."]


# Fault 7: many regions, added and looked up by name through an index.
def test_pack_descriptor_of_many_regions():
    got = run_child("""
        layout = P.BlobLayout("float", 3)
        descriptor = P.BlobPackDescriptor()
        count = 200000
        for i in range(count):
            descriptor.add_region(f"r{i}", layout, 1)
        try:
            descriptor.add_region("r123456", layout, 1)
            duplicate = "added"
        except P.OktraError as error:
            duplicate = str(error)
        pack = P.BlobPack(descriptor)
        found = all(f"r{i}" in pack for i in range(0, count, 7))
        last = pack.check(f"r{count - 1}").name()
        answer([len(pack), found, "r200000" in pack, pack.query("nope") is None, duplicate, last])
    """, memory=1 << 30, timeout=60)
    assert got[:4] == [200000, True, False, True]
    assert "r123456" in got[4]
    assert got[5] == "r199999"
