/*
 * Gives the shared number template its int8 names, keyword and type, then instantiates it for this
 * value.
 */
#include "Oktra_ValueInt8.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueInt8> {
    static const std::string& component() { return Components::ValueInt8; }
    static const std::string& keyword() { return Keywords::int8; }
    static std::shared_ptr<const Type> type() { return TypeInt8::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueInt8::cast";
    static constexpr const char* equalLocation = "Oktra::ValueInt8::equal";
    static constexpr const char* compareLocation = "Oktra::ValueInt8::compare";
};

// Comes after the traits because they must be specialized before use; the header's extern template
// declaration relies on this instantiation.
template class ValueNumber<ValueInt8, int8_t, TypeCode::Int8>;

}  // namespace Oktra
