#pragma once
// What the JSON and Bson decoder targets share: the expected type chosen by an input's first
// byte, over the registry of the reader targets (seeds name its types by their fixed ids).

#include <cstdint>
#include <memory>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "ReaderFuzzing.h"

namespace OktraFuzz {

inline Oktra::UUId registryId(uint8_t byte) {
    Oktra::UUId::Bytes bytes;
    bytes.fill(byte);
    return Oktra::UUId::fromBytes(bytes);
}

// 0: any; 1: the structure fuzz::Point {x int32, label string, any any}; 2: map<string,
// vector<optional<double>>>; 3: a tuple of every other kind.
inline std::shared_ptr<const Oktra::Type> jsonTargetType(uint8_t choice) {
    using namespace Oktra;
    static const std::vector<std::shared_ptr<const Type>> types = [] {
        const auto& definitions = FuzzDefinitions::instance();
        const auto place = definitions->checkConcept(registryId(3));
        return std::vector<std::shared_ptr<const Type>>{
            TypeAny::instance(),
            definitions->checkStructure(registryId(2)),
            TypeMap::make(TypeString::instance(), TypeVector::make(TypeOptional::make(TypeDouble::instance()))),
            TypeTuple::make({
                TypeVec::make(TypeFloat::instance(), 2),
                TypeMat::make(TypeInt8::instance(), 2, 2),
                TypeBlob::instance(),
                TypeUUId::instance(),
                TypeKey::make(place),
                definitions->checkEnumeration(registryId(1)),
                TypeSet::make(TypeInt64::instance()),
                TypeXArray::make(TypeUInt16::instance()),
                TypeVariant::make({TypeBool::instance(), TypeString::instance()}),
                TypeUInt8::instance(),
                TypeCommitId::instance(),
                TypeBlobId::instance(),
                TypeKey::make(definitions->checkClub(registryId(4))),
                TypeVoid::instance(),
                TypeUInt64::instance(),
            }),
        };
    }();
    return types[choice % types.size()];
}

}  // namespace OktraFuzz
