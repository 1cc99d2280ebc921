"""A small data model for the commit-state tests: a record whose fields take every path
operation of a mutable state (a set, a map, an xarray, an any, a blob id), a counter, and a
concept with a child concept; with the paths to those fields."""

import pyoktra
from pyoktra import Path, TypeMap, TypeSet, TypeXArray

T = pyoktra.Type
SPACE = pyoktra.NameSpace(pyoktra.ValueUUId("0c7e3a52-41d9-4c8e-9f0b-5a6d2e1f7b34"), "cm")


class Model:
    def __init__(self):
        d = pyoktra.Definitions()
        self.doc = d.create_concept(SPACE, "Doc")
        self.part = d.create_concept(SPACE, "Part", parent=self.doc)
        record = pyoktra.TypeStructureDescriptor("Record")
        record.add_field("title", T.STRING)
        record.add_field("tags", TypeSet(T.INT32))
        record.add_field("scores", TypeMap(T.STRING, T.INT64))
        record.add_field("items", TypeXArray(T.STRING))
        record.add_field("extra", T.ANY)
        record.add_field("picture", T.BLOB_ID)
        self.record_type = d.create_structure(SPACE, record)
        self.record = d.create_attachment(SPACE, "record", self.doc, self.record_type)
        self.counter = d.create_attachment(SPACE, "counter", self.doc, T.INT64)
        self.definitions = d
        self.view = d.const()


def field(name):
    return Path.from_field(name).const()


def key_path(name, key):
    """The path of one entry's value of a map field: a Key component, regular."""
    return (Path.from_field(name) / Path.from_key(key)).const()


def entry_path(name, key):
    """The same through an Entry component: not regular."""
    return (Path.from_field(name) / Path.from_entry(key)).const()


def database(model, path=None):
    """A commit database, in memory or in a new file, over the model's definitions."""
    cdb = pyoktra.CommitDatabase.create_in_memory() if path is None else pyoktra.CommitDatabase.create(str(path))
    cdb.extend_definitions(model.view)
    return cdb


def commit(cdb, parent, edits, label="c"):
    """Commits the mutations `edits(mutating)` records over the state at `parent` (a commit id,
    or None for the initial state); the new commit id."""
    base = cdb.initial_state() if parent is None else cdb.state(parent)
    ms = pyoktra.CommitMutableState(base)
    edits(ms.attachment_mutating())
    return cdb.commit_mutations(label, ms)
