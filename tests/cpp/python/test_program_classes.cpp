// The program and trace classes, reached through programs and traces made here and the value
// processor run here: the module hands them out only from commit objects. The objects go into
// __main__ and a Python script asserts on them.

#include <Python.h>
#include <frameobject.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_NameSpace.h"
#include "Oktra_Path.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_TypeSet.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueInt32.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProcessor.h"
#include "Oktra_ValueProcessorTrace.h"
#include "Oktra_ValueProcessorTraced.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_ValueProcessorTrace.h"
#include "P_Oktra_ValueProgram.h"

namespace Oktra::Python {
namespace {

// Runs `script` in __main__ with the objects bound under their names (each reference is taken
// over); the text of any Python failure, else empty.
std::string runWith(std::vector<std::pair<const char*, PyObject*>> objects, const char* script) {
    // Borrowed references, not to be released.
    PyObject* globals = PyModule_GetDict(PyImport_AddModule("__main__"));
    for (auto& [name, object] : objects) {
        // A null object comes from a wrap that failed and left its exception pending. It is
        // cleared here so that it does not surface in a later Python call or test.
        if (object == nullptr || PyDict_SetItemString(globals, name, object) != 0) {
            PyErr_Clear();
            return std::string("cannot bind ") + name;
        }
        // The dictionary now holds its own reference; this drops the one the caller handed over.
        Py_DECREF(object);
    }
    // The same dictionary is passed as globals and locals, so that lambdas and comprehensions in
    // the script can see the names assigned at its top level.
    PyObject* result = PyRun_String(script, Py_file_input, globals, globals);
    std::string failure;
    if (result == nullptr) {
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        PyObject* text = value != nullptr ? PyObject_Repr(value) : nullptr;
        failure = text != nullptr ? PyUnicode_AsUTF8(text) : "unknown failure";
        auto* frame = reinterpret_cast<PyTracebackObject*>(traceback);
        while (frame != nullptr && frame->tb_next != nullptr) frame = frame->tb_next;
        // There may be no traceback, for instance when the script does not compile; the text then
        // ends without a line number.
        if (frame != nullptr) failure += " at line " + std::to_string(frame->tb_lineno);
        Py_XDECREF(text);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
    }
    Py_XDECREF(result);
    // Takes out just the bound names; variables assigned by the script remain in __main__ for the
    // scripts that run later.
    for (auto& [name, object] : objects) PyDict_DelItemString(globals, name);
    return failure;
}

// The set is typed set<int32>, the element type the trace test relies on when it applies such a
// set to a map.
std::shared_ptr<ValueSet> intSet(std::initializer_list<int32_t> numbers) {
    auto set = ValueSet::make(TypeSet::make(TypeInt32::instance()));
    for (int32_t n : numbers) set->add(ValueInt32::make(n));
    return set;
}

// The result is typed map<string, int32>, the name that appears in the error text the trace test
// looks for.
std::shared_ptr<ValueMap> stringIntMap(std::initializer_list<std::pair<const char*, int32_t>> entries) {
    auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt32::instance()));
    for (const auto& [key, n] : entries) map->set(ValueString::make(key), ValueInt32::make(n));
    return map;
}

// One concept and two instances of it, under one attachment id.
struct Documents {
    // Each id is created per Documents object, so a key built from another fresh id, such as
    // "third" below, matches no recorded opcode.
    UUId attachment = UUId::create();
    // The trailing underscore is needed because concept is a reserved word since C++20.
    std::shared_ptr<const TypeConcept> concept_ =
        TypeConcept::make(TypeName(NameSpace(UUId::create(), "ops"), "Item"), UUId::create(), nullptr, "");
    UUId first = UUId::create();
    UUId second = UUId::create();

    // The C++ side addresses a document by attachment, instance and concept together. The key
    // given to Python holds just the concept and instance, which is why the script passes the
    // attachment as a separate argument.
    ValueOpcodeKey key(const UUId& instance) const { return {attachment, instance, concept_->runtimeId()}; }
    // Returns a new reference, which runWith takes over.
    PyObject* wrappedKey(const UUId& instance) const {
        return wrapValue(ValueKey::make(TypeKey::make(concept_), concept_, instance));
    }
};

// The opcodes of the two documents are interleaved to show that filtering keeps the recording
// order. Of the four, the first, third and fourth belong to the first document, so asking for it
// must give Document_Update, Document_Set, Set_Union, and asking for the second must give one
// Document_Update.
TEST(ProgramClasses, OpcodesOfOneDocumentInRecordingOrder) {
    Documents d;
    // A path without steps, so the union applies to the document itself and not to a field in it.
    const auto root = Path::make();
    const auto first = d.key(d.first), second = d.key(d.second);
    // The first document alone has a Document_Set, so document_set_keys must hold exactly its key.
    // The script also checks that this key equals, and hashes like, the one read from the opcode.
    const ValueOpcode::List opcodes = {
        ValueOpcodeDocumentUpdate::make(first, Path::fromField("x"), ValueInt32::make(1)),
        ValueOpcodeDocumentUpdate::make(second, Path::fromField("y"), ValueInt32::make(2)),
        ValueOpcodeDocumentSet::make(first, intSet({1, 2})),
        ValueOpcodeSetUnion::make(first, root, intSet({2, 3})),
    };
    // "other_attachment" and "third" use ids found in no opcode and must give empty results rather
    // than an error. The script further expects all_opcodes to accept and ignore extra arguments,
    // while a wrong argument type elsewhere, or a call to the class itself, raises TypeError.
    const std::string failure = runWith({{"program", P_Oktra_ValueProgram::wrap(ValueProgram::make(opcodes))},
                                         {"attachment", wrapValue(ValueUUId::make(d.attachment))},
                                         {"other_attachment", wrapValue(ValueUUId::make(UUId::create()))},
                                         {"first", d.wrappedKey(d.first)},
                                         {"second", d.wrappedKey(d.second)},
                                         {"third", d.wrappedKey(UUId::create())}},
                                        R"(
import pyoktra

mine = program.opcodes(attachment, first)
assert [o.type() for o in mine] == ["Document_Update", "Document_Set", "Set_Union"], mine
assert isinstance(mine[1], pyoktra.ValueOpcodeDocumentSet) and repr(mine[0].path()) == ".x"
assert [o.type() for o in program.opcodes(attachment_runtime_id=attachment, key=second)] == ["Document_Update"]
assert program.opcodes(attachment, third) == [] and program.opcodes(other_attachment, first) == []
every = program.all_opcodes()
assert [repr(o.path()) if o.type() == "Document_Update" else o.type() for o in every] == [
    ".x", ".y", "Document_Set", "Set_Union"]
assert [o.type() for o in program.all_opcodes(1, x=2)] == [o.type() for o in every]

key = mine[1].key()
assert program.has_document_set(key) and program.has_document_set(opcode_key=key)
assert not program.has_document_set(program.opcodes(attachment, second)[0].key())
keys = program.document_set_keys(attachment)
assert keys == {key} and hash(next(iter(keys))) == hash(key)
assert program.opcodes(attachment, second)[0].key() not in keys
assert program.document_set_keys(other_attachment) == set()

for call in (lambda: program.has_document_set(1), lambda: program.opcodes(attachment, 1),
             lambda: program.document_set_keys("x"), lambda: pyoktra.ValueProgram()):
    try:
        call()
    except TypeError:
        pass
    else:
        raise AssertionError("no TypeError")
)");
    EXPECT_EQ(failure, "");
}

// Runs the processor in C++ and compares the results with plain Python sets and dictionaries, so
// it covers the wrapping of the values as well as the unions.
TEST(ProgramClasses, ProcessorResultsReadFromPython) {
    Documents d;
    const auto key = d.key(d.first);
    const auto root = Path::make();
    std::shared_ptr<Value> set = intSet({1, 2});
    // The union of {1, 2} with {2, 3} gives {1, 2, 3}; the shared 2 appears once.
    ValueProcessor::execute(false, true, {ValueOpcodeSetUnion::make(key, root, intSet({2, 3}))}, set);
    std::shared_ptr<Value> map = stringIntMap({{"a", 1}, {"b", 2}});
    // On a shared key the opcode's entry wins: "a" goes from 1 to 9, "b" keeps 2 because the
    // opcode does not mention it, and "c" is added with 3.
    ValueProcessor::execute(false, true, {ValueOpcodeMapUnion::make(key, root, stringIntMap({{"a", 9}, {"c", 3}}))},
                            map);
    const std::string failure = runWith({{"set", wrapValue(set)}, {"map", wrapValue(map)}}, R"(
assert set == {1, 2, 3}, set
assert map == {"a": 9, "b": 2, "c": 3}, map
)");
    EXPECT_EQ(failure, "");
}

// Shows that a failing opcode is recorded and does not end the run. The first opcode makes the
// document a map, the set union then does not fit and leaves its error in the second trace entry,
// and the update still adds "b". The document ends as {"a": 1, "b": 2}.
TEST(ProgramClasses, TracedProcessing) {
    Documents d;
    const auto key = d.key(d.first);
    const auto root = Path::make();
    const ValueOpcode::List opcodes = {
        ValueOpcodeDocumentSet::make(key, stringIntMap({{"a", 1}})),
        ValueOpcodeSetUnion::make(key, root, intSet({1})),
        ValueOpcodeDocumentUpdate::make(key, Path::fromKey(ValueString::make("b")), ValueInt32::make(2)),
    };
    // Created enabled so that entries are recorded; the trace bound as "empty" is created with
    // false and is not passed to the processor.
    const auto trace = ValueProcessorTrace::make(true);
    // Starts as null: the Document_Set at the head of the list supplies the first value.
    std::shared_ptr<Value> document;
    ValueProcessorTraced::execute(trace, opcodes, document);
    // The script looks for a part of the error text and does not compare what comes before or
    // after it. Entries without an error must give None from exception().
    const std::string failure = runWith({{"trace", P_Oktra_ValueProcessorTrace::wrap(trace)},
                                         {"empty", P_Oktra_ValueProcessorTrace::wrap(ValueProcessorTrace::make(false))},
                                         {"document", wrapValue(document)}},
                                        R"(
import pyoktra

assert trace.enabled() is True and empty.enabled() is False and empty.opcodes() == []
entries = trace.opcodes()
assert [e.opcode().type() for e in entries] == ["Document_Set", "Set_Union", "Document_Update"]
assert isinstance(entries[1], pyoktra.ValueProcessorTraceOpcode)
assert entries[0].exception() is None and entries[2].exception() is None
text = entries[1].exception()
assert ":Oktra.ValueProcessorTraced:TypeErrors:110:expected set, got map<string, int32> [" in text, text
assert document == {"a": 1, "b": 2}, document
for call in (lambda: trace.enabled(1), lambda: entries[0].opcode(1), lambda: pyoktra.ValueProcessorTrace()):
    try:
        call()
    except TypeError:
        pass
    else:
        raise AssertionError("no TypeError")
)");
    // A failing assertion shows up here as its repr and script line.
    EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace Oktra::Python
