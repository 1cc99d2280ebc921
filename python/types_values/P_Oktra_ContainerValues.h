#pragma once
// What the container value classes share (vector, set, map, xarray): the constructor over a
// type wrapper and an optional initial value, typed decoding of operands, and the iterator
// payload with its class template.
//
// An iterator holds the runtime container (not its wrapper) and a cursor in one heap cell,
// plus the container's size when it was made and the `encoded` flag. Its self-iteration and
// deallocation are the same for every iterator class.

#include <Python.h>

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

namespace ContainerValues {

// The same type object, or the same type code and runtime id.
bool sameType(const std::shared_ptr<const Type>& a, const std::shared_ptr<const Type>& b);

// TypeError "expect type %s for initial_value, got %s"; throws PythonErrorSet.
[[noreturn]] void raiseInitialValueType(const Type& expected, const Type& given);

// `object` decoded under the path "P_Oktra_<Class>.tp_new"; with packVector a vector's sized
// elements are kept packed.
std::shared_ptr<Value> decodeInitialValue(const ClassSpec& spec, PyObject* object,
                                          const std::shared_ptr<const Type>& type, bool packVector = false);

// StopIteration with an empty message (a bare return of null would end the loop as well, but
// an explicit next() must see the exception).
PyObject* stopIteration();
// RuntimeError with the iterator's text for a container whose size changed.
PyObject* sizeChanged(const char* text);

PyObject* none();

}  // namespace ContainerValues

// A method that returns one element of the container (`Member` of the runtime class), plain
// or as a wrapper as its `encoded` asks.
template <class Self, auto Member>
PyObject* encodedElement(PyObject* self, bool encoded) {
    return encodeOrWrap((Self::get(self).*Member)(), encoded);
}

// A method argument decoded against `type` and checked to be of the runtime kind `T`.
template <class T, class TypePointer>
std::shared_ptr<T> checkValueAs(PyObject* object, const TypePointer& type) {
    return T::cast(checkValue(object, type));
}

template <class Self, class TypePointer, class Make, class CopyOf>
PyObject* constructContainerFrom(const TypePointer& type, PyObject* initial, Make make, CopyOf copyOf) {
    if (initial == nullptr || initial == Py_None) return Self::wrap(make(type));
    if (Self::check(initial)) {
        const auto& given = Self::get(initial);
        if (!ContainerValues::sameType(type, given.type()))
            ContainerValues::raiseInitialValueType(*type, *given.type());
        return Self::wrap(copyOf(Self::shared(initial), type));
    }
    return Self::wrap(Self::Runtime::cast(ContainerValues::decodeInitialValue(Self::spec, initial, type)));
}

// The constructor of a container value class, Class(type_x, initial_value=None) as its
// signature line `ClassDoc` says: `make(type)` for a missing or None initial value,
// `copyOf(value)` for a wrapper of the same class and type, the decoder otherwise.
// `Self::TypeClass` is the type wrapper class the first argument must be of.
template <class Self, MethodText ClassDoc, class Make, class CopyOf>
PyObject* constructContainer(PyObject* args, PyObject* kwargs, Make make, CopyOf copyOf) {
    using TypeClass = typename Self::TypeClass;
    return parseConstructorArguments<ClassDoc, Instance<TypeClass>, PyObject*>(
        args, kwargs, [&](Instance<TypeClass> typeObject, PyObject* initial) {
            return constructContainerFrom<Self>(typeObject.shared(), initial, make, copyOf);
        });
}

// ---- slots that mostly read numbers ------------------------------------------------------

namespace detail {
template <auto Fast, auto Slow, class Signature = decltype(Slow)>
struct FastFirst;

template <auto Fast, auto Slow, class... A>
struct FastFirst<Fast, Slow, PyObject* (*)(A...)> {
    static_assert(noexcept(Fast(std::declval<A>()..., std::declval<PyObject*&>())),
                  "the first try runs outside the error boundary");

    // On a line of its own: the step is a loop's whole body in sum() and list() of a vector,
    // and where it fell among 16-byte boundaries moved those loops by a tenth from one build
    // to the next.
    [[gnu::aligned(64)]] static PyObject* call(A... arguments) noexcept {
        PyObject* result = nullptr;
        if (Fast(arguments..., result)) return result;
        return slow(arguments...);
    }
    // Apart, so that the first try is made without the frame the boundary needs.
    [[gnu::noinline]] static PyObject* slow(A... arguments) noexcept {
        return guard([&] { return Slow(arguments...); });
    }
};
}  // namespace detail

// A protocol slot whose usual call only reads a number kept in plain memory and makes its
// Python number (an element of a vector of numbers): the error boundary's lookup of the
// thread's mark would cost as much as that work. `Fast(arguments..., result)` runs first,
// outside the boundary, so it must throw nothing and need none of the thread's states (it
// runs no runtime code that allocates); it answers true with its result (null with the Python
// error set), or false, having changed nothing, to leave the call to `Slow`, which runs inside
// the boundary as every other entry point does.
template <int Id, auto Fast, auto Slow>
PyType_Slot fastSlot() {
    return {Id, reinterpret_cast<void*>(&detail::FastFirst<Fast, Slow>::call)};
}

// ---- iterators --------------------------------------------------------------------------

template <class Container, class Cursor>
struct IteratorPayload {
    struct State {
        std::shared_ptr<Container> container;
        Cursor cursor;
    };
    State* state = nullptr;
    uint64_t size = 0;  // the container's size when the iterator was made
    bool encoded = true;

    void release() noexcept {
        delete state;
        state = nullptr;
    }
};

template <class Self, class Container, class Cursor>
class IteratorClass : public PythonClass<Self, IteratorPayload<Container, Cursor>> {
    using Base = PythonClass<Self, IteratorPayload<Container, Cursor>>;

public:
    // A new iterator over `container` from `cursor`; null with a Python error set.
    static PyObject* wrap(std::shared_ptr<Container> container, Cursor cursor, bool encoded) noexcept {
        const uint64_t size = container->size();
        auto* state = new (std::nothrow)
            typename IteratorPayload<Container, Cursor>::State{std::move(container), std::move(cursor)};
        if (state == nullptr) return PyErr_NoMemory();
        auto* self = Base::allocate();
        if (self == nullptr) {
            delete state;
            return nullptr;
        }
        self->payload.state = state;
        self->payload.size = size;
        self->payload.encoded = encoded;
        return Base::complete(self);
    }

    static Container& container(PyObject* self) noexcept { return *Base::payload(self).state->container; }
    static Cursor& cursor(PyObject* self) noexcept { return Base::payload(self).state->cursor; }
    static bool encoded(PyObject* self) noexcept { return Base::payload(self).encoded; }
    static bool sizeChanged(PyObject* self) noexcept { return container(self).size() != Base::payload(self).size; }

    // iter() of an iterator is the iterator itself.
    static PyType_Slot selfIterSlot() { return {Py_tp_iter, reinterpret_cast<void*>(&PyObject_SelfIter)}; }
    // The iterator's slots: itself as its iterator, `Next` as its step.
    template <PyObject* (*Next)(PyObject*)>
    static std::array<PyType_Slot, 2> slots() {
        return {selfIterSlot(), slot<Py_tp_iternext, Next>()};
    }
    // The same with a first try at each step by `Fast` (see fastSlot).
    template <bool (*Fast)(PyObject*, PyObject*&) noexcept, PyObject* (*Next)(PyObject*)>
    static std::array<PyType_Slot, 2> fastSlots() {
        return {selfIterSlot(), fastSlot<Py_tp_iternext, Fast, Next>()};
    }
};

// The cursor of the ordered containers (set, map): the position of the next entry in the live
// tree, and the container's modification count when it was taken. A change of the tree may
// have erased that position, so a step compares the counts before it looks at the position.
template <class Tree>
struct OrderedCursor {
    typename Tree::const_iterator next;
    uint64_t modifications = 0;
    uint64_t taken = 0;  // entries given so far
    bool exhausted = false;

    void advance() {
        ++next;
        ++taken;
    }
};

template <class Container, class Tree>
OrderedCursor<Tree> orderedCursor(const Container& container, const Tree& tree) {
    return OrderedCursor<Tree>{tree.begin(), container.modifications()};
}

// The entry of a step after the size check: end() once the cursor is exhausted (it stays so),
// `changed` set and end() returned when the container changed since the cursor was taken.
// The caller advances cursor.next once it has made its result.
template <class Container, class Tree>
typename Tree::const_iterator nextOf(const Container& container, const Tree& tree, OrderedCursor<Tree>& cursor,
                                     bool& changed) {
    changed = false;
    if (cursor.exhausted) return tree.end();
    if (container.modifications() != cursor.modifications) {
        changed = true;
        return tree.end();
    }
    if (cursor.next == tree.end()) cursor.exhausted = true;
    return cursor.next;
}

// The entry of an ordered iterator's step outside the error boundary (fastSlot), not yet
// advanced past: null where the step is left to the iterator's own, which answers each case
// (the size or the container changed, the end, an iterator giving wrappers).
template <class Iter, class Tree>
const typename Tree::value_type* plainEntry(PyObject* self, const Tree& tree) noexcept {
    if (!Iter::encoded(self) || Iter::sizeChanged(self)) return nullptr;
    const auto& cursor = Iter::cursor(self);
    if (cursor.exhausted || Iter::container(self).modifications() != cursor.modifications || cursor.next == tree.end())
        return nullptr;
    return &*cursor.next;
}

// __length_hint__ of an ordered iterator: the entries still to come, 0 once it is exhausted
// or its container changed (its next step raises or stops). list() sizes its result by it.
template <class Iter>
PyObject* orderedLengthHint(PyObject* self) {
    const auto& cursor = Iter::cursor(self);
    const auto& container = Iter::container(self);
    if (cursor.exhausted || Iter::sizeChanged(self) || container.modifications() != cursor.modifications ||
        cursor.taken > container.size())
        return PyLong_FromLong(0);
    return PyLong_FromUnsignedLongLong(container.size() - cursor.taken);
}

}  // namespace Oktra::Python
