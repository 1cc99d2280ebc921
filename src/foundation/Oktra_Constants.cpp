/*
 * Defines the strings that the header declares, one macro line each, so that they exist once in
 * the program and are built early at load. The header has to be included first: its extern
 * declarations give these const objects external linkage, which a const at namespace scope lacks
 * by default. A new name therefore needs a line in both files, in the same namespace. The text
 * usually follows from the identifier, but several entries break the pattern, so no text should be
 * regenerated from its identifier.
 */
#include "Oktra_Constants.h"

namespace Oktra {

// Built before any other load-time object that might read them (priority 1000, as the keywords).
#define OKTRA_CONSTANT(identifier) const std::string identifier __attribute__((init_priority(1000)))

namespace Components {
// Foundation
OKTRA_CONSTANT(Base64) = "Oktra.Base64";
// The usual form in this namespace is "Oktra." and then the identifier. The compiler compares
// neither with the other, so a slip in the text goes through unnoticed.
OKTRA_CONSTANT(Graph) = "Oktra.Graph";
OKTRA_CONSTANT(HashSHA3) = "Oktra.HashSHA3";
OKTRA_CONSTANT(Semaphore) = "Oktra.Semaphore";
// Without a priority, the order in which objects of different source files are built is
// unspecified, and a load-time object elsewhere could read one of these strings before its
// constructor has run.
OKTRA_CONSTANT(SharedMemory) = "Oktra.SharedMemory";
// Capital U, U and I, then a small d, here as in ValueUUId and UUIdErrors. String comparison is
// case-sensitive, so "UUID" would not match.
OKTRA_CONSTANT(UUId) = "Oktra.UUId";
// Types
OKTRA_CONSTANT(TypeClub) = "Oktra.TypeClub";
// The macro ends before the equals sign: this line becomes a const std::string named TypeConcept,
// then the priority attribute, then the initializer as written.
OKTRA_CONSTANT(TypeConcept) = "Oktra.TypeConcept";
OKTRA_CONSTANT(TypeEnumeration) = "Oktra.TypeEnumeration";
// The text of TypeEnumeration is the beginning of this one, as TypeStructure's is of
// TypeStructureDescriptor's. A search by prefix would take one for the other; compare whole
// strings.
OKTRA_CONSTANT(TypeEnumerationDescriptor) = "Oktra.TypeEnumerationDescriptor";
OKTRA_CONSTANT(TypeHelper) = "Oktra.TypeHelper";
OKTRA_CONSTANT(TypeKey) = "Oktra.TypeKey";
OKTRA_CONSTANT(TypeMap) = "Oktra.TypeMap";
// Differs from TypeMap in the last letter alone, as ValueMat does from ValueMap.
OKTRA_CONSTANT(TypeMat) = "Oktra.TypeMat";
OKTRA_CONSTANT(TypeOptional) = "Oktra.TypeOptional";
OKTRA_CONSTANT(TypeSet) = "Oktra.TypeSet";
OKTRA_CONSTANT(TypeStructure) = "Oktra.TypeStructure";
OKTRA_CONSTANT(TypeStructureDescriptor) = "Oktra.TypeStructureDescriptor";
OKTRA_CONSTANT(TypeTuple) = "Oktra.TypeTuple";
OKTRA_CONSTANT(TypeVariant) = "Oktra.TypeVariant";
OKTRA_CONSTANT(TypeVec) = "Oktra.TypeVec";
// TypeVec and TypeVector are separate names, the first being a prefix of the second; ValueVec and
// ValueVector repeat the pair.
OKTRA_CONSTANT(TypeVector) = "Oktra.TypeVector";
OKTRA_CONSTANT(TypeXArray) = "Oktra.TypeXArray";
// Values and blobs
OKTRA_CONSTANT(BlobEncoder) = "Oktra.BlobEncoder";
OKTRA_CONSTANT(BlobEncoderLayout) = "Oktra.BlobEncoderLayout";
// BlobId and ValueBlobId are two entries with two texts, and so are CommitId and ValueCommitId.
OKTRA_CONSTANT(BlobId) = "Oktra.BlobId";
OKTRA_CONSTANT(BlobLayout) = "Oktra.BlobLayout";
OKTRA_CONSTANT(BlobPack) = "Oktra.BlobPack";
OKTRA_CONSTANT(BlobPackDescriptor) = "Oktra.BlobPackDescriptor";
OKTRA_CONSTANT(BlobStream) = "Oktra.BlobStream";
OKTRA_CONSTANT(BlobView) = "Oktra.BlobView";
OKTRA_CONSTANT(Nexter) = "Oktra.Nexter";
OKTRA_CONSTANT(NumericArray) = "Oktra.NumericArray";
// This text is a prefix of the other "Oktra.Value" names, including ValueOpcode, ValueProcessor,
// ValueReader and ValueWriter in later groups.
OKTRA_CONSTANT(Value) = "Oktra.Value";
OKTRA_CONSTANT(ValueAny) = "Oktra.ValueAny";
OKTRA_CONSTANT(ValueBlob) = "Oktra.ValueBlob";
OKTRA_CONSTANT(ValueBlobId) = "Oktra.ValueBlobId";
OKTRA_CONSTANT(ValueBool) = "Oktra.ValueBool";
OKTRA_CONSTANT(ValueCommitId) = "Oktra.ValueCommitId";
OKTRA_CONSTANT(ValueDouble) = "Oktra.ValueDouble";
OKTRA_CONSTANT(ValueEnumeration) = "Oktra.ValueEnumeration";
OKTRA_CONSTANT(ValueFloat) = "Oktra.ValueFloat";
OKTRA_CONSTANT(ValueInt16) = "Oktra.ValueInt16";
OKTRA_CONSTANT(ValueInt32) = "Oktra.ValueInt32";
OKTRA_CONSTANT(ValueInt64) = "Oktra.ValueInt64";
// Stands after ValueInt64 because the order is that of text, not of width: 16, 32, 64, 8. The
// unsigned names follow the same order.
OKTRA_CONSTANT(ValueInt8) = "Oktra.ValueInt8";
OKTRA_CONSTANT(ValueKey) = "Oktra.ValueKey";
OKTRA_CONSTANT(ValueMap) = "Oktra.ValueMap";
OKTRA_CONSTANT(ValueMat) = "Oktra.ValueMat";
OKTRA_CONSTANT(ValueOptional) = "Oktra.ValueOptional";
OKTRA_CONSTANT(ValueSet) = "Oktra.ValueSet";
OKTRA_CONSTANT(ValueString) = "Oktra.ValueString";
OKTRA_CONSTANT(ValueStructure) = "Oktra.ValueStructure";
OKTRA_CONSTANT(ValueTuple) = "Oktra.ValueTuple";
OKTRA_CONSTANT(ValueUInt16) = "Oktra.ValueUInt16";
OKTRA_CONSTANT(ValueUInt32) = "Oktra.ValueUInt32";
OKTRA_CONSTANT(ValueUInt64) = "Oktra.ValueUInt64";
OKTRA_CONSTANT(ValueUInt8) = "Oktra.ValueUInt8";
OKTRA_CONSTANT(ValueUUId) = "Oktra.ValueUUId";
OKTRA_CONSTANT(ValueVariant) = "Oktra.ValueVariant";
OKTRA_CONSTANT(ValueVec) = "Oktra.ValueVec";
OKTRA_CONSTANT(ValueVector) = "Oktra.ValueVector";
OKTRA_CONSTANT(ValueVoid) = "Oktra.ValueVoid";
OKTRA_CONSTANT(ValueXArray) = "Oktra.ValueXArray";
// Definitions, attachments and functions
OKTRA_CONSTANT(Attachment) = "Oktra.Attachment";
// Three entries end in these words or nearly so: this one, FunctionPool, and the ServiceRemote
// names further down. Each has its own text.
OKTRA_CONSTANT(AttachmentFunctionPool) = "Oktra.AttachmentFunctionPool";
OKTRA_CONSTANT(Definitions) = "Oktra.Definitions";
OKTRA_CONSTANT(DefinitionsCollector) = "Oktra.DefinitionsCollector";
OKTRA_CONSTANT(DefinitionsInspector) = "Oktra.DefinitionsInspector";
OKTRA_CONSTANT(DefinitionsMapper) = "Oktra.DefinitionsMapper";
OKTRA_CONSTANT(FunctionPool) = "Oktra.FunctionPool";
OKTRA_CONSTANT(FunctionPrototype) = "Oktra.FunctionPrototype";
OKTRA_CONSTANT(Fuzzer) = "Oktra.Fuzzer";
// Python module, conversion and error mapping
OKTRA_CONSTANT(P_Oktra) = "P_Oktra";
// A dot cannot stand in an identifier, so the middle one of the three underscores stands for the
// dot, while the underscore of each "P_" remains in the text.
OKTRA_CONSTANT(P_Oktra_P_OktraDecoder) = "P_Oktra.P_OktraDecoder";
OKTRA_CONSTANT(P_Oktra_P_OktraDeepDecoder) = "P_Oktra.P_OktraDeepDecoder";
// Has no "P_Oktra." in front, unlike the two decoders above, and no "Oktra." either.
OKTRA_CONSTANT(P_OktraEncoder) = "P_OktraEncoder";
// Paths, documents and mutations
OKTRA_CONSTANT(DocumentBuilder) = "Oktra.DocumentBuilder";
OKTRA_CONSTANT(Path) = "Oktra.Path";
OKTRA_CONSTANT(ValueOpcode) = "Oktra.ValueOpcode";
OKTRA_CONSTANT(ValueOpcodeReader) = "Oktra.ValueOpcodeReader";
OKTRA_CONSTANT(ValueProcessor) = "Oktra.ValueProcessor";
// Its text extends that of ValueProcessor, so the two are told apart only by comparing to the end.
OKTRA_CONSTANT(ValueProcessorTraced) = "Oktra.ValueProcessorTraced";
// Serialization
OKTRA_CONSTANT(Codec) = "Oktra.Codec";
OKTRA_CONSTANT(DefinitionsReader) = "Oktra.DefinitionsReader";
OKTRA_CONSTANT(DefinitionsWriter) = "Oktra.DefinitionsWriter";
OKTRA_CONSTANT(JsonValueDecoder) = "Oktra.JsonValueDecoder";
OKTRA_CONSTANT(JsonValueEncoder) = "Oktra.JsonValueEncoder";
OKTRA_CONSTANT(StreamBinaryDecoder) = "Oktra.StreamBinaryDecoder";
// The encoder and decoder names here carry the "Oktra." prefix and are not the codec names, which
// are the bare texts in CodecNames below.
OKTRA_CONSTANT(StreamBinaryEncoder) = "Oktra.StreamBinaryEncoder";
OKTRA_CONSTANT(StreamRawDecoder) = "Oktra.StreamRawDecoder";
OKTRA_CONSTANT(StreamRawEncoder) = "Oktra.StreamRawEncoder";
OKTRA_CONSTANT(StreamReaderBlob) = "Oktra.StreamReaderBlob";
OKTRA_CONSTANT(StreamReaderFile) = "Oktra.StreamReaderFile";
OKTRA_CONSTANT(StreamReaderSharedMemory) = "Oktra.StreamReaderSharedMemory";
OKTRA_CONSTANT(StreamTokenBinaryDecoder) = "Oktra.StreamTokenBinaryDecoder";
OKTRA_CONSTANT(StreamTokenBinaryEncoder) = "Oktra.StreamTokenBinaryEncoder";
// The StreamTokenBinary names come in three, with a reader beside the decoder and the encoder;
// StreamBinary and StreamRaw have just the pair.
OKTRA_CONSTANT(StreamTokenBinaryReader) = "Oktra.StreamTokenBinaryReader";
OKTRA_CONSTANT(StreamWriterFile) = "Oktra.StreamWriterFile";
OKTRA_CONSTANT(StreamWriterSharedMemory) = "Oktra.StreamWriterSharedMemory";
OKTRA_CONSTANT(TypeReader) = "Oktra.TypeReader";
OKTRA_CONSTANT(TypeSizer) = "Oktra.TypeSizer";
OKTRA_CONSTANT(TypeWriter) = "Oktra.TypeWriter";
OKTRA_CONSTANT(ValueReader) = "Oktra.ValueReader";
OKTRA_CONSTANT(ValueWriter) = "Oktra.ValueWriter";
// KTL definitions model, conversions, parser and builder
OKTRA_CONSTANT(DefinitionsToKTLDefinitionsConverter) = "Oktra.DefinitionsToKTLDefinitionsConverter";
OKTRA_CONSTANT(JsonKTLDefinitionsDecoder) = "Oktra.JsonKTLDefinitionsDecoder";
OKTRA_CONSTANT(JsonKTLDefinitionsEncoder) = "Oktra.JsonKTLDefinitionsEncoder";
// Close to DefinitionsInspector above and KTLP_DefinitionsInspector below, which are entries of
// their own.
OKTRA_CONSTANT(KTLDefinitionsInspector) = "Oktra.KTLDefinitionsInspector";
OKTRA_CONSTANT(KTLDefinitionsReader) = "Oktra.KTLDefinitionsReader";
OKTRA_CONSTANT(KTLDefinitionsToDefinitions) = "Oktra.KTLDefinitionsToDefinitions";
OKTRA_CONSTANT(KTLDefinitionsWriter) = "Oktra.KTLDefinitionsWriter";
OKTRA_CONSTANT(KTLBuilder) = "Oktra.KTLBuilder";
OKTRA_CONSTANT(KTLHelper) = "Oktra.KTLHelper";
// The underscore becomes a dot in the text, giving three parts. Cutting at the first dot leaves
// "KTLP.Converter", cutting at the last leaves "Converter".
OKTRA_CONSTANT(KTLP_Converter) = "Oktra.KTLP.Converter";
OKTRA_CONSTANT(KTLP_DefinitionsInspector) = "Oktra.KTLP.DefinitionsInspector";
OKTRA_CONSTANT(KTLP_Listener) = "Oktra.KTLP.Listener";
OKTRA_CONSTANT(KTLTypeReference) = "Oktra.KTLTypeReference";
// HTML and text rendering
OKTRA_CONSTANT(Html) = "Oktra.Html";
OKTRA_CONSTANT(HtmlTypeRenderer) = "Oktra.HtmlTypeRenderer";
OKTRA_CONSTANT(HtmlValueRenderer) = "Oktra.HtmlValueRenderer";
OKTRA_CONSTANT(HtmlValueRendererPretty) = "Oktra.HtmlValueRendererPretty";
OKTRA_CONSTANT(KTLDefinitionsRendererHtml) = "Oktra.KTLDefinitionsRendererHtml";
// SQLite database
OKTRA_CONSTANT(DatabaseSQLite) = "Oktra.DatabaseSQLite";
// A prefix of the other "Oktra.SQLite" texts below, but not of the SQLiteTableMetadata text, whose
// fourth letter after the dot is a small one in its third place.
OKTRA_CONSTANT(SQLite) = "Oktra.SQLite";
OKTRA_CONSTANT(SQLiteBlob) = "Oktra.SQLiteBlob";
OKTRA_CONSTANT(SQLiteHelper) = "Oktra.SQLiteHelper";
OKTRA_CONSTANT(SQLiteStatement) = "Oktra.SQLiteStatement";
OKTRA_CONSTANT(SQLiteTableAttachment) = "Oktra.SQLiteTableAttachment";
// Twenty-two characters with the blank. Trimming it gives a different string of 21, which no
// longer compares equal to this one.
OKTRA_CONSTANT(SQLiteTableBlob) = "Oktra.SQLiteTableBlob ";  // the trailing blank is part of the name
OKTRA_CONSTANT(SQLiteTableCommit) = "Oktra.SQLiteTableCommit";
// The identifier has a capital L and the text does not, so searching the sources for the
// identifier's spelling does not find the text.
OKTRA_CONSTANT(SQLiteTableMetadata) =
    "Oktra.SQliteTableMetadata";  // spelled with a lower-case l, as stored texts carry it
// Commits
OKTRA_CONSTANT(CommitDatabase) = "Oktra.CommitDatabase";
// Not to be confused with DatabaseSQLite in the group above, whose text is "Oktra.DatabaseSQLite".
OKTRA_CONSTANT(CommitDatabaseSQLite) = "Oktra.CommitDatabaseSQLite";
OKTRA_CONSTANT(CommitId) = "Oktra.CommitId";
OKTRA_CONSTANT(CommitMutableState) = "Oktra.CommitMutableState";
OKTRA_CONSTANT(CommitNode) = "Oktra.CommitNode";
OKTRA_CONSTANT(CommitState) = "Oktra.CommitState";
OKTRA_CONSTANT(CommitStore) = "Oktra.CommitStore";
OKTRA_CONSTANT(CommitSynchronizer) = "Oktra.CommitSynchronizer";
OKTRA_CONSTANT(CommitUndoStack) = "Oktra.CommitUndoStack";
// RPC packets and protocol; remote access, server and sockets
OKTRA_CONSTANT(CommitDatabaseRemoteRPCSideClient) = "Oktra.CommitDatabaseRemoteRPCSideClient";
// Differs from the entry above in the last word alone; a wrong pick still compiles, and names the
// opposite side.
OKTRA_CONSTANT(CommitDatabaseRemoteRPCSideServer) = "Oktra.CommitDatabaseRemoteRPCSideServer";
OKTRA_CONSTANT(CommitDatabaseServer) = "Oktra.CommitDatabaseServer";
OKTRA_CONSTANT(DatabaseRemoteRPCSideClient) = "Oktra.DatabaseRemoteRPCSideClient";
OKTRA_CONSTANT(RPCConnection) = "Oktra.RPCConnection";
OKTRA_CONSTANT(RPCMessageReader) = "Oktra.RPCMessageReader";
OKTRA_CONSTANT(RPCMessageWriter) = "Oktra.RPCMessageWriter";
OKTRA_CONSTANT(RPCProtocol) = "Oktra.RPCProtocol";
OKTRA_CONSTANT(RPCSideClientCall) = "Oktra.RPCSideClientCall";
OKTRA_CONSTANT(RPCSideServerCall) = "Oktra.RPCSideServerCall";
OKTRA_CONSTANT(ServiceRemoteAttachmentFunctionPool) = "Oktra.ServiceRemoteAttachmentFunctionPool";
OKTRA_CONSTANT(ServiceRemoteFunctionPool) = "Oktra.ServiceRemoteFunctionPool";
OKTRA_CONSTANT(ServiceRemoteRPCSideClient) = "Oktra.ServiceRemoteRPCSideClient";
OKTRA_CONSTANT(Socket) = "Oktra.Socket";
}  // namespace Components

namespace Domains {
// In this namespace the text equals the identifier, without the "Oktra." prefix. Each ends in
// "Errors", which no component text does, so a domain never compares equal to a component.
OKTRA_CONSTANT(AttachmentFunctionErrors) = "AttachmentFunctionErrors";
OKTRA_CONSTANT(Base64Errors) = "Base64Errors";
OKTRA_CONSTANT(BlobIdErrors) = "BlobIdErrors";
OKTRA_CONSTANT(BlobLayoutErrors) = "BlobLayoutErrors";
OKTRA_CONSTANT(BlobPackDescriptorErrors) = "BlobPackDescriptorErrors";
OKTRA_CONSTANT(BlobPackErrors) = "BlobPackErrors";
OKTRA_CONSTANT(BlobStreamErrors) = "BlobStreamErrors";
OKTRA_CONSTANT(CodecErrors) = "CodecErrors";
// Reads "Databasing", so appending "Errors" to the component name CommitDatabase does not give
// this domain.
OKTRA_CONSTANT(CommitDatabasingErrors) = "CommitDatabasingErrors";
OKTRA_CONSTANT(CommitErrors) = "CommitErrors";
OKTRA_CONSTANT(CommitIdErrors) = "CommitIdErrors";
OKTRA_CONSTANT(CommitStoreErrors) = "CommitStoreErrors";
OKTRA_CONSTANT(CommitUndoStackErrors) = "CommitUndoStackErrors";
OKTRA_CONSTANT(ContainerErrors) = "ContainerErrors";
OKTRA_CONSTANT(DatabaseErrors) = "DatabaseErrors";
OKTRA_CONSTANT(DatabaseRemoteErrors) = "DatabaseRemoteErrors";
OKTRA_CONSTANT(FunctionErrors) = "FunctionErrors";
// Has no component of the same stem, and neither have ContainerErrors, NumberParserErrors and
// PanicErrors: a domain cannot be derived from a component in general.
OKTRA_CONSTANT(GeneralErrors) = "GeneralErrors";
OKTRA_CONSTANT(JsonKTLDefinitionsDecoderErrors) = "JsonKTLDefinitionsDecoderErrors";
OKTRA_CONSTANT(JsonValueDecoderErrors) = "JsonValueDecoderErrors";
OKTRA_CONSTANT(KeyErrors) = "KeyErrors";
// Written without the P that KTLP_Converter has among the components.
OKTRA_CONSTANT(KTLConverterErrors) = "KTLConverterErrors";
OKTRA_CONSTANT(KTLErrors) = "KTLErrors";
OKTRA_CONSTANT(NumberParserErrors) = "NumberParserErrors";
OKTRA_CONSTANT(P_OktraDecoderErrors) = "P_OktraDecoderErrors";
OKTRA_CONSTANT(PanicErrors) = "PanicErrors";
OKTRA_CONSTANT(PathErrors) = "PathErrors";
OKTRA_CONSTANT(RPCErrors) = "RPCErrors";
OKTRA_CONSTANT(RPCMessageErrors) = "RPCMessageErrors";
OKTRA_CONSTANT(SQLiteBlobErrors) = "SQLiteBlobErrors";
// Lacks the word "Table" that the component SQLiteTableCommit has, while the attachment and
// metadata domains below keep it.
OKTRA_CONSTANT(SQLiteCommitErrors) = "SQLiteCommitErrors";
OKTRA_CONSTANT(SQLiteErrors) = "SQLiteErrors";
OKTRA_CONSTANT(SQLiteTableAttachmentErrors) = "SQLiteTableAttachmentErrors";
// Spelled with a capital L, unlike the text of the component SQLiteTableMetadata.
OKTRA_CONSTANT(SQLiteTableMetadataErrors) = "SQLiteTableMetadataErrors";
OKTRA_CONSTANT(ServiceErrors) = "ServiceErrors";
OKTRA_CONSTANT(StreamErrors) = "StreamErrors";
OKTRA_CONSTANT(TypeErrors) = "TypeErrors";
OKTRA_CONSTANT(UUIdErrors) = "UUIdErrors";
}  // namespace Domains

namespace CodecNames {
// Bare names as in Domains. Components has a StreamBinaryDecoder and a StreamBinaryEncoder but no
// plain StreamBinary.
OKTRA_CONSTANT(StreamBinary) = "StreamBinary";
OKTRA_CONSTANT(StreamRaw) = "StreamRaw";
OKTRA_CONSTANT(StreamTokenBinary) = "StreamTokenBinary";
}  // namespace CodecNames

// A text and not a number: "1.2" and "1.20" are unequal, and "1.10" sorts before "1.2". Changing
// it changes what the header's rule demands of an opened file.
OKTRA_CONSTANT(databaseFormatVersion) = "1.2";

}  // namespace Oktra
