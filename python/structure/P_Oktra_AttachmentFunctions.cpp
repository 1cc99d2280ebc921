// The two classes of attachment functions share their methods and text form; their call slots
// differ only in the states they accept first: a getting function reads through either face of
// a store, a mutating one needs the mutating face.

#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentMutating.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Value.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_AttachmentGettingFunction.h"
#include "P_Oktra_AttachmentMutating.h"
#include "P_Oktra_AttachmentMutatingFunction.h"
#include "P_Oktra_FunctionPrototype.h"

namespace Oktra::Python {

namespace {

// The store of a call, its first argument; null with TypeError when it is not one the function
// accepts.
std::shared_ptr<AttachmentGetting> storeOf(const AttachmentFunction& function, PyObject* first, bool mutating) {
    // A getting function falls through to the next test when the object is not the reading face.
    // That test's pointer converts to AttachmentGetting on return, so both faces leave here as one
    // type.
    if (!mutating && P_Oktra_AttachmentGetting::check(first)) return P_Oktra_AttachmentGetting::shared(first);
    if (P_Oktra_AttachmentMutating::check(first)) return P_Oktra_AttachmentMutating::shared(first);
    PyErr_Format(PyExc_TypeError,
                 mutating ? "%s: arg one must be attachmentMutating"
                          : "%s: arg one must be attachmentMutating or attachmentGetting",
                 function.representation().c_str());
    return nullptr;
}

// Self is the bound class whose object holds the function, Mutating what storeOf is told to
// accept. The two aliases below instantiate it once for each class, so a change here reaches both.
template <class Self, bool Mutating>
struct AttachmentFunctionMethods {
    static PyObject* repr(PyObject* self) {
        const AttachmentFunction& function = Self::get(self);
        std::string text = function.representation();
        // Without documentation the text is the representation alone, with no trailing newline.
        if (!function.documentation().empty()) text += "\n" + function.documentation();
        return P_OktraEncoder::encodeString(text);
    }
    static PyObject* prototype(PyObject* self) { return P_Oktra_FunctionPrototype::wrap(Self::get(self).prototype()); }
    static PyObject* documentation(PyObject* self) {
        return P_OktraEncoder::encodeString(Self::get(self).documentation());
    }
    // The store, then the function's arguments by position; keywords are not looked at.
    static PyObject* call(PyObject* self, PyObject* arguments, PyObject*) {
        AttachmentFunction& function = Self::get(self);
        const auto& prototype = *function.prototype();
        const Py_ssize_t given = PyTuple_GET_SIZE(arguments);
        // The extra one is the store: a prototype with two parameters expects three arguments. As
        // expected is at least 1, an empty tuple fails the comparison and returns before
        // PyTuple_GET_ITEM, which checks no bounds, reads item 0.
        const auto expected = static_cast<Py_ssize_t>(prototype.parameters().size()) + 1;
        if (given != expected) {
            PyErr_Format(PyExc_TypeError, "%s: takes %zd argument(s) but %zd were given",
                         function.representation().c_str(), expected, given);
            return nullptr;
        }
        const std::shared_ptr<AttachmentGetting> store = storeOf(function, PyTuple_GET_ITEM(arguments, 0), Mutating);
        // storeOf has already set the TypeError, so null goes straight back to Python.
        if (store == nullptr) return nullptr;
        P_OktraDecoder decoder("call." + prototype.name());
        // Decoding starts at index 1, past the store, so the argument at index 1 goes with the
        // first parameter.
        const auto values = decodeArguments(decoder, arguments, 1, prototype.parameters());
        // The store is passed as an AttachmentGetting even for a mutating function; the check in
        // storeOf is what ensures that such a function gets an object of the mutating face.
        return encodeValue(function.call(store, values));
    }
    static inline const auto methods =
        methodTable(method<prototype, "prototype($self)\n--\n\nReturn the prototype.">(),
                    method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
    // The class specs below keep plain pointers into this table and the methods table, so both are
    // static and last as long as the program.
    static inline const auto slots = slotTable(slot<Py_tp_repr, repr>(), slot<Py_tp_call, call>());
};

using Getting = AttachmentFunctionMethods<P_Oktra_AttachmentGettingFunction, false>;
using Mutating = AttachmentFunctionMethods<P_Oktra_AttachmentMutatingFunction, true>;

}  // namespace

const ClassSpec P_Oktra_AttachmentGettingFunction::spec = {
    "pyoktra.AttachmentGettingFunction",
    "A class used to call a native function.\n\nNote: Not directly instantiable.",
    Getting::methods.data(),
    Getting::slots.data(),
};

const ClassSpec P_Oktra_AttachmentMutatingFunction::spec = {
    "pyoktra.AttachmentMutatingFunction",
    "A class used to call a mutable function.\n\nNote: Not directly instantiable.",
    Mutating::methods.data(),
    Mutating::slots.data(),
};

bool registerAttachmentGettingFunction(PyObject* module) {
    return P_Oktra_AttachmentGettingFunction::registerType(module);
}

bool registerAttachmentMutatingFunction(PyObject* module) {
    return P_Oktra_AttachmentMutatingFunction::registerType(module);
}

}  // namespace Oktra::Python
