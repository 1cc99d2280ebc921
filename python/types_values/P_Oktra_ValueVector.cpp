#include "P_Oktra_ValueVector.h"

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueVector.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_TypeVector.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using namespace ContainerValues;
using Common = ValueMethodsOf<P_Oktra_ValueVector>;

ValueVector& vector(PyObject* self) {
    return P_Oktra_ValueVector::get(self);
}
const std::shared_ptr<ValueVector>& shared(PyObject* self) {
    return P_Oktra_ValueVector::shared(self);
}
std::shared_ptr<Value> element(PyObject* self, PyObject* object) {
    return checkValue(object, vector(self).elementType());
}
std::shared_ptr<ValueVector> sameTypeVector(PyObject* self, PyObject* object) {
    return checkValueAs<ValueVector>(object, vector(self).typeVector());
}

PyObject* indexOutOfRange(const char* text) {
    PyErr_SetString(PyExc_IndexError, text);
    return nullptr;
}
constexpr const char* methodIndexText = "Vector index out of range";

PyObject* isPackSized(PyObject* self) {
    return P_OktraEncoder::encodeBool(vector(self).isPackSized());
}
PyObject* typeVector(PyObject* self) {
    return P_Oktra_TypeVector::wrap(vector(self).typeVector());
}

PyObject* set(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"index", "value", nullptr};
    long long index = 0;
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "LO", keywords, &index, &object)) return nullptr;
    if (index < 0) return indexOutOfRange(methodIndexText);
    vector(self).set(static_cast<uint64_t>(index), element(self, object));
    return none();
}

PyObject* at(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"index", "encoded", nullptr};
    long long index = 0;
    int encoded = 1;
    if (!parseArguments(args, kwargs, "L|$p", keywords, &index, &encoded)) return nullptr;
    if (index < 0) return indexOutOfRange(methodIndexText);
    return encodeOrWrap(vector(self).at(static_cast<uint64_t>(index)), encoded != 0);
}

PyObject* append(PyObject* self, PyObject* args, PyObject* kwargs) {
    vector(self).append(element(self, oneArgument(args, kwargs)));
    return none();
}

PyObject* insert(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"index", "value", nullptr};
    long long index = 0;
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "LO", keywords, &index, &object)) return nullptr;
    if (index < 0) return indexOutOfRange(methodIndexText);
    vector(self).insert(static_cast<uint64_t>(index), element(self, object));
    return none();
}

PyObject* extend(PyObject* self, PyObject* args, PyObject* kwargs) {
    vector(self).extend(sameTypeVector(self, oneArgument(args, kwargs, "values")));
    return none();
}

PyObject* pop(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"index", "encoded", nullptr};
    long long index = -1;
    int encoded = 1;
    if (!parseArguments(args, kwargs, "|L$p", keywords, &index, &encoded)) return nullptr;
    // A negative index counts from the end once; one still negative reaches the runtime as a
    // huge index and fails there with its index error.
    if (index < 0) index += static_cast<long long>(vector(self).size());
    return encodeOrWrap(vector(self).pop(static_cast<uint64_t>(index)), encoded != 0);
}

PyObject* remove(PyObject* self, PyObject* args, PyObject* kwargs) {
    vector(self).remove(element(self, oneArgument(args, kwargs)));
    return none();
}

PyObject* clear(PyObject* self) {
    vector(self).clear();
    return none();
}

PyObject* sizeArgumentCall(PyObject* self, PyObject* args, PyObject* kwargs, void (ValueVector::*operation)(uint64_t)) {
    static const char* const keywords[] = {"size", nullptr};
    unsigned long long size = 0;
    if (!parseArguments(args, kwargs, "K", keywords, &size)) return nullptr;
    (vector(self).*operation)(size);
    return none();
}
PyObject* resize(PyObject* self, PyObject* args, PyObject* kwargs) {
    return sizeArgumentCall(self, args, kwargs, &ValueVector::resize);
}
PyObject* reserve(PyObject* self, PyObject* args, PyObject* kwargs) {
    return sizeArgumentCall(self, args, kwargs, &ValueVector::reserve);
}

PyObject* count(PyObject* self, PyObject* args, PyObject* kwargs) {
    return P_OktraEncoder::encodeUInt64(vector(self).count(element(self, oneArgument(args, kwargs))));
}

PyObject* index(PyObject* self, PyObject* args, PyObject* kwargs) {
    const std::shared_ptr<Value> value = element(self, oneArgument(args, kwargs));
    const std::optional<uint64_t> found = vector(self).index(value);
    if (found) return P_OktraEncoder::encodeUInt64(*found);
    PyObject* text = newReadableText("the value " + value->representation() + " is not in the vector");
    if (text == nullptr) return nullptr;
    PyErr_SetObject(PyExc_ValueError, text);
    Py_DECREF(text);
    return nullptr;
}

PyObject* contains(PyObject* self, PyObject* args, PyObject* kwargs) {
    return P_OktraEncoder::encodeBool(vector(self).index(element(self, oneArgument(args, kwargs))).has_value());
}

PyObject* empty(PyObject* self) {
    return P_OktraEncoder::encodeBool(vector(self).empty());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(vector(self).size());
}
PyObject* capacity(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(vector(self).capacity());
}
PyObject* shrinkToFit(PyObject* self) {
    vector(self).shrinkToFit();
    return none();
}

PyObject* exchange(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"idx1", "idx2", nullptr};
    unsigned long long first = 0, second = 0;
    if (!parseArguments(args, kwargs, "KK", keywords, &first, &second)) return nullptr;
    vector(self).exchange(first, second);
    return none();
}

// ---- slots ----

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(vector(self).size());
}

// Python has already added the length to a negative index.
PyObject* item(PyObject* self, Py_ssize_t index) {
    if (index < 0) return indexOutOfRange("vector index out of range");
    return encodeValue(vector(self).at(static_cast<uint64_t>(index)));
}

int assignItem(PyObject* self, Py_ssize_t index, PyObject* object) {
    vector(self).set(static_cast<uint64_t>(index), element(self, object));
    return 0;
}
int deleteItem(PyObject* self, Py_ssize_t index) {
    vector(self).pop(static_cast<uint64_t>(index));
    return 0;
}

int containsSlot(PyObject* self, PyObject* object) {
    return vector(self).index(element(self, object)).has_value() ? 1 : 0;
}

// Always a generic store, whatever the operands keep.
PyObject* concat(PyObject* self, PyObject* other) {
    std::shared_ptr<ValueVector> right = sameTypeVector(self, other);
    auto result = ValueVector::make(vector(self).typeVector(), false, StreamBinaryCodec::instance());
    result->extend(shared(self));
    result->extend(right);
    return P_Oktra_ValueVector::wrap(std::move(result));
}

PyObject* inplaceConcat(PyObject* self, PyObject* other) {
    vector(self).extend(sameTypeVector(self, other));
    return Py_NewRef(self);
}

PyObject* iterate(PyObject* self) {
    return P_Oktra_ValueVectorIter::wrap(shared(self), 0, true);
}

PyMethodDef methods[] = {
    method<isPackSized>("is_pack_sized", "is_pack_sized($self)\n--\n\nReturn True if the vector packs elements in a "
                                         "contiguous array of\nbinary encoded elements."),
    Common::typeCodeMethod(),
    Common::typeMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn a vector<element_type> or raise."),
    Common::copyMethod(),
    method<typeVector>("type_vector", "type_vector($self)\n--\n\nReturn the type vector<element_type>."),
    method<set>("set", "set($self, /, index, value)\n--\n\nSet the value at index."),
    method<at>("at", "at($self, /, index, *, encoded=True)\n--\n\nReturn the value at index."),
    method<append>("append", "append($self, /, value)\n--\n\nAppend value to the end of the vector."),
    method<insert>("insert", "insert($self, /, index, value)\n--\n\nInsert object before index."),
    method<extend>("extend", "extend($self, /, values)\n--\n\nExtend the vector by appending the values."),
    method<pop>("pop", "pop($self, /, index=-1, *, encoded=True)\n--\n\nRemove and return item at index (default "
                       "last).\nRaises error if the vector is empty or the index is out of range."),
    method<remove>("remove", "remove($self, /, value)\n--\n\nRemove first occurrence of value.\nRaises error if the "
                             "value is not present."),
    method<clear>("clear", "clear($self)\n--\n\nRemove all items."),
    method<resize>("resize", "resize($self, /, size)\n--\n\nResize the vector for size."),
    method<count>("count", "count($self, /, value)\n--\n\nReturn the number of occurrences for the value."),
    method<index>("index", "index($self, /, value)\n--\n\nReturn the first index of value."),
    method<contains>("contains", "contains($self, /, value)\n--\n\nReturn True if the value is present."),
    method<empty>("empty", "empty($self)\n--\n\nReturn True if the container is empty."),
    method<size>("size", "size($self)\n--\n\nReturn the number of elements."),
    method<capacity>("capacity", "capacity($self)\n--\n\nReturn the capacity."),
    method<reserve>("reserve", "reserve($self, /, size)\n--\n\nReserve space for size."),
    method<shrinkToFit>("shrink_to_fit", "shrink_to_fit($self)\n--\n\nShrink to fit."),
    method<encodedElement<P_Oktra_ValueVector, &ValueVector::front>>("front", "front($self, /, *, encoded=True)\n--\n\nReturn the front element or raise."),
    method<encodedElement<P_Oktra_ValueVector, &ValueVector::back>>("back", "back($self, /, *, encoded=True)\n--\n\nReturn the back element or raise."),
    method<exchange>("exchange",
                     "exchange($self, /, idx1, idx2)\n--\n\nExchange the value at idx1 with the value at idx2."),
    methodsEnd,
};

const PyType_Slot slots[] = {
    Common::reprSlot(),
    Common::hashSlotEntry(),
    Common::richCompareSlot(),
    slot<Py_sq_length, length>(),
    slot<Py_sq_item, item>(),
    assignItemSlot<assignItem, deleteItem>(),
    slot<Py_sq_contains, containsSlot>(),
    slot<Py_sq_concat, concat>(),
    slot<Py_sq_inplace_concat, inplaceConcat>(),
    slot<Py_tp_iter, iterate>(),
    {0, nullptr},
};

// ---- the iterator ----

using Iter = P_Oktra_ValueVectorIter;

PyObject* next(PyObject* self) {
    if (Iter::sizeChanged(self)) return ContainerValues::sizeChanged("size changed during iteration");
    uint64_t& cursor = Iter::cursor(self);
    ValueVector& container = Iter::container(self);
    if (cursor >= container.size()) return ContainerValues::stopIteration();
    PyObject* result = encodeValue(container.at(cursor));
    if (result != nullptr) ++cursor;
    return result;
}

const PyType_Slot iterSlots[] = {
    Iter::selfIterSlot(),
    slot<Py_tp_iternext, next>(),
    {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_ValueVector::spec = {
    "pyoktra.ValueVector",
    "ValueVector(type_vector, initial_value=None)\n--\n\nA class used to represent a value of type "
    "vector<element_type>.\nSeamless with a Python seq[object].\nOr use Value.create(type_vector [, initial_value]).",
    methods,
    slots,
};

const ClassSpec P_Oktra_ValueVectorIter::spec = {
    "pyoktra.ValueVectorIter",
    "Iterator for ValueVector elements.\n\nNote: Not directly instantiable.",
    nullptr,
    iterSlots,
};

// The codec of a packed store is the process-wide StreamBinary codec: the class of codec
// objects is not part of the module yet, so `stream_codec_instancing` refuses every object.
PyObject* P_Oktra_ValueVector::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"type_vector", "initial_value", "pack_sized", "stream_codec_instancing",
                                           nullptr};
    PyObject* typeObject = nullptr;
    PyObject* initial = nullptr;
    int packSized = 0;
    PyObject* codecObject = nullptr;
    if (!parseArguments(args, kwargs, "O!|O$pO", keywords, P_Oktra_TypeVector::type(), &typeObject, &initial,
                        &packSized, &codecObject))
        return nullptr;
    if (codecObject != nullptr) {
        PyErr_Format(PyExc_TypeError,
                     "ValueVector() argument 'stream_codec_instancing' must be pyoktra.StreamCodecInstancing, not %s",
                     Py_TYPE(codecObject)->tp_name);
        return nullptr;
    }
    const std::shared_ptr<const TypeVector>& type = P_Oktra_TypeVector::shared(typeObject);
    auto result = ValueVector::make(type, packSized != 0, StreamBinaryCodec::instance());
    if (initial == nullptr || initial == Py_None) return wrap(std::move(result));
    std::shared_ptr<ValueVector> source;
    if (check(initial)) {
        source = shared(initial);
        if (!ContainerValues::sameType(type, source->type()))
            ContainerValues::raiseInitialValueType(*type, *source->type());
    } else {
        source = ValueVector::cast(ContainerValues::decodeInitialValue(spec, initial, type, result->isPackSized()));
        // The decoder's vector is new: keep it when it already has the store asked for.
        if (source->isPackSized() == result->isPackSized()) return wrap(std::move(source));
    }
    result->extend(source);
    return wrap(std::move(result));
}

}  // namespace Oktra::Python
