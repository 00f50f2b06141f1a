// Processors, channel subsystems and partitions made and changed through
// the data interface over the loopback host: what the stand-in is sent,
// the physical records the new objects get, the paths of renumbered CHPIDs,
// a failed EC-level lookup that sends nothing, and every step undone by the
// unit's backout.
#include "hiloop_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/hproccopy.h"
#include "di/hprocupd.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/msglist.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "objs/comp.h"
#include "objs/pstring.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"
#include "support/test_window.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::HiLoopback;
using kwbtest::UpkoBuilder;

class ProcessorsOverLoopback : public HiLoopback {
protected:
    // The order matters. endUpdate() backs out what the test left open while its objects still
    // exist, the lookups are emptied, and removeMachines() takes M1 out in a unit of its own. Only
    // then does the base class check the model, log off and end the pools.
    void TearDown() override
    {
        endUpdate();
        hifind_resetLookupTables();
        removeMachines();
        HiLoopback::TearDown();
    }
    // P1 with channel subsystems 0 and 1 and partition LP1 in CSS 0, on the
    // host and in the model, bound to machine M1; a change open in a unit of
    // work.
    void start(const std::string& settings = "")
    {
        // The support levels are kept process-wide; each test asks afresh.
        hiProcSupport_discard();
        // The caches are set up before a record is loaded; endUpdate() in TearDown ends them.
        lh_initCaches();
        UpkoBuilder(store(), UPKO).processor("P1").css("P1", 0).css("P1", 1).partition("P1", 0, "LP1", 1);
        // P1 has several channel subsystems: its multi-CSS indicator.
        for (auto& [key, record] : store().find(UPKO)->families["PRI "])
            record[kMultiCssAt] = 'Y';
        // A fatal assertion leaves only the function it stands in, so without the wrapper a failed
        // logon would let start() run on without a session.
        ASSERT_NO_FATAL_FAILURE(startUpdate("logRecords=1\n" + settings));
        LHPRI pri{};
        std::strcpy(pri.szProcId, "P1");
        pri.ulConfigMode = 2;
        pri.lXMP188 = 'Y';
        pri.lXMP196 = 3;
        pri.lXMP200 = 4;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        // The two channel subsystems get different descriptions and limits, 65280 for CSS 0 and
        // 65279 for CSS 1, so that a test can tell which one a copy was made from.
        for (int32_t css : {0, 1}) {
            LHCSSI cssi{};
            cssi.ulCssId = css;
            std::strcpy(cssi.szProcId, "P1");
            std::strcpy(cssi.szDescription, css == 0 ? "first" : "second");
            cssi.aulMaxDevs[0] = 65280 - css;
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CSS, &cssi), 0);
        }
        // The record starts zeroed and ulCssId is not set, which puts LP1 into CSS 0.
        LHPAI pai{};
        std::strcpy(pai.szName, "LP1");
        std::strcpy(pai.szProcId, "P1");
        pai.eImageNumPresent = 'Y';
        pai.ulImageNum = 1;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
        p1_ = hiHProc_find("P1");
        ASSERT_NE(p1_, nullptr);
        machine_ = machine_saveNew(MACHINE_STYLE_CORVELL, "M1");
        // The processor is bound before its parts, since the partitions below are bound within the
        // view that HProc_view() gives for it.
        HProc_bindToMachine(p1_, machine_);
        for (tagHCS* css : elements<tagHCS>(p1_->vlaHCSs))
            HCS_bindToNewPCS(css);
        for (tagHPART* part : elements<tagHPART>(p1_->vlaHParts))
            HPart_bindToNewLpar(part, HProc_view(p1_));
        // The model made so far is closed off from the unit opened next, so a test's backout
        // returns to this state and not to an empty model.
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    // How often the stand-in was asked for this function and object.
    size_t sent(const std::string& request)
    {
        size_t n = 0;
        for (const std::string& r : host().homRequests())
            n += r == request ? 1 : 0;
        return n;
    }
    // The change runs, the host unit and the model unit are backed out: the
    // model is as it was.
    template <class Change> void backedOutOnTheHost(Change change)
    {
        // The note is taken before the change and compared after both backouts, so a record the
        // change leaves altered shows as a result other than COMP_OK. A fatal assertion inside a
        // change leaves only its lambda; the backout and the comparison still run.
        StoreNote* note = comp_noteStore();
        change();
        // The host's unit goes first, then undo_redoInProgressPrivate() takes back the model's. If
        // the host backout fails, the function returns here without a comparison.
        ASSERT_EQ(hiUOWBackout(), 0u);
        undo_redoInProgressPrivate();
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        // A new unit is opened so that the caller finds the same situation as after start() and
        // can go on changing the model.
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    void commit()
    {
        // The host unit is ended before it is committed. A test that wants to see the result then
        // logs off and reads the file through saved().
        ASSERT_EQ(hiUOWEnd(), 0u);
        ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    }

    // Where the host's processor record holds the multi-CSS indicator.
    static constexpr size_t kMultiCssAt = 102;
    // These are spelled as homRequests() returns them and are compared by sent(): function 17
    // adds, object 5 is the processor and object 28 the channel subsystem.
    static constexpr const char* kAddProcessor = "function 17 object 5";
    static constexpr const char* kAddCss = "function 17 object 28";
    static constexpr const char* kUpdateProcessor = "function 18 object 5";

    // Both are null until start() has run. They point at records of the model, which the fixture
    // does not free.
    tagHPROC* p1_ = nullptr;
    tagMACHINE* machine_ = nullptr;
};

// The call for P2 names no channel subsystem, so the two it ends up with can only come from P1,
// the processor already on the machine.
TEST_F(ProcessorsOverLoopback, AProcessorJoiningAMachineGetsTheFirstOnesChannelSubsystemsOneByOne)
{
    start();
    tagHPROC* p2 = HProc_addToMachine(machine_, "P2", "M1", "second processor", "SER2", "", "", "", 2, 2, "NET", "CPC",
                                      "LOC", nullptr);
    ASSERT_NE(p2, nullptr) << host().homLog();
    EXPECT_EQ(HProc_machine(p2), machine_);
    const std::vector<tagHCS*> made = elements<tagHCS>(p2->vlaHCSs);
    ASSERT_EQ(made.size(), 2u);
    // The array is expected in the order of the CSS IDs: element 0 has "first" and 65280, element
    // 1 has "second" and 65279.
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->ulCssId, i);
        EXPECT_STREQ(made[i]->szDescription, i == 0 ? "first" : "second");
        EXPECT_EQ(made[i]->aulDevLimits[0], 65280u - i);
        EXPECT_NE(made[i]->lpPcs, nullptr);
    }
    // P1 reached the host in the store file and not by a request, so the one processor add and the
    // two subsystem adds are P2's.
    EXPECT_EQ(sent(kAddProcessor), 1u);
    EXPECT_EQ(sent(kAddCss), 2u) << "one add per channel subsystem";
    commit();
    logoff();
    HomStore kept = saved();
    // Two processors with two channel subsystems each make four CSSI records.
    EXPECT_EQ(kept.find(UPKO)->families["PRI "].size(), 2u);
    EXPECT_EQ(kept.find(UPKO)->families["CSSI"].size(), 4u);
}

TEST_F(ProcessorsOverLoopback, ANewProcessorOnANewMachineIsUndoneWithItsMachine)
{
    start();
    backedOutOnTheHost([&] {
        // With a null machine and a new name the call makes the machine as well, so the count
        // taken here must rise by one and P3 must not land on M1.
        const int32_t machines = getNMachines();
        tagHPROC* p3 = HProc_addToMachine(nullptr, "P3", "NEWM", "", "", "", "", "", 1, 0, "", "", "", nullptr);
        ASSERT_NE(p3, nullptr) << host().homLog();
        EXPECT_EQ(getNMachines(), machines + 1);
        ASSERT_NE(HProc_machine(p3), nullptr);
        EXPECT_NE(HProc_machine(p3), machine_);
    });
}

TEST_F(ProcessorsOverLoopback, ChannelSubsystemsAndPartitionsAreMadeAndChangedWithTheirRecords)
{
    start();
    backedOutOnTheHost([&] {
        // CSS 2 is free, as start() makes only 0 and 1. The four numbers are the device limits in
        // order, so 200 is found at index 1, and the update below replaces the first one, 100,
        // with 300.
        tagHCS* css = HCS_addToHProc(p1_, 2, "third", 100, 200, 0, 0, nullptr);
        ASSERT_NE(css, nullptr) << host().homLog();
        EXPECT_NE(css->lpPcs, nullptr);
        EXPECT_EQ(css->aulDevLimits[1], 200u);
        EXPECT_TRUE(HCS_update(css, "changed third", 300, 0, 0, 0, nullptr));
        EXPECT_STREQ(css->szDescription, "changed third");
        EXPECT_EQ(css->aulDevLimits[0], 300u);
        // The partition's CSS comes from the object HProc_getHCP() returns for CSS 1 and is not
        // passed separately; its image number is the 5 in the call.
        tagHPART* part = HPart_addToHCP(HProc_getHCP(p1_, 1), "LPB", "a partition", 'Y', 5, "OS", nullptr);
        ASSERT_NE(part, nullptr) << host().homLog();
        ASSERT_NE(part->lpLpar, nullptr);
        EXPECT_EQ(part->lpLpar->lpView, HProc_view(p1_));
        EXPECT_EQ(part->ulCssId, 1u);
        EXPECT_EQ(part->ulImageNum, 5u);
        // Name and number are passed unchanged, so this is a change of description and usage only.
        EXPECT_TRUE(HPart_update(part, "LPB", "described", 'Y', 5, "CF", nullptr)) << host().homLog();
        EXPECT_STREQ(part->szDescription, "described");
        EXPECT_STREQ(part->szUsage, "CF");
    });
}

TEST_F(ProcessorsOverLoopback, RenumberedChpidsTakeTheirPathsAlongAndTheBackoutRestoresThem)
{
    start();
    LHCPI cpi{};
    std::strcpy(cpi.szProcId, "P1");
    cpi.ulType = 0x11;
    cpi.ulAccessMode = 1;
    // The CHPIDs are loaded into the model only; the store filled by start() has none. Number 0x10
    // exists in both channel subsystems, which lets two CHPIDs share one path below.
    for (auto [number, css] : {std::pair{0x10, 0}, std::pair{0x10, 1}, std::pair{0x11, 0}}) {
        cpi.ulChpid = cpi.ulNewChpid = number;
        cpi.ulCssId = css;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
    }
    tagHCHPID* moved = hiHChpid_find("P1", 0, 0x10);
    tagHCHPID* sharing = hiHChpid_find("P1", 1, 0x10);
    tagHCHPID* kept = hiHChpid_find("P1", 0, 0x11);
    for (tagHCHPID* chpid : {moved, kept})
        HChpid_bindToMachine(chpid, machine_, false);
    // The CHPID of CSS 1 is put on the path that binding to the machine gave its namesake in CSS
    // 0. Renumbering one of them must then part the two.
    HChpid_bindToPath(sharing, moved->lpPath);
    tagPATH* path = moved->lpPath;
    tagPATH* keptPath = kept->lpPath;
    const int32_t keptNumber = keptPath->lNumber;
    const int32_t number = path->lNumber;
    // The bindings are closed off in a unit of their own, so the backout restores the shared path
    // instead of removing it.
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // The host renumbered 0x10 of CSS 0 to 0x20; 0x11 kept its number.
    HChpidRenumberEntry entries[] = {{moved, 'A', 0x10, 0x20}, {kept, 'A', 0x11, 0x11}};
    OCL list = ocl_new(2);
    // The list holds the addresses of the entries as integers. The loop therefore needs a
    // reference, as a loop copy's address would be stale, and the array must outlive the list.
    for (HChpidRenumberEntry& e : entries)
        list = ocl_add(list, reinterpret_cast<intptr_t>(&e));
    backedOutOnTheHost([&] {
        // The record is saved before its number changes, or the backout could not restore 0x10.
        // The test sets the new number itself; HProc_update() is given the list and moves the
        // paths to match.
        undo_save(&moved->hdr);
        moved->ulChpid = 0x20;
        ASSERT_TRUE(HProc_update(p1_, "P1", "", "", "", "", "", 2, "", "", "", list, false, nullptr))
            << host().homLog();
        EXPECT_EQ(moved->lpPath, path);
        // The path keeps its identity and takes the number that the CHPID map of the current view
        // holds for 0x20.
        EXPECT_EQ(path->lNumber, HChpid_findCurrentView(moved)->alChpidMap[0x20]);
        ASSERT_NE(sharing->lpPath, nullptr);
        EXPECT_NE(sharing->lpPath, path) << "the other CHPID of the path moved to a path of its own";
        EXPECT_EQ(sharing->lpPath->lNumber, -1);
        EXPECT_EQ(kept->lpPath, keptPath);
        EXPECT_EQ(keptPath->lNumber, keptNumber) << "an equal entry changes nothing";
    });
    // After the backout the CHPID of CSS 1 is on the shared path again, and that path has the
    // number it had before.
    EXPECT_EQ(sharing->lpPath, path);
    EXPECT_EQ(path->lNumber, number);
    ocl_del(list);
}

TEST_F(ProcessorsOverLoopback, AFailedECLevelLookupIsShownOnceAndSendsNothing)
{
    // From the fifth request on (after the logon's three and the open) the
    // host's queries fail.
    start("canFunction=37\ncanReturnCode=8\nfaultFrom=5\n");
    // Requests up to here belong to the logon and to start(); the loop below looks only at those
    // sent afterwards.
    const size_t before = host().homRequests().size();
    // The canned failure carries no host message: a box each time.
    kwbtest::ScriptedUser user;
    // One answer for the update and one for the add, as each of the two calls fails at its own
    // lookup.
    user.answerBox(IDOK).answerBox(IDOK);
    diClearHIErrorLog();
    HWND owner = kwbtest::makeTestWindow("Owner");
    // The other tests leave these three arguments empty. Given "2964", "N30" and "H5", the call
    // has to ask the host for its support levels first, and that query is refused.
    EXPECT_FALSE(HProc_update(p1_, "P1", "", "", "2964", "N30", "H5", 2, "", "", "", nullptr, false, owner));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(HProc_addToMachine(machine_, "P2", "M1", "", "", "2964", "N30", "H5", 2, 2, "", "", "", owner), nullptr);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 2u);
    const std::vector<std::string> requests = host().homRequests();
    ASSERT_GE(requests.size(), before);
    for (size_t i = before; i < requests.size(); ++i)
        EXPECT_EQ(requests[i], "function 37 object 5") << "only the support levels were asked for";
    EXPECT_EQ(p1_->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0) << "nothing was taken for update";
    DestroyWindow(owner);
}

// The copies: the fixture's P1 with CHPID 0x40 in CSS 0 and its partition
// LP1 carrying user texts, one of them longer than a copy reads.
class CopiesOverLoopback : public ProcessorsOverLoopback {
protected:
    // Lays the copies' additions around start(): the host's CHPID before it, the model's CHPID,
    // binding and user texts after it.
    void startCopies()
    {
        // This has to precede start(), whose logon writes the store file. The same CHPID is loaded
        // into the model below.
        UpkoBuilder(store(), UPKO).chpid("P1", 0, 0x40);
        start();
        LHCPI cpi{};
        std::strcpy(cpi.szProcId, "P1");
        cpi.ulChpid = cpi.ulNewChpid = 0x40;
        cpi.ulType = 0x11;
        cpi.ulAccessMode = 1;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        lp1_ = hiHPart_find("P1", 0, "LP1", 1);
        ASSERT_NE(lp1_, nullptr);
        HChpid_bindToMachine(hiHChpid_find("P1", 0, 0x40), machine_, false);
        lp1_->lpLpar->lpUserFields[0] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut("first text"));
        // At 255 characters this text is one longer than the 254 a copy takes over, so the copied
        // text shows the cut.
        lp1_->lpLpar->lpUserFields[3] =
            reinterpret_cast<tagHEADER*>(string_saveAndAddCut(std::string(255, 'x').c_str()));
        HProc_view(p1_)->lpUserFields[1] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut("view text"));
        // start() left a unit open, and the CHPID, its binding and the texts were added in it.
        // Closing it keeps them out of reach of a test's backout.
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        owner_ = kwbtest::makeTestWindow("Owner");
        // The host error display's message window is the data interface's.
        di_Init(plat_moduleHandle(nullptr), owner_);
    }
    void TearDown() override
    {
        // The window is missing when startCopies() stopped at a failed assertion before making it.
        if (owner_ != nullptr)
            DestroyWindow(owner_);
        ProcessorsOverLoopback::TearDown();
    }
    static std::string text(const tagHEADER* field)
    {
        // A field without a text gives an empty string, so a missing text fails a comparison
        // instead of crashing the test.
        return field != nullptr ? string_text(reinterpret_cast<const tagPSTR*>(field)) : "";
    }
    // The records of a kind that the stand-in was sent, in hex as it logs
    // them.
    std::vector<std::string> sentRecords(const char* type)
    {
        std::vector<std::string> found;
        const std::string log = host().homLog();
        // The type already ends in a blank, so "SMI " gives a prefix with two blanks before the
        // hex digits, as the log writes them. The arrow keeps out the records logged with the
        // opposite one.
        const std::string prefix = std::string("  > ") + type + " ";
        // A record runs from the end of the prefix to the end of its line. On a last line without
        // a newline the length becomes larger than what is left, and substr() then takes the rest.
        for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
            found.push_back(log.substr(at + prefix.size(), log.find('\n', at) - at - prefix.size()));
        return found;
    }

    tagHPART* lp1_ = nullptr;
    HWND owner_ = nullptr;
};

TEST_F(CopiesOverLoopback, AProcessorCopyCarriesItsMappingRecordAndTheUserTextsOfItsSource)
{
    startCopies();
    ChpidMapEntry chpids[2];
    chpids[0].chpidNumber = 0x40;
    chpids[0].targetChpid = 0x41;
    chpids[1].chpidNumber = 0x40;
    chpids[1].targetChpid = -1; // not copied
    backedOutOnTheHost([&] {
        // Two entries are passed and one is counted as copied, the one whose target is not -1.
        // With K = 1 the mapping record has 104 + 9 = 113 bytes, which are 226 hex digits in the
        // log.
        tagHPROC* copy =
            HProc_copy("P2", "M2", "copied", "", "", "", "", 2, 2, "", "", "", p1_, 2, 1, chpids, false, owner_);
        ASSERT_NE(copy, nullptr) << host().homLog();
        ASSERT_NE(HProc_machine(copy), nullptr);
        EXPECT_NE(HProc_machine(copy), machine_);
        EXPECT_EQ(copy->eMultiCSS, static_cast<uint32_t>('Y')) << "the source's multi-CSS indicator";
        tagHPART* part = hiHPart_find("P2", 0, "LP1", 1);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->lpLpar, nullptr);
        EXPECT_EQ(text(part->lpLpar->lpUserFields[0]), "first text");
        EXPECT_EQ(text(part->lpLpar->lpUserFields[3]), std::string(254, 'x')) << "read into 254 characters";
        EXPECT_EQ(part->lpLpar->lpUserFields[0] == lp1_->lpLpar->lpUserFields[0], false) << "saved anew";
        EXPECT_EQ(text(HProc_view(copy)->lpUserFields[1]), "view text");
        // The host copies CHPID 40 under the number its mapping gives.
        EXPECT_EQ(hiHChpid_find("P2", 0, 0x40), nullptr);
        // The first map entry gives 0x40 the target 0x41, so the copy is found under the new
        // number only.
        tagHCHPID* chpid = hiHChpid_find("P2", 0, 0x41);
        ASSERT_NE(chpid, nullptr);
        EXPECT_NE(chpid->lpPath, nullptr) << "bound to the new machine";
        for (const tagHCS* css : elements<tagHCS>(copy->vlaHCSs))
            EXPECT_NE(css->lpPcs, nullptr);
        // 104 + 16 P + 9 K bytes with P 0 and K 1, as the stand-in logged it.
        const std::vector<std::string> smi = sentRecords("SMI ");
        ASSERT_EQ(smi.size(), 1u) << host().homLog();
        EXPECT_EQ(smi[0].size(), 2u * (104 + 9));
        EXPECT_NE(kwbtest::imtText().find("diReconnectForRepeatOrUpgrade: copy 0, cut 0/0, keep port 1"),
                  std::string::npos)
            << "without the repeat flag neither repeat nor conversion";
        // Several processor records may have been sent, and the last one counts. A byte takes two
        // hex digits, so byte 102 starts at character 204, and 59 is the letter Y in ASCII.
        const std::vector<std::string> pri = sentRecords("PRI ");
        ASSERT_FALSE(pri.empty());
        EXPECT_EQ(pri.back().substr(2 * kMultiCssAt, 2), "59") << "the multi-CSS indicator at 188 went to the host";
    });
}

TEST_F(CopiesOverLoopback, ARefusedCopyIsShownOnceAndBackedOutWhole)
{
    startCopies();
    kwbtest::ScriptedUser user;
    // Only one dialog is answered in advance, in line with the single entry expected in the error
    // log.
    user.answerDialog(DI_DLG_ONE_MESSAGE, [](kwbtest::Dialog& d) { d.ok(); });
    diClearHIErrorLog();
    backedOutOnTheHost([&] {
        // The host has P1 already.
        EXPECT_EQ(HProc_copy("P1", "M2", "", "", "", "", "", 2, 2, "", "", "", p1_, 0, 0, nullptr, false, owner_),
                  nullptr);
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    });
}

TEST_F(CopiesOverLoopback, APartitionCopyTakesThePlaceOfTheReservedPartitionOfItsNumber)
{
    // The reserved partition is needed on both sides: here in the store before the logon, under
    // the host's substitute name, and below in the model as "*". The 2 and the 1 put into this
    // record match the model record's image number and CSS ID.
    HomRecord reserved = UpkoBuilder::record("PAI ", 96);
    const char substitute[] = {'\xFF', '\xFF', '0', '2', '\0'};
    UpkoBuilder::text(reserved, 8, 8, substitute);
    UpkoBuilder::text(reserved, 16, 8, "P1");
    UpkoBuilder::number(reserved, 28, 2);
    UpkoBuilder::number(reserved, 84, 1);
    std::string error;
    ASSERT_TRUE(HomStore::put(*store().find(UPKO), reserved.data(), static_cast<uint32_t>(reserved.size()), error))
        << error;
    startCopies();
    LHPAI pai{};
    std::strcpy(pai.szName, "*");
    std::strcpy(pai.szProcId, "P1");
    pai.eImageNumPresent = 'Y';
    pai.ulImageNum = 2;
    pai.ulCssId = 1;
    ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
    tagHPART* star = nullptr;
    for (tagHPART* part : elements<tagHPART>(p1_->vlaHParts))
        if (part->szName[0] == '*')
            star = part;
    ASSERT_NE(star, nullptr);
    // start() bound only the partitions that existed then, so this one needs its own physical
    // record; the count below relies on it.
    HPart_bindToNewLpar(star, HProc_view(p1_));
    dropUnits();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    backedOutOnTheHost([&] {
        // The count must be the same afterwards: the reserved partition's record goes and the
        // copy's record comes.
        const int32_t lpars = static_cast<int32_t>(op_recordsOf(TYPE_LPAR).size());
        tagHPART* copy =
            HPart_copy("P1", 1, "LPC", "copied", 'Y', 2, "OS", lp1_, 0, 0, nullptr, 0, nullptr, false, owner_);
        ASSERT_NE(copy, nullptr) << host().homLog();
        EXPECT_EQ(copy->ulCssId, 1u);
        ASSERT_NE(copy->lpLpar, nullptr);
        EXPECT_EQ(text(copy->lpLpar->lpUserFields[0]), "first text");
        EXPECT_EQ(static_cast<int32_t>(op_recordsOf(TYPE_LPAR).size()), lpars) << "the reserved one's record went";
        for (const tagHPART* part : elements<tagHPART>(p1_->vlaHParts))
            EXPECT_NE(part->szName[0], '*') << "the reserved partition is gone";
        // Function 19 deletes and function 7 copies, both on object 7, the partition. The order
        // matters because the reserved partition and the copy share number 2 in CSS 1.
        const std::vector<std::string> requests = host().homRequests();
        const auto deleted = std::find(requests.begin(), requests.end(), "function 19 object 7");
        const auto copied = std::find(requests.begin(), requests.end(), "function 7 object 7");
        EXPECT_NE(deleted, requests.end()) << host().homLog();
        EXPECT_LT(deleted, copied) << "deleted before the copy";
    });
}

TEST_F(CopiesOverLoopback, AChannelSubsystemCopyGetsItsRecordsAndItsPartitionsUserTexts)
{
    startCopies();
    // One partition is mapped to its own name and number and no CHPID is passed, so LP1 of CSS 0
    // is expected again as LP1 in the new CSS 2.
    PartitionMapEntry parts[1] = {};
    std::strcpy(parts[0].sourcePartName, "LP1");
    std::strcpy(parts[0].targetPartName, "LP1");
    parts[0].partNumber = 1;
    backedOutOnTheHost([&] {
        tagHCS* css =
            HCS_copy("P1", 2, "copied", 100, 0, 0, 0, hiHCS_find("P1", 0), 0, 0, nullptr, 1, parts, false, owner_);
        ASSERT_NE(css, nullptr) << host().homLog();
        EXPECT_NE(css->lpPcs, nullptr);
        tagHPART* part = hiHPart_find("P1", 2, "LP1", 1);
        ASSERT_NE(part, nullptr) << host().homLog();
        ASSERT_NE(part->lpLpar, nullptr);
        EXPECT_EQ(text(part->lpLpar->lpUserFields[0]), "first text");
        const std::vector<std::string> smi = sentRecords("SMI ");
        ASSERT_EQ(smi.size(), 1u);
        // With one partition and no CHPID the mapping record has 104 + 16 = 120 bytes, logged as
        // 240 hex digits.
        EXPECT_EQ(smi[0].size(), 2u * (104 + 16));
    });
}

} // namespace
