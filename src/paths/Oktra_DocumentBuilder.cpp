/*
 * Walks a document downwards by mutual recursion: build reads the value at a path and picks a
 * builder by its type code, and that builder makes its own node, then has a longer path built for
 * each part. Each builder takes its node from makeNode, so the defaults of DocumentNode::make
 * stand until the builder, or after it the parent, replaces them. The parent has the last word,
 * because adopt runs once the child's subtree is complete. The read-only flag goes down as an
 * argument and can be switched on along the way but not off; the other context travels unchanged
 * in Tree.
 */
#include "Oktra_DocumentBuilder.h"

#include <optional>
#include <string>

#include "Oktra_Constants.h"
#include "Oktra_DocumentNode.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Path.h"
#include "Oktra_Type.h"
#include "Oktra_TypeHelper.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeVec.h"
#include "Oktra_TypeWithElement.h"
#include "Oktra_Values.h"

namespace Oktra::DocumentBuilder {

namespace {
constexpr const char* buildNodeLocation = "Oktra::DocumentBuilder::`anonymous-namespace'::buildNode";

using NodePtr = std::shared_ptr<DocumentNode>;

// The arguments every builder passes down unchanged.
struct Tree {
    // These are references to the shared pointers that buildNode received, so a Tree is valid only
    // during that call and must not be stored. Each node takes its own share of them in makeNode.
    const std::shared_ptr<ValueKey>& key;
    const std::shared_ptr<const Attachment>& attachment;
    // Each path of the walk is resolved from this document again, not from the value of the parent
    // node.
    const std::shared_ptr<Value>& document;
};

// Declared ahead because the recursion is circular: addChild needs build, and build needs the
// builders that use addChild.
NodePtr build(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly);

// The texts a parent gives its child; an empty optional keeps what the child's builder gave.
struct ChildTexts {
    std::string component;
    std::optional<std::string> componentTooltip;
    std::optional<std::string> valueTooltip;
};

// Links parent and child in both directions and lays the parent's texts over the child's. Without
// a tooltip from the parent, the child keeps its type, its path or, for a key, the detailed type
// that buildKey set. So a key in a structure field keeps that detailed tooltip, while a key in a
// vector has it replaced by the element type's text.
void adopt(const NodePtr& node, const NodePtr& child, const ChildTexts& texts) {
    child->setStringComponent(texts.component);
    if (texts.componentTooltip) child->setStringComponentTooltip(*texts.componentTooltip);
    if (texts.valueTooltip) child->setStringValueTooltip(*texts.valueTooltip);
    child->setParent(node);
    node->appendChild(child);
}

// The child's subtree is built completely before it is linked, so an error thrown below leaves
// nothing half built in node. The call depth follows the nesting of the document.
void addChild(const Tree& tree, const NodePtr& node, const std::shared_ptr<const Path>& childPath, bool readOnly,
              const ChildTexts& texts) {
    adopt(node, build(tree, childPath, readOnly), texts);
}

// Resolves the path a second time: build has read the value only to choose the builder, and
// DocumentNode::make reads it again and keeps it. Both flags must be passed because make starts
// with both set.
NodePtr makeNode(const Tree& tree, DocumentNodeKind kind, const std::shared_ptr<const Path>& path, bool container,
                 bool readOnly) {
    auto node = DocumentNode::make(kind, tree.key, tree.attachment, tree.document, path);
    node->setContainer(container);
    node->setReadOnly(readOnly);
    return node;
}

std::string indexText(uint64_t index) {
    return "[" + std::to_string(index) + "]";
}

// "0 element", "1 element", "2 elements".
std::string countText(uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count > 1 ? many : one);
}

// The downcast is not checked, so the type passed must derive from TypeWithElement. buildSet meets
// this by passing the type of a value it has already cast to a set.
const std::shared_ptr<const Type>& elementTypeOf(const std::shared_ptr<const Type>& type) {
    return static_cast<const TypeWithElement&>(*type).elementType();
}

// A leaf: with the container flag off, readOnly alone decides whether the node is editable.
NodePtr buildPrimitive(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Primitive, path, false, readOnly);
    const auto& value = node->value();
    // A string shows its text itself, without the quotes of its representation.
    node->setStringValue(value->typeCode() == TypeCode::String ? ValueString::cast(value)->value()
                                                               : value->representation());
    return node;
}

// The node shows the whole vector as text and gets one child for each component. Each child needs
// a path of its own, hence the copy: index appends to the path it is called on and returns that
// same path. The other builders extend their paths in the same way.
NodePtr buildVec(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Vec, path, true, readOnly);
    const auto vec = ValueVec::cast(node->value());
    node->setStringValue(vec->representation());
    const std::string elementText = vec->typeVec()->elementType()->representation();
    for (uint64_t i = 0; i < vec->size(); ++i)
        addChild(tree, node, path->copy()->index(i), readOnly, {indexText(i), "uint64", elementText});
    return node;
}

NodePtr buildMat(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Mat, path, true, readOnly);
    const auto mat = ValueMat::cast(node->value());
    node->setStringValue(mat->representation());
    const uint64_t rows = mat->typeMat()->rows();
    const std::string elementText = mat->typeMat()->elementType()->representation();
    // Flat indexes are column-major.
    for (uint64_t i = 0; i < mat->size(); ++i) {
        // The column comes first, then the row. With 3 rows, flat index 5 gives 5 / 3 = 1 and 5 %
        // 3 = 2, so the label is "[1, 2]": column 1, row 2.
        const std::string label = "[" + std::to_string(i / rows) + ", " + std::to_string(i % rows) + "]";
        // The path keeps the flat index and not the pair of the label. Going back from a label
        // takes column * rows + row, here 1 * 3 + 2 = 5.
        addChild(tree, node, path->copy()->index(i), readOnly, {label, "[uint64, uint64]", elementText});
    }
    return node;
}

// Elements of a tuple may differ in type, so there is no common type text to hand down; each child
// keeps its own type and path as tooltips.
NodePtr buildTuple(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Tuple, path, true, readOnly);
    const auto tuple = ValueTuple::cast(node->value());
    node->setStringValue(tuple->representation());
    for (uint64_t i = 0; i < tuple->size(); ++i)
        addChild(tree, node, path->copy()->index(i), readOnly, {indexText(i), std::nullopt, std::nullopt});
    return node;
}

// A nil optional gets no child but is still flagged as a container, so it is neither expandable
// nor editable.
NodePtr buildOptional(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Optional, path, true, readOnly);
    const auto optional = ValueOptional::cast(node->value());
    node->setStringValue(optional->isNil() ? "has no value." : "has a value.");
    if (!optional->isNil())
        addChild(tree, node, path->copy()->unwrap(), readOnly, {"unwrap()", std::nullopt, std::nullopt});
    return node;
}

// The elements share one declared type, so its text is made once before the loop. An empty vector
// shows "0 element", has no children and remains a container.
NodePtr buildVector(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Vector, path, true, readOnly);
    const auto vector = ValueVector::cast(node->value());
    node->setStringValue(countText(vector->size(), "element", "elements"));
    const std::string elementText = vector->elementType()->representation();
    for (uint64_t i = 0; i < vector->size(); ++i)
        addChild(tree, node, path->copy()->index(i), readOnly, {indexText(i), "uint64", elementText});
    return node;
}

// No value text is set here, so the node keeps the "-" from DocumentNode::make. The elements have
// no name to show either and are all labelled "-"; their paths tell them apart by ordinal.
NodePtr buildSet(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Set, path, true, readOnly);
    const auto set = ValueSet::cast(node->value());
    const auto& elementType = elementTypeOf(set->type());
    const std::string elementText = elementType->representation();
    // The flag is passed to build, so it holds for the whole subtree of each element and not just
    // for its top node. A set of strings hands readOnly on as it came.
    const bool childReadOnly = readOnly || containsSetOrMap(elementType);
    for (uint64_t i = 0; i < set->size(); ++i)
        addChild(tree, node, path->copy()->element(i), childReadOnly, {"-", elementText, elementText});
    return node;
}

// Expects a path that ends in an Entry component. The value there is a tuple with the key at 0 and
// the mapped value at 1, and the node shows the mapped value's text, so a collapsed entry already
// tells what its key leads to.
NodePtr buildMapEntry(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::MapEntry, path, true, readOnly);
    node->setStringValue(ValueTuple::cast(node->value())->at(1)->representation());
    // Dropping the final Entry component from the path addresses the map itself, which supplies
    // the declared key and value types for the tooltips.
    const auto map = ValueMap::cast(path->parent()->at(tree.document));
    const auto& keyType = map->typeMap()->keyType();
    const auto& valueType = map->typeMap()->elementType();
    const std::string keyText = keyType->representation();
    const std::string valueText = valueType->representation();
    // Only the key gets the extra restriction. The value below takes the entry's own flag, since
    // replacing a value does not move its entry within the map.
    addChild(tree, node, path->copy()->index(0), readOnly || containsSetOrMap(keyType), {"key", keyText, keyText});
    addChild(tree, node, path->copy()->index(1), readOnly, {"value", valueText, valueText});
    return node;
}

NodePtr buildMap(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Map, path, true, readOnly);
    const auto map = ValueMap::cast(node->value());
    node->setStringValue(countText(map->size(), "entry", "entries"));
    const std::string keyText = map->typeMap()->keyType()->representation();
    const std::string valueText = map->typeMap()->elementType()->representation();
    // The keys are taken apart first: the walk below reads the map again for every entry.
    const auto keys = map->keys();
    for (const auto& key : keys->values()) {
        // buildMapEntry is called directly instead of through addChild: the value at an entry path
        // is a tuple, so build would choose buildTuple and the node would lose its MapEntry kind.
        auto child = buildMapEntry(tree, path->copy()->entry(key), readOnly);
        // The two tooltips follow the two texts: the label shows the key, so it gets the key type,
        // and the value text shows the mapped value, so it gets the value type.
        adopt(node, child, {"[" + key->representation() + "]", keyText, valueText});
    }
    return node;
}

// Children are addressed by their UUId position and not by ordinal, so a child's path and the node
// id made from it do not depend on its place in items().
NodePtr buildXArray(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::XArray, path, true, readOnly);
    const auto xarray = ValueXArray::cast(node->value());
    node->setStringValue(countText(xarray->size(), "element", "elements"));
    for (const auto& [position, value] : xarray->items())
        addChild(tree, node, path->copy()->position(position), readOnly,
                 {"[" + position.representation() + "]", "uuid", std::nullopt});
    return node;
}

NodePtr buildAny(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Any, path, true, readOnly);
    const auto any = ValueAny::cast(node->value());
    // The nil case must return first, because the text below asks the held value for its type.
    if (any->isNil()) {
        node->setStringValue("has no value.");
        return node;
    }
    node->setStringValue("value is " + any->unwrap()->type()->representation() + ".");
    addChild(tree, node, path->copy()->unwrap(), readOnly, {"unwrap()", std::nullopt, std::nullopt});
    return node;
}

// Unlike an any, a variant has no nil case here: the held value is unwrapped at once and one child
// is always built.
NodePtr buildVariant(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Variant, path, true, readOnly);
    const auto variant = ValueVariant::cast(node->value());
    node->setStringValue("value is " + variant->unwrap()->type()->representation() + ".");
    addChild(tree, node, path->copy()->unwrap(), readOnly, {"unwrap()", std::nullopt, std::nullopt});
    return node;
}

NodePtr buildEnumeration(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Enumeration, path, false, readOnly);
    // The case name: the representation without its leading ".".
    const std::string text = ValueEnumeration::cast(node->value())->representation();
    // ".red" is shown as "red". The empty test protects front(), which must not be called on an
    // empty string.
    node->setStringValue(!text.empty() && text.front() == '.' ? text.substr(1) : text);
    return node;
}

// Only a compact structure shows its own representation; the others keep "-" and are read through
// their children. The children follow the order of the type's fields.
NodePtr buildStructure(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    auto node = makeNode(tree, DocumentNodeKind::Structure, path, true, readOnly);
    const auto structure = ValueStructure::cast(node->value());
    const auto& type = structure->typeStructure();
    if (type->isCompact()) node->setStringValue(structure->representation());
    for (const auto& field : type->fields())
        addChild(tree, node, path->copy()->field(field->name()), readOnly, {field->name(), std::nullopt, std::nullopt});
    return node;
}

// Takes no readOnly argument because the flag is fixed to true. The node is a leaf and not a
// container, so this flag alone keeps it from being editable.
NodePtr buildKey(const Tree& tree, const std::shared_ptr<const Path>& path) {
    auto node = makeNode(tree, DocumentNodeKind::Key, path, false, true);
    const auto key = ValueKey::cast(node->value());
    node->setStringValue(key->representation());
    node->setStringValueTooltip(key->detailTypeRepresentation());
    return node;
}

// Primitive codes are handled first, so the switch needs cases only for the remaining kinds. A
// type code without a case ends in the throw, and as nothing here catches, the whole tree is given
// up and not just one node.
NodePtr build(const Tree& tree, const std::shared_ptr<const Path>& path, bool readOnly) {
    const auto value = path->at(tree.document);
    const uint8_t code = value->typeCode();
    if (isPrimitiveTypeCode(code)) return buildPrimitive(tree, path, readOnly);
    switch (code) {
        case TypeCode::Vec:
            return buildVec(tree, path, readOnly);
        case TypeCode::Mat:
            return buildMat(tree, path, readOnly);
        case TypeCode::Tuple:
            return buildTuple(tree, path, readOnly);
        case TypeCode::Optional:
            return buildOptional(tree, path, readOnly);
        case TypeCode::Vector:
            return buildVector(tree, path, readOnly);
        case TypeCode::Set:
            return buildSet(tree, path, readOnly);
        case TypeCode::Map:
            return buildMap(tree, path, readOnly);
        case TypeCode::XArray:
            return buildXArray(tree, path, readOnly);
        case TypeCode::Any:
            return buildAny(tree, path, readOnly);
        case TypeCode::Variant:
            return buildVariant(tree, path, readOnly);
        case TypeCode::Enumeration:
            return buildEnumeration(tree, path, readOnly);
        case TypeCode::Structure:
            return buildStructure(tree, path, readOnly);
        case TypeCode::Key:
            return buildKey(tree, path);
        default:
            throw PanicErrors::unhandledType(Components::DocumentBuilder, buildNodeLocation, value->type());
    }
}

}  // namespace

// The path may lead to any portion, and the paths and ids below it still count from the document's
// root. It must not be null, since build uses it at once. The top node's component text stays "-"
// unless the caller sets it, as createDocuments does.
std::shared_ptr<DocumentNode> buildNode(const std::shared_ptr<ValueKey>& key,
                                        const std::shared_ptr<const Attachment>& attachment,
                                        const std::shared_ptr<Value>& document, const std::shared_ptr<const Path>& path,
                                        bool readOnly) {
    return build(Tree{key, attachment, document}, path, readOnly);
}

}  // namespace Oktra::DocumentBuilder
