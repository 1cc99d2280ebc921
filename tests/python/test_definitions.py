"""Data models from Python: the Definitions registry and its view, concepts, clubs,
enumerations, structures, their values and keys, attachments, the tools beside a registry, the
constants of __main__ and the fuzzer."""

import __main__

import pytest

import pyoktra
from pyoktra import (Definitions, NameSpace, Type, TypeClub, TypeConcept, TypeEnumeration,
                     TypeEnumerationDescriptor, TypeKey, TypeStructure, TypeStructureDescriptor, Value,
                     ValueEnumeration, ValueKey, ValueStructure, ValueUUId)

OktraError = pyoktra.OktraError


def raised(kind, call):
    with pytest.raises(kind) as info:
        call()
    return str(info.value)


@pytest.fixture
def ns():
    return NameSpace(ValueUUId.create(), "geo")


@pytest.fixture
def d():
    return Definitions()


def enumeration(d, nameSpace, name, cases):
    descriptor = TypeEnumerationDescriptor(name)
    for case in cases:
        descriptor.add_case(case)
    return d.create_enumeration(nameSpace, descriptor)


# ---- registry ------------------------------------------------------------------------------


def test_empty_registry():
    view = Definitions().const()
    assert view.hexdigest() == "da39a3ee5e6b4b0d3255bfef95601890afd80709"
    assert view.types() == [] and view.runtime_ids() == set() and view.attachments() == []
    assert not hasattr(Definitions(), "hexdigest")  # reads go through const()


def test_global_namespace_refused(d):
    message = raised(OktraError, lambda: d.create_concept(NameSpace.GLOBAL, "User"))
    assert message.endswith(":Oktra.Definitions:TypeErrors:80:try to register a type in the global namespace "
                            "[Oktra::Definitions::createConcept].")


def test_const_shares_the_registry(d, ns):
    view = d.const()
    concept = d.create_concept(ns, "A", documentation="an a")
    assert view.concepts() == [concept]
    assert view.query_concept(concept.runtime_id()) == concept
    assert view.check_type(concept.runtime_id()) == concept
    assert view.query_type(ValueUUId.create()) is None
    assert ":TypeErrors:85:" in raised(OktraError, lambda: view.check_concept(ValueUUId.create()))
    assert view.query_types("A") == [concept]
    assert concept.documentation() == "an a"
    copied = view.copy()
    copied.create_club(ns, "K")
    assert len(copied.const().clubs()) == 1 and view.clubs() == []


def test_lists_in_order(d, ns):
    a = d.create_concept(ns, "A")
    b = d.create_concept(ns, "B", parent=a)
    club = d.create_club(ns, "K")
    color = enumeration(d, ns, "Color", ["Red"])
    descriptor = TypeStructureDescriptor("Point")
    descriptor.add_field("c", color)
    point = d.create_structure(ns, descriptor)
    view = d.const()
    assert view.types() == [a, b, club, color, point]
    assert sorted(c.runtime_id() for c in view.concept_members(a)) == sorted([a.runtime_id(), b.runtime_id()])
    assert view.concept_members(b) == [b]
    assert view.structures() == [point] and view.enumerations() == [color]
    assert view.runtime_ids() == {t.runtime_id() for t in (a, b, club, color, point)}
    assert view.structure_runtime_ids() == {point.runtime_id()}
    assert isinstance(view.check_structure(point.runtime_id()), TypeStructure)


def test_extend_and_extract(d, ns):
    a = d.create_concept(ns, "A")
    club = d.create_club(ns, "K")
    other = Definitions()
    other.extend(d.const())
    b = d.create_concept(ns, "B")
    d.create_membership(club, b)
    with pytest.raises(TypeError):
        other.extend(d)  # a Definitions is not the view
    info = other.extend(d.const())
    assert info.concept_runtime_ids() == {b.runtime_id()}
    assert info.memberships() == {club.runtime_id(): {b.runtime_id()}}
    assert info.count() == 2
    assert other.const().is_equal(d.const()) and other.const().contains(d.const())
    collector = d.const().collector()
    collector.collect_type(TypeKey(a))
    assert collector.concept_runtime_ids() == {a.runtime_id()} and not collector.has_any()
    extracted = d.const().extract(collector).const()
    assert extracted.concepts() == [a] and extracted.clubs() == []
    assert raised(RuntimeError, lambda: collector.collect_type(5)) == "the type must be a Oktra type, not int"


# ---- concepts and clubs ----------------------------------------------------------------------


def test_concepts(d, ns):
    a = d.create_concept(ns, "A")
    b = d.create_concept(ns, "B", parent=a)
    assert repr(a) == "geo::A" and a.representation(namespace=ns) == "A"
    assert a.description(namespace=NameSpace(ns.uuid(), "other")) == "A"
    assert a.type_code() == "concept" and a.parent() is None and b.parent() == a
    assert b.is_member(a) and b.is_member(b) and not a.is_member(b)
    assert TypeConcept.cast(b) == b and d.const().concepts()[1] == b
    assert raised(OktraError, lambda: pyoktra.TypeVector(a)).endswith(
        "expected key<geo::A>, got geo::A [Oktra::TypeVector::make].")
    message = raised(OktraError, lambda: TypeConcept.cast(Type.ANY_CONCEPT))
    assert message.endswith(":TypeErrors:110:expected concept, got any_concept [Oktra::TypeConcept::cast].")
    assert raised(OktraError, lambda: TypeKey(Type.INT32)).endswith(
        "expected a concept, a club or any_concept, got int32 [Oktra::TypeKey::make].")
    assert raised(RuntimeError, lambda: TypeConcept.cast(5)) == "the type must be a Oktra type, not int"
    with pytest.raises(TypeError):
        a.is_member(Type.INT32)
    assert TypeKey(a).element_type() == a


def test_clubs(d, ns):
    a = d.create_concept(ns, "A")
    b = d.create_concept(ns, "B", parent=a)
    club = d.create_club(ns, "K", documentation="players")
    assert club.members() == [] and not club.is_member(a)
    d.create_membership(club, a)
    assert club.members() == [a] and club.is_member(a) and not club.is_member(b)
    assert club.documentation() == "players" and club.type_code() == "club"
    assert ":TypeErrors:110:expected club, got geo::A" in raised(OktraError, lambda: TypeClub.cast(a))


@pytest.mark.parametrize("cls", ["TypeConcept", "TypeClub", "TypeEnumeration", "TypeEnumerationCase",
                                 "TypeStructure", "TypeStructureField", "ValueKey", "DefinitionsConst",
                                 "DefinitionsExtendInfo", "DefinitionsCollector", "Attachment", "FunctionPool",
                                 "FunctionPoolFunctions", "Function", "FunctionPrototype", "AttachmentFunctionPool",
                                 "AttachmentFunctionPoolFunctions", "AttachmentGettingFunction",
                                 "AttachmentMutatingFunction"])
def test_not_instantiable(cls):
    with pytest.raises(TypeError):
        getattr(pyoktra, cls)()


# ---- enumerations ----------------------------------------------------------------------------


def test_enumeration_descriptor():
    e = TypeEnumerationDescriptor("Color")
    assert e.documentation() == "" and e.description() == "{}:Color"
    for case in ("Red", "Green", "Blue"):
        e.add_case(case)
    assert e.description() == "{.Red, .Green, .Blue}:Color" == repr(e)
    assert repr(e.cases()[0]) == ".Red" and [c.name() for c in e.cases()] == ["Red", "Green", "Blue"]
    assert raised(OktraError, lambda: e.add_case("Red")).endswith("the case Red is already defined.")
    assert len(e.cases()) == 3
    with pytest.raises(TypeError):
        TypeEnumerationDescriptor("Color", documentation=None)
    many = TypeEnumerationDescriptor("Many")
    for index in range(256):
        many.add_case(f"c{index}")
    assert raised(OktraError, lambda: many.add_case("c256")).endswith("the enum cases are limited to 256.")


def test_enumeration(d, ns):
    e = TypeEnumerationDescriptor("Color", documentation="colors")
    e.add_case("Red", "warm")
    e.add_case("Green")
    E = d.create_enumeration(ns, e)
    e.add_case("Blue")
    assert repr(E) == "geo::Color" and E.type_code() == "enum" and E.documentation() == "colors"
    assert [c.name() for c in E.cases()] == ["Red", "Green"] and E.cases()[0].documentation() == "warm"
    assert E.query("Purple") is None and E.query("Green").name() == "Green" and E.query("green") is None
    assert raised(OktraError, lambda: E.check("Purple")).endswith(
        "the case Purple is not defined for enum geo::Color [].")
    assert TypeEnumeration.cast(E) == E
    assert raised(OktraError, lambda: TypeEnumeration.cast(Type.INT32)).endswith(
        "expected enum, got int32 [Oktra::TypeEnumeration::cast].")
    assert ":TypeErrors:32:" in raised(OktraError, lambda: d.create_enumeration(ns, TypeEnumerationDescriptor("X")))


def test_enumeration_values(d):
    game = NameSpace(ValueUUId.create(), "Game")
    E = enumeration(d, game, "Color", ["Red", "Green"])
    for initial in ("Green", "Game::Color.Green", "Game::Color.Green.Extra", "Green.", ".Green", 1, True):
        assert ValueEnumeration(E, initial).name() == "Green", initial
        assert Value.create(E, initial) == "Green"
    assert ValueEnumeration(E).name() == "Red"
    cases = [("", ":21:empty enumeration case + while decoding create.enum('Game::Color')'."),
             ("Shade.Green", ":22:expected enumeration named 'Game::Color', got 'Shade' while decoding "
                             "'create.enum('Game::Color')'."),
             (256, ":11:value is not in the range of 'uint8' while decoding 'create.enum('Game::Color')'."),
             (2, ":34:the index 2 is not defined for enum Game::Color [Oktra.EnumerationCase.make]."),
             (1.0, "expected type 'str | int', got 'float' while decoding 'create.enum('Game::Color')'.")]
    for initial, ending in cases:
        assert raised(OktraError, lambda: Value.create(E, initial)).endswith(ending), initial
    green = ValueEnumeration(E, "Green")
    assert repr(green) == ".Green" and green.index() == 1 and green.type_enumeration() == E
    assert ValueEnumeration(E, repr(green)) == green  # the text form reads back
    assert green == "Green" and green == 1 and green == "Game::Color.Green"
    assert hash(green) == hash(ValueEnumeration(E, 1)) and ValueEnumeration(E, green) == green
    assert ValueEnumeration.try_parse("Green", E) == green
    assert ValueEnumeration.try_parse("Game::Color.Green", E) is None
    assert ValueEnumeration.try_parse("Purple", E) is None
    assert sorted([green, ValueEnumeration(E)]) == [green, ValueEnumeration(E)]  # by name


def test_enumeration_value_of_another_enumeration(d, ns):
    E = enumeration(d, ns, "E", ["Red"])
    F = enumeration(d, ns, "F", ["Red"])
    assert raised(TypeError, lambda: ValueEnumeration(F, ValueEnumeration(E))) == \
        "expect type geo::F for initial_value, got geo::E"
    assert raised(OktraError, lambda: ValueEnumeration(E, 300)).endswith(
        "value is not in the range of 'uint8' while decoding 'P_Oktra_ValueEnumeration.tp_new.enum('geo::E')'.")


# ---- structures ------------------------------------------------------------------------------


def test_structure_descriptor():
    s = TypeStructureDescriptor("Point")
    s.add_field("x", pyoktra.ValueInt32(0))
    s.add_field("y", Type.FLOAT)
    assert s.description() == "{x:int32=0, y:float}:Point" == repr(s)
    cases = [(("type", Type.INT32), ":120:the  term type is a reserved for struct."),
             (("copy", Type.INT32), ":120:the  term copy is a reserved for struct."),
             (("b", pyoktra.ValueBlob()), ":42:the type blob for field b does not support default value "
                                          "initialization."),
             (("v", Type.VOID), ":43:the type void for field v is not supported."),
             (("type", Type.VOID), ":43:the type void for field type is not supported."),
             (("x", Type.DOUBLE), ":40:the field x is already defined.")]
    for arguments, ending in cases:
        assert raised(OktraError, lambda: s.add_field(*arguments)).endswith(ending), arguments
    assert raised(RuntimeError, lambda: s.add_field("n", 5)) == "the type must be a Oktra type, not int"
    assert [repr(f) for f in s.fields()] == ["x:int32=0", "y:float"]
    s.add_field("Type", Type.INT8)


def test_structure_fields_keep_their_defaults(d, ns):
    items = pyoktra.ValueVector(pyoktra.TypeVector(Type.INT32), [1])
    s = TypeStructureDescriptor("Bag")
    s.add_field("items", items, "the items")
    s.add_field("count", pyoktra.ValueInt32(7))
    items.append(2)
    bag = d.create_structure(ns, s)
    field = bag.check("items")
    assert field.default_value() == [1] and field.default_value() is not field.default_value()
    assert field.type() == pyoktra.TypeVector(Type.INT32) and field.documentation() == "the items"
    assert bag.check("count").default_value() == 7 and bag.query("none") is None
    assert raised(OktraError, lambda: bag.check("none")).endswith(
        ":41:the field none is not defined in struct geo::Bag.")
    assert not bag.is_compact()
    compact = TypeStructureDescriptor("C")
    compact.add_field("a", Type.DOUBLE)
    assert d.create_structure(ns, compact).is_compact()


def test_structure_values(d, ns):
    s = TypeStructureDescriptor("Point")
    s.add_field("y", Type.INT32)
    s.add_field("x", pyoktra.ValueInt32(4))
    s.add_field("tags", pyoktra.TypeVector(Type.STRING))
    point = d.create_structure(ns, s)
    p = ValueStructure(point, {"y": 2})
    assert p.x == 4 and p["y"] == 2 and p.at("x") == 4
    assert isinstance(p.at("x", encoded=False), pyoktra.ValueInt32)
    p.x = 5
    p["y"] = 6
    p.set("x", 7)
    assert p == {"x": 7, "y": 6, "tags": []}
    p.tags.append("a")
    assert p.tags == ["a"]
    assert raised(IndexError, lambda: p.set("z", 1)) == "field 'z' is not defined in structure 'geo::Point'."
    assert ":41:" in raised(OktraError, lambda: p.at("z"))
    with pytest.raises(AttributeError):
        p.z
    with pytest.raises(OktraError):
        p.x = "text"
    assert p.x == 7
    for delete in (lambda: p.__delattr__("x"), lambda: p.__delitem__("x")):
        assert raised(TypeError, delete) == "the field 'x' of a structure cannot be deleted"
    assert raised(TypeError, lambda: getattr(p, 5) if False else p.__getattribute__(5)) == \
        "attrib must be str, not int"
    assert dir(p) == ["at", "cast", "copy", "description", "hash", "representation", "set", "tags", "type",
                      "type_structure", "x", "y"]
    copied = p.copy()
    copied.x = 1
    assert p.x == 7 and p.type_structure() == point and ValueStructure.cast(p) == p
    assert raised(OktraError, lambda: ValueStructure(point, {"z": 1}))
    assert ValueStructure(point).x == 4


def test_structure_field_hides_no_method_from_the_class(d, ns):
    s = TypeStructureDescriptor("Odd")
    s.add_field("value", Type.INT32)
    odd = ValueStructure(d.create_structure(ns, s))
    assert odd.value == 0 and odd.representation() == "{value=0}"


# ---- keys ----------------------------------------------------------------------------------


def test_keys(d, ns):
    a = d.create_concept(ns, "A")
    b = d.create_concept(ns, "B", parent=a)
    club = d.create_club(ns, "K")
    d.create_membership(club, a)
    u = ValueUUId.create()
    assert ValueKey.create(b, u) == ValueKey.create(b, u)
    assert hash(ValueKey.create(b, u)) == hash(ValueKey.create(b, u))
    assert ValueKey.create(b) != ValueKey.create(b)
    k = ValueKey.create(b, u)
    assert (k == "x") is False and k != 5
    with pytest.raises(TypeError):
        k < "x"
    assert k.instance_id() == u and k.type_concept() == b and k.type_key() == TypeKey(b)
    assert k.has_parent_key() and k.to_parent_key().type_key() == TypeKey(a)
    club_key = k.to_club_key(club)
    assert club_key == k and hash(club_key) == hash(k)
    assert club_key.detail_type_representation() == "key<geo::K>(geo::B)"
    assert k.detail_type_representation() == "key<geo::B>"
    assert k.to_any_concept_key().to_concept_key().type_key() == TypeKey(b)
    assert [key.type_key() for key in ValueKey.keys(k)] == [TypeKey(a), TypeKey(b)]
    assert k.is_member(a) and k.to_parent_key().is_member(b) and not ValueKey.create(a).is_member(b)
    assert ":TypeErrors:11:" in raised(OktraError, lambda: ValueKey.create(a).to_member_key(b))
    assert ":TypeErrors:10:" in raised(OktraError, lambda: ValueKey.create(a).to_parent_key())
    assert ValueKey.create(a, str(u)).instance_id() == u


def test_value_create_of_keys(d, ns):
    a = d.create_concept(ns, "A")
    club = d.create_club(ns, "K")
    assert raised(TypeError, lambda: Value.create(TypeKey(club))) == "geo::K is not a concept in key<geo::K>"
    assert raised(TypeError, lambda: Value.create(TypeKey(Type.ANY_CONCEPT))) == \
        "any_concept is not a concept in key<any_concept>"
    u = ValueUUId.create()
    assert Value.create(TypeKey(a), u) == ValueKey.create(a, u)
    assert Value.create(TypeKey(a)).instance_id() == ValueUUId.INVALID


# ---- attachments and tools -----------------------------------------------------------------


def test_attachments(d):
    game = NameSpace(ValueUUId.create(), "Game")
    user = d.create_concept(game, "User")
    club = d.create_club(game, "Club")
    profile = d.create_attachment(game, "profile", user, Type.STRING, documentation="name")
    assert profile.identifier() == "Game::User.profile"
    assert repr(profile) == "attachment<User, string> Game::profile"
    assert profile.description() == "attachment<User, string>:Game::profile"
    assert profile.key_type() == user and profile.document_type() == Type.STRING
    assert profile.type_key() == TypeKey(user) and profile.keys_type() == pyoktra.TypeSet(TypeKey(user))
    assert profile.optional_document_type() == pyoktra.TypeOptional(Type.STRING)
    assert profile.documentation() == "name" and profile.key_type_name() == user.type_name()
    assert profile.create_key() != profile.create_key()
    u = ValueUUId.create()
    assert profile.create_key(u).instance_id() == u and profile.create_document() == ""
    assert raised(TypeError, lambda: profile.create_structure(5)) == \
        "the attachment's document type must be a structure, not string"
    with pytest.raises(TypeError):
        profile.description(game)  # keyword only
    members = d.create_attachment(game, "members", club, Type.INT32)
    assert ":KeyErrors:2:" in raised(OktraError, lambda: members.create_key())
    assert raised(RuntimeError, lambda: d.create_attachment(game, "x", 1, Type.INT32)) == \
        "the type must be a Oktra type, not int"
    view = d.const()
    assert view.check_attachment(profile.runtime_id()).identifier() == profile.identifier()
    assert view.query_attachment(ValueUUId.create()) is None


def test_inspector(d):
    game = NameSpace(ValueUUId.create(), "Game")
    core = NameSpace(ValueUUId.create(), "Core")
    user = d.create_concept(game, "User")
    point = d.create_concept(game, "Point")
    d.create_concept(core, "Point")
    d.create_attachment(game, "profile", user, Type.STRING)
    inspector = pyoktra.DefinitionsInspector(d.const())
    assert inspector.representation(user.type_name()) == "User"
    assert inspector.representation(point.type_name()) == "Game::Point"
    assert inspector.check_concept(user.type_name()) == user
    assert inspector.query_club(user.type_name()) is None
    assert ":TypeErrors:90:" in raised(OktraError, lambda: inspector.check_club(user.type_name()))
    assert inspector.attachment_identifiers() == {"Game::User.profile"}
    assert inspector.query_attachment("Game::User.profile").key_type() == user
    assert inspector.query_attachment("x") is None
    assert ":TypeErrors:91:Unknown attachment identifier x" in raised(OktraError,
                                                                     lambda: inspector.check_attachment("x"))
    assert inspector.name_spaces() >= {game, core}
    with pytest.raises(TypeError):
        pyoktra.DefinitionsInspector(d)


def test_mapper(d, ns):
    a = d.create_concept(ns, "A")
    target = Definitions()
    message = raised(OktraError, lambda: pyoktra.DefinitionsMapper(d.const(), target.const()))
    assert message == "exception concept not found geo::A"
    target.extend(d.const())
    mapper = pyoktra.DefinitionsMapper(d.const(), target.const())
    assert mapper.type(a) == a and mapper.source().is_equal(d.const())
    key = ValueKey.create(a)
    assert mapper.value(key) == key
    assert raised(RuntimeError, lambda: mapper.value(5)) == "type must be a Oktra value, not int"


def test_key_helper_attachments(d, ns):
    a = d.create_concept(ns, "A")
    b = d.create_concept(ns, "B", parent=a)
    club = d.create_club(ns, "K")
    on_a = d.create_attachment(ns, "name", a, Type.STRING)
    on_b = d.create_attachment(ns, "size", b, Type.INT32)
    on_club = d.create_attachment(ns, "rank", club, Type.INT32)
    identifiers = lambda found: [attachment.identifier() for attachment in found]
    assert identifiers(pyoktra.KeyHelper.attachments(b, d.const())) == [on_a.identifier(), on_b.identifier()]
    assert identifiers(pyoktra.KeyHelper.attachments(a, d.const())) == [on_a.identifier()]
    assert identifiers(pyoktra.KeyHelper.attachments(club, d.const())) == [on_club.identifier()]
    assert pyoktra.KeyHelper.attachments(Type.INT32, d.const()) == []
    assert raised(RuntimeError, lambda: pyoktra.KeyHelper.attachments(5, d.const())) == \
        "the type must be a Oktra type, not int"
    with pytest.raises(TypeError):
        pyoktra.KeyHelper()


def test_collect_prototypes_refusals(d):
    collector = d.const().collector()
    assert raised(TypeError, lambda: collector.collect_prototypes((1, 5))) == \
        "element at index 0 must be a FunctionPrototype, not int"
    assert raised(TypeError, lambda: collector.collect_prototypes(5)) == "prototypes must be a sequence, not int"
    collector.collect_prototypes([])


# ---- constants of __main__ -----------------------------------------------------------------


def test_inject_and_discard(d):
    game = NameSpace(ValueUUId.create(), "Game")
    core = NameSpace(ValueUUId.create(), "Core")
    character = d.create_concept(game, "PlayerCharacter")
    s = TypeStructureDescriptor("Player")
    s.add_field("hitPoints", Type.INT32)
    d.create_structure(game, s)
    enumeration(d, game, "Color", ["Red"])
    d.create_club(game, "Guild")
    d.create_attachment(game, "inventory", character, Type.STRING)
    view = d.const()
    view.inject()
    try:
        assert __main__.GAME_T_PLAYER_CHARACTER == character
        assert __main__.GAME_K_PLAYER_CHARACTER == TypeKey(character)
        assert isinstance(__main__.GAME_S_PLAYER, TypeStructure)
        assert isinstance(__main__.GAME_E_COLOR, TypeEnumeration)
        assert isinstance(__main__.GAME_T_GUILD, TypeClub) and __main__.GAME_K_GUILD == TypeKey(__main__.GAME_T_GUILD)
        assert hasattr(__main__, "GAME_P_PLAYER_HIT_POINTS")
        assert __main__.GAME_A_PLAYER_CHARACTER_INVENTORY.identifier() == "Game::PlayerCharacter.inventory"
    finally:
        view.discard()
    assert not hasattr(__main__, "GAME_T_PLAYER_CHARACTER")
    assert not hasattr(__main__, "GAME_P_PLAYER_HIT_POINTS")

    core_character = d.create_concept(core, "PlayerCharacter")
    d.create_attachment(game, "inventory", core_character, Type.INT32)
    view.inject()
    try:
        assert __main__.GAME_A_CORE_PLAYER_CHARACTER_INVENTORY.key_type() == core_character
        assert __main__.GAME_A_GAME_PLAYER_CHARACTER_INVENTORY.key_type() == character
        assert not hasattr(__main__, "GAME_A_PLAYER_CHARACTER_INVENTORY")
    finally:
        view.discard()
    assert not hasattr(__main__, "GAME_A_CORE_PLAYER_CHARACTER_INVENTORY")
    view.discard()  # nothing left: no error


# ---- fuzzer --------------------------------------------------------------------------------


def test_fuzzer(d, ns):
    fuzzer = pyoktra.Fuzzer(d.const())
    sizes = ["vector_size", "set_size", "map_size", "xarray_size", "string_size", "blob_size"]
    assert [getattr(fuzzer, size)() for size in sizes] == [3] * 6 and fuzzer.blob_id() is None
    assert type(fuzzer.fuzz(Type.INT64)) is pyoktra.ValueInt64
    assert type(fuzzer.fuzz(Type.UINT8)) is pyoktra.ValueUInt8
    fuzzer.set_map_size(5)
    assert fuzzer.map_size() == 5 and fuzzer.vector_size() == 3
    for size in sizes:
        with pytest.raises(OktraError):
            getattr(fuzzer, "set_" + size)(-1)
    assert fuzzer.map_size() == 5
    blob_id = pyoktra.ValueBlobId.try_parse("a" * 40)
    fuzzer.set_blob_id(blob_id)
    assert fuzzer.blob_id() == blob_id and fuzzer.fuzz(Type.BLOB_ID) == blob_id
    fuzzer.set_blob_id()
    assert fuzzer.blob_id() is None
    with pytest.raises(TypeError):
        fuzzer.set_blob_id(None)
    assert raised(RuntimeError, lambda: fuzzer.fuzz(5)) == "the type must be a Oktra type, not int"
    # the fifteen primitives and key<any_concept>
    assert len(fuzzer.types()) == 16 and fuzzer.types()[-1] == TypeKey(Type.ANY_CONCEPT)
    with pytest.raises(TypeError):
        pyoktra.Fuzzer(d)


def test_definitions_classes_are_module_attributes():
    for name in ["Attachment", "AttachmentFunctionPool", "AttachmentFunctionPoolFunctions",
                 "AttachmentGettingFunction", "AttachmentMutatingFunction", "Definitions", "DefinitionsConst", "DefinitionsExtendInfo", "DefinitionsCollector",
                 "DefinitionsInspector", "DefinitionsMapper", "Fuzzer", "FunctionPool", "FunctionPoolFunctions",
                 "Function", "FunctionPrototype"]:
        assert isinstance(getattr(pyoktra, name), type), name


def test_keys_decode_only_from_keys_of_the_type(d, ns):
    a = d.create_concept(ns, "A")
    b = d.create_concept(ns, "B", parent=a)
    keys = pyoktra.ValueVector(pyoktra.TypeVector(TypeKey(b)))
    key = ValueKey.create(b)
    keys.append(key)
    assert keys[0] == key
    for wrong, ending in [(ValueKey.create(a), ":TypeErrors:110:expected key<geo::B>, got key<geo::A> [checkValue]."),
                          (str(ValueUUId.create()), "expected type 'Key', got 'str' while decoding 'checkValue'.")]:
        assert raised(OktraError, lambda: keys.append(wrong)).endswith(ending)
    s = TypeStructureDescriptor("Owned")
    s.add_field("owner", TypeKey(a))
    owned = ValueStructure(d.create_structure(ns, s))
    with pytest.raises(OktraError):
        owned.owner = key  # a key<B> is made a key<A> explicitly
    owned.owner = key.to_member_key(a)
    assert owned.owner == key and owned.owner.type_key() == TypeKey(a)
