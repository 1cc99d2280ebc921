#pragma once
// Builds the parse model from the parse tree of one KTL text, in source order, judging nothing
// but the vec and mat sizes it must read. Types leave one entry each, in prefix order, in the
// type sequence that buildType turns back into a tree; default values nest through a stack of
// open lists. One listener serves one walk. Includes the generated listener: for .cpp files of
// the parser and for the tests only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KTLBaseListener.h"
#include "Oktra_KTLPForward.h"
#include "Oktra_KTLPNodes.h"

namespace Oktra::KTLP {

struct TypeStack {
    enum Kind : int32_t {
        Key = 0,
        Vec = 1,
        Mat = 2,
        TupleBegin = 3,
        TupleEnd = 4,
        Optional = 5,
        Vector = 6,
        Set = 7,
        Map = 8,
        VariantBegin = 9,
        VariantEnd = 10,
        XArray = 11,
        Reference = 12,
    };
    antlr4::Token* token;
    int32_t kind;
    std::string text;  // the identifier of Key, Vec, Mat and Reference
    int64_t firstNumber = 0;
    int64_t secondNumber = 0;
};

class Listener : public KTLBaseListener {
public:
    // Without a builder and a report, sizes out of range are kept as read and not reported.
    Listener();
    Listener(std::shared_ptr<KTLBuilder> builder, std::shared_ptr<KTLParseReport> report);

    void enterNamespace(KTLParser::NamespaceContext* ctx) override;
    void exitNamespace(KTLParser::NamespaceContext* ctx) override;
    void enterConcept(KTLParser::ConceptContext* ctx) override;
    void exitConcept(KTLParser::ConceptContext* ctx) override;
    void enterIsa(KTLParser::IsaContext* ctx) override;
    void enterClub(KTLParser::ClubContext* ctx) override;
    void exitClub(KTLParser::ClubContext* ctx) override;
    void enterMembership(KTLParser::MembershipContext* ctx) override;
    void exitMembership(KTLParser::MembershipContext* ctx) override;
    void enterEnumeration(KTLParser::EnumerationContext* ctx) override;
    void exitEnumeration(KTLParser::EnumerationContext* ctx) override;
    void enterEnumerationCase(KTLParser::EnumerationCaseContext* ctx) override;
    void exitEnumerationCase(KTLParser::EnumerationCaseContext* ctx) override;
    void enterStructure(KTLParser::StructureContext* ctx) override;
    void exitStructure(KTLParser::StructureContext* ctx) override;
    void enterStructureField(KTLParser::StructureFieldContext* ctx) override;
    void exitStructureField(KTLParser::StructureFieldContext* ctx) override;
    void enterAttachment(KTLParser::AttachmentContext* ctx) override;
    void exitAttachment(KTLParser::AttachmentContext* ctx) override;
    void enterFunctionPool(KTLParser::FunctionPoolContext* ctx) override;
    void exitFunctionPool(KTLParser::FunctionPoolContext* ctx) override;
    void enterFunction(KTLParser::FunctionContext* ctx) override;
    void exitFunction(KTLParser::FunctionContext* ctx) override;
    void enterAttachmentFunctionPool(KTLParser::AttachmentFunctionPoolContext* ctx) override;
    void exitAttachmentFunctionPool(KTLParser::AttachmentFunctionPoolContext* ctx) override;
    void enterAttachmentFunction(KTLParser::AttachmentFunctionContext* ctx) override;
    void exitAttachmentFunction(KTLParser::AttachmentFunctionContext* ctx) override;
    void exitAttachmentMutable(KTLParser::AttachmentMutableContext* ctx) override;
    void enterFunctionReturnType(KTLParser::FunctionReturnTypeContext* ctx) override;
    void exitFunctionReturnType(KTLParser::FunctionReturnTypeContext* ctx) override;
    void enterFunctionParameter(KTLParser::FunctionParameterContext* ctx) override;
    void exitFunctionParameter(KTLParser::FunctionParameterContext* ctx) override;
    void enterTypeKey(KTLParser::TypeKeyContext* ctx) override;
    void enterTypeVec(KTLParser::TypeVecContext* ctx) override;
    void enterTypeMat(KTLParser::TypeMatContext* ctx) override;
    void enterTypeVariant(KTLParser::TypeVariantContext* ctx) override;
    void exitTypeVariant(KTLParser::TypeVariantContext* ctx) override;
    void enterTypeOptional(KTLParser::TypeOptionalContext* ctx) override;
    void enterTypeTuple(KTLParser::TypeTupleContext* ctx) override;
    void exitTypeTuple(KTLParser::TypeTupleContext* ctx) override;
    void enterTypeVector(KTLParser::TypeVectorContext* ctx) override;
    void enterTypeSet(KTLParser::TypeSetContext* ctx) override;
    void enterTypeMap(KTLParser::TypeMapContext* ctx) override;
    void enterTypeXArray(KTLParser::TypeXArrayContext* ctx) override;
    void enterTypeReference(KTLParser::TypeReferenceContext* ctx) override;
    void enterDefaultValue(KTLParser::DefaultValueContext* ctx) override;
    void enterLiteralList(KTLParser::LiteralListContext* ctx) override;
    void exitLiteralList(KTLParser::LiteralListContext* ctx) override;
    void exitLiteralCase(KTLParser::LiteralCaseContext* ctx) override;
    void exitLiteralString(KTLParser::LiteralStringContext* ctx) override;
    void exitLiteralNumber(KTLParser::LiteralNumberContext* ctx) override;
    void exitLiteralUUID(KTLParser::LiteralUUIDContext* ctx) override;
    void exitLiteralTrue(KTLParser::LiteralTrueContext* ctx) override;
    void exitLiteralFalse(KTLParser::LiteralFalseContext* ctx) override;

    // Consumes the entries of one type from the front of `sequence`.
    NodePtr _buildType_(std::deque<TypeStack>& sequence) const;

    const std::shared_ptr<Definitions>& definitions() const { return definitions_; }
    const std::vector<TypeStack>& typeStack() const { return typeStack_; }

private:
    NodePtr buildOwnedType();
    void appendLiteral(std::shared_ptr<Literal> literal);
    // A vec or mat size: the leading integer of the NUMBER, reported unless it is a plain
    // decimal from 1 to 2^31-1.
    int64_t readSize(antlr4::Token* number, std::string (*message)(std::string_view));

    std::shared_ptr<KTLBuilder> builder_;
    std::shared_ptr<KTLParseReport> report_;

    std::shared_ptr<Definitions> definitions_;
    NameSpace nameSpace_;
    std::shared_ptr<NodeConcept> currentConcept_;
    std::shared_ptr<NodeClub> currentClub_;
    std::shared_ptr<NodeMembership> currentMembership_;
    std::shared_ptr<NodeStructure> currentStructure_;
    std::shared_ptr<StructureField> currentStructureField_;
    std::deque<std::shared_ptr<LiteralList>> literalStack_;
    std::shared_ptr<NodeEnumeration> currentEnumeration_;
    std::shared_ptr<EnumerationCase> currentEnumerationCase_;
    std::shared_ptr<NodeAttachment> currentAttachment_;
    std::shared_ptr<NodeFunctionPool> currentFunctionPool_;
    std::shared_ptr<NodeFunction> currentFunction_;
    std::shared_ptr<NodeAttachmentFunctionPool> currentAttachmentFunctionPool_;
    std::shared_ptr<NodeAttachmentFunction> currentAttachmentFunction_;
    std::shared_ptr<FunctionParameter> currentFunctionParameter_;
    std::vector<TypeStack> typeStack_;
};

}  // namespace Oktra::KTLP
