/*
 * Generates the Python classes of the types without parameters from one template and one table of
 * rows. The table is expanded twice here: once to define the traits and registration function of
 * each row, and once, at the end, to instantiate the class template. No object carries a runtime
 * type, so the methods reach it through Traits::Runtime::instance(), and enlist enters the class
 * under its type code.
 */
#include "P_Oktra_TypePrimitive.h"

#include "Oktra_TypeAny.h"
#include "Oktra_TypeAnyConcept.h"
#include "Oktra_TypePrimitive.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

// Each row's traits (Python class name and documentation from its texts) and the registration
// function of its class.
#define OKTRA_PRIMITIVE_TYPE_ROW(Class, typeCode, keyword, constant, positional)                          \
    struct Class##Traits {                                                                                \
        using Runtime = Class;                                                                            \
        static constexpr TypeCode code = TypeCode::typeCode;                                              \
        static constexpr const char* name = "pyoktra." #Class;                                            \
        static constexpr const char* doc = #Class "()\n--\n\nA class used to represent the " keyword      \
                                                  " type.\n\nUse the static property Type." constant "."; \
        static constexpr bool positionalNameSpace = positional;                                           \
    };                                                                                                    \
    bool register##Class(PyObject* module) {                                                              \
        return P_Oktra_##Class::registerType(module);                                                     \
    }
// The row TypeBool, for example, gives TypeBoolTraits with the name "pyoktra.TypeBool", a
// documentation that ends in "Use the static property Type.BOOL." and the function
// registerTypeBool.
OKTRA_PYTHON_PRIMITIVE_TYPES(OKTRA_PRIMITIVE_TYPE_ROW)
#undef OKTRA_PRIMITIVE_TYPE_ROW

namespace {

// Static members of a template, so each traits struct has its own pair of tables for its spec to
// point into.
template <class Traits>
struct PrimitiveTables {
    using Self = P_Oktra_TypePrimitive<Traits>;
    using Common = TypeMethodsOf<Self, Traits::positionalNameSpace>;

    // commit_id's accessor makes a new instance at every call: the name is copied while it lives.
    static PyObject* typeName(PyObject*) {
        const auto type = Traits::Runtime::instance();
        return TypeMethods::typeName(type->typeName());
    }

    static inline const auto methods = methodTable(Common::methods(), method<typeName, TypeMethods::typeNameDoc>());
    static inline const auto slots = slotTable(Common::slots());
};

}  // namespace

template <class Traits>
const ClassSpec P_Oktra_TypePrimitive<Traits>::spec = {
    Traits::name,
    Traits::doc,
    PrimitiveTables<Traits>::methods.data(),
    PrimitiveTables<Traits>::slots.data(),
};

template <class Traits>
PyObject* P_Oktra_TypePrimitive<Traits>::construct(PyObject*, PyObject*) {
    return P_Oktra_TypePrimitive::wrap();
}

template <class Traits>
std::shared_ptr<const Type> P_Oktra_TypePrimitive<Traits>::runtimeType(PyObject*) {
    return Traits::Runtime::instance();
}

template <class Traits>
bool P_Oktra_TypePrimitive<Traits>::enlist() {
    return enlistTypeClass(Traits::code, typeClassRow<P_Oktra_TypePrimitive>());
}

// The members are defined only in this .cpp and the header declares the instantiations extern, so
// both must expand the same rows; a row left out here would fail at link time. Only the class name
// is used, the other columns are dropped.
#define OKTRA_PRIMITIVE_TYPE_INSTANCE(Class, ...) template struct P_Oktra_TypePrimitive<Class##Traits>;
OKTRA_PYTHON_PRIMITIVE_TYPES(OKTRA_PRIMITIVE_TYPE_INSTANCE)
#undef OKTRA_PRIMITIVE_TYPE_INSTANCE

}  // namespace Oktra::Python
