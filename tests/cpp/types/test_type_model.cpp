/*
 * Checks the rules that types of different kinds share: equality and order, casts, shared
 * instances, accepted element types and reading from several threads. Type::compare answers 0 when
 * the first type comes before the second, 1 when they are equal and 2 when it comes after. The
 * type code is compared first and the id only breaks ties. A fake type supplies free pairs of code
 * and id, so this order is tested apart from the real kinds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "type_test_support.h"

using namespace Oktra;

namespace {

// A type of any code and id, to compare codes and ids independently of any kind's rules.
class FakeType final : public Type {
public:
    FakeType(TypeCode code, const UUId& id) : Type(code, id) {}
    std::string representation() const override { return "fake"; }
    std::string representationInNameSpace(const NameSpace&) const override { return "fake"; }
    std::string description() const override { return "fake"; }
    std::string descriptionInNameSpace(const NameSpace&) const override { return "fake"; }
};

// The two ids already differ in their first byte, 00 against ff. Since high is expected after low,
// that byte has to count as unsigned; as a signed value ff would be negative.
const UUId low("00000000-0000-0000-0000-000000000001");
const UUId high("ff000000-0000-0000-0000-000000000000");

}  // namespace

TEST(TypeModel, EqualityAndOrder) {
    // The ids run against the codes: int64Low has the smaller code but the larger id. An order by
    // id would swap both results below.
    const FakeType int64Low(TypeCode::Int64, high), stringHigh(TypeCode::String, low);
    EXPECT_EQ(Type::compare(int64Low, stringHigh), 0);  // the code decides, not the id
    EXPECT_EQ(Type::compare(stringHigh, int64Low), 2);

    const FakeType a(TypeCode::Structure, low), sameAsA(TypeCode::Structure, low),
        otherCode(TypeCode::Enumeration, low);
    EXPECT_TRUE(Type::equal(a, sameAsA));
    EXPECT_EQ(Type::compare(a, sameAsA), 1);
    EXPECT_FALSE(Type::equal(a, otherCode));  // equal ids, different codes
    // With equal codes the id decides, so the same pair gives 2 one way round and 0 the other.
    EXPECT_EQ(Type::compare(FakeType(TypeCode::Structure, high), a), 2);
    EXPECT_EQ(Type::compare(a, FakeType(TypeCode::Structure, high)), 0);

    const auto int64 = TypeInt64::instance();
    EXPECT_TRUE(Type::equal(int64, TypeInt64::instance()));
    EXPECT_EQ(Type::compare(int64, int64), 1);
}

TEST(TypeModel, CastsShareTheObject) {
    const std::shared_ptr<const Type> map = TypeMap::make(TypeString::instance(), TypeInt64::instance());
    const auto cast = TypeMap::cast(map);
    EXPECT_EQ(cast.get(), map.get());
    // Two owners on one count: map and cast. A cast that built a fresh shared_ptr from the raw
    // pointer would leave this at 1, and the object would be deleted twice.
    EXPECT_EQ(map.use_count(), 2);
    const std::shared_ptr<const Type> vec = TypeVec::make(TypeFloat::instance(), 3);
    EXPECT_EQ(TypeVec::cast(vec)->size(), 3u);
    EXPECT_EQ(TypeKey::cast(TypeKey::anyConcept())->elementType()->typeCode(), TypeCode::AnyConcept);
}

TEST(TypeModel, PrimitiveInstances) {
    // Both temporaries live until the end of the full expression, so two separate objects could
    // not happen to have the same address here.
    EXPECT_EQ(TypeInt64::instance().get(), TypeInt64::instance().get());
    EXPECT_EQ(TypeAny::instance().get(), TypeAny::instance().get());
    EXPECT_EQ(TypeAny::instance()->typeCode(), TypeCode::Any);
    EXPECT_EQ(TypeAnyConcept::instance()->typeCode(), TypeCode::AnyConcept);
    EXPECT_EQ(TypeVector::vectorOfAny().get(), TypeVector::vectorOfAny().get());
    EXPECT_EQ(TypeKey::anyConcept().get(), TypeKey::anyConcept().get());

    // commit_id: a new, equal object at every call.
    const auto a = TypeCommitId::instance(), b = TypeCommitId::instance();
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(Type::equal(a, b));
    EXPECT_EQ(Type::compare(a, b), 1);
    EXPECT_EQ(a->representation(), "commit_id");
}

TEST(TypeModel, CollectionsAcceptEveryNonConceptElement) {
    const auto club = TypeTest::makeClub(TypeTest::nameSpace("cccccccc-0000-4000-8000-000000000003", "C"), "Club");
    for (const std::shared_ptr<const Type>& element :
         std::vector<std::shared_ptr<const Type>>{TypeVoid::instance(), TypeAny::instance(), TypeKey::make(club),
                                                  TypeVariant::make({TypeInt8::instance()})}) {
        EXPECT_NO_THROW(TypeSet::make(element));
        EXPECT_NO_THROW(TypeVector::make(element));
        // The element serves as key and as value, so a map puts no stricter rule on its keys than
        // on its values for these kinds.
        EXPECT_NO_THROW(TypeMap::make(element, element));
    }
    EXPECT_NO_THROW(TypeVec::make(TypeDouble::instance(), 0));
    // A vec is narrower than the other collections: bool, string, any and even another vec are
    // refused with code 50, while a size of 0 is accepted above.
    for (const auto& element : std::vector<std::shared_ptr<const Type>>{
             TypeBool::instance(), TypeString::instance(), TypeAny::instance(), TypeVec::make(TypeInt8::instance(), 1)})
        EXPECT_EQ(TypeTest::raised([&] { TypeVec::make(element, 1); }).code(), 50);
}

// Shared immutable types are read and first built on many threads at once.
TEST(TypeModel, SharedTypesAcrossThreads) {
    const auto variant = TypeVariant::make({TypeString::instance(), TypeInt32::instance(), TypeBool::instance()});
    // Eight threads may increment this at once; with a plain int that would be a data race.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                // Nothing calls this before the threads start, so the first call happens among
                // them. The size is tested first because sorted[0] is only valid when the list is
                // not empty.
                const auto& sorted = variant->sortTypesByTypeCode();
                if (sorted.size() != 3 || sorted[0]->typeCode() != TypeCode::Bool) ++wrong;
                if (TypeConcept::invalid().get() != TypeConcept::invalid().get()) ++wrong;
                if (variant->representation() != "string|int32|bool") ++wrong;
            }
        });
    // The threads use variant and wrong by reference, so they must end before this scope does.
    // Destroying a thread that was not joined would also terminate the process.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
