/*
 * Gives the nodes of the parse model their text: a kind word for each concrete kind, and a written
 * form built on demand from tokens, stored names and child nodes. Composite types recurse, each
 * asking its children for representation(), so the result has uniform separators whatever the
 * spacing in the source. Names appear as they were written; the type names filled in by later
 * resolution are not consulted here.
 */
#include "Oktra_KTLPNodes.h"

#include "Token.h"

#include "Oktra_TypeKeywords.h"
#include "Oktra_UUId.h"

namespace Oktra::KTLP {

namespace {

// A null token gives an empty string, which is how a concept without a parent gets an empty
// parentName().
std::string textOf(const antlr4::Token* token) {
    return token ? token->getText() : std::string();
}

std::string joined(const std::vector<NodePtr>& types) {
    std::string text;
    for (size_t i = 0; i < types.size(); ++i) {
        // The separator goes before each element except the first, so one type yields no comma and
        // an empty list yields an empty string.
        if (i > 0) text += ", ";
        text += types[i]->representation();
    }
    return text;
}

}  // namespace

std::string NodeNameSpace::kindName() const {
    return Keywords::namespace_;
}
std::string NodeNameSpace::representation() const {
    return nameSpace.name();
}

std::string NodeDefinition::representation() const {
    return textOf(identifier);
}
// Unlike representation(), this keeps the namespace, so definitions with the same identifier in
// two namespaces stay distinct.
TypeName NodeDefinition::typeName() const {
    return TypeName(nameSpace, textOf(identifier));
}

std::string NodeConcept::kindName() const {
    return Keywords::concept_;
}
std::string NodeConcept::parentName() const {
    return textOf(parent);
}

std::string NodeClub::kindName() const {
    return Keywords::club;
}

std::string NodeMembership::kindName() const {
    return Keywords::membership;
}
// For club token Editors and concept token User, the keyword is followed by "<Editors, User>".
std::string NodeMembership::representation() const {
    return kindName() + "<" + clubName() + ", " + conceptName() + ">";
}
std::string NodeMembership::clubName() const {
    return textOf(club);
}
std::string NodeMembership::conceptName() const {
    return textOf(concept_);
}

std::string NodeEnumeration::kindName() const {
    return Keywords::enum_;
}

std::string NodeStructure::kindName() const {
    return Keywords::struct_;
}

std::string NodeAttachment::kindName() const {
    return Keywords::attachment;
}
std::string NodeAttachment::keyName() const {
    return textOf(key);
}

std::string NodeFunction::kindName() const {
    return Keywords::function;
}
std::string NodeFunction::representation() const {
    return textOf(identifier);
}

std::string NodePool::representation() const {
    return textOf(identifier);
}
// "{...}" less its braces: the UUID token always has that shape.
UUId NodePool::uuidValue() const {
    // Kept in a local because the string_view below borrows its characters until the UUId is
    // built.
    const std::string text = uuid->getText();
    // For "{abc}" the size is 5, so 3 characters are taken from index 1, giving "abc". The size
    // test keeps the unsigned subtraction from wrapping on a text shorter than two characters.
    return UUId(std::string_view(text).substr(1, text.size() >= 2 ? text.size() - 2 : 0));
}
std::string NodeFunctionPool::kindName() const {
    return Keywords::functionPool;
}
std::string NodeAttachmentFunctionPool::kindName() const {
    return Keywords::attachmentFunctionPool;
}

std::string NodeTypeReference::kindName() const {
    // A reference is written as its bare name, so this word does not show up in representation().
    return "reference";
}
std::string NodeTypeReference::representation() const {
    return name;
}

std::string NodeTypeKey::kindName() const {
    return Keywords::key;
}
std::string NodeTypeKey::representation() const {
    return kindName() + "<" + name + ">";
}

std::string NodeTypeVec::kindName() const {
    return Keywords::vec;
}
std::string NodeTypeVec::representation() const {
    return kindName() + "<" + elementTypeName + ", " + std::to_string(size) + ">";
}

std::string NodeTypeMat::kindName() const {
    return Keywords::mat;
}
// Columns come before rows: element type float with 4 columns and 3 rows ends in "<float, 4, 3>".
std::string NodeTypeMat::representation() const {
    return kindName() + "<" + elementTypeName + ", " + std::to_string(columns) + ", " + std::to_string(rows) + ">";
}

// kindName() is virtual, so this one body serves both tuple and variant.
std::string NodeTypeList::representation() const {
    return kindName() + "<" + joined(types) + ">";
}
std::string NodeTypeTuple::kindName() const {
    return Keywords::tuple;
}
std::string NodeTypeVariant::kindName() const {
    return Keywords::variant;
}

std::string NodeTypeWithElement::representation() const {
    return kindName() + "<" + elementType->representation() + ">";
}
std::string NodeTypeOptional::kindName() const {
    return Keywords::optional;
}
std::string NodeTypeVector::kindName() const {
    return Keywords::vector;
}
std::string NodeTypeSet::kindName() const {
    return Keywords::set;
}
std::string NodeTypeXArray::kindName() const {
    return Keywords::xarray;
}

std::string NodeTypeMap::kindName() const {
    return Keywords::map;
}
std::string NodeTypeMap::representation() const {
    return kindName() + "<" + keyType->representation() + ", " + valueType->representation() + ">";
}

}  // namespace Oktra::KTLP
