#include "P_Oktra_ValueCommitId.h"

#include "Oktra_ValueCommitId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueCommitId>;

const CommitId& id(PyObject* self) {
    return P_Oktra_ValueCommitId::get(self).value();
}

PyObject* isValid(PyObject* self) {
    return PyBool_FromLong(id(self).isValid());
}
PyObject* encoded(PyObject* self) {
    return P_OktraEncoder::encodeString(id(self).encoded());
}

PyObject* tryParse(PyObject* args, PyObject* kwargs) {
    const std::optional<CommitId> parsed = CommitId::tryParse(ValueMethods::textArgument(args, kwargs, "string"));
    if (!parsed) Py_RETURN_NONE;
    return P_Oktra_ValueCommitId::wrap(ValueCommitId::make(*parsed));
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::typeMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn a commit_id or raise."),
    staticMethod<tryParse>("try_parse", "try_parse(string)\n--\n\nReturn a commit_id or None."),
    method<isValid>("is_valid", "is_valid($self)\n--\n\nReturn True if the CommitId is not INVALID."),
    method<encoded>("encoded", "encoded($self)\n--\n\nReturn a Python str."),
    Common::copyMethod(),
    methodsEnd,
};

const PyType_Slot slots[] = {
    Common::reprSlot(),
    Common::hashSlotEntry(),
    Common::richCompareSlot(),
    {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_ValueCommitId::spec = {
    "pyoktra.ValueCommitId",
    "ValueCommitId(initial_value=None)\n--\n\nA class used to represent a value of type commit_id.\n\nUse the static "
    "factory method try_parse(...).\n\nOr use Value.create(Type.COMMIT_ID [, initial_value]).",
    methods,
    slots,
};

PyObject* P_Oktra_ValueCommitId::construct(PyObject* args, PyObject* kwargs) {
    return Common::construct(args, kwargs, "initial_value", &ValueCommitId::invalid);
}

void P_Oktra_ValueCommitId::attachConstants(PyTypeObject* type) {
    setClassConstant(type, "INVALID", wrap(ValueCommitId::invalid()));
}

}  // namespace Oktra::Python
