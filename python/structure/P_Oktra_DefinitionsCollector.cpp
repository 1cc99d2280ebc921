/*
 * Gathers the types that types, structure descriptors, prototypes and attachments refer to, and
 * reports them as sets of ids by kind. Each collect method unwraps its argument, passes it to the
 * runtime collector behind self and returns None, so results build up in that shared object across
 * calls. The usual path is to get a collector from DefinitionsConst.collector, collect into it,
 * then hand it to DefinitionsConst.extract. The id sets and the two flags show the state at the
 * time they are asked for.
 */
#include "P_Oktra_DefinitionsCollector.h"

#include <algorithm>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Type.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_FunctionPrototype.h"
#include "P_Oktra_TypeStructureDescriptor.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DefinitionsCollector;
using P_OktraEncoder::encodeUUIdSet;

PyObject* conceptRuntimeIds(PyObject* self) {
    // The set is built anew from the collector on each call, so one kept by Python does not grow
    // as more is collected; the three id methods after it work alike.
    return encodeUUIdSet(Self::get(self).conceptRuntimeIds());
}
PyObject* clubRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).clubRuntimeIds());
}
PyObject* enumerationRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).enumerationRuntimeIds());
}
PyObject* structureRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).structureRuntimeIds());
}
PyObject* collectType(PyObject* self, PyObject* type) {
    // An object that is not a type raises in typeFromObjectChecked before the collector is
    // touched.
    Self::get(self).collectType("collect_type", typeFromObjectChecked(type));
    Py_RETURN_NONE;
}
PyObject* collectStructureDescriptor(PyObject* self, Instance<P_Oktra_TypeStructureDescriptor> descriptor) {
    Self::get(self).collectStructureDescriptor("collect_descriptor", descriptor.get());
    Py_RETURN_NONE;
}
PyObject* collectPrototype(PyObject* self, Instance<P_Oktra_FunctionPrototype> prototype) {
    Self::get(self).collectPrototype("collect_prototype", prototype.shared());
    Py_RETURN_NONE;
}
// Every item is checked before anything is collected.
PyObject* collectPrototypes(PyObject* self, PyObject* sequence) {
    // Lists and tuples pass, while a set, a dict or a generator is refused. A str passes too, but
    // its first character then fails the item check.
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, "prototypes must be a sequence, not %s", Py_TYPE(sequence)->tp_name);
        return nullptr;
    }
    const Py_ssize_t size = PySequence_Size(sequence);
    // A negative size means that __len__ failed and its error is already set.
    if (size < 0) return nullptr;
    std::vector<std::shared_ptr<const FunctionPrototype>> prototypes;
    // A sequence's __len__ is not trusted with an allocation: the vector grows as items come.
    prototypes.reserve(static_cast<size_t>(std::min<Py_ssize_t>(size, 1024)));
    // The size is read once: if the sequence shrinks meanwhile, the missing index raises and ends
    // the call; items appended later are not visited.
    for (Py_ssize_t index = 0; index < size; ++index) {
        OwnedObject item(PySequence_GetItem(sequence, index));
        if (!item) return nullptr;
        // With a wrong object at index 2, the two prototypes already in the vector are dropped on
        // return and the collector is unchanged.
        if (!P_Oktra_FunctionPrototype::check(item.get())) {
            PyErr_Format(PyExc_TypeError, "element at index %zd must be a FunctionPrototype, not %s", index,
                         Py_TYPE(item.get())->tp_name);
            return nullptr;
        }
        // The vector holds the prototype itself by shared pointer, so releasing the Python item at
        // the end of the turn does not affect it.
        prototypes.push_back(P_Oktra_FunctionPrototype::shared(item.get()));
    }
    Self::get(self).collectPrototypes("collect_prototypes", prototypes);
    Py_RETURN_NONE;
}
PyObject* collectAttachment(PyObject* self, Instance<P_Oktra_Attachment> attachment) {
    Self::get(self).collectAttachment("collect_attachment", attachment.shared());
    Py_RETURN_NONE;
}
PyObject* hasAny(PyObject* self) {
    return PyBool_FromLong(Self::get(self).hasAny());
}
PyObject* hasAnyConcept(PyObject* self) {
    return PyBool_FromLong(Self::get(self).hasAnyConcept());
}

const auto methods = methodTable(
    method<conceptRuntimeIds, "concept_runtime_ids($self)\n--\n\nReturn the set of uuid for collected concepts.">(),
    method<clubRuntimeIds, "club_runtime_ids($self)\n--\n\nReturn the set of uuid for collected clubs.">(),
    method<enumerationRuntimeIds,
           "enumeration_runtime_ids($self)\n--\n\nReturn the set of uuid for collected "
           "enumerations.">(),
    method<structureRuntimeIds,
           "structure_runtime_ids($self)\n--\n\nReturn the set of uuid for collected "
           "structures.">(),
    method<collectType, "collect_type($self, type)\n--\n\nCollect the types referenced by the type.">(),
    method<collectStructureDescriptor,
           "collect_structure_descriptor($self, type_structure_descriptor)\n--\n\n"
           "Collect the types referenced by a structure descriptor.">(),
    method<collectPrototype,
           "collect_prototype($self, prototype)\n--\n\nCollect the types referenced by the "
           "prototype.">(),
    method<collectPrototypes,
           "collect_prototypes($self, prototypes)\n--\n\nCollect the types referenced by the "
           "list of prototypes.">(),
    method<collectAttachment,
           "collect_attachment($self, attachment)\n--\n\nCollect the types referenced by the "
           "attachment.">(),
    method<hasAny, "has_any($self)\n--\n\nReturn True if the type any was collected.">(),
    method<hasAnyConcept, "has_any_concept($self)\n--\n\nReturn True if the type any_concept was collected.">());

}  // namespace

const ClassSpec P_Oktra_DefinitionsCollector::spec = {
    "pyoktra.DefinitionsCollector",
    "A class used to collect referenced types.\n\nNote: Not directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerDefinitionsCollector(PyObject* module) {
    return P_Oktra_DefinitionsCollector::registerType(module);
}

}  // namespace Oktra::Python
