/*
 * Lets Python fill a registry of definitions, merge another into it, or rebuild one from a blob or
 * stream. The create and extend methods unwrap their arguments, call the runtime registry behind
 * self and wrap what it returns. A descriptor or parent concept has to exist before the call that
 * uses it, since each is passed as an object. Reading goes through const, whose view shares the
 * same registry, so later additions show there too.
 */
#include "P_Oktra_Definitions.h"

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsReader.h"
#include "Oktra_NameSpace.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeEnumerationDescriptor.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_DefinitionsExtendInfo.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_TypeClub.h"
#include "P_Oktra_TypeConcept.h"
#include "P_Oktra_TypeEnumerationDescriptor.h"
#include "P_Oktra_TypeStructureDescriptor.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_Definitions;

// Omitted documentation reaches the runtime as an empty string, so it cannot be told from
// documentation given as empty.
std::string textOf(const OptionalText& text) {
    return text.value_or(std::string());
}

PyObject* createConcept(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace, std::string name,
                        OptionalText documentation, Instance<P_Oktra_TypeConcept> parent) {
    // The pointer stays null when parent is left out, which is how the runtime is told that there
    // is none; parent is an optional keyword, so shared is called only after the test.
    std::shared_ptr<const TypeConcept> parentConcept;
    if (parent) parentConcept = parent.shared();
    return wrapType(Self::get(self).createConcept(nameSpace.get(), name, parentConcept, textOf(documentation)));
}
PyObject* createClub(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace, std::string name,
                     OptionalText documentation) {
    return wrapType(Self::get(self).createClub(nameSpace.get(), name, textOf(documentation)));
}
PyObject* createMembership(PyObject* self, Instance<P_Oktra_TypeClub> typeClub,
                           Instance<P_Oktra_TypeConcept> typeConcept) {
    Self::get(self).createMembership(typeClub.shared(), typeConcept.shared());
    Py_RETURN_NONE;
}
PyObject* createEnumeration(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace,
                            Instance<P_Oktra_TypeEnumerationDescriptor> descriptor) {
    // Unlike in create_concept, no name or documentation is passed: besides the namespace, the
    // descriptor is the sole source.
    return wrapType(Self::get(self).createEnumeration(nameSpace.get(), descriptor.get()));
}
PyObject* createStructure(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace,
                          Instance<P_Oktra_TypeStructureDescriptor> descriptor) {
    return wrapType(Self::get(self).createStructure(nameSpace.get(), descriptor.get()));
}
PyObject* createAttachment(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace, std::string name,
                           PyObject* keyTypeObject, PyObject* documentTypeObject, OptionalText documentation) {
    // Both types are converted before the registry is called, so an object that is not a type
    // raises with nothing created. They arrive as plain objects because typeFromObjectChecked, not
    // the argument binding, decides what counts as a type.
    const auto keyType = typeFromObjectChecked(keyTypeObject);
    const auto documentType = typeFromObjectChecked(documentTypeObject);
    return P_Oktra_Attachment::wrap(
        Self::get(self).createAttachment(nameSpace.get(), name, keyType, documentType, textOf(documentation)));
}
PyObject* extend(PyObject* self, Instance<P_Oktra_DefinitionsConst> definitions) {
    // self is the registry that grows; the argument is passed through its const class, and the
    // result describes what was added.
    return P_Oktra_DefinitionsExtendInfo::wrap(Self::get(self).extend(definitions.get()));
}
PyObject* extendConcepts(PyObject* self, Instance<P_Oktra_DefinitionsConst> definitions) {
    // Unlike extend, which returns an info object, this yields a plain set of ids.
    return P_OktraEncoder::encodeUUIdSet(Self::get(self).extendConcepts(definitions.get()));
}
PyObject* constView(PyObject* self) {
    // No copy is made: the view holds the same shared pointer, so it also keeps the registry alive
    // after self is gone.
    return P_Oktra_DefinitionsConst::wrap(Self::shared(self));
}
// Definitions travel in the token form unless the caller names a codec.
PyObject* decode(Instance<P_Oktra_ValueBlob> blob, Instance<P_Oktra_StreamCodecInstancing> codec) {
    // DefinitionsConst.encode has the same default, so a blob written with no codec named decodes
    // here with none named; one written with another codec needs that codec passed.
    return Self::wrap(
        DefinitionsReader::decode(blob.get().value(), codec ? codec.shared() : StreamTokenBinaryCodec::instance()));
}
PyObject* read(Instance<P_Oktra_StreamReading> reading) {
    // No codec is picked here: the format is settled by the reading object that the caller
    // supplies.
    return Self::wrap(DefinitionsReader::read(reading.shared()));
}

const auto methods =
    methodTable(method<createConcept,
                       "create_concept($self, namespace, name, *, documentation=None, parent=None)\n--\n\n"
                       "Create and return a concept.">(),
                method<createClub,
                       "create_club($self, namespace, name, *, documentation=None)\n--\n\nCreate and return a "
                       "club.">(),
                method<createMembership,
                       "create_membership($self, type_club, type_concept)\n--\n\nCreate a club "
                       "membership.">(),
                method<createEnumeration,
                       "create_enumeration($self, namespace, enumeration_descriptor)\n--\n\nCreate and "
                       "return an enum from a descriptor.">(),
                method<createStructure,
                       "create_structure($self, namespace, structure_descriptor)\n--\n\nCreate and return a "
                       "struct from a descriptor.">(),
                method<createAttachment,
                       "create_attachment($self, namespace, name, key_type, document_type, *, "
                       "documentation=None)\n--\n\nCreate an attachment.">(),
                method<extend,
                       "extend($self, definitions)\n--\n\nExtend the registered types with the types of definitions "
                       "and return\ninformation about added definitions.">(),
                method<extendConcepts,
                       "extend_concepts($self, definitions)\n--\n\nExtend the registered concepts with the "
                       "concepts of definitions.">(),
                method<constView, "const($self)\n--\n\nReturn the DefinitionsConst interface.">(),
                staticMethod<decode,
                             "decode(blob, *, stream_codec_instancing=None)\n--\n\nReturn a Definitions by decoding "
                             "the blob with a StreamTokenBinaryCodec\nif not specified.">(),
                staticMethod<read, "read(stream_reading)\n--\n\nRead and return a Definitions.">());

constexpr MethodText classDoc =
    "Definitions()\n--\n\nA class used to register concept, club, enumeration, structure and\nattachment.";

}  // namespace

const ClassSpec P_Oktra_Definitions::spec = {
    "pyoktra.Definitions",
    classDoc.text,
    methods.data(),
    nullptr,
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_Definitions::construct(PyObject*, PyObject*) {
    // Each call asks for a new registry, so two Definitions() objects do not share types.
    return wrap(Definitions::make());
}

bool registerDefinitions(PyObject* module) {
    return P_Oktra_Definitions::registerType(module);
}

}  // namespace Oktra::Python
