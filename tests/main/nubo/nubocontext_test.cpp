// The discovery context against the stand-in host: the controllers of its
// fabric discovered, proposed and changed through recalculations, the
// session ended when it should be, and what a host reply breaks refused
// without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "di/find.h"
#include "hi/hiuow.h"
#include "hi/hiupko.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhresult.h"
#include "homfabric.h"
#include "hostdlg_fixture.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nuborecords.h"
#include "nubo_area.h"
#include "nuboprofile_fixture.h"
#include "support/imt_text.h"

namespace nubocontexttest {
namespace {

// The tests below count on these numbers. The new controller has two units: 0100 with the one
// range 9000,64, and 0102 with 9040,32 and 9060,32, which makes 64 devices each and three ranges
// together. Its two switch lines become its two ports. The second controller is not new, and its
// only unit, 3000, already exists.
constexpr char FABRIC[] = R"(controller 2107 961 XYZ 75 ABCDE Y
switch 0x10 0x20
switch 0x11 0x2A
chpid PROC1 0 0x40
lss 0x00 0x0100 2107 - - N first
range 0x9000 64 3390 0x00
lss 0x01 0x0102 2107 - - N second
range 0x9040 32 3390 0x00
range 0x9060 32 3390 0x20
controller 2105 800 XYZ 13 12345 N
lss 0x00 0x3000 2105 - - Y
range 0x3000 8 3390 0x00
)";

class NuboContextOnHost : public maintest::HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        std::string error;
        ASSERT_TRUE(homParseFabric(FABRIC, "fabric", host().server().fabric(), error)) << error;
        // Boxes that a test did not announce are collected here, so a test of a refusal need not
        // answer the message that comes with it.
        user.answerStrayBoxes(&boxes_);
        // The wizard proposes inside the controller's unit of work.
        uow_start(__FILE_NAME__, __LINE__);
        // Requests made during the setup are dropped, so the first sent() of a test shows only
        // what the test itself caused.
        host().server().clearLog();
    }
    void TearDown() override
    {
        // The pointer to boxes_ is withdrawn before the fixture and its members go away.
        user.answerStrayBoxes(nullptr);
        // Backs out the unit of work opened in SetUp, so definitions made by a test do not stay.
        // It runs before the base takes its part of the fixture down.
        uow_backout();
        HostDialogTest::TearDown();
    }
    // The functions of the requests since the log was cleared, without
    // the message gets of failed ones.
    std::vector<uint32_t> sent()
    {
        std::vector<uint32_t> out;
        for (uint32_t f : requestedFunctions())
            if (f != HRB_MGET)
                out.push_back(f);
        // Reading empties the log: a second call lists only what came in between. Tests also call
        // sent() without using the result, just to discard earlier requests.
        host().server().clearLog();
        return out;
    }
    // The new controller discovered and proposed.
    s_NuboController* proposed(NuboContext& context)
    {
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot stand
        // in a function that returns one. The caller asserts on the pointer instead.
        EXPECT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
        // Without exactly one controller there is nothing sensible to propose, and null makes the
        // caller's assertion fail.
        if (context.controllers().size() != 1)
            return nullptr;
        s_NuboController* c = context.controllers()[0];
        EXPECT_EQ(context.proposeController(c, false), 0);
        host().server().clearLog();
        return c;
    }
    // The records of the last request of the function.
    std::vector<HomRecord> lastSent(uint32_t function)
    {
        const std::vector<HomLoggedRequest>& all = host().server().requests();
        // The condition compares before it decrements, so the body sees size - 1 down to 0, and an
        // empty log ends the loop at once without the unsigned index wrapping into the body.
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].function == function)
                return all[i].records;
        ADD_FAILURE() << "no request " << function;
        return {};
    }
    // Matches the record type and then the unit number in LSRI_CUID. That field keeps the old
    // number while a renumbering is requested, so a change from 0102 to 0104 is still looked up as
    // 0102.
    static const HomRecord* lsriOf(const std::vector<HomRecord>& records, unsigned cu)
    {
        for (const HomRecord& r : records)
            if (std::memcmp(r.data(), "LSRI", 4) == 0 && le_get16(r.data() + LSRI_CUID) == cu)
                return &r;
        return nullptr;
    }
    // The next recalculation is answered with the leading records of the
    // controller's proposal as `change` leaves them.
    void answerRecalculation(const s_NuboController* c, const std::function<void(std::vector<HomRecord>&)>& change)
    {
        // Needs a controller that has been proposed, as the records come from its current area.
        // The walk steps by the length in each record, and HRB_DATA_NR bounds it.
        std::vector<HomRecord> records;
        const uint8_t* area = c->proposalArea;
        uint32_t at = IOBUF_RECORDS_OFFSET;
        for (uint32_t n = 0; n < nuboArea_field(area, HRB_DATA_NR); ++n) {
            const uint8_t* r = area + at;
            if (std::memcmp(r, "LSHI", 4) != 0 && std::memcmp(r, "LSRI", 4) != 0 && std::memcmp(r, "LSCI", 4) != 0)
                break;
            // Each record is copied, so what `change` does to it reaches the queued reply but
            // leaves the controller's own area as it was.
            records.emplace_back(r, r + le_get32(r + NUBOREC_LENGTH));
            at += le_get32(r + NUBOREC_LENGTH);
        }
        change(records);
        host().can(HRB_RECALC_PROPOSE, records);
    }
    std::vector<std::string> traced() const
    {
        // Keeps the trace lines written since mark_.set() that carry the marker (120000), cut down
        // to the text after the next colon and blank. A trailing carriage return is dropped so
        // that whole lines can be compared.
        std::vector<std::string> out;
        for (std::string line : mark_.linesSince())
            if (const size_t at = line.find("(120000) "); at != std::string::npos) {
                line = line.substr(line.find(": ", at) + 2);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                out.push_back(line);
            }
        return out;
    }
    // Compares the whole message, not a part of it, so a changed number or an added word makes the
    // check fail.
    bool tracedLine(const std::string& text) const
    {
        const std::vector<std::string> lines = traced();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    std::vector<std::string> boxes_;
    kwbtest::ImtMark mark_;
};

// Follows one context through its session: a repeated discovery continues it as long as nothing
// was proposed, a discovery after a proposal ends it and starts another, and terminate() ends what
// is open.
TEST_F(NuboContextOnHost, DiscoveryReadsTheControllersAndEndsTheSessionOnlyAfterAProposal)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_QUERY, HRB_DISCOVER}));
    EXPECT_TRUE(context.sessionOpen());
    ASSERT_EQ(context.controllers().size(), 1u);
    const s_NuboController* c = context.controllers()[0];
    EXPECT_STREQ(c->type, "2107");
    EXPECT_STREQ(c->model, "961");
    EXPECT_STREQ(c->manufacturer, "XYZ");
    EXPECT_STREQ(c->plant, "75");
    EXPECT_STREQ(c->serial, "ABCDE");
    EXPECT_STREQ(c->isNew, "Y");
    EXPECT_STREQ(c->selected, "N");
    EXPECT_STREQ(c->state, "N");
    EXPECT_EQ(c->index, 1);

    // Only DISCOVER went: the session goes on.
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_QUERY, HRB_DISCOVER}));
    // The list is replaced and not extended: the wider scope gives two controllers, not three. The
    // index counts from 1 in list order.
    ASSERT_EQ(context.controllers().size(), 2u);
    EXPECT_STREQ(context.controllers()[1]->serial, "12345");
    EXPECT_EQ(context.controllers()[1]->index, 2);

    ASSERT_EQ(context.proposeController(context.controllers()[0], false), 0);
    EXPECT_TRUE(context.proposeIssued());
    // Discards the requests of the proposal, so the next check sees only those of the new
    // discovery.
    sent();
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    // The old session is ended before the new one begins, and the mark that a proposal was issued
    // goes with it.
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_TERMNUBO, HRB_QUERY, HRB_DISCOVER}));
    EXPECT_FALSE(context.proposeIssued());
    EXPECT_TRUE(context.sessionOpen());
    context.terminate();
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_TERMNUBO}));
    // With no session left, a second terminate() sends nothing.
    context.terminate();
    EXPECT_EQ(sent(), (std::vector<uint32_t>{}));
}

TEST_F(NuboContextOnHost, TheDiscoveryReturnCodeDecidesTheSessionAndTheResult)
{
    // Result and session are separate outcomes. A warning with reason 3 gives -1 and yet leaves
    // the session open, a warning with reason 1 counts as success without controllers, and a
    // failure gives -1 and ends the session with one TERMNUBO.
    const struct {
        uint32_t returnCode;
        uint32_t reasonCode;
        int result;
        bool open;
        bool ended;
    } cases[] = {
        {HOM_WARNING, 3, -1, true, false},
        {HOM_WARNING, 1, 0, true, false},
        {HOM_FAILED, 0, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("return code " + std::to_string(c.returnCode) + " reason " + std::to_string(c.reasonCode));
        NuboContext context;
        HomCanned canned;
        canned.match.function = HRB_DISCOVER;
        // The reply serves a single request, so it cannot leak into the next case.
        canned.uses = 1;
        canned.returnCode = c.returnCode;
        canned.reasonCode = c.reasonCode;
        canned.messages = {"the discovery says so"};
        host().server().can(canned);
        EXPECT_EQ(context.discover(NUBO_SCOPE_NEW, 0), c.result);
        EXPECT_EQ(context.sessionOpen(), c.open);
        EXPECT_TRUE(context.controllers().empty());
        const std::vector<uint32_t> functions = sent();
        // Only TERMNUBO is counted, which leaves the other requests of a failed discovery open.
        EXPECT_EQ(std::count(functions.begin(), functions.end(), HRB_TERMNUBO), c.ended ? 1 : 0);
        context.setSessionOpen(false);
    }
}

TEST_F(NuboContextOnHost, AProposalGivesTheControlUnitsPortsAndOnRequestTheDeviceRanges)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
    s_NuboController* c = context.controllers()[0];
    sent();
    // The baseline: no host update is open yet, so the 1 found after the proposal comes from the
    // proposal.
    ASSERT_EQ(hiHOMUpdateWasMade(), 0);
    ASSERT_EQ(context.proposeController(c, false), 0);
    // The first recalculation opens the host change of the unit of work, so
    // that the summary commits or backs out the proposal with it.
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_PROPOSE, HRB_RECALC_PROPOSE}));
    EXPECT_EQ(hiHOMUpdateWasMade(), 1);
    ASSERT_NE(c->proposalArea, nullptr);
    // One control unit for each lss line of the new controller, in the order of the fabric.
    ASSERT_EQ(context.cus(c).size(), 2u);
    const s_NuboCu* second = context.cus(c)[1];
    EXPECT_STREQ(second->selected, "Y");
    EXPECT_STREQ(second->cuadd, "01");
    EXPECT_EQ(second->number, 0x0102u);
    EXPECT_STREQ(second->type, "2107");
    EXPECT_STREQ(second->serial, "ABCDE");
    // The count is text and sums the unit's ranges: 32 from 9040 and 32 from 9060 make 64.
    EXPECT_STREQ(second->deviceCount, "64");
    EXPECT_STREQ(second->isNew, "Y");
    EXPECT_STREQ(second->description, "second");
    EXPECT_EQ(second->controller, c);
    ASSERT_EQ(context.ports(c).size(), 2u);
    EXPECT_EQ(context.ports(c)[1]->switchAddress, 0x11);
    EXPECT_EQ(context.ports(c)[1]->port, 0x2A);

    ASSERT_EQ(context.proposeDevices(c), 0);
    // Asking for devices is one more recalculation of the same proposal and does not send PROPOSE
    // again.
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_RECALC_PROPOSE}));
    ASSERT_EQ(context.devices(c).size(), 3u);
    const s_NuboDevice* d = context.devices(c)[2];
    EXPECT_STREQ(d->selected, "Y");
    EXPECT_EQ(d->number, 0x9060u);
    EXPECT_EQ(d->count, 32u);
    // The device number sits in the upper half of the key: 0x9060 gives 0x90600000. The shift is
    // unsigned because the top bit gets set.
    EXPECT_EQ(d->key, 0x9060u << 16);
    EXPECT_EQ(d->unitAddress, 0x20u);
    EXPECT_STREQ(d->type, "3390");
    EXPECT_EQ(d->cuNumber, 0x0102u);
    // The range points at the very object in the controller's unit list and not at a copy, which
    // is why the ranges cannot outlive the units.
    EXPECT_EQ(d->cu, second);
    EXPECT_STREQ(d->isNew, "Y");
    EXPECT_EQ(d->subchannelSetChanged, 0);
    EXPECT_STREQ(d->subchannelSet, "0");

    // A new proposal drops the ranges with the control units they hang on.
    ASSERT_EQ(context.proposeController(c, false), 0);
    EXPECT_TRUE(context.devices(c).empty());
    EXPECT_EQ(context.cus(c).size(), 2u);
}

// The second argument of proposeController is the full mode. It decides whether units that already
// exist take part at all.
TEST_F(NuboContextOnHost, AnExistingControlUnitIsProposedOnlyInFullModeAndThenShownAsNotNew)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    s_NuboController* old = context.controllers()[1];
    // Without full mode the existing unit 3000 is left out. That is a success with an empty list,
    // not an error.
    ASSERT_EQ(context.proposeController(old, false), 0);
    EXPECT_TRUE(context.cus(old).empty());
    ASSERT_EQ(context.proposeController(old, true), 0);
    ASSERT_EQ(context.cus(old).size(), 1u);
    EXPECT_STREQ(context.cus(old)[0]->isNew, "N");
    // The configuration has no unit to take a serial number from, so the controller's own, 12345,
    // is shown.
    EXPECT_STREQ(context.cus(old)[0]->serial, "12345") << "no host CU 3000 in the configuration";
    ASSERT_EQ(context.proposeDevices(old), 0);
    ASSERT_EQ(context.devices(old).size(), 1u);
    EXPECT_STREQ(context.devices(old)[0]->isNew, "N");
}

// Covers three reasons to skip: a unit the host does not propose, a range the host does not
// propose, and a proposed range whose unit the user took out.
TEST_F(NuboContextOnHost, WhatTheHostDoesNotProposeOrTheUserExcludedIsSkippedWithATraceLine)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
    s_NuboController* c = context.controllers()[0];
    // The first recalculation answers a unit it does not propose.
    host().can(HRB_RECALC_PROPOSE,
               {nubotest::lshi(3, {0x1020}), nubotest::lsri(0x0100), nubotest::lsci(), nubotest::lsri(0x0101),
                nubotest::lsci(), nubotest::lsri(0x0102, {}, NUBO_INITIAL), nubotest::lsci()});
    // Marked just before the call, so that the line searched for cannot stem from the discovery.
    mark_.set();
    ASSERT_EQ(context.proposeController(c, false), 0);
    // Three units were answered. 0102 carries NUBO_INITIAL in place of NUBO_PROPOSE, which leaves
    // 0100 and 0101.
    ASSERT_EQ(context.cus(c).size(), 2u);
    EXPECT_EQ(context.cus(c)[1]->number, 0x0101u);
    EXPECT_TRUE(tracedLine("non-proposed CU 0102 skipped"));
    // The device proposal: a range not proposed, and one of an excluded
    // unit.
    std::strcpy(context.cus(c)[1]->selected, "N");
    // The closing 0 of 9040 replaces the default status NUBO_PROPOSE, so the host does not propose
    // that range. A000 is proposed, but its unit 0101 was deselected directly in memory just
    // above, without a request. Of the three ranges only 9000 remains.
    host().can(HRB_RECALC_PROPOSE,
               {nubotest::lshi(2), nubotest::lsri(0x0100, {{0x9000, 64, 0x00}, {0x9040, 8, 0x40, 0}}), nubotest::lsci(),
                nubotest::lsri(0x0101, {{0xA000, 16, 0x00}}), nubotest::lsci()});
    ASSERT_EQ(context.proposeDevices(c), 0);
    EXPECT_TRUE(tracedLine("non-proposed device range 9040,8 skipped"));
    EXPECT_TRUE(tracedLine("device range A000,16 for excluded CU 0101 skipped"));
    ASSERT_EQ(context.devices(c).size(), 1u);
    EXPECT_EQ(context.devices(c)[0]->number, 0x9000u);
    // The remaining range still has to find its unit among the two, here the first.
    EXPECT_EQ(context.devices(c)[0]->cu, context.cus(c)[0]);
}

TEST_F(NuboContextOnHost, AFailedProposalKeepsNoAreaAndAnIoSupervisorFailureAsksForANewDiscovery)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
    s_NuboController* c = context.controllers()[0];
    // The result tells the caller what to do next: -1 is a plain failure, while reason 58 gives -2
    // and calls for a new discovery. In the last case PROPOSE itself succeeds and only the
    // recalculation after it fails.
    const struct {
        const char* what;
        uint32_t function;
        uint32_t returnCode;
        uint32_t reasonCode;
        int result;
    } cases[] = {
        {"PROPOSE refused", HRB_PROPOSE, HOM_FAILED, 0, -1},
        {"the I/O supervisor failed", HRB_PROPOSE, HOM_FAILED, 58, -2},
        {"the first recalculation refused", HRB_RECALC_PROPOSE, HOM_FAILED, 0, -1},
    };
    for (const auto& k : cases) {
        // A good proposal comes first in each round, so that there is an area, units and ports to
        // lose. It also shows that the failure of the round before did not spoil the controller.
        ASSERT_EQ(context.proposeController(c, false), 0) << k.what;
        HomCanned canned;
        canned.match.function = k.function;
        canned.uses = 1;
        canned.returnCode = k.returnCode;
        canned.reasonCode = k.reasonCode;
        canned.messages = {"no"};
        host().server().can(canned);
        EXPECT_EQ(context.proposeController(c, false), k.result) << k.what;
        // The earlier good proposal is not kept as a fallback: after a failure the controller
        // stands as if it had not been proposed.
        EXPECT_EQ(c->proposalArea, nullptr) << k.what;
        EXPECT_TRUE(context.cus(c).empty()) << k.what;
        EXPECT_TRUE(context.ports(c).empty()) << k.what;
        // Nothing to recalculate: refused without a request.
        sent();
        EXPECT_EQ(context.proposeDevices(c), -1) << k.what;
        EXPECT_EQ(sent(), std::vector<uint32_t>{}) << k.what;
    }
}

// A PROPOSE that warns with reason 3 means that there is nothing to define. The same pair of codes
// makes a discovery return -1, but here the call succeeds.
TEST_F(NuboContextOnHost, AProposalOfNothingGivesNoUnitsSendsNoDeviceRequestAndDefinesNothing)
{
    NuboContext context;
    ASSERT_EQ(context.discover(NUBO_SCOPE_NEW, 0), 0);
    s_NuboController* c = context.controllers()[0];
    HomCanned nothing;
    nothing.match.function = HRB_PROPOSE;
    nothing.uses = 1;
    nothing.returnCode = HOM_WARNING;
    nothing.reasonCode = 3;
    host().server().can(nothing);
    sent();
    ASSERT_EQ(context.proposeController(c, false), 0);
    // With nothing proposed there is nothing to recalculate, so PROPOSE stays the only request.
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_PROPOSE}));
    EXPECT_TRUE(context.cus(c).empty());
    EXPECT_TRUE(context.ports(c).empty());
    // Returns 0 without a request, unlike after a failed proposal, where the same call gives -1.
    ASSERT_EQ(context.proposeDevices(c), 0);
    EXPECT_EQ(sent(), std::vector<uint32_t>{});
    EXPECT_TRUE(context.devices(c).empty());
    // Applied, it defines nothing and says why.
    mark_.set();
    EXPECT_EQ(context.applyController(c), 0);
    const std::vector<std::string> lines = traced();
    // The line appears twice because applying goes through the units and then the devices, and
    // both find nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "no HOM records returned for controller ABCDE"), 2)
        << "units and devices";
    // The codes traced at this point are those of the queued PROPOSE reply, which the controller
    // therefore still has to know.
    EXPECT_TRUE(tracedLine("HRB_RETURN_CODE = 04"));
    EXPECT_TRUE(tracedLine("HRB_REASON_CODE = 03"));
    EXPECT_EQ(sent(), std::vector<uint32_t>{});
}

// The flag on the screen follows the host's answer and not the request: a unit counts as accepted
// or rejected only once the answer marks it processed.
TEST_F(NuboContextOnHost, AcceptingAndRejectingControlUnitsTakesTheHostsConfirmation)
{
    NuboContext context;
    s_NuboController* c = proposed(context);
    ASSERT_NE(c, nullptr);
    s_NuboCu* second = context.cus(c)[1];
    ASSERT_EQ(context.setCusAccepted({second}, false), 0);
    EXPECT_STREQ(second->selected, "N");
    const std::vector<HomRecord> request = lastSent(HRB_RECALC_PROPOSE);
    const HomRecord* lsri = lsriOf(request, 0x0102);
    ASSERT_NE(lsri, nullptr);
    // The mask picks three bits, and only DELETED may be set: the unit is still to be processed,
    // is being taken out, and is not added at the same time.
    EXPECT_EQ((*lsri)[LSRI_CU_STATUS] & (NUBO_PROCESSED | NUBO_DELETED | NUBO_ADDED), NUBO_DELETED);
    EXPECT_STREQ(context.cus(c)[0]->selected, "Y");

    // The rejected unit's ranges are not proposed.
    ASSERT_EQ(context.proposeDevices(c), 0);
    // Of the three ranges only 9000 is left, because 9040 and 9060 belong to the rejected unit
    // 0102.
    EXPECT_EQ(context.devices(c).size(), 1u);

    // An answer that does not mark the unit processed leaves its flag.
    answerRecalculation(c, [](std::vector<HomRecord>& records) {
        // Strips the confirmation from the units and leaves the rest of the answer intact.
        for (HomRecord& r : records)
            if (std::memcmp(r.data(), "LSRI", 4) == 0)
                r[LSRI_CU_STATUS] &= static_cast<uint8_t>(~NUBO_PROCESSED);
    });
    // The call itself succeeds, as the host answered, but without the confirmation the unit stays
    // rejected.
    ASSERT_EQ(context.setCusAccepted({second}, true), 0);
    EXPECT_STREQ(second->selected, "N");
    ASSERT_EQ(context.setCusAccepted({second}, true), 0);
    EXPECT_STREQ(second->selected, "Y");
}

TEST_F(NuboContextOnHost, AControlUnitsChangesAreSentAndReadBackAndARefusalChangesNothing)
{
    NuboContext context;
    s_NuboController* c = proposed(context);
    ASSERT_NE(c, nullptr);
    s_NuboCu* cu = context.cus(c)[1];
    // The new number reaches the object only through the host's answer, which is read back into
    // the same s_NuboCu.
    ASSERT_EQ(context.editCu(NUBO_EDIT_CUNUMBER, cu, 0x0104, "", ""), 0);
    EXPECT_EQ(cu->number, 0x0104u);
    const std::vector<HomRecord> request = lastSent(HRB_RECALC_PROPOSE);
    const HomRecord* lsri = lsriOf(request, 0x0102);
    // The request identifies the unit by its old number 0102 and carries the new one, 0104, in the
    // separate change field, with a flag that says which field changed.
    ASSERT_NE(lsri, nullptr);
    EXPECT_EQ((*lsri)[LSRI_CU_FLGS2], NUBO_CU_NEW_ID);
    EXPECT_EQ(le_get16(lsri->data() + LSRI_CU_CHG_ID), 0x0104u);
    EXPECT_EQ((*lsri)[LSRI_CU_STATUS] & NUBO_PROCESSED, 0);
    // Every other record goes marked processed.
    const HomRecord* other = lsriOf(request, 0x0100);
    ASSERT_NE(other, nullptr);
    EXPECT_NE((*other)[LSRI_CU_STATUS] & NUBO_PROCESSED, 0);
    EXPECT_NE((*other)[LSRI_RANGES + LSRI_DV_STATUS] & NUBO_PROCESSED, 0);

    // A second change to the same object shows that the unit is found again under its new number.
    ASSERT_EQ(context.editCu(NUBO_EDIT_DESCRIPTION, cu, 0, "", "moved units"), 0);
    EXPECT_STREQ(cu->description, "moved units");

    // The number in use by the other unit, and an LP group the host does not
    // know: refused, the record and the proposal as they were.
    const uint8_t* area = c->proposalArea;
    EXPECT_EQ(context.editCu(NUBO_EDIT_CUNUMBER, cu, 0x0100, "", ""), -1);
    EXPECT_EQ(context.editCu(NUBO_EDIT_LPGROUP, cu, 0, "NOGROUP", ""), -1);
    EXPECT_EQ(cu->number, 0x0104u);
    EXPECT_STREQ(cu->lparAccess, "");
    // The same pointer as before: a refused change does not replace the area, so the last good
    // proposal stays in force.
    EXPECT_EQ(c->proposalArea, area);
    // An edit kind that editCu does not handle gives -1 as well.
    EXPECT_EQ(context.editCu(9, cu, 0, "", ""), -1);
}

TEST_F(NuboContextOnHost, ADeviceRangesChangesAreSentAndReadBack)
{
    NuboContext context;
    s_NuboController* c = proposed(context);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(context.proposeDevices(c), 0);
    ASSERT_EQ(context.devices(c).size(), 3u);
    s_NuboDevice* d = context.devices(c)[2];
    // Cuts the range 9060,32 to its first 16 devices. Like the unit's number, the count changes on
    // the object once the answer has been read.
    ASSERT_EQ(context.editDevice(NUBO_EDIT_COUNT, d, 16, "", ""), 0);
    EXPECT_EQ(d->count, 16u);
    const HomRecord* lsri = lsriOf(lastSent(HRB_RECALC_PROPOSE), 0x0102);
    ASSERT_NE(lsri, nullptr);
    const uint8_t* range = lsri->data() + LSRI_RANGES + LSRI_RANGE_SIZE;
    EXPECT_EQ(range[LSRI_DV_FLGS2], NUBO_DV_NEW_RNG);
    EXPECT_EQ(range[LSRI_DV_STATUS] & NUBO_PROCESSED, 0);
    EXPECT_NE(lsri->data()[LSRI_RANGES + LSRI_DV_STATUS] & NUBO_PROCESSED, 0);
    EXPECT_EQ(le_get16(range + LSRI_DEV_CHG_CNT), 16u);

    ASSERT_EQ(context.editDevice(NUBO_EDIT_DESCRIPTION, d, 0, "", "half of it"), 0);
    EXPECT_STREQ(d->description, "half of it");
    // More devices than the range holds, an unknown OS group: refused.
    EXPECT_EQ(context.editDevice(NUBO_EDIT_COUNT, d, 48, "", ""), -1);
    EXPECT_EQ(context.editDevice(NUBO_EDIT_OSGROUP, d, 0, "NOGROUP", ""), -1);
    EXPECT_EQ(d->count, 16u);
    EXPECT_STREQ(d->osAccess, "");
    // Once the group is defined on the host, the kind of edit refused just above goes through, so
    // the refusal was about the unknown name.
    ASSERT_EQ(hi_addGroup("OSG1", "the test's group", HRB_OSGROUP), 0);
    ASSERT_EQ(context.editDevice(NUBO_EDIT_OSGROUP, d, 0, "OSG1", ""), 0);
    EXPECT_STREQ(d->osAccess, "OSG1");
    lsri = lsriOf(lastSent(HRB_RECALC_PROPOSE), 0x0102);
    ASSERT_NE(lsri, nullptr);
    EXPECT_EQ(lsri->data()[LSRI_RANGES + LSRI_RANGE_SIZE + LSRI_DV_FLGS2], NUBO_DV_NEW_OSGRP);

    ASSERT_EQ(context.setDevicesAccepted({d}, false), 0);
    EXPECT_STREQ(d->selected, "N");
    // Rejecting 9060 leaves its neighbour 9040 of the same unit selected.
    EXPECT_STREQ(context.devices(c)[1]->selected, "Y");
}

// What each change sends: the changed record without PROCESSED and with its
// change flag, every other unit and range marked PROCESSED, though the
// host's last answer had none of them so.
TEST_F(NuboContextOnHost, AChangeSendsOnlyItsOwnRecordsUnprocessed)
{
    enum Kind { CU_EDIT, DEVICE_EDIT, DEVICE_ACCEPT };
    const struct {
        const char* what;
        Kind kind;
        int edit;
        uint8_t flags; // of the changed unit (CU_EDIT) or range
    } cases[] = {
        {"CU number", CU_EDIT, NUBO_EDIT_CUNUMBER, NUBO_CU_NEW_ID},
        {"CU description", CU_EDIT, NUBO_EDIT_DESCRIPTION, NUBO_CU_NEW_DESC},
        {"range count", DEVICE_EDIT, NUBO_EDIT_COUNT, NUBO_DV_NEW_RNG},
        {"range description", DEVICE_EDIT, NUBO_EDIT_DESCRIPTION, NUBO_DV_NEW_DESC},
        {"range rejected", DEVICE_ACCEPT, 0, 0},
    };
    // Clears PROCESSED on all units and ranges of the answer. A mark found in the next request was
    // then set by the context and not carried over from the host.
    const auto noneProcessed = [](std::vector<HomRecord>& records) {
        for (HomRecord& r : records) {
            if (std::memcmp(r.data(), "LSRI", 4) != 0)
                continue;
            r[LSRI_CU_STATUS] &= static_cast<uint8_t>(~NUBO_PROCESSED);
            // LSRI_NDEV gives the number of range entries behind the fixed part of the record,
            // which are LSRI_RANGE_SIZE bytes apart.
            for (uint32_t i = 0; i < le_get16(r.data() + LSRI_NDEV); ++i)
                r[LSRI_RANGES + i * LSRI_RANGE_SIZE + LSRI_DV_STATUS] &= static_cast<uint8_t>(~NUBO_PROCESSED);
        }
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        NuboContext context;
        s_NuboController* c = proposed(context);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(context.proposeDevices(c), 0);
        answerRecalculation(c, noneProcessed);
        // This second device proposal takes in the answer without marks, so the change that
        // follows starts from it.
        ASSERT_EQ(context.proposeDevices(c), 0);
        ASSERT_EQ(context.devices(c).size(), 3u);
        // The second unit, 0102, and its second range, 9060,32.
        s_NuboCu* cu = context.cus(c)[1];
        s_NuboDevice* d = context.devices(c)[2];
        // The edits get a number and a text in every case and the kind decides which one counts,
        // so one call serves both rows of its kind.
        if (k.kind == CU_EDIT)
            ASSERT_EQ(context.editCu(k.edit, cu, 0x0104, "", "changed"), 0);
        else if (k.kind == DEVICE_EDIT)
            ASSERT_EQ(context.editDevice(k.edit, d, 16, "", "changed"), 0);
        else
            ASSERT_EQ(context.setDevicesAccepted({d}, false), 0);
        const std::vector<HomRecord> request = lastSent(HRB_RECALC_PROPOSE);
        for (unsigned number : {0x0100u, 0x0102u}) {
            const HomRecord* lsri = lsriOf(request, number);
            ASSERT_NE(lsri, nullptr) << std::hex << number;
            const bool changed = number == 0x0102;
            // The unit of a changed range goes unprocessed too, even if the unit itself did not
            // change. For all three range cases 0102 is open and 0100 is marked.
            EXPECT_EQ((*lsri)[LSRI_CU_STATUS] & NUBO_PROCESSED, changed ? 0 : NUBO_PROCESSED) << std::hex << number;
            if (k.kind == CU_EDIT) {
                EXPECT_EQ((*lsri)[LSRI_CU_FLGS2], changed ? k.flags : 0) << std::hex << number;
            }
            for (uint32_t i = 0; i < le_get16(lsri->data() + LSRI_NDEV); ++i) {
                const uint8_t* range = lsri->data() + LSRI_RANGES + i * LSRI_RANGE_SIZE;
                // Index 1 in unit 0102 is the range 9060,32. For a change of the unit no range is
                // its own, so the ranges of the changed unit are sent as processed as well.
                const bool own = changed && i == 1 && k.kind != CU_EDIT;
                EXPECT_EQ(range[LSRI_DV_STATUS] & NUBO_PROCESSED, own ? 0 : NUBO_PROCESSED)
                    << std::hex << number << " range " << i;
                // The rejection is left out because it is not an edit and brings no change flag to
                // compare.
                if (k.kind == DEVICE_EDIT) {
                    EXPECT_EQ(range[LSRI_DV_FLGS2], own ? k.flags : 0) << std::hex << number << " range " << i;
                }
            }
        }
    }
}

// The host answers without an error, but with a proposal in which the changed unit cannot be
// found. The context has to notice this by itself and refuse the change.
TEST_F(NuboContextOnHost, ARecalculationThatLosesTheChangedUnitIsRefusedWithATraceLine)
{
    NuboContext context;
    s_NuboController* c = proposed(context);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(context.proposeDevices(c), 0);
    s_NuboCu* cu = context.cus(c)[1];
    s_NuboDevice* d = context.devices(c)[2];
    // The answer renumbers the unit behind the workstation's back.
    const auto renumbered = [](std::vector<HomRecord>& records) {
        for (HomRecord& r : records)
            if (std::memcmp(r.data(), "LSRI", 4) == 0 && le_get16(r.data() + LSRI_CUID) == 0x0102)
                le_put16(r.data() + LSRI_CUID, 0x0777);
    };
    mark_.set();
    answerRecalculation(c, renumbered);
    EXPECT_EQ(context.editCu(NUBO_EDIT_DESCRIPTION, cu, 0, "", "lost"), -1);
    EXPECT_TRUE(tracedLine("no LSRI of CU 0102 in the proposal"));
    // The object keeps its old text, as nothing could be read back for it.
    EXPECT_STREQ(cu->description, "second");
    // Now that the area lacks the unit, its changes are refused before any
    // request.
    sent();
    // Both calls look for their record in the area first. They fail there, and the host is not
    // asked.
    EXPECT_EQ(context.editDevice(NUBO_EDIT_COUNT, d, 8, "", ""), -1);
    EXPECT_EQ(context.setCusAccepted({cu}, false), -1);
    EXPECT_EQ(sent(), std::vector<uint32_t>{});
    // The message still says 32 devices, since the cut to 8 was refused before it reached the
    // object.
    EXPECT_TRUE(tracedLine("no device range 9060,32 of CU 0102 in the proposal"));

    // A device proposal whose answer names a unit the controller lacks is
    // shown, and no range is read from there on.
    answerRecalculation(c, renumbered);
    // The box has to be announced before the call that shows it. The unit list still holds 0102,
    // so a record for 0777 matches none of its entries.
    user.answerBox(IDOK, box("unexpected: no NUBO_CU found for LSRI describing CU 0777"));
    ASSERT_EQ(context.proposeDevices(c), 0);
    // The call returns 0 and keeps what came before the unknown unit, which is the range 9000 of
    // unit 0100.
    EXPECT_EQ(context.devices(c).size(), 1u);
}

// A null default stands for a policy for which the host reports none and is turned into an empty
// text.
HomRecord keyword(const char* name, const char* value, const char* defaultValue)
{
    maintest::PrfiFields f;
    f.keyword = name;
    f.value = value;
    f.defaultValue = defaultValue != nullptr ? defaultValue : "";
    return maintest::prfiRecord(f);
}

// Joins each policy as keyword=value/default, so one comparison covers content and order, and an
// empty part stays visible.
std::vector<std::string> keywords(const std::vector<s_NuboPrfPolicy*>& policies)
{
    std::vector<std::string> out;
    for (const s_NuboPrfPolicy* p : policies)
        out.push_back(std::string(p->keyword) + "=" + p->value + "/" + p->defaultValue);
    return out;
}

TEST_F(NuboContextOnHost, PoliciesSplitIntoThoseWithAValueAndThoseWithADefault)
{
    NuboContext context;
    host().can(HRB_QUERY, {keyword("AUTO_SUG_LPGROUP", "", nullptr), keyword("AUTO_SUG_OSGROUP", "OSGRP1", nullptr),
                           keyword("AUTO_SS_ALTERNATE", "", "1"), keyword("AUTO_MATCH_CU_DEVNUM", "", nullptr)});
    ASSERT_EQ(context.loadPolicies(), 0);
    // Both group policies come back with the default ALL although their records carried none: the
    // context fills it in. AUTO_MATCH_CU_DEVNUM gets no such default and stays empty.
    EXPECT_EQ(keywords(context.policies()),
              (std::vector<std::string>{"AUTO_SUG_LPGROUP=/ALL", "AUTO_SUG_OSGROUP=OSGRP1/ALL", "AUTO_SS_ALTERNATE=/1",
                                        "AUTO_MATCH_CU_DEVNUM=/"}));
    // A value outranks a default: AUTO_SUG_OSGROUP has both and is listed here only. A policy with
    // neither appears in the full list alone.
    EXPECT_EQ(keywords(context.explicitPolicies()), (std::vector<std::string>{"AUTO_SUG_OSGROUP=OSGRP1/ALL"}));
    EXPECT_EQ(keywords(context.defaultPolicies()),
              (std::vector<std::string>{"AUTO_SUG_LPGROUP=/ALL", "AUTO_SS_ALTERNATE=/1"}));

    // A record cut short: the reply is refused whole (by the call layer).
    HomRecord cut = kwbtest::homRecord("PRFI", 140);
    host().can(HRB_QUERY, {keyword("AUTO_SUG_LPGROUP", "LP1", nullptr), cut});
    EXPECT_EQ(context.loadPolicies(), -1);
    // The good record in front of the cut one is not kept, and the policies of the earlier load
    // are gone too.
    EXPECT_TRUE(context.policies().empty());
    EXPECT_TRUE(context.explicitPolicies().empty());
    failNext(HRB_QUERY);
    EXPECT_EQ(context.loadPolicies(), -1);
}

// The member count is given apart from the member records, which lets a test state a count that
// does not fit them.
HomRecord group(const char* name, const char* description, uint32_t members)
{
    HomRecord r = kwbtest::homRecord("DAGI", 80);
    std::memset(r.data() + DAGI_NAME, ' ', 40);
    std::memcpy(r.data() + DAGI_NAME, name, std::strlen(name));
    std::memcpy(r.data() + DAGI_DESC, description, std::strlen(description));
    le_put32(r.data() + DAGI_NMEMBERS, members);
    return r;
}

HomRecord partition(const char* processor, uint32_t css, const char* name)
{
    HomRecord r = kwbtest::homRecord("PAI ", RH_PAI_SIZE);
    // The blanks go in first and the name over them, so a short name ends in blanks and not in
    // zeros. The other order would erase the name.
    std::memset(r.data() + PAI_PARTITION, ' ', 16);
    std::memcpy(r.data() + PAI_PARTITION, name, std::strlen(name));
    std::memcpy(r.data() + PAI_PROCESSOR, processor, std::strlen(processor));
    le_put32(r.data() + PAI_CSS, css);
    return r;
}

HomRecord osConfig(const char* name)
{
    HomRecord r = kwbtest::homRecord("OSI ", RH_OSI_SIZE);
    // The name field is filled with eight blanks, so a name given here should have no more than
    // eight characters.
    std::memset(r.data() + OSI_NAME, ' ', 8);
    std::memcpy(r.data() + OSI_NAME, name, std::strlen(name));
    return r;
}

// Writes a group as name, description in brackets and then its members, so a member filed under
// the wrong group shows up in the comparison.
std::vector<std::string> listed(const std::vector<s_NuboGroup*>& groups)
{
    std::vector<std::string> out;
    for (const s_NuboGroup* g : groups) {
        std::string line = std::string(g->name) + " (" + g->description + ")";
        for (const s_NuboGroupMember* m : g->members)
            line += std::string(" ") + m->text;
        out.push_back(line);
    }
    return out;
}

TEST_F(NuboContextOnHost, GroupsComeWithTheirMembersAndACountTheMembersBreakIsRefused)
{
    NuboContext context;
    host().can(HRB_GET, {group("LPALL", "all partitions", 2), partition("PROC1", 0, "LP01"),
                         partition("PROC1", 0x1A, "LP02"), group("LPNONE", "", 0)});
    const std::vector<s_NuboGroup*>& lp = context.loadGroups(NUBO_GROUP_LP);
    // A partition member reads processor, channel subsystem and partition, joined by dots. The
    // subsystem is in hexadecimal without leading zeros: 0x1A becomes 1A and 0 stays 0. A group
    // without members is valid.
    EXPECT_EQ(listed(lp), (std::vector<std::string>{"LPALL (all partitions) PROC1.0.LP01 PROC1.1A.LP02", "LPNONE ()"}));
    ASSERT_FALSE(lp.empty());
    EXPECT_EQ(lp[0]->kind, NUBO_GROUP_LP);
    EXPECT_EQ(lp[0]->memberCount, 2);
    host().can(HRB_GET, {group("OSALL", "every OS", 1), osConfig("OS1")});
    EXPECT_EQ(listed(context.loadGroups(NUBO_GROUP_OS)), (std::vector<std::string>{"OSALL (every OS) OS1"}));
    EXPECT_EQ(context.osGroups()[0]->kind, NUBO_GROUP_OS);
    EXPECT_EQ(context.lpGroups().size(), 2u) << "the other kind stays";

    // In the first reply the records run out after one of two members. In the second the count of
    // 0 means that a group should follow, but an OS record does.
    const struct {
        const char* what;
        std::vector<HomRecord> records;
    } broken[] = {
        {"fewer members than counted", {group("OSALL", "", 2), osConfig("OS1")}},
        {"more members than counted", {group("OSALL", "", 0), osConfig("OS1"), group("OSTWO", "", 0)}},
    };
    for (const auto& b : broken) {
        host().can(HRB_GET, b.records);
        // The whole list comes back empty, without the groups that were read before the mismatch
        // and without those of the earlier load.
        EXPECT_TRUE(context.loadGroups(NUBO_GROUP_OS).empty()) << b.what;
    }
    failNext(HRB_GET);
    EXPECT_TRUE(context.loadGroups(NUBO_GROUP_LP).empty());
}

TEST_F(NuboContextOnHost, AnAcceptedProposalIsDefinedInTheConfiguration)
{
    NuboContext context;
    s_NuboController* c = proposed(context);
    ASSERT_NE(c, nullptr);
    // Rejected before the devices are asked for, so the definitions below must leave out 0102 and
    // its ranges.
    ASSERT_EQ(context.setCusAccepted({context.cus(c)[1]}, false), 0);
    ASSERT_EQ(context.proposeDevices(c), 0);
    // Counts what is found under a device number. The list is needed only for the call and is
    // released before the count is returned.
    const auto devices = [](uint32_t number) {
        OCL list = ocl_new(4);
        const int32_t n = HDev_findSet(number, nullptr, &list);
        ocl_del(list);
        return n;
    };
    // The baseline: the range is not in the configuration until the proposal is applied.
    EXPECT_EQ(devices(0x9000), 0);
    // The host layer reads the area only while an update runs: the next
    // recalculation, proposal or discovery frees it.
    const auto hostLayerReadsNothing = [] {
        // The buffer is made of 64-bit words, so a record read into it is suitably aligned, and
        // the size is passed on in bytes, hence the factor 8. The reset goes first, so that
        // reading starts afresh each time the check is made.
        std::vector<uint64_t> room(32 * 1024);
        int32_t type = 0;
        rhNubo_ResetHOMArea();
        return rhNubo_NextHOMRecord(&type, room.data(), static_cast<uint32_t>(room.size() * 8)) == -1;
    };
    EXPECT_TRUE(hostLayerReadsNothing()) << "after the proposal's serial update";
    ASSERT_EQ(context.applyController(c), 0);
    EXPECT_TRUE(hostLayerReadsNothing()) << "after the definitions";
    // The unit and the range 9000 exist now, while 9040 of the rejected unit was not defined.
    EXPECT_NE(HCu_find(0x0100), nullptr);
    EXPECT_EQ(devices(0x9000), 1);
    EXPECT_EQ(devices(0x9040), 0) << "a range of the rejected unit";
    // The two unit lists are gone again after the call, whereas the moves remain on the
    // controller.
    EXPECT_EQ(c->appliedCus, nullptr);
    EXPECT_EQ(c->serialCus, nullptr);
    EXPECT_NE(c->moves, nullptr);

    // A controller without a proposal: nothing to define, traced.
    s_NuboController* other = nullptr;
    // The new discovery replaces the list, so the controller is fetched afresh. This one has not
    // been proposed and has no area.
    ASSERT_EQ(context.discover(NUBO_SCOPE_ALL, 0), 0);
    other = context.controllers()[1];
    mark_.set();
    // A controller without an area is no error: the call returns 0 and leaves a trace line as the
    // only sign.
    EXPECT_EQ(context.applyController(other), 0);
    EXPECT_TRUE(tracedLine("no HOM output area for controller 12345"));
}

TEST_F(NuboContextOnHost, AnLpGroupTheHostKnowsIsTakenAndTheProfileNameAskedForOnce)
{
    NuboContext context;
    s_NuboController* c = proposed(context);
    ASSERT_NE(c, nullptr);
    // The group has to exist on the host first: the same edit with an unknown name is refused.
    ASSERT_EQ(hi_addGroup("LPG1", "the test's group", HRB_LPGROUP), 0);
    s_NuboCu* cu = context.cus(c)[0];
    ASSERT_EQ(context.editCu(NUBO_EDIT_LPGROUP, cu, 0, "LPG1", ""), 0);
    EXPECT_STREQ(cu->lparAccess, "LPG1");
    const HomRecord* lsri = lsriOf(lastSent(HRB_RECALC_PROPOSE), 0x0100);
    ASSERT_NE(lsri, nullptr);
    EXPECT_EQ((*lsri)[LSRI_CU_FLGS2], NUBO_CU_NEW_LPGRP);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lsri->data() + LSRI_LACCESS), LSRI_ACCESS_LEN), "LPG1    ");

    host().server().settings().profileDataSet = "HLQ.NLTPROF.TEST";
    // Drops the requests of the edit, so that only the query for the profile name is counted.
    sent();
    EXPECT_STREQ(context.profileName(), "HLQ.NLTPROF.TEST");
    EXPECT_STREQ(context.profileName(), "HLQ.NLTPROF.TEST");
    // Two calls but one QUERY: the second name comes from what the context kept of the first
    // answer.
    EXPECT_EQ(sent(), (std::vector<uint32_t>{HRB_QUERY}));
}

} // namespace
} // namespace nubocontexttest
