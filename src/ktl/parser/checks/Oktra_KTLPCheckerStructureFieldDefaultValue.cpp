/*
 * Walks a default literal and its type side by side, going down one list level at a time until a
 * primitive or an enumeration case is left to compare. checkDefaultValue picks the shape from the
 * type node and calls itself for members; the expect helpers report a wrong shape and return
 * nothing, so the caller skips what lies below it. Names are resolved against the structure passed
 * along, which changes when the walk enters another structure's fields. Accepted float and double
 * literals are rewritten with a text that roundTripText has tested by parsing it again.
 */
#include "Oktra_KTLPCheckerStructureFieldDefaultValue.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "Token.h"

#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPLiterals.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_NumberParser.h"
#include "Oktra_Text.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra::KTLP {

namespace {

std::string fixedText(float value) {
    return floatFixedText(value);
}
std::string fixedText(double value) {
    return doubleFixedText(value);
}
// The unnamed number only selects the overload, so that roundTripText reads a text back at the
// width it was written from. A float parsed as double would often compare unequal.
std::optional<float> readBack(const std::string& text, float) {
    return tryParseFloat(text);
}
std::optional<double> readBack(const std::string& text, double) {
    return tryParseDouble(text);
}

// The fixed form that stored models know (6 decimals for float, 15 for double) when it reads
// back to the very same number; otherwise the shortest text that does (1e-20 in fixed form
// would read back as 0, and 0.1f as 0.100000 is another float than the one written).
template <class Number>
std::string roundTripText(Number value) {
    // Taken as float, 1e-7 has the fixed form 0.000000, which reads back as 0, so the shortest
    // form 1e-07 is returned. Taken as double, it keeps its fixed form 0.000000100000000, since 15
    // decimals are enough.
    std::string text = fixedText(value);
    const auto same = [value](const std::string& candidate) {
        const auto back = readBack(candidate, value);
        return back && *back == value;
    };
    if (same(text)) return text;
    // Precision 0 is a marker for the to_chars overload without a precision, which writes the
    // shortest text. The later rounds, 9 and then 17 significant digits for float and 17 for
    // double, count only when the shorter text does not read back through the project's own
    // parser.
    for (int precision : {0, std::numeric_limits<Number>::max_digits10, std::numeric_limits<double>::max_digits10}) {
        // The longest text possible here has 24 characters: a sign, 17 digits, a point and an
        // exponent such as e-308. to_chars writes no terminating zero, so the string must be built
        // up to result.ptr.
        char buffer[64];
        const auto result = precision == 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                           : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                           std::chars_format::general, precision);
        std::string candidate(buffer, result.ptr);
        if (same(candidate)) return candidate;
    }
    return text;
}

// An integer written with a fraction or an exponent: the integer readers would stop at the "."
// or the "e" and take 2e3 for 2.
bool hasFractionOrExponent(const std::string& text) {
    return text.find_first_of(".eE") != std::string::npos;
}

// The fraction test must come before the parser. A default of 2.0 for an int32 field therefore
// does not fit, although its value is whole, and is reported as out of range.
template <class Integer>
bool integerFits(const std::string& text, std::optional<Integer> (*parse)(std::string_view) noexcept) {
    return !hasFractionOrExponent(text) && parse(text).has_value();
}

// The numeric keywords with their range test, in keyword order.
struct IntegerRow {
    // Holds the keyword's address, not a copy, so building the table reads no string that may not
    // be constructed yet.
    const std::string* keyword;
    bool (*fits)(const std::string& text);
};

const IntegerRow integerRows[] = {
    {&Keywords::uint8, [](const std::string& t) { return integerFits<uint8_t>(t, &tryParseUInt8); }},
    {&Keywords::uint16, [](const std::string& t) { return integerFits<uint16_t>(t, &tryParseUInt16); }},
    {&Keywords::uint32, [](const std::string& t) { return integerFits<uint32_t>(t, &tryParseUInt32); }},
    {&Keywords::uint64, [](const std::string& t) { return integerFits<uint64_t>(t, &tryParseUInt64); }},
    {&Keywords::int8, [](const std::string& t) { return integerFits<int8_t>(t, &tryParseInt8); }},
    {&Keywords::int16, [](const std::string& t) { return integerFits<int16_t>(t, &tryParseInt16); }},
    {&Keywords::int32, [](const std::string& t) { return integerFits<int32_t>(t, &tryParseInt32); }},
    {&Keywords::int64, [](const std::string& t) { return integerFits<int64_t>(t, &tryParseInt64); }},
};

}  // namespace

// The cache is keyed by node addresses, which another model may use again for a different
// enumeration. It is therefore emptied before the walk and after it, also when the walk throws.
void CheckerStructureFieldDefaultValue::check(KTLParseReport& report) {
    caseNames_.clear();
    try {
        CheckerStructureField::check(report);
    } catch (...) {
        caseNames_.clear();
        throw;
    }
    caseNames_.clear();
}

void CheckerStructureFieldDefaultValue::checkStructure(const NodeStructure& structure, const Fields& fields,
                                                       KTLParseReport& report) {
    for (const auto& field : fields) {
        if (field->defaultValue) checkDefaultValue(structure, report, field->defaultValue, *field->type);
    }
}

// For vector<tuple<string, int32>> and a list of two lists, the outer list may have any length,
// but each inner list needs two members. If the second has only one, it is reported at its own
// start and its member is not looked at, while the first is still checked in full. A type that
// refers to itself through a vector cannot make this endless, because the literal runs out of
// levels.
void CheckerStructureFieldDefaultValue::checkDefaultValue(const NodeStructure& structure, KTLParseReport& report,
                                                          const std::shared_ptr<Literal>& literal, const Node& type) {
    // optional<T> adds no list level: unwrapped here, so that every recursive call below
    // consumes one level of the literal and the depth stays bounded by the literal's.
    const Node* node = &type;
    while (const auto* optional = dynamic_cast<const NodeTypeOptional*>(node)) node = optional->elementType.get();

    if (const auto* key = dynamic_cast<const NodeTypeKey*>(node)) {
        addError(report, literal->start, CheckMessages::keyCannotBeInitialized(key->name));
    } else if (const auto* vec = dynamic_cast<const NodeTypeVec*>(node)) {
        if (auto list = expectListOfLength(report, literal, static_cast<uint64_t>(vec->size))) {
            for (const auto& member : list->members) checkPrimitive(report, member, vec->elementTypeName);
        }
    } else if (const auto* mat = dynamic_cast<const NodeTypeMat*>(node)) {
        // The outer list holds the columns: 2 columns and 3 rows need two lists of three numbers.
        // A column of the wrong length is reported alone and the others are still checked.
        if (auto columns = expectListOfLength(report, literal, static_cast<uint64_t>(mat->columns))) {
            for (const auto& column : columns->members) {
                if (auto rows = expectListOfLength(report, column, static_cast<uint64_t>(mat->rows))) {
                    for (const auto& member : rows->members) checkPrimitive(report, member, mat->elementTypeName);
                }
            }
        }
    } else if (const auto* tuple = dynamic_cast<const NodeTypeTuple*>(node)) {
        if (auto list = expectListOfLength(report, literal, tuple->types.size())) {
            for (size_t i = 0; i < list->members.size(); ++i) {
                checkDefaultValue(structure, report, list->members[i], *tuple->types[i]);
            }
        }
    } else if (const auto* variant = dynamic_cast<const NodeTypeVariant*>(node)) {
        addError(report, literal->start, CheckMessages::cannotBeInitialized(variant->representation()));
    } else if (const auto* single = dynamic_cast<const NodeTypeWithElement*>(node)) {
        // vector, set, xarray: any length, none included.
        if (auto list = expectList(report, literal)) {
            for (const auto& member : list->members) checkDefaultValue(structure, report, member, *single->elementType);
        }
    } else if (const auto* map = dynamic_cast<const NodeTypeMap*>(node)) {
        if (auto list = expectList(report, literal)) {
            for (const auto& member : list->members) {
                if (auto pair = expectListOfLength(report, member, 2)) {
                    checkDefaultValue(structure, report, pair->members[0], *map->keyType);
                    checkDefaultValue(structure, report, pair->members[1], *map->valueType);
                }
            }
        }
    } else if (const auto* reference = dynamic_cast<const NodeTypeReference*>(node)) {
        // The name is looked up from the namespace of the structure that declares the field, which
        // need not be the structure whose default is being checked.
        const auto result = inspector->resolve(reference->name, structure.nameSpace);
        if (result.isPrimitive()) {
            checkPrimitive(report, literal, result.name);
        } else if (result.isAny()) {
            addError(report, literal->start, CheckMessages::cannotBeInitialized(Keywords::any));
        } else if (result.isStructure()) {
            // Member i against field i of S, its names resolved in S's namespace; the defaults
            // written inside S play no part.
            const auto inner = result.asStructure();
            // Every field needs a member: a structure of three fields, two of them with defaults,
            // still takes a list of exactly three. Passing inner on is what moves name lookup to
            // its namespace.
            if (auto list = expectListOfLength(report, literal, inner->fields.size())) {
                for (size_t i = 0; i < list->members.size(); ++i) {
                    checkDefaultValue(*inner, report, list->members[i], *inner->fields[i]->type);
                }
            }
        } else if (result.isEnumeration()) {
            checkEnumerationCase(report, *literal, *result.asEnumeration());
        }
        // Concept-like, unknown and ambiguous names were refused by the type reference stage.
    }
}

void CheckerStructureFieldDefaultValue::checkPrimitive(KTLParseReport& report, const std::shared_ptr<Literal>& literal,
                                                       const std::string& name) {
    const std::string written = literal->representation();
    if (name == Keywords::bool_) {
        if (!dynamic_cast<const LiteralBoolTrue*>(literal.get()) &&
            !dynamic_cast<const LiteralBoolFalse*>(literal.get())) {
            addError(report, literal->start, CheckMessages::literalNotA(written, Keywords::bool_));
        }
        return;
    }
    for (const IntegerRow& row : integerRows) {
        if (name != *row.keyword) continue;
        // The kind is tested before the range, so a string given for an integer yields one
        // message, not two.
        if (expectNumber(report, *literal) && !row.fits(written)) {
            addError(report, literal->start, CheckMessages::literalOutOfRange(written, name));
        }
        return;
    }
    if (name == Keywords::float_ || name == Keywords::double_) {
        if (!expectNumber(report, *literal)) return;
        // The cast is valid only because expectNumber has just confirmed the dynamic type. It
        // drops no const: the literal is shared with the model, and the two fields set below are
        // changed there.
        auto& number = static_cast<LiteralNumber&>(*literal);
        if (name == Keywords::float_) {
            if (auto value = tryParseFloat(written)) {
                number.kind = NumberKind::Float;
                number.fixedText = roundTripText(*value);
                return;
            }
        } else if (auto value = tryParseDouble(written)) {
            number.kind = NumberKind::Double;
            number.fixedText = roundTripText(*value);
            return;
        }
        // Reached when the parser gave no value; the literal's kind and fixedText are then left as
        // they were.
        addError(report, literal->start, CheckMessages::literalOutOfRange(written, name));
        return;
    }
    if (name == Keywords::blobId || name == Keywords::commitId || name == Keywords::blob) {
        addError(report, literal->start, CheckMessages::cannotBeInitialized(name));
    } else if (name == Keywords::uuid) {
        if (!dynamic_cast<const LiteralUUId*>(literal.get())) {
            addError(report, literal->start, CheckMessages::literalNotUUId(written));
        }
    } else if (name == Keywords::string) {
        if (!dynamic_cast<const LiteralString*>(literal.get())) {
            addError(report, literal->start, CheckMessages::literalNotA(written, Keywords::string));
        }
    }
    // void takes anything: no value of it is ever made from the literal.
}

std::shared_ptr<LiteralList> CheckerStructureFieldDefaultValue::expectList(KTLParseReport& report,
                                                                           const std::shared_ptr<Literal>& literal) {
    if (auto list = std::dynamic_pointer_cast<LiteralList>(literal)) return list;
    addError(report, literal->start, CheckMessages::literalNotA(literal->representation(), "list of literals"));
    return nullptr;
}

std::shared_ptr<LiteralList> CheckerStructureFieldDefaultValue::expectListOfLength(
    KTLParseReport& report, const std::shared_ptr<Literal>& literal, uint64_t length) {
    // A literal that is no list has been reported by expectList already, so the length message is
    // left out. A length of 0 accepts just the empty list.
    auto list = expectList(report, literal);
    if (!list) return nullptr;
    if (list->members.size() == length) return list;
    addError(report, literal->start, CheckMessages::listLength(length));
    return nullptr;
}

bool CheckerStructureFieldDefaultValue::expectNumber(KTLParseReport& report, const Literal& literal) {
    if (dynamic_cast<const LiteralNumber*>(&literal)) return true;
    addError(report, literal.start, CheckMessages::literalNotA(literal.representation(), "number"));
    return false;
}

void CheckerStructureFieldDefaultValue::checkEnumerationCase(KTLParseReport& report, const Literal& literal,
                                                             const NodeEnumeration& enumeration) {
    const auto* value = dynamic_cast<const LiteralEnumerationCase*>(&literal);
    if (!value) {
        addError(report, literal.start, CheckMessages::literalNotEnumerationCase(literal.representation()));
        return;
    }
    // Being present in the map means the set is filled, even for an enumeration without cases. If
    // an insertion throws, the half-filled set stays behind until the handler in check drops it.
    auto [it, inserted] = caseNames_.try_emplace(&enumeration);
    if (inserted) {
        for (const auto& enumerationCase : enumeration.cases) it->second.insert(enumerationCase->identifier->getText());
    }
    if (it->second.count(value->value) != 0) return;
    addError(report, literal.start, CheckMessages::notACaseOf(literal.representation(), enumeration.representation()));
}

}  // namespace Oktra::KTLP
