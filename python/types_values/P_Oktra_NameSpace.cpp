/*
 * Makes the runtime's namespace record usable as a Python value class. Construction parses a uuid
 * and a name, checks both and wraps a new record; the accessors then encode its two fields. Text
 * and identity are kept apart: one helper supplies the name for display, the other the UUId for
 * comparisons, and both are handed to the shared record slots.
 */
#include "P_Oktra_NameSpace.h"

#include "Oktra_Identifier.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_RecordMethods.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

const NameSpace& nameSpace(PyObject* self) {
    return P_Oktra_NameSpace::get(self);
}

PyObject* uuid(PyObject* self) {
    return P_OktraEncoder::encodeUUId(nameSpace(self).uuid());
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(nameSpace(self).name());
}

// A record named "Geo" gives "Geo::", and one with an empty name gives just "::".
std::string text(const NameSpace& record) {
    return record.name() + "::";
}
// By the UUId alone.
const UUId& key(const NameSpace& record) {
    return record.uuid();
}

// The constructor's arguments are parsed against the first line.
constexpr MethodText classDoc = "NameSpace(uuid, name)\n--\n\nA class used to describe a namespace.";

const auto methods = methodTable(method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">());
// Two records with the same UUId but the names "A" and "B" compare equal and hash alike, yet show
// as "A::" and "B::".
const auto slots = slotTable(RecordMethodsOf<P_Oktra_NameSpace, text, key>::slots());

}  // namespace

const ClassSpec P_Oktra_NameSpace::spec = {
    "pyoktra.NameSpace",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// The name is checked before the uuid, so a call where both are wrong reports the name.
PyObject* P_Oktra_NameSpace::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_ValueUUId>, std::string>(
        args, kwargs, [](Instance<P_Oktra_ValueUUId> uuidObject, std::string nameText) -> PyObject* {
            if (!isValidIdentifier(nameText)) {
                PyObject* text = newReadableText(nameText);
                if (text == nullptr) return nullptr;
                // The %U format needs a Python string object, not a C string, hence the conversion
                // above. PyErr_Format copies the text into its message and takes no reference, so
                // it is released right after.
                PyErr_Format(PyExc_RuntimeError, "the identifier '%U' is not a valid for a namespace.", text);
                Py_DECREF(text);
                return nullptr;
            }
            const UUId& id = uuidObject.get().value();
            if (!id.isValid()) {
                PyErr_SetString(PyExc_RuntimeError, "the uuid of the namespace is invalid.");
                return nullptr;
            }
            // Moving the name is fine at this point, as the error path that reads it has already
            // returned.
            return wrap(NameSpace(id, std::move(nameText)));
        });
}

bool P_Oktra_NameSpace::attachConstants(PyTypeObject* type) {
    // Wrapping a default record directly goes around the checks in construct, which an empty name
    // is not meant to pass.
    return setClassConstant(type, "GLOBAL", wrap(NameSpace()));
}

bool registerNameSpace(PyObject* module) {
    return P_Oktra_NameSpace::registerType(module);
}

}  // namespace Oktra::Python
