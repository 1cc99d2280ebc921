#pragma once
// The layout of the views and callables of a remote service: several runtime objects, each held
// by its own shared pointer, in one heap block after the object header (the service first).

#include <cstddef>
#include <memory>
#include <new>
#include <tuple>
#include <utility>

#include "P_Oktra_Object.h"

namespace Oktra::Python {

template <class... T>
struct CellsPayload {
    std::tuple<std::shared_ptr<T>...>* cells = nullptr;
    void release() noexcept {
        delete cells;
        cells = nullptr;
    }
};

template <class Self, class... T>
class CellsClass : public PythonClass<Self, CellsPayload<T...>> {
    using Base = PythonClass<Self, CellsPayload<T...>>;

public:
    // A new wrapper sharing every object (none may be null); null with a Python error set.
    static PyObject* wrap(std::shared_ptr<T>... objects) noexcept {
        if (((objects == nullptr) || ...)) {
            raiseWrapFailure(Self::spec.name, "null runtime object");
            return nullptr;
        }
        auto* cells = new (std::nothrow) std::tuple<std::shared_ptr<T>...>(std::move(objects)...);
        if (cells == nullptr) return PyErr_NoMemory();
        auto* self = Base::allocate();
        if (self == nullptr) {
            delete cells;
            return nullptr;
        }
        self->payload.cells = cells;
        return Base::complete(self);
    }

    template <size_t I>
    static const auto& cell(PyObject* self) noexcept {
        return std::get<I>(*Base::payload(self).cells);
    }

    // The service's call lock: a callable's call goes to the service (P_OktraCallLocks.h).
    static void addCallLocks(PyObject* self, CallLockHold& into) { into.add(cell<0>(self)->callLock()); }
};

}  // namespace Oktra::Python
