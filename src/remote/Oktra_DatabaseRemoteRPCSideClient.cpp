/*
 * Turns database operations into calls over one RPC connection. The macro at the end packs a
 * method's arguments into a tuple and runs the Remote specialization chosen at compile time by the
 * operation's name: the general one sends a single call, while the others add checks, answer
 * locally or make several calls. setDatabase has to run before the operations that need
 * definitions or a codec, because it fills the two cached members with which keyed operations
 * check, encode and decode values.
 */
#include "Oktra_DatabaseRemoteRPCSideClient.h"

#include <tuple>
#include <utility>

#include "Oktra_Attachment.h"
#include "Oktra_BlobIdCollector.h"
#include "Oktra_Codec.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_DatabaseRemoteErrors.h"
#include "Oktra_DatabasingCalls.h"
#include "Oktra_KeyErrors.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {

using DatabasingCalls::operationIndex;
using Client = DatabaseRemoteRPCSideClient;

const std::string& component() {
    return Components::DatabaseRemoteRPCSideClient;
}

// For example, "get" gives "Oktra::DatabaseRemoteRPCSideClient::get", the location that errors
// carry.
std::string locationOf(const char* operation) {
    return std::string("Oktra::DatabaseRemoteRPCSideClient::") + operation;
}

// An operation whose arguments are its call packet's fields, in order, and whose result is the
// value its answer carries.
template <size_t Operation>
struct Remote {
    template <class Arguments>
    static auto run(Client& client, const Arguments& arguments) {
        using Packet = typename DatabasingCalls::Call<Operation>::Packet;
        return RemoteCalls::callWith<Packet>(*client.connection(), component(), arguments);
    }
};

// Closing and asking for the closed state go straight to the connection, so both work with no
// database selected.
template <>
struct Remote<operationIndex("close")> {
    static void run(Client& client, std::tuple<>) { client.connection()->close(); }
};
template <>
struct Remote<operationIndex("isClosed")> {
    static bool run(Client& client, std::tuple<>) { return client.connection()->isClosed(); }
};

// Answered from the cache, without traffic.
template <>
struct Remote<operationIndex("definitions")> {
    static std::shared_ptr<const Definitions> run(Client& client, std::tuple<>) {
        return client.selected(locationOf("definitions"));
    }
};
// The digest is that of the cached definitions, so it describes the server as of the last refresh
// and throws when no database is selected.
template <>
struct Remote<operationIndex("definitionsHexDigest")> {
    static std::string run(Client& client, std::tuple<>) {
        return client.selected(locationOf("definitionsHexDigest"))->hexDigest();
    }
};

// The cache follows the extension, so that the new attachments can be used at once.
template <>
struct Remote<operationIndex("extendDefinitions")> {
    template <class Arguments>
    static Definitions::ExtendInfo run(Client& client, const Arguments& arguments) {
        auto info = RemoteCalls::callWith<RPCPacketCallExtendDefinitions>(*client.connection(), component(), arguments);
        // Reached only if the call succeeded; when it throws, the cache keeps the earlier
        // definitions. The refresh is a second call that fetches the definitions whole.
        client.refreshDefinitions();
        return info;
    }
};

template <>
struct Remote<operationIndex("blobRead")> {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const int64_t rowId = std::get<0>(arguments);
        const uint64_t size = std::get<2>(arguments);
        // Only the row id and the size travel; the destination, the second argument, stays here
        // for readInto to fill, which is why the general Remote cannot serve this operation. The
        // lambda builds the error from the size asked for and the count received.
        RemoteCalls::readInto(*client.connection(), component(), *RPCPacketCallBlobRead::make(rowId, size),
                              std::get<1>(arguments), size, [&](uint64_t received) {
                                  return SQLiteErrors::blobSizeMismatchForRowId(component(), locationOf("blobRead"),
                                                                                rowId, size, received);
                              });
    }
};

template <>
struct Remote<operationIndex("readBlob")> {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const BlobId& blobId = std::get<0>(arguments);
        const uint64_t size = std::get<2>(arguments);
        // Three of the four arguments go into the packet; the second, the destination, is kept for
        // readInto.
        const auto call = RPCPacketCallReadBlob::make(blobId, size, std::get<3>(arguments));
        RemoteCalls::readInto(*client.connection(), component(), *call, std::get<1>(arguments), size,
                              [&](uint64_t received) {
                                  return SQLiteBlobErrors::receivedSizeMismatch(
                                      component(), locationOf("readBlob"), blobId.representation(), size, received);
                              });
    }
};

// The id is the client's, computed from the bytes; a server that names another stored something else.
template <>
struct Remote<operationIndex("createBlob")> {
    template <class Arguments>
    static BlobId run(Client& client, const Arguments& arguments) {
        const BlobId computed(std::get<0>(arguments), std::get<1>(arguments));
        const BlobId answered =
            RemoteCalls::callWith<RPCPacketCallCreateBlob>(*client.connection(), component(), arguments);
        // The comparison needs the server's answer, so it comes after the call, and a throw here
        // undoes nothing on the server.
        if (answered != computed)
            throw DatabaseRemoteErrors::blobIdMismatch(component(), locationOf("createBlob"), answered, computed);
        return computed;
    }
};

// Shared by the two blob writes, which take four arguments in the same order and differ in their
// packet type. The specializations below inherit run from it; without them the general Remote
// would send these operations through callWith instead of RemoteCalls::write.
template <size_t Operation>
struct Write {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const auto& [target, bytes, size, offset] = arguments;
        RemoteCalls::write<typename DatabasingCalls::Call<Operation>::Packet>(*client.connection(), component(), target,
                                                                              bytes, size, offset);
    }
};
template <>
struct Remote<operationIndex("blobStreamWrite")> : Write<operationIndex("blobStreamWrite")> {};
template <>
struct Remote<operationIndex("writeBlob")> : Write<operationIndex("writeBlob")> {};

// The checks before a keyed call, in their order; the wire key once they pass.
RPCKey checkKey(const Client& client, const std::string& location, const AttachmentPtr& attachment,
                const ValueKeyPtr& key, const std::shared_ptr<Value>* document) {
    // A null document pointer means that the operation has no document, as for has, del and get; a
    // pointer to an empty shared_ptr means that set was given none, which is refused. This check
    // must stay first, since the lines below dereference all three.
    if (!key || !attachment || (document != nullptr && !*document))
        throw ContainerErrors::unexpectedNullValue(component(), location);
    // Throws when no database is selected, before any type is compared; the attachment is looked
    // up in the cached definitions, without traffic.
    client.selected(location)->checkAttachmentRegistered(component(), location, attachment->runtimeId());
    key->checkType(component(), location, *attachment->typeKey());
    if (document != nullptr) (*document)->checkType(component(), location, *attachment->documentType());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component(), location);
    const auto& typeConcept = key->typeConcept();
    // A key without a type concept is sent with a default-constructed UUId in the place of the
    // concept's id.
    return RPCKey{key->instanceId(), typeConcept ? typeConcept->runtimeId() : UUId()};
}

// has and del: the checks, then the call of the attachment's runtime id and the wire key.
template <size_t Operation>
struct Keyed {
    template <class Arguments>
    static auto run(Client& client, const Arguments& arguments) {
        // The name is passed on as a bare character pointer, so the entries of operationNames must
        // be null-terminated.
        const auto& [attachment, key] = arguments;
        const RPCKey wireKey =
            checkKey(client, locationOf(DatabasingCalls::operationNames[Operation].data()), attachment, key, nullptr);
        using Packet = typename DatabasingCalls::Call<Operation>::Packet;
        // The tuple holds references, so it is built inside the call expression: a temporary it
        // refers to lives until the call has returned.
        return RemoteCalls::callWith<Packet>(*client.connection(), component(),
                                             std::forward_as_tuple(attachment->runtimeId(), wireKey));
    }
};
template <>
struct Remote<operationIndex("has")> : Keyed<operationIndex("has")> {};
template <>
struct Remote<operationIndex("del")> : Keyed<operationIndex("del")> {};

template <>
struct Remote<operationIndex("get")> {
    template <class Arguments>
    static std::shared_ptr<ValueOptional> run(Client& client, const Arguments& arguments) {
        const auto& [attachment, key] = arguments;
        const std::string location = locationOf("get");
        const RPCKey wireKey = checkKey(client, location, attachment, key, nullptr);
        auto bytes = RemoteCalls::callWith<RPCPacketCallGetInAttachment>(
            *client.connection(), component(), std::forward_as_tuple(attachment->runtimeId(), wireKey));
        // An empty answer is not an error: the caller gets an optional of the attachment's
        // document type that holds no value.
        if (!bytes) return ValueOptional::make(attachment->optionalDocumentType());
        // Decoding relies on the codec and definitions cached for the selected database, the same
        // codec with which set encodes.
        auto document =
            ValueReader::decode(*bytes, client.codec(), attachment->documentType(), client.selected(location), false);
        return ValueOptional::make(attachment->optionalDocumentType(), std::move(document));
    }
};

// Every blob the document names must be on the server, asked in ascending order; the first one
// missing stops the set before the document is sent.
template <>
struct Remote<operationIndex("set")> {
    template <class Arguments>
    static bool run(Client& client, const Arguments& arguments) {
        const auto& [attachment, key, document] = arguments;
        const RPCKey wireKey = checkKey(client, locationOf("set"), attachment, key, &document);
        // When three ids are collected, three info calls precede the set, four calls in all; with
        // no ids, the set is the only call.
        for (const BlobId& blobId : collectBlobIds(document)) {
            const auto info = RemoteCalls::callWith<RPCPacketCallBlobInfo>(*client.connection(), component(),
                                                                           std::forward_as_tuple(blobId));
            if (!info) throw DatabaseErrors::missingBlob(component(), blobId.representation());
        }
        // Encoded only after the blobs are found, so a refused set does no encoding.
        const Blob bytes = ValueWriter::encode(document, client.codec());
        return RemoteCalls::callWith<RPCPacketCallSetInAttachment>(
            *client.connection(), component(), std::forward_as_tuple(attachment->runtimeId(), wireKey, bytes));
    }
};

template <>
struct Remote<operationIndex("keys")> {
    template <class Arguments>
    static std::shared_ptr<ValueSet> run(Client& client, const Arguments& arguments) {
        const AttachmentPtr& attachment = std::get<0>(arguments);
        if (!attachment) throw ContainerErrors::unexpectedNullValue(component(), locationOf("keys"));
        // This is a reference to the cached pointer, not a copy; it stays good through the loop
        // because nothing in this method refreshes the definitions.
        const auto& definitions = client.selected(locationOf("keys"));
        definitions->checkAttachment(attachment->runtimeId());
        const auto received = RemoteCalls::callWith<RPCPacketCallKeysInAttachment>(
            *client.connection(), component(), std::forward_as_tuple(attachment->runtimeId()));
        auto result = ValueSet::make(attachment->keysType());
        // The reverse of checkKey: a full key is rebuilt from the attachment's key type, the
        // concept that the cached definitions give for the received id, and the instance id.
        for (const RPCKey& each : received)
            result->add(ValueKey::make(attachment->typeKey(), definitions->checkConcept(each.conceptRuntimeId),
                                       each.instanceId));
        return result;
    }
};

}  // namespace

// The new client has no database selected: databases() can be called at once, while operations
// that go through selected() throw until setDatabase has run.
std::shared_ptr<DatabaseRemoteRPCSideClient> DatabaseRemoteRPCSideClient::make(std::shared_ptr<RPCSocketing> link) {
    return std::make_shared<DatabaseRemoteRPCSideClient>(
        Private{}, RPCConnection::make(std::move(link), makeRemoteDatabasingProtocol()));
}

DatabaseRemoteRPCSideClient::DatabaseRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection)
    : connection_(std::move(connection)) {}

std::vector<std::string> DatabaseRemoteRPCSideClient::databases() {
    return RemoteCalls::callWith<RPCPacketCallDatabases>(*connection_, component(), std::tuple<>());
}

// The order matters: the definitions and codec calls carry no arguments, so they cannot name a
// database and depend on the selection made just before.
void DatabaseRemoteRPCSideClient::setDatabase(const std::string& name) {
    RemoteCalls::callWith<RPCPacketCallSetDatabase>(*connection_, component(), std::forward_as_tuple(name));
    refreshDefinitions();
    codec_ = Codec::check(RemoteCalls::callWith<RPCPacketCallCodecName>(*connection_, component(), std::tuple<>()));
}

// Replaces the pointer and leaves the old object alone, so a caller still holding earlier
// definitions keeps them unchanged.
void DatabaseRemoteRPCSideClient::refreshDefinitions() {
    cachedDefinitions_ = RemoteCalls::callWith<RPCPacketCallDefinitions>(*connection_, component(), std::tuple<>());
}

// An empty cache is the sign that no database was selected. The result refers to the member
// itself, so copy the pointer to keep these definitions across a refresh.
const std::shared_ptr<const Definitions>& DatabaseRemoteRPCSideClient::selected(const std::string& location) const {
    if (!cachedDefinitions_) throw DatabaseRemoteErrors::noCurrentDatabase(component(), location);
    return cachedDefinitions_;
}

// For "get", the name becomes an index at compile time and the call lands in
// Remote<operationIndex("get")>::run. The tuple only refers to the method's parameters, which
// outlive the run. An operation with no specialization falls to the general Remote, and a new
// specialization must stand above this expansion, or the general one would already have been
// chosen.
#define OKTRA_SIDE_CLIENT_OPERATION_(name, pythonName, Result, parameters, arguments, tx)  \
    Result DatabaseRemoteRPCSideClient::name parameters {                                  \
        return Remote<operationIndex(#name)>::run(*this, std::forward_as_tuple arguments); \
    }
OKTRA_DATABASING_OPERATIONS(OKTRA_SIDE_CLIENT_OPERATION_)
#undef OKTRA_SIDE_CLIENT_OPERATION_

}  // namespace Oktra
