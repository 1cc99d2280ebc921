/*
 * Turns fuzz input bytes into a stream codec and resolves type ids against a small fixed set of
 * named types. The registry is filled in its constructor and then shared as one const object, so a
 * lookup gives the same result for every input. The check methods go through one typed search,
 * which raises the same kind of error for an unknown id as for an id of another kind of type.
 */
#pragma once
// What the type and value reader targets share: the codec chosen by an input's first byte, and a
// small registry of named types under fixed runtime ids (the seeds name them), with the
// registry's failures for every other id.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Oktra_Codec.h"
#include "Oktra_Constants.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Types.h"

namespace OktraFuzz {

// Only the low two bits count, and the value 3 wraps to 0: a choice of 6 gives StreamRaw, while 7
// gives 3 and then StreamBinary.
inline std::shared_ptr<Oktra::StreamCodecInstancing> codecOf(uint8_t choice) {
    static const char* names[] = {"StreamBinary", "StreamTokenBinary", "StreamRaw"};
    return Oktra::Codec::check(names[(choice & 3) % 3]);
}

// Enumeration 01.., structure 02.., concept 03.. and club 04.. (the id's 16 bytes all equal).
class FuzzDefinitions final : public Oktra::DefinitionsLookup {
public:
    // The ids must stay distinct and stable, because seeds refer to the types by them.
    FuzzDefinitions() {
        using namespace Oktra;
        const NameSpace ns(idOf(0x10), "fuzz");
        auto cases = TypeEnumerationDescriptor::make("Color", "");
        for (const char* name : {"red", "green", "blue"}) cases->addCase(name, "");
        add(TypeEnumeration::make(TypeName(ns, "Color"), idOf(1), *cases));
        auto fields = TypeStructureDescriptor::make("Point", "");
        fields->addField("x", TypeInt32::instance(), "");
        fields->addField("label", TypeString::instance(), "");
        fields->addField("any", TypeAny::instance(), "");
        add(TypeStructure::make(TypeName(ns, "Point"), idOf(2), *fields));
        add(TypeConcept::make(TypeName(ns, "Place"), idOf(3), nullptr, ""));
        add(TypeClub::make(TypeName(ns, "Area"), idOf(4), ""));
    }

    std::shared_ptr<const Oktra::TypeConcept> checkConcept(const Oktra::UUId& id) const override {
        // An invalid id is answered with the invalid concept instead of an error; the other three
        // lookups have no such case.
        if (!id.isValid()) return Oktra::TypeConcept::invalid();
        return find<Oktra::TypeConcept>(id, Oktra::TypeCode::Concept, "TypeConcept", "checkConcept");
    }
    std::shared_ptr<const Oktra::TypeClub> checkClub(const Oktra::UUId& id) const override {
        return find<Oktra::TypeClub>(id, Oktra::TypeCode::Club, "TypeClub", "checkClub");
    }
    std::shared_ptr<const Oktra::TypeEnumeration> checkEnumeration(const Oktra::UUId& id) const override {
        return find<Oktra::TypeEnumeration>(id, Oktra::TypeCode::Enumeration, "TypeEnumeration", "checkEnumeration");
    }
    std::shared_ptr<const Oktra::TypeStructure> checkStructure(const Oktra::UUId& id) const override {
        return find<Oktra::TypeStructure>(id, Oktra::TypeCode::Structure, "TypeStructure", "checkStructure");
    }

    // A function-local static is built once, on first use, even when threads race for it.
    static const std::shared_ptr<const FuzzDefinitions>& instance() {
        static const auto definitions = std::make_shared<const FuzzDefinitions>();
        return definitions;
    }

private:
    static Oktra::UUId idOf(uint8_t byte) {
        Oktra::UUId::Bytes bytes;
        bytes.fill(byte);
        return Oktra::UUId::fromBytes(bytes);
    }

    // A second type under the same id would silently replace the first.
    void add(const std::shared_ptr<const Oktra::Type>& type) { types_[type->runtimeId()] = type; }

    // The type code is compared before the cast because static_pointer_cast checks nothing at run
    // time. Asking checkClub for id 2 finds the structure Point, whose code differs, and raises.
    // The code passed in must therefore be the one that belongs to T.
    template <class T>
    std::shared_ptr<const T> find(const Oktra::UUId& id, Oktra::TypeCode code, const char* kind,
                                  const std::string& operation) const {
        const auto found = types_.find(id);
        if (found == types_.end() || found->second->typeCode() != code)
            throw Oktra::TypeErrors::unregistered(Oktra::Components::Definitions, "Oktra::Definitions::" + operation,
                                                  id, kind);
        return std::static_pointer_cast<const T>(found->second);
    }

    std::map<Oktra::UUId, std::shared_ptr<const Oktra::Type>> types_;
};

}  // namespace OktraFuzz
