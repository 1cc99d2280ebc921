/*
 * Turns parsed KTL definitions into a runtime Definitions object. One Converter does a single
 * pass: it registers the primitive types, then concepts, clubs, enumerations, structures and
 * attachments, and each step finds the types it needs by name in a shared map filled by the steps
 * before it. Concepts and structures can refer to others of their own kind, so ElementDependencies
 * first sorts them so that dependencies come first. Structure fields also carry default literals,
 * which are converted recursively under the direction of the runtime type already built for the
 * field. A failed check throws out of the conversion, so the caller receives either the complete
 * result or none.
 */
#include "Oktra_KTLDefinitionsToDefinitions.h"

#include <map>
#include <set>

#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_EnumNames.h"
#include "Oktra_Graph.h"
#include "Oktra_GraphVertexIndex.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_NumberParser.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::KTLDefinitionsToDefinitions;
}

// The pasting of adjacent string literals requires the argument to be a literal itself, not a
// variable. For example, "convertType" gives
// "Oktra::KTLDefinitionsToDefinitions::Converter::convertType".
#define OKTRA_KTL_CONVERTER_LOCATION(name) "Oktra::KTLDefinitionsToDefinitions::Converter::" name
constexpr const char* registeredTypeLocation = OKTRA_KTL_CONVERTER_LOCATION("registeredType");
constexpr const char* convertTypeLocation = OKTRA_KTL_CONVERTER_LOCATION("convertType");
constexpr const char* convertTypeReferenceLocation = OKTRA_KTL_CONVERTER_LOCATION("convertTypeReference");
constexpr const char* convertDefaultValueLocation = OKTRA_KTL_CONVERTER_LOCATION("convertDefaultValue");
// Names a default value location by kind: "Vec" gives a location ending in convertDefaultValueVec.
// Kinds handled inside the switch, such as "Bool", get a location in the same pattern although no
// method has that name.
#define OKTRA_KTL_DEFAULT_LOCATION(kind) OKTRA_KTL_CONVERTER_LOCATION("convertDefaultValue" kind)

// Registration order of concepts and structures: each element after what it depends on, by the
// graph sort of the elements numbered in list order. Only elements of the list are dependencies:
// a name outside it fails when the element is converted, unregistered (TypeErrors 90), as does
// the first element of a cycle, which is not detected here.
template <class Element>
class ElementDependencies {
public:
    // Runs in three passes because dependenciesOf filters names against elements_, which must
    // therefore be complete before the first call; otherwise a reference to a later element of the
    // list would be missed.
    template <class DependenciesOf>
    ElementDependencies(const std::vector<std::shared_ptr<const Element>>& list, const DependenciesOf& dependenciesOf) {
        // emplace keeps the first element when a name occurs twice.
        for (const auto& element : list) elements_.emplace(element->typeName, element);
        for (const auto& element : list) {
            // Matches the rule of the first pass: the dependencies recorded for a name are those
            // of the element kept in elements_, not of a later one with the same name.
            if (dependencies_.count(element->typeName) != 0) continue;
            std::set<TypeName> direct;
            dependenciesOf(*element, elements_, direct);
            dependencies_.emplace(element->typeName, std::move(direct));
        }
        for (const auto& element : list) index_.add(element->typeName);
    }

    // Edges run from the dependency to the element that needs it, so a topological sort yields the
    // dependency first. With a list of B then A, where B needs A, the edge is A to B and the
    // result is A, B. Reversing the arguments of addEdge would register elements before what they
    // refer to.
    std::vector<std::shared_ptr<const Element>> sorted() const {
        Graph graph(index_.count());
        for (const auto& [typeName, number] : index_.numbers())
            for (const auto& dependency : dependencies_.at(typeName))
                graph.addEdge(index_.numberOf(dependency), number);
        std::vector<std::shared_ptr<const Element>> result;
        for (const uint64_t number : graph.topologicalSort()) result.push_back(elements_.at(index_.nameOf(number)));
        return result;
    }

private:
    // The elements by name, also handed to dependenciesOf as the filter for names that belong to
    // the list.
    std::map<TypeName, std::shared_ptr<const Element>> elements_;
    // For each name, the names it directly needs. Both lambdas that fill it insert only names
    // present in elements_, so each dependency is also in index_ when the edges are drawn.
    std::map<TypeName, std::set<TypeName>> dependencies_;
    // Translates between names and the vertex numbers that Graph works with.
    GraphVertexIndex<TypeName> index_;
};

// The structures of the list that a field type names, through every container but key, vec
// and mat, whatever domain the reference states.
void addStructureDependencies(const KTLType& type,
                              const std::map<TypeName, std::shared_ptr<const KTLStructure>>& elements,
                              std::set<TypeName>& direct) {
    switch (type.kind()) {
        case KTLTypeKind::Tuple:
            for (const auto& element : static_cast<const KTLTypeTuple&>(type).types)
                addStructureDependencies(*element, elements, direct);
            return;
        case KTLTypeKind::Variant:
            for (const auto& element : static_cast<const KTLTypeVariant&>(type).types)
                addStructureDependencies(*element, elements, direct);
            return;
        case KTLTypeKind::Optional:
            addStructureDependencies(*static_cast<const KTLTypeOptional&>(type).elementType, elements, direct);
            return;
        case KTLTypeKind::Vector:
            addStructureDependencies(*static_cast<const KTLTypeVector&>(type).elementType, elements, direct);
            return;
        case KTLTypeKind::Set:
            addStructureDependencies(*static_cast<const KTLTypeSet&>(type).elementType, elements, direct);
            return;
        case KTLTypeKind::XArray:
            addStructureDependencies(*static_cast<const KTLTypeXArray&>(type).elementType, elements, direct);
            return;
        // Both sides count: a structure used only as a map key must be registered first just as
        // one used as the element.
        case KTLTypeKind::Map: {
            const auto& map = static_cast<const KTLTypeMap&>(type);
            addStructureDependencies(*map.keyType, elements, direct);
            addStructureDependencies(*map.elementType, elements, direct);
            return;
        }
        // Matching by name alone drops references to primitives, concepts and the like, since the
        // map holds structures only. Two fields of the same structure type leave one entry,
        // because direct is a set.
        case KTLTypeKind::Reference: {
            const TypeName& typeName = static_cast<const KTLTypeReference&>(type).typeName;
            if (elements.count(typeName) != 0) direct.insert(typeName);
            return;
        }
        default:
            return;
    }
}

// Holds the state of one conversion. Registration and lookup go through registeredTypes_, while
// definitions_ collects the result.
class Converter {
public:
    explicit Converter(KTLDefinitionsPtr ktlDefinitions)
        : ktlDefinitions_(std::move(ktlDefinitions)), definitions_(Definitions::make()) {}

    // The order of the calls is a rule. Concept parents, club members, field types and attachment
    // types are looked up by name, and a name not registered yet throws. Clubs need the concepts,
    // structures can name all the kinds before them, and attachments can name structures too.
    std::shared_ptr<Definitions> convert() {
        registerPrimitiveTypes();
        convertConcepts();
        convertClubs();
        convertEnumerations();
        convertStructures();
        convertAttachments();
        return definitions_;
    }

private:
    // emplace leaves an existing entry alone, so later lookups find the first type registered
    // under a name.
    void registerType(const TypeName& typeName, std::shared_ptr<const Type> type) {
        registeredTypes_.emplace(typeName, std::move(type));
    }

    // Relies on the primitive codes being contiguous from Void to Blob. A primitive code placed
    // outside that range would not be registered, and references to it would fail in
    // registeredType. Any and AnyConcept need no entry, as convertTypeReference answers them from
    // their own instances.
    void registerPrimitiveTypes() {
        for (uint8_t code = TypeCode::Void; code <= TypeCode::Blob; ++code)
            registerType(TypeName(typeCodeName(code)), primitiveTypeOfCode(TypeCode(code)));
    }

    // The single lookup by name, and the point where unresolved references surface: a name that
    // exists nowhere, one registered only by a later step, or one inside a cycle. It returns
    // whatever kind of type holds the name, so callers that need a concept cast the result.
    std::shared_ptr<const Type> registeredType(const TypeName& typeName) const {
        const auto found = registeredTypes_.find(typeName);
        if (found == registeredTypes_.end())
            throw TypeErrors::unknownTypeNameId(component(), registeredTypeLocation, typeName);
        return found->second;
    }

    void convertConcepts() {
        const ElementDependencies<KTLConcept> order(
            ktlDefinitions_->concepts, [](const KTLConcept& element, const auto& elements, std::set<TypeName>& direct) {
                // A parent missing from the list is not reported here. It adds no edge, and the
                // lookup during conversion decides whether the name is known.
                if (element.parent && elements.count(element.parent->typeName) != 0)
                    direct.insert(element.parent->typeName);
            });
        for (const auto& element : order.sorted()) {
            // Stays null for a concept without a parent, and createConcept receives it that way.
            std::shared_ptr<const TypeConcept> parent;
            if (element->parent) parent = TypeConcept::cast(registeredType(element->parent->typeName));
            const TypeName& typeName = element->typeName;
            registerType(typeName, definitions_->createConcept(typeName.nameSpace(), typeName.name(), parent,
                                                               element->documentation));
        }
    }

    // List order is enough: members are concepts, and all of those were registered by the step
    // before, so no club has to wait for another.
    void convertClubs() {
        for (const auto& element : ktlDefinitions_->clubs) {
            const TypeName& typeName = element->typeName;
            auto club = definitions_->createClub(typeName.nameSpace(), typeName.name(), element->documentation);
            registerType(typeName, club);
            for (const auto& member : element->members)
                definitions_->createMembership(club, TypeConcept::cast(registeredType(member->typeName)));
        }
    }

    // Enumerations refer to no other type, so they need no sorting. They must still precede the
    // structures, whose fields can use them as types and whose default literals can name their
    // cases.
    void convertEnumerations() {
        for (const auto& element : ktlDefinitions_->enumerations) {
            const TypeName& typeName = element->typeName;
            auto descriptor = TypeEnumerationDescriptor::make(typeName.name(), element->documentation);
            for (const auto& member : element->members) descriptor->addCase(member->name, member->documentation);
            registerType(typeName, definitions_->createEnumeration(typeName.nameSpace(), *descriptor));
        }
    }

    // Sorting matters for more than the field types: a field's default and the zero value it is
    // compared with are built from the finished runtime type. If Line has a vector of Point and is
    // listed first, Point is still converted before it.
    void convertStructures() {
        const ElementDependencies<KTLStructure> order(
            ktlDefinitions_->structures,
            [](const KTLStructure& element, const auto& elements, std::set<TypeName>& direct) {
                for (const auto& field : element.fields) addStructureDependencies(*field->type, elements, direct);
            });
        for (const auto& element : order.sorted()) {
            const TypeName& typeName = element->typeName;
            auto descriptor = TypeStructureDescriptor::make(typeName.name(), element->documentation);
            for (const auto& field : element->fields) convertStructureField(*descriptor, *field);
            // Registration comes after the fields are converted, so a field that names its own
            // structure, even inside a vector, does not resolve to it.
            registerType(typeName, definitions_->createStructure(typeName.nameSpace(), *descriptor));
        }
    }

    // Converts the type first, because it decides how the literal is read. For a UInt8 field, the
    // literal 7 is stored as the default, while 0 equals the zero value and is stored as null. The
    // zero value is built only when a default was converted, so a field without one never pays for
    // it.
    void convertStructureField(TypeStructureDescriptor& descriptor, const KTLStructureField& field) {
        auto type = convertType(*field.type);
        // A field without any literal has no default, as a None literal says.
        std::shared_ptr<Value> value = field.defaultValue ? convertDefaultValue(type, *field.defaultValue) : nullptr;
        // Only a default that differs from the type's zero value is kept.
        if (value && value->equal(Value::create(type))) value.reset();
        // The type is moved here, so this must stay its last use; the default and the comparison
        // above both need it.
        descriptor.addFieldEntry(field.name, std::move(type), value, field.documentation);
    }

    // The key is declared as a reference, so it goes straight to convertTypeReference, while the
    // document may be any type, containers included. Attachments are not registered, as no lookup
    // by name asks for one.
    void convertAttachments() {
        for (const auto& element : ktlDefinitions_->attachments) {
            auto keyType = convertTypeReference(*element->keyType);
            auto documentType = convertType(*element->documentType);
            const TypeName& typeName = element->typeName;
            definitions_->createAttachment(typeName.nameSpace(), typeName.name(), keyType, documentType,
                                           element->documentation);
        }
    }

    // Any and AnyConcept ignore the type name. The other domains share one lookup, and the stated
    // domain is not compared with the kind found, so the name alone decides. That is why
    // addStructureDependencies ignores the domain as well.
    std::shared_ptr<const Type> convertTypeReference(const KTLTypeReference& reference) const {
        switch (reference.domain) {
            case KTLTypeReferenceDomain::Any:
                return TypeAny::instance();
            case KTLTypeReferenceDomain::AnyConcept:
                return TypeAnyConcept::instance();
            case KTLTypeReferenceDomain::Primitive:
            case KTLTypeReferenceDomain::Concept:
            case KTLTypeReferenceDomain::Club:
            case KTLTypeReferenceDomain::Enumeration:
            case KTLTypeReferenceDomain::Structure:
                return registeredType(reference.typeName);
        }
        // Reached when the domain matches none of the cases. Key elements and plain references
        // also come through here, not just attachment keys.
        throw KTLConverterErrors::unsupportedAttachmentKeyType(component(), convertTypeReferenceLocation,
                                                               reference.typeName.representation());
    }

    // Keeps the order of the types. For tuples the position carries meaning:
    // convertDefaultValueTuple pairs member i of a literal with type i.
    std::vector<std::shared_ptr<const Type>> convertTypes(const std::vector<KTLTypePtr>& types) const {
        std::vector<std::shared_ptr<const Type>> converted;
        converted.reserve(types.size());
        for (const auto& type : types) converted.push_back(convertType(*type));
        return converted;
    }

    // Recurses through the containers until it meets a reference, which ends the descent with a
    // lookup. A key holds a reference directly and therefore skips the recursion. Each kind
    // returns from its case, so the throw at the end is met only by a kind without one.
    std::shared_ptr<const Type> convertType(const KTLType& type) const {
        switch (type.kind()) {
            case KTLTypeKind::Key:
                return TypeKey::make(convertTypeReference(*static_cast<const KTLTypeKey&>(type).elementType));
            case KTLTypeKind::Vec: {
                const auto& vec = static_cast<const KTLTypeVec&>(type);
                return TypeVec::make(convertType(*vec.elementType), vec.size);
            }
            case KTLTypeKind::Mat: {
                const auto& mat = static_cast<const KTLTypeMat&>(type);
                return TypeMat::make(convertType(*mat.elementType), mat.columns, mat.rows);
            }
            case KTLTypeKind::Tuple:
                return TypeTuple::make(convertTypes(static_cast<const KTLTypeTuple&>(type).types));
            case KTLTypeKind::Optional:
                return TypeOptional::make(convertType(*static_cast<const KTLTypeOptional&>(type).elementType));
            case KTLTypeKind::Vector:
                return TypeVector::make(convertType(*static_cast<const KTLTypeVector&>(type).elementType));
            case KTLTypeKind::Set:
                return TypeSet::make(convertType(*static_cast<const KTLTypeSet&>(type).elementType));
            case KTLTypeKind::Map: {
                const auto& map = static_cast<const KTLTypeMap&>(type);
                // A separate statement fixes the order: the element is converted before the key,
                // so if both fail, the element's error is the one thrown.
                auto element = convertType(*map.elementType);
                return TypeMap::make(convertType(*map.keyType), std::move(element));
            }
            case KTLTypeKind::Variant:
                return TypeVariant::make(convertTypes(static_cast<const KTLTypeVariant&>(type).types));
            case KTLTypeKind::XArray:
                return TypeXArray::make(convertType(*static_cast<const KTLTypeXArray&>(type).elementType));
            case KTLTypeKind::Reference:
                return convertTypeReference(static_cast<const KTLTypeReference&>(type));
        }
        throw KTLConverterErrors::unsupportedType(component(), convertTypeLocation, type.representation());
    }

    // Default values ------------------------------------------------------------------------

    static bool isNoneLiteral(const KTLLiteral& literal) {
        // The list test must come first, because the cast is valid only for a literal that is not
        // a list.
        return !literal.isList() && static_cast<const KTLLiteralValue&>(literal).domain == KTLLiteralDomain::None;
    }

    // Accepts the expected domain or None and throws on anything else, a list included. Domains
    // must match exactly: an Integer literal is refused where Float is expected, and a Float
    // literal where Double is. The returned reference points into the literal, which must outlive
    // it.
    static const KTLLiteralValue& checkLiteralValue(const char* location, const KTLLiteral& literal,
                                                    KTLLiteralDomain expected) {
        if (literal.isList())
            throw KTLConverterErrors::notALiteralValue(component(), location, literal.representation());
        const auto& value = static_cast<const KTLLiteralValue&>(literal);
        if (value.domain != KTLLiteralDomain::None && value.domain != expected)
            throw KTLConverterErrors::expectedLiteralDomain(component(), location, static_cast<int32_t>(value.domain),
                                                            static_cast<int32_t>(expected));
        return value;
    }

    // The counterpart for lists. A None literal is refused here because it is not a list. This
    // matters for callers that pass members in directly, such as the columns of a mat or the pairs
    // of a map, where None cannot stand for the whole inner list.
    static const KTLLiteralList& checkLiteralList(const char* location, const KTLLiteral& literal) {
        if (!literal.isList())
            throw KTLConverterErrors::notALiteralValue(component(), location, literal.representation());
        return static_cast<const KTLLiteralList&>(literal);
    }

    // Requires exactly the expected count, neither more nor fewer: 2 members for a vec of size 3
    // throw, with both numbers in the error. It returns the list so that calls can be nested.
    static const KTLLiteralList& checkLength(const char* location, const KTLLiteralList& list, uint64_t expected) {
        if (list.members.size() != expected)
            throw KTLConverterErrors::expectedLiteralListLength(component(), location, list.representation(),
                                                                list.members.size(), expected);
        return list;
    }

    // Callers name the value class, and Number is deduced from the parser's signature, so the
    // parser picks the numeric type. The domain is checked before the text is parsed, and the
    // parser gets the location of the kind being converted.
    template <class ValueClass, class Number>
    static std::shared_ptr<Value> number(const char* location, const KTLLiteral& literal, KTLLiteralDomain domain,
                                         Number (*parse)(const std::string&, const std::string&, std::string_view)) {
        const auto& value = checkLiteralValue(location, literal, domain);
        return ValueClass::make(parse(component(), location, value.value));
    }

    // The type selects the branch and the literal has to fit it. Null means no default, and None
    // gives that for every type before the switch is reached. Containers call back into this
    // method for each member, so a None inside a list yields null, which is passed on to the
    // container.
    std::shared_ptr<Value> convertDefaultValue(const std::shared_ptr<const Type>& type,
                                               const KTLLiteral& literal) const {
        if (isNoneLiteral(literal)) return nullptr;
        using L = KTLLiteralDomain;
        // The static casts below rest on typeCode identifying the concrete class of the type.
        switch (type->typeCode()) {
            case TypeCode::Void:
                // The content of the literal is not examined: anything other than None gives the
                // one void value.
                return ValueVoid::instance();
            case TypeCode::Bool:
                return ValueBool::make(
                    checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("Bool"), literal, L::Boolean).value == "true");
            case TypeCode::UInt8:
                return number<ValueUInt8>(OKTRA_KTL_DEFAULT_LOCATION("UInt8"), literal, L::Integer, &parseUInt8);
            case TypeCode::UInt16:
                return number<ValueUInt16>(OKTRA_KTL_DEFAULT_LOCATION("UInt16"), literal, L::Integer, &parseUInt16);
            case TypeCode::UInt32:
                return number<ValueUInt32>(OKTRA_KTL_DEFAULT_LOCATION("UInt32"), literal, L::Integer, &parseUInt32);
            case TypeCode::UInt64:
                return number<ValueUInt64>(OKTRA_KTL_DEFAULT_LOCATION("UInt64"), literal, L::Integer, &parseUInt64);
            case TypeCode::Int8:
                return number<ValueInt8>(OKTRA_KTL_DEFAULT_LOCATION("Int8"), literal, L::Integer, &parseInt8);
            case TypeCode::Int16:
                return number<ValueInt16>(OKTRA_KTL_DEFAULT_LOCATION("Int16"), literal, L::Integer, &parseInt16);
            case TypeCode::Int32:
                return number<ValueInt32>(OKTRA_KTL_DEFAULT_LOCATION("Int32"), literal, L::Integer, &parseInt32);
            case TypeCode::Int64:
                return number<ValueInt64>(OKTRA_KTL_DEFAULT_LOCATION("Int64"), literal, L::Integer, &parseInt64);
            case TypeCode::Float:
                return number<ValueFloat>(OKTRA_KTL_DEFAULT_LOCATION("Float"), literal, L::Float, &parseFloat);
            case TypeCode::Double:
                return number<ValueDouble>(OKTRA_KTL_DEFAULT_LOCATION("Double"), literal, L::Double, &parseDouble);
            case TypeCode::UUId:
                return ValueUUId::make(
                    UUId(checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("UUId"), literal, L::UUId).value));
            case TypeCode::String:
                return ValueString::make(
                    checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("String"), literal, L::String).value);
            // Kinds that KTL gives no default: any literal but None is refused.
            case TypeCode::BlobId:
                // None has already returned above, so in this group the check throws each time: a
                // list as not being a value, any other domain as not being None. The return after
                // it only completes the case.
                checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("BlobId"), literal, L::None);
                return nullptr;
            case TypeCode::CommitId:
                checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("CommitId"), literal, L::None);
                return nullptr;
            case TypeCode::Blob:
                checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("Blob"), literal, L::None);
                return nullptr;
            case TypeCode::Any:
                checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("Any"), literal, L::None);
                return nullptr;
            case TypeCode::Variant:
                checkLiteralValue(OKTRA_KTL_DEFAULT_LOCATION("Variant"), literal, L::None);
                return nullptr;
            case TypeCode::Vec:
                return convertDefaultValueVec(std::static_pointer_cast<const TypeVec>(type), literal);
            case TypeCode::Mat:
                return convertDefaultValueMat(std::static_pointer_cast<const TypeMat>(type), literal);
            case TypeCode::Tuple:
                return convertDefaultValueTuple(std::static_pointer_cast<const TypeTuple>(type), literal);
            // The literal describes the element directly, with no list around it: 5 for an
            // optional Int32 gives an optional holding 5. None never arrives here, so it means
            // that the field has no default, not that the default is an empty optional.
            case TypeCode::Optional: {
                auto typeOptional = std::static_pointer_cast<const TypeOptional>(type);
                // Has to run before the next line, which moves typeOptional away.
                auto value = convertDefaultValue(typeOptional->elementType(), literal);
                return ValueOptional::make(std::move(typeOptional), std::move(value));
            }
            // Unlike vec, the literal sets the length, so there is no count to check, and an empty
            // list gives an empty vector. Set and XArray work the same way.
            case TypeCode::Vector: {
                const auto& list = checkLiteralList(OKTRA_KTL_DEFAULT_LOCATION("Vector"), literal);
                auto typeVector = std::static_pointer_cast<const TypeVector>(type);
                auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
                for (const auto& member : list.members)
                    vector->append(convertDefaultValue(typeVector->elementType(), *member));
                return vector;
            }
            case TypeCode::Set: {
                const auto& list = checkLiteralList(OKTRA_KTL_DEFAULT_LOCATION("Set"), literal);
                auto typeSet = std::static_pointer_cast<const TypeSet>(type);
                auto set = ValueSet::make(typeSet);
                for (const auto& member : list.members) set->add(convertDefaultValue(typeSet->elementType(), *member));
                return set;
            }
            case TypeCode::Map:
                return convertDefaultValueMap(std::static_pointer_cast<const TypeMap>(type), literal);
            case TypeCode::XArray: {
                const auto& list = checkLiteralList(OKTRA_KTL_DEFAULT_LOCATION("XArray"), literal);
                auto typeXArray = std::static_pointer_cast<const TypeXArray>(type);
                auto xarray = ValueXArray::make(typeXArray);
                for (const auto& member : list.members)
                    xarray->append(convertDefaultValue(typeXArray->elementType(), *member));
                return xarray;
            }
            case TypeCode::Enumeration: {
                const char* location = OKTRA_KTL_DEFAULT_LOCATION("Enumeration");
                const auto& value = checkLiteralValue(location, literal, L::EnumerationCase);
                auto typeEnumeration = std::static_pointer_cast<const TypeEnumeration>(type);
                // The case is looked up in its own statement because typeEnumeration is moved into
                // make on the next line.
                auto enumerationCase = typeEnumeration->check(location, value.value);
                return ValueEnumeration::make(std::move(typeEnumeration), std::move(enumerationCase));
            }
            case TypeCode::Structure:
                return convertDefaultValueStructure(std::static_pointer_cast<const TypeStructure>(type), literal);
            // Met by a type without a case above, and only when its literal is not None, since
            // None returned earlier.
            default:
                throw PanicErrors::unhandledType(component(), convertDefaultValueLocation, type);
        }
    }

    // The list's length is checked before the zero value is made: a vec type may announce a
    // size no memory holds, and only a literal of that many members can ask for it.
    std::shared_ptr<Value> convertDefaultValueVec(const std::shared_ptr<const TypeVec>& type,
                                                  const KTLLiteral& literal) const {
        const char* location = OKTRA_KTL_DEFAULT_LOCATION("Vec");
        const auto& list = checkLength(location, checkLiteralList(location, literal), type->size());
        auto vec = ValueVec::make(type);
        // Member i goes to component i. The length check makes the member count equal to the size,
        // so each component is set and no index passes the end.
        for (uint64_t i = 0; i < list.members.size(); ++i)
            vec->set(i, convertDefaultValue(type->elementType(), *list.members[i]));
        return vec;
    }

    // Column by column: member i of the literal is column i, a list of the column's rows.
    std::shared_ptr<Value> convertDefaultValueMat(const std::shared_ptr<const TypeMat>& type,
                                                  const KTLLiteral& literal) const {
        const char* location = OKTRA_KTL_DEFAULT_LOCATION("Mat");
        const auto& columns = checkLength(location, checkLiteralList(location, literal), type->columns());
        // Each column is checked before the mat is made, for the same reason as in a vec. With 2
        // columns and 3 rows, {{1, 2, 3}, {4, 5, 6}} passes, while {{1, 2}, {3, 4}, {5, 6}}
        // already fails on the column count.
        for (const auto& column : columns.members)
            checkLength(location, checkLiteralList(location, *column), type->rows());
        auto mat = ValueMat::make(type);
        for (uint64_t c = 0; c < columns.members.size(); ++c) {
            // The unchecked cast depends on the loop above having proved each column to be a list.
            // In the example, c = 1 and r = 0 reads the 4.
            const auto& rows = static_cast<const KTLLiteralList&>(*columns.members[c]);
            for (uint64_t r = 0; r < rows.members.size(); ++r)
                mat->set(c, r, convertDefaultValue(type->elementType(), *rows.members[r]));
        }
        return mat;
    }

    // Members are converted by position, each under its own type, and gathered first because the
    // tuple is made from the complete list of values.
    std::shared_ptr<Value> convertDefaultValueTuple(const std::shared_ptr<const TypeTuple>& type,
                                                    const KTLLiteral& literal) const {
        const char* location = OKTRA_KTL_DEFAULT_LOCATION("Tuple");
        const auto& list = checkLength(location, checkLiteralList(location, literal), type->types().size());
        ValueList values;
        values.reserve(list.members.size());
        for (uint64_t i = 0; i < list.members.size(); ++i)
            values.push_back(convertDefaultValue(type->types()[i], *list.members[i]));
        return ValueTuple::make(type, std::move(values));
    }

    // The literal is a list of pairs, each a list of exactly 2 members, key then element: {{"a",
    // 1}, {"b", 2}} sets two entries in that order. An empty list gives an empty map.
    std::shared_ptr<Value> convertDefaultValueMap(const std::shared_ptr<const TypeMap>& type,
                                                  const KTLLiteral& literal) const {
        const char* location = OKTRA_KTL_DEFAULT_LOCATION("Map");
        const auto& list = checkLiteralList(location, literal);
        auto map = ValueMap::make(type);
        for (const auto& member : list.members) {
            const auto& pair = checkLength(location, checkLiteralList(location, *member), 2);
            // Converting the key in its own statement puts its errors ahead of those of the
            // element.
            auto key = convertDefaultValue(type->keyType(), *pair.members[0]);
            map->set(key, convertDefaultValue(type->elementType(), *pair.members[1]));
        }
        return map;
    }

    // Members match fields by position, not by name, and each field needs one. For fields x and y,
    // {1, 2} sets x to 1 and y to 2, while {1} throws. Changing the order of a structure's fields
    // therefore changes what existing literals mean.
    std::shared_ptr<Value> convertDefaultValueStructure(const std::shared_ptr<const TypeStructure>& type,
                                                        const KTLLiteral& literal) const {
        const char* location = OKTRA_KTL_DEFAULT_LOCATION("Structure");
        const auto& fields = type->fields();
        const auto& list = checkLength(location, checkLiteralList(location, literal), fields.size());
        auto structure = ValueStructure::make(type);
        for (uint64_t i = 0; i < fields.size(); ++i)
            structure->set(fields[i]->name(), convertDefaultValue(fields[i]->type(), *list.members[i]));
        return structure;
    }

    // The source, only read here, and kept alive by this pointer until the conversion ends.
    KTLDefinitionsPtr ktlDefinitions_;
    std::shared_ptr<Definitions> definitions_;
    // The types found so far by name, from primitives to structures. It is filled as the steps
    // run, so what a lookup finds depends on when it is made.
    std::map<TypeName, std::shared_ptr<const Type>> registeredTypes_;
};

}  // namespace

namespace KTLDefinitionsToDefinitions {

// The definitions must not be null, as the converter dereferences them without a check. The
// converter is a temporary that is gone once this returns, along with its name map, while the
// result lives on through the returned pointer.
std::shared_ptr<Definitions> convert(const KTLDefinitionsPtr& definitions) {
    return Converter(definitions).convert();
}

}  // namespace KTLDefinitionsToDefinitions

}  // namespace Oktra
