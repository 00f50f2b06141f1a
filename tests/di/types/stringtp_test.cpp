/*
 * Checks the answers that the string type functions give about one record, and the sorted lists
 * and lookups over several records. The first group of tests shares a record that is built field
 * by field before each test, so a test can change single fields and ask again without affecting
 * the next. Questions about counts answer with numbers or fill a list with the counts a user may
 * choose, which are one-based, while units, interfaces and device positions are zero-based. The
 * second group starts without records of its own and creates them in an order that differs from
 * the expected one, so that a result in creation order would not pass.
 */
#include "di/stringtp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "di/subsystp.h"
#include "support/pools_fixture.h"
#include "type_list.h"

namespace {

using Counts = std::vector<intptr_t>;

class StringType : public kwbtest::PoolsTest {
protected:
    // Four units "U0" to "U3" of 8, 8, 4 and 2 devices at device positions
    // 0-7, 8-15, 16-19 and 20-21; three string interfaces "A" to "C", the
    // second not allowed.
    void SetUp() override
    {
        // The base fixture is set up first, because the record below is created through the code
        // under test.
        PoolsTest::SetUp();
        type_ = stringtp_saveNew();
        type_->lColumns = 1;
        int32_t position = 0;
        for (int32_t devices : {8, 8, 4, 2}) {
            // lUnitCount serves as the index of the unit being filled until it is raised at the
            // end of the pass. Label, device count and position map therefore agree: the third
            // pass writes "U2", 4 devices and positions 16 to 19 with unit 2.
            STRTYPEUNIT& unit = type_->aUnits[type_->lUnitCount];
            std::snprintf(unit.szLabel, sizeof unit.szLabel, "U%d", type_->lUnitCount);
            unit.lDevices = devices;
            for (int32_t d = 0; d < devices; ++d)
                type_->alDevUnit[position++] = type_->lUnitCount;
            ++type_->lUnitCount;
        }
        // A new record is all zero here, and zero names unit 0. Without this loop position 22
        // would count as a device of "U0" instead of belonging to no unit.
        for (; position < STRINGTP_DEVICE_POSITIONS; ++position)
            type_->alDevUnit[position] = -1;
        type_->lDefaultUnits = 1;
        for (const char* label : {"A", "B", "C"}) {
            TYPELABEL& entry = type_->aInts[type_->lIntCount++];
            std::snprintf(entry.szLabel, sizeof entry.szLabel, "%s", label);
            entry.lAllowed = 1;
        }
        // The flag of entry n decides whether n + 1 interfaces may be chosen. Clearing entry 1,
        // "B", removes the count 2 and leaves 1 and 3.
        type_->aInts[1].lAllowed = 0;
        type_->lDefaultInts = 1;
    }

    tagSTRINGTYPE* type_ = nullptr;
};

TEST_F(StringType, UnitsAreChosenFromOneToTheCountUnlessExact)
{
    EXPECT_EQ(stringtp_getMaxUnits(type_), 4);
    EXPECT_EQ(stringtp_getDefUnits(type_), 1);
    kwbtest::TypeList open;
    EXPECT_EQ(stringtp_getAllowedUnits(type_, open.handle()), 4);
    EXPECT_EQ(open.values(), (Counts{1, 2, 3, 4}));

    // With lExactly set there is no choice to offer, so the list stays empty and the result is 0,
    // although the type still has four units.
    type_->lExactly = 1;
    kwbtest::TypeList exact;
    EXPECT_EQ(stringtp_getAllowedUnits(type_, exact.handle()), 0);
    EXPECT_TRUE(exact.values().empty());
}

TEST_F(StringType, UnitsBeyondTheCountHaveNoLabelAndTheLastUnitsDevices)
{
    // Label and device count treat a unit past the end differently. Units 4 and 7 have an empty
    // label, but their device count is that of the last unit, "U3", which is 2.
    struct {
        int32_t unit;
        const char* label;
        int32_t devices;
    } cases[] = {{0, "U0", 8}, {2, "U2", 4}, {3, "U3", 2}, {4, "", 2}, {7, "", 2}};
    for (const auto& c : cases) {
        EXPECT_STREQ(stringtp_getUnitLabel(type_, c.unit), c.label) << c.unit;
        EXPECT_EQ(stringtp_getMaxDevices(type_, c.unit), c.devices) << c.unit;
    }
}

TEST_F(StringType, DevicePositionsMapToUnitsBelowTwoHundredFiftySix)
{
    // Position 255 is given a unit so that the last accepted position has an answer other than -1.
    // Positions 256 and 1000 then show that a position too large is answered with -1 and is not a
    // failure.
    type_->alDevUnit[255] = 3;
    struct {
        int32_t position;
        int32_t unit;
    } cases[] = {{0, 0}, {15, 1}, {16, 2}, {21, 3}, {22, -1}, {255, 3}, {256, -1}, {1000, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(stringtp_getDeviceUnitIndex(type_, c.position), c.unit) << c.position;
}

TEST_F(StringType, ANegativePositionIsAnInternalFailure)
{
    // A position that is too large gets an ordinary answer, but a negative one ends in an internal
    // failure, even where -1 or an empty label would be available as an answer.
    EXPECT_INTERNAL_FAILURE(stringtp_getDeviceUnitIndex(type_, -1));
    EXPECT_INTERNAL_FAILURE(stringtp_getUnitLabel(type_, -1));
    EXPECT_INTERNAL_FAILURE(stringtp_getMaxDevices(type_, -1));
    EXPECT_INTERNAL_FAILURE(stringtp_getHosIntLabel(type_, -1));
}

TEST_F(StringType, StringInterfacesFollowTheirFlags)
{
    EXPECT_EQ(stringtp_getMaxHosInts(type_), 3);
    EXPECT_EQ(stringtp_getDefHosInts(type_), 1);
    kwbtest::TypeList list;
    // The result is the number of counts listed, 2, and not the largest of them, 3. The labels
    // below go by zero-based index, so "C" is interface 2 although it stands for the count 3.
    EXPECT_EQ(stringtp_getAllowedHosInts(type_, list.handle()), 2);
    EXPECT_EQ(list.values(), (Counts{1, 3}));
    EXPECT_STREQ(stringtp_getHosIntLabel(type_, 2), "C");
    EXPECT_STREQ(stringtp_getHosIntLabel(type_, 3), "");
}

TEST_F(StringType, DamagedCountsAndUnitIndexesAreBounded)
{
    // A damaged record: counts and defaults 0x7FFFFFFF, a position naming
    // unit 40 of a table of 32.
    constexpr int32_t huge = 0x7FFFFFFF;
    // Counts and defaults are damaged together, since a default limited only by its count would
    // still be huge. Each answer has to stop at the table size of 32.
    type_->lUnitCount = type_->lDefaultUnits = huge;
    type_->lIntCount = type_->lDefaultInts = huge;
    type_->alDevUnit[3] = 40;
    type_->alDevUnit[4] = -7;
    EXPECT_EQ(stringtp_getMaxUnits(type_), 32);
    EXPECT_EQ(stringtp_getDefUnits(type_), 32);
    EXPECT_EQ(stringtp_getMaxHosInts(type_), 32);
    EXPECT_EQ(stringtp_getDefHosInts(type_), 32);
    kwbtest::TypeList units;
    EXPECT_EQ(stringtp_getAllowedUnits(type_, units.handle()), 32);
    EXPECT_EQ(units.values().size(), 32u);
    kwbtest::TypeList ints;
    // Only the upper bound is checked, because the entries after the first three were never filled
    // and their flags decide how many counts are listed.
    EXPECT_LE(stringtp_getAllowedHosInts(type_, ints.handle()), 32);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(type_, 3), -1);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(type_, 4), -1);

    // Unit 4 lies within the table of 32 but is not one of the four units the type has, so
    // position 5 must answer -1. Position 6 was left alone and still belongs to unit 0.
    type_->lUnitCount = 4;
    type_->alDevUnit[5] = 4;
    EXPECT_EQ(stringtp_getDeviceUnitIndex(type_, 5), -1);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(type_, 6), 0);
}

TEST_F(StringType, ANewTypeIsZeroAndHasNoUnits)
{
    tagSTRINGTYPE* type = stringtp_saveNew();
    EXPECT_EQ(type->hdr.type, TYPE_STRINGTYPE);
    EXPECT_EQ(type->alDevUnit[0], 0);
    EXPECT_EQ(type->lColumns, 0);
    // There is no last unit to fall back on in an empty type, so the device count is 0.
    EXPECT_EQ(stringtp_getMaxDevices(type, 0), 0);
    EXPECT_STREQ(stringtp_getUnitLabel(type, 0), "");
    kwbtest::TypeList list;
    EXPECT_EQ(stringtp_getAllowedUnits(type, list.handle()), 0);
    EXPECT_EQ(stringtp_getAllowedHosInts(type, list.handle()), 0);
    EXPECT_TRUE(list.values().empty());
}

// Sorted lists and lookups.

tagSTRINGTYPE* named(const char* name, int32_t rank, bool twoHeaded, const char* unitType = "", const char* abbrev = "")
{
    // The record is found later through the pools, so a caller may ignore the returned pointer
    // when it needs the type only as a bystander. Fields not set here stay zero.
    tagSTRINGTYPE* type = stringtp_saveNew();
    std::snprintf(type->szName, sizeof type->szName, "%s", name);
    std::snprintf(type->szUnitType, sizeof type->szUnitType, "%s", unitType);
    std::snprintf(type->szAbbrev, sizeof type->szAbbrev, "%s", abbrev);
    type->lRank = rank;
    type->lTwoHeaded = twoHeaded;
    return type;
}

using StringTypes = kwbtest::PoolsTest;

TEST_F(StringTypes, AllSetSortsByRankThenTwoHeadedThenName)
{
    tagSTRINGTYPE* builtIn = named("Default String Type", 4, false);
    tagSTRINGTYPE* twoA = named("A two", 1, true);
    tagSTRINGTYPE* oneB = named("B one", 1, false);
    tagSTRINGTYPE* rank2 = named("A", 2, false);
    tagSTRINGTYPE* oneC = named("C one", 1, false);
    tagSTRINGTYPE* twoB = named("B two", 1, true);
    kwbtest::TypeList list;
    // "A two" comes after "C one" although its name sorts first: within rank 1 the one-headed
    // types precede the two-headed ones, and names decide only after that. Rank 2 follows with
    // "A", and the built-in type with rank 4 is last.
    EXPECT_EQ(stringtp_allSet(list.handle()), 6);
    EXPECT_EQ(list.records<tagSTRINGTYPE>(), (std::vector<tagSTRINGTYPE*>{oneB, oneC, twoA, twoB, rank2, builtIn}));

    // One entry is enough to make the call fail, as it accepts only an empty list. ocl_add returns
    // the list to use from then on, so its result is stored back through the handle.
    kwbtest::TypeList full;
    *full.handle() = ocl_add(*full.handle(), reinterpret_cast<intptr_t>(oneB));
    EXPECT_INTERNAL_FAILURE(stringtp_allSet(full.handle()));
}

TEST_F(StringTypes, UnitTypeSetIgnoresLetterCase)
{
    // The two matches differ from the search text and from each other in case. "Two" is created
    // first but listed second, because it is two-headed at the same rank.
    tagSTRINGTYPE* two = named("Two", 1, true, "dasd");
    named("Other", 1, false, "TAPE");
    tagSTRINGTYPE* one = named("One", 1, false, "DASD");
    kwbtest::TypeList list;
    EXPECT_EQ(stringtp_unitTypeSet(list.handle(), "Dasd"), 2);
    EXPECT_EQ(list.records<tagSTRINGTYPE>(), (std::vector<tagSTRINGTYPE*>{one, two}));
}

TEST_F(StringTypes, LookupsSeeOnlyStringTypesInSortedOrder)
{
    // A controller type of the same name and id that would sort first.
    tagSUBSYSTYPE* controller = subsystp_saveNew();
    std::snprintf(controller->szName, sizeof controller->szName, "Twin");
    std::snprintf(controller->szAbbrev, sizeof controller->szAbbrev, "T1");
    named("Twin", 1, true, "", "T2");
    tagSTRINGTYPE* single = named("Twin", 1, false, "", "T1");
    tagSTRINGTYPE* noId = named("Plain", 2, false);
    // Both string types named "Twin" have rank 1, so the one-headed one is found although it was
    // created later.
    EXPECT_EQ(stringtp_find("Twin"), single);
    EXPECT_EQ(stringtp_findByAbbrevId("T1"), single);
    // An empty id is matched like any other text and finds the type whose id is empty, here
    // "Plain". Ids are compared with regard to case, so "t1" finds nothing.
    EXPECT_EQ(stringtp_findByAbbrevId(""), noId);
    EXPECT_EQ(stringtp_findByAbbrevId("t1"), nullptr);
}

} // namespace
