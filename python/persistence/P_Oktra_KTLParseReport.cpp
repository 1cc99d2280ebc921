/*
 * Exposes the outcome of a parse to Python: a bool that tells whether errors occurred, and the
 * errors themselves as KTLParseError objects.
 */
#include "P_Oktra_KTLParseReport.h"

#include "Oktra_KTLParseReport.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLParseError.h"

namespace Oktra::Python {

namespace {

const KTLParseReport& get(PyObject* self) {
    return P_Oktra_KTLParseReport::get(self);
}

// Asks the report directly, so a check for errors makes no Python list.
PyObject* hasError(PyObject* self) {
    return P_OktraEncoder::encodeBool(get(self).hasError());
}
// Sorted and without duplicates, built afresh by the report at each call.
PyObject* errors(PyObject* self) {
    // A list returned by value lives until this full expression ends, so it outlasts the wrapping
    // call. A caller that loops should keep the result rather than call errors again.
    return wrapKTLElements<P_Oktra_KTLParseError>(get(self).errors());
}

const auto methods = methodTable(method<hasError, "has_error($self)\n--\n\nReturn True if errors were occurred.">(),
                                 method<errors, "errors($self)\n--\n\nReturn the list of errors.">());

}  // namespace

const ClassSpec P_Oktra_KTLParseReport::spec = {
    "pyoktra.KTLParseReport",
    "A class used to collect the error occurred while parsing the assembled\ndefinitions.\n\nNote: Not directly "
    "instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLParseReport(PyObject* module) {
    return P_Oktra_KTLParseReport::registerType(module);
}

}  // namespace Oktra::Python
