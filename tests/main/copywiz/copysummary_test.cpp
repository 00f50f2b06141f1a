// The processor copy's summary: which point-to-point CTC connections an
// Upgrade ends, the report of a processor copy, and the HOM server
// stand-in's copy following the mapping record (CHPIDs renumbered or left
// out, a record naming what the source lacks refused whole).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "copyproc_fixture.h"
#include "di/hproccopy.h"
#include "hi/hifind.h"
#include "homwire.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/copywiz/copytargets.h"

namespace maintest {
namespace {

constexpr uint32_t kSummaryFcType = 14, kSummaryOtherType = 3;

using CopyProcSummaryTest = CopyProcFixture;

TEST_F(CopyProcSummaryTest, AnUpgradeEndsAPointToPointCtcConnectionByTheRulesOfItsCopy)
{
    enum Source { SMP, CSS, PART };
    struct Case {
        const char* name;
        Source source;
        tagHPROC* sourceProcessor; // also c's processor
        tagHPROC* otherProcessor;
        uint32_t otherType;
        uint32_t otherCSS;
        bool intoCSS;            // the target is a channel subsystem of an XMP processor
        int32_t targetCSS;       // its id
        bool targetOtherProc;    // a partition copied into another processor
        int32_t targetPartition; // the source partition is number 1
        bool ends;
    };
    const Case cases[] = {
        {"another processor", SMP, p1, x1, kSummaryOtherType, 0, false, 0, false, 1, true},
        {"the XMP source's other CSS", CSS, x1, x1, kSummaryOtherType, 0, false, 0, false, 1, true},
        {"not FC: a partition of another number", PART, p1, p1, kSummaryOtherType, 0, false, 0, false, 2, true},
        {"not FC: a partition of its own number", PART, p1, p1, kSummaryOtherType, 0, false, 0, false, 1, false},
        {"not FC: a processor", SMP, p1, p1, kSummaryOtherType, 0, false, 0, false, 1, false},
        {"FC: a CSS into a CSS", CSS, x1, x1, kSummaryFcType, 1, true, 2, false, 1, true},
        {"FC: CSS 1 into a new processor", CSS, x1, x1, kSummaryFcType, 1, false, 0, false, 1, true},
        {"FC: an SMP processor into CSS 2", SMP, p1, p1, kSummaryFcType, 0, true, 2, false, 1, true},
        {"FC: an SMP processor into CSS 0", SMP, p1, p1, kSummaryFcType, 0, true, 0, false, 1, false},
        {"FC: an SMP processor into a new processor", SMP, p1, p1, kSummaryFcType, 0, false, 0, false, 1, false},
        {"FC: an SMP partition of another number", PART, p1, p1, kSummaryFcType, 0, false, 0, false, 2, true},
        {"FC: an SMP partition of its number", PART, p1, p1, kSummaryFcType, 0, false, 0, false, 1, false},
        {"FC: an SMP partition into CSS 1", PART, p1, p1, kSummaryFcType, 0, true, 1, false, 1, true},
        {"FC: an SMP partition into CSS 0 under its number", PART, p1, p1, kSummaryFcType, 0, true, 0, false, 1, false},
        {"FC: an XMP partition into another processor", PART, x1, x1, kSummaryFcType, 1, true, 1, true, 1, true},
        {"FC: an XMP partition into its CSS", PART, x1, x1, kSummaryFcType, 1, true, 1, false, 1, false},
        {"FC: an XMP partition into the other's CSS", PART, x1, x1, kSummaryFcType, 0, true, 1, false, 1, true},
        {"FC: an XMP partition into an SMP, the other in CSS 0", PART, x1, x1, kSummaryFcType, 0, false, 0, false, 1,
         false},
        {"FC: an XMP partition into an SMP, the other in CSS 1", PART, x1, x1, kSummaryFcType, 1, false, 0, false, 1,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CopyProcPartContext c;
        c.sourceIsSMPProcessor = k.source == SMP;
        c.sourceIsChannelSubsystem = k.source == CSS;
        c.sourceIsPartition = k.source == PART;
        c.sourceProcessor = k.sourceProcessor;
        c.sourceCSSId = k.source == CSS ? 1 : 0;
        c.sourcePartitionNumber = 1;
        c.targetIsXMPChannelSubsystem = k.intoCSS;
        c.targetCSSId = k.targetCSS;
        c.partitionTargetCSSId = k.targetCSS;
        c.partitionTargetProcessor = k.targetOtherProc ? p1 : k.sourceProcessor;
        c.targetPartitionNumber = k.targetPartition;
        tagHCHPID chpid{};
        chpid.lpChpidProc = k.sourceProcessor;
        chpid.ulCssId = k.source == CSS ? 1 : k.otherCSS;
        chpid.ulType = kSummaryOtherType;
        chpid.ulAccessMode = 1;
        tagHCHPID other{};
        other.lpChpidProc = k.otherProcessor;
        other.ulCssId = k.otherCSS;
        other.ulType = k.otherType;
        other.ulAccessMode = 1;
        EXPECT_EQ(copyproc_endsPointToPoint(c, &chpid, &other), k.ends);
    }
}

// P1 copied to P9 in Repeat from the wizard; the host's LP1 has a
// description that holds conversions: the report prints it as it stands.
TEST_F(CopyProcSummaryTest, AProcessorCopyReportsTheProcessorItsPartitionsAndTheMappedChpids)
{
    for (auto& [key, record] : host().server().openUpko()->families["PAI "])
        if (std::string(reinterpret_cast<const char*>(record.data()) + 8, 4) == "LP1 ")
            homwire::putText(record, 32, 32, "Road 50%s %d");
    CopyProcessorWizard wizard(&p1->hdr, COPYPROC_PROCESSOR_PAGES);
    user.answerDialog(COPYPROC_SMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_ID, "P9");
        user.pump();
        sheet.click(ID_WIZNEXT);
        walkToSummary(sheet, 4);
        const std::string report = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        EXPECT_EQ(report.rfind("The processor P1 was copied successfully to processor P9.\r\n"
                               "The selected scenario was a 'repeat' scenario.\r\n\r\n"
                               "The following processor has been created:\r\n"
                               "      P9 ",
                               0),
                  0u)
            << report;
        for (const char* piece : {"      Mode:   LPAR \r\n", "      Support level:  ",
                                  "The following partitions have been created on the target processor:\r\n"
                                  "Name      ZOV-ID  Usage  Description\r\n",
                                  "LP1          1           Road 50%s %d", "LP2          2",
                                  "CHPIDs which have the copied processor in the access or candidate list",
                                  "Source CHPID                Target CHPID      \r\nP1.40 ",
                                  "The following list shows all CHPIDs on the target processor.\r\n"
                                  "Also, the selected CHPID<->switch port connections"}) {
            EXPECT_NE(report.find(piece), std::string::npos) << piece << "\n" << report;
        }
        EXPECT_EQ(report.find("Spanned with"), std::string::npos);
        EXPECT_NE(hiHChpid_find("P9", 0, 0x40), nullptr);
        EXPECT_NE(hiHChpid_find("P9", 0, 0x41), nullptr);
        sheet.cancel();
    });
    wizard.run(window());
    EXPECT_EQ(hiHProc_find("P9"), nullptr) << "Cancel backed the copy out";
}

// The stand-in's copy of P1 with a mapping record, through the host copy
// itself: CHPID 40 becomes 20 with its partition link, 41 stays behind.
class CopyMappingTest : public CopyProcFixture {
protected:
    void SetUp() override
    {
        CopyProcFixture::SetUp();
        kwbtest::UpkoBuilder(host().server().store(), kUpko).chpidPartition("P1", 0, 0x40, "LP1", 2);
        ready();
    }
    static ChpidMapEntry entry(tagHCHPID* source, int32_t number, int32_t target)
    {
        ChpidMapEntry e;
        e.chpidNumber = number;
        e.targetChpid = target;
        e.source = source;
        return e;
    }
    tagHPROC* copyP1(std::vector<ChpidMapEntry> table)
    {
        const auto mapped = static_cast<int32_t>(
            std::count_if(table.begin(), table.end(), [](const ChpidMapEntry& e) { return e.targetChpid >= 0; }));
        return HProc_copy("P9", "P9", "", "", "6497", "E10", kLevel, 2, 0, "", "", "", p1,
                          static_cast<int32_t>(table.size()), mapped, table.data(), true, window());
    }
    // The copy's answer: its code and its records of the type.
    uint32_t copyReturnCode()
    {
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_COPY)
                return r.returnCode;
        return 0xFFFFFFFFu;
    }
};

TEST_F(CopyMappingTest, EachChpidIsCopiedUnderItsNewNumberAndOneWithoutANumberNotAtAll)
{
    tagHCHPID* c40 = hiHChpid_find("P1", 0, 0x40);
    tagHCHPID* c41 = hiHChpid_find("P1", 0, 0x41);
    uow_start(__FILE_NAME__, __LINE__);
    tagHPROC* copy = copyP1({entry(c40, 0x40, 0x20), entry(c41, 0x41, -1)});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copyReturnCode(), 0u);
    tagHCHPID* made = hiHChpid_find("P9", 0, 0x20);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(hiHChpid_find("P9", 0, 0x40), nullptr);
    EXPECT_EQ(hiHChpid_find("P9", 0, 0x41), nullptr) << "not copied";
    bool linked = false;
    for (const HomLoggedRequest& r : host().server().requests())
        for (const HomRecord& record : r.replyRecords)
            linked = linked || (std::memcmp(record.data(), "CHI ", 4) == 0 && record[8] == 0x20 &&
                                std::string(reinterpret_cast<const char*>(record.data()) + 20, 3) == "LP1");
    EXPECT_TRUE(linked) << "the partition link comes with it";
    uow_backout();
}

TEST_F(CopyMappingTest, AMappingOfAChpidTheSourceLacksOrOfTwoOntoOneNumberIsRefusedWhole)
{
    tagHCHPID* c40 = hiHChpid_find("P1", 0, 0x40);
    tagHCHPID* c41 = hiHChpid_find("P1", 0, 0x41);
    const std::vector<std::vector<ChpidMapEntry>> tables = {
        {entry(c40, 0x40, 0x20), entry(c41, 0x55, 0x21)},
        {entry(c40, 0x40, 0x20), entry(c41, 0x41, 0x20)},
    };
    for (const std::vector<ChpidMapEntry>& table : tables) {
        ready();
        answerHostMessage();
        uow_start(__FILE_NAME__, __LINE__);
        EXPECT_EQ(copyP1(table), nullptr);
        uow_backout();
        EXPECT_EQ(copyReturnCode(), HOM_FAILED);
        EXPECT_EQ(hiHProc_find("P9"), nullptr);
        for (const auto& [key, record] : host().server().openUpko()->families["PRI "])
            EXPECT_NE(std::string(reinterpret_cast<const char*>(record.data()) + 8, 2), "P9") << "nothing copied";
    }
}

} // namespace
} // namespace maintest
