// Random set and patch calls with valid and invalid paths over random documents: a call that
// fails leaves the document exactly as it was.

#include <random>

#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

// Makes random documents, then paths that mostly fit them, then values that mostly fit the paths.
// The numbers are drawn from small ranges on purpose of the checks: equal set elements and equal
// keys turn up often, so patches also run into merges. A path has to be made for the document in
// its current state, since its steps are chosen by looking at the values there.
class Generator {
public:
    explicit Generator(uint64_t seed) : random_(seed) {}

    // Declared before doc, whose initializer uses it. As a set element, a map key and a map value,
    // the same structure brings patches into nested sets and into keys.
    std::shared_ptr<const TypeStructure> inner =
        structure("Inner", {{"x", int32Type(), nullptr}, {"t", TypeSet::make(int32Type()), nullptr}});
    std::shared_ptr<const TypeStructure> doc =
        structure("Doc", {{"s", TypeSet::make(inner), nullptr},
                          {"m", TypeMap::make(stringType(), inner), nullptr},
                          {"q", TypeMap::make(inner, int32Type()), nullptr},
                          {"v", TypeVector::make(inner), nullptr},
                          {"o", TypeOptional::make(TypeSet::make(int32Type())), nullptr},
                          {"n", int32Type(), nullptr}});

    // Gives 0 to n - 1, and 0 for n = 0, where the remainder would be undefined.
    uint64_t below(uint64_t n) { return n == 0 ? 0 : random_() % n; }
    // For 12 percent the draws 0 to 11 out of 0 to 99 count as true.
    bool chance(unsigned percent) { return below(100) < percent; }

    std::shared_ptr<ValueSet> smallSet() {
        auto set = ValueSet::make(TypeSet::make(int32Type()));
        // Up to three draws from 0 to 4; repeated numbers fall together, so the set may be smaller
        // than the number of draws.
        for (uint64_t i = below(4); i > 0; --i) set->add(i32(static_cast<int32_t>(below(5))));
        return set;
    }

    std::shared_ptr<ValueStructure> innerValue() {
        auto value = ValueStructure::make(inner);
        value->set("x", i32(static_cast<int32_t>(below(5))));
        value->set("t", smallSet());
        return value;
    }

    std::shared_ptr<ValueStructure> document() {
        auto value = ValueStructure::make(doc);
        // These handles refer to the containers inside value, so filling them fills the document.
        auto s = ValueSet::cast(value->at("s"));
        auto m = ValueMap::cast(value->at("m"));
        auto q = ValueMap::cast(value->at("q"));
        auto v = ValueVector::cast(value->at("v"));
        for (uint64_t i = below(4); i > 0; --i) s->add(innerValue());
        for (uint64_t i = below(4); i > 0; --i) m->set(str(std::string(1, char('a' + below(4)))), innerValue());
        for (uint64_t i = below(4); i > 0; --i) q->set(innerValue(), i32(static_cast<int32_t>(below(9))));
        for (uint64_t i = below(4); i > 0; --i) v->append(innerValue());
        // Left nil about half the time, so that Unwrap steps meet both states.
        if (chance(50)) ValueOptional::cast(value->at("o"))->wrap(smallSet());
        value->set("n", i32(static_cast<int32_t>(below(9))));
        return value;
    }

    // Any step at all, mostly wrong for where it is taken.
    std::shared_ptr<const PathComponent> anyStep() {
        switch (below(7)) {
            case 0:
                return PathComponent::make(PathComponentKind::Unwrap, ValueVoid::instance());
            case 1:
                return PathComponent::make(PathComponentKind::Index, u64(below(5)));
            case 2:
                // Strings fit the keys of m and inner structures fit those of q, so a random Key
                // may suit one map and not the other. The conversion to ValuePtr gives both
                // branches a common type.
                return PathComponent::make(PathComponentKind::Key, chance(50) ? str("a") : ValuePtr(innerValue()));
            case 3:
                return PathComponent::make(PathComponentKind::Position, ValueUUId::make(UUId::create()));
            case 4: {
                // The bound 9 below must match the length of this list. The last name is a field
                // of neither structure.
                static const char* names[] = {"s", "m", "q", "v", "o", "n", "x", "t", "zz"};
                return PathComponent::make(PathComponentKind::Field, str(names[below(9)]));
            }
            case 5:
                return PathComponent::make(PathComponentKind::Entry, chance(50) ? str("b") : ValuePtr(innerValue()));
            default:
                return PathComponent::make(PathComponentKind::Element, u64(below(5)));
        }
    }

    // A walk that mostly follows the document, with a wrong step now and then.
    std::shared_ptr<Path> path(const ValuePtr& document) {
        auto path = Path::make();
        ValuePtr current = document;
        // The limit is tested before each step, and a map step can add both an Entry and an Index,
        // so a path can reach seven steps.
        while (current && path->size() < 6) {
            if (chance(12)) {
                path->append(anyStep());
                if (chance(50)) break;
                // After an arbitrary step there is no known value to follow, so the walk stops
                // here.
                current = nullptr;
                continue;
            }
            current = step(path, current);
            if (chance(20)) break;
        }
        // A root path would be refused for that reason alone, so at least one step is ensured.
        if (path->isRoot()) path->append(anyStep());
        return path;
    }

    ValuePtr valueFor(const std::shared_ptr<Path>& path, const ValuePtr& document) {
        if (chance(70)) {
            try {
                // Aims at the type the path leads to, so that calls can succeed. For a path that
                // has no type this raises, and the empty catch lets control fall through to an
                // arbitrary value.
                return valueOf(path->isRoot() ? document->type() : path->type(document));
            } catch (const Error&) {
            }
        }
        switch (below(4)) {
            case 0:
                return i32(static_cast<int32_t>(below(5)));
            case 1:
                return str("w");
            case 2:
                return smallSet();
            default:
                return innerValue();
        }
    }

private:
    ValuePtr valueOf(const std::shared_ptr<const Type>& type) {
        if (type->typeCode() == TypeCode::Int32) return i32(static_cast<int32_t>(below(5)));
        if (type->typeCode() == TypeCode::String) return str(std::string(1, char('a' + below(4))));
        if (Type::equal(*type, *inner)) return innerValue();
        if (type->typeCode() == TypeCode::Set && Type::equal(*TypeSet::cast(type)->elementType(), *int32Type()))
            return smallSet();
        // Other types, such as a whole map or vector, get their default value; the cases above use
        // random contents, so that replaced elements change their place or merge.
        return Value::create(type);
    }

    // One step that fits the current value; null when nothing can be entered.
    ValuePtr step(const std::shared_ptr<Path>& path, const ValuePtr& current) {
        switch (current->typeCode()) {
            case TypeCode::Structure: {
                const auto& fields = ValueStructure::cast(current)->typeStructure()->fields();
                const auto& name = fields[below(fields.size())]->name();
                path->field(name);
                return ValueStructure::cast(current)->at(name);
            }
            case TypeCode::Set: {
                const auto set = ValueSet::cast(current);
                // The range includes the size itself: for two elements the draw is 0, 1 or 2, and
                // 2 gives a path one past the end. That step is still added, but null ends the
                // walk.
                const uint64_t ordinal = below(set->size() + 1);
                if (chance(75)) {
                    path->element(ordinal);
                } else {
                    path->index(ordinal);
                }
                return ordinal < set->size() ? set->at(ordinal) : nullptr;
            }
            case TypeCode::Map: {
                const auto map = ValueMap::cast(current);
                // No step is added for an empty map, so the path ends at the map itself.
                if (map->empty()) return nullptr;
                const auto keys = map->keys();
                const auto key = keys->at(below(keys->size()));
                if (chance(50)) {
                    path->key(key);
                    return map->at(key);
                }
                path->entry(key);
                if (chance(10)) return nullptr;
                const uint64_t which = chance(60) ? 0 : 1;
                path->index(which);
                // Returning the key lets the walk go on inside it, which is how paths into the
                // fields of q's keys arise.
                return which == 0 ? key : map->at(key);
            }
            case TypeCode::Vector: {
                const auto vector = ValueVector::cast(current);
                const uint64_t index = below(vector->size() + 1);
                path->index(index);
                return index < vector->size() ? vector->at(index) : nullptr;
            }
            case TypeCode::Optional: {
                const auto optional = ValueOptional::cast(current);
                // Added even when the optional is nil, since set may fill it through this step.
                path->unwrap();
                return optional->isNil() ? nullptr : optional->unwrap();
            }
            default:
                return nullptr;
        }
    }

    std::mt19937_64 random_;
};

}  // namespace

TEST(PathNoDataLost, FailedSetAndPatchLeaveTheDocumentUnchanged) {
    Generator generate(0x70617468);
    // There are 300 * 20 = 6000 calls, and the counts prove that neither outcome is rare;
    // otherwise the test could pass while hardly checking anything.
    uint64_t failed = 0;
    uint64_t succeeded = 0;
    for (int round = 0; round < 300; ++round) {
        const auto document = generate.document();
        for (int call = 0; call < 20; ++call) {
            const auto path = generate.path(document);
            const auto value = generate.valueFor(path, document);
            // Mostly picks the call that accepts the kind of path, and one time in ten the other,
            // to exercise the refusal.
            const bool patch = path->isRegular() ? generate.chance(10) : generate.chance(90);
            // Copied anew for every call, because successful calls change the document and later
            // calls of the round work on the result.
            const auto before = Value::copy(document);
            try {
                if (patch) {
                    path->patch(document, value);
                } else {
                    path->set(document, value);
                }
                ++succeeded;
            } catch (const Error&) {
                ++failed;
                // Stops the test at the first damaged document, as later calls would start from a
                // broken state. Only Error counts as an expected failure; any other exception
                // escapes and fails the test.
                ASSERT_TRUE(document->equal(before))
                    << (patch ? "patch " : "set ") << path->representation() << " with " << value->representation()
                    << "\nbefore " << before->representation() << "\nafter  " << document->representation();
            }
            // Whatever happened, the document is still one of its type.
            document->checkType("test", "test", *generate.doc);
        }
    }
    // Both branches were taken many times.
    EXPECT_GT(failed, 500u);
    EXPECT_GT(succeeded, 500u);
}
