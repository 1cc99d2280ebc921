#pragma once
// What the two path classes share: the conversion of the key of a Key or Entry component, the
// codec argument with its default, and the rows of methods that take any arguments and ignore
// them (their documentation shows none).

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamCodecInstancing;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_StreamCodecInstancing;

// Any Python object as a value, without a target type.
std::shared_ptr<Value> pathKeyFromObject(PyObject* object);

// The given codec, or "StreamBinary" when the argument was omitted.
const std::shared_ptr<StreamCodecInstancing>& codecOrDefault(const Instance<P_Oktra_StreamCodecInstancing>& codec);

namespace detail {
template <auto F>
PyObject* ignoringArguments(PyObject* self, PyObject*, PyObject*) noexcept {
    return guard([&] { return F(self); });
}
}  // namespace detail

// An instance method row `F(self)` that accepts any arguments and ignores them. `Name` is the
// method's name, `Doc` its documentation (signature line without parameters).
template <auto F>
PyMethodDef ignoringArgumentsMethod(const char* name, const char* doc) {
    return {name, detail::asCFunction(&detail::ignoringArguments<F>), METH_VARARGS | METH_KEYWORDS, doc};
}

}  // namespace Oktra::Python
