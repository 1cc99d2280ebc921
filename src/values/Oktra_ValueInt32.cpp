/*
 * Supplies the int32 names, type object and error locations to the shared number template and
 * compiles its members for int32_t in this one place.
 */
#include "Oktra_ValueInt32.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueInt32> {
    static const std::string& component() { return Components::ValueInt32; }
    static const std::string& keyword() { return Keywords::int32; }
    static std::shared_ptr<const Type> type() { return TypeInt32::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueInt32::cast";
    static constexpr const char* equalLocation = "Oktra::ValueInt32::equal";
    static constexpr const char* compareLocation = "Oktra::ValueInt32::compare";
};

// Pairs with the extern declaration in the header, which keeps other sources from instantiating
// the members themselves.
template class ValueNumber<ValueInt32, int32_t, TypeCode::Int32>;

}  // namespace Oktra
