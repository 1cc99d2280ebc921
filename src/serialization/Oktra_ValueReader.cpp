#include "Oktra_ValueReader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamArrays.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamReading.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeReader.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueVectorStoreSized.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

// The locations name the walker as it stands in this file's unnamed namespace.
constexpr const char* readTypeLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readType";
constexpr const char* readVecLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readVec";
constexpr const char* readMatLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readMat";
constexpr const char* readVariantLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readVariant";
constexpr const char* readVectorLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readVector";
constexpr const char* readSetLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readSet";
constexpr const char* readMapLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readMap";
constexpr const char* readXArrayLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readXArray";

// Every codec spends at least the 16 bytes of a UUId on one.
constexpr uint64_t uuidBytes = 16;

// A packed vector over a stream that does not know what remains grows by this many bytes at a
// time, so a forged count costs no more memory than the bytes that actually arrive.
constexpr uint64_t packedChunkBytes = uint64_t(1) << 20;

// Bytes of one number of a numeric code; every codec spends at least that much per element.
uint64_t numberWidth(TypeCode code) {
    switch (code) {
        case TypeCode::UInt8:
        case TypeCode::Int8:
            return 1;
        case TypeCode::UInt16:
        case TypeCode::Int16:
            return 2;
        case TypeCode::UInt32:
        case TypeCode::Int32:
        case TypeCode::Float:
            return 4;
        default:
            return 8;
    }
}

// Whether a value of the type may encode to no byte at all in some codec: void, and tuples,
// structures, vecs and mats that hold nothing else. Every other form writes a field.
bool mayBeEmpty(const Type& type) {
    switch (type.typeCode()) {
        case TypeCode::Void:
            return true;
        case TypeCode::Vec:
            return static_cast<const TypeVec&>(type).size() == 0;
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(type);
            return mat.columns() == 0 || mat.rows() == 0;
        }
        case TypeCode::Tuple:
            return std::all_of(static_cast<const TypeTuple&>(type).types().begin(),
                               static_cast<const TypeTuple&>(type).types().end(),
                               [](const auto& member) { return mayBeEmpty(*member); });
        case TypeCode::Structure:
            return std::all_of(static_cast<const TypeStructure&>(type).fields().begin(),
                               static_cast<const TypeStructure&>(type).fields().end(),
                               [](const auto& field) { return mayBeEmpty(*field->type()); });
        default:
            return false;
    }
}

// Whether a value of the type reads no field itself (its members may): the values that the
// empty-value budget pays for.
bool takesNoField(const Type& type, TypeCode code) {
    switch (code) {
        case TypeCode::Void:
        case TypeCode::Tuple:
        case TypeCode::Structure:
            return true;
        case TypeCode::Vec:
        case TypeCode::Mat:
            return mayBeEmpty(type);
        default:
            return false;
    }
}

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

// The empty values a type given to or read by the decode pays for: the nodes of its tree.
uint64_t emptyValuesOf(const Type& type) {
    return std::min(type.nodeCount(), StreamBounds::emptyValuesPerType);
}

// One walker per call: the caller's stream, definitions and flag, the nesting depth, and the
// budget of values that take no byte (see StreamBounds::emptyValueAllowance).
class Reader {
public:
    // `decoding` is the stream as a decoder over a blob, null for any other stream.
    Reader(const std::shared_ptr<StreamReading>& stream, const StreamDecoding* decoding,
           const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized, const Type& type,
           StreamBounds::EmptyValueBudget& budget)
        : stream_(stream),
          reading_(*stream),
          decoding_(decoding),
          definitions_(definitions),
          packSized_(packSized),
          emptyAllowance_(budget.allowance),
          emptyValues_(budget.used),
          typesPay_(budget.typesPay) {
        if (typesPay_) emptyAllowance_ = saturatingAdd(emptyAllowance_, emptyValuesOf(type));
    }

    // The codec whose decoder is the stream: a packed vector keeps its elements in it.
    void useCodec(const std::shared_ptr<StreamCodecInstancing>& codec) { codec_ = codec; }

    std::shared_ptr<Value> readType(const std::shared_ptr<const Type>& type) {
        if (depth_ == ValueReader::maximumDepth)
            throw StreamErrors::tooDeep(Components::ValueReader, ValueReader::maximumDepth, readTypeLocation);
        const TypeCode code = type->typeCode();  // asked once per value
        if (!takesNoField(*type, code)) {
            emptyAllowance_ = saturatingAdd(emptyAllowance_, StreamBounds::emptyValuesPerField);
        } else if (++emptyValues_ > emptyAllowance_) {
            throw StreamErrors::tooManyEmptyValues(Components::ValueReader, emptyAllowance_, readTypeLocation);
        }
        ++depth_;
        auto value = readBody(type, code);
        --depth_;
        return value;
    }

private:
    std::shared_ptr<Value> readBody(const std::shared_ptr<const Type>& type, TypeCode code) {
        switch (code) {
            case TypeCode::Void:
                return ValueVoid::instance();
            case TypeCode::Bool:
                return ValueBool::make(reading_.readBool());
            case TypeCode::UInt8:
                return ValueUInt8::make(reading_.readUInt8());
            case TypeCode::UInt16:
                return ValueUInt16::make(reading_.readUInt16());
            case TypeCode::UInt32:
                return ValueUInt32::make(reading_.readUInt32());
            case TypeCode::UInt64:
                return ValueUInt64::make(reading_.readUInt64());
            case TypeCode::Int8:
                return ValueInt8::make(reading_.readInt8());
            case TypeCode::Int16:
                return ValueInt16::make(reading_.readInt16());
            case TypeCode::Int32:
                return ValueInt32::make(reading_.readInt32());
            case TypeCode::Int64:
                return ValueInt64::make(reading_.readInt64());
            case TypeCode::Float:
                return ValueFloat::make(reading_.readFloat());
            case TypeCode::Double:
                return ValueDouble::make(reading_.readDouble());
            case TypeCode::BlobId:
                return ValueBlobId::make(reading_.readBlobId());
            case TypeCode::CommitId:
                return ValueCommitId::make(reading_.readCommitId());
            case TypeCode::UUId:
                return ValueUUId::make(reading_.readUUId());
            case TypeCode::String:
                return ValueString::make(reading_.readString());
            case TypeCode::Blob:
                return ValueBlob::make(reading_.readBlob());
            case TypeCode::Tuple:
                return readTuple(std::static_pointer_cast<const TypeTuple>(type));
            case TypeCode::Optional: {
                auto typeOptional = std::static_pointer_cast<const TypeOptional>(type);
                if (!reading_.readBool()) return ValueOptional::make(std::move(typeOptional));
                auto held = readType(typeOptional->elementType());
                return ValueOptional::make(std::move(typeOptional), std::move(held));
            }
            case TypeCode::Any: {
                if (!reading_.readBool()) return ValueAny::make();
                const auto heldType = TypeReader::read(stream_, definitions_);
                if (typesPay_) emptyAllowance_ = saturatingAdd(emptyAllowance_, emptyValuesOf(*heldType));
                return ValueAny::make(readType(heldType));
            }
            case TypeCode::Enumeration:
                return readEnumeration(type);
            case TypeCode::Structure:
                return readStructure(std::static_pointer_cast<const TypeStructure>(type));
            case TypeCode::Key: {
                const UUId instanceId = reading_.readUUId();
                const UUId conceptId = reading_.readUUId();
                if (!definitions_)
                    throw ContainerErrors::unexpectedNullValue(Components::ValueReader, readTypeLocation);
                auto typeConcept = definitions_->checkConcept(conceptId);
                return ValueKey::make(std::static_pointer_cast<const TypeKey>(type), std::move(typeConcept),
                                      instanceId);
            }
            case TypeCode::Vec:
                return readVec(std::static_pointer_cast<const TypeVec>(type));
            case TypeCode::Mat:
                return readMat(std::static_pointer_cast<const TypeMat>(type));
            case TypeCode::Vector:
                return readVector(std::static_pointer_cast<const TypeVector>(type));
            case TypeCode::Variant:
                return readVariant(std::static_pointer_cast<const TypeVariant>(type));
            case TypeCode::Set:
                return readSet(std::static_pointer_cast<const TypeSet>(type));
            case TypeCode::Map:
                return readMap(std::static_pointer_cast<const TypeMap>(type));
            case TypeCode::XArray:
                return readXArray(std::static_pointer_cast<const TypeXArray>(type));
            // concept, club and any_concept are no value types.
            default:
                throw PanicErrors::unhandledType(Components::ValueReader, readTypeLocation, type);
        }
    }

    // The numbers are held against what remains before the zero-filled value is made.
    std::shared_ptr<Value> readVec(std::shared_ptr<const TypeVec> typeVec) {
        checkBytes(typeVec->size(), numberWidth(typeVec->elementType()->typeCode()), readVecLocation);
        auto vec = ValueVec::make(std::move(typeVec));
        vec->numericArray()->read(readVecLocation, reading_);
        return vec;
    }

    std::shared_ptr<Value> readMat(std::shared_ptr<const TypeMat> typeMat) {
        const uint64_t columns = typeMat->columns();
        const uint64_t rows = typeMat->rows();
        if (columns != 0 && rows > UINT64_MAX / columns)
            throw StreamErrors::prematureEnd(Components::ValueReader, readMatLocation);
        checkBytes(columns * rows, numberWidth(typeMat->elementType()->typeCode()), readMatLocation);
        if (rows == 0) spendEmptyValues(columns, readMatLocation);
        auto mat = ValueMat::make(std::move(typeMat));
        mat->numericArray()->read(readMatLocation, reading_);
        return mat;
    }

    std::shared_ptr<Value> readVariant(std::shared_ptr<const TypeVariant> typeVariant) {
        const uint8_t index = reading_.readUInt8();
        if (index >= typeVariant->types().size())
            throw TypeErrors::variantIndexNotMember(Components::ValueReader, readVariantLocation, *typeVariant, index);
        auto held = readType(typeVariant->types()[index]);
        return ValueVariant::make(std::move(typeVariant), std::move(held));
    }

    // The stream's codec is the codec that packed elements stay encoded in; a read over a
    // stream that names no registered codec fails at its first vector either way.
    std::shared_ptr<Value> readVector(std::shared_ptr<const TypeVector> typeVector) {
        if (!codecKnown_) {  // once per read, at the first vector
            const std::string name = reading_.codecName();
            if (!codec_) codec_ = Codec::check(name);
            nativeNumbers_ = numbersAreNative(name);
            codecKnown_ = true;
        }
        // The element type stays alive in the vector's type, which the vector holds.
        const auto& elementType = typeVector->elementType();
        auto vector = ValueVector::make(std::move(typeVector), packSized_, codec_);
        const uint64_t count = reading_.readUInt64();
        if (vector->isPackSized()) {
            readPacked(*vector->sizedStore(), count);
            return vector;
        }
        checkCount(count, mayBeEmpty(*elementType), readVectorLocation);
        // Room is made only for a count the remaining bytes can hold; over a stream that does not
        // know what remains, the vector grows as the elements arrive.
        const auto remaining = remainingBytes();
        if (remaining) vector->reserve(count);
        // Numbers that are all there are read as arrays, through a buffer that stays in cache
        // (a short stream reads element by element, to fail where it ends, as it always has).
        // These codecs' arrays have no framing: the pieces read the bytes of one array.
        const bool elementsAreNumbers = withNumberKind(elementType->typeCode(), [](auto) {});
        if (remaining && elementsAreNumbers && nativeNumbers_ &&
            withNumberKind(elementType->typeCode(),
                           [&]<class Kind>(std::type_identity<Kind>) {
                               using Number = typename Kind::NumberType;
                               if (count > *remaining / sizeof(Number)) return;
                               constexpr uint64_t chunk = 2048;
                               Number numbers[chunk];
                               for (uint64_t done = 0; done < count; done += chunk) {
                                   const uint64_t step = std::min(chunk, count - done);
                                   readArrayFrom(reading_, numbers, step);
                                   vector->appendNumbers(numbers, step);
                               }
                           }) &&
            vector->size() == count)
            return vector;
        // Numbers one by one stay inline as well.
        if (elementsAreNumbers) {
            withNumberKind(elementType->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
                for (uint64_t i = vector->size(); i < count; ++i) {
                    enterScalar();
                    typename Kind::NumberType number;
                    readNumberFrom(reading_, number);
                    vector->appendNumbers(&number, 1);
                }
            });
            return vector;
        }
        const ValueAllocation::TreeScope tree(count);
        for (uint64_t i = vector->size(); i < count; ++i) vector->appendTyped(readType(elementType));
        return vector;
    }

    // An element equal to one already read leaves the set as it is.
    std::shared_ptr<Value> readSet(std::shared_ptr<const TypeSet> typeSet) {
        const auto& elementType = typeSet->elementType();
        const uint64_t count = reading_.readUInt64();
        checkCount(count, mayBeEmpty(*elementType), readSetLocation);
        auto set = ValueSet::make(typeSet);
        const TypeCode code = elementType->typeCode();
        // A set keeps numbers inline: they are read so, with no object made.
        if (isNumericTypeCode(code)) {
            for (uint64_t i = 0; i < count; ++i) set->addFresh(readSlot(elementType, code));
            return set;
        }
        const ValueAllocation::TreeScope tree(count);
        for (uint64_t i = 0; i < count; ++i) set->addFresh(readType(elementType));
        return set;
    }

    // A repeated key keeps the last value read.
    std::shared_ptr<Value> readMap(std::shared_ptr<const TypeMap> typeMap) {
        const auto& keyType = typeMap->keyType();
        const auto& elementType = typeMap->elementType();
        const uint64_t count = reading_.readUInt64();
        checkCount(count, mayBeEmpty(*keyType) && mayBeEmpty(*elementType), readMapLocation);
        auto map = ValueMap::make(std::move(typeMap));  // the key and element types live on in it
        const ValueAllocation::TreeScope tree(count);
        for (uint64_t i = 0; i < count; ++i) {
            auto key = readType(keyType);
            map->setFresh(std::move(key), readType(elementType));
        }
        return map;
    }

    // The three parts as they were written, not compared with one another: repeats stay in the
    // position list, collapse in the disabled set, and keep the first value of a position.
    std::shared_ptr<Value> readXArray(std::shared_ptr<const TypeXArray> typeXArray) {
        ValueXArray::Storage storage;
        const uint64_t positionCount = readCount(uuidBytes, readXArrayLocation);
        if (remainingBytes()) storage.positions.reserve(positionCount);
        for (uint64_t i = 0; i < positionCount; ++i) storage.positions.push_back(reading_.readUUId());
        const uint64_t disabledCount = readCount(uuidBytes, readXArrayLocation);
        for (uint64_t i = 0; i < disabledCount; ++i) storage.disabled.insert(reading_.readUUId());
        const uint64_t valueCount = readCount(uuidBytes, readXArrayLocation);
        for (uint64_t i = 0; i < valueCount; ++i) {
            const UUId position = reading_.readUUId();
            auto element = readType(typeXArray->elementType());
            storage.values.emplace(position, std::move(element));
        }
        auto xarray = ValueXArray::make(std::move(typeXArray));
        xarray->setStorage(std::move(storage));
        return xarray;
    }

    // Elements whose form may be empty take at least one value each from the empty-value budget,
    // so a count beyond what is left of it is refused before anything is sized from it, as a
    // count beyond the bytes that remain is.
    void checkCount(uint64_t count, bool elementMayBeEmpty, const char* location) {
        if (!elementMayBeEmpty) {
            checkBytes(count, 1, location);
        } else if (count > emptyValuesLeft()) {
            throw StreamErrors::prematureEnd(Components::ValueReader, location);
        }
    }

    uint64_t emptyValuesLeft() const { return emptyAllowance_ - std::min(emptyValues_, emptyAllowance_); }

    // `count` values that take no byte at once, as readType spends one.
    void spendEmptyValues(uint64_t count, const char* location) {
        if (count > emptyValuesLeft())
            throw StreamErrors::tooManyEmptyValues(Components::ValueReader, emptyAllowance_, location);
        emptyValues_ += count;
    }

    // StreamBounds::remaining and checkCount over the decoder found once per read, with no text
    // made unless the count is refused.
    std::optional<uint64_t> remainingBytes() const {
        if (decoding_ == nullptr) return std::nullopt;
        const uint64_t size = decoding_->blob().size();
        const uint64_t offset = decoding_->offset();
        return offset < size ? size - offset : 0;
    }

    void checkBytes(uint64_t count, uint64_t minimumSize, const char* location) const {
        const std::optional<uint64_t> left = remainingBytes();
        if (left && count > *left / std::max<uint64_t>(minimumSize, 1))
            throw StreamErrors::prematureEnd(Components::ValueReader, location);
    }

    uint64_t readCount(uint64_t minimumSize, const char* location) {
        const uint64_t count = reading_.readUInt64();
        checkBytes(count, minimumSize, location);
        return count;
    }

    // One raw read of count × S bytes, no element decoded (each is decoded when accessed).
    void readPacked(ValueVectorStoreSized& store, uint64_t count) {
        const uint64_t size = store.elementSize();
        checkBytes(count, size, readVectorLocation);
        if (remainingBytes()) {
            reading_.read(store.appendRaw(count), count * size);
            return;
        }
        const uint64_t chunk = std::max<uint64_t>(1, packedChunkBytes / size);
        for (uint64_t done = 0; done < count;) {
            const uint64_t step = std::min(chunk, count - done);
            reading_.read(store.appendRaw(step), step * size);
            done += step;
        }
    }

    std::shared_ptr<Value> readTuple(std::shared_ptr<const TypeTuple> typeTuple) {
        const auto& types = typeTuple->types();
        const auto& codes = typeTuple->codes();
        ValueTuple::Values values;
        values.reserve(types.size());
        for (size_t i = 0; i < types.size(); ++i) values.push_back(readSlot(types[i], codes[i]));
        // Each element was read as its member type: no check of it again.
        return ValueTuple::makeTyped(std::move(typeTuple), std::move(values));
    }

    std::shared_ptr<Value> readStructure(std::shared_ptr<const TypeStructure> typeStructure) {
        // The fields in order, each read once into place: no default is made to be replaced.
        const auto& fields = typeStructure->fields();
        const auto& codes = typeStructure->fieldCodes();
        auto structure = ValueStructure::makeToFill(typeStructure);
        const auto slots = structure->slotsToFill();
        for (size_t i = 0; i < fields.size(); ++i) slots[i] = readSlot(fields[i]->type(), codes[i]);
        structure->sealFilled();
        return structure;
    }

    // A member or field of kind `code`: a scalar keeps its number without an object.
    ValueSlot readSlot(const std::shared_ptr<const Type>& type, TypeCode code) {
        if (!ValueScalarBits::isScalar(code)) return readType(type);
        enterScalar();
        return ValueSlot::ofNumber(code, readScalarBits(code));
    }

    // What readType checks and counts for a scalar value read without an object.
    void enterScalar() {
        if (depth_ == ValueReader::maximumDepth)
            throw StreamErrors::tooDeep(Components::ValueReader, ValueReader::maximumDepth, readTypeLocation);
        emptyAllowance_ = saturatingAdd(emptyAllowance_, StreamBounds::emptyValuesPerField);
    }

    // An enumeration value never changes: the values of one case read in one call share one
    // object. Kept from the second value read, so that a call with one pays nothing for it.
    std::shared_ptr<Value> readEnumeration(const std::shared_ptr<const Type>& type) {
        const uint8_t index = reading_.readUInt8();
        if (!std::exchange(enumerationRead_, true))
            return ValueEnumeration::make(std::static_pointer_cast<const TypeEnumeration>(type), index);
        auto& cases = enumerationCases(type.get());
        if (index < cases.size() && cases[index]) return cases[index];
        // Raises past the last case, before anything is kept.
        auto value = ValueEnumeration::make(std::static_pointer_cast<const TypeEnumeration>(type), index);
        if (cases.size() <= index) cases.resize(index + 1);
        cases[index] = value;
        return value;
    }

    // The values read so far of the enumeration type: the values keep it alive for the call.
    ValueList& enumerationCases(const Type* type) {
        if (lastEnumeration_ < enumerations_.size() && enumerations_[lastEnumeration_].first == type)
            return enumerations_[lastEnumeration_].second;
        for (lastEnumeration_ = 0; lastEnumeration_ < enumerations_.size(); ++lastEnumeration_)
            if (enumerations_[lastEnumeration_].first == type) return enumerations_[lastEnumeration_].second;
        enumerations_.emplace_back(type, ValueList{});
        return enumerations_.back().second;
    }

    uint64_t readScalarBits(TypeCode code) {
        uint64_t bits = 0;
        ValueScalarBits::withScalar(code, [&]<class Number>(std::type_identity<Number>) {
            Number number;
            readNumberFrom(reading_, number);
            bits = ValueScalarBits::of(number);
        });
        return bits;
    }

    const std::shared_ptr<StreamReading>& stream_;
    StreamReading& reading_;
    const StreamDecoding* const decoding_;
    const std::shared_ptr<const DefinitionsLookup>& definitions_;
    const bool packSized_;
    std::vector<std::pair<const Type*, ValueList>> enumerations_;
    size_t lastEnumeration_ = 0;
    bool enumerationRead_ = false;
    // The stream's codec, given by a decode (which made the stream) or looked up by name.
    std::shared_ptr<StreamCodecInstancing> codec_;
    // Whether the stream's codec writes numbers as their memory bytes.
    bool nativeNumbers_ = false;
    bool codecKnown_ = false;
    uint64_t depth_ = 0;
    // The caller's budget, which may outlive this read.
    uint64_t& emptyAllowance_;
    uint64_t& emptyValues_;
    const bool typesPay_;
};

}  // namespace

namespace ValueReader {

std::shared_ptr<Value> read(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamReading>& reading,
                            const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized) {
    StreamBounds::EmptyValueBudget budget;
    return read(type, reading, definitions, packSized, budget);
}

std::shared_ptr<Value> read(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamReading>& reading,
                            const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized,
                            StreamBounds::EmptyValueBudget& budget) {
    const auto* decoding = dynamic_cast<const StreamDecoding*>(reading.get());
    return Reader(reading, decoding, definitions, packSized, *type, budget).readType(type);
}

std::shared_ptr<Value> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                              const std::shared_ptr<const Type>& type,
                              const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized) {
    // The decoder is known as one here: no cast to find it again.
    std::shared_ptr<StreamDecoding> decoder = codec->createDecoder(blob);
    const StreamDecoding* decoding = decoder.get();
    const std::shared_ptr<StreamReading> reading = std::move(decoder);
    StreamBounds::EmptyValueBudget budget;
    Reader reader(reading, decoding, definitions, packSized, *type, budget);
    reader.useCodec(codec);
    return reader.readType(type);
}

}  // namespace ValueReader
}  // namespace Oktra
