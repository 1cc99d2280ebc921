/*
 * Lets Python read and write the fields of a structure value as attributes, as keys and through
 * set and at. Writes convert the object to the field's type before the runtime structure is
 * changed. Attribute reads keep the objects they hand out, one entry per field, and give the same
 * object again while the field's slot still holds the same value. Such a read is first tried
 * outside the error guard; otherwise the guarded path encodes the field, or falls back to ordinary
 * Python attributes when the name is no field.
 */
#include "P_Oktra_ValueStructure.h"

#include <utility>

#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_Value.h"
#include "Oktra_ValueStructure.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_OktraFieldNames.h"
#include "P_OktraNameArgument.h"
#include "P_Oktra_TypeStructure.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_ValueStructure;
using Common = ValueMethodsOf<Self>;

PyObject* typeStructure(PyObject* self) {
    return P_Oktra_TypeStructure::wrap(Self::get(self).typeStructure());
}

// The field of that name, or null.
std::shared_ptr<const TypeStructureField> fieldOf(PyObject* self, const std::string& name) {
    return Self::get(self).typeStructure()->query(name);
}

// The attribute, key and method forms of writing all end here. The kept Python object is not
// dropped: keptObject sees at the next read that the slot no longer matches.
void store(PyObject* self, const TypeStructureField& field, PyObject* value) {
    Self::get(self).set(field.name(), checkValue(value, field.type()));
}

PyObject* set(PyObject* self, std::string fieldName, PyObject* value) {
    const auto field = fieldOf(self, fieldName);
    if (field == nullptr) {
        // An unknown name is an IndexError here but a KeyError in the key forms, so the two are
        // caught differently.
        PyErr_Format(PyExc_IndexError, "field '%s' is not defined in structure '%s'.", fieldName.c_str(),
                     Self::get(self).typeStructure()->representation().c_str());
        return nullptr;
    }
    store(self, *field, value);
    Py_RETURN_NONE;
}

PyObject* at(PyObject* self, std::string fieldName, bool encoded) {
    // No field lookup is made first: an unknown name is left to the runtime's at.
    return encodeOrWrap(Self::get(self).at(fieldName), encoded);
}

// The method names a field may hide, then the field names, sorted.
PyObject* dir(PyObject* self) {
    static constexpr const char* methodNames[] = {"type", "representation", "description", "hash", "type_structure",
                                                  "cast", "copy",           "set",         "at"};
    const auto& fields = Self::get(self).typeStructure()->fields();
    OwnedObject list(PyList_New(0));
    if (!list) return nullptr;
    for (const char* name : methodNames) {
        OwnedObject item(PyUnicode_FromString(name));
        // PyList_Append takes its own reference, so the one held by item is dropped at the end of
        // each round, and on an early return as well.
        if (!item || PyList_Append(list.get(), item.get()) != 0) return nullptr;
    }
    for (const auto& field : fields) {
        OwnedObject item(P_OktraEncoder::encodeString(field->name()));
        if (!item || PyList_Append(list.get(), item.get()) != 0) return nullptr;
    }
    if (PyList_Sort(list.get()) != 0) return nullptr;
    return list.release();
}

// The index of the field whose interned name is `name` itself, or -1: a name written in code
// is interned, as are the type's names, so no text is made and none compared.
Py_ssize_t keptIndexOf(const StructureFieldObjects& kept, PyObject* name) {
    // The names are null until getAttribute has fetched them, and again after clear.
    if (kept.names == nullptr) return -1;
    // Only the pointers are compared. A name built at run time may be another object with the same
    // text; it gives -1 here, and getAttribute then finds the field by its text.
    const Py_ssize_t count = PyTuple_GET_SIZE(kept.names);
    for (Py_ssize_t f = 0; f < count; ++f)
        if (PyTuple_GET_ITEM(kept.names, f) == name) return f;
    return -1;
}

// The object handed out before for field `index` while it still holds the same value object,
// or the same inline number, else null.
PyObject* keptObject(const StructureFieldObjects& kept, size_t index, const ValueStructure::Slot& slot) {
    if (!kept.entries) return nullptr;
    const auto& entry = kept.entries[index];
    if (entry.object == nullptr || entry.value != slot.object) return nullptr;
    // Inline numbers have a null object on both sides, so the bits decide. When an integer field
    // goes from 3 to 4, the pointers still agree but the bits differ, and the number is encoded
    // anew.
    return slot.object || entry.bits == slot.bits ? entry.object : nullptr;
}

// The object of field `index`: the one handed out before while the field holds the same value.
PyObject* fieldObject(PyObject* self, size_t index) {
    const auto& structure = Self::get(self);
    auto& kept = Self::payload(self).fields;
    // A copy: encoding may run Python code that stores into the field.
    const ValueStructure::Slot slot = structure.slots()[index];
    if (PyObject* object = keptObject(kept, index, slot)) return Py_NewRef(object);
    const TypeCode code = structure.typeStructure()->fieldCodes()[index];
    PyObject* object = slot.isInline() ? P_OktraEncoder::encodeScalarBits(code, slot.bits)
                                       : encodeValue(slot.object);  // the entry is looked up after
    if (object == nullptr) return nullptr;
    // Tested after the encoding, which may have run Python code that read another field of this
    // structure and so made the array already.
    if (!kept.entries) {
        kept.entries = std::make_unique<StructureFieldObjects::Entry[]>(structure.fieldCount());
        kept.count = structure.fieldCount();
    }
    auto& entry = kept.entries[index];
    // The old object is released last, when the entry is complete: its destructor may run Python
    // code that reads this field again and must find the new state. The entry holds one reference
    // and the caller gets the other.
    PyObject* previous = entry.object;
    entry.object = Py_NewRef(object);
    entry.value = slot.object;
    entry.bits = slot.bits;
    Py_XDECREF(previous);
    return object;
}

PyObject* getAttribute(PyObject* self, PyObject* name) {
    auto& kept = Self::payload(self).fields;
    // Fetched once, on the first read that gets this far, and held with a reference that clear
    // gives up.
    if (kept.names == nullptr)
        if (PyObject* names = P_OktraFieldNames::of(Self::get(self).typeStructure())) kept.names = Py_NewRef(names);
    if (const Py_ssize_t index = keptIndexOf(kept, name); index >= 0)
        return fieldObject(self, static_cast<size_t>(index));
    // Fields are looked up before class attributes, so a field named copy hides the method of that
    // name. A field found by its text is encoded each time and not kept.
    if (const auto field = fieldOf(self, nameArgument(name, "attrib")))
        return encodeValue(Self::get(self).at(field->name()));
    return PyObject_GenericGetAttr(self, name);
}
// A field read again while it holds the same value touches no runtime state and cannot fail:
// answered before the error boundary and its thread set-up, which cost more than the read.
PyObject* getAttributeSlot(PyObject* self, PyObject* name) noexcept {
    const auto& kept = Self::payload(self).fields;
    if (const Py_ssize_t index = keptIndexOf(kept, name); index >= 0) {
        const auto f = static_cast<size_t>(index);
        if (PyObject* object = keptObject(kept, f, Self::get(self).slots()[f])) return Py_NewRef(object);
    }
    // The full path may throw, and this function is noexcept, so it has to run inside guard.
    return guard([&] { return getAttribute(self, name); });
}
int setAttribute(PyObject* self, PyObject* name, PyObject* value) {
    if (const auto field = fieldOf(self, nameArgument(name, "attrib"))) {
        store(self, *field, value);
        return 0;
    }
    return PyObject_GenericSetAttr(self, name, value);
}
// A structure always holds every field: deleting one is refused, the field unchanged.
int deleteAttribute(PyObject* self, PyObject* name) {
    const std::string text = nameArgument(name, "attrib");
    if (fieldOf(self, text) != nullptr) {
        PyErr_Format(PyExc_TypeError, "the field '%s' of a structure cannot be deleted", text.c_str());
        return -1;
    }
    // A null value is how Python's generic setter is asked to delete.
    return PyObject_GenericSetAttr(self, name, nullptr);
}

PyObject* subscript(PyObject* self, PyObject* name) {
    const std::string text = nameArgument(name, "key");
    if (fieldOf(self, text) == nullptr) {
        // The error carries the key object itself, as a Python dict's does.
        PyErr_SetObject(PyExc_KeyError, name);
        return nullptr;
    }
    return encodeValue(Self::get(self).at(text));
}
int assignSubscript(PyObject* self, PyObject* name, PyObject* value) {
    const std::string text = nameArgument(name, "key");
    const auto field = fieldOf(self, text);
    if (field == nullptr) {
        PyErr_SetObject(PyExc_KeyError, name);
        return -1;
    }
    store(self, *field, value);
    return 0;
}
int deleteSubscript(PyObject* self, PyObject* name) {
    // The name is not looked up, so an unknown key gets this same TypeError. The temporary string
    // lives until the call has returned, which keeps c_str() valid.
    PyErr_Format(PyExc_TypeError, "the field '%s' of a structure cannot be deleted", nameArgument(name, "key").c_str());
    return -1;
}
Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(Self::get(self).typeStructure()->fields().size());
}

const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn a struct or raise.">(),
                method<typeStructure, "type_structure($self)\n--\n\nReturn the type struct.">(),
                method<set, "set($self, field_name, value)\n--\n\nSet the value of the field.">(),
                method<at, "at($self, field_name, *, encoded=True)\n--\n\nReturn the value of the field.">(),
                method<dir, "__dir__($self)\n--\n\nReturn the list of field's names.">());
// The attribute getter is entered as a raw slot because it must run before any guard, and it
// brings its own.
const auto slots =
    slotTable(Common::slots(), PyType_Slot{Py_tp_getattro, reinterpret_cast<void*>(&getAttributeSlot)},
              assignSlot<Py_tp_setattro, setAttribute, deleteAttribute>(), slot<Py_mp_length, length>(),
              slot<Py_mp_subscript, subscript>(), assignSlot<Py_mp_ass_subscript, assignSubscript, deleteSubscript>());

constexpr MethodText classDoc =
    "ValueStructure(type_structure, initial_value=None)\n--\n\nValueStructure(type_structure [, initial_value])\n"
    "A class used to represent a value of type struct.\nSeamless with a Python dict[str, object].\n"
    "Or use Value.create(type_structure [, initial_value]).";

}  // namespace

// Everything is moved out before the first reference is released, since a release may run Python
// code that comes back to this store. It then finds the store empty, and no object is released
// twice.
void StructureFieldObjects::clear() noexcept {
    const std::unique_ptr<Entry[]> dropped = std::move(entries);
    const size_t dropCount = std::exchange(count, 0);
    PyObject* const droppedNames = std::exchange(names, nullptr);
    for (size_t i = 0; i < dropCount; ++i) Py_XDECREF(dropped[i].object);
    Py_XDECREF(droppedNames);
}

const ClassSpec P_Oktra_ValueStructure::spec = {
    "pyoktra.ValueStructure",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueStructure::construct(PyObject* args, PyObject* kwargs) {
    return constructTyped<P_Oktra_ValueStructure, P_Oktra_TypeStructure, classDoc>(args, kwargs, &Value::create);
}

bool registerValueStructure(PyObject* module) {
    return P_Oktra_ValueStructure::registerType(module);
}

}  // namespace Oktra::Python
