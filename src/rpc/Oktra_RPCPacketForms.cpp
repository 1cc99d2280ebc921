/*
 * Turns the fields of an RPC packet into calls on a payload stream and back, each form's `read`
 * making its calls in the order its `write` made them. Simple forms forward to one stream
 * operation; larger ones are built from the set, vector, optional and pool helpers in the
 * anonymous namespace, which take the per-element work as a member pointer or a lambda. Counts of
 * elements go through `readCount` before anything is reserved or looped over. The forms of one
 * packet share an `RPCFieldReading`: reading definitions stores them there, and function
 * prototypes read later resolve their types against them, so definitions must come first.
 */
#include "Oktra_RPCPacketForms.h"

#include <utility>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_Commit.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DefinitionsReader.h"
#include "Oktra_DefinitionsWriter.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "Oktra_ServiceRemoteFunctionPool.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeWriter.h"

namespace Oktra {

namespace {

// Decoding happens under the protocol's decode: its refusals name that place.
const std::string decodeLocation = "Oktra::RPCProtocol::decode";

// The fewest bytes an element can take in any codec (its "StreamBinary" form, which has no
// token): a count of elements beyond remaining / minimum cannot be honest.
constexpr uint64_t idBytes = 16;
// Minimum for one BlobId or CommitId in a set.
constexpr uint64_t digestBytes = 20;
// Minimum for anything that starts with a UInt64 length or count: an empty string or an empty set
// takes just these bytes.
constexpr uint64_t lengthBytes = 8;
// Minimum for a record behind a Bool: an absent one is the flag alone.
constexpr uint64_t flagBytes = 1;
// A type form is one type code at least.
constexpr uint64_t typeBytes = 1;

// Every element count read here passes through this check, and callers may size memory from the
// result. With 100 bytes left and a minimum of 20, a count of 5 can be true and 6 cannot. The
// minimum must never exceed what an element can really take, or valid messages would be refused; a
// lower one only loosens the bound.
uint64_t readCount(RPCFieldReading& fields, uint64_t minimumElementBytes) {
    const uint64_t count = fields.reading->readUInt64();
    StreamBounds::checkCount(*fields.reading, count, minimumElementBytes, Components::RPCProtocol, decodeLocation);
    return count;
}

// Writing a form that has no way to say "absent", of a record that is null.
[[noreturn]] void refuseNull() {
    throw ContainerErrors::unexpectedNullValue(Components::RPCConnection, "Oktra::RPCPacket::encode");
}

// Never returns, so code after a call to it can use the record as present. The error carries the
// name of the packet being read, taken from `fields.packet`.
[[noreturn]] void refuseMissing(const RPCFieldReading& fields, const std::string& record) {
    throw RPCErrors::makeMissingRecordError(Components::RPCProtocol, rpcPacketInfo(fields.packet).name, record,
                                            decodeLocation);
}

// Sets of ids arrive in ascending order from a conforming sender, so each insertion goes at the end.
template <class Id, Id (StreamReading::*read)()>
std::set<Id> readSet(RPCFieldReading& fields, uint64_t elementBytes) {
    // The result can hold fewer than `count` elements, since a repeated id is dropped.
    std::set<Id> set;
    const uint64_t count = readCount(fields, elementBytes);
    // `set.end()` is only a hint: ids that arrive out of order still land in their sorted place,
    // at the cost of a normal lookup. The member pointer is applied to the stream itself,
    // `*fields.reading`, and names the one read operation that yields an `Id`.
    for (uint64_t i = 0; i < count; ++i) set.insert(set.end(), (*fields.reading.*read)());
    return set;
}

// Iterating a `std::set` gives ascending order, which is what the end hint in `readSet` relies on
// to stay cheap.
template <class Id, void (StreamWriting::*write)(const Id&)>
void writeSet(StreamWriting& writing, const std::set<Id>& set) {
    writing.writeUInt64(set.size());
    for (const Id& id : set) (writing.*write)(id);
}

// Count-prefixed vectors: `readElement` reads one element.
template <class Element, class ReadElement>
std::vector<Element> readVector(RPCFieldReading& fields, uint64_t elementBytes, ReadElement readElement) {
    // The check has to come before `reserve`: without it, eight bytes holding a huge count would
    // ask for that much memory at once. After it, the reservation covers at most one element per
    // `elementBytes` bytes left in the stream.
    const uint64_t count = readCount(fields, elementBytes);
    std::vector<Element> elements;
    elements.reserve(count);
    for (uint64_t i = 0; i < count; ++i) elements.push_back(readElement());
    return elements;
}

// `writeElement` writes a whole element, including any present flag, as nothing is added between
// elements here.
template <class Element, class WriteElement>
void writeVector(StreamWriting& writing, const std::vector<Element>& elements, WriteElement writeElement) {
    writing.writeUInt64(elements.size());
    for (const Element& element : elements) writeElement(element);
}

// When the flag is false `readValue` is not called, because the next bytes already belong to the
// following field.
template <class T, class ReadValue>
std::optional<T> readOptional(RPCFieldReading& fields, ReadValue readValue) {
    if (!fields.reading->readBool()) return std::nullopt;
    return readValue();
}

// Mirrors `readOptional`. The flag reflects whether there is a value, not whether it is empty: an
// empty string that is present still goes out as true and a zero length.
template <class T, class WriteValue>
void writeOptional(StreamWriting& writing, const std::optional<T>& value, WriteValue writeValue) {
    writing.writeBool(value.has_value());
    if (value) writeValue(*value);
}

// Two flags are involved: the outer one for the commit data and the one that opens the header
// form. Outer false gives null, which the caller must expect; outer true followed by a false
// header flag is refused, so a non-null result always was made with a header.
std::shared_ptr<const CommitData> readCommitData(RPCFieldReading& fields) {
    if (!fields.reading->readBool()) return nullptr;
    auto header = RPCFormCommitHeader::read(fields);
    if (!header) refuseMissing(fields, "commit header");
    Blob data = fields.reading->readBlob();
    return CommitData::make(std::move(header), std::move(data));
}

// Same bytes as `readCommitData`, but null becomes a refusal, for fields and vector entries that
// must be present.
std::shared_ptr<const CommitData> readCommitDataRequired(RPCFieldReading& fields) {
    auto commitData = readCommitData(fields);
    if (!commitData) refuseMissing(fields, "commit data");
    return commitData;
}

// A null value is a lone false. A value with a null header would be written as true, false and the
// blob, which `readCommitData` refuses, so the header has to be set before sending.
void writeCommitData(const std::shared_ptr<StreamWriting>& writing, const std::shared_ptr<const CommitData>& value) {
    writing->writeBool(value != nullptr);
    if (!value) return;
    RPCFormCommitHeader::write(writing, value->header());
    writeRPCBlob(*writing, value->data());
}

// Besides returning the definitions, keeps them in `fields` for `readPrototype`. Both definitions
// forms go through here; reading around it would leave later prototypes to resolve against older
// definitions or none. A second set of definitions in the same packet replaces the first.
std::shared_ptr<const Definitions> readDefinitionsBody(RPCFieldReading& fields) {
    std::shared_ptr<const Definitions> definitions = DefinitionsReader::read(fields.reading);
    fields.definitions = definitions;
    return definitions;
}

// Types are resolved against whatever `fields.definitions` holds at this moment, hence the need
// for the definitions to precede any prototype in the packet.
std::shared_ptr<const FunctionPrototype> readPrototype(RPCFieldReading& fields) {
    std::string name = fields.reading->readString();
    // A parameter takes at least 9 bytes: 8 for the length of an empty name and 1 for its type.
    const uint64_t count = readCount(fields, lengthBytes + typeBytes);
    std::vector<FunctionPrototype::Parameter> parameters;
    parameters.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        // The name precedes the type on the wire, so it is read in a statement of its own.
        std::string parameterName = fields.reading->readString();
        parameters.push_back({std::move(parameterName), TypeReader::read(fields.reading, fields.definitions)});
    }
    auto returnType = TypeReader::read(fields.reading, fields.definitions);
    return FunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
}

// A prototype has no present flag, so null throws. By then the caller has already written the
// fields before it, and the payload is left incomplete.
void writePrototype(const std::shared_ptr<StreamWriting>& writing,
                    const std::shared_ptr<const FunctionPrototype>& prototype) {
    if (!prototype) refuseNull();
    writing->writeString(prototype->name());
    writing->writeUInt64(prototype->parameters().size());
    for (const FunctionPrototype::Parameter& parameter : prototype->parameters()) {
        writing->writeString(parameter.name);
        TypeWriter::write(parameter.type, writing);
    }
    TypeWriter::write(prototype->returnType(), writing);
}

// The two pool forms differ only in the Bool isMutable before a function's documentation.
constexpr uint64_t poolBytes = idBytes + 3 * lengthBytes;
// Documentation length, prototype name length, parameter count and return type: 16 + 8 + 1 = 25
// bytes for a function with empty texts and no parameters. The Bool of an attachment function is
// left out so that one bound holds for both pool forms; for those functions it is merely one byte
// looser.
constexpr uint64_t functionBytes = 2 * lengthBytes + lengthBytes + typeBytes;

// Reads the fields shared by both pool types and leaves each function to `readFunction`.
// Documentation comes before the functions on the wire but after them in `Pool::make`, so every
// part goes into a local first to keep the stream order apart from the argument order.
template <class Pool, class ReadFunction>
std::shared_ptr<const Pool> readPool(RPCFieldReading& fields, ReadFunction readFunction) {
    const UUId uuid = fields.reading->readUUId();
    std::string name = fields.reading->readString();
    std::string documentation = fields.reading->readString();
    auto functions = readVector<typename Pool::Functions::value_type>(fields, functionBytes, readFunction);
    return Pool::make(uuid, std::move(name), std::move(functions), std::move(documentation));
}

// Writes in the order `readPool` expects. Neither a pool nor a function in it has a present flag,
// so a null in either place throws instead of being sent.
template <class Pool, class WriteFunction>
void writePool(const std::shared_ptr<StreamWriting>& writing, const std::shared_ptr<const Pool>& pool,
               WriteFunction writeFunction) {
    if (!pool) refuseNull();
    writing->writeUUId(pool->uuid());
    writing->writeString(pool->name());
    writing->writeString(pool->documentation());
    writeVector(*writing, pool->functions(), [&](const auto& function) {
        if (!function) refuseNull();
        writeFunction(*function);
    });
}

}  // namespace

void RPCFormBool::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBool(value);
}
RPCFormBool::Value RPCFormBool::read(RPCFieldReading& fields) {
    return fields.reading->readBool();
}

void RPCFormUInt64::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeUInt64(value);
}
RPCFormUInt64::Value RPCFormUInt64::read(RPCFieldReading& fields) {
    return fields.reading->readUInt64();
}

void RPCFormInt64::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeInt64(value);
}
RPCFormInt64::Value RPCFormInt64::read(RPCFieldReading& fields) {
    return fields.reading->readInt64();
}

void RPCFormUUId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeUUId(value);
}
RPCFormUUId::Value RPCFormUUId::read(RPCFieldReading& fields) {
    return fields.reading->readUUId();
}

void RPCFormBlobId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBlobId(value);
}
RPCFormBlobId::Value RPCFormBlobId::read(RPCFieldReading& fields) {
    return fields.reading->readBlobId();
}

void RPCFormCommitId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeCommitId(value);
}
RPCFormCommitId::Value RPCFormCommitId::read(RPCFieldReading& fields) {
    return fields.reading->readCommitId();
}

void RPCFormString::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeString(value);
}
RPCFormString::Value RPCFormString::read(RPCFieldReading& fields) {
    return fields.reading->readString();
}

// Blobs that carry data go out through `writeRPCBlob`, here as in the commit, blob data and
// optional forms, and come back through a plain `readBlob`; the two must keep agreeing on the
// bytes.
void RPCFormBlob::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeRPCBlob(*writing, value);
}
RPCFormBlob::Value RPCFormBlob::read(RPCFieldReading& fields) {
    return fields.reading->readBlob();
}

void RPCFormMode::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // The cast keeps the low 8 bits, so only 0 to 255 survive the trip unchanged: 257 arrives as
    // 1, and -1 arrives as 255.
    writing->writeUInt8(static_cast<uint8_t>(value));
}
RPCFormMode::Value RPCFormMode::read(RPCFieldReading& fields) {
    return fields.reading->readUInt8();
}

void RPCFormZeroBlobSize::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // Allocates a blob of `value` bytes, so the memory and the traffic grow with the number being
    // sent.
    writing->writeBlob(Blob(value));
}
RPCFormZeroBlobSize::Value RPCFormZeroBlobSize::read(RPCFieldReading& fields) {
    // The whole blob is read and only its size is kept; the content is not looked at. A size of 5
    // is sent as a blob of 5 bytes and comes back as 5.
    return fields.reading->readBlob().size();
}

void RPCFormBlobLayout::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeUInt8(static_cast<uint8_t>(value.dataType()));
    writing->writeUInt8(value.components());
}
RPCFormBlobLayout::Value RPCFormBlobLayout::read(RPCFieldReading& fields) {
    // C++ leaves the order in which function arguments are evaluated open, so two reads in one
    // argument list could swap the data type and the components. The first read gets its own
    // statement and only the last stays in the call. The other composite reads follow the same
    // pattern.
    const uint8_t dataType = fields.reading->readUInt8();
    return BlobLayout(dataType, fields.reading->readUInt8());
}

void RPCFormKey::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeUUId(value.instanceId);
    writing->writeUUId(value.conceptRuntimeId);
}
RPCFormKey::Value RPCFormKey::read(RPCFieldReading& fields) {
    // Read ahead of the concept's id to match `write`; both are UUIds, so a swap would go
    // unnoticed by the stream and give a wrong key.
    const UUId instanceId = fields.reading->readUUId();
    return RPCKey{instanceId, fields.reading->readUUId()};
}

void RPCFormSetOfBlobId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeSet<BlobId, &StreamWriting::writeBlobId>(*writing, value);
}
RPCFormSetOfBlobId::Value RPCFormSetOfBlobId::read(RPCFieldReading& fields) {
    return readSet<BlobId, &StreamReading::readBlobId>(fields, digestBytes);
}

void RPCFormSetOfCommitId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeSet<CommitId, &StreamWriting::writeCommitId>(*writing, value);
}
RPCFormSetOfCommitId::Value RPCFormSetOfCommitId::read(RPCFieldReading& fields) {
    return readSet<CommitId, &StreamReading::readCommitId>(fields, digestBytes);
}

void RPCFormSetOfUUId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeSet<UUId, &StreamWriting::writeUUId>(*writing, value);
}
RPCFormSetOfUUId::Value RPCFormSetOfUUId::read(RPCFieldReading& fields) {
    return readSet<UUId, &StreamReading::readUUId>(fields, idBytes);
}

void RPCFormVectorOfString::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeVector(*writing, value, [&](const std::string& text) { writing->writeString(text); });
}
RPCFormVectorOfString::Value RPCFormVectorOfString::read(RPCFieldReading& fields) {
    // Even an empty string takes 8 bytes for its length, so with 40 bytes left a count above 5 is
    // refused.
    return readVector<std::string>(fields, lengthBytes, [&] { return fields.reading->readString(); });
}

void RPCFormVectorOfKey::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeVector(*writing, value, [&](const RPCKey& key) { RPCFormKey::write(writing, key); });
}
RPCFormVectorOfKey::Value RPCFormVectorOfKey::read(RPCFieldReading& fields) {
    // Two UUIds per key, 32 bytes at least.
    return readVector<RPCKey>(fields, 2 * idBytes, [&] { return RPCFormKey::read(fields); });
}

void RPCFormVectorOfBlobInfo::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // A null entry is allowed here and becomes a single false byte, so entries keep their
    // positions in the vector.
    writeVector(*writing, value, [&](const auto& info) { RPCFormBlobInfo::write(writing, info); });
}
RPCFormVectorOfBlobInfo::Value RPCFormVectorOfBlobInfo::read(RPCFieldReading& fields) {
    // The bound is only one byte per entry because absent entries are legal. The result may
    // therefore contain nulls, which the caller has to check.
    return readVector<std::shared_ptr<const BlobInfo>>(fields, flagBytes,
                                                       [&] { return RPCFormBlobInfo::read(fields); });
}

void RPCFormVectorOfBlobData::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // A null entry is written as false without an error, but `read` refuses it: the refusal
    // happens at the receiver, so the vector should hold no nulls when it is sent.
    writeVector(*writing, value, [&](const std::shared_ptr<const BlobData>& data) {
        writing->writeBool(data != nullptr);
        if (!data) return;
        writing->writeBlobId(data->blobId());
        RPCFormBlobLayout::write(writing, data->blobLayout());
        writeRPCBlob(*writing, data->blob());
    });
}
RPCFormVectorOfBlobData::Value RPCFormVectorOfBlobData::read(RPCFieldReading& fields) {
    return readVector<std::shared_ptr<const BlobData>>(fields, flagBytes, [&] {
        // Unlike blob infos, an absent entry ends the whole read with an error, so no null reaches
        // the result.
        if (!fields.reading->readBool()) refuseMissing(fields, "blob data");
        const BlobId blobId = fields.reading->readBlobId();
        const BlobLayout layout = RPCFormBlobLayout::read(fields);
        return BlobData::make(blobId, layout, fields.reading->readBlob());
    });
}

void RPCFormVectorOfCommitData::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeVector(*writing, value,
                [&](const std::shared_ptr<const CommitData>& data) { writeCommitData(writing, data); });
}
RPCFormVectorOfCommitData::Value RPCFormVectorOfCommitData::read(RPCFieldReading& fields) {
    // The bound stays at one byte because the flag is read before absence can be refused;
    // `readCommitDataRequired` then rejects a missing entry or a missing header.
    return readVector<std::shared_ptr<const CommitData>>(fields, flagBytes,
                                                         [&] { return readCommitDataRequired(fields); });
}

void RPCFormOptionalBlob::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // An empty blob that is present differs from no blob: the first is true and an empty blob, the
    // second just false.
    writeOptional(*writing, value, [&](const Blob& blob) { writeRPCBlob(*writing, blob); });
}
RPCFormOptionalBlob::Value RPCFormOptionalBlob::read(RPCFieldReading& fields) {
    return readOptional<Blob>(fields, [&] { return fields.reading->readBlob(); });
}

void RPCFormOptionalCommitId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeOptional(*writing, value, [&](const CommitId& id) { writing->writeCommitId(id); });
}
RPCFormOptionalCommitId::Value RPCFormOptionalCommitId::read(RPCFieldReading& fields) {
    return readOptional<CommitId>(fields, [&] { return fields.reading->readCommitId(); });
}

void RPCFormOptionalInt64::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // Zero is an ordinary value here and is sent as true followed by the number; only an unset
    // optional is sent as false.
    writeOptional(*writing, value, [&](int64_t number) { writing->writeInt64(number); });
}
RPCFormOptionalInt64::Value RPCFormOptionalInt64::read(RPCFieldReading& fields) {
    return readOptional<int64_t>(fields, [&] { return fields.reading->readInt64(); });
}

void RPCFormOptionalString::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeOptional(*writing, value, [&](const std::string& text) { writing->writeString(text); });
}
RPCFormOptionalString::Value RPCFormOptionalString::read(RPCFieldReading& fields) {
    return readOptional<std::string>(fields, [&] { return fields.reading->readString(); });
}

void RPCFormOptionalUUId::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeOptional(*writing, value, [&](const UUId& id) { writing->writeUUId(id); });
}
RPCFormOptionalUUId::Value RPCFormOptionalUUId::read(RPCFieldReading& fields) {
    return readOptional<UUId>(fields, [&] { return fields.reading->readUUId(); });
}

// The order of these calls is the wire format. Adding or moving a field means changing `read` in
// the same way, or the values after it are taken from the wrong bytes.
void RPCFormBlobInfo::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBool(value != nullptr);
    if (!value) return;
    writing->writeBlobId(value->blobId());
    RPCFormBlobLayout::write(writing, value->blobLayout());
    writing->writeUInt64(value->size());
    writing->writeBool(value->chunked());
    writing->writeInt64(value->rowId());
}
RPCFormBlobInfo::Value RPCFormBlobInfo::read(RPCFieldReading& fields) {
    // Absence is a valid answer and is returned as null.
    if (!fields.reading->readBool()) return nullptr;
    const BlobId blobId = fields.reading->readBlobId();
    const BlobLayout layout = RPCFormBlobLayout::read(fields);
    const uint64_t size = fields.reading->readUInt64();
    const bool chunked = fields.reading->readBool();
    return BlobInfo::make(blobId, layout, size, chunked, fields.reading->readInt64());
}

void RPCFormBlobStatistics::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBool(value != nullptr);
    if (!value) return;
    writing->writeUInt64(value->count());
    writing->writeUInt64(value->totalSize());
    writing->writeUInt64(value->minSize());
    writing->writeUInt64(value->maxSize());
}
RPCFormBlobStatistics::Value RPCFormBlobStatistics::read(RPCFieldReading& fields) {
    if (!fields.reading->readBool()) return nullptr;
    // Four numbers of the same type follow one another, so a changed order would not fail but
    // quietly mix up the statistics. The first three go into locals to fix their order before the
    // last is read in the call.
    const uint64_t count = fields.reading->readUInt64();
    const uint64_t totalSize = fields.reading->readUInt64();
    const uint64_t minSize = fields.reading->readUInt64();
    return BlobStatistics::make(count, totalSize, minSize, fields.reading->readUInt64());
}

// The flag written here also serves as the inner flag of commit data, where a false is refused by
// `readCommitData`.
void RPCFormCommitHeader::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBool(value != nullptr);
    if (!value) return;
    writing->writeCommitId(value->commitId());
    writing->writeCommitId(value->parentId());
    writing->writeDouble(value->timestamp());
    writing->writeString(value->label());
    writing->writeInt32(value->type());
    writing->writeCommitId(value->targetId());
}
RPCFormCommitHeader::Value RPCFormCommitHeader::read(RPCFieldReading& fields) {
    if (!fields.reading->readBool()) return nullptr;
    // Three CommitIds are in this form: the commit and its parent come first and the target comes
    // last, after the type. As they share one type, only the order tells them apart.
    const CommitId commitId = fields.reading->readCommitId();
    const CommitId parentId = fields.reading->readCommitId();
    const double timestamp = fields.reading->readDouble();
    std::string label = fields.reading->readString();
    const int32_t type = fields.reading->readInt32();
    return CommitHeader::make(commitId, parentId, timestamp, std::move(label), type, fields.reading->readCommitId());
}

// `RPCFormCommitDataRequired` writes the same bytes; the two forms differ only in how `read`
// treats an absent record.
void RPCFormCommitData::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeCommitData(writing, value);
}
RPCFormCommitData::Value RPCFormCommitData::read(RPCFieldReading& fields) {
    return readCommitData(fields);
}

// Null is not refused on this side: it goes out as false, and the receiver's `read` then throws.
void RPCFormCommitDataRequired::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeCommitData(writing, value);
}
RPCFormCommitDataRequired::Value RPCFormCommitDataRequired::read(RPCFieldReading& fields) {
    return readCommitDataRequired(fields);
}

// Null is written as a lone false, which `read` refuses, so a sender must have a value.
void RPCFormCommitSyncData::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBool(value != nullptr);
    if (!value) return;
    writing->writeString(value->codecName());
    writing->writeString(value->definitionsHexDigest());
    RPCFormVectorOfCommitData::write(writing, value->commitDatas());
}
RPCFormCommitSyncData::Value RPCFormCommitSyncData::read(RPCFieldReading& fields) {
    if (!fields.reading->readBool()) refuseMissing(fields, "commit sync data");
    std::string codecName = fields.reading->readString();
    std::string definitionsHexDigest = fields.reading->readString();
    // The vector is the only thing still read from the stream in this call, so the open evaluation
    // order of the arguments cannot disturb it. Its entries must all be present, each with a
    // header.
    return CommitSyncData::make(std::move(codecName), std::move(definitionsHexDigest),
                                RPCFormVectorOfCommitData::read(fields));
}

void RPCFormDefinitions::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeBool(value != nullptr);
    if (value) DefinitionsWriter::write(value, writing);
}
RPCFormDefinitions::Value RPCFormDefinitions::read(RPCFieldReading& fields) {
    // A false flag is refused before the definitions reader is started, so `fields.definitions`
    // keeps its earlier value in that case.
    if (!fields.reading->readBool()) refuseMissing(fields, "definitions");
    return readDefinitionsBody(fields);
}

void RPCFormDefinitionsBare::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // There is no flag to say that nothing follows, so null is stopped here, before any byte of
    // the form is written.
    if (!value) refuseNull();
    DefinitionsWriter::write(value, writing);
}
RPCFormDefinitionsBare::Value RPCFormDefinitionsBare::read(RPCFieldReading& fields) {
    return readDefinitionsBody(fields);
}

void RPCFormDefinitionsExtendInfo::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    // All five sets have the same type, so neither the compiler nor the stream would notice a
    // different order. This list and the one in `read` have to name the same members in the same
    // sequence.
    for (const auto* ids : {&value.conceptRuntimeIds, &value.clubRuntimeIds, &value.enumerationRuntimeIds,
                            &value.structureRuntimeIds, &value.attachmentRuntimeIds})
        RPCFormSetOfUUId::write(writing, *ids);
    writing->writeUInt64(value.memberships.size());
    for (const auto& [club, concepts] : value.memberships) {
        writing->writeUUId(club);
        RPCFormSetOfUUId::write(writing, concepts);
    }
}
RPCFormDefinitionsExtendInfo::Value RPCFormDefinitionsExtendInfo::read(RPCFieldReading& fields) {
    Definitions::ExtendInfo info;
    for (auto* ids : {&info.conceptRuntimeIds, &info.clubRuntimeIds, &info.enumerationRuntimeIds,
                      &info.structureRuntimeIds, &info.attachmentRuntimeIds})
        *ids = RPCFormSetOfUUId::read(fields);
    // A membership takes at least 24 bytes: 16 for the club's id and 8 for the count of an empty
    // set.
    const uint64_t count = readCount(fields, idBytes + lengthBytes);
    for (uint64_t i = 0; i < count; ++i) {
        // The id is read before the call to `emplace`, as it comes first on the wire. The concept
        // set is an argument of that call, so its bytes are consumed even when the club is already
        // in the map, and the next membership starts at the right place.
        const UUId club = fields.reading->readUUId();
        // A club sent twice keeps its first set.
        info.memberships.emplace(club, RPCFormSetOfUUId::read(fields));
    }
    return info;
}

void RPCFormError::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writing->writeString(value.hostName());
    writing->writeString(value.processName());
    writing->writeString(value.component());
    writing->writeString(value.domain());
    // Going through unsigned types keeps exactly the low 32 bits. A code of -5 stays -5, while
    // 4294967297 (2^32 + 1) is sent as 1.
    writing->writeInt32(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value.code()))));
    writing->writeString(value.message());
}
RPCFormError::Value RPCFormError::read(RPCFieldReading& fields) {
    std::string hostName = fields.reading->readString();
    std::string processName = fields.reading->readString();
    std::string component = fields.reading->readString();
    std::string domain = fields.reading->readString();
    // Widening keeps the sign, so codes within the Int32 range return unchanged. One outside it
    // does not: 3000000000 comes back as -1294967296.
    const int64_t code = fields.reading->readInt32();
    return Error(std::move(hostName), std::move(processName), std::move(component), std::move(domain), code,
                 fields.reading->readString());
}

// The outer lambda handles a pool and the inner one a function. `writePool` has already refused
// null pools and functions when the inner lambda runs; a null prototype is caught by
// `writePrototype`.
void RPCFormFunctionPools::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeVector(*writing, value, [&](const std::shared_ptr<const ServiceRemoteFunctionPool>& pool) {
        writePool(writing, pool, [&](const ServiceRemoteFunctionPoolFunction& function) {
            writing->writeString(function.documentation());
            writePrototype(writing, function.prototype());
        });
    });
}
RPCFormFunctionPools::Value RPCFormFunctionPools::read(RPCFieldReading& fields) {
    // A pool takes at least 40 bytes: its 16-byte id, two text lengths and the function count.
    // Each pool's own function count is checked again inside `readPool`, against the bytes left at
    // that point.
    return readVector<std::shared_ptr<const ServiceRemoteFunctionPool>>(fields, poolBytes, [&] {
        return readPool<ServiceRemoteFunctionPool>(fields, [&] {
            // Documentation precedes the prototype on the wire but follows it in `make`, so it is
            // read into a local first.
            std::string documentation = fields.reading->readString();
            return ServiceRemoteFunctionPoolFunction::make(readPrototype(fields), std::move(documentation));
        });
    });
}

void RPCFormAttachmentFunctionPools::write(const std::shared_ptr<StreamWriting>& writing, const Value& value) {
    writeVector(*writing, value, [&](const std::shared_ptr<const ServiceRemoteAttachmentFunctionPool>& pool) {
        writePool(writing, pool, [&](const ServiceRemoteAttachmentFunctionPoolFunction& function) {
            // The flag must stay ahead of the documentation, since `read` takes it first; the rest
            // of the function matches the form in `RPCFormFunctionPools`.
            writing->writeBool(function.isMutable());
            writing->writeString(function.documentation());
            writePrototype(writing, function.prototype());
        });
    });
}
RPCFormAttachmentFunctionPools::Value RPCFormAttachmentFunctionPools::read(RPCFieldReading& fields) {
    return readVector<std::shared_ptr<const ServiceRemoteAttachmentFunctionPool>>(fields, poolBytes, [&] {
        return readPool<ServiceRemoteAttachmentFunctionPool>(fields, [&] {
            // Both values are read before the call, which leaves the prototype as its only read
            // and keeps the wire order: flag, documentation, prototype.
            const bool isMutable = fields.reading->readBool();
            std::string documentation = fields.reading->readString();
            return ServiceRemoteAttachmentFunctionPoolFunction::make(isMutable, readPrototype(fields),
                                                                     std::move(documentation));
        });
    });
}

}  // namespace Oktra
