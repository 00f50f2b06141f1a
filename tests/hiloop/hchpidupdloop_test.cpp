// CHPIDs made and changed for the dialogs over the loopback host: ranges
// sent between the CHPIDs that exist, with the existing ones told and the
// PCHIDs counted on; an update that changes nothing, a managed CHPID's
// partitions taken off first, a new number's path; a type change confirmed
// over every CHPID it affects, or cancelled; and failures shown once with
// nothing made or changed.
#include "diloop_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/chgmtype.h"
#include "di/chpidupd.h"
#include "di/hchpidupd.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"
#include "support/store_model.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

// The start of the box that names the CHPIDs a range left out. existingText() appends the numbers
// to it, so it must match the program's text to the last character, with no blank after the colon.
constexpr char EXISTING[] = "The following CHPIDs already exist and were not created:";
constexpr char MISMATCH[] = "The CHPID type no longer matches the interface type for the changed CHPID(s).  Use the "
                            "Interface Type... button on the CHPIDs dialog to change the interface type.";
constexpr uint32_t PARALLEL_TYPE = 1;
constexpr uint32_t SHARED = 3;
// Where the host's processor record holds the multi-CSS indicator.
constexpr size_t MULTI_CSS_AT = 102;

class ChpidsOverLoopback : public DiLoopback {
protected:
    void TearDown() override
    {
        // Each scripted answer must have been used, so a box or dialog that was expected but did
        // not appear fails the test here even when its body passed.
        EXPECT_EQ(user.pending(), 0u);
        // The update is ended first, then the lookup tables and machines that start() caused to
        // exist go, all before the base fixture takes its own part down.
        endUpdate();
        hifind_resetLookupTables();
        removeMachines();
        DiLoopback::TearDown();
    }
    UpkoBuilder seed() { return UpkoBuilder(store(), UPKO); }
    void multiCss()
    {
        // Changes the stored processor records in place, so it has to run after processor() has
        // seeded them and before start() loads them. With no processor seeded the loop does
        // nothing.
        for (auto& [key, record] : store().find(UPKO)->families["PRI "])
            record[MULTI_CSS_AT] = 'Y';
    }
    // Logged on with the stand-in's settings, the UPKO open for update, the
    // model read from the store: P1 on machine M1 with its channel
    // subsystems, partitions and CHPIDs bound; a unit of work of the test's.
    void start(const std::string& settings = "")
    {
        lh_initCaches();
        // The settings are lines of key=value, each ended by a newline, so a caller's string is
        // simply joined on. The macro is needed because a fatal failure inside startUpdate() only
        // returns from that function; without it the loading below would go on without a session.
        ASSERT_NO_FATAL_FAILURE(startUpdate("logRecords=1\n" + settings));
        loadUpkoIntoModel(*store().find(UPKO));
        proc = hiHProc_find("P1");
        ASSERT_NE(proc, nullptr);
        // The model as loaded has no physical side. The processor is bound to the machine first,
        // then its channel subsystems, partitions and CHPIDs, since the dialogs' calls work on
        // objects that have both sides.
        machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M1");
        HProc_bindToMachine(proc, machine);
        for (tagHCS* css : elements<tagHCS>(proc->vlaHCSs))
            HCS_bindToNewPCS(css);
        for (tagHPART* part : elements<tagHPART>(proc->vlaHParts))
            HPart_bindToNewLpar(part, HProc_view(proc));
        // Binding is what gives a loaded CHPID its lpPath, which the range and renumbering tests
        // follow.
        for (tagHCHPID* chpid : elements<tagHCHPID>(proc->vlaHChpids))
            HChpid_bindToMachine(chpid, machine, false);
        // Whatever units the loading and binding left are dropped, so that the one started next
        // holds the test's own changes and backing out does not take the seeded model away.
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    // The add takes a container rather than a processor. The tests that add ranges seed P1 without
    // channel subsystems and pass the processor itself as that container.
    tagHCP* hcp() const { return reinterpret_cast<tagHCP*>(proc); }
    // The requests of the object from the `from`th on, in the order the
    // stand-in saw them, as their function numbers.
    std::vector<uint32_t> functionsOn(uint32_t object, size_t from)
    {
        std::vector<uint32_t> out;
        // The blank and the word before the number make the comparison cover the whole number: "
        // object 5" is not found at the end of a request on object 15.
        const std::string tail = " object " + std::to_string(object);
        const std::vector<std::string> all = host().homRequests();
        // The length is tested before the subtraction, which would otherwise wrap for a short
        // entry. The function number starts at the tenth character, and stoul stops at the first
        // character that is no digit.
        for (size_t k = from; k < all.size(); ++k)
            if (const std::string& r = all[k];
                r.size() > tail.size() && r.compare(r.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(static_cast<uint32_t>(std::stoul(r.substr(9))));
        return out;
    }
    // Both ends belong to the range. The CHPIDs made are put into `created` when the caller gives
    // a list, which the caller then deletes; those that existed already are not among them.
    bool addRange(uint32_t first, uint32_t last, uint32_t pchid = 0, uint32_t pchidPresent = 'N',
                  OCL* created = nullptr)
    {
        return HCP_addHChpids(hcp(), first, last, 0, SHARED, "new", 'N', 0, 'N', "", pchid, pchidPresent, 'N', 0, 0,
                              created, window);
    }
    // The CHPID's update with its values but those given.
    bool update(tagHCHPID* c, uint32_t number, uint32_t type, uint32_t managed, const char* description = nullptr)
    {
        // All other values are read from the CHPID itself, so only the arguments given here can
        // count as a change. A null description keeps the present one, while an empty string would
        // be a new value.
        uint8_t mask = c->bCssMask;
        return HChpid_update(c, number, description != nullptr ? description : c->szLocation, type, c->ulAccessMode,
                             c->eDynamicSwIdPresent, c->ulDynamicSwId, managed, c->szIOCluster, c->ulMFS, c->ulPCHID,
                             c->ePCHIDPresent, c->ulSpannedCount, mask, c->eOSDPrio, c->eOccupied, c->eHCAPresent,
                             c->ulAdapterId, c->ulAdapterPort, c->ulIQDFunction, 0, window);
    }
    // Goes straight to the type change that update() reaches through HChpid_update, because the
    // status and the cancelled flag are visible only here: a cancelled change and one that was
    // carried out both return 0.
    int32_t changeType(tagHCHPID* c, uint32_t type, int32_t* cancelled)
    {
        uint8_t mask = c->bCssMask;
        return chgmtype_updateChpid(c, c->ulChpid, c->szLocation, c->eDynamicSwIdPresent, c->ulDynamicSwId, type,
                                    c->ulAccessMode, c->eManaged, c->szIOCluster, c->ulPCHID, c->ePCHIDPresent,
                                    c->ulSpannedCount, mask, c->eOSDPrio, c->eOccupied, c->eHCAPresent, c->ulAdapterId,
                                    c->ulAdapterPort, window, cancelled);
    }
    void expectNothingMade(const std::string& settings)
    {
        seed().processor("P1");
        start(settings);
        // Counted after start(), so the paths of the binding are in the number and only one made
        // by the failed add would change it.
        const int32_t paths = vla_size(machine->vlaPaths);
        // Only one answer is scripted, so a second box for the same failure would find none.
        user.answerBox(IDOK);
        EXPECT_FALSE(addRange(0x10, 0x13));
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << host().homLog();
        EXPECT_EQ(diDisplayHIErrorLog()[0].window, window);
        EXPECT_EQ(vla_size(machine->vlaPaths), paths);
        // The add went out exactly once: it was attempted, and it was not repeated after the
        // failure.
        EXPECT_EQ(requests(HRB_ADD, HRB_CHPID), 1u) << host().homLog();
        // The host's unit is backed out first and the local one undone after it; the CHPID is then
        // looked up in the state the user would be left with.
        hiUOWBackout();
        undo_redoInProgressPrivate();
        EXPECT_EQ(hiHChpid_find("P1", 0, 0x10), nullptr);
    }
    static std::string existingText(const std::vector<uint32_t>& numbers, bool more)
    {
        std::string text = EXISTING;
        // Holds a blank, the digits and the terminator. The numbers used here take two digits, so
        // {0x15, 0x1A} adds " 15 1A" to the text.
        char item[8];
        for (uint32_t n : numbers) {
            std::snprintf(item, sizeof item, " %02X", n);
            text += item;
        }
        return more ? text + " ..." : text;
    }

    ScriptedUser user;
    tagHPROC* proc = nullptr;
    tagMACHINE* machine = nullptr;
};

// The two existing numbers cut 10-1F into 10-14, 16-19 and 1B-1F, and each piece goes to the host
// as one add.
TEST_F(ChpidsOverLoopback, ARangeGoesAsTheRangesBetweenExistingChpidsInOneUpdateAndTheExistingAreTold)
{
    seed().processor("P1").chpid("P1", 0, 0x15).chpid("P1", 0, 0x1A);
    start();
    user.answerBox(IDOK, {existingText({0x15, 0x1A}, false), "Kestrel Workbench", MB_OK | MB_ICONINFORMATION, window});
    OCL created = ocl_new(16);
    ASSERT_TRUE(addRange(0x10, 0x1F, 0, 'N', &created)) << host().homLog();
    EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);
    EXPECT_EQ(requests(HRB_ADD, HRB_CHPID), 3u) << host().homLog();
    const uint32_t starts[] = {0x10, 0x16, 0x1B};
    for (size_t k = 0; k < 3; ++k) {
        // The record begins with four bytes of type and four of length, so the first CHPID of the
        // range is the little-endian number at offset 8, and 12 bytes are the least that hold it.
        const std::vector<uint8_t> cpi = sentRecord("CPI ", k);
        ASSERT_GE(cpi.size(), 12u) << host().homLog();
        EXPECT_EQ(le_get32(cpi.data() + 8), starts[k]);
    }
    // Five, four and five CHPIDs come from the three ranges; the existing two are not reported as
    // created.
    EXPECT_EQ(ocl_size(created), 14);
    // Runs over the existing CHPIDs as well as the new ones: those got their path in start(), the
    // others from the add, and afterwards no difference may show.
    for (uint32_t n = 0x10; n <= 0x1F; ++n) {
        tagHCHPID* chpid = hiHChpid_find("P1", 0, n);
        ASSERT_NE(chpid, nullptr) << n;
        ASSERT_NE(chpid->lpPath, nullptr) << n;
        EXPECT_EQ(chpid->lpPath->lNumber, static_cast<int32_t>(n));
        EXPECT_EQ(chpid->lpPath->lpMachine, machine);
    }
    ocl_del(created);
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    // The two seeded and the fourteen added, counted in the saved store after commit and logoff
    // rather than in the model.
    EXPECT_EQ(saved().find(UPKO)->families["CPI "].size(), 16u);
}

TEST_F(ChpidsOverLoopback, FortyExistingChpidsAreListedAndTheRestCutShort)
{
    UpkoBuilder builder = seed();
    builder.processor("P1");
    // Numbers 00 to 2C exist. The message names the first forty, 00 to 27, and the dots stand for
    // the five from 28 to 2C.
    for (uint32_t n = 0; n < 45; ++n)
        builder.chpid("P1", 0, n);
    start();
    std::vector<uint32_t> listed;
    for (uint32_t n = 0; n < 40; ++n)
        listed.push_back(n);
    user.answerBox(IDOK, {existingText(listed, true), std::nullopt, std::nullopt});
    ASSERT_TRUE(addRange(0x00, 0x3F)) << host().homLog();
    EXPECT_EQ(requests(HRB_ADD, HRB_CHPID), 1u) << "only 2D-3F is missing";
}

TEST_F(ChpidsOverLoopback, EachRangesPchidCountsOnFromTheFirstNumberUnlessItIsAny)
{
    seed().processor("P1").chpid("P1", 0, 0x12);
    start();
    const struct {
        uint32_t first;
        uint32_t pchid;
        // With 12 taken, the ranges are 10-11 and 13-14. The second starts three numbers after the
        // first, so its PCHID is 0x100 + 3 = 0x103: the skipped CHPID uses up 0x102. 0xFFFF is
        // passed on unchanged instead of being counted up.
        uint32_t expected[2]; // of the first CHPID of each range
    } cases[] = {{0x10, 0x100, {0x100, 0x103}}, {0x10, 0xFFFF, {0xFFFF, 0xFFFF}}};
    for (const auto& c : cases) {
        user.answerBox(IDOK, {existingText({0x12}, false), std::nullopt, std::nullopt});
        ASSERT_TRUE(addRange(c.first, 0x14, c.pchid, 'Y')) << host().homLog();
        EXPECT_EQ(hiHChpid_find("P1", 0, 0x10)->ulPCHID, c.expected[0]) << c.pchid;
        EXPECT_EQ(hiHChpid_find("P1", 0, 0x13)->ulPCHID, c.expected[1]) << c.pchid;
        // The second case adds the same numbers, so the first one's CHPIDs must be gone again from
        // host and model, and a new unit must be open before the next add.
        hiUOWBackout();
        undo_redoInProgressPrivate();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
}

// The order of the two numbers is checked before anything is sent, so the host sees no add at all.
// The pair differs by one, the closest a reversed range can be.
TEST_F(ChpidsOverLoopback, AFirstNumberAboveTheLastIsAnInternalFailure)
{
    seed().processor("P1");
    start();
    EXPECT_INTERNAL_FAILURE(addRange(0x20, 0x1F));
    EXPECT_EQ(requests(HRB_ADD, HRB_CHPID), 0u);
}

// Refused (return code 12), or the connection drops at the add (after the
// logon's three, the open, the view and the change):
// nothing is made locally and the failure is shown once.
TEST_F(ChpidsOverLoopback, ARefusedRangeCreatesNothingAndIsShownOnce)
{
    expectNothingMade("canFunction=" + std::to_string(HRB_ADD) + "\ncanReturnCode=12\n");
}

TEST_F(ChpidsOverLoopback, ARangeWhoseConnectionDropsCreatesNothingAndIsShownOnce)
{
    // Six exchanges precede the add, which makes it the seventh, and a count of one limits the
    // fault to it. A further request in start() would move the add and this number would have to
    // follow.
    expectNothingMade("dropAfter=0\nfaultFrom=7\nfaultCount=1\n");
}

TEST_F(ChpidsOverLoopback, AnUpdateThatChangesNothingSendsNothing)
{
    seed().processor("P1").chpid("P1", 0, 0x20, "kept");
    start();
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    // Taken after start(), whose own requests are in the same list.
    const size_t before = host().homRequests().size();
    EXPECT_TRUE(update(chpid, 0x20, chpid->ulType, chpid->eManaged));
    EXPECT_EQ(host().homRequests().size(), before) << host().homLog();
    // The same call with only the description different does send an update, which shows that the
    // first was left out for lack of a change and not for another reason.
    EXPECT_TRUE(update(chpid, 0x20, chpid->ulType, chpid->eManaged, "changed"));
    EXPECT_EQ(requests(HRB_UPDATE, HRB_CHPID), 1u) << host().homLog();
    EXPECT_STREQ(chpid->szLocation, "changed");
}

TEST_F(ChpidsOverLoopback, AManagedChpidLosesItsPartitionsOneAtATimeBeforeTheUpdate)
{
    seed()
        .processor("P1")
        .partition("P1", 0, "LP1", 1)
        .partition("P1", 0, "LP2", 2)
        .chpid("P1", 0, 0x20)
        .chpidPartition("P1", 0, 0x20, "LP1", 2)
        .chpidPartition("P1", 0, 0x20, "LP2", 1);
    start();
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    ASSERT_EQ(vla_size(chpid->vlaHChpidParts), 2);
    // Marks where the update's own requests begin, so that functionsOn() leaves out what start()
    // sent.
    const size_t before = host().homRequests().size();
    // Only the managed indicator differs from the CHPID's present values. A managed CHPID keeps no
    // partition lists, so both entries have to go first.
    ASSERT_TRUE(update(chpid, 0x20, chpid->ulType, 'Y')) << host().homLog();
    EXPECT_EQ(vla_size(chpid->vlaHChpidParts), 0);
    // One disconnect for each partition, and the update last. The order is part of the check, not
    // just the count.
    EXPECT_EQ(functionsOn(HRB_CHPID, before), (std::vector<uint32_t>{HRB_DISCONNECT, HRB_DISCONNECT, HRB_UPDATE}))
        << host().homLog();
}

TEST_F(ChpidsOverLoopback, ANewNumberTakesThePathAlongToItsChannel)
{
    seed().processor("P1").chpid("P1", 0, 0x20);
    start();
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    tagPATH* path = chpid->lpPath;
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(update(chpid, 0x24, chpid->ulType, chpid->eManaged)) << host().homLog();
    EXPECT_EQ(chpid->ulChpid, 0x24u);
    // The path is the same object with a new number, not a new path in place of the old one, so
    // whatever is attached to it stays attached.
    EXPECT_EQ(chpid->lpPath, path);
    EXPECT_EQ(path->lNumber, 0x24);
}

TEST_F(ChpidsOverLoopback, PartitionListsOfOneChannelSubsystemLeaveTheChpidUnspanned)
{
    seed().processor("P1").css("P1", 0).css("P1", 1).partition("P1", 0, "LP1", 1).chpid("P1", 0, 0x20);
    multiCss();
    start();
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    // The CHPID is made to look spanned in the model alone: two mask bits for the two channel
    // subsystems and a count of two. The access list then names only LP1 of CSS 0, with 0x80 as
    // the mask, so a single subsystem remains and both spanning fields must return to zero while
    // the access mode stays shared.
    chpid->ulAccessMode = SHARED;
    chpid->bCssMask = 0xC0;
    chpid->ulSpannedCount = 2;
    OCL chpids = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(chpid));
    OCL access = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(hiHPart_find("P1", 0, "LP1", 1)));
    OCL none = ocl_new(1);
    EXPECT_TRUE(HChpid_createInstanceFromHChpid(chpids, access, none, 0x80));
    EXPECT_EQ(chpid->ulSpannedCount, 0u);
    EXPECT_EQ(chpid->bCssMask, 0);
    EXPECT_EQ(chpid->ulAccessMode, SHARED);
    for (OCL l : {chpids, access, none})
        ocl_del(l);
}

// The change of 20 affects 21 and 30 too: all three are shown, sorted, and
// their paths, serial still, no longer fit the parallel type: one message.
TEST_F(ChpidsOverLoopback, ATypeChangeOfSeveralChpidsIsConfirmedAndItsMismatchesToldOnce)
{
    seed().processor("P1").chpid("P1", 0, 0x30).chpid("P1", 0, 0x21).chpid("P1", 0, 0x20);
    // The setting names the processor and then pairs of CSS and CHPID. Store and reply both hold
    // the numbers out of order, so the sorted rows can only be the program's work.
    start("typeChange=P1,0,0x20,0,0x30,0,0x21\n");
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    std::vector<std::string> rows;
    // Runs while update() is still waiting in the dialog, so the rows are copied out before the
    // dialog closes. Help is pressed before OK to show that it leaves the dialog open and its list
    // intact.
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [&rows](Dialog& d) {
        rows = d.items(IDC_CHPIDUPD_LIST);
        d.click(IDC_CHPIDUPD_HELP);
        d.ok();
    });
    user.answerBox(IDOK, {MISMATCH, "Kestrel Workbench", std::nullopt});
    ASSERT_TRUE(update(chpid, 0x20, PARALLEL_TYPE, chpid->eManaged)) << host().homLog();
    ASSERT_EQ(rows.size(), 3u);
    // With one channel subsystem the row starts with the bare CHPID number, and the tab ends the
    // column.
    EXPECT_EQ(rows[0].substr(0, 3), "20\t");
    EXPECT_EQ(rows[1].substr(0, 3), "21\t");
    EXPECT_EQ(rows[2].substr(0, 3), "30\t");
    EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("command 15 data 3050"), std::string::npos);
    // The host changed all three, so the model must follow for the affected CHPIDs too, not just
    // for the one that was edited.
    for (uint32_t n : {0x20u, 0x21u, 0x30u})
        EXPECT_EQ(hiHChpid_find("P1", 0, n)->ulType, PARALLEL_TYPE) << n;
}

TEST_F(ChpidsOverLoopback, ATypeChangeOfTheChpidAloneIsSentWithoutADialog)
{
    seed().processor("P1").chpid("P1", 0, 0x20);
    start();
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    // Starts at a value the call does not give, so the 0 below proves that the call set it.
    int32_t cancelled = -1;
    user.answerBox(IDOK, {MISMATCH, std::nullopt, std::nullopt});
    EXPECT_EQ(changeType(chpid, PARALLEL_TYPE, &cancelled), 0) << host().homLog();
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(user.log(PlatLogKind::Dialog).empty());
    EXPECT_EQ(chpid->ulType, PARALLEL_TYPE);
}

TEST_F(ChpidsOverLoopback, ACancelledTypeChangeLeavesEveryChpidAndSucceeds)
{
    seed().processor("P1").css("P1", 0).css("P1", 1).chpid("P1", 1, 0x0A).chpid("P1", 1, 0x0B);
    multiCss();
    // Two channel subsystems, so the rows below carry the CSS in front of the number, as in 1.0A.
    start("typeChange=P1,1,0x0A,1,0x0B\n");
    tagHCHPID* chpid = hiHChpid_find("P1", 1, 0x0A);
    std::vector<std::string> rows;
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [&rows](Dialog& d) {
        rows = d.items(IDC_CHPIDUPD_LIST);
        d.cancel();
    });
    // Starts at 0 so that the 1 must come from the call. The return value is 0 as well, because
    // cancelling is the user's choice and not a failure.
    int32_t cancelled = 0;
    EXPECT_EQ(changeType(chpid, PARALLEL_TYPE, &cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 5), "1.0A\t");
    EXPECT_EQ(rows[1].substr(0, 5), "1.0B\t");
    // The host was asked which CHPIDs are affected, but the change itself was not sent.
    EXPECT_EQ(requests(HRB_SET, HRB_CHPID), 0u);
    EXPECT_EQ(chpid->ulType, 0u);
    EXPECT_EQ(hiHChpid_find("P1", 1, 0x0B)->ulType, 0u);
    uint32_t pending = 0;
    // The records of the affected CHPIDs must not stay behind either, or a later type change could
    // find them.
    EXPECT_EQ(HChpidSet_pendingRecords(&pending), nullptr);
}

TEST_F(ChpidsOverLoopback, ARefusedTypeChangeLeavesEveryAffectedChpidAndIsShownOnce)
{
    seed().processor("P1").chpid("P1", 0, 0x20).chpid("P1", 0, 0x21);
    // The type change travels as HRB_SET. Refusing that function alone lets the question about the
    // affected CHPIDs succeed, so the dialog is still shown and confirmed before the failure
    // comes.
    start("typeChange=P1,0,0x20,0,0x21\ncanFunction=" + std::to_string(HRB_SET) + "\ncanReturnCode=12\n");
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    user.answerDialog(DI_DLG_SHOW_CHPID_UPDATE, [](Dialog& d) { d.ok(); });
    user.answerBox(IDOK);
    EXPECT_FALSE(update(chpid, 0x20, PARALLEL_TYPE, chpid->eManaged));
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << host().homLog();
    for (uint32_t n : {0x20u, 0x21u})
        EXPECT_EQ(hiHChpid_find("P1", 0, n)->ulType, 0u) << n;
}

} // namespace
} // namespace kwbtest
