/*
 * Defines the view over a pool's functions. PoolViewOf supplies the behaviour; this code gives it
 * the wrapper class and wrapFunction, the conversion of one function to its Python object.
 */
#include "P_Oktra_AttachmentFunctionPoolFunctions.h"

#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "P_OktraPoolView.h"

namespace Oktra::Python {

namespace {

PyObject* wrapFunction(const std::shared_ptr<AttachmentFunction>& function) {
    return P_OktraEncoder::encodeAttachmentFunction(function);
}

using View = PoolViewOf<P_Oktra_AttachmentFunctionPoolFunctions, wrapFunction>;

// View::dirMethod() is the only row here; the other behaviour of the view arrives through
// View::slots().
const auto methods = methodTable(View::dirMethod());
const auto slots = slotTable(View::slots());

}  // namespace

const ClassSpec P_Oktra_AttachmentFunctionPoolFunctions::spec = {
    "pyoktra.AttachmentFunctionPoolFunctions",
    "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerAttachmentFunctionPoolFunctions(PyObject* module) {
    return P_Oktra_AttachmentFunctionPoolFunctions::registerType(module);
}

}  // namespace Oktra::Python
