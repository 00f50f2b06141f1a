// The LP and OS groups against the HOM server stand-in in-process, over a
// small host model (PROCA with LP1, LP2 and "*" in CSS 0, PROCB with LP3 in
// CSS 1; OS1 to OS3) whose partitions and OS configurations the host's UPKO
// holds too: the walk of a group reply refusing what the host sent badly,
// the groups read with their members, the sample groups standalone, and
// the adds, edits and deletes with what a refusal half-way leaves.
#include "main/nubo/nubogroups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/distart.h"
#include "hi/rhcalls.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "support/host_model.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

using LpGroups = NuboGroups<NuboLpGroupKind>;
using OsGroups = NuboGroups<NuboOsGroupKind>;
using Texts = std::vector<std::string>;

// A record of a group reply: type, length and the texts and numbers put at
// their offsets.
struct ReplyRecord {
    // Must hold at least four characters, because reply() copies exactly four; hence the blank at
    // the end of "PAI " and "OSI ".
    std::string type;
    uint32_t length;
    std::vector<std::pair<uint32_t, std::string>> texts;
    std::vector<std::pair<uint32_t, uint32_t>> numbers;
};

ReplyRecord dagi(const char* name, uint32_t members, const char* description = "")
{
    // The name stands at 8, the description at 16 and the member count at 52. The count is
    // whatever the caller says, so a test can make it disagree with the members that follow.
    return {"DAGI", 80, {{8, name}, {16, description}}, {{52, members}}};
}
ReplyRecord pai(const char* name, const char* proc, uint32_t css, uint32_t length = 96)
{
    // The CSS number takes bytes 84 to 87, so a length below 88 makes a partition record without
    // one.
    return {"PAI ", length, {{8, name}, {16, proc}}, {{84, css}}};
}
ReplyRecord osi(const char* name)
{
    return {"OSI ", 76, {{8, name}}, {}};
}

// A reply buffer as the call layer hands it over; `dataSize` below the
// records' bytes cuts the reply short.
std::vector<uint8_t> reply(const std::vector<ReplyRecord>& records, int64_t dataSize = -1)
{
    // The bytes before the records start as zero; of these, just the record count and the data
    // size are filled in, at the end.
    std::vector<uint8_t> out(IOBUF_RECORDS_OFFSET, 0);
    for (const ReplyRecord& r : records) {
        const size_t at = out.size();
        // New bytes are blanks, so a text shorter than its field is blank-padded as it stands. A
        // number that is not put in stays blanks too, not zero.
        out.resize(at + r.length, ' ');
        std::memcpy(out.data() + at, r.type.data(), 4);
        le_put32(out.data() + at + 4, r.length);
        // A text or number that would cross the record's end is left out whole. With length 40 a
        // partition keeps its name and processor, while its CSS at 84 is dropped and nothing is
        // written past the record.
        for (const auto& [offset, text] : r.texts)
            if (offset + text.size() <= r.length)
                std::memcpy(out.data() + at + offset, text.data(), text.size());
        for (const auto& [offset, number] : r.numbers)
            if (offset + 4 <= r.length)
                le_put32(out.data() + at + offset, number);
    }
    // A size of -1 means the true size of the records. The count and the lengths inside the
    // records are not adjusted to a smaller size: one 80-byte group with size 60 still claims one
    // record of 80 bytes, but the buffer really ends after 60.
    const auto size = static_cast<uint32_t>(dataSize < 0 ? out.size() - IOBUF_RECORDS_OFFSET : dataSize);
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
    out.resize(IOBUF_RECORDS_OFFSET + size);
    return out;
}

class NuboGroupsTest : public HostDialogTest {
protected:
    explicit NuboGroupsTest(DialogConfig config = DialogConfig::online) : HostDialogTest(config) {}

    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The host's messages in their own dialog, owned by the main window.
        di_Init(plat_moduleHandle(nullptr), window());
        // The model is built in a unit of work of its own, closed before anything is put on the
        // host. Tests that change groups open another through startUnit().
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHPROC* a = model_.proc("PROCA", true);
        tagHPROC* b = model_.proc("PROCB", true);
        model_.cs(a, 0);
        model_.cs(b, 1);
        lp1 = model_.part(a, "LP1", 0, 1);
        lp2 = model_.part(a, "LP2", 0, 2);
        reserved = model_.part(a, "*", 0, 0);
        lp3 = model_.part(b, "LP3", 1, 3);
        os1 = model_.opsys("OS1");
        os2 = model_.opsys("OS2");
        os3 = model_.opsys("OS3");
        uow_end("");
        // The host gets the same partitions and OS configurations as the model, but not the
        // reserved "*". Clearing the log comes last, so that the tests count their own requests
        // and none from the set-up. Standalone there is no host to fill.
        if (online()) {
            for (tagHPART* p : {lp1, lp2, lp3})
                putOnHost(pai(p->szName, p->lpHProc->szProcId, p->ulCssId));
            for (tagHOPSYS* o : {os1, os2, os3})
                putOnHost(osi(o->szId));
            fMgmt_setUPKOName(kUpko);
            host().server().clearLog();
        }
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so a unit left open by a test is backed out here before
        // the UPKO name and the dialog's window are reset.
        if (uowOpen_)
            uow_backout();
        fMgmt_reset();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    bool online() const { return getRunningStandalone() == 0; }
    static HomRecord hostRecord(const ReplyRecord& r)
    {
        const std::vector<uint8_t> bytes = reply({r});
        return HomRecord(bytes.begin() + IOBUF_RECORDS_OFFSET, bytes.end());
    }
    static std::vector<HomRecord> hostRecords(const std::vector<ReplyRecord>& records)
    {
        std::vector<HomRecord> out;
        for (const ReplyRecord& r : records)
            out.push_back(hostRecord(r));
        return out;
    }
    void putOnHost(const ReplyRecord& r) { host().put(hostRecord(r)); }
    // The functions of the requests since the log was cleared, the message
    // gets after a refusal left out.
    std::vector<uint32_t> sentFunctions()
    {
        std::vector<uint32_t> out;
        for (uint32_t f : requestedFunctions())
            if (f != HRB_MGET)
                out.push_back(f);
        return out;
    }
    // The dialog's unit of work, in which the group changes are made.
    void startUnit()
    {
        uow_start(__FILE_NAME__, __LINE__);
        // No test ends its unit; this flag tells TearDown() to back it out.
        uowOpen_ = true;
    }
    // Host groups made through the operations under test.
    template <class Groups>
    void made(const char* name, const char* description, const typename Groups::MemberList& members)
    {
        // A failed ASSERT leaves this helper alone, not the test that called it, so the test runs
        // on without the group.
        ASSERT_EQ(Groups::addGroup(name, description, members), 0);
    }
    template <class Groups> static std::vector<typename Groups::Member*> hostMembers(const char* name)
    {
        // Reads the members anew from the host instead of trusting a group record, which is how a
        // test tells the two apart. Call it after comparing sentFunctions(), since reading is a
        // request as well.
        typename Groups::MemberList members;
        EXPECT_EQ(Groups::readMembers(name, members), 0);
        return members;
    }
    template <class Groups> static std::unique_ptr<typename Groups::Group> loaded(const char* name)
    {
        typename Groups::GroupList groups;
        EXPECT_EQ(Groups::loadGroups(groups), 0);
        // The group found is moved out of the list and belongs to the caller; the others go with
        // the list. If none matches, the test is marked failed and null comes back, so check the
        // result before using it.
        for (auto& g : groups)
            if (std::strcmp(g->name, name) == 0)
                return std::move(g);
        ADD_FAILURE() << "no group " << name;
        return nullptr;
    }
    // The host refuses its next request of the function with a message,
    // which the user reads.
    void refuseNext(uint32_t function, int skip = 0)
    {
        // The skip counts the requests of this function that still go through: refuseNext(HRB_GET,
        // 2) refuses the third read from now on. Requests of other functions do not count.
        failNext(function, skip);
        answerHostMessage();
    }

    kwbtest::HostModel model_;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
    tagHPART* lp3 = nullptr;
    tagHPART* reserved = nullptr;
    tagHOPSYS* os1 = nullptr;
    tagHOPSYS* os2 = nullptr;
    tagHOPSYS* os3 = nullptr;

private:
    bool uowOpen_ = false;
};

TEST_F(NuboGroupsTest, AGroupReplyIsWalkedWithinItsBytesAndItsCounts)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // When set, the walk stops after the first group and its members, and a reply without a
        // group is then a fault instead of an empty result.
        bool firstOnly;
        bool whole;
        // What the callbacks were given, including what came before a fault was found. With more
        // members than counted, the group and the surplus member are both reported and the walk
        // still returns false, so a caller may use what it gathered only after a true result.
        Texts seen;
    };
    // Counts two members, so it makes a good reply when two follow and a bad one when just LP1
    // does. Cut to 60 of its 80 bytes it must not be reported at all.
    const ReplyRecord lpg1 = dagi("LPG1", 2, "two members");
    const std::vector<Case> cases = {
        {"two groups",
         reply({lpg1, pai("LP1", "PROCA", 0), pai("LP3", "PROCB", 1), dagi("LPG2", 0)}),
         false,
         true,
         {"LPG1 two members 2", "PROCA.0.LP1", "PROCB.1.LP3", "LPG2  0"}},
        {"the first group only",
         reply({lpg1, pai("LP1", "PROCA", 0), pai("LP3", "PROCB", 1), dagi("LPG2", 0)}),
         true,
         true,
         {"LPG1 two members 2", "PROCA.0.LP1", "PROCB.1.LP3"}},
        {"ends at a record of another kind",
         reply({dagi("LPG2", 0), osi("OS1"), dagi("LPG3", 0)}),
         false,
         true,
         {"LPG2  0"}},
        {"no records", reply({}), false, true, {}},
        {"fewer members than counted",
         reply({lpg1, pai("LP1", "PROCA", 0)}),
         false,
         false,
         {"LPG1 two members 2", "PROCA.0.LP1"}},
        {"more members than counted",
         reply({dagi("LPG2", 0), pai("LP1", "PROCA", 0)}),
         false,
         false,
         {"LPG2  0", "PROCA.0.LP1"}},
        {"a negative member count", reply({dagi("LPG2", 0xFFFFFFFFu)}), false, false, {"LPG2  -1"}},
        {"a member too short for its CSS",
         reply({dagi("LPG2", 1), pai("LP1", "PROCA", 0, 40)}),
         false,
         false,
         {"LPG2  1"}},
        {"a group cut short by the reply's end", reply({lpg1}, 60), false, false, {}},
        {"one group asked for, none first", reply({pai("LP1", "PROCA", 0)}), true, false, {}},
        {"one group asked for, nothing sent", reply({}), true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texts seen;
        const bool whole = nuboGroupReply_walk(
            c.bytes.data(), HRB_LPGROUP, c.firstOnly,
            [&](const NuboGroupRecord& g) {
                // An empty description leaves two blanks between name and count, as in "LPG2  0".
                // The count is signed: 0xFFFFFFFF shows as -1.
                seen.push_back(g.name + " " + g.description + " " + std::to_string(g.memberCount));
            },
            [&](const NuboMemberRecord& m) { seen.push_back(nuboGroupReply_memberText(HRB_LPGROUP, m)); });
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(NuboGroupsTest, GroupsAreReadWithTheModelsMembersAndAMemberItLacksIsTraced)
{
    startUnit();
    // LP3 is named before LP1, against the model's order, to show that loading keeps the order in
    // which the host lists the members.
    made<LpGroups>("LPG1", "first", {lp3, lp1});
    made<LpGroups>("LPG2", "", {});
    made<OsGroups>("OSG1", "os", {os2});
    LpGroups::GroupList lp;
    ASSERT_EQ(LpGroups::loadGroups(lp), 0);
    ASSERT_EQ(lp.size(), 2u);
    EXPECT_STREQ(lp[0]->name, "LPG1");
    EXPECT_STREQ(lp[0]->description, "first");
    EXPECT_EQ(lp[0]->members, (std::vector<tagHPART*>{lp3, lp1}));
    EXPECT_EQ(LpGroups::memberColumn(*lp[0]), "PROCB.1.LP3 PROCA.0.LP1");
    EXPECT_TRUE(lp[1]->members.empty());
    OsGroups::GroupList os;
    ASSERT_EQ(OsGroups::loadGroups(os), 0);
    ASSERT_EQ(os.size(), 1u);
    EXPECT_EQ(os[0]->members, std::vector<tagHOPSYS*>{os2});

    // The host names a partition and an OS configuration the model lacks.
    host().can(HRB_GET, hostRecords({dagi("LPG9", 2), pai("LP1", "PROCA", 0), pai("GONE", "PROCA", 0)}));
    // Each prepared reply answers one read, in turn: the first goes to the LP load below, the
    // second to the OS load.
    host().can(HRB_GET, hostRecords({dagi("OSG9", 1), osi("NOOS")}));
    kwbtest::ImtMark mark;
    mark.set();
    ASSERT_EQ(LpGroups::loadGroups(lp), 0);
    // The list held two groups before this load; one now shows that loading replaces the contents
    // and does not add to them. The unknown partition costs the group that member, not the whole
    // load.
    ASSERT_EQ(lp.size(), 1u);
    EXPECT_EQ(lp[0]->members, std::vector<tagHPART*>{lp1});
    ASSERT_EQ(OsGroups::loadGroups(os), 0);
    ASSERT_EQ(os.size(), 1u);
    EXPECT_TRUE(os[0]->members.empty());
    const std::string traced = [&] {
        std::string all;
        for (const std::string& line : mark.linesSince())
            all += line + "\n";
        return all;
    }();
    EXPECT_NE(traced.find("unexpected: no HPART found for partition PROCA.0.GONE in LP group LPG9"), std::string::npos)
        << traced;
    EXPECT_NE(traced.find("unexpected: no HOPSYS found for operating system NOOS in OS group OSG9"), std::string::npos)
        << traced;
}

TEST_F(NuboGroupsTest, AFailedReadLeavesNoGroupsQuietlyAndBadDataIsShown)
{
    startUnit();
    made<LpGroups>("LPG1", "first", {lp1});
    LpGroups::GroupList groups;
    // Fills the list first, so that finding it empty after the refused read proves that a failure
    // clears it.
    ASSERT_EQ(LpGroups::loadGroups(groups), 0);
    // The request shows the host's own message; the read adds no box.
    refuseNext(HRB_GET);
    diClearHIErrorLog();
    EXPECT_EQ(LpGroups::loadGroups(groups), -1);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_TRUE(groups.empty());
    // Two members counted, one sent: refused with the host-data message.
    host().can(HRB_GET, hostRecords({dagi("LPG1", 2), pai("LP1", "PROCA", 0)}));
    diClearHIErrorLog();
    // Here the read itself was answered and the fault lies in the data, so the load has to show a
    // box and log the error, unlike after a refused request.
    user.answerBox(IDOK, box("\nHIRC_E_UNEXPECTED_OBJECT_ID:\n\nUnexpected object id returned from NLT host. Please "
                             "contact Corvell technical support and refer to the above error code."));
    EXPECT_EQ(LpGroups::loadGroups(groups), -1);
    EXPECT_TRUE(groups.empty());
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
}

TEST_F(NuboGroupsTest, TheCandidatesAreEveryProcessorsPartitionsButTheReservedOne)
{
    // PROCA also has the reserved "*" partition, which must not be offered; all() does return it,
    // as the sample groups test relies on.
    EXPECT_EQ(NuboLpGroupKind::candidates(), (std::vector<tagHPART*>{lp1, lp2, lp3}));
    EXPECT_EQ(NuboOsGroupKind::candidates(), (std::vector<tagHOPSYS*>{os1, os2, os3}));
}

TEST_F(NuboGroupsTest, AnAddConnectsItsMembersOnlyAndAFailedConnectTakesTheGroupAway)
{
    startUnit();
    made<LpGroups>("EMPTY", "none", {});
    // Without members no connect is sent at all. Several members go in one connect request, even
    // when they belong to different processors as LP2 and LP3 do below.
    EXPECT_EQ(sentFunctions(), std::vector<uint32_t>{HRB_ADD});
    host().server().clearLog();
    made<LpGroups>("LPG1", "two", {lp2, lp3});
    EXPECT_EQ(sentFunctions(), (std::vector<uint32_t>{HRB_ADD, HRB_CONNECT}));
    EXPECT_EQ(hostMembers<LpGroups>("LPG1"), (std::vector<tagHPART*>{lp2, lp3}));

    host().server().clearLog();
    refuseNext(HRB_CONNECT);
    EXPECT_EQ(OsGroups::addGroup("OSG1", "refused", {os1}), -1);
    // The group already exists on the host when the connect is refused, so the add deletes it
    // again before returning -1. The load below confirms that nothing is left.
    EXPECT_EQ(sentFunctions(), (std::vector<uint32_t>{HRB_ADD, HRB_CONNECT, HRB_DELETE}));
    OsGroups::GroupList os;
    ASSERT_EQ(OsGroups::loadGroups(os), 0);
    EXPECT_TRUE(os.empty());
}

TEST_F(NuboGroupsTest, AnEditSendsOnlyWhatChangedAgainstTheHostsMembersOfTheMoment)
{
    startUnit();
    made<LpGroups>("LPG1", "old", {lp1, lp2});
    auto group = loaded<LpGroups>("LPG1");
    ASSERT_NE(group, nullptr);

    host().server().clearLog();
    ASSERT_EQ(LpGroups::updateGroup(*group, "new", {lp1, lp2}), 0);
    // The members are read to compare; nothing is connected or disconnected.
    EXPECT_EQ(sentFunctions(), (std::vector<uint32_t>{HRB_UPDATE, HRB_GET}));
    EXPECT_STREQ(group->description, "new");

    // Meanwhile the host's group lost LP2 and gained LP3; the edit wants
    // LP2 and LP3: LP2 is connected, LP1 disconnected, LP3 left alone.
    int32_t count = 0;
    // Changes the host's members but leaves the group record with LP1 and LP2, which sets up the
    // difference the next edit meets. The count returned is the number of members the host then
    // has.
    ASSERT_EQ(LpGroups::reconcileMembers(*group, {lp3}, count), 0);
    EXPECT_EQ(count, 1);
    host().server().clearLog();
    ASSERT_EQ(LpGroups::updateGroup(*group, "new", {lp2, lp3}), 0);
    // The comparison is with the host's LP3, not the record's LP1 and LP2: LP2 is missing and gets
    // connected, and LP1 is already gone, so no disconnect is sent. The description is unchanged,
    // so there is no update either.
    EXPECT_EQ(sentFunctions(), (std::vector<uint32_t>{HRB_GET, HRB_CONNECT}));
    // The host appends a newly connected member, giving LP3, LP2, while the record takes the order
    // asked for. Compare the two as sets if order does not matter.
    EXPECT_EQ(hostMembers<LpGroups>("LPG1"), (std::vector<tagHPART*>{lp3, lp2}));
    EXPECT_EQ(group->members, (std::vector<tagHPART*>{lp2, lp3}));

    host().server().clearLog();
    ASSERT_EQ(LpGroups::updateGroup(*group, "new", {lp1}), 0);
    // Connecting comes before disconnecting, and one disconnect takes both LP3 and LP2 away.
    EXPECT_EQ(sentFunctions(), (std::vector<uint32_t>{HRB_GET, HRB_CONNECT, HRB_DISCONNECT}));
    EXPECT_EQ(hostMembers<LpGroups>("LPG1"), std::vector<tagHPART*>{lp1});
}

TEST_F(NuboGroupsTest, ARefusedEditIsReversedOnTheHostAndTheRecordKeepsWhatItHad)
{
    startUnit();
    made<OsGroups>("OSG1", "before", {os1, os2});
    auto group = loaded<OsGroups>("OSG1");
    ASSERT_NE(group, nullptr);

    // The disconnect of OS2 is refused after OS3 was connected: the
    // description and the members go back.
    refuseNext(HRB_DISCONNECT);
    host().server().clearLog();
    EXPECT_EQ(OsGroups::updateGroup(*group, "after", {os1, os3}), -1);
    // The first four requests are the edit: new description, read members, connect OS3, disconnect
    // OS2, refused. The other four undo it: read for the current count, old description, read
    // again, disconnect OS3. OS2 never left, so the undo needs no connect.
    EXPECT_EQ(sentFunctions(), (std::vector<uint32_t>{HRB_UPDATE, HRB_GET, HRB_CONNECT, HRB_DISCONNECT, HRB_GET,
                                                      HRB_UPDATE, HRB_GET, HRB_DISCONNECT}));
    EXPECT_STREQ(group->description, "before");
    EXPECT_EQ(group->members, (std::vector<tagHOPSYS*>{os1, os2}));
    EXPECT_EQ(hostMembers<OsGroups>("OSG1"), (std::vector<tagHOPSYS*>{os1, os2}));
    EXPECT_STREQ(loaded<OsGroups>("OSG1")->description, "before");
    // The description restore was sent with the member count the host held
    // after the refusal: three.
    const HomLoggedRequest* restore = nullptr;
    // Keeps the last update in the log, which is the restore; the first one is the edit's own.
    for (const HomLoggedRequest& r : host().server().requests())
        if (r.function == HRB_UPDATE)
            restore = &r;
    ASSERT_NE(restore, nullptr);
    ASSERT_EQ(restore->records.size(), 1u);
    // Offset 52 is the member count, as in dagi(). OS1, OS2 and the newly connected OS3 make
    // three.
    EXPECT_EQ(le_get32(restore->records[0].data() + 52), 3u);

    // Neither can be reversed (the restore's description update and its
    // read of the members refused): both messages, the record as before.
    refuseNext(HRB_DISCONNECT);
    // One update goes through, the edit's own, and the restore's is refused. Likewise two reads
    // pass, the edit's and the one for the count, and the third, which starts the members'
    // restore, is refused.
    refuseNext(HRB_UPDATE, 1);
    user.answerBox(IDOK, box("cannot reverse change of group description (before --> again),\nplease adjust "
                             "manually later"));
    refuseNext(HRB_GET, 2);
    user.answerBox(IDOK, box("cannot reverse change of group members,\nplease adjust manually later"));
    EXPECT_EQ(OsGroups::updateGroup(*group, "again", {os3}), -1);
    // The record keeps its old values although the host's group could not be put back, so the two
    // may differ until the user adjusts the host.
    EXPECT_STREQ(group->description, "before");
    EXPECT_EQ(group->members, (std::vector<tagHOPSYS*>{os1, os2}));
}

TEST_F(NuboGroupsTest, ARefusedDescriptionChangesNothingAndARefusedDeleteKeepsTheGroup)
{
    startUnit();
    made<LpGroups>("LPG1", "kept", {lp1});
    auto group = loaded<LpGroups>("LPG1");
    ASSERT_NE(group, nullptr);
    refuseNext(HRB_UPDATE);
    host().server().clearLog();
    EXPECT_EQ(LpGroups::updateGroup(*group, "refused", {lp2}), -1);
    // The description goes first, and its refusal ends the edit before the members are read.
    // Nothing had changed, so nothing is sent to undo it.
    EXPECT_EQ(sentFunctions(), std::vector<uint32_t>{HRB_UPDATE});
    EXPECT_EQ(group->members, std::vector<tagHPART*>{lp1});

    refuseNext(HRB_DELETE);
    EXPECT_EQ(LpGroups::deleteGroup(*group), -1);
    EXPECT_NE(loaded<LpGroups>("LPG1"), nullptr);
    // The refusal covered one request, and the record is still usable after it, so the same delete
    // can simply be tried again.
    EXPECT_EQ(LpGroups::deleteGroup(*group), 0);
    LpGroups::GroupList groups;
    ASSERT_EQ(LpGroups::loadGroups(groups), 0);
    EXPECT_TRUE(groups.empty());
}

class NuboSampleGroups : public NuboGroupsTest {
protected:
    NuboSampleGroups() : NuboGroupsTest(DialogConfig::standalone) {}
};

TEST_F(NuboSampleGroups, TakeOnlyTheMembersTheModelHas)
{
    // Four partitions of the model (the reserved one among them) and three
    // OS configurations.
    const std::vector<tagHPART*> parts = NuboLpGroupKind::all();
    // Stops here if the count is wrong, because the checks below index this list up to 3.
    ASSERT_EQ(parts.size(), 4u);
    LpGroups::GroupList lp;
    ASSERT_EQ(LpGroups::loadGroups(lp), 0);
    Texts lpSeen;
    for (const auto& g : lp)
        lpSeen.push_back(std::string(g->name) + "|" + g->description + "|" + std::to_string(g->members.size()));
    // The last number counts the members found in the model, not the names in the description:
    // CCCGROUP describes four partitions but gets two. A group with none of its members in the
    // model is still listed, with 0.
    EXPECT_EQ(lpSeen, (Texts{"SCGROUPE|Empty|0", "BBBGROUP|COM1|1", "AAAGROUP|COM1, SCLM1|0",
                             "CCCGROUP|SCLM1, SCLM2, SCLM3, SCLM4|2", "SCGROUP2|SCLM1, SCLM2|0",
                             "SCLGROUP|SCLM1, SCLM3, SCLM4|1"}));
    EXPECT_EQ(lp[3]->members, (std::vector<tagHPART*>{parts[2], parts[3]}));
    EXPECT_EQ(lp[5]->members, std::vector<tagHPART*>{parts[1]});
    OsGroups::GroupList os;
    ASSERT_EQ(OsGroups::loadGroups(os), 0);
    ASSERT_EQ(os.size(), 3u);
    EXPECT_STREQ(os[0]->name, "OSGROUPx");
    EXPECT_EQ(os[1]->members, std::vector<tagHOPSYS*>{os3});
    EXPECT_EQ(os[2]->members, (std::vector<tagHOPSYS*>{os2, os3}));
}

} // namespace
} // namespace maintest
