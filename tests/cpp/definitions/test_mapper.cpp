/*
 * Checks that DefinitionsMapper pairs the definitions of two registries by their qualified name
 * and then carries types and values from the source to the target. Most tests build two GeoModels
 * whose namespaces share the name "geo" but differ in UUId, make a mapper from them, and compare
 * what it returns with the target's own objects. Building the mapper fails if a source definition
 * has no counterpart. Mapping a value can still fail later, when its data does not fit the target
 * or refers to an unpaired concept.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsMapper.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::raised;

namespace {

// One data model built in a registry under a namespace "geo" of the given UUId: concepts
// Shape <- Circle, an enumeration, structures Point and Figure, attachments.
struct GeoModel {
    // The namespace is set in the constructor's initialiser list, so it is ready when the body
    // registers the first concept.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    NameSpace ns;
    std::shared_ptr<const TypeConcept> shape, circle;
    std::shared_ptr<const TypeClub> club;
    std::shared_ptr<const TypeEnumeration> color;
    std::shared_ptr<const TypeStructure> point, figure;
    std::shared_ptr<const Attachment> outline;

    // The parameters let two models differ in namespace UUId, in case names and in whether Point
    // has a label, while the names of the definitions stay the same. Creation order matters: a
    // parent, member or field type must be registered before the definition that refers to it.
    GeoModel(const char* uuid, std::vector<std::string> colors, bool withLabel = true)
        : ns(DefinitionsTest::nameSpace(uuid, "geo")) {
        shape = definitions->createConcept(ns, "Shape", nullptr, "");
        circle = definitions->createConcept(ns, "Circle", shape, "");
        club = definitions->createClub(ns, "Round", "");
        definitions->createMembership(club, circle);
        color = definitions->createEnumeration(ns, *DefinitionsTest::enumeration("Color", colors));
        DefinitionsTest::Fields pointFields{{"x", TypeDouble::instance()}, {"y", TypeDouble::instance()}};
        if (withLabel) pointFields.push_back({"label", TypeString::instance()});
        point = definitions->createStructure(ns, *DefinitionsTest::structure("Point", pointFields));
        // Figure gathers the field kinds a value can need translated: an enumeration, an array of
        // structures, a key typed by a concept, a key typed by a club, and an any.
        figure =
            definitions->createStructure(ns, *DefinitionsTest::structure("Figure", {{"color", color},
                                                                                    {"points", TypeXArray::make(point)},
                                                                                    {"owner", TypeKey::make(shape)},
                                                                                    {"member", TypeKey::make(club)},
                                                                                    {"extra", TypeAny::instance()}}));
        outline = definitions->createAttachment(ns, "outline", shape, figure, "");
    }
};

// The two UUIds differ so that a match between the models can come only from the name text.
constexpr const char* sourceSpace = "11111111-1111-4111-8111-111111111111";
constexpr const char* targetSpace = "22222222-2222-4222-8222-222222222222";

// Returns the exception's text, or a fixed sentence when nothing was thrown, so a missing
// exception shows up as a readable text mismatch. std::out_of_range derives from std::logic_error
// and would be caught here too; exceptions outside that family pass through and fail the test.
std::string logicErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no logic_error";
}

}  // namespace

TEST(DefinitionsMapper, PairsByNameText) {
    // The case names differ on purpose: Color still pairs with Color, because pairing goes by the
    // enumeration's name and not by its cases.
    GeoModel source(sourceSpace, {"red", "green"});
    GeoModel target(targetSpace, {"rouge", "vert"});
    const auto mapper = DefinitionsMapper::make(source.definitions, target.definitions);
    // Six types: the concepts Shape and Circle, the club Round, the enumeration Color, and the
    // structures Point and Figure. Primitives are not counted, and the attachment has its own
    // list.
    EXPECT_EQ(mapper->typeIds().size(), 6u);
    EXPECT_EQ(mapper->attachmentIds().size(), 1u);
    EXPECT_EQ(mapper->type(source.circle), target.circle);
    EXPECT_EQ(mapper->attachment(source.outline), target.outline);

    // Key, map and array types are not registered by name. The mapper translates the named types
    // inside them, and the result is compared by runtime id with a type built directly from the
    // target's definitions.
    const auto key = mapper->type(TypeKey::make(source.shape));
    EXPECT_EQ(static_cast<const TypeKey&>(*key).elementType(), target.shape);
    EXPECT_EQ(key->runtimeId(), TypeKey::make(target.shape)->runtimeId());
    const auto map = mapper->type(TypeMap::make(TypeKey::make(source.circle), TypeXArray::make(source.point)));
    EXPECT_EQ(map->runtimeId(),
              TypeMap::make(TypeKey::make(target.circle), TypeXArray::make(target.point))->runtimeId());

    // Primitives and types without definitions come back as the same object.
    for (const auto& type :
         std::vector<std::shared_ptr<const Type>>{TypeInt8::instance(), TypeString::instance(), TypeAny::instance(),
                                                  TypeAnyConcept::instance(), TypeVec::make(TypeFloat::instance(), 3)})
        EXPECT_EQ(mapper->type(type), type);

    // A structure of a third registry has no pair.
    GeoModel third(targetSpace, {"x"});
    // The name geo::Point exists in both paired registries, yet the lookup fails: names matter
    // while the pairs are built, and afterwards a type is looked up as a definition of the source.
    EXPECT_THROW(mapper->type(third.point), std::out_of_range);
}

// With several counterparts missing, the error names one predictable definition, so the message
// does not depend on creation order.
TEST(DefinitionsMapper, MissingCounterpartsNameTheFirstInKindAndNameOrder) {
    GeoModel source(sourceSpace, {"red"});
    const auto empty = Definitions::make();
    // The target lacks everything, but concepts are reported ahead of clubs, enumerations and
    // structures, and Circle sorts before Shape although Shape was created first.
    EXPECT_EQ(logicErrorOf([&] { DefinitionsMapper::make(source.definitions, empty); }),
              "concept not found geo::Circle");

    auto structures = Definitions::make();
    const NameSpace ns = DefinitionsTest::nameSpace(sourceSpace, "geo");
    // Created as b then a, so that a report of geo::a shows name order and not creation order.
    structures->createStructure(ns, *DefinitionsTest::structure("b", {}));
    structures->createStructure(ns, *DefinitionsTest::structure("a", {}));
    EXPECT_EQ(logicErrorOf([&] { DefinitionsMapper::make(structures, empty); }), "structure not found geo::a");

    auto concept_ = Definitions::make();
    concept_->createConcept(ns, "Point", nullptr, "");
    auto structure = Definitions::make();
    structure->createStructure(DefinitionsTest::nameSpace(targetSpace, "geo"),
                               *DefinitionsTest::structure("Point", {}));
    // Both sides have a geo::Point, but one is a concept and the other a structure. Definitions of
    // different kinds do not pair.
    EXPECT_EQ(logicErrorOf([&] { DefinitionsMapper::make(concept_, structure); }), "concept not found geo::Point");

    // A global name never pairs with a namespaced one of the same bare name.
    EXPECT_NO_THROW(DefinitionsMapper::make(Definitions::make(), source.definitions));
}

// The registry is empty, so there is nothing to pair, and scalars and containers of primitives
// must still be rebuilt with the same content.
TEST(DefinitionsMapper, ValuesWithoutNamedTypesComeBackEqual) {
    const auto definitions = Definitions::make();
    const auto mapper = DefinitionsMapper::make(definitions, definitions);
    auto vector = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    vector->append(ValueString::make("a\0b"));
    vector->append(ValueString::make(""));
    auto map = ValueMap::make(TypeMap::make(TypeUUId::instance(), TypeDouble::instance()));
    map->set(ValueUUId::create(), ValueDouble::make(-0.5));
    map->set(ValueUUId::create(), ValueDouble::make(3.25));
    // The element type is spelled out because the three pointers have different static types and
    // share only the base Value.
    for (const std::shared_ptr<Value>& value : std::vector<std::shared_ptr<Value>>{ValueInt64::make(-7), vector, map}) {
        const auto mapped = mapper->value(value);
        // This compares pointers: the mapper returns a new object, not the one it was given.
        // Equality of content is checked separately below.
        EXPECT_NE(mapped, value);
        EXPECT_TRUE(mapped->equal(value)) << value->representation();
    }
}

// Fills each field of a source Figure, maps it once, and then checks that ids and plain data are
// unchanged while every named type has become the target's.
TEST(DefinitionsMapper, StructuresEnumerationsKeysAndAnyCarryOver) {
    GeoModel source(sourceSpace, {"red", "green"});
    GeoModel target(targetSpace, {"rouge", "vert"});
    const auto mapper = DefinitionsMapper::make(source.definitions, target.definitions);

    auto figure = ValueStructure::make(source.figure);
    // Index 1 is "green" in the source. The mapped value reads "vert", the target's case at index
    // 1, so cases carry over by position and not by name.
    figure->set("color", ValueEnumeration::make(source.color, 1));
    auto points = ValueXArray::make(TypeXArray::make(source.point));
    auto point = ValueStructure::make(source.point);
    point->set("x", ValueDouble::make(1.5));
    point->set("label", ValueString::make("p"));
    points->append(point);
    // insert returns the position's UUId, which is needed to disable it. This gives the array one
    // enabled and one disabled position to carry over.
    const UUId second = points->insert(ValueXArray::endMarker(), ValueStructure::make(source.point));
    points->disablePosition(second);
    figure->set("points", points);
    const UUId instance = UUId::create();
    // Both keys hold the same Circle instance but are typed differently, one by Circle's parent
    // Shape and one by the club that Circle belongs to.
    figure->set("owner", ValueKey::make(TypeKey::make(source.shape), source.circle, instance));
    figure->set("member", ValueKey::make(TypeKey::make(source.club), source.circle, instance));
    // The point is already an element of the array, so the any receives a separate copy instead of
    // sharing that object.
    figure->set("extra", ValueAny::make(Value::copy(point)));

    const auto mapped = ValueStructure::cast(mapper->value(figure));
    EXPECT_EQ(mapped->typeStructure(), target.figure);
    const auto color = ValueEnumeration::cast(mapped->at("color"));
    EXPECT_EQ(color->name(), "vert");
    const auto mappedPoints = ValueXArray::cast(mapped->at("points"));
    // Position UUIds are data, not definitions, so they must come through unchanged, as must the
    // record of which ones are disabled.
    EXPECT_EQ(mappedPoints->positions(), points->positions());
    EXPECT_EQ(mappedPoints->disabledPositions(), points->disabledPositions());
    // The front position is the point appended first, the one with x = 1.5 and label "p". Using
    // the source's position id also shows that the id still finds the element after mapping.
    const auto firstPoint = ValueStructure::cast(mappedPoints->at(points->positions().front()));
    EXPECT_EQ(firstPoint->typeStructure(), target.point);
    EXPECT_EQ(ValueDouble::cast(firstPoint->at("x"))->value(), 1.5);
    EXPECT_EQ(ValueString::cast(firstPoint->at("label"))->value(), "p");
    for (const char* field : {"owner", "member"}) {
        const auto key = ValueKey::cast(mapped->at(field));
        EXPECT_EQ(key->instanceId(), instance);
        // The key's own concept is translated as well as its type; the instance id stays as it
        // was.
        EXPECT_EQ(key->typeConcept(), target.circle);
    }
    const auto extra = ValueStructure::cast(ValueAny::cast(mapped->at("extra"))->unwrap());
    EXPECT_EQ(extra->typeStructure(), target.point);

    // A default figure holds default (nil) keys and an empty any.
    const auto empty = ValueStructure::cast(mapper->value(ValueStructure::make(source.figure)));
    // The invalid concept belongs to no registry, so it needs no pair and comes back as itself
    // instead of raising out_of_range.
    EXPECT_EQ(ValueKey::cast(empty->at("owner"))->typeConcept(), TypeConcept::invalid());
    EXPECT_TRUE(ValueAny::cast(empty->at("extra"))->isNil());
}

// The registries pair by name even though the target's Point lacks the label field. The mismatch
// surfaces only when a value is mapped, as an error and not as a silently dropped field.
TEST(DefinitionsMapper, DataTheTargetCannotHoldIsRefused) {
    GeoModel source(sourceSpace, {"red"});
    GeoModel target(targetSpace, {"red"}, false);
    const auto mapper = DefinitionsMapper::make(source.definitions, target.definitions);
    auto point = ValueStructure::make(source.point);
    point->set("label", ValueString::make("lost?"));
    const Error error = raised([&] { mapper->value(point); });
    EXPECT_EQ(error.domain(), Domains::StreamErrors);
    EXPECT_EQ(error.component(), Components::DefinitionsMapper);
    EXPECT_EQ(error.code(), 3);
    // Only part of the text is compared, so the test does not fix the wording that precedes it.
    EXPECT_NE(error.message().find("left after the value [Oktra::DefinitionsMapper::value]."), std::string::npos);

    // A key of a concept that is not in the source registry has no pair.
    auto stranger = Definitions::make();
    const auto alien = stranger->createConcept(source.ns, "Alien", nullptr, "");
    // The key type Shape has a pair, but the instance's concept Alien comes from another registry.
    // Sharing the source's namespace does not help, and the failure is std::out_of_range, not the
    // Error raised above.
    EXPECT_THROW(mapper->value(ValueKey::make(TypeKey::make(source.shape), alien, UUId::create())), std::out_of_range);
}

// With the same registry on both sides, types map to the identical object, while a value is still
// rebuilt as a new, equal one.
TEST(DefinitionsMapper, ARegistryMapsOntoItself) {
    GeoModel model(sourceSpace, {"red", "green"});
    const auto mapper = DefinitionsMapper::make(model.definitions, model.definitions);
    for (const auto& type : model.definitions->types()) EXPECT_EQ(mapper->type(type), type);
    auto figure = ValueStructure::make(model.figure);
    figure->set("color", ValueEnumeration::make(model.color, 1));
    figure->set("owner", ValueKey::make(TypeKey::make(model.shape), model.circle, UUId::create()));
    const auto mapped = mapper->value(figure);
    EXPECT_NE(mapped, figure);
    EXPECT_TRUE(mapped->equal(figure));
}
