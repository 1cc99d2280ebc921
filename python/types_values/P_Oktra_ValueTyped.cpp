/*
 * Holds the two steps of constructTyped that need no template parameter: comparing the type of a
 * given wrapper with the requested one, and decoding any other object.
 */
#include "P_Oktra_ValueTyped.h"

#include <cstring>
#include <string>

#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "P_OktraDecoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python::ValueTyped {

void checkSameType(const Type& expected, const Type& given) {
    if (sameType(expected, given)) return;
    OwnedObject expectedText(newReadableText(expected.representation()));
    OwnedObject givenText(newReadableText(given.representation()));
    // A null text means that making it failed with a Python error set, which the throw below then
    // carries instead.
    if (expectedText && givenText)
        PyErr_Format(PyExc_TypeError, "expect type %U for initial_value, got %U", expectedText.get(), givenText.get());
    throwPythonError();
}

std::shared_ptr<Value> decode(const ClassSpec& spec, PyObject* object, const std::shared_ptr<const Type>& type) {
    const char* dot = std::strrchr(spec.name, '.');
    // The name "pyoktra.ValueVec" gives the path "P_Oktra_ValueVec.tp_new"; a name without a dot
    // is used whole.
    P_OktraDecoder decoder(std::string("P_Oktra_") + (dot != nullptr ? dot + 1 : spec.name) + ".tp_new");
    return decoder.decode(object, type);
}

}  // namespace Oktra::Python::ValueTyped
