#include "P_Oktra_Value.h"

#include <memory>

#include "Oktra_HashSHA1.h"
#include "Oktra_Hashing.h"
#include "Oktra_Type.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueKey.h"
#include "P_OktraCheckValue.h"
#include "Oktra_Value.h"
#include "Oktra_ValueWriter.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

// A key names an instance of a concept: a club alone cannot give one. A key<any_concept>
// without an initial value is the nil key of the invalid concept, as the type's default.
PyObject* createKey(const std::shared_ptr<const TypeKey>& typeKey, PyObject* initial) {
    const bool noInitial = initial == nullptr || initial == Py_None;
    if (typeKey->isClub() || (typeKey->isAnyConcept() && !noInitial)) {
        PyErr_Format(PyExc_TypeError, "%s is not a concept in %s", typeKey->elementType()->representation().c_str(),
                     typeKey->representation().c_str());
        return nullptr;
    }
    if (noInitial) return wrapValue(ValueKey::make(typeKey));
    return wrapValue(
        ValueKey::make(typeKey, TypeConcept::cast(typeKey->elementType()), checkUUId(initial)));
}

// The default value of the type, or the initial value decoded under the path "create".
PyObject* create(PyObject* typeObject, PyObject* initial) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    if (type->typeCode() == TypeCode::Key) return createKey(TypeKey::cast(type), initial);
    if (initial == nullptr || initial == Py_None) return wrapValue(Value::create(type));
    P_OktraDecoder decoder("create");
    return wrapValue(decoder.decode(initial, type));
}

PyObject* copy(PyObject* valueObject) {
    return wrapValue(Value::copy(valueFromObjectChecked(valueObject)));
}

// The digest of the type's runtime id followed by the value's "StreamBinary" form. A given
// hasher is reset first, so the same value always gives the same digest.
PyObject* hexdigest(PyObject* valueObject, Instance<P_Oktra_Hashing> hashingObject) {
    const std::shared_ptr<Value> value = valueFromObjectChecked(valueObject);
    const std::shared_ptr<Hashing> hashing =
        hashingObject ? hashingObject.shared() : std::shared_ptr<Hashing>(HashSHA1::make());
    ValueWriter::hash(value, hashing);
    return P_OktraEncoder::encodeString(hashing->hexdigest());
}

const auto methods = methodTable(
    staticMethod<create, "create(type, initial_value=None)\n--\n\nReturn a new value of the type.">(),
    staticMethod<copy, "copy(value)\n--\n\nReturn a deep copy.">(),
    staticMethod<hexdigest, "hexdigest(value, *, hashing=None)\n--\n\nReturn the hexdigest of the value.">());

}  // namespace

const ClassSpec P_Oktra_Value::spec = {
    "pyoktra.Value",
    "A utility class to handle value instantiation and representation.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerValue(PyObject* module) {
    return P_Oktra_Value::registerType(module);
}

}  // namespace Oktra::Python
