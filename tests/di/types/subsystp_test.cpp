/*
 * Checks the questions that can be asked about a controller type, whose controllers, segments,
 * adapters and interfaces lie in flat tables. A parent entry holds the first index and the count
 * of its children, and callers name an entry by its position below each parent; the index
 * functions turn such positions into table indexes or -1. Labels and SAIDs need an exact entry,
 * while counts fall back to the nearest one. Most tests share a small tree built before each test
 * and then altered where needed. The last group creates several types and checks sorting and
 * lookup.
 */
#include "di/subsystp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "subsystp_builder.h"
#include "subsystp_index.h"
#include "support/pools_fixture.h"
#include "type_list.h"

namespace {

using Counts = std::vector<intptr_t>;
using kwbtest::SubsysTypeBuilder;

class SubsysType : public kwbtest::PoolsTest {
protected:
    // Two controllers of two and one segments. Table indexes:
    //   segments  S00 0, S01 1, S10 2
    //   CAs       A 0, B 1 (S00); C 2 (S01); D 3, E 4, F 5 (S10)
    //   CU ints   A0 0, A1 1, B0 2, C0 3, D0 4, E0 5, E1 6, E2 7, F0 8
    //   DAs       P 0 (S00); none in S01; Q 1, R 2 (S10)
    //   dev ints  P0 0, Q0 1, Q1 2, R0 3
    void SetUp() override
    {
        PoolsTest::SetUp();
        type_ = subsystp_saveNew();
        // The order of these calls fixes the table indexes. A segment goes below the latest
        // controller, an adapter below the latest segment and an interface below the latest
        // adapter, so inserting a call shifts the indexes of later entries of that kind, which the
        // tests and the lines below use as plain numbers.
        SubsysTypeBuilder(type_)
            .controller("C0")
            .segment("S00")
            .ca("A")
            .cuInt("A0", 10)
            .cuInt("A1", 11)
            .ca("B")
            .cuInt("B0", 12)
            .da("P")
            .devInt("P0")
            .segment("S01")
            .ca("C")
            .cuInt("C0", 13)
            .controller("C1")
            .segment("S10")
            .ca("D")
            .cuInt("D0")
            .ca("E")
            .cuInt("E0")
            .cuInt("E1")
            .cuInt("E2")
            .ca("F")
            .cuInt("F0")
            .da("Q")
            .devInt("Q0")
            .devInt("Q1")
            .da("R")
            .devInt("R0");
        // Defaults differing from 1 are set on "C0", "S10", "E" and "Q", and the implicit flags on
        // "S01" for channel adapters and on "S10" for device adapters. An answer taken from a
        // wrong neighbour therefore shows up as a different number.
        type_->aCtrls[0].lDefault = 2;
        type_->aSegs[1].lCAImplicit = 1;
        type_->aSegs[2].lDefaultCAs = 2;
        type_->aSegs[2].lDAImplicit = 1;
        type_->aCAs[4].lDefault = 2;
        type_->aDAs[1].lDefault = 2;
    }

    tagSUBSYSTYPE* type_ = nullptr;
};

// The value is computed when the table is written down, so a row holds a finished result and not a
// call. Yes-or-no answers fit too, since true converts to 1 and false to 0.
struct IntCase {
    const char* what;
    int32_t actual;
    int32_t expected;
};

// Uses EXPECT, so one wrong row does not hide the rows after it, and the text in what tells which
// row failed.
void expectAll(const std::vector<IntCase>& cases)
{
    for (const IntCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(SubsysType, PositionsMapToTableIndexesWithinTheirParents)
{
    const tagSUBSYSTYPE* t = type_;
    // For channel adapter 1,0,2 the segment is entry 2, whose adapters start at index 3, so the
    // result is 3 + 2 = 5. For 0,1,1 the same sum would give 3, an adapter of "S10"; since "S01"
    // has only one adapter, the answer must be -1. In the same way segment 0,2 must not run on
    // into the segment of the next controller.
    expectAll({
        {"seg 0,0", subsystp_segmentIndex(t, 0, 0), 0},
        {"seg 0,1", subsystp_segmentIndex(t, 0, 1), 1},
        {"seg 1,0", subsystp_segmentIndex(t, 1, 0), 2},
        {"seg 1,1", subsystp_segmentIndex(t, 1, 1), -1},
        {"seg 0,2", subsystp_segmentIndex(t, 0, 2), -1},
        {"seg 2,0", subsystp_segmentIndex(t, 2, 0), -1},
        {"ca 0,0,1", subsystp_caIndex(t, 0, 0, 1), 1},
        {"ca 0,1,0", subsystp_caIndex(t, 0, 1, 0), 2},
        {"ca 1,0,2", subsystp_caIndex(t, 1, 0, 2), 5},
        {"ca 1,0,3", subsystp_caIndex(t, 1, 0, 3), -1},
        {"ca 0,1,1", subsystp_caIndex(t, 0, 1, 1), -1},
        {"ca 1,1,0", subsystp_caIndex(t, 1, 1, 0), -1},
        {"da 0,0,0", subsystp_daIndex(t, 0, 0, 0), 0},
        {"da 0,1,0", subsystp_daIndex(t, 0, 1, 0), -1},
        {"da 1,0,0", subsystp_daIndex(t, 1, 0, 0), 1},
        {"da 1,0,1", subsystp_daIndex(t, 1, 0, 1), 2},
        {"cu 0,0,0,1", subsystp_cuIntIndex(t, 0, 0, 0, 1), 1},
        {"cu 0,1,0,0", subsystp_cuIntIndex(t, 0, 1, 0, 0), 3},
        {"cu 1,0,1,2", subsystp_cuIntIndex(t, 1, 0, 1, 2), 7},
        {"cu 1,0,1,3", subsystp_cuIntIndex(t, 1, 0, 1, 3), -1},
        {"cu 1,0,3,0", subsystp_cuIntIndex(t, 1, 0, 3, 0), -1},
        {"dev 1,0,0,1", subsystp_devIntIndex(t, 1, 0, 0, 1), 2},
        {"dev 1,0,1,0", subsystp_devIntIndex(t, 1, 0, 1, 0), 3},
        {"dev 0,0,0,1", subsystp_devIntIndex(t, 0, 0, 0, 1), -1},
    });
}

TEST_F(SubsysType, LabelsAndSAIDsExistOnlyWithinTheType)
{
    const tagSUBSYSTYPE* t = type_;
    // A missing entry gives an empty string and not a null pointer, also when the missing part is
    // a parent, as in the row with segment 2 of controller 0.
    struct {
        const char* what;
        const char* actual;
        const char* expected;
    } labels[] = {
        {"ctrl 1", subsystp_getControllerLabel(t, 1), "C1"},
        {"ctrl 2", subsystp_getControllerLabel(t, 2), ""},
        {"seg 1,0", subsystp_getSegmentLabel(t, 1, 0), "S10"},
        {"seg 1,1", subsystp_getSegmentLabel(t, 1, 1), ""},
        {"ca 1,0,2", subsystp_getCALabel(t, 1, 0, 2), "F"},
        {"ca 1,0,3", subsystp_getCALabel(t, 1, 0, 3), ""},
        {"da 1,0,1", subsystp_getDALabel(t, 1, 0, 1), "R"},
        {"da 0,1,0", subsystp_getDALabel(t, 0, 1, 0), ""},
        {"cu 1,0,1,2", subsystp_getCuIntLabel(t, 1, 0, 1, 2), "E2"},
        {"cu 1,0,1,3", subsystp_getCuIntLabel(t, 1, 0, 1, 3), ""},
        {"cu 0,2,0,0", subsystp_getCuIntLabel(t, 0, 2, 0, 0), ""},
        {"dev 1,0,1,0", subsystp_getDevIntLabel(t, 1, 0, 1, 0), "R0"},
        {"dev 1,0,2,0", subsystp_getDevIntLabel(t, 1, 0, 2, 0), ""},
    };
    for (const auto& c : labels)
        EXPECT_STREQ(c.actual, c.expected) << c.what;
    // Adapter "B" has one interface, and the table entry after it belongs to "C" with SAID 13. The
    // row 0,0,1,1 shows that the answer is -1 and not that neighbour's value.
    expectAll({
        {"said 0,0,0,1", subsystp_getCuIntSAID(t, 0, 0, 0, 1), 11},
        {"said 0,0,1,0", subsystp_getCuIntSAID(t, 0, 0, 1, 0), 12},
        {"said 0,1,0,0", subsystp_getCuIntSAID(t, 0, 1, 0, 0), 13},
        {"said 0,0,1,1", subsystp_getCuIntSAID(t, 0, 0, 1, 1), -1},
        {"said 5,0,0,0", subsystp_getCuIntSAID(t, 5, 0, 0, 0), -1},
    });
}

TEST_F(SubsysType, CountsBeyondTheTypeComeFromTheNearestEntry)
{
    const tagSUBSYSTYPE* t = type_;
    // Each level is limited on its own, from the controller down. For default interfaces at 1,1,1
    // the segment falls back to "S10", adapter 1 in it is "E", and its default is 2. Controller 7
    // falls back to "C1" with one segment. If the nearest parent has no children the answer is 0,
    // as for the device adapters of "S01".
    expectAll({
        {"max segs 0", subsystp_getMaxSegments(t, 0), 2},
        {"max segs 7", subsystp_getMaxSegments(t, 7), 1},
        {"def segs 0", subsystp_getDefSegments(t, 0), 2},
        {"def segs 7", subsystp_getDefSegments(t, 7), 1},
        {"max CAs 0,0", subsystp_getMaxCAs(t, 0, 0), 2},
        {"max CAs 1,5", subsystp_getMaxCAs(t, 1, 5), 3},
        {"max CAs 4,0", subsystp_getMaxCAs(t, 4, 0), 3},
        {"max CAs 0,7", subsystp_getMaxCAs(t, 0, 7), 1},
        {"def CAs 4,4", subsystp_getDefCAs(t, 4, 4), 2},
        {"CAs implicit 0,5", subsystp_CAsAreImplicit(t, 0, 5), true},
        {"CAs implicit 1,0", subsystp_CAsAreImplicit(t, 1, 0), false},
        {"DAs implicit 9,9", subsystp_DAsAreImplicit(t, 9, 9), true},
        {"max DAs 0,1", subsystp_getMaxDAs(t, 0, 1), 0},
        {"max DAs 9,9", subsystp_getMaxDAs(t, 9, 9), 2},
        {"def DAs 0,0", subsystp_getDefDAs(t, 0, 0), 1},
        {"max cu 1,0,1", subsystp_getMaxCuInts(t, 1, 0, 1), 3},
        {"max cu 1,0,9", subsystp_getMaxCuInts(t, 1, 0, 9), 1},
        {"max cu 0,1,5", subsystp_getMaxCuInts(t, 0, 1, 5), 1},
        {"def cu 1,1,1", subsystp_getDefCuInts(t, 1, 1, 1), 2},
        {"max dev 1,0,0", subsystp_getMaxDevInts(t, 1, 0, 0), 2},
        {"max dev 1,0,7", subsystp_getMaxDevInts(t, 1, 0, 7), 1},
        {"max dev 0,1,0", subsystp_getMaxDevInts(t, 0, 1, 0), 0},
        {"def dev 3,3,0", subsystp_getDefDevInts(t, 3, 3, 0), 2},
    });
}

TEST_F(SubsysType, AllowedCountsFollowTheChildrensFlags)
{
    // Entry 1 stands for the count of two controllers, so only 1 remains in the list. Positions
    // below that controller still answer, as the rows for controller 1 show: the flag limits the
    // choice of a count and does not remove the entry.
    type_->aCtrls[1].lAllowed = 0;
    type_->aCuInts[6].lAllowed = 0; // E1: E may not have two
    const tagSUBSYSTYPE* t = type_;
    // These rows hold calls and not results, because each call needs a list of its own. The
    // lambdas copy the pointer t, so they see the flags changed above.
    struct {
        const char* what;
        std::function<int32_t(OCL*)> call;
        Counts expected;
    } cases[] = {
        {"controllers", [t](OCL* l) { return subsystp_getAllowedControllers(t, l); }, {1}},
        {"segs 0", [t](OCL* l) { return subsystp_getAllowedSegments(t, 0, l); }, {1, 2}},
        {"CAs 1,0", [t](OCL* l) { return subsystp_getAllowedCAs(t, 1, 0, l); }, {1, 2, 3}},
        {"cu 1,0,1", [t](OCL* l) { return subsystp_getAllowedCuInts(t, 1, 0, 1, l); }, {1, 3}},
        {"dev 1,0,0", [t](OCL* l) { return subsystp_getAllowedDevInts(t, 1, 0, 0, l); }, {1, 2}},
        // A parent beyond the type whose nearest entry has children: one.
        {"segs 3", [t](OCL* l) { return subsystp_getAllowedSegments(t, 3, l); }, {1}},
        {"CAs 1,4", [t](OCL* l) { return subsystp_getAllowedCAs(t, 1, 4, l); }, {1}},
        {"DAs 5,0", [t](OCL* l) { return subsystp_getAllowedDAs(t, 5, 0, l); }, {1}},
        {"cu 1,0,7", [t](OCL* l) { return subsystp_getAllowedCuInts(t, 1, 0, 7, l); }, {1}},
        // A parent without children: nothing, wherever it is.
        {"DAs 0,1", [t](OCL* l) { return subsystp_getAllowedDAs(t, 0, 1, l); }, {}},
        {"dev 0,1,0", [t](OCL* l) { return subsystp_getAllowedDevInts(t, 0, 1, 0, l); }, {}},
        {"dev 0,4,2", [t](OCL* l) { return subsystp_getAllowedDevInts(t, 0, 4, 2, l); }, {}},
    };
    for (const auto& c : cases) {
        // The list is new for each row because the calls append to what is there; a shared one
        // would carry counts over from the row before.
        kwbtest::TypeList list;
        EXPECT_EQ(c.call(list.handle()), static_cast<int32_t>(c.expected.size())) << c.what;
        EXPECT_EQ(list.values(), c.expected) << c.what;
    }
}

TEST_F(SubsysType, AllowTwoAndFourOfFourAdaptersSkipsThree)
{
    // A separate type is built, so the shared tree plays no part and its adapters have the indexes
    // 0 to 3. Entry 2 is then the one that stands for three adapters.
    tagSUBSYSTYPE* type = subsystp_saveNew();
    SubsysTypeBuilder builder(type);
    builder.controller("").segment("");
    for (int32_t a = 0; a < 4; ++a)
        builder.ca("").cuInt("");
    type->aCAs[2].lAllowed = 0; // ALLOW (1, 2, 4)
    kwbtest::TypeList list;
    EXPECT_EQ(subsystp_getAllowedCAs(type, 0, 0, list.handle()), 3);
    // The result counts what was appended, not what the list holds.
    EXPECT_EQ(subsystp_getAllowedCAs(type, 0, 0, list.handle()), 3);
    EXPECT_EQ(list.values(), (Counts{1, 2, 4, 1, 2, 4}));
}

TEST_F(SubsysType, EightAllowedAdaptersOutgrowTheList)
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    SubsysTypeBuilder builder(type);
    builder.controller("").segment("");
    for (const char* label : {"A", "B", "C", "D", "E", "F", "G", "H"})
        builder.da("").devInt(label);
    // The functions take the address of the list handle, since adding an entry returns the list to
    // use from then on. Reading the values back through the same object shows that eight entries
    // arrive complete and in order.
    kwbtest::TypeList list;
    EXPECT_EQ(subsystp_getAllowedDAs(type, 0, 0, list.handle()), 8);
    EXPECT_EQ(list.values(), (Counts{1, 2, 3, 4, 5, 6, 7, 8}));
    // The adapters have empty labels and only their interfaces are named, so "H" proves that
    // adapter position 7 leads to the eighth adapter and its own interface.
    EXPECT_STREQ(subsystp_getDevIntLabel(type, 0, 0, 7, 0), "H");
}

TEST_F(SubsysType, ANewTypeHasNoSAIDsAndNothingElse)
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    EXPECT_EQ(type->hdr.type, TYPE_SUBSYSTYPE);
    // ASSERT stops at the first wrong entry instead of reporting the whole table.
    for (int32_t said : type->alSAIDs)
        ASSERT_EQ(said, -1);
    // The check works on a copy, in which the SAIDs just verified are zeroed so that the remaining
    // bytes can be compared with zero in one step. The header is left out because it holds the
    // record type; this relies on hdr being the first member.
    tagSUBSYSTYPE rest = *type;
    std::memset(rest.alSAIDs, 0, sizeof rest.alSAIDs);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&rest);
    EXPECT_EQ(std::vector<unsigned char>(bytes + sizeof rest.hdr, bytes + sizeof rest),
              std::vector<unsigned char>(sizeof rest - sizeof rest.hdr, 0));
}

TEST_F(SubsysType, ATypeWithoutEntriesAnswersZeroAndNothing)
{
    // The fallback to the nearest entry has nothing to fall back on here, so positions such as 3
    // or 2,2 must give 0 or false without reading a neighbour. The SAID is -1, as for any missing
    // interface.
    const tagSUBSYSTYPE* t = subsystp_saveNew();
    expectAll({
        {"max segs", subsystp_getMaxSegments(t, 0), 0},
        {"def segs", subsystp_getDefSegments(t, 3), 0},
        {"max CAs", subsystp_getMaxCAs(t, 0, 0), 0},
        {"DAs implicit", subsystp_DAsAreImplicit(t, 2, 2), false},
        {"max cu", subsystp_getMaxCuInts(t, 1, 1, 1), 0},
        {"said", subsystp_getCuIntSAID(t, 0, 0, 0, 0), -1},
    });
    EXPECT_STREQ(subsystp_getControllerLabel(t, 0), "");
    EXPECT_STREQ(subsystp_getCALabel(t, 0, 0, 0), "");
    kwbtest::TypeList list;
    EXPECT_EQ(subsystp_getAllowedControllers(t, list.handle()), 0);
    EXPECT_EQ(subsystp_getAllowedSegments(t, 0, list.handle()), 0);
    EXPECT_EQ(subsystp_getAllowedCuInts(t, 0, 0, 0, list.handle()), 0);
    EXPECT_TRUE(list.values().empty());
}

TEST_F(SubsysType, ChildrenOutsideTheirTableReadAsBeyondTheType)
{
    // A damaged record: the segment's last two adapters would lie past the
    // end of the channel-adapter table.
    TYPESEG& seg = type_->aSegs[2];
    // The segment now claims the indexes 62 to 65 of a table of 64. Positions 0 and 1 are the
    // entries 62 and 63; positions 2 and 3 are within the count but outside the table.
    seg.lFirstCA = 62;
    seg.lCACount = 4;
    // The entries 62 and 63 were never built and are not flagged as allowed. Setting the flag
    // everywhere makes sure that the list below ends after 2 because the table ends, and not
    // because a flag is missing.
    for (TYPEGROUP& ca : type_->aCAs)
        ca.lAllowed = 1;
    EXPECT_EQ(subsystp_caIndex(type_, 1, 0, 1), 63);
    EXPECT_EQ(subsystp_caIndex(type_, 1, 0, 2), -1);
    EXPECT_STREQ(subsystp_getCALabel(type_, 1, 0, 3), "");
    // Position 3 has no entry, and the entries 62 and 63 that do exist have no interfaces, so the
    // count is 0.
    EXPECT_EQ(subsystp_getMaxCuInts(type_, 1, 0, 3), 0);
    kwbtest::TypeList list;
    EXPECT_EQ(subsystp_getAllowedCAs(type_, 1, 0, list.handle()), 2);
    EXPECT_EQ(list.values(), (Counts{1, 2}));
}

TEST_F(SubsysType, DamagedCountsAreBoundedByTheirTables)
{
    // A damaged record: every count and default 0x7FFFFFFF. The creators
    // build what these answers say, so they must stay within the tables.
    constexpr int32_t huge = 0x7FFFFFFF;
    // Counts and defaults are set to the same value, so a default that is merely cut to its count
    // would still be far too large.
    type_->lCtrlCount = huge;
    type_->aCtrls[0].lCount = type_->aCtrls[0].lDefault = huge;
    TYPESEG& seg = type_->aSegs[0];
    seg.lCACount = seg.lDefaultCAs = seg.lDACount = seg.lDefaultDAs = huge;
    type_->aCAs[0].lCount = type_->aCAs[0].lDefault = huge;
    type_->aDAs[0].lCount = type_->aDAs[0].lDefault = huge;
    // The damaged parents are the first entries of their tables and their children start at index
    // 0, so the limit is the whole child table. For a later start it would be smaller, as with 62,
    // where only two adapters were left.
    expectAll({
        {"max segs", subsystp_getMaxSegments(type_, 0), 16},
        {"def segs", subsystp_getDefSegments(type_, 0), 16},
        {"max CAs", subsystp_getMaxCAs(type_, 0, 0), 64},
        {"def CAs", subsystp_getDefCAs(type_, 0, 0), 64},
        {"max DAs", subsystp_getMaxDAs(type_, 0, 0), 32},
        {"def DAs", subsystp_getDefDAs(type_, 0, 0), 32},
        {"max cu", subsystp_getMaxCuInts(type_, 0, 0, 0), 128},
        {"def cu", subsystp_getDefCuInts(type_, 0, 0, 0), 128},
        {"max dev", subsystp_getMaxDevInts(type_, 0, 0, 0), 64},
        {"def dev", subsystp_getDefDevInts(type_, 0, 0, 0), 64},
    });
    // Only upper bounds are checked for the lists, because the number of entries also depends on
    // the flags of entries that were never built.
    kwbtest::TypeList controllers;
    EXPECT_LE(subsystp_getAllowedControllers(type_, controllers.handle()), 8);
    kwbtest::TypeList interfaces;
    EXPECT_LE(subsystp_getAllowedCuInts(type_, 0, 0, 0, interfaces.handle()), 128);
}

TEST_F(SubsysType, ADefaultAboveItsCountIsTheCount)
{
    // Adapter "E" has three interfaces, so a default of 9 is answered as 3. The segment's default
    // of -3 is answered as 0: a default is kept between 0 and the count it belongs to.
    type_->aCAs[4].lDefault = 9;
    type_->aSegs[2].lDefaultCAs = -3;
    EXPECT_EQ(subsystp_getDefCuInts(type_, 1, 0, 1), 3);
    EXPECT_EQ(subsystp_getDefCAs(type_, 1, 0), 0);
}

TEST_F(SubsysType, ANegativePositionIsAnInternalFailure)
{
    const tagSUBSYSTYPE* t = type_;
    // The negative value appears at different places among the arguments, since it must be caught
    // for a parent as well as for the entry itself. The list is only there to complete the call.
    kwbtest::TypeList list;
    EXPECT_INTERNAL_FAILURE(subsystp_getControllerLabel(t, -1));
    EXPECT_INTERNAL_FAILURE(subsystp_getMaxSegments(t, -1));
    EXPECT_INTERNAL_FAILURE(subsystp_getSegmentLabel(t, 0, -1));
    EXPECT_INTERNAL_FAILURE(subsystp_getMaxCAs(t, -2, 0));
    EXPECT_INTERNAL_FAILURE(subsystp_getDALabel(t, 0, 0, -1));
    EXPECT_INTERNAL_FAILURE(subsystp_getAllowedCuInts(t, 0, 0, -1, list.handle()));
    // Also below a parent that lies beyond the type.
    EXPECT_INTERNAL_FAILURE(subsystp_getCuIntSAID(t, 5, 0, 0, -1));
    EXPECT_INTERNAL_FAILURE(subsystp_getMaxDevInts(t, 0, 9, -1));
}

// Sorted lists and lookups.

tagSUBSYSTYPE* named(const char* name, int32_t rank, const char* unitType = "", const char* abbrev = "")
{
    // The type stays in the pools after the return, so callers drop the pointer when the type is
    // only there to be passed over. Such a type has no controllers or other entries, which sorting
    // and lookups do not need.
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::snprintf(type->szName, sizeof type->szName, "%s", name);
    std::snprintf(type->szUnitType, sizeof type->szUnitType, "%s", unitType);
    std::snprintf(type->szAbbrev, sizeof type->szAbbrev, "%s", abbrev);
    type->lRank = rank;
    return type;
}

using SubsysTypes = kwbtest::PoolsTest;

TEST_F(SubsysTypes, AllSetSortsByRankThenName)
{
    // The records are created out of order. "Aardvark" would be first by name but has rank 2, so
    // it follows the three types of rank 1, and "Zeta" with rank 3 still precedes the built-in
    // type with rank 4.
    tagSUBSYSTYPE* builtIn = named("Default Controller Type", 4);
    tagSUBSYSTYPE* beta = named("beta", 1);
    tagSUBSYSTYPE* zeta = named("Zeta", 3);
    tagSUBSYSTYPE* upper = named("Alpha", 1);
    tagSUBSYSTYPE* aardvark = named("Aardvark", 2);
    tagSUBSYSTYPE* lower = named("alpha", 1);
    kwbtest::TypeList list;
    EXPECT_EQ(subsystp_allSet(list.handle()), 6);
    // Letters before case, then lower case first: the system's collation.
    EXPECT_EQ(list.records<tagSUBSYSTYPE>(),
              (std::vector<tagSUBSYSTYPE*>{lower, upper, beta, aardvark, zeta, builtIn}));
}

TEST_F(SubsysTypes, AllSetWantsAnEmptyList)
{
    named("One", 1);
    kwbtest::TypeList list;
    // The first call leaves its result in the list, and that alone makes the second call fail. A
    // caller has to start with a fresh list for each call.
    subsystp_allSet(list.handle());
    EXPECT_INTERNAL_FAILURE(subsystp_allSet(list.handle()));
}

TEST_F(SubsysTypes, UnitTypeSetIgnoresLetterCaseAndSortsTheWholeList)
{
    // "Other" is put in the list beforehand and stays there although its unit type does not match.
    // "Near" is left out, because "ESS2" only begins with the text and the whole unit type has to
    // be equal.
    tagSUBSYSTYPE* other = named("Other", 1, "3990");
    tagSUBSYSTYPE* ess2 = named("Ess two", 2, "ESS");
    named("Near", 1, "ESS2");
    tagSUBSYSTYPE* ess1 = named("Ess one", 1, "ess");
    kwbtest::TypeList list;
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(other));
    // The result is the size of the whole list, 3, and not the two types added, unlike the
    // functions for allowed counts. The earlier entry is sorted in as well: "Ess one" and "Other"
    // have rank 1, and "Ess two" follows with rank 2.
    EXPECT_EQ(subsystp_unitTypeSet(list.handle(), "Ess"), 3);
    EXPECT_EQ(list.records<tagSUBSYSTYPE>(), (std::vector<tagSUBSYSTYPE*>{ess1, other, ess2}));
}

TEST_F(SubsysTypes, FindTakesTheFirstExactNameInSortedOrder)
{
    // The type of rank 1 is created between the other two, so neither the first nor the last
    // created would pass. A different case or a shorter name finds nothing.
    named("Same", 2);
    tagSUBSYSTYPE* first = named("Same", 1);
    named("Same", 3);
    EXPECT_EQ(subsystp_find("Same"), first);
    EXPECT_EQ(subsystp_find("same"), nullptr);
    EXPECT_EQ(subsystp_find("Sam"), nullptr);
}

TEST_F(SubsysTypes, FindByAbbrevIdMatchesExactlyAndEmptyFindsOneWithoutId)
{
    // Three types have no id. In sorted order "Yak" with rank 1 precedes "Xen" and "Zed", so an
    // empty id finds "Yak", whereas an id no type carries gives a null pointer.
    named("Zed", 3);
    tagSUBSYSTYPE* withoutId = named("Yak", 1);
    tagSUBSYSTYPE* withId = named("Abc", 2, "", "A1");
    named("Xen", 2);
    EXPECT_EQ(subsystp_findByAbbrevId("A1"), withId);
    EXPECT_EQ(subsystp_findByAbbrevId(""), withoutId);
    EXPECT_EQ(subsystp_findByAbbrevId("a1"), nullptr);
    EXPECT_EQ(subsystp_findByAbbrevId("B"), nullptr);
}

} // namespace
