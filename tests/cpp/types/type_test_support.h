/*
 * Builds named types for tests, captures raised errors and records stream writes. The builders
 * follow one path: form the type name, compute the runtime id from it and from the parent or
 * members where there are any, then hand both to the type's make. The writer keeps two records in
 * step, readable lines and raw bytes, and turns the write calls it does not record into test
 * failures. The functions are inline, so several test sources can include the header.
 */
#pragma once
// Small builders shared by the type tests: namespaces, named types made the way the definitions
// registry makes them, and a StreamWriting that records what is written.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Types.h"

namespace TypeTest {

inline Oktra::NameSpace nameSpace(const char* uuid, const char* name) {
    return {Oktra::UUId(uuid), name};
}

// A concept, club, enumeration or structure with its computed runtime id, as the registry makes them.
inline std::shared_ptr<const Oktra::TypeConcept> makeConcept(
    const Oktra::NameSpace& ns, const std::string& name, std::shared_ptr<const Oktra::TypeConcept> parent = nullptr) {
    Oktra::TypeName typeName(ns, name);
    // The id has to be computed before the next statement moves typeName and parent away;
    // afterwards both may be empty.
    const Oktra::UUId id = Oktra::runtimeIdOfConcept(typeName, parent);
    return Oktra::TypeConcept::make(std::move(typeName), id, std::move(parent), "");
}

// Returned as non-const, unlike the other builders here, so a test can still call methods that
// change the club. The id depends on the type name alone.
inline std::shared_ptr<Oktra::TypeClub> makeClub(const Oktra::NameSpace& ns, const std::string& name) {
    Oktra::TypeName typeName(ns, name);
    const Oktra::UUId id = Oktra::runtimeIdOfClub(typeName);
    return Oktra::TypeClub::make(std::move(typeName), id, "");
}

inline std::shared_ptr<const Oktra::TypeEnumeration> makeEnumeration(const Oktra::NameSpace& ns,
                                                                     const std::string& name,
                                                                     const std::vector<std::string>& cases) {
    auto descriptor = Oktra::TypeEnumerationDescriptor::make(name, "");
    // The cases go in before the id is computed, because the id is taken from the filled
    // descriptor. A case added later would not be reflected in it.
    for (const auto& c : cases) descriptor->addCase(c, "");
    Oktra::TypeName typeName(ns, name);
    const Oktra::UUId id = Oktra::runtimeIdOfEnumeration(typeName, *descriptor);
    return Oktra::TypeEnumeration::make(std::move(typeName), id, *descriptor);
}

using Fields = std::vector<std::pair<std::string, std::shared_ptr<const Oktra::Type>>>;

inline std::shared_ptr<const Oktra::TypeStructure> makeStructure(const Oktra::NameSpace& ns, const std::string& name,
                                                                 const Fields& fields) {
    auto descriptor = Oktra::TypeStructureDescriptor::make(name, "");
    // Fields are added in the order given, and before the id is computed from the descriptor. An
    // empty list makes a structure without fields.
    for (const auto& [fieldName, type] : fields) descriptor->addField(fieldName, type, "");
    Oktra::TypeName typeName(ns, name);
    const Oktra::UUId id = Oktra::runtimeIdOfStructure(typeName, *descriptor);
    return Oktra::TypeStructure::make(std::move(typeName), id, *descriptor);
}

// Runs `raise` and returns the Error it throws; fails the test when it throws nothing.
inline Oktra::Error raised(const std::function<void()>& raise) {
    try {
        // Only Oktra::Error is caught; an exception of another type passes through to the caller.
        raise();
    } catch (const Oktra::Error& error) {
        // Returned by value, since the caught object ends with the handler.
        return error;
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a value still has to be
    // returned. The placeholder has code 0, so a check for a code such as 50 fails as well.
    ADD_FAILURE() << "no error raised";
    return Oktra::Error("", "", "", "", 0, "");
}

// Records every write as a line ("u8 17", "uuid <text>", "u64 3") and the "StreamBinary" bytes.
class RecordingWriter : public Oktra::StreamWriting {
public:
    // Lines and bytes only grow, in call order; a test that wants a fresh record needs a new
    // writer or has to clear both.
    std::vector<std::string> calls;
    std::vector<uint8_t> bytes;

    std::string codecName() const override { return "Recording"; }
    void writeBool(bool value) override { add("bool", value, 1); }
    void writeUInt8(uint8_t value) override { add("u8", value, 1); }
    void writeUInt16(uint16_t value) override { add("u16", value, 2); }
    void writeUInt32(uint32_t value) override { add("u32", value, 4); }
    void writeUInt64(uint64_t value) override { add("u64", value, 8); }
    // The cast to the unsigned type of the same width stops the sign from spreading into 64 bits:
    // -1 is recorded as "i8 255" with the single byte ff. The wider signed writes do the same.
    void writeInt8(int8_t value) override { add("i8", static_cast<uint8_t>(value), 1); }
    void writeInt16(int16_t value) override { add("i16", static_cast<uint16_t>(value), 2); }
    void writeInt32(int32_t value) override { add("i32", static_cast<uint32_t>(value), 4); }
    void writeInt64(int64_t value) override { add("i64", static_cast<uint64_t>(value), 8); }
    void writeFloat(float) override { unexpected("float"); }
    void writeDouble(double) override { unexpected("double"); }
    void writeBlobId(const Oktra::BlobId&) override { unexpected("blob_id"); }
    void writeCommitId(const Oktra::CommitId&) override { unexpected("commit_id"); }
    void writeUUId(const Oktra::UUId& value) override {
        calls.push_back("uuid " + value.representation());
        // The bytes go out in the order the id holds them, with no length in front.
        for (uint8_t b : value.bytes()) bytes.push_back(b);
    }
    void writeString(const std::string& value) override {
        calls.push_back("string " + value);
        // The length comes first as eight bytes, lowest first, then the characters. "abc" gives 3,
        // seven zeros and three characters, 11 bytes in all, but just one line in calls.
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(uint64_t(value.size()) >> (8 * i)));
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    void writeBlob(const Oktra::Blob&) override { unexpected("blob"); }
    void writeUInt8s(const uint8_t*, uint64_t) override { unexpected("u8s"); }
    void writeUInt16s(const uint16_t*, uint64_t) override { unexpected("u16s"); }
    void writeUInt32s(const uint32_t*, uint64_t) override { unexpected("u32s"); }
    void writeUInt64s(const uint64_t*, uint64_t) override { unexpected("u64s"); }
    void writeInt8s(const int8_t*, uint64_t) override { unexpected("i8s"); }
    void writeInt16s(const int16_t*, uint64_t) override { unexpected("i16s"); }
    void writeInt32s(const int32_t*, uint64_t) override { unexpected("i32s"); }
    void writeInt64s(const int64_t*, uint64_t) override { unexpected("i64s"); }
    void writeFloats(const float*, uint64_t) override { unexpected("floats"); }
    void writeDoubles(const double*, uint64_t) override { unexpected("doubles"); }

private:
    // Writes the lowest byte first: 258 with size 2 adds the line "u16 258" and the bytes 02 01.
    // The size must not exceed 8, as shifting a 64-bit value by 64 or more is undefined.
    void add(const char* kind, uint64_t value, int size) {
        calls.push_back(std::string(kind) + " " + std::to_string(value));
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // Fails the test without stopping it and records nothing, so neither calls nor bytes show such
    // a write.
    void unexpected(const char* kind) { ADD_FAILURE() << "a type never writes " << kind; }
};

}  // namespace TypeTest
