// The processor, channel-subsystem, partition and processor-type requests
// over the HOM server stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "hi/lhrec.h"
#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhgroup.h"
#include "objs/op.h"
#include "rh_builder_fixture.h"

namespace {

using kwbtest::BuilderTest;

class ProcessorRequests : public BuilderTest {};

TEST_F(ProcessorRequests, TheGetsOfAllAnswerTheRecordsOfTheirProcessorOnly)
{
    put(kwbtest::processorRecord("PROC1"));
    put(kwbtest::processorRecord("PROC2"));
    for (uint32_t css : {0u, 1u})
        put(kwbtest::cssRecordOf("PROC1", css));
    put(kwbtest::cssRecordOf("PROC2", 3));
    put(kwbtest::partitionRecord("PROC1", 0, "LP01"));
    put(kwbtest::partitionRecord("PROC1", 1, "LP02"));

    uint32_t count = 9;
    ASSERT_EQ(rhPRI_all(&count), 0u);
    EXPECT_EQ(last().application, "HRB_GET(all PRIs)");
    EXPECT_EQ(field(last(), HRB_SCOPE), 4u);
    ASSERT_EQ(count, 2u);
    LHPRI pri{};
    rhPRI_next(&pri);
    EXPECT_STREQ(pri.szProcId, "PROC1");
    rhPRI_next(&pri);
    EXPECT_STREQ(pri.szProcId, "PROC2");
    rhPRI_release();

    ASSERT_EQ(rhCSS_all("PROC2", &count), 0u);
    EXPECT_EQ(text(last(), HRB_OBJ_PATH + HRB_PATH_NAME), "PROC2   ");
    ASSERT_EQ(count, 1u);
    LHCSSI css{};
    rhCSS_next(&css);
    EXPECT_EQ(css.ulCssId, 3);

    ASSERT_EQ(rhPAI_all("PROC1", &count), 0u);
    ASSERT_EQ(count, 2u);
    LHPAI part{};
    rhPAI_next(&part);
    EXPECT_STREQ(part.szName, "LP01");
    rhPAI_next(&part);
    EXPECT_EQ(part.ulCssId, 1);
}

TEST_F(ProcessorRequests, AProcessorWithoutPartitionsHoldsNothingAndReleasesHarmlessly)
{
    kwbtest::ThrowingFatalEnd fatal;
    put(kwbtest::processorRecord("PROC1"));
    put(kwbtest::partitionRecord("PROC2", 0, "LP01"));
    uint32_t count = 9;
    ASSERT_EQ(rhPAI_all("PROC1", &count), 0u);
    EXPECT_EQ(count, 0u);
    LHPAI part{};
    EXPECT_INTERNAL_FAILURE(rhPAI_next(&part));
    EXPECT_EQ(rhPAI_release(), 0);
    EXPECT_EQ(rhPAI_release(), 0);
    // Nothing is held: the next get may follow at once.
    ASSERT_EQ(rhPAI_all("PROC2", &count), 0u);
    EXPECT_EQ(count, 1u);
}

// The stand-in answers a family of one record length in that length only,
// whatever length its store kept a record with: a reply that mixed lengths
// would break the walk by the first record's length.
TEST_F(ProcessorRequests, TheStandInAnswersAFixedSizeFamilyInItsOneLength)
{
    const auto resized = [](HomRecord r, int delta) {
        r.resize(static_cast<size_t>(static_cast<int>(r.size()) + delta), 0);
        le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
        return r;
    };
    put(resized(kwbtest::processorRecord("PROC1"), 40));
    put(kwbtest::processorRecord("PROC2"));
    put(resized(kwbtest::processorRecord("PROC3"), -20));
    put(resized(kwbtest::cssRecordOf("PROC1", 0), 24));
    put(kwbtest::cssRecordOf("PROC1", 1));
    put(kwbtest::partitionRecord("PROC1", 0, "LP01"));
    put(resized(kwbtest::partitionRecord("PROC1", 0, "LP02"), 8));
    auto& types = host_.server().openUpko()->families["PRQ "];
    types["a"] = resized(kwbtest::processorTypeRecord("2964", "N30"), 100);
    types["b"] = kwbtest::processorTypeRecord("3906", "M01");

    uint32_t count = 0;
    ASSERT_EQ(rhPRI_all(&count), 0u);
    ASSERT_EQ(count, 3u);
    for (const char* id : {"PROC1", "PROC2", "PROC3"}) {
        LHPRI pri{};
        rhPRI_next(&pri);
        EXPECT_STREQ(pri.szProcId, id);
    }
    ASSERT_EQ(rhCSS_all("PROC1", &count), 0u);
    ASSERT_EQ(count, 2u);
    for (int32_t id : {0, 1}) {
        LHCSSI css{};
        rhCSS_next(&css);
        EXPECT_EQ(css.ulCssId, id);
    }
    ASSERT_EQ(rhPAI_all("PROC1", &count), 0u);
    ASSERT_EQ(count, 2u);
    for (const char* name : {"LP01", "LP02"}) {
        LHPAI part{};
        rhPAI_next(&part);
        EXPECT_STREQ(part.szName, name);
    }
    ASSERT_EQ(rhPRQ_query(&count), 0u);
    ASSERT_EQ(count, 2u);
    for (const char* type : {"2964", "3906"}) {
        LHPRQ prq{};
        rhPRQ_next(&prq, nullptr);
        EXPECT_STREQ(prq.szField0, type);
    }
}

// A walk by the first record's length stays on records of the family's
// length and type: a reply that mixes lengths is the host's bad data at the
// step that lands on the odd one. (A count above the records carried never gets here:
// the exchange ends the program on it.)
TEST_F(ProcessorRequests, AFixedSizeWalkRefusesARecordOfAnotherLength)
{
    kwbtest::ThrowingFatalEnd fatal;
    struct Case {
        const char* name;
        std::function<uint32_t(uint32_t*)> all;
        std::function<int32_t()> next;
        HomRecord record;
        uint32_t function;
    };
    const Case cases[] = {
        {"PRI", [](uint32_t* n) { return rhPRI_all(n); },
         [] {
             LHPRI r{};
             return rhPRI_next(&r);
         },
         kwbtest::processorRecord("P"), HRB_GET},
        {"CSSI", [](uint32_t* n) { return rhCSS_all("P", n); },
         [] {
             LHCSSI r{};
             return rhCSS_next(&r);
         },
         kwbtest::cssRecordOf("P", 0), HRB_GET},
        {"PAI", [](uint32_t* n) { return rhPAI_all("P", n); },
         [] {
             LHPAI r{};
             return rhPAI_next(&r);
         },
         kwbtest::partitionRecord("P", 0, "LP"), HRB_GET},
        {"PRQ", [](uint32_t* n) { return rhPRQ_query(n); },
         [] {
             LHPRQ r{};
             return rhPRQ_next(&r, nullptr);
         },
         kwbtest::processorTypeRecord("2964", "N30"), HRB_QUERY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomRecord longer = c.record;
        longer.resize(longer.size() + 16, 0);
        le_put32(longer.data() + 4, static_cast<uint32_t>(longer.size()));
        can(c.function, {c.record, longer, c.record});
        uint32_t count = 0;
        ASSERT_EQ(c.all(&count), 0u);
        ASSERT_EQ(count, 3u);
        EXPECT_EQ(c.next(), 0);
        EXPECT_EQ(c.next(), RH_RC_BAD_HOST_DATA);
        TearDown();
    }
}

TEST_F(ProcessorRequests, AnUpdateWithoutChpidsSendsTheProcessorAloneAndKeepsItsImpliedChanges)
{
    kwbtest::ThrowingFatalEnd fatal;
    LHPRI pri{};
    std::strcpy(pri.szProcId, "PROC1");
    std::strcpy(pri.szDescription, "before");
    HomRecord answer = kwbtest::processorRecord("PROC1");
    kwbtest::builderText(answer, 60, "from the host", 32);
    can(HRB_UPDATE, {answer, kwbtest::impliedRecord(), kwbtest::impliedRecord()});
    uint32_t implied = 9;
    EXPECT_EQ(rhPRI_update(&pri, nullptr, 5, &implied), RH_STATUS_IMPLIED);
    EXPECT_EQ(last().application, "HRB_UPDATE(PROC)");
    EXPECT_EQ(text(last(), HRB_OBJ_NAME), "PROC1   ");
    ASSERT_EQ(last().records.size(), 1u);
    EXPECT_EQ(last().records[0].size(), RH_PRI_SIZE);
    EXPECT_STREQ(pri.szDescription, "from the host");
    EXPECT_EQ(implied, 2u);
    LHIDI idi{};
    rhIDI_next(&idi);
    rhIDI_next(&idi);
    EXPECT_INTERNAL_FAILURE(rhIDI_next(&idi));
    rhIDI_release();

    // With CHPIDs they follow the processor; the stand-in keeps them.
    put(kwbtest::processorRecord("PROC1"));
    LHCPI cpis[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
        cpis[i].ulChpid = 0x40 + i;
        std::strcpy(cpis[i].szProcId, "PROC1");
    }
    EXPECT_EQ(rhPRI_update(&pri, cpis, 2, &implied), 0u);
    EXPECT_EQ(implied, 0u);
    ASSERT_EQ(last().records.size(), 3u);
    EXPECT_EQ(last().records[2].size(), RH_CPI_SIZE);
    EXPECT_EQ(host_.server().openUpko()->families["CPI "].size(), 2u);

    // An update must be answered with its record: without it the host's
    // data is bad.
    can(HRB_UPDATE, {});
    EXPECT_EQ(rhPRI_update(&pri, nullptr, 0, &implied), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_FALSE(rhFamily_impliedHeld());
}

TEST_F(ProcessorRequests, ATypeChangeWithOnlyTheProcessorCountsNoChpidAndHoldsNothing)
{
    kwbtest::ThrowingFatalEnd fatal;
    put(kwbtest::processorRecord("PROC1"));
    LHPRI pri{};
    std::strcpy(pri.szProcId, "PROC1");
    uint32_t cpis = 9;
    ASSERT_EQ(rhPRI_updateTypeGetDflt(&pri, &cpis), 0u);
    EXPECT_EQ(qualifier(last(), 0), 68u);
    EXPECT_EQ(last().application, "HRB_UPDATE(PROC) getDefault");
    EXPECT_EQ(cpis, 0u);
    LHCPI cpi{};
    EXPECT_INTERNAL_FAILURE(rhPRI_nextCPI(&cpi));
    // The reply was freed: a get of all may follow without a release.
    uint32_t count = 0;
    ASSERT_EQ(rhPRI_all(&count), 0u);
    EXPECT_EQ(count, 1u);
}

TEST_F(ProcessorRequests, ATypeChangeAnsweredWithoutItsProcessorFirstIsTheHostsBadData)
{
    kwbtest::ThrowingFatalEnd fatal;
    const struct {
        const char* what;
        std::vector<HomRecord> records;
    } cases[] = {
        {"no record", {}},
        {"a CHPID first", {kwbtest::chpidRecord("PROC1", 0, 7), kwbtest::processorRecord("PROC1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        can(HRB_UPDATE, c.records);
        LHPRI pri{};
        std::strcpy(pri.szProcId, "PROC1");
        uint32_t cpis = 9;
        EXPECT_EQ(rhPRI_updateTypeGetDflt(&pri, &cpis), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(cpis, 0u);
        EXPECT_STREQ(pri.szProcId, "PROC1");
        // Nothing is held: a get of all may follow.
        uint32_t count = 9;
        EXPECT_EQ(rhPRI_all(&count), 0u);
        rhPRI_release();
    }
}

// The walk over the CHPIDs of a type change goes on from the last one, so
// that each record is stepped over once, and skips records of other types.
TEST_F(ProcessorRequests, ATypeChangeWalkVisitsEachChpidRecordOnce)
{
    kwbtest::ThrowingFatalEnd fatal;
    constexpr uint32_t CHPIDS = 2048;
    put(kwbtest::processorRecord("PROC1"));
    for (uint32_t i = 0; i < CHPIDS; ++i)
        put(kwbtest::chpidRecord("PROC1", i / 256, i % 256));
    put(kwbtest::chpidRecord("PROC2", 0, 1));
    LHPRI pri{};
    std::strcpy(pri.szProcId, "PROC1");
    uint32_t cpis = 0;
    ASSERT_EQ(rhPRI_updateTypeGetDflt(&pri, &cpis), 0u);
    ASSERT_EQ(cpis, CHPIDS);
    const uint64_t before = rhFamily_steps();
    std::set<std::pair<int32_t, int32_t>> seen;
    for (uint32_t i = 0; i < CHPIDS; ++i) {
        LHCPI cpi{};
        rhPRI_nextCPI(&cpi);
        seen.insert({cpi.ulCssId, cpi.ulChpid});
    }
    EXPECT_EQ(rhFamily_steps() - before, CHPIDS);
    EXPECT_EQ(seen.size(), CHPIDS);
    LHCPI cpi{};
    EXPECT_INTERNAL_FAILURE(rhPRI_nextCPI(&cpi));
    rhPRI_release();

    // Only the CHPID records behind the processor are counted: a record of
    // another kind among them is passed over.
    can(HRB_UPDATE, {kwbtest::processorRecord("PROC1"), kwbtest::impliedRecord(), kwbtest::chpidRecord("PROC1", 0, 7),
                     kwbtest::impliedRecord()});
    ASSERT_EQ(rhPRI_updateTypeGetDflt(&pri, &cpis), 0u);
    ASSERT_EQ(cpis, 1u);
    rhPRI_nextCPI(&cpi);
    EXPECT_EQ(cpi.ulChpid, 7);
    EXPECT_INTERNAL_FAILURE(rhPRI_nextCPI(&cpi)) << "one CHPID was promised";
    rhPRI_release();

    // Without a CHPID among them nothing is held.
    can(HRB_UPDATE, {kwbtest::processorRecord("PROC1"), kwbtest::impliedRecord()});
    ASSERT_EQ(rhPRI_updateTypeGetDflt(&pri, &cpis), 0u);
    EXPECT_EQ(cpis, 0u);
    ASSERT_EQ(rhPRI_updateTypeGetDflt(&pri, &cpis), 0u) << "nothing was held";
}

TEST_F(ProcessorRequests, AnAddLoadsExactlyTheProcessorRecord)
{
    LHPRI pri{};
    std::strcpy(pri.szProcId, "PROC9");
    pri.ulConfigMode = 2;
    rhCtxt* ctxt = nullptr;
    ASSERT_EQ(rhPRI_add(&ctxt, &pri), 0u);
    EXPECT_EQ(last().application, "HRB_ADD(PROC)");
    ASSERT_NE(ctxt, nullptr);
    int32_t type = 0;
    ASSERT_EQ(rhCtxt_nextLHObj(ctxt, &type), 1);
    EXPECT_EQ(type, LHT_PRI);
    uint32_t size = 0;
    const auto* loaded = static_cast<const LHPRI*>(rhCtxt_LHObj(ctxt, &size));
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->szProcId, "PROC9");
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);
    EXPECT_EQ(host_.server().openUpko()->families["PRI "].size(), 1u);

    // A second add of the same processor fails on the host; the context
    // is there to be freed all the same.
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhPRI_add(&ctxt, &pri))));
    ASSERT_NE(ctxt, nullptr);
    rhCtxt_free(&ctxt);
}

TEST_F(ProcessorRequests, AnOpenGroupQueuesTheChangesAndLeavesTheRecords)
{
    kwbtest::ThrowingFatalEnd fatal;
    ASSERT_EQ(rhGroupActionStart(4), 0);
    host_.server().clearLog();
    LHPRI pri{};
    std::strcpy(pri.szProcId, "PROC1");
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhPRI_add(&ctxt, &pri), RH_STATUS_QUEUED);
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);
    uint32_t implied = 0;
    EXPECT_EQ(rhPRI_update(&pri, nullptr, 0, &implied), RH_STATUS_QUEUED);
    LHCSSI css{};
    css.ulCssId = 2;
    EXPECT_EQ(rhCSS_update(&css), RH_STATUS_QUEUED);
    EXPECT_EQ(css.ulCssId, 2);
    EXPECT_EQ(rhGroupActionQueued(), 3u);
    EXPECT_EQ(sent(), 0u);
    uint32_t queued = 0;
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&queued));
}

TEST_F(ProcessorRequests, SingleGetsNameTheirObjectAndFillTheRecord)
{
    put(kwbtest::processorRecord("PROC1"));
    put(kwbtest::cssRecordOf("PROC1", 0));
    put(kwbtest::cssRecordOf("PROC1", 2));
    put(kwbtest::partitionRecord("PROC1", 2, "LP07"));
    LHPRI pri{};
    ASSERT_EQ(rhPRI_getFromHost("PROC1", &pri), 0u);
    EXPECT_STREQ(pri.szProcId, "PROC1");
    EXPECT_EQ(field(last(), HRB_SCOPE), 1u);
    LHCSSI css{};
    ASSERT_EQ(rhCSS_getFromHost("PROC1", 2, &css), 0u);
    EXPECT_EQ(css.ulCssId, 2);
    EXPECT_EQ(field(last(), HRB_OBJ_NR), 2u);
    LHPAI part{};
    ASSERT_EQ(rhPAI_getFromHost("PROC1", 2, "LP07", &part), 0u);
    EXPECT_STREQ(part.szName, "LP07");
    EXPECT_EQ(field(last(), HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE), static_cast<uint32_t>(HRB_CSS));
    std::strcpy(part.szDescription, "kept");
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhPAI_getFromHost("PROC1", 0, "LP07", &part))));
    EXPECT_STREQ(part.szDescription, "kept") << "a failed get leaves the record";
}

TEST_F(ProcessorRequests, AFilteredTypeQuerySendsOnlyWhatIsGiven)
{
    auto& types = host_.server().openUpko()->families["PRQ "];
    types["a"] = kwbtest::processorTypeRecord("2964", "N30");
    types["b"] = kwbtest::processorTypeRecord("2964", "N63");
    types["c"] = kwbtest::processorTypeRecord("3906", "M01");
    HomRecord& extra = types["c"];
    std::memcpy(extra.data() + 96, "ABCDEFGH", 8);
    struct Case {
        const char* type;
        const char* model;
        std::string typeField;
        std::string modelField;
        uint32_t count;
    };
    const std::string zeros(8, '\0');
    for (const Case& c : {Case{"", nullptr, zeros, zeros, 3}, Case{"2964", "", "2964    ", zeros, 2},
                          Case{"2964", "N63", "2964    ", "N63     ", 1}}) {
        uint32_t count = 0;
        ASSERT_EQ(rhPRQ_queryF(&count, c.type, c.model), 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, "HRB_QUERY_F(PROC PRQs)");
        EXPECT_EQ(r.hrb[HRB_FORCE_FLAG], 'Y');
        ASSERT_EQ(r.records.size(), 1u);
        const HomRecord& prf = r.records[0];
        ASSERT_EQ(prf.size(), RH_PRF_SIZE);
        EXPECT_EQ(std::string(prf.begin() + 16, prf.begin() + 24), c.typeField);
        EXPECT_EQ(std::string(prf.begin() + 24, prf.begin() + 32), c.modelField);
        EXPECT_EQ(std::count(prf.begin() + 8, prf.begin() + 16, 0) + std::count(prf.begin() + 32, prf.end(), 0),
                  static_cast<long>(RH_PRF_SIZE - 24))
            << "nothing but the tag, the length, the type and the model";
        EXPECT_EQ(count, c.count);
        rhPRQ_release();
    }
    uint32_t count = 0;
    ASSERT_EQ(rhPRQ_queryF(&count, "3906", nullptr), 0u);
    LHPRQ prq{};
    uint8_t bytes[RH_PRQ_EXTRA_SIZE] = {};
    rhPRQ_next(&prq, bytes);
    EXPECT_STREQ(prq.szField0, "3906");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), "ABCDEFGH");
}

TEST_F(ProcessorRequests, AHelpQueryGivesTheHostsHelpIdOrNull)
{
    HomRecord hiq = kwbtest::builderRecord("HIQ ", RH_HIQ_SIZE);
    kwbtest::builderText(hiq, 20, "HLP00042");
    can(HRB_HELP, {hiq});
    const char* helpId = "stale";
    ASSERT_EQ(rhHIQ_query("2964", "LVL12", &helpId), 0u);
    ASSERT_NE(helpId, nullptr);
    EXPECT_STREQ(helpId, "HLP00042");
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_HELP(PSL)");
    EXPECT_EQ(r.hrb[HRB_OUTPUT_FLAG], 'Y');
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(std::string(r.records[0].begin() + 8, r.records[0].begin() + 20), "PIT.PRSUPLVL");
    EXPECT_EQ(std::string(r.records[0].begin() + 28, r.records[0].begin() + 36), "LVL12   ");

    helpId = "stale";
    can(HRB_HELP, {}, HOM_FAILED);
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhHIQ_query("2964", "LVL12", &helpId))));
    EXPECT_EQ(helpId, nullptr);
    helpId = "stale";
    can(HRB_HELP, {});
    EXPECT_EQ(rhHIQ_query("2964", "LVL12", &helpId), 0u);
    EXPECT_EQ(helpId, nullptr) << "no record, no help id";
}

TEST_F(ProcessorRequests, ACopySendsTheTargetAndTheSpecificationAsItStands)
{
    kwbtest::ThrowingFatalEnd fatal;
    HomRecord smi = kwbtest::builderRecord("SMI ", 140);
    kwbtest::builderText(smi, 8, "COPY SPEC", 44);
    LHCSSI target{};
    std::strcpy(target.szProcId, "PROC2");
    target.ulCssId = 3;
    can(HRB_COPY, {});
    ASSERT_EQ(rhCSS_CSS_copy("PROC1", 1, &target, smi.data(), 1), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_COPY(css-->css)");
    EXPECT_EQ(field(r, HRB_OBJ_NR), 3u);
    EXPECT_EQ(text(r, HRB_OBJ_PATH + HRB_PATH_NAME), "PROC2   ");
    EXPECT_EQ(field(r, HRB_SOBJ_NR), 1u);
    EXPECT_EQ(text(r, HRB_SOBJ_PATH + HRB_PATH_NAME), "PROC1   ");
    EXPECT_EQ(qualifier(r, 0), 120u);
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[1], smi);
    rhCpy_release();

    HomRecord notSmi = kwbtest::builderRecord("SMX ", 140);
    EXPECT_INTERNAL_FAILURE(rhSMP_CSS_copy("PROC1", &target, notSmi.data(), 0));
}

} // namespace
