#include "Oktra_JsonValueEncoder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Oktra_Base64.h"
#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonNames.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

using Json = nlohmann::json;

// The locations name the walker as it stands in this file's unnamed namespace.
constexpr const char* encodeValueLocation = "Oktra::JsonValueEncoder::`anonymous-namespace'::Encoder::encodeValue";
constexpr const char* encodeTypeLocation = "Oktra::JsonValueEncoder::`anonymous-namespace'::Encoder::encodeType";
constexpr const char* numbersLocation = "Oktra::JsonValueEncoder::`anonymous-namespace'::Encoder::encodeNumbers";

// Writes JSON text straight from the walk, byte for byte what the library's text writer makes
// of the same tree (the walker hands object members over already sorted by name), without the
// tree: encoding is the hot path of documents sent to Python and to other peers.
class TextSink {
public:
    explicit TextSink(int indent) : pretty_(indent >= 0), indent_(pretty_ ? static_cast<size_t>(indent) : 0) {}

    std::string take() { return std::move(out_); }

    void null() {
        item();
        out_ += "null";
    }
    void boolean(bool value) {
        item();
        out_ += value ? "true" : "false";
    }
    void unsignedNumber(uint64_t value) {
        item();
        char buffer[24];
        out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    void signedNumber(int64_t value) {
        item();
        char buffer[24];
        out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    // The library's shortest round-trip form, ".0" after an integral value; null when not finite.
    void floatNumber(double value) {
        item();
        if (!std::isfinite(value)) {
            out_ += "null";
            return;
        }
        char buffer[64];
        out_.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
    }
    void string(std::string_view text) {
        item();
        quoted(text);
    }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void key(std::string_view name) {
        item();
        quoted(name);
        out_ += ':';
        if (pretty_) out_ += ' ';
        afterKey_ = true;
    }

private:
    // Separator and line break before an element of the innermost array or object; nothing
    // before the value that follows a member name.
    void item() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (levels_.empty()) return;
        if (levels_.back())
            levels_.back() = false;
        else
            out_ += ',';
        if (pretty_) {
            out_ += '\n';
            out_.append(indent_ * levels_.size(), ' ');
        }
    }
    void open(char bracket) {
        item();
        out_ += bracket;
        levels_.push_back(true);
    }
    void close(char bracket) {
        const bool empty = levels_.back();
        levels_.pop_back();
        if (pretty_ && !empty) {
            out_ += '\n';
            out_.append(indent_ * levels_.size(), ' ');
        }
        out_ += bracket;
    }
    // Plain ASCII without escapes is copied; anything else goes through the library's own
    // escaping and UTF-8 check, so its output and its errors are the library's.
    void quoted(std::string_view text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
        });
        if (plain) {
            out_ += '"';
            out_ += text;
            out_ += '"';
            return;
        }
        try {
            out_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::strict);
        } catch (const Json::exception& error) {
            throw JsonLibraryError(error.what());
        }
    }

    const bool pretty_;
    const size_t indent_;
    std::string out_;
    // One entry per open array or object: whether it is still empty.
    std::vector<bool> levels_;
    bool afterKey_ = false;
};

// Builds the library's tree from the walk, for the Bson writer.
class TreeSink {
public:
    Json take() { return std::move(root_); }

    void null() { put(Json(nullptr)); }
    void boolean(bool value) { put(Json(value)); }
    void unsignedNumber(uint64_t value) { put(Json(value)); }
    void signedNumber(int64_t value) { put(Json(value)); }
    void floatNumber(double value) { put(Json(value)); }
    void string(std::string_view text) { put(Json(std::string(text))); }
    void beginArray() { stack_.push_back(put(Json::array())); }
    void endArray() { stack_.pop_back(); }
    void beginObject() { stack_.push_back(put(Json::object())); }
    void endObject() { stack_.pop_back(); }
    void key(std::string_view name) { key_.assign(name); }

private:
    Json* put(Json&& json) {
        if (stack_.empty()) {
            root_ = std::move(json);
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(json));
            return &parent.back();
        }
        Json& member = parent[key_];
        member = std::move(json);
        return &member;
    }

    Json root_;
    // The open arrays and objects; a pointer stays valid while nothing is added to its parent.
    std::vector<Json*> stack_;
    std::string key_;
};

template <class Sink>
class Encoder {
public:
    explicit Encoder(Sink& sink) : sink_(sink) {}

    void encodeValue(const Value& value) {
        if (depth_ == JsonValueEncoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueEncoder, JsonValueEncoder::maximumDepth,
                                        encodeValueLocation);
        ++depth_;
        encodeBody(value);
        --depth_;
    }

    // Types inside types are counted apart from values inside values, as the decoder counts them.
    void encodeType(const Type& type) {
        if (typeDepth_ == JsonValueEncoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueEncoder, JsonValueEncoder::maximumDepth,
                                        encodeTypeLocation);
        ++typeDepth_;
        encodeTypeBody(type);
        --typeDepth_;
    }

private:
    void encodeBody(const Value& value) {
        switch (value.typeCode()) {
            case TypeCode::Void:
                return sink_.null();
            case TypeCode::Bool:
                return sink_.boolean(static_cast<const ValueBool&>(value).value());
            case TypeCode::UInt8:
                return sink_.unsignedNumber(static_cast<const ValueUInt8&>(value).value());
            case TypeCode::UInt16:
                return sink_.unsignedNumber(static_cast<const ValueUInt16&>(value).value());
            case TypeCode::UInt32:
                return sink_.unsignedNumber(static_cast<const ValueUInt32&>(value).value());
            case TypeCode::UInt64:
                return sink_.unsignedNumber(static_cast<const ValueUInt64&>(value).value());
            case TypeCode::Int8:
                return sink_.signedNumber(static_cast<const ValueInt8&>(value).value());
            case TypeCode::Int16:
                return sink_.signedNumber(static_cast<const ValueInt16&>(value).value());
            case TypeCode::Int32:
                return sink_.signedNumber(static_cast<const ValueInt32&>(value).value());
            case TypeCode::Int64:
                return sink_.signedNumber(static_cast<const ValueInt64&>(value).value());
            case TypeCode::Float:
                return sink_.floatNumber(static_cast<double>(static_cast<const ValueFloat&>(value).value()));
            case TypeCode::Double:
                return sink_.floatNumber(static_cast<const ValueDouble&>(value).value());
            case TypeCode::BlobId:
                return sink_.string(static_cast<const ValueBlobId&>(value).value().representation());
            case TypeCode::CommitId:
                return sink_.string(static_cast<const ValueCommitId&>(value).value().encoded());
            case TypeCode::UUId:
                return sink_.string(static_cast<const ValueUUId&>(value).value().representation());
            case TypeCode::String:
                return sink_.string(static_cast<const ValueString&>(value).value());
            case TypeCode::Blob:
                return sink_.string(base64Encode(static_cast<const ValueBlob&>(value).value()));
            case TypeCode::Vec:
                return encodeNumbers(*static_cast<const ValueVec&>(value).numericArray());
            case TypeCode::Mat:
                return encodeNumbers(*static_cast<const ValueMat&>(value).numericArray());
            case TypeCode::Tuple:
                sink_.beginArray();
                for (const auto& member : static_cast<const ValueTuple&>(value).values()) encodeValue(*member);
                return sink_.endArray();
            case TypeCode::Optional: {
                const auto& optional = static_cast<const ValueOptional&>(value);
                if (optional.isNil()) return sink_.null();
                return encodeValue(*optional.unwrap());
            }
            case TypeCode::Vector: {
                const auto& vector = static_cast<const ValueVector&>(value);
                sink_.beginArray();
                const uint64_t size = vector.size();
                for (uint64_t i = 0; i < size; ++i) encodeValue(*vector.at(i));
                return sink_.endArray();
            }
            case TypeCode::Set:
                sink_.beginArray();
                for (const auto& element : static_cast<const ValueSet&>(value).elements()) encodeValue(*element);
                return sink_.endArray();
            case TypeCode::Map:
                sink_.beginArray();
                for (const auto& [key, element] : static_cast<const ValueMap&>(value).entries()) {
                    sink_.beginArray();
                    encodeValue(*key);
                    encodeValue(*element);
                    sink_.endArray();
                }
                return sink_.endArray();
            case TypeCode::XArray:
                return encodeXArray(static_cast<const ValueXArray&>(value));
            case TypeCode::Any: {
                const auto& any = static_cast<const ValueAny&>(value);
                if (any.isNil()) return sink_.null();
                return encodeTyped(*any.unwrap());
            }
            case TypeCode::Variant:
                return encodeTyped(*static_cast<const ValueVariant&>(value).unwrap());
            case TypeCode::Enumeration:
                return sink_.string(value.representation());
            case TypeCode::Structure:
                return encodeStructure(static_cast<const ValueStructure&>(value));
            case TypeCode::Key: {
                const auto& key = static_cast<const ValueKey&>(value);
                sink_.beginArray();
                sink_.string(key.instanceId().representation());
                sink_.string(key.typeConcept()->runtimeId().representation());
                return sink_.endArray();
            }
            default:
                throw PanicErrors::unhandledType(Components::JsonValueEncoder, encodeValueLocation, value.type());
        }
    }

    // vec and mat: the numbers in their flat order (a mat column by column), each by its kind.
    void encodeNumbers(NumericArray& numbers) {
        sink_.beginArray();
        const uint64_t count = numbers.size();
        switch (numbers.elementType()->typeCode()) {
            case TypeCode::UInt8:
                writeAll(numbers.uint8s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::UInt16:
                writeAll(numbers.uint16s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::UInt32:
                writeAll(numbers.uint32s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::UInt64:
                writeAll(numbers.uint64s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::Int8:
                writeAll(numbers.int8s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Int16:
                writeAll(numbers.int16s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Int32:
                writeAll(numbers.int32s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Int64:
                writeAll(numbers.int64s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Float:
                writeAll(numbers.floats(numbersLocation), count, &Sink::floatNumber);
                break;
            case TypeCode::Double:
                writeAll(numbers.doubles(numbersLocation), count, &Sink::floatNumber);
                break;
            default:
                throw PanicErrors::unhandledType(Components::JsonValueEncoder, encodeValueLocation,
                                                 numbers.elementType());
        }
        sink_.endArray();
    }

    template <class Number, class Argument>
    void writeAll(const Number* numbers, uint64_t count, void (Sink::*write)(Argument)) {
        for (uint64_t i = 0; i < count; ++i) (sink_.*write)(static_cast<Argument>(numbers[i]));
    }

    // [positions in list order, disabled positions in UUId order, {position text: value}].
    void encodeXArray(const ValueXArray& xarray) {
        sink_.beginArray();
        sink_.beginArray();
        for (const auto& position : xarray.positions()) sink_.string(position.representation());
        sink_.endArray();
        sink_.beginArray();
        for (const auto& position : xarray.disabledPositions()) sink_.string(position.representation());
        sink_.endArray();
        // Object members go out in text order, which is not the UUId order.
        std::vector<std::pair<std::string, const Value*>> members;
        members.reserve(xarray.valuesByPosition().size());
        for (const auto& [position, element] : xarray.valuesByPosition())
            members.emplace_back(position.representation(), element.get());
        std::sort(members.begin(), members.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        sink_.beginObject();
        for (const auto& [text, element] : members) {
            sink_.key(text);
            encodeValue(*element);
        }
        sink_.endObject();
        sink_.endArray();
    }

    // any and variant: {"type": the held value's type, "value": the held value}.
    void encodeTyped(const Value& held) {
        sink_.beginObject();
        sink_.key(JsonNames::Type);
        encodeType(*held.type());
        sink_.key(JsonNames::Value);
        encodeValue(held);
        sink_.endObject();
    }

    void encodeStructure(const ValueStructure& structure) {
        const auto& fields = structure.typeStructure()->fields();
        const auto& values = structure.values();
        const auto& order = sortedFields(*structure.typeStructure());
        sink_.beginObject();
        for (const size_t index : order) {
            sink_.key(fields[index]->name());
            encodeValue(*values[index]);
        }
        sink_.endObject();
    }

    // The field indexes in the byte order of the field names, worked out once per structure
    // type and call: a vector of structures sorts them once.
    const std::vector<size_t>& sortedFields(const TypeStructure& type) {
        auto [found, inserted] = fieldOrders_.try_emplace(&type);
        if (inserted) {
            const auto& fields = type.fields();
            found->second.resize(fields.size());
            for (size_t i = 0; i < fields.size(); ++i) found->second[i] = i;
            std::sort(found->second.begin(), found->second.end(),
                      [&fields](size_t a, size_t b) { return fields[a]->name() < fields[b]->name(); });
        }
        return found->second;
    }

    void namedType(const std::string& className, const std::string& name, const UUId& runtimeId) {
        sink_.beginObject();
        sink_.key(JsonNames::ClassName);
        sink_.string(className);
        sink_.key(JsonNames::Name);
        sink_.string(name);
        sink_.key(JsonNames::RuntimeId);
        sink_.string(runtimeId.representation());
        sink_.endObject();
    }

    void elementType(const std::string& className, const Type& element) {
        sink_.beginObject();
        sink_.key(JsonNames::ClassName);
        sink_.string(className);
        sink_.key(JsonNames::ElementType);
        encodeType(element);
        sink_.endObject();
    }

    void typeList(const std::string& className, const std::vector<std::shared_ptr<const Type>>& types) {
        sink_.beginObject();
        sink_.key(JsonNames::ClassName);
        sink_.string(className);
        sink_.key(JsonNames::Types);
        sink_.beginArray();
        for (const auto& member : types) encodeType(*member);
        sink_.endArray();
        sink_.endObject();
    }

    // Members in the byte order of their names, as the library lists them.
    void encodeTypeBody(const Type& type) {
        const TypeCode code = type.typeCode();
        if (isPrimitiveTypeCode(code)) {
            // The process-wide type of the code, so that equal primitives always write the same.
            const auto primitive = std::static_pointer_cast<const TypeNamedByKeyword>(primitiveTypeOfCode(code));
            return namedType(JsonClassNames::Primitive, primitive->typeName().name(), primitive->runtimeId());
        }
        switch (code) {
            case TypeCode::Vec: {
                const auto& vec = static_cast<const TypeVec&>(type);
                sink_.beginObject();
                sink_.key(JsonNames::ClassName);
                sink_.string(JsonClassNames::Vec);
                sink_.key(JsonNames::ElementType);
                encodeType(*vec.elementType());
                sink_.key(JsonNames::Size);
                sink_.unsignedNumber(vec.size());
                return sink_.endObject();
            }
            case TypeCode::Mat: {
                const auto& mat = static_cast<const TypeMat&>(type);
                sink_.beginObject();
                sink_.key(JsonNames::ClassName);
                sink_.string(JsonClassNames::Mat);
                sink_.key(JsonNames::Columns);
                sink_.unsignedNumber(mat.columns());
                sink_.key(JsonNames::ElementType);
                encodeType(*mat.elementType());
                sink_.key(JsonNames::Rows);
                sink_.unsignedNumber(mat.rows());
                return sink_.endObject();
            }
            case TypeCode::Tuple:
                return typeList(JsonClassNames::Tuple, static_cast<const TypeTuple&>(type).types());
            case TypeCode::Optional:
                return elementType(JsonClassNames::Optional, *static_cast<const TypeOptional&>(type).elementType());
            case TypeCode::Vector:
                return elementType(JsonClassNames::Vector, *static_cast<const TypeVector&>(type).elementType());
            case TypeCode::Set:
                return elementType(JsonClassNames::Set, *static_cast<const TypeSet&>(type).elementType());
            case TypeCode::Map: {
                const auto& map = static_cast<const TypeMap&>(type);
                sink_.beginObject();
                sink_.key(JsonNames::ClassName);
                sink_.string(JsonClassNames::Map);
                sink_.key(JsonNames::ElementType);
                encodeType(*map.elementType());
                sink_.key(JsonNames::KeyType);
                encodeType(*map.keyType());
                return sink_.endObject();
            }
            case TypeCode::XArray:
                return elementType(JsonClassNames::Xarray, *static_cast<const TypeXArray&>(type).elementType());
            case TypeCode::Any: {
                const auto any = TypeAny::instance();
                return namedType(JsonClassNames::Any, any->typeName().name(), any->runtimeId());
            }
            case TypeCode::Variant:
                return typeList(JsonClassNames::Variant, static_cast<const TypeVariant&>(type).types());
            case TypeCode::Enumeration: {
                const auto& enumeration = static_cast<const TypeEnumeration&>(type);
                return namedType(JsonClassNames::Enumeration, enumeration.typeName().representation(),
                                 enumeration.runtimeId());
            }
            case TypeCode::Structure: {
                const auto& structure = static_cast<const TypeStructure&>(type);
                return namedType(JsonClassNames::Structure, structure.typeName().representation(),
                                 structure.runtimeId());
            }
            case TypeCode::Key:
                return elementType(JsonClassNames::Key, *static_cast<const TypeKey&>(type).elementType());
            case TypeCode::Concept: {
                const auto& concept_ = static_cast<const TypeConcept&>(type);
                return namedType(JsonClassNames::Concept, concept_.typeName().representation(), concept_.runtimeId());
            }
            case TypeCode::Club: {
                const auto& club = static_cast<const TypeClub&>(type);
                return namedType(JsonClassNames::Club, club.typeName().representation(), club.runtimeId());
            }
            case TypeCode::AnyConcept: {
                const auto anyConcept = TypeAnyConcept::instance();
                return namedType(JsonClassNames::AnyConcept, anyConcept->typeName().name(), anyConcept->runtimeId());
            }
            default:
                throw PanicErrors::unhandledType(Components::JsonValueEncoder, encodeTypeLocation,
                                                 std::shared_ptr<const Type>(std::shared_ptr<const Type>(), &type));
        }
    }

    Sink& sink_;
    unsigned depth_ = 0;
    unsigned typeDepth_ = 0;
    std::unordered_map<const TypeStructure*, std::vector<size_t>> fieldOrders_;
};

}  // namespace

namespace JsonValueEncoder {

std::string encode(const std::shared_ptr<Value>& value, int indent) {
    TextSink sink(indent);
    Encoder<TextSink>(sink).encodeValue(*value);
    return sink.take();
}

Blob encodeBson(const std::shared_ptr<Value>& value) {
    TreeSink sink;
    Encoder<TreeSink>(sink).encodeValue(*value);
    try {
        return Json::to_bson(sink.take());
    } catch (const Json::exception& error) {
        throw JsonLibraryError(error.what());
    }
}

}  // namespace JsonValueEncoder
}  // namespace Oktra
