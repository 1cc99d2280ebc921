#include "P_Oktra_Value.h"

#include <memory>

#include "Oktra_HashSHA1.h"
#include "Oktra_Hashing.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "Oktra_ValueWriter.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

// The default value of the type, or the initial value decoded under the path "create".
PyObject* create(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"type", "initial_value", nullptr};
    PyObject* typeObject = nullptr;
    PyObject* initial = nullptr;
    if (!parseArguments(args, kwargs, "O|O", keywords, &typeObject, &initial)) return nullptr;
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    if (initial == nullptr || initial == Py_None) return wrapValue(Value::create(type));
    P_OktraDecoder decoder("create");
    return wrapValue(decoder.decode(initial, type));
}

PyObject* copy(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"value", nullptr};
    PyObject* valueObject = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &valueObject)) return nullptr;
    return wrapValue(Value::copy(valueFromObjectChecked(valueObject)));
}

// The digest of the type's runtime id followed by the value's "StreamBinary" form. A given
// hasher is reset first, so the same value always gives the same digest.
PyObject* hexdigest(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"value", "hashing", nullptr};
    PyObject* valueObject = nullptr;
    PyObject* hashingObject = nullptr;
    if (!parseArguments(args, kwargs, "O|$O!", keywords, &valueObject, P_Oktra_Hashing::type(), &hashingObject))
        return nullptr;
    const std::shared_ptr<Value> value = valueFromObjectChecked(valueObject);
    const std::shared_ptr<Hashing> hashing =
        hashingObject != nullptr ? P_Oktra_Hashing::shared(hashingObject) : std::shared_ptr<Hashing>(HashSHA1::make());
    ValueWriter::hash(value, hashing);
    return P_OktraEncoder::encodeString(hashing->hexdigest());
}

PyMethodDef methods[] = {
    staticMethod<create>("create", "create(type, initial_value=None)\n--\n\nReturn a new value of the type."),
    staticMethod<copy>("copy", "copy(value)\n--\n\nReturn a deep copy."),
    staticMethod<hexdigest>("hexdigest", "hexdigest(value, *, hashing=None)\n--\n\nReturn the hexdigest of the value."),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_Value::spec = {
    "pyoktra.Value",
    "A utility class to handle value instantiation and representation.\n\nNote: Not directly instantiable.",
    methods,
};

}  // namespace Oktra::Python
