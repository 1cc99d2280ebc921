/*
 * Writes a value as one line of coloured HTML, either alone or together with its type. Each public
 * function starts with an empty string and passes it down through reprValue or descValue, which
 * try the scalars first, then the fixed-size kinds, then a switch over the remaining ones.
 * descValue may hand the parts of a container to reprValue, but reprValue never goes back to
 * descValue, so below a part written without its type no types appear. A kind that nothing handles
 * ends in an exception.
 */
#include "Oktra_HtmlValueRenderer.h"

#include "Oktra_Constants.h"
#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_HtmlValueScalars.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeXArray.h"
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

namespace Oktra::HtmlValueRenderer {

namespace {

// Each mode has its own location text, so the nesting check and the unhandled-type error are told
// which of the two was running.
constexpr const char* reprLocation = "Oktra::HtmlValueRenderer::`anonymous-namespace'::reprValue";
constexpr const char* descLocation = "Oktra::HtmlValueRenderer::`anonymous-namespace'::descValue";

// Declared ahead because the helpers below call these two functions and are called by them.
void reprValue(std::string& out, const std::shared_ptr<Value>& value);
void descValue(std::string& out, const std::shared_ptr<Value>& value);

void appendTypeSuffix(std::string& out, const Value& value) {
    // The colon is plain text, and no space separates it from the type.
    out += ':';
    HtmlTypeRenderer::append(out, value.type());
}

// One element in the form the container's type asks for.
void element(std::string& out, const std::shared_ptr<Value>& value, bool describe) {
    if (describe)
        descValue(out, value);
    else
        reprValue(out, value);
}

// Writes the items only; the brackets are the caller's. Three items get two separators, and an
// empty vector adds nothing.
void vectorItems(std::string& out, const ValueVector& vector, bool describe) {
    const uint64_t size = vector.size();
    for (uint64_t i = 0; i < size; ++i) {
        if (i) out += ", ";
        element(out, vector.at(i), describe);
    }
}

// Keys and values have separate flags because only one of the two types may be polymorphic. With a
// polymorphic element type and a plain key type, each key stands bare and each mapped value is
// followed by its type.
void mapItems(std::string& out, const ValueMap& map, bool describeKey, bool describeValue) {
    bool first = true;
    for (const auto& [key, mapped] : map.entries()) {
        if (!first) out += ", ";
        first = false;
        element(out, key, describeKey);
        out += ": ";
        element(out, mapped, describeValue);
    }
}

void structureItems(std::string& out, const ValueStructure& structure, bool describe) {
    bool first = true;
    // The fields of the structure's type set the order, and each value is then looked up by its
    // field's name.
    for (const auto& field : structure.typeStructure()->fields()) {
        if (!first) out += ", ";
        first = false;
        Html::appendEscaped(out, field->name());
        Html::appendOperator(out, "=");
        element(out, structure.at(field->name()), describe);
    }
}

// The vec, mat and tuple forms, which both modes write alike.
bool fixedSizeItems(std::string& out, const std::shared_ptr<Value>& value) {
    // The result tells whether the value was written, so callers can chain this behind the scalars
    // and go on to their own switch on false.
    switch (value->typeCode()) {
        case TypeCode::Vec: {
            const auto& vec = static_cast<const ValueVec&>(*value);
            Html::appendOperator(out, "(");
            const uint64_t size = vec.size();
            for (uint64_t i = 0; i < size; ++i) {
                if (i) out += ", ";
                // Components are written bare in both modes; for a description, descValue adds the
                // type of the whole value once, behind the closing bracket.
                reprValue(out, vec.at(i));
            }
            Html::appendOperator(out, ")");
            return true;
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const ValueMat&>(*value);
            const uint64_t columns = mat.typeMat()->columns();
            const uint64_t rows = mat.typeMat()->rows();
            Html::appendOperator(out, "[");
            // Each column becomes one group in parentheses. With 2 columns and 3 rows the result
            // is [(a, b, c), (d, e, f)], where b is at(0, 1) and d is at(1, 0).
            for (uint64_t column = 0; column < columns; ++column) {
                if (column) out += ", ";
                Html::appendOperator(out, "(");
                for (uint64_t row = 0; row < rows; ++row) {
                    if (row) out += ", ";
                    reprValue(out, mat.at(column, row));
                }
                Html::appendOperator(out, ")");
            }
            Html::appendOperator(out, "]");
            return true;
        }
        case TypeCode::Tuple: {
            Html::appendOperator(out, "(");
            bool first = true;
            // Members stay bare even if their types differ; in a description the only type written
            // is that of the tuple as a whole.
            for (const auto& member : static_cast<const ValueTuple&>(*value).elementValues()) {
                if (!first) out += ", ";
                first = false;
                reprValue(out, member);
            }
            Html::appendOperator(out, ")");
            return true;
        }
        // Nothing has been appended on this path, so the caller continues with an unchanged
        // string.
        default:
            return false;
    }
}

// word "(" held ")".
void wrapped(std::string& out, const std::string& word, const std::shared_ptr<Value>& held) {
    // The held value goes through reprValue and may be wrapped again: an optional holding an any
    // that holds 5 reads Optional(Any(5)).
    Html::appendSpan(out, Html::Classes::oktraType, word);
    Html::appendOperator(out, "(");
    reprValue(out, held);
    Html::appendOperator(out, ")");
}

void reprValue(std::string& out, const std::shared_ptr<Value>& value) {
    // The calls run from left to right and stop at the first that has written the value, so at
    // most one of them appends; the switch is for values both have declined.
    if (HtmlValueScalars::append(out, *value) || fixedSizeItems(out, value)) return;
    switch (value->typeCode()) {
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // Nil is tested before unwrap, and a nil optional is just the word nil, without
            // "Optional" around it.
            if (optional.isNil())
                Html::appendSpan(out, Html::Classes::keyword, Keywords::nil);
            else
                wrapped(out, "Optional", optional.unwrap());
            return;
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            if (any.isNil()) {
                Html::appendSpan(out, Html::Classes::keyword, Keywords::nil);
                return;
            }
            // The type of an any does not limit how deep its content nests, so enterAny is called
            // on the held value before each descent. It has to come before wrapped, which starts
            // the recursion.
            ValueNesting::enterAny(Components::HtmlValueRenderer, reprLocation, *any.unwrap());
            wrapped(out, "Any", any.unwrap());
            return;
        }
        // There is no nil branch here: the value a variant holds is unwrapped directly.
        case TypeCode::Variant:
            wrapped(out, "Variant", static_cast<const ValueVariant&>(*value).unwrap());
            return;
        case TypeCode::Vector:
            Html::appendOperator(out, "[");
            vectorItems(out, static_cast<const ValueVector&>(*value), false);
            Html::appendOperator(out, "]");
            return;
        case TypeCode::Set: {
            // A set has square brackets in this mode, while descValue writes it in braces, so the
            // two forms differ in more than the type.
            Html::appendOperator(out, "[");
            bool first = true;
            for (const auto& member : static_cast<const ValueSet&>(*value).values()) {
                if (!first) out += ", ";
                first = false;
                reprValue(out, member);
            }
            Html::appendOperator(out, "]");
            return;
        }
        case TypeCode::Map:
            Html::appendOperator(out, "{");
            mapItems(out, static_cast<const ValueMap&>(*value), false, false);
            Html::appendOperator(out, "}");
            return;
        case TypeCode::XArray: {
            Html::appendOperator(out, "[");
            bool first = true;
            // Only the values are listed; the positions of the items do not appear in either mode
            // of this renderer.
            for (const auto& member : static_cast<const ValueXArray&>(*value).values()) {
                if (!first) out += ", ";
                first = false;
                reprValue(out, member);
            }
            Html::appendOperator(out, "]");
            return;
        }
        case TypeCode::Structure:
            Html::appendOperator(out, "{");
            structureItems(out, static_cast<const ValueStructure&>(*value), false);
            Html::appendOperator(out, "}");
            return;
        // Kinds that the scalars, fixedSizeItems and the cases above all leave alone end here; a
        // new kind needs a branch in descValue as well.
        default:
            throw PanicErrors::unhandledType(Components::HtmlValueRenderer, reprLocation, value->type());
    }
}

// "{" description of the held value "}".
void describedHeld(std::string& out, const std::shared_ptr<Value>& held) {
    // The held value brings its own type, so two types follow each other. An optional holding 5
    // gives {5: with the type of 5 and }, then descValue adds a colon and the optional's type.
    Html::appendOperator(out, "{");
    descValue(out, held);
    Html::appendOperator(out, "}");
}

void descValue(std::string& out, const std::shared_ptr<Value>& value) {
    const uint8_t code = value->typeCode();
    // Void is settled before anything else because it is the one kind that leaves without a type
    // suffix.
    if (code == TypeCode::Void) {
        Html::appendSpan(out, Html::Classes::keyword, Keywords::void_);
        return;
    }
    // Scalars and fixed-size kinds add their suffix here and return; the cases of the switch break
    // instead and share the suffix at the end.
    if (HtmlValueScalars::append(out, *value) || fixedSizeItems(out, value)) {
        appendTypeSuffix(out, *value);
        return;
    }
    switch (code) {
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // Nil is plain text here, not a keyword span as in reprValue, and it still gets the
            // type suffix.
            if (optional.isNil())
                out += Keywords::nil;
            else
                describedHeld(out, optional.unwrap());
            break;
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            if (any.isNil()) {
                out += Keywords::nil;
                break;
            }
            // The same check as in reprValue is needed here, since describedHeld recurses through
            // descValue and does not pass through the other function.
            ValueNesting::enterAny(Components::HtmlValueRenderer, descLocation, *any.unwrap());
            describedHeld(out, any.unwrap());
            break;
        }
        case TypeCode::Variant:
            describedHeld(out, static_cast<const ValueVariant&>(*value).unwrap());
            break;
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(*value);
            Html::appendOperator(out, "[");
            // The declared element type decides, not the elements themselves. For a polymorphic
            // one each element shows its own type; otherwise the vector's suffix already says it.
            vectorItems(out, vector, isPolymorphicTypeCode(vector.elementType()->typeCode()));
            Html::appendOperator(out, "]");
            break;
        }
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(*value);
            const bool describe = isPolymorphicTypeCode(set.typeSet()->elementType()->typeCode());
            Html::appendOperator(out, "{");
            bool first = true;
            for (const auto& member : set.values()) {
                if (!first) out += ", ";
                first = false;
                element(out, member, describe);
            }
            Html::appendOperator(out, "}");
            break;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(*value);
            Html::appendOperator(out, "{");
            // The key type and the element type are asked separately, one flag for each side of
            // the colon.
            mapItems(out, map, isPolymorphicTypeCode(map.typeMap()->keyType()->typeCode()),
                     isPolymorphicTypeCode(map.typeMap()->elementType()->typeCode()));
            Html::appendOperator(out, "}");
            break;
        }
        case TypeCode::XArray: {
            const auto& xarray = static_cast<const ValueXArray&>(*value);
            const bool describe = isPolymorphicTypeCode(xarray.typeXArray()->elementType()->typeCode());
            Html::appendOperator(out, "[");
            bool first = true;
            for (const auto& member : xarray.values()) {
                if (!first) out += ", ";
                first = false;
                element(out, member, describe);
            }
            Html::appendOperator(out, "]");
            break;
        }
        case TypeCode::Structure:
            Html::appendOperator(out, "{");
            // Fields are described whatever their declared types are, unlike container elements,
            // because the suffix of a structure is only its name and does not tell the field
            // types.
            structureItems(out, static_cast<const ValueStructure&>(*value), true);
            Html::appendOperator(out, "}");
            break;
        default:
            throw PanicErrors::unhandledType(Components::HtmlValueRenderer, descLocation, value->type());
    }
    // Shared by each case that breaks, so the type of the outer value comes after its closing
    // bracket; a case that returned would lose it.
    appendTypeSuffix(out, *value);
}

}  // namespace

std::string representation(const std::shared_ptr<Value>& value) {
    std::string out;
    reprValue(out, value);
    return out;
}

// An exception from below discards the local string, so the caller gets a whole description or
// none.
std::string description(const std::shared_ptr<Value>& value) {
    std::string out;
    descValue(out, value);
    return out;
}

}  // namespace Oktra::HtmlValueRenderer
