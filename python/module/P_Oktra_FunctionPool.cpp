#include "P_Oktra_FunctionPool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Function.h"
#include "P_Oktra_FunctionPoolFunctions.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_FunctionPool;

PyObject* uuid(PyObject* self) {
    return P_OktraEncoder::encodeUUId(Self::get(self).uuid());
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).name());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}
PyObject* query(PyObject* self, std::string functionName) {
    auto function = Self::get(self).query(functionName);
    if (function == nullptr) Py_RETURN_NONE;
    return P_Oktra_Function::wrap(std::move(function));
}
PyObject* check(PyObject* self, std::string functionName) {
    return P_Oktra_Function::wrap(Self::get(self).check(functionName));
}
PyObject* funcs(PyObject* self, void*) {
    return guard([&] { return P_Oktra_FunctionPoolFunctions::wrap(Self::shared(self)); });
}

const auto methods = methodTable(method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                                 method<query, "query($self, func_name)\n--\n\nReturn the function or None.">(),
                                 method<check, "check($self, func_name)\n--\n\nReturn the function or raise.">());
PyGetSetDef getters[] = {
    {"funcs", &funcs, nullptr, "all functions.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
const auto slots = slotTable(PyType_Slot{Py_tp_getset, getters});

}  // namespace

const ClassSpec P_Oktra_FunctionPool::spec = {
    "pyoktra.FunctionPool",
    "A class used to register and retrieve native functions.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerFunctionPool(PyObject* module) {
    return P_Oktra_FunctionPool::registerType(module);
}

}  // namespace Oktra::Python
