#pragma once
// The one wrapper layer under every class of the module.
//
// Every class is a heap type deriving only from `object`, never subclassable, not taking part
// in the cycle collector. Its instances are the object header followed by one payload:
//   SharedClass<Self, T>  a heap cell holding the std::shared_ptr<T> to the runtime object;
//   RecordClass<Self, T>  a heap copy of a small record (Error, NameSpace, BlobLayout ...);
//   BareClass<Self>       nothing: holders of static methods and constants.
// Other layouts (iterators, several cells) define a payload with `release()` and derive from
// PythonClass directly.
//
// A class is one struct:
//
//     struct P_Oktra_Cancelation : SharedClass<P_Oktra_Cancelation, Cancelation> {
//         static const ClassSpec spec;                          // name, doc, methods, slots
//         static PyObject* construct(PyObject* args, PyObject* kwargs);   // only if instantiable
//         static void attachConstants(PyTypeObject* type);      // only if it has constants
//     };
//
// and gets from the layer: registerType (the module's registration table calls it), check,
// wrap, get/shared, and the one deallocation of its payload kind. A class without `construct`
// is marked not instantiable. Methods and slots are plain functions that may throw; `method`,
// `staticMethod` and `slot` run them inside the error boundary of P_Oktra_Errors.h.
//
// Everything here runs with the interpreter lock held.

#include <Python.h>

#include <array>
#include <concepts>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "P_Oktra_Errors.h"

namespace Oktra::Python {

// What a class tells the layer about itself: one static instance in the class's own file.
// CPython keeps the name and the method table, so both must be static.
struct ClassSpec {
    const char* name;                    // "pyoktra." + class name
    const char* doc;                     // with a constructor: its signature line, "--", a blank line
    PyMethodDef* methods = nullptr;      // ended by `methodsEnd`
    const PyType_Slot* slots = nullptr;  // further protocol slots, ended by {0, nullptr}
};

inline constexpr PyMethodDef methodsEnd{nullptr, nullptr, 0, nullptr};

// A method table of the given rows, ended by `methodsEnd`. CPython keeps a pointer to the
// table: hold it in a variable of static storage and give `data()` to the ClassSpec.
template <std::same_as<PyMethodDef>... Rows>
std::array<PyMethodDef, sizeof...(Rows) + 1> methodTable(Rows... rows) {
    return {rows..., methodsEnd};
}

// Creates the class for the module and adds it under its short name. Null with a Python error.
PyTypeObject* createClass(PyObject* module, const ClassSpec& spec, Py_ssize_t basicSize, destructor dealloc,
                          newfunc constructor);

// Sets a class attribute; takes over `value`. The classes are immutable from Python, so the
// layer writes their dictionaries itself, at registration only.
bool setClassConstant(PyTypeObject* type, const char* name, PyObject* value);

// SystemError for a wrap of a class that was never registered, or of a null runtime object.
void raiseWrapFailure(const char* className, const char* reason);

// ---- payloads ---------------------------------------------------------------------------

template <class T>
struct SharedPayload {
    std::shared_ptr<T>* cell = nullptr;
    void release() noexcept {
        delete cell;
        cell = nullptr;
    }
};

template <class T>
struct RecordPayload {
    T* record = nullptr;
    void release() noexcept {
        delete record;
        record = nullptr;
    }
};

struct NoPayload {
    void release() noexcept {}
};

template <class Payload>
struct P_OktraObject {
    PyObject_HEAD
    Payload payload;
};

// ---- the class templates ----------------------------------------------------------------

template <class Self, class Payload>
class PythonClass {
public:
    using Object = P_OktraObject<Payload>;

    // Set once by registerType, never reset.
    static PyTypeObject* type() noexcept { return type_; }

    // True exactly for objects of this class (no class of the module can be subclassed).
    static bool check(PyObject* object) noexcept { return type_ != nullptr && Py_IS_TYPE(object, type_); }

    static Payload& payload(PyObject* self) noexcept { return reinterpret_cast<Object*>(self)->payload; }

    static bool registerType(PyObject* module) {
        newfunc constructor = nullptr;
        if constexpr (requires(PyObject* a) {
                          { Self::construct(a, a) } -> std::same_as<PyObject*>;
                      })
            constructor = &newObject;
        PyTypeObject* created = createClass(module, Self::spec, sizeof(Object), &dealloc, constructor);
        if (created == nullptr) return false;
        type_ = created;
        if constexpr (requires { Self::attachConstants(created); }) Self::attachConstants(created);
        return true;
    }

protected:
    // A new object of the class with an empty payload; null with MemoryError set.
    static Object* allocate() noexcept {
        if (type_ == nullptr) {
            raiseWrapFailure(Self::spec.name, "the class is not registered");
            return nullptr;
        }
        // Not zero-filled: the header is set by PyObject_Init, the payload constructed here.
        void* memory = PyObject_Malloc(sizeof(Object));
        if (memory == nullptr) {
            PyErr_NoMemory();
            return nullptr;
        }
        auto* object = reinterpret_cast<Object*>(PyObject_Init(static_cast<PyObject*>(memory), type_));
        new (&object->payload) Payload();
        return object;
    }

private:
    // The one deallocation: release the payload (runtime destructors may call back into
    // Python; the lock is held here), free the object, drop its reference to the heap class.
    static void dealloc(PyObject* self) noexcept {
        PyTypeObject* type = Py_TYPE(self);
        payload(self).release();
        type->tp_free(self);
        Py_DECREF(type);
    }

    static PyObject* newObject(PyTypeObject*, PyObject* args, PyObject* kwargs) noexcept {
        return guard([&] { return Self::construct(args, kwargs); });
    }

    inline static PyTypeObject* type_ = nullptr;
};

template <class Self, class T>
class SharedClass : public PythonClass<Self, SharedPayload<T>> {
    using Base = PythonClass<Self, SharedPayload<T>>;

public:
    using Runtime = T;

    // A new wrapper sharing `object` (consumed); null with a Python error set.
    static PyObject* wrap(std::shared_ptr<T> object) noexcept {
        if (object == nullptr) {
            raiseWrapFailure(Self::spec.name, "null runtime object");
            return nullptr;
        }
        auto* cell = new (std::nothrow) std::shared_ptr<T>(std::move(object));
        if (cell == nullptr) return PyErr_NoMemory();
        auto* self = Base::allocate();
        if (self == nullptr) {
            delete cell;
            return nullptr;
        }
        self->payload.cell = cell;
        return reinterpret_cast<PyObject*>(self);
    }

    // `self` must be an object of this class (as `self` of its methods, or after `check`).
    static const std::shared_ptr<T>& shared(PyObject* self) noexcept { return *Base::payload(self).cell; }
    static T& get(PyObject* self) noexcept { return **Base::payload(self).cell; }
};

template <class Self, class T>
class RecordClass : public PythonClass<Self, RecordPayload<T>> {
    using Base = PythonClass<Self, RecordPayload<T>>;

public:
    using Record = T;

    // A new wrapper holding its own copy of `record`; null with a Python error set.
    static PyObject* wrap(T record) noexcept {
        return guard([&]() -> PyObject* {
            auto copy = std::make_unique<T>(std::move(record));
            auto* self = Base::allocate();
            if (self == nullptr) return nullptr;
            self->payload.record = copy.release();
            return reinterpret_cast<PyObject*>(self);
        });
    }

    static T& get(PyObject* self) noexcept { return *Base::payload(self).record; }
};

template <class Self>
class BareClass : public PythonClass<Self, NoPayload> {
    using Base = PythonClass<Self, NoPayload>;

public:
    static PyObject* wrap() noexcept { return reinterpret_cast<PyObject*>(Base::allocate()); }
};

// ---- methods and slots ------------------------------------------------------------------

namespace detail {

template <class Function>
PyCFunction asCFunction(Function function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

template <auto F>
PyObject* noArguments(PyObject* self, PyObject*) noexcept {
    return guard([&] { return F(self); });
}

template <auto F>
PyObject* withArguments(PyObject* self, PyObject* args, PyObject* kwargs) noexcept {
    return guard([&] { return F(self, args, kwargs); });
}

template <auto F>
PyObject* staticNoArguments(PyObject*, PyObject*) noexcept {
    return guard([&] { return F(); });
}

template <auto F>
PyObject* staticWithArguments(PyObject*, PyObject* args, PyObject* kwargs) noexcept {
    return guard([&] { return F(args, kwargs); });
}

template <auto F, class = decltype(F)>
struct Guarded;

template <auto F, class R, class... A>
struct Guarded<F, R (*)(A...)> {
    static R call(A... arguments) noexcept {
        return guard([&] { return F(arguments...); });
    }
};

template <class Self, auto F>
PyObject* binaryOperator(PyObject* left, PyObject* right) noexcept {
    // CPython calls the slot of either operand; the reflected case is left to the other type.
    if (!Self::check(left)) Py_RETURN_NOTIMPLEMENTED;
    return guard([&] { return F(left, right); });
}

template <int Id, auto Set, auto Delete, class Key>
int assign(PyObject* self, Key key, PyObject* value) noexcept {
    return guard([&]() -> int {
        if (value != nullptr) return Set(self, key, value);
        if constexpr (Delete != nullptr) {
            return Delete(self, key);
        } else if constexpr (Id == Py_tp_setattro) {
            PyErr_Format(PyExc_AttributeError, "'%s' object attributes cannot be deleted", Py_TYPE(self)->tp_name);
            return -1;
        } else {
            PyErr_Format(PyExc_TypeError, "'%s' object does not support item deletion", Py_TYPE(self)->tp_name);
            return -1;
        }
    });
}

}  // namespace detail

// An instance method from `PyObject* f(PyObject* self)` (no arguments) or
// `PyObject* f(PyObject* self, PyObject* args, PyObject* kwargs)`.
template <auto F>
PyMethodDef method(const char* name, const char* doc) {
    if constexpr (std::is_invocable_r_v<PyObject*, decltype(F), PyObject*>) {
        return {name, detail::asCFunction(&detail::noArguments<F>), METH_NOARGS, doc};
    } else {
        static_assert(std::is_invocable_r_v<PyObject*, decltype(F), PyObject*, PyObject*, PyObject*>,
                      "a method takes (self) or (self, args, kwargs)");
        return {name, detail::asCFunction(&detail::withArguments<F>), METH_VARARGS | METH_KEYWORDS, doc};
    }
}

// A static method from `PyObject* f()` or `PyObject* f(PyObject* args, PyObject* kwargs)`.
template <auto F>
PyMethodDef staticMethod(const char* name, const char* doc) {
    if constexpr (std::is_invocable_r_v<PyObject*, decltype(F)>) {
        return {name, detail::asCFunction(&detail::staticNoArguments<F>), METH_NOARGS | METH_STATIC, doc};
    } else {
        static_assert(std::is_invocable_r_v<PyObject*, decltype(F), PyObject*, PyObject*>,
                      "a static method takes () or (args, kwargs)");
        return {name, detail::asCFunction(&detail::staticWithArguments<F>), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
                doc};
    }
}

// The answer of a rich comparison from a three-way order in the runtime's convention (0 less,
// 1 equal, 2 greater, as Type::compare and Value::compare give it); NotImplemented for an
// operator it does not know.
PyObject* richCompareOrder(int order, int op);

// The same for two records ordered by their `<` and `==`.
template <class T>
PyObject* richCompareOrdered(const T& a, const T& b, int op) {
    return richCompareOrder(a < b ? 0 : (a == b ? 1 : 2), op);
}

// A protocol slot from a plain function of the slot's own signature; it fails with the slot's
// failure value (null, or -1 for int, length and hash slots).
template <int Id, auto F>
PyType_Slot slot() {
    return {Id, reinterpret_cast<void*>(&detail::Guarded<F>::call)};
}

// A binary number slot (nb_or, nb_subtract ...): F(self, other) runs only when the left operand
// is of the class; otherwise NotImplemented lets Python try the other operand.
template <int Id, class Self, auto F>
PyType_Slot binarySlot() {
    return {Id, reinterpret_cast<void*>(&detail::binaryOperator<Self, F>)};
}

// mp_ass_subscript or tp_setattro: Set(self, key, value) assigns, Delete(self, key) runs for
// `del` (a null value); without Delete, deletion raises TypeError.
template <int Id, auto Set, auto Delete = nullptr>
PyType_Slot assignSlot() {
    return {Id, reinterpret_cast<void*>(&detail::assign<Id, Set, Delete, PyObject*>)};
}

// sq_ass_item, the same with an index.
template <auto Set, auto Delete = nullptr>
PyType_Slot assignItemSlot() {
    return {Py_sq_ass_item, reinterpret_cast<void*>(&detail::assign<Py_sq_ass_item, Set, Delete, Py_ssize_t>)};
}

}  // namespace Oktra::Python
