"""KTL sources with semantic faults: each fault reported once, at its place, through KTLBuilder;
a clean model converts and carries its runtime ids back."""

import pytest

import pyoktra

U = "{0a1b2c3d-0000-4000-8000-00000000abcd}"


def uuid_of(n):
    return "{00000000-0000-0000-0000-%012d}" % n


def in_ns(body):
    return "namespace NS " + U + " {\n" + body + "\n};\n"


def build(source, text):
    builder = pyoktra.KTLBuilder()
    builder.append(source, text)
    return builder.parse()


CASES = [
    ("n.ktl", "namespace N " + U + " {\nconcept class;\n};",
     ["n.ktl:2:9: class is an identifier reserved by oktra."]),
    ("ns.ktl", "namespace N " + uuid_of(1) + " { };\nnamespace N " + uuid_of(2) + " { };",
     ["ns.ktl:2:1: The namespace uuid {00000000-0000-0000-0000-000000000002} for N is different from the previous "
      "definition {00000000-0000-0000-0000-000000000001} at ns.ktl:1:1."]),
    ("zoo.ktl", "namespace Zoo " + U + " {\nconcept Animal;\nstruct Cage {\n  Animal a;\n  key<int8> k;\n"
     "  vec<string, 3> v;\n  Colour c;\n};\n};",
     ["zoo.ktl:5:7: The type T=int8 in Key<T> must be a concept, a club or any_concept.",
      "zoo.ktl:6:7: The type T=string in vec<T, size> must be a numeric type.",
      "zoo.ktl:4:3: The type Zoo::Animal must redefined as key<Zoo::Animal>",
      "zoo.ktl:7:3: The type Zoo::Colour is unknown."]),
    ("shapes.ktl", "namespace Shapes " + U + " {\nstruct Point {\n  int32 x;\n  int32 x;\n};\n};",
     ["shapes.ktl:4:9: The field x of struct Point is already defined at shapes.ktl:3:9."]),
    ("d.ktl", "namespace D " + U + " {\nenum Color { Red, Green };\nstruct S {\n  uint8 u = 256;\n"
     "  Color c = .Purple;\n  vec<float, 3> v = {1, 2};\n  float f = 1e39;\n};\n};",
     ["d.ktl:5:13: .Purple is in not a case of the enum Color.", "d.ktl:6:21: the length of the list must be 3.",
      "d.ktl:7:13: the literal 1e39 is in not the range of float.",
      "d.ktl:4:13: the literal 256 is in not the range of uint8."]),
    ("p.ktl", "function_pool Math " + U + " { int32 add(int32 x, int32 x); };\nfunction_pool Math " + U +
     " { void class(); };",
     ["p.ktl:2:66: The function class uses a reserved identifier by oktra.",
      "p.ktl:1:86: The function parameter x is already defined at p.ktl:1:77.",
      "p.ktl:2:15: The identifier Math is already used by the pool function_pool Math at p.ktl:1:15."]),
    ("r.ktl", in_ns("struct A { optional<A> next; };"), ["r.ktl:2:8: The struct NS::A is recursive with NS::A."]),
    # The search goes on past the dead end A and finds the cycle of X and Y.
    ("x.ktl", in_ns("struct A { int8 v; };\nstruct X { A a; Y y; };\nstruct Y { A a; X x; };"),
     ["x.ktl:3:8: The struct NS::X is recursive with NS::Y.", "x.ktl:4:8: The struct NS::Y is recursive with NS::X."]),
    ("v.ktl", in_ns("struct S {\n  variant<int8, string, int8> v;\n};"),
     ["v.ktl:3:3: The type int8 is duplicated in variant<int8, string, int8> at v.ktl:3:11."]),
    ("e.ktl", in_ns("enum E { " + ", ".join(f"c{i}" for i in range(257)) + " };"),
     ["e.ktl:2:6: too many case for an enum E (cases are limited to 256)."]),
    # An integer written with an exponent is out of its type's range, never read as 2.
    ("i.ktl", in_ns("struct S { int16 n = 2e3; };"), ["i.ktl:2:22: the literal 2e3 is in not the range of int16."]),
]


@pytest.mark.parametrize("source, text, errors", CASES, ids=[c[0] for c in CASES])
def test_faults_are_located_once(source, text, errors):
    report, ktl, definitions = build(source, text)
    assert [repr(e) for e in report.errors()] == errors
    assert (ktl, definitions) == (None, None)


def test_an_early_stage_stops_the_later_ones():
    report, _, _ = build("t.ktl", "namespace A " + U + " { concept class; };\nnamespace B " + U + " { };")
    assert [repr(e) for e in report.errors()] == ["t.ktl:1:62: class is an identifier reserved by oktra."]


def test_same_named_attachments_in_two_namespaces_keep_their_own_ids():
    text = ("namespace A " + uuid_of(1) + " {\nattachment<any_concept, string> docs;\n};\n"
            "namespace B " + uuid_of(2) + " {\nattachment<any_concept, int32> docs;\n};\n")
    report, ktl, definitions = build("a.ktl", text)
    assert not report.has_error()
    ids = {repr(a): a.runtime_id() for a in ktl.attachments()}
    assert len(set(ids.values())) == 2
    assert {a.runtime_id() for a in definitions.attachments()} == set(ids.values())


def test_a_clean_model_carries_its_runtime_ids_back():
    text = in_ns("concept Thing;\nconcept User is a Thing;\nclub Players;\nmembership Players User;\n"
                 "enum Color { Red, Green };\nstruct Point { int32 x = 1; Color c = .Green; };\n"
                 "attachment<User, Point> where;")
    report, ktl, definitions = build("m.ktl", text)
    assert not report.has_error()
    assert isinstance(definitions, pyoktra.DefinitionsConst)
    for kind in ("concepts", "clubs", "enumerations", "structures"):
        assert {e.runtime_id() for e in getattr(ktl, kind)()} == {t.runtime_id() for t in getattr(definitions, kind)()}
    assert {a.runtime_id() for a in ktl.attachments()} == {a.runtime_id() for a in definitions.attachments()}
