// Fuzz target: the callbacks a remote service sends during an attachment-function call, served
// by the client on a mutable commit state. The service is scripted: its handshake announces a
// small model (items with a note { title: string, tags: set<string>, counts: map<string, int32>,
// lines: xarray<string> }) and one attachment pool with a mutable and a reading function; then
// come the callbacks the input describes, then the final answer. An input is:
//
//   byte 0     bit 0: call the mutable function (else the reading one)
//   per step   a byte: the callback (one of the fourteen, by the byte modulo 14); a byte: with
//              bit 7 set, the payload is the next (byte & 127) input bytes as they are, else each
//              field is chosen by a further byte among well-formed, mismatched and raw forms
//
// Only an Oktra::Error may come out of the call, and then the client has closed its link; a
// call that ends answers the final value. A reading function leaves the state without one
// mutation, and whatever the state recorded still replays: its note reads without failing.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Path.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_ServiceRemoteRPCSideClient.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"

namespace {

using namespace Oktra;

const std::shared_ptr<StreamCodecInstancing>& codec() {
    return StreamTokenBinaryCodec::instance();
}

// The scripted service's bytes to receives; sends are dropped.
class ScriptSocket final : public RPCSocketing {
public:
    explicit ScriptSocket(Blob incoming) : incoming_(std::move(incoming)) {}
    uint64_t send(const uint8_t*, uint64_t size) override { return size; }
    uint64_t recv(uint8_t* bytes, uint64_t size) override {
        const uint64_t count = std::min<uint64_t>(size, incoming_.size() - offset_);
        std::copy_n(incoming_.begin() + static_cast<ptrdiff_t>(offset_), count, bytes);
        offset_ += count;
        return count;
    }
    bool isClosed() const override { return closed_; }
    void close() override { closed_ = true; }
    std::string label() const override { return "fuzz"; }

private:
    Blob incoming_;
    size_t offset_ = 0;
    bool closed_ = false;
};

struct Model {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    NameSpace space{UUId("a3d1c6e2-5b47-4f0e-8c19-2e7d4b6a9f01"), "Fuzz"};
    std::shared_ptr<const TypeConcept> item = definitions->createConcept(space, "Item", nullptr, "");
    std::shared_ptr<const TypeSet> tagsType = TypeSet::make(TypeString::instance());
    std::shared_ptr<const TypeMap> countsType = TypeMap::make(TypeString::instance(), TypeInt32::instance());
    std::shared_ptr<const TypeStructure> noteType = makeNoteType();
    std::shared_ptr<const Attachment> note = definitions->createAttachment(space, "note", item, noteType, "");
    UUId poolId{"5b0f8a3c-1d2e-4c5b-9a8f-000000000004"};
    UUId instance{"6a1c2e3f-4b5d-4e6f-8a7b-9c0d1e2f3a4b"};
    UUId stranger{"5b0f8a3c-1d2e-4c5b-9a8f-0000000000ff"};
    std::shared_ptr<CommitDatabase> database = makeDatabase();
    Blob handshake;

    Model() {
        const auto prototype = [](const char* name) {
            return FunctionPrototype::make(name, {}, TypeInt32::instance());
        };
        const auto pool = ServiceRemoteAttachmentFunctionPool::make(
            poolId, "notes",
            {ServiceRemoteAttachmentFunctionPoolFunction::make(true, prototype("write"), ""),
             ServiceRemoteAttachmentFunctionPoolFunction::make(false, prototype("read"), "")},
            "");
        handshake = encodeRPCMessage(*RPCPacketReturnService::make(definitions, {}, {pool}));
    }

    std::shared_ptr<const TypeStructure> makeNoteType() {
        auto descriptor = TypeStructureDescriptor::make("Note", "");
        descriptor->addField("title", TypeString::instance(), "");
        descriptor->addField("tags", tagsType, "");
        descriptor->addField("counts", countsType, "");
        descriptor->addField("lines", TypeXArray::make(TypeString::instance()), "");
        return definitions->createStructure(space, *descriptor);
    }
    std::shared_ptr<CommitDatabase> makeDatabase() {
        auto made = CommitDatabase::createInMemory();
        made->extendDefinitions(definitions);
        return made;
    }

    // Forms a field may take, well-formed or not: (type, value) pairs, and paths.
    std::vector<std::pair<Blob, Blob>> operands() const {
        auto document = ValueStructure::cast(note->createDocument());
        document->set("title", ValueString::make("t"));
        auto tags = ValueSet::make(tagsType);
        tags->add(ValueString::make("a"));
        auto counts = ValueMap::make(countsType);
        counts->set(ValueString::make("x"), ValueInt32::make(1));
        const auto encoded = [](const std::shared_ptr<Value>& value) {
            return std::make_pair(TypeWriter::encode(value->type(), codec()), ValueWriter::encode(value, codec()));
        };
        return {encoded(document), encoded(ValueString::make("x")), encoded(ValueInt32::make(5)), encoded(tags),
                encoded(counts)};
    }
    std::vector<Blob> paths() const {
        std::vector<Blob> all;
        for (const char* field : {"title", "tags", "counts", "lines", "nope"})
            all.push_back(Path::fromField(field)->encode(codec()));
        all.push_back(Path::make()->encode(codec()));
        return all;
    }
};

const Model& model() {
    static const Model made;
    return made;
}

class Input {
public:
    Input(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool done() const { return offset_ >= size_; }
    uint8_t byte() { return done() ? 0 : bytes_[offset_++]; }
    Blob take(size_t count) {
        count = std::min(count, size_ - offset_);
        Blob taken(bytes_ + offset_, bytes_ + offset_ + count);
        offset_ += count;
        return taken;
    }
    template <class T>
    const T& pick(const std::vector<T>& choices) {
        return choices[byte() % choices.size()];
    }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t offset_ = 0;
};

// The fields of one callback, chosen by the input.
struct Fields {
    UUId attachment;
    RPCKey key;
    Blob path;
    Blob type;
    Blob value;
    UUId before;
    UUId position;
    bool recursive = false;

    Fields(Input& input, const Model& m, const std::vector<std::pair<Blob, Blob>>& operands,
           const std::vector<Blob>& paths) {
        attachment = input.pick(std::vector<UUId>{m.note->runtimeId(), m.stranger, UUId()});
        key.instanceId = input.pick(std::vector<UUId>{m.instance, UUId()});
        key.conceptRuntimeId = input.pick(std::vector<UUId>{m.item->runtimeId(), m.stranger, UUId()});
        const uint8_t pathChoice = input.byte();
        path = pathChoice < 200 ? paths[pathChoice % paths.size()] : input.take(pathChoice - 200);
        const uint8_t operandChoice = input.byte();
        const auto& operand = operands[operandChoice % operands.size()];
        type = operand.first;
        // The value of another operand, or raw bytes, under this operand's type.
        value = operandChoice < 128   ? operand.second
                : operandChoice < 192 ? operands[(operandChoice / 8) % operands.size()].second
                                      : input.take(operandChoice - 192);
        before = input.pick(std::vector<UUId>{UUId(), m.instance, m.stranger});
        position = input.pick(std::vector<UUId>{m.instance, m.stranger, UUId()});
        recursive = (input.byte() & 1) != 0;
    }
};

std::shared_ptr<RPCPacket> callback(uint8_t which, const Fields& f) {
    switch (which % 14) {
        case 0:
            return RPCPacketCallAttachmentGettingKeys::make(f.attachment);
        case 1:
            return RPCPacketCallAttachmentGettingHas::make(f.attachment, f.key);
        case 2:
            return RPCPacketCallAttachmentGettingGet::make(f.attachment, f.key);
        case 3:
            return RPCPacketCallAttachmentMutatingSet::make(f.attachment, f.key, f.type, f.value);
        case 4:
            return RPCPacketCallAttachmentMutatingDiff::make(f.attachment, f.key, f.type, f.value, f.recursive);
        case 5:
            return RPCPacketAttachmentMutatingUpdate::make(f.attachment, f.key, f.path, f.type, f.value);
        case 6:
            return RPCPacketCallAttachmentMutatingUnionInSet::make(f.attachment, f.key, f.path, f.type, f.value);
        case 7:
            return RPCPacketCallAttachmentMutatingSubtractInSet::make(f.attachment, f.key, f.path, f.type, f.value);
        case 8:
            return RPCPacketCallAttachmentMutatingUnionInMap::make(f.attachment, f.key, f.path, f.type, f.value);
        case 9:
            return RPCPacketCallAttachmentMutatingSubtractInMap::make(f.attachment, f.key, f.path, f.type, f.value);
        case 10:
            return RPCPacketCallAttachmentMutatingUpdateInMap::make(f.attachment, f.key, f.path, f.type, f.value);
        case 11:
            return RPCPacketCallAttachmentMutatingInsertInXArray::make(f.attachment, f.key, f.path, f.before,
                                                                       f.position, f.type, f.value);
        case 12:
            return RPCPacketCallAttachmentMutatingUpdateInXArray::make(f.attachment, f.key, f.path, f.position, f.type,
                                                                       f.value);
        default:
            return RPCPacketCallAttachmentMutatingRemoveInXArray::make(f.attachment, f.key, f.path, f.position);
    }
}

void frame(Blob& stream, const Blob& body) {
    for (int shift = 56; shift >= 0; shift -= 8) stream.push_back(static_cast<uint8_t>(body.size() >> shift));
    stream.insert(stream.end(), body.begin(), body.end());
}

// A message body of the packet's ID and a payload taken as it comes (the form of
// encodeRPCMessage: the ID, then the payload as one Blob).
Blob rawBody(const RPCPacket& kindOf, const Blob& payload) {
    const auto encoder = codec()->createEncoder();
    encoder->writeUUId(kindOf.packetId());
    encoder->writeBlob(payload);
    return encoder->endEncoding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const Model& m = model();
    static const auto operands = m.operands();
    static const auto paths = m.paths();
    Input input(bytes, size);
    const bool mutating = (input.byte() & 1) != 0;

    Blob stream;
    frame(stream, m.handshake);
    for (int step = 0; step < 64 && !input.done(); ++step) {
        const uint8_t which = input.byte();
        const uint8_t form = input.byte();
        if (form & 0x80) {
            const auto kindOf = callback(which, Fields(input, m, operands, paths));
            frame(stream, rawBody(*kindOf, input.take(form & 0x7f)));
        } else {
            frame(stream, encodeRPCMessage(*callback(which, Fields(input, m, operands, paths))));
        }
    }
    frame(stream, encodeRPCMessage(*RPCPacketReturnValue::make(ValueWriter::encode(ValueInt32::make(7), codec()))));

    const auto socket = std::make_shared<ScriptSocket>(std::move(stream));
    const auto client = ServiceRemoteRPCSideClient::make(socket, codec());
    const auto state = CommitMutableState::make(m.database->initialState());
    try {
        client->callService(Definitions::make());
        const auto result = client->call(state, m.poolId, mutating ? "write" : "read", {});
        if (ValueInt32::cast(result)->value() != 7) std::abort();
    } catch (const Error&) {
        if (!socket->isClosed()) std::abort();
    }
    if (!mutating && !state->program()->allOpcodes().empty()) std::abort();
    try {
        (void)state->get(m.note, m.note->createKey(m.instance));
    } catch (const Error&) {
        std::abort();
    }
    return 0;
}
