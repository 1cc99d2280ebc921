/*
 * Holds the steps that the value kinds share: the opening checks of equality and ordering, the two
 * forms of type check, and the two dispatchers that make a default value or copy an existing one.
 * The dispatchers switch on the type code and hand over to the concrete value classes, while the
 * preludes are called the other way, by a kind before its own rule. Nothing here keeps state;
 * failures leave as exceptions carrying a component and a location.
 */
#include "Oktra_Value.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Type.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeVec.h"
#include "Oktra_TypeVector.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {
// The two dispatchers name themselves in their errors. The preludes take the location from their
// caller instead, so that a null operand is reported against the kind's own method.
constexpr const char* createLocation = "Oktra::Value::create";
constexpr const char* copyLocation = "Oktra::Value::copy";
}  // namespace

// An engaged false is a final answer, so callers must test whether the optional holds a value, not
// the bool inside it. An empty result proves equal type codes but not equal types: two vecs with
// different element types also get that far.
std::optional<bool> Value::equalPrelude(const std::shared_ptr<Value>& other, const std::string& component,
                                        const char* location) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(component, location);
    // Identity is settled before the kind's own rule runs, so a float object holding NaN equals
    // itself here although IEEE comparison would say otherwise.
    if (other.get() == this) return true;
    if (other->typeCode() != typeCode()) return false;
    return std::nullopt;
}

// As with equality, test for presence: orderLess is 0, so an engaged 0 means less, not undecided.
std::optional<int> Value::comparePrelude(const std::shared_ptr<Value>& other, const std::string& component,
                                         const char* location) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(component, location);
    if (other.get() == this) return orderEqual;
    const TypeCode otherCode = other->typeCode();
    // This value's code goes first; swapping the arguments would reverse the order between kinds.
    // With codes 3 here and 7 there, 3 < 7 gives orderLess.
    if (otherCode != typeCode()) return compareTypeCodes(typeCode(), otherCode);
    return std::nullopt;
}

void Value::checkTypeCode(const std::string& component, const std::string& where, const Type& expected) const {
    if (expected.typeCode() != typeCode()) throw TypeErrors::valueTypeMismatch(component, where, *type(), expected);
}

void Value::checkTypeIdentity(const std::string& component, const std::string& where, const Type& expected) const {
    // Ids are compared rather than addresses, so a separate Type object with the same runtime id
    // passes. Differing codes end the test before the ids are read.
    if (expected.typeCode() != typeCode() || expected.runtimeId() != type()->runtimeId())
        throw TypeErrors::valueTypeMismatch(component, where, *type(), expected);
}

// The type must not be null, as it is read at once. Tuples and variants recurse, so the depth
// follows the nesting of the type, and an element type without a default makes the whole call
// throw, naming that element's type.
std::shared_ptr<Value> Value::create(const std::shared_ptr<const Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Void:
            return ValueVoid::instance();
        case TypeCode::Bool:
            return ValueBool::falseValue();
        case TypeCode::UInt8:
            return ValueUInt8::zero();
        case TypeCode::UInt16:
            return ValueUInt16::zero();
        case TypeCode::UInt32:
            return ValueUInt32::zero();
        case TypeCode::UInt64:
            return ValueUInt64::zero();
        case TypeCode::Int8:
            return ValueInt8::zero();
        case TypeCode::Int16:
            return ValueInt16::zero();
        case TypeCode::Int32:
            return ValueInt32::zero();
        case TypeCode::Int64:
            return ValueInt64::zero();
        case TypeCode::Float:
            return ValueFloat::zero();
        case TypeCode::Double:
            return ValueDouble::zero();
        case TypeCode::BlobId:
            return ValueBlobId::invalid();
        case TypeCode::CommitId:
            return ValueCommitId::invalid();
        case TypeCode::UUId:
            return ValueUUId::invalid();
        case TypeCode::String:
            return ValueString::emptyValue();
        case TypeCode::Blob:
            return ValueBlob::emptyValue();
        // Up to here the code alone picked the result. From here on, except for Any, the type
        // itself is cast and handed on, because the code does not tell the element types.
        case TypeCode::Vec:
            return ValueVec::make(TypeVec::cast(type));
        case TypeCode::Mat:
            return ValueMat::make(TypeMat::cast(type));
        case TypeCode::Tuple: {
            auto typeTuple = TypeTuple::cast(type);
            ValueList values;
            values.reserve(typeTuple->types().size());
            // Values are added in the order of the element types, so position i holds the default
            // of type i. An empty tuple type gives an empty list.
            for (const auto& elementType : typeTuple->types()) values.push_back(create(elementType));
            return ValueTuple::make(std::move(typeTuple), std::move(values));
        }
        // No element default is made for this kind or for the containers below; their make gets
        // the type and decides the initial content.
        case TypeCode::Optional:
            return ValueOptional::make(TypeOptional::cast(type));
        case TypeCode::Set:
            return ValueSet::make(TypeSet::cast(type));
        case TypeCode::Map:
            return ValueMap::make(TypeMap::cast(type));
        case TypeCode::XArray:
            return ValueXArray::make(TypeXArray::cast(type));
        case TypeCode::Vector:
            return ValueVector::make(TypeVector::cast(type), false, StreamBinaryCodec::instance());
        case TypeCode::Any:
            return ValueAny::make();
        case TypeCode::Variant: {
            // A variant type always has a first alternative.
            auto typeVariant = TypeVariant::cast(type);
            // Made in its own statement because typeVariant is moved from in the next one.
            // Arguments are evaluated in an unspecified order, so nesting this call there could
            // read the pointer after the move.
            auto held = create(typeVariant->types().front());
            return ValueVariant::make(std::move(typeVariant), std::move(held));
        }
        case TypeCode::Enumeration:
            return ValueEnumeration::make(TypeEnumeration::cast(type));
        case TypeCode::Structure:
            return ValueStructure::make(TypeStructure::cast(type));
        case TypeCode::Key:
            return ValueKey::make(TypeKey::cast(type));
        // These are known codes with no default value, so they raise a type error, unlike the
        // panic for an unlisted code.
        case TypeCode::Concept:
        case TypeCode::Club:
        case TypeCode::AnyConcept:
            throw TypeErrors::keyExpected(Components::Value, createLocation, *type);
        default:  // a code that names no type
            throw PanicErrors::unhandledType(Components::Value, createLocation, type);
    }
}

// The value must not be null. Callers cannot count on a new object, since some kinds return the
// argument itself.
std::shared_ptr<Value> Value::copy(const std::shared_ptr<Value>& value) {
    const TypeCode code = value->typeCode();
    // The kinds that never change after they were made are shared, not copied.
    if (isUnchangingTypeCode(code) || code == TypeCode::Enumeration || code == TypeCode::Key) return value;
    // A blob can be written in place: the copy shares its bytes until either writes.
    if (code == TypeCode::Blob) return ValueBlob::copy(std::static_pointer_cast<ValueBlob>(value));
    // The casts are unchecked: the type code is the sole evidence of the concrete class, so a
    // class reporting another kind's code would be undefined behaviour. A new container kind needs
    // a case here as well as in create, or copying it ends in the throw below.
    switch (code) {
        case TypeCode::Vec:
            return static_cast<const ValueVec&>(*value).copy();
        case TypeCode::Mat:
            return static_cast<const ValueMat&>(*value).copy();
        case TypeCode::Tuple:
            return static_cast<const ValueTuple&>(*value).copy();
        case TypeCode::Optional:
            return static_cast<const ValueOptional&>(*value).copy();
        case TypeCode::Set:
            return static_cast<const ValueSet&>(*value).copy();
        case TypeCode::Map:
            return static_cast<const ValueMap&>(*value).copy();
        case TypeCode::XArray:
            return static_cast<const ValueXArray&>(*value).copy();
        case TypeCode::Vector:
            return static_cast<const ValueVector&>(*value).copy();
        case TypeCode::Any:
            return static_cast<const ValueAny&>(*value).copy();
        case TypeCode::Variant:
            return static_cast<const ValueVariant&>(*value).copy();
        case TypeCode::Structure:
            return static_cast<const ValueStructure&>(*value).copy();
        default:
            break;  // codes above the value kinds
    }
    // Reached through the default case alone, since each listed case returns.
    throw PanicErrors::unhandledType(Components::Value, copyLocation, value->type());
}

}  // namespace Oktra
