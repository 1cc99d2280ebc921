/*
 * Answers lookups in a registry by TypeName or by attachment identifier and wraps the results for
 * Python. Concepts, clubs, enumerations and structures share three function templates, each taking
 * a DefinitionsInspector member pointer as its template argument; attachments are found by string
 * and have functions of their own. The method table ties each instantiation to a Python name. An
 * inspector is constructed from a DefinitionsConst, and the lookups then go through that one
 * object.
 */
#include "P_Oktra_DefinitionsInspector.h"

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsInspector.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeStructure.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_TypeName.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DefinitionsInspector;
using namespace P_OktraEncoder;

// The Instance is passed by value and is gone on return, so the reference has to lead to the name
// held by the Python object, not into the Instance. Callers here use it within the same call,
// while the argument is still alive.
const TypeName& nameOf(Instance<P_Oktra_TypeName> typeName) {
    return typeName.get();
}
// The lookups of one kind by type name: query_* answers None for an unknown name, check_*
// raises the runtime's error; *_type_names is the set of the kind's names.
template <auto Query>
PyObject* queryByName(PyObject* self, Instance<P_Oktra_TypeName> typeName) {
    // The parentheses around the .* expression are required, because a call binds tighter than .*.
    // With Query set to &DefinitionsInspector::queryClub this runs queryClub(name) on the wrapped
    // inspector.
    return wrapTypeOrNone((Self::get(self).*Query)(nameOf(typeName)));
}
// Uses wrapType rather than wrapTypeOrNone, since an unknown name leaves by an exception and no
// None answer is needed. The exception is not caught here, so it passes through to whatever called
// the function.
template <auto Check>
PyObject* checkByName(PyObject* self, Instance<P_Oktra_TypeName> typeName) {
    return wrapType((Self::get(self).*Check)(nameOf(typeName)));
}
// Names is a member that takes no argument and returns the names of one kind; the table
// instantiates this once for each of the four kinds of type.
template <auto Names>
PyObject* typeNameSet(PyObject* self) {
    return encodeTypeNameSet((Self::get(self).*Names)());
}

PyObject* attachmentIdentifiers(PyObject* self) {
    return encodeStringSet(Self::get(self).attachmentIdentifiers());
}
// Unlike the type lookups, this one tests for null itself, because the result goes to the
// attachment class's own wrap and not to wrapTypeOrNone.
PyObject* queryAttachment(PyObject* self, std::string identifier) {
    auto attachment = Self::get(self).queryAttachment(identifier);
    // Must stay ahead of the wrap: a missing attachment is an ordinary answer here and becomes
    // None, not a wrapper around a null pointer.
    if (attachment == nullptr) Py_RETURN_NONE;
    return P_Oktra_Attachment::wrap(std::move(attachment));
}
// There is no null test as in queryAttachment, because a missing identifier is reported by raising
// and not by an empty result.
PyObject* checkAttachment(PyObject* self, std::string identifier) {
    return P_Oktra_Attachment::wrap(Self::get(self).checkAttachment(identifier));
}
PyObject* nameSpaces(PyObject* self) {
    return encodeNameSpaceSet(Self::get(self).nameSpaces());
}
PyObject* representation(PyObject* self, Instance<P_Oktra_TypeName> typeName) {
    return encodeString(Self::get(self).representation(nameOf(typeName)));
}

// Pairs member pointers with Python names by hand. Exchanging two pointers, say queryClub and
// queryConcept, would still compile and make query_club search the concepts, so check both halves
// when editing. A further kind of type needs three entries, for its names, query and check, but no
// new function.
const auto methods =
    methodTable(method<typeNameSet<&DefinitionsInspector::conceptTypeNames>,
                       "concept_type_names($self)\n--\n\nReturn the set of TypeName for all concepts.">(),
                method<typeNameSet<&DefinitionsInspector::clubTypeNames>,
                       "club_type_names($self)\n--\n\nReturn the set of TypeName for all clubs.">(),
                method<typeNameSet<&DefinitionsInspector::enumerationTypeNames>,
                       "enumeration_type_names($self)\n--\n\nReturn the set of TypeName for all enums.">(),
                method<typeNameSet<&DefinitionsInspector::structureTypeNames>,
                       "structure_type_names($self)\n--\n\nReturn the set of TypeName for all structs.">(),
                method<attachmentIdentifiers,
                       "attachment_identifiers($self)\n--\n\nReturn the set of identifiers for all "
                       "attachments.">(),
                method<queryByName<&DefinitionsInspector::queryConcept>,
                       "query_concept($self, type_name)\n--\n\nReturn the concept or None.">(),
                method<checkByName<&DefinitionsInspector::checkConcept>,
                       "check_concept($self, type_name)\n--\n\nReturn the concept or raise.">(),
                method<queryByName<&DefinitionsInspector::queryClub>,
                       "query_club($self, type_name)\n--\n\nReturn the club or None.">(),
                method<checkByName<&DefinitionsInspector::checkClub>,
                       "check_club($self, type_name)\n--\n\nReturn the club or raise.">(),
                method<queryByName<&DefinitionsInspector::queryEnumeration>,
                       "query_enumeration($self, type_name)\n--\n\nReturn the enum or None.">(),
                method<checkByName<&DefinitionsInspector::checkEnumeration>,
                       "check_enumeration($self, type_name)\n--\n\nReturn the enum or raise.">(),
                method<queryByName<&DefinitionsInspector::queryStructure>,
                       "query_structure($self, type_name)\n--\n\nReturn a struct or None.">(),
                method<checkByName<&DefinitionsInspector::checkStructure>,
                       "check_structure($self, type_name)\n--\n\nReturn a struct or raise.">(),
                method<queryAttachment, "query_attachment($self, identifier)\n--\n\nReturn the attachment or None.">(),
                method<checkAttachment, "check_attachment($self, identifier)\n--\n\nReturn the attachment or raise.">(),
                method<nameSpaces, "name_spaces($self)\n--\n\nReturn the set of NameSpace for all TypNames.">(),
                method<representation,
                       "representation($self, type_name)\n--\n\nReturn the shortest representation of the "
                       "TypeName.">());

// Has to be constexpr at namespace scope, because construct passes it as a template argument as
// well as the spec using its text. The first line followed by "--" and a blank line is the form
// CPython reads as a text signature.
constexpr MethodText classDoc =
    "DefinitionsInspector(definitions)\n--\n\nDefinitionsInspector(definitions).\nA class used to retrieve "
    "registered concepts, clubs, enumerations,\nstructures and attachments from TypeName.";

}  // namespace

const ClassSpec P_Oktra_DefinitionsInspector::spec = {
    "pyoktra.DefinitionsInspector",
    classDoc.text,
    methods.data(),
    nullptr,
};

// The template list gives the constructor's parameters: one argument, wrapped as
// P_Oktra_DefinitionsConst. Changing that list means changing the signature in classDoc too.
PyObject* P_Oktra_DefinitionsInspector::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_DefinitionsConst>(args, kwargs);
}

// The functions and table above sit in an unnamed namespace, so other code reaches them through
// the class that is registered here.
bool registerDefinitionsInspector(PyObject* module) {
    return P_Oktra_DefinitionsInspector::registerType(module);
}

}  // namespace Oktra::Python
