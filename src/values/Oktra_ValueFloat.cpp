/*
 * Ties the shared number template to the float kind: the traits supply its names, type object and
 * error locations, and the instantiation that closes the file emits the member code once.
 */
#include "Oktra_ValueFloat.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueFloat> {
    static const std::string& component() { return Components::ValueFloat; }
    static const std::string& keyword() { return Keywords::float_; }
    static std::shared_ptr<const Type> type() { return TypeFloat::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueFloat::cast";
    static constexpr const char* equalLocation = "Oktra::ValueFloat::equal";
    static constexpr const char* compareLocation = "Oktra::ValueFloat::compare";
};

// The header declares this instantiation extern, so without this line code using ValueFloat would
// not link.
template class ValueNumber<ValueFloat, float, TypeCode::Float>;

}  // namespace Oktra
