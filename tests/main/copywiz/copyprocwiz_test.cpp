// The processor copy wizard against the HOM server stand-in in-process:
// the pages each source gets, the entry functions, the copy each summary
// activation makes with the context's fields (the "SMI " mapping record
// read back whole), and a copy the host refuses once. Processor P1 of one
// channel subsystem with partitions LP1 (1) and LP2 (2) and CHPIDs 40 and
// 41, both in LP1's access list; XMP processor X1 with channel subsystems
// 0 and 1.
#include "main/copywiz/copyprocwiz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "main/copywiz.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "support/upko_builder.h"
#include "unit_log.h"

namespace maintest {
namespace {

class CopyProcWizardTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        uow_startNull(__FILE_NAME__, __LINE__);
        p1 = proc("P1");
        lp1 = model.part(p1, "LP1", 0, 1);
        lp2 = model.part(p1, "LP2", 0, 2);
        for (uint32_t number : {0x40u, 0x41u}) {
            tagHCHPID* chpid = model.chpid(p1, number, 0);
            HChpid_bindToMachine(chpid, HProc_machine(p1), false);
            model.chpidPart(chpid, lp1, 2);
        }
        x1 = proc("X1", true);
        for (uint32_t css : {0u, 1u})
            HCS_bindToNewPCS(model.cs(x1, css));
        model.part(x1, "LX2", 1, 2);
        tagHPART* lx1 = model.part(x1, "LX1", 1, 1);
        tagHCHPID* x10 = model.chpid(x1, 0x10, 1);
        HChpid_bindToMachine(x10, HProc_machine(x1), false);
        model.chpidPart(x10, lx1, 2);
        uow_end("");
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .processor("P1")
            .partition("P1", 0, "LP1", 1)
            .partition("P1", 0, "LP2", 2)
            .chpid("P1", 0, 0x40)
            .chpid("P1", 0, 0x41)
            .processor("X1")
            .css("X1", 0)
            .css("X1", 1)
            .partition("X1", 1, "LX1", 1)
            .partition("X1", 1, "LX2", 2)
            .chpid("X1", 1, 0x10);
        ready();
    }
    void TearDown() override
    {
        dropUnits();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    void ready()
    {
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        unitLog.mark();
    }
    tagHPROC* proc(const char* id, bool xmp = false)
    {
        tagHPROC* p = model.proc(id, xmp);
        HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        setCurrentView(p);
        return p;
    }
    // The template ids of the pages, in sheet order.
    static std::vector<int> pageIds(CopyProcessorWizard& wizard)
    {
        std::vector<int> ids;
        for (int i = 0; i < wizard.getPageCount(); ++i)
            ids.push_back(static_cast<CopyWizardPage*>(wizard.getPage(i))->getPageId());
        return ids;
    }
    // Next from the first page to the summary, the copy made.
    void walkToSummary(kwbtest::Dialog& sheet, int pages)
    {
        for (int i = 1; i < pages; ++i)
            sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The "SMI " records the copies sent.
    std::vector<HomRecord> mappingRecords()
    {
        std::vector<HomRecord> records;
        for (const HomLoggedRequest& r : host().server().requests())
            for (const HomRecord& record : r.records)
                if (record.size() >= 4 && std::memcmp(record.data(), "SMI ", 4) == 0)
                    records.push_back(record);
        return records;
    }
    // The mapping record as the host reads it: its header with the UPKO's
    // name and the counts, each partition's names, each copied CHPID's
    // number, target, switches, ports, CSS, flag and mask.
    static HomRecord expectedMapping(const std::vector<std::pair<std::string, std::string>>& parts,
                                     const std::vector<std::vector<uint8_t>>& chpids)
    {
        const uint32_t size = static_cast<uint32_t>(104 + 16 * parts.size() + 9 * chpids.size());
        HomRecord r(size, 0);
        std::memcpy(r.data(), "SMI ", 4);
        le_put32(r.data() + 4, size);
        // The configuration names no UPKO: the name's field stays zero.
        r[68] = r[69] = 'N';
        r[70] = chpids.empty() ? 'Y' : 'N';
        le_put32(r.data() + 92, static_cast<uint32_t>(chpids.size()));
        le_put32(r.data() + 96, static_cast<uint32_t>(parts.size()));
        size_t at = 104;
        for (const auto& [source, target] : parts) {
            std::string names = source;
            names.resize(8, ' ');
            std::string second = target;
            second.resize(8, ' ');
            names += second;
            std::memcpy(r.data() + at, names.data(), 16);
            at += 16;
        }
        for (const std::vector<uint8_t>& entry : chpids) {
            std::memcpy(r.data() + at, entry.data(), 9);
            at += 9;
        }
        return r;
    }
    size_t copies() { return sent(HRB_COPY); }
    static std::vector<tagHPART*> listOf(tagHPROC* proc)
    {
        OclTemplate<tagHPART> parts(16);
        HProc_HPartSet(proc, parts.getOclRef());
        return parts.toVector();
    }

    kwbtest::HostModel model;
    UnitLog unitLog;
    tagHPROC* p1 = nullptr;
    tagHPROC* x1 = nullptr;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
};

TEST_F(CopyProcWizardTest, EachSourceGetsItsPagesInSheetOrderAndAnyOtherObjectIsAnInternalFailure)
{
    struct Case {
        const char* name;
        tagHEADER* object;
        int capacity;
        std::vector<int> pages;
        const char* firstTitle;
    };
    const std::vector<int> processorPages = {1004, 1005, 1006, 1007, 1008, 1009, 1011, 1012, 1010};
    auto with = [](int first, std::vector<int> rest) {
        rest.insert(rest.begin(), first);
        return rest;
    };
    const Case cases[] = {
        {"XMP processor",
         &x1->hdr,
         COPYPROC_XMP_PAGES,
         {1001, 1005, 1009, 1011, 1012, 1010},
         "Copy XMP Processor - Overview"},
        {"SMP processor", &p1->hdr, COPYPROC_PROCESSOR_PAGES, with(1002, processorPages),
         "Copy SMP Processor - Overview"},
        {"channel subsystem", &HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES, with(1003, processorPages),
         "Copy Channel Subsystem - Overview"},
        {"partition",
         &lp1->hdr,
         COPYPROC_PARTITION_PAGES,
         {1013, 1014, 1008, 1009, 1011, 1012, 1010},
         "Copy Partition - Overview"},
    };
    EXPECT_EQ(COPYPROC_XMP_PAGES, 6);
    EXPECT_EQ(COPYPROC_PROCESSOR_PAGES, 10);
    EXPECT_EQ(COPYPROC_CSS_PAGES, 10);
    EXPECT_EQ(COPYPROC_PARTITION_PAGES, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyProcessorWizard wizard(c.object, c.capacity);
        EXPECT_EQ(pageIds(wizard), c.pages) << "the capacity holds them all";
        EXPECT_EQ(static_cast<CopyWizardPage*>(wizard.getPage(0))->getPageTitle(), c.firstTitle);
    }
    kwbtest::ThrowingFatalEnd throwing;
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x40);
    ASSERT_NE(chpid, nullptr);
    EXPECT_INTERNAL_FAILURE(CopyProcessorWizard(&chpid->hdr, 10));
}

TEST_F(CopyProcWizardTest, TheEntryFunctionsRunTheSheetFromItsOverviewToTheSummaryAndCancelChangesNothing)
{
    struct Case {
        const char* name;
        std::function<bool()> run;
        int overview;
        int pages;
    };
    const Case cases[] = {
        {"processor", [&] { return runCopyProcessorWizard(window(), p1); }, 1002, 10},
        {"XMP processor", [&] { return runCopyProcessorWizard(window(), x1); }, 1001, 6},
        {"channel subsystem", [&] { return runCopyChannelSubsystemWizard(window(), HProc_getHCP(x1, 1)) != 0; }, 1003,
         10},
        {"partition", [&] { return runCopyPartitionWizard(window(), lp1); }, 1013, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        kwbtest::expectStoreUnchanged([&] {
            user.answerDialog(c.overview, [&](kwbtest::Dialog& sheet) {
                walkToSummary(sheet, c.pages);
                // No target chosen yet: nothing is sent, Finish stays off.
                EXPECT_FALSE(sheet.enabled(ID_WIZFINISH));
                EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT), "No target of the copy has been chosen.\r\n");
                sheet.cancel();
            });
            EXPECT_FALSE(c.run());
        });
        EXPECT_EQ(copies(), 0u);
        EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout"}));
    }
}

TEST_F(CopyProcWizardTest, APartitionCopySendsItsTargetAndMappedChpidsOnceAnActivation)
{
    CopyProcessorWizard wizard(&lp1->hdr, COPYPROC_PARTITION_PAGES);
    CopyProcPartContext& c = wizard.context();
    ASSERT_EQ(c.chpidCount, 2);
    std::strcpy(c.partitionTargetProcessorId, "P1");
    std::strcpy(c.targetPartitionName, "LP3");
    std::strcpy(c.targetPartitionDescription, "copy of LP1");
    c.targetIsXMPChannelSubsystem = false;
    c.targetPartitionNumberGiven = 'Y';
    c.targetPartitionNumber = 3;
    c.chpidMap[0].targetChpid = 0x50;
    c.mappedChpidCount = 1;
    user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        walkToSummary(sheet, 7);
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT),
                  "The partition P1.LP1 was copied successfully to partition LP3 in processor P1.\r\n"
                  "The selected scenario was a 'repeat' scenario.\r\n\r\n");
        EXPECT_EQ(copies(), 1u);
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(copies(), 2u) << "a new copy on each activation";
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.run(window()), 1);
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout", "start", "end 'Copy'"}));
    // The stand-in keeps the source's number; the copy is known by its name.
    tagHPART* copy = nullptr;
    for (tagHPART* part : listOf(p1))
        copy = std::strcmp(part->szName, "LP3") == 0 ? part : copy;
    ASSERT_NE(copy, nullptr) << "the copy stands";
    const std::vector<HomRecord> smi = mappingRecords();
    ASSERT_EQ(smi.size(), 2u);
    EXPECT_EQ(smi.back(), expectedMapping({}, {{0x40, 0x50, 255, 255, 255, 255, 0, 'N', 0}}));
}

TEST_F(CopyProcWizardTest, AChannelSubsystemCopyIntoAnXMPProcessorSendsThePartitionMap)
{
    CopyProcessorWizard wizard(&HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES);
    CopyProcPartContext& c = wizard.context();
    ASSERT_EQ(c.partitionCount, 2);
    ASSERT_EQ(c.chpidCount, 1);
    std::strcpy(c.targetProcessorId, "X1");
    c.targetProcessor = x1;
    c.targetCSSId = 2;
    std::strcpy(c.targetCSSDescription, "copy of X1.1");
    c.targetCSSMaxDevices = {65280, 0, 0, 0};
    std::strcpy(c.partitionMap[1].targetPartName, "LXC");
    c.chpidMap[0].targetChpid = 0x11;
    c.chpidMap[0].spanningMask = 0x20;
    c.mappedChpidCount = 1;
    user.answerDialog(COPYPROC_CSS_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        walkToSummary(sheet, 10);
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT),
                  "The channel subsystem X1.1 was copied successfully to channel subsystem X1.2.\r\n"
                  "The selected scenario was a 'repeat' scenario.\r\n\r\n");
        EXPECT_NE(hiHCS_find("X1", 2), nullptr);
        sheet.cancel();
    });
    EXPECT_EQ(wizard.run(window()), 0);
    EXPECT_EQ(sent(HRB_COPY, HRB_CSS), 1u);
    const std::vector<HomRecord> smi = mappingRecords();
    ASSERT_EQ(smi.size(), 1u);
    EXPECT_EQ(smi[0],
              expectedMapping({{"LX1", "LX1"}, {"LX2", "LXC"}}, {{0x10, 0x11, 255, 255, 255, 255, 1, 'N', 0x20}}));
    EXPECT_EQ(hiHCS_find("X1", 2), nullptr) << "Cancel backed it out";
}

TEST_F(CopyProcWizardTest, AProcessorCopyRefusedOnceShowsTheFailureAndBackThenNextCopiesOnce)
{
    CopyProcessorWizard wizard(&p1->hdr, COPYPROC_PROCESSOR_PAGES);
    CopyProcPartContext& c = wizard.context();
    c.targetIsXMPChannelSubsystem = false;
    std::strcpy(c.newProcessor.id, "P9");
    std::strcpy(c.newProcessor.shortName, "P9");
    failNext(HRB_COPY);
    user.answerDialog(COPYPROC_SMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        answerHostMessage();
        walkToSummary(sheet, 10);
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT), "The processor P1 was not copied to the processor P9.\r\n"
                                                        "The selected scenario was a 'repeat' scenario.\r\n\r\n");
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_STATUS), "Click  Back or Cancel.");
        EXPECT_FALSE(sheet.enabled(ID_WIZFINISH));
        EXPECT_EQ(copies(), 1u);
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(
            sheet.text(COPYWIZ_IDC_SUMMARY_TEXT).rfind("The processor P1 was copied successfully to processor P9.", 0),
            0u);
        EXPECT_TRUE(sheet.enabled(ID_WIZFINISH));
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.run(window()), 1);
    EXPECT_EQ(copies(), 2u);
    EXPECT_EQ(sent(HRB_COPY, HRB_PROC), 2u);
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout", "start", "end 'Copy'"}));
    EXPECT_NE(hiHProc_find("P9"), nullptr);
    EXPECT_EQ(undoText(), "Undo Copy\tAlt+Backspace");
}

} // namespace
} // namespace maintest
