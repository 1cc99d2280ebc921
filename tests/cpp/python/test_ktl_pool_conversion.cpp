// KTLDefinitions.from_function_pool and from_attachment_function_pool, over pools made here (the
// module never makes one) whose prototypes use a structure of a registry built from KTL text.
// The pools and the registry go into __main__ and a Python script asserts on the result.

#include <Python.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_Definitions.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLParseReport.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_UUId.h"
#include "P_Oktra_AttachmentFunctionPool.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_FunctionPool.h"

namespace Oktra::Python {
namespace {

// Never called: only the prototypes are converted.
class Unused final : public Function {
public:
    // The text "area doc" is what the script expects back from area.documentation() after the
    // conversion, so the two must change together.
    explicit Unused(std::shared_ptr<const FunctionPrototype> prototype) : Function(std::move(prototype), "area doc") {}

protected:
    std::shared_ptr<Value> execute(const std::vector<std::shared_ptr<Value>>&) override { return nullptr; }
};

// Deriving from AttachmentMutatingFunction is what the script's touch.is_mutable() check rests on.
// The execute body can be a stub because the test reads the prototype and documentation and never
// runs the function.
class Touch final : public AttachmentMutatingFunction {
public:
    explicit Touch(std::shared_ptr<const FunctionPrototype> prototype)
        : AttachmentMutatingFunction(std::move(prototype), "touch doc") {}
    std::string representation() const override { return "touch"; }

protected:
    std::shared_ptr<Value> execute(const std::shared_ptr<AttachmentGetting>&,
                                   const std::vector<std::shared_ptr<Value>>&) override {
        return nullptr;
    }
};

// Builds the registry by parsing KTL text. Shape reaches Point through its vector, while the
// structure Unused is reached by neither. A pool that mentions Shape must therefore bring along
// Point and Shape, and a conversion of the whole registry must also show Unused.
std::shared_ptr<Definitions> registryFromKTL() {
    auto builder = KTLBuilder::make();
    builder->append("g.ktl",
                    "namespace G {01234567-89ab-cdef-0123-456789abcdef} {\n"
                    "struct Point { float x; float y; };\n"
                    "struct Shape { vector<Point> points; };\n"
                    "struct Unused { int8 u; };\n"
                    "};");
    auto report = KTLParseReport::make();
    std::shared_ptr<KTLDefinitions> ktl;
    std::shared_ptr<Definitions> definitions;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and does not
    // compile in a function that returns one. The caller checks the returned pointer for null
    // before using it.
    EXPECT_TRUE(KTLBuilder::parse(builder, report, ktl, definitions));
    return definitions;
}

// Compares the bare name, so the argument is "Shape" and not "G::Shape", which is the form the
// script sees through repr.
std::shared_ptr<const Type> structureNamed(const Definitions& definitions, const std::string& name) {
    for (const auto& structure : definitions.structures())
        if (structure->typeName().name() == name) return structure;
    // Records a failure without stopping the test; the caller then goes on with a null type.
    ADD_FAILURE() << "no structure " << name;
    return nullptr;
}

// Binds each (name, object) in __main__, runs `script` there and unbinds them; the repr of any
// Python failure, else empty.
std::string run(const std::vector<std::pair<const char*, PyObject*>>& bound, const char* script) {
    // Both calls return borrowed references, so globals is not released here.
    PyObject* globals = PyModule_GetDict(PyImport_AddModule("__main__"));
    for (const auto& [name, object] : bound) {
        // A null object is a wrap that failed; it is reported under its name and the script does
        // not run.
        if (object == nullptr || PyDict_SetItemString(globals, name, object) != 0)
            return "cannot bind " + std::string(name);
        // PyDict_SetItemString took a reference of its own, so this gives up the one that came
        // with the new wrapper. From here on the dictionary keeps the object alive.
        Py_DECREF(object);
    }
    // One dictionary serves as both globals and locals. The lambdas in the script look their names
    // up as globals, so with a separate locals dictionary they would not find ktl or pyoktra.
    PyObject* result = PyRun_String(script, Py_file_input, globals, globals);
    std::string failure;
    if (result == nullptr) {
        PyObject *type, *value, *traceback;
        // Fetching clears the error indicator and hands over three references, released below.
        // Normalizing makes value an exception instance, so its repr shows the class and the
        // message.
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        PyObject* text = value != nullptr ? PyObject_Repr(value) : nullptr;
        // The characters belong to text, so they are copied into failure before text is released.
        failure = text != nullptr ? PyUnicode_AsUTF8(text) : "unknown failure";
        Py_XDECREF(text);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
    }
    Py_XDECREF(result);
    // Removes the names bound above. Names the script assigned itself, such as ktl, stay in
    // __main__.
    for (const auto& entry : bound) PyDict_DelItemString(globals, entry.first);
    return failure;
}

TEST(KTLPoolConversion, PoolsWithTheTypesTheyUse) {
    auto definitions = registryFromKTL();
    // Has to stop the test here, since the next line dereferences the pointer.
    ASSERT_NE(definitions, nullptr);
    const auto shape = structureNamed(*definitions, "Shape");

    // The parameter of type Shape makes the conversion collect structures; the double parameter
    // and return type add none.
    auto pool = FunctionPool::make(UUId::create(), "geometry", "pool doc");
    pool->add(std::make_shared<Unused>(FunctionPrototype::make(
        "area", {{"shape", shape}, {"scale", TypeDouble::instance()}}, TypeDouble::instance())));
    // This prototype has no parameters and returns void, so the second conversion must yield an
    // empty structure list even though it is given the same registry.
    auto attachmentPool = AttachmentFunctionPool::make(UUId::create(), "photos", "");
    attachmentPool->add(std::make_shared<Touch>(FunctionPrototype::make("touch", {}, TypeVoid::instance())));

    // The refusals at the end of the script each expect a TypeError: a pool of the other kind
    // passed to either function, None in place of the registry, and the result of
    // definitions.copy() passed to from_definitions. The else branch turns a call that succeeds
    // into a failure.
    const char* script = R"(
import pyoktra

ktl = pyoktra.KTLDefinitions.from_function_pool(pool, definitions)
assert [p.name() for p in ktl.function_pools()] == ["geometry"] and ktl.attachment_function_pools() == []
converted = ktl.function_pools()[0]
assert converted.uuid() == pool.uuid() and converted.documentation() == "pool doc"
area = converted.functions()[0]
assert area.documentation() == "area doc"
assert [(n, repr(t)) for n, t in area.prototype().parameters()] == [("shape", "G::Shape"), ("scale", "double")]
assert repr(area.prototype().return_type()) == "double"
# The types the prototypes use, and those these use; no other.
assert [repr(s) for s in ktl.structures()] == ["G::Point", "G::Shape"]
assert ktl.concepts() == [] and ktl.attachments() == []

ktl = pyoktra.KTLDefinitions.from_attachment_function_pool(attachment_function_pool=attachment_pool,
                                                           definitions=definitions)
assert ktl.function_pools() == [] and ktl.structures() == []
[converted] = ktl.attachment_function_pools()
assert converted.name() == "photos" and converted.uuid() == attachment_pool.uuid()
[touch] = converted.functions()
assert touch.is_mutable() and touch.documentation() == "touch doc"
assert touch.prototype().name() == "touch" and repr(touch.prototype().return_type()) == "void"

whole = pyoktra.KTLDefinitions.from_definitions(definitions)
assert [repr(s) for s in whole.structures()] == ["G::Point", "G::Shape", "G::Unused"]
assert whole.function_pools() == [] and whole.attachment_function_pools() == []
assert definitions.to_ktl_definitions().json_encode() == whole.json_encode()

for call in (lambda: pyoktra.KTLDefinitions.from_function_pool(attachment_pool, definitions),
             lambda: pyoktra.KTLDefinitions.from_attachment_function_pool(pool, definitions),
             lambda: pyoktra.KTLDefinitions.from_function_pool(pool, None),
             lambda: pyoktra.KTLDefinitions.from_definitions(definitions.copy())):
    try:
        call()
    except TypeError:
        pass
    else:
        raise AssertionError("not refused")
)";
    // Each wrap yields a new reference that run takes over. Comparing with the empty string makes
    // a failing script print the repr of its exception in the test output.
    EXPECT_EQ(run({{"pool", P_Oktra_FunctionPool::wrap(pool)},
                   {"attachment_pool", P_Oktra_AttachmentFunctionPool::wrap(attachmentPool)},
                   {"definitions", P_Oktra_DefinitionsConst::wrap(definitions)}},
                  script),
              "");
}

}  // namespace
}  // namespace Oktra::Python
