#pragma once
// Named types, a registry holding them and one or more values of every kind, shared by the
// value reader tests and the seeds of the value reader's fuzz target.

#include <limits>
#include <memory>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "serialization/definitions_test_support.h"
#include "types/type_test_support.h"

namespace ValueReaderSamples {

inline const Oktra::NameSpace& geo() {
    static const Oktra::NameSpace ns = TypeTest::nameSpace("7b1c2d3e-4f50-4162-8374-8596a7b8c9da", "geo");
    return ns;
}
inline const std::shared_ptr<const Oktra::TypeEnumeration>& color() {
    static const auto type = TypeTest::makeEnumeration(geo(), "Color", {"red", "green", "blue"});
    return type;
}
inline const std::shared_ptr<const Oktra::TypeStructure>& point() {
    static const auto type = TypeTest::makeStructure(
        geo(), "Point", {{"x", Oktra::TypeInt32::instance()}, {"label", Oktra::TypeString::instance()}});
    return type;
}
inline const std::shared_ptr<const Oktra::TypeConcept>& place() {
    static const auto type = TypeTest::makeConcept(geo(), "Place");
    return type;
}
inline std::shared_ptr<const Oktra::TypeClub> area() {
    static const std::shared_ptr<const Oktra::TypeClub> type = TypeTest::makeClub(geo(), "Area");
    return type;
}
inline std::shared_ptr<const Oktra::DefinitionsLookup> definitions() {
    static const auto registry = SerializationTest::TestDefinitions::make(color(), point(), place(), area());
    return registry;
}

inline std::vector<std::shared_ptr<Oktra::Value>> samples() {
    using namespace Oktra;
    BlobId::Bytes digest{};
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(i * 7 + 1);
    auto structure = ValueStructure::make(point());
    structure->set("x", ValueInt32::make(-7));
    structure->set("label", ValueString::make(std::string("a\0b", 3)));
    const auto optionalType = TypeOptional::make(TypeTuple::make({TypeUInt8::instance(), TypeAny::instance()}));
    return {
        ValueVoid::instance(),
        ValueBool::trueValue(),
        ValueUInt8::make(0xfe),
        ValueUInt16::make(0xbeef),
        ValueUInt32::make(0xdeadbeef),
        ValueUInt64::make(std::numeric_limits<uint64_t>::max()),
        ValueInt8::make(-128),
        ValueInt16::make(-2),
        ValueInt32::make(5),
        ValueInt64::make(std::numeric_limits<int64_t>::min()),
        ValueFloat::make(1.5f),
        ValueDouble::make(-0.25),
        ValueBlobId::make(BlobId(digest)),
        ValueCommitId::make(CommitId(digest)),
        ValueUUId::make(UUId("00112233-4455-4677-8899-aabbccddeeff")),
        ValueString::make("text"),
        ValueString::emptyValue(),
        ValueBlob::make(Blob{0, 1, 0xff}),
        ValueTuple::make({ValueInt32::make(1), ValueString::make("two"), ValueVoid::instance()}),
        ValueTuple::make({}),
        ValueOptional::make(TypeOptional::make(TypeInt32::instance()), ValueInt32::make(5)),
        ValueOptional::make(TypeOptional::make(TypeInt32::instance())),
        ValueOptional::make(optionalType,
                            ValueTuple::make({ValueUInt8::make(3), ValueAny::make(ValueEnumeration::make(color(), 1))})),
        ValueAny::make(),
        ValueAny::make(ValueAny::make(structure->copy())),
        ValueEnumeration::make(color(), 2),
        structure,
        ValueKey::make(TypeKey::make(place()), UUId("0a0b0c0d-0e0f-4011-8213-141516171819")),
        ValueKey::make(TypeKey::make(place())),
    };
}

}  // namespace ValueReaderSamples
