/*
 * Declares shared string constants in three namespaces and one version text, with their values
 * kept in the source file. Code passes them by reference as ordinary const std::string objects, so
 * nothing in the type tells a component from a domain or a codec name. A load-time object of
 * default priority in another source file may read them, since they are built at an earlier
 * priority; one that asks for the same or an earlier priority has no such promise. Changing a text
 * needs no change here, but adding or renaming an entry does.
 */
#pragma once
// Process-wide names: the component of each source file, the error domains, the codec names
// and the database format version. Built at load, never changed; raise sites use these, never literals.

#include <string>

namespace Oktra {

namespace Components {
// Foundation
extern const std::string Base64;
// Without extern, a const at namespace scope would need its initializer here and would become a
// separate object in every source file that includes the header.
extern const std::string Graph;
extern const std::string HashSHA3;
extern const std::string Semaphore;
extern const std::string SharedMemory;
// A name declared here but not defined compiles wherever it is used and fails when the program is
// linked.
extern const std::string UUId;
// Types
extern const std::string TypeClub;
// The value is not visible to the compiler at the place of use, so these names cannot serve in
// constant expressions or as array sizes and case labels.
extern const std::string TypeConcept;
extern const std::string TypeEnumeration;
extern const std::string TypeEnumerationDescriptor;
extern const std::string TypeHelper;
extern const std::string TypeKey;
extern const std::string TypeMap;
extern const std::string TypeMat;
extern const std::string TypeOptional;
extern const std::string TypeSet;
extern const std::string TypeStructure;
extern const std::string TypeStructureDescriptor;
extern const std::string TypeTuple;
extern const std::string TypeVariant;
extern const std::string TypeVec;
// Completing TypeVec to TypeVector by mistake raises no compile error, because both have the same
// type.
extern const std::string TypeVector;
extern const std::string TypeXArray;
// Values and blobs
extern const std::string BlobEncoder;
extern const std::string BlobEncoderLayout;
// These objects have static storage, so a reference or a std::string_view to one stays valid while
// the program runs, without a copy.
extern const std::string BlobId;
extern const std::string BlobLayout;
extern const std::string BlobPack;
extern const std::string BlobPackDescriptor;
extern const std::string BlobStream;
extern const std::string BlobView;
extern const std::string Nexter;
extern const std::string NumericArray;
// The nested namespace lets a short name such as Value, Path or Socket stand beside a type of the
// same name in Oktra. A using-directive for Components could make such a name ambiguous.
extern const std::string Value;
extern const std::string ValueAny;
extern const std::string ValueBlob;
extern const std::string ValueBlobId;
extern const std::string ValueBool;
extern const std::string ValueCommitId;
extern const std::string ValueDouble;
extern const std::string ValueEnumeration;
extern const std::string ValueFloat;
extern const std::string ValueInt16;
extern const std::string ValueInt32;
extern const std::string ValueInt64;
extern const std::string ValueInt8;
// Being const, the string cannot be moved from; initializing another std::string with it copies
// the text.
extern const std::string ValueKey;
extern const std::string ValueMap;
extern const std::string ValueMat;
extern const std::string ValueOptional;
extern const std::string ValueSet;
extern const std::string ValueString;
extern const std::string ValueStructure;
extern const std::string ValueTuple;
extern const std::string ValueUInt16;
extern const std::string ValueUInt32;
extern const std::string ValueUInt64;
extern const std::string ValueUInt8;
extern const std::string ValueUUId;
extern const std::string ValueVariant;
extern const std::string ValueVec;
extern const std::string ValueVector;
extern const std::string ValueVoid;
extern const std::string ValueXArray;
// Definitions, attachments and functions
extern const std::string Attachment;
extern const std::string AttachmentFunctionPool;
extern const std::string Definitions;
extern const std::string DefinitionsCollector;
// Two more identifiers contain this one, with KTL and KTLP_ in front; the three have different
// texts.
extern const std::string DefinitionsInspector;
extern const std::string DefinitionsMapper;
extern const std::string FunctionPool;
extern const std::string FunctionPrototype;
extern const std::string Fuzzer;
// Python module, conversion and error mapping
extern const std::string P_Oktra;
// The text has a dot where the middle underscore stands: "P_Oktra.P_OktraDecoder".
extern const std::string P_Oktra_P_OktraDecoder;
extern const std::string P_Oktra_P_OktraDeepDecoder;
// The text is the identifier itself, without a dotted part before it.
extern const std::string P_OktraEncoder;
// Paths, documents and mutations
extern const std::string DocumentBuilder;
extern const std::string Path;
extern const std::string ValueOpcode;
extern const std::string ValueOpcodeReader;
extern const std::string ValueProcessor;
extern const std::string ValueProcessorTraced;
// Serialization
extern const std::string Codec;
// DefinitionsReader and DefinitionsWriter have counterparts with KTL in front in the next group.
extern const std::string DefinitionsReader;
extern const std::string DefinitionsWriter;
extern const std::string JsonValueDecoder;
extern const std::string JsonValueEncoder;
extern const std::string StreamBinaryDecoder;
extern const std::string StreamBinaryEncoder;
extern const std::string StreamRawDecoder;
extern const std::string StreamRawEncoder;
extern const std::string StreamReaderBlob;
extern const std::string StreamReaderFile;
extern const std::string StreamReaderSharedMemory;
// Pick by the whole identifier: dropping "Token" gives StreamBinaryDecoder, which is declared as
// well and compiles just the same.
extern const std::string StreamTokenBinaryDecoder;
extern const std::string StreamTokenBinaryEncoder;
extern const std::string StreamTokenBinaryReader;
extern const std::string StreamWriterFile;
extern const std::string StreamWriterSharedMemory;
extern const std::string TypeReader;
extern const std::string TypeSizer;
extern const std::string TypeWriter;
extern const std::string ValueReader;
extern const std::string ValueWriter;
// KTL definitions model, conversions, parser and builder
extern const std::string DefinitionsToKTLDefinitionsConverter;
extern const std::string JsonKTLDefinitionsDecoder;
extern const std::string JsonKTLDefinitionsEncoder;
extern const std::string KTLDefinitionsInspector;
extern const std::string KTLDefinitionsReader;
extern const std::string KTLDefinitionsToDefinitions;
extern const std::string KTLDefinitionsWriter;
extern const std::string KTLBuilder;
extern const std::string KTLHelper;
// The three KTLP_ identifiers have a dot for the underscore in their texts, as in
// "Oktra.KTLP.Converter".
extern const std::string KTLP_Converter;
extern const std::string KTLP_DefinitionsInspector;
extern const std::string KTLP_Listener;
extern const std::string KTLTypeReference;
// HTML and text rendering
extern const std::string Html;
extern const std::string HtmlTypeRenderer;
extern const std::string HtmlValueRenderer;
extern const std::string HtmlValueRendererPretty;
extern const std::string KTLDefinitionsRendererHtml;
// SQLite database
extern const std::string DatabaseSQLite;
extern const std::string SQLite;
extern const std::string SQLiteBlob;
extern const std::string SQLiteHelper;
extern const std::string SQLiteStatement;
extern const std::string SQLiteTableAttachment;
// The text ends in a blank that the identifier cannot show. Compare with this constant rather than
// with a text typed by hand.
extern const std::string SQLiteTableBlob;
extern const std::string SQLiteTableCommit;
// The text is spelled "SQlite", with a small l, so it cannot be guessed from the identifier.
extern const std::string SQLiteTableMetadata;
// Commits
extern const std::string CommitDatabase;
extern const std::string CommitDatabaseSQLite;
extern const std::string CommitId;
extern const std::string CommitMutableState;
extern const std::string CommitNode;
// Deleting a declaration while its definition stays gives no error in the source file by itself:
// the string just becomes private to that file, and users elsewhere stop compiling.
extern const std::string CommitState;
extern const std::string CommitStore;
extern const std::string CommitSynchronizer;
extern const std::string CommitUndoStack;
// RPC packets and protocol; remote access, server and sockets
extern const std::string CommitDatabaseRemoteRPCSideClient;
// The client and server names differ in the last word alone, as do RPCSideClientCall and
// RPCSideServerCall in the middle.
extern const std::string CommitDatabaseRemoteRPCSideServer;
extern const std::string CommitDatabaseServer;
extern const std::string DatabaseRemoteRPCSideClient;
extern const std::string RPCConnection;
extern const std::string RPCMessageReader;
extern const std::string RPCMessageWriter;
extern const std::string RPCProtocol;
extern const std::string RPCSideClientCall;
extern const std::string RPCSideServerCall;
extern const std::string ServiceRemoteAttachmentFunctionPool;
extern const std::string ServiceRemoteFunctionPool;
extern const std::string ServiceRemoteRPCSideClient;
extern const std::string Socket;
}  // namespace Components

namespace Domains {
// Functions such as DigestId::parseBytes take a component and then a domain, both as const
// std::string&. Swapping the two compiles, so the order has to be checked by eye.
extern const std::string AttachmentFunctionErrors;
extern const std::string Base64Errors;
extern const std::string BlobIdErrors;
extern const std::string BlobLayoutErrors;
extern const std::string BlobPackDescriptorErrors;
extern const std::string BlobPackErrors;
extern const std::string BlobStreamErrors;
extern const std::string CodecErrors;
// "Databasing" is the spelling in both the identifier and the text.
extern const std::string CommitDatabasingErrors;
extern const std::string CommitErrors;
extern const std::string CommitIdErrors;
extern const std::string CommitStoreErrors;
extern const std::string CommitUndoStackErrors;
extern const std::string ContainerErrors;
extern const std::string DatabaseErrors;
extern const std::string DatabaseRemoteErrors;
extern const std::string FunctionErrors;
extern const std::string GeneralErrors;
// One of the domains that is its component's identifier with "Errors" appended; not every domain
// is formed so.
extern const std::string JsonKTLDefinitionsDecoderErrors;
extern const std::string JsonValueDecoderErrors;
extern const std::string KeyErrors;
extern const std::string KTLConverterErrors;
extern const std::string KTLErrors;
extern const std::string NumberParserErrors;
extern const std::string P_OktraDecoderErrors;
extern const std::string PanicErrors;
extern const std::string PathErrors;
extern const std::string RPCErrors;
extern const std::string RPCMessageErrors;
extern const std::string SQLiteBlobErrors;
// The matching words among the components are SQLiteTableCommit, with "Table" in the middle.
extern const std::string SQLiteCommitErrors;
extern const std::string SQLiteErrors;
extern const std::string SQLiteTableAttachmentErrors;
extern const std::string SQLiteTableMetadataErrors;
extern const std::string ServiceErrors;
extern const std::string StreamErrors;
extern const std::string TypeErrors;
extern const std::string UUIdErrors;
}  // namespace Domains

namespace CodecNames {
// These texts have no prefix, so none of them equals the name of a component that encodes or
// decodes.
extern const std::string StreamBinary;
extern const std::string StreamRaw;
extern const std::string StreamTokenBinary;
}  // namespace CodecNames

// The version written under "Version" in every new database file and required of every opened one.
extern const std::string databaseFormatVersion;

}  // namespace Oktra
