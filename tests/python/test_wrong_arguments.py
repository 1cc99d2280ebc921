"""Every constructor and static method of the module, called with an argument of the wrong kind
(None, a list where a dict is wanted, a dict where a list is, bytes for a text, a float for an
integer, an unrelated object), refuses it with TypeError, ValueError or pyoktra.OktraError: never
an AttributeError, a SystemError, a crash or a silent acceptance.

The callables are found by introspection and their parameters read from their signature lines,
so a new static or constructor is covered as soon as it exists: it then needs valid arguments in
`World`. Each callable first runs with valid arguments and must succeed (or fail as
`BASELINE_FAILS` says), so that a refusal is known to come from the argument that was replaced."""

import inspect
import os
import uuid

import pytest

import pyoktra

T = pyoktra.Type
REFUSALS = (TypeError, ValueError, pyoktra.OktraError)
# A type or value argument of another kind is refused, as documented, with a RuntimeError of one
# of these texts.
DOCUMENTED_RUNTIME_ERRORS = ("the type must be a Oktra type, not ", "type must be a Oktra value, not ")


class Unrelated:
    """No conversion of the module accepts it."""


WRONG = {"None": None, "list": [1, 2], "dict": {"k": 1}, "bytes": b"text", "float": 1.5, "object": Unrelated()}
EVERY_KIND = frozenset(WRONG)
DATA_KINDS = EVERY_KIND - {"object"}

# Kinds a parameter takes by design, by parameter name or by "Label.name" (which wins).
ACCEPTS = {
    # Python truth, as documented.
    **dict.fromkeys(("readonly", "show_documentation", "show_runtime_id", "show_type", "use_description", "json",
                     "pack_sized"), EVERY_KIND),
    # Optional arguments whose default is None.
    **dict.fromkeys(("initial_value", "documentation", "hashing", "stream_codec_instancing", "instance_id",
                     "uuid_string", "path", "value"), frozenset({"None"})),
    # Any Python data: the value is deduced from it, its blob ids collected, or it is wrapped.
    "Value.deduce.value": DATA_KINDS,
    "Value.collect_blob_ids.object": EVERY_KIND,
    "ValueAny.initial_value": DATA_KINDS,
    # A float is the kind of a floating value; bytes the kind of a blob.
    "ValueDouble.initial_value": frozenset({"None", "float"}),
    "ValueFloat.initial_value": frozenset({"None", "float"}),
    "Float16.from_float.v": frozenset({"float"}),
    "ValueBlob.initial_value": frozenset({"None", "bytes"}),
    **{f"{name}.hash.blob": frozenset({"bytes"}) for name in ("HashCRC32", "HashMD5", "HashSHA1", "HashSHA256",
                                                               "HashSHA3")},
    "StreamReaderBlob.blob": frozenset({"bytes"}),
    # A key or an entry is any Python data a value is deduced from.
    "Path.from_key.key": DATA_KINDS,
    "Path.from_entry.value": DATA_KINDS,
    # Sequences (bytes among them) and, for a set, any iterable; a dict for a map.
    "ValueVec.initial_value": frozenset({"None", "list"}),
    **dict.fromkeys(("ValueVector.initial_value", "ValueSet.initial_value", "ValueXArray.initial_value"),
                    frozenset({"None", "list", "bytes"})),
    "ValueMap.initial_value": frozenset({"None", "dict"}),
}

# Valid calls that cannot succeed here (no server to reach): the valid call fails with this
# text in its error, and a wrong kind must be refused before that, with TypeError or ValueError.
BASELINE_FAILS = dict.fromkeys(("CommitDatabase.connect", "CommitDatabase.connect_local",
                                "CommitDatabaseRemote.connect", "CommitDatabaseRemote.connect_local",
                                "Database.connect", "Database.connect_local", "Database.databases",
                                "Database.databases_local", "DatabaseRemote.connect", "DatabaseRemote.connect_local",
                                "DatabaseRemote.databases", "DatabaseRemote.databases_local",
                                "ServiceRemote.connect", "ServiceRemote.connect_local"), "connect failed")

# Arguments no test can make: the other arguments are still tried, with this one None.
UNMADE = {
    "KTLDefinitions.from_function_pool.function_pool": "function pools are made by native code only",
    "KTLDefinitions.from_attachment_function_pool.attachment_function_pool":
        "function pools are made by native code only",
}


MODEL = """namespace W {0a1b2c3d-0000-4000-8000-00000000abcd} {
concept Thing;
club Things;
enum Color { Red };
struct Point { int32 x; vector<string> tags; };
attachment<Thing, Point> where;
};"""


class Fresh:
    """A valid argument made anew for each call (a new file name, a stream at its start)."""

    def __init__(self, make):
        self.make = make


class Notified:
    """Answers every method of an interface: a logger, a store notifier."""

    def __getattr__(self, name):
        return lambda *args: None


class World:
    """Valid arguments by parameter name and, where one name means different things, by
    "Label.name". Files live in one temporary folder; named semaphores and shared memories are
    unlinked by close."""

    def __init__(self, folder):
        self.folder = folder
        self.names = []
        builder = pyoktra.KTLBuilder()
        builder.append("world.ktl", MODEL)
        _, ktl, view = builder.parse()
        registry = pyoktra.Definitions()  # the remote services take a registry they can extend
        registry.extend(view)
        concept, club, color, point = (view.query_types(name)[0] for name in ("Thing", "Things", "Color", "Point"))
        attachment = view.attachments()[0]
        database = pyoktra.Database.create_in_memory()
        database.extend_definitions(view)
        getting = database.attachment_getting()
        commits = pyoktra.CommitDatabase.create_in_memory()
        commits.extend_definitions(view)
        key = pyoktra.ValueKey.create(concept)
        layout = pyoktra.BlobLayout("float", 2)
        blob = pyoktra.ValueBlob(bytes(8))
        value = pyoktra.ValueStructure(point, {"x": 1, "tags": ["a"]})
        encoded = pyoktra.Value.encode(value)
        descriptor = pyoktra.BlobPackDescriptor()
        descriptor.add_region("a", layout, 1)
        memory = self.fresh_name()
        shared_memory = pyoktra.SharedMemory.create(memory, 64)
        semaphore = self.fresh_name()
        self.semaphore = pyoktra.Semaphore.create(semaphore)
        types = {"type_map": pyoktra.TypeMap(T.STRING, T.INT32), "type_mat": pyoktra.TypeMat(T.FLOAT, 2, 2),
                 "type_optional": pyoktra.TypeOptional(T.INT32), "type_set": pyoktra.TypeSet(T.INT32),
                 "type_tuple": pyoktra.TypeTuple([T.INT32]), "type_variant": pyoktra.TypeVariant([T.INT32, T.STRING]),
                 "type_vec": pyoktra.TypeVec(T.INT32, 2), "type_vector": pyoktra.TypeVector(T.INT32),
                 "type_xarray": pyoktra.TypeXArray(T.INT32), "type_key": pyoktra.TypeKey(concept),
                 "type_concept": concept, "type_club": club, "type_enumeration": color, "type_structure": point}
        samples = {type(getattr(T, name)).__name__: getattr(T, name) for name in dir(T) if name.isupper()}
        samples.update((type(t).__name__, t) for t in types.values())
        values = {type(v).__name__: v for v in [pyoktra.Value.create(t) for t in samples.values()
                                                if t.type_code() not in ("any_concept", "key", "concept", "club")]}
        values["ValueKey"] = key
        self.by_name = {
            "attachment": attachment,
            "attachment_getting": getting, "current_attachment_getting": getting, "other_attachment_getting": getting,
            "base64_string": "YWJj",
            "bits": "256",
            "blob": blob,
            "blob_layout": layout,
            "body": "<p>x</p>", "content": "<p>x</p>", "style": "", "title": "t",
            "cancelation": pyoktra.Cancelation(),
            "code": 1, "domain": "D", "message": "m", "module": "M",
            "columns": 2, "rows": 2, "size": 2, "components": 2, "index": 1, "indent": 2, "level": 0,
            "commit_database": commits,
            "commit_databasing": Fresh(lambda: pyoktra.CommitDatabaseSQLite.create_in_memory().commit_databasing()),
            "source": Fresh(lambda: pyoktra.CommitDatabaseSQLite.create_in_memory().commit_databasing()),
            "target": Fresh(lambda: pyoktra.CommitDatabaseSQLite.create_in_memory().commit_databasing()),
            "commit_datas": [],
            "commit_state": commits.initial_state(),
            "data_type": "float",
            "database": "shop",
            "database_path": Fresh(lambda: self.created(pyoktra.CommitDatabase)),
            "definitions": view, "src_definitions": view, "dst_definitions": view,
            "description": "[pid(1)@h]:M:D:1:m",
            "descriptor": descriptor,
            "documentation": "about",
            "documents": pyoktra.DocumentNode.create_documents(key, getting),
            "element_type": T.INT32, "key_type": T.STRING,
            "file_path": Fresh(lambda: self.path(f"f{uuid.uuid4().hex[:8]}")),
            "hashing": pyoktra.HashMD5().hashing(),
            "host": "127.0.0.1", "service": "1",
            "initial_value": None,
            "instance_id": pyoktra.ValueUUId.create(),
            "json": True, "pack_sized": False, "readonly": True,
            "show_documentation": True, "show_runtime_id": True, "show_type": True, "use_description": True,
            "json_string": ktl.json_encode(),
            "key": key,
            "logging": pyoktra.LoggerNull().logging(),
            "mode": "Sync",
            "name": "x",
            "object": Notified(),
            "opcodes": [],
            "path": None,
            "position": pyoktra.ValueXArray.create_position(),
            "representation": "float-2",
            "shared_memory": shared_memory,
            "size_of_packed_blobs": 1000,
            "socket": pyoktra.Socket.create_passive_local(self.path("server.sock")),
            "socket_path": self.path("nobody.sock"),
            "stream_codec_instancing": pyoktra.Codec.STREAM_BINARY,
            "stream_raw_reading": Fresh(lambda: pyoktra.StreamReaderBlob(blob).stream_raw_reading()),
            "stream_raw_writing": Fresh(lambda: pyoktra.StreamWriterBlob().stream_raw_writing()),
            "stream_reading": Fresh(lambda: self.reading(
                self.written_blob(lambda sink: pyoktra.Value.write(value, sink)))),
            "stream_sizing": Fresh(lambda: pyoktra.Codec.STREAM_BINARY.create_sizer()),
            "stream_writing": Fresh(lambda: pyoktra.StreamBinaryWriter(
                pyoktra.StreamWriterBlob().stream_raw_writing()).stream_writing()),
            "string": "1",
            "type": T.INT32,
            "types": [T.INT32, T.STRING],
            "uuid": pyoktra.ValueUUId.create(),
            "uuid_string": "6f9619ff-8b86-d011-b42d-00c04fc964ff",
            "v": 1.5,
            "value": value,
            **types,
        }
        self.by_label = {
            "BlobArray.from_blob.blob": pyoktra.ValueBlob(bytes(16)),
            "BlobPack.from_blob.blob": pyoktra.BlobPack(descriptor).blob(),
            "Codec.query.name": "StreamBinary", "Codec.check.name": "StreamBinary",
            "CommitDatabase.open.file_path": Fresh(lambda: self.created(pyoktra.CommitDatabase)),
            "CommitDatabaseSQLite.open.file_path": Fresh(lambda: self.created(pyoktra.CommitDatabase)),
            "Database.open.file_path": Fresh(lambda: self.created(pyoktra.Database)),
            "DatabaseSQLite.open.file_path": Fresh(lambda: self.created(pyoktra.Database)),
            "Definitions.decode.blob": view.encode(),
            "Definitions.read.stream_reading": Fresh(lambda: self.reading(self.written_blob(view.write))),
            "KTLDefinitions.decode.blob": ktl.encode(),
            "KTLDefinitions.bson_decode.blob": ktl.bson_encode(),
            "KTLDefinitions.read.stream_reading": Fresh(lambda: self.reading(self.written_blob(ktl.write))),
            "Float16.to_float.v": 0x3C00,
            "Html.ktl_definitions.definitions": ktl, "KTLDefinitionsInspector.definitions": ktl,
            "ServiceRemote.connect.definitions": registry, "ServiceRemote.connect_local.definitions": registry,
            "TypeKey.element_type": concept,
            "Value.collect_blob_ids.object": value,
            "Error.set_process_name.name": f"pid({os.getpid()})",  # the name a process starts with
            "KTLBuilder.assemble.path": self.written("model.ktl", MODEL.encode()),
            "KeyHelper.attachments.type": concept,
            "Path.from_field.name": "x",
            "Path.from_key.key": 1, "Path.from_entry.value": 1,
            "Path.decode.blob": pyoktra.Path.from_field("x").const().encode(),
            "Path.read.stream_reading": Fresh(lambda: self.reading(
                self.written_blob(lambda sink: pyoktra.Path.from_field("x").const().write(stream_writing=sink)))),
            "Semaphore.create.name": Fresh(self.fresh_name), "SharedMemory.create.name": Fresh(self.fresh_name),
            "Semaphore.open.name": semaphore, "SharedMemory.open.name": memory, "SharedMemory.open.size": 64,
            "Semaphore.unlink.name": Fresh(self.fresh_name), "SharedMemory.unlink.name": Fresh(self.fresh_name),
            "Socket.create_passive_local.socket_path": Fresh(lambda: self.path(f"s{uuid.uuid4().hex[:8]}.sock")),
            "Socket.create_passive_inet.service": "0",
            "StreamReaderFile.path": self.written("read.bin", b"abc"), "StreamWriterFile.path": self.path("write.bin"),
            "Type.decode.blob": pyoktra.Type.encode(T.INT32),
            "Type.read.stream_reading": Fresh(lambda: self.reading(
                self.written_blob(lambda sink: pyoktra.Type.write(T.INT32, sink)))),
            "Value.decode.type": point, "Value.read.type": point, "Value.loads.type": point,
            "Value.json_decode.type": point,
            "Value.decode.blob": encoded,
            "Value.loads.object": {"x": 1, "tags": []},
            "Value.json_decode.string": pyoktra.Value.json_encode(value),
            "Value.bson_decode.blob": pyoktra.Value.bson_encode(value),
            "Value.deduce.value": 1,
            "Value.succ.value": pyoktra.ValueInt32(1),
            "ValueOpcode.decode.blob": pyoktra.ValueOpcode.encode([]),
            "ValueOpcode.read.stream_reading": Fresh(lambda: self.reading(
                self.written_blob(lambda sink: pyoktra.ValueOpcode.write([], sink)))),
            "ValueEnumeration.try_parse.string": "Red",
            "ValueBlobId.try_parse.string": "0" * 40, "ValueCommitId.try_parse.string": "0" * 40,
            "ValueUUId.try_parse.string": "6f9619ff-8b86-d011-b42d-00c04fc964ff",
            "ValueBool.try_parse.string": "true",
            "CommitNodeGridBuilder.build.commit_node": pyoktra.CommitNode.build(commits),
        }
        self.by_label.update((f"{name}.cast.type", t) for name, t in samples.items())
        self.by_label.update((f"{name}.cast.value", v) for name, v in values.items())

    def path(self, name):
        return os.path.join(self.folder, name)

    def written(self, name, content):
        with open(self.path(name), "wb") as file:
            file.write(content)
        return self.path(name)

    def created(self, cls):
        path = self.path(f"c{uuid.uuid4().hex[:8]}")
        cls.create(path).close()
        return path

    @staticmethod
    def written_blob(write):
        """The blob that `write(stream_writing)` writes with the binary codec."""
        sink = pyoktra.StreamWriterBlob()
        write(pyoktra.StreamBinaryWriter(sink.stream_raw_writing()).stream_writing())
        return sink.blob()

    @staticmethod
    def reading(blob):
        return pyoktra.StreamBinaryReader(pyoktra.StreamReaderBlob(blob).stream_raw_reading()).stream_reading()

    def fresh_name(self):
        name = f"wrong.{os.getpid()}.{uuid.uuid4().hex[:8]}"
        self.names.append(name)
        return name

    def valid(self, label, parameter):
        key = f"{label}.{parameter}"
        made = self.by_label[key] if key in self.by_label else self.by_name[parameter]
        return made.make() if isinstance(made, Fresh) else made

    def close(self):
        for name in self.names:
            for cls in (pyoktra.Semaphore, pyoktra.SharedMemory):
                if cls.exists(name):
                    cls.unlink(name)


def callables():
    """(label, callable) of every constructor and static method of the module."""
    for name, cls in sorted(vars(pyoktra).items()):
        if not isinstance(cls, type) or name == "OktraError":
            continue
        if cls.__text_signature__ is not None:
            yield name, cls
        for method, attribute in vars(cls).items():
            if method.startswith("__"):
                continue
            if isinstance(attribute, staticmethod) or type(attribute).__name__ == "builtin_function_or_method":
                yield f"{name}.{method}", getattr(cls, method)


CALLABLES = dict(callables())


def parameters(function):
    """The parameters of the signature line (a static's stray `$self` left out)."""
    return [p for p in inspect.signature(function).parameters.values() if p.name != "self"]


def accepted(label, parameter):
    return ACCEPTS.get(f"{label}.{parameter}", ACCEPTS.get(parameter, frozenset()))


def call(world, label, function, replaced=None, wrong=None):
    """Calls with valid required arguments, the `replaced` one (which may be optional) given
    the `wrong` object instead."""
    args, kwargs = [], {}
    for p in parameters(function):
        optional = p.default is not inspect.Parameter.empty
        if p.name == replaced:
            argument = wrong
        elif optional:
            continue
        elif f"{label}.{p.name}" in UNMADE:
            argument = None
        else:
            argument = world.valid(label, p.name)
        if optional or p.kind is inspect.Parameter.KEYWORD_ONLY:
            kwargs[p.name] = argument
        else:
            args.append(argument)
    return function(*args, **kwargs)


@pytest.fixture(scope="module")
def world(tmp_path_factory):
    made = World(str(tmp_path_factory.mktemp("wrong")))
    yield made
    made.close()


def documented(error):
    return type(error) is RuntimeError and str(error).startswith(DOCUMENTED_RUNTIME_ERRORS)


def outcome(thunk):
    try:
        thunk()
    except Exception as error:
        return error
    return None


@pytest.mark.parametrize("label", sorted(CALLABLES))
def test_wrong_kinds_are_refused(world, label):
    function = CALLABLES[label]
    unmade = any(f"{label}.{p.name}" in UNMADE for p in parameters(function))
    baseline = outcome(lambda: call(world, label, function))
    refusals = REFUSALS
    if label in BASELINE_FAILS:
        assert isinstance(baseline, pyoktra.OktraError) and BASELINE_FAILS[label] in str(baseline), baseline
        refusals = (TypeError, ValueError)
    elif not unmade:
        assert baseline is None, f"the valid call fails: {baseline!r}"
    faults = []
    for p in parameters(function):
        for kind, wrong in WRONG.items():
            if kind in accepted(label, p.name):
                continue
            error = outcome(lambda: call(world, label, function, p.name, wrong))
            if not (isinstance(error, refusals) or documented(error)):
                faults.append(f"{p.name}={kind}: {'accepted' if error is None else repr(error)}")
    assert not faults, "\n".join(faults)


# The data of every kind of type, by Value.create and by Value.loads: the wrong kinds each takes
# by design (None is an unset value for create; sequences are the data of vec, vector, set and
# xarray; void and any take anything). Every other kind must be refused.
NONE = frozenset({"None"})
TYPE_CASES = [
    # (type name in World or Type constant, kinds create takes, kinds loads takes)
    ("VOID", EVERY_KIND, EVERY_KIND),
    ("ANY", DATA_KINDS, DATA_KINDS),
    ("BLOB", frozenset({"None", "bytes"}), frozenset({"bytes"})),
    ("DOUBLE", frozenset({"None", "float"}), frozenset({"float"})),
    ("FLOAT", frozenset({"None", "float"}), frozenset({"float"})),
    *[(name, NONE, frozenset()) for name in ("BOOL", "INT8", "INT16", "INT32", "INT64", "UINT8", "UINT16", "UINT32",
                                             "UINT64", "STRING", "UUID", "BLOB_ID", "COMMIT_ID")],
    ("type_vec", frozenset({"None", "list"}), frozenset({"list"})),
    ("type_vector", frozenset({"None", "list", "bytes"}), frozenset({"list", "bytes"})),
    ("type_set", frozenset({"None", "list", "bytes"}), frozenset({"list", "bytes"})),
    ("type_xarray", frozenset({"None", "list", "bytes"}), frozenset()),
    ("type_map", frozenset({"None", "dict"}), frozenset({"dict"})),
    ("type_optional", NONE, NONE),
    *[(name, NONE, frozenset()) for name in ("type_mat", "type_tuple", "type_variant", "type_key",
                                             "type_enumeration", "type_structure")],
]


@pytest.mark.parametrize("name, create_takes, loads_takes", TYPE_CASES, ids=[c[0] for c in TYPE_CASES])
def test_data_of_the_wrong_kind_is_refused(world, name, create_takes, loads_takes):
    type_ = getattr(T, name) if name.isupper() else world.by_name[name]
    definitions = world.by_name["definitions"]
    faults = []
    for kind, wrong in WRONG.items():
        for label, takes, thunk in (
                ("create", create_takes, lambda: pyoktra.Value.create(type_, wrong)),
                ("loads", loads_takes, lambda: pyoktra.Value.loads(wrong, type_, definitions))):
            error = outcome(thunk)
            if kind in takes:
                if error is not None:
                    faults.append(f"{label} {kind}: refused {error!r}")
            elif not isinstance(error, REFUSALS):
                faults.append(f"{label} {kind}: {'accepted' if error is None else repr(error)}")
    assert not faults, "\n".join(faults)


def test_a_structure_inside_a_container_refuses_a_list(world):
    vector = pyoktra.TypeVector(world.by_name["type_structure"])
    for thunk in (lambda: pyoktra.Value.create(vector, [[1, ["a"]]]),
                  lambda: pyoktra.Value.loads([[1, ["a"]]], vector, world.by_name["definitions"])):
        with pytest.raises(pyoktra.OktraError, match="mapping"):
            thunk()
