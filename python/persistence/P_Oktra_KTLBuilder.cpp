/*
 * Lets Python assemble KTL sources and parse them into definitions. A builder starts from the
 * constructor and is filled through append(), or comes from assemble() with the content of a file
 * or folder. The accessors show its parts and joined text, and parse() turns that text into a
 * report plus, on success, the KTL and runtime definitions. Parse problems are told through the
 * report, not through an exception.
 */
#include "P_Oktra_KTLBuilder.h"

#include <filesystem>

#include "Oktra_Definitions.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLParseReport.h"
#include "Oktra_Text.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_KTLBuilderPart.h"
#include "P_Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLParseReport.h"

namespace Oktra::Python {

namespace {

KTLBuilder& get(PyObject* self) {
    return P_Oktra_KTLBuilder::get(self);
}

PyObject* parts(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLBuilderPart>(get(self).parts());
}
PyObject* content(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).contentView());
}
PyObject* lineOffset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).lineOffset());
}
PyObject* part(PyObject* self, unsigned long long line) {
    // Looks up by line number and goes through the optional wrapper, since a line need not belong
    // to a part.
    return wrapKTLOptional<P_Oktra_KTLBuilderPart>(get(self).part(line));
}
PyObject* append(PyObject* self, std::string source, std::string content) {
    get(self).append(std::move(source), std::move(content));
    Py_RETURN_NONE;
}

PyObject* assemble(std::string path) {
    // The throwing form: a failure of the test itself is an error, a missing path is not. No
    // file name holds a NUL; the system would read the path only up to it.
    if (path.find('\0') != std::string::npos || !std::filesystem::exists(pathFromUtf8(path))) {
        OwnedObject message(P_OktraEncoder::encodeString(path + " doesn't exists"));
        // If the message itself could not be encoded there is nothing to raise with, so the
        // encoder's own error is left in place; nullptr signals failure either way.
        if (message) PyErr_SetObject(PyExc_OSError, message.get());
        return nullptr;
    }
    return P_Oktra_KTLBuilder::wrap(KTLBuilder::assemble(path));
}

// Arguments passed to parse() are not examined.
PyObject* parse(PyObject* self, PyObject*, PyObject*) {
    // This function enters the table as a raw PyMethodDef, not through method<>, so it has to call
    // guard itself.
    return guard([&]() -> PyObject* {
        // Made before parsing and handed in, so that it is there to return even when parsing
        // fails.
        auto report = KTLParseReport::make();
        std::shared_ptr<KTLDefinitions> ktlDefinitions;
        std::shared_ptr<Definitions> definitions;
        const bool built = KTLBuilder::parse(P_Oktra_KTLBuilder::shared(self), report, ktlDefinitions, definitions);
        OwnedObject reportObject(P_Oktra_KTLParseReport::wrap(report));
        if (!reportObject) return nullptr;
        // Both results go out or neither does: if only the KTL definitions were built, Python
        // still gets (report, None, None).
        if (!built || ktlDefinitions == nullptr || definitions == nullptr) {
            return PyTuple_Pack(3, reportObject.get(), Py_None, Py_None);
        }
        OwnedObject ktlObject(P_Oktra_KTLDefinitions::wrap(std::move(ktlDefinitions)));
        if (!ktlObject) return nullptr;
        // The runtime definitions go out read-only.
        OwnedObject definitionsObject(P_Oktra_DefinitionsConst::wrap(std::move(definitions)));
        if (!definitionsObject) return nullptr;
        // PyTuple_Pack takes its own reference to each item, so the owned objects can release
        // theirs on return.
        return PyTuple_Pack(3, reportObject.get(), ktlObject.get(), definitionsObject.get());
    });
}

// The entry for parse casts its function pointer through void (*)() because a function with
// keywords has three parameters while PyCFunction has two; the METH_VARARGS | METH_KEYWORDS flags
// make CPython call it with three.
const auto methods =
    methodTable(method<parts, "parts($self)\n--\n\nReturn the list of parts.">(),
                method<content, "content($self)\n--\n\nReturn the content.">(),
                method<lineOffset, "line_offset($self)\n--\n\nReturn the line offset.">(),
                method<part, "part($self, line)\n--\n\nReturn the part associated with the line number.">(),
                method<append, "append($self, source, content)\n--\n\nAppend a content from a source.">(),
                staticMethod<assemble,
                             "assemble(path)\n--\n\nReturn a KTLBuilder with the concatenated content of the KTL files "
                             "found\nat the path where the path is a file or a folder.">(),
                PyMethodDef{"parse", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&parse)),
                            METH_VARARGS | METH_KEYWORDS,
                            "parse($self)\n--\n\nParse and return (KTLParseReport, KTLDefinitions, Definitions)."});

// Starts with a signature line so that Python can show how the constructor is called.
constexpr MethodText classDoc =
    "KTLBuilder()\n--\n\nA class used to assemble a collection of KTL Definitions from various\nsources.";

}  // namespace

const ClassSpec P_Oktra_KTLBuilder::spec = {
    "pyoktra.KTLBuilder",
    classDoc.text,
    methods.data(),
    nullptr,
};

// Arguments passed to the constructor are not examined.
PyObject* P_Oktra_KTLBuilder::construct(PyObject*, PyObject*) {
    // Every KTLBuilder() call in Python gets a new builder of its own.
    return wrap(KTLBuilder::make());
}

bool registerKTLBuilder(PyObject* module) {
    return P_Oktra_KTLBuilder::registerType(module);
}

}  // namespace Oktra::Python
