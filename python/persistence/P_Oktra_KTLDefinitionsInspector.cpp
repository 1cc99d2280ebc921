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

const KTLDefinitionsInspector& get(PyObject* self) {
    return P_Oktra_KTLDefinitionsInspector::get(self);
}

// query_* gives None for an absent key, check_* the runtime's error.
template <class Class, class Element>
PyObject* found(const std::shared_ptr<const Element>& element) {
    return wrapKTLOptional<Class>(element);
}

PyObject* conceptTypeNames(PyObject* self) {
    return P_OktraEncoder::encodeTypeNameSet(get(self).conceptTypeNames());
}
PyObject* queryConcept(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLConcept>(get(self).queryConcept(typeName.get()));
}
PyObject* checkConcept(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLConcept>(get(self).checkConcept(typeName.get()));
}

PyObject* clubTypeNames(PyObject* self) {
    return P_OktraEncoder::encodeTypeNameSet(get(self).clubTypeNames());
}
PyObject* queryClub(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLClub>(get(self).queryClub(typeName.get()));
}
PyObject* checkClub(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLClub>(get(self).checkClub(typeName.get()));
}

PyObject* enumerationTypeNames(PyObject* self) {
    return P_OktraEncoder::encodeTypeNameSet(get(self).enumerationTypeNames());
}
PyObject* queryEnumeration(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLEnumeration>(get(self).queryEnumeration(typeName.get()));
}
PyObject* checkEnumeration(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLEnumeration>(get(self).checkEnumeration(typeName.get()));
}

PyObject* structureTypeNames(PyObject* self) {
    return P_OktraEncoder::encodeTypeNameSet(get(self).structureTypeNames());
}
PyObject* queryStructure(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLStructure>(get(self).queryStructure(typeName.get()));
}
PyObject* checkStructure(PyObject* self, TypeNameArgument typeName) {
    return found<P_Oktra_KTLStructure>(get(self).checkStructure(typeName.get()));
}

PyObject* attachmentIdentifiers(PyObject* self) {
    return P_OktraEncoder::encodeStringSet(get(self).attachmentIdentifiers());
}
PyObject* queryAttachment(PyObject* self, std::string identifier) {
    return found<P_Oktra_KTLAttachment>(get(self).queryAttachment(identifier));
}
PyObject* checkAttachment(PyObject* self, std::string identifier) {
    return found<P_Oktra_KTLAttachment>(get(self).checkAttachment(identifier));
}

PyObject* functionPoolIds(PyObject* self) {
    return P_OktraEncoder::encodeUUIdSet(get(self).functionPoolIds());
}
PyObject* queryFunctionPool(PyObject* self, UUIdArgument uuid) {
    return found<P_Oktra_KTLFunctionPool>(get(self).queryFunctionPool(uuid.get().value()));
}
PyObject* checkFunctionPool(PyObject* self, UUIdArgument uuid) {
    return found<P_Oktra_KTLFunctionPool>(get(self).checkFunctionPool(uuid.get().value()));
}

PyObject* attachmentFunctionPoolIds(PyObject* self) {
    return P_OktraEncoder::encodeUUIdSet(get(self).attachmentFunctionPoolIds());
}
PyObject* queryAttachmentFunctionPool(PyObject* self, UUIdArgument uuid) {
    return found<P_Oktra_KTLAttachmentFunctionPool>(get(self).queryAttachmentFunctionPool(uuid.get().value()));
}
PyObject* checkAttachmentFunctionPool(PyObject* self, UUIdArgument uuid) {
    return found<P_Oktra_KTLAttachmentFunctionPool>(get(self).checkAttachmentFunctionPool(uuid.get().value()));
}

PyObject* representation(PyObject* self, TypeNameArgument typeName) {
    return P_OktraEncoder::encodeString(get(self).representation(typeName.get()));
}
PyObject* nameSpaces(PyObject* self) {
    return P_OktraEncoder::encodeNameSpaceSet(get(self).nameSpaces());
}

const auto methods = methodTable(
    method<conceptTypeNames, "concept_type_names($self)\n--\n\nReturn the set of TypeName for all concepts.">(),
    method<queryConcept, "query_concept($self, type_name)\n--\n\nReturn the concept or None.">(),
    method<checkConcept, "check_concept($self, type_name)\n--\n\nReturn the concept or raise.">(),
    method<clubTypeNames, "club_type_names($self)\n--\n\nReturn the set of TypeName for all clubs.">(),
    method<queryClub, "query_club($self, type_name)\n--\n\nReturn the club or None.">(),
    method<checkClub, "check_club($self, type_name)\n--\n\nReturn the club or raise.">(),
    method<enumerationTypeNames, "enumeration_type_names($self)\n--\n\nReturn the set of TypeName for all enums.">(),
    method<queryEnumeration, "query_enumeration($self, type_name)\n--\n\nReturn the enum or None.">(),
    method<checkEnumeration, "check_enumeration($self, type_name)\n--\n\nReturn the enum or raise.">(),
    method<structureTypeNames, "structure_type_names($self)\n--\n\nReturn the set of TypeName for all structs.">(),
    method<queryStructure, "query_structure($self, type_name)\n--\n\nReturn a struct or None.">(),
    method<checkStructure, "check_structure($self, type_name)\n--\n\nReturn a struct or raise.">(),
    method<attachmentIdentifiers,
           "attachment_identifiers($self)\n--\n\nReturn the set of identifiers for all attachments.">(),
    method<queryAttachment, "query_attachment($self, identifier)\n--\n\nReturn the attachment or None.">(),
    method<checkAttachment, "check_attachment($self, identifier)\n--\n\nReturn the attachment or raise.">(),
    method<functionPoolIds, "function_pool_ids($self)\n--\n\nReturn the set of uuid for all function pools.">(),
    method<queryFunctionPool, "query_function_pool($self, uuid)\n--\n\nReturn the function pool or None.">(),
    method<checkFunctionPool, "check_function_pool($self, uuid)\n--\n\nReturn the function pool or raise.">(),
    method<attachmentFunctionPoolIds,
           "attachment_function_pool_ids($self)\n--\n\nReturn the set of uuid for all function pools.">(),
    method<queryAttachmentFunctionPool,
           "query_attachment_function_pool($self, uuid)\n--\n\nReturn the attachment function pool or None.">(),
    method<checkAttachmentFunctionPool,
           "check_attachment_function_pool($self, uuid)\n--\n\nReturn the attachment function pool or raise.">(),
    method<representation,
           "representation($self, type_name)\n--\n\nReturn the shortest representation of the TypeName.">(),
    method<nameSpaces, "name_spaces($self)\n--\n\nReturn the set of NameSpace for all TypNames.">());

// The signature line is the constructor's, in the form every constructor documents it.
constexpr MethodText classDoc =
    "KTLDefinitionsInspector(definitions)\n--\n\nA class used to retrieve registered concepts, clubs, "
    "enumerations,\nstructures from TypeName and attachments from identifier.";

}  // namespace

const ClassSpec P_Oktra_KTLDefinitionsInspector::spec = {
    "pyoktra.KTLDefinitionsInspector",
    classDoc.text,
    methods.data(),
    nullptr,
};

PyObject* P_Oktra_KTLDefinitionsInspector::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_KTLDefinitions>(args, kwargs);
}

bool registerKTLDefinitionsInspector(PyObject* module) {
    return P_Oktra_KTLDefinitionsInspector::registerType(module);
}

}  // namespace Oktra::Python
