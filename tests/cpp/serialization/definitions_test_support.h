/*
 * Keeps types in one map by runtime id and returns them by kind through the DefinitionsLookup
 * interface. A test fills the registry with make or add before a reader uses it. The four check
 * methods end in find, which throws for an id that is missing or belongs to another kind; only
 * checkConcept answers the nil id without consulting the map.
 */
#pragma once
// A registry of named types by runtime id for the reader tests: the lookups the readers make,
// with the registry's failures (TypeErrors 85) and the invalid concept for the nil id.

#include <map>
#include <memory>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Types.h"

namespace SerializationTest {

class TestDefinitions final : public Oktra::DefinitionsLookup {
public:
    template <class... Types>
    static std::shared_ptr<TestDefinitions> make(const Types&... types) {
        auto definitions = std::make_shared<TestDefinitions>();
        (definitions->add(types), ...);
        return definitions;
    }

    // A later type with the same runtime id replaces the earlier one.
    void add(const std::shared_ptr<const Oktra::Type>& type) { types_[type->runtimeId()] = type; }

    std::shared_ptr<const Oktra::TypeConcept> checkConcept(const Oktra::UUId& id) const override {
        // Handled before the map, so the invalid concept need not be added. The other lookups have
        // no such exception and throw for a nil id.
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

private:
    // The caller must pass a T and a code that belong together, since nothing here compares them.
    template <class T>
    std::shared_ptr<const T> find(const Oktra::UUId& id, Oktra::TypeCode code, const char* kind,
                                  const std::string& operation) const {
        const auto found = types_.find(id);
        if (found == types_.end() || found->second->typeCode() != code)
            throw Oktra::TypeErrors::unregistered(Oktra::Components::Definitions, "Oktra::Definitions::" + operation,
                                                  id, kind);
        // The cast is unchecked at run time and relies on the comparison of the type code above.
        return std::static_pointer_cast<const T>(found->second);
    }

    std::map<Oktra::UUId, std::shared_ptr<const Oktra::Type>> types_;
};

}  // namespace SerializationTest
