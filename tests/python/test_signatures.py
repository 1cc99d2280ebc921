"""Every documented signature is what the method accepts: each keyword parameter is taken by
name, each positional-only one is refused by name, and no more positional arguments are taken
than the signature shows. A new class needs an instance in INSTANCES (or none, when it has only
static methods and no constructor)."""

import inspect
import os

import pytest

import ktl_model
import pyoktra
import service_peer
import test_database_remote

T = pyoktra.Type


def type_instances():
    made = {type(getattr(T, name)).__name__: getattr(T, name)
            for name in dir(T) if name.isupper()}
    made.update({
        "TypeVec": pyoktra.TypeVec(T.INT32, 3),
        "TypeMat": pyoktra.TypeMat(T.FLOAT, 2, 2),
        "TypeTuple": pyoktra.TypeTuple([T.INT32, T.STRING]),
        "TypeOptional": pyoktra.TypeOptional(T.INT32),
        "TypeVector": pyoktra.TypeVector(T.INT32),
        "TypeSet": pyoktra.TypeSet(T.INT32),
        "TypeMap": pyoktra.TypeMap(T.INT32, T.STRING),
        "TypeXArray": pyoktra.TypeXArray(T.INT32),
        "TypeVariant": pyoktra.TypeVariant([T.INT32, T.STRING]),
        "TypeKey": pyoktra.TypeKey(T.ANY_CONCEPT),
    })
    return made


def instances():
    made = type_instances()
    for t in list(made.values()):
        if t.type_code() not in ("any_concept", "key"):
            value = pyoktra.Value.create(t)
            made.setdefault(type(value).__name__, value)
    made.update({
        "NameSpace": pyoktra.NameSpace.GLOBAL,
        "TypeName": T.INT32.type_name(),
        "ValueAny": pyoktra.ValueAny(1),
        "Hashing": pyoktra.HashMD5().hashing(),
        "HashCRC32": pyoktra.HashCRC32(),
        "HashMD5": pyoktra.HashMD5(),
        "HashSHA1": pyoktra.HashSHA1(),
        "HashSHA256": pyoktra.HashSHA256(),
        "HashSHA3": pyoktra.HashSHA3(),
        "Error": pyoktra.Error("M", "D", 1, "m"),
        "Logging": pyoktra.LoggerNull().logging(),
        "LoggerConsole": pyoktra.LoggerConsole(60),
        "LoggerNull": pyoktra.LoggerNull(),
        "LoggerReport": pyoktra.LoggerReport(),
        "LoggerPrint": pyoktra.LoggerPrint(60),
        "Cancelation": pyoktra.Cancelation(),
    })
    layout = pyoktra.BlobLayout("float", 3)
    descriptor = pyoktra.BlobPackDescriptor()
    descriptor.add_region("a", layout, 2)
    pack = pyoktra.BlobPack(descriptor)
    view = pyoktra.BlobView(layout, pyoktra.ValueBlob(bytes(24)))
    made.update({
        "BlobLayout": layout,
        "BlobView": view,
        "BlobEncoderLayout": view.encoder_layout(),
        "BlobEncoder": pyoktra.BlobEncoder(layout),
        "BlobArray": pyoktra.BlobArray(layout, 2),
        "BlobPackDescriptor": descriptor,
        "BlobPack": pack,
        "BlobPackRegion": pack["a"],
    })
    made.update(stream_instances())
    made.update(definitions_instances())
    made.update(path_instances())
    made.update(ktl_instances())
    made.update(database_instances())
    made.update(commit_database_instances())
    made.update(commit_state_instances())
    made.update(commit_synchronizer_instances())
    made.update(commit_view_instances())
    made.update(commit_server_instances())
    made.update(database_remote_instances())
    made.update(service_instances())
    return made


def database_instances():
    db = pyoktra.Database.create_in_memory()
    db.begin_transaction()
    blob_id = db.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"abc"))
    driver = pyoktra.DatabaseSQLite.create_in_memory()
    return {
        "Database": db,
        "Databasing": db.databasing(),
        "DatabaseSQLite": driver,
        "SQLite": driver.sqlite(),
        "AttachmentGetting": db.attachment_getting(),
        "BlobGetting": db.blob_getting(),
        "BlobInfo": db.blob_info(blob_id),
        "BlobStatistics": db.blob_statistics(),
        "BlobStream": db.blob_stream_create(pyoktra.BlobLayout(), 3),
        "KeyNamer": pyoktra.KeyNamer(db.definitions()),
    }


def commit_database_instances():
    import tempfile

    import commit_rows
    first = commit_rows.row()
    with tempfile.TemporaryDirectory() as folder:
        driver = commit_rows.stored(folder + "/signatures.okc", [first])
        commit_data = driver.commit_data(pyoktra.ValueCommitId(first.id))
        driver.close()
    memory = pyoktra.CommitDatabaseSQLite.create_in_memory()
    databasing = memory.commit_databasing()
    databasing.create_blob(pyoktra.ValueBlobId.INVALID, pyoktra.BlobLayout(), pyoktra.ValueBlob(b"ab"))
    return {
        "CommitDatabaseSQLite": memory,
        "CommitDatabasing": databasing,
        "CommitData": commit_data,
        "CommitHeader": commit_data.header(),
        "CommitSyncData": databasing.sync_data(set()),
        "BlobData": databasing.blob_datas({pyoktra.ValueBlobId.INVALID})[0],
    }


def commit_state_instances():
    import commit_model
    model = commit_model.Model()
    cdb = commit_model.database(model)
    key = model.record.create_key()
    first = commit_model.commit(cdb, None, lambda am: am.set(model.record, key, {"title": "t"}))
    state = cdb.state(first)
    ms = pyoktra.CommitMutableState(state)
    return {
        "CommitDatabase": cdb,
        "Commit": cdb.commit(first),
        "CommitState": state,
        "CommitEvalAction": state.eval_actions()[0],
        "CommitMutableState": ms,
        "AttachmentMutating": ms.attachment_mutating(),
        "DocumentNode": pyoktra.DocumentNode.create_documents(key, state.attachment_getting())[0],
        "CommitStore": pyoktra.CommitStore(),
        "CommitStoreNotifying": pyoktra.CommitStoreNotifying.create(CommitStoreNotifier()),
    }


class CommitStoreNotifier:
    def __getattr__(self, name):
        return lambda *args: None


def commit_server_instances():
    """A server listening on a local socket and a remote driver connected to it, neither of which
    serves a call: the refusals below come from the argument parsers. Both last until the
    interpreter exits."""
    import atexit
    import tempfile

    import commit_rows
    folder = tempfile.TemporaryDirectory(prefix="oks-", dir="/tmp")
    atexit.register(folder.cleanup)
    commit_rows.stored(folder.name + "/served.okc", []).close()
    cancelation = pyoktra.Cancelation()
    server = pyoktra.CommitDatabaseServer(folder.name + "/served.okc",
                                          pyoktra.Socket.create_passive_local(folder.name + "/s"),
                                          pyoktra.LoggerNull().logging(), cancelation)
    server.start()
    remote = pyoktra.CommitDatabaseRemote.connect_local(folder.name + "/s")
    atexit.register(lambda: (remote.close(), cancelation.cancel(), server.finish()))
    return {"CommitDatabaseServer": server, "CommitDatabaseRemote": remote}


def database_remote_instances():
    """A remote database connected to the test database server, which lasts until the
    interpreter exits; none when the server was not built."""
    import atexit

    import test_database_remote
    if test_database_remote.executable() is None:
        return {}
    running = test_database_remote.Server(["db"])
    remote = pyoktra.DatabaseRemote.connect_local("db", running.path)
    atexit.register(lambda: (remote.close(), running.stop()))
    return {"DatabaseRemote": remote}


def commit_view_instances():
    import commit_model
    model = commit_model.Model()
    cdb = commit_model.database(model)
    key = model.record.create_key()
    first = commit_model.commit(cdb, None, lambda am: am.set(model.record, key, {"title": "t"}))
    tracing = cdb.state(first).commit_state_tracing()
    trace = tracing.trace(model.record, key)
    root = pyoktra.CommitNode.build(cdb)
    builder = pyoktra.CommitNodeGridBuilder.build(root)
    return {
        "CommitStateTracing": tracing,
        "CommitStateTrace": trace,
        "CommitStateTraceProgram": trace.programs()[0],
        "CommitNode": root,
        "CommitNodeGrid": builder.root(),
        "CommitNodeGridBuilder": builder,
    }


def commit_synchronizer_instances():
    source = pyoktra.CommitDatabaseSQLite.create_in_memory().commit_databasing()
    target = pyoktra.CommitDatabaseSQLite.create_in_memory().commit_databasing()
    synchronizer = pyoktra.CommitSynchronizer(source, target)
    info = synchronizer.sync()
    return {
        "CommitSynchronizer": synchronizer,
        "CommitSynchronizerInfo": info,
        "CommitSynchronizerInfoTransmit": info.fetch(),
    }


SERVICE_CLASSES = {"ServiceRemote", "ServiceRemoteFunctionPool", "ServiceRemoteFunctionPoolFunction",
                   "ServiceRemoteAttachmentFunctionPool", "ServiceRemoteAttachmentFunctionPoolFunction",
                   "ServiceRemoteFunctionPools", "ServiceRemoteAttachmentFunctionPools",
                   "ServiceRemoteFunctionPoolFunctions", "ServiceRemoteAttachmentFunctionPoolFunctions",
                   "ServiceRemoteFunction", "ServiceRemoteAttachmentFunction"}


def service_instances():
    """One object of each class of a remote service, over the test service, which runs until the
    interpreter exits; none when the test service is not built."""
    import atexit

    if service_peer.executable() is None:
        return {}
    running = service_peer.Peer()
    atexit.register(running.stop)
    service, _ = running.connect()
    atexit.register(service.close)
    return {
        "ServiceRemote": service,
        "ServiceRemoteFunctionPool": service.function_pools()[0],
        "ServiceRemoteFunctionPoolFunction": service.function_pools()[0].functions()[0],
        "ServiceRemoteAttachmentFunctionPool": service.attachment_function_pools()[0],
        "ServiceRemoteAttachmentFunctionPoolFunction": service.attachment_function_pools()[0].functions()[0],
        "ServiceRemoteFunctionPools": service.pools,
        "ServiceRemoteAttachmentFunctionPools": service.attachment_pools,
        "ServiceRemoteFunctionPoolFunctions": service.pools.math,
        "ServiceRemoteAttachmentFunctionPoolFunctions": service.attachment_pools.notes,
        "ServiceRemoteFunction": service.pools.math.add,
        "ServiceRemoteAttachmentFunction": service.attachment_pools.notes.touch,
    }


def path_instances():
    import opcode_lists
    path = pyoktra.Path.from_field("s") / pyoktra.Path.from_element(1)
    opcodes = opcode_lists.one_of_each(opcode_lists.Document(T.STRING))
    made = {
        "Path": path,
        "PathConst": path.const(),
        "PathComponent": path.const().components()[0],
        "PathElementInfo": path.const().element_info(),
        "PathEntryKeyInfo": (pyoktra.Path.from_entry("k") / pyoktra.Path.from_index(0)).const().entry_key_info(),
        "ValueOpcodeKey": opcodes[0].key(),
    }
    made.update((type(opcode).__name__, opcode) for opcode in opcodes)
    return made


def ktl_instances():
    ktl = ktl_model.model_definitions()
    fields = ktl.structures()[0].fields()
    made = {type(x).__name__: x for x in [f.type() for f in fields] + [f.default_value() for f in fields]}
    builder = pyoktra.KTLBuilder()
    builder.append("a.ktl", "str#ct")
    report = builder.parse()[0]
    elements = [ktl, pyoktra.KTLDefinitionsInspector(ktl), ktl.concepts()[0], ktl.clubs()[0], ktl.enumerations()[0],
                ktl.enumerations()[0].members()[0], ktl.structures()[0], fields[0], ktl.attachments()[0],
                ktl.function_pools()[0], ktl.function_pools()[0].functions()[0],
                ktl.function_pools()[0].functions()[0].prototype(), ktl.attachment_function_pools()[0],
                ktl.attachment_function_pools()[0].functions()[0], builder, builder.parts()[0], report,
                report.errors()[0]]
    made.update({type(x).__name__: x for x in elements})
    return made


def stream_instances():
    tag = f"signatures.{os.getpid()}"
    memory = pyoktra.SharedMemory.create(tag, 64)
    blob = pyoktra.ValueBlob(b"")
    codec = pyoktra.Codec.STREAM_BINARY
    made = {
        "SharedMemory": memory,
        "Semaphore": pyoktra.Semaphore.create(tag),
        "StreamCodecInstancing": codec,
        "StreamDecoding": codec.create_decoder(blob),
        "StreamEncoding": codec.create_encoder(),
        "StreamSizing": codec.create_sizer(),
        "StreamReaderBlob": pyoktra.StreamReaderBlob(blob),
        "StreamWriterBlob": pyoktra.StreamWriterBlob(),
        "StreamReaderFile": pyoktra.StreamReaderFile(os.devnull),
        "StreamWriterFile": pyoktra.StreamWriterFile(os.devnull),
        "StreamReaderSharedMemory": pyoktra.StreamReaderSharedMemory(memory),
        "StreamWriterSharedMemory": pyoktra.StreamWriterSharedMemory(memory),
    }
    source = made["StreamReaderBlob"].stream_raw_reading()
    sink = made["StreamWriterBlob"].stream_raw_writing()
    for name in ("StreamBinary", "StreamRaw", "StreamTokenBinary"):
        made[name + "Reader"] = getattr(pyoktra, name + "Reader")(source)
        made[name + "Writer"] = getattr(pyoktra, name + "Writer")(sink)
    made["StreamReading"] = made["StreamBinaryReader"].stream_reading()
    made["StreamWriting"] = made["StreamBinaryWriter"].stream_writing()
    return made


def definitions_instances():
    """One object of each class of the data model, from one small registry."""
    definitions = pyoktra.Definitions()
    ns = pyoktra.NameSpace(pyoktra.ValueUUId.create(), "geo")
    concept = definitions.create_concept(ns, "A")
    club = definitions.create_club(ns, "K")
    enumeration_descriptor = pyoktra.TypeEnumerationDescriptor("Color")
    enumeration_descriptor.add_case("Red")
    enumeration = definitions.create_enumeration(ns, enumeration_descriptor)
    structure_descriptor = pyoktra.TypeStructureDescriptor("Point")
    structure_descriptor.add_field("x", T.INT32)
    structure = definitions.create_structure(ns, structure_descriptor)
    attachment = definitions.create_attachment(ns, "profile", concept, T.STRING)
    view = definitions.const()
    other = pyoktra.Definitions()
    other.extend(view)
    return {
        "TypeConcept": concept,
        "TypeClub": club,
        "TypeEnumerationDescriptor": enumeration_descriptor,
        "TypeEnumeration": enumeration,
        "TypeEnumerationCase": enumeration.cases()[0],
        "TypeStructureDescriptor": structure_descriptor,
        "TypeStructure": structure,
        "TypeStructureField": structure.fields()[0],
        "ValueEnumeration": pyoktra.ValueEnumeration(enumeration),
        "ValueStructure": pyoktra.ValueStructure(structure),
        "ValueKey": pyoktra.ValueKey.create(concept),
        "Attachment": attachment,
        "Definitions": definitions,
        "DefinitionsConst": view,
        "DefinitionsExtendInfo": pyoktra.Definitions().extend(view),
        "DefinitionsCollector": view.collector(),
        "DefinitionsInspector": pyoktra.DefinitionsInspector(view),
        "DefinitionsMapper": pyoktra.DefinitionsMapper(view, other.const()),
        "Fuzzer": pyoktra.Fuzzer(view),
    }


# Made only by native code: their signatures are checked where such objects are made
# (tests/cpp/python/test_function_classes.cpp).
NATIVE_ONLY = {"FunctionPool", "FunctionPoolFunctions", "Function", "FunctionPrototype", "AttachmentFunctionPool",
               "AttachmentFunctionPoolFunctions", "AttachmentGettingFunction", "AttachmentMutatingFunction",
               "ValueProgram", "ValueProcessorTrace", "ValueProcessorTraceOpcode"}


# Made over a running test peer only, by the class: why their methods are skipped when the peer's
# executable was not built (a module installed with pip has none).
WITHOUT_PEER = {}
if service_peer.executable() is None:
    WITHOUT_PEER.update(dict.fromkeys(SERVICE_CLASSES, "the test service was not built"))
if test_database_remote.executable() is None:
    WITHOUT_PEER["DatabaseRemote"] = "the test database server was not built"


# Documented keyword-only, accepted by position as well: the documentation is fixed.
POSITIONAL_TOO = {"ValueMap.items", "ValueMap.keys", "ValueMap.values", "ValueMap.min", "ValueMap.max",
                  "ValueOptional.unwrap", "ValueVariant.unwrap", "PathComponent.value"}
# Constructors documented without arguments that take any and ignore them.
IGNORE_ARGUMENTS = {"TypeVoid", "TypeBool", "TypeUInt8", "TypeUInt16", "TypeUInt32", "TypeUInt64", "TypeInt8",
                    "TypeInt16", "TypeInt32", "TypeInt64", "TypeFloat", "TypeDouble", "TypeBlobId", "TypeCommitId",
                    "TypeUUId", "TypeString", "TypeBlob", "TypeAny", "TypeAnyConcept", "ValueVoid", "HashCRC32",
                    "HashMD5", "HashSHA1", "HashSHA256", "Cancelation", "BlobPackDescriptor", "StreamWriterBlob", "Definitions",
                    "PathConst.parent", "PathConst.ancestors", "PathConst.regularized", "KTLBuilder",
                    "KTLBuilder.parse", "Html.style"}
IGNORE_ARGUMENTS |= {"CommitDatabaseSQLite.sqlite", "CommitDatabase.reduce_heads", "CommitDatabase.reset_commits",
                     "CommitStore"}

REFUSED_BY_NAME = ("invalid keyword argument", "unexpected keyword argument", "takes no keyword arguments",
                   "positional-only")


class Probe:
    """No conversion accepts it, so a call that parses fails in the body, never by its parser."""


def classes():
    return sorted(name for name, value in vars(pyoktra).items() if isinstance(value, type) and name != "OktraError")


def callables(name, made):
    """(label, callable) for the constructor and every method of the class; the callable is None
    for a method skipped for want of a test peer."""
    cls = getattr(pyoktra, name)
    if cls.__text_signature__ is not None:
        yield name, cls
    for method, attribute in vars(cls).items():
        if method.startswith("__") or not callable(attribute):
            continue
        if isinstance(attribute, staticmethod) or type(attribute).__name__ == "builtin_function_or_method":
            yield f"{name}.{method}", getattr(cls, method)
        elif name in NATIVE_ONLY:
            continue
        elif name in WITHOUT_PEER:
            yield f"{name}.{method}", None
        else:
            assert name in made, f"{name} needs an instance in INSTANCES"
            yield f"{name}.{method}", getattr(made[name], method)


def refusal(call):
    try:
        call()
    except TypeError as error:
        return str(error)
    except Exception:
        return None
    return None


def cases():
    made = instances()
    return [pytest.param(label, function, id=label,
                         marks=[pytest.mark.skip(reason=WITHOUT_PEER[label.split(".")[0]])] if function is None else [])
            for name in classes() for label, function in callables(name, made)]


CASES = cases()


# Documented under one keyword and taken under another: the documentation is fixed.
TAKEN_AS = {"CommitDatabaseServer": ("database_path", "database")}


# Refuses a call without its label and callable with ValueError, as documented, not TypeError.
VALUE_ERROR_REFUSALS = {"CommitStore.dispatch"}


@pytest.mark.parametrize("label,function", CASES)
def test_signature_is_what_the_method_accepts(label, function):
    if label in VALUE_ERROR_REFUSALS:
        with pytest.raises(ValueError, match="require label and callable arguments."):
            function(label=Probe())
        return
    if label in TAKEN_AS:
        documented, taken = TAKEN_AS[label]
        named = {parameter: Probe() for parameter in inspect.signature(function).parameters}
        assert f"missing required argument '{taken}'" in refusal(lambda: function(**named))
        assert taken not in refusal(lambda: function(**{taken: Probe()}))
        return
    signature = inspect.signature(function)
    positional = [p for p in signature.parameters.values()
                  if p.kind in (p.POSITIONAL_ONLY, p.POSITIONAL_OR_KEYWORD)]
    for parameter in signature.parameters.values():
        message = refusal(lambda: function(**{parameter.name: Probe()}))
        refused = message is not None and (any(text in message for text in REFUSED_BY_NAME) or
                                           f"missing required argument '{parameter.name}'" in message)
        if parameter.kind == parameter.POSITIONAL_ONLY:
            assert message is not None and (refused or "missing required argument" in message), (label, parameter)
        else:
            assert not refused, (label, parameter.name, message)
    if label in IGNORE_ARGUMENTS:
        return
    extra = [Probe()] * (len(positional) + 1)
    message = refusal(lambda: function(*extra))
    counted = message is not None and ("positional argument" in message or "given)" in message)
    if label in POSITIONAL_TOO:
        assert not counted, (label, message)
    else:
        # A conversion error instead: the parser converts the documented ones before it counts.
        assert message is not None and (counted or "takes" not in message), (label, message)


def test_documented_otherwise_take_encoded_by_position():
    m = pyoktra.ValueMap(pyoktra.TypeMap(T.INT32, T.STRING), {1: "a"})
    assert list(m.keys(False))[0] == pyoktra.ValueInt32(1)
    assert m.min(True) == 1
    assert str(inspect.signature(m.keys)) == "(*, encoded=True)"
    o = pyoktra.ValueOptional(pyoktra.TypeOptional(T.INT32), 3)
    assert o.unwrap(False) == pyoktra.ValueInt32(3)


def test_keyword_only_is_refused_by_position():
    v = pyoktra.ValueVector(pyoktra.TypeVector(T.INT32), [1, 2])
    with pytest.raises(TypeError, match="at most 1 positional argument"):
        v.at(0, False)
    assert v.at(index=1, encoded=False) == pyoktra.ValueInt32(2)


def test_a_failed_conversion_is_the_error_of_the_call():
    # The argument's own failure stands: it is not converted a second time, and a conversion
    # that would succeed on a second try does not turn the call into one that runs.
    calls = []

    class Flaky:
        def __index__(self):
            calls.append(1)
            if len(calls) == 1:
                raise ValueError("first")
            return 0

    v = pyoktra.ValueVector(pyoktra.TypeVector(T.INT32), [1, 2])
    with pytest.raises(ValueError, match="first"):
        v.at(Flaky())
    assert calls == [1]
    with pytest.raises(TypeError, match="'nope' is an invalid keyword argument for at"):
        v.at(0, nope=1)


def test_defaults_come_from_the_signature():
    v = pyoktra.ValueVector(pyoktra.TypeVector(T.INT32), [1, 2, 3])
    assert v.pop() == 3  # index=-1
    assert v.front() == 1  # encoded=True
    assert isinstance(v.front(encoded=False), pyoktra.ValueInt32)
    assert pyoktra.HashSHA3.hash(b"") == pyoktra.HashSHA3.hash(b"", bits="256")


def test_every_class_with_instance_methods_has_an_instance():
    made = instances()
    for name in classes():
        list(callables(name, made))


def test_positional_objects_are_taken_as_the_parser_takes_them():
    # A call of objects by position skips the interpreter's parser; with keywords, or with an
    # object of another class, the parser decides: the same results, the same refusals.
    t = pyoktra.TypeVector(T.INT32)
    view = pyoktra.Definitions().const()
    v = pyoktra.Value.create(t, [1, 2])
    blob = pyoktra.Value.encode(v)
    assert pyoktra.Value.dumps(v) == pyoktra.Value.dumps(value=v) == [1, 2]
    assert pyoktra.Value.encode(v) == pyoktra.Value.encode(value=v)
    assert (pyoktra.Value.decode(blob, t, view) == pyoktra.Value.decode(blob, t, definitions=view)
            == pyoktra.Value.decode(blob=blob, type=t, definitions=view))
    refusals = [
        (lambda: pyoktra.Value.decode(b"", t, view), "decode() argument 1 must be pyoktra.ValueBlob, not bytes"),
        (lambda: pyoktra.Value.decode(blob, t, None), "decode() argument 3 must be pyoktra.DefinitionsConst, not None"),
        (lambda: pyoktra.Value.decode(blob, t), "decode() missing required argument 'definitions' (pos 3)"),
        (lambda: pyoktra.Value.decode(blob, t, view, None), "decode() takes at most 3 positional arguments (4 given)"),
        (lambda: pyoktra.Value.create(), "create() missing required argument 'type' (pos 1)"),
        (lambda: pyoktra.Value.create(t, None, None), "create() takes at most 2 arguments (3 given)"),
    ]
    for call, text in refusals:
        with pytest.raises(TypeError) as refused:
            call()
        assert str(refused.value) == text
