"""KTLDefinitions.to_ktl and pyoktra.Html: the text and HTML renderings seen from Python, and
KTL text that parses back into the same model."""

import pytest

import pyoktra

N_SOURCE = ("namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct A { int8 x; }; "
            "struct B { int8 y; }; };")

MODEL_SOURCE = '''namespace M {0c0c0c0c-0000-4000-8000-000000000001} {
"""something to hold"""
concept Thing;
concept Box is a Thing;
"""all boxes"""
club Stuff;
membership Stuff Thing;
membership Stuff Box;
"""colours"""
enum Color {
  """warm"""
  Red,
  Green
};
"""a shape"""
struct Shape {
  """the name"""
  string name = "<b>&amp;";
  vec<float, 3> position = {1, 2, 3};
  tuple<int8, string> pair = {-5, "hello"};
  optional<uuid> maybe = {01234567-89ab-cdef-0123-456789abcdef};
  set<bool> flags = {true};
  xarray<Color> colors;
  key<Thing> owner;
  double ratio = 0.5;
  int32 customerKey;
  int32 keyboard;
};
"""the shape of a box"""
attachment<Box, Shape> Form;
attachment<Thing, vector<Color>> Palette;
};
'''


def parse(source):
    builder = pyoktra.KTLBuilder()
    builder.append("m.ktl", source)
    report, ktl, _ = builder.parse()
    assert ktl is not None, [str(e) for e in report.errors()]
    return ktl


@pytest.fixture(scope="module")
def model():
    return parse(MODEL_SOURCE)


def test_types_without_attachments_come_in_reverse_order_of_definition():
    assert parse(N_SOURCE).to_ktl() == (
        "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} {\n\nstruct B {\n  int8 y;\n};\n\n"
        "struct A {\n  int8 x;\n};\n\n}; // ns N\n\n")


def test_text_parses_back_into_the_same_model(model):
    again = parse(model.to_ktl())
    assert again.json_encode() == model.json_encode()
    # The rendering of the parsed text is stable too.
    assert again.to_ktl() == model.to_ktl()


def test_without_documentation_only_enumeration_cases_keep_theirs(model):
    text = model.to_ktl(show_documentation=False)
    assert '"""warm"""' in text
    for documentation in ("something to hold", "all boxes", "colours", "a shape", "the name", "the shape of a box"):
        assert documentation not in text
        assert f'"""{documentation}"""' in model.to_ktl()


def test_chosen_attachments_render_only_what_they_need(model):
    form, palette = sorted(model.attachments(), key=lambda a: a.identifier())
    text = model.to_ktl(attachments=[palette])
    assert "Palette" in text and "Form" not in text and "struct Shape" not in text
    assert model.to_ktl(attachments=()) == model.to_ktl()
    assert model.to_ktl(attachments=[form, palette]).index("Form") < model.to_ktl(
        attachments=[form, palette]).index("Palette")


@pytest.mark.parametrize("attachments,message", [
    (lambda a: (a, 5), "element at index 1 must be a KTLAttachment, not int"),
    (lambda a: [None], "element at index 0 must be a KTLAttachment, not NoneType"),
    (lambda a: None, "attachments must be a sequence, not NoneType"),
    (lambda a: a, "attachments must be a sequence, not pyoktra.KTLAttachment"),
    (lambda a: {a}, "attachments must be a sequence, not set"),
])
def test_attachments_are_checked_before_rendering(model, attachments, message):
    with pytest.raises(TypeError) as error:
        model.to_ktl(attachments=attachments(model.attachments()[0]))
    assert str(error.value) == message


def test_to_ktl_takes_keywords_only(model):
    with pytest.raises(TypeError):
        model.to_ktl(False)


def test_html_of_definitions_is_to_ktl_with_documentation_off_by_default(model):
    assert pyoktra.Html.ktl_definitions(model) == model.to_ktl(html=True, show_documentation=False)
    assert pyoktra.Html.ktl_definitions(model, True, True) == model.to_ktl(html=True, show_runtime_id=True)
    html = pyoktra.Html.ktl_definitions(model, show_documentation=True)
    assert "<span class='key'>customerKey</span>" in html
    assert "keyboard" in html and "<span class='key'>keyboard" not in html
    # The default string holds markup characters: escaped, never raw.
    assert "<b>" not in html and "&lt;b&gt;&amp;amp;" in html
    with pytest.raises(TypeError):
        pyoktra.Html.ktl_definitions(1)


def test_html_of_values_escapes_stored_text():
    script = pyoktra.ValueString("<script>alert(1)</script>")
    for html in (pyoktra.Html.value(script), pyoktra.Html.value(script, True),
                 pyoktra.Html.value_pretty(script), pyoktra.Html.value_pretty(script, show_type=True)):
        assert "<script>" not in html and "&lt;script&gt;alert(1)&lt;/script&gt;" in html
    assert "int32" in pyoktra.Html.value(pyoktra.ValueInt32(1), use_description=True)
    assert "int32" not in pyoktra.Html.value(pyoktra.ValueInt32(1))
    assert "int32" in pyoktra.Html.type(pyoktra.ValueInt32(1).type())


@pytest.mark.parametrize("call,message", [
    (lambda: pyoktra.Html.value(1), "type must be a Oktra value, not int"),
    (lambda: pyoktra.Html.value_pretty("x"), "type must be a Oktra value, not str"),
    (lambda: pyoktra.Html.type(pyoktra.ValueInt32(1)), "the type must be a Oktra type, not pyoktra.ValueInt32"),
])
def test_html_refuses_what_is_not_a_value_or_type(call, message):
    with pytest.raises(RuntimeError) as error:
        call()
    assert str(error.value) == message


def test_page_functions():
    Html = pyoktra.Html
    assert Html.body("x") == "<body class='clr_background clr_text'>\nx\n</body>\n"
    style = Html.style()
    assert style.startswith("<style>\n.clr_docstr { color: #A7ACBD; }\n") and style.endswith(
        ".key { text-decoration: underline;}\n</style>\n")
    assert ".clr_operator { color: #41A0C0;}\n" in style and ".ch_indented{margin-left: 2ch;}\n" in style
    assert Html.style(1, 2) == style
    assert Html.document("T", "", "") == (
        "<!DOCTYPE html>\n<html lang='en'><head>\n<meta charset='UTF-8'>\n"
        "<meta name='viewport' content='width=device-width, initial-scale=1'>\n\n<title>T</title>\n</head>\n\n"
        "</html>\n")
    # The title is text; style and body are HTML and pass unchanged.
    page = Html.document("</title><script>", style, Html.body("<p>"))
    assert "<title>&lt;/title&gt;&lt;script&gt;</title>" in page and style in page and "\n<p>\n" in page
    with pytest.raises(TypeError):
        Html.body(1)
    with pytest.raises(TypeError):
        Html()
