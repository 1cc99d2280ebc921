/*
 * Translates runtime metadata into the KTL model. The fill function walks five sections of a
 * registry and appends one converted record per element; the pool forms of convert first narrow
 * the registry to the types the prototypes need, then fill from that extract and add the pool.
 * Types and default values go through convertType and convertValue, which dispatch on the type
 * code and call themselves for the parts. Named types are written as references instead of nested
 * definitions, so the type recursion follows only containers. Nothing but constant tables and
 * texts is kept between calls.
 */
#include "Oktra_DefinitionsToKTLDefinitions.h"

#include <charconv>
#include <limits>
#include <optional>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_NumberParser.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

constexpr const char* convertTypeLocation =
    "Oktra::DefinitionsToKTLDefinitionsConverter::`anonymous-namespace'::convertType";
constexpr const char* convertTypeKeyLocation =
    "Oktra::DefinitionsToKTLDefinitionsConverter::`anonymous-namespace'::convertTypeKey";
constexpr const char* convertKeyTypeLocation =
    "Oktra::DefinitionsToKTLDefinitionsConverter::`anonymous-namespace'::convertKeyType";
// Where the pool forms' collector reports a type the registry does not hold.
constexpr const char* collectLocation = "Oktra.DefinitionsToKTLDefinitions.convert";

const std::string& component() {
    return Components::DefinitionsToKTLDefinitionsConverter;
}

// The cached reference of each primitive code 0 to 16.
KTLTypeReferencePtr primitiveReference(uint8_t code) {
    using R = KTLTypeReference;
    using Accessor = KTLTypeReferencePtr (*)();
    // The index is the type code, so the order must follow the codes: void at 0, bool at 1, blob
    // at 16. Moving an entry would silently turn one primitive into another.
    static const Accessor accessors[] = {
        &R::typeVoid,   &R::typeBool,     &R::typeUInt8, &R::typeUInt16, &R::typeUInt32, &R::typeUInt64,
        &R::typeInt8,   &R::typeInt16,    &R::typeInt32, &R::typeInt64,  &R::typeFloat,  &R::typeDouble,
        &R::typeBlobId, &R::typeCommitId, &R::typeUUId,  &R::typeString, &R::typeBlob,
    };
    // The code must be 0 to 16, as the table has 17 entries and the index is not tested here;
    // convertType asks isPrimitiveTypeCode first.
    return accessors[code]();
}

// Serves tuples and variants. The result at index i comes from the type at index i, and an empty
// list gives an empty one.
std::vector<KTLTypePtr> convertTypes(const std::vector<std::shared_ptr<const Type>>& types) {
    std::vector<KTLTypePtr> converted;
    converted.reserve(types.size());
    for (const auto& type : types) converted.push_back(DefinitionsToKTLDefinitionsConverter::convertType(type));
    return converted;
}

// Narrows a converted type to a reference, because vec, mat and key hold their element as a
// reference and not as a general type. A vec whose element converts to a KTL tuple, for example,
// is refused with the unsupported-type error. The location comes from the caller, so the error
// names the conversion that was running and not this helper.
KTLTypeReferencePtr asReference(const KTLTypePtr& type, const char* location) {
    if (type->kind() != KTLTypeKind::Reference)
        throw KTLConverterErrors::unsupportedType(component(), location, type->representation());
    // The kind test above is what permits this unchecked cast, so it has to stay ahead of it.
    return std::static_pointer_cast<const KTLTypeReference>(type);
}

// The element goes through convertType first and is narrowed afterwards, so a key on a concept, a
// club or any_concept ends as a key over the matching reference.
std::shared_ptr<const KTLTypeKey> convertTypeKey(const TypeKey& typeKey) {
    return KTLTypeKey::make(
        asReference(DefinitionsToKTLDefinitionsConverter::convertType(typeKey.elementType()), convertTypeKeyLocation));
}

// Texts of float and double defaults -------------------------------------------------------

template <class Number>
std::string fixedText(Number value, int decimals) {
    // The longest finite double in fixed form has 309 digits before the point; with a sign, the
    // point and 15 decimals that makes 326 characters, so 512 leave room and the error code of the
    // result needs no test.
    char buffer[512];
    // Widening a float to double is exact, so the digits are those of the float itself: 0.1f with
    // 6 decimals gives 0.100000.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

// Without a precision, to_chars picks the shortest text that identifies the number within its own
// type, so 0.1f gives 0.1 and not the longer digits of the same value as a double. For that reason
// the value is not widened here. With a precision, the general form uses at most that many
// significant digits and may switch to an exponent.
template <class Number>
std::string generalText(Number value, std::optional<int> precision) {
    // At most 17 significant digits are asked for, so with a sign, a point and leading zeros or an
    // exponent the text stays far below 64 characters.
    char buffer[64];
    const auto result =
        precision ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, *precision)
                  : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The unnamed second parameter only selects the overload, so a float is read back as a float and a
// double as a double. An empty result counts as not reading back.
std::optional<float> readBack(const std::string& text, float) {
    return tryParseFloat(text);
}
std::optional<double> readBack(const std::string& text, double) {
    return tryParseDouble(text);
}

// The fixed text that stored models and peers know, unless it loses the number (1e-20 would
// read back as 0 and then be dropped as the zero value); then the shortest text the
// conversion to runtime definitions reads back to the very same number.
template <class Number>
std::string realText(Number value, int decimals) {
    // Worked cases for float: 0.5 gives 0.500000, which is the same number again, so that text is
    // kept. 1e-20 gives 0.000000, which is another number, so the loop below goes on to the
    // shortest form, 1e-20.
    std::string text = fixedText(value, decimals);
    // NaN is unequal to itself, so no candidate can pass this test for it and the method ends at
    // its last return with the fixed text.
    const auto same = [value](const std::string& candidate) {
        const auto back = readBack(candidate, value);
        return back && *back == value;
    };
    if (same(text)) return text;
    // The candidates are tried in this order: the shortest form, then 9 significant digits for a
    // float or 17 for a double, then 17 digits. For a double the last two are the same; for a
    // float the last one spells out more digits in case nine did not read back.
    for (const std::optional<int> precision :
         {std::optional<int>(), std::optional<int>(std::numeric_limits<Number>::max_digits10),
          std::optional<int>(std::numeric_limits<double>::max_digits10)}) {
        std::string candidate = generalText(value, precision);
        if (same(candidate)) return candidate;
    }
    return text;  // NaN and the infinities: no text reads back to them
}

KTLLiteralPtr listOf(std::vector<KTLLiteralPtr> members) {
    return KTLLiteralList::make(std::move(members));
}

// Absent values share this one form: a null pointer, a nil optional and a kind without a literal
// all end here, so the result does not tell them apart.
KTLLiteralPtr noneLiteral() {
    return KTLLiteralValue::make(KTLLiteralDomain::None, "");
}

// The literals follow the iteration order of the container. For a structure the field names are
// not written, so position alone ties a literal to its field.
template <class Values>
KTLLiteralPtr listOfValues(const Values& values) {
    std::vector<KTLLiteralPtr> members;
    for (const auto& value : values) members.push_back(DefinitionsToKTLDefinitionsConverter::convertValue(value));
    return listOf(std::move(members));
}

// Records -----------------------------------------------------------------------------------

std::shared_ptr<const KTLConcept> convertConcept(const TypeConcept& concept_) {
    // Stays null for a concept without a parent. Otherwise just the direct parent is named: in a
    // chain where C extends B and B extends A, the record of C mentions B and not A.
    KTLTypeReferencePtr parent;
    if (concept_.parent())
        parent = KTLTypeReference::make(concept_.parent()->typeName(), KTLTypeReferenceDomain::Concept);
    return KTLConcept::make(concept_.typeName(), std::move(parent), concept_.documentation(), concept_.runtimeId());
}

std::shared_ptr<const KTLClub> convertClub(const TypeClub& club) {
    std::vector<KTLTypeReferencePtr> members;
    for (const auto& member : club.members())
        members.push_back(KTLTypeReference::make(member->typeName(), KTLTypeReferenceDomain::Concept));
    return KTLClub::make(club.typeName(), std::move(members), club.documentation(), club.runtimeId());
}

// Cases are recorded by name and documentation, without a number. convertValue writes an
// enumeration default by case name too, so the name is the link between a default and its case.
std::shared_ptr<const KTLEnumeration> convertEnumeration(const TypeEnumeration& enumeration) {
    std::vector<std::shared_ptr<const KTLEnumerationCase>> cases;
    for (const auto& enumerationCase : enumeration.cases())
        cases.push_back(KTLEnumerationCase::make(enumerationCase->name(), enumerationCase->documentation()));
    return KTLEnumeration::make(enumeration.typeName(), std::move(cases), enumeration.documentation(),
                                enumeration.runtimeId());
}

// Type and default are converted independently. A field whose type has no literal form, such as
// blob, therefore keeps its type and gets the None literal as its default.
std::shared_ptr<const KTLStructure> convertStructure(const TypeStructure& structure) {
    std::vector<std::shared_ptr<const KTLStructureField>> fields;
    for (const auto& field : structure.fields())
        fields.push_back(KTLStructureField::make(
            field->name(), DefinitionsToKTLDefinitionsConverter::convertType(field->type()),
            DefinitionsToKTLDefinitionsConverter::convertValue(field->defaultValue()), field->documentation()));
    return KTLStructure::make(structure.typeName(), std::move(fields), structure.documentation(),
                              structure.runtimeId());
}

std::shared_ptr<const KTLAttachment> convertAttachment(const Attachment& attachment) {
    std::string documentation = attachment.documentation();
    auto documentType = DefinitionsToKTLDefinitionsConverter::convertType(attachment.documentType());
    auto keyType = DefinitionsToKTLDefinitionsConverter::convertKeyType(attachment.keyType());
    return KTLAttachment::make(attachment.typeName(), std::move(keyType), std::move(documentType),
                               std::move(documentation), attachment.runtimeId());
}

std::shared_ptr<const KTLFunctionPool> convertPool(const FunctionPool& pool) {
    std::vector<std::shared_ptr<const KTLFunction>> functions;
    for (const auto& function : pool.functions())
        functions.push_back(KTLFunction::make(
            DefinitionsToKTLDefinitionsConverter::convertPrototype(*function->prototype()), function->documentation()));
    return KTLFunctionPool::make(pool.uuid(), pool.name(), std::move(functions), pool.documentation());
}

std::shared_ptr<const KTLAttachmentFunctionPool> convertPool(const AttachmentFunctionPool& pool) {
    std::vector<std::shared_ptr<const KTLAttachmentFunction>> functions;
    for (const auto& function : pool.functions()) {
        // Mutability is read from the class of the runtime function: the cast succeeds for
        // AttachmentMutatingFunction and classes derived from it. A null result is no error and
        // just means that the function does not mutate.
        const bool isMutable = dynamic_cast<const AttachmentMutatingFunction*>(function.get()) != nullptr;
        functions.push_back(KTLAttachmentFunction::make(
            isMutable, DefinitionsToKTLDefinitionsConverter::convertPrototype(*function->prototype()),
            function->documentation()));
    }
    return KTLAttachmentFunctionPool::make(pool.uuid(), pool.name(), std::move(functions), pool.documentation());
}

}  // namespace

namespace DefinitionsToKTLDefinitionsConverter {

// The type must not be null, as it is dereferenced at once. An optional of a vector of int32 runs
// through here three times: the Optional case, the Vector case, then code 8 in the primitive
// table.
KTLTypePtr convertType(const std::shared_ptr<const Type>& type) {
    const uint8_t code = type->typeCode();
    if (isPrimitiveTypeCode(code)) return primitiveReference(code);
    switch (code) {
        case TypeCode::Vec: {
            // The static casts in these cases do no check of their own and rely on the type code
            // to name the concrete class, so a new case must pair its code with the right class.
            const auto& vec = static_cast<const TypeVec&>(*type);
            return KTLTypeVec::make(asReference(convertType(vec.elementType()), convertTypeLocation), vec.size());
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(*type);
            // Columns are passed before rows; swapped, a matrix of 4 columns and 3 rows would
            // become one of 3 columns and 4 rows.
            return KTLTypeMat::make(asReference(convertType(mat.elementType()), convertTypeLocation), mat.columns(),
                                    mat.rows());
        }
        case TypeCode::Tuple:
            return KTLTypeTuple::make(convertTypes(static_cast<const TypeTuple&>(*type).types()));
        case TypeCode::Optional:
            return KTLTypeOptional::make(convertType(static_cast<const TypeOptional&>(*type).elementType()));
        case TypeCode::Vector:
            return KTLTypeVector::make(convertType(static_cast<const TypeVector&>(*type).elementType()));
        case TypeCode::Set:
            return KTLTypeSet::make(convertType(static_cast<const TypeSet&>(*type).elementType()));
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            // The element is converted in its own statement ahead of the key, so when both are
            // unsupported it is the element's error that surfaces.
            auto element = convertType(map.elementType());
            return KTLTypeMap::make(convertType(map.keyType()), std::move(element));
        }
        case TypeCode::XArray:
            return KTLTypeXArray::make(convertType(static_cast<const TypeXArray&>(*type).elementType()));
        case TypeCode::Any:
            return KTLTypeReference::typeAny();
        case TypeCode::Variant:
            return KTLTypeVariant::make(convertTypes(static_cast<const TypeVariant&>(*type).types()));
        case TypeCode::Enumeration:
            // Just the name and the domain are taken, and the definition is not entered. A
            // structure that mentions itself inside a container therefore cannot send this method
            // into endless recursion.
            return KTLTypeReference::make(static_cast<const TypeEnumeration&>(*type).typeName(),
                                          KTLTypeReferenceDomain::Enumeration);
        case TypeCode::Structure:
            return KTLTypeReference::make(static_cast<const TypeStructure&>(*type).typeName(),
                                          KTLTypeReferenceDomain::Structure);
        case TypeCode::Key:
            return convertTypeKey(static_cast<const TypeKey&>(*type));
        case TypeCode::Concept:
            return KTLTypeReference::make(static_cast<const TypeConcept&>(*type).typeName(),
                                          KTLTypeReferenceDomain::Concept);
        case TypeCode::Club:
            return KTLTypeReference::make(static_cast<const TypeClub&>(*type).typeName(), KTLTypeReferenceDomain::Club);
        case TypeCode::AnyConcept:
            return KTLTypeReference::typeAnyConcept();
        default:
            // In a nested type the description is that of the part that failed, not of the whole
            // type.
            throw KTLConverterErrors::unsupportedType(component(), convertTypeLocation, type->description());
    }
}

// Stricter than a test for a reference: a structure or an enumeration also converts to one but
// cannot key an attachment, so the type code is checked before anything is converted.
KTLTypeReferencePtr convertKeyType(const std::shared_ptr<const Type>& keyType) {
    switch (keyType->typeCode()) {
        case TypeCode::Concept:
        case TypeCode::Club:
        case TypeCode::AnyConcept:
            // The unchecked cast holds because convertType returns references for these three
            // codes. A code added above must meet the same condition.
            return std::static_pointer_cast<const KTLTypeReference>(convertType(keyType));
        default:
            throw KTLConverterErrors::unsupportedAttachmentKeyType(component(), convertKeyTypeLocation,
                                                                   keyType->description());
    }
}

// A literal carries no type names, so it can only be read back together with its field type: a vec
// of two int32 and a vector with the same two numbers give the same list.
KTLLiteralPtr convertValue(const std::shared_ptr<Value>& value) {
    using L = KTLLiteralDomain;
    // This test must come first, as the switch dereferences the value. It also covers null members
    // met during the recursion.
    if (!value) return noneLiteral();
    switch (value->typeCode()) {
        case TypeCode::Bool:
            return KTLLiteralValue::make(L::Boolean, static_cast<const ValueBool&>(*value).value() ? "true" : "false");
        case TypeCode::UInt8:
        case TypeCode::UInt16:
        case TypeCode::UInt32:
        case TypeCode::UInt64:
        case TypeCode::Int8:
        case TypeCode::Int16:
        case TypeCode::Int32:
        case TypeCode::Int64:
            // The eight integer widths share one domain, so the literal does not tell a uint8 from
            // an int64; the field type does.
            return KTLLiteralValue::make(L::Integer, value->representation());
        case TypeCode::Float:
            return KTLLiteralValue::make(L::Float, realText(static_cast<const ValueFloat&>(*value).value(), 6));
        case TypeCode::Double:
            // One third with 15 decimals is 0.333333333333333, which is a different double, so
            // realText moves on to the shortest form, 0.3333333333333333.
            return KTLLiteralValue::make(L::Double, realText(static_cast<const ValueDouble&>(*value).value(), 15));
        case TypeCode::UUId:
            return KTLLiteralValue::make(L::UUId, static_cast<const ValueUUId&>(*value).value().representation());
        case TypeCode::String:
            return KTLLiteralValue::make(L::String, static_cast<const ValueString&>(*value).value());
        case TypeCode::Enumeration:
            return KTLLiteralValue::make(L::EnumerationCase, static_cast<const ValueEnumeration&>(*value).name());
        case TypeCode::Vec: {
            const auto& vec = static_cast<const ValueVec&>(*value);
            std::vector<KTLLiteralPtr> members;
            for (uint64_t i = 0; i < vec.size(); ++i) members.push_back(convertValue(vec.at(i)));
            return listOf(std::move(members));
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const ValueMat&>(*value);
            // The outer list holds columns: a matrix of 2 columns and 3 rows gives two lists of
            // three literals. Reading the inner lists as rows would transpose the default.
            std::vector<KTLLiteralPtr> columns;
            for (uint64_t c = 0; c < mat.typeMat()->columns(); ++c) {
                std::vector<KTLLiteralPtr> rows;
                for (uint64_t r = 0; r < mat.typeMat()->rows(); ++r) rows.push_back(convertValue(mat.at(c, r)));
                columns.push_back(listOf(std::move(rows)));
            }
            return listOf(std::move(columns));
        }
        case TypeCode::Tuple:
            return listOfValues(static_cast<const ValueTuple&>(*value).elementValues());
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // A filled optional leaves no wrapper behind: one holding 5 gives the plain literal 5,
            // and one holding a nil optional gives the same None literal as a nil one.
            return optional.isNil() ? noneLiteral() : convertValue(optional.unwrap());
        }
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(*value);
            std::vector<KTLLiteralPtr> members;
            for (uint64_t i = 0; i < vector.size(); ++i) members.push_back(convertValue(vector.at(i)));
            return listOf(std::move(members));
        }
        case TypeCode::Set:
            return listOfValues(static_cast<const ValueSet&>(*value).values());
        case TypeCode::Map: {
            std::vector<KTLLiteralPtr> entries;
            // Each entry becomes a list of two, key first, so a map of a to 1 and b to 2 gives
            // [[a, 1], [b, 2]]. An empty map gives an empty list and not the None literal.
            for (const auto& [key, element] : static_cast<const ValueMap&>(*value).entries())
                entries.push_back(listOf({convertValue(key), convertValue(element)}));
            return listOf(std::move(entries));
        }
        case TypeCode::XArray:
            return convertValue(static_cast<const ValueXArray&>(*value).toVector());
        case TypeCode::Structure:
            return listOfValues(static_cast<const ValueStructure&>(*value).fieldValues());
        // Unlike convertType, this does not throw, so a structure with a blob field still
        // converts. Inside a list the None literal keeps the other members at their positions.
        default:
            // void, blob_id, commit_id, blob, any, variant, key: no literal form.
            return noneLiteral();
    }
}

std::shared_ptr<const KTLFunctionPrototype> convertPrototype(const FunctionPrototype& prototype) {
    std::vector<KTLFunctionPrototype::Parameter> parameters;
    for (const auto& parameter : prototype.parameters())
        parameters.emplace_back(parameter.name, convertType(parameter.type));
    // A function without a result needs no special case, since void is primitive code 0 and has a
    // reference of its own.
    auto returnType = convertType(prototype.returnType());
    return KTLFunctionPrototype::make(prototype.name(), std::move(parameters), std::move(returnType));
}

}  // namespace DefinitionsToKTLDefinitionsConverter

namespace DefinitionsToKTLDefinitions {

// An exception midway leaves the records appended so far in the target, so a caller that passes
// its own model should discard it on failure. The convert functions lose nothing, as their result
// is still local.
void fill(KTLDefinitions& target, const Definitions& definitions) {
    for (const auto& element : definitions.concepts()) target.concepts.push_back(convertConcept(*element));
    for (const auto& element : definitions.clubs()) target.clubs.push_back(convertClub(*element));
    for (const auto& element : definitions.enumerations()) target.enumerations.push_back(convertEnumeration(*element));
    for (const auto& element : definitions.structures()) target.structures.push_back(convertStructure(*element));
    for (const auto& element : definitions.attachments()) target.attachments.push_back(convertAttachment(*element));
}

std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const Definitions>& definitions) {
    auto result = KTLDefinitions::make();
    fill(*result, *definitions);
    return result;
}

std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const FunctionPool>& pool,
                                        const std::shared_ptr<const Definitions>& definitions) {
    // The collector has to be filled before extract is called: it gathers the types that the
    // pool's functions name, and the smaller registry made from it is filled in like a full one.
    // Filling from the definitions directly would also copy types the pool does not use.
    auto collector = definitions->collector();
    collector->collectFunctions(collectLocation, pool->functions());
    auto result = KTLDefinitions::make();
    fill(*result, *definitions->extract(collector));
    result->functionPools.push_back(convertPool(*pool));
    return result;
}

std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const AttachmentFunctionPool>& pool,
                                        const std::shared_ptr<const Definitions>& definitions) {
    auto collector = definitions->collector();
    // This collector call takes prototypes and not functions, so they are gathered first, from
    // mutating and other functions alike.
    std::vector<std::shared_ptr<const FunctionPrototype>> prototypes;
    for (const auto& function : pool->functions()) prototypes.push_back(function->prototype());
    collector->collectPrototypes(collectLocation, prototypes);
    auto result = KTLDefinitions::make();
    fill(*result, *definitions->extract(collector));
    result->attachmentFunctionPools.push_back(convertPool(*pool));
    return result;
}

}  // namespace DefinitionsToKTLDefinitions

}  // namespace Oktra
