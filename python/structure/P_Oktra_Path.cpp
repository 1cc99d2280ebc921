/*
 * Lets Python build and change a runtime Path. Factories wrap a new path holding one component,
 * while the appending methods change the held path in place and return the same Python object, so
 * calls can be chained. The "/" operator works on a copy, "/=" on the path itself. The functions
 * are gathered into a method table and a slot table, which the class spec points to and
 * registerPath hands to the module. A view made by const() shares the held path, so later appends
 * show through it.
 */
#include "P_Oktra_Path.h"

#include "Oktra_Definitions.h"
#include "Oktra_Path.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_PathArguments.h"
#include "P_Oktra_PathConst.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_ValueBlob.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

// The reference is not const: an append made through it reaches every holder of the same runtime
// path, views from const() included.
Path& path(PyObject* self) {
    return P_Oktra_Path::get(self);
}

// The C API expects a returned object to carry its own reference. Returning the borrowed self
// without a new one would leave its count one too low after the call.
PyObject* self_(PyObject* self) {
    return Py_NewRef(self);
}

PyObject* fromUnwrap() {
    return P_Oktra_Path::wrap(Path::fromUnwrap());
}
PyObject* fromIndex(unsigned long long index) {
    return P_Oktra_Path::wrap(Path::fromIndex(index));
}
// The key is converted with no target type, since a path under construction is not yet tied to a
// structure; key, entry and from_entry do the same.
PyObject* fromKey(PyObject* key) {
    return P_Oktra_Path::wrap(Path::fromKey(pathKeyFromObject(key)));
}
PyObject* fromPosition(Instance<P_Oktra_ValueUUId> position) {
    return P_Oktra_Path::wrap(Path::fromPosition(position.get().value()));
}
PyObject* fromField(std::string name) {
    return P_Oktra_Path::wrap(Path::fromField(name));
}
PyObject* fromEntry(PyObject* value) {
    return P_Oktra_Path::wrap(Path::fromEntry(pathKeyFromObject(value)));
}
PyObject* fromElement(unsigned long long index) {
    return P_Oktra_Path::wrap(Path::fromElement(index));
}

PyObject* unwrap(PyObject* self) {
    path(self).unwrap();
    return self_(self);
}
PyObject* index(PyObject* self, unsigned long long value) {
    path(self).index(value);
    return self_(self);
}
PyObject* key(PyObject* self, PyObject* value) {
    path(self).key(pathKeyFromObject(value));
    return self_(self);
}
PyObject* position(PyObject* self, Instance<P_Oktra_ValueUUId> value) {
    path(self).position(value.get().value());
    return self_(self);
}
PyObject* field(PyObject* self, std::string name) {
    path(self).field(name);
    return self_(self);
}
PyObject* appendPath(PyObject* self, Instance<P_Oktra_PathConst> other) {
    path(self).path(other.shared());
    return self_(self);
}
PyObject* entry(PyObject* self, PyObject* key) {
    path(self).entry(pathKeyFromObject(key));
    return self_(self);
}
PyObject* element(PyObject* self, unsigned long long index) {
    path(self).element(index);
    return self_(self);
}

// The result holds a separate runtime path, so appending to it leaves this one as it is.
PyObject* copy(PyObject* self) {
    return P_Oktra_Path::wrap(path(self).copy());
}
PyObject* representation(PyObject* self) {
    return P_OktraEncoder::encodeString(path(self).representation());
}

// Only the codec may be omitted, in which case codecOrDefault supplies the StreamBinary one.
PyObject* decode(Instance<P_Oktra_ValueBlob> blob, Instance<P_Oktra_DefinitionsConst> definitions,
                 Instance<P_Oktra_StreamCodecInstancing> codec) {
    return P_Oktra_Path::wrap(Path::decode(blob.get().value(), codecOrDefault(codec), definitions.shared()));
}
// The stream object given does the reading, so no codec is chosen here as it is in decode.
PyObject* read(Instance<P_Oktra_StreamReading> reading, Instance<P_Oktra_DefinitionsConst> definitions) {
    return P_Oktra_Path::wrap(Path::read(reading.shared(), definitions.shared()));
}

// Passes on the shared pointer, not a copy: the view keeps the runtime path alive even after this
// Python object is gone.
PyObject* constView(PyObject* self) {
    return P_Oktra_PathConst::wrap(P_Oktra_Path::shared(self));
}

PyObject* repr(PyObject* self) {
    return representation(self);
}

// For an ordering operator or an object that fails the check, NotImplemented lets Python try the
// other operand. If that declines too, == falls back to identity and < raises TypeError.
PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    if (!P_Oktra_Path::check(other) || (op != Py_EQ && op != Py_NE)) Py_RETURN_NOTIMPLEMENTED;
    const bool equal = path(self).isEqual(path(other));
    return PyBool_FromLong(op == Py_EQ ? equal : !equal);
}

// A new path: a copy of the left one, then the right path's components or a field.
PyObject* divide(PyObject* left, PyObject* right) {
    // path() and field() append in place, so without the copy an expression such as a / b would
    // change a.
    if (P_Oktra_Path::check(right)) return P_Oktra_Path::wrap(path(left).copy()->path(P_Oktra_Path::shared(right)));
    // A string on the right is taken as a field name, never as a key: p / "x" equals
    // p.copy().field("x").
    if (PyUnicode_Check(right)) return P_Oktra_Path::wrap(path(left).copy()->field(checkString(right)));
    Py_RETURN_NOTIMPLEMENTED;
}

// Changes the held path, so other names bound to this object see the longer path as well.
PyObject* divideInPlace(PyObject* self, PyObject* right) {
    if (P_Oktra_Path::check(right)) {
        path(self).path(P_Oktra_Path::shared(right));
    } else if (PyUnicode_Check(right)) {
        path(self).field(checkString(right));
    } else {
        // Nothing has been changed at this point. Python goes on to try the plain "/" slot, which
        // declines the same operand, and then raises TypeError.
        Py_RETURN_NOTIMPLEMENTED;
    }
    // Python rebinds the left-hand name to whatever this returns, so it has to be self for the
    // name to keep its object.
    return self_(self);
}

// In each text the part before "--" is the signature that Python's introspection shows. Some
// Python names differ from the C++ ones: appendPath is path and constView is const.
const auto methods = methodTable(
    staticMethod<fromUnwrap, "from_unwrap()\n--\n\nCreate and return a Path with an unwrap component.">(),
    staticMethod<fromIndex, "from_index(index)\n--\n\nCreate a return a Path with an index component.">(),
    staticMethod<fromKey, "from_key(key)\n--\n\nCreate and return a Path with a key component.">(),
    staticMethod<fromPosition, "from_position(position)\n--\n\nCreate and return a Path with a position component.">(),
    staticMethod<fromField, "from_field(name)\n--\n\nCreate and return a Path with a field component.">(),
    staticMethod<fromEntry, "from_entry(value)\n--\n\nCreate and return a Path with an entry component.">(),
    staticMethod<fromElement,
                 "from_element(index)\n--\n\nCreate and return a Path with an element component at index.">(),
    method<unwrap, "unwrap($self)\n--\n\nAppend an unwrap directive component and return self.">(),
    method<index, "index($self, value)\n--\n\nAppend an index component and return self.">(),
    method<key, "key($self, value)\n--\n\nAppend a key component and return self.">(),
    method<position, "position($self, value)\n--\n\nAppend a position component and return self.">(),
    method<field, "field($self, name)\n--\n\nAppend a field component and return self.">(),
    method<appendPath, "path($self, other)\n--\n\nAppend path components and return self.">(),
    method<entry, "entry($self, key)\n--\n\nAppend an entry component and return self.">(),
    method<element, "element($self, index)\n--\n\nAppend an element component and return self.">(),
    method<copy, "copy($self)\n--\n\nReturn a copy.">(),
    method<representation, "representation($self)\n--\n\nReturn a string representation.">(),
    staticMethod<decode,
                 "decode(blob, definitions, *, stream_codec_instancing=None)\n--\n\nReturn a Path by "
                 "decoding the blob with a StreamBinaryCodec if not\nspecified.">(),
    staticMethod<read, "read(stream_reading, definitions)\n--\n\nRead and return a Path.">(),
    method<constView, "const($self)\n--\n\nReturn the PathConst interface.">());
// Without the in-place slot Python would run "/=" through "/" and bind the name to a copy, leaving
// the original path unextended.
const auto slots = slotTable(slot<Py_tp_repr, repr>(), slot<Py_tp_richcompare, richCompare>(),
                             binarySlot<Py_nb_true_divide, P_Oktra_Path, divide>(),
                             binarySlot<Py_nb_inplace_true_divide, P_Oktra_Path, divideInPlace>());

// construct passes this text on as a template argument, so it has to be a compile-time constant.
constexpr MethodText classDoc =
    "Path(path=None)\n--\n\nA class used to construct the location of a portion of a value.\n\nUse the static factory "
    "method from_field(...), from_index(...),\nfrom_key(...), from_position(...) and from_unwrap().";

}  // namespace

// Takes pointers into the two tables, so they are defined above it and have to live as long as the
// type does.
const ClassSpec P_Oktra_Path::spec = {"pyoktra.Path", classDoc.text, methods.data(), slots.data()};

PyObject* P_Oktra_Path::construct(PyObject* args, PyObject* kwargs) {
    // With no path given, other tests false and a fresh path is made. A given path is copied, so
    // appending to the new object leaves the source alone.
    return parseConstructorArguments<classDoc, Instance<P_Oktra_PathConst>>(
        args, kwargs,
        [](Instance<P_Oktra_PathConst> other) { return wrap(other ? other.get().copy() : Path::make()); });
}

namespace {
// The constant that DefinitionsConst.inject binds to a structure field.
PyObject* fieldPath(const std::string& name) {
    // The runtime calls this through a plain function pointer and not through a method row, so it
    // brings its own guard.
    return guard([&] { return P_Oktra_PathConst::wrap(Path::fromField(name)); });
}
}  // namespace

// The field path maker is installed only once the type is registered; a failed registration
// returns false and leaves the maker unset.
bool registerPath(PyObject* module) {
    if (!P_Oktra_Path::registerType(module)) return false;
    setFieldPathMaker(&fieldPath);
    return true;
}

}  // namespace Oktra::Python
