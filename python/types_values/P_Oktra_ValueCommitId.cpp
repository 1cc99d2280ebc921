#include "P_Oktra_ValueCommitId.h"

#include "Oktra_ValueCommitId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueCommitId>;

PyObject* encoded(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_ValueCommitId::get(self).value().encoded());
}

auto methods =
    Common::methods("cast(value)\n--\n\nReturn a commit_id or raise.",
                    Common::tryParseMethod("try_parse(string)\n--\n\nReturn a commit_id or None."),
                    Common::isValidMethod("is_valid($self)\n--\n\nReturn True if the CommitId is not INVALID."),
                    method<encoded>("encoded", "encoded($self)\n--\n\nReturn a Python str."));

}  // namespace

const ClassSpec P_Oktra_ValueCommitId::spec = {
    "pyoktra.ValueCommitId",
    "ValueCommitId(initial_value=None)\n--\n\nA class used to represent a value of type commit_id.\n\nUse the static "
    "factory method try_parse(...).\n\nOr use Value.create(Type.COMMIT_ID [, initial_value]).",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_ValueCommitId::construct(PyObject* args, PyObject* kwargs) {
    return Common::construct(args, kwargs, "initial_value", &ValueCommitId::invalid);
}

void P_Oktra_ValueCommitId::attachConstants(PyTypeObject* type) {
    Common::attachInvalid(type);
}

}  // namespace Oktra::Python
