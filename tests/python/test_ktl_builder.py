"""KTLBuilder, KTLBuilderPart, KTLParseReport and KTLParseError: the assembled text and its
line map, folders of sources, and located errors of a parse."""

import os

import pytest

import pyoktra


def reprs(items):
    return [repr(item) for item in items]


def test_new_builder_is_empty():
    b = pyoktra.KTLBuilder()
    assert b.content() == ""
    assert b.line_offset() == 1
    assert b.parts() == []
    assert b.part(1) is None


def test_constructor_and_parse_ignore_their_arguments():
    b = pyoktra.KTLBuilder(1, x=2)
    assert b.content() == ""
    b.append("a.ktl", "str#ct")
    report, _, _ = b.parse("ignored", flag=True)
    assert report.has_error()


def test_append_keeps_the_line_map():
    b = pyoktra.KTLBuilder()
    b.append("a", "x\ny")
    b.append("b", "z\n")
    assert reprs(b.parts()) == ["[1-2]:a", "[3-4]:b"]
    assert b.content() == "x\ny\nz\n\n"
    assert b.line_offset() == 5
    assert b.part(4).source() == "b"
    assert (b.part(3).line_start(), b.part(3).line_end()) == (3, 4)
    assert b.part(0) is None and b.part(5) is None
    assert b.part(-1) is None  # wraps around to the largest line
    # Each call makes new wrappers of the same parts.
    assert b.parts()[0] is not b.parts()[0]


@pytest.mark.parametrize("content,lines", [("", 1), ("x", 1), ("x\n", 2), ("\n\n", 3), ("a\r\nb", 2)])
def test_lines_of_an_appended_text(content, lines):
    b = pyoktra.KTLBuilder()
    b.append("s", content)
    assert b.line_offset() == 1 + lines
    assert repr(b.parts()[0]) == f"[1-{lines}]:s"


def test_texts_keep_every_character():
    b = pyoktra.KTLBuilder()
    b.append("s\u00e9", "a\tb \u20ac")
    assert b.content() == "a\tb \u20ac\n"
    assert b.parts()[0].source() == "s\u00e9"
    with pytest.raises(ValueError, match="^embedded null character$"):
        b.append("s", "a\x00b")
    assert len(b.parts()) == 1


def test_append_refuses_what_is_not_text():
    b = pyoktra.KTLBuilder()
    with pytest.raises(TypeError):
        b.append("a", None)
    with pytest.raises(TypeError):
        b.append(source=b"a", content="x")
    with pytest.raises(TypeError):
        b.part("1")
    assert b.parts() == []


def test_assemble_a_folder_takes_its_ktl_files_only(tmp_path):
    for name, text in [("b.ktl", "// b"), ("a.ktl", "// a\n"), ("notes.txt", "x"), (".ktl", "x"), ("c.KTL", "x")]:
        (tmp_path / name).write_text(text)
    (tmp_path / "sub").mkdir()
    (tmp_path / "sub" / "d.ktl").write_text("x")
    b = pyoktra.KTLBuilder.assemble(str(tmp_path))
    sources = [part.source() for part in b.parts()]
    assert sorted(sources) == [str(tmp_path / "a.ktl"), str(tmp_path / "b.ktl")]
    assert sorted(sources) == sorted(set(sources))
    assert b.line_offset() == 4  # "// a\n" takes two lines, "// b" one


def test_assemble_a_file_names_it_alone(tmp_path):
    path = tmp_path / "model.txt"
    path.write_text("x\ny")
    b = pyoktra.KTLBuilder.assemble(path=str(path))
    assert reprs(b.parts()) == ["[1-2]:model.txt"]
    assert b.content() == "x\ny\n"


def test_assemble_a_missing_path(tmp_path):
    missing = str(tmp_path / "missing")
    with pytest.raises(OSError, match=f"^{missing} doesn't exists$"):
        pyoktra.KTLBuilder.assemble(missing)
    # A path holds no NUL, even when the part before it exists.
    with pytest.raises(ValueError, match="^embedded null character$"):
        pyoktra.KTLBuilder.assemble(str(tmp_path) + "\x00/x")


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads every file")
def test_assemble_an_unreadable_file_fails(tmp_path):
    path = tmp_path / "a.ktl"
    path.write_text("x")
    path.chmod(0)
    with pytest.raises(pyoktra.OktraError):
        pyoktra.KTLBuilder.assemble(str(path))


def parse(*sources):
    b = pyoktra.KTLBuilder()
    for source, content in sources:
        b.append(source, content)
    return b.parse()


def test_syntax_errors_are_located_in_their_source():
    report, ktl, definitions = parse(("a.ktl", "namespace G {01234567-89ab-cdef-0123-456789abcdef} {\nconcept A;\nstr#ct B { int32 x; };\n};"))
    assert (ktl, definitions) == (None, None)
    assert report.has_error()
    assert reprs(report.errors()) == ["a.ktl:3:1:  mismatched input 'str' expecting '}'.",
                                      "a.ktl:3:4:  token recognition error at: '#'."]
    first = report.errors()[0]
    assert (first.source(), first.line(), first.pos()) == ("a.ktl", 3, 1)
    assert first.message() == " mismatched input 'str' expecting '}'."


def test_lines_are_counted_within_each_source():
    report, _, _ = parse(("ok.ktl", "namespace G {01234567-89ab-cdef-0123-456789abcdef} {\n};"), ("bad.ktl", "\nconcept;"))
    errors = report.errors()
    assert errors and {e.source() for e in errors} == {"bad.ktl"}
    assert errors[0].line() == 2


def test_an_error_after_the_last_source():
    report, ktl, definitions = parse(("m.ktl", "namespace Geo {01234567-89ab-cdef-0123-456789abcdef} {\nconcept Shape;"))
    assert reprs(report.errors()) == [":3:0: mismatched input '<EOF>' expecting '}'"]
    assert (ktl, definitions) == (None, None)


def test_each_parse_is_afresh():
    b = pyoktra.KTLBuilder()
    b.append("a.ktl", "str#ct")
    first, _, _ = b.parse()
    second, _, _ = b.parse()
    assert first is not second
    assert reprs(first.errors()) == reprs(second.errors())


needs_definitions = pytest.mark.skipif(not hasattr(pyoktra, "DefinitionsConst"),
                                       reason="DefinitionsConst is not built yet")


@needs_definitions
def test_an_empty_builder_parses():
    report, ktl, definitions = pyoktra.KTLBuilder().parse()
    assert not report.has_error()
    assert [ktl.concepts(), ktl.clubs(), ktl.enumerations(), ktl.structures(), ktl.attachments(),
            ktl.function_pools(), ktl.attachment_function_pools()] == [[]] * 7
    assert isinstance(definitions, pyoktra.DefinitionsConst)


@needs_definitions
def test_a_parse_without_errors():
    b = pyoktra.KTLBuilder()
    b.append("g.ktl", "namespace Geo {01234567-89ab-cdef-0123-456789abcdef} {\nconcept Shape;\n};")
    report, ktl, definitions = b.parse()
    assert not report.has_error() and report.errors() == []
    assert isinstance(ktl, pyoktra.KTLDefinitions)
    assert isinstance(definitions, pyoktra.DefinitionsConst)
    assert [repr(c) for c in ktl.concepts()] == ["Geo::Shape"]


@pytest.mark.parametrize("name", ["KTLBuilderPart", "KTLParseReport", "KTLParseError"])
def test_only_the_builder_is_instantiable(name):
    with pytest.raises(TypeError):
        getattr(pyoktra, name)()
