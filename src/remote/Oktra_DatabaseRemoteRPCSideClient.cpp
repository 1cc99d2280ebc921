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
#include "Oktra_KeyErrors.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RemoteSideClientOperationsDefinitions.h"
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

using DatabaseSideClient = DatabaseRemoteRPCSideClient;

}  // namespace

const std::string& DatabaseRemoteRPCSideClient::component() {
    return Components::DatabaseRemoteRPCSideClient;
}

std::string DatabaseRemoteRPCSideClient::locationOf(std::string_view operation) {
    return "Oktra::DatabaseRemoteRPCSideClient::" + std::string(operation);
}

// Answered from the cache, without traffic.
template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallDefinitions> {
    static std::shared_ptr<const Definitions> run(DatabaseSideClient& client, std::tuple<>) {
        return client.selected(DatabaseSideClient::locationOf("definitions"));
    }
};
template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallDefinitionsHexDigest> {
    static std::string run(DatabaseSideClient& client, std::tuple<>) {
        return client.selected(DatabaseSideClient::locationOf("definitionsHexDigest"))->hexDigest();
    }
};

// The cache follows the extension, so that the new attachments can be used at once.
template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallExtendDefinitions> {
    template <class Arguments>
    static Definitions::ExtendInfo run(DatabaseSideClient& client, const Arguments& arguments) {
        auto info =
            callWith<RPCPacketCallExtendDefinitions>(*client.connection(), DatabaseSideClient::component(), arguments);
        client.refreshDefinitions();
        return info;
    }
};

// The id is the client's, computed from the bytes; a server that names another stored something else.
template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallCreateBlob> {
    template <class Arguments>
    static BlobId run(DatabaseSideClient& client, const Arguments& arguments) {
        const BlobId computed(std::get<0>(arguments), std::get<1>(arguments));
        const BlobId answered =
            callWith<RPCPacketCallCreateBlob>(*client.connection(), DatabaseSideClient::component(), arguments);
        if (answered != computed)
            throw DatabaseRemoteErrors::blobIdMismatch(
                DatabaseSideClient::component(), DatabaseSideClient::locationOf("createBlob"), answered, computed);
        return computed;
    }
};

namespace {

// The checks before a keyed call, in their order; the wire key once they pass.
RPCKey checkKey(const DatabaseSideClient& client, const std::string& location, const AttachmentPtr& attachment,
                const ValueKeyPtr& key, const std::shared_ptr<Value>* document) {
    if (!key || !attachment || (document != nullptr && !*document))
        throw ContainerErrors::unexpectedNullValue(DatabaseSideClient::component(), location);
    client.selected(location)->checkAttachmentRegistered(DatabaseSideClient::component(), location,
                                                         attachment->runtimeId());
    key->checkType(DatabaseSideClient::component(), location, *attachment->typeKey());
    if (document != nullptr)
        (*document)->checkType(DatabaseSideClient::component(), location, *attachment->documentType());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(DatabaseSideClient::component(), location);
    const auto& typeConcept = key->typeConcept();
    return RPCKey{key->instanceId(), typeConcept ? typeConcept->runtimeId() : UUId()};
}

// has and del: the checks, then the call of the attachment's runtime id and the wire key.
template <class Packet>
struct KeyedRemote {
    template <class Arguments>
    static auto run(DatabaseSideClient& client, const Arguments& arguments) {
        const auto& [attachment, key] = arguments;
        const RPCKey wireKey = checkKey(client, DatabaseSideClient::locationOf(rpcPacketInfo(Packet::kind).operation),
                                        attachment, key, nullptr);
        return RemoteCalls::callWith<Packet>(*client.connection(), DatabaseSideClient::component(),
                                             std::forward_as_tuple(attachment->runtimeId(), wireKey));
    }
};

}  // namespace

template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallHasInAttachment>
    : KeyedRemote<RPCPacketCallHasInAttachment> {};
template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallDelInAttachment>
    : KeyedRemote<RPCPacketCallDelInAttachment> {};

template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallGetInAttachment> {
    template <class Arguments>
    static std::shared_ptr<ValueOptional> run(DatabaseSideClient& client, const Arguments& arguments) {
        const auto& [attachment, key] = arguments;
        const std::string location = DatabaseSideClient::locationOf("get");
        const RPCKey wireKey = checkKey(client, location, attachment, key, nullptr);
        auto bytes = RemoteCalls::callWith<RPCPacketCallGetInAttachment>(
            *client.connection(), DatabaseSideClient::component(),
            std::forward_as_tuple(attachment->runtimeId(), wireKey));
        if (!bytes) return ValueOptional::make(attachment->optionalDocumentType());
        auto document =
            ValueReader::decode(*bytes, client.codec(), attachment->documentType(), client.selected(location), false);
        return ValueOptional::make(attachment->optionalDocumentType(), std::move(document));
    }
};

// Every blob the document names must be on the server, asked in ascending order; the first one
// missing stops the set before the document is sent.
template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallSetInAttachment> {
    template <class Arguments>
    static bool run(DatabaseSideClient& client, const Arguments& arguments) {
        const auto& [attachment, key, document] = arguments;
        const RPCKey wireKey = checkKey(client, DatabaseSideClient::locationOf("set"), attachment, key, &document);
        for (const BlobId& blobId : collectBlobIds(document)) {
            const auto info = RemoteCalls::callWith<RPCPacketCallBlobInfo>(
                *client.connection(), DatabaseSideClient::component(), std::forward_as_tuple(blobId));
            if (!info) throw DatabaseErrors::missingBlob(DatabaseSideClient::component(), blobId.representation());
        }
        const Blob bytes = ValueWriter::encode(document, client.codec());
        return RemoteCalls::callWith<RPCPacketCallSetInAttachment>(
            *client.connection(), DatabaseSideClient::component(),
            std::forward_as_tuple(attachment->runtimeId(), wireKey, bytes));
    }
};

template <>
struct RemoteCalls::Remote<DatabaseSideClient, RPCPacketCallKeysInAttachment> {
    template <class Arguments>
    static std::shared_ptr<ValueSet> run(DatabaseSideClient& client, const Arguments& arguments) {
        const AttachmentPtr& attachment = std::get<0>(arguments);
        if (!attachment)
            throw ContainerErrors::unexpectedNullValue(DatabaseSideClient::component(),
                                                       DatabaseSideClient::locationOf("keys"));
        const auto& definitions = client.selected(DatabaseSideClient::locationOf("keys"));
        definitions->checkAttachment(attachment->runtimeId());
        const auto received = RemoteCalls::callWith<RPCPacketCallKeysInAttachment>(
            *client.connection(), DatabaseSideClient::component(), std::forward_as_tuple(attachment->runtimeId()));
        auto result = ValueSet::make(attachment->keysType());
        for (const RPCKey& each : received)
            result->add(ValueKey::make(attachment->typeKey(), definitions->checkConcept(each.conceptRuntimeId),
                                       each.instanceId));
        return result;
    }
};

std::shared_ptr<DatabaseRemoteRPCSideClient> DatabaseRemoteRPCSideClient::make(std::shared_ptr<RPCSocketing> link) {
    return std::make_shared<DatabaseRemoteRPCSideClient>(
        Private{}, RPCConnection::make(std::move(link), makeRemoteDatabasingProtocol()));
}

DatabaseRemoteRPCSideClient::DatabaseRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection)
    : connection_(std::move(connection)) {}

std::vector<std::string> DatabaseRemoteRPCSideClient::databases() {
    return RemoteCalls::callWith<RPCPacketCallDatabases>(*connection_, component(), std::tuple<>());
}

void DatabaseRemoteRPCSideClient::setDatabase(const std::string& name) {
    RemoteCalls::callWith<RPCPacketCallSetDatabase>(*connection_, component(), std::forward_as_tuple(name));
    refreshDefinitions();
    codec_ = Codec::check(RemoteCalls::callWith<RPCPacketCallCodecName>(*connection_, component(), std::tuple<>()));
}

void DatabaseRemoteRPCSideClient::refreshDefinitions() {
    cachedDefinitions_ = RemoteCalls::callWith<RPCPacketCallDefinitions>(*connection_, component(), std::tuple<>());
}

const std::shared_ptr<const Definitions>& DatabaseRemoteRPCSideClient::selected(const std::string& location) const {
    if (!cachedDefinitions_) throw DatabaseRemoteErrors::noCurrentDatabase(component(), location);
    return cachedDefinitions_;
}

template class RemoteSideClientHead<Databasing, DatabaseRemoteRPCSideClient>;
template class DatabasingRemoteSideClient<DatabaseRemoteRPCSideClient>;

}  // namespace Oktra
