/*
 * Runs the dump functions on small host models and compares the text they leave in C:\TEMP, with
 * addresses masked because they differ between runs. A test builds its objects through model_,
 * calls a dump with a drive-letter path and reads the result through dumpFile, which finds the
 * same name below the platform's root for drive C. A dump that wrote its file returns 0 and one
 * that could not open it returns -1, while unusable arguments or objects are expected as internal
 * failures. Boxes are answered by a ScriptedUser, which has to be told of them before the call
 * that shows them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <plat/fault.h>
#include <plat/kernel.h>

#include "hi/hirefresh.h"
#include "hi/hitable.h"
#include "hidump_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::BoxMatch;

// The base name has to stay the same as the LOCUPKO1.TXT passed to dumpFile and hostPath, since
// those build the host path of the same file on their own.
constexpr char kPath[] = "C:\\TEMP\\LOCUPKO1.TXT";

// The whole-model dump of the rich fixture, addresses masked.
const char kGoldenDump[] = R"(Local UPKO dump at start of hiRefreshStart.


=================================
No. of TYPE_HPROC objects: 2
*********************************
HProc @ADDR P1
Status : |HOBJS_INIT
ulConfigMode = 0
szProcUnit = '2964'
szProcModel = ''
szSupportLevel = ''
szLocation = ''
szSerial = ''
szNetwork = ''
szSystem = 'SYSA'
linked to... HPart @ADDR P1.0.LP1
linked to... HChpid @ADDR P1.0.0X00000010
linked to... HChpid @ADDR P1.0.0X00000020 (CFs)
linked to... HChpid @ADDR P1.0.0X00000021 (CFr)
linked to... HCuProc @ADDR 0X00001000 <=> P1 0000000000
linked to... HCuProc @ADDR 0X00003000 <=> P1 0000000000    *CTC - has lite data*
linked to... HDevProc @ADDR 0X00002000  <=> P1 0000000000
linked to... HDevProc @ADDR 0X00003001  <=> P1 0000000000    *CTC - has lite data*
*********************************
HProc @ADDR P2
Status : |HOBJS_INIT
ulConfigMode = 0
szProcUnit = ''
szProcModel = ''
szSupportLevel = ''
szLocation = ''
szSerial = ''
szNetwork = ''
szSystem = ''
linked to... HCuProc @ADDR 0X00003000 <=> P2 0X00000001    *CTC - has lite data*

=================================
No. of TYPE_HCS objects: 1
*********************************
HCS @ADDR P2 1

=================================
No. of TYPE_HPART objects: 1
*********************************
HPart @ADDR P1.0.LP1
Status : |HOBJS_INIT
eImageNumPresent = 89
ulImageNum = 1
szUsage = ''
szDescription = 'Production'
linked to... HProc @ADDR P1
linked to... HChpidPart @ADDR P1.0X00000010 <=> LP1

=================================
No. of TYPE_HCHPID objects: 3
*********************************
HChpid @ADDR P1.0.0X00000010
Status : |HOBJS_INIT
ulType = 2
ulAccessMode = 1
eDynamicSwIdPresent = 78
ulDynamicSwId = 0
szLocation = ''
ulMFS = '0'
linked to... HProc @ADDR P1
linked to... HChpidPart @ADDR P1.0X00000010 <=> LP1
linked to... HCuChpid @ADDR 0X00001000 <=> P1.0X00000010
linked to... HPort @ADDR 0X00000061.0X00000005
*********************************
HChpid @ADDR P1.0.0X00000020 (CFs)
Status : |HOBJS_INIT
ulType = 8
ulAccessMode = 1
eDynamicSwIdPresent = 78
ulDynamicSwId = 0
szLocation = ''
ulMFS = '0'
linked to... HProc @ADDR P1
---CF data---
linked to... HChpid @ADDR P1.0.0X00000021 (CFr)
linked to... HDev @ADDR 0X0000FFF0
*********************************
HChpid @ADDR P1.0.0X00000021 (CFr)
Status : |HOBJS_INIT
ulType = 7
ulAccessMode = 1
eDynamicSwIdPresent = 78
ulDynamicSwId = 0
szLocation = ''
ulMFS = '0'
linked to... HProc @ADDR P1

=================================
No. of TYPE_HCHPIDPART objects: 1
*********************************
HChpidPart @ADDR P1.0X00000010 <=> LP1
Status : |HOBJS_INIT
ulLinkType = 2

=================================
No. of TYPE_HSWITCH objects: 1
*********************************
HSwitch @ADDR 0X00000061
Status : |HOBJS_INIT
ulSwitchUnit = ''
ulSwitchModel = ''
ulSwitchLocation = ''
ulSwitchSerial = ''

=================================
No. of TYPE_HPORT objects: 1
*********************************
HPort @ADDR 0X00000061.0X00000005
Status : |HOBJS_INIT
eInstalled = 1
szName = 'TO CEC'

=================================
No. of TYPE_HCU objects: 2
*********************************
HCu @ADDR 0X00001000
Status : |HOBJS_INIT
CU type flags which are true :
  eDASDFlag
  eCFFlag
szCuUnit = '3990'
szCuModel = ''
szCuSerial = ''
szLocation = ''
linked to... HCuProc @ADDR 0X00001000 <=> P1 0000000000
linked to... HCuChpid @ADDR 0X00001000 <=> P1.0X00000010
linked to... HDev @ADDR 0X00002000
*********************************
HCu @ADDR 0X00003000
Status : |HOBJS_INIT
CU type flags which are true :
szCuUnit = 'SCTC'
szCuModel = ''
szCuSerial = ''
szLocation = ''
linked to... HCuProc @ADDR 0X00003000 <=> P1 0000000000    *CTC - has lite data*
linked to... HCuProc @ADDR 0X00003000 <=> P2 0X00000001    *CTC - has lite data*
linked to... HDev @ADDR 0X00003001

=================================
No. of TYPE_HCUCHPID objects: 1
*********************************
HCuChpid @ADDR 0X00001000 <=> P1.0X00000010
Status : |HOBJS_INIT
eDLAFlg = 0
ulDLA = 0000000000
eDLA2ByteFlg = 0

=================================
No. of TYPE_HCUPROC objects: 3
*********************************
HCuProc @ADDR 0X00001000 <=> P1 0000000000
Status : |HOBJS_INIT
--no lite data--
*********************************
HCuProc @ADDR 0X00003000 <=> P1 0000000000    *CTC - has lite data*
Status : |HOBJS_INIT
ulMngdChpidCount = 0X00000002
ulCuAddr = 0X00000003
ulUnitAddrNum = 2
  ulUnitAddr[0] = 0X00000010, ulUnitAddrRange[0] = 4
  ulUnitAddr[1] = 0X00000020, ulUnitAddrRange[1] = 8
*********************************
HCuProc @ADDR 0X00003000 <=> P2 0X00000001    *CTC - has lite data*
Status : |HOBJS_INIT
ulMngdChpidCount = 0000000000
ulCuAddr = 0X000000FF (=HCUPROCLINK_CUA_NOTSET)
ulUnitAddrNum = 0
WARNING - some cuaddr or unitaddr data is zero which shouldn't be - lite data may not be in synch!

=================================
No. of TYPE_HOPSYS objects: 1
*********************************
HOpsys @ADDR OS1
Status : |HOBJS_INIT
szDescription = ''
ulType = 0
linked to... HEDT @ADDR OS1.00
linked to... HDevOS @ADDR 0X00002000 <=> OS1
linked to... HDevOS @ADDR 0X00003001 <=> OS1

=================================
No. of TYPE_HEDT objects: 1
*********************************
HEDT @ADDR OS1.00
Status : |HOBJS_INIT
linked to... HESOTERIC @ADDR OS1.00.DASD

=================================
No. of TYPE_HESOTERIC objects: 1
*********************************
HESOTERIC @ADDR OS1.00.DASD
Status : |HOBJS_INIT
linked to... HDev @ADDR 0X00002000

=================================
No. of TYPE_HDEVOS objects: 2
*********************************
HDevOS @ADDR 0X00002000 <=> OS1
Status : |HOBJS_INIT
selected data from template...
szDevUnit = '3390'
szDevModel = '9'
szGenericId = ''
ulRefCount = 1
ulChecksum = 3150854919
--template at address @ADDR (has 1 parameters)--
*********************************
HDevOS @ADDR 0X00003001 <=> OS1
Status : |HOBJS_INIT
--no template--

=================================
No. of TYPE_HDEVOSTEMP objects: 1
*********************************
HDevOS @ADDR (identifiable only by address, no key fields)
Status : |HOBJS_INIT
(some template fields like szDevUnit dumped with HDevOS)
Parm name = "OFFLINE", value = "No"

=================================
No. of TYPE_HDEVPROC objects: 2
*********************************
HDevProc @ADDR 0X00002000  <=> P1 0000000000
Status : |HOBJS_INIT
--no lite data--
*********************************
HDevProc @ADDR 0X00003001  <=> P1 0000000000    *CTC - has lite data*
Status : |HOBJS_INIT
ulUnitAddr = 0X00000010

=================================
No. of TYPE_HDEV objects: 3
*********************************
HDev @ADDR 0X00002000
Status : |HOBJS_INIT
szDevUnit = '3390'
szDevModel = ''
szLocation = ''
szSerial = ''
eMultExpFlag = 'Y' eGroupDevFlag = 'N'eCFFlag = 'N'
Has exposures: 0X00002001 0X00002002
ulCategoryGroup = 0
wHDevFlags = 0x0
szVOLSER = ''
linked to... HDevProc @ADDR 0X00002000  <=> P1 0000000000
linked to... HCu @ADDR 0X00001000
*********************************
HDev @ADDR 0X0000FFF0
Status : |HOBJS_INIT
szDevUnit = 'CFP'
szDevModel = ''
szLocation = ''
szSerial = ''
eMultExpFlag = 'N' eGroupDevFlag = 'N'eCFFlag = 'Y'
ulCategoryGroup = 0
wHDevFlags = 0x0
szVOLSER = ''
*********************************
HDev @ADDR 0X00003001
Status : |HOBJS_INIT
szDevUnit = 'SCTC'
szDevModel = ''
szLocation = ''
szSerial = ''
eMultExpFlag = 'N' eGroupDevFlag = 'N'eCFFlag = 'N'
ulCategoryGroup = 0
wHDevFlags = 0x0
szVOLSER = ''
linked to... HDevProc @ADDR 0X00003001  <=> P1 0000000000    *CTC - has lite data*
linked to... HCu @ADDR 0X00003000
)";

// Extends the model fixture with a clean-up of the new-link sets, which are reached through a
// function and not held by the fixture, so they would otherwise carry over from one test to the
// next.
class HObjDump : public hitest::HiDumpTest {
protected:
    void TearDown() override
    {
        // Only the handles are dropped here and nothing is freed, so a test that fills the sets
        // deletes its lists itself. The reset also gives the next test the null sets it expects to
        // start with.
        hiRefresh_newLinkSets() = HiNewLinkSets{};
        HiDumpTest::TearDown();
    }
    // Counts the places where a text occurs, overlapping ones included. An empty search text would
    // match at every position and at the end, giving the length plus one.
    static size_t count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // The search goes on one character after the last hit, not after its end, so "aa" is found
        // twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // The host path of a file in C:\TEMP, for tests that put something in that directory before
    // the dump runs.
    static std::string hostPath(const char* name) { return plat_getDriveRoot('C') + "/TEMP/" + name; }
};

// Compares the complete file, so a change to a section's place, a line's wording or a blank line
// shows up here. Objects within a section come in the order of their creation, not by number: the
// devices appear as 0x2000, 0xFFF0, 0x3001.
TEST_F(HObjDump, TheWholeModelDumpWritesEveryTypeInItsOrderWithEveryLineFormAndWarnsOfLiteData)
{
    // The lite-data warning comes from the attachment of control unit 0x3000 to P2, which has
    // address 255 (not set) and no unit addresses. The attachment to P1 has address 3 and two
    // ranges and gives no warning.
    buildRichModel();
    kwbtest::ScriptedUser user;
    // Only the text of the box is given; caption and style are left open.
    user.answerBox(IDOK, {std::string("Some warnings were printed to dump file C:\\TEMP\\LOCUPKO1.TXT."), std::nullopt,
                          std::nullopt});
    // Warnings do not count as a failure: the box is shown and the result is still 0.
    EXPECT_EQ(HObjs_dump("Local UPKO dump at start of hiRefreshStart.", 0, kPath, true), 0);
    // Nothing pending means that the box really appeared; without this check a dump that stayed
    // silent would pass.
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(dumpFile("LOCUPKO1.TXT"), kGoldenDump);
}

TEST_F(HObjDump, ASectionDumps500ObjectsAndOnlyCountsMore)
{
    // The limit is inclusive: 500 objects are the last number written out in full, and 501 is the
    // first for which the section holds just its count and a note.
    for (const int objects : {500, 501}) {
        SCOPED_TRACE(objects);
        resetHostInterface();
        // The current count is both the stop condition and the offset of the next number, so no
        // number is used twice. Starting from none, 500 control units run from 0x1000 to 0x11F3.
        while (op_countObjs(TYPE_HCU) < objects)
            model_.cu(0x1000 + op_countObjs(TYPE_HCU));
        ASSERT_EQ(HObjs_dump("T", 0, kPath, true), 0);
        const std::string text = dumpFile("LOCUPKO1.TXT");
        EXPECT_NE(text.find("No. of TYPE_HCU objects: " + std::to_string(objects) + "\n"), std::string::npos);
        // The line break before the name limits the count to heading lines; a "linked to..." line
        // has other text in front of its HCu.
        EXPECT_EQ(count(text, "\nHCu @"), objects == 500 ? 500u : 0u);
        // Count line and note are searched as one text, which proves that the note belongs to the
        // control units and follows directly.
        EXPECT_EQ(count(text, "No. of TYPE_HCU objects: 501\nToo many to dump (>500).\n"), objects == 500 ? 0u : 1u);
    }
}

TEST_F(HObjDump, AStatusOfZeroLeavesTheStatusLineEmpty)
{
    tagHCU* cu = model_.cu(0x100);
    // New model objects carry HOBJS_INIT, as the golden dump shows, so a status without flags has
    // to be set by hand through the common object header.
    reinterpret_cast<tagHOBJ*>(cu)->wStatus = 0;
    HObjs_dump("T", 0, kPath, true);
    // The label and its trailing space remain, and the type's own fields still follow on the next
    // line.
    EXPECT_NE(dumpFile("LOCUPKO1.TXT").find("HCu @ADDR 0X00000100\nStatus : \nCU type flags"), std::string::npos);
}

TEST_F(HObjDump, AnObjectWithoutItsOwnersIsAnOrphanAndAPartitionWithoutItsProcessorFailsTheDump)
{
    // These types are identified through the objects that own them, for example a partition by its
    // processor, so without links there is no key to print.
    const struct {
        OBJTYPEID type;
        const char* kind;
    } cases[] = {{TYPE_HPART, "HPart"},      {TYPE_HCHPID, "HChpid"},       {TYPE_HCHPIDPART, "HChpidPart"},
                 {TYPE_HPORT, "HPort"},      {TYPE_HCUPROC, "HCuProc"},     {TYPE_HCUCHPID, "HCuChpid"},
                 {TYPE_HEDT, "HEDT"},        {TYPE_HESOTERIC, "HESOTERIC"}, {TYPE_HDEVOS, "HDevOS"},
                 {TYPE_HDEVPROC, "HDevProc"}};
    for (const auto& c : cases) {
        // Saved but linked to nothing. The objects are not removed again, so the dump after the
        // loop meets them all.
        tagHOBJ* object = HObj_saveNew(c.type);
        const std::string text = std::regex_replace(HObj_identText(object), std::regex("@[0-9A-F]{8}"), "@ADDR");
        EXPECT_EQ(text, std::string(c.kind) + " @ADDR --orphaned, not identifiable");
    }
    // Identifying an orphan is tolerated, dumping one is not in every case: the partition's
    // section needs the processor.
    EXPECT_INTERNAL_FAILURE(HObjs_dump("T", 0, kPath, true));
    // A type for which there is no identification text is an internal failure and not an orphan.
    EXPECT_INTERNAL_FAILURE(HObj_identText(make<tagHOBJ>(TYPE_HDEVOSPARM)));
}

TEST_F(HObjDump, IdentificationsStayWithinTheirFieldsAndEachTypeKeepsItsOwnText)
{
    tagHPROC* proc = model_.proc("P1");
    // Fills the field to its last byte, which leaves no terminating zero, so the identification
    // has to stop at the field's width by itself.
    std::memset(proc->szProcId, 'X', sizeof proc->szProcId);
    const std::string text = HObj_identText(proc);
    // One space and nine X make the ten characters compared. The space in front proves that
    // exactly nine were taken and nothing from the following field was added.
    EXPECT_EQ(text.substr(text.size() - 10), " XXXXXXXXX");
    tagHCU* cu = model_.cu(0x42);
    // The processor's text was copied into a string before this call, so the check does not depend
    // on where the function keeps its result.
    const char* shared = HObj_identText(cu);
    EXPECT_NE(std::string(shared).find("HCu @"), std::string::npos);
}

// Takes the five sections through their states in turn: null, empty, holding one pair, and above
// the limit of 500.
TEST_F(HObjDump, NewLinksWriteEachSectionNullEmptyTooLargeOrPairByPair)
{
    buildModel();
    // No refresh has run, so all five sets are null. Each section still gets its heading, which
    // keeps the file's layout the same whatever was found.
    ASSERT_EQ(HObjs_dumpNewLinks("C:\\TEMP\\HLINKS.TXT"), 0);
    EXPECT_EQ(dumpFile("HLINKS.TXT"), "Dump of new links found during refresh/load\n\n"
                                      "\nNEW HDEV<=>HCU LINKS*******************************\nSet is null.\n"
                                      "\nNEW HPORT<=>HCHPID LINKS*******************************\nSet is null.\n"
                                      "\nNEW HPORT<=>HPORT LINKS*******************************\nSet is null.\n"
                                      "\nNEW HCU<=>HPORT LINKS*******************************\nSet is null.\n"
                                      "\nNEW HCHPID<=>HCHPID (COUPLING FACILITY) LINKS*******************************\n"
                                      "Set is null.\n");

    // The lists are given the address of a triple, so both triples have to live until the last
    // dump of this test.
    HObjLinkTriple devCu{dev_, cu_, 0};
    HObjLinkTriple portChpid{port_, chpid_, 0};
    // A reference to the live sets, so that the assignments below are what the dump reads.
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    // The device to control unit set is an STA while the other four are OCLs, which is why it is
    // filled and deleted separately throughout.
    sets.hdevHCu = sta_add(sta_new(8, 2.0f, 0), &devCu);
    sets.hportHChpid = ocl_add(ocl_new(0), reinterpret_cast<intptr_t>(&portChpid));
    sets.hportHPort = ocl_new(0);
    sets.hcuHPort = ocl_new(0);
    sets.cfHChpidHChpid = ocl_new(0);
    HObjs_dumpNewLinks("C:\\TEMP\\HLINKS.TXT");
    std::string text = dumpFile("HLINKS.TXT");
    // Starting the search at the end of a heading shows that the pair is the first line of its
    // section.
    EXPECT_NE(text.find("LINKS*******************************\nHDev @ADDR 0X00002000 linked to HCu @ADDR 0X00001000\n"),
              std::string::npos);
    EXPECT_NE(text.find("HPort @ADDR 0X00000061.0X00000005 linked to HChpid @ADDR P1.0.0X00000010\n"),
              std::string::npos);
    // Three of the five sets were created and left empty, and an empty set is told apart from a
    // null one.
    EXPECT_EQ(count(text, "Set is nonnull but empty.\n"), 3u);

    // Adds 501 entries to each set, the same triple again and again, since duplicates count as
    // well. The two sets that held a pair reach 502, the others 501, so all are above the limit.
    for (int i = 0; i < 501; ++i) {
        sets.hdevHCu = sta_add(sets.hdevHCu, &devCu);
        for (OCL* list : {&sets.hportHChpid, &sets.hportHPort, &sets.hcuHPort, &sets.cfHChpidHChpid})
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(&portChpid));
    }
    HObjs_dumpNewLinks("C:\\TEMP\\HLINKS.TXT");
    text = dumpFile("HLINKS.TXT");
    // The note is worded in three ways across the sections, so each wording is counted by itself:
    // 3 + 1 + 1 accounts for all five.
    EXPECT_EQ(count(text, "Set is too large to dump (>500).\n"), 3u);
    EXPECT_EQ(count(text, "Set is too large to dump (> 500).\n"), 1u);
    EXPECT_EQ(count(text, "Set is to large to dump (>500).\n"), 1u);
    // A set above the limit is not written in part; no pair line may be left.
    EXPECT_EQ(count(text, " linked to "), 0u);
    // Frees the lists, as TearDown does not. The fields keep the stale handles until TearDown
    // overwrites them, so no dump may run after this point.
    sta_del(sets.hdevHCu);
    for (OCL list : {sets.hportHChpid, sets.hportHPort, sets.hcuHPort, sets.cfHChpidHChpid})
        ocl_del(list);
}

TEST_F(HObjDump, ListDumpsOpenAFileAndAppendToItWithoutAPath)
{
    buildModel();
    OCL list = ocl_new(0);
    list = ocl_add(list, reinterpret_cast<intptr_t>(cu_));
    // Without a path the dump continues an earlier file, and here there is none yet.
    EXPECT_INTERNAL_FAILURE(HObjs_dumpOcl("None", list, nullptr));
    ASSERT_EQ(HObjs_dumpOcl("First...", list, "C:\\TEMP\\LIST.TXT"), 0);
    STA* array = sta_add(sta_new(8, 2.0f, 0), dev_);
    // The null path appends to the file named by the call before, so the order of these two calls
    // matters.
    ASSERT_EQ(HObjs_dumpSta("Second...", array, nullptr), 0);
    EXPECT_EQ(dumpFile("LIST.TXT"), "First...\n\nHCu @ADDR 0X00001000\nSecond...\n\nHDev @ADDR 0X00002000\n");
    // Together with the entry already there this makes 501, one more than is written.
    for (int i = 0; i < 500; ++i)
        array = sta_add(array, dev_);
    // Given a path, the dump starts the file anew: the two earlier lists are gone from the text
    // expected below.
    HObjs_dumpSta("Many...", array, "C:\\TEMP\\LIST.TXT");
    EXPECT_EQ(dumpFile("LIST.TXT"), "Many...\n\nSorry, too many objects to dump (>500).\n");
    sta_del(array);
    // A switch configuration is a valid model object but has no identification text, so a list
    // holding one cannot be dumped.
    array = sta_add(sta_new(8, 2.0f, 0), model_.switchConfig(sw_, "A1"));
    EXPECT_INTERNAL_FAILURE(HObjs_dumpSta("Configs...", array, "C:\\TEMP\\LIST.TXT"));
    sta_del(array);
    ocl_del(list);
}

TEST_F(HObjDump, TheKeyTablesAreThirteenListsInOneFile)
{
    buildModel();
    // The key tables have to be created and filled first; asking for them earlier is an internal
    // failure.
    EXPECT_INTERNAL_FAILURE(HObjs_dumpKeyTables("C:\\TEMP\\HTABLE.TXT"));
    hitable_create();
    hitable_fill("Filling");
    ASSERT_EQ(HObjs_dumpKeyTables("C:\\TEMP\\HTABLE.TXT"), 0);
    const std::string text = dumpFile("HTABLE.TXT");
    size_t at = 0;
    for (const char* title :
         {"HProcs...", "HCSs...", "HParts...", "HChpidParts...", "HChpids...", "HSwitches...", "HPorts...",
          "HCuChpids...", "HCuProcs...", "HCus...", "HOpsyses...", "HEDTs...", "HEsoterics..."}) {
        // Each search begins at the previous hit, so the titles have to come in this order and not
        // merely be present.
        at = text.find(std::string(title) + "\n\n", at);
        // Stops at the first missing title, because a search starting from npos would make all
        // later ones fail too.
        ASSERT_NE(at, std::string::npos) << title;
    }
    // Shows that the lists hold objects and not just titles.
    EXPECT_NE(text.find("HProcs...\n\nHProc @ADDR P1\n"), std::string::npos);
}

TEST_F(HObjDump, GhostsAreAListOfTheirOwnAndABoxWhenThereAreAny)
{
    buildModel();
    kwbtest::ScriptedUser user;
    // The file is written even when there is nothing to report, with the heading alone, and no box
    // appears.
    ASSERT_EQ(hiCheckForGhosts("C:\\TEMP\\GHOSTS.TXT"), 0);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
    EXPECT_EQ(dumpFile("GHOSTS.TXT"), "Ghosts\n\n");

    // Takes the control unit away from device 0x2000 while its attachment to P1 stays, and that
    // leftover attachment is the ghost.
    HObjs_unlink(cu_, dev_);
    user.answerBox(IDOK, {std::string("Ghost HDevProcs are present!\nSee file C:\\TEMP\\GHOSTS.TXT."),
                          std::string("Warning!"), std::nullopt});
    hiCheckForGhosts("C:\\TEMP\\GHOSTS.TXT");
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(dumpFile("GHOSTS.TXT"), "Ghosts\n\nHDevProc @ADDR 0X00002000  <=> P1 0000000000\n");
    // An empty path is refused as an internal failure, not answered with a return code.
    EXPECT_INTERNAL_FAILURE(hiCheckForGhosts(""));
}

TEST_F(HObjDump, AFailedCloseIsShownAndTheDumpStillSucceeds)
{
    model_.cu(0x100);
    char system[256] = "";
    // The system's wording for the error is fetched at run time, so the expected box text does not
    // depend on a fixed message.
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_DISK_FULL, 0, system,
                  sizeof system, nullptr);
    kwbtest::ScriptedUser user;
    user.answerBox(
        IDOK, {std::string("Error closing diagnostic dump file in C:\\TEMP.\n(Disk full?)\nSystem error msg:") + system,
               std::string("File Close Problem"), std::nullopt});
    // Makes the close fail after the text has been written; the call with zeros below takes the
    // failure back so that later closes work.
    plat_failFileCall(PlatFileCall::Close, 1, ERROR_DISK_FULL);
    // The close problem reaches the user through the box alone; the caller still gets 0.
    EXPECT_EQ(HObjs_dump("T", 0, kPath, true), 0);
    plat_failFileCall(PlatFileCall::Close, 0, 0);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(HObjDump, ALinkInPlaceOfTheFileIsNotWrittenThroughAndAFailedOpenEndsNothing)
{
    model_.cu(0x100);
    const std::string target = hostPath("target.txt");
    kwbtest::PlatformRoot::writeFile(target, "kept");
    // The link occupies the dump's own name, so a plain open for writing would follow it and
    // overwrite the target.
    std::filesystem::create_symlink(target, hostPath("LOCUPKO1.TXT"));
    // A refused open is an ordinary result of -1, not an internal failure, and the target keeps
    // its content.
    EXPECT_EQ(HObjs_dump("T", 0, kPath, true), -1);
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(target), "kept");
    // The new-link and list dumps open their files under the same rule. The list is null here, yet
    // the result is still the -1 of the failed open.
    EXPECT_EQ(HObjs_dumpNewLinks(kPath), -1);
    EXPECT_EQ(HObjs_dumpOcl("T", nullptr, kPath), -1);
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(target), "kept");
}

} // namespace
