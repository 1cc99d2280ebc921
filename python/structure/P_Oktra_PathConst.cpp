/*
 * Answers questions about a path and applies it to values. Queries go straight to the runtime
 * Path, and paths derived by methods such as parent or regularized come out as pyoktra.Path, while
 * "/" gives another PathConst. The methods set, at and patch first turn the target into a runtime
 * value; set and patch then convert the new value to the type the path finds in that target. They
 * write to the target and leave the path as it is, which matters because the path may be shared
 * with other holders.
 */
#include "P_Oktra_PathConst.h"

#include "Oktra_Path.h"
#include "Oktra_PathComponent.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueVariant.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Path.h"
#include "P_Oktra_PathArguments.h"
#include "P_Oktra_PathComponent.h"
#include "P_Oktra_PathElementInfo.h"
#include "P_Oktra_PathEntryKeyInfo.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamWriting.h"

namespace Oktra::Python {

namespace {

// The wrapper holds a non-const Path, even where the runtime had a const one. Returning a const
// reference here makes the compiler refuse any appending call on the shared path.
const Path& path(PyObject* self) {
    return P_Oktra_PathConst::get(self);
}

PyObject* boolean(bool value) {
    return PyBool_FromLong(value);
}

PyObject* isRoot(PyObject* self) {
    return boolean(path(self).isRoot());
}
PyObject* parent(PyObject* self) {
    return P_Oktra_Path::wrap(path(self).parent());
}
PyObject* ancestors(PyObject* self) {
    const auto paths = path(self).ancestors();
    // A new list has empty slots, and all of them must be filled before it is released to Python.
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(paths.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < paths.size(); ++i) {
        PyObject* item = P_Oktra_Path::wrap(paths[i]);
        // The early return lets OwnedObject drop the half-filled list, which also releases the
        // items already stored; slots still empty are allowed at that point.
        if (item == nullptr) return nullptr;
        // PyList_SET_ITEM takes over the reference to item, so it is not released here.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), item);
    }
    return list.release();
}
// Each item wraps the path's own component object instead of a copy. The list is filled by the
// same rules as in ancestors.
PyObject* components(PyObject* self) {
    const auto& all = path(self).components();
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(all.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        PyObject* item = P_Oktra_PathComponent::wrap(all[i]);
        if (item == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), item);
    }
    return list.release();
}
PyObject* lastComponentValue(PyObject* self, bool encoded) {
    // The value belongs to the path's component. The copy keeps a caller who changes the result
    // from altering the path.
    return encodeOrWrap(Value::copy(path(self).lastComponentValue()), encoded);
}
PyObject* lastComponent(PyObject* self) {
    return P_Oktra_Path::wrap(path(self).lastComponent());
}
// A C int taken with its sign to 64 bits: a negative index fails as a very large one.
uint64_t componentIndex(int index) {
    // For example -1 becomes 18446744073709551615. It does not count from the end, as a negative
    // index of a Python list would.
    return static_cast<uint64_t>(static_cast<int64_t>(index));
}
PyObject* fromComponent(PyObject* self, int index) {
    return P_Oktra_Path::wrap(path(self).fromComponent(componentIndex(index)));
}
PyObject* toComponent(PyObject* self, int index) {
    return P_Oktra_Path::wrap(path(self).toComponent(componentIndex(index)));
}
PyObject* hasPrefix(PyObject* self, Instance<P_Oktra_PathConst> other) {
    return boolean(path(self).hasPrefix(other.get()));
}
PyObject* isRegular(PyObject* self) {
    return boolean(path(self).isRegular());
}
PyObject* regularized(PyObject* self) {
    return P_Oktra_Path::wrap(path(self).regularized());
}
PyObject* isEntryKeyPath(PyObject* self) {
    return boolean(path(self).isEntryKeyPath());
}
PyObject* entryKeyInfo(PyObject* self) {
    return P_Oktra_PathEntryKeyInfo::wrap(path(self).entryKeyInfo());
}
PyObject* isElementPath(PyObject* self) {
    return boolean(path(self).isElementPath());
}
PyObject* elementInfo(PyObject* self) {
    return P_Oktra_PathElementInfo::wrap(path(self).elementInfo());
}
PyObject* checkType(PyObject* self, PyObject* typeObject) {
    return wrapTypeOrNone(path(self).checkType("check_type", typeFromObjectChecked(typeObject)));
}
PyObject* isApplicable(PyObject* self, PyObject* value) {
    return boolean(path(self).isApplicable(valueFromObjectChecked(value)));
}

// The value converted to the type of the portion the path addresses in the target.
std::shared_ptr<Value> convertedAt(const Path& at, const std::shared_ptr<Value>& target, PyObject* valueObject) {
    // The type is looked up in this very target, so one path can convert the same Python object
    // differently for two targets.
    return checkValue(valueObject, at.type(target));
}

PyObject* set(PyObject* self, PyObject* targetObject, PyObject* valueObject) {
    const Path& at = path(self);
    const auto target = valueFromObjectChecked(targetObject);
    // Conversion comes before any write, so a value that does not fit raises while the target is
    // still unchanged.
    auto value = convertedAt(at, target, valueObject);
    // At an Unwrap of an any or a variant the type is the container's own, so the conversion
    // gives an any or a variant around what goes in: the content is what the container takes.
    // Only there: an any or a variant stored in a vector or a field is set as itself.
    if (at.isRegular() && !at.isRoot() && at.components().back()->is(PathComponentKind::Unwrap)) {
        // The root test above has to precede back(), since a root path has no last component. The
        // parent path drops the final Unwrap and so addresses the container itself, not its
        // content.
        const auto container = at.parent()->at(target);
        if (container->typeCode() == TypeCode::Any && value->typeCode() == TypeCode::Any) {
            const auto any = ValueAny::cast(value);
            if (any->isNil()) {
                // None through Unwrap empties the any; no setter ever sees a null.
                ValueAny::cast(container)->clear();
                // There is no content to pass on, so the call ends here and at.set is not reached.
                Py_RETURN_NONE;
            }
            // With 5 given, value is an any around 5 before this line and 5 itself after it. Left
            // as it was, the container would receive an any inside an any.
            value = any->unwrap();
        } else if (container->typeCode() == TypeCode::Variant && value->typeCode() == TypeCode::Variant) {
            // A variant is peeled in the same way. When container and value are not both any or
            // both variant, neither branch runs and the value stays as converted.
            value = ValueVariant::cast(value)->unwrap();
        }
    }
    // The local pointer is not used again, so its reference is moved into the call.
    at.set(target, std::move(value));
    Py_RETURN_NONE;
}

// Unlike last_component_value, no copy is made here: the value found by the runtime is passed on
// directly.
PyObject* at(PyObject* self, PyObject* targetObject, bool encoded) {
    return encodeOrWrap(path(self).at(valueFromObjectChecked(targetObject)), encoded);
}

// The conversion is that of set, but the result goes to the runtime as it is, without the peeling
// of an any or a variant.
PyObject* patch(PyObject* self, PyObject* targetObject, PyObject* valueObject) {
    const Path& at = path(self);
    const auto target = valueFromObjectChecked(targetObject);
    at.patch(target, convertedAt(at, target, valueObject));
    Py_RETURN_NONE;
}

// Gives a Path, so this is the way from a read-only view to a path that can be extended.
PyObject* copy(PyObject* self) {
    return P_Oktra_Path::wrap(path(self).copy());
}
PyObject* representation(PyObject* self) {
    return P_OktraEncoder::encodeString(path(self).representation());
}
PyObject* encode(PyObject* self, Instance<P_Oktra_StreamCodecInstancing> codec) {
    return P_OktraEncoder::encodeBlob(path(self).encode(codecOrDefault(codec)));
}
// The stream is a required keyword-only argument, which the method rows cannot describe: this
// one row parses its arguments itself.
PyObject* write(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"stream_writing", nullptr};
    PyObject* writing = nullptr;
    // The format requires "|" before "$", so the parser itself treats the argument as optional.
    // "O!" rejects an object of another type, and the reference stored in writing is borrowed.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$O!:write", const_cast<char**>(keywords),
                                     P_Oktra_StreamWriting::type(), &writing))
        return nullptr;
    // Still null only when the keyword was left out. An explicit None has already failed the type
    // check above.
    if (writing == nullptr) {
        PyErr_SetString(PyExc_TypeError, "write() missing required keyword-only argument: 'stream_writing'");
        return nullptr;
    }
    path(self).write(P_Oktra_StreamWriting::shared(writing));
    Py_RETURN_NONE;
}

// Python calls this row directly as a C function, and no C++ exception may pass through the
// interpreter; guard encloses the whole call, parsing included.
PyObject* writeRow(PyObject* self, PyObject* args, PyObject* kwargs) noexcept {
    return guard([&] { return write(self, args, kwargs); });
}

// Only == and != between objects that pass the check are answered; the rest is left to Python's
// own fallback.
PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    if (!P_Oktra_PathConst::check(other) || (op != Py_EQ && op != Py_NE)) Py_RETURN_NOTIMPLEMENTED;
    const bool equal = path(self).isEqual(path(other));
    return boolean(op == Py_EQ ? equal : !equal);
}

// The view may share a path that others rely on, so the components are appended to a copy, and the
// result is again a PathConst.
PyObject* divide(PyObject* left, PyObject* right) {
    if (P_Oktra_PathConst::check(right))
        return P_Oktra_PathConst::wrap(path(left).copy()->path(P_Oktra_PathConst::shared(right)));
    if (PyUnicode_Check(right)) return P_Oktra_PathConst::wrap(path(left).copy()->field(checkString(right)));
    Py_RETURN_NOTIMPLEMENTED;
}

// The rows for parent, ancestors and regularized accept and drop extra arguments, so parent(1)
// behaves like parent(). The others take what their signature shows.
const auto methods = methodTable(
    method<isRoot, "is_root($self)\n--\n\nReturn True if self is the root.">(),
    ignoringArgumentsMethod<parent>("parent", "parent($self)\n--\n\nReturn the parent Path or raise if self is root."),
    ignoringArgumentsMethod<ancestors>("ancestors", "ancestors($self)\n--\n\nReturn the list of ancestors."),
    method<components, "components($self)\n--\n\nReturn the list of components.">(),
    method<lastComponentValue,
           "last_component_value($self, *, encoded=True)\n--\n\nReturn the last component value.">(),
    method<lastComponent, "last_component($self)\n--\n\nReturn the last component as a Path.">(),
    method<fromComponent, "from_component($self, index)\n--\n\nReturn a path from index.">(),
    method<toComponent, "to_component($self, index)\n--\n\nReturn a path to index (excluded).">(),
    method<hasPrefix, "has_prefix($self, path)\n--\n\nReturn True if other is a prefix.">(),
    method<isRegular, "is_regular($self)\n--\n\nReturn False if the path contains Entry components.">(),
    ignoringArgumentsMethod<regularized>("regularized",
                                         "regularized($self)\n--\n\nReturn the path without the entry component."),
    method<isEntryKeyPath, "is_entry_key_path($self)\n--\n\nReturn True if the path contains Entry components.">(),
    method<entryKeyInfo, "entry_key_info($self)\n--\n\nReturn the EntryKeyInfo.">(),
    method<isElementPath, "is_element_path($self)\n--\n\nReturn True if the path contains Element components.">(),
    method<elementInfo, "element_info($self)\n--\n\nReturn the ElementInfo.">(),
    method<checkType,
           "check_type($self, type)\n--\n\nCheck if the path can be used to locate the value in the type.">(),
    method<isApplicable, "is_applicable($self, value)\n--\n\nCheck if the path is applicable to the value.">(),
    method<set, "set($self, target, value)\n--\n\nAssign the value to the target.">(),
    method<at, "at($self, target, *, encoded=True)\n--\n\nReturn the value for the target.">(),
    method<patch, "patch($self, target, value)\n--\n\nAssign the value to the target.">(),
    method<copy, "copy($self)\n--\n\nReturn a copy.">(),
    method<representation, "representation($self)\n--\n\nReturn a string representation.">(),
    method<encode,
           "encode($self, *, stream_codec_instancing=None)\n--\n\nReturn a blob that encodes the path with a "
           "StreamBinaryCodec if not\nspecified.">(),
    PyMethodDef{"write", detail::asCFunction(&writeRow), METH_VARARGS | METH_KEYWORDS,
                "write($self, *, stream_writing)\n--\n\nWrite a path."});
// There is no in-place division slot: "/=" falls back to divide and binds the name to a new view,
// so the shared path is not extended.
const auto slots = slotTable(slot<Py_tp_repr, representation>(), slot<Py_tp_richcompare, richCompare>(),
                             binarySlot<Py_nb_true_divide, P_Oktra_PathConst, divide>());

}  // namespace

const ClassSpec P_Oktra_PathConst::spec = {
    "pyoktra.PathConst",
    "A class used to retreive a value from a Path.\n\nNote: Not directly instantiable.\n",
    methods.data(),
    slots.data(),
};

bool registerPathConst(PyObject* module) {
    return P_Oktra_PathConst::registerType(module);
}

}  // namespace Oktra::Python
