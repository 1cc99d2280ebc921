#include "P_Oktra_ValueVector.h"

#include <algorithm>

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueVectorStoreSized.h"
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

// The element at `index` as the encoders give it; one kept as a number (packed, or inline in
// the generic store) becomes its Python number straight from the stored bits, with no value
// object made and freed for it.
PyObject* encodeAt(const ValueVector& values, uint64_t index) {
    uint64_t bits = 0;
    if (values.scalarBitsAt(index, bits))
        return P_OktraEncoder::encodeScalarBits(values.elementType()->typeCode(), bits);
    return encodeValue(values.at(index));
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

PyObject* set(PyObject* self, long long index, PyObject* object) {
    if (index < 0) return indexOutOfRange(methodIndexText);
    vector(self).set(static_cast<uint64_t>(index), element(self, object));
    return none();
}

PyObject* at(PyObject* self, long long index, bool encoded) {
    if (index < 0) return indexOutOfRange(methodIndexText);
    if (encoded) return encodeAt(vector(self), static_cast<uint64_t>(index));
    return encodeOrWrap(vector(self).at(static_cast<uint64_t>(index)), false);
}

PyObject* append(PyObject* self, PyObject* value) {
    vector(self).append(element(self, value));
    return none();
}

PyObject* insert(PyObject* self, long long index, PyObject* object) {
    if (index < 0) return indexOutOfRange(methodIndexText);
    vector(self).insert(static_cast<uint64_t>(index), element(self, object));
    return none();
}

PyObject* extend(PyObject* self, PyObject* value) {
    vector(self).extend(sameTypeVector(self, value));
    return none();
}

PyObject* pop(PyObject* self, long long index, bool encoded) {
    // A negative index counts from the end once; one still negative reaches the runtime as a
    // huge index and fails there with its index error.
    if (index < 0) index += static_cast<long long>(vector(self).size());
    return encodeOrWrap(vector(self).pop(static_cast<uint64_t>(index)), encoded != 0);
}

PyObject* remove(PyObject* self, PyObject* value) {
    vector(self).remove(element(self, value));
    return none();
}

PyObject* clear(PyObject* self) {
    vector(self).clear();
    return none();
}

PyObject* resize(PyObject* self, unsigned long long size) {
    vector(self).resize(size);
    return none();
}
PyObject* reserve(PyObject* self, unsigned long long size) {
    vector(self).reserve(size);
    return none();
}

PyObject* count(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeUInt64(vector(self).count(element(self, value)));
}

PyObject* index(PyObject* self, PyObject* object) {
    const std::shared_ptr<Value> value = element(self, object);
    const std::optional<uint64_t> found = vector(self).index(value);
    if (found) return P_OktraEncoder::encodeUInt64(*found);
    PyObject* text = newReadableText("the value " + value->representation() + " is not in the vector");
    if (text == nullptr) return nullptr;
    PyErr_SetObject(PyExc_ValueError, text);
    Py_DECREF(text);
    return nullptr;
}

PyObject* contains(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeBool(vector(self).index(element(self, value)).has_value());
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

PyObject* exchange(PyObject* self, unsigned long long first, unsigned long long second) {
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
// item's usual case, outside the error boundary (fastSlot): an element kept as a number.
bool itemNumber(PyObject* self, Py_ssize_t index, PyObject*& result) noexcept {
    const ValueVector& values = vector(self);
    uint64_t bits = 0;
    if (index < 0 || !values.scalarBitsAt(static_cast<uint64_t>(index), bits)) return false;
    result = P_OktraEncoder::encodeScalarBits(values.elementType()->typeCode(), bits);
    return true;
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
    return P_Oktra_ValueVectorIter::over(shared(self));
}

const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a vector<element_type> or raise.">(),
    method<isPackSized,
           "is_pack_sized($self)\n--\n\nReturn True if the vector packs elements in a "
           "contiguous array of\nbinary encoded elements.">(),
    method<typeVector, "type_vector($self)\n--\n\nReturn the type vector<element_type>.">(),
    method<set, "set($self, /, index, value)\n--\n\nSet the value at index.">(),
    method<at, "at($self, /, index, *, encoded=True)\n--\n\nReturn the value at index.">(),
    method<append, "append($self, /, value)\n--\n\nAppend value to the end of the vector.">(),
    method<insert, "insert($self, /, index, value)\n--\n\nInsert object before index.">(),
    method<extend, "extend($self, /, values)\n--\n\nExtend the vector by appending the values.">(),
    method<pop,
           "pop($self, /, index=-1, *, encoded=True)\n--\n\nRemove and return item at index (default "
           "last).\nRaises error if the vector is empty or the index is out of range.">(),
    method<remove,
           "remove($self, /, value)\n--\n\nRemove first occurrence of value.\nRaises error if the "
           "value is not present.">(),
    method<clear, "clear($self)\n--\n\nRemove all items.">(),
    method<resize, "resize($self, /, size)\n--\n\nResize the vector for size.">(),
    method<count, "count($self, /, value)\n--\n\nReturn the number of occurrences for the value.">(),
    method<index, "index($self, /, value)\n--\n\nReturn the first index of value.">(),
    method<contains, "contains($self, /, value)\n--\n\nReturn True if the value is present.">(),
    method<empty, "empty($self)\n--\n\nReturn True if the container is empty.">(),
    method<size, "size($self)\n--\n\nReturn the number of elements.">(),
    method<capacity, "capacity($self)\n--\n\nReturn the capacity.">(),
    method<reserve, "reserve($self, /, size)\n--\n\nReserve space for size.">(),
    method<shrinkToFit, "shrink_to_fit($self)\n--\n\nShrink to fit.">(),
    method<encodedElement<P_Oktra_ValueVector, &ValueVector::front>,
           "front($self, /, *, encoded=True)\n--\n\nReturn the front element or raise.">(),
    method<encodedElement<P_Oktra_ValueVector, &ValueVector::back>,
           "back($self, /, *, encoded=True)\n--\n\nReturn the back element or raise.">(),
    method<exchange, "exchange($self, /, idx1, idx2)\n--\n\nExchange the value at idx1 with the value at idx2.">());

const auto slots =
    slotTable(Common::slots(), slot<Py_sq_length, length>(), fastSlot<Py_sq_item, itemNumber, item>(),
              assignItemSlot<assignItem, deleteItem>(), slot<Py_sq_contains, containsSlot>(),
              slot<Py_sq_concat, concat>(), slot<Py_sq_inplace_concat, inplaceConcat>(), slot<Py_tp_iter, iterate>());

// ---- the iterator ----

using Iter = P_Oktra_ValueVectorIter;

PyObject* next(PyObject* self) {
    if (Iter::sizeChanged(self)) return ContainerValues::sizeChanged("size changed during iteration");
    uint64_t& index = Iter::cursor(self).next;
    const ValueVector& container = Iter::container(self);
    if (index >= container.size()) return ContainerValues::stopIteration();
    PyObject* result = encodeValue(container.at(index));
    if (result != nullptr) ++index;
    return result;
}

// How far ahead of a walk over a generic store's slots nextNumber asks for them (1.5 KiB).
constexpr uint64_t slotsAhead = 64;

// next's usual case, outside the error boundary (fastSlot): the next element of an unchanged
// vector kept as a number, read from the store the iterator was given. sum() and list() of a
// vector of numbers spend most of their time here.
bool nextNumber(PyObject* self, PyObject*& result) noexcept {
    VectorCursor& cursor = Iter::cursor(self);
    const uint64_t index = cursor.next;
    if (const ValueVectorStoreSized* native = cursor.native) {
        const uint64_t size = native->size();
        if (size != Iter::payload(self).size || index >= size) return false;
        const void* numbers = native->bytes().data();
        result = cursor.doubles ? PyFloat_FromDouble(static_cast<const double*>(numbers)[index])
                                : cursor.encodeNative(numbers, index);
    } else {
        if (cursor.encode == nullptr) return false;
        const ValueSlots& slots = *cursor.slots;
        const uint64_t size = slots.size();
        if (size != Iter::payload(self).size || index >= size || !slots[index].isInline()) return false;
        // Slots are three words each: the walk asks for the lines far ahead (sum() spends a few
        // nanoseconds on an element, a line from memory costs the time of dozens of them), which
        // the processor would otherwise fetch late. Past the end the request is dropped (a
        // prefetch never faults), so the address need not stay inside the slots.
        const uintptr_t ahead = reinterpret_cast<uintptr_t>(slots.data()) + (index + slotsAhead) * sizeof(ValueSlot);
        __builtin_prefetch(reinterpret_cast<const void*>(ahead));
        const uint64_t bits = slots[index].bits;
        result = cursor.doubles ? PyFloat_FromDouble(ValueScalarBits::to<double>(bits)) : cursor.encode(bits);
    }
    if (result != nullptr) cursor.next = index + 1;
    return true;
}

const auto iterSlots = slotTable(Iter::fastSlots<nextNumber, next>());

}  // namespace

constexpr MethodText classDoc =
    "ValueVector(type_vector, initial_value=None)\n--\n\nA class used to represent a value of type "
    "vector<element_type>.\nSeamless with a Python seq[object].\nOr use Value.create(type_vector [, initial_value]).";

const ClassSpec P_Oktra_ValueVector::spec = {
    "pyoktra.ValueVector",
    classDoc.text,
    methods.data(),
    slots.data(),
};

const ClassSpec P_Oktra_ValueVectorIter::spec = {
    "pyoktra.ValueVectorIter",
    "Iterator for ValueVector elements.\n\nNote: Not directly instantiable.",
    nullptr,
    iterSlots.data(),
};

// The codec of a packed store is the process-wide StreamBinary codec: the class of codec
// objects is not part of the module yet, so `stream_codec_instancing` refuses every object.
PyObject* P_Oktra_ValueVector::construct(PyObject* args, PyObject* kwargs) {
    // The documentation does not show the two keyword-only arguments of the packed store.
    static constexpr MethodText accepted =
        "ValueVector(type_vector, initial_value=None, *, pack_sized=False, stream_codec_instancing=None)\n--\n\n";
    return parseConstructorArguments<accepted, Instance<P_Oktra_TypeVector>, PyObject*, bool, PyObject*>(
        args, kwargs,
        [](Instance<P_Oktra_TypeVector> typeObject, PyObject* initial, bool packSized,
           PyObject* codecObject) -> PyObject* {
            if (codecObject != nullptr) {
                PyErr_Format(PyExc_TypeError,
                             "ValueVector() argument 'stream_codec_instancing' must be pyoktra.StreamCodecInstancing, "
                             "not %s",
                             Py_TYPE(codecObject)->tp_name);
                return nullptr;
            }
            const std::shared_ptr<const TypeVector>& type = typeObject.shared();
            auto result = ValueVector::make(type, packSized, StreamBinaryCodec::instance());
            if (initial == nullptr || initial == Py_None) return wrap(std::move(result));
            std::shared_ptr<ValueVector> source;
            if (check(initial)) {
                source = shared(initial);
                if (!ContainerValues::sameType(type, source->type()))
                    ContainerValues::raiseInitialValueType(*type, *source->type());
            } else {
                source =
                    ValueVector::cast(ContainerValues::decodeInitialValue(spec, initial, type, result->isPackSized()));
                // The decoder's vector is new: keep it when it already has the store asked for.
                if (source->isPackSized() == result->isPackSized()) return wrap(std::move(source));
            }
            result->extend(source);
            return wrap(std::move(result));
        });
}

PyObject* P_Oktra_ValueVectorIter::over(std::shared_ptr<ValueVector> vector) noexcept {
    VectorCursor cursor;
    const TypeCode code = vector->elementType()->typeCode();
    cursor.doubles = code == TypeCode::Double;
    const ValueVectorStoreSized* sized = vector->sizedStore();
    // A native store keeps numbers only, as an array of them.
    if (sized != nullptr && sized->isNative()) {
        cursor.native = sized;
        cursor.encodeNative = P_OktraEncoder::numberArrayEncoder(code);
    } else if (sized == nullptr) {
        cursor.slots = vector->genericElements();
        cursor.encode = P_OktraEncoder::scalarBitsEncoder(code);
    }
    // A packed store of other elements keeps no numbers: every step goes through at().
    return wrap(std::move(vector), cursor, true);
}

bool registerValueVector(PyObject* module) {
    return P_Oktra_ValueVector::registerType(module);
}

bool registerValueVectorIter(PyObject* module) {
    return P_Oktra_ValueVectorIter::registerType(module);
}

}  // namespace Oktra::Python
