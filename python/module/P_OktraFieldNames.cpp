#include "P_OktraFieldNames.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python::P_OktraFieldNames {

namespace {

struct Entry {
    // Not expired means the type at the key's address is still this one.
    std::weak_ptr<const TypeStructure> type;
    PyObject* names;  // a strong reference of the interpreter of `generation`
    uint64_t generation;
};

// A sweep of the entries of types that are gone runs when the cache reaches this many entries;
// afterwards the bound is twice what is left, so sweeps stay rare for any number of live types.
constexpr size_t firstSweep = 64;

struct Cache {
    std::unordered_map<const TypeStructure*, Entry> entries;
    // The entry found last (a node of `entries`, which stays put until erased), asked first.
    const TypeStructure* lastType = nullptr;
    Entry* lastEntry = nullptr;
    size_t sweepAt = firstSweep;
    uint64_t generation = 0;
};

// Never destroyed: at process exit the interpreter is gone and its objects must not be touched.
Cache& cache() {
    static Cache* const instance = new Cache();
    return *instance;
}

void release(Cache& state, Entry& entry) {
    if (entry.generation == state.generation) Py_DECREF(entry.names);
}

void sweep(Cache& state) {
    state.lastType = nullptr;
    state.lastEntry = nullptr;
    for (auto it = state.entries.begin(); it != state.entries.end();) {
        if (it->second.type.expired() || it->second.generation != state.generation) {
            release(state, it->second);
            it = state.entries.erase(it);
        } else {
            ++it;
        }
    }
    state.sweepAt = std::max(firstSweep, 2 * state.entries.size());
}

PyObject* makeNames(const TypeStructure& type) {
    const auto& fields = type.fields();
    OwnedObject names(PyTuple_New(static_cast<Py_ssize_t>(fields.size())));
    if (!names) return nullptr;
    for (size_t i = 0; i < fields.size(); ++i) {
        PyObject* name = newText(fields[i]->name());
        if (name == nullptr) return nullptr;
        PyUnicode_InternInPlace(&name);
        PyTuple_SET_ITEM(names.get(), static_cast<Py_ssize_t>(i), name);
    }
    return names.release();
}

}  // namespace

PyObject* of(const std::shared_ptr<const TypeStructure>& type) {
    Cache& state = cache();
    if (state.lastType == type.get() && !state.lastEntry->type.expired()) return state.lastEntry->names;
    const auto found = state.entries.find(type.get());
    if (found != state.entries.end()) {
        Entry& entry = found->second;
        if (!entry.type.expired() && entry.generation == state.generation) {
            state.lastType = type.get();
            state.lastEntry = &entry;
            return entry.names;
        }
        if (state.lastEntry == &entry) {
            state.lastType = nullptr;
            state.lastEntry = nullptr;
        }
        release(state, entry);
        state.entries.erase(found);
    }
    PyObject* names = makeNames(*type);
    if (names == nullptr) {
        PyErr_Clear();
        return nullptr;
    }
    if (state.entries.size() >= state.sweepAt) sweep(state);
    state.entries.emplace(type.get(), Entry{type, names, state.generation});
    return names;
}

void startInterpreter() {
    Cache& state = cache();
    // The objects of the earlier interpreter are not released: it is gone.
    ++state.generation;
    state.lastType = nullptr;
    state.lastEntry = nullptr;
    state.entries.clear();
    state.sweepAt = firstSweep;
}

}  // namespace Oktra::Python::P_OktraFieldNames
