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

class NodeConcept : public Node {
public:
    NodeConcept(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* parent, antlr4::Token* documentation,
                antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), parent(parent), documentation(documentation),
          start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    TypeName typeName() const;
    // The text after "is a", empty without one.
    std::string parentName() const;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;
    antlr4::Token* parent;  // set by the walk when "is a" follows
    antlr4::Token* const documentation;
    std::optional<TypeName> parentTypeName;  // filled by type reference resolution
    antlr4::Token* const start;
};

class NodeClub : public Node {
public:
    NodeClub(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* documentation, antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    TypeName typeName() const;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;
    antlr4::Token* const documentation;
    antlr4::Token* const start;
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

class NodeEnumeration : public Node {
public:
    NodeEnumeration(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* documentation, antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    TypeName typeName() const;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;
    antlr4::Token* const documentation;
    std::vector<std::shared_ptr<EnumerationCase>> cases;
    antlr4::Token* const start;
};

class NodeStructure : public Node {
public:
    NodeStructure(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* documentation, antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    TypeName typeName() const;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;
    antlr4::Token* const documentation;
    std::vector<std::shared_ptr<StructureField>> fields;
    antlr4::Token* const start;
};

class NodeAttachment : public Node {
public:
    NodeAttachment(NameSpace nameSpace, antlr4::Token* identifier, antlr4::Token* key, antlr4::Token* documentation,
                   antlr4::Token* start)
        : nameSpace(std::move(nameSpace)), identifier(identifier), key(key), documentation(documentation),
          start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    TypeName typeName() const;
    std::string keyName() const;

    const NameSpace nameSpace;
    antlr4::Token* const identifier;  // the name after ">"
    antlr4::Token* const key;         // the identifier inside "attachment<"
    NodePtr documentType;
    antlr4::Token* const documentation;
    std::optional<TypeName> keyTypeName;
    antlr4::Token* const start;
};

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

class NodeAttachmentFunction : public Node {
public:
    NodeAttachmentFunction(antlr4::Token* identifier, antlr4::Token* documentation, antlr4::Token* start)
        : identifier(identifier), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;

    antlr4::Token* const identifier;
    antlr4::Token* const documentation;
    bool isMutable = false;
    std::vector<std::shared_ptr<FunctionParameter>> parameters;
    NodePtr returnType;
    antlr4::Token* const start;
};

class NodeFunctionPool : public Node {
public:
    NodeFunctionPool(antlr4::Token* identifier, antlr4::Token* uuid, antlr4::Token* documentation, antlr4::Token* start)
        : identifier(identifier), uuid(uuid), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    // The UUID token without its braces; throws UUIdErrors 1 for malformed text.
    UUId uuidValue() const;

    antlr4::Token* const identifier;
    antlr4::Token* const uuid;
    antlr4::Token* const documentation;
    std::vector<std::shared_ptr<NodeFunction>> functions;
    antlr4::Token* const start;
};

class NodeAttachmentFunctionPool : public Node {
public:
    NodeAttachmentFunctionPool(antlr4::Token* identifier, antlr4::Token* uuid, antlr4::Token* documentation,
                               antlr4::Token* start)
        : identifier(identifier), uuid(uuid), documentation(documentation), start(start) {}
    antlr4::Token* startToken() const override { return start; }
    std::string kindName() const override;
    std::string representation() const override;
    UUId uuidValue() const;

    antlr4::Token* const identifier;
    antlr4::Token* const uuid;
    antlr4::Token* const documentation;
    std::vector<std::shared_ptr<NodeAttachmentFunction>> functions;
    antlr4::Token* const start;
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
    NodeTypeWithElement(NodePtr elementType, antlr4::Token* token) : elementType(std::move(elementType)), token(token) {}
};

#define OKTRA_KTLP_ELEMENT_TYPE_NODE(Class)                                                            \
    class Class : public NodeTypeWithElement {                                                         \
    public:                                                                                            \
        Class(NodePtr elementType, antlr4::Token* token) : NodeTypeWithElement(std::move(elementType), token) {} \
        std::string kindName() const override;                                                         \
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
