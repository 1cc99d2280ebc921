/*
 * Fills in the uint8 names and type object for the shared number template and instantiates it.
 */
#include "Oktra_ValueUInt8.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueUInt8> {
    static const std::string& component() { return Components::ValueUInt8; }
    static const std::string& keyword() { return Keywords::uint8; }
    static std::shared_ptr<const Type> type() { return TypeUInt8::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueUInt8::cast";
    static constexpr const char* equalLocation = "Oktra::ValueUInt8::equal";
    static constexpr const char* compareLocation = "Oktra::ValueUInt8::compare";
};

// The one explicit instantiation behind the header's extern declaration; it stays below the traits
// so that they are known by then.
template class ValueNumber<ValueUInt8, uint8_t, TypeCode::UInt8>;

}  // namespace Oktra
