#include "P_OktraCheckValue.h"

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "P_OktraDecoder.h"

namespace Oktra::Python {

namespace {

template <class Runtime, class TypeClass>
auto checkNative(PyObject* object) {
    return Runtime::cast(checkValue(object, TypeClass::instance()))->value();
}

}  // namespace

std::shared_ptr<Value> checkValue(PyObject* object, const std::shared_ptr<const Type>& type) {
    P_OktraDecoder decoder(checkValueRoot);
    return decoder.decode(object, type);
}

bool checkBool(PyObject* object) {
    return checkNative<ValueBool, TypeBool>(object);
}
uint8_t checkUInt8(PyObject* object) {
    return checkNative<ValueUInt8, TypeUInt8>(object);
}
uint16_t checkUInt16(PyObject* object) {
    return checkNative<ValueUInt16, TypeUInt16>(object);
}
uint32_t checkUInt32(PyObject* object) {
    return checkNative<ValueUInt32, TypeUInt32>(object);
}
uint64_t checkUInt64(PyObject* object) {
    return checkNative<ValueUInt64, TypeUInt64>(object);
}
int8_t checkInt8(PyObject* object) {
    return checkNative<ValueInt8, TypeInt8>(object);
}
int16_t checkInt16(PyObject* object) {
    return checkNative<ValueInt16, TypeInt16>(object);
}
int32_t checkInt32(PyObject* object) {
    return checkNative<ValueInt32, TypeInt32>(object);
}
int64_t checkInt64(PyObject* object) {
    return checkNative<ValueInt64, TypeInt64>(object);
}
float checkFloat(PyObject* object) {
    return checkNative<ValueFloat, TypeFloat>(object);
}
double checkDouble(PyObject* object) {
    return checkNative<ValueDouble, TypeDouble>(object);
}
std::string checkString(PyObject* object) {
    return checkNative<ValueString, TypeString>(object);
}
UUId checkUUId(PyObject* object) {
    return checkNative<ValueUUId, TypeUUId>(object);
}

}  // namespace Oktra::Python
