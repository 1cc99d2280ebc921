#pragma once
// Method rows from one text. A method's documentation string starts with its signature line,
//
//     method<at, "at($self, /, key, *, encoded=True)\n--\n\nReturn the value for a key.">()
//
// and that line alone gives the method's name, its text signature (what inspect.signature
// shows), its keyword list, which arguments are positional-only ("/"), optional ("=") and
// keyword-only ("*"), and the defaults of the omitted ones. The C++ function receives the
// converted arguments; the parser's unit of each follows from its C++ type:
//
//     PyObject*            "O"   the object, null when omitted
//     bool                 "p"   Python truth; default True or False
//     long long            "L"   and unsigned long long "K", int "i", unsigned char "b",
//                                unsigned short "H", float "f", double "d"; integer defaults
//     std::string          "s"   the UTF-8 bytes of a str; an embedded NUL is a ValueError
//     std::string_view     "s"   the same bytes where the str keeps them, for the call only
//     OptionalText         "s"   the same, nothing when omitted (default None, or a quoted
//                                text that the function applies itself)
//     std::filesystem::path "s"  the UTF-8 bytes of a str as a path
//     Instance<Class>      "O!"  an object of a class of the module, checked by the parser
//     BufferArgument&      "y*"  a bytes-like buffer, released on every path
//
// A method with arguments takes them as a vectorcall (METH_FASTCALL | METH_KEYWORDS): no tuple
// nor dict is made for a call, and the refusals read as they did from a tuple and a dict.
//
// A call holds the call locks of its object and of the objects among its arguments while the
// function runs (P_OktraCallLocks.h).
//
// Everything is checked at compile time: the line parses, the function takes as many
// arguments as the line names, every default fits its unit. A method whose documentation is
// fixed and differs from what it accepts gives the accepted line as a third text:
//
//     method<keys, "keys($self, /, *, encoded=True)\n--\n\n...", "keys($self, /, encoded=True)">()

#include <Python.h>

#include <array>
#include <concepts>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

// A string literal as a template argument.
template <size_t N>
struct MethodText {
    char text[N]{};
    consteval MethodText(const char (&literal)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = literal[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// An argument that must be an object of the module's class `Class` ("O!"); empty when an
// optional one is omitted.
template <class Class>
struct Instance {
    PyObject* object = nullptr;

    explicit operator bool() const noexcept { return object != nullptr; }
    decltype(auto) get() const { return Class::get(object); }
    decltype(auto) shared() const { return Class::shared(object); }
};

// An optional str argument: nothing when omitted.
using OptionalText = std::optional<std::string>;

namespace signature {

inline constexpr size_t maxParameters = 16;

struct Parameter {
    std::string_view name;
    std::string_view defaultText;  // empty for a required parameter
    bool positionalOnly = false;
    bool keywordOnly = false;
    constexpr bool optional() const { return !defaultText.empty(); }
};

struct Parsed {
    std::string_view name;
    std::string_view receiver;  // "$self", "$module" or empty
    size_t count = 0;
    std::array<Parameter, maxParameters> parameters{};
};

constexpr std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// By index, never through char_traits: GCC's sanitizer checks do not fold on the pointers
// those compare.
constexpr size_t indexOf(std::string_view text, std::string_view part, size_t from = 0) {
    for (size_t i = from; i + part.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < part.size() && text[i + j] == part[j]) ++j;
        if (j == part.size()) return i;
    }
    return std::string_view::npos;
}

constexpr bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && indexOf(a, b) == 0;
}

constexpr bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A compile error names the broken rule through the thrown text.
consteval Parsed parse(std::string_view doc) {
    const size_t open = indexOf(doc, "(");
    const size_t close = indexOf(doc, ")\n--\n\n");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        throw "a documentation string starts with its signature line: name(...)\\n--\\n\\n";
    Parsed parsed;
    parsed.name = doc.substr(0, open);
    for (char c : parsed.name)
        if (!isNameChar(c)) throw "the method name is not a Python identifier";
    const std::string_view list = doc.substr(open + 1, close - open - 1);

    bool keywordOnly = false;
    bool first = true;
    bool sawOptional = false;
    size_t start = 0;
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c != ',' || depth != 0) continue;
        const std::string_view token = trim(list.substr(start, i - start));
        start = i + 1;
        const bool isFirst = std::exchange(first, false);
        if (token.empty()) {
            if (list.empty()) break;
            throw "an empty parameter in the signature line";
        }
        if (isFirst && token.front() == '$') {
            parsed.receiver = token;
            continue;
        }
        if (same(token, "/")) {
            for (size_t p = 0; p < parsed.count; ++p) parsed.parameters[p].positionalOnly = true;
            continue;
        }
        if (same(token, "*")) {
            keywordOnly = true;
            continue;
        }
        if (token.front() == '*') throw "*args and **kwargs are not supported";
        if (parsed.count == maxParameters) throw "too many parameters";
        Parameter& parameter = parsed.parameters[parsed.count++];
        const size_t equals = indexOf(token, "=");
        parameter.name = trim(token.substr(0, equals));
        if (equals != std::string_view::npos) parameter.defaultText = trim(token.substr(equals + 1));
        for (char n : parameter.name)
            if (!isNameChar(n)) throw "a parameter name is not a Python identifier";
        if (equals != std::string_view::npos && parameter.defaultText.empty()) throw "an empty default";
        parameter.keywordOnly = keywordOnly;
        if (keywordOnly && !parameter.optional()) throw "a keyword-only parameter must have a default";
        if (!keywordOnly && sawOptional && !parameter.optional()) throw "a required parameter after an optional one";
        sawOptional = sawOptional || parameter.optional();
    }
    if (quote != 0 || depth != 0) throw "unbalanced brackets or quotes in the signature line";
    return parsed;
}

consteval long long parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw "an integer default is expected";
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw "an integer default is expected";
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The parse of a text given as a template argument, once per text.
template <MethodText Text>
struct ParsedText {
    static constexpr Parsed value = parse(Text.view());
};

}  // namespace signature

// ---- the conversion of one argument, by the C++ type the function takes -----------------

template <class T>
struct ArgumentKind;

// The kinds held as one object until the call (objects, instances, texts, paths): an omitted
// argument leaves it null.
struct ObjectArgument {
    using Storage = PyObject*;
    static void assign(Storage& storage, int) { storage = nullptr; }
    static auto pointers(Storage& storage) { return std::tuple{&storage}; }
};

template <>
struct ArgumentKind<PyObject*> : ObjectArgument {
    static constexpr std::string_view unit = "O";
    static constexpr bool carriesObject = true;  // whose call locks the call takes
    static consteval int initial(std::string_view defaultText) {
        if (!defaultText.empty() && !signature::same(defaultText, "None"))
            throw "an object or instance argument defaults to None";
        return 0;
    }
    static PyObject* get(Storage& storage) { return storage; }
    static bool take(Storage& storage, PyObject* argument) {
        storage = argument;
        return true;
    }
};

template <>
struct ArgumentKind<bool> {
    static constexpr std::string_view unit = "p";
    using Storage = int;
    static consteval int initial(std::string_view defaultText) {
        if (defaultText.empty() || signature::same(defaultText, "False")) return 0;
        if (signature::same(defaultText, "True")) return 1;
        throw "a truth argument defaults to True or False";
    }
    static void assign(Storage& storage, int value) { storage = value; }
    static auto pointers(Storage& storage) { return std::tuple{&storage}; }
    static bool get(Storage& storage) { return storage != 0; }
};

template <class Number, char Unit>
struct NumberArgument {
    static constexpr char unitText[2] = {Unit, 0};
    static constexpr std::string_view unit{unitText, 1};
    using Storage = Number;
    static consteval Number initial(std::string_view defaultText) {
        return defaultText.empty() ? Number{} : static_cast<Number>(signature::parseInteger(defaultText));
    }
    static void assign(Storage& storage, Number value) { storage = value; }
    static auto pointers(Storage& storage) { return std::tuple{&storage}; }
    static Number get(Storage& storage) { return storage; }
};

template <>
struct ArgumentKind<long long> : NumberArgument<long long, 'L'> {};
template <>
struct ArgumentKind<unsigned long long> : NumberArgument<unsigned long long, 'K'> {};
template <>
struct ArgumentKind<int> : NumberArgument<int, 'i'> {};
template <>
struct ArgumentKind<unsigned char> : NumberArgument<unsigned char, 'b'> {};
template <>
struct ArgumentKind<unsigned short> : NumberArgument<unsigned short, 'H'> {};
template <>
struct ArgumentKind<float> : NumberArgument<float, 'f'> {};
template <>
struct ArgumentKind<double> : NumberArgument<double, 'd'> {};

template <>
struct ArgumentKind<std::string> : ObjectArgument {
    static constexpr std::string_view unit = "U";
    static consteval int initial(std::string_view defaultText) {
        if (!defaultText.empty()) throw "a text argument with a default is an OptionalText";
        return 0;
    }
    // As "s" does it: taken as a str ("U") and refused when the text holds a NUL, which no
    // text argument can carry.
    static std::string get(Storage& storage) {
        std::string text;
        if (!readText(storage, text)) throwPythonError();
        if (text.find('\0') != std::string::npos) {
            PyErr_SetString(PyExc_ValueError, "embedded null character");
            throwPythonError();
        }
        return text;
    }
};

// The bytes as the str keeps them (its UTF-8 form, made once and kept by the str): a function
// that only reads a long text makes no copy of it. The str is the caller's argument, alive for
// the whole call.
template <>
struct ArgumentKind<std::string_view> {
    static constexpr std::string_view unit = "U";
    using Storage = PyObject*;
    static consteval int initial(std::string_view defaultText) {
        if (!defaultText.empty()) throw "a text argument with a default is an OptionalText";
        return 0;
    }
    static void assign(Storage& storage, int) { storage = nullptr; }
    static auto pointers(Storage& storage) { return std::tuple{&storage}; }
    static std::string_view get(Storage& storage) {
        Py_ssize_t size = 0;
        const char* bytes = PyUnicode_AsUTF8AndSize(storage, &size);
        if (bytes == nullptr) throwPythonError();
        const std::string_view text(bytes, static_cast<size_t>(size));
        if (text.find('\0') != std::string_view::npos) {
            PyErr_SetString(PyExc_ValueError, "embedded null character");
            throwPythonError();
        }
        return text;
    }
};

template <>
struct ArgumentKind<OptionalText> : ObjectArgument {
    static constexpr std::string_view unit = "U";
    // A quoted default is documentation: the function applies it when the text is omitted.
    static consteval int initial(std::string_view defaultText) {
        const bool quoted = defaultText.size() >= 2 && (defaultText.front() == '\'' || defaultText.front() == '"') &&
                            defaultText.back() == defaultText.front();
        if (!signature::same(defaultText, "None") && !quoted)
            throw "an OptionalText defaults to None or to a quoted text";
        return 0;
    }
    static OptionalText get(Storage& storage) {
        if (storage == nullptr) return std::nullopt;
        return ArgumentKind<std::string>::get(storage);
    }
};

// A file-system path from the UTF-8 bytes of a str, refused with ValueError when it holds a
// NUL as every text argument is.
template <>
struct ArgumentKind<std::filesystem::path> : ObjectArgument {
    static constexpr std::string_view unit = "U";
    static consteval int initial(std::string_view defaultText) {
        if (!defaultText.empty()) throw "a path argument has no default";
        return 0;
    }
    static std::filesystem::path get(Storage& storage) {
        return std::filesystem::path(ArgumentKind<std::string>::get(storage));
    }
};

// An object argument that must be of the class (or a subclass), as "O!" checks it.
template <class Class>
struct ArgumentKind<Instance<Class>> : ArgumentKind<PyObject*> {
    static constexpr std::string_view unit = "O!";
    static auto pointers(Storage& storage) { return std::tuple{Class::type(), &storage}; }
    static Instance<Class> get(Storage& storage) { return Instance<Class>{storage}; }
    static bool take(Storage& storage, PyObject* argument) {
        return PyObject_TypeCheck(argument, Class::type()) && ArgumentKind<PyObject*>::take(storage, argument);
    }
};

template <>
struct ArgumentKind<BufferArgument> {
    static constexpr std::string_view unit = "y*";
    using Storage = BufferArgument;
    static consteval int initial(std::string_view defaultText) {
        if (!defaultText.empty()) throw "a buffer argument has no default";
        return 0;
    }
    static void assign(Storage&, int) {}
    static auto pointers(Storage& storage) { return std::tuple{&storage.view}; }
    static BufferArgument& get(Storage& storage) { return storage; }
};

// ---- the row ---------------------------------------------------------------------------

namespace detail {

template <class Function>
PyCFunction asCFunction(Function function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

template <class F>
struct FunctionArguments;
template <class R, class... A>
struct FunctionArguments<R (*)(A...)> {
    using Result = R;
    using Tuple = std::tuple<std::remove_cvref_t<A>...>;
};

template <class Tuple>
struct DropFirst;
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
    using Type = std::tuple<Rest...>;
};
template <>
struct DropFirst<std::tuple<>> {
    using Type = std::tuple<>;
};

template <size_t N>
struct FixedChars {
    std::array<char, N> chars{};
    size_t size = 0;
    constexpr void append(std::string_view text) {
        for (char c : text) {
            if (size + 1 >= N) throw "signature too long";
            chars[size++] = c;
        }
    }
    constexpr void appendNul() {
        if (size >= N) throw "signature too long";
        chars[size++] = 0;
    }
};

// The pointers a parser's format names, in order ("O!" takes two: the class and the storage).
// The parsers are variadic: one non-template call passes them all, and a parser reads only as
// many as its format names, each as its unit's pointer type (every object pointer has one
// representation here).
using ParserPointers = std::array<void*, 2 * signature::maxParameters>;
bool parseStackArguments(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, _PyArg_Parser* parser,
                         const ParserPointers& pointers);
bool parseTupleArguments(PyObject* args, PyObject* kwargs, const char* format, const char* const* keywords,
                         const ParserPointers& pointers);

// Whether the arguments of a vectorcall do not fit the signature whatever their values: too
// many, a keyword it does not name or names for a positional-only parameter, one given twice, or
// a required one missing. Any other refusal is a conversion's (a unit's own check, or an
// __index__ or __bool__ that raised), which both parsers report alike and which must stand as
// raised. `keywords` are the parser's names, positional-only ones empty.
bool argumentsMisshapen(const signature::Parsed& parsed, const char* const* keywords, Py_ssize_t nargs,
                        PyObject* kwnames);

// A vectorcall's arguments as the tuple and the dict (null without keywords) of a classic call,
// new references; false with the error set and nothing to release.
bool argumentsAsTupleAndDict(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, PyObject** tuple,
                             PyObject** dict);

// The parsing of a method whose C++ arguments (after self, if any) are `Arguments` (a tuple)
// against the signature line of `Parse`.
template <MethodText Parse, class Arguments>
struct Parser;

template <MethodText Parse, class... A>
struct Parser<Parse, std::tuple<A...>> {
    static constexpr const signature::Parsed& parsed = signature::ParsedText<Parse>::value;
    static constexpr size_t count = sizeof...(A);
    static_assert(parsed.count == count, "the function takes as many arguments as its signature line names");

    // "O|$p:at": units in order, "|" before the first optional, "$" before the first
    // keyword-only, the method's name for the parser's messages.
    static constexpr auto format = [] {
        FixedChars<128> out;
        constexpr std::array<std::string_view, count + 1> units{ArgumentKind<A>::unit..., ""};
        bool optional = false, keywordOnly = false;
        for (size_t i = 0; i < count; ++i) {
            const signature::Parameter& p = parsed.parameters[i];
            if (p.optional() && !optional) out.append("|"), optional = true;
            if (p.keywordOnly && !keywordOnly) out.append("$"), keywordOnly = true;
            out.append(units[i]);
        }
        out.append(":");
        out.append(parsed.name);
        out.appendNul();
        return out.chars;
    }();

    // The keyword names, each ended by NUL; a positional-only one is the empty name.
    static constexpr auto names = [] {
        FixedChars<512> out;
        for (size_t i = 0; i < count; ++i) {
            const signature::Parameter& p = parsed.parameters[i];
            if (!p.positionalOnly) out.append(p.name);
            out.appendNul();
        }
        out.appendNul();
        return out.chars;
    }();

    static const std::array<const char*, count + 1>& keywords() {
        static const std::array<const char*, count + 1> list = [] {
            std::array<const char*, count + 1> out{};
            const char* cursor = names.data();
            for (size_t i = 0; i < count; ++i) {
                out[i] = cursor;
                while (*cursor != 0) ++cursor;
                ++cursor;
            }
            out[count] = nullptr;
            return out;
        }();
        return list;
    }

    // Parses into fresh storage and calls `call` with the converted arguments, holding the call
    // locks of `self` (null for none) and of the objects among the arguments; null with the
    // parser's error set.
    template <class Call>
    static PyObject* run(PyObject* self, PyObject* args, PyObject* kwargs, Call call) {
        return runIndexed(self, args, kwargs, call, std::index_sequence_for<A...>{});
    }
    // The same from a vectorcall's arguments: no tuple nor dict is made for the call, and the
    // keyword names are matched through the parser's cached tuple.
    template <class Call>
    static PyObject* runFast(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, Call call) {
        return runFastIndexed(self, args, nargs, kwnames, call, std::index_sequence_for<A...>{});
    }

private:
    // Calls `call` with the converted arguments once the call locks are held.
    template <class Call, size_t... I>
    static PyObject* callHolding(PyObject* self, std::tuple<typename ArgumentKind<A>::Storage...>& storage, Call& call,
                                 std::index_sequence<I...>) {
        CallLockHold hold;
        hold.add(self);
        (holdArgument<A>(hold, std::get<I>(storage)), ...);
        hold.take();
        return call(ArgumentKind<A>::get(std::get<I>(storage))...);
    }

    template <class T, class Storage>
    static void holdArgument(CallLockHold& hold, Storage& storage) {
        if constexpr (requires { ArgumentKind<T>::carriesObject; }) hold.add(storage);
    }

    template <size_t... I>
    static constexpr auto defaults() {
        return std::tuple{ArgumentKind<A>::initial(parsed.parameters[I].defaultText)...};
    }

    template <class Call, size_t... I>
    static PyObject* runIndexed(PyObject* self, PyObject* args, PyObject* kwargs, Call call,
                                std::index_sequence<I...> indices) {
        static constexpr auto initial = defaults<I...>();
        std::tuple<typename ArgumentKind<A>::Storage...> storage;
        (ArgumentKind<A>::assign(std::get<I>(storage), std::get<I>(initial)), ...);
        if (!parseTupleArguments(args, kwargs, format.data(), keywords().data(), pointersOf<I...>(storage)))
            return nullptr;
        return callHolding(self, storage, call, indices);
    }

    // The units' pointers in order, as the parsers' variadic arguments take them.
    template <size_t... I>
    static ParserPointers pointersOf(std::tuple<typename ArgumentKind<A>::Storage...>& storage) {
        ParserPointers out{};
        size_t n = 0;
        (std::apply([&](auto*... p) { ((out[n++] = static_cast<void*>(p)), ...); },
                    ArgumentKind<A>::pointers(std::get<I>(storage))),
         ...);
        return out;
    }

    // The leading parameters whose unit is taken from a positional argument without the
    // interpreter's parser ("O", "O!"), and how many a positional call must give.
    static constexpr size_t directCount =
                                [] {
                                    constexpr std::array<bool, count + 1> direct{
                                        requires(typename ArgumentKind<A>::Storage &
                                                 storage){ArgumentKind<A>::take(storage, nullptr);
                                }...,
                            false
};
size_t n = 0;
while (n < count && direct[n] && !parsed.parameters[n].keywordOnly) ++n;
return n;
}
();
static constexpr size_t requiredCount = [] {
    size_t n = 0;
    while (n < count && !parsed.parameters[n].optional()) ++n;
    return n;
}();

template <class Call, size_t... I>
static PyObject* runFastIndexed(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, Call call,
                                std::index_sequence<I...> indices) {
    static constexpr auto initial = defaults<I...>();
    // Filled in by the interpreter at the first call (under the interpreter lock).
    static _PyArg_Parser parser = {format.data(), keywords().data(), nullptr, nullptr, 0, 0, 0, nullptr, nullptr};
    std::tuple<typename ArgumentKind<A>::Storage...> storage;
    (ArgumentKind<A>::assign(std::get<I>(storage), std::get<I>(initial)), ...);
    // The usual call gives objects by position only: they are taken as they are. Anything
    // else, and an instance of another class, goes through the parser, which gives the same
    // arguments or raises its refusal. Every path ends at the one call below, so that the
    // function and its conversions are compiled once per method.
    bool taken = false;
    if constexpr (directCount > 0) {
        if ((kwnames == nullptr || PyTuple_GET_SIZE(kwnames) == 0) && nargs >= Py_ssize_t(requiredCount) &&
            nargs <= Py_ssize_t(directCount)) {
            taken = true;
            ((taken = taken && (Py_ssize_t(I) >= nargs || takeDirect<A>(std::get<I>(storage), args[I]))), ...);
        }
    }
    if (!taken) {
        const ParserPointers pointers = pointersOf<I...>(storage);
        if (!parseStackArguments(args, nargs, kwnames, &parser, pointers)) {
            // The vectorcall parser words some refusals of the arguments' shape differently
            // ("exactly" for "at most"): such a call is parsed again from a tuple and a dict,
            // which raises the error the methods have always raised. A refused conversion is
            // never parsed again: that would run the argument's conversion twice, and one
            // that fails only once would turn into a call.
            if (!PyErr_ExceptionMatches(PyExc_TypeError) ||
                !argumentsMisshapen(parsed, keywords().data(), nargs, kwnames))
                return nullptr;
            PyErr_Clear();
            PyObject *tupleObject = nullptr, *dictObject = nullptr;
            if (!argumentsAsTupleAndDict(args, nargs, kwnames, &tupleObject, &dictObject)) return nullptr;
            const OwnedObject tuple(tupleObject), dict(dictObject);
            (ArgumentKind<A>::assign(std::get<I>(storage), std::get<I>(initial)), ...);
            if (!parseTupleArguments(tuple.get(), dict.get(), format.data(), keywords().data(), pointers))
                return nullptr;
        }
    }
    return callHolding(self, storage, call, indices);
}

template <class T, class Storage>
static bool takeDirect(Storage& storage, PyObject* argument) {
    if constexpr (requires { ArgumentKind<T>::take(storage, argument); })
        return ArgumentKind<T>::take(storage, argument);
    else
        return false;  // beyond directCount: never reached
}
};

template <auto F, MethodText Doc, MethodText Parse, bool Static>
struct MethodRow {
    using Function = FunctionArguments<decltype(F)>;
    static_assert(std::is_same_v<typename Function::Result, PyObject*>, "a method returns PyObject*");
    using All = typename Function::Tuple;
    using Arguments = std::conditional_t<Static, All, typename DropFirst<All>::Type>;
    using Parse_ = Parser<Parse, Arguments>;

    static constexpr const signature::Parsed& documented = signature::ParsedText<Doc>::value;
    static_assert(signature::same(documented.name, Parse_::parsed.name),
                  "the documented and the accepted line name one method");
    static constexpr auto name = [] {
        FixedChars<64> out;
        out.append(documented.name);
        out.appendNul();
        return out.chars;
    }();

    static PyObject* noArguments(PyObject* self, PyObject*) noexcept {
        return guard([&] {
            if constexpr (Static) {
                return F();
            } else {
                CallLockHold hold;
                hold.add(self);
                hold.take();
                return F(self);
            }
        });
    }
    static PyObject* withArguments(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                                   PyObject* kwnames) noexcept {
        return guard([&] {
            return Parse_::runFast(Static ? nullptr : self, args, nargs, kwnames, [&](auto&&... arguments) {
                if constexpr (Static)
                    return F(std::forward<decltype(arguments)>(arguments)...);
                else
                    return F(self, std::forward<decltype(arguments)>(arguments)...);
            });
        });
    }

    static PyMethodDef row() {
        const int flags = Static ? METH_STATIC : 0;
        if constexpr (Parse_::count == 0)
            return {name.data(), asCFunction(&noArguments), METH_NOARGS | flags, Doc.text};
        else
            return {name.data(), asCFunction(&withArguments), METH_FASTCALL | METH_KEYWORDS | flags, Doc.text};
    }
};

}  // namespace detail

// An instance method `PyObject* f(PyObject* self, arguments...)`.
template <auto F, MethodText Doc, MethodText Parse = Doc>
PyMethodDef method() {
    return detail::MethodRow<F, Doc, Parse, false>::row();
}

// A static method `PyObject* f(arguments...)`.
template <auto F, MethodText Doc, MethodText Parse = Doc>
PyMethodDef staticMethod() {
    return detail::MethodRow<F, Doc, Parse, true>::row();
}

// Parses a constructor's arguments against its class's signature line (the class
// documentation) and calls `call` with them converted as for methods.
template <MethodText Parse, class... A, class Call>
PyObject* parseConstructorArguments(PyObject* args, PyObject* kwargs, Call call) {
    return detail::Parser<Parse, std::tuple<A...>>::run(nullptr, args, kwargs, call);
}

}  // namespace Oktra::Python
