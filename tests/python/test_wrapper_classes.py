"""What every class of the module shares: registration order, no subclassing, instantiation
only through a constructor, immutable classes, documentation with text signatures."""

import inspect
import pydoc

import pytest

import pyoktra

# The module's 240 classes in their fixed order; a class not built yet is skipped.
CLASSES = [
    "TypeVoid", "TypeBool", "TypeUInt8", "TypeUInt16", "TypeUInt32", "TypeUInt64", "TypeInt8",
    "TypeInt16", "TypeInt32", "TypeInt64", "TypeFloat", "TypeDouble", "TypeBlobId", "TypeCommitId",
    "TypeUUId", "TypeString", "TypeBlob", "TypeVec", "TypeMat", "TypeTuple", "TypeOptional",
    "TypeVector", "TypeSet", "TypeMap", "TypeXArray", "TypeAny", "TypeVariant",
    "TypeEnumerationCase", "TypeEnumerationDescriptor", "TypeEnumeration", "TypeStructureField",
    "TypeStructureDescriptor", "TypeStructure", "TypeKey", "TypeConcept", "TypeClub",
    "TypeAnyConcept", "Type", "Attachment", "NameSpace", "TypeName", "Definitions",
    "DefinitionsConst", "DefinitionsInspector", "DefinitionsCollector", "DefinitionsExtendInfo",
    "ValueVoid", "ValueBool", "ValueUInt8", "ValueUInt16", "ValueUInt32", "ValueUInt64",
    "ValueInt8", "ValueInt16", "ValueInt32", "ValueInt64", "ValueFloat", "ValueDouble",
    "ValueBlobId", "ValueCommitId", "ValueUUId", "ValueString", "ValueBlob", "BlobView",
    "BlobEncoderLayout", "BlobEncoder", "BlobArray", "BlobPackDescriptor", "BlobPack",
    "BlobPackRegion", "ValueVec", "ValueMat", "ValueTuple", "ValueTupleIter", "ValueOptional",
    "ValueVector", "ValueVectorIter", "ValueSet", "ValueSetIter", "ValueMap", "ValueMapKeysIter",
    "ValueMapValuesIter", "ValueMapItemsIter", "ValueXArray", "ValueAny", "ValueVariant",
    "ValueKey", "KeyNamer", "KeyHelper", "ValueEnumeration", "ValueStructure", "ValueProgram",
    "ValueOpcode", "ValueOpcodeKey", "ValueOpcodeDocumentSet", "ValueOpcodeDocumentUpdate",
    "ValueOpcodeMapSubtract", "ValueOpcodeMapUnion", "ValueOpcodeMapUpdate",
    "ValueOpcodeSetSubtract", "ValueOpcodeSetUnion", "ValueOpcodeXArrayInsert",
    "ValueOpcodeXArrayRemove", "ValueOpcodeXArrayUpdate", "CommitEvalAction", "CommitStateTracing",
    "CommitStateTraceProgram", "CommitStateTrace", "ValueProcessorTrace",
    "ValueProcessorTraceOpcode", "Value", "Fuzzer", "FunctionPrototype", "Function", "FunctionPool",
    "FunctionPoolFunctions", "PathComponent", "PathElementInfo", "PathEntryKeyInfo", "Path",
    "PathConst", "SQLite", "Databasing", "Database", "DatabaseRemote", "DatabaseSQLite", "BlobInfo",
    "BlobData", "BlobLayout", "BlobStream", "BlobStatistics", "AttachmentGetting",
    "AttachmentMutating", "CommitState", "CommitMutableState", "CommitHeader", "Commit",
    "CommitDatabasing", "CommitDatabase", "CommitDatabaseSQLite", "CommitDatabaseRemote",
    "AttachmentMutatingFunction", "AttachmentGettingFunction", "AttachmentFunctionPool",
    "AttachmentFunctionPoolFunctions", "CommitStore", "CommitStoreNotifying", "CommitSynchronizer",
    "CommitSynchronizerInfo", "CommitSynchronizerInfoTransmit", "CommitSyncData", "CommitData",
    "CommitNode", "CommitNodeGrid", "CommitNodeGridBuilder", "ServiceRemoteFunctionPool",
    "ServiceRemoteFunctionPoolFunction", "ServiceRemoteAttachmentFunctionPool",
    "ServiceRemoteAttachmentFunctionPoolFunction", "ServiceRemote", "ServiceRemoteFunction",
    "ServiceRemoteFunctionPoolFunctions", "ServiceRemoteFunctionPools",
    "ServiceRemoteAttachmentFunction", "ServiceRemoteAttachmentFunctionPoolFunctions",
    "ServiceRemoteAttachmentFunctionPools", "SharedMemory", "Semaphore", "StreamCodecInstancing",
    "Codec", "StreamDecoding", "StreamEncoding", "StreamReading", "StreamWriting", "StreamSizing",
    "StreamRawReading", "StreamRawWriting", "StreamRawReader", "StreamRawWriter",
    "StreamBinaryReader", "StreamBinaryWriter", "StreamTokenBinaryReader",
    "StreamTokenBinaryWriter", "StreamReaderBlob", "StreamWriterBlob", "StreamReaderFile",
    "StreamWriterFile", "StreamReaderSharedMemory", "StreamWriterSharedMemory", "Hashing",
    "HashCRC32", "HashMD5", "HashSHA1", "HashSHA256", "HashSHA3", "KTLDefinitions",
    "KTLDefinitionsInspector", "KTLConcept", "KTLClub", "KTLEnumeration", "KTLEnumerationCase",
    "KTLStructure", "KTLStructureField", "KTLAttachment", "KTLTypeKey", "KTLTypeVec", "KTLTypeMat",
    "KTLTypeTuple", "KTLTypeOptional", "KTLTypeVector", "KTLTypeSet", "KTLTypeMap",
    "KTLTypeVariant", "KTLTypeXArray", "KTLTypeReference", "KTLFunctionPrototype", "KTLFunction",
    "KTLFunctionPool", "KTLAttachmentFunction", "KTLAttachmentFunctionPool", "KTLLiteralList",
    "KTLLiteralValue", "KTLBuilder", "KTLBuilderPart", "KTLParseReport", "KTLParseError", "Error",
    "Logging", "LoggerConsole", "LoggerNull", "LoggerReport", "LoggerPrint", "DocumentNode", "Html",
    "Float16", "BlobGetting", "DefinitionsMapper", "Cancelation", "CommitDatabaseServer", "Socket",
]
NOT_INSTANTIABLE = {"Hashing", "Logging", "Float16", "Type", "TypeName", "Value", "BlobEncoderLayout",
                    "BlobPackRegion", "BlobStream", "ValueTupleIter",
                    "ValueVectorIter", "ValueSetIter", "ValueMapKeysIter", "ValueMapValuesIter", "ValueMapItemsIter",
                    "SharedMemory", "Semaphore", "StreamCodecInstancing", "Codec", "StreamDecoding",
                    "StreamEncoding", "StreamReading", "StreamWriting", "StreamSizing", "StreamRawReading",
                    "StreamRawWriting", "TypeEnumerationCase", "TypeEnumeration", "TypeStructureField",
                    "TypeStructure", "TypeConcept", "TypeClub", "Attachment", "DefinitionsConst",
                    "DefinitionsCollector", "DefinitionsExtendInfo", "ValueKey", "FunctionPrototype", "Function",
                    "FunctionPool", "FunctionPoolFunctions", "AttachmentMutatingFunction",
                    "AttachmentGettingFunction", "AttachmentFunctionPool", "AttachmentFunctionPoolFunctions",
                    "KeyHelper", "PathConst", "PathComponent", "PathElementInfo", "PathEntryKeyInfo", "ValueProgram",
                    "ValueOpcode", "ValueOpcodeKey", "ValueOpcodeDocumentSet", "ValueOpcodeDocumentUpdate",
                    "ValueOpcodeMapSubtract", "ValueOpcodeMapUnion", "ValueOpcodeMapUpdate", "ValueOpcodeSetSubtract",
                    "ValueOpcodeSetUnion", "ValueOpcodeXArrayInsert", "ValueOpcodeXArrayRemove",
                    "ValueOpcodeXArrayUpdate", "ValueProcessorTrace", "ValueProcessorTraceOpcode"}
NOT_INSTANTIABLE |= {"CommitStoreNotifying"}
NOT_INSTANTIABLE |= {"KTLDefinitions", "KTLConcept", "KTLClub", "KTLEnumeration", "KTLEnumerationCase", "KTLStructure",
                     "KTLStructureField", "KTLAttachment", "KTLTypeKey", "KTLTypeVec", "KTLTypeMat", "KTLTypeTuple",
                     "KTLTypeOptional", "KTLTypeVector", "KTLTypeSet", "KTLTypeMap", "KTLTypeVariant",
                     "KTLTypeXArray", "KTLTypeReference", "KTLFunctionPrototype", "KTLFunction", "KTLFunctionPool",
                     "KTLAttachmentFunction", "KTLAttachmentFunctionPool", "KTLLiteralList", "KTLLiteralValue",
                     "KTLBuilderPart", "KTLParseReport", "KTLParseError", "Html"}
NOT_INSTANTIABLE |= {"SQLite", "Databasing", "Database", "DatabaseSQLite", "BlobInfo", "BlobData", "BlobStatistics",
                     "AttachmentGetting", "BlobGetting"}
NOT_INSTANTIABLE |= {"CommitHeader", "Commit", "CommitDatabasing", "CommitDatabaseSQLite", "CommitSyncData",
                     "CommitData"}
NOT_INSTANTIABLE |= {"AttachmentMutating", "CommitEvalAction", "DocumentNode"}
NOT_INSTANTIABLE |= {"CommitSynchronizerInfo", "CommitSynchronizerInfoTransmit"}
NOT_INSTANTIABLE |= {"CommitStateTracing", "CommitStateTrace", "CommitStateTraceProgram", "CommitNode",
                     "CommitNodeGrid", "CommitNodeGridBuilder"}
NOT_INSTANTIABLE |= {"ServiceRemote", "ServiceRemoteFunctionPool", "ServiceRemoteFunctionPoolFunction",
                     "ServiceRemoteAttachmentFunctionPool", "ServiceRemoteAttachmentFunctionPoolFunction",
                     "ServiceRemoteFunctionPools", "ServiceRemoteAttachmentFunctionPools",
                     "ServiceRemoteFunctionPoolFunctions", "ServiceRemoteAttachmentFunctionPoolFunctions",
                     "ServiceRemoteFunction", "ServiceRemoteAttachmentFunction"}
NOT_INSTANTIABLE |= {"CommitDatabaseRemote", "Socket"}
NOT_INSTANTIABLE |= {"DatabaseRemote"}
# Published with a signature line and no description.
SIGNATURE_ONLY = {("AttachmentMutating", "update_in_map")}
# Published as not directly instantiable, and yet made from definitions: the empty state.
NOTED_BUT_MADE = {"CommitState": lambda: (pyoktra.Definitions().const(),)}
# Iterators offer only the iterator protocol; the byte source and sink handles are only handed
# to the readers and writers made over them; the views of pool functions offer only attributes,
# subscripts and __dir__.
WITHOUT_METHODS = {"ValueTupleIter", "ValueVectorIter", "ValueSetIter", "ValueMapKeysIter", "ValueMapValuesIter",
                   "ValueMapItemsIter", "StreamRawReading", "StreamRawWriting", "FunctionPoolFunctions",
                   "AttachmentFunctionPoolFunctions"}
WITHOUT_METHODS |= {"ServiceRemoteFunctionPools", "ServiceRemoteAttachmentFunctionPools",
                    "ServiceRemoteFunctionPoolFunctions", "ServiceRemoteAttachmentFunctionPoolFunctions"}


def module_classes():
    return [name for name, value in vars(pyoktra).items()
            if isinstance(value, type) and name != "OktraError"]


def test_registration_order_and_exception_last():
    names = [name for name in vars(pyoktra) if not name.startswith("__")]
    built = [name for name in CLASSES if hasattr(pyoktra, name)]
    assert module_classes() == built
    assert names[-1] == "OktraError"


@pytest.mark.parametrize("name", CLASSES)
def test_class_shape(name):
    cls = getattr(pyoktra, name, None)
    if cls is None:
        pytest.skip(f"{name} is not built yet")
    assert cls.__module__ == "pyoktra"
    assert cls.__bases__ == (object,)
    with pytest.raises(TypeError, match="not an acceptable base type"):
        type("Sub", (cls,), {})
    with pytest.raises(TypeError):
        cls.some_attribute = 1
    assert not hasattr(cls, "__dict__") or "__dict__" not in cls.__dict__
    assert cls.__doc__
    if name in NOTED_BUT_MADE:
        assert cls.__doc__.endswith("Note: Not directly instantiable.\n") and cls.__text_signature__ is None
        assert type(cls(*NOTED_BUT_MADE[name]())) is cls
    elif name in NOT_INSTANTIABLE:
        # The class text ends with the note and, where the published text has one, a line end.
        assert cls.__doc__.rstrip("\n").endswith("Note: Not directly instantiable.")
        with pytest.raises(TypeError, match="cannot create"):
            cls()
        with pytest.raises(TypeError):
            object.__new__(cls)
    else:
        assert cls.__text_signature__ is not None
        inspect.signature(cls)


def test_subclass_statement():
    with pytest.raises(TypeError):
        class X(pyoktra.Error):
            pass


def test_instances_have_no_dict():
    error = pyoktra.Error("M", "D", 1, "m")
    with pytest.raises(AttributeError):
        error.anything = 1


@pytest.mark.parametrize("name", CLASSES)
def test_every_method_has_a_signature(name):
    cls = getattr(pyoktra, name, None)
    if cls is None:
        pytest.skip(f"{name} is not built yet")
    methods = [m for m, v in vars(cls).items() if not m.startswith("__") and callable(v)]
    assert bool(methods) != (name in WITHOUT_METHODS)
    for method in methods:
        signature = inspect.signature(getattr(cls, method))
        assert "module" not in signature.parameters, (name, method)
        assert getattr(cls, method).__doc__ or (name, method) in SIGNATURE_ONLY, (name, method)


def test_signatures_read_as_documented():
    assert str(inspect.signature(pyoktra.Error)) == "(module, domain, code, message)"
    assert str(inspect.signature(pyoktra.Error.parse)) == "(description)"
    assert str(inspect.signature(pyoktra.Error("M", "D", 1, "m").code)) == "()"
    assert str(inspect.signature(pyoktra.Logging.log)) == "(self, /, level, message)"
    assert str(inspect.signature(pyoktra.LoggerReport)) == "(level=0)"
    assert str(inspect.signature(pyoktra.Float16.to_float)) == "(v)"


def test_help_shows_signatures():
    text = pydoc.render_doc(pyoktra.Error, renderer=pydoc.plaintext)
    assert "A class used to represent an error raised by Oktra." in text
    assert "parse(description)" in text
    assert "explained(self, /)" in text
    text = pydoc.render_doc(pyoktra.LoggerReport, renderer=pydoc.plaintext)
    assert "LoggerReport(level=0)" in text


def test_keyword_arguments_follow_the_signatures():
    report = pyoktra.LoggerReport(level=0)
    report.logging().log(level=30, message="m")
    assert report.messages() == ["WNG:m"]
    assert pyoktra.Float16.from_float(v=1.0) == 15360
    assert pyoktra.Error(module="M", domain="D", code=2, message="x").code() == 2
