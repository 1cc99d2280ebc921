/*
 * Lets Python look up the elements of one KTL definitions model by key and list the keys that
 * exist. Function templates, one for each shape of lookup or key set, take an inspector member
 * function as a template argument, so the method table can create a plain function per entry. A
 * call converts its key, runs the member function on the inspector held by self and wraps the
 * shared element it finds. A lookup fails in one of two ways, chosen by the member function named
 * in the table.
 */
#include "P_Oktra_KTLDefinitionsInspector.h"

#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_ValueUUId.h"
#include "P_Oktra_KTLAttachment.h"
#include "P_Oktra_KTLAttachmentFunctionPool.h"
#include "P_Oktra_KTLClub.h"
#include "P_Oktra_KTLConcept.h"
#include "P_Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLEnumeration.h"
#include "P_Oktra_KTLFunctionPool.h"
#include "P_Oktra_KTLStructure.h"
#include "P_Oktra_TypeName.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

using TypeNameArgument = Instance<P_Oktra_TypeName>;
using UUIdArgument = Instance<P_Oktra_ValueUUId>;

// The reference is const, so a member function passed to the templates below must be const as
// well.
const KTLDefinitionsInspector& get(PyObject* self) {
    return P_Oktra_KTLDefinitionsInspector::get(self);
}

// query_* gives None for an absent key, check_* the runtime's error.
template <class Class, class Element>
PyObject* found(const std::shared_ptr<const Element>& element) {
    // Element is deduced from the lookup's result, and deduction allows no conversion. A lookup
    // must therefore return a shared pointer to a const element, or its table entry will not
    // compile.
    return wrapKTLOptional<Class>(element);
}

// The lookups of one kind, by the kind's key; `Class` wraps what they find.
template <class Class, auto Lookup>
PyObject* byTypeName(PyObject* self, TypeNameArgument typeName) {
    // The parentheses around the member access are needed because a call binds more tightly than
    // `.*`. For query_club, Class is P_Oktra_KTLClub and Lookup is &Inspector::queryClub: an empty
    // result turns into None, any other into a KTLClub wrapper.
    return found<Class>((get(self).*Lookup)(typeName.get()));
}
template <class Class, auto Lookup>
PyObject* byIdentifier(PyObject* self, std::string identifier) {
    return found<Class>((get(self).*Lookup)(identifier));
}
// Keys of pools are unwrapped one step further than type names: the wrapper gives the runtime
// object and value() gives the uuid that the lookup takes.
template <class Class, auto Lookup>
PyObject* byUUId(PyObject* self, UUIdArgument uuid) {
    return found<Class>((get(self).*Lookup)(uuid.get().value()));
}

// The set of one kind's keys.
template <auto Names>
PyObject* typeNameSet(PyObject* self) {
    // The set returned by the inspector may be a temporary; it lives until the encoder has
    // returned, so nothing needs to be stored.
    return P_OktraEncoder::encodeTypeNameSet((get(self).*Names)());
}
// This serves the ids of function pools and of attachment function pools, which stay two separate
// sets. An id from one set belongs with the query and check methods of the same kind.
template <auto Ids>
PyObject* uuidSet(PyObject* self) {
    return P_OktraEncoder::encodeUUIdSet((get(self).*Ids)());
}
PyObject* attachmentIdentifiers(PyObject* self) {
    return P_OktraEncoder::encodeStringSet(get(self).attachmentIdentifiers());
}

using Inspector = KTLDefinitionsInspector;

// The inspector is asked, not the type name, so the text is the one that this inspector gives for
// the name.
PyObject* representation(PyObject* self, TypeNameArgument typeName) {
    return P_OktraEncoder::encodeString(get(self).representation(typeName.get()));
}
PyObject* nameSpaces(PyObject* self) {
    return P_OktraEncoder::encodeNameSpaceSet(get(self).nameSpaces());
}

// The Python name, the wrapper class and the member function are set separately in each entry. The
// query and check entries of a kind instantiate the same template with the same class, so
// exchanging their member functions would still compile and would turn a None into an error, or
// the reverse, without notice. When adding a kind, add its key set, its query and its check
// together.
const auto methods = methodTable(
    method<typeNameSet<&Inspector::conceptTypeNames>,
           "concept_type_names($self)\n--\n\nReturn the set of TypeName for all concepts.">(),
    method<byTypeName<P_Oktra_KTLConcept, &Inspector::queryConcept>,
           "query_concept($self, type_name)\n--\n\nReturn the concept or None.">(),
    method<byTypeName<P_Oktra_KTLConcept, &Inspector::checkConcept>,
           "check_concept($self, type_name)\n--\n\nReturn the concept or raise.">(),
    method<typeNameSet<&Inspector::clubTypeNames>,
           "club_type_names($self)\n--\n\nReturn the set of TypeName for all clubs.">(),
    method<byTypeName<P_Oktra_KTLClub, &Inspector::queryClub>,
           "query_club($self, type_name)\n--\n\nReturn the club or None.">(),
    method<byTypeName<P_Oktra_KTLClub, &Inspector::checkClub>,
           "check_club($self, type_name)\n--\n\nReturn the club or raise.">(),
    method<typeNameSet<&Inspector::enumerationTypeNames>,
           "enumeration_type_names($self)\n--\n\nReturn the set of TypeName for all enums.">(),
    method<byTypeName<P_Oktra_KTLEnumeration, &Inspector::queryEnumeration>,
           "query_enumeration($self, type_name)\n--\n\nReturn the enum or None.">(),
    method<byTypeName<P_Oktra_KTLEnumeration, &Inspector::checkEnumeration>,
           "check_enumeration($self, type_name)\n--\n\nReturn the enum or raise.">(),
    method<typeNameSet<&Inspector::structureTypeNames>,
           "structure_type_names($self)\n--\n\nReturn the set of TypeName for all structs.">(),
    method<byTypeName<P_Oktra_KTLStructure, &Inspector::queryStructure>,
           "query_structure($self, type_name)\n--\n\nReturn a struct or None.">(),
    method<byTypeName<P_Oktra_KTLStructure, &Inspector::checkStructure>,
           "check_structure($self, type_name)\n--\n\nReturn a struct or raise.">(),
    method<attachmentIdentifiers,
           "attachment_identifiers($self)\n--\n\nReturn the set of identifiers for all attachments.">(),
    method<byIdentifier<P_Oktra_KTLAttachment, &Inspector::queryAttachment>,
           "query_attachment($self, identifier)\n--\n\nReturn the attachment or None.">(),
    method<byIdentifier<P_Oktra_KTLAttachment, &Inspector::checkAttachment>,
           "check_attachment($self, identifier)\n--\n\nReturn the attachment or raise.">(),
    method<uuidSet<&Inspector::functionPoolIds>,
           "function_pool_ids($self)\n--\n\nReturn the set of uuid for all function pools.">(),
    method<byUUId<P_Oktra_KTLFunctionPool, &Inspector::queryFunctionPool>,
           "query_function_pool($self, uuid)\n--\n\nReturn the function pool or None.">(),
    method<byUUId<P_Oktra_KTLFunctionPool, &Inspector::checkFunctionPool>,
           "check_function_pool($self, uuid)\n--\n\nReturn the function pool or raise.">(),
    method<uuidSet<&Inspector::attachmentFunctionPoolIds>,
           "attachment_function_pool_ids($self)\n--\n\nReturn the set of uuid for all function pools.">(),
    method<byUUId<P_Oktra_KTLAttachmentFunctionPool, &Inspector::queryAttachmentFunctionPool>,
           "query_attachment_function_pool($self, uuid)\n--\n\nReturn the attachment function pool or None.">(),
    method<byUUId<P_Oktra_KTLAttachmentFunctionPool, &Inspector::checkAttachmentFunctionPool>,
           "check_attachment_function_pool($self, uuid)\n--\n\nReturn the attachment function pool or raise.">(),
    method<representation,
           "representation($self, type_name)\n--\n\nReturn the shortest representation of the TypeName.">(),
    method<nameSpaces, "name_spaces($self)\n--\n\nReturn the set of NameSpace for all TypNames.">());

// The signature line is the constructor's, in the form every constructor documents it.
constexpr MethodText classDoc =
    "KTLDefinitionsInspector(definitions)\n--\n\nA class used to retrieve registered concepts, clubs, "
    "enumerations,\nstructures from TypeName and attachments from identifier.";

}  // namespace

// The documentation is the same classDoc text that construct uses, so the signature shown to the
// user and the one used for the arguments cannot drift apart.
const ClassSpec P_Oktra_KTLDefinitionsInspector::spec = {
    "pyoktra.KTLDefinitionsInspector",
    classDoc.text,
    methods.data(),
    nullptr,
};

PyObject* P_Oktra_KTLDefinitionsInspector::construct(PyObject* args, PyObject* kwargs) {
    // The text is a template argument, which is why classDoc is constexpr at namespace scope. The
    // class after it is that of the one argument, so the constructor takes a wrapped
    // KTLDefinitions.
    return constructMade<classDoc, P_Oktra_KTLDefinitions>(args, kwargs);
}

bool registerKTLDefinitionsInspector(PyObject* module) {
    return P_Oktra_KTLDefinitionsInspector::registerType(module);
}

}  // namespace Oktra::Python
