// The discovery of the stand-in host: the controllers of its fabric found,
// their proposals with the workstation's changes recalculated, and the
// accepted control units and devices defined by a commit and dropped by a
// backout. Requests travel in host form as the client's call layer sends
// them.
#include <tuple>

#include "hom_fixture.h"
#include "homfabric.h"

namespace kwbtest {
namespace {

// Values sent as the first qualifier of a recalculation. The tests change units with RECALC_C and
// ask for devices with RECALC_D.
constexpr uint32_t RECALC_C = 130;
constexpr uint32_t RECALC_D = 131;

// The tests count on these numbers. The first controller has one existing unit, 1000, and one new
// unit, 1100, whose two ranges give 64 + 16 = 80 devices. The second has only an existing unit, so
// there is nothing new to propose for it. Two switch lines make an LSHI of 92 + 2 * 8 = 108 bytes.
constexpr char FABRIC[] = R"(# two controllers
controller 2107 961 XYZ 75 ABCDE Y
switch 0x10 0x20
switch 0x10 0x21
chpid PROC1 0 0x40
lss 0x00 0x1000 2107 - - Y the existing unit
range 0x2000 4 3390 0x00
lss 0x01 0x1100 2107-900 - OSALL N new unit
range 0x1100 64 3390 0x00
range 0x1140 16 3390A 0x40
controller 2105 800 XYZ 13 12345 N
lss 0x00 0x3000 2105 - - Y
range 0x3000 8 3390 0x00
)";

// A discovery request. Three flag bytes from offset 12 choose the scope, and scope 0 to 2 sets one
// of them to Y. A negative scope leaves all three at N, which gives the request that names no
// scope. The control-unit number matters for scope 2.
HomRecord ndri(int scope, uint32_t cu = 0)
{
    HomRecord r = UpkoBuilder::record("NDRI", 128);
    std::memset(r.data() + 12, 'N', 3);
    if (scope >= 0)
        r[12 + scope] = 'Y';
    // Records are built little-endian, in workstation form; the client turns them into host form
    // when it makes the request.
    le_put32(r.data() + 16, cu);
    return r;
}

// A proposal request for one controller by its position in the discovery's answer. Positions start
// at 1, so 0 is refused, as is 3 when two controllers were found.
HomRecord pndi(uint32_t position, bool full = false)
{
    HomRecord r = UpkoBuilder::record("PNDI", 128);
    le_put32(r.data() + 12, position);
    r[16] = full ? 'Y' : 'N';
    return r;
}

// The four-character record types in order. Short types keep their trailing blank, as in "CUI ",
// so expected values must have it too.
std::vector<std::string> types(const std::vector<HomRecord>& records)
{
    std::vector<std::string> out;
    for (const HomRecord& r : records)
        out.push_back(textAt(r, 0, 4));
    return out;
}

// The leading records of an area, as the workstation sends them back.
std::vector<HomRecord> leading(const std::vector<HomRecord>& records)
{
    // Only LSHI, LSRI and LSCI records pass. Their order is kept, so for the first controller
    // index 0 is the LSHI, 1 and 2 are the existing unit's LSRI and LSCI, and 3 and 4 the new
    // unit's. The tests use these indexes directly.
    std::vector<HomRecord> out;
    for (const HomRecord& r : records)
        if (textAt(r, 0, 2) == "LS")
            out.push_back(r);
    return out;
}

// Discovery, proposal and recalculation build on each other: a proposal needs a discovery in the
// same session, and a recalculation sends back the leading records of a proposal. The helpers wrap
// one request each, and the tests keep that order.
class NuboTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        std::string error;
        ASSERT_TRUE(homParseFabric(FABRIC, "fabric", server_.fabric(), error)) << error;
        // The store needs a defined LP group, so that a unit can be moved to LPGRP1 while any
        // unknown name is refused.
        HomRecord group = UpkoBuilder::record("DAGI", 80);
        UpkoBuilder::text(group, 8, 8, "LPGRP1");
        UpkoBuilder::number(group, 48, 41);
        ASSERT_TRUE(HomStore::put(*server_.store().find("SYS1.IODF01"), group.data(), 80, error)) << error;
        // This is the fixture's own session setup, a different function from SetUp(). The session
        // has to be up before the UPKO can be opened.
        setUp();
        ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    }

    HomAnswer discover(int scope, uint32_t cu = 0) { return client_.call(HRB_DISCOVER, HRB_NOO, {ndri(scope, cu)}); }
    HomAnswer propose(uint32_t position, bool full = false)
    {
        return client_.call(HRB_PROPOSE, HRB_NOO, {pndi(position, full)});
    }
    HomAnswer recalc(const std::vector<HomRecord>& area, std::vector<uint32_t> codes)
    {
        return client_.call(HRB_RECALC_PROPOSE, HRB_NOO, area, [&](uint8_t* hrb) {
            // The codes fill the qualifiers from slot 0 in the order given, so {RECALC_D, 132}
            // puts 131 in slot 0 and 132 in slot 1.
            for (uint32_t k = 0; k < codes.size(); ++k)
                setQualifier(hrb, k, codes[k]);
        });
    }
    // The first controller's proposal with the new unit accepted and its
    // devices proposed.
    std::vector<HomRecord> proposedDevices()
    {
        // EXPECT is used here because ASSERT returns without a value and does not compile in a
        // function that returns records.
        EXPECT_EQ(discover(1).returnCode(), 0u);
        std::vector<HomRecord> area = leading(propose(1).records);
        // Record 3 is the new unit's LSRI. With HOM_PROCESSED cleared and HOM_PROPOSE and
        // HOM_ADDED left as they came, it goes back as an accepted unit still to be worked on; the
        // server sets the bit again in its answer.
        area[3][100] &= static_cast<uint8_t>(~HOM_PROCESSED);
        const HomAnswer a = recalc(area, {RECALC_D, 132});
        // The message is fetched only when the expectation fails, so a passing run sends no extra
        // request here.
        EXPECT_EQ(a.returnCode(), 0u) << (messages().empty() ? "" : messages()[0]);
        return a.records;
    }
    size_t count(const char* type) { return server_.store().find("SYS1.IODF01")->families[type].size(); }
};

TEST_F(NuboTest, DiscoveryAnswersTheControllersOfItsScope)
{
    // Scope 0 finds the controller whose line ends in Y, scope 1 finds both, and scope 2 finds the
    // one that owns the given control unit, here 3000. Sequence numbers are filled with zeros on
    // the left to 12 characters: 12345 becomes 000000012345.
    const struct {
        int scope;
        uint32_t cu;
        std::vector<std::string> sequences;
    } cases[] = {
        {0, 0, {"0000000ABCDE"}},
        {1, 0, {"0000000ABCDE", "000000012345"}},
        {2, 0x3000, {"000000012345"}},
    };
    for (const auto& c : cases) {
        const HomAnswer a = discover(c.scope, c.cu);
        ASSERT_EQ(a.returnCode(), 0u) << c.scope;
        EXPECT_EQ(a.field(HRB_DATA_NR), c.sequences.size());
        EXPECT_EQ(a.field(HRB_DATA_SIZE), 128 * c.sequences.size());
        ASSERT_EQ(a.records.size(), c.sequences.size());
        for (size_t k = 0; k < c.sequences.size(); ++k)
            EXPECT_EQ(textAt(a.records[k], 30, 12), c.sequences[k]) << c.scope;
    }
    // From offset 16 the identity is laid out without gaps as 6 + 3 + 3 + 2 + 12 = 26 characters.
    // The LSHI of a proposal repeats the same 26 characters at its offset 32.
    const HomRecord dnli = discover(0).records.at(0);
    EXPECT_EQ(textAt(dnli, 0, 4), "DNLI");
    EXPECT_EQ(le_get32(dnli.data() + 4), 128u);
    EXPECT_EQ(textAt(dnli, 16, 6), "002107");
    EXPECT_EQ(textAt(dnli, 22, 3), "961");
    EXPECT_EQ(textAt(dnli, 25, 3), "XYZ");
    EXPECT_EQ(textAt(dnli, 28, 2), "75");
    EXPECT_EQ(dnli[52], 'Y');
}

TEST_F(NuboTest, ADiscoveryMustNameExactlyOneScopeAndTheSessionOpensOnlyThen)
{
    HomRecord two = ndri(0);
    // ndri(0) has already set byte 12, so this second Y makes the request name two scopes at once.
    two[13] = 'Y';
    for (const HomRecord& bad : {ndri(-1), two}) {
        const HomAnswer a = client_.call(HRB_DISCOVER, HRB_NOO, {bad});
        EXPECT_EQ(a.returnCode(), HOM_FAILED);
        EXPECT_EQ(a.field(HRB_DATA_NR), 0u);
        EXPECT_EQ(messages().size(), 1u);
    }
    // Neither refused discovery may leave a session behind. The message tells this case apart from
    // a controller that was not found.
    EXPECT_EQ(propose(1).returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"no discovery session is open"});
}

TEST_F(NuboTest, NothingFoundIsAWarningWithTheSessionStillOpen)
{
    // An empty fabric replaces the parsed one, so the discovery succeeds in form but has nothing
    // to report.
    server_.fabric() = {};
    const HomAnswer a = discover(1);
    EXPECT_EQ(a.returnCode(), HOM_WARNING);
    EXPECT_EQ(a.reason(), 3u);
    EXPECT_TRUE(a.records.empty());
    EXPECT_EQ(propose(1).returnCode(), HOM_FAILED);
    // This message, and not "no discovery session is open", shows that the warning still opened
    // the session.
    EXPECT_EQ(messages(), std::vector<std::string>{"controller 1 was not found by the discovery"});
}

TEST_F(NuboTest, AProposalAreaHoldsTheSubsystemsThenTheNewUnitsRecords)
{
    ASSERT_EQ(discover(1).returnCode(), 0u);
    const HomAnswer a = propose(1);
    ASSERT_EQ(a.returnCode(), 0u);
    // Each unit gives an LSRI and LSCI pair, the existing one included. Only the new unit adds the
    // CUI, COI and CAI that a commit would define.
    EXPECT_EQ(types(a.records),
              (std::vector<std::string>{"LSHI", "LSRI", "LSCI", "LSRI", "LSCI", "CUI ", "COI ", "CAI "}));
    const HomRecord& lshi = a.records[0];
    EXPECT_EQ(le_get32(lshi.data() + 4), 92u + 8 * 2);
    EXPECT_EQ(le_get32(lshi.data() + 12), 2u);
    EXPECT_EQ(le_get32(lshi.data() + 24), 2u);
    EXPECT_EQ(textAt(lshi, 32, 26), "002107961XYZ750000000ABCDE");
    // Switch entries of 8 bytes follow the 92-byte fixed part, so the second starts at offset 100.
    // Its bytes 1 and 2 hold the switch 10 and port 21 of the fabric's second switch line.
    EXPECT_EQ(lshi[92 + 8 + 1], 0x10);
    EXPECT_EQ(lshi[92 + 8 + 2], 0x21);

    const HomRecord& existing = a.records[1];
    const HomRecord& fresh = a.records[3];
    EXPECT_EQ(existing[100], HOM_INITIAL | HOM_PROCESSED);
    EXPECT_EQ(fresh[100], HOM_PROPOSE | HOM_ADDED | HOM_PROCESSED);
    // An LSRI is 120 bytes plus 100 for each device range, so two ranges make 320. Offset 80 holds
    // the number of ranges and offset 82 the devices of all of them, 64 + 16 = 80.
    EXPECT_EQ(le_get32(fresh.data() + 4), 120u + 100 * 2);
    EXPECT_EQ(fresh[12], 0x01);
    EXPECT_EQ(le_get16(fresh.data() + 16), 0x1100u);
    EXPECT_EQ(textAt(fresh, 20, 13), "2107-900     ");
    EXPECT_EQ(le_get16(fresh.data() + 80), 2u);
    EXPECT_EQ(le_get16(fresh.data() + 82), 80u);
    // The second range entry starts at 120 + 100 = 220. Within an entry the first device number is
    // at 0, the count at 4, the unit address at 8, the type at 12 and the state flags at 88.
    const uint8_t* second = fresh.data() + 120 + 100;
    EXPECT_EQ(le_get16(second), 0x1140u);
    EXPECT_EQ(le_get16(second + 4), 16u);
    EXPECT_EQ(second[8], 0x40);
    EXPECT_EQ(textAt(fresh, 220 + 12, 5), "3390A");
    // Devices are proposed only for accepted units, on request.
    EXPECT_EQ(second[88], HOM_PROCESSED);
    EXPECT_EQ(le_get32(a.records[5].data() + 8), 0x1100u);
    EXPECT_EQ(textAt(a.records[7], 12, 8), "PROC1   ");
}

TEST_F(NuboTest, AProposalNeedsADiscoveredControllerAndMayProposeNothing)
{
    EXPECT_EQ(propose(1).returnCode(), HOM_FAILED);
    ASSERT_EQ(discover(1).returnCode(), 0u);
    EXPECT_EQ(propose(3).returnCode(), HOM_FAILED);
    EXPECT_EQ(propose(0).returnCode(), HOM_FAILED);
    // The second controller was discovered, but its single unit exists already, so the answer is a
    // warning with reason 3 and not a failure.
    const HomAnswer nothing = propose(2);
    EXPECT_EQ(nothing.returnCode(), HOM_WARNING);
    EXPECT_EQ(nothing.reason(), 3u);
    EXPECT_TRUE(nothing.records.empty());
    // In full mode the existing unit is proposed again.
    const HomAnswer full = propose(2, true);
    ASSERT_EQ(full.returnCode(), 0u);
    // HOM_INITIAL stays on beside the proposal flags, which tells a unit proposed again from a new
    // one.
    EXPECT_EQ(full.records[1][100], HOM_PROPOSE | HOM_INITIAL | HOM_ADDED | HOM_PROCESSED);
}

TEST_F(NuboTest, RecalculationTakesTheUnitChangesOrRefusesThem)
{
    ASSERT_EQ(discover(1).returnCode(), 0u);
    const std::vector<HomRecord> area = leading(propose(1).records);
    // Each change starts from a fresh copy of the proposal, so no case sees the edits of an
    // earlier one. Byte 101 says which fields of the unit were changed: 0x80 the number at 18,
    // 0x10 the description at 46, 0x20 the LP group at 84. The edit runs last and may still alter
    // the state flags.
    const auto change = [&](uint8_t flags, const std::function<void(HomRecord&)>& edit) {
        std::vector<HomRecord> copy = area;
        HomRecord& lsri = copy[3];
        lsri[100] &= static_cast<uint8_t>(~HOM_PROCESSED);
        lsri[101] = flags;
        edit(lsri);
        return recalc(copy, {RECALC_C, 132});
    };
    const auto unit = [](const HomAnswer& a) { return a.records.at(3); };

    // The wanted number goes into offset 18, while offset 16 holds the current one. Once taken,
    // 1200 shows up at 16 and the change byte is back to 0.
    const HomAnswer renumbered = change(0x80, [](HomRecord& r) { le_put16(r.data() + 18, 0x1200); });
    ASSERT_EQ(renumbered.returnCode(), 0u);
    EXPECT_EQ(le_get16(unit(renumbered).data() + 16), 0x1200u);
    EXPECT_EQ(unit(renumbered)[100], HOM_PROPOSE | HOM_ADDED | HOM_PROCESSED);
    EXPECT_EQ(unit(renumbered)[101], 0);

    // Percent signs are plain text to the server and must come back exactly as they were sent.
    const HomAnswer described = change(0x10, [](HomRecord& r) { UpkoBuilder::text(r, 46, 32, "%s%n more disks"); });
    ASSERT_EQ(described.returnCode(), 0u);
    EXPECT_EQ(textAt(unit(described), 46, 15), "%s%n more disks");
    const HomAnswer grouped = change(0x20, [](HomRecord& r) { UpkoBuilder::text(r, 84, 8, "LPGRP1"); });
    ASSERT_EQ(grouped.returnCode(), 0u);
    EXPECT_EQ(textAt(unit(grouped), 84, 8), "LPGRP1  ");

    // A unit is rejected by setting HOM_DELETED and clearing HOM_ADDED; no change bit is needed.
    // The area then shrinks from 8 records to the 5 leading ones.
    const HomAnswer rejected = change(0, [](HomRecord& r) { r[100] = (r[100] | HOM_DELETED) & ~HOM_ADDED; });
    ASSERT_EQ(rejected.returnCode(), 0u);
    EXPECT_EQ(unit(rejected)[100], HOM_PROPOSE | HOM_DELETED | HOM_PROCESSED);
    EXPECT_EQ(types(rejected.records).size(), 5u) << "a rejected unit has no records";

    // 1000 is taken by the controller's own existing unit and 3000 by the other controller, so the
    // check reaches beyond the proposal being changed.
    const struct {
        uint8_t flags;
        std::function<void(HomRecord&)> edit;
        const char* message;
    } refused[] = {
        {0x80, [](HomRecord& r) { le_put16(r.data() + 18, 0x1000); }, "the control-unit number 1000 is in use"},
        {0x80, [](HomRecord& r) { le_put16(r.data() + 18, 0x3000); }, "the control-unit number 3000 is in use"},
        {0x80, [](HomRecord& r) { le_put16(r.data() + 18, 0xFFFF); }, "the control-unit number FFFF is above FFFE"},
        {0x20, [](HomRecord& r) { UpkoBuilder::text(r, 84, 8, "%s%s"); }, "the LP group %s%s is not defined"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(change(r.flags, r.edit).returnCode(), HOM_FAILED) << r.message;
        EXPECT_EQ(messages(), std::vector<std::string>{r.message});
    }
}

TEST_F(NuboTest, DevicesAreProposedForAcceptedUnitsAndTheirChangesTaken)
{
    const std::vector<HomRecord> records = proposedDevices();
    const HomRecord& unit = records.at(3);
    EXPECT_EQ(unit.data()[120 + 88], HOM_PROPOSE | HOM_ADDED | HOM_PROCESSED);
    size_t devices = 0;
    // The comparison adds 1 for each device record and 0 for any other.
    for (const HomRecord& r : records)
        devices += textAt(r, 0, 4) == "DVI ";
    EXPECT_EQ(devices, 80u);
    // The existing unit's devices were not asked for.
    EXPECT_EQ(records.at(1).data()[120 + 88], HOM_INITIAL | HOM_PROCESSED);

    std::vector<HomRecord> area = leading(records);
    // The pointer stays valid through all three recalculations, because the area itself is never
    // resized or replaced by an answer.
    uint8_t* range = area[3].data() + 120 + 100;
    range[88] &= static_cast<uint8_t>(~HOM_PROCESSED);
    // Ranges have their own change byte at 89. 0x80 takes the count wanted at offset 6: 8 in place
    // of 16 leaves 64 + 8 = 72 devices in the unit.
    range[89] = 0x80;
    le_put16(range + 6, 8);
    const HomAnswer shorter = recalc(area, {RECALC_D, 132});
    ASSERT_EQ(shorter.returnCode(), 0u);
    EXPECT_EQ(le_get16(shorter.records[3].data() + 220 + 4), 8u);
    EXPECT_EQ(le_get16(shorter.records[3].data() + 82), 72u);
    le_put16(range + 6, 17);
    EXPECT_EQ(recalc(area, {RECALC_D, 132}).returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"the device range at unit address 40 cannot hold 17 devices"});
    // Only the OS group at offset 80 is marked as changed now. The count of 17 is still in the
    // record, yet the refusal names the group, so unmarked fields are not looked at.
    range[89] = 0x20;
    UpkoBuilder::text(area[3], 220 + 80, 8, "NOGROUP");
    EXPECT_EQ(recalc(area, {RECALC_D, 132}).returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"the OS group NOGROUP is not defined"});
}

TEST_F(NuboTest, AnAreaThatDoesNotHoldItsOwnCountsIsRefused)
{
    ASSERT_EQ(discover(1).returnCode(), 0u);
    const std::vector<HomRecord> area = leading(propose(1).records);
    // Each edit breaks one thing the handler relies on. Three switch connections, for example,
    // would need 92 + 24 = 116 bytes where the LSHI has 108. Byte 40 is the last character of the
    // model, so the changed identity matches no proposed controller.
    const struct {
        std::function<void(std::vector<HomRecord>&)> edit;
        const char* message;
    } cases[] = {
        {[](std::vector<HomRecord>& a) { a.erase(a.begin()); },
         "the proposal does not begin with a whole \"LSHI\" record"},
        {[](std::vector<HomRecord>& a) { le_put32(a[0].data() + 12, 3); },
         "the \"LSHI\" names 3 logical subsystems, more than the request holds"},
        {[](std::vector<HomRecord>& a) { le_put32(a[0].data() + 24, 3); },
         "the \"LSHI\" names 3 switch connections, more than it holds"},
        {[](std::vector<HomRecord>& a) { a[4] = a[3]; }, "record 5 is not the \"LSCI\" of logical subsystem 2"},
        {[](std::vector<HomRecord>& a) { a[3][12] = 7; }, "the controller has no logical subsystem 07"},
        {[](std::vector<HomRecord>& a) { a[0][40] = 'X'; },
         "the proposal is not one of a controller proposed in this session"},
    };
    for (const auto& c : cases) {
        std::vector<HomRecord> copy = area;
        c.edit(copy);
        const HomAnswer a = recalc(copy, {RECALC_C});
        EXPECT_EQ(a.returnCode(), HOM_FAILED) << c.message;
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    }
    // A record cut short of its own length never reaches the handler.
    std::vector<uint8_t> cut = client_.request(HRB_RECALC_PROPOSE, HRB_NOO, area);
    // The request is already in host form, hence the big-endian write. It sets the length of the
    // second record to 0, and the answer is HOM_BAD_INPUT where the handler's own refusals give
    // HOM_FAILED.
    be_put32(cut.data() + IOBUF_RECORDS_OFFSET + area[0].size() + 4, 0);
    EXPECT_EQ(client_.send(cut).returnCode(), HOM_BAD_INPUT);
}

TEST_F(NuboTest, ACommitDefinesTheAcceptedUnitsAndDevicesABackoutDropsThem)
{
    // Taken before any proposal, so that the whole store can be compared byte for byte after the
    // backout.
    const std::vector<uint8_t> before = server_.store().image();
    proposedDevices();
    ASSERT_EQ(client_.call(HRB_BACKOUT, HRB_UPKO).returnCode(), 0u);
    EXPECT_EQ(server_.store().image(), before);
    EXPECT_EQ(server_.fabric().controllers[0].lss[1].exists, false);

    ASSERT_EQ(client_.call(HRB_INITCHANGE, HRB_UPKO).returnCode(), 0u);
    proposedDevices();
    ASSERT_EQ(client_.call(HRB_COMMIT, HRB_UPKO).returnCode(), 0u);
    // The request may answer with other record types too, so only the CUI records are collected.
    // 1000 was in the store from the start; 1100 comes from the commit.
    std::vector<uint32_t> units;
    for (const HomRecord& r :
         client_.call(HRB_GET, HRB_PCU, {}, [](uint8_t* h) { le_put32(h + HRB_SCOPE, 4); }).records)
        if (textAt(r, 0, 4) == "CUI ")
            units.push_back(le_get32(r.data() + 8));
    EXPECT_EQ(units, (std::vector<uint32_t>{0x1000, 0x1100}));
    // The store began with 4 devices. Each of the 80 new ones also gets one DAI and one DCU
    // record, while the unit itself gets a single COI and CAI.
    EXPECT_EQ(count("DVI "), 4u + 80u);
    EXPECT_EQ(count("DAI "), 80u);
    EXPECT_EQ(count("DCU "), 80u);
    EXPECT_EQ(count("COI "), 1u);
    EXPECT_EQ(count("CAI "), 1u);
    EXPECT_TRUE(server_.fabric().controllers[0].lss[1].exists);
    EXPECT_FALSE(server_.fabric().controllers[0].isNew);
    // A second commit finds nothing pending.
    ASSERT_EQ(client_.call(HRB_INITCHANGE, HRB_UPKO).returnCode(), 0u);
    ASSERT_EQ(client_.call(HRB_COMMIT, HRB_UPKO).returnCode(), 0u);
    // The total is still 4 + 80, so the first commit used up the pending proposal.
    EXPECT_EQ(count("DVI "), 84u);
}

TEST_F(NuboTest, ScriptedFaultsReachTheDiscoveryRequests)
{
    ASSERT_EQ(discover(1).returnCode(), 0u);
    // This reply lets one proposal pass and then answers one. While it is skipping, it also keeps
    // the request from the reply added after it, so the three proposals give the real answer,
    // HOM_BAD_INPUT, and then the warning with reason 58.
    HomCanned second;
    second.match.function = HRB_PROPOSE;
    second.skip = 1;
    second.uses = 1;
    second.returnCode = HOM_BAD_INPUT;
    server_.can(second);
    HomCanned vhx;
    vhx.match.function = HRB_PROPOSE;
    vhx.skip = 0;
    vhx.uses = 1;
    vhx.returnCode = HOM_WARNING;
    vhx.reasonCode = 58;
    server_.can(vhx);
    // Drops the requests sent so far, so the log compared below starts with the first proposal.
    server_.clearLog();
    propose(1);
    propose(2);
    propose(1);
    // Ends the discovery session, which is why the last proposal fails although no scripted reply
    // is left.
    ASSERT_EQ(client_.call(HRB_TERMNUBO, HRB_NOO).returnCode(), 0u);
    propose(1);
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> log;
    for (const HomLoggedRequest& r : server_.requests())
        log.emplace_back(r.function, r.returnCode, r.reasonCode);
    EXPECT_EQ(log, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{HRB_PROPOSE, 0, 0},
                                                                          {HRB_PROPOSE, HOM_BAD_INPUT, 0},
                                                                          {HRB_PROPOSE, HOM_WARNING, 58},
                                                                          {HRB_TERMNUBO, 0, 0},
                                                                          {HRB_PROPOSE, HOM_FAILED, 0}}));
}

TEST(NuboFabric, AFileReadsBackAsItWasWrittenAndABadLineIsNamed)
{
    HomFabric fabric;
    std::string error;
    ASSERT_TRUE(homParseFabric(FABRIC, "f", fabric, error)) << error;
    ASSERT_EQ(fabric.controllers.size(), 2u);
    EXPECT_EQ(fabric.controllers[0].lss[0].description, "the existing unit");
    EXPECT_EQ(fabric.controllers[0].lss[1].ranges[1].type, "3390A");
    HomFabric again;
    // The text form of the fabric is parsed again into a second object, so writer and parser have
    // to agree on each fact of the sample.
    ASSERT_TRUE(homParseFabric(homFabricText(fabric), "g", again, error)) << error;
    EXPECT_EQ(again, fabric);

    // Errors begin with the given name and the line number. The range limits are 16 bits for
    // devices, where FFF0 plus 32 runs past FFFF, and 8 bits for unit addresses, where F8 plus 16
    // runs past FF.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"lss 0 0x10 T - - N\n", "f:1: a lss line before the first controller"},
        {"controller 1 2 3 4 5 Y\nrange 0 1 T 0\n", "f:2: a range line before the controller's first lss"},
        {"controller 1 2 3 4 5 Y\nlss 0 0xFFFF T - - N\n", "f:2: '0xFFFF' is above 65534"},
        {"controller 1 2 3 4 5 Y\nlss 0 1 T - - N\nrange 0xFFF0 32 T 0\n",
         "f:3: the range's devices or unit addresses run out of their numbers"},
        {"controller 1 2 3 4 5 Y\nlss 0 1 T - - N\nrange 0 16 T 0xF8\n",
         "f:3: the range's devices or unit addresses run out of their numbers"},
        {"controller 1234567 2 3 4 5 Y\n", "f:1: the type '1234567' is longer than 6 characters"},
        {"controller 1 2 3 4 5 Y\nlss 0 1 T - - N\nlss 0 2 T - - N\n",
         "f:3: the CUADD is used twice in the controller"},
        {"controller 1 2 3 4 5 maybe\n", "f:1: a flag is Y or N, not 'maybe'"},
        {"controller 1 2 3 4 5 Y\nwire 1\n", "f:2: 'wire' is not a fact of a fabric"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(homParseFabric(b.text, "f", fabric, error)) << b.text;
        EXPECT_EQ(error, b.error);
        // The first bad text meets a fabric still filled by the parse above, so a failed parse
        // must empty its target and not keep old or half-read controllers.
        EXPECT_TRUE(fabric.controllers.empty());
    }
}

} // namespace
} // namespace kwbtest
