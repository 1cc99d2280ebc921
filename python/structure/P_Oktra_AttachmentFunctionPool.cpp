/*
 * Defines pyoktra.AttachmentFunctionPool by filling the shared PoolMethodsOf template with three
 * parts: this wrapper class, the encoder for a single function and the view class for the
 * functions as a group.
 */
#include "P_Oktra_AttachmentFunctionPool.h"

#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "P_OktraPoolMethods.h"
#include "P_Oktra_AttachmentFunctionPoolFunctions.h"

namespace Oktra::Python {

namespace {

using Pool = PoolMethodsOf<P_Oktra_AttachmentFunctionPool, P_OktraEncoder::encodeAttachmentFunction,
                           P_Oktra_AttachmentFunctionPoolFunctions>;

const auto methods = Pool::methods();
// The getters are attached through a Py_tp_getset slot, separate from the method table.
const auto slots = slotTable(PyType_Slot{Py_tp_getset, Pool::getters});

}  // namespace

const ClassSpec P_Oktra_AttachmentFunctionPool::spec = {
    "pyoktra.AttachmentFunctionPool",
    "A class used to register and retrieve native attachment functions.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerAttachmentFunctionPool(PyObject* module) {
    return P_Oktra_AttachmentFunctionPool::registerType(module);
}

}  // namespace Oktra::Python
