"""KTLDefinitions, KTLDefinitionsInspector and the KTL element classes, over a model read from
its JSON form: the element accessors and texts, the inspector's lookups and errors, and the
binary, JSON and Bson forms."""

import json

import pytest

import pyoktra

from ktl_model import A_UUID, B_UUID, FIELDS, MODEL, NIL, model_definitions


@pytest.fixture(scope="module")
def ktl():
    return model_definitions()


@pytest.fixture(scope="module")
def inspector(ktl):
    return pyoktra.KTLDefinitionsInspector(ktl)


def uuid(text):
    return pyoktra.ValueUUId(text)


def test_lists_in_stored_order(ktl):
    assert [repr(c) for c in ktl.concepts()] == ["A::Root", "A::Person", "B::Root"]
    assert [repr(c) for c in ktl.clubs()] == ["A::People"]
    assert [repr(e) for e in ktl.enumerations()] == ["A::Color"]
    assert [repr(s) for s in ktl.structures()] == ["A::Shape"]
    assert [a.identifier() for a in ktl.attachments()] == ["A::Person.Photo", "A::Root.Shapes"]
    assert [p.name() for p in ktl.function_pools()] == ["geometry"]
    assert [p.name() for p in ktl.attachment_function_pools()] == ["photos"]
    assert ktl.concepts()[0] is not ktl.concepts()[0]


def test_named_definitions(ktl):
    root, person, _ = ktl.concepts()
    assert root.parent() is None
    assert isinstance(person.parent(), pyoktra.KTLTypeReference)
    assert person.parent().type_name() == root.type_name()
    assert person.documentation() == "a person"
    assert person.runtime_id() == uuid("22222222-2222-2222-2222-222222222222")
    assert repr(person.type_reference()) == "A::Person" and person.type_reference().domain() == "Concept"
    assert person.type_name().name() == "Person"
    assert person.type_name().name_space() == pyoktra.NameSpace(uuid(A_UUID), "A")

    club = ktl.clubs()[0]
    assert [repr(m) for m in club.members()] == ["A::Root", "A::Person"]
    assert club.type_reference().domain() == "Club" and club.documentation() == "club doc"

    color = ktl.enumerations()[0]
    assert [repr(c) for c in color.members()] == [".Red", ".Green"]
    assert [(c.name(), c.documentation()) for c in color.members()] == [("Red", "warm"), ("Green", "")]
    assert color.type_reference().domain() == "Enumeration"

    shape = ktl.structures()[0]
    assert shape.type_reference().domain() == "Structure"
    assert [repr(f) for f in shape.fields()] == [f["name"] for f in FIELDS]
    assert shape.fields()[0].documentation() == "the tags"


def test_attachment_texts(ktl):
    photo, shapes = ktl.attachments()
    assert photo.identifier() == "A::Person.Photo"
    assert photo.representation() == repr(photo) == "attachment<Person, string> A::Photo"
    assert repr(shapes) == "attachment<Root, vector<Shape>> A::Shapes"
    assert isinstance(photo.key_type(), pyoktra.KTLTypeReference)
    assert isinstance(shapes.document_type(), pyoktra.KTLTypeVector)
    assert repr(shapes.document_type()) == "vector<A::Shape>"
    assert photo.documentation() == "photos"
    assert photo.runtime_id() == uuid("77777777-7777-7777-7777-777777777777")


def test_types_by_kind(ktl):
    fields = {f.name(): f.type() for f in ktl.structures()[0].fields()}
    expected = {
        "tags": (pyoktra.KTLTypeMap, "map<string, vector<uint8>>"),
        "position": (pyoktra.KTLTypeVec, "vec<float, 3>"),
        "matrix": (pyoktra.KTLTypeMat, "mat<float, 4, 2>"),
        "pair": (pyoktra.KTLTypeTuple, "tuple<int8, string>"),
        "maybe": (pyoktra.KTLTypeOptional, "optional<uuid>"),
        "flags": (pyoktra.KTLTypeSet, "set<bool>"),
        "colors": (pyoktra.KTLTypeXArray, "xarray<A::Color>"),
        "either": (pyoktra.KTLTypeVariant, "variant<any, blob>"),
        "owner": (pyoktra.KTLTypeKey, "key<A::Person>"),
        "ratio": (pyoktra.KTLTypeReference, "double"),
        "nested": (pyoktra.KTLTypeVector, "vector<vec<int32, 2>>"),
    }
    assert {name: (type(t), repr(t)) for name, t in fields.items()} == expected

    tags = fields["tags"]
    assert repr(tags.key_type()) == "string" and tags.key_type().domain() == "Primitive"
    assert isinstance(tags.element_type(), pyoktra.KTLTypeVector)
    assert repr(tags.element_type().element_type()) == "uint8"
    assert fields["position"].size() == 3 and repr(fields["position"].element_type()) == "float"
    assert (fields["matrix"].columns(), fields["matrix"].rows()) == (4, 2)
    assert [repr(t) for t in fields["pair"].types()] == ["int8", "string"]
    assert [t.domain() for t in fields["either"].types()] == ["Any", "Primitive"]
    assert repr(fields["owner"].element_type()) == "A::Person"
    assert fields["colors"].element_type().domain() == "Enumeration"
    assert repr(fields["maybe"].element_type()) == "uuid"
    assert repr(fields["flags"].element_type()) == "bool"


def test_primitive_references_are_shared(ktl):
    # The reader hands out the one cached reference of each primitive keyword.
    fields = {f.name(): f.type() for f in ktl.structures()[0].fields()}
    first = fields["tags"].element_type().element_type()
    again = pyoktra.KTLDefinitions.json_decode(json.dumps(MODEL)).structures()[0].fields()[0].type()
    second = again.element_type().element_type()
    assert repr(first) == repr(second) == "uint8"
    assert first.type_name() == second.type_name()
    assert first is not second  # wrappers are made afresh


def test_literals(ktl):
    defaults = {f.name(): f.default_value() for f in ktl.structures()[0].fields()}
    assert repr(defaults["position"]) == "{1, 2, 3}"
    assert isinstance(defaults["position"], pyoktra.KTLLiteralList)
    assert [(m.domain(), m.value()) for m in defaults["position"].members()] == [
        ("Integer", "1"), ("Integer", "2"), ("Integer", "3")]
    assert repr(defaults["pair"]) == '{-5, "hello"}'
    assert repr(defaults["maybe"]) == "{01234567-89ab-cdef-0123-456789abcdef}"
    assert defaults["maybe"].domain() == "UUId"
    assert repr(defaults["colors"]) == "{.Red}"
    assert defaults["colors"].members()[0].domain() == "EnumerationCase"
    assert repr(defaults["flags"]) == "{true}"
    assert repr(defaults["ratio"]) == "0.5" and defaults["ratio"].domain() == "Double"
    nested = defaults["nested"]
    assert repr(nested) == "{{1, 2}, {}}"
    assert [type(m) for m in nested.members()] == [pyoktra.KTLLiteralList] * 2
    none = defaults["tags"]
    assert isinstance(none, pyoktra.KTLLiteralValue)
    assert (none.domain(), none.value(), repr(none)) == ("None", "", "")


def test_functions_and_pools(ktl):
    pool = ktl.function_pools()[0]
    assert pool.uuid() == uuid("41414141-4141-4141-4141-414141414141")
    assert pool.documentation() == "pool doc"
    function = pool.functions()[0]
    assert function.documentation() == "area of a shape"
    area = function.prototype()
    assert area.name() == "area"
    assert [(name, repr(t)) for name, t in area.parameters()] == [("shape", "A::Shape"), ("scale", "double")]
    assert isinstance(area.parameters()[0], tuple)
    assert repr(area.return_type()) == "double"

    pool = ktl.attachment_function_pools()[0]
    assert pool.uuid() == uuid("42424242-4242-4242-4242-424242424242")
    assert (pool.name(), pool.documentation()) == ("photos", "")
    touch = pool.functions()[0]
    assert touch.is_mutable() is True and touch.documentation() == "mutating"
    assert touch.prototype().parameters() == []
    assert repr(touch.prototype().return_type()) == "void"


def test_inspector_lookups(ktl, inspector):
    root, person, other_root = ktl.concepts()
    assert inspector.concept_type_names() == {c.type_name() for c in ktl.concepts()}
    assert repr(inspector.check_concept(person.type_name())) == "A::Person"
    assert repr(inspector.query_concept(type_name=other_root.type_name())) == "B::Root"
    assert inspector.query_concept(ktl.structures()[0].type_name()) is None
    assert inspector.club_type_names() == {ktl.clubs()[0].type_name()}
    assert repr(inspector.check_club(ktl.clubs()[0].type_name())) == "A::People"
    assert repr(inspector.check_enumeration(ktl.enumerations()[0].type_name())) == "A::Color"
    assert inspector.enumeration_type_names() == {ktl.enumerations()[0].type_name()}
    assert repr(inspector.query_structure(ktl.structures()[0].type_name())) == "A::Shape"
    assert inspector.structure_type_names() == {ktl.structures()[0].type_name()}
    assert inspector.attachment_identifiers() == {"A::Person.Photo", "A::Root.Shapes"}
    assert repr(inspector.check_attachment("A::Person.Photo")) == "attachment<Person, string> A::Photo"
    assert inspector.query_attachment(identifier="x") is None
    geometry = uuid("41414141-4141-4141-4141-414141414141")
    photos = uuid("42424242-4242-4242-4242-424242424242")
    assert inspector.function_pool_ids() == {geometry}
    assert inspector.check_function_pool(geometry).name() == "geometry"
    assert inspector.query_function_pool(photos) is None
    assert inspector.attachment_function_pool_ids() == {photos}
    assert inspector.query_attachment_function_pool(photos).name() == "photos"
    assert inspector.name_spaces() == {pyoktra.NameSpace(uuid(A_UUID), "A"), pyoktra.NameSpace(uuid(B_UUID), "B")}


def test_inspector_representation(ktl, inspector):
    # Root is borne by two type names; Person and Shape by one.
    assert inspector.representation(ktl.concepts()[0].type_name()) == "A::Root"
    assert inspector.representation(ktl.concepts()[1].type_name()) == "Person"
    assert inspector.representation(ktl.structures()[0].type_name()) == "Shape"


def test_inspector_checks_raise(ktl, inspector):
    with pytest.raises(pyoktra.OktraError) as caught:
        inspector.check_attachment("x")
    assert str(caught.value).endswith(
        ":TypeErrors:91:Unknown attachment identifier x [Oktra::KTLDefinitionsInspector::checkAttachment].")
    with pytest.raises(pyoktra.OktraError, match=r":TypeErrors:90:Unknown type name id A::Shape "
                                                 r"\[Oktra::KTLDefinitionsInspector::checkConcept\]\.$"):
        inspector.check_concept(ktl.structures()[0].type_name())
    for check in (inspector.check_club, inspector.check_enumeration, inspector.check_structure):
        with pytest.raises(pyoktra.OktraError, match="TypeErrors:90:"):
            check(ktl.concepts()[0].type_name())
    with pytest.raises(pyoktra.OktraError, match=r"TypeErrors:92:Unknown function pool.*checkFunctionPool\]\.$"):
        inspector.check_function_pool(pyoktra.ValueUUId.INVALID)
    with pytest.raises(pyoktra.OktraError, match=r"TypeErrors:92:Unknown attachment function pool.*checkAttachmentFunctionPool\]\.$"):
        inspector.check_attachment_function_pool(pyoktra.ValueUUId.INVALID)


def test_inspector_arguments_are_typed(ktl, inspector):
    with pytest.raises(TypeError):
        pyoktra.KTLDefinitionsInspector(None)
    with pytest.raises(TypeError):
        pyoktra.KTLDefinitionsInspector(json.dumps(MODEL))
    with pytest.raises(TypeError):
        inspector.query_concept("A::Root")
    with pytest.raises(TypeError):
        inspector.query_function_pool("41414141-4141-4141-4141-414141414141")
    with pytest.raises(TypeError):
        inspector.query_attachment(None)


def test_inspector_keeps_its_definitions_alive():
    inspector = pyoktra.KTLDefinitionsInspector(pyoktra.KTLDefinitions.json_decode(json.dumps(MODEL)))
    assert len(inspector.attachment_identifiers()) == 2


def test_json_form(ktl):
    text = ktl.json_encode()
    assert "\n" not in text
    assert ktl.json_encode(-5) == text
    assert json.loads(text) == MODEL
    pretty = ktl.json_encode(indent=2)
    assert pretty.splitlines()[1].startswith('  "attachment_function_pools"')
    assert json.loads(pretty) == MODEL
    # Members come sorted by name, at every level.
    assert text == json.dumps(json.loads(text), sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    with pytest.raises(TypeError):
        ktl.json_encode(None)


def test_round_trips_are_byte_identical(ktl):
    blob = ktl.encode()
    assert isinstance(blob, pyoktra.ValueBlob)
    again = pyoktra.KTLDefinitions.decode(blob)
    assert again.encode() == blob
    assert again.json_encode() == ktl.json_encode()
    bson = ktl.bson_encode()
    assert isinstance(bson, pyoktra.ValueBlob)
    assert pyoktra.KTLDefinitions.bson_decode(blob=bson).bson_encode() == bson
    text = ktl.json_encode()
    assert pyoktra.KTLDefinitions.json_decode(json_string=text).json_encode() == text


def test_non_ascii_text_is_written_as_is():
    model = json.loads(json.dumps(MODEL))
    model["concepts"][0]["documentation"] = "\u00e9t\u00e9 \u20ac"
    ktl = pyoktra.KTLDefinitions.json_decode(json.dumps(model))
    assert ktl.concepts()[0].documentation() == "\u00e9t\u00e9 \u20ac"
    assert "\u00e9t\u00e9 \u20ac" in ktl.json_encode()


def test_text_that_is_not_utf8():
    model = json.loads(json.dumps(MODEL))
    model["concepts"][0]["documentation"] = "\u00e9\u00e9"
    blob = bytes(pyoktra.KTLDefinitions.json_decode(json.dumps(model)).encode())
    assert blob.count("\u00e9\u00e9".encode()) == 1
    ktl = pyoktra.KTLDefinitions.decode(pyoktra.ValueBlob(blob.replace("\u00e9\u00e9".encode(), b"\xff\xfe\xfd\xfc")))
    with pytest.raises(UnicodeDecodeError):
        ktl.concepts()[0].documentation()
    assert repr(ktl.concepts()[0]) == "A::Root"
    with pytest.raises(pyoktra.OktraError, match="^exception "):
        ktl.json_encode()
    # Bson strings are bytes: they travel as they are.
    bson = ktl.bson_encode()
    assert pyoktra.KTLDefinitions.bson_decode(bson).encode() == ktl.encode()


def test_encode_needs_every_runtime_id():
    model = json.loads(json.dumps(MODEL))
    model["attachments"][1]["runtime_id"] = NIL
    ktl = pyoktra.KTLDefinitions.json_decode(json.dumps(model))
    with pytest.raises(pyoktra.OktraError, match=r"missing runtimeId for attachment attachment<Root, vector<Shape>> "
                                                 r"A::Shapes \[encode\]\."):
        ktl.encode()
    assert pyoktra.KTLDefinitions.json_decode(ktl.json_encode()).json_encode() == ktl.json_encode()


def test_codec_argument_is_typed(ktl):
    with pytest.raises(TypeError, match="StreamCodecInstancing"):
        ktl.encode(stream_codec_instancing=1)
    with pytest.raises(TypeError, match="StreamCodecInstancing"):
        pyoktra.KTLDefinitions.decode(ktl.encode(), stream_codec_instancing=None)
    with pytest.raises(TypeError):
        ktl.encode(pyoktra.Codec.STREAM_BINARY)


@pytest.mark.parametrize("codec", ["StreamBinary", "StreamRaw", "StreamTokenBinary"])
def test_binary_form_in_each_codec(ktl, codec):
    instancing = pyoktra.Codec.check(codec)
    blob = ktl.encode(stream_codec_instancing=instancing)
    again = pyoktra.KTLDefinitions.decode(blob, stream_codec_instancing=instancing)
    assert again.encode(stream_codec_instancing=instancing) == blob
    assert again.json_encode() == ktl.json_encode()
    # The default is the token codec.
    assert (blob == ktl.encode()) == (codec == "StreamTokenBinary")


@pytest.mark.parametrize("codec", ["StreamBinary", "StreamRaw", "StreamTokenBinary"])
def test_write_and_read_on_streams(ktl, codec):
    sink = pyoktra.StreamWriterBlob()
    writer = getattr(pyoktra, codec + "Writer")(sink.stream_raw_writing())
    ktl.write(stream_writing=writer.stream_writing())
    # No runtime id is checked on a caller's stream.
    model = json.loads(json.dumps(MODEL))
    model["concepts"][0]["runtime_id"] = NIL
    unchecked = pyoktra.KTLDefinitions.json_decode(json.dumps(model))
    unchecked.write(writer.stream_writing())
    reader = getattr(pyoktra, codec + "Reader")(pyoktra.StreamReaderBlob(sink.blob()).stream_raw_reading())
    assert pyoktra.KTLDefinitions.read(reader.stream_reading()).json_encode() == ktl.json_encode()
    assert pyoktra.KTLDefinitions.read(stream_reading=reader.stream_reading()).json_encode() == unchecked.json_encode()
    with pytest.raises(pyoktra.OktraError):
        pyoktra.KTLDefinitions.read(reader.stream_reading())
    with pytest.raises(TypeError):
        ktl.write(sink)


@pytest.mark.parametrize("decode,argument", [
    ("json_decode", "{"),
    ("json_decode", "[]"),
    ("json_decode", '{"concepts": 1}'),
    ("decode", pyoktra.ValueBlob(b"\x01\x02")),
    ("bson_decode", pyoktra.ValueBlob(b"\x05\x00\x00\x00\x01")),
])
def test_malformed_input_raises(decode, argument):
    with pytest.raises(pyoktra.OktraError):
        getattr(pyoktra.KTLDefinitions, decode)(argument)


def test_empty_model():
    empty = pyoktra.KTLDefinitions.json_decode(json.dumps({k: [] for k in MODEL}))
    assert empty.concepts() == [] and empty.attachment_function_pools() == []
    assert pyoktra.KTLDefinitions.decode(empty.encode()).json_encode() == empty.json_encode()
    assert pyoktra.KTLDefinitionsInspector(empty).name_spaces() == set()


@pytest.mark.parametrize("name", [
    "KTLDefinitions", "KTLConcept", "KTLClub", "KTLEnumeration", "KTLEnumerationCase", "KTLStructure",
    "KTLStructureField", "KTLAttachment", "KTLTypeKey", "KTLTypeVec", "KTLTypeMat", "KTLTypeTuple",
    "KTLTypeOptional", "KTLTypeVector", "KTLTypeSet", "KTLTypeMap", "KTLTypeVariant", "KTLTypeXArray",
    "KTLTypeReference", "KTLFunctionPrototype", "KTLFunction", "KTLFunctionPool", "KTLAttachmentFunction",
    "KTLAttachmentFunctionPool", "KTLLiteralList", "KTLLiteralValue"])
def test_elements_are_not_instantiable(name):
    with pytest.raises(TypeError):
        getattr(pyoktra, name)()


def test_class_documentation():
    assert pyoktra.KTLConcept.__doc__ == "A class used to represent the definition of a concept.\n\n" \
                                         "Note: Not directly instantiable."
    assert pyoktra.KTLTypeVec.__doc__.startswith("A class used to represent the type vec<element_type, size>.")
    assert str(__import__("inspect").signature(pyoktra.KTLDefinitionsInspector)) == "(definitions)"


needs_registry = pytest.mark.skipif(not hasattr(pyoktra.KTLDefinitions, "from_definitions"),
                                    reason="the conversions need the Definitions classes")


def texts(ktl, defaults=True):
    """What a conversion to the registry and back keeps: names, documentation, types, defaults."""
    def field(f):
        return (f.name(), repr(f.type()), f.documentation()) + ((repr(f.default_value()),) if defaults else ())
    return {
        "concepts": [(repr(c), c.documentation(), repr(c.parent())) for c in ktl.concepts()],
        "clubs": [(repr(c), c.documentation(), [repr(m) for m in c.members()]) for c in ktl.clubs()],
        "enumerations": [(repr(e), e.documentation(), [(c.name(), c.documentation()) for c in e.members()])
                         for e in ktl.enumerations()],
        "structures": [(repr(s), s.documentation(), [field(f) for f in s.fields()]) for s in ktl.structures()],
        # The registry orders its attachments by runtime id.
        "attachments": sorted((repr(a), a.documentation()) for a in ktl.attachments()),
    }


def convertible():
    """The model with defaults the registry takes: float literals for floats, full vecs."""
    model = json.loads(json.dumps(MODEL))
    fields = model["structures"][0]["fields"]
    fields[1]["default_value"]["members"] = [{"class_name": "literal_value", "domain": "float", "value": v}
                                             for v in ("1.500000", "0.000000", "2.000000")]
    nested = fields[-1]["default_value"]["members"]
    nested[1]["members"] = nested[0]["members"]
    return pyoktra.KTLDefinitions.json_decode(json.dumps(model))


@needs_registry
def test_conversions_to_the_registry_and_back():
    ktl = convertible()
    definitions = ktl.to_definitions()
    assert isinstance(definitions, pyoktra.Definitions)
    back = pyoktra.KTLDefinitions.from_definitions(definitions.const())
    assert back.function_pools() == [] and back.attachment_function_pools() == []
    assert texts(back, defaults=False) == texts(ktl, defaults=False)
    fields = {f.name(): f for f in back.structures()[0].fields()}
    assert repr(fields["position"].default_value()) == "{1.500000, 0.000000, 2.000000}"
    assert repr(fields["colors"].default_value()) == "{.Red}"
    assert repr(fields["ratio"].default_value()) == "0.500000000000000"
    # Defaults come back in the registry's own texts, which convert back unchanged.
    again = pyoktra.KTLDefinitions.from_definitions(back.to_definitions().const())
    assert texts(again) == texts(back)
    assert {c.runtime_id() for c in again.concepts()} == {c.runtime_id() for c in back.concepts()}
