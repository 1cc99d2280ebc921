"""A small data model for the database tests (a concept with a child concept, a club, a naming
attachment and documents of several kinds, one holding a blob id), and the helpers that read a
raised runtime error."""

import pytest

import pyoktra

T = pyoktra.Type
GEO = pyoktra.NameSpace(pyoktra.ValueUUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"), "geo")


class Model:
    def __init__(self):
        d = pyoktra.Definitions()
        self.thing = d.create_concept(GEO, "Thing")
        self.user = d.create_concept(GEO, "User", parent=self.thing)
        self.other = d.create_concept(GEO, "Other")
        self.players = d.create_club(GEO, "Players")
        d.create_membership(self.players, self.user)
        profile = pyoktra.TypeStructureDescriptor("Profile")
        profile.add_field("name", T.STRING)
        profile.add_field("picture", T.BLOB_ID)
        profile.add_field("scores", pyoktra.TypeVector(T.INT32))
        self.profile_type = d.create_structure(GEO, profile)
        self.name = d.create_attachment(GEO, "name", self.thing, T.STRING)
        self.profile = d.create_attachment(GEO, "profile", self.user, self.profile_type)
        self.counter = d.create_attachment(GEO, "counter", self.user, T.INT64)
        self.tags = d.create_attachment(GEO, "tags", self.user, pyoktra.TypeMap(T.STRING, pyoktra.TypeSet(T.INT32)))
        self.note = d.create_attachment(GEO, "note", self.other, pyoktra.TypeOptional(T.STRING))
        self.definitions = d
        self.view = d.const()


def raised(error, call):
    """The text of the error that `call` raises."""
    with pytest.raises(error) as caught:
        call()
    return str(caught.value)


def runtime_error(call):
    """(component, domain, code, message) of the runtime error that `call` raises."""
    parsed = pyoktra.Error.parse(raised(pyoktra.OktraError, call))
    assert parsed is not None, "not the text of a runtime error"
    return parsed.component(), parsed.domain(), parsed.code(), parsed.message()
