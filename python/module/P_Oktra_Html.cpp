/*
 * Offers static Python functions that turn definitions, values, types and document nodes into HTML
 * text. They keep no state: each converts its Python arguments to native objects, calls a native
 * renderer and encodes the resulting string for Python. `style`, `body` and `document` supply the
 * pieces of a page, so a caller can render a fragment, embed it with `body` and pass the result
 * with a title and a style to `document`.
 */
#include "P_Oktra_Html.h"

#include <memory>
#include <vector>

#include "Oktra_DocumentNode.h"
#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_HtmlValueRenderer.h"
#include "Oktra_HtmlValueRendererPretty.h"
#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRenderer.h"
#include "Oktra_KTLDefinitionsRendererHtml.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_DocumentNode.h"
#include "P_Oktra_KTLDefinitions.h"
#include "P_Oktra_Method.h"

namespace Oktra::Python {

namespace {

// Every attachment (an empty selection), then the pools: the same text as
// `to_ktl(html=True)` with the same flags.
PyObject* ktlDefinitions(Instance<P_Oktra_KTLDefinitions> definitions, bool showDocumentation, bool showRuntimeId) {
    // The one configuration goes both to the HTML renderer and to the render call, so the two
    // agree on the documentation and runtime id flags.
    const auto configuration = KTLDefinitionsRenderConfiguration::make(showDocumentation, showRuntimeId);
    return P_OktraEncoder::encodeString(
        renderKTLDefinitions(definitions.shared(), configuration, KTLDefinitionsRendererHtml::make(configuration), {}));
}

PyObject* value(PyObject* object, bool useDescription) {
    // The Python object is converted to a native value first, so the renderers below work on
    // runtime values and not on Python objects.
    const auto value = valueFromObjectChecked(object);
    return P_OktraEncoder::encodeString(useDescription ? HtmlValueRenderer::description(value)
                                                       : HtmlValueRenderer::representation(value));
}

PyObject* valuePretty(PyObject* object, bool showType) {
    const auto value = valueFromObjectChecked(object);
    return P_OktraEncoder::encodeString(HtmlValueRendererPretty::render(value, showType));
}

PyObject* type(PyObject* object) {
    const auto type = typeFromObjectChecked(object);
    return P_OktraEncoder::encodeString(HtmlTypeRenderer::render(type));
}

// Arguments, if any, are ignored.
PyObject* style(PyObject*, PyObject*) {
    return guard([] { return P_OktraEncoder::encodeString(Html::style()); });
}

PyObject* body(std::string content) {
    return P_OktraEncoder::encodeString(Html::body(content));
}

// The title is escaped: a title holding "</title>" must not end the element early.
PyObject* document(std::string title, std::string style, std::string body) {
    return P_OktraEncoder::encodeString(Html::document(title, style, body));
}

// The nodes of a sequence, in its order; nothing is rendered when one element is not a node.
PyObject* documentsDetails(PyObject* documents, bool showType) {
    // The size is -1 with a Python error set when the object has no length, as with a generator.
    // An empty sequence is accepted and renders an empty list of nodes.
    const Py_ssize_t length = PySequence_Size(documents);
    if (length < 0) return nullptr;
    std::vector<std::shared_ptr<DocumentNode>> nodes;
    for (Py_ssize_t index = 0; index < length; ++index) {
        // PySequence_GetItem returns a new reference, which the holder drops at the end of each
        // pass. It can still fail although the index is below `length`, for instance when a custom
        // sequence raises or has become shorter.
        OwnedObject item(PySequence_GetItem(documents, index));
        if (!item) return nullptr;
        // The type must be confirmed before `shared` reads the item as a DocumentNode wrapper. For
        // `[node, 3]` the loop stops at index 1 and the error names `int`.
        if (!P_Oktra_DocumentNode::check(item.get())) {
            PyErr_Format(PyExc_TypeError, "the element at index %zd must be a DocumentNode, not %s", index,
                         Py_TYPE(item.get())->tp_name);
            return nullptr;
        }
        // The vector shares ownership of the native node, so the node outlives the Python
        // reference released at the end of this pass.
        nodes.push_back(P_Oktra_DocumentNode::shared(item.get()));
    }
    return P_OktraEncoder::encodeString(Html::documentsDetails(nodes, showType));
}

// The entries are static, so they are called on the class itself, as in `Html.type(t)`; the class
// derives from BareClass and its functions use no instance.
const auto methods = methodTable(
    staticMethod<ktlDefinitions,
                 "ktl_definitions(definitions, show_documentation=False,  show_runtime_id=False)\n--\n\nReturn the "
                 "HTML representation of the KTL Definitions.">(),
    staticMethod<value, "value(value, use_description=False)\n--\n\nReturn the representation of the value in HTML.">(),
    staticMethod<valuePretty,
                 "value_pretty(value, show_type=False)\n--\n\nReturn the representation of the value like the HTML "
                 "pretty printer.">(),
    staticMethod<type, "type(type)\n--\n\nReturn the representation of the type in HTML.">(),
    PyMethodDef{"style", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(style)),
                METH_VARARGS | METH_KEYWORDS | METH_STATIC, "style()\n--\n\nReturn the default style."},
    staticMethod<body, "body(content)\n--\n\nEmbed the content in a body.">(),
    staticMethod<document, "document(title, style, body)\n--\n\nReturn an HTML document.">(),
    staticMethod<documentsDetails,
                 "documents_details(documents, show_type)\n--\n\nReturn the HTML representation of the documents "
                 "as a hierarchy of\ndetails.">());

}  // namespace

const ClassSpec P_Oktra_Html::spec = {
    "pyoktra.Html",
    "A class used to generate HTML representation.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerHtml(PyObject* module) {
    return P_Oktra_Html::registerType(module);
}

}  // namespace Oktra::Python
