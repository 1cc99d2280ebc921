#include "P_OktraFieldNames.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python::P_OktraFieldNames {

namespace {

template <class Kind>
struct Entry {
    // Not expired means the type at the key's address is still this one.
    std::weak_ptr<const Kind> type;
    PyObject* texts;  // a strong reference of the interpreter of `generation`
    uint64_t generation;
};

// A sweep of the entries of types that are gone runs when the cache reaches this many entries;
// afterwards the bound is twice what is left, so sweeps stay rare for any number of live types.
constexpr size_t firstSweep = 64;

template <class Kind>
struct Cache {
    std::unordered_map<const Kind*, Entry<Kind>> entries;
    // The entries found last (nodes of `entries`, which stay put until erased), asked first: a
    // record usually alternates between two types, itself and a nested one.
    struct Hit {
        const Kind* type = nullptr;
        Entry<Kind>* entry = nullptr;
    };
    Hit hits[2];
    size_t sweepAt = firstSweep;
    uint64_t generation = 0;

    void forgetHits() { hits[0] = hits[1] = Hit{}; }
    void forgetHit(const Entry<Kind>* entry) {
        for (Hit& hit : hits)
            if (hit.entry == entry) hit = Hit{};
    }
    void remember(const Kind* type, Entry<Kind>* entry) {
        hits[1] = hits[0];
        hits[0] = Hit{type, entry};
    }
};

// Never destroyed: at process exit the interpreter is gone and its objects must not be touched.
template <class Kind>
Cache<Kind>& cache() {
    static Cache<Kind>* const instance = new Cache<Kind>();
    return *instance;
}

template <class Kind>
void release(Cache<Kind>& state, Entry<Kind>& entry) {
    if (entry.generation == state.generation) Py_DECREF(entry.texts);
}

template <class Kind>
void sweep(Cache<Kind>& state) {
    state.forgetHits();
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

// A tuple of the interned strs of `texts` in order.
template <class Texts, class TextOf>
PyObject* makeTexts(const Texts& texts, TextOf textOf) {
    OwnedObject tuple(PyTuple_New(static_cast<Py_ssize_t>(texts.size())));
    if (!tuple) return nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        PyObject* text = newText(textOf(*texts[i]));
        if (text == nullptr) return nullptr;
        PyUnicode_InternInPlace(&text);
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), text);
    }
    return tuple.release();
}

PyObject* makeTexts(const TypeStructure& type) {
    return makeTexts(type.fields(), [](const TypeStructureField& field) -> const std::string& { return field.name(); });
}

// As an enumeration value's representation shows its case.
PyObject* makeTexts(const TypeEnumeration& type) {
    return makeTexts(type.cases(),
                     [](const TypeEnumerationCase& enumerationCase) { return "." + enumerationCase.name(); });
}

template <class Kind>
PyObject* textsOf(const std::shared_ptr<const Kind>& type) {
    auto& state = cache<Kind>();
    for (const auto& hit : state.hits)
        if (hit.type == type.get() && !hit.entry->type.expired()) return hit.entry->texts;
    const auto found = state.entries.find(type.get());
    if (found != state.entries.end()) {
        auto& entry = found->second;
        if (!entry.type.expired() && entry.generation == state.generation) {
            state.remember(type.get(), &entry);
            return entry.texts;
        }
        state.forgetHit(&entry);
        release(state, entry);
        state.entries.erase(found);
    }
    PyObject* texts = makeTexts(*type);
    if (texts == nullptr) {
        PyErr_Clear();
        return nullptr;
    }
    if (state.entries.size() >= state.sweepAt) sweep(state);
    state.entries.emplace(type.get(), Entry<Kind>{type, texts, state.generation});
    return texts;
}

template <class Kind>
void restart() {
    auto& state = cache<Kind>();
    // The objects of the earlier interpreter are not released: it is gone.
    ++state.generation;
    state.forgetHits();
    state.entries.clear();
    state.sweepAt = firstSweep;
}

}  // namespace

PyObject* of(const std::shared_ptr<const TypeStructure>& type) {
    return textsOf(type);
}

PyObject* casesOf(const std::shared_ptr<const TypeEnumeration>& type) {
    return textsOf(type);
}

void startInterpreter() {
    restart<TypeStructure>();
    restart<TypeEnumeration>();
}

}  // namespace Oktra::Python::P_OktraFieldNames
