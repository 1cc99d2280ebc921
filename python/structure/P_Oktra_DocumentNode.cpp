/*
 * Lets Python walk the tree that shows a document and read the texts, flags and values of its
 * nodes. createDocuments is the way in: it takes a key and a store's AttachmentGetting and returns
 * a list of nodes, from which children and parent lead through the tree. The other accessors read
 * one node and encode the result, with two templates serving the many text and flag getters.
 * Nothing here changes a node.
 */
#include "P_Oktra_DocumentNode.h"

#include "Oktra_AttachmentGetting.h"
#include "Oktra_DocumentNode.h"
#include "Oktra_EnumNames.h"
#include "Oktra_Path.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_PathConst.h"
#include "P_Oktra_ValueKey.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DocumentNode;

// Gives the accessors a const reference, which fits the const member pointers used by the text and
// flag templates. It is valid only as long as the node behind self is held.
const DocumentNode& node(PyObject* self) {
    return Self::get(self);
}

// Shared by children and createDocuments. Nodes are wrapped by their shared pointer, so a Python
// object refers to the same node as the tree and not to a copy of it.
PyObject* wrapNodes(const DocumentNode::Children& nodes) {
    return wrapList(nodes, [](const std::shared_ptr<DocumentNode>& each) { return Self::wrap(each); });
}

// The kind is cast to int32_t because the name lookup works on the number; Python gets the name as
// a string and never sees the number.
PyObject* type(PyObject* self) {
    return P_OktraEncoder::encodeString(documentNodeTypeName(static_cast<int32_t>(node(self).kind())));
}
PyObject* key(PyObject* self) {
    return P_Oktra_ValueKey::wrap(node(self).key());
}
PyObject* attachment(PyObject* self) {
    return P_Oktra_Attachment::wrap(node(self).attachment());
}
// Returns the document as a value, while value gives the portion belonging to this node, located
// by path.
PyObject* document(PyObject* self) {
    return wrapValue(node(self).document());
}
PyObject* path(PyObject* self) {
    return P_Oktra_PathConst::wrap(node(self).path());
}
// The node's own value object: the document's wherever the node reads it in place.
PyObject* value(PyObject* self) {
    return wrapValue(node(self).value());
}
PyObject* uuid(PyObject* self) {
    return P_OktraEncoder::encodeUUId(node(self).uuid());
}

// Text must match the signature exactly: a const getter returning a const std::string reference. A
// getter that returns a string by value cannot be used as this argument. With
// &DocumentNode::stringPath the body calls stringPath() on the node and encodes the text.
template <const std::string& (DocumentNode::*Text)() const>
PyObject* text(PyObject* self) {
    return P_OktraEncoder::encodeString((node(self).*Text)());
}
// The same scheme for const getters returning bool. Each flag is asked of the node separately, and
// nothing here makes one flag exclude another.
template <bool (DocumentNode::*Flag)() const>
PyObject* flag(PyObject* self) {
    return P_OktraEncoder::encodeBool((node(self).*Flag)());
}

// The local shared pointer keeps the parent alive from the null test to the wrap. None does not
// prove that a node is the top of its tree, since a node whose parent has been dropped gives None
// as well.
PyObject* parent(PyObject* self) {
    std::shared_ptr<DocumentNode> found = node(self).parent();
    if (found == nullptr) Py_RETURN_NONE;
    return Self::wrap(std::move(found));
}
// Goes down one level only; a caller who wants the whole tree has to repeat the call on the nodes
// it gets.
PyObject* children(PyObject* self) {
    return wrapNodes(node(self).children());
}

// The caller has to hold on to the returned nodes while using their descendants, because children
// do not keep parents alive. In create_documents(key, getting)[0].children()[0].parent() the first
// node is dropped once its children are read, so if nothing else holds it the result is None.
PyObject* createDocuments(Instance<P_Oktra_ValueKey> key, Instance<P_Oktra_AttachmentGetting> attachmentGetting) {
    return wrapNodes(DocumentNode::createDocuments(key.shared(), attachmentGetting.shared()));
}

// Most entries differ only in the member pointer, so a pointer set against the wrong name still
// compiles. Python names do not always follow the C++ ones: isReadOnly is is_readonly.
// createDocuments goes in through staticMethod because it has no self parameter.
const auto methods = methodTable(
    method<type, "type($self)\n--\n\nReturn the type of node.">(), method<key, "key($self)\n--\n\nReturn the key.">(),
    method<attachment, "attachment($self)\n--\n\nReturn the attachment.">(),
    method<document, "document($self)\n--\n\nReturn the document.">(),
    method<path, "path($self)\n--\n\nReturn the path.">(), method<value, "value($self)\n--\n\nReturn the value.">(),
    method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(),
    method<text<&DocumentNode::stringComponent>, "string_component($self)\n--\n\nReturn the string component.">(),
    method<text<&DocumentNode::stringComponentTooltip>,
           "string_component_tooltip($self)\n--\n\nReturn the string component tooltip.">(),
    method<text<&DocumentNode::stringValue>, "string_value($self)\n--\n\nReturn the string_value.">(),
    method<text<&DocumentNode::stringValueTooltip>,
           "string_value_tooltip($self)\n--\n\nReturn the string value tooltip.">(),
    method<text<&DocumentNode::stringPath>, "string_path($self)\n--\n\nReturn the string path.">(),
    method<text<&DocumentNode::stringType>, "string_type($self)\n--\n\nReturn the string type.">(),
    method<flag<&DocumentNode::isContainer>, "is_container($self)\n--\n\nReturn True it's a container.">(),
    method<flag<&DocumentNode::isReadOnly>, "is_readonly($self)\n--\n\nReturn True if it's readonly.">(),
    method<flag<&DocumentNode::isEditable>, "is_editable($self)\n--\n\nReturn True if it's editable.">(),
    method<flag<&DocumentNode::isExpandable>, "is_expandable($self)\n--\n\nReturn True the node is expandable.">(),
    method<flag<&DocumentNode::isPrimitive>, "is_primitive($self)\n--\n\nReturn True the node is a primitive.">(),
    method<flag<&DocumentNode::isBoolean>, "is_boolean($self)\n--\n\nReturn True the node is a boolean.">(),
    method<flag<&DocumentNode::isNumeric>, "is_numeric($self)\n--\n\nReturn True the node is a number.">(),
    method<flag<&DocumentNode::isInteger>, "is_integer($self)\n--\n\nReturn True the node is an integer.">(),
    method<flag<&DocumentNode::isUInt8>, "is_uint8($self)\n--\n\nReturn True the node is an uint8.">(),
    method<flag<&DocumentNode::isUInt16>, "is_uint16($self)\n--\n\nReturn True the node is an uint16.">(),
    method<flag<&DocumentNode::isUInt32>, "is_uint32($self)\n--\n\nReturn True the node is an uint32.">(),
    method<flag<&DocumentNode::isUInt64>, "is_uint64($self)\n--\n\nReturn True the node is an uint64.">(),
    method<flag<&DocumentNode::isInt8>, "is_int8($self)\n--\n\nReturn True the node is an int8.">(),
    method<flag<&DocumentNode::isInt16>, "is_int16($self)\n--\n\nReturn True the node is an int16.">(),
    method<flag<&DocumentNode::isInt32>, "is_int32($self)\n--\n\nReturn True the node is an int32.">(),
    method<flag<&DocumentNode::isInt64>, "is_int64($self)\n--\n\nReturn True the node is an int64.">(),
    method<flag<&DocumentNode::isReal>, "is_real($self)\n--\n\nReturn True the node is real.">(),
    method<flag<&DocumentNode::isFloat>, "is_float($self)\n--\n\nReturn True the node is a float.">(),
    method<flag<&DocumentNode::isDouble>, "is_double($self)\n--\n\nReturn True the node is a double.">(),
    method<flag<&DocumentNode::isString>, "is_string($self)\n--\n\nReturn True the node is a string.">(),
    method<flag<&DocumentNode::isUUId>, "is_uuid($self)\n--\n\nReturn True the node is an uuid.">(),
    method<flag<&DocumentNode::isBlobId>, "is_blob_id($self)\n--\n\nReturn True the node is a blob_id.">(),
    method<flag<&DocumentNode::isEnumeration>,
           "is_enumeration($self)\n--\n\nReturn True the node is an enumeration.">(),
    method<flag<&DocumentNode::isCollection>, "is_collection($self)\n--\n\nReturn True the node is a collection.">(),
    method<flag<&DocumentNode::isKey>, "is_key($self)\n--\n\nReturn True the node is a key.">(),
    method<parent, "parent($self)\n--\n\nReturn the parent or None.">(),
    method<children, "children($self)\n--\n\nReturn the list of child.">(),
    staticMethod<createDocuments,
                 "create_documents(key, attachment_getting)\n--\n\nReturn a list of documents as a "
                 "hierarchy of DocumentNode.">());

}  // namespace

// The last field, written as nullptr in some of the other specs, is left out here and takes its
// default.
const ClassSpec P_Oktra_DocumentNode::spec = {
    "pyoktra.DocumentNode",
    "A class used to represent a node in the tree representation of a value.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

// The type has to be registered before create_documents can be called from Python, as that is a
// static method of the class.
bool registerDocumentNode(PyObject* module) {
    return P_Oktra_DocumentNode::registerType(module);
}

}  // namespace Oktra::Python
