/*
 * Bridges the compile-time signature data to CPython's variadic parsers. A vectorcall goes to the
 * stack parser first; when that fails with a TypeError, argumentsMisshapen decides whether the
 * arguments are rebuilt as a tuple and dict and parsed once more. These functions are not
 * templates over the method, so every method row shares them.
 */
#include "P_Oktra_Method.h"

namespace Oktra::Python::detail {

namespace {

template <size_t... I>
bool parseStack(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, _PyArg_Parser* parser,
                const ParserPointers& pointers, std::index_sequence<I...>) {
    return _PyArg_ParseStackAndKeywords(args, nargs, kwnames, parser, pointers[I]...) != 0;
}

template <size_t... I>
bool parseTuple(PyObject* args, PyObject* kwargs, const char* format, const char* const* keywords,
                const ParserPointers& pointers, std::index_sequence<I...>) {
    return PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), pointers[I]...) != 0;
}

// Expands to all 32 slots of the array; slots the format does not name stay null and unread.
constexpr auto everyPointer = std::make_index_sequence<std::tuple_size_v<ParserPointers>>{};

}  // namespace

bool parseStackArguments(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, _PyArg_Parser* parser,
                         const ParserPointers& pointers) {
    return parseStack(args, nargs, kwnames, parser, pointers, everyPointer);
}

bool parseTupleArguments(PyObject* args, PyObject* kwargs, const char* format, const char* const* keywords,
                         const ParserPointers& pointers) {
    return parseTuple(args, kwargs, format, keywords, pointers, everyPointer);
}

bool argumentsMisshapen(const signature::Parsed& parsed, const char* const* keywords, Py_ssize_t nargs,
                        PyObject* kwnames) {
    const size_t count = parsed.count;
    size_t positional = 0;
    for (size_t i = 0; i < count; ++i)
        if (!parsed.parameters[i].keywordOnly) ++positional;
    // For "at($self, /, key, *, encoded=True)" positional is 1, so at(a, b) stops here. Passing
    // this test also keeps nargs within count for the loops below.
    if (nargs < 0 || static_cast<size_t>(nargs) > positional) return true;
    std::array<bool, signature::maxParameters> byName{};
    const Py_ssize_t keywordCount = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
    for (Py_ssize_t k = 0; k < keywordCount; ++k) {
        PyObject* keyword = PyTuple_GET_ITEM(kwnames, k);
        size_t i = 0;
        // Raises nothing: a str that is not such a name is no match.
        while (i < count &&
               (parsed.parameters[i].positionalOnly || PyUnicode_CompareWithASCIIString(keyword, keywords[i]) != 0))
            ++i;
        // No match, a parameter already filled by position, or a repeated keyword: at(a, key=b)
        // finds i = 0, below nargs = 1.
        if (i == count || i < static_cast<size_t>(nargs) || byName[i]) return true;
        byName[i] = true;
    }
    for (size_t i = static_cast<size_t>(nargs); i < count; ++i)
        if (!parsed.parameters[i].optional() && !byName[i]) return true;
    return false;
}

bool argumentsAsTupleAndDict(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, PyObject** tuple,
                             PyObject** dict) {
    OwnedObject positional(PyTuple_New(nargs));
    if (!positional) return false;
    // PyTuple_SET_ITEM steals a reference and the caller's arguments are borrowed, hence the new
    // one.
    for (Py_ssize_t i = 0; i < nargs; ++i) PyTuple_SET_ITEM(positional.get(), i, Py_NewRef(args[i]));
    const Py_ssize_t keywordCount = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
    OwnedObject named(keywordCount > 0 ? PyDict_New() : nullptr);
    if (keywordCount > 0 && !named) return false;
    // Keyword values follow the positional ones in args, in the order of kwnames. The outputs are
    // written only after the last insertion succeeds.
    for (Py_ssize_t k = 0; k < keywordCount; ++k)
        if (PyDict_SetItem(named.get(), PyTuple_GET_ITEM(kwnames, k), args[nargs + k]) < 0) return false;
    *tuple = positional.release();
    *dict = named.release();
    return true;
}

}  // namespace Oktra::Python::detail
