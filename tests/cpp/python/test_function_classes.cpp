// The function pool classes, reached through pools made here: the module itself never makes
// one. The pools go into __main__ and a Python script asserts on them.

#include <Python.h>
#include <frameobject.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueBool.h"
#include "Oktra_ValueInt32.h"
#include "Oktra_ValueInt64.h"
#include "Oktra_ValueString.h"
#include "P_Oktra_AttachmentFunctionPool.h"
#include "P_Oktra_FunctionPool.h"

namespace Oktra::Python {
namespace {

// f(a: int64, b: string) -> bool: true when b holds a characters.
class LengthIs final : public Function {
public:
    LengthIs(std::shared_ptr<const FunctionPrototype> prototype, std::string documentation)
        : Function(std::move(prototype), std::move(documentation)) {}

protected:
    std::shared_ptr<Value> execute(const std::vector<std::shared_ptr<Value>>& arguments) override {
        // The casts rely on the prototypes in makePool, which declare a as int64 and b as string.
        // Any prototype given to this class needs those two parameters in that order.
        const int64_t length = ValueInt64::cast(arguments.at(0))->value();
        const std::string& text = ValueString::cast(arguments.at(1))->value();
        // Given 2 and "xy" this is true, given 3 and "xy" it is false. The size is in bytes, which
        // equals the character count for the ASCII text used here.
        return ValueBool::make(static_cast<int64_t>(text.size()) == length);
    }
};

// Returns an int32 where the prototype promises bool: the runtime's result check refuses it.
class WrongResult final : public Function {
public:
    explicit WrongResult(std::shared_ptr<const FunctionPrototype> prototype) : Function(std::move(prototype), "") {}

protected:
    // Ignores its arguments; the int32 is what leads to "expected bool, got int32 [checkResult.a]"
    // in the script.
    std::shared_ptr<Value> execute(const std::vector<std::shared_ptr<Value>>&) override { return ValueInt32::make(1); }
};

// Adds f, b and a in that order, while the script expects dir(pool.funcs) to list them sorted as
// a, b, f.
std::shared_ptr<FunctionPool> makePool() {
    auto pool = FunctionPool::make(UUId::create(), "tools", "test tools");
    // The empty documentation keeps repr(f) to the prototype line alone. The names f and a also
    // appear in the decoding path the script checks, 'call.f.argument.a.int64'.
    pool->add(std::make_shared<LengthIs>(
        FunctionPrototype::make("f", {{"a", TypeInt64::instance()}, {"b", TypeString::instance()}},
                                TypeBool::instance()),
        ""));
    // The same signature with documentation, which repr shows on a second line after the
    // prototype.
    pool->add(std::make_shared<LengthIs>(
        FunctionPrototype::make("b", {{"a", TypeInt64::instance()}, {"b", TypeString::instance()}},
                                TypeBool::instance()),
        "Compare a length."));
    // Takes no parameters, so a call without arguments gets past argument decoding and reaches the
    // result check.
    pool->add(std::make_shared<WrongResult>(FunctionPrototype::make("a", {}, TypeBool::instance())));
    return pool;
}

// Attachment functions whose implementation is never reached from these tests.
class Reading final : public AttachmentGettingFunction {
public:
    Reading(std::shared_ptr<const FunctionPrototype> prototype, std::string documentation)
        : AttachmentGettingFunction(std::move(prototype), std::move(documentation)) {}
    // The prefix shows that repr in Python goes through this override; the documentation line
    // "Read a." is added after it.
    std::string representation() const override { return "reading " + prototype()->representation(); }

protected:
    std::shared_ptr<Value> execute(const std::shared_ptr<AttachmentGetting>&,
                                   const std::vector<std::shared_ptr<Value>>&) override {
        return ValueBool::make(true);
    }
};

class Writing final : public AttachmentMutatingFunction {
public:
    // Passes empty documentation, so the script expects a single line, "writing write() -> bool".
    explicit Writing(std::shared_ptr<const FunctionPrototype> prototype)
        : AttachmentMutatingFunction(std::move(prototype), "") {}
    std::string representation() const override { return "writing " + prototype()->representation(); }

protected:
    std::shared_ptr<Value> execute(const std::shared_ptr<AttachmentGetting>&,
                                   const std::vector<std::shared_ptr<Value>>&) override {
        return ValueBool::make(true);
    }
};

// Puts a getting and a mutating function in one pool, so the script can check that each comes back
// as its own Python class.
std::shared_ptr<AttachmentFunctionPool> makeAttachmentPool() {
    auto pool = AttachmentFunctionPool::make(UUId::create(), "store", "store tools");
    pool->add(std::make_shared<Reading>(
        FunctionPrototype::make("read", {{"a", TypeInt64::instance()}}, TypeBool::instance()), "Read a."));
    pool->add(std::make_shared<Writing>(FunctionPrototype::make("write", {}, TypeBool::instance())));
    return pool;
}

// Runs `script` in __main__ with `pool` bound; the text of any Python failure, else empty.
template <class Class, class Pool>
std::string runWith(std::shared_ptr<Pool> pool, const char* script) {
    // The module and its dictionary are both borrowed references, so neither is released here.
    PyObject* main = PyImport_AddModule("__main__");
    PyObject* globals = PyModule_GetDict(main);
    // Moving the pointer in leaves this function without a handle, so the pool lives just as long
    // as the Python objects that hold it.
    PyObject* wrapped = Class::wrap(std::move(pool));
    if (wrapped == nullptr || PyDict_SetItemString(globals, "pool", wrapped) != 0) return "cannot bind the pool";
    // The dictionary took its own reference, so this one must go, or the pool would outlive the
    // script.
    Py_DECREF(wrapped);
    // One dictionary serves as globals and locals, so functions and lambdas in the script see its
    // top-level names. Those names stay in __main__ for later runs.
    PyObject* result = PyRun_String(script, Py_file_input, globals, globals);
    std::string failure;
    if (result == nullptr) {
        PyObject *type, *value, *traceback;
        // Takes the three references over and clears the pending error; normalizing then makes
        // value an exception instance, so that its repr shows class and text.
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        PyObject* text = value != nullptr ? PyObject_Repr(value) : nullptr;
        failure = text != nullptr ? PyUnicode_AsUTF8(text) : "unknown failure";
        // Follows the traceback to its last entry, where the exception was raised. A failure
        // inside the script's raises() therefore reports a line of that helper and not of its
        // caller.
        auto* frame = reinterpret_cast<PyTracebackObject*>(traceback);
        while (frame != nullptr && frame->tb_next != nullptr) frame = frame->tb_next;
        PyObject* line =
            frame != nullptr ? PyObject_GetAttrString(reinterpret_cast<PyObject*>(frame), "tb_lineno") : nullptr;
        if (line != nullptr) failure += " at line " + std::to_string(PyLong_AsLong(line));
        Py_XDECREF(line);
        Py_XDECREF(text);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
    }
    Py_XDECREF(result);
    // Drops the dictionary's reference, so the pool goes away unless the script stored something
    // that still holds it.
    PyDict_DelItemString(globals, "pool");
    return failure;
}

// Fixes the wrapper class, which cannot be deduced from the arguments of runWith.
std::string runWithPool(std::shared_ptr<FunctionPool> pool, const char* script) {
    return runWith<P_Oktra_FunctionPool>(std::move(pool), script);
}

TEST(FunctionClasses, PoolPrototypeAndCall) {
    // A wrong argument count raises TypeError, a wrong argument or result type raises OktraError,
    // and an extra keyword is ignored. Huge claims 1 << 60 elements but has a bad one at index 1:
    // the expected TypeError can appear only if collect_prototypes checks elements as it goes and
    // does not allocate for the claimed length first.
    const char* script = R"(
import pyoktra

def raises(kind, call):
    try:
        call()
    except kind as error:
        return str(error)
    raise AssertionError(f"{call} did not raise {kind.__name__}")

assert pool.name() == "tools" and pool.documentation() == "test tools"
assert isinstance(pool.uuid(), pyoktra.ValueUUId)
f = pool.check("f")
assert repr(f) == "f(a: int64, b: string) -> bool"
assert repr(f.prototype()) == repr(f)
assert repr(pool.funcs.b) == "b(a: int64, b: string) -> bool\nCompare a length."
assert f.prototype().return_type() == pyoktra.Type.BOOL
assert f.prototype().parameters() == [("a", pyoktra.Type.INT64), ("b", pyoktra.Type.STRING)]
assert repr(pool.funcs.a.prototype()) == "a() -> bool" and pool.funcs.a.prototype().parameters() == []

assert f(2, "xy") is True and f(3, "xy") is False
assert f(2, "xy", extra=1) is True
assert raises(TypeError, lambda: f(1)) == "f(a: int64, b: string) -> bool: takes 2 argument(s) but 1 were given."
message = raises(pyoktra.OktraError, lambda: f("x", "y"))
assert message.endswith("expected type 'long', got 'str' while decoding 'call.f.argument.a.int64'."), message
message = raises(pyoktra.OktraError, lambda: pool.funcs.a())
assert message.endswith(":TypeErrors:110:expected bool, got int32 [checkResult.a]."), message

assert dir(pool.funcs) == ["a", "b", "f"] and len(pool.funcs) == 3
assert repr(pool.funcs["f"]) == repr(f)
assert raises(ValueError, lambda: pool.funcs["c"]) == "'c' is not a registered function"
assert raises(TypeError, lambda: pool.funcs[1]) == "key must be str, not int"
raises(AttributeError, lambda: pool.funcs.c)
assert pool.query("c") is None
assert "unregistered function c." in raises(pyoktra.OktraError, lambda: pool.check("c"))
for cls in (pyoktra.FunctionPool, pyoktra.FunctionPoolFunctions, pyoktra.Function, pyoktra.FunctionPrototype):
    raises(TypeError, cls)

definitions = pyoktra.Definitions()
collector = definitions.const().collector()
collector.collect_prototypes([f.prototype(), pool.funcs.a.prototype()])
collector.collect_prototype(f.prototype())
assert raises(TypeError, lambda: collector.collect_prototypes((f.prototype(), 5))) == \
    "element at index 1 must be a FunctionPrototype, not int"
assert raises(TypeError, lambda: collector.collect_prototypes({f.prototype()})) == \
    "prototypes must be a sequence, not set"

class Broken:
    def __len__(self):
        raise ValueError("no length")
    def __getitem__(self, index):
        return f.prototype()
assert raises(ValueError, lambda: collector.collect_prototypes(Broken())) == "no length"

class Huge:
    def __len__(self):
        return 1 << 60
    def __getitem__(self, index):
        if index == 1:
            return 5
        return f.prototype()
assert raises(TypeError, lambda: collector.collect_prototypes(Huge())) == \
    "element at index 1 must be a FunctionPrototype, not int"
)";
    // An empty result means that the script ran to its end; otherwise the comparison prints the
    // exception and its line.
    EXPECT_EQ(runWithPool(makePool(), script), "");
}

TEST(FunctionClasses, WrappersOutliveThePoolHandle) {
    auto pool = makePool();
    // Watches the pool's lifetime without being an owner, which would spoil the test.
    std::weak_ptr<FunctionPool> watch = pool;
    // The handle is moved away and the pool binding is removed after the run, so what remains is
    // the name kept in __main__.
    EXPECT_EQ(runWithPool(std::move(pool), "kept = pool.funcs\nassert len(kept) == 3\n"), "");
    EXPECT_FALSE(watch.expired());  // `kept` still holds it
    // Binds an unrelated pool just to run the statement; deleting the name releases the last owner
    // of the first pool.
    EXPECT_EQ(runWithPool(makePool(), "del kept\n"), "");
    EXPECT_TRUE(watch.expired());
}

TEST(FunctionClasses, AttachmentFunctionPool) {
    // Covers the ways of asking for a missing name: query gives None, check raises OktraError,
    // indexing raises ValueError and attribute access raises AttributeError. A key that is not a
    // string is a TypeError.
    const char* script = R"(
import pyoktra

def raises(kind, call):
    try:
        call()
    except kind as error:
        return str(error)
    raise AssertionError(f"{call} did not raise {kind.__name__}")

assert pool.name() == "store" and pool.documentation() == "store tools"
read = pool.check("read")
assert type(read) is pyoktra.AttachmentGettingFunction
assert type(pool.funcs.write) is pyoktra.AttachmentMutatingFunction
assert repr(read) == "reading read(a: int64) -> bool\nRead a."
assert repr(pool.funcs["write"]) == "writing write() -> bool"
assert read.documentation() == "Read a." and repr(read.prototype()) == "read(a: int64) -> bool"
assert dir(pool.funcs) == ["read", "write"] and len(pool.funcs) == 2
assert pool.query("c") is None
assert ":AttachmentFunctionErrors:1:unregistered function c." in raises(pyoktra.OktraError, lambda: pool.check("c"))
assert raises(ValueError, lambda: pool.funcs["c"]) == "'c' is not a registered function"
assert raises(TypeError, lambda: getattr(pool.funcs, "__dir__") and pool.funcs.__getattribute__(3)) == \
    "attrib must be str, not int"
raises(AttributeError, lambda: pool.funcs.c)
for cls in (pyoktra.AttachmentFunctionPool, pyoktra.AttachmentFunctionPoolFunctions,
            pyoktra.AttachmentGettingFunction, pyoktra.AttachmentMutatingFunction):
    raises(TypeError, cls)
)";
    // The wrapper class is named explicitly, while the pool type is deduced from the argument.
    EXPECT_EQ(runWith<P_Oktra_AttachmentFunctionPool>(makeAttachmentPool(), script), "");
}

}  // namespace
}  // namespace Oktra::Python
