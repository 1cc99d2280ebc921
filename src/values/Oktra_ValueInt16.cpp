/*
 * Gives the shared number template what differs for int16, namely its names, type object and error
 * locations, and then emits the template's member code for it.
 */
#include "Oktra_ValueInt16.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

// Has to stand before the instantiation below, since a specialisation must be declared before its
// first use.
template <>
struct ValueNumberTraits<ValueInt16> {
    static const std::string& component() { return Components::ValueInt16; }
    static const std::string& keyword() { return Keywords::int16; }
    static std::shared_ptr<const Type> type() { return TypeInt16::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueInt16::cast";
    static constexpr const char* equalLocation = "Oktra::ValueInt16::equal";
    static constexpr const char* compareLocation = "Oktra::ValueInt16::compare";
};

template class ValueNumber<ValueInt16, int16_t, TypeCode::Int16>;

}  // namespace Oktra
