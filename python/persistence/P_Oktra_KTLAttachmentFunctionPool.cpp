/*
 * Exposes an attachment function pool of a KTL model to Python. The uuid, name and documentation
 * are encoded as plain values, and the functions are wrapped one by one as KTLAttachmentFunction
 * objects. All accessors read through the small get helper, which gives a const reference, so
 * Python cannot alter the model here.
 */
#include "P_Oktra_KTLAttachmentFunctionPool.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLAttachmentFunction.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLAttachmentFunctionPool& get(PyObject* self) {
    return P_Oktra_KTLAttachmentFunctionPool::get(self);
}

PyObject* uuid(PyObject* self) {
    return P_OktraEncoder::encodeUUId(get(self).uuid);
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).name);
}
PyObject* functions(PyObject* self) {
    // The wrapping is done at each call and nothing is kept in this file, so callers that loop
    // often should hold on to the result.
    return wrapKTLElements<P_Oktra_KTLAttachmentFunction>(get(self).functions);
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).documentation);
}

const auto methods = methodTable(method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<functions, "functions($self)\n--\n\nReturn the list of functions.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());

}  // namespace

const ClassSpec P_Oktra_KTLAttachmentFunctionPool::spec = {
    "pyoktra.KTLAttachmentFunctionPool",
    "A class used to represent the definition of an attachment function pool.\n\nNote: Not directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLAttachmentFunctionPool(PyObject* module) {
    return P_Oktra_KTLAttachmentFunctionPool::registerType(module);
}

}  // namespace Oktra::Python
