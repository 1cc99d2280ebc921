#include "Oktra_ServiceRemoteRPCSideClient.h"

#include <exception>
#include <utility>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentCallbacks.h"
#include "Oktra_AttachmentMutating.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Path.h"
#include "Oktra_PathOperand.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCSideServerCall.h"
#include "Oktra_ServiceErrors.h"
#include "Oktra_SocketLink.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::ServiceRemoteRPCSideClient;
}

// Every refusal of a callback names this place.
const std::string serveLocation = "Oktra::ServiceRemoteRPCSideClient::serve";

// The final answers of both calls.
const std::string finalAnswerNames = "RPCPacketReturnValue|RPCPacketThrowError";

// The callbacks are the service's calls that name an operation of the caller's state.
bool isCallback(const RPCPacket& packet) {
    const RPCPacketInfo& info = rpcPacketInfo(packet.kind());
    return (info.protocols & rpcInRemoteService) != 0 && !info.operation.empty();
}

// A failure of a reading callback, as the answer the service gets: an Error whole, another
// standard exception as GeneralErrors 0 with its text. (The mutating ones are answered as a side
// server answers a call.)
std::shared_ptr<RPCPacket> readingFailure() {
    try {
        throw;
    } catch (const Error& error) {
        return RPCPacketThrowError::make(error);
    } catch (const std::exception& exception) {
        return RPCPacketThrowError::make(GeneralErrors::make(component(), exception.what()));
    }
}

// What one callback names, decoded with the service's definitions and then held against the
// state's own: the caller's definitions decide what may touch the caller's state, whatever the
// service believes.
struct Operands {
    std::shared_ptr<const Attachment> attachment;  // the state's own
    std::shared_ptr<ValueKey> key;
    std::shared_ptr<const Path> path;
    std::shared_ptr<Value> value;
};

class Serving {
public:
    Serving(const std::shared_ptr<const Definitions>& service, const AttachmentMutating& state,
            const std::shared_ptr<StreamCodecInstancing>& codec)
        : service_(service), local_(state.definitions()), codec_(codec) {}

    // TypeErrors 85 for an attachment the service did not announce or the state's definitions
    // lack, TypeErrors 86 when the two define it differently.
    std::shared_ptr<const Attachment> attachment(const UUId& runtimeId) const {
        const auto announced = service_->checkAttachment(runtimeId);
        if (!local_) throw ContainerErrors::unexpectedNullValue(component(), serveLocation);
        local_->checkAttachmentRegistered(component(), serveLocation, runtimeId);
        auto own = local_->checkAttachment(runtimeId);
        if (!own->isEqual(*announced))
            throw TypeErrors::attachmentsDifferInDefinition(component(), serveLocation, runtimeId, own->description(),
                                                            announced->description());
        return own;
    }

    // The key as the attachment's key type in the state's definitions; its concept must be one
    // both sides know and one the key type admits (TypeErrors 85, 11 or 20).
    std::shared_ptr<ValueKey> key(const Attachment& attachment, const RPCKey& key) const {
        service_->checkConcept(key.conceptRuntimeId);
        auto made = ValueKey::make(attachment.typeKey(), local_->checkConcept(key.conceptRuntimeId), key.instanceId);
        made->toKey(attachment.typeKey());
        return made;
    }

    // Operands of a packet of the attachment, its key and, where it has them, a path and a value.
    // The value must be of the type the state expects: the document type, or the type at the path
    // for `operand`; the path must lead somewhere inside the document type.
    template <class Packet>
    Operands operands(const Packet& packet, PathOperand operand) const {
        Operands operands;
        operands.attachment = attachment(packet.attachment());
        operands.key = key(*operands.attachment, packet.key());
        std::shared_ptr<const Type> expected = operands.attachment->documentType();
        if constexpr (requires { packet.path(); }) {
            operands.path = Path::decode(packet.path(), codec_, service_);
            expected = pathOperandType(serveLocation, *operands.path, expected, operand);
        }
        if constexpr (requires { packet.value(); }) {
            const auto type = TypeReader::decode(packet.type(), codec_, service_);
            operands.value = ValueReader::decode(packet.value(), codec_, type, service_, false);
            if (expected) operands.value->checkType(component(), serveLocation, *expected);
        }
        return operands;
    }

    // The answer that carries a value a getting callback returns.
    std::shared_ptr<RPCPacket> encoded(const std::shared_ptr<Value>& value) const {
        return RPCPacketReturnValue::make(ValueWriter::encode(value, codec_));
    }

private:
    const std::shared_ptr<const Definitions>& service_;
    const std::shared_ptr<const Definitions> local_;
    const std::shared_ptr<StreamCodecInstancing>& codec_;
};

// The pool of a key in one of the indexes, or null.
template <class Map, class Key>
typename Map::mapped_type found(const Map& map, const Key& key) {
    const auto entry = map.find(key);
    return entry == map.end() ? nullptr : entry->second;
}

// ServiceErrors 3 for a pool the handshake did not announce.
template <class Pool>
std::shared_ptr<const Pool> announced(std::shared_ptr<const Pool> pool, const UUId& uuid) {
    if (!pool) throw ServiceErrors::poolNotRegistered(uuid);
    return pool;
}

// The answer of one callback; failures are answers too, never exceptions.
std::shared_ptr<RPCPacket> serve(const RPCPacket& callback, AttachmentMutating& state,
                                 const ServiceRemoteAttachmentFunctionPoolFunction& function,
                                 const std::shared_ptr<const Definitions>& service,
                                 const std::shared_ptr<StreamCodecInstancing>& codec) {
    // Reading.
    try {
        const Serving serving(service, state, codec);
        if (auto answer = AttachmentCallbacks::serveGetting(serving, state, callback)) return answer;
    } catch (...) {
        return readingFailure();
    }
    // Mutating: a function declared as reading may not.
    if (!function.isMutable())
        return RPCPacketThrowError::make(ServiceErrors::mutationRefused(function.prototype()->name(), callback.name()));
    return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
        const Serving serving(service, state, codec);
        if (!AttachmentCallbacks::serveMutating(serving, state, callback))
            throw RPCErrors::makeUnknownPacketIdError(component(), callback.packetId(), serveLocation);
    });
}

}  // namespace

template <class Pool>
void ServiceRemoteRPCSideClient::PoolIndex<Pool>::assign(std::vector<std::shared_ptr<const Pool>> announced) {
    pools = std::move(announced);
    byName.clear();
    byUUId.clear();
    // emplace keeps what is there: the first of two pools of one key wins.
    for (const auto& pool : pools) {
        byName.emplace(pool->name(), pool);
        byUUId.emplace(pool->uuid(), pool);
    }
}

std::shared_ptr<ServiceRemoteRPCSideClient> ServiceRemoteRPCSideClient::make(
    const std::shared_ptr<Socket>& socket, std::shared_ptr<StreamCodecInstancing> codec) {
    return make(SocketLink::make(socket), std::move(codec));
}

std::shared_ptr<ServiceRemoteRPCSideClient> ServiceRemoteRPCSideClient::make(
    std::shared_ptr<RPCSocketing> link, std::shared_ptr<StreamCodecInstancing> codec) {
    auto connection = RPCConnection::make(std::move(link), makeRemoteServiceProtocol());
    return std::make_shared<ServiceRemoteRPCSideClient>(Private{}, std::move(connection), std::move(codec));
}

ServiceRemoteRPCSideClient::ServiceRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection,
                                                       std::shared_ptr<StreamCodecInstancing> codec)
    : connection_(std::move(connection)), codec_(std::move(codec)), definitions_(Definitions::make()) {}

void ServiceRemoteRPCSideClient::callService(const std::shared_ptr<const Definitions>& definitions) {
    const auto answer = connection_->call(component(), *RPCPacketCallService::make(definitions));
    const auto* service = answer->as<RPCPacketReturnService>();
    if (service == nullptr)
        throw RPCErrors::makeExpectedReturnPacketIdError(component(), "ReturnServiceFunctionPool", answer->packetId());
    definitions_ = service->definitions();
    functionIndex_.assign(service->functionPools());
    attachmentIndex_.assign(service->attachmentFunctionPools());
}

std::shared_ptr<const ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::queryFunctionPool(
    const std::string& name) const {
    return found(functionIndex_.byName, name);
}

std::shared_ptr<const ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::queryFunctionPool(const UUId& uuid) const {
    return found(functionIndex_.byUUId, uuid);
}

std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::queryAttachmentFunctionPool(
    const std::string& name) const {
    return found(attachmentIndex_.byName, name);
}

std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::queryAttachmentFunctionPool(
    const UUId& uuid) const {
    return found(attachmentIndex_.byUUId, uuid);
}

std::shared_ptr<const ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::checkFunctionPool(const UUId& uuid) const {
    return announced(queryFunctionPool(uuid), uuid);
}

std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::checkAttachmentFunctionPool(
    const UUId& uuid) const {
    return announced(queryAttachmentFunctionPool(uuid), uuid);
}

Blob ServiceRemoteRPCSideClient::encodeArguments(const Values& arguments) const {
    auto vector = ValueVector::make(TypeVector::vectorOfAny(), false, StreamBinaryCodec::instance());
    for (const auto& argument : arguments) vector->append(ValueAny::make(argument));
    return ValueWriter::encode(vector, codec_);
}

std::shared_ptr<Value> ServiceRemoteRPCSideClient::finalAnswer(
    const std::shared_ptr<RPCPacket>& answer, const std::shared_ptr<const FunctionPrototype>& prototype) const {
    if (const auto* value = answer->as<RPCPacketReturnValue>())
        return ValueReader::decode(value->value(), codec_, prototype->returnType(), definitions_, false);
    if (const auto* thrown = answer->as<RPCPacketThrowError>()) throw thrown->error();
    throw RPCErrors::makeExpectedReturnPacketError(component(), finalAnswerNames, answer->name());
}

std::shared_ptr<Value> ServiceRemoteRPCSideClient::call(const UUId& poolId, const std::string& functionName,
                                                        const Values& arguments) {
    const auto pool = checkFunctionPool(poolId);
    const auto function = pool->check(functionName);
    const auto answer = connection_->call(
        component(), *RPCPacketCallFunction::make(pool->uuid(), functionName, encodeArguments(arguments)));
    return finalAnswer(answer, function->prototype());
}

std::shared_ptr<Value> ServiceRemoteRPCSideClient::call(const std::shared_ptr<AttachmentMutating>& state,
                                                        const UUId& poolId, const std::string& functionName,
                                                        const Values& arguments) {
    const auto pool = checkAttachmentFunctionPool(poolId);
    const auto function = pool->check(functionName);
    if (!state) throw ContainerErrors::unexpectedNullValue(component(), "Oktra::ServiceRemoteRPCSideClient::call");
    const auto request = RPCPacketCallAttachmentFunction::make(pool->uuid(), functionName, encodeArguments(arguments));
    std::shared_ptr<RPCPacket> packet;
    // One callback after the other, each answered before the next is read: a loop, so that the
    // stack does not grow with the number of callbacks.
    try {
        packet = connection_->call(component(), *request);
        while (isCallback(*packet)) {
            connection_->sendReturn(*serve(*packet, *state, *function, definitions_, codec_));
            if (!connection_->wait()) throw RPCErrors::makeConnectionClosedError(component());
            uint64_t receivedBytes = 0;
            packet = connection_->receive(component(), receivedBytes);
        }
    } catch (...) {
        // The service waits for an answer this end will not send, or has gone.
        connection_->close();
        throw;
    }
    return finalAnswer(packet, function->prototype());
}

}  // namespace Oktra
