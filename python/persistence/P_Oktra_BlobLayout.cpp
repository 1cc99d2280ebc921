/*
 * Makes the element layout of a blob usable from Python as a small comparable value. A layout
 * comes in through the constructor, from a type name and a component count, or through parse, from
 * one string such as 'float-3'; both end in wrap. The accessors and repr read that value through
 * layout(), and richCompare orders two of them.
 */
#include "P_Oktra_BlobLayout.h"

#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

const BlobLayout& layout(PyObject* self) {
    return P_Oktra_BlobLayout::get(self);
}

// Gives the data type as an integer; dataTypeRepresentation gives the same type as text.
PyObject* dataType(PyObject* self) {
    return P_OktraEncoder::encodeInt32(layout(self).dataType());
}
PyObject* components(PyObject* self) {
    return P_OktraEncoder::encodeUInt8(layout(self).components());
}
// Size of the whole element, not of one component: for 'float-3' this is 12, while
// dataTypeByteCount is 4 and components is 3.
PyObject* byteCount(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(layout(self).byteCount());
}
PyObject* dataTypeByteCount(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(layout(self).dataTypeByteCount());
}
PyObject* representation(PyObject* self) {
    return P_OktraEncoder::encodeString(layout(self).representation());
}
PyObject* dataTypeRepresentation(PyObject* self) {
    return P_OktraEncoder::encodeString(layout(self).dataTypeRepresentation());
}

// Every failure is the runtime's: the parse never raises ValueError.
PyObject* parse(std::string text) {
    return P_Oktra_BlobLayout::wrap(BlobLayout::parse(text));
}

PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString("'" + layout(self).representation() + "'");
}

PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    // The type is tested first because layout(other) would read a foreign object as a layout.
    // NotImplemented hands the question back to Python: == with a string then ends as False, and <
    // raises TypeError.
    if (!P_Oktra_BlobLayout::check(other)) Py_RETURN_NOTIMPLEMENTED;
    return richCompareOrdered(layout(self), layout(other), op);
}

const auto methods = methodTable(
    method<dataType, "data_type($self)\n--\n\nReturn the data type.">(),
    method<components, "components($self)\n--\n\nReturn the number of packed values in an element.">(),
    method<byteCount, "byte_count($self)\n--\n\nReturn the size of an element in bytes.">(),
    method<dataTypeByteCount, "data_type_byte_count($self)\n--\n\nReturn the size of the data type in bytes.">(),
    method<representation, "representation($self)\n--\n\nReturn a string representation.">(),
    method<dataTypeRepresentation, "data_type_representation($self)\n--\n\nReturn the data_type representation.">(),
    staticMethod<parse,
                 "parse(representation)\n--\n\nReturn a BlobLayout by parsing the string "
                 "'<data_type>-<components>'\nex: 'uchar-1', 'float-2', 'float-3', 'half-4', 'double-16'.">());

// Comparison without a hash: Python makes the instances unhashable.
const auto slots = slotTable(slot<Py_tp_repr, repr>(), slot<Py_tp_richcompare, richCompare>());

constexpr MethodText classDoc =
    "BlobLayout(data_type='uchar', components=1)\n--\n\n"
    "A class used to describe the layout of the element in a blob.\n"
    "data_type is 'uchar', 'ushort', 'uint', 'ulong', 'char', 'short',\n"
    "'int', 'long', 'half', 'float' or 'double', and components is limited\n"
    "to 255.\n"
    "The default layout is 'uchar-1' (aka a BLOB).";

}  // namespace

const ClassSpec P_Oktra_BlobLayout::spec = {"pyoktra.BlobLayout", classDoc.text, methods.data(), slots.data()};

// The range of the components is tested before the name is looked up.
PyObject* P_Oktra_BlobLayout::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, OptionalText, int>(
        args, kwargs, [](OptionalText dataTypeName, int componentCount) -> PyObject* {
            // Tested while the count is still an int: the cast to uint8_t below would silently
            // turn 256 into 0 and 257 into 1.
            if (componentCount < 1 || componentCount > 255) {
                PyErr_SetString(PyExc_ValueError, "components must be in range [1-255]");
                return nullptr;
            }
            // An absent name means 'uchar', which with one component is the plain BLOB layout.
            return wrap(BlobLayout::make(dataTypeName.value_or("uchar"), static_cast<uint8_t>(componentCount)));
        });
}

bool registerBlobLayout(PyObject* module) {
    return P_Oktra_BlobLayout::registerType(module);
}

}  // namespace Oktra::Python
