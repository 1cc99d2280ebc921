/*
 * Pins the exact bytes a type takes when it is written to a stream. The unnamed types here are a
 * one-byte code followed by their parts, with sizes and counts in eight bytes, low byte first,
 * while named types are a code and their runtime id. A recording writer keeps both the bytes and
 * the list of calls, so a test can compare either one. The last test sends a type of an unhandled
 * kind down the same path and expects a panic.
 */
#include <gtest/gtest.h>

#include "Oktra_PanicErrors.h"
#include "Oktra_TypeWriter.h"
#include "types/type_test_support.h"

using namespace Oktra;

namespace {

std::vector<uint8_t> written(const std::shared_ptr<const Type>& type) {
    auto writer = std::make_shared<TypeTest::RecordingWriter>();
    TypeWriter::write(type, writer);
    return writer->bytes;
}

// Code 40 matches no kind the writer handles, so writing this type must end in the panic. The four
// texts are the same word, so the message says "unknown" whichever of them it is built from.
class UnknownKind final : public Type {
public:
    UnknownKind() : Type(TypeCode(40), UUId()) {}
    std::string representation() const override { return "unknown"; }
    std::string representationInNameSpace(const NameSpace&) const override { return "unknown"; }
    std::string description() const override { return "unknown"; }
    std::string descriptionInNameSpace(const NameSpace&) const override { return "unknown"; }
};

}  // namespace

TEST(TypeWriter, StreamBinaryForms) {
    using Bytes = std::vector<uint8_t>;
    // The element type comes before the size: 0x11 is the vec, 0x0a its float element, and the 3
    // fills eight bytes.
    EXPECT_EQ(written(TypeVec::make(TypeFloat::instance(), 3)), (Bytes{0x11, 0x0a, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(written(TypeMap::make(TypeString::instance(), TypeInt32::instance())), (Bytes{0x17, 0x0f, 0x08}));
    EXPECT_EQ(written(TypeMat::make(TypeDouble::instance(), 2, 3)),
              (Bytes{0x12, 0x0b, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // An empty tuple still writes its count, so the form is nine bytes long and not the code
    // alone.
    EXPECT_EQ(written(TypeTuple::make({})), (Bytes{0x13, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(written(TypeVariant::make({TypeInt32::instance(), TypeString::instance()})),
              (Bytes{0x1a, 2, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x0f}));
    // The same members in the other order give other bytes. Order is part of the type because a
    // variant value stores its member as an index.
    EXPECT_EQ(written(TypeVariant::make({TypeString::instance(), TypeInt32::instance()})),
              (Bytes{0x1a, 2, 0, 0, 0, 0, 0, 0, 0, 0x0f, 0x08}));
    // Each wrapper adds a single code, outermost first, and the innermost any ends the form.
    EXPECT_EQ(written(TypeOptional::make(TypeXArray::make(TypeSet::make(TypeVector::make(TypeAny::instance()))))),
              (Bytes{0x14, 0x18, 0x16, 0x15, 0x19}));
    EXPECT_EQ(written(TypeKey::anyConcept()), (Bytes{0x1d, 0x20}));
    EXPECT_EQ(written(TypeVoid::instance()), (Bytes{0x00}));
    EXPECT_EQ(written(TypeBlob::instance()), (Bytes{0x10}));
}

TEST(TypeWriter, NamedTypesByRuntimeIdAlone) {
    const NameSpace ns = TypeTest::nameSpace("00112233-4455-6677-8899-aabbccddeeff", "ns");
    const auto pet = TypeTest::makeConcept(ns, "Pet");
    const auto club = TypeTest::makeClub(ns, "Club");
    const auto e = TypeTest::makeEnumeration(ns, "E", {"a"});
    const auto s = TypeTest::makeStructure(ns, "S", {{"x", TypeInt8::instance()}});
    // The codes are decimal here. Comparing the whole call list also proves that names, cases and
    // fields stay out of the stream: one extra write would fail the test.
    for (const auto& [type, code] :
         std::vector<std::pair<std::shared_ptr<const Type>, uint8_t>>{{pet, 30}, {club, 31}, {e, 27}, {s, 28}}) {
        auto writer = std::make_shared<TypeTest::RecordingWriter>();
        TypeWriter::write(type, writer);
        EXPECT_EQ(writer->calls, (std::vector<std::string>{"u8 " + std::to_string(code),
                                                           "uuid " + type->runtimeId().representation()}));
    }
    // A key is its own code followed by the complete form of its concept, here 30 and the id.
    auto writer = std::make_shared<TypeTest::RecordingWriter>();
    TypeWriter::write(TypeKey::make(pet), writer);
    EXPECT_EQ(writer->calls, (std::vector<std::string>{"u8 29", "u8 30", "uuid " + pet->runtimeId().representation()}));
}

TEST(TypeWriter, UnknownKindPanics) {
    const std::shared_ptr<const Type> unknown = std::make_shared<UnknownKind>();
    auto writer = std::make_shared<TypeTest::RecordingWriter>();
    try {
        // The unknown type is an element of the tuple, so the panic has to come from a nested
        // write and not from the outermost type.
        TypeWriter::write(TypeTuple::make({TypeInt8::instance(), unknown}), writer);
        // Reached only if the write returns; without it, a writer that raised nothing would pass.
        FAIL() << "no panic";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "PanicErrors");
        EXPECT_EQ(error.code(), 0);
        EXPECT_EQ(error.component(), "Oktra.TypeWriter");
        EXPECT_EQ(error.message(),
                  "Panic: unhandled type unknown [Oktra::TypeWriter::`anonymous-namespace'::Writer::writeType].");
    }
}
