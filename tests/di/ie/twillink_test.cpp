// The TWILLINK step: links made from their records with a route and the
// record's attributes, links that stand updated, every refusal with its
// message leaving the store as it was, the limit of 8 links to a pair of
// logical control units, and the counts of the links made and changed.
#include "di/twillink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/route.h"
#include "di/twilconn.h"
#include "import_fixture.h"
#include "objs/op.h"

namespace {

using Strings = std::vector<std::string>;

// Controller PRI, whose segment holds CUs 0100 and 0101 and the interfaces
// I0 (below port 11 of director 0A) and I1 (cabled to nothing); controller
// SEC, whose segment holds CU 0200 and the interfaces T0 and T1 below ports
// 2F and 30, the link addresses that reach it from I0. CU 0300 is in no
// controller.
class TwillinkTable : public kwbtest::ImportStepTest<kwbtest::fileControllers> {
protected:
    void SetUp() override
    {
        ImportStepTest::SetUp();
        tagSEGMENT* primary = segmentOf("PRI", {"I0", "I1"});
        tagSEGMENT* secondary = segmentOf("SEC", {"T0", "T1"});
        source = host.cu(0x0100);
        HCu_joinToSegment(source, primary);
        other = host.cu(0x0101);
        HCu_joinToSegment(other, primary);
        target = host.cu(0x0200);
        HCu_joinToSegment(target, secondary);
        host.cu(0x0300);
        routed = interfaceOf(primary, 0);
        unrouted = interfaceOf(primary, 1);
        tagDIR* dir = director(0x0A, {0x11, 0x2F, 0x30});
        hang(dirLink(dir, 0x11), routed);
        hang(dirLink(dir, 0x2F), interfaceOf(secondary, 0));
        hang(dirLink(dir, 0x30), interfaceOf(secondary, 1));
        routedKey = key(IETABLE_CUINT, routed);
        unroutedKey = key(IETABLE_CUINT, unrouted);
    }
    void TearDown() override
    {
        TWILConnectionList::deleteInstance();
        LCUInfoList::deleteInstance();
        ImportStepTest::TearDown();
    }
    static tagSEGMENT* segmentOf(const char* label, std::initializer_list<const char*> interfaces)
    {
        tagCONTROLLER* c = controller_createInSubsystem(subsystem(), label, "");
        tagSEGMENT* s = segment_createInController(c, "S");
        tagCA* ca = CA_addToSegment(s, "A");
        for (const char* name : interfaces)
            cuInt_addToCA(ca, name, -1, INTTYPE_SERIAL);
        return s;
    }
    static tagCUINT* interfaceOf(const tagSEGMENT* s, int32_t index)
    {
        return reinterpret_cast<tagCUINT*>(vla_get(first<tagCA>(s->vlaCAs)->vlaCuInts, index));
    }
    // A link of the routed interface to CU 0200 from CU 0100, as an earlier
    // import or the dialogs leave it.
    tagCUINTCU* standing(int32_t linkAddress, int32_t cuadd = 5, int32_t devn = 0x0A00, const char* text = "Copy")
    {
        tagCUINTCU* link = cuIntCu_create(routed, target->lpCtrlunit);
        cuIntCu_joinToSourceCu(link, source->lpCtrlunit);
        cuIntCu_setDLA(link, linkAddress);
        cuIntCu_setCUADD(link, cuadd);
        cuIntCu_setDEVN(link, devn);
        cuIntCu_setDescription(link, text);
        return link;
    }
    // A record from the interface of CU 0100 to CU 0200 with the fields
    // given besides.
    static void twillink(const std::string& interface, int32_t line, const Fields& given = {})
    {
        Fields fields = {
            {"Source interface", interface.c_str()}, {"Source control unit", "0100"}, {"Target control unit", "0200"}};
        for (const auto& field : given) {
            auto same = std::find_if(fields.begin(), fields.end(),
                                     [&](const auto& f) { return std::string(f.first) == field.first; });
            if (same != fields.end())
                same->second = field.second;
            else
                fields.push_back(field);
        }
        add(IETABLE_TWILLINK, "", line, fields);
    }
    static void apply()
    {
        loaded();
        ieProgress_start("Processing TWILLINK records", tmgr_recordCount(IETABLE_TWILLINK));
        import_applyTwillinkTable();
    }
    static std::vector<int32_t> counts() { return {impconn_getTwilLinksCreated(), impconn_getTwilLinksUpdated()}; }
    static std::vector<tagCUINTCU*> links()
    {
        std::vector<tagCUINTCU*> all;
        for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU))
            all.push_back(reinterpret_cast<tagCUINTCU*>(record));
        return all;
    }

    tagHCU* source = nullptr;
    tagHCU* other = nullptr;
    tagHCU* target = nullptr;
    tagCUINT* routed = nullptr;
    tagCUINT* unrouted = nullptr;
    std::string routedKey;
    std::string unroutedKey;
};

TEST_F(TwillinkTable, ARecordMakesItsLinkWithItsAttributesAndASecondForTheSameLinkIsRefused)
{
    twillink(routedKey, 2, {{"Link address", "2F"}, {"CUADD", "05"}, {"Description", "Copy"}, {"DEVN", "0A00"}});
    twillink(routedKey, 3, {{"Link address", "2f"}, {"CUADD", "06"}});
    twillink(routedKey, 4, {{"Link address", ""}, {"DEVN", "0"}});
    apply();
    EXPECT_EQ(messages(), Strings{"Record not processed. This object was already updated from file D:\\ data\\ "
                                  "TABLES.txt line #000002."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{3});
    EXPECT_EQ(counts(), (std::vector<int32_t>{2, 0}));
    const std::vector<tagCUINTCU*> made = links();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->lpCuInt, routed);
    EXPECT_EQ(made[0]->lpCtrlunit, target->lpCtrlunit);
    EXPECT_EQ(made[0]->lpCtrlunitSrc, source->lpCtrlunit);
    EXPECT_EQ(made[0]->lDLA, 0x2F);
    EXPECT_EQ(made[0]->lCUADD, 5) << "the refused record changed nothing";
    EXPECT_EQ(made[0]->lDEVN, 0x0A00);
    EXPECT_STREQ(made[0]->szDescription, "Copy");
    EXPECT_EQ(made[1]->lDLA, -1) << "an empty link address is none";
    EXPECT_EQ(made[1]->lCUADD, -1);
    EXPECT_EQ(made[1]->lDEVN, 0);
    EXPECT_EQ(made[1]->lpCtrlunitSrc, source->lpCtrlunit);
}

TEST_F(TwillinkTable, ARecordWhoseInterfaceIsUnknownIsReportedAndTheNextStillApplies)
{
    twillink("NONE.S.A.I0", 2, {{"Link address", "2F"}});
    twillink(routedKey, 3, {{"Link address", "2F"}});
    apply();
    EXPECT_EQ(messages(),
              Strings{"Record not processed. A CONTRLLR object with the identifier 'NONE' does not exist."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{2});
    EXPECT_EQ(links().size(), 1u);
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 0}));
}

// Each alone in an import of its own: one message, the store as it was,
// the counts of the import before it gone.
TEST_F(TwillinkTable, RecordsThatCannotBeAppliedAreRefusedWithTheirMessageAndChangeNothing)
{
    struct Case {
        bool routedInterface;
        Fields fields;
        const char* message;
    };
    const std::vector<Case> cases = {
        {true, {{"Source control unit", "0A00"}}, "A CU object with the identifier '0A00' does not exist."},
        {true, {{"Target control unit", "0A00"}}, "A CU object with the identifier '0A00' does not exist."},
        {true,
         {{"Target control unit", "0300"}},
         "The CU '0300' is not in a controller, so it has no remote-copy links."},
        {true,
         {{"Link address", "G1"}},
         "Field Link address contains unrecognizable data: 'G1'. Expecting a hex value between 0 and FF."},
        {true,
         {{"Link address", "100"}},
         "Field Link address contains unrecognizable data: '100'. Expecting a hex value between 0 and FF."},
        // Made, found without a route and deleted again.
        {false, {{"Link address", "2F"}, {"CUADD", "01"}}, "There is no physical route for this link."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        nextImport();
        twillink(routedKey, 2, {{"Link address", "30"}});
        apply();
        ASSERT_EQ(counts(), (std::vector<int32_t>{1, 0}));
        nextImport();
        twillink(c.routedInterface ? routedKey : unroutedKey, 2, c.fields);
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        StoreNote* note = comp_noteStore();
        apply();
        // A link made and deleted again leaves the model as it was; as after
        // any link made and deleted, only bytes outside the model differ.
        EXPECT_EQ(comp_compareWithNote(note), c.routedInterface ? COMP_OK : COMP_NODRAWOK);
        EXPECT_EQ(messages(), Strings{std::string("Record not processed. ") + c.message});
        EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0}));
        for (tagCUINTCU* link : links())
            cuIntCu_delete(link);
    }
}

TEST_F(TwillinkTable, ANinthLinkBetweenTwoLogicalControlUnitsIsRefusedAndTheEightStillUpdate)
{
    for (int32_t address = 0x10; address < 0x18; ++address)
        standing(address);
    ASSERT_EQ(HCuPair_getLinkCount(source, target), 8);
    twillink(routedKey, 2, {{"Link address", "18"}});
    twillink(routedKey, 3, {{"Link address", "12"}, {"DEVN", "0B00"}});
    // From the other CU of the primary segment: another pair of LCUs.
    twillink(routedKey, 4, {{"Link address", "30"}, {"Source control unit", "0101"}});
    apply();
    EXPECT_EQ(messages(), Strings{"Record not processed. The maximum number of links between the two LCUs has been "
                                  "reached."});
    EXPECT_EQ(messageLines(), std::vector<int32_t>{2});
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(cuIntCu_find(routed, target, 0x12)->lDEVN, 0x0B00);
    EXPECT_EQ(cuIntCu_find(routed, target, 0x30)->lpCtrlunitSrc, other->lpCtrlunit);
}

// Each case on the link as it stands: CUADD 5, DEVN 0A00, "Copy", from CU
// 0100, link address 2F.
TEST_F(TwillinkTable, TheAttributesOfAStandingLinkTakeTheRecordsValuesOrWarnAndStay)
{
    struct Case {
        Fields fields;
        int32_t cuadd;
        int32_t devn;
        const char* description;
        bool fromOther;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {{{"CUADD", ""}}, -1, 0x0A00, "Copy", false, nullptr},
        {{{"CUADD", "07"}}, 7, 0x0A00, "Copy", false, nullptr},
        {{{"CUADD", "G1"}},
         5,
         0x0A00,
         "Copy",
         false,
         "CUADD not processed. Field CUADD contains unrecognizable data: 'G1'. Expecting a hex value between 0 and "
         "FF."},
        {{{"DEVN", "0"}}, 5, 0, "Copy", false, nullptr},
        {{{"DEVN", "FFFF"}}, 5, 0xFFFF, "Copy", false, nullptr},
        {{{"DEVN", ""}}, 5, -1, "Copy", false, nullptr},
        {{{"DEVN", "G1"}, {"CUADD", "06"}},
         6,
         0x0A00,
         "Copy",
         false,
         "DEVN not processed. Field DEVN contains unrecognizable data: 'G1'. Expecting a hex value between 0 and "
         "FFFF."},
        {{{"Description", "copy"}}, 5, 0x0A00, "copy", false, nullptr},
        {{{"Description", ""}}, 5, 0x0A00, "", false, nullptr},
        {{{"Source control unit", "0101"}}, 5, 0x0A00, "Copy", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.front().first + std::string(" '") + c.fields.front().second + "'");
        nextImport();
        for (tagCUINTCU* link : links())
            cuIntCu_delete(link);
        tagCUINTCU* link = standing(0x2F);
        Fields fields = c.fields;
        fields.emplace_back("Link address", "2F");
        twillink(routedKey, 2, fields);
        apply();
        EXPECT_EQ(messages(), c.warning != nullptr ? Strings{c.warning} : Strings{});
        const bool changed = c.cuadd != 5 || c.devn != 0x0A00 || std::string(c.description) != "Copy" || c.fromOther;
        EXPECT_EQ(counts(), (std::vector<int32_t>{0, changed ? 1 : 0}));
        EXPECT_EQ(links(), std::vector<tagCUINTCU*>{link});
        EXPECT_EQ(link->lCUADD, c.cuadd);
        EXPECT_EQ(link->lDEVN, c.devn);
        EXPECT_STREQ(link->szDescription, c.description);
        EXPECT_EQ(link->lpCtrlunitSrc, (c.fromOther ? other : source)->lpCtrlunit);
    }
}

TEST_F(TwillinkTable, ARecordThatChangesNothingCountsInNeitherCountButIsRegistered)
{
    standing(0x2F);
    const Fields same = {{"Link address", "2F"}, {"CUADD", "05"}, {"Description", "Copy"}, {"DEVN", "0A00"}};
    twillink(routedKey, 2, same);
    twillink(routedKey, 3, {{"Link address", "2F"}, {"CUADD", "06"}});
    expectUnchanged([] { apply(); });
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(messages(), Strings{"Record not processed. This object was already updated from file D:\\ data\\ "
                                  "TABLES.txt line #000002."});
}

// The step logs every link it makes and changes inside the caller's unit
// of work.
TEST_F(TwillinkTable, BackingOutTheCallersUnitRemovesTheLinksMadeAndTakesBackTheChanges)
{
    standing(0x2F);
    twillink(routedKey, 2, {{"Link address", "2F"}, {"CUADD", ""}, {"Source control unit", "0101"}});
    twillink(routedKey, 3, {{"Link address", "30"}, {"Description", "New"}});
    backedOut([] { apply(); });
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(links().size(), 1u);
}

} // namespace
