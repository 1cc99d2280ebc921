/*
 * Completes the int64 kind: the traits hold its names, type object and error locations, and the
 * explicit instantiation turns the shared number template into code for int64_t.
 */
#include "Oktra_ValueInt64.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueInt64> {
    static const std::string& component() { return Components::ValueInt64; }
    static const std::string& keyword() { return Keywords::int64; }
    static std::shared_ptr<const Type> type() { return TypeInt64::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueInt64::cast";
    static constexpr const char* equalLocation = "Oktra::ValueInt64::equal";
    static constexpr const char* compareLocation = "Oktra::ValueInt64::compare";
};

// Needs the member definitions from the Impl header, which is why that header is included here.
template class ValueNumber<ValueInt64, int64_t, TypeCode::Int64>;

}  // namespace Oktra
