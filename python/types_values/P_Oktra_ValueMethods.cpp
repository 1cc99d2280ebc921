/*
 * Turns the members of a runtime Value into Python results in plain functions, so that the
 * per-class templates only unwrap their object and forward here. The getters return finished
 * Python objects; copy and constructorValue return a runtime value, which the calling template
 * casts to its own kind and wraps.
 */
#include "P_Oktra_ValueMethods.h"

#include <cstring>

#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_NameSpace.h"

namespace Oktra::Python::ValueMethods {

PyObject* typeCode(const Value& value) {
    return P_OktraEncoder::encodeTypeCodeName(value.typeCode());
}
PyObject* type(const Value& value) {
    return wrapType(value.type());
}
PyObject* representation(const Value& value) {
    return P_OktraEncoder::encodeString(value.representation());
}

PyObject* description(const Value& value, const NameSpace* nameSpace) {
    return P_OktraEncoder::encodeString(nameSpace != nullptr ? value.descriptionInNameSpace(*nameSpace)
                                                             : value.description());
}

PyObject* hash(const Value& value) {
    return P_OktraEncoder::encodeHash(value.hash());
}
Py_hash_t hashSlot(const Value& value) {
    return P_OktraEncoder::encodeHashSlot(value.hash());
}

// Equality is the value's own equal (IEEE on floats), not its total order.
PyObject* richCompare(const std::shared_ptr<Value>& value, PyObject* other, int op) {
    const std::shared_ptr<Value> otherValue = checkValue(other, value->type());
    // Comparing with (op == Py_EQ) flips the answer for !=: two unequal values under != give false
    // == false, so True.
    if (op == Py_EQ || op == Py_NE) return PyBool_FromLong(value->equal(otherValue) == (op == Py_EQ));
    return richCompareOrder(value->compare(otherValue), op);
}

std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value) {
    return Value::copy(value);
}

std::shared_ptr<Value> constructorValue(const ClassSpec& spec, PyObject* initial,
                                        const std::shared_ptr<const Type>& type) {
    // Null is no error here: the calling constructor takes it as the cue to wrap its fallback.
    if (initial == nullptr || initial == Py_None) return nullptr;
    const char* dot = std::strrchr(spec.name, '.');
    // "pyoktra.ValueInt8" gives the path "P_Oktra_ValueInt8.tp_new"; a name without a dot is used
    // whole.
    P_OktraDecoder decoder(std::string("P_Oktra_") + (dot != nullptr ? dot + 1 : spec.name) + ".tp_new");
    return decoder.decode(initial, type);
}

}  // namespace Oktra::Python::ValueMethods
