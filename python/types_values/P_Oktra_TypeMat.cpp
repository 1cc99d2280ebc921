/*
 * Represents a matrix type to Python: its numeric element type and its two dimensions. The
 * constructor converts and checks the element before the runtime type is made, using the check
 * that vec shares. The dimensions travel as unsigned 64-bit numbers in both directions.
 */
#include "P_Oktra_TypeMat.h"

#include "Oktra_TypeMat.h"
#include "Oktra_TypeVector.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeMat>;

PyObject* columns(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_TypeMat::get(self).columns());
}
PyObject* rows(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_TypeMat::get(self).rows());
}

const auto methods =
    methodTable(Common::methods(), Common::elementTypeMethod(),
                method<columns, "columns($self)\n--\n\nReturn the number of columns.">(),
                method<rows, "rows($self)\n--\n\nReturn the number of rows.">(), Common::elementsTypeMethod(),
                Common::castMethod<"cast(type)\n--\n\nReturn the type mat<N, columns, rows> or raise.">());
const auto slots = slotTable(Common::slots());

// The signature names the keyword the constructor parses, element_type.
constexpr MethodText classDoc =
    "TypeMat(element_type, columns, rows)\n--\n\nA class used to represent a mat<numeric_type, columns, rows> type.";

}  // namespace

const ClassSpec P_Oktra_TypeMat::spec = {
    "pyoktra.TypeMat",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// Columns and rows are taken modulo 2^64, unchecked: a mat type of zero columns is a type.
PyObject* P_Oktra_TypeMat::construct(PyObject* args, PyObject* kwargs) {
    // The template types, the lambda parameters and the signature in classDoc share one order,
    // columns before rows. Both dimensions have the same C++ type, so a swap would compile
    // silently: TypeMat(t, 3, 4) must answer 3 for columns() and 4 for rows().
    return parseConstructorArguments<classDoc, PyObject*, unsigned long long, unsigned long long>(
        args, kwargs, [](PyObject* elementObject, unsigned long long columns, unsigned long long rows) {
            // The %U in the message receives the representation of the refused type; the text must
            // hold exactly that one placeholder.
            std::shared_ptr<const Type> element =
                TypeMethods::numericElementType(elementObject, "expected numeric element_type, not %U");
            return wrap(TypeMat::make(std::move(element), columns, rows));
        });
}

bool registerTypeMat(PyObject* module) {
    return P_Oktra_TypeMat::registerType(module);
}

}  // namespace Oktra::Python
