#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_Values.h"

// Sets and maps answer lookups of number and string keys held natively (ScalarKey), through
// the tree or a flat index built after enough lookups; every answer must be the one a value
// key gets, also after the container changed under a built index.

using namespace Oktra;

namespace {

ScalarKey intKey(int64_t n) {
    ScalarKey key{TypeCode::Int64};
    key.integer = n;
    return key;
}

ScalarKey realKey(double d) {
    ScalarKey key{TypeCode::Double};
    key.real = d;
    return key;
}

ScalarKey textKey(const std::string& text) {
    ScalarKey key{TypeCode::String};
    key.text = text;
    return key;
}

}  // namespace

TEST(ScalarLookups, SetsAnswerAsValueKeysDo) {
    std::mt19937_64 random(7);
    auto set = ValueSet::make(TypeSet::make(TypeInt64::instance()));
    std::vector<int64_t> held;
    for (int i = 0; i < 1000; ++i) {
        const int64_t n = static_cast<int64_t>(random() % 5000) - 2500;
        set->add(ValueInt64::make(n));
        held.push_back(n);
    }
    held.push_back(std::numeric_limits<int64_t>::min());
    set->add(ValueInt64::make(held.back()));
    // Several rounds: the first lookups go through the tree, later ones through the index.
    for (int round = 0; round < 3; ++round) {
        for (int64_t n = -2600; n < 2600; ++n)
            ASSERT_EQ(set->contains(intKey(n)), set->contains(ValueInt64::make(n))) << n;
        ASSERT_TRUE(set->contains(intKey(std::numeric_limits<int64_t>::min())));
        ASSERT_FALSE(set->contains(intKey(std::numeric_limits<int64_t>::max())));
    }
    // A change makes the index stale: answers follow the live set at once.
    set->remove(ValueInt64::make(held[0]));
    set->add(ValueInt64::make(999999));
    EXPECT_FALSE(set->contains(intKey(held[0])));
    EXPECT_TRUE(set->contains(intKey(999999)));
    for (int64_t n = -2600; n < 2600; ++n) ASSERT_EQ(set->contains(intKey(n)), set->contains(ValueInt64::make(n)));
    set->clear();
    EXPECT_FALSE(set->contains(intKey(999999)));
}

TEST(ScalarLookups, RealsKeepTheTotalOrder) {
    auto set = ValueSet::make(TypeSet::make(TypeDouble::instance()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double d : {-inf, -1.5, 0.0, 2.0, inf, nan}) set->add(ValueDouble::make(d));
    for (int i = 0; i < 100; ++i) set->add(ValueDouble::make(i * 0.25 + 3));
    for (int round = 0; round < 2; ++round) {
        for (double d : {-inf, -1.5, -0.0, 0.0, 2.0, inf, nan, 3.25, 27.75})
            EXPECT_TRUE(set->contains(realKey(d))) << d;
        for (double d : {-2.0, 1.0, 3.1, 1e300}) EXPECT_FALSE(set->contains(realKey(d))) << d;
    }
}

TEST(ScalarLookups, MapsFindTheStoredValue) {
    auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt32::instance()));
    std::vector<std::string> keys = {"", std::string("a\0b", 3), "a", "\xc3\xa9", "zz"};
    for (int i = 0; i < 300; ++i) keys.push_back("key" + std::to_string(i * 7));
    for (size_t i = 0; i < keys.size(); ++i)
        map->set(ValueString::make(keys[i]), ValueInt32::make(static_cast<int32_t>(i)));
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto* found = map->find(textKey(keys[i]));
            ASSERT_NE(found, nullptr) << keys[i];
            ASSERT_EQ(ValueInt32::cast(*found)->value(), static_cast<int32_t>(i));
        }
        for (const std::string& absent :
             {std::string("b"), std::string("a\0", 2), std::string("key1"), std::string("key2099"), std::string("zzz")})
            ASSERT_EQ(map->find(textKey(absent)), nullptr) << absent;
    }
    // A new value for a held key is seen through a built index; a removed key is gone.
    map->set(ValueString::make("zz"), ValueInt32::make(-1));
    EXPECT_EQ(ValueInt32::cast(*map->find(textKey("zz")))->value(), -1);
    map->remove(ValueString::make("a"));
    EXPECT_EQ(map->find(textKey("a")), nullptr);
    EXPECT_NE(map->find(textKey("key7")), nullptr);
}

TEST(ScalarLookups, ModificationsCountOnlyChangesOfTheKeys) {
    auto set = ValueSet::make(TypeSet::make(TypeInt32::instance()));
    auto map = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeInt32::instance()));
    set->add(ValueInt32::make(1));
    map->set(ValueInt32::make(1), ValueInt32::make(1));
    const uint64_t setCount = set->modifications(), mapCount = map->modifications();
    set->add(ValueInt32::make(1));
    set->discard(ValueInt32::make(5));
    map->set(ValueInt32::make(1), ValueInt32::make(2));
    map->discard(ValueInt32::make(5));
    EXPECT_EQ(set->modifications(), setCount);
    EXPECT_EQ(map->modifications(), mapCount);
    set->add(ValueInt32::make(2));
    set->remove(ValueInt32::make(2));
    map->pop(ValueInt32::make(1));
    EXPECT_EQ(set->modifications(), setCount + 2);
    EXPECT_EQ(map->modifications(), mapCount + 1);
}

TEST(ScalarLookups, TextsOfEveryLengthAndTheirPrefixes) {
    // Lengths across the 8-byte words the texts are hashed by; prefixes and extensions of held
    // texts (and texts differing in one byte) must not be found.
    auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    std::mt19937 random(3);
    std::vector<std::string> held;
    for (int i = 0; i < 2000; ++i) {
        std::string text(static_cast<size_t>(random() % 41), '\0');
        for (char& c : text) c = static_cast<char>(random() % 4);  // NULs included
        held.push_back(text);
        set->add(ValueString::make(text));
    }
    for (int round = 0; round < 3; ++round) {
        for (const std::string& text : held) {
            ASSERT_TRUE(set->contains(textKey(text)));
            for (const std::string& near : {text + '\x01', text.substr(0, text.size() / 2),
                                            text.empty() ? std::string("\x05") : text.substr(1) + '\x07'})
                ASSERT_EQ(set->contains(textKey(near)), set->contains(ValueString::make(near)));
        }
    }
}

// Numbers are found by hash once the index is built: keys that share their low bits, the
// extremes of each kind and reals that are equal without the same bits (zeros, NaNs) answer as
// value keys do, also when so many keys collide that the index searches by halving instead.
TEST(ScalarLookups, NumberPatternsAnswerAsValueKeysDo) {
    const int64_t min = std::numeric_limits<int64_t>::min();
    const int64_t max = std::numeric_limits<int64_t>::max();
    struct Pattern {
        const char* name;
        std::vector<int64_t> held;
    };
    std::vector<Pattern> patterns = {{"dense", {}},
                                     {"power-of-two strides", {}},
                                     {"high bits only", {}},
                                     {"extremes and negatives", {min, max, min + 1, max - 1, -1, 0, 1}}};
    for (int64_t i = 0; i < 3000; ++i) {
        patterns[0].held.push_back(i);
        patterns[1].held.push_back(i << 20);
        patterns[2].held.push_back(static_cast<int64_t>(static_cast<uint64_t>(i) << 52));
        patterns[3].held.push_back(-i * 977);
    }
    for (const auto& pattern : patterns) {
        auto set = ValueSet::make(TypeSet::make(TypeInt64::instance()));
        for (int64_t n : pattern.held) set->add(ValueInt64::make(n));
        std::vector<int64_t> probes = pattern.held;
        for (int64_t n : pattern.held) {
            if (n != max) probes.push_back(n + 1);
            if (n != min) probes.push_back(n - 1);
        }
        for (int round = 0; round < 3; ++round)
            for (int64_t n : probes)
                ASSERT_EQ(set->contains(intKey(n)), set->contains(ValueInt64::make(n))) << pattern.name << " " << n;
    }

    auto unsignedSet = ValueSet::make(TypeSet::make(TypeUInt64::instance()));
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    for (uint64_t n : {uint64_t{0}, uint64_t{1}, top, top - 1, uint64_t{1} << 63})
        unsignedSet->add(ValueUInt64::make(n));
    for (int round = 0; round < 3; ++round)
        for (uint64_t n : {uint64_t{0}, uint64_t{2}, top, top - 2, uint64_t{1} << 63, (uint64_t{1} << 63) + 1}) {
            ScalarKey key{TypeCode::UInt64};
            key.unsignedInteger = n;
            ASSERT_EQ(unsignedSet->contains(key), unsignedSet->contains(ValueUInt64::make(n))) << n;
        }

    // Reals: -0.0 finds 0.0, any NaN finds a held NaN; floats are held widened.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double otherNan = -std::numeric_limits<double>::signaling_NaN();
    auto reals = ValueSet::make(TypeSet::make(TypeDouble::instance()));
    auto floats = ValueSet::make(TypeSet::make(TypeFloat::instance()));
    for (int i = 0; i < 500; ++i) {
        reals->add(ValueDouble::make(i * 0.5));
        floats->add(ValueFloat::make(static_cast<float>(i) * 0.1f));
    }
    reals->add(ValueDouble::make(otherNan));
    for (int round = 0; round < 3; ++round) {
        for (double d : {-0.0, 0.0, nan, otherNan, 0.25, 249.5, 250.0}) {
            ASSERT_EQ(reals->contains(realKey(d)), reals->contains(ValueDouble::make(d))) << d;
            ScalarKey key{TypeCode::Float};
            key.real = static_cast<float>(d);
            ASSERT_EQ(floats->contains(key), floats->contains(ValueFloat::make(static_cast<float>(d)))) << d;
        }
        for (int i = 0; i < 500; ++i) {
            ScalarKey key{TypeCode::Float};
            key.real = static_cast<float>(i) * 0.1f;
            ASSERT_TRUE(floats->contains(key)) << i;
            ASSERT_TRUE(reals->contains(realKey(i * 0.5))) << i;
        }
    }
}
