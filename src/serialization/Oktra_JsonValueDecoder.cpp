#include "Oktra_JsonValueDecoder.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Oktra_Base64.h"
#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonNames.h"
#include "Oktra_JsonValueDecoderErrors.h"
#include "Oktra_NumberParser.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

using Json = nlohmann::json;
using Kind = Json::value_t;

// The steps as they stand in this file's unnamed namespace: the where-texts of the errors.
constexpr const char* decodeVoidLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVoid";
constexpr const char* decodeBoolLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeBool";
constexpr const char* decodeUInt8Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt8";
constexpr const char* decodeUInt16Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt16";
constexpr const char* decodeUInt32Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt32";
constexpr const char* decodeUInt64Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt64";
constexpr const char* decodeInt8Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt8";
constexpr const char* decodeInt16Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt16";
constexpr const char* decodeInt32Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt32";
constexpr const char* decodeInt64Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt64";
constexpr const char* decodeFloatLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeFloat";
constexpr const char* decodeDoubleLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeDouble";
constexpr const char* decodeBlobIdLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeBlobId";
constexpr const char* decodeCommitIdLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeCommitId";
constexpr const char* decodeUUIdLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUUId";
constexpr const char* decodeStringLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeString";
constexpr const char* decodeBlobLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeBlob";
constexpr const char* decodeVecLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVec";
constexpr const char* decodeMatLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeMat";
constexpr const char* decodeTupleLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTuple";
constexpr const char* decodeVectorLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVector";
constexpr const char* decodeSetLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeSet";
constexpr const char* decodeMapLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeMap";
constexpr const char* decodeXArrayLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeXArray";
constexpr const char* decodeAnyLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeAny";
constexpr const char* decodeVariantLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVariant";
constexpr const char* decodeEnumerationLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeEnumeration";
constexpr const char* decodeStructureLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeStructure";
constexpr const char* decodeKeyConceptLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeKeyConcept";
constexpr const char* decodeKeyClubLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeKeyClub";
constexpr const char* decodeKeyAnyConceptLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeKeyAnyConcept";
constexpr const char* decodeValueLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeValue";
constexpr const char* decodeTypeLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeType";
constexpr const char* decodeTypeConceptLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeConcept";
constexpr const char* decodeTypeClubLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeClub";
constexpr const char* decodeTypeEnumerationLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeEnumeration";
constexpr const char* decodeTypeStructureLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeStructure";
constexpr const char* decodeTypeVecLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeVec";
constexpr const char* decodeTypeMatLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeMat";
constexpr const char* decodeTypeTupleLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeTuple";
constexpr const char* decodeTypeVariantLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeVariant";
constexpr const char* decodeTypeOptionalLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeOptional";
constexpr const char* decodeTypeVectorLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeVector";
constexpr const char* decodeTypeSetLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeSet";
constexpr const char* decodeTypeXArrayLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeXArray";
constexpr const char* decodeTypeKeyLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeKey";
constexpr const char* readInputLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::readInput";
// Short where-texts of single members.
constexpr const char* typeShortLocation = "decodeType";
constexpr const char* primitiveRuntimeIdLocation = "TypePrimitive.runtimeId";
constexpr const char* vecSizeLocation = "TypeVec.size";
constexpr const char* matColumnsLocation = "TypeMat.columns";
constexpr const char* matRowsLocation = "TypeMat.rows";
constexpr const char* mapKeyTypeLocation = "decodeTypeMap.keyType";
constexpr const char* mapElementTypeLocation = "decodeTypeMap.elementType";
constexpr const char* xarrayPositionsLocation = "decodeXArray.positions";
constexpr const char* xarrayDisabledLocation = "decodeXArray.deletePositions";

// Kinds of members as the errors name them.
const std::string objectKind = "object";
const std::string arrayKind = "array";
const std::string stringKind = "string";

// The library's tree builder, refusing input nested deeper than maximumInputDepth before its
// own recursion (the Bson reader recurses per level) could exhaust the stack.
class BoundedTreeBuilder {
public:
    explicit BoundedTreeBuilder(Json& root) : builder_(root, true) {}

    bool tooDeep() const { return tooDeep_; }

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder_.string(value); }
    bool binary(Json::binary_t& value) { return builder_.binary(value); }
    bool start_object(std::size_t count) { return enter() && builder_.start_object(count); }
    bool key(Json::string_t& value) { return builder_.key(value); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t count) { return enter() && builder_.start_array(count); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        return builder_.parse_error(position, token, error);
    }

private:
    bool enter() {
        if (depth_ == JsonValueDecoder::maximumInputDepth) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

// Reads the whole input into one tree; the library's failures become JsonLibraryError.
template <class Parse>
Json readInput(Parse&& parse) {
    Json root;
    BoundedTreeBuilder builder(root);
    try {
        parse(builder);
    } catch (const Json::exception& error) {
        throw JsonLibraryError(error.what());
    }
    if (builder.tooDeep())
        throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumInputDepth,
                                    readInputLocation);
    return root;
}

// One walker per call: the caller's definitions and the nesting depths.
class Decoder {
public:
    explicit Decoder(const std::shared_ptr<const DefinitionsLookup>& definitions) : definitions_(definitions) {}

    std::shared_ptr<Value> decodeValue(const Json& json, const std::shared_ptr<const Type>& type) {
        if (valueDepth_ == JsonValueDecoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumDepth,
                                        decodeValueLocation);
        ++valueDepth_;
        auto value = decodeBody(json, type);
        --valueDepth_;
        return value;
    }

    std::shared_ptr<const Type> decodeType(const Json& json) {
        if (typeDepth_ == JsonValueDecoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumDepth,
                                        decodeTypeLocation);
        ++typeDepth_;
        auto type = decodeTypeBody(json);
        --typeDepth_;
        return type;
    }

private:
    // Readers shared by the steps.

    static uint64_t unsignedInteger(const Json& json, const char* where) {
        if (json.type() == Kind::number_unsigned) return json.get_ref<const Json::number_unsigned_t&>();
        // A negative number gives its two's complement.
        if (json.type() == Kind::number_integer)
            return static_cast<uint64_t>(json.get_ref<const Json::number_integer_t&>());
        throw JsonValueDecoderErrors::expectedJson(where, "uint64_t");
    }

    static int64_t signedInteger(const Json& json, const char* where) {
        if (json.type() == Kind::number_integer) return json.get_ref<const Json::number_integer_t&>();
        if (json.type() == Kind::number_unsigned)
            return static_cast<int64_t>(json.get_ref<const Json::number_unsigned_t&>());
        throw JsonValueDecoderErrors::expectedJson(where, "int64");
    }

    // An integer literal is refused: a float or double is always written with a fraction.
    static double floating(const Json& json, const char* where) {
        if (json.type() != Kind::number_float) throw JsonValueDecoderErrors::expectedJson(where, "double");
        return json.get_ref<const Json::number_float_t&>();
    }

    static const std::string& text(const Json& json, const char* where) {
        if (json.type() != Kind::string) throw JsonValueDecoderErrors::expectedJson(where, stringKind);
        return json.get_ref<const std::string&>();
    }

    static const Json::array_t& array(const Json& json, const char* where) {
        if (json.type() != Kind::array) throw JsonValueDecoderErrors::expectedJson(where, arrayKind);
        return json.get_ref<const Json::array_t&>();
    }

    static const Json::array_t& fixedArray(const Json& json, uint64_t count, const std::string& where) {
        if (json.type() != Kind::array || json.size() != count)
            throw JsonValueDecoderErrors::expectedJson(where, "array[" + std::to_string(count) + "]");
        return json.get_ref<const Json::array_t&>();
    }

    static const Json::object_t& object(const Json& json, const char* where) {
        if (json.type() != Kind::object) throw JsonValueDecoderErrors::expectedJson(where, objectKind);
        return json.get_ref<const Json::object_t&>();
    }

    static UUId uuid(const Json& json) { return UUId(text(json, decodeUUIdLocation)); }

    static const Json& member(const Json::object_t& object, const std::string& name, const char* where) {
        const auto found = object.find(name);
        if (found == object.end()) throw JsonValueDecoderErrors::expectedMember(where, name);
        return found->second;
    }

    static const Json& memberOfKind(const Json::object_t& object, const std::string& name, Kind kind,
                                    const std::string& kindName, const char* where) {
        const Json& found = member(object, name, where);
        if (found.type() != kind) throw JsonValueDecoderErrors::expectedMemberOfType(where, name, kindName);
        return found;
    }

    static UUId runtimeId(const Json::object_t& object, const char* where) {
        return UUId(memberOfKind(object, JsonNames::RuntimeId, Kind::string, stringKind, where)
                        .get_ref<const std::string&>());
    }

    const DefinitionsLookup& definitions(const char* where) const {
        if (!definitions_) throw ContainerErrors::unexpectedNullValue(Components::JsonValueDecoder, where);
        return *definitions_;
    }

    // Values, by the code of the expected type.

    std::shared_ptr<Value> decodeBody(const Json& json, const std::shared_ptr<const Type>& type) {
        const auto& component = Components::JsonValueDecoder;
        switch (type->typeCode()) {
            case TypeCode::Void:
                if (json.type() != Kind::null) throw JsonValueDecoderErrors::expectedJson(decodeVoidLocation, "null");
                return ValueVoid::instance();
            case TypeCode::Bool:
                if (json.type() != Kind::boolean)
                    throw JsonValueDecoderErrors::expectedJson(decodeBoolLocation, "bool");
                return ValueBool::make(json.get_ref<const Json::boolean_t&>());
            case TypeCode::UInt8:
                return ValueUInt8::make(
                    narrowToUInt8(component, decodeUInt8Location, unsignedInteger(json, decodeUInt8Location)));
            case TypeCode::UInt16:
                return ValueUInt16::make(
                    narrowToUInt16(component, decodeUInt16Location, unsignedInteger(json, decodeUInt16Location)));
            case TypeCode::UInt32:
                return ValueUInt32::make(
                    narrowToUInt32(component, decodeUInt32Location, unsignedInteger(json, decodeUInt32Location)));
            case TypeCode::UInt64:
                return ValueUInt64::make(unsignedInteger(json, decodeUInt64Location));
            case TypeCode::Int8:
                return ValueInt8::make(
                    narrowToInt8(component, decodeInt8Location, signedInteger(json, decodeInt8Location)));
            case TypeCode::Int16:
                return ValueInt16::make(
                    narrowToInt16(component, decodeInt16Location, signedInteger(json, decodeInt16Location)));
            case TypeCode::Int32:
                return ValueInt32::make(
                    narrowToInt32(component, decodeInt32Location, signedInteger(json, decodeInt32Location)));
            case TypeCode::Int64:
                return ValueInt64::make(signedInteger(json, decodeInt64Location));
            case TypeCode::Float:
                return ValueFloat::make(
                    narrowToFloat(component, decodeFloatLocation, floating(json, decodeFloatLocation)));
            case TypeCode::Double:
                return ValueDouble::make(floating(json, decodeDoubleLocation));
            case TypeCode::BlobId:
                return ValueBlobId::make(BlobId::parse(text(json, decodeBlobIdLocation)));
            case TypeCode::CommitId:
                return ValueCommitId::make(CommitId::parse(text(json, decodeCommitIdLocation)));
            case TypeCode::UUId:
                return ValueUUId::make(uuid(json));
            case TypeCode::String:
                return ValueString::make(text(json, decodeStringLocation));
            case TypeCode::Blob:
                return ValueBlob::make(base64Decode(text(json, decodeBlobLocation)));
            case TypeCode::Vec:
                return decodeVec(json, std::static_pointer_cast<const TypeVec>(type));
            case TypeCode::Mat:
                return decodeMat(json, std::static_pointer_cast<const TypeMat>(type));
            case TypeCode::Tuple:
                return decodeTuple(json, std::static_pointer_cast<const TypeTuple>(type));
            case TypeCode::Optional: {
                auto typeOptional = std::static_pointer_cast<const TypeOptional>(type);
                if (json.type() == Kind::null) return ValueOptional::make(std::move(typeOptional));
                auto held = decodeValue(json, typeOptional->elementType());
                return ValueOptional::make(std::move(typeOptional), std::move(held));
            }
            case TypeCode::Vector:
                return decodeVector(json, std::static_pointer_cast<const TypeVector>(type));
            case TypeCode::Set:
                return decodeSet(json, std::static_pointer_cast<const TypeSet>(type));
            case TypeCode::Map:
                return decodeMap(json, std::static_pointer_cast<const TypeMap>(type));
            case TypeCode::XArray:
                return decodeXArray(json, std::static_pointer_cast<const TypeXArray>(type));
            case TypeCode::Any:
                return decodeAny(json);
            case TypeCode::Variant:
                return decodeVariant(json, std::static_pointer_cast<const TypeVariant>(type));
            case TypeCode::Enumeration:
                return decodeEnumeration(json, std::static_pointer_cast<const TypeEnumeration>(type));
            case TypeCode::Structure:
                return decodeStructure(json, std::static_pointer_cast<const TypeStructure>(type));
            case TypeCode::Key:
                return decodeKey(json, std::static_pointer_cast<const TypeKey>(type));
            // concept, club and any_concept are no value types.
            default:
                throw PanicErrors::unhandledType(component, decodeValueLocation, type);
        }
    }

    // The numbers of a vec or mat go straight into its buffer, each read and checked as the
    // value of its element type would be.
    void decodeNumbers(const Json::array_t& items, NumericArray& numbers) {
        const auto& component = Components::JsonValueDecoder;
        const uint64_t count = items.size();
        switch (numbers.elementType()->typeCode()) {
            case TypeCode::UInt8: {
                auto* out = numbers.uint8s(decodeUInt8Location);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToUInt8(component, decodeUInt8Location,
                                           unsignedInteger(items[i], decodeUInt8Location));
                return;
            }
            case TypeCode::UInt16: {
                auto* out = numbers.uint16s(decodeUInt16Location);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToUInt16(component, decodeUInt16Location,
                                            unsignedInteger(items[i], decodeUInt16Location));
                return;
            }
            case TypeCode::UInt32: {
                auto* out = numbers.uint32s(decodeUInt32Location);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToUInt32(component, decodeUInt32Location,
                                            unsignedInteger(items[i], decodeUInt32Location));
                return;
            }
            case TypeCode::UInt64: {
                auto* out = numbers.uint64s(decodeUInt64Location);
                for (uint64_t i = 0; i < count; ++i) out[i] = unsignedInteger(items[i], decodeUInt64Location);
                return;
            }
            case TypeCode::Int8: {
                auto* out = numbers.int8s(decodeInt8Location);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToInt8(component, decodeInt8Location, signedInteger(items[i], decodeInt8Location));
                return;
            }
            case TypeCode::Int16: {
                auto* out = numbers.int16s(decodeInt16Location);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToInt16(component, decodeInt16Location,
                                           signedInteger(items[i], decodeInt16Location));
                return;
            }
            case TypeCode::Int32: {
                auto* out = numbers.int32s(decodeInt32Location);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToInt32(component, decodeInt32Location,
                                           signedInteger(items[i], decodeInt32Location));
                return;
            }
            case TypeCode::Int64: {
                auto* out = numbers.int64s(decodeInt64Location);
                for (uint64_t i = 0; i < count; ++i) out[i] = signedInteger(items[i], decodeInt64Location);
                return;
            }
            case TypeCode::Float: {
                auto* out = numbers.floats(decodeFloatLocation);
                for (uint64_t i = 0; i < count; ++i)
                    out[i] = narrowToFloat(component, decodeFloatLocation, floating(items[i], decodeFloatLocation));
                return;
            }
            case TypeCode::Double: {
                auto* out = numbers.doubles(decodeDoubleLocation);
                for (uint64_t i = 0; i < count; ++i) out[i] = floating(items[i], decodeDoubleLocation);
                return;
            }
            default:
                throw PanicErrors::unhandledType(component, decodeValueLocation, numbers.elementType());
        }
    }

    // The array is checked before the value is sized from the type: a vec type read from the
    // input may be of any size.
    std::shared_ptr<Value> decodeVec(const Json& json, std::shared_ptr<const TypeVec> typeVec) {
        const auto& items = fixedArray(json, typeVec->size(), decodeVecLocation);
        auto vec = ValueVec::make(std::move(typeVec));
        decodeNumbers(items, *vec->numericArray());
        return vec;
    }

    // columns × rows may exceed 64 bits for a mat type read from the input; no array has that
    // many elements, and the error names the true count.
    std::shared_ptr<Value> decodeMat(const Json& json, std::shared_ptr<const TypeMat> typeMat) {
        const unsigned __int128 count = static_cast<unsigned __int128>(typeMat->columns()) * typeMat->rows();
        if (count > UINT64_MAX) {
            std::string digits;
            for (unsigned __int128 rest = count; rest != 0; rest /= 10)
                digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
            throw JsonValueDecoderErrors::expectedJson(decodeMatLocation, "array[" + digits + "]");
        }
        const auto& items = fixedArray(json, static_cast<uint64_t>(count), decodeMatLocation);
        auto mat = ValueMat::make(std::move(typeMat));
        decodeNumbers(items, *mat->numericArray());
        return mat;
    }

    std::shared_ptr<Value> decodeTuple(const Json& json, std::shared_ptr<const TypeTuple> typeTuple) {
        const auto& types = typeTuple->types();
        const auto& items = fixedArray(json, types.size(), decodeTupleLocation);
        ValueTuple::Values values;
        values.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) values.push_back(decodeValue(items[i], types[i]));
        return ValueTuple::make(std::move(typeTuple), std::move(values));
    }

    // The generic element store: every element a value of its own.
    std::shared_ptr<Value> decodeVector(const Json& json, std::shared_ptr<const TypeVector> typeVector) {
        const auto& items = array(json, decodeVectorLocation);
        const auto& elementType = typeVector->elementType();
        auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
        vector->reserve(items.size());
        for (const auto& item : items) vector->append(decodeValue(item, elementType));
        return vector;
    }

    // An element equal to one already added leaves the set as it is.
    std::shared_ptr<Value> decodeSet(const Json& json, std::shared_ptr<const TypeSet> typeSet) {
        const auto& items = array(json, decodeSetLocation);
        const auto& elementType = typeSet->elementType();
        auto set = ValueSet::make(typeSet);
        for (const auto& item : items) set->add(decodeValue(item, elementType));
        return set;
    }

    // A repeated key keeps the value of its last item.
    std::shared_ptr<Value> decodeMap(const Json& json, std::shared_ptr<const TypeMap> typeMap) {
        const auto& items = array(json, decodeMapLocation);
        const auto& keyType = typeMap->keyType();
        const auto& elementType = typeMap->elementType();
        auto map = ValueMap::make(typeMap);
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& entry =
                fixedArray(items[i], 2, std::string(decodeMapLocation) + "(" + std::to_string(i) + ")");
            auto key = decodeValue(entry[0], keyType);
            map->set(key, decodeValue(entry[1], elementType));
        }
        return map;
    }

    // The three parts are moved in as read, without checking them against one another; a
    // position named twice in the elements keeps its first value.
    std::shared_ptr<Value> decodeXArray(const Json& json, std::shared_ptr<const TypeXArray> typeXArray) {
        const auto& parts = fixedArray(json, 3, decodeXArrayLocation);
        const auto& elementType = typeXArray->elementType();
        auto xarray = ValueXArray::make(typeXArray);
        ValueXArray::Storage storage;
        const auto& positions = array(parts[0], xarrayPositionsLocation);
        storage.positions.reserve(positions.size());
        for (const auto& position : positions) storage.positions.push_back(uuid(position));
        for (const auto& position : array(parts[1], xarrayDisabledLocation)) storage.disabled.insert(uuid(position));
        // Only an object names positions: the members of any other kind would be no position texts.
        for (const auto& [name, element] : object(parts[2], decodeXArrayLocation)) {
            const UUId position(name);
            if (storage.values.count(position) != 0) continue;
            storage.values.emplace(position, decodeValue(element, elementType));
        }
        xarray->setStorage(std::move(storage));
        return xarray;
    }

    std::shared_ptr<Value> decodeAny(const Json& json) {
        if (json.type() == Kind::null) return ValueAny::make();
        const auto& members = object(json, decodeAnyLocation);
        const auto heldType =
            decodeType(memberOfKind(members, JsonNames::Type, Kind::object, objectKind, decodeAnyLocation));
        return ValueAny::make(decodeValue(member(members, JsonNames::Value, decodeAnyLocation), heldType));
    }

    std::shared_ptr<Value> decodeVariant(const Json& json, std::shared_ptr<const TypeVariant> typeVariant) {
        const auto& members = object(json, decodeVariantLocation);
        const auto heldType = decodeType(member(members, JsonNames::Type, decodeVariantLocation));
        auto held = decodeValue(member(members, JsonNames::Value, decodeVariantLocation), heldType);
        if (!typeVariant->contains(*heldType))
            throw JsonValueDecoderErrors::typeNotMemberOf(decodeVariantLocation, heldType->description(),
                                                          typeVariant->description());
        return ValueVariant::make(std::move(typeVariant), std::move(held));
    }

    // "<anything>.<case>": the word before the dot is not looked at.
    std::shared_ptr<Value> decodeEnumeration(const Json& json, std::shared_ptr<const TypeEnumeration> typeEnumeration) {
        const std::string& caseText = text(json, decodeEnumerationLocation);
        const auto parts = split(caseText, '.');
        if (parts.size() != 2) throw JsonValueDecoderErrors::malformedEnumCase(decodeEnumerationLocation, caseText);
        auto enumerationCase = typeEnumeration->check(decodeEnumerationLocation, parts[1]);
        return ValueEnumeration::make(std::move(typeEnumeration), std::move(enumerationCase));
    }

    // Fields missing from the object keep their defaults; members that name no field are ignored.
    std::shared_ptr<Value> decodeStructure(const Json& json, std::shared_ptr<const TypeStructure> typeStructure) {
        const auto& members = object(json, decodeStructureLocation);
        auto structure = ValueStructure::make(typeStructure);
        for (const auto& field : typeStructure->fields()) {
            const auto found = members.find(field->name());
            if (found == members.end()) continue;
            structure->set(field->name(), decodeValue(found->second, field->type()));
        }
        return structure;
    }

    // The concept is taken as found, without relating it to the key type: the default key of
    // every key type (nil ids, the invalid concept) decodes to itself.
    std::shared_ptr<Value> decodeKey(const Json& json, std::shared_ptr<const TypeKey> typeKey) {
        const TypeCode elementCode = typeKey->elementType()->typeCode();
        const char* where = elementCode == TypeCode::Concept ? decodeKeyConceptLocation
                            : elementCode == TypeCode::Club  ? decodeKeyClubLocation
                                                             : decodeKeyAnyConceptLocation;
        const auto& parts = fixedArray(json, 2, where);
        const UUId instanceId = uuid(parts[0]);
        const UUId conceptId = uuid(parts[1]);
        auto typeConcept = definitions(where).checkConcept(conceptId);
        return ValueKey::make(std::move(typeKey), std::move(typeConcept), instanceId);
    }

    // Types, by the member "class_name".

    // The registry's primitive types are the process-wide ones: they are found by runtime id
    // among them, any and any_concept included.
    static std::shared_ptr<const Type> checkPrimitive(const UUId& id) {
        for (unsigned code = TypeCode::Void; code <= TypeCode::Blob; ++code) {
            auto primitive = primitiveTypeOfCode(static_cast<TypeCode>(code));
            if (primitive->runtimeId() == id) return primitive;
        }
        if (TypeAny::instance()->runtimeId() == id) return TypeAny::instance();
        if (TypeAnyConcept::instance()->runtimeId() == id) return TypeAnyConcept::instance();
        throw TypeErrors::unregistered(Components::Definitions, "Oktra::Definitions::checkPrimitive", id,
                                       "TypePrimitive");
    }

    std::shared_ptr<const Type> elementTypeOf(const Json::object_t& members, const char* where) {
        return decodeType(memberOfKind(members, JsonNames::ElementType, Kind::object, objectKind, where));
    }

    std::vector<std::shared_ptr<const Type>> typeList(const Json::object_t& members, const char* where) {
        const auto& items =
            memberOfKind(members, JsonNames::Types, Kind::array, arrayKind, where).get_ref<const Json::array_t&>();
        std::vector<std::shared_ptr<const Type>> types;
        types.reserve(items.size());
        for (const auto& item : items) types.push_back(decodeType(item));
        return types;
    }

    std::shared_ptr<const Type> decodeTypeBody(const Json& json) {
        if (json.type() != Kind::object) throw JsonValueDecoderErrors::expectedJson(typeShortLocation, objectKind);
        const auto& members = json.get_ref<const Json::object_t&>();
        const std::string& className =
            memberOfKind(members, JsonNames::ClassName, Kind::string, stringKind, typeShortLocation)
                .get_ref<const std::string&>();
        if (className == JsonClassNames::Primitive) return checkPrimitive(runtimeId(members, primitiveRuntimeIdLocation));
        if (className == JsonClassNames::Any) return TypeAny::instance();
        if (className == JsonClassNames::AnyConcept) return TypeAnyConcept::instance();
        if (className == JsonClassNames::Concept)
            return definitions(decodeTypeConceptLocation)
                .checkConcept(runtimeId(members, decodeTypeConceptLocation));
        if (className == JsonClassNames::Club)
            return definitions(decodeTypeClubLocation).checkClub(runtimeId(members, decodeTypeClubLocation));
        if (className == JsonClassNames::Enumeration)
            return definitions(decodeTypeEnumerationLocation)
                .checkEnumeration(runtimeId(members, decodeTypeEnumerationLocation));
        if (className == JsonClassNames::Structure)
            return definitions(decodeTypeStructureLocation)
                .checkStructure(runtimeId(members, decodeTypeStructureLocation));
        if (className == JsonClassNames::Vec) {
            const Json& size = member(members, JsonNames::Size, decodeTypeVecLocation);
            const uint64_t count = unsignedInteger(size, vecSizeLocation);
            return TypeVec::make(elementTypeOf(members, decodeTypeVecLocation), count);
        }
        if (className == JsonClassNames::Mat) {
            const Json& columns = member(members, JsonNames::Columns, decodeTypeMatLocation);
            const Json& rows = member(members, JsonNames::Rows, decodeTypeMatLocation);
            const uint64_t columnCount = unsignedInteger(columns, matColumnsLocation);
            const uint64_t rowCount = unsignedInteger(rows, matRowsLocation);
            return TypeMat::make(elementTypeOf(members, decodeTypeMatLocation), columnCount, rowCount);
        }
        if (className == JsonClassNames::Tuple) return TypeTuple::make(typeList(members, decodeTypeTupleLocation));
        if (className == JsonClassNames::Variant)
            return TypeVariant::make(typeList(members, decodeTypeVariantLocation));
        if (className == JsonClassNames::Optional)
            return TypeOptional::make(elementTypeOf(members, decodeTypeOptionalLocation));
        if (className == JsonClassNames::Vector)
            return TypeVector::make(elementTypeOf(members, decodeTypeVectorLocation));
        if (className == JsonClassNames::Set) return TypeSet::make(elementTypeOf(members, decodeTypeSetLocation));
        if (className == JsonClassNames::Xarray)
            return TypeXArray::make(elementTypeOf(members, decodeTypeXArrayLocation));
        if (className == JsonClassNames::Key) return TypeKey::make(elementTypeOf(members, decodeTypeKeyLocation));
        if (className == JsonClassNames::Map) {
            auto keyType = elementTypeOfMember(members, JsonNames::KeyType, mapKeyTypeLocation);
            auto elementType = elementTypeOfMember(members, JsonNames::ElementType, mapElementTypeLocation);
            return TypeMap::make(std::move(keyType), std::move(elementType));
        }
        throw JsonValueDecoderErrors::expectedJson(decodeTypeLocation, className);
    }

    std::shared_ptr<const Type> elementTypeOfMember(const Json::object_t& members, const std::string& name,
                                                    const char* where) {
        return decodeType(memberOfKind(members, name, Kind::object, objectKind, where));
    }

    const std::shared_ptr<const DefinitionsLookup> definitions_;
    unsigned valueDepth_ = 0;
    unsigned typeDepth_ = 0;
};

}  // namespace

namespace JsonValueDecoder {

std::shared_ptr<Value> decode(std::string_view text, const std::shared_ptr<const Type>& type,
                              const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // Whole text, exceptions on, comments refused.
    const Json root = readInput([text](BoundedTreeBuilder& builder) {
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, false);
    });
    return Decoder(definitions).decodeValue(root, type);
}

std::shared_ptr<Value> decodeBson(const uint8_t* data, size_t size, const std::shared_ptr<const Type>& type,
                                  const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // One document spanning the bytes exactly.
    const Json root = readInput([data, size](BoundedTreeBuilder& builder) {
        Json::sax_parse(data, data + size, &builder, nlohmann::detail::input_format_t::bson, true);
    });
    return Decoder(definitions).decodeValue(root, type);
}

}  // namespace JsonValueDecoder
}  // namespace Oktra
