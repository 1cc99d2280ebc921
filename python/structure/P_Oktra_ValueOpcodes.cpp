/*
 * Presents each kind of runtime opcode as its own Python class and converts opcodes, singly or in
 * lists, between the two sides. The getters and arguments() are templates over the wrapper class,
 * and five table shapes pick the ones that fit a kind. The kind list OKTRA_VALUE_OPCODE_KINDS
 * drives wrapping, unwrapping and registration, so these three cover the same kinds. Errors travel
 * in two ways: functions returning a Python object can return null with the Python error set,
 * while helpers returning C++ values throw.
 */
#include "P_Oktra_ValueOpcodes.h"

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_EnumNames.h"
#include "Oktra_Path.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueSet.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_PathConst.h"
#include "P_Oktra_ValueOpcodeKey.h"

namespace Oktra::Python {

namespace {

template <class Self>
const auto& opcode(PyObject* self) {
    return Self::get(self);
}

// The object is not looked at: each wrapper class stands for one kind, so the class alone gives
// the name.
template <class Self>
PyObject* type(PyObject*) {
    return P_OktraEncoder::encodeString(opcodeTypeName(static_cast<int32_t>(Self::kind)));
}
template <class Self>
PyObject* key(PyObject* self) {
    return P_Oktra_ValueOpcodeKey::wrap(opcode<Self>(self).key());
}
template <class Self>
PyObject* path(PyObject* self) {
    return P_Oktra_PathConst::wrap(opcode<Self>(self).path());
}
// A deep copy: the opcode never changes, whatever is done to the wrapper.
template <class Self>
PyObject* value(PyObject* self) {
    return wrapValue(Value::copy(opcode<Self>(self).value()));
}
template <class Self>
PyObject* position(PyObject* self) {
    return P_OktraEncoder::encodeUUId(opcode<Self>(self).position());
}
template <class Self>
PyObject* beforePosition(PyObject* self) {
    return P_OktraEncoder::encodeUUId(opcode<Self>(self).beforePosition());
}

// The attachment and the key of the opcode's key resolved in the definitions: the key is seen
// through the key type of the attachment's concept or club.
std::pair<OwnedObject, OwnedObject> attachmentAndKey(const ValueOpcodeKey& opcodeKey, const Definitions& definitions) {
    auto attachment = definitions.checkAttachment(opcodeKey.attachmentRuntimeId());
    auto conceptType = definitions.checkConcept(opcodeKey.conceptRuntimeId());
    // The key type comes from the attachment and the concept from the opcode's key, so an instance
    // reached through a club still carries its own concept.
    auto key = ValueKey::make(TypeKey::make(attachment->keyType()), std::move(conceptType), opcodeKey.instanceId());
    // The attachment is moved away here, so its key type has to be read before this line.
    OwnedObject attachmentObject(P_Oktra_Attachment::wrap(std::move(attachment)));
    // The pair has no null form to signal failure, so a pending Python error is turned into a C++
    // exception.
    if (!attachmentObject) throwPythonError();
    OwnedObject keyObject(wrapValue(key));
    if (!keyObject) throwPythonError();
    return {std::move(attachmentObject), std::move(keyObject)};
}

// (attachment, key, then the opcode's parts in the order of its getters).
template <class Self>
PyObject* arguments(PyObject* self, Instance<P_Oktra_DefinitionsConst> definitions) {
    // The branches are chosen at compile time, and those not taken are discarded for that class.
    // An opcode therefore needs only the getters of its own shape: DocumentSet is never asked for
    // a path, nor XArrayRemove for a value.
    const auto& op = opcode<Self>(self);
    auto [attachment, key] = attachmentAndKey(op.key(), definitions.get());
    // Copies the operand first, as value() does, so that changes made to the tuple's item can't
    // reach the opcode.
    auto copied = [](const std::shared_ptr<Value>& held) {
        return P_OktraEncoder::encodeOrWrapValue(Value::copy(held));
    };
    if constexpr (Self::kind == ValueOpcodeKind::DocumentSet) {
        OwnedObject v(copied(op.value()));
        if (!v) return nullptr;
        // PyTuple_Pack takes its own references, so the owned objects still release theirs on
        // return. Its first argument must equal the number of items that follow.
        return PyTuple_Pack(3, attachment.get(), key.get(), v.get());
    } else {
        OwnedObject p(P_Oktra_PathConst::wrap(op.path()));
        if (!p) return nullptr;
        if constexpr (Self::kind == ValueOpcodeKind::XArrayInsert) {
            OwnedObject before(P_OktraEncoder::encodeUUId(op.beforePosition()));
            OwnedObject at(P_OktraEncoder::encodeUUId(op.position()));
            if (!before || !at) return nullptr;
            // before_position comes ahead of position. Both are uuids, so swapping them would go
            // unnoticed by any type check.
            return PyTuple_Pack(5, attachment.get(), key.get(), p.get(), before.get(), at.get());
        } else if constexpr (Self::kind == ValueOpcodeKind::XArrayUpdate) {
            OwnedObject at(P_OktraEncoder::encodeUUId(op.position()));
            OwnedObject v(copied(op.value()));
            if (!at || !v) return nullptr;
            return PyTuple_Pack(5, attachment.get(), key.get(), p.get(), at.get(), v.get());
        } else if constexpr (Self::kind == ValueOpcodeKind::XArrayRemove) {
            OwnedObject at(P_OktraEncoder::encodeUUId(op.position()));
            if (!at) return nullptr;
            return PyTuple_Pack(4, attachment.get(), key.get(), p.get(), at.get());
        } else {
            // Takes all the kinds not named above: the document update and the set and map
            // operations. A new kind also lands here unless it gets a branch of its own, and then
            // it must have both path() and value().
            OwnedObject v(copied(op.value()));
            if (!v) return nullptr;
            return PyTuple_Pack(4, attachment.get(), key.get(), p.get(), v.get());
        }
    }
}

template <class Self>
PyMethodDef typeRow() {
    return method<type<Self>, "type($self)\n--\n\nReturn the type.">();
}
template <class Self>
PyMethodDef keyRow() {
    return method<key<Self>, "key($self)\n--\n\nReturn the key.">();
}
template <class Self>
PyMethodDef pathRow() {
    return method<path<Self>, "path($self)\n--\n\nReturn the path.">();
}
template <class Self>
PyMethodDef valueRow() {
    return method<value<Self>, "value($self)\n--\n\nReturn the value.">();
}
template <class Self>
PyMethodDef positionRow() {
    return method<position<Self>, "position($self)\n--\n\nReturn the position.">();
}

// The shapes of the method tables: the document, a path and an operand, and the three xarray
// kinds.
template <class Self>
auto documentMethods() {
    // Has no path row, since the operand is the document's whole value.
    return methodTable(
        typeRow<Self>(), keyRow<Self>(), valueRow<Self>(),
        method<arguments<Self>, "arguments($self, definitions)\n--\n\nReturn the tuple(attachment, key, value).">());
}
template <class Self>
auto atPathMethods() {
    return methodTable(
        typeRow<Self>(), keyRow<Self>(), pathRow<Self>(), valueRow<Self>(),
        method<arguments<Self>,
               "arguments($self, definitions)\n--\n\nReturn the tuple(attachment, key, path, value).">());
}
template <class Self>
auto insertMethods() {
    // Has no value row: this shape offers the two positions in place of an operand.
    return methodTable(typeRow<Self>(), keyRow<Self>(), pathRow<Self>(),
                       method<beforePosition<Self>, "before_position($self)\n--\n\nReturn the before position.">(),
                       positionRow<Self>(),
                       method<arguments<Self>,
                              "arguments($self, definitions)\n--\n\nReturn the tuple(attachment, key, path, "
                              "before_position, position).">());
}
template <class Self>
auto updateMethods() {
    return methodTable(
        typeRow<Self>(), keyRow<Self>(), pathRow<Self>(), positionRow<Self>(), valueRow<Self>(),
        method<arguments<Self>,
               "arguments($self, definitions)\n--\n\nReturn the tuple(attachment, key, path, position, value).">());
}
template <class Self>
auto removeMethods() {
    return methodTable(
        typeRow<Self>(), keyRow<Self>(), pathRow<Self>(), positionRow<Self>(),
        method<arguments<Self>,
               "arguments($self, definitions)\n--\n\nReturn the tuple(attachment, key, path, position).">());
}

constexpr const char aDoc[] =
    "A class used to represent the type and the arguments of a opcode.\n\nNote: Not directly instantiable.\n";
constexpr const char anDoc[] =
    "A class used to represent the type and the arguments of an opcode.\n\nNote: Not directly instantiable.\n";

// Each class needs a table of its own even where the shape is the same, because the functions in
// it read self as that one class. The specs below keep pointers into these tables, so the tables
// must last as long as the types do.
const auto documentSetMethods = documentMethods<P_Oktra_ValueOpcodeDocumentSet>();
const auto documentUpdateMethods = atPathMethods<P_Oktra_ValueOpcodeDocumentUpdate>();
const auto setUnionMethods = atPathMethods<P_Oktra_ValueOpcodeSetUnion>();
const auto setSubtractMethods = atPathMethods<P_Oktra_ValueOpcodeSetSubtract>();
const auto mapUnionMethods = atPathMethods<P_Oktra_ValueOpcodeMapUnion>();
const auto mapSubtractMethods = atPathMethods<P_Oktra_ValueOpcodeMapSubtract>();
const auto mapUpdateMethods = atPathMethods<P_Oktra_ValueOpcodeMapUpdate>();
const auto xarrayInsertMethods = insertMethods<P_Oktra_ValueOpcodeXArrayInsert>();
const auto xarrayUpdateMethods = updateMethods<P_Oktra_ValueOpcodeXArrayUpdate>();
const auto xarrayRemoveMethods = removeMethods<P_Oktra_ValueOpcodeXArrayRemove>();

}  // namespace

const ClassSpec P_Oktra_ValueOpcodeDocumentSet::spec = {"pyoktra.ValueOpcodeDocumentSet", anDoc,
                                                        documentSetMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeDocumentUpdate::spec = {"pyoktra.ValueOpcodeDocumentUpdate", aDoc,
                                                           documentUpdateMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeSetUnion::spec = {"pyoktra.ValueOpcodeSetUnion", anDoc, setUnionMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeSetSubtract::spec = {"pyoktra.ValueOpcodeSetSubtract", anDoc,
                                                        setSubtractMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeMapUnion::spec = {"pyoktra.ValueOpcodeMapUnion", aDoc, mapUnionMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeMapSubtract::spec = {"pyoktra.ValueOpcodeMapSubtract", aDoc,
                                                        mapSubtractMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeMapUpdate::spec = {"pyoktra.ValueOpcodeMapUpdate", aDoc, mapUpdateMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeXArrayInsert::spec = {"pyoktra.ValueOpcodeXArrayInsert", anDoc,
                                                         xarrayInsertMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeXArrayUpdate::spec = {"pyoktra.ValueOpcodeXArrayUpdate", anDoc,
                                                         xarrayUpdateMethods.data()};
const ClassSpec P_Oktra_ValueOpcodeXArrayRemove::spec = {"pyoktra.ValueOpcodeXArrayRemove", anDoc,
                                                         xarrayRemoveMethods.data()};

// Picks the Python class from the opcode's kind. The wrapper shares the runtime opcode, and a null
// opcode raises a Python error instead of becoming None.
PyObject* wrapOpcode(const std::shared_ptr<const ValueOpcode>& opcode) {
    if (opcode == nullptr) {
        raiseWrapFailure("pyoktra.ValueOpcode", "null runtime object");
        return nullptr;
    }
    switch (static_cast<ValueOpcodeKind>(opcode->kind())) {
// The cast is not checked at run time, so it relies on kind() naming the class the object really
// has. For the kind DocumentSet the row yields P_Oktra_ValueOpcodeDocumentSet::wrap.
#define OKTRA_PYTHON_OPCODE_WRAP(number, name, className) \
    case ValueOpcodeKind::name:                           \
        return P_Oktra_##className::wrap(std::static_pointer_cast<const className>(opcode));
        OKTRA_VALUE_OPCODE_KINDS(OKTRA_PYTHON_OPCODE_WRAP)
#undef OKTRA_PYTHON_OPCODE_WRAP
    }
    // Reached only when the number matches no listed kind, as each case returns.
    PyErr_Format(PyExc_RuntimeError, "unhandled opcode type %d", static_cast<int>(opcode->kind()));
    return nullptr;
}

// Tries the wrapper classes one after another and returns the shared opcode of the one that
// matches. Null means that the object is no opcode; no Python error is set for that, so the caller
// has to raise one.
std::shared_ptr<const ValueOpcode> opcodeFromObject(PyObject* object) {
#define OKTRA_PYTHON_OPCODE_UNWRAP(number, name, className) \
    if (P_Oktra_##className::check(object)) return P_Oktra_##className::shared(object);
    OKTRA_VALUE_OPCODE_KINDS(OKTRA_PYTHON_OPCODE_UNWRAP)
#undef OKTRA_PYTHON_OPCODE_UNWRAP
    return nullptr;
}

// Keeps the order of the opcodes; an empty list gives an empty Python list.
PyObject* wrapOpcodes(const ValueOpcode::List& opcodes) {
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(opcodes.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < opcodes.size(); ++i) {
        PyObject* item = wrapOpcode(opcodes[i]);
        // Leaving here drops the half-filled list. Its remaining slots are still null, which
        // Python allows when it frees a list.
        if (item == nullptr) return nullptr;
        // The list takes over the reference to the item, so the item must not be released here as
        // well.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), item);
    }
    return list.release();
}

// Accepts any object with a length and indexing, such as a list or a tuple. A generator has no
// length and raises TypeError. The result holds the opcodes themselves, so they outlive the Python
// objects they came from.
ValueOpcode::List opcodesFromSequence(PyObject* sequence) {
    const Py_ssize_t length = PySequence_Length(sequence);
    if (length < 0) throwPythonError();
    ValueOpcode::List opcodes;
    opcodes.reserve(static_cast<size_t>(length));
    for (Py_ssize_t i = 0; i < length; ++i) {
        OwnedObject item(PySequence_GetItem(sequence, i));
        // The length is read once, so a sequence that shrinks during the loop ends here with its
        // own index error.
        if (!item) throwPythonError();
        auto opcode = opcodeFromObject(item.get());
        if (opcode == nullptr) {
            // For a list holding an opcode and then the number 3, the message reads "element at
            // index 1 must be an opcode, not int". No partial list is returned.
            PyErr_Format(PyExc_TypeError, "element at index %zd must be an opcode, not %s", i,
                         Py_TYPE(item.get())->tp_name);
            throwPythonError();
        }
        opcodes.push_back(std::move(opcode));
    }
    return opcodes;
}

// Defines one register function for each kind, for example registerValueOpcodeDocumentSet. A kind
// added to the list also needs its wrapper class and spec, or this expansion won't build.
#define OKTRA_PYTHON_OPCODE_REGISTER(number, name, className) \
    bool register##className(PyObject* module) {              \
        return P_Oktra_##className::registerType(module);     \
    }
OKTRA_VALUE_OPCODE_KINDS(OKTRA_PYTHON_OPCODE_REGISTER)
#undef OKTRA_PYTHON_OPCODE_REGISTER

}  // namespace Oktra::Python
