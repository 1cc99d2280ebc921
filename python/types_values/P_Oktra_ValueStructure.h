#pragma once
// pyoktra.ValueStructure: a structure value (code 28): one value per field, fields reachable as attributes.

#include <memory>

#include "P_OktraWrapping.h"

namespace Oktra {
class Value;
class ValueStructure;
}  // namespace Oktra

namespace Oktra::Python {

// The wrapper keeps the Python object it handed out for each field it was asked for, with the
// field's value at that time: asked again while the field holds the same value, it hands out
// the same object. A field's value is immutable (a scalar) or shared by the wrapper it got
// (a container), so the kept object always stands for what the field holds. The kept value
// also keeps its address from being reused by another value.
struct StructureFieldObjects {
    struct Entry {
        std::shared_ptr<Value> value;  // null for a field read as its inline number
        uint64_t bits = 0;             // that number
        PyObject* object = nullptr;
    };
    std::unique_ptr<Entry[]> entries;  // one per field, made at the first read
    size_t count = 0;
    PyObject* names = nullptr;  // the type's interned field names, taken at the first read

    // Drops what is kept; objects are released after the entries are cleared, as releasing
    // one may run Python code that reads the fields again.
    void clear() noexcept;
};

struct StructurePayload : SharedPayload<ValueStructure> {
    StructureFieldObjects fields;
    void release() noexcept {
        fields.clear();
        held.reset();
    }
};

struct P_Oktra_ValueStructure : SharedValueClass<P_Oktra_ValueStructure, ValueStructure, StructurePayload> {
    static constexpr TypeCode code = TypeCode::Structure;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
