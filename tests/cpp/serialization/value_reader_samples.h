/*
 * Makes each named type once, on first use, and builds the values and the registry from those same
 * objects. The value lists are built anew on each call, and allSamples joins the two, simple kinds
 * first and containers after. A new named type used by a sample also has to go into definitions(),
 * since a type form holds the runtime id of such a type.
 */
#pragma once
// Named types, a registry holding them and one or more values of every kind, shared by the
// value reader tests and the seeds of the value reader's fuzz target.

#include <limits>
#include <memory>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "serialization/definitions_test_support.h"
#include "types/type_test_support.h"

namespace ValueReaderSamples {

inline const Oktra::NameSpace& geo() {
    // A static inside an inline function is one object for the whole program and is made at the
    // first call, so the types below can use it whatever the order of initialization between
    // source files.
    static const Oktra::NameSpace ns = TypeTest::nameSpace("7b1c2d3e-4f50-4162-8374-8596a7b8c9da", "geo");
    return ns;
}
inline const std::shared_ptr<const Oktra::TypeEnumeration>& color() {
    static const auto type = TypeTest::makeEnumeration(geo(), "Color", {"red", "green", "blue"});
    return type;
}
inline const std::shared_ptr<const Oktra::TypeStructure>& point() {
    static const auto type = TypeTest::makeStructure(
        geo(), "Point", {{"x", Oktra::TypeInt32::instance()}, {"label", Oktra::TypeString::instance()}});
    return type;
}
inline const std::shared_ptr<const Oktra::TypeConcept>& place() {
    static const auto type = TypeTest::makeConcept(geo(), "Place");
    return type;
}
inline std::shared_ptr<const Oktra::TypeClub> area() {
    // No value below has this type; it is here so that the registry holds a club as well.
    static const std::shared_ptr<const Oktra::TypeClub> type = TypeTest::makeClub(geo(), "Area");
    return type;
}
inline std::shared_ptr<const Oktra::DefinitionsLookup> definitions() {
    // The calls make the types if they do not exist yet, so definitions() may be called before any
    // sample is built.
    static const auto registry = SerializationTest::TestDefinitions::make(color(), point(), place(), area());
    return registry;
}

// vec, mat, vector and variant values.
inline std::vector<std::shared_ptr<Oktra::Value>> containerSamples() {
    using namespace Oktra;
    auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 2));
    vec->set(0, ValueFloat::make(1.0f));
    vec->set(1, ValueFloat::make(2.0f));
    auto mat = ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 2));
    // One flat index runs over the 2 by 2 elements, which get 1 to 4, so a misplaced element can
    // be told from the others.
    for (uint64_t i = 0; i < 4; ++i) mat->set(i, ValueInt32::make(static_cast<int32_t>(i + 1)));
    // Besides the two filled values, this has a vec of length 0, a mat left at its initial values,
    // and both alternatives of one variant type.
    std::vector<std::shared_ptr<Value>> values{
        vec,
        mat,
        ValueVec::make(TypeVec::make(TypeUInt8::instance(), 0)),
        ValueMat::make(TypeMat::make(TypeDouble::instance(), 3, 1)),
        ValueVariant::make(TypeVariant::make({TypeInt32::instance(), TypeString::instance()}), ValueString::make("v")),
        ValueVariant::make(TypeVariant::make({TypeInt32::instance(), TypeString::instance()}), ValueInt32::make(-1)),
    };
    auto bytes = ValueVector::make(TypeVector::make(TypeUInt8::instance()), false, nullptr);
    bytes->append(ValueUInt8::make(1));
    bytes->append(ValueUInt8::make(2));
    values.push_back(bytes);
    // A vector with no elements, whose form is the count alone.
    values.push_back(ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr));
    auto texts = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    texts->append(ValueString::make("a"));
    texts->append(ValueString::emptyValue());
    values.push_back(texts);
    auto tuples = ValueVector::make(
        TypeVector::make(TypeTuple::make({TypeUInt8::instance(), TypeDouble::instance(), color()})), false, nullptr);
    // i also picks the color, so it must stay below the three cases of the enumeration. The last
    // tuple is 2, 1.0 and blue.
    for (uint8_t i = 0; i < 3; ++i)
        tuples->append(
            ValueTuple::make({ValueUInt8::make(i), ValueDouble::make(i * 0.5), ValueEnumeration::make(color(), i)}));
    values.push_back(tuples);
    auto voids = ValueVector::make(TypeVector::make(TypeVoid::instance()), false, nullptr);
    // A void takes no byte, so the form of this vector is only its count of 3.
    for (int i = 0; i < 3; ++i) voids->append(ValueVoid::instance());
    values.push_back(voids);
    auto nested = ValueVector::make(TypeVector::make(TypeVector::make(TypeInt64::instance())), false, nullptr);
    // The one element is itself empty: the form is a count of 1 and a count of 0.
    nested->append(ValueVector::make(TypeVector::make(TypeInt64::instance()), false, nullptr));
    values.push_back(nested);
    values.push_back(ValueAny::make(vec->copy()));
    // Sized elements that hold numeric arrays: packed, they are decoded by the value reader.
    auto vecs = ValueVector::make(TypeVector::make(vec->type()), false, nullptr);
    // A copy goes in, so this vector does not share its element with the vec already in the list.
    vecs->append(vec->copy());
    vecs->append(ValueVec::make(TypeVec::make(TypeFloat::instance(), 2)));
    values.push_back(vecs);
    auto mats =
        ValueVector::make(TypeVector::make(TypeTuple::make({TypeInt8::instance(), mat->type()})), false, nullptr);
    mats->append(ValueTuple::make({ValueInt8::make(-3), mat->copy()}));
    values.push_back(mats);

    auto doubles = ValueSet::make(TypeSet::make(TypeDouble::instance()));
    // NaN is neither below nor above any number under the usual comparison, so the set needs an
    // order of its own to hold it.
    for (const double d : {2.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) doubles->add(ValueDouble::make(d));
    values.push_back(doubles);
    values.push_back(ValueSet::make(TypeSet::make(TypeString::instance())));
    auto map = ValueMap::make(TypeMap::make(TypeInt64::instance(), TypeString::instance()));
    // The larger key goes in first, so the ascending order of the form differs from the order of
    // insertion.
    map->set(ValueInt64::make(2), ValueString::make("two"));
    map->set(ValueInt64::make(1), ValueString::make("one"));
    values.push_back(map);
    auto anyKeys = ValueMap::make(TypeMap::make(TypeAny::instance(), TypeOptional::make(TypeInt32::instance())));
    // The key is an any, so its form carries the type of the key along with the 5.
    anyKeys->set(ValueAny::make(ValueInt32::make(5)),
                 ValueOptional::make(TypeOptional::make(TypeInt32::instance()), ValueInt32::make(10)));
    values.push_back(anyKeys);
    auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    const UUId disabled("33333333-4444-4555-8666-777777777777");
    // Each insertion goes before the end marker, giving 7, 8, 9. The ids are deliberately not
    // ascending, so the order of positions differs from the order of ids, and the disabled one
    // sits in the middle.
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(7), UUId("22222222-4444-4555-8666-777777777777"));
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(8), disabled);
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(9), UUId("11111111-4444-4555-8666-777777777777"));
    xarray->disablePosition(disabled);
    values.push_back(xarray);
    values.push_back(ValueXArray::make(TypeXArray::make(TypeString::instance())));
    return values;
}

inline std::vector<std::shared_ptr<Oktra::Value>> samples() {
    using namespace Oktra;
    BlobId::Bytes digest{};
    // Gives 1, 8, 15 and on, so neighboring bytes differ.
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(i * 7 + 1);
    auto structure = ValueStructure::make(point());
    structure->set("x", ValueInt32::make(-7));
    // The length of 3 keeps the zero byte and the b after it.
    structure->set("label", ValueString::make(std::string("a\0b", 3)));
    // An optional around a tuple that holds an any: the value below nests four kinds, down to an
    // enumeration.
    const auto optionalType = TypeOptional::make(TypeTuple::make({TypeUInt8::instance(), TypeAny::instance()}));
    // The numbers sit where sign or width matters, such as -128 for Int8 and all bits set for
    // UInt64. Optional, any and key each appear with and without content. The structure enters the
    // nested any as a copy, since the original is an element too.
    return {
        ValueVoid::instance(),
        ValueBool::trueValue(),
        ValueUInt8::make(0xfe),
        ValueUInt16::make(0xbeef),
        ValueUInt32::make(0xdeadbeef),
        ValueUInt64::make(std::numeric_limits<uint64_t>::max()),
        ValueInt8::make(-128),
        ValueInt16::make(-2),
        ValueInt32::make(5),
        ValueInt64::make(std::numeric_limits<int64_t>::min()),
        ValueFloat::make(1.5f),
        ValueDouble::make(-0.25),
        ValueBlobId::make(BlobId(digest)),
        ValueCommitId::make(CommitId(digest)),
        ValueUUId::make(UUId("00112233-4455-4677-8899-aabbccddeeff")),
        ValueString::make("text"),
        ValueString::emptyValue(),
        ValueBlob::make(Blob{0, 1, 0xff}),
        ValueTuple::make({ValueInt32::make(1), ValueString::make("two"), ValueVoid::instance()}),
        ValueTuple::make({}),
        ValueOptional::make(TypeOptional::make(TypeInt32::instance()), ValueInt32::make(5)),
        ValueOptional::make(TypeOptional::make(TypeInt32::instance())),
        ValueOptional::make(
            optionalType, ValueTuple::make({ValueUInt8::make(3), ValueAny::make(ValueEnumeration::make(color(), 1))})),
        ValueAny::make(),
        ValueAny::make(ValueAny::make(structure->copy())),
        ValueEnumeration::make(color(), 2),
        structure,
        ValueKey::make(TypeKey::make(place()), UUId("0a0b0c0d-0e0f-4011-8213-141516171819")),
        ValueKey::make(TypeKey::make(place())),
    };
}

inline std::vector<std::shared_ptr<Oktra::Value>> allSamples() {
    auto values = samples();
    // The temporary list lives until the loop ends and nobody else uses it, so its pointers can be
    // moved out.
    for (auto& value : containerSamples()) values.push_back(std::move(value));
    return values;
}

}  // namespace ValueReaderSamples
