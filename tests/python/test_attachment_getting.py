"""Reading a store by attachment and key from Python: AttachmentGetting over a database, and
the key tools that read through it (KeyHelper.collect_keys and missing_attachments, KeyNamer)."""

import pytest

import pyoktra
from database_model import GEO, Model, runtime_error

T = pyoktra.Type
Getter = pyoktra.AttachmentGetting


@pytest.fixture(scope="module")
def model():
    return Model()


def store(model, documents):
    """An in-memory database holding `documents`, [(attachment, key, document)], seen as a getter."""
    db = pyoktra.Database.create_in_memory()
    db.extend_definitions(model.view)
    db.begin_transaction()
    for attachment, key, document in documents:
        db.set(attachment, key, document)
    db.commit()
    return db.attachment_getting()


def test_the_getter_reads_the_store(model):
    key = model.counter.create_key()
    getter = store(model, [(model.counter, key, 5)])
    assert getter.definitions().is_equal(model.view)
    assert getter.keys(model.counter) == {key} and getter.has(model.counter, key) is True
    got = getter.get(model.counter, key)
    assert isinstance(got, pyoktra.ValueOptional) and got.unwrap() == 5
    absent = getter.get(model.counter, model.counter.create_key())
    assert isinstance(absent, pyoktra.ValueOptional) and absent.is_nil()


def test_enumerate_follows_the_key_set(model):
    keys = sorted((model.counter.create_key() for _ in range(5)), key=lambda k: k.instance_id().representation())
    getter = store(model, [(model.counter, key, number) for number, key in enumerate(keys)])
    pairs = getter.enumerate(model.counter)
    assert pairs == [(key, number) for number, key in enumerate(keys)]
    assert all(type(k) is pyoktra.ValueKey and type(d) is int for k, d in pairs)
    wrapped = getter.enumerate(model.counter, encoded=False)
    assert [type(d) for _, d in wrapped] == [pyoktra.ValueInt64] * 5
    assert getter.enumerate(model.profile) == []
    with pytest.raises(TypeError):
        getter.enumerate(model.counter, False)  # encoded is keyword-only


def test_attachment_by_runtime_id(model):
    getter = store(model, [])
    found = getter.attachment(model.profile.runtime_id())
    assert isinstance(found, pyoktra.Attachment) and found.identifier() == "geo::User.profile"
    unknown = pyoktra.ValueUUId.create()
    _, domain, code, message = runtime_error(lambda: getter.attachment(unknown))
    assert (domain, code) == ("TypeErrors", 85) and str(unknown) in message


def test_diff_keys(model):
    keys = [model.counter.create_key() for _ in range(4)]
    current = store(model, [(model.counter, keys[0], 1), (model.counter, keys[1], 2), (model.counter, keys[2], 3)])
    other = store(model, [(model.counter, keys[1], 2), (model.counter, keys[2], 30), (model.counter, keys[3], 4)])
    added, removed, different, same = Getter.diff_keys(current, other, model.counter)
    assert (added, removed, different, same) == ({keys[3]}, {keys[0]}, {keys[2]}, {keys[1]})
    assert all(isinstance(s, pyoktra.ValueSet) and s.type() == model.counter.keys_type()
               for s in (added, removed, different, same))
    with pytest.raises(TypeError):
        Getter.diff_keys(current, pyoktra.Database.create_in_memory(), model.counter)


# ---- KeyHelper ------------------------------------------------------------------------------

def test_collect_keys_by_key_type(model):
    user = model.profile.create_key()  # key<User>
    thing = model.name.create_key()    # key<Thing>
    user_as_thing = user.to_parent_key()
    other = model.note.create_key()
    getter = store(model, [(model.profile, user, {"name": "u"}), (model.name, thing, "t"),
                           (model.name, user_as_thing, "u"), (model.note, other, "o")])
    of_thing = pyoktra.KeyHelper.collect_keys(pyoktra.TypeKey(model.thing), getter)
    assert isinstance(of_thing, pyoktra.ValueSet) and of_thing.type() == pyoktra.TypeSet(pyoktra.TypeKey(model.thing))
    # Each key carries the concept of the attachment that holds it: the user stored under
    # Thing's attachment is a Thing there, and a User through User's own attachment.
    assert of_thing == {thing, model.name.create_key(user.instance_id()), user_as_thing}
    assert len(of_thing) == 3
    # Keys held under an ancestor's attachment are not keys of the child's key type.
    assert pyoktra.KeyHelper.collect_keys(pyoktra.TypeKey(model.user), getter) == {user}
    assert pyoktra.KeyHelper.collect_keys(pyoktra.TypeKey(model.players), getter) == {user.to_club_key(model.players)}
    every = pyoktra.KeyHelper.collect_keys(pyoktra.TypeKey(T.ANY_CONCEPT), getter)
    assert every == {k.to_any_concept_key() for k in (thing, user, other)} and len(every) == 3


def test_missing_attachments(model):
    key = model.profile.create_key()
    getter = store(model, [(model.profile, key, {}), (model.name, model.name.create_key(key.instance_id()), "n")])
    missing = pyoktra.KeyHelper.missing_attachments(key, getter)
    assert {a.identifier() for a in missing} == {"geo::User.counter", "geo::User.tags"}
    applicable = pyoktra.KeyHelper.attachments(model.user, model.view)
    assert [a.identifier() for a in missing] == [a.identifier() for a in applicable
                                                 if a.identifier() in {"geo::User.counter", "geo::User.tags"}]
    full = store(model, [(a, a.create_key(key.instance_id()), a.create_document()) for a in applicable])
    assert pyoktra.KeyHelper.missing_attachments(key, full) == []
    with pytest.raises(TypeError):
        pyoktra.KeyHelper.missing_attachments(key, pyoktra.Database.create_in_memory())


# ---- KeyNamer -------------------------------------------------------------------------------

@pytest.fixture(scope="module")
def naming():
    """A registry whose Person is named by a string attachment "name", whose Pet by the field
    "name" of a structure, and whose Robot only by a "label" attachment, which names nothing."""
    d = pyoktra.Definitions()
    living = d.create_concept(GEO, "Living")
    person = d.create_concept(GEO, "Person", parent=living)
    pet = d.create_concept(GEO, "Pet")
    robot = d.create_concept(GEO, "Robot")
    card = pyoktra.TypeStructureDescriptor("Card")
    card.add_field("age", T.INT32)
    card.add_field("name", T.STRING)
    attachments = {
        "living": d.create_attachment(GEO, "name", living, T.STRING),
        "pet": d.create_attachment(GEO, "card", pet, d.create_structure(GEO, card)),
        "robot": d.create_attachment(GEO, "label", robot, T.STRING),
    }
    return d.const(), {"living": living, "person": person, "pet": pet, "robot": robot}, attachments


def naming_store(view, documents):
    db = pyoktra.Database.create_in_memory()
    db.extend_definitions(view)
    db.begin_transaction()
    for attachment, key, document in documents:
        db.set(attachment, key, document)
    db.commit()
    return db.attachment_getting()


def test_key_namer(naming):
    view, concepts, attachments = naming
    namer = pyoktra.KeyNamer(view)
    living = attachments["living"].create_key()
    person = pyoktra.ValueKey.create(concepts["person"])
    pet = attachments["pet"].create_key()
    robot = attachments["robot"].create_key()
    unnamed = attachments["living"].create_key()
    getter = naming_store(view, [(attachments["living"], living, "Gaia"),
                                 (attachments["living"], person.to_parent_key(), "Ada"),
                                 (attachments["pet"], pet, {"age": 3, "name": "Rex"}),
                                 (attachments["robot"], robot, "R2")])
    assert namer.name(living, getter) == "Gaia"
    assert namer.name(pet, getter) == "Rex"
    assert namer.name(robot, getter) is None           # "label" names nothing
    assert namer.name(unnamed, getter) is None         # no document
    assert namer.name(person, getter) is None          # key<Person>: no naming attachment of its own
    assert namer.smart_name(person, getter) == "Ada"   # found through the parent concept
    assert namer.smart_name(robot, getter) is None
    with pytest.raises(TypeError):
        pyoktra.KeyNamer(pyoktra.Definitions())
    with pytest.raises(TypeError):
        namer.name(living, pyoktra.Database.create_in_memory())
