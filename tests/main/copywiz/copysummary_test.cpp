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
#include "di/bind.h"
#include "di/cuint.h"
#include "di/hproccopy.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "hi/hifind.h"
#include "hi/lhrec.h"
#include "hi/rhtrans.h"
#include "homwire.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/copywiz/copytargets.h"
#include "support/cable_hang.h"

namespace maintest {
namespace {

// The far CHPID of a row below gets one of these two types, while the near one stays at
// kSummaryOtherType. So the rows that begin with "FC:" differ from the rest by the other end's
// type. The Upgrade fixture further down uses kSummaryOtherType again for 60 and 62, where the
// report prints it as CNC.
constexpr uint32_t kSummaryFcType = 14, kSummaryOtherType = 3;

using CopyProcSummaryTest = CopyProcFixture;

// Each row of the table is turned into a context and two bare CHPIDs, which go straight into
// copyproc_endsPointToPoint. No wizard, dialog or host copy takes part, so a failing row points at
// the rule itself, and the trace names the row.
TEST_F(CopyProcSummaryTest, AnUpgradeEndsAPointToPointCtcConnectionByTheRulesOfItsCopy)
{
    enum Source { SMP, CSS, PART };
    // A row names just what differs between the cases. What follows from the source kind, such as
    // the near CHPID's channel subsystem, is worked out in the loop, so a new row has to be read
    // together with the assignments there.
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
    // Rows that differ in one value show where a rule turns. For an FC connection of P1 copied
    // into a channel subsystem, target 2 ends it and target 0 keeps it, as the other CHPID is in
    // 0. For a partition that is not FC, target number 2 ends the connection and its own number 1
    // keeps it. FC between X1's CHPIDs in CSS 1 survives a partition copy into CSS 1 of X1, but
    // not one into CSS 1 of P1.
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
        // Exactly one of the three source flags is set, because k.source holds one value. The
        // fields after them are filled for each kind of source, even where a row's kind may have
        // no use for them.
        c.sourceIsSMPProcessor = k.source == SMP;
        c.sourceIsChannelSubsystem = k.source == CSS;
        c.sourceIsPartition = k.source == PART;
        c.sourceProcessor = k.sourceProcessor;
        // Just the channel subsystem rows give the source an id of 1. The XMP partition rows leave
        // 0 here even when their CHPIDs are in CSS 1, so what they expect rests on the CHPIDs' own
        // ulCssId and the partition target fields.
        c.sourceCSSId = k.source == CSS ? 1 : 0;
        c.sourcePartitionNumber = 1;
        c.targetIsXMPChannelSubsystem = k.intoCSS;
        c.targetCSSId = k.targetCSS;
        // The target id goes into both fields, the one for a copied channel subsystem and the one
        // for a copied partition, so one column of the table serves both kinds of source.
        c.partitionTargetCSSId = k.targetCSS;
        // P1 stands for "another processor". That holds because the single row with
        // targetOtherProc set has X1 as its source; a row with P1 as source and the flag set would
        // name the same processor twice.
        c.partitionTargetProcessor = k.targetOtherProc ? p1 : k.sourceProcessor;
        c.targetPartitionNumber = k.targetPartition;
        // Both CHPIDs are zeroed structs on the stack that belong to no model. Beyond the four
        // fields set here they hold nulls and zeros, so the result has to come from the processor,
        // channel subsystem, type and mode.
        tagHCHPID chpid{};
        chpid.lpChpidProc = k.sourceProcessor;
        // For a channel subsystem source the near CHPID lies in CSS 1, the copied one, whatever
        // the other's is. In "the XMP source's other CSS" that gives 1 against 0 within X1. In the
        // other rows both ends share k.otherCSS.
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
    // The host record is patched in its raw bytes before the wizard runs. The name is compared
    // with its padding blank, so "LP1 " does not also match a longer name that begins with LP1.
    // Were the description ever used as a format string, %s and %d would be replaced and the piece
    // searched for below would be missing.
    for (auto& [key, record] : host().server().openUpko()->families["PAI "])
        if (std::string(reinterpret_cast<const char*>(record.data()) + 8, 4) == "LP1 ")
            homwire::putText(record, 32, 32, "Road 50%s %d");
    CopyProcessorWizard wizard(&p1->hdr, COPYPROC_PROCESSOR_PAGES);
    // The handler is registered first and runs inside wizard.run, which shows the sheet. The
    // checks on the copy therefore stand in the handler, ahead of sheet.cancel, as the copy is
    // gone once the sheet is cancelled.
    user.answerDialog(COPYPROC_SMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_ID, "P9");
        user.pump();
        sheet.click(ID_WIZNEXT);
        walkToSummary(sheet, 4);
        const std::string report = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        // rfind with position 0 can match at the start of the text alone, so the result is 0 if
        // the report begins with this string and npos if not. The rest of the P9 line is left
        // open.
        EXPECT_EQ(report.rfind("The processor P1 was copied successfully to processor P9.\r\n"
                               "The selected scenario was a 'repeat' scenario.\r\n\r\n"
                               "The following processor has been created:\r\n"
                               "      P9 ",
                               0),
                  0u)
            << report;
        // The middle of the report is checked by pieces, without their order. The header "Name
        // ZOV-ID" has no CSS-ID column, unlike the XMP report further down, and P1.40 is printed
        // without a channel subsystem.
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
        // While the summary page is up, the copy exists in the model with both CHPIDs under their
        // own numbers, since nothing was remapped on the way.
        EXPECT_NE(hiHChpid_find("P9", 0, 0x40), nullptr);
        EXPECT_NE(hiHChpid_find("P9", 0, 0x41), nullptr);
        sheet.cancel();
    });
    wizard.run(window());
    EXPECT_EQ(hiHProc_find("P9"), nullptr) << "Cancel backed the copy out";
}

// Serial CTC connections for Upgrade copies, each side with a CTC control
// unit that addresses the other: X1's 1.30 (CTC) cabled point to point to
// P1's 60 (CNC), and P1's 61 (CTC) to its 62 (CNC), both in LP1's lists;
// X1's 1.10 cabled to a controller interface. The host records give the
// CHPIDs their types.
class CopyUpgradeReportTest : public CopyProcFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture supplies x1, p1 and lp1, the model change then adds
        // the CHPIDs, the builder gives them host records, and typeOnHost can patch a record only
        // once it exists. ready() comes last, when model and host agree.
        CopyProcFixture::SetUp();
        changeModel([&] {
            tagSUBSYSTYPE* linkage = subsystp_createDefault();
            SCTC_init();
            tagSEGMENT* segment =
                segment_createInController(controller_createInSubsystem(subsystem_saveNew(linkage), "CTC", "S"), "SEG");
            // The lambda below captures this counter by reference, so each control unit gets a
            // number of its own: 4000 and 4001 for the first pair, 4002 and 4003 for the second.
            uint32_t cuNumber = 0x4000;
            // Makes one serial CTC connection. Each CHPID is bound to its processor's machine and
            // gets a control unit in the CTC segment, attached to its own processor and channel
            // subsystem. The two paths are connected after the loop, when both ends have these.
            const auto pair = [&](tagHCHPID* ctc, tagHCHPID* cnc) {
                for (tagHCHPID* chpid : {ctc, cnc}) {
                    HChpid_bindToMachine(chpid, HProc_machine(chpid->lpChpidProc), false);
                    tagHCU* cu = model.cu(cuNumber++, "SCTC");
                    HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
                    model.cuProc(cu, chpid->lpChpidProc, chpid->ulCssId);
                    model.cuChpid(cu, chpid);
                }
                EXPECT_TRUE(path_connectSCTCPath(ctc->lpPath, cnc->lpPath));
            };
            pair(model.chpid(x1, 0x30, 1, kCtcType, kShared), model.chpid(p1, 0x60, 0, kSummaryOtherType, kShared));
            tagHCHPID* ctc61 = model.chpid(p1, 0x61, 0, kCtcType, kShared);
            tagHCHPID* cnc62 = model.chpid(p1, 0x62, 0, kSummaryOtherType, kShared);
            pair(ctc61, cnc62);
            // With both CHPIDs in LP1's lists, a copy of LP1 takes both ends of the 61 to 62
            // connection. The test that expects the connection to be recorded once depends on
            // this.
            for (tagHCHPID* chpid : {ctc61, cnc62})
                model.chpidPart(chpid, lp1, 2);
            // These names can be read back in the Upgrade report: subsystem C1, segment 0 and
            // interface A become "X9.10 S CBR DED to C1.0.A" after the cable has moved to the
            // copy.
            tagCA* ca = CA_addToSegment(
                segment_createInController(controller_createInSubsystem(subsystem_saveNew(linkage), "C1", "S1"), "0"),
                "");
            kwbtest::hangCableEnd(hiHChpid_find("X1", 1, 0x10)->lpPath, cuInt_addToCA(ca, "A", -1, INTTYPE_SERIAL));
        });
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .chpid("X1", 1, 0x30)
            .chpid("P1", 0, 0x60)
            .chpid("P1", 0, 0x61)
            .chpid("P1", 0, 0x62);
        // Goes through the CHPIDs both processors have in the model, not just the four added
        // above. One that has no host record is passed over, because typeOnHost then finds nothing
        // to change.
        for (const char* proc : {"X1", "P1"})
            for (tagHCHPID* chpid : chpidsOf(hiHProc_find(proc)))
                typeOnHost(chpid);
        ready();
    }
    void TearDown() override
    {
        SCTC_init();
        CopyProcFixture::TearDown();
    }
    static std::vector<tagHCHPID*> chpidsOf(tagHPROC* proc)
    {
        // The set is filled through its reference and handed out as a vector by value, so the
        // caller's loop does not depend on this local collection.
        OclTemplate<tagHCHPID> chpids(16);
        HProc_HChpidSet(proc, chpids.getOclRef());
        return chpids.toVector();
    }
    // The host's record of the CHPID with the model's type and mode.
    void typeOnHost(const tagHCHPID* chpid)
    {
        // Each record is decoded to be compared, and the matching one is encoded back over its own
        // bytes. Type and mode are the two fields changed in between; the others go back as they
        // were decoded.
        for (auto& [key, record] : host().server().openUpko()->families["CPI "]) {
            LHCPI lh{};
            rh2lh_CPI(record.data(), &lh);
            // A CHPID number alone does not name a CHPID, since another processor or channel
            // subsystem may use the same one. For X1's 1.30 the number 30, the CSS 1 and the id
            // "X1" must agree before the record is touched.
            if (static_cast<uint32_t>(lh.ulChpid) != chpid->ulChpid ||
                static_cast<uint32_t>(lh.ulCssId) != chpid->ulCssId ||
                std::strcmp(lh.szProcId, chpid->lpChpidProc->szProcId) != 0)
                continue;
            lh.ulType = static_cast<int32_t>(chpid->ulType);
            lh.ulAccessMode = static_cast<int32_t>(chpid->ulAccessMode);
            lh2rh_CPI(&lh, record.data());
        }
    }

    // The report shows both values as text: a CHPID made with kCtcType and kShared comes out as "S
    // CTC SHR" in the list of the target's CHPIDs.
    static constexpr uint32_t kCtcType = 4, kShared = 3;
};

// The Upgrade moves 1.10's cable and the CTC link to the copies; the CTC
// connection of the source ends and the copy's is made, both under the
// section's one header. (The stand-in makes X9 of X1's bare record: no
// type, and CHPIDs named without their channel subsystem.)
TEST_F(CopyUpgradeReportTest, AnXmpProcessorCopyReportsItsMovedAndEndedConnections)
{
    CopyProcessorWizard wizard(&x1->hdr, COPYPROC_XMP_PAGES);
    std::string report;
    // The report is copied out while the sheet is still open and compared after run has returned.
    // The Upgrade choice has to be clicked before the Next that leads to the summary, as the
    // default scenario is Repeat.
    user.answerDialog(COPYPROC_XMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_ID, "X9");
        user.pump();
        sheet.click(ID_WIZNEXT);
        sheet.click(COPYMAP_IDC_UPGRADE);
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(COPYWIZ_IDC_SUMMARY_TEXT);
        sheet.cancel();
    });
    wizard.run(window());
    // The whole text is compared, so column padding, trailing blanks and the number of empty lines
    // count too. A change to one column's width in the report shows up here, while the pieces
    // searched for in the Repeat test may still pass.
    EXPECT_EQ(report, "The processor X1 was copied successfully to processor X9.\r\n"
                      "The selected scenario was an 'upgrade' scenario.\r\n"
                      "\r\n"
                      "The following processor has been created:\r\n"
                      "      X9 - [X9]                                                                   \r\n"
                      "      Mode:   LPAR \r\n"
                      "      Support level:                                                     \r\n"
                      "\r\n"
                      "The following channel subsystems have been created on the target processor:\r\n"
                      "ID  Description\r\n"
                      "00                                  \r\n"
                      "\r\n"
                      "Maximum number of devices:\r\n"
                      "in subchannel set 0:  00000\r\n"
                      "in subchannel set 1:  00000\r\n"
                      "in subchannel set 2:  00000\r\n"
                      "\r\n"
                      "ID  Description\r\n"
                      "01                                  \r\n"
                      "\r\n"
                      "Maximum number of devices:\r\n"
                      "in subchannel set 0:  00000\r\n"
                      "in subchannel set 1:  00000\r\n"
                      "in subchannel set 2:  00000\r\n"
                      "\r\n"
                      "The following partitions have been created on the target processor:\r\n"
                      "Name      CSS-ID  ZOV-ID  Usage  Description\r\n"
                      "LX1          1       1                                           \r\n"
                      "LX2          1       2                                           \r\n"
                      "\r\n"
                      "\r\n"
                      "CHPIDs which have the copied processor in the access or candidate list of the source channel "
                      "subsystem/processor have been mapped to CHPIDs on the target processor as follows: \r\n"
                      "Source CHPID                Target CHPID      \r\n"
                      "X1.1.10 S CBR               X9.10 S CBR            \r\n"
                      "X1.1.30 S CTC               X9.30 S CTC            \r\n"
                      "\r\n"
                      "\r\n"
                      "\r\n"
                      "The following list shows all CHPIDs on the target processor.\r\n"
                      "The moved physical connections as well as the corresponding cable IDs (if existing) are also "
                      "contained in the list:\r\n"
                      "X9.10 S CBR DED to C1.0.A \r\n"
                      "X9.30 S CTC SHR to P1.60 \r\n"
                      "\r\n"
                      "\r\n"
                      "\r\n"
                      "The following list shows all CHPIDs on the source channel subsystem/processor for which the "
                      "physical connection was moved to the corresponding mapped CHPID on the target processor: \r\n"
                      "X1.1.10 S CBR         \r\n"
                      "X1.1.30 S CTC         \r\n"
                      "\r\n"
                      "\r\n"
                      "--- CHPID-to-CHPID Connections ---\r\n"
                      "\r\n"
                      "The following CTC connections on the source object are not longer defined:\r\n"
                      "Source CHPID                Target CHPID               Route with\r\n"
                      "X1.1.30 S CTC               P1.60 S CNC                Point-to-point \r\n"
                      "\r\n"
                      "The following CTC connections have been created:\r\n"
                      "Source CHPID                Target CHPID               Route with\r\n"
                      "X9.30 S CTC                 P1.60 S CNC                Point-to-point        \r\n"
                      "\r\n");
    EXPECT_EQ(hiHProc_find("X9"), nullptr) << "Cancel backed the copy out";
    // The Upgrade had moved this link to X9.30. A count above 0 shows that backing out restores
    // the cabling of the source as well as removing the copy.
    EXPECT_GT(hiHChpid_find("X1", 1, 0x30)->lpPath->lConnCount, 0) << "and gave the source its link back";
}

// LP1 copied into P1 as LP3 in Upgrade: 61 and 62 are both its CHPIDs and
// each meets their connection; it is recorded once.
TEST_F(CopyUpgradeReportTest, ACtcConnectionBetweenTwoSourceChpidsIsRecordedOnce)
{
    CopyProcessorWizard wizard(&lp1->hdr, COPYPROC_PARTITION_PAGES);
    std::vector<CopyEndedCtc> ended;
    user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_PART_NAME, "LP3");
        sheet.select(COPYTGT_IDC_PART_NUMBER, "3");
        user.pump();
        sheet.click(ID_WIZNEXT);
        // This Next passes the CHPID mapping page with its proposed numbers unchanged; the page
        // after it holds the scenario choice.
        sheet.click(ID_WIZNEXT);
        sheet.click(COPYMAP_IDC_UPGRADE);
        sheet.click(ID_WIZNEXT);
        user.pump();
        // The summary page is found by its type, so the test does not depend on its place in the
        // sheet. The cast gives null for the other pages. The list is copied here because the page
        // shows its state while the sheet is still open.
        for (int i = 0; i < wizard.getPageCount(); ++i)
            if (auto* summary = dynamic_cast<CopyProcWizardSummaryPage*>(wizard.getPage(i)))
                ended = summary->endedCtcs();
        sheet.cancel();
    });
    wizard.run(window());
    // An ASSERT, as ended[0] below would read past an empty vector. Seen from 61 the connection is
    // (61, 62), and from 62 it would be (62, 61); the single entry shows that the reversed pair
    // counts as the same connection, kept as it was first met.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first, hiHChpid_find("P1", 0, 0x61));
    EXPECT_EQ(ended[0].other, hiHChpid_find("P1", 0, 0x62));
    EXPECT_TRUE(ended[0].pointToPoint);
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
    // A target of -1 means the CHPID has no number on the copy. The number and the source pointer
    // are set independently, which lets a test name a number that does not belong to the CHPID it
    // passes.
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
        // The copy is told both the length of the table and how many entries have a target. For 40
        // to 20 and 41 to -1 that is 2 and 1. The test is >= 0 because 0 is itself a CHPID number.
        // The table is taken by value, so HProc_copy gets a modifiable array of its own.
        const auto mapped = static_cast<int32_t>(
            std::count_if(table.begin(), table.end(), [](const ChpidMapEntry& e) { return e.targetChpid >= 0; }));
        return HProc_copy("P9", "P9", "", "", "6497", "E10", kLevel, 2, 0, "", "", "", p1,
                          static_cast<int32_t>(table.size()), mapped, table.data(), true, window());
    }
    // The copy's answer: its code and its records of the type.
    uint32_t copyReturnCode()
    {
        // Answers for the first HRB_COPY in the request log. If none was sent, the result is
        // FFFFFFFF instead of 0, so a check for success cannot pass when the host was not asked.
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
    // The copy runs inside a unit of work that the test ends with a backout, so P9 does not stay
    // in the model.
    uow_start(__FILE_NAME__, __LINE__);
    tagHPROC* copy = copyP1({entry(c40, 0x40, 0x20), entry(c41, 0x41, -1)});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copyReturnCode(), 0u);
    tagHCHPID* made = hiHChpid_find("P9", 0, 0x20);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(hiHChpid_find("P9", 0, 0x40), nullptr);
    EXPECT_EQ(hiHChpid_find("P9", 0, 0x41), nullptr) << "not copied";
    bool linked = false;
    // Looks at what the host sent back and not at the model. A matching record starts with the
    // type "CHI ", has the new number 20 in byte 8 and the partition name at byte 20. The type is
    // compared first, so the other bytes are read just for records of that type.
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
    // In the first table 55 is a number P1 does not have, though the pointer still leads to 41. In
    // the second both CHPIDs go to 20. Each table begins with an entry that would be fine alone,
    // so a copy that stopped halfway would leave traces.
    const std::vector<std::vector<ChpidMapEntry>> tables = {
        {entry(c40, 0x40, 0x20), entry(c41, 0x55, 0x21)},
        {entry(c40, 0x40, 0x20), entry(c41, 0x41, 0x20)},
    };
    for (const std::vector<ChpidMapEntry>& table : tables) {
        // The host is made ready and its message given an answer anew for each table, before the
        // copy that raises it.
        ready();
        answerHostMessage();
        uow_start(__FILE_NAME__, __LINE__);
        EXPECT_EQ(copyP1(table), nullptr);
        uow_backout();
        EXPECT_EQ(copyReturnCode(), HOM_FAILED);
        EXPECT_EQ(hiHProc_find("P9"), nullptr);
        // The model check above cannot tell whether the host kept something, so the processor
        // records in its own store are searched for P9 as well.
        for (const auto& [key, record] : host().server().openUpko()->families["PRI "])
            EXPECT_NE(std::string(reinterpret_cast<const char*>(record.data()) + 8, 2), "P9") << "nothing copied";
    }
}

} // namespace
} // namespace maintest
