#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Types.h"
#include "type_test_support.h"

using namespace Oktra;
using TypeTest::raised;

namespace {

const NameSpace zoo = TypeTest::nameSpace("6d7a1f3a-0c1e-4c55-9a5e-1f0b9a6c2d11", "Zoo");

using Wrap = std::function<std::shared_ptr<const Type>(const std::shared_ptr<const Type>&)>;

struct NestingCase {
    const char* name;
    Wrap wrap;
    // Levels one wrap adds (a map's item tuple is a level of its own).
    uint64_t levels;
    const char* component;
    const char* location;
};

std::vector<NestingCase> nestingCases() {
    int structures = 0;
    return {
        {"optional", [](const auto& t) { return TypeOptional::make(t); }, 1, "Oktra.TypeOptional",
         "Oktra::TypeOptional::make"},
        {"vector", [](const auto& t) { return TypeVector::make(t); }, 1, "Oktra.TypeVector", "Oktra::TypeVector::make"},
        {"set", [](const auto& t) { return TypeSet::make(t); }, 1, "Oktra.TypeSet", "Oktra::TypeSet::make"},
        {"xarray", [](const auto& t) { return TypeXArray::make(t); }, 1, "Oktra.TypeXArray", "Oktra::TypeXArray::make"},
        {"tuple", [](const auto& t) { return TypeTuple::make({TypeInt8::instance(), t}); }, 1, "Oktra.TypeTuple",
         "Oktra::TypeTuple::make"},
        {"variant", [](const auto& t) { return TypeVariant::make({t}); }, 1, "Oktra.TypeVariant",
         "Oktra::TypeVariant::make"},
        {"map", [](const auto& t) { return TypeMap::make(TypeInt8::instance(), t); }, 2, "Oktra.TypeMap",
         "Oktra::TypeMap::make"},
        {"structure",
         [structures](const auto& t) mutable {
             return TypeTest::makeStructure(zoo, "S" + std::to_string(structures++), {{"inner", t}});
         },
         1, "Oktra.TypeStructure", "Oktra::TypeStructure::make"},
    };
}

}  // namespace

// Every maker that holds other types builds up to the bound and refuses the level beyond it
// with TypeErrors 130, whatever kind the deeper levels are; the refused type is never built,
// so no text, value or destructor walks more than the bound.
TEST(TypeNesting, EveryMakerStopsAtTheBound) {
    for (const auto& c : nestingCases()) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Type> type = TypeInt32::instance();
        EXPECT_EQ(type->depth(), 1u);
        while (type->depth() + c.levels <= Type::maximumDepth) {
            const uint64_t before = type->depth();
            type = c.wrap(type);
            EXPECT_EQ(type->depth(), before + c.levels);
        }
        EXPECT_FALSE(type->representation().empty());
        const Error error = raised([&] { c.wrap(type); });
        EXPECT_EQ(error.component(), c.component);
        EXPECT_EQ(error.code(), 130);
        EXPECT_EQ(error.message(), "the type nesting is deeper than 256 levels [" + std::string(c.location) + "].");
    }
}

// The chains that crashed the process: each stops at the bound whichever kinds alternate.
TEST(TypeNesting, MixedChainsAndParents) {
    std::shared_ptr<const Type> type = TypeVoid::instance();
    for (uint64_t i = 1; i < Type::maximumDepth; ++i)
        type = i % 2 ? std::shared_ptr<const Type>(TypeVector::make(type)) : TypeOptional::make(type);
    EXPECT_EQ(type->depth(), Type::maximumDepth);
    EXPECT_EQ(raised([&] { TypeVariant::make({TypeInt8::instance(), type}); }).code(), 130);
}

// Ancestors are not levels: membership, keys and release walk the chain in loops.
TEST(TypeNesting, ParentChainsOfAnyLength) {
    auto concept_ = TypeTest::makeConcept(zoo, "C0");
    const auto root = concept_;
    for (int i = 1; i < 100000; ++i) concept_ = TypeTest::makeConcept(zoo, "C" + std::to_string(i), concept_);
    EXPECT_EQ(concept_->depth(), 1u);
    EXPECT_TRUE(concept_->isMember(*root));
    EXPECT_EQ(TypeKey::make(concept_)->depth(), 2u);
    concept_.reset();  // released in a loop, not one destructor inside another
}

// The node count follows the tree the type spells out, shared members counted each time and
// saturating instead of wrapping.
TEST(TypeNesting, NodeCounts) {
    EXPECT_EQ(TypeInt8::instance()->nodeCount(), 1u);
    EXPECT_EQ(TypeMap::make(TypeInt8::instance(), TypeString::instance())->nodeCount(), 3u);
    std::shared_ptr<const Type> type = TypeInt8::instance();
    for (int i = 0; i < 100; ++i) type = TypeTuple::make({type, type});
    EXPECT_EQ(type->nodeCount(), UINT64_MAX);
    EXPECT_EQ(type->depth(), 101u);
}
