// The wrapper layer and the error boundary, inside an embedded interpreter: the mapping of
// every kind of C++ exception, the life of payloads, the slot edges, and calls back into
// Python from threads that do not hold the interpreter lock.

#include <Python.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "Oktra_Error.h"
#include "P_OktraLoggerPrint.h"
#include "P_OktraLoggingBridge.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_Object.h"

// The module's init function, declared here by hand so that the interpreter setup can register it.
// C linkage must match its definition, or the program does not link.
extern "C" PyObject* PyInit_pyoktra();

namespace Oktra::Python {
namespace {

// One interpreter serves the whole test program. gtest calls SetUp before the first test and
// TearDown after the last, so tests share imported modules and must leave no exception pending for
// the next one.
class Interpreter : public ::testing::Environment {
public:
    void SetUp() override {
        // Has to come before initialization, which is when the table of built-in modules is taken
        // over. It lets the import below find pyoktra inside this executable instead of searching
        // for a file.
        PyImport_AppendInittab("pyoktra", &PyInit_pyoktra);
        // The argument 0 skips Python's signal handlers, so signals such as an interrupt keep
        // their usual effect on the test process.
        Py_InitializeEx(0);
        module = PyImport_ImportModule("pyoktra");
        ASSERT_NE(module, nullptr);
    }
    // Releases the module while the interpreter still exists; no Python object may be touched
    // after finalization. The module is null if the import failed, which Py_XDECREF accepts.
    void TearDown() override {
        Py_XDECREF(module);
        Py_FinalizeEx();
    }
    static inline PyObject* module = nullptr;
};

// The initializer runs before main, so the environment is registered by the time the tests start.
// gtest takes ownership of the object and deletes it; the variable exists to make the call happen.
const auto* const interpreter = ::testing::AddGlobalTestEnvironment(new Interpreter);

// The pending exception's class and str(), cleared.
struct Raised {
    // Meant for comparing identity: takeRaised has already given up its reference. The classes
    // compared in these tests are kept alive elsewhere, by the interpreter or the module.
    PyObject* type = nullptr;
    std::string text;
};

// Empties the error indicator, so a test can go on calling Python afterwards. With nothing pending
// it returns a null type and an empty text.
Raised takeRaised() {
    Raised raised;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    raised.type = type;
    if (value != nullptr) {
        // args[0] rather than str(): KeyError's str() quotes its argument.
        PyObject* args = PyObject_GetAttrString(value, "args");
        // PyTuple_GetItem returns a borrowed reference, valid until args is released below. An
        // exception raised without arguments leaves first null and the text empty.
        PyObject* first = args != nullptr && PyTuple_Size(args) > 0 ? PyTuple_GetItem(args, 0) : nullptr;
        if (first != nullptr && PyUnicode_Check(first)) {
            Py_ssize_t size = 0;
            const char* utf8 = PyUnicode_AsUTF8AndSize(first, &size);
            // Assigned with its length, so a NUL inside the message does not cut it short.
            raised.text.assign(utf8, static_cast<size_t>(size));
        }
        Py_XDECREF(args);
    }
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return raised;
}

// Throws the argument inside guard and returns what Python sees. A throw uses the static type of
// its operand, so the type must be deduced exactly: passing the exception as a std::exception
// would slice it, and the case under test would be lost.
template <class Exception>
Raised raisedThrough(Exception exception) {
    // The explicit return type is required, since a body that just throws would deduce void. It
    // also selects the failure value, null for an object pointer.
    PyObject* result = guard([&]() -> PyObject* { throw exception; });
    EXPECT_EQ(result, nullptr);
    return takeRaised();
}

// The code alone decides the class here: -2 becomes IndexError, -1 becomes KeyError, and the
// neighbours 0 and -3, a positive code and the smallest int64 all become the module's own class.
TEST(ErrorBoundary, RuntimeErrorsByCode) {
    struct Case {
        int64_t code;
        PyObject* expected;
    };
    const Case cases[] = {
        {-2, PyExc_IndexError}, {-1, PyExc_KeyError},    {0, oktraErrorClass()},
        {7, oktraErrorClass()}, {-3, oktraErrorClass()}, {INT64_MIN, oktraErrorClass()},
    };
    for (const Case& c : cases) {
        const Error error("h", "p", "Oktra.Thing", "ContainerErrors", c.code, "what happened");
        const Raised raised = raisedThrough(error);
        EXPECT_EQ(raised.type, c.expected) << c.code;
        EXPECT_EQ(raised.text, error.text()) << c.code;
        // Spelled out as well as compared with error.text(), so that a change to the format itself
        // is noticed and not just a difference between the two sides.
        EXPECT_EQ(raised.text, "[p@h]:Oktra.Thing:ContainerErrors:" + std::to_string(c.code) + ":what happened");
    }
}

// Standard exceptions do not take on the Python class their name suggests: std::out_of_range gives
// the module's own class, not IndexError. The exception is std::bad_alloc, which becomes
// MemoryError.
TEST(ErrorBoundary, OtherExceptions) {
    Raised raised = raisedThrough(std::invalid_argument("invalid stoi argument"));
    EXPECT_EQ(raised.type, oktraErrorClass());
    EXPECT_EQ(raised.text, "exception invalid stoi argument");

    raised = raisedThrough(std::out_of_range("invalid vector subscript"));
    EXPECT_EQ(raised.type, oktraErrorClass());
    EXPECT_EQ(raised.text, "exception invalid vector subscript");

    raised = raisedThrough(std::bad_alloc());
    EXPECT_EQ(raised.type, PyExc_MemoryError);

    // An int has no what(), so the fixed text "exception unknown" stands in for a message.
    raised = raisedThrough(42);
    EXPECT_EQ(raised.type, oktraErrorClass());
    EXPECT_EQ(raised.text, "exception unknown");
}

TEST(ErrorBoundary, TextKeepsEveryByte) {
    // The length 10 counts the NUL: 3 + 1 + 6. Without it the constructor would stop at the NUL
    // and the string would be "nul".
    const std::string message("nul\0inside", 10);
    Raised raised = raisedThrough(Error("h", "p", "C", "D", 1, message));
    EXPECT_EQ(raised.text, "[p@h]:C:D:1:" + message);

    // Bytes that are not UTF-8 are escaped, not lost, and the raise itself does not fail.
    raised = raisedThrough(std::runtime_error("bad \xff byte"));
    EXPECT_EQ(raised.type, oktraErrorClass());
    EXPECT_EQ(raised.text, "exception bad \\xff byte");
}

TEST(ErrorBoundary, FailureValuesAndPythonErrors) {
    // For the integer return types of slots the failure value is -1, the value by which CPython
    // recognizes an error in them.
    EXPECT_EQ(guard([]() -> int { throw std::runtime_error("x"); }), -1);
    EXPECT_EQ(guard([]() -> Py_ssize_t { throw std::runtime_error("x"); }), -1);
    // Clears the error left by the throws above, so that the check two lines below tells whether a
    // successful body leaves one.
    takeRaised();
    EXPECT_EQ(guard([]() -> int { return 5; }), 5);
    EXPECT_EQ(PyErr_Occurred(), nullptr);

    // A body that fails through the Python API keeps its own error.
    PyObject* result = guard([]() -> PyObject* {
        PyErr_SetString(PyExc_ValueError, "own");
        return nullptr;
    });
    EXPECT_EQ(result, nullptr);
    const Raised raised = takeRaised();
    EXPECT_EQ(raised.type, PyExc_ValueError);
    EXPECT_EQ(raised.text, "own");
}

// A class of the layer's own kind, local to this test, over a runtime object that counts.
struct Counter {
    int value = 0;
};

PyObject* addTo(PyObject* self, PyObject* other);
int setItem(PyObject* self, PyObject* key, PyObject* value);

// The base class receives this class and the runtime type, and supplies wrap, get, check, type and
// registerType, which the tests below use. The class itself adds its spec.
struct P_Oktra_Counter : SharedClass<P_Oktra_Counter, Counter> {
    static const ClassSpec spec;
};

// Changes the counter in place and returns the same object with a new reference, since the caller
// of a binary slot owns the result. SlotEdges therefore expects the sum to be the left operand
// itself.
PyObject* addTo(PyObject* self, PyObject* other) {
    P_Oktra_Counter::get(self).value += static_cast<int>(PyLong_AsLong(other));
    return Py_NewRef(self);
}

// CPython uses this same slot for deletion, with a null value. There is no branch for that here:
// SlotEdges expects assignSlot to answer a deletion with TypeError.
int setItem(PyObject* self, PyObject*, PyObject* value) {
    P_Oktra_Counter::get(self).value = static_cast<int>(PyLong_AsLong(value));
    return 0;
}

// Throws straight out of a slot function. The slot wrapper has to catch it, because a C++
// exception must not travel through the interpreter's C code; code -2 then arrives as IndexError.
Py_ssize_t failingLength(PyObject*) {
    throw Error("h", "p", "C", "ContainerErrors", -2, "empty");
}

// The entry with slot number 0 ends the table. binarySlot is also given the class because Python
// may call the add slot with the counter on the right, where self is some other type that get must
// not be applied to.
const PyType_Slot counterSlots[] = {
    binarySlot<Py_nb_add, P_Oktra_Counter, addTo>(),
    assignSlot<Py_mp_ass_subscript, setItem>(),
    slot<Py_mp_length, failingLength>(),
    {0, nullptr},
};

const ClassSpec P_Oktra_Counter::spec = {"scratch.Counter", "A counter.", nullptr, counterSlots};

// Registers the counter class once for the whole suite. This happens after the global environment
// has started the interpreter, so Python calls are possible here.
class WrapperClasses : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = PyModule_New("scratch");
        ASSERT_TRUE(P_Oktra_Counter::registerType(scratch));
    }
    static inline PyObject* scratch = nullptr;
};

// Each wrap makes a new Python object that shares ownership. The use count goes from 1 to 3 with
// two wrappers, and back through 2 to 1 as they are released.
TEST_F(WrapperClasses, WrapSharesAndDeallocReleases) {
    auto counter = std::make_shared<Counter>();
    PyObject* first = P_Oktra_Counter::wrap(counter);
    PyObject* second = P_Oktra_Counter::wrap(counter);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(counter.use_count(), 3);
    EXPECT_TRUE(P_Oktra_Counter::check(first));
    EXPECT_FALSE(P_Oktra_Counter::check(Py_None));
    EXPECT_EQ(&P_Oktra_Counter::get(first), counter.get());

    // Every instance of a heap type holds a reference to its type. If deallocation did not give it
    // back, the class would gain a reference per object; with both wrappers gone the count must be
    // lower by 2.
    const Py_ssize_t classReferences = Py_REFCNT(P_Oktra_Counter::type());
    Py_DECREF(first);
    EXPECT_EQ(counter.use_count(), 2);
    Py_DECREF(second);
    EXPECT_EQ(counter.use_count(), 1);
    EXPECT_EQ(Py_REFCNT(P_Oktra_Counter::type()), classReferences - 2);
}

TEST_F(WrapperClasses, NullRuntimeObjectIsRefused) {
    EXPECT_EQ(P_Oktra_Counter::wrap(nullptr), nullptr);
    EXPECT_EQ(takeRaised().type, PyExc_SystemError);
}

// The three flags say that Python code can neither create nor subclass the class, and that the
// garbage collector does not track its instances. The call then confirms the first in practice.
TEST_F(WrapperClasses, NoConstructorNoSubclass) {
    PyObject* type = reinterpret_cast<PyObject*>(P_Oktra_Counter::type());
    EXPECT_TRUE(PyType_HasFeature(P_Oktra_Counter::type(), Py_TPFLAGS_DISALLOW_INSTANTIATION));
    EXPECT_FALSE(PyType_HasFeature(P_Oktra_Counter::type(), Py_TPFLAGS_BASETYPE));
    EXPECT_FALSE(PyType_HasFeature(P_Oktra_Counter::type(), Py_TPFLAGS_HAVE_GC));
    EXPECT_EQ(PyObject_CallNoArgs(type), nullptr);
    EXPECT_EQ(takeRaised().type, PyExc_TypeError);
}

TEST_F(WrapperClasses, SlotEdges) {
    auto counter = std::make_shared<Counter>();
    PyObject* object = P_Oktra_Counter::wrap(counter);
    PyObject* three = PyLong_FromLong(3);

    // Adds 3 to the initial 0. The returned reference is a new one to the same object, so it is
    // released separately from object.
    PyObject* sum = PyNumber_Add(object, three);
    ASSERT_EQ(sum, object);
    Py_DECREF(sum);
    EXPECT_EQ(counter->value, 3);

    // The reflected operand: 3 + counter is left to int, which gives up, so TypeError.
    EXPECT_EQ(PyNumber_Add(three, object), nullptr);
    EXPECT_EQ(takeRaised().type, PyExc_TypeError);

    // Assignment replaces the value: it stays 3, where adding would have made 6. The None key is
    // ignored by setItem.
    EXPECT_EQ(PyObject_SetItem(object, Py_None, three), 0);
    EXPECT_EQ(counter->value, 3);
    EXPECT_EQ(PyObject_DelItem(object, Py_None), -1);
    EXPECT_EQ(takeRaised().type, PyExc_TypeError);

    // The C++ exception thrown in failingLength surfaces as the -1 and pending IndexError that
    // CPython expects from a length slot.
    EXPECT_EQ(PyObject_Length(object), -1);
    EXPECT_EQ(takeRaised().type, PyExc_IndexError);

    Py_DECREF(three);
    Py_DECREF(object);
}

// A class whose constant cannot be made: its registration fails with the error pending, so
// the import fails with it instead of reporting success.
struct P_Oktra_BadConstant : BareClass<P_Oktra_BadConstant> {
    static const ClassSpec spec;
    static bool attachConstants(PyTypeObject* type) {
        // Stands for a constant whose creation failed: an error is pending and the object is null.
        // setClassConstant must pass the failure on without replacing the MemoryError, which the
        // test below checks.
        PyErr_SetString(PyExc_MemoryError, "no constant");
        return setClassConstant(type, "BROKEN", nullptr);
    }
};
const ClassSpec P_Oktra_BadConstant::spec = {"scratch.BadConstant", "Broken."};

TEST_F(WrapperClasses, FailedConstantFailsRegistration) {
    EXPECT_FALSE(P_Oktra_BadConstant::registerType(scratch));
    EXPECT_EQ(takeRaised().type, PyExc_MemoryError);
}

// Method rows parse what their signature line says, with its defaults.
PyObject* describe(PyObject*, long long index, PyObject* value, bool encoded, OptionalText name) {
    // Turns each parsed argument into visible text, so that one string comparison checks them all.
    // A missing value arrives as null and prints "-"; with all defaults the result is "-1 - 1 -".
    return PyUnicode_FromFormat("%lld %s %d %s", index, value == nullptr ? "-" : "v", encoded ? 1 : 0,
                                name ? name->c_str() : "-");
}

TEST_F(WrapperClasses, MethodRowParsesItsSignatureLine) {
    // Static because a Python function object keeps a pointer to its method definition and does
    // not copy it.
    static PyMethodDef row =
        method<describe, "describe($self, /, index=-1, value=None, *, encoded=True, name=None)\n--\n\nText.">();
    EXPECT_STREQ(row.ml_name, "describe");
    EXPECT_EQ(row.ml_flags, METH_FASTCALL | METH_KEYWORDS);
    PyObject* function = PyCFunction_NewEx(&row, Py_None, nullptr);
    ASSERT_NE(function, nullptr);
    // Takes over the references to args and kwargs, so calls can pass freshly built objects. The
    // error is cleared at the end so that the next call starts without one pending.
    auto call = [&](PyObject* args, PyObject* kwargs) {
        PyObject* result = PyObject_Call(function, args, kwargs);
        std::string text = result != nullptr ? PyUnicode_AsUTF8(result) : "error";
        Py_XDECREF(result);
        Py_XDECREF(args);
        Py_XDECREF(kwargs);
        PyErr_Clear();
        return text;
    };
    EXPECT_EQ(call(PyTuple_New(0), nullptr), "-1 - 1 -");
    // Here 7 and 1 go by position to index and value, while encoded and name go by keyword. The 1
    // prints as "v" because describe shows just that a value is present.
    EXPECT_EQ(call(Py_BuildValue("(Li)", 7LL, 1), Py_BuildValue("{s:O,s:s}", "encoded", Py_False, "name", "n")),
              "7 v 0 n");
    EXPECT_EQ(call(Py_BuildValue("(iiO)", 1, 2, Py_False), nullptr), "error");  // encoded is keyword-only
    EXPECT_EQ(call(PyTuple_New(0), Py_BuildValue("{s:i}", "other", 1)), "error");
    Py_DECREF(function);
}

// Gives each argument its own decimal place, so a swapped or lost argument changes the result: 1,
// 2 and 3 make 123, and leaving out the third makes 120.
PyObject* pair(PyObject*, long long first, long long second, long long third) {
    return PyLong_FromLongLong(first * 100 + second * 10 + third);
}

// The globals of a small Python module, run once for a test.
PyObject* runPython(const char* source) {
    // A bare dictionary has no builtins, so they are added by hand for the source to use. The
    // caller owns the returned dictionary and must release it.
    PyObject* globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* result = PyRun_String(source, Py_file_input, globals, globals);
    EXPECT_NE(result, nullptr);
    Py_XDECREF(result);
    return globals;
}

// A vectorcall a row refuses raises what a parse of the same line from a tuple and a dict
// raises (the texts methods have always had); a conversion that fails raises its own error, and
// runs once.
TEST_F(WrapperClasses, MethodRowRefusesAsTheTupleParser) {
    static PyMethodDef describeRow =
        method<describe, "describe($self, /, index=-1, value=None, *, encoded=True, name=None)\n--\n\nText.">();
    static PyMethodDef pairRow = method<pair, "pair($self, first, /, second, *, third=0)\n--\n\nText.">();
    // Flaky fails on its first conversion and succeeds on the second. A row that quietly parsed
    // again after an error would let the call through, which the end of this test would notice.
    PyObject* globals = runPython(
        "class Counted:\n"
        "    calls = 0\n"
        "    def __index__(self):\n"
        "        Counted.calls += 1\n"
        "        return 3\n"
        "class Flaky:\n"
        "    calls = 0\n"
        "    def __index__(self):\n"
        "        Flaky.calls += 1\n"
        "        if Flaky.calls == 1: raise ValueError('first')\n"
        "        return 5\n");
    PyObject* describeFunction = PyCFunction_NewEx(&describeRow, Py_None, nullptr);
    PyObject* pairFunction = PyCFunction_NewEx(&pairRow, Py_None, nullptr);
    ASSERT_NE(describeFunction, nullptr);
    ASSERT_NE(pairFunction, nullptr);
    auto evaluate = [&](const char* expression) {
        PyObject* result = PyRun_String(expression, Py_eval_input, globals, globals);
        EXPECT_NE(result, nullptr) << expression;
        return result;
    };
    // Reduces a call to one string, either the result or the error's kind and message, so both
    // ways of parsing can be compared. It takes over the result and clears any pending error.
    auto outcome = [](PyObject* result) {
        if (result != nullptr) {
            PyObject* text = PyObject_Str(result);
            std::string out = PyUnicode_AsUTF8(text);
            Py_DECREF(text);
            Py_DECREF(result);
            return out;
        }
        const Raised raised = takeRaised();
        return std::string(raised.type == PyExc_TypeError ? "TypeError: " : "other: ") + raised.text;
    };
    struct Case {
        bool describe;
        // Evaluated in Python to a pair of a tuple and a dictionary, which spares building them by
        // hand in C++.
        const char* call;  // (args, kwargs)
    };
    // The cases cover too many or too few positional arguments, unknown and repeated names, a
    // positional-only argument passed by name, and values that do not convert. Two calls to pair
    // are accepted, giving 120 and 123, so success is compared as well.
    const Case cases[] = {
        {true, "((1, 2, 3), {})"},
        {true, "((1, 2, 3, 4, 5), {})"},
        {true, "((), {'other': 1})"},
        {true, "((Counted(),), {'nope': 1})"},
        {true, "((1,), {'index': 2})"},
        {true, "(('x',), {})"},
        {true, "((), {'index': 'x'})"},
        {true, "((1,), {'encoded': True, 'name': 5})"},
        {false, "((), {})"},
        {false, "((1,), {})"},
        {false, "((1, 2), {})"},
        {false, "((1, 2, 3), {})"},
        {false, "((1,), {'first': 1, 'second': 2, 'third': 3})"},
        {false, "((1, 2), {'third': 3, 'second': 4})"},
        {false, "((1, 'x'), {'third': 3})"},
        {false, "((1, 2), {'third': 3})"},
    };
    for (const Case& c : cases) {
        PyObject* call = evaluate(c.call);
        ASSERT_NE(call, nullptr);
        PyObject* args = PyTuple_GET_ITEM(call, 0);
        // An empty dictionary is passed as null, the usual form of a call without keywords. Both
        // pointers are borrowed from call and stay valid until it is released at the end of the
        // loop.
        PyObject* kwargs = PyDict_GET_SIZE(PyTuple_GET_ITEM(call, 1)) > 0 ? PyTuple_GET_ITEM(call, 1) : nullptr;
        const std::string fast = outcome(PyObject_Call(c.describe ? describeFunction : pairFunction, args, kwargs));
        // Parses the same arguments from the tuple and dictionary. The signature text and the
        // types must repeat those of the row above, or the comparison means nothing. The null
        // passed first stands for self, which neither function reads.
        const std::string tuple =
            c.describe ? outcome(parseConstructorArguments<
                                 "describe($self, /, index=-1, value=None, *, encoded=True, name=None)\n--\n\nText.",
                                 long long, PyObject*, bool, OptionalText>(
                             args, kwargs, [](auto... a) { return describe(nullptr, a...); }))
                       : outcome(parseConstructorArguments<"pair($self, first, /, second, *, third=0)\n--\n\nText.",
                                                           long long, long long, long long>(
                             args, kwargs, [](auto... a) { return pair(nullptr, a...); }));
        EXPECT_EQ(fast, tuple) << c.call;
        Py_DECREF(call);
    }
    // A conversion that raises is the call's error: not swallowed by a second parse that it
    // would let through.
    PyObject* flaky = evaluate("Flaky()");
    EXPECT_EQ(outcome(PyObject_CallOneArg(describeFunction, flaky)), "other: first");
    Py_DECREF(flaky);
    PyObject* calls = evaluate("Flaky.calls");
    // One conversion in total: the failing call did not try the argument a second time.
    EXPECT_EQ(PyLong_AsLong(calls), 1);
    Py_DECREF(calls);
    Py_DECREF(describeFunction);
    Py_DECREF(pairFunction);
    Py_DECREF(globals);
}

// Counts the lists nested in a list, the way a decoder walks Python input.
int64_t depth(PyObject* object) {
    // The guard must be entered before going deeper. When it refuses, it has raised
    // RecursionError, and -1 carries that through all the levels above. The result is otherwise 0
    // or more, so -1 cannot be mistaken for a depth.
    RecursionGuard guard(" while counting nested lists");
    if (!guard.entered()) return -1;
    int64_t deepest = 0;
    // An object that is not a list fails the condition at once and has depth 0, as does an empty
    // list. A list holding one empty list gives 0 + 1 = 1.
    for (Py_ssize_t i = 0; PyList_Check(object) && i < PyList_GET_SIZE(object); ++i) {
        const int64_t inner = depth(PyList_GET_ITEM(object, i));
        if (inner < 0) return -1;
        deepest = std::max(deepest, inner + 1);
    }
    return deepest;
}

TEST(RecursionGuard, ListThatHoldsItselfRaises) {
    PyObject* list = PyList_New(0);
    PyObject* inner = PyList_New(0);
    PyList_Append(list, inner);
    EXPECT_EQ(depth(list), 1);
    // The list now contains itself, so without a limit depth would recurse until the stack ran
    // out.
    PyList_Append(list, list);
    EXPECT_EQ(depth(list), -1);
    EXPECT_EQ(takeRaised().type, PyExc_RecursionError);
    PyList_SetSlice(list, 0, PyList_GET_SIZE(list), nullptr);  // break the cycle
    // PyList_Append takes its own reference, so the one from PyList_New is still to be released
    // here.
    Py_DECREF(inner);
    Py_DECREF(list);
}

// Collects what a Python `log` method receives, raising on every call to show that the error
// stays in Python.
PyObject* makeRecorder() {
    PyObject* globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* result = PyRun_String(
        "class Recorder:\n"
        "    def __init__(self): self.lines = []\n"
        "    def log(self, level, message):\n"
        "        self.lines.append((level, message))\n"
        "        raise RuntimeError('refused')\n"
        "recorder = Recorder()\n",
        Py_file_input, globals, globals);
    EXPECT_NE(result, nullptr);
    Py_XDECREF(result);
    // The lookup returns a borrowed reference, so a new one is taken before globals is released;
    // otherwise the recorder could go away with the dictionary.
    PyObject* recorder = Py_NewRef(PyDict_GetItemString(globals, "recorder"));
    Py_DECREF(globals);
    return recorder;
}

TEST(Callbacks, BridgeFromThreadsWithoutTheLock) {
    PyObject* recorder = makeRecorder();
    std::shared_ptr<Logging> bridge = P_OktraLoggingBridge::make(recorder);
    // Read after the bridge was made, so it includes the reference the bridge holds. Once the
    // bridge is gone the count must be one lower.
    const Py_ssize_t before = Py_REFCNT(recorder);

    // The runtime threads call in while this thread has let the lock go, as a server would.
    Py_BEGIN_ALLOW_THREADS;
    std::thread a([&] {
        for (int i = 0; i < 50; ++i) bridge->info("a");
    });
    std::thread b([&] {
        // The explicit length keeps all three characters; a plain C string would end after "b".
        for (int i = 0; i < 50; ++i) bridge->log(0, std::string("b\0c", 3));
    });
    a.join();
    b.join();
    // The last owner may let go on another thread too.
    std::thread last([owned = std::move(bridge)]() mutable { owned.reset(); });
    last.join();
    Py_END_ALLOW_THREADS;

    // The recorder raised on each of the 100 calls, yet none of those errors may reach this
    // thread.
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    EXPECT_EQ(Py_REFCNT(recorder), before - 1);
    PyObject* lines = PyObject_GetAttrString(recorder, "lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(PyList_Size(lines), 100);
    // Every message arrives whole: "b\0c" keeps its three characters.
    int withNul = 0;
    // Counts messages of length 3. The other thread's "a" has length 1, so exactly the 50 messages
    // with the NUL count.
    for (Py_ssize_t i = 0; i < PyList_Size(lines); ++i)
        withNul += PyUnicode_GetLength(PyTuple_GetItem(PyList_GetItem(lines, i), 1)) == 3;
    EXPECT_EQ(withNul, 50);
    Py_DECREF(lines);
    Py_DECREF(recorder);
}

// Logging may happen while the caller already has a Python error pending. The call into Python
// must set that error aside and put it back afterwards, even though the recorder raises one of its
// own.
TEST(Callbacks, PendingErrorOfTheCallerSurvives) {
    PyObject* recorder = makeRecorder();
    auto bridge = P_OktraLoggingBridge::make(recorder);
    PyErr_SetString(PyExc_LookupError, "pending");
    bridge->warning("w");  // the recorder raises; its error is dropped, the caller's kept
    const Raised raised = takeRaised();
    EXPECT_EQ(raised.type, PyExc_LookupError);
    EXPECT_EQ(raised.text, "pending");
    bridge.reset();
    Py_DECREF(recorder);
}

TEST(Callbacks, LoggerPrintFromAThread) {
    // print goes to sys.stdout; point it at a StringIO to read the lines back.
    PyObject* io = PyImport_ImportModule("io");
    PyObject* buffer = PyObject_CallMethod(io, "StringIO", nullptr);
    PyObject* sys = PyImport_ImportModule("sys");
    PyObject* saved = PyObject_GetAttrString(sys, "stdout");
    PyObject_SetAttrString(sys, "stdout", buffer);

    // With a level of 20, the info line passes as 20, the debug line is dropped, and the line
    // logged at 255 passes.
    auto logger = P_OktraLoggerPrint::make(20);
    Py_BEGIN_ALLOW_THREADS;
    std::thread t([&] {
        logger->info("x");
        logger->debug("dropped");
        logger->log(255, "a:b");
    });
    t.join();
    Py_END_ALLOW_THREADS;

    // Put back before the assertions, since a failing ASSERT leaves the function and later tests
    // would otherwise print into the buffer.
    PyObject_SetAttrString(sys, "stdout", saved);
    PyObject* value = PyObject_CallMethod(buffer, "getvalue", nullptr);
    ASSERT_NE(value, nullptr);
    // Each line is the level, a colon and the message. The colon inside "a:b" is left as it is.
    EXPECT_STREQ(PyUnicode_AsUTF8(value), "20:x\n255:a:b\n");
    Py_DECREF(value);
    Py_DECREF(saved);
    Py_DECREF(sys);
    Py_DECREF(buffer);
    Py_DECREF(io);
}

}  // namespace
}  // namespace Oktra::Python
