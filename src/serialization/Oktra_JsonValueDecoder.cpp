#include "Oktra_JsonValueDecoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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
constexpr const char* readInputLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Input::Input";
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

// The input as read: a compact tree built from the library's parse events in one arena that
// the call releases at once. The library's own tree costs as much to build and to free as the
// whole decoding of the values; this one holds only what the decoder looks at. Objects hold
// their members sorted by name, a repeated name keeping its last value, as the library's
// objects do.
enum class NodeKind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object, Binary };

struct Member;

struct Node {
    // The number's bits, the boolean, or the address of a string's bytes, an array's items or
    // an object's members.
    uint64_t payload = 0;
    // Bytes of a string, items of an array, members of an object.
    uint64_t size = 0;
    NodeKind kind = NodeKind::Null;

    bool boolean() const { return payload != 0; }
    int64_t integer() const { return static_cast<int64_t>(payload); }
    uint64_t unsignedInteger() const { return payload; }
    double floating() const { return std::bit_cast<double>(payload); }
    std::string_view text() const { return {reinterpret_cast<const char*>(payload), size}; }
    std::span<const Node> items() const { return {reinterpret_cast<const Node*>(payload), size}; }
    std::span<const Member> members() const;
};

struct Member {
    std::string_view name;
    Node value;
};

std::span<const Member> Node::members() const {
    return {reinterpret_cast<const Member*>(payload), size};
}

// The member of that exact name, or null.
const Node* find(std::span<const Member> members, std::string_view name) {
    const auto found = std::lower_bound(members.begin(), members.end(), name,
                                        [](const Member& member, std::string_view key) { return member.name < key; });
    return found != members.end() && found->name == name ? &found->value : nullptr;
}

class Arena {
public:
    template <class T>
    T* copy(const T* items, size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));
        if (count == 0) return nullptr;
        auto* place = static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
        std::uninitialized_copy(items, items + count, place);
        return place;
    }

private:
    void* allocate(size_t bytes, size_t alignment) {
        const size_t skip = (alignment - reinterpret_cast<uintptr_t>(next_) % alignment) % alignment;
        if (next_ == nullptr || skip + bytes > left_) {
            const size_t blockSize = std::max(bytes, blockBytes);
            // Not zeroed: every byte handed out is written at once.
            blocks_.emplace_back(new std::byte[blockSize]);
            next_ = blocks_.back().get();
            left_ = blockSize;
            return take(bytes);
        }
        next_ += skip;
        left_ -= skip;
        return take(bytes);
    }

    void* take(size_t bytes) {
        void* place = next_;
        next_ += bytes;
        left_ -= bytes;
        return place;
    }

    static constexpr size_t blockBytes = size_t(1) << 20;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

// Receives the library's parse events. Items of open arrays and objects wait on one stack
// until their container ends; input nested deeper than maximumInputDepth stops the parse
// before the library's own recursion (the Bson reader recurses per level) could exhaust the
// stack.
class TreeBuilder {
public:
    bool tooDeep() const { return tooDeep_; }
    Node root() const { return pending_.empty() ? Node{} : pending_.front(); }

    bool null() { return push(NodeKind::Null, 0); }
    bool boolean(bool value) { return push(NodeKind::Boolean, value ? 1 : 0); }
    bool number_integer(Json::number_integer_t value) {
        return push(NodeKind::Integer, static_cast<uint64_t>(value));
    }
    bool number_unsigned(Json::number_unsigned_t value) { return push(NodeKind::Unsigned, value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return push(NodeKind::Float, std::bit_cast<uint64_t>(value));
    }
    bool string(Json::string_t& value) {
        const char* bytes = arena_.copy(value.data(), value.size());
        return push(NodeKind::String, reinterpret_cast<uintptr_t>(bytes), value.size());
    }
    // No rule accepts Bson binary data; its bytes are not kept.
    bool binary(Json::binary_t&) { return push(NodeKind::Binary, 0); }
    bool key(Json::string_t& value) { return string(value); }
    bool start_object(std::size_t) { return enter(); }
    bool start_array(std::size_t) { return enter(); }

    bool end_array() {
        const size_t start = leave();
        const size_t count = pending_.size() - start;
        const Node* items = arena_.copy(pending_.data() + start, count);
        pending_.resize(start);
        return push(NodeKind::Array, reinterpret_cast<uintptr_t>(items), count);
    }

    // The pending nodes alternate name and value.
    bool end_object() {
        const size_t start = leave();
        members_.clear();
        for (size_t i = start; i + 1 < pending_.size(); i += 2)
            members_.push_back(Member{pending_[i].text(), pending_[i + 1]});
        std::stable_sort(members_.begin(), members_.end(),
                         [](const Member& a, const Member& b) { return a.name < b.name; });
        size_t kept = 0;
        for (size_t i = 0; i < members_.size(); ++i) {
            if (kept != 0 && members_[kept - 1].name == members_[i].name)
                members_[kept - 1] = members_[i];
            else
                members_[kept++] = members_[i];
        }
        const Member* members = arena_.copy(members_.data(), kept);
        pending_.resize(start);
        return push(NodeKind::Object, reinterpret_cast<uintptr_t>(members), kept);
    }

    // The library's exception, of its own type, as its tree builder throws it.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    bool push(NodeKind kind, uint64_t payload, uint64_t size = 0) {
        pending_.push_back(Node{payload, size, kind});
        return true;
    }

    bool enter() {
        if (starts_.size() == JsonValueDecoder::maximumInputDepth) {
            tooDeep_ = true;
            return false;
        }
        starts_.push_back(pending_.size());
        return true;
    }

    size_t leave() {
        const size_t start = starts_.back();
        starts_.pop_back();
        return start;
    }

    Arena arena_;
    std::vector<Node> pending_;
    std::vector<size_t> starts_;
    std::vector<Member> members_;
    bool tooDeep_ = false;
};

// The tree of one input and the arena that holds it.
class Input {
public:
    // Reads the whole input; the library's failures become JsonLibraryError.
    template <class Parse>
    explicit Input(Parse&& parse) {
        try {
            parse(builder_);
        } catch (const Json::exception& error) {
            throw JsonLibraryError(error.what());
        }
        if (builder_.tooDeep())
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumInputDepth,
                                        readInputLocation);
        root_ = builder_.root();
    }

    const Node& root() const { return root_; }

private:
    TreeBuilder builder_;
    Node root_;
};

// One walker per call: the caller's definitions and the nesting depths.
class Decoder {
public:
    explicit Decoder(const std::shared_ptr<const DefinitionsLookup>& definitions) : definitions_(definitions) {}

    std::shared_ptr<Value> decodeValue(const Node& json, const std::shared_ptr<const Type>& type) {
        if (valueDepth_ == JsonValueDecoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumDepth,
                                        decodeValueLocation);
        ++valueDepth_;
        auto value = decodeBody(json, type);
        --valueDepth_;
        return value;
    }

    std::shared_ptr<const Type> decodeType(const Node& json) {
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

    static uint64_t unsignedInteger(const Node& json, const char* where) {
        if (json.kind == NodeKind::Unsigned) return json.unsignedInteger();
        // A negative number gives its two's complement.
        if (json.kind == NodeKind::Integer) return json.unsignedInteger();
        throw JsonValueDecoderErrors::expectedJson(where, "uint64_t");
    }

    static int64_t signedInteger(const Node& json, const char* where) {
        if (json.kind == NodeKind::Integer) return json.integer();
        if (json.kind == NodeKind::Unsigned) return json.integer();
        throw JsonValueDecoderErrors::expectedJson(where, "int64");
    }

    // An integer literal is refused: a float or double is always written with a fraction.
    static double floating(const Node& json, const char* where) {
        if (json.kind != NodeKind::Float) throw JsonValueDecoderErrors::expectedJson(where, "double");
        return json.floating();
    }

    static std::string_view text(const Node& json, const char* where) {
        if (json.kind != NodeKind::String) throw JsonValueDecoderErrors::expectedJson(where, stringKind);
        return json.text();
    }

    static std::span<const Node> array(const Node& json, const char* where) {
        if (json.kind != NodeKind::Array) throw JsonValueDecoderErrors::expectedJson(where, arrayKind);
        return json.items();
    }

    static std::span<const Node> fixedArray(const Node& json, uint64_t count, const std::string& where) {
        if (json.kind != NodeKind::Array || json.size != count)
            throw JsonValueDecoderErrors::expectedJson(where, "array[" + std::to_string(count) + "]");
        return json.items();
    }

    static std::span<const Member> object(const Node& json, const char* where) {
        if (json.kind != NodeKind::Object) throw JsonValueDecoderErrors::expectedJson(where, objectKind);
        return json.members();
    }

    static UUId uuid(const Node& json) { return UUId(text(json, decodeUUIdLocation)); }

    static const Node& member(std::span<const Member> object, const std::string& name, const char* where) {
        const Node* found = find(object, name);
        if (found == nullptr) throw JsonValueDecoderErrors::expectedMember(where, name);
        return *found;
    }

    static const Node& memberOfKind(std::span<const Member> object, const std::string& name, NodeKind kind,
                                    const std::string& kindName, const char* where) {
        const Node& found = member(object, name, where);
        if (found.kind != kind) throw JsonValueDecoderErrors::expectedMemberOfType(where, name, kindName);
        return found;
    }

    static UUId runtimeId(std::span<const Member> object, const char* where) {
        return UUId(memberOfKind(object, JsonNames::RuntimeId, NodeKind::String, stringKind, where).text());
    }

    const DefinitionsLookup& definitions(const char* where) const {
        if (!definitions_) throw ContainerErrors::unexpectedNullValue(Components::JsonValueDecoder, where);
        return *definitions_;
    }

    // Values, by the code of the expected type.

    std::shared_ptr<Value> decodeBody(const Node& json, const std::shared_ptr<const Type>& type) {
        const auto& component = Components::JsonValueDecoder;
        switch (type->typeCode()) {
            case TypeCode::Void:
                if (json.kind != NodeKind::Null) throw JsonValueDecoderErrors::expectedJson(decodeVoidLocation, "null");
                return ValueVoid::instance();
            case TypeCode::Bool:
                if (json.kind != NodeKind::Boolean)
                    throw JsonValueDecoderErrors::expectedJson(decodeBoolLocation, "bool");
                return ValueBool::make(json.boolean());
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
                return ValueString::make(std::string(text(json, decodeStringLocation)));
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
                if (json.kind == NodeKind::Null) return ValueOptional::make(std::move(typeOptional));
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
    void decodeNumbers(std::span<const Node> items, NumericArray& numbers) {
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
    std::shared_ptr<Value> decodeVec(const Node& json, std::shared_ptr<const TypeVec> typeVec) {
        const auto& items = fixedArray(json, typeVec->size(), decodeVecLocation);
        auto vec = ValueVec::make(std::move(typeVec));
        decodeNumbers(items, *vec->numericArray());
        return vec;
    }

    // columns × rows may exceed 64 bits for a mat type read from the input; no array has that
    // many elements, and the error names the true count.
    std::shared_ptr<Value> decodeMat(const Node& json, std::shared_ptr<const TypeMat> typeMat) {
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

    std::shared_ptr<Value> decodeTuple(const Node& json, std::shared_ptr<const TypeTuple> typeTuple) {
        const auto& types = typeTuple->types();
        const auto& items = fixedArray(json, types.size(), decodeTupleLocation);
        ValueTuple::Values values;
        values.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) values.push_back(decodeValue(items[i], types[i]));
        return ValueTuple::make(std::move(typeTuple), std::move(values));
    }

    // The generic element store: every element a value of its own.
    std::shared_ptr<Value> decodeVector(const Node& json, std::shared_ptr<const TypeVector> typeVector) {
        const auto& items = array(json, decodeVectorLocation);
        const auto& elementType = typeVector->elementType();
        auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
        vector->reserve(items.size());
        for (const auto& item : items) vector->append(decodeValue(item, elementType));
        return vector;
    }

    // An element equal to one already added leaves the set as it is.
    std::shared_ptr<Value> decodeSet(const Node& json, std::shared_ptr<const TypeSet> typeSet) {
        const auto& items = array(json, decodeSetLocation);
        const auto& elementType = typeSet->elementType();
        auto set = ValueSet::make(typeSet);
        for (const auto& item : items) set->add(decodeValue(item, elementType));
        return set;
    }

    // A repeated key keeps the value of its last item.
    std::shared_ptr<Value> decodeMap(const Node& json, std::shared_ptr<const TypeMap> typeMap) {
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
    std::shared_ptr<Value> decodeXArray(const Node& json, std::shared_ptr<const TypeXArray> typeXArray) {
        const auto& parts = fixedArray(json, 3, decodeXArrayLocation);
        const auto& elementType = typeXArray->elementType();
        auto xarray = ValueXArray::make(typeXArray);
        ValueXArray::Storage storage;
        const auto& positions = array(parts[0], xarrayPositionsLocation);
        storage.positions.reserve(positions.size());
        for (const auto& position : positions) storage.positions.push_back(uuid(position));
        // Every xarray ends with the nil position, before which appending inserts; a list that
        // names it nowhere (the empty list of an empty xarray written by hand) gets it at its
        // end, so that the value read can grow. A list that names it elsewhere is kept as read.
        if (std::find(storage.positions.begin(), storage.positions.end(), ValueXArray::endMarker()) ==
            storage.positions.end())
            storage.positions.push_back(ValueXArray::endMarker());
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

    std::shared_ptr<Value> decodeAny(const Node& json) {
        if (json.kind == NodeKind::Null) return ValueAny::make();
        const auto& members = object(json, decodeAnyLocation);
        const auto heldType =
            decodeType(memberOfKind(members, JsonNames::Type, NodeKind::Object, objectKind, decodeAnyLocation));
        return ValueAny::make(decodeValue(member(members, JsonNames::Value, decodeAnyLocation), heldType));
    }

    std::shared_ptr<Value> decodeVariant(const Node& json, std::shared_ptr<const TypeVariant> typeVariant) {
        const auto& members = object(json, decodeVariantLocation);
        const auto heldType = decodeType(member(members, JsonNames::Type, decodeVariantLocation));
        auto held = decodeValue(member(members, JsonNames::Value, decodeVariantLocation), heldType);
        if (!typeVariant->contains(*heldType))
            throw JsonValueDecoderErrors::typeNotMemberOf(decodeVariantLocation, heldType->description(),
                                                          typeVariant->description());
        return ValueVariant::make(std::move(typeVariant), std::move(held));
    }

    // "<anything>.<case>": the word before the dot is not looked at.
    std::shared_ptr<Value> decodeEnumeration(const Node& json, std::shared_ptr<const TypeEnumeration> typeEnumeration) {
        const std::string caseText(text(json, decodeEnumerationLocation));
        const auto parts = split(caseText, '.');
        if (parts.size() != 2) throw JsonValueDecoderErrors::malformedEnumCase(decodeEnumerationLocation, caseText);
        auto enumerationCase = typeEnumeration->check(decodeEnumerationLocation, parts[1]);
        return ValueEnumeration::make(std::move(typeEnumeration), std::move(enumerationCase));
    }

    // Fields missing from the object keep their defaults; members that name no field are ignored.
    std::shared_ptr<Value> decodeStructure(const Node& json, std::shared_ptr<const TypeStructure> typeStructure) {
        const auto& members = object(json, decodeStructureLocation);
        auto structure = ValueStructure::make(typeStructure);
        for (const auto& field : typeStructure->fields()) {
            const Node* found = find(members, field->name());
            if (found == nullptr) continue;
            structure->set(field->name(), decodeValue(*found, field->type()));
        }
        return structure;
    }

    // The concept is taken as found, without relating it to the key type: the default key of
    // every key type (nil ids, the invalid concept) decodes to itself.
    std::shared_ptr<Value> decodeKey(const Node& json, std::shared_ptr<const TypeKey> typeKey) {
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

    std::shared_ptr<const Type> elementTypeOf(std::span<const Member> members, const char* where) {
        return decodeType(memberOfKind(members, JsonNames::ElementType, NodeKind::Object, objectKind, where));
    }

    std::vector<std::shared_ptr<const Type>> typeList(std::span<const Member> members, const char* where) {
        const auto items = memberOfKind(members, JsonNames::Types, NodeKind::Array, arrayKind, where).items();
        std::vector<std::shared_ptr<const Type>> types;
        types.reserve(items.size());
        for (const auto& item : items) types.push_back(decodeType(item));
        return types;
    }

    std::shared_ptr<const Type> decodeTypeBody(const Node& json) {
        if (json.kind != NodeKind::Object) throw JsonValueDecoderErrors::expectedJson(typeShortLocation, objectKind);
        const auto members = json.members();
        const std::string_view className =
            memberOfKind(members, JsonNames::ClassName, NodeKind::String, stringKind, typeShortLocation).text();
        if (className == JsonClassNames::Primitive)
            return checkPrimitive(runtimeId(members, primitiveRuntimeIdLocation));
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
            const Node& size = member(members, JsonNames::Size, decodeTypeVecLocation);
            const uint64_t count = unsignedInteger(size, vecSizeLocation);
            return TypeVec::make(elementTypeOf(members, decodeTypeVecLocation), count);
        }
        if (className == JsonClassNames::Mat) {
            const Node& columns = member(members, JsonNames::Columns, decodeTypeMatLocation);
            const Node& rows = member(members, JsonNames::Rows, decodeTypeMatLocation);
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
        throw JsonValueDecoderErrors::expectedJson(decodeTypeLocation, std::string(className));
    }

    std::shared_ptr<const Type> elementTypeOfMember(std::span<const Member> members, const std::string& name,
                                                    const char* where) {
        return decodeType(memberOfKind(members, name, NodeKind::Object, objectKind, where));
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
    const Input input([text](TreeBuilder& builder) {
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, false);
    });
    return Decoder(definitions).decodeValue(input.root(), type);
}

std::shared_ptr<Value> decodeBson(const uint8_t* data, size_t size, const std::shared_ptr<const Type>& type,
                                  const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // One document spanning the bytes exactly.
    const Input input([data, size](TreeBuilder& builder) {
        Json::sax_parse(data, data + size, &builder, nlohmann::detail::input_format_t::bson, true);
    });
    return Decoder(definitions).decodeValue(input.root(), type);
}

}  // namespace JsonValueDecoder
}  // namespace Oktra
