/*
 * Turns a runtime type into one line of coloured HTML by walking it recursively and appending to a
 * single string. Both public functions lead straight to renderType, which settles primitives by
 * their code and then switches over the other kinds, calling itself for element, key and member
 * types. Nothing is kept between calls except the text in the string. A type code without a case
 * ends in an exception.
 */
#include "Oktra_HtmlTypeRenderer.h"

#include "Oktra_Constants.h"
#include "Oktra_Html.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeVec.h"
#include "Oktra_TypeWithElement.h"

namespace Oktra::HtmlTypeRenderer {

namespace {

// Location text for the unhandled-type error at the end of renderType.
constexpr const char* renderTypeLocation = "Oktra::HtmlTypeRenderer::`anonymous-namespace'::renderType";

// Declared ahead because renderWithElement and renderType call each other.
void renderType(std::string& out, const std::shared_ptr<const Type>& typePointer);

// word "&lt;" element "&gt;", the word a runtime-type span.
void renderWithElement(std::string& out, const std::string& word, const std::shared_ptr<const Type>& element) {
    Html::appendSpan(out, Html::Classes::oktraType, word);
    // appendOperator writes its text as given, so the bracket has to be an entity already; a raw
    // one would be read by a browser as the start of a tag.
    Html::appendOperator(out, Html::lessThan);
    renderType(out, element);
    Html::appendOperator(out, Html::greaterThan);
}

void renderType(std::string& out, const std::shared_ptr<const Type>& typePointer) {
    const Type& type = *typePointer;
    const uint8_t code = type.typeCode();
    // Primitives leave here with their own representation as the word, so the switch has cases
    // only for the other kinds.
    if (isPrimitiveTypeCode(code)) {
        Html::appendSpan(out, Html::Classes::oktraType, type.representation());
        return;
    }
    // The type code is the only check before each static_cast below, so a case must name exactly
    // the class that carries its code.
    switch (code) {
        case TypeCode::Vec: {
            const auto& vec = static_cast<const TypeVec&>(type);
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::vec);
            Html::appendOperator(out, Html::lessThan);
            renderType(out, vec.elementType());
            out += ',';
            // The size follows a bare comma without a space: a vec of size 3 has its element type,
            // then ",3", between the brackets.
            Html::appendNumber(out, vec.size());
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(type);
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::mat);
            Html::appendOperator(out, Html::lessThan);
            renderType(out, mat.elementType());
            out += ',';
            // Columns come before rows: a mat of 4 columns and 3 rows has ",4,3" after its element
            // type.
            Html::appendNumber(out, mat.columns());
            out += ',';
            Html::appendNumber(out, mat.rows());
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        case TypeCode::Tuple: {
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::tuple);
            Html::appendOperator(out, Html::lessThan);
            // The separator goes in front of each member but the first, so three members get two
            // separators and an empty tuple gets none.
            bool first = true;
            for (const auto& element : static_cast<const TypeTuple&>(type).types()) {
                if (!first) out += ", ";
                first = false;
                renderType(out, element);
            }
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        // This kind and the next three are all read through TypeWithElement and differ only in
        // their word.
        case TypeCode::Optional:
            renderWithElement(out, Keywords::optional, static_cast<const TypeWithElement&>(type).elementType());
            return;
        case TypeCode::Vector:
            renderWithElement(out, Keywords::vector, static_cast<const TypeWithElement&>(type).elementType());
            return;
        case TypeCode::Set:
            renderWithElement(out, Keywords::set, static_cast<const TypeWithElement&>(type).elementType());
            return;
        case TypeCode::XArray:
            renderWithElement(out, Keywords::xarray, static_cast<const TypeWithElement&>(type).elementType());
            return;
        // A map has two types to show, the key type first, so it cannot go through
        // renderWithElement.
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(type);
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::map);
            Html::appendOperator(out, Html::lessThan);
            renderType(out, map.keyType());
            out += ',';
            renderType(out, map.elementType());
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        case TypeCode::Any:
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::any);
            return;
        // A variant writes neither a word nor brackets of its own. As the element of a vector, its
        // alternatives A and B stand directly between the vector's brackets as A|B.
        case TypeCode::Variant: {
            bool first = true;
            for (const auto& element : static_cast<const TypeVariant&>(type).types()) {
                if (!first) out += '|';
                first = false;
                renderType(out, element);
            }
            return;
        }
        // This and the next three cases write the name alone and do not descend into the
        // definition, so a structure takes one span however many fields it has.
        case TypeCode::Enumeration:
            Html::appendSpan(out, Html::Classes::userType, static_cast<const TypeEnumeration&>(type).typeName().name());
            return;
        case TypeCode::Structure:
            Html::appendSpan(out, Html::Classes::userType, static_cast<const TypeStructure&>(type).typeName().name());
            return;
        case TypeCode::Concept:
            Html::appendSpan(out, Html::Classes::userType, static_cast<const TypeConcept&>(type).typeName().name());
            return;
        case TypeCode::Club:
            Html::appendSpan(out, Html::Classes::userType, static_cast<const TypeClub&>(type).typeName().name());
            return;
        // The shape is that of renderWithElement, but the word gets the keyword class, while that
        // helper writes its word in the runtime-type class.
        case TypeCode::Key:
            Html::appendSpan(out, Html::Classes::keyword, Keywords::key);
            Html::appendOperator(out, Html::lessThan);
            renderType(out, static_cast<const TypeWithElement&>(type).elementType());
            Html::appendOperator(out, Html::greaterThan);
            return;
        case TypeCode::AnyConcept:
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::anyConcept);
            return;
        default:
            break;
    }
    // Reached by a code that is neither primitive nor listed above; a new kind of type needs its
    // own case to avoid it.
    throw PanicErrors::unhandledType(Components::HtmlTypeRenderer, renderTypeLocation, typePointer);
}

}  // namespace

std::string render(const std::shared_ptr<const Type>& type) {
    std::string out;
    renderType(out, type);
    return out;
}

// Writes straight into the caller's string, without a temporary. If renderType throws, the text
// appended up to then stays in that string.
void append(std::string& out, const std::shared_ptr<const Type>& type) {
    renderType(out, type);
}

}  // namespace Oktra::HtmlTypeRenderer
