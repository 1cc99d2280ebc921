/*
 * Writes a value as coloured HTML in nested indented blocks, one item to a division, with types
 * added on request. The public function starts renderValue on an empty string; void and scalars
 * are settled first, and the items of the containers call back into renderValue. Two block helpers
 * write the indentation, the item divisions and the commas, while the cases put their own brackets
 * around them. The showType flag travels down unchanged except into vec and mat, whose components
 * are written without types.
 */
#include "Oktra_HtmlValueRendererPretty.h"

#include "Oktra_Constants.h"
#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_HtmlValueScalars.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueMat.h"
#include "Oktra_ValueNesting.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueStructure.h"
#include "Oktra_ValueTuple.h"
#include "Oktra_ValueVariant.h"
#include "Oktra_ValueVec.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"

namespace Oktra::HtmlValueRendererPretty {

namespace {

// Location text for both the nesting check of an any and the unhandled-type error.
constexpr const char* renderValueLocation = "Oktra::HtmlValueRendererPretty::`anonymous-namespace'::renderValue";

void renderValue(std::string& out, const std::shared_ptr<Value>& value, bool showType);

void writeType(std::string& out, const Value& value, bool showType) {
    // The flag is tested here so that callers can call this without a condition of their own.
    if (!showType) return;
    out += ':';
    HtmlTypeRenderer::append(out, value.type());
}

// A block of `count` items: "<div class='ch_indented'>", each item in "<div>" ... "</div>" with
// "," after all but the last, "</div>"; the brackets around it are the caller's.
template <class WriteItem>
void block(std::string& out, uint64_t count, const WriteItem& writeItem) {
    out += "<div class='ch_indented'>";
    for (uint64_t i = 0; i < count; ++i) {
        out += Html::divStart;
        writeItem(i);
        // With a count of 3 the commas follow items 0 and 1. With a count of 0 the loop does not
        // run and an empty indented division stays between the brackets.
        if (i + 1 < count) out += ',';
        out += Html::divEnd;
    }
    out += Html::divEnd;
}

// The same over a sequence that is walked, not indexed (sets, maps, xarray items).
template <class Range, class WriteItem>
void blockOver(std::string& out, const Range& range, uint64_t count, const WriteItem& writeItem) {
    // The count must match what the range yields, as it only decides where the commas stop: too
    // small drops commas between items, too large leaves one after the last.
    out += "<div class='ch_indented'>";
    uint64_t i = 0;
    for (const auto& item : range) {
        out += Html::divStart;
        writeItem(item);
        // The increment comes before the comparison: with a count of 2 the first item compares 1
        // and gets a comma, the second compares 2 and gets none.
        if (++i < count) out += ',';
        out += Html::divEnd;
    }
    out += Html::divEnd;
}

// key, "&nbsp;", operator, "&nbsp;": the joint of map entries, xarray items and struct fields.
void joint(std::string& out, const char* op) {
    out += Html::nbsp;
    // The operator is written unescaped, so it must be valid HTML as it stands; the callers below
    // pass ":" and "=".
    Html::appendOperator(out, op);
    out += Html::nbsp;
}

void wrapped(std::string& out, const std::string& word, const std::shared_ptr<Value>& held, bool showType) {
    Html::appendSpan(out, Html::Classes::oktraType, word);
    Html::appendOperator(out, "(");
    // The flag goes on to the held value, so with types shown an optional holding 5 has the type
    // of 5 inside the parentheses and its own type after them.
    renderValue(out, held, showType);
    Html::appendOperator(out, ")");
}

void renderValue(std::string& out, const std::shared_ptr<Value>& value, bool showType) {
    const uint8_t code = value->typeCode();
    // Void returns without a type even when showType is set.
    if (code == TypeCode::Void) {
        Html::appendSpan(out, Html::Classes::keyword, Keywords::void_);
        return;
    }
    if (HtmlValueScalars::append(out, *value)) {
        writeType(out, *value, showType);
        return;
    }
    switch (code) {
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // A nil leaves the switch by break like the other cases, so it is followed by the type
            // when types are shown.
            if (optional.isNil())
                Html::appendSpan(out, Html::Classes::keyword, Keywords::nil);
            else
                wrapped(out, "Optional", optional.unwrap(), showType);
            break;
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            if (any.isNil()) {
                Html::appendSpan(out, Html::Classes::keyword, Keywords::nil);
                break;
            }
            // Called before the recursion, because values nested through anys are not bounded by
            // their type.
            ValueNesting::enterAny(Components::HtmlValueRendererPretty, renderValueLocation, *any.unwrap());
            wrapped(out, "Any", any.unwrap(), showType);
            break;
        }
        case TypeCode::Variant:
            wrapped(out, "Variant", static_cast<const ValueVariant&>(*value).unwrap(), showType);
            break;
        case TypeCode::Vec: {
            const auto& vec = static_cast<const ValueVec&>(*value);
            Html::appendOperator(out, "(");
            // The components are passed false: they share one element type, which the suffix of
            // the vec names.
            block(out, vec.size(), [&](uint64_t i) { renderValue(out, vec.at(i), false); });
            Html::appendOperator(out, ")");
            break;
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const ValueMat&>(*value);
            const uint64_t rows = mat.typeMat()->rows();
            Html::appendOperator(out, "(");
            // All components go into one flat block, column after column, without a group per
            // column. With 2 columns and 3 rows, k runs from 0 to 5, and k = 4 is column 1, row 1.
            // With no rows the count is 0, so the callback and its division by rows never run.
            block(out, mat.typeMat()->columns() * rows,
                  [&](uint64_t k) { renderValue(out, mat.at(k / rows, k % rows), false); });
            Html::appendOperator(out, ")");
            break;
        }
        case TypeCode::Tuple: {
            // The list is kept in a local so that the size and each indexed member come from the
            // same sequence.
            const auto members = static_cast<const ValueTuple&>(*value).elementValues();
            Html::appendOperator(out, "(");
            block(out, members.size(), [&](uint64_t i) { renderValue(out, members[i], showType); });
            Html::appendOperator(out, ")");
            break;
        }
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(*value);
            Html::appendOperator(out, "[");
            // Elements follow showType alone; whether the element type is polymorphic plays no
            // part, unlike in the one-line description.
            block(out, vector.size(), [&](uint64_t i) { renderValue(out, vector.at(i), showType); });
            Html::appendOperator(out, "]");
            break;
        }
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(*value);
            Html::appendOperator(out, "{");
            blockOver(out, set.values(), set.size(),
                      [&](const std::shared_ptr<Value>& member) { renderValue(out, member, showType); });
            Html::appendOperator(out, "}");
            break;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(*value);
            Html::appendOperator(out, "{");
            // Key, joint and value share one item division, so the comma comes after the whole
            // entry.
            blockOver(out, map.entries(), map.size(), [&](const auto& entry) {
                renderValue(out, entry.first, showType);
                joint(out, ":");
                renderValue(out, entry.second, showType);
            });
            Html::appendOperator(out, "}");
            break;
        }
        case TypeCode::XArray: {
            // Each item pairs a position with its value, and the count is taken from the same list
            // that is walked.
            const auto items = static_cast<const ValueXArray&>(*value).items();
            Html::appendOperator(out, "{");
            blockOver(out, items, items.size(), [&](const auto& item) {
                // The position as a uuid value would show it, never with a type.
                Html::appendSpan(out, Html::Classes::uuid, item.first.representation());
                joint(out, ":");
                renderValue(out, item.second, showType);
            });
            Html::appendOperator(out, "}");
            break;
        }
        case TypeCode::Structure: {
            const auto& structure = static_cast<const ValueStructure&>(*value);
            const auto& fields = structure.typeStructure()->fields();
            Html::appendOperator(out, "{");
            // The lambda captures by reference, which holds because block calls it only before
            // returning, while fields and structure are still in scope.
            block(out, fields.size(), [&](uint64_t i) {
                const std::string& name = fields[i]->name();
                Html::appendEscaped(out, name);
                joint(out, "=");
                renderValue(out, structure.at(name), showType);
            });
            Html::appendOperator(out, "}");
            break;
        }
        default:
            throw PanicErrors::unhandledType(Components::HtmlValueRendererPretty, renderValueLocation, value->type());
    }
    // Reached by each case that breaks; the type of the container follows its closing bracket.
    writeType(out, *value, showType);
}

}  // namespace

std::string render(const std::shared_ptr<Value>& value, bool showType) {
    std::string out;
    renderValue(out, value, showType);
    return out;
}

}  // namespace Oktra::HtmlValueRendererPretty
