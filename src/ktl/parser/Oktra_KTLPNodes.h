#pragma once
// The parse model: what one walk over the parse tree of an assembled KTL text holds, kind by
// kind in source order. Nodes copy no names: they point at the tokens they came from, so every
// later stage can both name and locate a construct from one token. Token pointers are
// non-owning; the model is valid only while the KTLP::Parse that made it lives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oktra_KTLPLiterals.h"
#include "Oktra_NameSpace.h"
#include "Oktra_TypeName.h"

namespace Oktra::KTLP {

class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The token that locates a message about this node; never null.
    virtual antlr4::Token* startToken() const = 0;
    virtual std::string kindName() const = 0;
    // The name of a definition, the written form of a type (separators normalised).
    virtual std::string representation() const = 0;
};

using NodePtr = std::shared_ptr<Node>;

// --- Records below definitions -----------------------------------------------------------

struct EnumerationCase {
    EnumerationCase(antlr4::Token* start, antlr4::Token* identifier, antlr4::Token* documentation)
        : start(start), identifier(identifier), documentation(documentation) {}
    antlr4::Token* start;
    antlr4::Token* identifier;
    antlr4::Token* documentation;  // null when undocumented
};

struct StructureField {
    StructureField(antlr4::Token* start, antlr4::Token* identifier, antlr4::Token* documentation)
        : start(start), identifier(identifier), documentation(documentation) {}
    antlr4::Token* start;
    antlr4::Token* identifier;
    antlr4::Token* documentation;
    NodePtr type;
    std::shared_ptr<Literal> defaultValue;  // null without "="
};

struct FunctionParameter {
    FunctionParameter(antlr4::Token* start, antlr4::Token* identifier) : start(start), identifier(identifier) {}
    antlr4::Token* start;
    antlr4::Token* identifier;
    NodePtr type;
};

// --- Definition nodes ----------------------------------------------------------------------

class NodeNameSpace : public Node {
public:
    NodeNameSpace(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* uuid, antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), uuid(uuid), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;
    antlr4::Token* const uuid;
    antlr4::Token* const start;
};

// A definition inside a namespace, named by its identifier token.
class NodeDefinition : public Node {
public:
    antlr4::Token* startToken() const override { return start; }
    // The identifier's text.
    std::string representation() const override;
    TypeName typeName() const;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;
    antlr4::Token* const documentation;  // null when undocumented
    antlr4::Token* const start;

    // Public for the constructors the kinds inherit; the class itself is abstract.
    NodeDefinition(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* documentation, antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), documentation(documentation), start(start) {}
};

class NodeConcept : public NodeDefinition {
public:
    NodeConcept(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* parent, antlr4::Token* documentation,
                antlr4::Token* start)
        : NodeDefinition(std::move(nameSpace), identifier, documentation, start), parent(parent) {}
    std::string kindName() const override;
    // The text after "is a", empty without one.
    std::string parentName() const;

    antlr4::Token* parent;                   // set by the walk when "is a" follows
    std::optional<TypeName> parentTypeName;  // filled by type reference resolution
};

class NodeClub : public NodeDefinition {
public:
    using NodeDefinition::NodeDefinition;
    std::string kindName() const override;
};

class NodeMembership : public Node {
public:
    NodeMembership(NameSpace nameSpace, antlr4::Token* club, antlr4::Token* conceptToken, antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), club(club), concept_(conceptToken), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    std::string clubName() const;
    std::string conceptName() const;

    const NameSpace nameSpace;
    antlr4::Token* const club;
    antlr4::Token* const concept_;  // `concept` is a keyword of the language
    std::optional<TypeName> clubTypeName;
    std::optional<TypeName> conceptTypeName;
    antlr4::Token* const start;
};

class NodeEnumeration : public NodeDefinition {
public:
    using NodeDefinition::NodeDefinition;
    std::string kindName() const override;

    std::vector<std::shared_ptr<EnumerationCase>> cases;
};

class NodeStructure : public NodeDefinition {
public:
    using NodeDefinition::NodeDefinition;
    std::string kindName() const override;

    std::vector<std::shared_ptr<StructureField>> fields;
};

// "attachment<" key ", " document type ">" identifier.
class NodeAttachment : public NodeDefinition {
public:
    NodeAttachment(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* key, antlr4::Token* documentation,
                   antlr4::Token* start)
        : NodeDefinition(std::move(nameSpace), identifier, documentation, start), key(key) {}
    std::string kindName() const override;
    std::string keyName() const;

    antlr4::Token* const key;
    NodePtr documentType;
    std::optional<TypeName> keyTypeName;
};

// A function of a pool: its name, parameters and return type.
class NodeFunction : public Node {
public:
    NodeFunction(antlr4::Token* identifier, antlr4::Token* documentation, antlr4::Token* start)
        : identifier(identifier), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;

    antlr4::Token* const identifier;
    antlr4::Token* const documentation;
    std::vector<std::shared_ptr<FunctionParameter>> parameters;
    NodePtr returnType;
    antlr4::Token* const start;
};

// A function of an attachment function pool, which may change the document.
class NodeAttachmentFunction : public NodeFunction {
public:
    using NodeFunction::NodeFunction;

    bool isMutable = false;
};

// A function pool of either kind: its name and UUID tokens.
class NodePool : public Node {
public:
    antlr4::Token* startToken() const override { return start; }
    std::string representation() const override;
    // The UUID token without its braces; throws UUIdErrors 1 for malformed text.
    UUId uuidValue() const;

    antlr4::Token* const identifier;
    antlr4::Token* const uuid;
    antlr4::Token* const documentation;
    antlr4::Token* const start;

    NodePool(antlr4::Token* identifier, antlr4::Token* uuid, antlr4::Token* documentation, antlr4::Token* start)
        : identifier(identifier), uuid(uuid), documentation(documentation), start(start) {}
};

class NodeFunctionPool : public NodePool {
public:
    using NodePool::NodePool;
    std::string kindName() const override;

    std::vector<std::shared_ptr<NodeFunction>> functions;
};

class NodeAttachmentFunctionPool : public NodePool {
public:
    using NodePool::NodePool;
    std::string kindName() const override;

    std::vector<std::shared_ptr<NodeAttachmentFunction>> functions;
};

// --- Type nodes: made complete, with their children ----------------------------------------

class NodeTypeReference : public Node {
public:
    NodeTypeReference(NameSpace nameSpace, antlr4::Token* token, std::string name)
        : nameSpace(std::move(nameSpace)), token(token), name(std::move(name)) {}
    antlr4::Token* startToken() const override { return token; }
    std::string kindName() const override;
    std::string representation() const override;

    const NameSpace nameSpace;
    std::optional<TypeName> resolvedTypeName;
    antlr4::Token* const token;
    const std::string name;  // as written, possibly qualified
};

class NodeTypeKey : public Node {
public:
    NodeTypeKey(NameSpace nameSpace, std::string name, antlr4::Token* token)
        : nameSpace(std::move(nameSpace)), name(std::move(name)), token(token) {}
    antlr4::Token* startToken() const override { return token; }
    std::string kindName() const override;
    std::string representation() const override;

    const NameSpace nameSpace;
    const std::string name;
    std::optional<TypeName> resolvedTypeName;
    antlr4::Token* const token;
};

class NodeTypeVec : public Node {
public:
    NodeTypeVec(std::string elementTypeName, int64_t size, antlr4::Token* token)
        : elementTypeName(std::move(elementTypeName)), size(size), token(token) {}
    antlr4::Token* startToken() const override { return token; }
    std::string kindName() const override;
    std::string representation() const override;

    const std::string elementTypeName;
    const int64_t size;
    antlr4::Token* const token;
};

class NodeTypeMat : public Node {
public:
    NodeTypeMat(std::string elementTypeName, int64_t columns, int64_t rows, antlr4::Token* token)
        : elementTypeName(std::move(elementTypeName)), columns(columns), rows(rows), token(token) {}
    antlr4::Token* startToken() const override { return token; }
    std::string kindName() const override;
    std::string representation() const override;

    const std::string elementTypeName;
    const int64_t columns;
    const int64_t rows;
    antlr4::Token* const token;
};

// tuple and variant: a list of element types, at least one.
class NodeTypeList : public Node {
public:
    antlr4::Token* startToken() const override { return token; }
    std::string representation() const override;

    const std::vector<NodePtr> types;
    antlr4::Token* const token;

protected:
    NodeTypeList(std::vector<NodePtr> types, antlr4::Token* token) : types(std::move(types)), token(token) {}
};

class NodeTypeTuple : public NodeTypeList {
public:
    NodeTypeTuple(std::vector<NodePtr> types, antlr4::Token* token) : NodeTypeList(std::move(types), token) {}
    std::string kindName() const override;
};

class NodeTypeVariant : public NodeTypeList {
public:
    NodeTypeVariant(std::vector<NodePtr> types, antlr4::Token* token) : NodeTypeList(std::move(types), token) {}
    std::string kindName() const override;
};

// optional, vector, set and xarray: one element type.
class NodeTypeWithElement : public Node {
public:
    antlr4::Token* startToken() const override { return token; }
    std::string representation() const override;

    const NodePtr elementType;
    antlr4::Token* const token;

protected:
    NodeTypeWithElement(NodePtr elementType, antlr4::Token* token)
        : elementType(std::move(elementType)), token(token) {}
};

#define OKTRA_KTLP_ELEMENT_TYPE_NODE(Class)                                                                      \
    class Class : public NodeTypeWithElement {                                                                   \
    public:                                                                                                      \
        Class(NodePtr elementType, antlr4::Token* token) : NodeTypeWithElement(std::move(elementType), token) {} \
        std::string kindName() const override;                                                                   \
    };
OKTRA_KTLP_ELEMENT_TYPE_NODE(NodeTypeOptional)
OKTRA_KTLP_ELEMENT_TYPE_NODE(NodeTypeVector)
OKTRA_KTLP_ELEMENT_TYPE_NODE(NodeTypeSet)
OKTRA_KTLP_ELEMENT_TYPE_NODE(NodeTypeXArray)
#undef OKTRA_KTLP_ELEMENT_TYPE_NODE

class NodeTypeMap : public Node {
public:
    NodeTypeMap(NodePtr keyType, NodePtr valueType, antlr4::Token* token)
        : keyType(std::move(keyType)), valueType(std::move(valueType)), token(token) {}
    antlr4::Token* startToken() const override { return token; }
    std::string kindName() const override;
    std::string representation() const override;

    const NodePtr keyType;
    const NodePtr valueType;
    antlr4::Token* const token;
};

// --- The model -------------------------------------------------------------------------------

struct Definitions {
    std::vector<std::shared_ptr<NodeNameSpace>> nameSpaces;
    std::vector<std::shared_ptr<NodeConcept>> concepts;
    std::vector<std::shared_ptr<NodeClub>> clubs;
    std::vector<std::shared_ptr<NodeMembership>> memberships;
    std::vector<std::shared_ptr<NodeEnumeration>> enumerations;
    std::vector<std::shared_ptr<NodeStructure>> structures;
    std::vector<std::shared_ptr<NodeAttachment>> attachments;
    std::vector<std::shared_ptr<NodeFunctionPool>> functionPools;
    std::vector<std::shared_ptr<NodeAttachmentFunctionPool>> attachmentFunctionPools;
};

}  // namespace Oktra::KTLP
