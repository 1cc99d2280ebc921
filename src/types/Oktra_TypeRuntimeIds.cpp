/*
 * Computes runtime ids by writing a type's identifying fields into a hash and taking the id from
 * the digest. The functions for composite types write the type code first, then the members' ids,
 * then sizes where the kind has them. Since member ids are read from finished types, members must
 * exist before the type that contains them.
 */
#include "Oktra_TypeRuntimeIds.h"

#include "Oktra_HashMD5.h"
#include "Oktra_StreamHasher.h"
#include "Oktra_Type.h"
#include "Oktra_TypeCodes.h"

namespace Oktra {

namespace {

// One id: a fresh MD5 behind a StreamHasher, so the bytes are those of the "StreamBinary" fields.
class IdWriter {
public:
    IdWriter() : hashing_(HashMD5::make()), writing_(StreamHasher::make(hashing_)) {}

    StreamHasher& operator*() const { return *writing_; }
    StreamHasher* operator->() const { return writing_.get(); }
    UUId finish() const { return runtimeIdFromDigest(*hashing_); }

private:
    // Must stay declared before writing_, whose initializer uses it; members are initialized in
    // declaration order.
    std::shared_ptr<Hashing> hashing_;
    std::shared_ptr<StreamHasher> writing_;
};

// The leading code is what separates kinds with the same member: a vector and a set of one element
// type differ in that field alone.
UUId idOfCodeAndMember(TypeCode code, const Type& member) {
    IdWriter writer;
    writer->writeUInt8(code);
    writer->writeUUId(member.runtimeId());
    return writer.finish();
}

// Order counts, so tuples of A, B and of B, A hash different input. No member count is written,
// and an empty list leaves just the code.
UUId idOfCodeAndMembers(TypeCode code, const std::vector<std::shared_ptr<const Type>>& members) {
    IdWriter writer;
    writer->writeUInt8(code);
    for (const auto& member : members) writer->writeUUId(member->runtimeId());
    return writer.finish();
}

}  // namespace

UUId runtimeIdFromDigest(Hashing& hashing) {
    const std::vector<uint8_t> digest = hashing.digest();
    UUId::Bytes bytes{};
    // Both bounds matter: a longer digest is cut to the id's size, and a shorter one leaves the
    // remaining bytes zero.
    for (size_t i = 0; i < bytes.size() && i < digest.size(); ++i) bytes[i] = digest[i];
    return UUId::fromBytes(bytes);
}

UUId runtimeIdOfTypeName(const std::string& name) {
    IdWriter writer;
    // Names start with the invalid UUId instead of a type code.
    writer->writeUUId(UUId::invalid());
    writer->writeString(name);
    return writer.finish();
}

UUId runtimeIdOfVec(const Type& elementType, uint64_t size) {
    IdWriter writer;
    writer->writeUInt8(TypeCode::Vec);
    writer->writeUUId(elementType.runtimeId());
    writer->writeUInt64(size);
    return writer.finish();
}

UUId runtimeIdOfMat(const Type& elementType, uint64_t columns, uint64_t rows) {
    IdWriter writer;
    writer->writeUInt8(TypeCode::Mat);
    writer->writeUUId(elementType.runtimeId());
    // Columns precede rows, so a 4 by 3 and a 3 by 4 matrix hash different input.
    writer->writeUInt64(columns);
    writer->writeUInt64(rows);
    return writer.finish();
}

UUId runtimeIdOfTuple(const std::vector<std::shared_ptr<const Type>>& elementTypes) {
    return idOfCodeAndMembers(TypeCode::Tuple, elementTypes);
}

UUId runtimeIdOfOptional(const Type& elementType) {
    return idOfCodeAndMember(TypeCode::Optional, elementType);
}

UUId runtimeIdOfVector(const Type& elementType) {
    return idOfCodeAndMember(TypeCode::Vector, elementType);
}

UUId runtimeIdOfSet(const Type& elementType) {
    return idOfCodeAndMember(TypeCode::Set, elementType);
}

UUId runtimeIdOfMap(const Type& keyType, const Type& elementType) {
    IdWriter writer;
    writer->writeUInt8(TypeCode::Map);
    // Key first, then element: swapping them describes another map type.
    writer->writeUUId(keyType.runtimeId());
    writer->writeUUId(elementType.runtimeId());
    return writer.finish();
}

UUId runtimeIdOfXArray(const Type& elementType) {
    return idOfCodeAndMember(TypeCode::XArray, elementType);
}

UUId runtimeIdOfVariant(const std::vector<std::shared_ptr<const Type>>& alternatives) {
    return idOfCodeAndMembers(TypeCode::Variant, alternatives);
}

UUId runtimeIdOfKey(const Type& elementType) {
    return idOfCodeAndMember(TypeCode::Key, elementType);
}

}  // namespace Oktra
