// The two classes of attachment functions share their methods and text form; their call slots
// (which take an AttachmentGetting or AttachmentMutating first) come with the classes of those
// states.

#include "Oktra_AttachmentFunction.h"
#include "Oktra_FunctionPrototype.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_AttachmentGettingFunction.h"
#include "P_Oktra_AttachmentMutatingFunction.h"
#include "P_Oktra_FunctionPrototype.h"

namespace Oktra::Python {

namespace {

template <class Self>
struct AttachmentFunctionMethods {
    static PyObject* repr(PyObject* self) {
        const AttachmentFunction& function = Self::get(self);
        std::string text = function.representation();
        if (!function.documentation().empty()) text += "\n" + function.documentation();
        return P_OktraEncoder::encodeString(text);
    }
    static PyObject* prototype(PyObject* self) { return P_Oktra_FunctionPrototype::wrap(Self::get(self).prototype()); }
    static PyObject* documentation(PyObject* self) {
        return P_OktraEncoder::encodeString(Self::get(self).documentation());
    }
    static inline const auto methods =
        methodTable(method<prototype, "prototype($self)\n--\n\nReturn the prototype.">(),
                    method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
    static inline const auto slots = slotTable(slot<Py_tp_repr, repr>());
};

using Getting = AttachmentFunctionMethods<P_Oktra_AttachmentGettingFunction>;
using Mutating = AttachmentFunctionMethods<P_Oktra_AttachmentMutatingFunction>;

}  // namespace

const ClassSpec P_Oktra_AttachmentGettingFunction::spec = {
    "pyoktra.AttachmentGettingFunction",
    "A class used to call a native function.\n\nNote: Not directly instantiable.",
    Getting::methods.data(),
    Getting::slots.data(),
};

const ClassSpec P_Oktra_AttachmentMutatingFunction::spec = {
    "pyoktra.AttachmentMutatingFunction",
    "A class used to call a mutable function.\n\nNote: Not directly instantiable.",
    Mutating::methods.data(),
    Mutating::slots.data(),
};

bool registerAttachmentGettingFunction(PyObject* module) {
    return P_Oktra_AttachmentGettingFunction::registerType(module);
}

bool registerAttachmentMutatingFunction(PyObject* module) {
    return P_Oktra_AttachmentMutatingFunction::registerType(module);
}

}  // namespace Oktra::Python
