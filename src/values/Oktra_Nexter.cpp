/*
 * Computes the successor of a value by a switch on its type code. Numbers and other plain values
 * are built anew, while composite values are copied or rewrapped around the successor of one part,
 * found by calling next() again. Growing containers get a value from Value::create() instead, or
 * one derived from their greatest element or key. The recursion follows the nesting of the value,
 * and only the any case guards its depth, because the nesting through any has no bound set by the
 * type.
 */
#include "Oktra_Nexter.h"

#include <limits>
#include <type_traits>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeWithElement.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_ValueNesting.h"
#include "Oktra_Values.h"

namespace Oktra::Nexter {

namespace {

constexpr const char* nextLocation = "Oktra::Nexter::next";

// The cast is unchecked, so the caller has to pair ValueClass with the type code of the value, as
// the switch in next() does.
template <class ValueClass>
std::shared_ptr<Value> nextNumber(const std::shared_ptr<Value>& value) {
    using Number = typename ValueClass::NumberType;
    const Number number = static_cast<const ValueClass&>(*value).value();
    if constexpr (std::is_floating_point_v<Number>) {
        // Only the greatest finite value is apart; a value too large to change by 1.0 is its
        // own successor, infinities and NaN stay as they are.
        constexpr Number greatest = std::numeric_limits<Number>::max();
        // For float, 16777216 + 1 rounds back to 16777216, so that value is returned unchanged.
        return ValueClass::make(number == greatest ? -greatest : static_cast<Number>(number + Number(1)));
    } else {
        // In the unsigned type, so the greatest value wraps to the least instead of overflowing.
        using Unsigned = std::make_unsigned_t<Number>;
        // The inner cast cuts the sum back to the width of the number: an int8_t of 127 becomes
        // 128 as uint8_t and then -128, and a uint8_t of 255 becomes 256 and then 0.
        return ValueClass::make(static_cast<Number>(static_cast<Unsigned>(static_cast<Unsigned>(number) + 1u)));
    }
}

// Valid only for types derived from TypeWithElement; the cast does not check it. The optional, set
// and xarray cases use it.
const std::shared_ptr<const Type>& elementTypeOf(const std::shared_ptr<const Type>& type) {
    return static_cast<const TypeWithElement&>(*type).elementType();
}

}  // namespace

std::shared_ptr<Value> next(const std::shared_ptr<Value>& value) {
    // Tested here because the switch reads the type code through the pointer. Nested calls pass
    // through the same test.
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::Nexter, nextLocation);
    // Each case casts without a check, relying on the type code to name the class of the value.
    switch (value->typeCode()) {
        case TypeCode::Void:
            return ValueVoid::instance();
        case TypeCode::Bool:
            // The two values alternate, so applying next() twice leads back to the start.
            return ValueBool::make(!static_cast<const ValueBool&>(*value).value());
        case TypeCode::UInt8:
            return nextNumber<ValueUInt8>(value);
        case TypeCode::UInt16:
            return nextNumber<ValueUInt16>(value);
        case TypeCode::UInt32:
            return nextNumber<ValueUInt32>(value);
        case TypeCode::UInt64:
            return nextNumber<ValueUInt64>(value);
        case TypeCode::Int8:
            return nextNumber<ValueInt8>(value);
        case TypeCode::Int16:
            return nextNumber<ValueInt16>(value);
        case TypeCode::Int32:
            return nextNumber<ValueInt32>(value);
        case TypeCode::Int64:
            return nextNumber<ValueInt64>(value);
        case TypeCode::Float:
            return nextNumber<ValueFloat>(value);
        case TypeCode::Double:
            return nextNumber<ValueDouble>(value);
        case TypeCode::BlobId:
            // The given id is not read: any blob id leads to the invalid one, which is then its
            // own successor. Commit ids behave alike.
            return ValueBlobId::invalid();
        case TypeCode::CommitId:
            return ValueCommitId::invalid();
        case TypeCode::UUId:
            // Does not depend on the given id, so two calls on the same value give different
            // results.
            return ValueUUId::create();
        case TypeCode::String:
            return ValueString::make(static_cast<const ValueString&>(*value).value() + "+");
        case TypeCode::Blob: {
            // A copy of the bytes, so the push below leaves the given blob as it was.
            Blob bytes = static_cast<const ValueBlob&>(*value).value();
            bytes.push_back(0);
            return ValueBlob::make(std::move(bytes));
        }
        case TypeCode::Vec: {
            const auto& vec = static_cast<const ValueVec&>(*value);
            auto successor = vec.copy();
            // Only the first element moves and nothing carries over to the second: a vec of uint8
            // (255, 7) becomes (0, 7).
            successor->set(0, next(vec.at(0)));
            return successor;
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const ValueMat&>(*value);
            auto successor = mat.copy();
            successor->set(uint64_t{0}, next(mat.at(uint64_t{0})));
            return successor;
        }
        case TypeCode::Tuple: {
            const auto& tuple = static_cast<const ValueTuple&>(*value);
            auto successor = tuple.copy();
            // A tuple without elements has no element 0 to read, so its successor is a plain copy.
            if (!tuple.typeTuple()->types().empty()) successor->set(0, next(tuple.at(0)));
            return successor;
        }
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            const auto& type = optional.typeOptional();
            // Nil steps to a held value first; from then on the held value advances and the
            // optional does not return to nil.
            if (optional.isNil()) return ValueOptional::make(type, Value::create(elementTypeOf(type)));
            return ValueOptional::make(type, next(optional.unwrap()));
        }
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(*value);
            auto successor = vector.copy();
            successor->append(Value::create(vector.elementType()));
            return successor;
        }
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(*value);
            auto successor = set.copy();
            // The greatest element is advanced because, short of a wrap, its successor is not in
            // the set yet: {1, 4} becomes {1, 4, 5}. An empty set has no greatest element and
            // starts from a created one.
            successor->add(set.empty() ? Value::create(elementTypeOf(set.typeSet())) : next(set.max()));
            return successor;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(*value);
            const auto& type = map.typeMap();
            auto successor = map.copy();
            // The new key is found as for a set: keys 1 and 4 are joined by 5. The entry gets a
            // created value, and the existing entries keep theirs.
            successor->set(map.empty() ? Value::create(type->keyType()) : next(map.max()),
                           Value::create(type->elementType()));
            return successor;
        }
        case TypeCode::XArray: {
            const auto& xarray = static_cast<const ValueXArray&>(*value);
            auto successor = xarray.copy();
            successor->append(Value::create(elementTypeOf(xarray.typeXArray())));
            return successor;
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            // A nil any gives no type to go by, so the sequence starts at a uint64 zero.
            if (any.isNil()) return ValueAny::make(ValueUInt64::zero());
            // Has to run before the recursive call: it raises the nesting error while there is
            // still stack left to do so.
            ValueNesting::enterAny(Components::Nexter, nextLocation, *any.unwrap());
            return ValueAny::make(next(any.unwrap()));
        }
        case TypeCode::Variant: {
            const auto& variant = static_cast<const ValueVariant&>(*value);
            // The held value advances within its own type; the variant does not move on to its
            // next alternative.
            return ValueVariant::make(variant.typeVariant(), next(variant.unwrap()));
        }
        case TypeCode::Enumeration: {
            const auto& enumeration = static_cast<const ValueEnumeration&>(*value);
            const auto& type = enumeration.typeEnumeration();
            const size_t count = type->cases().size();  // a value implies one case at least
            // After the last case comes the first: with 3 cases, index 2 gives 3 % 3 = 0. The test
            // for 0 keeps the modulo from dividing by zero.
            const size_t index = count == 0 ? 0 : (enumeration.index() + size_t{1}) % count;
            return ValueEnumeration::make(type, static_cast<uint8_t>(index));
        }
        case TypeCode::Structure: {
            const auto& structure = static_cast<const ValueStructure&>(*value);
            const auto& fields = structure.typeStructure()->fields();
            auto successor = structure.copy();
            // The field is read by position but set by name; both mean the first field. front()
            // needs the test, being undefined on an empty list.
            if (!fields.empty()) successor->set(fields.front()->name(), next(structure.field(0)));
            return successor;
        }
        case TypeCode::Key:
            // Keeps the key's type and replaces its instance id, whatever that was.
            return ValueKey::make(static_cast<const ValueKey&>(*value).typeKey(), UUId::create());
        default:
            throw PanicErrors::unhandledType(Components::Nexter, nextLocation, value->type());
    }
}

}  // namespace Oktra::Nexter
