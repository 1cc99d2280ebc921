/*
 * Rebuilds a type from a stream by recursive descent. `readType` counts one level of nesting,
 * reads a code byte and hands it to `readBody`, which reads what that code calls for, going back
 * to `readType` for inner types, and passes the parts to a factory. The four named kinds go
 * through the virtual `readNamed`, which `Reader` answers from the definitions. The order of the
 * reads is part of the format, as the fields are told apart by position.
 */
#include "Oktra_TypeReader.h"

#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamReading.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"

namespace Oktra {

// If the reader's bound were the lower one, a type its maker accepted could be written and then
// not read back.
static_assert(TypeReader::maximumDepth == Type::maximumDepth, "one nesting bound for types however made");

namespace {

// The locations the messages of this reader have always named.
constexpr const char* readTypeLocation = "Oktra::TypeReader::`anonymous-namespace'::Reader::readType";
constexpr const char* readTypeTupleLocation = "Oktra::TypeReader::`anonymous-namespace'::Reader::readTypeTuple";
constexpr const char* readTypeVariantLocation = "Oktra::TypeReader::`anonymous-namespace'::Reader::readTypeVariant";

// Named types are looked up, never made.
class Reader final : public TypeReader::Walk {
public:
    Reader(StreamReading& reading, const DefinitionsLookup* definitions)
        : Walk(reading, {Components::TypeReader, TypeReader::maximumDepth, readTypeLocation, readTypeTupleLocation,
                         readTypeVariantLocation}),
          definitions_(definitions) {}

private:
    // The walk has already taken the code byte, so just the runtime id is left to read. `readBody`
    // passes four codes here, which is why the default can stand for Club.
    std::shared_ptr<const Type> readNamed(uint8_t code) override {
        switch (code) {
            case TypeCode::Enumeration:
                return definitions().checkEnumeration(reading_.readUUId());
            case TypeCode::Structure:
                return definitions().checkStructure(reading_.readUUId());
            case TypeCode::Concept:
                return definitions().checkConcept(reading_.readUUId());
            default:
                return definitions().checkClub(reading_.readUUId());
        }
    }

    // A caller may read types without named ones and give no definitions; a named type then
    // fails as a lookup in nothing.
    const DefinitionsLookup& definitions() const {
        if (definitions_ == nullptr)
            throw ContainerErrors::unexpectedNullValue(Components::TypeReader, readTypeLocation);
        return *definitions_;
    }

    const DefinitionsLookup* definitions_;
};

// One level of the walk for as long as it lives.
class Level {
public:
    Level(uint64_t& depth, const TypeReader::Walk::Places& places) : depth_(depth) {
        // The test comes before the increment, so with a bound of 256 the 257th nested type
        // throws. The destructor does not run for a constructor that threw, so the count stays
        // balanced.
        if (depth_ == places.maximumDepth)
            throw StreamErrors::tooDeep(places.component, places.maximumDepth, places.type);
        ++depth_;
    }
    ~Level() { --depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

private:
    uint64_t& depth_;
};

}  // namespace

namespace TypeReader {

std::shared_ptr<const Type> Walk::readType() {
    // Has to be a named object: it must live until the body, with its inner types, is read.
    const Level level(depth_, places_);
    return readBody(reading_.readUInt8());
}

std::shared_ptr<const Type> Walk::readBody(uint8_t code) {
    if (isPrimitiveTypeCode(code)) return primitiveTypeOfCode(TypeCode(code));
    switch (code) {
        case TypeCode::Vec: {
            // The element is read in its own statement because C++ leaves the order of call
            // arguments open, and the count could otherwise be taken from the stream first.
            auto element = readType();
            return TypeVec::make(std::move(element), reading_.readUInt64());
        }
        case TypeCode::Mat: {
            auto element = readType();
            const uint64_t columns = reading_.readUInt64();
            return TypeMat::make(std::move(element), columns, reading_.readUInt64());
        }
        case TypeCode::Tuple:
            return TypeTuple::make(readTypes(places_.tuple));
        case TypeCode::Variant:
            return TypeVariant::make(readTypes(places_.variant));
        case TypeCode::Optional:
            return TypeOptional::make(readType());
        case TypeCode::Vector:
            return TypeVector::make(readType());
        case TypeCode::Set:
            return TypeSet::make(readType());
        case TypeCode::XArray:
            return TypeXArray::make(readType());
        case TypeCode::Key:
            return TypeKey::make(readType());
        case TypeCode::Map: {
            auto key = readType();
            return TypeMap::make(std::move(key), readType());
        }
        case TypeCode::Any:
            return TypeAny::instance();
        case TypeCode::AnyConcept:
            return TypeAnyConcept::instance();
        case TypeCode::Enumeration:
        case TypeCode::Structure:
        case TypeCode::Concept:
        case TypeCode::Club:
            return readNamed(code);
        default:
            throw PanicErrors::unhandledTypeCode(places_.component, places_.type, code);
    }
}

// Every type takes at least its code's byte, so the count is held against what remains before
// room is made for it.
std::vector<std::shared_ptr<const Type>> Walk::readTypes(const char* location) {
    const uint64_t count = reading_.readUInt64();
    StreamBounds::checkCount(reading_, count, 1, places_.component, location);
    std::vector<std::shared_ptr<const Type>> types;
    // Where `remaining` tests false there is nothing to hold the count against, so the vector
    // grows with the types really read and a huge count cannot claim memory up front.
    if (StreamBounds::remaining(reading_)) types.reserve(count);
    for (uint64_t i = 0; i < count; ++i) types.push_back(readType());
    return types;
}

std::shared_ptr<const Type> read(const std::shared_ptr<StreamReading>& reading,
                                 const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // Each call makes a new reader, so nesting starts from zero. The raw pointer stays valid
    // because the caller's shared pointer outlives the reader.
    return Reader(*reading, definitions.get()).readType();
}

std::shared_ptr<const Type> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                   const std::shared_ptr<const DefinitionsLookup>& definitions) {
    return read(codec->createDecoder(blob), definitions);
}

}  // namespace TypeReader
}  // namespace Oktra
