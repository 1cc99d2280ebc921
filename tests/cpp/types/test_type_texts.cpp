/*
 * Pins the exact texts that types print. A type has a representation, its short form, and a
 * description, which for enumerations and structures also lists the members; both can be asked for
 * relative to a namespace. Named types drop their prefix when that namespace is their own and keep
 * it otherwise. Collections pass the namespace on to their members, while primitives print the
 * same keyword everywhere.
 */
#include <gtest/gtest.h>

#include "Oktra_EnumNames.h"
#include "type_test_support.h"

using namespace Oktra;
using TypeTest::nameSpace;

TEST(TypeTexts, CollectionsAndSizedTypes) {
    const auto int32 = TypeInt32::instance();
    const auto string = TypeString::instance();
    // The base pointer lets types of different kinds sit in one array beside their expected text.
    const struct {
        std::shared_ptr<const Type> type;
        const char* text;
    } cases[] = {
        {TypeOptional::make(TypeOptional::make(int32)), "optional<optional<int32>>"},
        {TypeMap::make(string, TypeVector::make(int32)), "map<string, vector<int32>>"},
        {TypeTuple::make({}), "tuple<>"},
        {TypeTuple::make({int32, TypeOptional::make(string)}), "tuple<int32, optional<string>>"},
        {TypeSet::make(TypeVoid::instance()), "set<void>"},
        {TypeXArray::make(TypeAny::instance()), "xarray<any>"},
        {TypeVec::make(TypeInt8::instance(), 0), "vec<int8, 0>"},
        {TypeVec::make(TypeInt8::instance(), 18446744073709551615ULL), "vec<int8, 18446744073709551615>"},
        {TypeMat::make(TypeFloat::instance(), 2, 3), "mat<float, 2, 3>"},
        {TypeMat::make(TypeDouble::instance(), 4, 2), "mat<double, 4, 2>"},
        {TypeOptional::make(TypeVariant::make({int32, string})), "optional<int32|string>"},
        {TypeKey::anyConcept(), "key<any_concept>"},
        {TypeVector::vectorOfAny(), "vector<any>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type->representation(), c.text);
        // For these kinds the description equals the representation. A variant inside an optional
        // keeps its short form, int32|string, even here.
        EXPECT_EQ(c.type->description(), c.text);
    }
}

TEST(TypeTexts, DerivedTypesOfMapsSetsAndSizedTypes) {
    const auto map = TypeMap::make(TypeString::instance(), TypeInt64::instance());
    // Keys come back as a set, but values as a vector, which can hold the same value more than
    // once. Items are tuples with the key first.
    EXPECT_EQ(map->keysType()->representation(), "set<string>");
    EXPECT_EQ(map->valuesType()->representation(), "vector<int64>");
    EXPECT_EQ(map->itemType()->representation(), "tuple<string, int64>");
    EXPECT_EQ(map->itemsType()->representation(), "vector<tuple<string, int64>>");
    EXPECT_EQ(TypeSet::make(TypeInt8::instance())->elementsType()->representation(), "vector<int8>");
    EXPECT_EQ(TypeXArray::make(TypeInt8::instance())->elementsType()->representation(), "vector<int8>");
    // The sizes do not reach the derived type: a vec of 3 and a mat of 3 by 1 both give a plain
    // vector of their element.
    EXPECT_EQ(TypeVec::make(TypeUInt16::instance(), 3)->elementsType()->representation(), "vector<uint16>");
    EXPECT_EQ(TypeMat::make(TypeUInt16::instance(), 3, 1)->elementsType()->representation(), "vector<uint16>");
}

TEST(TypeTexts, Variant) {
    const auto variant = TypeVariant::make({TypeString::instance(), TypeInt32::instance()});
    EXPECT_EQ(variant->representation(), "string|int32");
    EXPECT_EQ(variant->description(), "variant<string, int32>");
    const auto nested =
        TypeVariant::make({TypeVariant::make({TypeInt32::instance(), TypeString::instance()}), TypeDouble::instance()});
    // The short form reads like a flat variant of three alternatives. Only the description below
    // shows that the first alternative is itself a variant.
    EXPECT_EQ(nested->representation(), "int32|string|double");
    EXPECT_EQ(nested->description(), "variant<int32|string, double>");
}

TEST(TypeTexts, PrimitivesAreTheirKeywordEverywhere) {
    const NameSpace elsewhere = nameSpace("11111111-2222-4333-8444-555555555555", "E");
    // The sum is an int and has to be cast back to TypeCode. The loop covers codes 0 to 16 and
    // ends when it reaches Vec, 17.
    for (TypeCode code = TypeCode::Void; code <= TypeCode::Blob; code = TypeCode(code + 1)) {
        const auto type = primitiveTypeOfCode(code);
        // The pointer is dereferenced right below, so a null has to stop the test here.
        ASSERT_TRUE(type);
        EXPECT_EQ(type->typeCode(), code);
        const std::string keyword = typeCodeName(code);
        EXPECT_EQ(type->representation(), keyword);
        EXPECT_EQ(type->description(), keyword);
        EXPECT_EQ(type->representationInNameSpace(elsewhere), keyword);
        EXPECT_EQ(type->descriptionInNameSpace(elsewhere), keyword);
        // The runtime id of a primitive follows from its keyword alone; no namespace takes part.
        EXPECT_EQ(type->runtimeId(), runtimeIdOfTypeName(keyword));
    }
    // The first code after the primitives gives a null pointer: a vec cannot be made from its code
    // without an element type and a size.
    EXPECT_FALSE(primitiveTypeOfCode(TypeCode::Vec));
    EXPECT_EQ(TypeAny::instance()->representationInNameSpace(elsewhere), "any");
    EXPECT_EQ(TypeAnyConcept::instance()->description(), "any_concept");
}

TEST(TypeTexts, EnumerationsAndStructures) {
    const NameSpace paint = nameSpace("aaaaaaaa-0000-4000-8000-000000000001", "Paint");
    const auto color = TypeTest::makeEnumeration(paint, "Color", {"Red", "Green"});
    EXPECT_EQ(color->representation(), "Paint::Color");
    EXPECT_EQ(color->representationInNameSpace(paint), "Color");
    EXPECT_EQ(color->description(), "{.Red, .Green}:Paint::Color");
    EXPECT_EQ(color->descriptionInNameSpace(paint), "{.Red, .Green}:Color");

    auto colors = TypeEnumerationDescriptor::make("Color", "");
    // A descriptor carries no namespace, so its own name stands without a prefix. Before the first
    // case is added the braces are empty.
    EXPECT_EQ(colors->description(), "{}:Color");
    colors->addCase("Red", "");
    // The descriptor accepts an empty case name, which prints as a lone dot. The text follows the
    // cases added since the previous call.
    colors->addCase("", "");
    EXPECT_EQ(colors->description(), "{.Red, .}:Color");

    const NameSpace geo = nameSpace("bbbbbbbb-0000-4000-8000-000000000002", "Geo");
    const auto point =
        TypeTest::makeStructure(geo, "Point", {{"x", TypeFloat::instance()}, {"y", TypeFloat::instance()}});
    // Built by hand rather than with makeStructure, because the descriptor's own text is checked
    // further down.
    auto segmentDescriptor = TypeStructureDescriptor::make("Segment", "");
    segmentDescriptor->addField("start", point, "");
    segmentDescriptor->addField("end", point, "");
    segmentDescriptor->addField("label", TypeString::instance(), "");
    const TypeName segmentName(geo, "Segment");
    const auto segment =
        TypeStructure::make(segmentName, runtimeIdOfStructure(segmentName, *segmentDescriptor), *segmentDescriptor);
    EXPECT_EQ(segment->representation(), "Geo::Segment");
    EXPECT_EQ(segment->representationInNameSpace(geo), "Segment");
    // Without a namespace given, the fields are written relative to the structure's own namespace
    // while its own name keeps the prefix: Point, but Geo::Segment.
    EXPECT_EQ(segment->description(), "{start:Point, end:Point, label:string}:Geo::Segment");
    EXPECT_EQ(segment->descriptionInNameSpace(geo), "{start:Point, end:Point, label:string}:Segment");
    // A default namespace is not Geo, so the fields and the name are all written in full.
    EXPECT_EQ(segment->descriptionInNameSpace(NameSpace()),
              "{start:Geo::Point, end:Geo::Point, label:string}:Geo::Segment");
    // The reverse of the structure's description: the descriptor has no namespace to shorten its
    // fields by, so they are written in full and only its own name is bare.
    EXPECT_EQ(segmentDescriptor->description(), "{start:Geo::Point, end:Geo::Point, label:string}:Segment");

    // Members are written relative to the namespace asked for on each call.
    const auto tuple = TypeTuple::make({point, TypeInt32::instance()});
    EXPECT_EQ(tuple->representationInNameSpace(geo), "tuple<Point, int32>");
    EXPECT_EQ(tuple->representation(), "tuple<Geo::Point, int32>");
    EXPECT_EQ(TypeOptional::make(point)->representationInNameSpace(geo), "optional<Point>");
    // An optional has no namespace of its own, so unlike a structure's description it keeps the
    // prefix of its member.
    EXPECT_EQ(TypeOptional::make(point)->description(), "optional<Geo::Point>");

    const auto user = TypeTest::makeConcept(geo, "User");
    EXPECT_EQ(TypeKey::make(user)->representationInNameSpace(geo), "key<User>");
    // The prefix depends on the concept inside the key: asked from Paint, a concept of Geo is
    // written in full.
    EXPECT_EQ(TypeKey::make(user)->representationInNameSpace(paint), "key<Geo::User>");
    EXPECT_EQ(TypeTest::makeStructure(geo, "Empty", {})->description(), "{}:Geo::Empty");
}
