/*
 * Exposes keys to Python: a key joins the id of a concept instance with the key type it is seen
 * through. Keys are made by the static create or by cast, then turned into keys of other types by
 * the conversion methods, each of which wraps the key the runtime returns. Comparison is written
 * out here, while the text form and the hash are the common ones.
 */
#include "P_Oktra_ValueKey.h"

#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueKey.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_TypeClub.h"
#include "P_Oktra_TypeConcept.h"
#include "P_Oktra_TypeKey.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_ValueKey;
using Common = ValueMethodsOf<Self>;

PyObject* typeKey(PyObject* self) {
    return P_Oktra_TypeKey::wrap(Self::get(self).typeKey());
}
PyObject* typeConcept(PyObject* self) {
    return P_Oktra_TypeConcept::wrap(Self::get(self).typeConcept());
}
PyObject* instanceId(PyObject* self) {
    return P_OktraEncoder::encodeUUId(Self::get(self).instanceId());
}
PyObject* detailRepresentation(PyObject* self) {
    // The detailed text is the runtime's description(), a separate path from repr(), which uses
    // Common::representation.
    return P_OktraEncoder::encodeString(Self::get(self).description());
}
PyObject* detailTypeRepresentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).detailTypeRepresentation());
}
// has_parent_key and is_member let a caller ask first; to_parent_key and to_member_key make no
// such test here and leave a refusal to the runtime.
PyObject* hasParentKey(PyObject* self) {
    return PyBool_FromLong(Self::get(self).hasParentKey());
}
PyObject* toParentKey(PyObject* self) {
    return Self::wrap(Self::get(self).toParentKey());
}
// Like the other conversions, this wraps the key the runtime returns and leaves self as it was, so
// one key can be converted several ways in turn.
PyObject* toConceptKey(PyObject* self) {
    return Self::wrap(Self::get(self).toConceptKey());
}
PyObject* toClubKey(PyObject* self, Instance<P_Oktra_TypeClub> typeClub) {
    return Self::wrap(Self::get(self).toClubKey(typeClub.shared()));
}
PyObject* toAnyConceptKey(PyObject* self) {
    return Self::wrap(Self::get(self).toAnyConceptKey());
}
PyObject* isMember(PyObject* self, Instance<P_Oktra_TypeConcept> targetConcept) {
    return PyBool_FromLong(Self::get(self).isMember(targetConcept.get()));
}
PyObject* toMemberKey(PyObject* self, Instance<P_Oktra_TypeConcept> targetConcept) {
    return Self::wrap(Self::get(self).toMemberKey(targetConcept.shared()));
}
PyObject* toKey(PyObject* self, Instance<P_Oktra_TypeKey> typeKeyObject) {
    return Self::wrap(Self::get(self).toKey(typeKeyObject.shared()));
}
PyObject* keys(Instance<P_Oktra_ValueKey> key) {
    // The key comes in as an argument because the method is static; every key of the runtime's
    // list gets a wrapper of its own.
    return wrapList(ValueKey::keys(key.shared()), [](const auto& each) { return Self::wrap(each); });
}
// Without an id a new random one; the nil id is taken as given.
PyObject* create(Instance<P_Oktra_TypeConcept> typeConceptObject, PyObject* instanceIdObject) {
    const auto& concept_ = typeConceptObject.shared();
    const UUId id =
        instanceIdObject == nullptr || instanceIdObject == Py_None ? UUId::create() : checkUUId(instanceIdObject);
    // The key type is built from the same concept that is passed beside it, so a new key starts
    // out as a key of exactly its own concept. Other views of it come from the conversions.
    return Self::wrap(ValueKey::make(TypeKey::make(concept_), concept_, id));
}

// A key compares with keys only: any other operand answers NotImplemented, so == is False and
// an ordering raises TypeError. Keys of one instance seen through different key types are
// equal: the comparison is the runtime's, which leaves the key type out.
PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    // This test has to stay first: get and shared below treat other as a ValueKey wrapper, which
    // only check establishes.
    if (!Self::check(other)) Py_RETURN_NOTIMPLEMENTED;
    const ValueKey& key = Self::get(self);
    const std::shared_ptr<Value> otherKey = Self::shared(other);
    // Equality and inequality both rest on equal, so they are exact opposites. Only the four
    // orderings go on to compare.
    if (op == Py_EQ) return PyBool_FromLong(key.equal(otherKey));
    if (op == Py_NE) return PyBool_FromLong(!key.equal(otherKey));
    return richCompareOrder(key.compare(otherKey), op);
}

const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a key or raise.">(),
    method<typeKey, "type_key($self)\n--\n\nReturn the TypeKey.">(),
    method<typeConcept, "type_concept($self)\n--\n\nReturn the type of the concept.">(),
    method<instanceId, "instance_id($self)\n--\n\nReturn the uuid of the instance.">(),
    method<detailRepresentation, "detail_representation($self)\n--\n\nReturn a detailed representation.">(),
    method<detailTypeRepresentation,
           "detail_type_representation($self)\n--\n\nReturn the detail type representation.">(),
    method<hasParentKey, "has_parent_key($self)\n--\n\nReturn True if a parent key is available.">(),
    method<toParentKey, "to_parent_key($self)\n--\n\nReturn a key<parent_concept> or raise.">(),
    method<toConceptKey, "to_concept_key($self)\n--\n\nReturn a key<type_concept>.">(),
    method<toClubKey, "to_club_key($self, type_club)\n--\n\nReturn a key<type_club> or raise.">(),
    method<toAnyConceptKey, "to_any_concept_key($self)\n--\n\nReturn an key<any_concept>.">(),
    method<isMember, "is_member($self, target_concept)\n--\n\nReturn True if target_concept is a member.">(),
    method<toMemberKey, "to_member_key($self, target_concept)\n--\n\nReturn a key<target_concept> or raise.">(),
    method<toKey, "to_key($self, type_key)\n--\n\nReturn a key<type_key> or raise.">(),
    staticMethod<keys, "keys(key)\n--\n\nReturn the list of hierarchical keys.">(),
    staticMethod<create,
                 "create(type_concept, instance_id=None)\n--\n\nReturn a new key with the instance_id or a "
                 "generated one if not specified.">());
// The slots are listed one by one so that richCompare takes the comparison slot. The hash must be
// listed with it, because Python makes a type unhashable when it defines comparison without a
// hash. Equal keys must also hash equal, so a change to what equality reads needs a matching
// change in the hash.
const auto slots = slotTable(slot<Py_tp_repr, Common::representation>(), slot<Py_tp_hash, Common::hashSlot>(),
                             slot<Py_tp_richcompare, richCompare>());

}  // namespace

// The class declares no construct, so Python code gets its keys from create, cast and the
// conversions.
const ClassSpec P_Oktra_ValueKey::spec = {
    "pyoktra.ValueKey",
    "A class used to represent a value of type key<element_type>. Use the static\nfactory method "
    "create(...).\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerValueKey(PyObject* module) {
    return P_Oktra_ValueKey::registerType(module);
}

}  // namespace Oktra::Python
