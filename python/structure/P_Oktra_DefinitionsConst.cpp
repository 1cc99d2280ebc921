/*
 * Answers Python's questions about a registry of definitions: lists, lookups by id, comparison,
 * digest, encoding and conversion. The reading methods call the runtime registry behind self and
 * wrap or encode the answer; the by-id ones for types come from templates fed with member
 * pointers. collector and extract work as a pair, the first giving the object to fill, the second
 * building a new registry from it. inject and discard instead change the __main__ module: both
 * walk the list from constantsOf, so they agree on how names are formed.
 */
#include "P_Oktra_DefinitionsConst.h"

#include <functional>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_DefinitionsInspector.h"
#include "Oktra_DefinitionsToKTLDefinitions.h"
#include "Oktra_DefinitionsWriter.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_NameSpace.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeName.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_Definitions.h"
#include "P_Oktra_DefinitionsCollector.h"
#include "P_Oktra_KTLDefinitions.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_TypeConcept.h"
#include "P_Oktra_TypeStructureField.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DefinitionsConst;
using namespace P_OktraEncoder;

// Null until setFieldPathMaker is called; while null, inject falls back to plain field objects for
// the P constants. It is one variable for the whole process, not one for each registry.
FieldPathMaker fieldPathMaker = nullptr;

const Definitions& definitionsOf(PyObject* self) {
    return Self::get(self);
}
const UUId& idOf(Instance<P_Oktra_ValueUUId> id) {
    return id.get().value();
}
// The lookups of one kind by runtime id: query_* answers None for an unknown id, check_* raises
// the runtime's error; *_runtime_ids is the set of the kind's ids.
template <auto Query>
PyObject* queryById(PyObject* self, Instance<P_Oktra_ValueUUId> runtimeId) {
    // Query is a pointer to a member of Definitions, as in queryById<&Definitions::queryClub>, so
    // one body serves the kinds listed in the methods table. wrapTypeOrNone turns the null of an
    // unknown id into None.
    return wrapTypeOrNone((definitionsOf(self).*Query)(idOf(runtimeId)));
}
template <auto Check>
PyObject* checkById(PyObject* self, Instance<P_Oktra_ValueUUId> runtimeId) {
    return wrapType((definitionsOf(self).*Check)(idOf(runtimeId)));
}
template <auto Ids>
PyObject* runtimeIdSet(PyObject* self) {
    // This also serves attachments, since ids need no wrapping by kind; their lookups need
    // functions of their own.
    return encodeUUIdSet((definitionsOf(self).*Ids)());
}

PyObject* types(PyObject* self) {
    return encodeTypes(definitionsOf(self).types());
}
PyObject* queryTypes(PyObject* self, std::string name) {
    return encodeTypes(definitionsOf(self).queryTypes(name));
}
PyObject* concepts(PyObject* self) {
    return encodeTypeConcepts(definitionsOf(self).concepts());
}
PyObject* conceptMembers(PyObject* self, Instance<P_Oktra_TypeConcept> typeConcept) {
    return encodeTypeConcepts(definitionsOf(self).conceptMembers(typeConcept.get()));
}
PyObject* clubs(PyObject* self) {
    return encodeTypeClubs(definitionsOf(self).clubs());
}
PyObject* enumerations(PyObject* self) {
    return encodeTypeEnumerations(definitionsOf(self).enumerations());
}
PyObject* structures(PyObject* self) {
    return encodeTypeStructures(definitionsOf(self).structures());
}
PyObject* attachments(PyObject* self) {
    return encodeAttachments(definitionsOf(self).attachments());
}
PyObject* queryAttachment(PyObject* self, Instance<P_Oktra_ValueUUId> runtimeId) {
    auto attachment = definitionsOf(self).queryAttachment(idOf(runtimeId));
    // Spelled out here because wrapTypeOrNone is for types, while an attachment is wrapped by its
    // own class.
    if (attachment == nullptr) Py_RETURN_NONE;
    return P_Oktra_Attachment::wrap(std::move(attachment));
}
PyObject* checkAttachment(PyObject* self, Instance<P_Oktra_ValueUUId> runtimeId) {
    return P_Oktra_Attachment::wrap(definitionsOf(self).checkAttachment(idOf(runtimeId)));
}
PyObject* contains(PyObject* self, Instance<P_Oktra_DefinitionsConst> definitions) {
    return PyBool_FromLong(definitionsOf(self).contains(definitions.get()));
}
PyObject* collector(PyObject* self) {
    return P_Oktra_DefinitionsCollector::wrap(definitionsOf(self).collector());
}
PyObject* extract(PyObject* self, Instance<P_Oktra_DefinitionsCollector> definitionsCollector) {
    // self supplies the definitions and the collector says which to take; the result is a registry
    // of its own that Python can go on extending.
    return P_Oktra_Definitions::wrap(definitionsOf(self).extract(definitionsCollector.shared()));
}
PyObject* isEqual(PyObject* self, Instance<P_Oktra_DefinitionsConst> definitions) {
    return PyBool_FromLong(definitionsOf(self).isEqual(definitions.get()));
}
PyObject* hexDigest(PyObject* self) {
    return encodeString(definitionsOf(self).hexDigest());
}
PyObject* copy(PyObject* self) {
    // Unlike Definitions.const, which shares the registry, this gives a separate one that later
    // changes to self do not reach.
    return P_Oktra_Definitions::wrap(definitionsOf(self).copy());
}
PyObject* toKTLDefinitions(PyObject* self) {
    return P_Oktra_KTLDefinitions::wrap(DefinitionsToKTLDefinitions::convert(P_Oktra_DefinitionsConst::shared(self)));
}
// Definitions travel in the token form unless the caller names a codec.
PyObject* encode(PyObject* self, Instance<P_Oktra_StreamCodecInstancing> codec) {
    // A codec chosen here has to be named again in Definitions.decode, whose default is the same
    // token codec.
    return encodeBlob(
        DefinitionsWriter::encode(Self::shared(self), codec ? codec.shared() : StreamTokenBinaryCodec::instance()));
}
PyObject* write(PyObject* self, Instance<P_Oktra_StreamWriting> writing) {
    DefinitionsWriter::write(Self::shared(self), writing.shared());
    Py_RETURN_NONE;
}

// ---- the constants of __main__ -----------------------------------------------------------

std::string constantName(const std::string& nameSpace, char tag, const std::string& name) {
    return snakeCase(nameSpace, 1) + "_" + tag + "_" + snakeCase(name, 1);
}

// Every constant of inject, in its order: name and a maker of the bound object (null for
// discard, which only needs the names).
struct Constant {
    std::string name;
    // Building is put off until inject runs make, so discard can walk the same list without
    // creating Python objects. A result is a new reference that the caller owns, or null with a
    // Python error set.
    std::function<PyObject*()> make;
};

// The list is built anew from the registry on each call. One concept, one enumeration, one
// structure with two fields and one attachment give 2 + 1 + 1 + 2 + 1 = 7 constants. Order counts
// when two names coincide, as the later one replaces the earlier in inject.
std::vector<Constant> constantsOf(const std::shared_ptr<Definitions>& definitions) {
    std::vector<Constant> constants;
    // A generic lambda, because concepts and clubs are different types handled alike. They get a T
    // and a K constant, while enumerations and structures get one for the type itself.
    auto addNamed = [&](const auto& type) {
        const TypeName& typeName = type->typeName();
        // The maker captures the shared pointer by value, which keeps the type alive after the
        // loop variable is gone; a capture by reference would dangle.
        constants.push_back(
            {constantName(typeName.nameSpace().name(), 'T', typeName.name()), [type] { return wrapType(type); }});
        constants.push_back({constantName(typeName.nameSpace().name(), 'K', typeName.name()),
                             [type] { return wrapType(TypeKey::make(type)); }});
    };
    for (const auto& concept_ : definitions->concepts()) addNamed(concept_);
    for (const auto& club : definitions->clubs()) addNamed(club);
    for (const auto& enumeration : definitions->enumerations()) {
        const TypeName& typeName = enumeration->typeName();
        constants.push_back({constantName(typeName.nameSpace().name(), 'E', typeName.name()),
                             [enumeration] { return wrapType(enumeration); }});
    }
    const auto structures = definitions->structures();
    for (const auto& structure : structures) {
        const TypeName& typeName = structure->typeName();
        constants.push_back({constantName(typeName.nameSpace().name(), 'S', typeName.name()),
                             [structure] { return wrapType(structure); }});
    }
    for (const auto& attachment : definitions->attachments()) {
        const TypeName keyName = attachment->keyTypeName();
        std::string keyPart = keyName.name();
        // The key's namespace is added only when the inspector finds the attachment ambiguous, and
        // it is joined before snakeCase sees it: namespace Geo and key Mesh give GeoMesh,
        // otherwise just Mesh.
        if (DefinitionsInspector::hasAmbiguousAttachment(*definitions, *attachment))
            keyPart = keyName.nameSpace().name() + keyName.name();
        const TypeName& typeName = attachment->typeName();
        // Built by hand because there are four parts: the attachment's namespace, A, the key part
        // and the attachment's name. Two attachments of one name can thus be told apart by their
        // keys.
        constants.push_back({snakeCase(typeName.nameSpace().name(), 1) + "_A_" + snakeCase(keyPart, 1) + "_" +
                                 snakeCase(typeName.name(), 1),
                             [attachment] { return P_Oktra_Attachment::wrap(attachment); }});
    }
    for (const auto& structure : structures) {
        const TypeName& typeName = structure->typeName();
        const std::string prefix = constantName(typeName.nameSpace().name(), 'P', typeName.name());
        for (const auto& field : structure->fields()) {
            // The hook is tested when the maker runs, not when the list is built, so the P
            // constants depend on what is set at the time of inject. The hook gets only the
            // field's name, the fallback the whole field.
            constants.push_back({prefix + "_" + snakeCase(field->name(), 1), [field] {
                                     if (fieldPathMaker != nullptr) return fieldPathMaker(field->name());
                                     return P_Oktra_TypeStructureField::wrap(field);
                                 }});
        }
    }
    return constants;
}

// A constant that cannot be made is left out; the others still go in.
PyObject* inject(PyObject* self) {
    // PyImport_AddModule creates an empty __main__ if none is loaded yet, so null means a real
    // failure with its error set. The reference must not be released here.
    PyObject* main = PyImport_AddModule("__main__");  // borrowed
    if (main == nullptr) return nullptr;
    for (const Constant& constant : constantsOf(Self::shared(self))) {
        PyObject* value = constant.make();
        if (value == nullptr) {
            // The error has to be cleared before going on: returning None with one still set would
            // make Python raise a SystemError.
            PyErr_Clear();
            continue;
        }
        // PyModule_AddObject takes over the reference on success only, so releasing it is right on
        // failure and would be one too many after success. A name already in __main__ is replaced.
        if (PyModule_AddObject(main, constant.name.c_str(), value) != 0) {
            Py_DECREF(value);
            PyErr_Clear();
        }
    }
    Py_RETURN_NONE;
}

PyObject* discard(PyObject* self) {
    PyObject* main = PyImport_AddModule("__main__");
    if (main == nullptr) return nullptr;
    // The names come from the registry as it is now, not from a record of what inject did, and are
    // removed whatever they are bound to.
    for (const Constant& constant : constantsOf(Self::shared(self))) {
        // A null value means delete. A name that is not there raises AttributeError, which is
        // cleared, so a second discard in a row changes nothing.
        if (PyObject_SetAttrString(main, constant.name.c_str(), nullptr) != 0) PyErr_Clear();
    }
    Py_RETURN_NONE;
}

// The query, check and id entries choose their kind by the member pointer in the template
// argument; a further kind of type needs entries here rather than new lookup functions.
const auto methods = methodTable(
    method<types, "types($self)\n--\n\nReturn the topologically sorted list of types.">(),
    method<runtimeIdSet<&Definitions::runtimeIds>,
           "runtime_ids($self)\n--\n\nReturn the set of runtime ID for all registered types.">(),
    method<queryById<&Definitions::queryType>, "query_type($self, runtime_id)\n--\n\nReturn the type or None.">(),
    method<checkById<&Definitions::checkType>, "check_type($self, runtime_id)\n--\n\nReturn the type or raise.">(),
    method<queryTypes, "query_types($self, name)\n--\n\nReturn the list of types.">(),
    method<concepts, "concepts($self)\n--\n\nReturn the list of concepts.">(),
    method<runtimeIdSet<&Definitions::conceptRuntimeIds>,
           "concept_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all concepts.">(),
    method<queryById<&Definitions::queryConcept>,
           "query_concept($self, runtime_id)\n--\n\nReturn the concept or None.">(),
    method<checkById<&Definitions::checkConcept>,
           "check_concept($self, runtime_id)\n--\n\nReturn the concept or raise.">(),
    method<conceptMembers, "concept_members($self, type_concept)\n--\n\nReturn the list of related concepts.">(),
    method<clubs, "clubs($self)\n--\n\nReturn the list of clubs.">(),
    method<runtimeIdSet<&Definitions::clubRuntimeIds>,
           "club_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all clubs.">(),
    method<queryById<&Definitions::queryClub>, "query_club($self, runtime_id)\n--\n\nReturn the club or None.">(),
    method<checkById<&Definitions::checkClub>, "check_club($self, runtime_id)\n--\n\nReturn the club or raise.">(),
    method<enumerations, "enumerations($self)\n--\n\nReturn the list of enums.">(),
    method<runtimeIdSet<&Definitions::enumerationRuntimeIds>,
           "enumeration_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all "
           "enums.">(),
    method<queryById<&Definitions::queryEnumeration>,
           "query_enumeration($self, runtime_id)\n--\n\nReturn the enum or None.">(),
    method<checkById<&Definitions::checkEnumeration>,
           "check_enumeration($self, runtime_id)\n--\n\nReturn the enum or raise.">(),
    method<structures, "structures($self)\n--\n\nReturn the list of structs.">(),
    method<runtimeIdSet<&Definitions::structureRuntimeIds>,
           "structure_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all "
           "structs.">(),
    method<queryById<&Definitions::queryStructure>,
           "query_structure($self, runtime_id)\n--\n\nReturn a struct or None.">(),
    method<checkById<&Definitions::checkStructure>,
           "check_structure($self, runtime_id)\n--\n\nReturn a struct or raise.">(),
    method<attachments, "attachments($self)\n--\n\nReturn the list of attachments.">(),
    method<runtimeIdSet<&Definitions::attachmentRuntimeIds>,
           "attachment_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all "
           "attachments.">(),
    method<queryAttachment,
           "query_attachment($self, attachment_runtime_id)\n--\n\nReturn the attachment or "
           "None.">(),
    method<checkAttachment,
           "check_attachment($self, attachment_runtime_id)\n--\n\nReturn the attachment or "
           "raise.">(),
    method<contains,
           "contains($self, definitions)\n--\n\nreturn True if the types and attachments of the "
           "definitions are known.\n">(),
    method<collector, "collector($self)\n--\n\nReturn a collector.">(),
    method<extract,
           "extract($self, definitions_collector)\n--\n\nCreate and return a new Definitions from the "
           "collected types.">(),
    method<isEqual, "is_equal($self, definitions)\n--\n\nReturn True if self and definitions are equals.">(),
    method<hexDigest, "hexdigest($self)\n--\n\nReturn the hexdigest.">(),
    method<copy, "copy($self)\n--\n\nReturn a copy immutable of the definitions.">(),
    method<toKTLDefinitions, "to_ktl_definitions($self)\n--\n\nConvert and return a KTLDefinition.">(),
    method<encode,
           "encode($self, *, stream_codec_instancing=None)\n--\n\nReturn the blob that encodes the definitions "
           "with a\nStreamTokenBinaryCodec if not specified.">(),
    method<write, "write($self, stream_writing)\n--\n\nWrite to a stream.">(),
    method<inject,
           "inject($self)\n--\n\nFill the __main__ module with constants for all definitions.\n"
           "<namespace>_T_<name> for a concept or a club.\n<namespace>_K_<name> for a key of a concept or a "
           "club.\n<namespace>_S_<name> for a structure.\n<namespace>_E_<name> for a enumeration.\n"
           "<namespace>_P_<name>_... is the path for a property of the structure.\n"
           "<namespace>_A_<key.name>_<name> for an attachment.\n">(),
    method<discard, "discard($self)\n--\n\nRemove from the __main__ module the injected constants.">());

}  // namespace

void setFieldPathMaker(FieldPathMaker maker) {
    // The last call wins, and null restores the fallback. Constants already injected keep their
    // objects until inject runs again.
    fieldPathMaker = maker;
}

const ClassSpec P_Oktra_DefinitionsConst::spec = {
    "pyoktra.DefinitionsConst",
    "A class used to retreive registered concepts, clubs, enumerations, structures\nand attachments.\n\nNote: Not "
    "directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerDefinitionsConst(PyObject* module) {
    return P_Oktra_DefinitionsConst::registerType(module);
}

}  // namespace Oktra::Python
