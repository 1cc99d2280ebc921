/*
 * Turns a type into a random value by switching on its type code and recursing into element,
 * member and field types until scalars are reached. All the draws come from the fuzzer's one
 * engine, so each call moves the state that the next one continues from. Container, string and
 * blob lengths come from the size settings, which the setters check first, while vec, mat, tuple
 * and structure take their shape from the type. An any value draws its type from the pool filled
 * in the constructor; keys take their concepts from the type or from the definitions.
 */
#include "Oktra_Fuzzer.h"

#include <cmath>

#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

constexpr const char* fuzzTypeLocation = "Oktra::Fuzzer::fuzzType";
constexpr const char* letters = "abcdefghijklmnopqrstuvwxyz";

// Takes the size signed so that a negative one is refused here instead of wrapping to a huge
// unsigned count. Both bounds are allowed: 0 and 1048576 pass, -1 and 1048577 throw. The setters
// assign the returned value, so a throw leaves the earlier size in place. The setting's name also
// completes the setter's name in the message, as in setVectorSize.
uint64_t checkedSize(const char* setting, int64_t size) {
    if (size < 0 || size > Fuzzer::maximumSize)
        throw GeneralErrors::make(Components::Fuzzer, std::string("invalid ") + setting + " " + std::to_string(size) +
                                                          ", expected 0 to " + std::to_string(Fuzzer::maximumSize) +
                                                          " [Oktra::Fuzzer::set" + setting + "].");
    return static_cast<uint64_t>(size);
}

// The cast narrows without a check, so callers must pass a number that fits; the ranges used
// below, 1 to 10 and -10 to 10, fit even the 8-bit types.
template <class Number>
std::shared_ptr<Value> integer(int64_t number) {
    return Number::make(static_cast<typename Number::NumberType>(number));
}

}  // namespace

// One draw of the random device seeds the engine, so two fuzzers normally give different sequences
// and a run cannot be replayed from a known seed.
Fuzzer::Fuzzer(Private, std::shared_ptr<const Definitions> definitions)
    : definitions_(std::move(definitions)), engine_(std::random_device{}()) {
    // The pool is never empty, which keeps types_.size() - 1 a valid upper index when an any value
    // is drawn. No container type is listed, so an any value holds a container only inside a
    // structure's field.
    types_ = {TypeBool::instance(),   TypeUInt8::instance(),  TypeUInt16::instance(), TypeUInt32::instance(),
              TypeUInt64::instance(), TypeInt8::instance(),   TypeInt16::instance(),  TypeInt32::instance(),
              TypeInt64::instance(),  TypeFloat::instance(),  TypeDouble::instance(), TypeUUId::instance(),
              TypeBlobId::instance(), TypeString::instance(), TypeBlob::instance()};
    for (auto& enumeration : definitions_->enumerations()) types_.push_back(std::move(enumeration));
    for (auto& structure : definitions_->structures()) types_.push_back(std::move(structure));
    // Concepts and clubs go in wrapped as key types, because fuzzType makes values of keys but
    // throws for a bare concept or club.
    for (const auto& conceptType : definitions_->concepts()) types_.push_back(TypeKey::make(conceptType));
    for (const auto& club : definitions_->clubs()) types_.push_back(TypeKey::make(club));
    types_.push_back(TypeKey::anyConcept());
}

std::shared_ptr<Fuzzer> Fuzzer::make(std::shared_ptr<const Definitions> definitions) {
    return std::make_shared<Fuzzer>(Private{}, std::move(definitions));
}

void Fuzzer::setVectorSize(int64_t size) {
    vectorSize_ = checkedSize("VectorSize", size);
}
void Fuzzer::setSetSize(int64_t size) {
    setSize_ = checkedSize("SetSize", size);
}
void Fuzzer::setMapSize(int64_t size) {
    mapSize_ = checkedSize("MapSize", size);
}
void Fuzzer::setXArraySize(int64_t size) {
    xarraySize_ = checkedSize("XArraySize", size);
}
void Fuzzer::setStringSize(int64_t size) {
    stringSize_ = checkedSize("StringSize", size);
}
void Fuzzer::setBlobSize(int64_t size) {
    blobSize_ = checkedSize("BlobSize", size);
}

// Both ends can be drawn, and low must not exceed high. Callers that pick from a list pass size()
// - 1, so the list must hold at least one item.
uint64_t Fuzzer::uniform(uint64_t low, uint64_t high) {
    return std::uniform_int_distribution<uint64_t>(low, high)(engine_);
}

int64_t Fuzzer::uniformSigned(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(engine_);
}

// Each element is a fresh recursive call, so sizes multiply with nesting: with the default size of
// 3, a vector of vectors of strings makes 9 strings of 3 letters.
std::shared_ptr<Value> Fuzzer::fuzzType(const std::shared_ptr<const Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Void:
            return ValueVoid::instance();
        case TypeCode::Bool:
            // The engine gives 32 bits, so the shift leaves the top one alone: true and false are
            // equally likely.
            return ValueBool::make((engine_() >> 31) != 0);
        case TypeCode::UInt8:
            // The unsigned cases start at 1 and so never give zero; the signed ones below can.
            return integer<ValueUInt8>(static_cast<int64_t>(uniform(1, 10)));
        case TypeCode::UInt16:
            return integer<ValueUInt16>(static_cast<int64_t>(uniform(1, 10)));
        case TypeCode::UInt32:
            return integer<ValueUInt32>(static_cast<int64_t>(uniform(1, 10)));
        case TypeCode::UInt64:
            return integer<ValueUInt64>(static_cast<int64_t>(uniform(1, 10)));
        case TypeCode::Int8:
            return integer<ValueInt8>(uniformSigned(-10, 10));
        case TypeCode::Int16:
            return integer<ValueInt16>(uniformSigned(-10, 10));
        case TypeCode::Int32:
            return integer<ValueInt32>(uniformSigned(-10, 10));
        case TypeCode::Int64:
            return integer<ValueInt64>(uniformSigned(-10, 10));
        case TypeCode::Float: {
            // Dropping 8 of the 32 bits leaves 24, as many as a float's significand holds, so the
            // conversion is exact and u lies in [0, 1). A u of 0.75 gives 5.
            const float u = static_cast<float>(engine_() >> 8) * 0x1p-24f;
            // The rounding of 20u - 10 must not reach the excluded upper bound.
            return ValueFloat::make(std::min(20.0f * u - 10.0f, std::nextafter(10.0f, 0.0f)));
        }
        case TypeCode::Double: {
            // The two draws are separate statements because the order of two calls inside one
            // expression is not fixed. The second supplies the upper 32 bits and the first the
            // lower 21, together the 53 bits of a double's significand.
            const uint64_t first = engine_();
            const uint64_t second = engine_();
            const double u = static_cast<double>((second << 21) + (first >> 11)) * 0x1p-53;
            return ValueDouble::make(std::min(20.0 * u - 10.0, std::nextafter(10.0, 0.0)));
        }
        case TypeCode::BlobId:
            return ValueBlobId::make(blobId_ ? *blobId_ : BlobId::invalid());
        case TypeCode::CommitId:
            return ValueCommitId::make();
        case TypeCode::UUId:
            return ValueUUId::create();
        case TypeCode::String:
            return randomString();
        case TypeCode::Blob:
            return randomBlob();
        case TypeCode::Vec: {
            const auto typeVec = TypeVec::cast(type);
            auto vec = ValueVec::make(typeVec);
            // The length belongs to the type, so vectorSize_ plays no part here.
            for (uint64_t i = 0; i < typeVec->size(); ++i) vec->set(i, fuzzType(typeVec->elementType()));
            return vec;
        }
        case TypeCode::Mat: {
            const auto typeMat = TypeMat::cast(type);
            auto mat = ValueMat::make(typeMat);
            for (uint64_t column = 0; column < typeMat->columns(); ++column)
                for (uint64_t row = 0; row < typeMat->rows(); ++row)
                    mat->set(column, row, fuzzType(typeMat->elementType()));
            return mat;
        }
        case TypeCode::Tuple: {
            const auto typeTuple = TypeTuple::cast(type);
            ValueList values;
            values.reserve(typeTuple->types().size());
            for (const auto& member : typeTuple->types()) values.push_back(fuzzType(member));
            return ValueTuple::make(typeTuple, std::move(values));
        }
        case TypeCode::Optional: {
            const auto typeOptional = TypeOptional::cast(type);
            auto optional = ValueOptional::make(typeOptional);
            // One time in two the optional stays as make() returned it, so both states turn up in
            // tests.
            if (uniform(0, 1) == 1) optional->wrap(fuzzType(typeOptional->elementType()));
            return optional;
        }
        case TypeCode::Vector: {
            const auto typeVector = TypeVector::cast(type);
            auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
            for (uint64_t i = 0; i < vectorSize_; ++i) vector->append(fuzzType(typeVector->elementType()));
            return vector;
        }
        case TypeCode::Set: {
            const auto typeSet = TypeSet::cast(type);
            auto set = ValueSet::make(typeSet);
            // setSize_ counts the draws, not the distinct elements: three draws for a set<bool>
            // have only two values to choose from.
            for (uint64_t i = 0; i < setSize_; ++i) set->add(fuzzType(typeSet->elementType()));
            return set;
        }
        case TypeCode::Map: {
            const auto typeMap = TypeMap::cast(type);
            auto map = ValueMap::make(typeMap);
            for (uint64_t i = 0; i < mapSize_; ++i) {
                // The element is drawn before the key, and swapping the two would change which
                // draws each receives. As with sets, mapSize_ counts insertions, and a small key
                // type such as bool is bound to repeat a key.
                auto element = fuzzType(typeMap->elementType());
                auto key = fuzzType(typeMap->keyType());
                map->set(key, std::move(element));
            }
            return map;
        }
        case TypeCode::XArray: {
            const auto typeXArray = TypeXArray::cast(type);
            auto xarray = ValueXArray::make(typeXArray);
            for (uint64_t i = 0; i < xarraySize_; ++i) xarray->append(fuzzType(typeXArray->elementType()));
            return xarray;
        }
        case TypeCode::Any:
            // The value is built from the drawn type first and then wrapped. A drawn structure may
            // itself have fields of type any, each of which draws from the pool again.
            return ValueAny::make(fuzzType(types_[uniform(0, types_.size() - 1)]));
        case TypeCode::Variant: {
            const auto typeVariant = TypeVariant::cast(type);
            const auto& alternatives = typeVariant->types();
            return ValueVariant::make(typeVariant, fuzzType(alternatives[uniform(0, alternatives.size() - 1)]));
        }
        case TypeCode::Enumeration: {
            const auto typeEnumeration = TypeEnumeration::cast(type);
            // The draw is the position of a case in the enumeration, from 0 to the last, not its
            // name.
            return ValueEnumeration::make(typeEnumeration,
                                          static_cast<uint8_t>(uniform(0, typeEnumeration->cases().size() - 1)));
        }
        case TypeCode::Structure: {
            const auto typeStructure = TypeStructure::cast(type);
            auto structure = ValueStructure::make(typeStructure);
            // Fields are set one by one by name, so none keeps the value the new structure started
            // with.
            for (const auto& field : typeStructure->fields()) structure->set(field->name(), fuzzType(field->type()));
            return structure;
        }
        case TypeCode::Key:
            return fuzzKey(TypeKey::cast(type));
        default:
            throw PanicErrors::unhandledType(Components::Fuzzer, fuzzTypeLocation, type);
    }
}

// The key type decides the concept: key<C> uses C itself and no descendant, key<club> a random
// member, and key<any_concept> a random concept of the definitions. The instance id is new each
// time, so the key is not meant to match a stored document.
std::shared_ptr<Value> Fuzzer::fuzzKey(const std::shared_ptr<const TypeKey>& typeKey) {
    const UUId instanceId = UUId::create();
    const auto& element = typeKey->elementType();
    if (typeKey->isConcept()) return ValueKey::make(typeKey, TypeConcept::cast(element), instanceId);
    if (typeKey->isClub()) {
        const auto members = TypeClub::cast(element)->members();
        // A club without members offers no concept to pair with the id, so the key is made from
        // its type alone. Returning here also keeps size() - 1 below from wrapping.
        if (members.empty()) return ValueKey::make(typeKey);
        return ValueKey::make(typeKey, members[uniform(0, members.size() - 1)], instanceId);
    }
    // Only key<any_concept> is left at this point. With no concept defined, the key carries the
    // invalid concept but still a new instance id.
    const auto concepts = definitions_->concepts();
    if (concepts.empty()) return ValueKey::make(typeKey, TypeConcept::invalid(), instanceId);
    return ValueKey::make(typeKey, concepts[uniform(0, concepts.size() - 1)], instanceId);
}

std::shared_ptr<Value> Fuzzer::randomString() {
    std::string text;
    text.reserve(stringSize_);
    // Indexes 0 to 25 cover the 26 letters and stop before the terminating zero. A size of 0 gives
    // an empty string.
    for (uint64_t i = 0; i < stringSize_; ++i) text.push_back(letters[uniform(0, 25)]);
    return ValueString::make(std::move(text));
}

std::shared_ptr<Value> Fuzzer::randomBlob() {
    Blob bytes(blobSize_);
    // One draw per byte, keeping the top 8 of its 32 bits, so all 256 byte values can occur.
    for (auto& byte : bytes) byte = static_cast<uint8_t>(engine_() >> 24);
    return ValueBlob::make(std::move(bytes));
}

}  // namespace Oktra
