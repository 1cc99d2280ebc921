#include "P_OktraEncoderDeep.h"

#include "Oktra_Base64.h"
#include "Oktra_Constants.h"
#include "Oktra_Type.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_ValueNesting.h"
#include "Oktra_Values.h"
#include "P_OktraEncoder.h"
#include "P_OktraFieldNames.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python::P_OktraEncoderDeep {

namespace {

template <class Runtime>
const Runtime& as(const std::shared_ptr<Value>& value) {
    return static_cast<const Runtime&>(*value);  // the type code was read first
}

PyObject* encodeText(const std::string& text) {
    return P_OktraEncoder::encodeString(text);
}

class Encoder {
public:
    explicit Encoder(bool json) : json_(json) {}

    PyObject* encode(const std::shared_ptr<Value>& value) {
        switch (value->typeCode()) {
            // The commonest scalars without a second dispatch; the others below.
            case TypeCode::String:
                return P_OktraEncoder::encodeString(as<ValueString>(value).value());
            case TypeCode::Int32:
                return P_OktraEncoder::encodeInt32(as<ValueInt32>(value).value());
            case TypeCode::Int64:
                return P_OktraEncoder::encodeInt64(as<ValueInt64>(value).value());
            case TypeCode::Double:
                return P_OktraEncoder::encodeDouble(as<ValueDouble>(value).value());
            case TypeCode::Enumeration:
                return encodeEnumeration(as<ValueEnumeration>(value));
            case TypeCode::BlobId:
            case TypeCode::CommitId:
            case TypeCode::UUId:
                return encodeText(value->representation());
            case TypeCode::Blob: {
                const Blob& bytes = as<ValueBlob>(value).value();
                if (json_) return encodeText(base64Encode(bytes));
                return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<Py_ssize_t>(bytes.size()));
            }
            case TypeCode::Vec:
                return P_OktraEncoder::encodeTupleVec(as<ValueVec>(value));
            case TypeCode::Mat:
                return P_OktraEncoder::encodeTupleMat(as<ValueMat>(value));
            case TypeCode::Tuple:
                return encodeTuple(as<ValueTuple>(value));
            case TypeCode::Optional: {
                const auto& optional = as<ValueOptional>(value);
                if (optional.isNil()) Py_RETURN_NONE;
                return encode(optional.unwrap());
            }
            case TypeCode::Vector:
                return encodeVector(as<ValueVector>(value));
            case TypeCode::Set:
                return encodeSet(as<ValueSet>(value));
            case TypeCode::Map:
                return encodeMap(as<ValueMap>(value));
            case TypeCode::XArray:
                return encodeXArray(as<ValueXArray>(value));
            case TypeCode::Any: {
                const auto& any = as<ValueAny>(value);
                if (any.isNil()) Py_RETURN_NONE;
                // Only the any boundary nests without bound.
                ValueNesting::enterAny(Components::P_Oktra, "P_OktraEncoderDeep::encode", *any.unwrap());
                return encode(any.unwrap());
            }
            case TypeCode::Variant:
                return encode(as<ValueVariant>(value).unwrap());
            case TypeCode::Structure:
                return encodeStructure(as<ValueStructure>(value));
            case TypeCode::Key: {
                const auto& key = as<ValueKey>(value);
                OwnedObject instance(encodeText(key.instanceId().representation()));
                if (!instance) return nullptr;
                OwnedObject runtimeId(encodeText(key.typeConcept()->runtimeId().representation()));
                if (!runtimeId) return nullptr;
                return PyTuple_Pack(2, instance.get(), runtimeId.get());
            }
            default:
                if (value->typeCode() > TypeCode::Key) {
                    PyErr_Format(PyExc_TypeError, "P_OktraEncoderDeep.unhandled Oktra Type '%s'.",
                                 value->type()->representation().c_str());
                    return nullptr;
                }
                return P_OktraEncoder::encodeOrWrapValue(value);  // the native scalars
        }
    }

private:
    PyObject* encodeTuple(const ValueTuple& value) {
        const auto& slots = value.slots();
        const auto& codes = value.typeTuple()->codes();
        OwnedObject tuple(PyTuple_New(static_cast<Py_ssize_t>(slots.size())));
        if (!tuple) return nullptr;
        for (size_t i = 0; i < slots.size(); ++i) {
            PyObject* item = encodeSlot(slots[i], codes[i]);
            if (item == nullptr) return nullptr;
            PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), item);
        }
        return tuple.release();
    }

    PyObject* encodeVector(const ValueVector& vector) {
        const uint64_t size = vector.size();
        OwnedObject list(PyList_New(static_cast<Py_ssize_t>(size)));
        if (!list) return nullptr;
        const ValueSlots* elements = vector.genericElements();
        const TypeCode code = vector.elementType()->typeCode();
        for (uint64_t i = 0; i < size; ++i) {
            PyObject* item = elements ? encodeSlot((*elements)[i], code) : encode(vector.at(i));
            if (item == nullptr) return nullptr;
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), item);
        }
        return list.release();
    }

    // A holder's slot of kind `code` (a member, field or element): its number or its object.
    PyObject* encodeSlot(const ValueSlot& slot, TypeCode code) {
        return slot.isInline() ? P_OktraEncoder::encodeScalarBits(code, slot.bits) : encode(slot.object);
    }

    PyObject* encodeSet(const ValueSet& set) {
        if (json_) return encodeSetAsList(set, 0, nullptr);
        const TypeCode kind = set.elementKind();
        OwnedObject result(PySet_New(nullptr));
        if (!result) return nullptr;
        size_t done = 0;
        for (const auto& element : set.elements()) {
            OwnedObject item(encodeSlot(element, kind));
            if (!item) return nullptr;
            if (PySet_Add(result.get(), item.get()) < 0) {
                if (!unhashable()) return nullptr;
                return encodeSetAsList(set, done, item.get());
            }
            // Distinct elements can be one in Python (true, 1 and 1.0 under any or a variant).
            if (PySet_GET_SIZE(result.get()) == static_cast<Py_ssize_t>(done))
                return encodeSetAsList(set, done, item.get());
            ++done;
        }
        return result.release();
    }

    // The list of the elements in the set's order: the json form, and the plain form of a set
    // whose elements Python cannot hash (containers) or holds as fewer elements (equal in
    // Python). When the set form gave up at element `failed`, that element's object is `encoded`
    // and is taken, not made again; the ones before it were hashable, so they hold no such
    // fallback and are cheap to make again.
    PyObject* encodeSetAsList(const ValueSet& set, size_t failed, PyObject* encoded) {
        const TypeCode kind = set.elementKind();
        OwnedObject list(PyList_New(static_cast<Py_ssize_t>(set.size())));
        if (!list) return nullptr;
        size_t i = 0;
        for (const auto& element : set.elements()) {
            PyObject* item = encoded != nullptr && i == failed ? Py_NewRef(encoded) : encodeSlot(element, kind);
            if (item == nullptr) return nullptr;
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i++), item);
        }
        return list.release();
    }

    PyObject* encodeMap(const ValueMap& map) {
        if (json_) return encodeMapAsList(map, nullptr, 0, nullptr, nullptr);
        OwnedObject dict(PyDict_New());
        if (!dict) return nullptr;
        size_t done = 0;
        for (const auto& [key, element] : map.entries()) {
            OwnedObject keyObject(encode(key));
            if (!keyObject) return nullptr;
            OwnedObject elementObject(encode(element));
            if (!elementObject) return nullptr;
            // Not PyDict_SetItem: a key equal in Python to an earlier one (true, 1 and 1.0 under
            // any or a variant) leaves the earlier entry's value as it was, for the list form.
            PyObject* held = PyDict_SetDefault(dict.get(), keyObject.get(), elementObject.get());
            if (held == nullptr && !unhashable()) return nullptr;
            if (held == nullptr || PyDict_GET_SIZE(dict.get()) == static_cast<Py_ssize_t>(done))
                return encodeMapAsList(map, dict.get(), done, keyObject.get(), elementObject.get());
            ++done;
        }
        return dict.release();
    }

    // The list of (key, value) pairs in key order: the json form, and the plain form of a map
    // whose keys Python cannot hash or holds as fewer keys (equal in Python). When the dict form
    // gave up at entry `failed`, that entry's objects are taken as made, and so are the ones
    // before it from `partial`, which holds them in insertion order: their values may be
    // containers that fell back themselves, and making them again at every level of a nesting
    // would double the work per level. The dict form stops at the first key that meets an earlier
    // one, leaving that entry as it was, so `partial` lines up with the entries; were it ever not
    // to, they are made again.
    PyObject* encodeMapAsList(const ValueMap& map, PyObject* partial, size_t failed, PyObject* keyObject,
                              PyObject* elementObject) {
        OwnedObject list(PyList_New(static_cast<Py_ssize_t>(map.size())));
        if (!list) return nullptr;
        const bool reuse = partial != nullptr && PyDict_GET_SIZE(partial) == static_cast<Py_ssize_t>(failed);
        Py_ssize_t position = 0;
        size_t i = 0;
        for (const auto& [key, element] : map.entries()) {
            PyObject* pair = nullptr;
            PyObject* madeKey = nullptr;
            PyObject* madeElement = nullptr;
            if (keyObject != nullptr && i == failed)
                pair = PyTuple_Pack(2, keyObject, elementObject);
            else if (reuse && i < failed && PyDict_Next(partial, &position, &madeKey, &madeElement))
                pair = PyTuple_Pack(2, madeKey, madeElement);
            else
                pair = encodePair(key, element);
            if (pair == nullptr) return nullptr;
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i++), pair);
        }
        return list.release();
    }

    PyObject* encodePair(const std::shared_ptr<Value>& key, const std::shared_ptr<Value>& element) {
        OwnedObject keyObject(encode(key));
        if (!keyObject) return nullptr;
        OwnedObject elementObject(encode(element));
        if (!elementObject) return nullptr;
        return PyTuple_Pack(2, keyObject.get(), elementObject.get());
    }

    PyObject* encodeXArray(const ValueXArray& xarray) {
        const ValueXArray::Storage storage = xarray.storage();
        OwnedObject positions(PyList_New(static_cast<Py_ssize_t>(storage.positions.size())));
        if (!positions) return nullptr;
        for (size_t i = 0; i < storage.positions.size(); ++i) {
            PyObject* text = encodeText(storage.positions[i].representation());
            if (text == nullptr) return nullptr;
            PyList_SET_ITEM(positions.get(), static_cast<Py_ssize_t>(i), text);
        }
        OwnedObject disabled(PyList_New(static_cast<Py_ssize_t>(storage.disabled.size())));
        if (!disabled) return nullptr;
        Py_ssize_t i = 0;
        for (const UUId& position : storage.disabled) {
            PyObject* text = encodeText(position.representation());
            if (text == nullptr) return nullptr;
            PyList_SET_ITEM(disabled.get(), i++, text);
        }
        OwnedObject values(json_ ? PyList_New(static_cast<Py_ssize_t>(storage.values.size())) : PyDict_New());
        if (!values) return nullptr;
        i = 0;
        for (const auto& [position, element] : storage.values) {
            OwnedObject text(encodeText(position.representation()));
            if (!text) return nullptr;
            OwnedObject elementObject(encode(element));
            if (!elementObject) return nullptr;
            if (json_) {
                PyObject* pair = PyTuple_Pack(2, text.get(), elementObject.get());
                if (pair == nullptr) return nullptr;
                PyList_SET_ITEM(values.get(), i++, pair);
            } else if (PyDict_SetItem(values.get(), text.get(), elementObject.get()) < 0) {
                return nullptr;
            }
        }
        return PyTuple_Pack(3, positions.get(), disabled.get(), values.get());
    }

    // The case's str is the type's own, made once per type.
    PyObject* encodeEnumeration(const ValueEnumeration& value) {
        if (PyObject* cases = P_OktraFieldNames::casesOf(value.typeEnumeration()))
            return Py_NewRef(PyTuple_GET_ITEM(cases, value.index()));
        return encodeText(value.representation());
    }

    // The names are the type's interned strs, made once per type.
    PyObject* encodeStructure(const ValueStructure& structure) {
        // Sized for its fields at once: a dict grown key by key is rebuilt twice on the way to
        // eight keys.
        const auto& slots = structure.slots();
        OwnedObject dict(_PyDict_NewPresized(static_cast<Py_ssize_t>(slots.size())));
        if (!dict) return nullptr;
        const auto& fields = structure.typeStructure()->fields();
        const auto& codes = structure.typeStructure()->fieldCodes();
        PyObject* const cachedNames = P_OktraFieldNames::of(structure.typeStructure());
        const OwnedObject names(cachedNames != nullptr ? Py_NewRef(cachedNames) : nullptr);
        for (size_t i = 0; i < slots.size(); ++i) {
            OwnedObject name(names ? Py_NewRef(PyTuple_GET_ITEM(names.get(), static_cast<Py_ssize_t>(i)))
                                   : encodeText(fields[i]->name()));
            if (!name) return nullptr;
            OwnedObject element(encodeSlot(slots[i], codes[i]));
            if (!element || PyDict_SetItem(dict.get(), name.get(), element.get()) < 0) return nullptr;
        }
        return dict.release();
    }

    // Clears the error when it is Python refusing to hash an object: the plain data holds only
    // built-in objects, whose one TypeError on hashing is that they are mutable containers.
    static bool unhashable() {
        if (!PyErr_ExceptionMatches(PyExc_TypeError)) return false;
        PyErr_Clear();
        return true;
    }

    bool json_;
};

}  // namespace

PyObject* encodeValue(const std::shared_ptr<Value>& value, bool json) {
    Encoder encoder(json);
    return encoder.encode(value);
}

}  // namespace Oktra::Python::P_OktraEncoderDeep
