/*
 * Exposes one function of an attachment function pool to Python. The accessors read the prototype,
 * the mutable flag and the documentation from a const shared object, and the method table and
 * class spec make them a Python type.
 */
#include "P_Oktra_KTLAttachmentFunction.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLFunctionPrototype.h"

namespace Oktra::Python {

namespace {

const KTLAttachmentFunction& get(PyObject* self) {
    return P_Oktra_KTLAttachmentFunction::get(self);
}

PyObject* prototype(PyObject* self) {
    // The prototype goes out as an object of its own, which the caller can then query for the
    // details.
    return wrapKTLOptional<P_Oktra_KTLFunctionPrototype>(get(self).prototype);
}
PyObject* isMutable(PyObject* self) {
    return P_OktraEncoder::encodeBool(get(self).isMutable);
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).documentation);
}

const auto methods =
    methodTable(method<prototype, "prototype($self)\n--\n\nReturn the prototype.">(),
                method<isMutable, "is_mutable($self)\n--\n\nReturn True if the function is mutable.">(),
                method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());

}  // namespace

// The last member is null because this type brings no slots of its own, unlike KTLAttachment.
const ClassSpec P_Oktra_KTLAttachmentFunction::spec = {
    "pyoktra.KTLAttachmentFunction",
    "A class used to represent the definition of an attachment function.\n\nNote: Not directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLAttachmentFunction(PyObject* module) {
    return P_Oktra_KTLAttachmentFunction::registerType(module);
}

}  // namespace Oktra::Python
