// Registers 10 000 concepts and 10 000 structures in one registry, then digests it. Concepts
// form a tree (each names an earlier one as parent, one in eight is a root); each structure has
// four fields, two of them naming earlier structures through a vector and an optional (halving
// and thirding the index, so types stay well within the nesting bound), so the create checks
// walk real references. Prints one line with the wall time in milliseconds.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Oktra_Definitions.h"
#include "Oktra_Types.h"

int main() {
    using namespace Oktra;
    constexpr int count = 10000;
    const NameSpace ns(UUId("5d1c7a6e-2b3f-4c8d-9e0a-1b2c3d4e5f60"), "Bench");

    const auto start = std::chrono::steady_clock::now();
    const auto definitions = Definitions::make();
    std::vector<std::shared_ptr<const TypeConcept>> concepts;
    concepts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto parent = i % 8 == 0 ? nullptr : concepts[static_cast<size_t>(i) / 2];
        concepts.push_back(definitions->createConcept(ns, "Concept" + std::to_string(i), parent, ""));
    }
    std::vector<std::shared_ptr<const TypeStructure>> structures;
    structures.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto descriptor = TypeStructureDescriptor::make("Structure" + std::to_string(i), "");
        descriptor->addField("id", TypeInt64::instance(), "");
        descriptor->addField("owner", TypeKey::make(concepts[static_cast<size_t>(i)]), "");
        if (i > 0) {
            descriptor->addField("items", TypeVector::make(structures[static_cast<size_t>(i) / 2]), "");
            descriptor->addField("link", TypeOptional::make(structures[static_cast<size_t>(i) / 3]), "");
        }
        structures.push_back(definitions->createStructure(ns, *descriptor));
    }
    const std::string digest = definitions->hexDigest();
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    if (digest.size() != 40 || definitions->runtimeIds().size() != 2 * count) return 1;
    std::printf("definitions: register 10000 concepts + 10000 structures + hexDigest: %.1f ms\n", elapsed);
    return 0;
}
