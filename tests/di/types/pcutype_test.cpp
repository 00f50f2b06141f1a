/*
 * Checks the queries that ask a modelled segment or adapter what its controller type allows,
 * labels and numbers. The fixture builds a type and a model that deliberately has more parts than
 * the type describes, so the tests meet both the described value and the fallback for a part
 * without an entry.
 */
#include "di/pcutype.h"

#include <gtest/gtest.h>

#include <vector>

#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "phys_fixture.h"
#include "subsystp_builder.h"
#include "type_list.h"

namespace {

using Values = std::vector<intptr_t>;

// One controller type entry of one segment with two channel adapters (A of
// CU interfaces A0 [SAID 0x10] and A1, B of B0) and one device adapter P of
// P0; the model's controller has one segment of three channel adapters and
// one device adapter, and a second segment beyond the type.
class TypeDriven : public kwbtest::PhysTest {
protected:
    void SetUp() override
    {
        PhysTest::SetUp();
        tagSUBSYSTYPE* type = subsystp_saveNew();
        kwbtest::SubsysTypeBuilder(type)
            .controller("C0")
            .segment("S0")
            .ca("A")
            .cuInt("A0", 0x10)
            .cuInt("A1")
            .ca("B")
            .cuInt("B0")
            .da("P")
            .devInt("P0");
        // Adapter A then defaults to both its interfaces, which tells its default apart from the
        // fallback of 1.
        type->aCAs[0].lDefault = 2;
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "");
        segment_ = segment_createInController(controller, "S0");
        // A and B match the type's two entries in order; X comes third and has none.
        for (const char* label : {"A", "B", "X"})
            cas_.push_back(CA_addToSegment(segment_, label));
        da_ = DA_addToSegment(segment_, "P");
        beyond_ = segment_createInController(controller, "S1");
    }

public: // read by the case table's functions
    tagSEGMENT* segment_ = nullptr;
    tagSEGMENT* beyond_ = nullptr;
    std::vector<tagCA*> cas_;
    tagDA* da_ = nullptr;
};

TEST_F(TypeDriven, AllowedNumbersComeFromTheEntryAndAreOneBeyondIt)
{
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the fixture is passed
        // in as an argument.
        int32_t (*read)(const TypeDriven&, OCL*);
        Values expected;
    };
    const Case cases[] = {
        {"CAs", [](const TypeDriven& t, OCL* l) { return segment_getAllowedCAs(t.segment_, l); }, {1, 2}},
        {"DAs", [](const TypeDriven& t, OCL* l) { return segment_getAllowedDAs(t.segment_, l); }, {1}},
        {"CAs beyond", [](const TypeDriven& t, OCL* l) { return segment_getAllowedCAs(t.beyond_, l); }, {1}},
        {"cu ints A", [](const TypeDriven& t, OCL* l) { return CA_getAllowedCuInts(t.cas_[0], l); }, {1, 2}},
        {"cu ints X", [](const TypeDriven& t, OCL* l) { return CA_getAllowedCuInts(t.cas_[2], l); }, {1}},
        {"dev ints", [](const TypeDriven& t, OCL* l) { return DA_getAllowedDevInts(t.da_, l); }, {1}},
    };
    for (const Case& c : cases) {
        // The list starts with room for one value. A result of {1, 2} makes it grow, and the
        // handle lets the callee store the moved list.
        kwbtest::TypeList list;
        EXPECT_EQ(c.read(*this, list.handle()), static_cast<int32_t>(c.expected.size())) << c.what;
        EXPECT_EQ(list.values(), c.expected) << c.what;
    }
}

// Indexes past the type's entries are valid input here: labels come back as an empty string, not
// null, and counts fall back to 1.
TEST_F(TypeDriven, TheThirdAdapterBeyondTheTypeHasNoLabelOneInterfaceAndNoSAID)
{
    EXPECT_EQ(CA_getDefaultCuIntCount(cas_[0]), 2);
    EXPECT_EQ(CA_getDefaultCuIntCount(cas_[2]), 1);
    EXPECT_EQ(DA_getDefDevInts(da_), 1);
    EXPECT_STREQ(segment_getCALabel(segment_, 1), "B");
    EXPECT_STREQ(segment_getCALabel(segment_, 2), "");
    EXPECT_STREQ(segment_getCALabel(beyond_, 0), "");
    EXPECT_STREQ(segment_getDALabel(segment_, 0), "P");
    EXPECT_STREQ(CA_getCuIntLabel(cas_[0], 1), "A1");
    EXPECT_STREQ(CA_getCuIntLabel(cas_[0], 2), "");
    EXPECT_STREQ(CA_getCuIntLabel(cas_[2], 0), "");
    EXPECT_STREQ(DA_getDevIntLabel(da_, 0), "P0");
    EXPECT_EQ(pcu_CA_getCuIntSAID(cas_[0], 0), 0x10);
    // -1 means no SAID, both for an interface described without one and for an adapter the type
    // does not know.
    EXPECT_EQ(pcu_CA_getCuIntSAID(cas_[0], 1), -1);
    EXPECT_EQ(pcu_CA_getCuIntSAID(cas_[2], 0), -1);
}

} // namespace
