/*
 * Gives the shared number template what is particular to doubles, namely names and type, and
 * instantiates it.
 */
#include "Oktra_ValueDouble.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueDouble> {
    static const std::string& component() { return Components::ValueDouble; }
    static const std::string& keyword() { return Keywords::double_; }
    static std::shared_ptr<const Type> type() { return TypeDouble::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueDouble::cast";
    static constexpr const char* equalLocation = "Oktra::ValueDouble::equal";
    static constexpr const char* compareLocation = "Oktra::ValueDouble::compare";
};

// Units that include the header do not instantiate this themselves, because it is declared extern
// there, so the definitions must come from here.
template class ValueNumber<ValueDouble, double, TypeCode::Double>;

}  // namespace Oktra
