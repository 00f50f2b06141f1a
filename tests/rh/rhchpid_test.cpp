// The channel-path, CHPID-partition and CTC requests over the HOM server
// stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hi/lhrec.h"
#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhgroup.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "rh_builder_fixture.h"

namespace {

using kwbtest::BuilderTest;

HomRecord ciiOf(uint32_t entries)
{
    HomRecord r = kwbtest::listRecord("CII ", 16, 12, entries);
    le_put32(r.data() + 8, HRB_PART);
    return r;
}
HomRecord cx2Of(uint32_t entries)
{
    return kwbtest::listRecord("CX2 ", 132, 128, entries);
}

LHCPI chpid(const char* proc, int32_t css, int32_t number)
{
    LHCPI cpi{};
    std::strcpy(cpi.szProcId, proc);
    cpi.ulCssId = css;
    cpi.ulChpid = number;
    return cpi;
}

class ChpidRequests : public BuilderTest {};

TEST_F(ChpidRequests, TheGetOfAllCountsEachChpidsListsAndEndsWithoutACurrentChpid)
{
    kwbtest::ThrowingFatalEnd fatal;
    can(HRB_GET, {kwbtest::chpidRecord("PROC1", 0, 0x10), ciiOf(2), cx2Of(1), kwbtest::chpidRecord("PROC1", 0, 0x11),
                  ciiOf(1), ciiOf(3)});
    uint32_t count = 0;
    ASSERT_EQ(rhCPI_all("PROC1", &count), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_GET(all CPIs)");
    EXPECT_EQ(field(r, HRB_SCOPE), 4u);
    EXPECT_EQ(qualifier(r, 0), 83u);
    EXPECT_EQ(text(r, HRB_OBJ_PATH + HRB_PATH_NAME), "PROC1   ");
    ASSERT_EQ(count, 2u);

    struct Expected {
        int32_t chpid;
        std::vector<uint32_t> entries;
    };
    for (const Expected& e : {Expected{0x10, {2, 1}}, Expected{0x11, {1, 3}}}) {
        LHCPI cpi{};
        uint32_t lists = 0;
        rhCPI_nextCPI(&cpi, &lists);
        EXPECT_EQ(cpi.ulChpid, e.chpid);
        ASSERT_EQ(lists, e.entries.size());
        for (uint32_t entries : e.entries) {
            void* list = nullptr;
            rhCPI_nextCII(&list);
            ASSERT_NE(list, nullptr);
            const uint32_t n = std::strcmp(static_cast<const char*>(list), "CX2") == 0
                                   ? static_cast<const LHCX2*>(list)->ulCount
                                   : static_cast<const LHCII*>(list)->ulCount;
            EXPECT_EQ(n, entries);
            op_freeMem(list);
        }
    }
    // The trailing lists were the last CHPID's: no CHPID is left.
    LHCPI cpi{};
    uint32_t lists = 0;
    EXPECT_INTERNAL_FAILURE(rhCPI_next(&cpi));
    EXPECT_INTERNAL_FAILURE(rhCPI_nextCPI(&cpi, &lists));
    void* list = nullptr;
    EXPECT_INTERNAL_FAILURE(rhCPI_nextCII(&list));
}

TEST_F(ChpidRequests, AMultipleUpdateOfNoneSendsNothingAndOfSomeNamesTheFirst)
{
    host_.server().clearLog();
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhCPI_updateMultiple(&ctxt, nullptr, 0), 0u);
    ASSERT_NE(ctxt, nullptr);
    EXPECT_EQ(sent(), 0u);
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);

    put(kwbtest::chpidRecord("PROC1", 2, 0x20));
    put(kwbtest::chpidRecord("PROC1", 2, 0x21));
    const LHCPI cpis[] = {chpid("PROC1", 2, 0x20), chpid("PROC1", 2, 0x21)};
    EXPECT_EQ(rhCPI_updateMultiple(&ctxt, cpis, 2), 0u);
    rhCtxt_free(&ctxt);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "rhCPI_updateMultiple count=2");
    EXPECT_EQ(field(r, HRB_OBJ_NR), 0x20u);
    EXPECT_EQ(text(r, HRB_OBJ_PATH + HRB_PATH_NAME), "PROC1   ");
    EXPECT_EQ(field(r, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 2u);
    EXPECT_EQ(r.records.size(), 2u);
}

TEST_F(ChpidRequests, ATypeChangeQueryWithoutRecordsHoldsNothing)
{
    kwbtest::ThrowingFatalEnd fatal;
    LHCPI cpi = chpid("PROC1", 0, 0x30);
    can(HRB_QUERY, {});
    uint32_t count = 9;
    ASSERT_EQ(rhCPI_changeTypeModeQuery(&cpi, &count), 0u);
    EXPECT_EQ(last().application, "HRB_QUERY_CHPIDTYPMODCHG");
    EXPECT_EQ(last().records.size(), 1u);
    EXPECT_EQ(count, 0u);
    LHCPI out{};
    EXPECT_INTERNAL_FAILURE(rhCPI_next(&out));

    // Nothing held: the next query follows at once and is read record by
    // record.
    can(HRB_QUERY, {kwbtest::chpidRecord("PROC1", 0, 0x30), kwbtest::chpidRecord("PROC1", 1, 0x30)});
    ASSERT_EQ(rhCPI_changeTypeModeQuery(&cpi, &count), 0u);
    ASSERT_EQ(count, 2u);
    rhCPI_next(&out);
    rhCPI_next(&out);
    EXPECT_EQ(out.ulCssId, 1);
    EXPECT_INTERNAL_FAILURE(rhCPI_changeTypeModeQuery(&cpi, &count)) << "a reply is still held";
}

TEST_F(ChpidRequests, PortNameDataIsACopyOfItsTextRecordOrNull)
{
    kwbtest::ThrowingFatalEnd fatal;
    can(HRB_GETTEXT, {});
    uint8_t* text = reinterpret_cast<uint8_t*>(1);
    ASSERT_EQ(rhCPI_getWWPN("PROC1", &text), 0u);
    EXPECT_EQ(text, nullptr);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.object, static_cast<uint32_t>(HRB_IOSTMT));
    ASSERT_EQ(r.records.size(), 1u);
    const HomRecord& vbi = r.records[0];
    EXPECT_EQ(vbi[70], 'N');
    EXPECT_EQ(vbi[71], 4);
    EXPECT_EQ(vbi[74], 'N');
    EXPECT_EQ(vbi[81], 'Y');
    EXPECT_EQ(std::string(vbi.begin() + 82, vbi.begin() + 90), "PROC1   ");

    // Nothing was held; with data the reply stays until the release.
    HomRecord txti = kwbtest::builderRecord("TXTI", 32 + 2 * 10);
    le_put32(txti.data() + 12, 10);
    le_put32(txti.data() + 16, 2);
    kwbtest::builderText(txti, 32, "5005076300C0ABCD1234", 20);
    can(HRB_GETTEXT, {kwbtest::chpidRecord("PROC1", 0, 0), txti});
    ASSERT_EQ(rhCPI_getWWPN("PROC1", &text), 0u);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text) + 32, 20), "5005076300C0ABCD1234");
    op_freeMem(text);
    uint32_t count = 0;
    EXPECT_INTERNAL_FAILURE(rhCPI_all("PROC1", &count));
    rhCPI_release();
}

TEST_F(ChpidRequests, PortNameDataWithoutAWholeTextBehindTheProcessorIsTheHostsBadDataAndNothingIsHeld)
{
    kwbtest::ThrowingFatalEnd fatal;
    const HomRecord processor = kwbtest::chpidRecord("PROC1", 0, 0);
    // A binary text, which the record conversion passes as it is, claiming
    // a line more than it holds.
    HomRecord shortOfLines = kwbtest::builderRecord("TXTI", 32 + 2 * 10);
    shortOfLines[10] = 'Y';
    le_put32(shortOfLines.data() + 12, 10);
    le_put32(shortOfLines.data() + 16, 3);
    const struct {
        const char* what;
        std::vector<HomRecord> reply;
    } cases[] = {
        {"the processor alone", {processor}},
        {"another record second", {processor, kwbtest::chpidRecord("PROC1", 0, 1)}},
        {"a text short of its lines", {processor, shortOfLines}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        can(HRB_GETTEXT, c.reply);
        uint8_t* text = reinterpret_cast<uint8_t*>(1);
        EXPECT_EQ(rhCPI_getWWPN("PROC1", &text), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(rhCPI_holdsReply(), 0);
    }
}

TEST_F(ChpidRequests, ACtcDefinitionTakesFifteenRecordsAndNoMore)
{
    kwbtest::ThrowingFatalEnd fatal;
    LHCTC ctcs[RH_CTC_MAX + 1] = {};
    for (LHCTC& ctc : ctcs) {
        ctc.lField0 = 0x50;
        std::strcpy(ctc.szField4, "PROC1");
        ctc.alField24[1] = 1;
        ctc.lField80 = 0x51;
        std::strcpy(ctc.szField84, "PROC2");
        ctc.alField104[1] = 3;
    }
    can(HRB_SET, {});
    rhCtxt* ctxt = nullptr;
    ASSERT_EQ(rhCTC_setCTC(&ctxt, ctcs, RH_CTC_MAX), 0u);
    ASSERT_NE(ctxt, nullptr);
    rhCtxt_free(&ctxt);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_SET(CTC)");
    ASSERT_EQ(r.records.size(), RH_CTC_MAX);
    for (const HomRecord& record : r.records)
        EXPECT_EQ(record.size(), RH_CTC_SIZE);
    EXPECT_EQ(field(r, HRB_OBJ_NR), 0x50u);
    EXPECT_EQ(field(r, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 1u);
    EXPECT_EQ(field(r, HRB_SOBJ_NR), 0x51u);
    EXPECT_EQ(text(r, HRB_SOBJ_PATH + HRB_PATH_NAME), "PROC2   ");
    EXPECT_EQ(field(r, HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 3u);

    host_.server().clearLog();
    EXPECT_INTERNAL_FAILURE(rhCTC_setCTC(&ctxt, ctcs, RH_CTC_MAX + 1));
    EXPECT_INTERNAL_FAILURE(rhCTC_setCTC(&ctxt, ctcs, 0));
    EXPECT_EQ(sent(), 0u);
}

// The host's level decides: the multiple update needs level 6, the
// aggregation (qualifier 98) level 11, the CTC partner qualifier 107 level
// 17.
TEST_F(ChpidRequests, HostLevelsGateTheMultipleUpdateAggregationAndCtcPartner)
{
    struct Case {
        uint32_t major, minor;
        bool multiple, aggregate, partner;
    };
    put(kwbtest::chpidRecord("PROC1", 0, 0x20));
    const LHCPI cpis[] = {chpid("PROC1", 0, 0x20)};
    LHCX2 list{};
    list.ulCount = 1;
    LHCTC ctc{};
    std::strcpy(ctc.szField4, "PROC1");
    for (const Case& c : {Case{2, 7, true, true, true}, Case{2, 2, true, true, false}, Case{1, 8, true, false, false},
                          Case{1, 4, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(c.major, c.minor)));
        host_.server().clearLog();
        rhCtxt* ctxt = nullptr;
        const uint32_t multiple = rhCPI_updateMultiple(&ctxt, cpis, 1);
        rhCtxt_free(&ctxt);
        EXPECT_EQ(multiple == static_cast<uint32_t>(RH_RC_NOT_SUPPORTED), !c.multiple);
        EXPECT_EQ(sent(), c.multiple ? 1u : 0u);

        host_.server().clearLog();
        LHCPI cpi = cpis[0];
        LHCX2* result = nullptr;
        if (c.aggregate)
            can(HRB_QUERY, {kwbtest::chpidRecord("PROC1", 0, 0x20), cx2Of(1), cx2Of(2)});
        const uint32_t aggregate = rhCPI_aggregateQuery(&cpi, &list, &result);
        EXPECT_EQ(aggregate == static_cast<uint32_t>(RH_RC_NOT_SUPPORTED), !c.aggregate);
        if (c.aggregate) {
            ASSERT_EQ(sent(), 1u);
            EXPECT_EQ(qualifier(last(), 0), 98u);
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->ulCount, 2u) << "the second list is the aggregated one";
            op_freeMem(result);
        } else {
            EXPECT_EQ(sent(), 0u);
            EXPECT_EQ(result, nullptr);
        }

        can(HRB_SET, {});
        ASSERT_EQ(rhCTC_setCTC(&ctxt, &ctc, 1), 0u);
        rhCtxt_free(&ctxt);
        EXPECT_EQ(qualifier(last(), 0), 91u);
        EXPECT_EQ(qualifier(last(), 1), c.partner ? 107u : 0u);
    }
}

TEST_F(ChpidRequests, AnAggregationQueryAnsweredWithoutItsThreeRecordsIsTheHostsBadData)
{
    struct Row {
        const char* what;
        std::vector<HomRecord> reply;
    };
    const HomRecord own = kwbtest::chpidRecord("PROC1", 0, 0x20);
    for (const Row& row :
         {Row{"no records", {}}, Row{"the CHPID alone", {own}}, Row{"without the aggregated list", {own, cx2Of(1)}},
          Row{"the lists first", {cx2Of(1), cx2Of(2), own}}}) {
        SCOPED_TRACE(row.what);
        LHCPI cpi = chpid("PROC1", 0, 0x20);
        LHCX2 list{};
        LHCX2* result = nullptr;
        can(HRB_QUERY, row.reply);
        EXPECT_EQ(rhCPI_aggregateQuery(&cpi, &list, &result), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(result, nullptr);
    }
    // The next query goes out and is read as usual.
    LHCPI cpi = chpid("PROC1", 0, 0x20);
    LHCX2 list{};
    LHCX2* result = nullptr;
    can(HRB_QUERY, {own, cx2Of(1), cx2Of(2)});
    ASSERT_EQ(rhCPI_aggregateQuery(&cpi, &list, &result), 0u);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ulCount, 2u);
    op_freeMem(result);
}

// The CHI requests carry their application text terminated, zeros behind
// it; the others pad it with blanks.
TEST_F(ChpidRequests, PartitionEntryTextsAreTerminatedAndRangesCarryTheirList)
{
    const auto applicationField = [](const HomLoggedRequest& r) {
        return std::string(reinterpret_cast<const char*>(r.hrb.data()) + HRB_APPLICATION, HRB_APPLICATION_LEN);
    };
    const auto padded = [](std::string s, char fill) {
        s.resize(HRB_APPLICATION_LEN, fill);
        return s;
    };
    can(HRB_DISCONNECT, {});
    rhCHI_disconnect("PROC1", 1, 0x40, "LP01");
    EXPECT_EQ(applicationField(last()), padded("HRB_DISCONNECT(CHI-PART)", '\0'));
    EXPECT_EQ(field(last(), HRB_SOBJ_CODE), static_cast<uint32_t>(HRB_PART));
    EXPECT_EQ(text(last(), HRB_SOBJ_NAME), "LP01    ");
    can(HRB_DELETE, {});
    uint32_t implied = 0;
    rhCPI_del("PROC1", 1, 0x40, &implied);
    EXPECT_EQ(applicationField(last()), padded("HRB_DELETE(CHPID)", ' '));

    LHCHI chis[2] = {};
    for (LHCHI& chi : chis) {
        chi.ulChpid = 0x40;
        std::strcpy(chi.szProcId, "PROC1");
        chi.ulCssId = 1;
    }
    std::strcpy(chis[0].szPartName, "LP01");
    std::strcpy(chis[1].szPartName, "LP02");
    auto* list = static_cast<LHCX2*>(op_allocMem(sizeof(LHCX2) + 2 * sizeof(LHCX2ENTRY)));
    std::memset(list, 0, sizeof(LHCX2) + 2 * sizeof(LHCX2ENTRY));
    list->ulCount = 6;
    can(HRB_SET, {});
    rhCtxt* ctxt = nullptr;
    rhCHI_setRange_spannedCHPID(&ctxt, 2, chis, list, 3);
    op_freeMem(list);
    ASSERT_NE(ctxt, nullptr);
    rhCtxt_free(&ctxt);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(applicationField(r), padded("HRB_SET(CHI-PART)", '\0'));
    EXPECT_EQ(qualifier(r, 0), 119u);
    EXPECT_EQ(field(r, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 1u);
    EXPECT_EQ(field(r, HRB_OBJ_PATH + 2 * HRB_ENTRY_SIZE + HRB_PATH_CODE), static_cast<uint32_t>(HRB_CSS));
    EXPECT_EQ(field(r, HRB_OBJ_PATH + 2 * HRB_ENTRY_SIZE + HRB_PATH_NR), 3u);
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[0].size(), RH_CHI_SIZE);
    EXPECT_EQ(std::string(r.records[2].begin(), r.records[2].begin() + 4), "CX2 ");
    EXPECT_EQ(r.records[2].size(), 180u + 2 * 12);
}

TEST_F(ChpidRequests, AnOpenGroupQueuesTheUpdateAndTheAddOfARange)
{
    kwbtest::ThrowingFatalEnd fatal;
    ASSERT_EQ(rhGroupActionStart(2), 0);
    host_.server().clearLog();
    LHCPI cpi = chpid("PROC1", 0, 0x60);
    EXPECT_EQ(rhCPI_update(&cpi), RH_STATUS_QUEUED);
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhCPI_addRange(&ctxt, &cpi, 4), RH_STATUS_QUEUED);
    ASSERT_NE(ctxt, nullptr);
    rhCtxt_free(&ctxt);
    EXPECT_EQ(sent(), 0u);
    uint32_t queued = 0;
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&queued));
}

TEST(HostListAccessors, EntriesReadBackAsStoredAndNamesArePadded)
{
    HomRecord cii = ciiOf(3);
    set_RHCII_OBJ_NAME(cii.data(), 1, "LP1");
    set_RHCII_OBJ_NR(cii.data(), 1, 77);
    set_RHCII_OBJ_NAME(cii.data(), 2, "LONGERTHAN8");
    EXPECT_STREQ(get_RHCII_OBJ_NAME(cii.data(), 1), "LP1     ");
    EXPECT_EQ(get_RHCII_OBJ_NR(cii.data(), 1), 77u);
    EXPECT_EQ(std::string(cii.begin() + 16 + 12, cii.begin() + 16 + 20), "LP1     ");
    EXPECT_EQ(le_get32(cii.data() + 16 + 12 + 8), 77u);
    EXPECT_STREQ(get_RHCII_OBJ_NAME(cii.data(), 2), "LONGERTH");
    EXPECT_EQ(get_RHCII_OBJ_NR(cii.data(), 2), 0u);
}

} // namespace
