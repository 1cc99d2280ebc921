/*
 * Gives Python the field writes on a bare StreamWriting, whichever runtime writer stands behind
 * it. It defines no construct, since objects come from wrapping an existing writer, as
 * stream_writing() does.
 */
#include "P_Oktra_StreamWriting.h"

#include "Oktra_StreamWriting.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

StreamWriting& writing(PyObject* self) {
    return P_Oktra_StreamWriting::get(self);
}

const auto methods = methodTable(StreamWritingMethodsOf<writing>::methods());

}  // namespace

const ClassSpec P_Oktra_StreamWriting::spec = {
    "pyoktra.StreamWriting",
    "An interface used to write data.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerStreamWriting(PyObject* module) {
    return P_Oktra_StreamWriting::registerType(module);
}

}  // namespace Oktra::Python
