// The CHPID and port status queries give the same results whether the fake
// host of the call seam or the HOM server stand-in answers: each case
// states what the hosts know, and each backend serves it its own way.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "di/chpops.h"
#include "di/diagstat.h"
#include "di/portops.h"
#include "objs/msgcat.h"
#include "statusquery_fixture.h"

namespace {

using kwbtest::ChpidEntry;
using kwbtest::PortEntry;
using kwbtest::StatusBackend;

// What one host reports of a CHPID.
struct ChpidFact {
    // Ties the fact to one answering host: at the seam, facts of the same name become entries of
    // one record, in the order listed.
    std::string appl;
    uint32_t css = 0;
    uint32_t chpid = 0x40;
    // 32 reads back as "Online" and 192 as "Offline - reserved", so a case that states nothing
    // describes an online CHPID.
    uint32_t config = 32;
    uint32_t error = 0;
    uint32_t txrx = 2;
    uint32_t type = 17;
    std::string typeText = "FC";
};

// What one host reports of a port of switch 1A.
struct PortFact {
    std::string appl;
    uint32_t port = 0x05;
    uint32_t status = 0;
    uint32_t txrx = 0;
    uint32_t type = 2;
    // -1 stands for no connection. The field is wider than a port number so that every 32-bit
    // value, 0 included, remains usable as a connected port.
    int64_t connected = -1;
};

// Ten characters and the terminator are the longest result, so the buffer of 16 cannot cut a
// value.
std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Each case first builds the images, then states facts through serveChpids or servePorts, then
// runs a query and checks the records and the requests sent. The branches on standIn() stay inside
// the helpers, so that the cases themselves are the same for both backends.
class StatusContract : public kwbtest::StatusQueryContract {
protected:
    // The hosts know these CHPIDs; the seam answers the one CHPID query
    // asked of `scope` with a record per host that has facts.
    void serveChpids(const std::vector<ChpidFact>& facts, const std::vector<std::string>& scope)
    {
        if (standIn()) {
            std::string lines;
            for (const ChpidFact& f : facts)
                lines += "chpid " + f.appl + " P1 " + std::to_string(f.css) + " " + hex(f.chpid) + " " + hex(f.config) +
                         " " + hex(f.error) + " " + hex(f.txrx) + " " + std::to_string(f.type) +
                         (f.typeText.empty() ? "" : " " + f.typeText) + "\n";
            table(lines);
            return;
        }
        // Records follow the order of `scope`, not that of the facts. A host without facts adds no
        // record, while two facts of one host end up as two entries in a single record, which the
        // query rejects with 10012.
        std::vector<std::vector<uint8_t>> records;
        for (const std::string& appl : scope) {
            std::vector<ChpidEntry> entries;
            for (const ChpidFact& f : facts)
                if (f.appl == appl)
                    entries.push_back({.chpid = f.chpid,
                                       .type = f.type,
                                       .txrx = f.txrx,
                                       .configStatus = f.config,
                                       .errorStatus = f.error,
                                       .typeText = f.typeText});
            if (!entries.empty())
                records.push_back(kwbtest::ichqRecord(appl, entries));
        }
        // Sent even when no host has facts: a successful reply without records is how "no
        // response" looks at the seam, as opposed to a failed call.
        reply(records);
    }
    // The hosts know these ports; the seam answers one port query per host
    // of `asked`, in that order.
    void servePorts(const std::vector<PortFact>& facts, const std::vector<std::string>& asked)
    {
        if (standIn()) {
            std::string lines;
            for (const PortFact& f : facts)
                lines += "port " + f.appl + " 0x0E00 " + hex(f.port) + " " + hex(f.status) + " " +
                         std::to_string(f.txrx) + " " + std::to_string(f.type) +
                         (f.connected >= 0 ? " " + hex(static_cast<uint32_t>(f.connected)) : "") + "\n";
            table(lines);
            return;
        }
        for (const std::string& appl : asked) {
            std::vector<PortEntry> entries;
            for (const PortFact& f : facts) {
                // The seam does not look at the port asked for, so the selection happens here: a
                // fact about port 06 leaves its host with an empty reply to the query for port 05.
                if (f.appl != appl || f.port != port05->ulPortNum)
                    continue;
                uint32_t status = f.status | f.txrx << 24;
                // The flag has to go with the connected port, since a connected port of 0 could
                // not be told from none by the number alone. In the table, the presence of the
                // last column says the same.
                if (f.connected >= 0)
                    status |= PORTSTATUS_CONNECTED;
                entries.push_back({.port = f.port,
                                   .address = f.port,
                                   .status = status,
                                   .connectedPort = f.connected >= 0 ? static_cast<uint32_t>(f.connected) : 0,
                                   .type = f.type});
            }
            // A host without entries still needs its own empty reply. If it were left out, the
            // next host's reply would be taken for this one and all later ones would shift.
            reply(entries.empty() ? std::vector<std::vector<uint8_t>>{}
                                  : std::vector<std::vector<uint8_t>>{kwbtest::isiqRecord(appl, kCupDevice, entries)});
        }
    }
    // The next status query fails on the host.
    void failQuery()
    {
        if (standIn())
            stand().can(HRB_SCOPED_QUERY, {}, HOM_FAILED);
        else
            reply({}, static_cast<int32_t>(0x80000020u));
    }

    // Three images of P1: APPLA on LP1 (system SYSB), APPLB on LP2 (SYSA,
    // so that it sorts first), APPLC on LP3; and APPLD on P2.
    void clowder()
    {
        // The order of these calls is the order in which the systems are asked, APPLA first. The
        // results are sorted by system name instead, which puts APPLB (SYSA) before APPLA (SYSB),
        // so the two orders cannot be confused.
        image("SYSB", "APPLA", "P1", "LP1");
        image("SYSA", "APPLB", "P1", "LP2");
        image("SYSC", "APPLC", "P1", "LP3");
        image("SYSD", "APPLD", "P2");
    }

    // Null selects CHPID 40. A default argument cannot name a member of the object, so the choice
    // is made in the body.
    bool chpidQuery(tagHCHPID* chpid = nullptr)
    {
        return HChpid_getStatusInfo(chpid ? chpid : chpid40, chpids, mainWindow());
    }
    bool portQuery() { return HPort_getStatusInfo(port05, ports, mainWindow()); }

    // Kept in the fixture so that a case can look at what a query left behind after returning
    // false; a failed query does not always leave the list empty.
    std::vector<HChpidStatusInfo> chpids;
    std::vector<HPortStatusInfo> ports;
};

// Both queries run in one case, each with its own warning expected beforehand, and the closing
// check on the requests covers the two together.
TEST_P(StatusContract, WithoutSkeldaSystemsNothingIsAsked)
{
    image("SYSA", "", "P1", "LP1");
    for (const bool port : {false, true}) {
        SCOPED_TRACE(port);
        expectWarning(RingString(7325));
        EXPECT_FALSE(port ? portQuery() : chpidQuery());
    }
    EXPECT_TRUE(asked().empty());
}

// Unlike the case before, there are systems to ask, but APPLC runs on LP3 and APPLD on P2, and
// neither can use CHPID 40. That is told to the user with a different message.
TEST_P(StatusContract, AChpidNoSkeldaHostUsesIsNotAsked)
{
    image("SYSC", "APPLC", "P1", "LP3");
    image("SYSD", "APPLD", "P2");
    expectWarning(RingString(7326));
    EXPECT_FALSE(chpidQuery());
    EXPECT_TRUE(asked().empty());
    EXPECT_TRUE(chpids.empty());
}

TEST_P(StatusContract, TwoAnsweringHostsGiveTwoRecordsSortedByTheirImagesNames)
{
    clowder();
    serveChpids({{.appl = "APPLA", .config = 192, .error = 0x00102000, .txrx = 18, .type = 14, .typeText = "CBY"},
                 {.appl = "APPLB", .config = 32, .error = 0x0000FF00, .txrx = 3, .type = 16, .typeText = ""},
                 {.appl = "APPLC"}},
                {"APPLA", "APPLB"});
    ASSERT_TRUE(chpidQuery());
    ASSERT_EQ(chpids.size(), 2u);
    EXPECT_EQ(chpids[0].applName, "APPLB") << "its image SYSA sorts first";
    EXPECT_EQ(chpids[1].applName, "APPLA");
    EXPECT_EQ(chpids[1].chpid, 0x40u);
    EXPECT_EQ(chpids[1].getConfigStatusString(), "Offline - reserved");
    EXPECT_EQ(chpids[0].getConfigStatusString(), "Online");
    EXPECT_EQ(chpids[1].getErrorStatusString(), "Integrated CTC feature not installed");
    EXPECT_EQ(chpids[0].getErrorStatusString(), "Operational last time used");
    EXPECT_EQ(chpids[1].getstrTXRXType(), "LASER");
    EXPECT_EQ(chpids[0].getstrTXRXType(), "LASER-1 (shortwave)");
    EXPECT_EQ(chpids[1].getstrType(), "CBY") << "the host supplies its type texts";
    EXPECT_EQ(chpids[0].getstrType(), "");

    // One request: the users of CHPID 40 (not APPLC on LP3, not APPLD on
    // P2), in registry order.
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].function, HRB_SCOPED_QUERY);
    EXPECT_EQ(requests[0].object, HRB_CHPID);
    EXPECT_EQ(requests[0].lists.scope, (std::vector<std::string>{"APPLA", "APPLB"}));
    EXPECT_EQ(requests[0].lists.objects, std::vector<uint32_t>{0x40});
    // One status text, because all hosts share one request; the port query shows one for each
    // system it asks.
    EXPECT_EQ(stackTops, std::vector<std::string>{RingString(7324)});
}

TEST_P(StatusContract, NoChpidRecordIsTheNoResponseText)
{
    clowder();
    // The only host with a fact is outside the scope, so the request succeeds and brings no
    // record. This ends in a warning, not in an entry in the error log.
    serveChpids({{.appl = "APPLC"}}, {"APPLA", "APPLB"});
    expectWarning("None of the Skelda hosts gave a response concerning this CHPID.");
    EXPECT_FALSE(chpidQuery());
    EXPECT_EQ(asked().size(), 1u);
}

TEST_P(StatusContract, ARecordOfTwoChpidEntriesIs10012AndTheRecordsBeforeItStay)
{
    clowder();
    // APPLB's two facts make the second record invalid. APPLA's record comes first and has been
    // taken over by then, so the query returns false with one record in the list.
    serveChpids({{.appl = "APPLA"}, {.appl = "APPLB", .css = 0}, {.appl = "APPLB", .css = 1}}, {"APPLA", "APPLB"});
    expectHostError();
    EXPECT_FALSE(chpidQuery());
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    ASSERT_EQ(chpids.size(), 1u);
    EXPECT_EQ(chpids[0].applName, "APPLA");
}

// All hosts are asked in one request, so its failure leaves no record at all. The window handed to
// the query must come through to the error display as its owner.
TEST_P(StatusContract, AFailingChpidQueryIsShownOverTheOwner)
{
    clowder();
    failQuery();
    expectHostError();
    EXPECT_FALSE(chpidQuery());
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, mainWindow());
    EXPECT_TRUE(chpids.empty());
}

TEST_P(StatusContract, TheFocusHostsAnswerUpdatesTheDiagramOnceStale)
{
    clowder();
    // Both hosts answer with different values, so that the state of the CHPID shows whose answer
    // was taken: 192 from APPLB, not 64 from APPLA.
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLB"));
    // The CHPID starts with the current token and as not responding; the answer has to clear that
    // state to 0.
    chpid40->lStatusToken = diagramStatus_getToken();
    chpid40->wStatusState = DIAGSTAT_NOT_RESPONDING;
    setTimeStamp("2026-05-01 14:03");
    // The second run repeats the same answer. The text must become dirty again, but the time stamp
    // must keep its single "+" and not gain another.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Served anew in each run, since a reply at the seam is good for one query only.
        serveChpids(
            {{.appl = "APPLA", .config = 64, .error = 0x10}, {.appl = "APPLB", .config = 192, .error = 0x00500000}},
            {"APPLA", "APPLB"});
        setTextDirty(0);
        ASSERT_TRUE(chpidQuery());
        EXPECT_EQ(chpid40->wStatusState, 0);
        EXPECT_EQ(chpid40->ulConfigStatus, 192u) << "the focus host's, not APPLA's";
        EXPECT_EQ(chpid40->ulErrorStatus, 0x00500000u);
        EXPECT_EQ(getTextDirty(), 1);
        EXPECT_EQ(timeStamp(), "2026-05-01 14:03+") << "marked once";
    }
}

TEST_P(StatusContract, ASetRefreshAsksTheFocusHostAboutTheChpidsItCanUse)
{
    clowder();
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA"));
    // Taken before the refresh so that the case can check that both CHPIDs are stamped with it,
    // including CHPID 50, about which nothing is asked.
    const int32_t token = diagramStatus_newToken();
    serveChpids({{.appl = "APPLA", .config = 64, .error = 0x00203000}}, {"APPLA"});
    std::vector<tagHCHPID*> set = {chpid40, chpid50};
    // True although only one of the two CHPIDs was asked about; what became of each is to be read
    // from its state.
    ASSERT_TRUE(HChpidSet_refreshDiagramStatus(set));
    EXPECT_EQ(chpid40->lStatusToken, token);
    EXPECT_EQ(chpid50->lStatusToken, token);
    EXPECT_EQ(chpid40->wStatusState, 0) << "answered";
    EXPECT_EQ(chpid50->wStatusState, DIAGSTAT_UNDEFINED) << "APPLA cannot use P2's CHPID";
    EXPECT_EQ(chpid40->ulConfigStatus, 64u);
    EXPECT_EQ(chpid40->ulErrorStatus, 0x00203000u);
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].lists.scope, std::vector<std::string>{"APPLA"});
    EXPECT_EQ(requests[0].lists.objects, std::vector<uint32_t>{0x40});
}

TEST_P(StatusContract, ASetRefreshWithoutAnswerLeavesTheAskedChpidsWaiting)
{
    clowder();
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA"));
    // Only APPLB knows the CHPID, but the refresh asks the focus host alone. CHPID 40 was asked
    // about and stays not responding, while CHPID 50 was never asked about and is undefined.
    serveChpids({{.appl = "APPLB"}}, {"APPLA"});
    std::vector<tagHCHPID*> set = {chpid40, chpid50};
    ASSERT_TRUE(HChpidSet_refreshDiagramStatus(set));
    EXPECT_EQ(chpid40->wStatusState, DIAGSTAT_NOT_RESPONDING);
    EXPECT_EQ(chpid50->wStatusState, DIAGSTAT_UNDEFINED);
}

TEST_P(StatusContract, ASetRefreshOfChpidsTheFocusHostCannotUseSendsNothing)
{
    clowder();
    // APPLC runs on LP3 and can use neither CHPID, so the list of objects would be empty. No
    // request goes out, both states become undefined, and the refresh still counts as successful.
    OSystem::setFocusHost(OSystem::findSarnetAppl("APPLC"));
    std::vector<tagHCHPID*> set = {chpid40, chpid50};
    ASSERT_TRUE(HChpidSet_refreshDiagramStatus(set));
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(chpid40->wStatusState, DIAGSTAT_UNDEFINED);
    EXPECT_EQ(chpid50->wStatusState, DIAGSTAT_UNDEFINED);
}

TEST_P(StatusContract, EachSystemThatReachesTheSwitchIsAskedAboutThePortAndTheRecordsSorted)
{
    clowder();
    // The three facts cover an unconnected port, a blocked and connected one, and a host that
    // knows only port 06 and so answers without a record.
    servePorts({{.appl = "APPLA", .status = 0x00100000, .type = 8},
                {.appl = "APPLB", .status = PORTSTATUS_BLOCKED, .txrx = 3, .type = 1, .connected = 0x0C},
                {.appl = "APPLC", .port = 0x06}},
               {"APPLA", "APPLB", "APPLC"});
    ASSERT_TRUE(portQuery());
    ASSERT_EQ(ports.size(), 2u) << "APPLC knows another port";
    EXPECT_EQ(ports[0].applName, "APPLB");
    EXPECT_EQ(ports[1].applName, "APPLA");
    EXPECT_EQ(ports[1].switchDevice, kCupDevice);
    EXPECT_EQ(ports[1].portNumber, 0x05u);
    EXPECT_EQ(ports[1].getStatusStrings(), std::vector<std::string>{"Offline"});
    EXPECT_EQ(ports[1].getstrTXRXType(), " ");
    EXPECT_EQ(ports[1].getstrType(), "ISL");
    EXPECT_EQ(ports[0].getStatusStrings(), (std::vector<std::string>{"Blocked", "Connected to 0C"}))
        << "the TX/RX bits and the blocked bit make the word no status code";
    EXPECT_EQ(ports[0].getstrTXRXType(), "LED");
    EXPECT_EQ(ports[0].getstrType(), "CH");

    // One request per image of P1, none for APPLD: P2 does not see the
    // switch's device.
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 3u);
    const char* appls[] = {"APPLA", "APPLB", "APPLC"};
    // The systems are asked one by one in registry order, each request with a scope of a single
    // host, where the CHPID query puts all hosts in one scope.
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].function, HRB_SCOPED_QUERY);
        EXPECT_EQ(requests[i].object, HRB_PORT);
        EXPECT_EQ(requests[i].hrb32(80), 15u);
        EXPECT_EQ(requests[i].hrb32(92), kCupDevice);
        // 26 is 0x1A, the number of the switch.
        EXPECT_EQ(requests[i].hrb32(96), 26u);
        EXPECT_EQ(requests[i].lists.scope, std::vector<std::string>{appls[i]});
        EXPECT_EQ(requests[i].lists.objects, std::vector<uint32_t>{0x05});
    }
    EXPECT_EQ(stackTops, std::vector<std::string>(3, "Retrieving port status information..."));
}

TEST_P(StatusContract, ALaterSystemsAnswerCountsWhenAnEarlierOneSentNone)
{
    clowder();
    // APPLA's empty reply must not end the query, and neither may APPLC's after a record has been
    // found: one record from any system is enough for success.
    servePorts({{.appl = "APPLB", .status = 0x00800000}}, {"APPLA", "APPLB", "APPLC"});
    ASSERT_TRUE(portQuery());
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].applName, "APPLB");
    EXPECT_EQ(ports[0].getStatusStrings(), std::vector<std::string>{"Not installed"});
    EXPECT_EQ(asked().size(), 3u) << "every system asked";
}

TEST_P(StatusContract, NoAnswerFromAnySystemIsTheNoResponseText)
{
    clowder();
    // APPLD does know the port, but its processor P2 does not see the switch's device here, so it
    // is never asked and its fact must not turn up.
    servePorts({{.appl = "APPLD"}}, {"APPLA", "APPLB", "APPLC"});
    expectWarning("None of the Skelda hosts gave a response concerning this port.");
    EXPECT_FALSE(portQuery());
    EXPECT_EQ(asked().size(), 3u);
}

TEST_P(StatusContract, NoSystemWithTheSwitchLeavesTheRecordsAsTheyWere)
{
    image("SYSD", "APPLD", "P2");
    // A record from before shows that the query gives up before it touches the list; an empty list
    // could not tell this from a list that was cleared.
    ports.resize(1);
    ports[0].applName = "EARLIER";
    expectWarning("None of the Skelda hosts are allocated to this switch.");
    EXPECT_FALSE(portQuery());
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].applName, "EARLIER");
    EXPECT_TRUE(asked().empty());
}

TEST_P(StatusContract, ARecordOfTwoPortEntriesIs10012AndEndsTheQuery)
{
    clowder();
    // No reply is prepared for APPLC, because the query has to stop at APPLB's record with its two
    // entries.
    servePorts({{.appl = "APPLA"}, {.appl = "APPLB"}, {.appl = "APPLB", .status = 0x00400000}}, {"APPLA", "APPLB"});
    expectHostError();
    EXPECT_FALSE(portQuery());
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10012});
    ASSERT_EQ(ports.size(), 1u) << "APPLA's record stays";
    EXPECT_EQ(asked().size(), 2u) << "APPLC is not asked";
}

TEST_P(StatusContract, AFailingPortQueryEndsTheWholeQuery)
{
    clowder();
    // One failure is enough: it meets the first system, APPLA. A failed call ends the query,
    // whereas an empty answer lets it go on to the next system.
    failQuery();
    expectHostError();
    EXPECT_FALSE(portQuery());
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_TRUE(ports.empty());
    EXPECT_EQ(asked().size(), 1u) << "APPLB and APPLC are not asked";
}

// A clowder of 32 Skelda systems on P2, which then sees the switch too; the
// fault falls on system p: its host call fails, or its record is cut short.
// At the seam the cut record still counts its one entry in 100 bytes; the
// stand-in's is cut after its header and counts none, since the call layer
// takes a reply whose counts run past its records for a broken session and
// ends the program.
class StatusFaults : public StatusContract {
protected:
    void SetUp() override
    {
        StatusContract::SetUp();
        // Without this the port query would pass over all 32 systems, since P2 does not otherwise
        // see the switch's device.
        model.devProc(cupDevice, p2, 0);
        for (int k = 0; k < 32; ++k) {
            char system[8], appl[8];
            // Two digits keep the order by name equal to the order by number (S09 before S10), so
            // sorting does not move records and "the records before system p" means the first p.
            std::snprintf(system, sizeof system, "S%02d", k);
            std::snprintf(appl, sizeof appl, "A%02d", k);
            appls.push_back(appl);
            facts.push_back({system, "PLEX1", "P2", "", appl});
        }
        images = std::make_unique<kwbtest::SystemImages>(facts);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, while the base fixture's model still stands.
        images.reset();
        StatusContract::TearDown();
    }
    // What the user is shown (its low 16 bits): the host's failure, or for
    // a record cut short the unexpected number of entries.
    uint32_t expectedCode(bool truncated) const
    {
        if (truncated)
            return 10012;
        // 0x20 is what remains of the seam's 0x80000020 in its low 16 bits.
        return standIn() ? HOM_FAILED : 0x20;
    }
    // The record cut short, in the form the backend takes it.
    std::vector<uint8_t> cut(std::vector<uint8_t> record) const
    {
        const uint32_t keep = standIn() ? 32 : 100;
        // The entry count must be set to 0 while the record is still in the form in which it was
        // built; hostForm comes last and converts the changed fields with the rest.
        if (standIn())
            le_put32(record.data() + 8, 0);
        record.resize(keep);
        // The length in the record is set to the shortened size, so that the next record is found
        // right behind it and the missing entry data is the only fault.
        le_put32(record.data() + 4, keep);
        return standIn() ? kwbtest::hostForm(record) : record;
    }
    std::vector<uint8_t> chpidRecord(int k) const
    {
        // CHPID 50 belongs to P2, where all 32 systems run, so each of them has a record to give.
        return kwbtest::ichqRecord(appls[k], {{.chpid = 0x50, .configStatus = 32}});
    }
    std::vector<uint8_t> portRecord(int k) const
    {
        return kwbtest::isiqRecord(appls[k], kCupDevice, {{.port = 0x05, .status = 0x00100000}});
    }
    // Each fault position with its kind: the host call fails at 3, 11, ...
    // and the record is cut short at 7, 15, ...
    template <class Run> void eachFault(Run run)
    {
        // Eight positions, 3 to 31. With p = 3, p / 4 is 0 and the call fails; with p = 7 it is 1
        // and the record is cut. The last one, 31, is a cut record with nothing behind it.
        for (int p = 3; p < 32; p += 4) {
            SCOPED_TRACE(p);
            // The fixture is shared by all positions, so errors, requests and unused replies of
            // the position before must go, or the codes and request counts would add up.
            diClearHIErrorLog();
            host.homRequests.clear();
            host.homReplies.clear();
            if (standIn())
                stand().server().clearLog();
            run(p, (p / 4) % 2 == 1);
            // Checked at every position: the error path must also take its status text off the
            // stack and leave no expected box unanswered.
            EXPECT_EQ(msgstack_top(), nullptr);
            EXPECT_EQ(user.pending(), 0u);
        }
    }
    // The reply's count covers the records of `wire` too.
    void canned(std::vector<HomRecord> records, std::vector<uint8_t> wire = {}, uint32_t rc = HOM_OK,
                uint32_t wireRecords = 0)
    {
        HomCanned c;
        c.match.function = HRB_SCOPED_QUERY;
        // Counted before the records are moved from in the next line. With p = 7 it is 7 records
        // and 25 in `wire`, 32 in all.
        c.dataNr = static_cast<uint32_t>(records.size()) + wireRecords;
        c.records = std::move(records);
        c.wire = std::move(wire);
        c.returnCode = rc;
        // Good for one request, so that the port query, which sends one per system, gets a
        // different reply each time.
        c.uses = 1;
        stand().server().can(std::move(c));
    }

    std::vector<std::string> appls;
    std::vector<kwbtest::ImageFacts> facts;
    std::unique_ptr<kwbtest::SystemImages> images;
};

TEST_P(StatusFaults, TheChpidQueryShowsTheCodeOfEachFaultAndKeepsTheRecordsBeforeIt)
{
    eachFault([&](int p, bool truncated) {
        chpids.clear();
        // Around the fault at p there are p records before and 31 - p after it. The later ones are
        // intact, which shows that the query stops at the fault and does not skip it.
        std::vector<std::vector<uint8_t>> before, after;
        for (int k = 0; k < p; ++k)
            before.push_back(chpidRecord(k));
        for (int k = p + 1; k < 32; ++k)
            after.push_back(chpidRecord(k));
        if (standIn() && truncated) {
            // The cut record and those behind it, in host form, after the
            // stand-in's own.
            std::vector<uint8_t> wire = cut(chpidRecord(p));
            for (const std::vector<uint8_t>& r : after) {
                const std::vector<uint8_t> hostRecord = kwbtest::hostForm(r);
                wire.insert(wire.end(), hostRecord.begin(), hostRecord.end());
            }
            canned(before, wire, HOM_OK, static_cast<uint32_t>(1 + after.size()));
        } else if (standIn()) {
            canned({}, {}, HOM_FAILED);
        } else if (truncated) {
            std::vector<std::vector<uint8_t>> records = before;
            // At the seam the cut record sits in its place among the whole ones, in one reply.
            records.push_back(cut(chpidRecord(p)));
            records.insert(records.end(), after.begin(), after.end());
            reply(records);
        } else {
            reply({}, static_cast<int32_t>(0x80000020u));
        }
        expectHostError();
        EXPECT_FALSE(chpidQuery(chpid50));
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{expectedCode(truncated)});
        // A cut record is met while the reply is being read, so the p before it are kept. A failed
        // call concerns the single request for all systems and leaves none.
        EXPECT_EQ(chpids.size(), truncated ? static_cast<size_t>(p) : 0u) << "the records before the fault stay";
        const std::vector<kwbtest::AskedRequest> requests = asked();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].lists.scope, appls) << "every system uses the basic-mode CHPID";
    });
}

TEST_P(StatusFaults, ThePortQueryEndsAtEachFaultWithItsCodeAndKeepsTheRecordsBefore)
{
    eachFault([&](int p, bool truncated) {
        ports.clear();
        // Each system before the fault needs a reply of its own here; none is prepared for those
        // after p, as they must not be asked.
        for (int k = 0; k < p; ++k) {
            if (standIn())
                canned({portRecord(k)});
            else
                reply({portRecord(k)});
        }
        if (standIn())
            truncated ? canned({}, cut(portRecord(p)), HOM_OK, 1) : canned({}, {}, HOM_FAILED);
        else
            truncated ? reply({cut(portRecord(p))}) : reply({}, static_cast<int32_t>(0x80000020u));
        expectHostError();
        EXPECT_FALSE(portQuery());
        EXPECT_EQ(shownCodes(), std::vector<uint32_t>{expectedCode(truncated)});
        // The same for both kinds of fault, unlike the CHPID query: each system has its own call,
        // so a failure at p cannot touch the p records already received.
        EXPECT_EQ(ports.size(), static_cast<size_t>(p));
        EXPECT_EQ(asked().size(), static_cast<size_t>(p + 1)) << "no system asked after the fault";
    });
}

// The cases of StatusFaults form a suite of their own despite the common base class, and would not
// run under the instantiation of StatusContract.
INSTANTIATE_TEST_SUITE_P(Hosts, StatusFaults, ::testing::Values(StatusBackend::Seam, StatusBackend::StandIn),
                         kwbtest::backendName);

// Each case runs once per backend, with the backend's name in the test name, so a difference
// between the two shows up as one of the pair failing.
INSTANTIATE_TEST_SUITE_P(Hosts, StatusContract, ::testing::Values(StatusBackend::Seam, StatusBackend::StandIn),
                         kwbtest::backendName);

} // namespace
