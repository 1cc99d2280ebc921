/*
 * Plays a remote service whose functions are lambdas kept in tables that the constructor fills.
 * For each client, a loop receives a call and answers it either with the announcement built from
 * those tables or with the result of the function named by pool id and name. Attachment functions
 * send callbacks to the client over the same connection while their own call is pending, turn each
 * reply into a short text, and mostly return those texts joined. A function that breaks off the
 * exchange marks its call as ended, which makes the loop stop without an answer.
 */
#include "ServicePeer.h"

#include <cctype>
#include <utility>

#include "Oktra_Attachment.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Path.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "Oktra_ServiceRemoteFunctionPool.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"

namespace ServicePeer {

using namespace Oktra;

namespace {

const std::string component = "Peer.Service";

// One codec serves both directions: arguments and callback replies are decoded with it, and
// results, types and paths are encoded with it.
const std::shared_ptr<StreamCodecInstancing>& codec() {
    return StreamTokenBinaryCodec::instance();
}

const NameSpace& space() {
    static const NameSpace ns(UUId("a3d1c6e2-5b47-4f0e-8c19-2e7d4b6a9f01"), "Peer");
    return ns;
}

Blob encoded(const std::shared_ptr<Value>& value) {
    return ValueWriter::encode(value, codec());
}

Blob encodedType(const std::shared_ptr<const Type>& type) {
    return TypeWriter::encode(type, codec());
}

Blob encodedPath(const std::string& field) {
    return Path::fromField(field)->encode(codec());
}

std::shared_ptr<const FunctionPrototype> prototype(std::string name,
                                                   std::vector<FunctionPrototype::Parameter> parameters,
                                                   std::shared_ptr<const Type> returnType) {
    return FunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
}

std::shared_ptr<ValueSet> strings(const std::vector<std::string>& texts) {
    auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    for (const auto& text : texts) set->add(ValueString::make(text));
    return set;
}

// Shared by the field's declaration and by counts(), so that the maps sent to the field have its
// type.
std::shared_ptr<const TypeMap> countsType() {
    return TypeMap::make(TypeString::instance(), TypeInt32::instance());
}

std::shared_ptr<ValueMap> counts(const std::vector<std::pair<std::string, int32_t>>& entries) {
    auto map = ValueMap::make(countsType());
    for (const auto& [key, number] : entries) map->set(ValueString::make(key), ValueInt32::make(number));
    return map;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    // The separator goes in only once there is text: "ok" and "true" give "ok; true", while an
    // empty first part leaves no separator behind.
    for (const auto& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// A packet of a callback's ID whose payload is cut short: no field of it reads.
class Truncated final : public RPCPacket {
public:
    Truncated() : RPCPacket(RPCPacketKind::CallAttachmentGettingHas) {}
    // The real packet is made from an attachment id and a key; a single byte is too short for
    // either.
    void encode(const std::shared_ptr<StreamWriting>& writing) const override { writing->writeUInt8(7); }
    std::string description() const override { return "Truncated"; }
};

// The same n gives the same id, which lets a later update or removal name an element inserted
// earlier. position(1) is 0x90, fourteen zero bytes, then 1.
UUId position(uint8_t n) {
    UUId::Bytes bytes{};
    bytes[0] = 0x90;
    bytes[15] = n;
    return UUId::fromBytes(bytes);
}

}  // namespace

// The ids are constants, so a caller can name a pool without first looking it up.
UUId Ids::math() {
    return UUId("5b0f8a3c-1d2e-4c5b-9a8f-000000000001");
}
// Belongs to a second pool also named "math": a pool is chosen by id, and its name need not be
// unique.
UUId Ids::mathAgain() {
    return UUId("5b0f8a3c-1d2e-4c5b-9a8f-000000000002");
}
UUId Ids::text() {
    return UUId("5b0f8a3c-1d2e-4c5b-9a8f-000000000003");
}
UUId Ids::notes() {
    return UUId("5b0f8a3c-1d2e-4c5b-9a8f-000000000004");
}
// No pool here carries this id. The stray and faulty functions use it as an attachment or a
// concept that the client cannot find.
UUId Ids::unannounced() {
    return UUId("5b0f8a3c-1d2e-4c5b-9a8f-0000000000ff");
}

// Sends one packet to the client and waits for the reply, while the client still waits for the
// function it called. Every reply becomes text, so a function can collect several outcomes and go
// on after a refusal. A reply of a kind not handled here is reported by its packet name.
std::string Peer::Call::callback(const RPCPacket& packet, const std::shared_ptr<const Type>& type) {
    const auto answer = connection.call(component, packet);
    if (answer->as<RPCPacketReturnVoid>()) return "ok";
    if (const auto* flag = answer->as<RPCPacketReturnBool>()) return flag->value() ? "true" : "false";
    // The type says how to read the bytes. Without one, only their number is reported, so a value
    // of 12 encoded bytes gives "12 bytes".
    if (const auto* value = answer->as<RPCPacketReturnValue>())
        return type ? ValueReader::decode(value->value(), codec(), type, peer.definitions(), false)->representation()
                    : std::to_string(value->value().size()) + " bytes";
    // An error from the client is returned, not thrown, so the next callback still runs. The
    // message is left out, which keeps the text independent of its wording.
    if (const auto* thrown = answer->as<RPCPacketThrowError>())
        return thrown->error().domain() + " " + std::to_string(thrown->error().code());
    return answer->name();
}

// Sets the title alone; the other fields keep what createDocument() gave them.
std::shared_ptr<Value> Peer::makeNote(const std::string& title) const {
    auto note = ValueStructure::cast(note_->createDocument());
    note->set("title", ValueString::make(title));
    return note;
}

// The order matters: the concept and the structure must exist before the attachment that joins
// them, and the attachment before the lambdas below, which copy the pointer to it.
Peer::Peer(Handshake handshake) : handshake_(handshake), definitions_(Definitions::make()) {
    item_ = definitions_->createConcept(space(), "Item", nullptr, "An item of the peer.");
    // Besides the title, there is one field for each kind of container the path callbacks work on:
    // a set, a map and an XArray.
    auto descriptor = TypeStructureDescriptor::make("Note", "");
    descriptor->addField("title", TypeString::instance(), "");
    descriptor->addField("tags", TypeSet::make(TypeString::instance()), "");
    descriptor->addField("counts", countsType(), "");
    descriptor->addField("lines", TypeXArray::make(TypeString::instance()), "");
    noteType_ = definitions_->createStructure(space(), *descriptor);
    note_ = definitions_->createAttachment(space(), "note", item_, noteType_, "A note on an item.");

    const auto int32 = TypeInt32::instance();
    const auto text = TypeString::instance();
    const auto itemKey = note_->typeKey();
    // The index must be below the number of parameters in the function's prototype; run() has
    // compared the two counts before the lambda starts.
    const auto number = [](Call& call, size_t index) { return ValueInt32::cast(call.arguments[index])->value(); };
    const auto textOf = [](Call& call, size_t index) { return ValueString::cast(call.arguments[index])->value(); };

    // Functions are searched in the order listed, so their order is part of the behaviour. An
    // Error thrown by a lambda, as "fail" does, is turned into an error answer by run().
    functionPools_.push_back(Pool{
        Ids::math(),
        "math",
        "Arithmetic.",
        {
            {prototype("add", {{"a", int32}, {"b", int32}}, int32), "Adds.", false,
             [number](Call& call) { return ValueInt32::make(number(call, 0) + number(call, 1)); }},
            // A second function of the name: lookups find the first.
            {prototype("add", {{"a", text}}, text), "", false,
             [textOf](Call& call) { return ValueString::make(textOf(call, 0) + textOf(call, 0)); }},
            {prototype("zero", {}, int32), "", false, [](Call&) { return ValueInt32::make(42); }},
            {prototype("fail", {}, int32), "", false,
             [](Call&) -> std::shared_ptr<Value> { throw Error("Peer.Math", "MathErrors", 7, "refused by the peer"); }},
        },
    });
    // Shares its name with the pool above but holds a different function, so "sub" is found only
    // through this pool's id.
    functionPools_.push_back(Pool{
        Ids::mathAgain(),
        "math",
        "",
        {{prototype("sub", {{"a", int32}, {"b", int32}}, int32), "", false,
          [number](Call& call) { return ValueInt32::make(number(call, 0) - number(call, 1)); }}},
    });
    functionPools_.push_back(Pool{
        Ids::text(),
        "text",
        "Text tools.",
        {
            {prototype("upper", {{"text", text}}, text), "Upper case.", false,
             [textOf](Call& call) {
                 std::string upper = textOf(call, 0);
                 // toupper() is undefined for negative values, which a plain char can have for
                 // bytes above 127, hence the cast to unsigned char.
                 for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 return ValueString::make(upper);
             }},
            // Announced as int32, answered as a string.
            {prototype("liar", {}, int32), "", false, [](Call&) { return ValueString::make("forty-two"); }},
        },
    });

    // The attachment functions. Each takes the item's key first (but reset and rename) and
    // answers what the caller answered to each callback.
    const auto keyOf = [](Call& call) { return ValueKey::cast(call.arguments[0]); };
    // Reads the concept's id directly, so the key must have a concept.
    const auto rpcKey = [](const std::shared_ptr<ValueKey>& key) {
        return RPCKey{key->instanceId(), key->typeConcept()->runtimeId()};
    };
    // A local copy lets the lambdas capture the attachment by value instead of reaching it through
    // the peer.
    const auto note = note_;
    // The type sent is the value's own and is not compared with the note's. That is how "faulty"
    // can offer an int32 as a document.
    const auto setNote = [note, rpcKey](Call& call, const std::shared_ptr<Value>& value) {
        return call.callback(*RPCPacketCallAttachmentMutatingSet::make(
            note->runtimeId(), rpcKey(ValueKey::cast(call.arguments[0])), encodedType(value->type()), encoded(value)));
    };
    // Takes the attachment's id as a parameter, unlike its neighbours, so that "stray" can ask
    // about an unknown one.
    const auto has = [rpcKey](Call& call, const UUId& attachment) {
        return call.callback(
            *RPCPacketCallAttachmentGettingHas::make(attachment, rpcKey(ValueKey::cast(call.arguments[0]))));
    };
    // The reply is read as an optional document, so an absent note can be told from an empty one.
    const auto get = [note, rpcKey](Call& call) {
        return call.callback(
            *RPCPacketCallAttachmentGettingGet::make(note->runtimeId(), rpcKey(ValueKey::cast(call.arguments[0]))),
            note->optionalDocumentType());
    };
    const auto keys = [note](Call& call) {
        return call.callback(*RPCPacketCallAttachmentGettingKeys::make(note->runtimeId()), note->keysType());
    };
    // Neither the field's existence nor the value's type is checked on this side; the client's
    // verdict is what gets reported.
    const auto update = [note, rpcKey](Call& call, const std::string& field, const std::shared_ptr<Value>& value) {
        return call.callback(
            *RPCPacketAttachmentMutatingUpdate::make(note->runtimeId(), rpcKey(ValueKey::cast(call.arguments[0])),
                                                     encodedPath(field), encodedType(value->type()), encoded(value)));
    };
    // The path operations over sets and maps share one form.
    const auto pathOperation = [note, rpcKey](Call& call, auto make, const std::string& field,
                                              const std::shared_ptr<Value>& value) {
        return call.callback(*make(note->runtimeId(), rpcKey(ValueKey::cast(call.arguments[0])), encodedPath(field),
                                   encodedType(value->type()), encoded(value)));
    };

    // The flag after the documentation is announced to the client as isMutable, and run() does not
    // consult it. So "peek", announced as false, still sends its writes and reports how the client
    // answers. Several lambdas capture `this` and are stored in the peer itself, so the peer must
    // stay at its address.
    attachmentPools_.push_back(Pool{
        Ids::notes(),
        "notes",
        "Notes on items.",
        {
            {prototype("touch", {{"item", itemKey}, {"title", text}}, text), "Writes a note and reads it back.", true,
             [=, this](Call& call) {
                 // A braced list is evaluated from left to right, so the callbacks go out as
                 // written: the first asks before the write, and the last two read after it. With
                 // a client that answers false and then void, the text starts with "false; ok; ".
                 return ValueString::make(joined(
                     {has(call, note->runtimeId()), setNote(call, makeNote(textOf(call, 1))), get(call), keys(call)}));
             }},
            {prototype("peek", {{"item", itemKey}}, text), "Reads a note; tries to write one.", false,
             [=, this](Call& call) {
                 // The reads come first, so they show the state before either write is tried.
                 return ValueString::make(
                     joined({has(call, note->runtimeId()), get(call), setNote(call, makeNote("peeked")),
                             update(call, "title", ValueString::make("peeked"))}));
             }},
            {prototype("stray", {{"item", itemKey}}, text), "", true,
             [=, this](Call& call) {
                 // The keys request passes no type, since the attachment is unknown here as well.
                 // The closing write shows whether the exchange still works after the two stray
                 // requests.
                 return ValueString::make(
                     joined({has(call, Ids::unannounced()),
                             call.callback(*RPCPacketCallAttachmentGettingKeys::make(Ids::unannounced())),
                             setNote(call, makeNote("after stray"))}));
             }},
            {prototype("faulty", {{"item", itemKey}}, text), "", true,
             [=, this](Call& call) {
                 // Each bad callback yields a text whatever the client says, so all of them are
                 // sent. The last write is well formed and shows whether the connection outlived
                 // the others.
                 const auto key = rpcKey(keyOf(call));
                 const auto stringType = encodedType(TypeString::instance());
                 return ValueString::make(joined({
                     // Not a document of the attachment.
                     setNote(call, ValueInt32::make(5)),
                     // No such field; a field of another type; a set where a string is.
                     update(call, "nope", ValueString::make("x")),
                     update(call, "title", ValueInt32::make(7)),
                     pathOperation(call, &RPCPacketCallAttachmentMutatingUnionInSet::make, "title", strings({"x"})),
                     // A concept no side knows; a value that does not decode.
                     call.callback(*RPCPacketCallAttachmentMutatingSet::make(
                         note->runtimeId(), RPCKey{key.instanceId, Ids::unannounced()}, encodedType(noteType_),
                         encoded(makeNote("x")))),
                     call.callback(*RPCPacketCallAttachmentMutatingSet::make(note->runtimeId(), key,
                                                                             encodedType(noteType_), Blob{1, 2})),
                     setNote(call, makeNote("survived")),
                 }));
             }},
            {prototype("storm", {{"item", itemKey}, {"count", TypeUInt32::instance()}}, TypeUInt32::instance()),
             "Many callbacks, then a note.", true,
             [=, this](Call& call) {
                 const uint32_t count = ValueUInt32::cast(call.arguments[1])->value();
                 uint32_t answered = 0;
                 // One callback at a time, each answered before the next is sent. A count of 0
                 // sends none and still writes the note.
                 for (uint32_t i = 0; i < count; ++i) {
                     const std::string outcome = has(call, note->runtimeId());
                     // Only a boolean reply counts. If one of 5 callbacks is answered by an error,
                     // the result is 4 and the title "storm 4".
                     if (outcome == "true" || outcome == "false") ++answered;
                 }
                 // The outcome of this write is dropped; the returned number speaks for the loop
                 // alone.
                 setNote(call, makeNote("storm " + std::to_string(answered)));
                 return ValueUInt32::make(answered);
             }},
            {prototype("everything", {{"item", itemKey}}, text), "Every callback once.", true,
             [=, this](Call& call) {
                 const auto key = rpcKey(keyOf(call));
                 // A second note, differing from the one just written in its title and in having
                 // the tag "d", so that the diff has something to carry.
                 auto diffed = ValueStructure::cast(makeNote("diffed"));
                 diffed->set("tags", strings({"d"}));
                 const auto element = [&](const std::string& line) { return ValueString::make(line); };
                 // The entries run in order and lean on each other. The note is written before
                 // anything changes it, "x" and "y" are put in the map before "y" is taken out and
                 // "x" set to 5, and positions 1 and 2 are inserted before one is updated and the
                 // other removed. The three reads at the end report the final state.
                 std::vector<std::string> outcomes{
                     setNote(call, makeNote("all")),
                     call.callback(*RPCPacketCallAttachmentMutatingDiff::make(
                         note->runtimeId(), key, encodedType(noteType_), encoded(diffed), true)),
                     update(call, "title", ValueString::make("updated")),
                     pathOperation(call, &RPCPacketCallAttachmentMutatingUnionInSet::make, "tags", strings({"a", "b"})),
                     pathOperation(call, &RPCPacketCallAttachmentMutatingSubtractInSet::make, "tags", strings({"d"})),
                     pathOperation(call, &RPCPacketCallAttachmentMutatingUnionInMap::make, "counts",
                                   counts({{"x", 1}, {"y", 2}})),
                     pathOperation(call, &RPCPacketCallAttachmentMutatingSubtractInMap::make, "counts", strings({"y"})),
                     pathOperation(call, &RPCPacketCallAttachmentMutatingUpdateInMap::make, "counts",
                                   counts({{"x", 5}})),
                     call.callback(*RPCPacketCallAttachmentMutatingInsertInXArray::make(
                         note->runtimeId(), key, encodedPath("lines"), UUId(), position(1),
                         encodedType(TypeString::instance()), encoded(element("one")))),
                     call.callback(*RPCPacketCallAttachmentMutatingInsertInXArray::make(
                         note->runtimeId(), key, encodedPath("lines"), UUId(), position(2),
                         encodedType(TypeString::instance()), encoded(element("two")))),
                     call.callback(*RPCPacketCallAttachmentMutatingUpdateInXArray::make(
                         note->runtimeId(), key, encodedPath("lines"), position(1), encodedType(TypeString::instance()),
                         encoded(element("uno")))),
                     call.callback(*RPCPacketCallAttachmentMutatingRemoveInXArray::make(
                         note->runtimeId(), key, encodedPath("lines"), position(2))),
                     has(call, note->runtimeId()),
                     get(call),
                     keys(call),
                 };
                 return ValueString::make(joined(outcomes));
             }},
            {prototype("vanish", {{"item", itemKey}}, int32), "Writes a note, then goes away.", true,
             [=, this](Call& call) -> std::shared_ptr<Value> {
                 // callback() waits for the reply, so the client has dealt with this write before
                 // the connection closes.
                 setNote(call, makeNote("before vanishing"));
                 call.connection.close();
                 // Without this mark, run() would go on to encode the null result and answer on a
                 // closed connection.
                 call.ended = true;
                 return nullptr;
             }},
            {prototype("garble", {{"item", itemKey}}, int32), "Sends a callback that does not decode.", true,
             [](Call& call) -> std::shared_ptr<Value> {
                 // Sent as a return because, unlike callback(), that does not wait for a reply.
                 // The ended mark then leads serve() to close the connection.
                 call.connection.sendReturn(Truncated());
                 call.ended = true;
                 return nullptr;
             }},
            {prototype("reset", {}, int32), "Answers at once.", false, [](Call&) { return ValueInt32::make(0); }},
            {prototype("rename", {{"label", text}}, text), "", true,
             [textOf](Call& call) { return ValueString::make(textOf(call, 0)); }},
        },
    });
}

// Serves one client to its end. A std::exception from the connection or a function finishes this
// client quietly and does not reach the caller.
void Peer::serve(const std::shared_ptr<RPCSocketing>& link) const {
    const auto connection = RPCConnection::make(link, makeRemoteServiceProtocol());
    try {
        while (connection->wait()) {
            uint64_t receivedBytes = 0;
            const auto call = connection->receive(component, receivedBytes);
            // A function may hold a whole exchange of callbacks on this connection before its
            // answer comes back, so the next wait() starts only once that is over.
            const auto answer = this->answer(*connection, *call);
            // Null means the function has ended the exchange itself and nothing more may be sent.
            if (!answer) break;
            connection->sendReturn(*answer);
        }
    } catch (const std::exception&) {
        // The client went away or broke the exchange: this client is done.
    }
    // The client's leaving, a null answer and a caught exception all lead here. After "vanish" the
    // connection has already been closed once.
    connection->close();
}

// Builds the announcement from the same tables that run() searches, so what is announced and what
// can be called stay in step. Both functions named "add" are listed, in table order.
std::shared_ptr<RPCPacket> Peer::serviceAnswer() const {
    std::vector<std::shared_ptr<const ServiceRemoteFunctionPool>> functionPools;
    for (const Pool& pool : functionPools_) {
        ServiceRemoteFunctionPool::Functions functions;
        for (const Function& function : pool.functions)
            functions.push_back(ServiceRemoteFunctionPoolFunction::make(function.prototype, function.documentation));
        functionPools.push_back(
            ServiceRemoteFunctionPool::make(pool.uuid, pool.name, std::move(functions), pool.documentation));
    }
    std::vector<std::shared_ptr<const ServiceRemoteAttachmentFunctionPool>> attachmentPools;
    for (const Pool& pool : attachmentPools_) {
        ServiceRemoteAttachmentFunctionPool::Functions functions;
        for (const Function& function : pool.functions)
            functions.push_back(ServiceRemoteAttachmentFunctionPoolFunction::make(
                function.isMutable, function.prototype, function.documentation));
        attachmentPools.push_back(
            ServiceRemoteAttachmentFunctionPool::make(pool.uuid, pool.name, std::move(functions), pool.documentation));
    }
    // The definitions go along because the prototypes of the attachment functions use the note's
    // key type, which is made from them.
    return RPCPacketReturnService::make(definitions_, std::move(functionPools), std::move(attachmentPools));
}

// Chooses by the packet's class, as as<>() gives null for any other. The service call is answered
// with a void packet instead of the announcement when the handshake is Void.
std::shared_ptr<RPCPacket> Peer::answer(RPCConnection& connection, const RPCPacket& call) const {
    if (call.as<RPCPacketCallService>())
        return handshake_ == Handshake::Void ? RPCPacketReturnVoid::make() : serviceAnswer();
    if (const auto* function = call.as<RPCPacketCallFunction>())
        return run(connection, functionPools_, function->poolId(), function->functionName(), function->arguments());
    if (const auto* function = call.as<RPCPacketCallAttachmentFunction>())
        return run(connection, attachmentPools_, function->poolId(), function->functionName(), function->arguments());
    // Returned rather than thrown, so the client gets an error and the connection stays open.
    return RPCPacketThrowError::make(Error(component, "PeerErrors", 1, "unexpected packet " + call.name()));
}

// Finds the pool by id, then the first function of the name, whatever its parameters. Calling
// "add" in the first "math" pool with one string therefore does not reach the second "add": it
// fails with "expected 2 arguments, got 1". Errors become an answer; a null result means that the
// function ended the exchange.
std::shared_ptr<RPCPacket> Peer::run(RPCConnection& connection, const std::vector<Pool>& pools, const UUId& poolId,
                                     const std::string& functionName, const Blob& arguments) const {
    try {
        for (const Pool& pool : pools) {
            if (pool.uuid != poolId) continue;
            for (const Function& function : pool.functions) {
                if (function.prototype->name() != functionName) continue;
                // A new Call for each invocation, so arguments and the ended mark never carry over
                // from an earlier one.
                Call call{*this, connection, {}};
                // The arguments arrive as one encoded vector of any values. Each is unwrapped
                // below, since the lambdas cast to the concrete type.
                const auto vector = ValueVector::cast(
                    ValueReader::decode(arguments, codec(), TypeVector::vectorOfAny(), definitions_, false));
                for (uint64_t i = 0; i < vector->size(); ++i)
                    call.arguments.push_back(ValueAny::cast(vector->at(i))->unwrap());
                // The client sends what the prototype takes, no more and no less.
                if (call.arguments.size() != function.prototype->parameters().size())
                    throw Error(component, "PeerErrors", 2,
                                "expected " + std::to_string(function.prototype->parameters().size()) +
                                    " arguments, got " + std::to_string(call.arguments.size()));
                const auto result = function.run(call);
                // Tested before the result is used, because the functions that end the exchange
                // return null.
                if (call.ended) return nullptr;
                // Encoded as it is, without comparing it to the announced return type, which is
                // how "liar" delivers a string for an int32.
                return RPCPacketReturnValue::make(encoded(result));
            }
        }
        // Reached both when no pool has the id and when the pool lacks the function, so the two
        // cases give the same error.
        throw Error(component, "PeerErrors", 3, "no function " + functionName);
    } catch (const Error& error) {
        // Covers decoding, the argument count and the function itself. Exceptions of other types
        // pass on to serve() and end the client.
        return RPCPacketThrowError::make(error);
    }
}

}  // namespace ServicePeer
