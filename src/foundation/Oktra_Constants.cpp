#include "Oktra_Constants.h"

namespace Oktra {

namespace Components {
// Foundation
const std::string Base64 = "Oktra.Base64";
const std::string Graph = "Oktra.Graph";
const std::string HashSHA3 = "Oktra.HashSHA3";
const std::string Semaphore = "Oktra.Semaphore";
const std::string SharedMemory = "Oktra.SharedMemory";
const std::string UUId = "Oktra.UUId";
// Types
const std::string TypeClub = "Oktra.TypeClub";
const std::string TypeConcept = "Oktra.TypeConcept";
const std::string TypeEnumeration = "Oktra.TypeEnumeration";
const std::string TypeEnumerationDescriptor = "Oktra.TypeEnumerationDescriptor";
const std::string TypeHelper = "Oktra.TypeHelper";
const std::string TypeKey = "Oktra.TypeKey";
const std::string TypeMap = "Oktra.TypeMap";
const std::string TypeMat = "Oktra.TypeMat";
const std::string TypeOptional = "Oktra.TypeOptional";
const std::string TypeSet = "Oktra.TypeSet";
const std::string TypeStructure = "Oktra.TypeStructure";
const std::string TypeStructureDescriptor = "Oktra.TypeStructureDescriptor";
const std::string TypeTuple = "Oktra.TypeTuple";
const std::string TypeVariant = "Oktra.TypeVariant";
const std::string TypeVec = "Oktra.TypeVec";
const std::string TypeVector = "Oktra.TypeVector";
const std::string TypeXArray = "Oktra.TypeXArray";
// Values and blobs
const std::string BlobEncoder = "Oktra.BlobEncoder";
const std::string BlobEncoderLayout = "Oktra.BlobEncoderLayout";
const std::string BlobId = "Oktra.BlobId";
const std::string BlobLayout = "Oktra.BlobLayout";
const std::string BlobPack = "Oktra.BlobPack";
const std::string BlobPackDescriptor = "Oktra.BlobPackDescriptor";
const std::string BlobStream = "Oktra.BlobStream";
const std::string BlobView = "Oktra.BlobView";
const std::string Nexter = "Oktra.Nexter";
const std::string NumericArray = "Oktra.NumericArray";
const std::string Value = "Oktra.Value";
const std::string ValueAny = "Oktra.ValueAny";
const std::string ValueBlob = "Oktra.ValueBlob";
const std::string ValueBlobId = "Oktra.ValueBlobId";
const std::string ValueBool = "Oktra.ValueBool";
const std::string ValueCommitId = "Oktra.ValueCommitId";
const std::string ValueDouble = "Oktra.ValueDouble";
const std::string ValueEnumeration = "Oktra.ValueEnumeration";
const std::string ValueFloat = "Oktra.ValueFloat";
const std::string ValueInt16 = "Oktra.ValueInt16";
const std::string ValueInt32 = "Oktra.ValueInt32";
const std::string ValueInt64 = "Oktra.ValueInt64";
const std::string ValueInt8 = "Oktra.ValueInt8";
const std::string ValueKey = "Oktra.ValueKey";
const std::string ValueMap = "Oktra.ValueMap";
const std::string ValueMat = "Oktra.ValueMat";
const std::string ValueOptional = "Oktra.ValueOptional";
const std::string ValueSet = "Oktra.ValueSet";
const std::string ValueString = "Oktra.ValueString";
const std::string ValueStructure = "Oktra.ValueStructure";
const std::string ValueTuple = "Oktra.ValueTuple";
const std::string ValueUInt16 = "Oktra.ValueUInt16";
const std::string ValueUInt32 = "Oktra.ValueUInt32";
const std::string ValueUInt64 = "Oktra.ValueUInt64";
const std::string ValueUInt8 = "Oktra.ValueUInt8";
const std::string ValueUUId = "Oktra.ValueUUId";
const std::string ValueVariant = "Oktra.ValueVariant";
const std::string ValueVec = "Oktra.ValueVec";
const std::string ValueVector = "Oktra.ValueVector";
const std::string ValueVoid = "Oktra.ValueVoid";
const std::string ValueXArray = "Oktra.ValueXArray";
// Definitions, attachments and functions
const std::string Attachment = "Oktra.Attachment";
const std::string AttachmentFunctionPool = "Oktra.AttachmentFunctionPool";
const std::string Definitions = "Oktra.Definitions";
const std::string DefinitionsCollector = "Oktra.DefinitionsCollector";
const std::string DefinitionsInspector = "Oktra.DefinitionsInspector";
const std::string DefinitionsMapper = "Oktra.DefinitionsMapper";
const std::string FunctionPool = "Oktra.FunctionPool";
const std::string FunctionPrototype = "Oktra.FunctionPrototype";
const std::string Fuzzer = "Oktra.Fuzzer";
// Python module, conversion and error mapping
const std::string P_Oktra = "P_Oktra";
const std::string P_Oktra_P_OktraDecoder = "P_Oktra.P_OktraDecoder";
const std::string P_Oktra_P_OktraDeepDecoder = "P_Oktra.P_OktraDeepDecoder";
const std::string P_OktraEncoder = "P_OktraEncoder";
// Paths, documents and mutations
const std::string DocumentBuilder = "Oktra.DocumentBuilder";
const std::string Path = "Oktra.Path";
const std::string ValueOpcodeReader = "Oktra.ValueOpcodeReader";
const std::string ValueProcessor = "Oktra.ValueProcessor";
const std::string ValueProcessorTraced = "Oktra.ValueProcessorTraced";
// Serialization
const std::string Codec = "Oktra.Codec";
const std::string DefinitionsReader = "Oktra.DefinitionsReader";
const std::string DefinitionsWriter = "Oktra.DefinitionsWriter";
const std::string JsonValueDecoder = "Oktra.JsonValueDecoder";
const std::string JsonValueEncoder = "Oktra.JsonValueEncoder";
const std::string StreamBinaryDecoder = "Oktra.StreamBinaryDecoder";
const std::string StreamBinaryEncoder = "Oktra.StreamBinaryEncoder";
const std::string StreamRawDecoder = "Oktra.StreamRawDecoder";
const std::string StreamRawEncoder = "Oktra.StreamRawEncoder";
const std::string StreamReaderBlob = "Oktra.StreamReaderBlob";
const std::string StreamReaderFile = "Oktra.StreamReaderFile";
const std::string StreamReaderSharedMemory = "Oktra.StreamReaderSharedMemory";
const std::string StreamTokenBinaryDecoder = "Oktra.StreamTokenBinaryDecoder";
const std::string StreamTokenBinaryEncoder = "Oktra.StreamTokenBinaryEncoder";
const std::string StreamTokenBinaryReader = "Oktra.StreamTokenBinaryReader";
const std::string StreamWriterFile = "Oktra.StreamWriterFile";
const std::string StreamWriterSharedMemory = "Oktra.StreamWriterSharedMemory";
const std::string TypeReader = "Oktra.TypeReader";
const std::string TypeSizer = "Oktra.TypeSizer";
const std::string TypeWriter = "Oktra.TypeWriter";
const std::string ValueReader = "Oktra.ValueReader";
const std::string ValueWriter = "Oktra.ValueWriter";
// KTL definitions model, conversions, parser and builder
const std::string DefinitionsToKTLDefinitionsConverter = "Oktra.DefinitionsToKTLDefinitionsConverter";
const std::string JsonKTLDefinitionsDecoder = "Oktra.JsonKTLDefinitionsDecoder";
const std::string JsonKTLDefinitionsEncoder = "Oktra.JsonKTLDefinitionsEncoder";
const std::string KTLDefinitionsInspector = "Oktra.KTLDefinitionsInspector";
const std::string KTLDefinitionsReader = "Oktra.KTLDefinitionsReader";
const std::string KTLDefinitionsToDefinitions = "Oktra.KTLDefinitionsToDefinitions";
const std::string KTLDefinitionsWriter = "Oktra.KTLDefinitionsWriter";
const std::string KTLHelper = "Oktra.KTLHelper";
const std::string KTLP_Converter = "Oktra.KTLP.Converter";
const std::string KTLP_DefinitionsInspector = "Oktra.KTLP.DefinitionsInspector";
const std::string KTLP_Listener = "Oktra.KTLP.Listener";
const std::string KTLTypeReference = "Oktra.KTLTypeReference";
// HTML and text rendering
const std::string HtmlTypeRenderer = "Oktra.HtmlTypeRenderer";
const std::string HtmlValueRenderer = "Oktra.HtmlValueRenderer";
const std::string HtmlValueRendererPretty = "Oktra.HtmlValueRendererPretty";
const std::string KTLDefinitionsRendererHtml = "Oktra.KTLDefinitionsRendererHtml";
// SQLite database
const std::string DatabaseSQLite = "Oktra.DatabaseSQLite";
const std::string SQLite = "Oktra.SQLite";
const std::string SQLiteBlob = "Oktra.SQLiteBlob";
const std::string SQLiteHelper = "Oktra.SQLiteHelper";
const std::string SQLiteStatement = "Oktra.SQLiteStatement";
const std::string SQLiteTableAttachment = "Oktra.SQLiteTableAttachment";
const std::string SQLiteTableBlob = "Oktra.SQLiteTableBlob ";  // the trailing blank is part of the name
const std::string SQLiteTableCommit = "Oktra.SQLiteTableCommit";
const std::string SQLiteTableMetadata = "Oktra.SQliteTableMetadata";  // spelled with a lower-case l, as stored texts carry it
// Commits
const std::string CommitDatabase = "Oktra.CommitDatabase";
const std::string CommitDatabaseSQLite = "Oktra.CommitDatabaseSQLite";
const std::string CommitId = "Oktra.CommitId";
const std::string CommitMutableState = "Oktra.CommitMutableState";
const std::string CommitNode = "Oktra.CommitNode";
const std::string CommitState = "Oktra.CommitState";
const std::string CommitStore = "Oktra.CommitStore";
const std::string CommitUndoStack = "Oktra.CommitUndoStack";
// RPC packets and protocol; remote access, server and sockets
const std::string CommitDatabaseRemoteRPCSideClient = "Oktra.CommitDatabaseRemoteRPCSideClient";
const std::string CommitDatabaseRemoteRPCSideServer = "Oktra.CommitDatabaseRemoteRPCSideServer";
const std::string CommitDatabaseServer = "Oktra.CommitDatabaseServer";
const std::string DatabaseRemoteRPCSideClient = "Oktra.DatabaseRemoteRPCSideClient";
const std::string RPCConnection = "Oktra.RPCConnection";
const std::string RPCMessageReader = "Oktra.RPCMessageReader";
const std::string RPCMessageWriter = "Oktra.RPCMessageWriter";
const std::string RPCProtocol = "Oktra.RPCProtocol";
const std::string RPCSideClientCall = "Oktra.RPCSideClientCall";
const std::string RPCSideServerCall = "Oktra.RPCSideServerCall";
const std::string ServiceRemoteAttachmentFunctionPool = "Oktra.ServiceRemoteAttachmentFunctionPool";
const std::string ServiceRemoteFunctionPool = "Oktra.ServiceRemoteFunctionPool";
const std::string ServiceRemoteRPCSideClient = "Oktra.ServiceRemoteRPCSideClient";
const std::string Socket = "Oktra.Socket";
}  // namespace Components

namespace Domains {
const std::string AttachmentFunctionErrors = "AttachmentFunctionErrors";
const std::string Base64Errors = "Base64Errors";
const std::string BlobIdErrors = "BlobIdErrors";
const std::string BlobLayoutErrors = "BlobLayoutErrors";
const std::string BlobPackDescriptorErrors = "BlobPackDescriptorErrors";
const std::string BlobPackErrors = "BlobPackErrors";
const std::string BlobStreamErrors = "BlobStreamErrors";
const std::string CodecErrors = "CodecErrors";
const std::string CommitDatabasingErrors = "CommitDatabasingErrors";
const std::string CommitErrors = "CommitErrors";
const std::string CommitIdErrors = "CommitIdErrors";
const std::string CommitStoreErrors = "CommitStoreErrors";
const std::string CommitUndoStackErrors = "CommitUndoStackErrors";
const std::string ContainerErrors = "ContainerErrors";
const std::string DatabaseErrors = "DatabaseErrors";
const std::string DatabaseRemoteErrors = "DatabaseRemoteErrors";
const std::string FunctionErrors = "FunctionErrors";
const std::string GeneralErrors = "GeneralErrors";
const std::string JsonKTLDefinitionsDecoderErrors = "JsonKTLDefinitionsDecoderErrors";
const std::string JsonValueDecoderErrors = "JsonValueDecoderErrors";
const std::string KeyErrors = "KeyErrors";
const std::string KTLConverterErrors = "KTLConverterErrors";
const std::string KTLErrors = "KTLErrors";
const std::string NumberParserErrors = "NumberParserErrors";
const std::string P_OktraDecoderErrors = "P_OktraDecoderErrors";
const std::string PanicErrors = "PanicErrors";
const std::string PathErrors = "PathErrors";
const std::string RPCErrors = "RPCErrors";
const std::string RPCMessageErrors = "RPCMessageErrors";
const std::string SQLiteBlobErrors = "SQLiteBlobErrors";
const std::string SQLiteCommitErrors = "SQLiteCommitErrors";
const std::string SQLiteErrors = "SQLiteErrors";
const std::string SQLiteTableAttachmentErrors = "SQLiteTableAttachmentErrors";
const std::string SQLiteTableMetadataErrors = "SQLiteTableMetadataErrors";
const std::string ServiceErrors = "ServiceErrors";
const std::string StreamErrors = "StreamErrors";
const std::string TypeErrors = "TypeErrors";
const std::string UUIdErrors = "UUIdErrors";
}  // namespace Domains

namespace CodecNames {
const std::string StreamBinary = "StreamBinary";
const std::string StreamRaw = "StreamRaw";
const std::string StreamTokenBinary = "StreamTokenBinary";
}  // namespace CodecNames

const std::string databaseFormatVersion = "1.2";

}  // namespace Oktra
