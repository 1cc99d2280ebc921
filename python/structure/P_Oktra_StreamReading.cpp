/*
 * Gives Python the field reads over whichever runtime reader a handle holds; the table is the
 * shared block of reads alone, with the default texts.
 */
#include "P_Oktra_StreamReading.h"

#include "Oktra_StreamReading.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

// The accessor that the shared reads call with self to find their reader.
StreamReading& reading(PyObject* self) {
    return P_Oktra_StreamReading::get(self);
}

const auto methods = methodTable(StreamReadingMethodsOf<reading>::methods());

}  // namespace

const ClassSpec P_Oktra_StreamReading::spec = {
    "pyoktra.StreamReading",
    "An interface used to read data.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerStreamReading(PyObject* module) {
    return P_Oktra_StreamReading::registerType(module);
}

}  // namespace Oktra::Python
