/*
 * Exposes commit ids to Python, where an id is built from an optional initial value or parsed from
 * a string, and leaves as text through encoded(). Nearly all behaviour comes from ValueMethodsOf;
 * this code supplies the doc texts, the text conversion and the default value.
 */
#include "P_Oktra_ValueCommitId.h"

#include "Oktra_ValueCommitId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueCommitId>;

PyObject* encoded(PyObject* self) {
    // Unlike a blob id, whose encoded() gives back a value object, a commit id leaves as a Python
    // str.
    return P_OktraEncoder::encodeString(P_Oktra_ValueCommitId::get(self).value().encoded());
}

const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn a commit_id or raise.">(),
                Common::identifierMethods<"is_valid($self)\n--\n\nReturn True if the CommitId is not INVALID.",
                                          "try_parse(string)\n--\n\nReturn a commit_id or None.">(),
                method<encoded, "encoded($self)\n--\n\nReturn a Python str.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "ValueCommitId(initial_value=None)\n--\n\nA class used to represent a value of type commit_id.\n\nUse the static "
    "factory method try_parse(...).\n\nOr use Value.create(Type.COMMIT_ID [, initial_value]).";

}  // namespace

const ClassSpec P_Oktra_ValueCommitId::spec = {
    "pyoktra.ValueCommitId",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueCommitId::construct(PyObject* args, PyObject* kwargs) {
    // The function is passed uncalled, as the source of the value when no initial value is given.
    return Common::construct<classDoc>(args, kwargs, &ValueCommitId::invalid);
}

bool P_Oktra_ValueCommitId::attachConstants(PyTypeObject* type) {
    return Common::attachInvalid(type);
}

bool registerValueCommitId(PyObject* module) {
    return P_Oktra_ValueCommitId::registerType(module);
}

}  // namespace Oktra::Python
