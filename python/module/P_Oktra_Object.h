#pragma once
// The one wrapper layer under every class of the module.
//
// Every class is a heap type deriving only from `object`, never subclassable. Its instances
// are the object header followed by one payload:
//   SharedClass<Self, T>  the std::shared_ptr<T> to the runtime object, held in the object;
//   RecordClass<Self, T>  a heap copy of a small record (Error, NameSpace, BlobLayout ...);
//   BareClass<Self>       nothing: holders of static methods and constants.
// Other layouts (iterators, several cells) define a payload with `release()` and derive from
// PythonClass directly.
//
// A class is one struct (see python/module/README.md):
//
//     struct P_Oktra_Cancelation : SharedClass<P_Oktra_Cancelation, Cancelation> {
//         static const ClassSpec spec;                          // name, doc, methods, slots
//         static PyObject* construct(PyObject* args, PyObject* kwargs);   // only if instantiable
//         static bool attachConstants(PyTypeObject* type);      // only if it has constants
//     };
//
// and gets from the layer: registerType (its registration function calls it), check, wrap,
// get/shared, and the one deallocation of its payload kind. A class whose runtime object reaches
// a connection (its runtime class has `callLock()`, or the class defines
// `static void addCallLocks(PyObject*, CallLockHold&)`) has its calls take the connection's
// call lock (P_OktraCallLocks.h). A class without `construct` is
// marked not instantiable. A family base may add `static bool enlist()`, run after the class
// exists, to enter the class in the module's dispatch tables (P_OktraWrapping.h). Methods and
// slots are plain functions that may throw; `method`, `staticMethod` (P_Oktra_Method.h) and
// `slot` run them inside the error boundary of P_Oktra_Errors.h.
//
// Wrappers do not take part in the cycle collector, except those of a class that opts in:
// a runtime object that can hold Python objects (a bridge over a Python object) makes a cycle
// through its wrapper. Such a class defines
//
//     static int traversePython(PyObject* self, visitproc visit, void* arg);
//     static void clearPython(PyObject* self);
//
// over the Python references its payload holds; the layer adds the collector's flag, slots,
// tracking and the visit of the heap class.
//
// Everything here runs with the interpreter lock held.

#include <Python.h>

#include <array>
#include <concepts>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "P_Oktra_Errors.h"
#include "P_Oktra_Method.h"

namespace Oktra::Python {

// What a class tells the layer about itself: one static instance in the class's own file.
// CPython keeps the name and the method table, so both must be static.
struct ClassSpec {
    const char* name;                      // "pyoktra." + class name
    const char* doc;                       // with a constructor: its signature line, "--", a blank line
    const PyMethodDef* methods = nullptr;  // ended by `methodsEnd`
    const PyType_Slot* slots = nullptr;    // further protocol slots, ended by {0, nullptr}
};

inline constexpr PyMethodDef methodsEnd{nullptr, nullptr, 0, nullptr};

// Creates the class for the module and adds it under its short name. Null with a Python error.
struct ClassHooks {
    destructor dealloc;
    newfunc constructor = nullptr;    // null: not instantiable
    traverseproc traverse = nullptr;  // with clear: the class takes part in the cycle collector
    inquiry clear = nullptr;
};
PyTypeObject* createClass(PyObject* module, const ClassSpec& spec, Py_ssize_t basicSize, const ClassHooks& hooks);

// Sets a class attribute; takes over `value`. The classes are immutable from Python, so the
// layer writes their dictionaries itself, at registration only.
bool setClassConstant(PyTypeObject* type, const char* name, PyObject* value);

// SystemError for a wrap of a class that was never registered, or of a null runtime object.
void raiseWrapFailure(const char* className, const char* reason);

// ---- payloads ---------------------------------------------------------------------------

template <class T>
struct SharedPayload {
    std::shared_ptr<T> held;
    // Empty before the runtime object goes: its destructor may reach Python again.
    void release() noexcept { held.reset(); }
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
    PyObject_HEAD Payload payload;
};

// ---- the class templates ----------------------------------------------------------------

// A class that opts in to the cycle collector (see above).
template <class Self>
concept CollectedClass = requires(PyObject* self, visitproc visit, void* arg) {
    { Self::traversePython(self, visit, arg) } -> std::same_as<int>;
    Self::clearPython(self);
};

template <class Self, class Payload>
class PythonClass {
public:
    using Object = P_OktraObject<Payload>;

    // Set once by registerType, never reset.
    static PyTypeObject* type() noexcept { return type_; }

    // True exactly for objects of this class (no class of the module can be subclassed).
    static bool check(PyObject* object) noexcept { return type_ != nullptr && Py_IS_TYPE(object, type_); }

    static Payload& payload(PyObject* self) noexcept { return reinterpret_cast<Object*>(self)->payload; }

    // Creates the class, attaches its constants and enters it in the dispatch tables; false
    // with the Python error set when any step fails.
    static bool registerType(PyObject* module) {
        newfunc constructor = nullptr;
        if constexpr (requires(PyObject* a) {
                          { Self::construct(a, a) } -> std::same_as<PyObject*>;
                      })
            constructor = &newObject;
        ClassHooks hooks{&dealloc, constructor};
        if constexpr (CollectedClass<Self>) {
            hooks.traverse = &traverse;
            hooks.clear = &clear;
        }
        PyTypeObject* created = createClass(module, Self::spec, sizeof(Object), hooks);
        if (created == nullptr) return false;
        type_ = created;
        if constexpr (requires {
                          { Self::attachConstants(created) } -> std::same_as<bool>;
                      }) {
            if (!Self::attachConstants(created)) return failed("a class constant could not be attached");
        } else {
            static_assert(!requires { Self::attachConstants(created); }, "attachConstants returns bool");
        }
        if constexpr (requires { Self::enlist(); })
            if (!Self::enlist()) return failed("the class could not be entered in the dispatch tables");
        if (!enterFinder(created)) return failed("the class could not be entered in the table of call lock finders");
        return true;
    }

protected:
    // A new object of the class with an empty payload; null with MemoryError set.
    static Object* allocate() noexcept {
        if (type_ == nullptr) {
            raiseWrapFailure(Self::spec.name, "the class is not registered");
            return nullptr;
        }
        Object* object = nullptr;
        if constexpr (CollectedClass<Self>) {
            object = PyObject_GC_New(Object, type_);
            if (object == nullptr) return nullptr;
        } else {
            // Not zero-filled: the header is set by PyObject_Init, the payload constructed here.
            void* memory = PyObject_Malloc(sizeof(Object));
            if (memory == nullptr) {
                PyErr_NoMemory();
                return nullptr;
            }
            object = reinterpret_cast<Object*>(PyObject_Init(static_cast<PyObject*>(memory), type_));
        }
        new (&object->payload) Payload();
        return object;
    }

    // Hands a filled object out: a collected one is tracked from here on.
    static PyObject* complete(Object* object) noexcept {
        if constexpr (CollectedClass<Self>) PyObject_GC_Track(object);
        return reinterpret_cast<PyObject*>(object);
    }

private:
    // A class's own finder, else one over its runtime object's `callLock()`, else none. Asked
    // here, where the class's file has its runtime class whole, and written out each time: a
    // named concept's answer for a class still incomplete elsewhere would be kept.
    static bool enterFinder(PyTypeObject* created) {
        if constexpr (requires(PyObject* object, CallLockHold& into) { Self::addCallLocks(object, into); }) {
            return enterCallLockFinder(created, &Self::addCallLocks);
        } else if constexpr (requires { typename Self::Runtime; }) {
            static_assert(
                requires { sizeof(typename Self::Runtime); }, "a class registers where its runtime class is complete");
            if constexpr (requires(typename Self::Runtime& runtime) { runtime.callLock(); })
                return enterCallLockFinder(created, &runtimeCallLocks);
        }
        return true;
    }
    static void runtimeCallLocks(PyObject* self, CallLockHold& into) { into.add(Self::get(self).callLock()); }

    static bool failed(const char* reason) {
        if (!PyErr_Occurred()) raiseWrapFailure(Self::spec.name, reason);
        return false;
    }

    // The one deallocation: release the payload (runtime destructors may call back into
    // Python; the lock is held here), free the object, drop its reference to the heap class.
    static void dealloc(PyObject* self) noexcept {
        // Dropping a runtime object may be a thread's first contact with the module.
        enterThread();
        PyTypeObject* type = Py_TYPE(self);
        if constexpr (CollectedClass<Self>) PyObject_GC_UnTrack(self);
        payload(self).release();
        type->tp_free(self);
        Py_DECREF(type);
    }

    static int traverse(PyObject* self, visitproc visit, void* arg) noexcept {
        Py_VISIT(Py_TYPE(self));  // an instance of a heap class holds the class
        return Self::traversePython(self, visit, arg);
    }
    static int clear(PyObject* self) noexcept {
        enterThread();
        Self::clearPython(self);
        return 0;
    }

    static PyObject* newObject(PyTypeObject*, PyObject* args, PyObject* kwargs) noexcept {
        return guard([&] { return Self::construct(args, kwargs); });
    }

    inline static PyTypeObject* type_ = nullptr;
};

namespace detail {

// What the parser gives SharedClass::constructMade for one of its `Arguments`.
template <class A>
struct MadeArgumentOf {
    using Parsed = A;
};
template <class A>
    requires requires { A::spec; }
struct MadeArgumentOf<A> {
    using Parsed = Instance<A>;
};
template <class A>
using MadeArgument = typename MadeArgumentOf<A>::Parsed;

template <class A>
inline constexpr bool isInstance = false;
template <class Class>
inline constexpr bool isInstance<Instance<Class>> = true;

template <class Class>
decltype(auto) heldByInstance(Instance<Class> argument) {
    if constexpr (requires(PyObject* object) { Class::shared(object); })
        return argument.shared();
    else
        return argument.get();
}

template <class A>
decltype(auto) heldBy(A& argument) {
    if constexpr (isInstance<A>)
        return heldByInstance(argument);
    else
        return (argument);
}

template <class A>
decltype(auto) referredBy(A& argument) {
    if constexpr (isInstance<A>)
        return argument.get();
    else
        return (argument);
}

}  // namespace detail

// `Payload` is SharedPayload<T> or a payload deriving from it that keeps more per wrapper.
template <class Self, class T, class Payload = SharedPayload<T>>
class SharedClass : public PythonClass<Self, Payload> {
    using Base = PythonClass<Self, Payload>;

public:
    using Runtime = T;

    // A new wrapper sharing `object` (consumed); null with a Python error set.
    static PyObject* wrap(std::shared_ptr<T> object) noexcept {
        if (object == nullptr) {
            raiseWrapFailure(Self::spec.name, "null runtime object");
            return nullptr;
        }
        auto* self = Base::allocate();
        if (self == nullptr) return nullptr;
        self->payload.held = std::move(object);
        return Base::complete(self);
    }

    // `self` must be an object of this class (as `self` of its methods, or after `check`).
    static const std::shared_ptr<T>& shared(PyObject* self) noexcept { return Base::payload(self).held; }
    static T& get(PyObject* self) noexcept { return *Base::payload(self).held; }

    // The runtime object when this wrapper is its only owner, else null. Only then do the
    // Python references the object holds belong to the wrapper for the cycle collector: a
    // runtime object shared elsewhere keeps them alive whatever Python does.
    static T* soleOwned(PyObject* self) noexcept {
        const std::shared_ptr<T>& held = Base::payload(self).held;
        return held.use_count() == 1 ? held.get() : nullptr;
    }

    // The constructor of a class whose runtime object `T::make` makes from its arguments alone,
    // parsed against the class documentation `Doc`: `Arguments` names each, a class of the
    // module for an object of it (P_Oktra_BlobLayout), else the parser's C++ type (unsigned
    // long long). An object goes to `make` as its wrapper holds it, a shared class's runtime
    // object shared (the new object keeps it alive) and a record class's record; when `make`
    // takes no shared objects, every object goes by reference.
    template <MethodText Doc, class... Arguments>
    static PyObject* constructMade(PyObject* args, PyObject* kwargs) {
        return parseConstructorArguments<Doc, detail::MadeArgument<Arguments>...>(
            args, kwargs, [](detail::MadeArgument<Arguments>... arguments) {
                if constexpr (requires { T::make(detail::heldBy(arguments)...); })
                    return Self::wrap(T::make(detail::heldBy(arguments)...));
                else
                    return Self::wrap(T::make(detail::referredBy(arguments)...));
            });
    }
};

// The wrap of a record kind, set when its class registers: the encoders hand records out
// through it without knowing the class.
template <class T>
struct RecordWrapper {
    inline static PyObject* (*wrap)(T record) = nullptr;
};

// A new wrapper of `record`; SystemError when no class of the module wraps records of T.
template <class T>
PyObject* wrapRecord(T record) {
    if (RecordWrapper<T>::wrap == nullptr) {
        raiseWrapFailure(typeid(T).name(), "no registered class wraps this record");
        return nullptr;
    }
    return RecordWrapper<T>::wrap(std::move(record));
}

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
            return Base::complete(self);
        });
    }

    static T& get(PyObject* self) noexcept { return *Base::payload(self).record; }

    static bool enlist() {
        RecordWrapper<T>::wrap = &RecordClass::wrap;
        return true;
    }
};

template <class Self>
class BareClass : public PythonClass<Self, NoPayload> {
    using Base = PythonClass<Self, NoPayload>;

public:
    static PyObject* wrap() noexcept {
        auto* self = Base::allocate();
        return self != nullptr ? Base::complete(self) : nullptr;
    }
};

// ---- methods and slots ------------------------------------------------------------------

namespace detail {

template <auto F, class = decltype(F)>
struct Guarded;

template <auto F, class R, class... A>
struct Guarded<F, R (*)(A...)> {
    static R call(A... arguments) noexcept {
        return guard([&] { return F(arguments...); });
    }
};

// A call of an object (tp_call): the function runs holding the call locks of the object and of
// the module objects among the positional arguments (P_OktraCallLocks.h).
template <auto F>
PyObject* callObject(PyObject* self, PyObject* args, PyObject* kwargs) noexcept {
    return guard([&] {
        CallLockHold hold;
        hold.add(self);
        if (args != nullptr && PyTuple_Check(args))
            for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(args); ++i) hold.add(PyTuple_GET_ITEM(args, i));
        hold.take();
        return F(self, args, kwargs);
    });
}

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

template <class Row, class Part>
constexpr size_t countOf() {
    if constexpr (std::is_same_v<Part, Row>)
        return 1;
    else
        return std::tuple_size_v<Part>;
}

template <class Row, size_t N, class... Parts>
std::array<Row, N> splice(Row end, const Parts&... parts) {
    std::array<Row, N> table{};
    size_t at = 0;
    auto add = [&](const auto& part) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(part)>, Row>) {
            table[at++] = part;
        } else {
            for (const Row& row : part) table[at++] = row;
        }
    };
    (add(parts), ...);
    table[at] = end;
    return table;
}

}  // namespace detail

// A method table from rows and blocks of rows (std::array<PyMethodDef, N>, as the shared
// families give them), ended by `methodsEnd`. CPython keeps a pointer to the table: hold it
// in a variable of static storage and give `data()` to the ClassSpec.
template <class... Parts>
auto methodTable(const Parts&... parts) {
    constexpr size_t count = (detail::countOf<PyMethodDef, Parts>() + ... + 0);
    return detail::splice<PyMethodDef, count + 1>(methodsEnd, parts...);
}

// The same for protocol slots, ended by {0, nullptr}.
template <class... Parts>
auto slotTable(const Parts&... parts) {
    constexpr size_t count = (detail::countOf<PyType_Slot, Parts>() + ... + 0);
    return detail::splice<PyType_Slot, count + 1>(PyType_Slot{0, nullptr}, parts...);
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
    if constexpr (Id == Py_tp_call)
        return {Id, reinterpret_cast<void*>(&detail::callObject<F>)};
    else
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
