/*
 * Carries types, values and attachments from one registry over to another on behalf of Python.
 * Each mapping method unwraps its argument, passes it to the shared mapper and wraps the answer;
 * source and target give back the two registries as read-only views. A mapper is constructed from
 * both registries and keeps that direction.
 */
#include "P_Oktra_DefinitionsMapper.h"

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsMapper.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_DefinitionsConst.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DefinitionsMapper;

// The view class reads only; the registry itself is the mutable one the view was taken from.
PyObject* view(const std::shared_ptr<const Definitions>& definitions) {
    // The cast yields a pointer that shares ownership with the mapper's, so the view keeps the
    // registry alive and no copy is made. It is needed because the view class is declared over the
    // non-const Definitions.
    return P_Oktra_DefinitionsConst::wrap(std::const_pointer_cast<Definitions>(definitions));
}

PyObject* source(PyObject* self) {
    return view(Self::get(self).source());
}
PyObject* target(PyObject* self) {
    return view(Self::get(self).target());
}
// Takes a plain object instead of an Instance of one class, leaving it to typeFromObjectChecked to
// turn it into a runtime type; value does the same with valueFromObjectChecked.
PyObject* type(PyObject* self, PyObject* typeObject) {
    return wrapType(Self::get(self).type(typeFromObjectChecked(typeObject)));
}
PyObject* value(PyObject* self, PyObject* valueObject) {
    return wrapValue(Self::get(self).value(valueFromObjectChecked(valueObject)));
}
// Passes the shared pointer and not a reference, unlike the type name lookups of the inspector.
PyObject* attachment(PyObject* self, Instance<P_Oktra_Attachment> attachmentObject) {
    return P_Oktra_Attachment::wrap(Self::get(self).attachment(attachmentObject.shared()));
}

const auto methods = methodTable(method<source, "source($self)\n--\n\nReturn the source.">(),
                                 method<target, "target($self)\n--\n\nReturn the target.">(),
                                 method<type, "type($self, type)\n--\n\nReturn the mapped type.">(),
                                 method<value, "value($self, value)\n--\n\nReturn the mapped value.">(),
                                 method<attachment,
                                        "attachment($self, attachment)\n--\n\nReturn the mapped "
                                        "attachment.">());

constexpr MethodText classDoc =
    "DefinitionsMapper(src_definitions, dst_definitions)\n--\n\nDefinitionsMapper(source_definitions, "
    "target_definitions)\nA class use for INTERNAL DEVELOPMENT.";

}  // namespace

const ClassSpec P_Oktra_DefinitionsMapper::spec = {
    "pyoktra.DefinitionsMapper",
    classDoc.text,
    methods.data(),
    nullptr,
};

PyObject* P_Oktra_DefinitionsMapper::construct(PyObject* args, PyObject* kwargs) {
    // Source comes first and target second. Both have the same Python class, so swapped arguments
    // pass the type check and give a mapper for the opposite direction.
    return constructMade<classDoc, P_Oktra_DefinitionsConst, P_Oktra_DefinitionsConst>(args, kwargs);
}

bool registerDefinitionsMapper(PyObject* module) {
    return P_Oktra_DefinitionsMapper::registerType(module);
}

}  // namespace Oktra::Python
