/*
 * Visits the types written in structure fields, attachment documents and function signatures, and
 * reports variants that repeat an alternative or have too many. Each step carries two nodes: top,
 * the whole type as written, where messages are placed, and node, the part being looked at. A
 * concrete checkType examines node and then calls descend, which calls checkType again for each
 * child. An override that leaves out descend would miss nested variants.
 */
#include "Oktra_KTLPCheckerType.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_KTLParseError.h"
#include "Oktra_KTLParseReport.h"

namespace Oktra::KTLP {

namespace {

// The text of a type with every name as resolved: two ways of writing one target (Shape and
// NS::Shape) are one alternative for the registry, which refuses a variant that repeats one.
std::string resolvedText(const Node& node) {
    if (const auto* reference = dynamic_cast<const NodeTypeReference*>(&node)) {
        return reference->resolvedTypeName ? reference->resolvedTypeName->representation() : reference->name;
    }
    if (const auto* key = dynamic_cast<const NodeTypeKey*>(&node)) {
        return key->kindName() + "<" + (key->resolvedTypeName ? key->resolvedTypeName->representation() : key->name) +
               ">";
    }
    if (const auto* list = dynamic_cast<const NodeTypeList*>(&node)) {
        std::string text = list->kindName() + "<";
        // The order of the elements is kept, so variant<int32, string> and variant<string, int32>
        // give different texts and count as two alternatives.
        for (size_t i = 0; i < list->types.size(); ++i) text += (i ? ", " : "") + resolvedText(*list->types[i]);
        return text + ">";
    }
    if (const auto* single = dynamic_cast<const NodeTypeWithElement*>(&node)) {
        return single->kindName() + "<" + resolvedText(*single->elementType) + ">";
    }
    if (const auto* map = dynamic_cast<const NodeTypeMap*>(&node)) {
        return map->kindName() + "<" + resolvedText(*map->keyType) + ", " + resolvedText(*map->valueType) + ">";
    }
    return node.representation();  // vec, mat: keywords only
}

template <class Pools>
void visitPools(CheckerType& checker, const Pools& pools, KTLParseReport& report) {
    for (const auto& pool : pools) {
        for (const auto& function : pool->functions) {
            for (const auto& parameter : function->parameters)
                checker.checkType(*parameter->type, *parameter->type, report);
            checker.checkType(*function->returnType, *function->returnType, report);
        }
    }
}

}  // namespace

void CheckerType::check(KTLParseReport& report) {
    const Definitions& model = definitions();
    for (const auto& structure : model.structures) {
        for (const auto& field : structure->fields) checkType(*field->type, *field->type, report);
    }
    for (const auto& attachment : model.attachments)
        checkType(*attachment->documentType, *attachment->documentType, report);
    visitPools(*this, model.functionPools, report);
    visitPools(*this, model.attachmentFunctionPools, report);
}

// A reference is a leaf: the structure it names is not entered, since its fields are visited from
// check. This also keeps definitions that refer to themselves from looping here.
void CheckerType::descend(const Node& top, const Node& node, KTLParseReport& report) {
    if (const auto* list = dynamic_cast<const NodeTypeList*>(&node)) {
        for (const NodePtr& element : list->types) checkType(top, *element, report);
    } else if (const auto* single = dynamic_cast<const NodeTypeWithElement*>(&node)) {
        checkType(top, *single->elementType, report);
    } else if (const auto* map = dynamic_cast<const NodeTypeMap*>(&node)) {
        checkType(top, *map->keyType, report);
        checkType(top, *map->valueType, report);
    }
}

void CheckerTypeVariantDuplicated::check(KTLParseReport& report) {
    // Tops are told apart by address, and a node of a later model may lie where an earlier one
    // did.
    top_ = nullptr;  // no top has had a message in this model yet
    CheckerType::check(report);
}

std::string CheckerTypeVariantDuplicated::quotedTop(const Node& top) {
    if (top_ != &top) {
        top_ = &top;
        shortTop_.clear();
        topQuoted_ = false;
    }
    // The first message about a top quotes it whole; later ones share a shortened copy, built
    // once, so a long type with many repeats does not fill the report. Only the latest top is
    // remembered, which is enough because check finishes one before starting the next.
    if (!topQuoted_) {
        topQuoted_ = true;
        return top.representation();
    }
    if (shortTop_.empty()) {
        shortTop_ = top.representation();
        if (shortTop_.size() > quotedTopLimit) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back to its first
            // byte keeps the cut from splitting it: a limit on the third byte of a character moves
            // back by two.
            size_t cut = quotedTopLimit;
            while (cut > 0 && (static_cast<unsigned char>(shortTop_[cut]) & 0xC0) == 0x80) --cut;
            shortTop_.resize(cut);
            shortTop_ += "...";
        }
    }
    return shortTop_;
}

void CheckerTypeVariantDuplicated::checkType(const Node& top, const Node& node, KTLParseReport& report) {
    if (const auto* variant = dynamic_cast<const NodeTypeVariant*>(&node)) {
        // The first element of each resolved text, and the entries recorded against it by the
        // element's text as written (which the message quotes).
        struct First {
            const Node* node;
            std::unordered_map<std::string, std::shared_ptr<const KTLParseError>> entries;
        };
        std::unordered_map<std::string, First> firstByText;
        for (const NodePtr& element : variant->types) {
            auto [it, inserted] = firstByText.try_emplace(resolvedText(*element), First{element.get(), {}});
            if (inserted) continue;
            // With Shape resolving to NS::Shape, variant<Shape, NS::Shape, NS::Shape> stores the
            // first, reports the second and repeats that same entry for the third.
            auto [entry, fresh] = it->second.entries.try_emplace(element->representation());
            if (!fresh) {
                report.repeatError(entry->second);
                continue;
            }
            addError(report, top.startToken(),
                     CheckMessages::variantDuplicated(entry->first, quotedTop(top),
                                                      location(it->second.node->startToken())));
            // The entry is null until this line, so no other error may be reported between
            // addError and lastError.
            entry->second = report.lastError();
        }
    }
    descend(top, node, report);
}

void CheckerTypeVariantTooMany::checkType(const Node& top, const Node& node, KTLParseReport& report) {
    if (const auto* variant = dynamic_cast<const NodeTypeVariant*>(&node)) {
        // Exactly maxVariantTypes alternatives are accepted. A nested variant counts as one here
        // and is measured by itself during descend.
        if (variant->types.size() > maxVariantTypes)
            addError(report, top.startToken(), CheckMessages::variantTooMany());
    }
    descend(top, node, report);
}

}  // namespace Oktra::KTLP
