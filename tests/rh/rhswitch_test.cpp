// The switch, port, switch-configuration and port-configuration requests
// over the HOM server stand-in: what they send, how their replies are
// walked, and what the stand-in's UPKO makes of them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhopsys.h"
#include "hi/rhswitch.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "standin_requests.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::StandInRequests;

// The internal unit's and device's numbers are the switch number moved up by 8 and by 24 bits:
// 0x61 gives 0x6100 and 0x61000000. The latter still fits a positive int32_t, so the casts below
// keep its value.
constexpr uint32_t SWITCH = 0x61;
constexpr uint32_t INTERNAL_CU = 0x6100;
constexpr uint32_t INTERNAL_DEV = 0x61000000;
// Major number in the upper half and minor in the lower, so 0x10004 is 1.4. Tests set these to
// drive the checks that refuse a request before it is sent.
constexpr uint32_t VERSION_1_4 = 0x10004;
constexpr uint32_t VERSION_1_8 = 0x10008;

// A switch in host form, with its internal control unit and device when
// they are given.
HomRecord hostSwitch(uint32_t number, uint32_t cu = 0, uint32_t dev = 0)
{
    // The flags at 68 and 69 follow from the numbers, so a switch record cannot claim a unit
    // without naming it. Zero stands for no unit.
    HomRecord r = kwbtest::numberedRecord("SWI ", RH_SWI_SIZE, number);
    r[68] = cu != 0 ? 'Y' : 'N';
    r[69] = dev != 0 ? 'Y' : 'N';
    le_put32(r.data() + 72, cu);
    le_put32(r.data() + 76, dev);
    return r;
}

HomRecord hostPort(uint32_t switchNum, uint32_t port)
{
    // The port's own number goes where numberedRecord puts it. Offset 12 holds the owning switch,
    // as it does in a port configuration.
    HomRecord r = kwbtest::numberedRecord("POI ", RH_POI_SIZE, port);
    le_put32(r.data() + 12, switchNum);
    return r;
}

HomRecord hostLinks(uint32_t entries)
{
    // A 16-byte head with the entry count at 12, then 12 bytes an entry with the number in its
    // last four. For entry 3 that is offset 16 + 36 + 8 = 60, ending exactly at the 64 bytes of a
    // four-entry record.
    HomRecord r = kwbtest::homRecord("CII ", 16 + 12 * entries);
    le_put32(r.data() + 8, HRB_PCU);
    le_put32(r.data() + 12, entries);
    for (uint32_t k = 0; k < entries; ++k)
        le_put32(r.data() + 16 + 12 * k + 8, 0x100 + k);
    return r;
}

HomRecord hostSwitchConfig(uint32_t switchNum, const std::string& id)
{
    HomRecord r = kwbtest::homRecord("SCI ", RH_SCI_SIZE);
    kwbtest::padText(r, 8, id);
    le_put32(r.data() + 16, switchNum);
    // SwitchConfigurationsAreReadNoFurtherThanTheirCount expects this byte back as the default
    // state, so change both together.
    r[20] = 'P';
    return r;
}

HomRecord hostPortConfig(uint32_t switchNum, const std::string& id, uint32_t port)
{
    HomRecord r = kwbtest::numberedRecord("PCI ", RH_PCI_SIZE, port);
    le_put32(r.data() + 12, switchNum);
    kwbtest::padText(r, 16, id);
    // Starts as 'N' so that a 'Y' read back later can only have come from an update.
    r[24] = 'N';
    return r;
}

LHSWI internalSwitch()
{
    // alField64 holds two pairs of flag and number, first the control unit and then the device.
    // The flag decides whether a unit is asked for; tests that want none set elements 0 and 2 to
    // 'N'.
    LHSWI sw{};
    sw.ulSwitchNum = SWITCH;
    sw.alField64[0] = 'Y';
    sw.alField64[1] = INTERNAL_CU;
    sw.alField64[2] = 'Y';
    sw.alField64[3] = static_cast<int32_t>(INTERNAL_DEV);
    return sw;
}

class SwitchRequests : public StandInRequests {
protected:
    // Held replies and the HOM version outlive a test, and a failed ASSERT leaves a test before
    // its own release. Releasing here keeps one test's reply from blocking the next test's
    // requests.
    void TearDown() override
    {
        rhSWI_release();
        rhPOI_releaseFromHost();
        rhSCI_release();
        rhPCI_release();
        objs_setCurrentHOMVersion(0);
    }
};

TEST_F(SwitchRequests, AnUpdateWithoutPropagationNeedsLevelSixAndSaysSo)
{
    struct Case {
        uint32_t version; // 0: the stand-in's own
        int32_t propagate;
        bool sent;
        const char* text;
    };
    const Case cases[] = {
        {VERSION_1_4, 0, false, nullptr},
        {VERSION_1_4, 1, true, "rhSWI_update"},
        {0, 0, true, "rhSWI_update, no propagate"},
    };
    // Read before the loop, because the first pass replaces the current version and the last case
    // needs the original one.
    const uint32_t own = static_cast<uint32_t>(objs_getCurrentHOMVersion());
    for (const Case& c : cases) {
        objs_setCurrentHOMVersion(static_cast<int32_t>(c.version != 0 ? c.version : own));
        host_.server().clearLog();
        can(HRB_UPDATE, {hostSwitch(SWITCH)});
        LHSWI sw{};
        sw.ulSwitchNum = SWITCH;
        // Nonzero starting values, so that the zeros expected below prove the call wrote the
        // counts. They are cleared even when the request is refused.
        uint32_t implied = 9, cus = 9, devs = 9;
        const uint32_t rc = rhSWI_update(&sw, &implied, &cus, &devs, c.propagate);
        EXPECT_EQ(implied + cus + devs, 0u);
        if (!c.sent) {
            EXPECT_EQ(rc, static_cast<uint32_t>(RH_RC_NOT_SUPPORTED));
            // The refusal is made locally: the log was cleared at the top of the pass and still
            // holds no request.
            EXPECT_TRUE(requests().empty());
            continue;
        }
        EXPECT_EQ(rc, 0u);
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(last().application, c.text);
        // Leaving out propagation shows in the request as qualifier 94 as well as in the
        // application text.
        EXPECT_EQ(qualifier(last(), 0), c.propagate ? 0u : 94u);
        rhSWI_release();
    }
}

TEST_F(SwitchRequests, AnUpdateKeepsTheInternalUnitsAndImpliedChangesOfItsReply)
{
    // Stays in scope for the whole test so that EXPECT_INTERNAL_FAILURE can observe a fatal end
    // and the test can go on.
    kwbtest::ThrowingFatalEnd fatal;
    HomRecord cu = kwbtest::numberedRecord("CUI ", 124, INTERNAL_CU);
    HomRecord dev = kwbtest::numberedRecord("DVI ", 140, INTERNAL_DEV);
    // The device record sits between the two implied changes on purpose: the walks must pick
    // records by type and not rely on one kind being contiguous.
    can(HRB_UPDATE, {hostSwitch(SWITCH, INTERNAL_CU, INTERNAL_DEV), cu, kwbtest::impliedRecord(HRB_PCU, 7), dev,
                     kwbtest::impliedRecord(HRB_DEV, 8)});
    LHSWI sw = internalSwitch();
    uint32_t implied = 0, cus = 0, devs = 0;
    // RH_STATUS_IMPLIED is a success that tells the caller there are implied changes to read, here
    // the two records for 7 and 8.
    ASSERT_EQ(rhSWI_update(&sw, &implied, &cus, &devs, 1), RH_STATUS_IMPLIED);
    EXPECT_EQ(implied, 2u);
    EXPECT_EQ(cus, 1u);
    EXPECT_EQ(devs, 1u);
    LHCUI unit{};
    rhSWI_nextCUI(&unit);
    EXPECT_EQ(unit.ulCuNumber, static_cast<int32_t>(INTERNAL_CU));
    // The count returned by the update is the limit. Asking for a second unit when one was
    // reported is a caller's error and ends fatally, with no return code to test.
    EXPECT_INTERNAL_FAILURE(rhSWI_nextCUI(&unit));
    LHDVI device{};
    rhSWI_nextDVI(&device);
    EXPECT_EQ(static_cast<uint32_t>(device.ulDevId), INTERNAL_DEV);
    // The implied changes are read past the unit records between them.
    for (int32_t number : {7, 8}) {
        LHIDI change{};
        rhIDI_next(&change);
        EXPECT_EQ(change.lField24, number);
    }
    // The held reply belongs to a switch, yet it also blocks a port request, so callers must
    // release before starting work on another kind of object.
    LHPOI port{};
    EXPECT_INTERNAL_FAILURE(rhPOI_update(&port, &implied)) << "the reply is held until released";
    rhSWI_release();
    EXPECT_FALSE(rhFamily_impliedHeld());
}

TEST_F(SwitchRequests, AnAddWithAnInternalUnitTheHostDidNotMakeAsAskedFails)
{
    kwbtest::ThrowingFatalEnd fatal;
    struct Case {
        const char* what;
        std::vector<HomRecord> reply;
    };
    // In the first case the switch record names its device but no device record follows, so the
    // flags alone do not satisfy the add. In the second everything is present, but the unit is
    // 0x6200 where 0x6100 was asked for.
    const Case cases[] = {
        {"no device",
         {hostSwitch(SWITCH, INTERNAL_CU, INTERNAL_DEV), kwbtest::numberedRecord("CUI ", 124, INTERNAL_CU),
          kwbtest::impliedRecord(HRB_PCU, 1)}},
        {"another unit",
         {hostSwitch(SWITCH, 0x6200, INTERNAL_DEV), kwbtest::numberedRecord("CUI ", 124, 0x6200),
          kwbtest::numberedRecord("DVI ", 140, INTERNAL_DEV), kwbtest::impliedRecord(HRB_PCU, 1)}},
    };
    for (const Case& c : cases) {
        can(HRB_ADD, c.reply);
        LHSWI sw = internalSwitch();
        LHCUI cu{};
        LHDVI dev{};
        uint32_t implied = 0;
        EXPECT_EQ(rhSWI_add(&sw, &implied, &cu, &dev), RH_RC_INTERNAL_CU) << c.what;
        // What came back is converted and counted all the same.
        EXPECT_EQ(sw.ulSwitchNum, static_cast<int32_t>(SWITCH)) << c.what;
        EXPECT_NE(cu.ulCuNumber, 0) << c.what;
        EXPECT_EQ(implied, 1u) << c.what;
        EXPECT_TRUE(rhFamily_impliedHeld()) << c.what;
        // A failed add can still hold its reply because of the implied change. Without this
        // release the next pass could not send its add.
        rhSWI_release();
    }
    LHSWI half = internalSwitch();
    // Only the flag is changed and the device number stays in place, which shows that the flag is
    // what counts. This is the caller's mistake, so it ends fatally and does not return
    // RH_RC_INTERNAL_CU.
    half.alField64[2] = 'N';
    LHCUI cu{};
    LHDVI dev{};
    uint32_t implied = 0;
    EXPECT_INTERNAL_FAILURE(rhSWI_add(&half, &implied, &cu, &dev)) << "an internal unit needs its device";
}

TEST_F(SwitchRequests, AChangeAnsweredWithoutItsSwitchFirstIsTheHostsBadDataAndNothingIsHeld)
{
    kwbtest::ThrowingFatalEnd fatal;
    const HomRecord cuRecord = kwbtest::numberedRecord("CUI ", 124, INTERNAL_CU);
    // An add must be answered with exactly one switch and at most one control unit. An update must
    // have its switch as the first record, even if the right switch comes later.
    const struct {
        const char* what;
        uint32_t function;
        std::vector<HomRecord> reply;
    } cases[] = {
        {"an add answered with nothing", HRB_ADD, {}},
        {"an add answered with two switches", HRB_ADD, {hostSwitch(SWITCH), hostSwitch(SWITCH)}},
        {"an add answered with two units", HRB_ADD, {hostSwitch(SWITCH), cuRecord, cuRecord}},
        {"an update answered with nothing", HRB_UPDATE, {}},
        {"an update answered with its unit first", HRB_UPDATE, {cuRecord, hostSwitch(SWITCH)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        can(c.function, c.reply);
        LHSWI sw{};
        sw.ulSwitchNum = SWITCH;
        // No internal units are asked for, so the result comes from the shape of the reply and not
        // from the comparison of units.
        sw.alField64[0] = sw.alField64[2] = 'N';
        LHCUI cu{};
        LHDVI dev{};
        uint32_t implied = 9, cus = 9, devs = 9;
        const uint32_t rc =
            c.function == HRB_ADD ? rhSWI_add(&sw, &implied, &cu, &dev) : rhSWI_update(&sw, &implied, &cus, &devs, 1);
        EXPECT_EQ(rc, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        // The count goes from 9 to 0 on failure too, so a caller never walks implied changes of a
        // rejected reply.
        EXPECT_EQ(implied, 0u);
        EXPECT_FALSE(rhFamily_impliedHeld());
        rhSWI_release();
    }
}

TEST_F(SwitchRequests, DeletingASwitchDeletesItsInternalUnitAndDevice)
{
    LHSWI sw = internalSwitch();
    LHCUI cu{};
    LHDVI dev{};
    uint32_t implied = 9;
    ASSERT_EQ(rhSWI_add(&sw, &implied, &cu, &dev), 0u);
    EXPECT_EQ(implied, 0u);
    EXPECT_EQ(cu.ulCuNumber, static_cast<int32_t>(INTERNAL_CU));
    EXPECT_EQ(static_cast<uint32_t>(dev.ulDevId), INTERNAL_DEV);
    EXPECT_FALSE(rhFamily_impliedHeld());
    put(hostPort(SWITCH, 0x10));
    // The same port number on the neighbouring switch. It must survive, which shows that ports are
    // removed by their switch and not by number alone.
    put(hostPort(SWITCH + 1, 0x10));
    ASSERT_EQ(upko().families["CUI "].size(), 1u);

    // Two implied changes, the deletion of the control unit and then of the device. The ports that
    // go with the switch are not counted among them.
    ASSERT_EQ(rhSWI_del(SWITCH, &implied), RH_STATUS_IMPLIED);
    ASSERT_EQ(implied, 2u);
    for (uint32_t object : {HRB_PCU, HRB_DEV}) {
        LHIDI change{};
        rhIDI_next(&change);
        // Element 0 of an implied change is the function and element 2 the kind of object it was
        // applied to.
        EXPECT_EQ(change.alField0[0], static_cast<int32_t>(HRB_DELETE));
        EXPECT_EQ(change.alField0[2], static_cast<int32_t>(object));
    }
    rhSWI_release();
    EXPECT_TRUE(upko().families["SWI "].empty());
    EXPECT_TRUE(upko().families["CUI "].empty());
    EXPECT_TRUE(upko().families["DVI "].empty());
    EXPECT_EQ(upko().families["POI "].size(), 1u) << "only the deleted switch's ports go";

    // A switch without internal units leaves its reply held even so.
    put(hostSwitch(SWITCH));
    ASSERT_EQ(rhSWI_del(SWITCH, &implied), 0u);
    EXPECT_EQ(implied, 0u);
    // A result of 0 with no implied changes therefore does not mean that nothing is held: a delete
    // needs rhSWI_release either way. Here TearDown does it.
    EXPECT_TRUE(rhFamily_impliedHeld());
}

TEST_F(SwitchRequests, APortUpdateKeepsWhatFollowsItsRecordAsImpliedChanges)
{
    struct Case {
        uint32_t further;
        uint32_t rc;
    };
    // With nothing after the port record the call returns 0 and holds nothing; with three records
    // it returns RH_STATUS_IMPLIED and holds them. This differs from a switch delete, which holds
    // its reply in both cases.
    for (const Case& c : {Case{0, 0}, Case{3, RH_STATUS_IMPLIED}}) {
        std::vector<HomRecord> reply{hostPort(SWITCH, 0x20)};
        for (uint32_t i = 0; i < c.further; ++i)
            reply.push_back(kwbtest::impliedRecord(HRB_PORT, i));
        can(HRB_UPDATE, reply);
        LHPOI port{};
        port.ulPortNum = 0x20;
        port.ulSwitchNum = SWITCH;
        uint32_t implied = 9;
        EXPECT_EQ(rhPOI_update(&port, &implied), c.rc);
        EXPECT_EQ(implied, c.further);
        EXPECT_EQ(rhFamily_impliedHeld(), c.further > 0);
        EXPECT_EQ(last().application, "HRB_UPDATE(PORT)");
        // The port is the object of the request, and its switch travels as the number in the
        // object's path.
        EXPECT_EQ(field(last(), HRB_OBJ_PATH + HRB_PATH_NR), SWITCH);
        rhIDI_release();
    }
}

TEST_F(SwitchRequests, PortsListTheirLinkRecordsEachSizedForItsEntries)
{
    kwbtest::ThrowingFatalEnd fatal;
    HomRecord cxi = kwbtest::homRecord("CXI ", 28 + 12);
    le_put32(cxi.data() + 24, 1);
    // Six records, but two ports. The control unit record among the first port's links must be
    // passed over, leaving three links: two CII and one CXI.
    can(HRB_GET, {hostPort(SWITCH, 1), hostLinks(4), kwbtest::numberedRecord("CUI ", 124, 1), hostLinks(5), cxi,
                  hostPort(SWITCH, 2)});
    uint32_t count = 0;
    ASSERT_EQ(rhPOI_allFromHost(SWITCH, &count), 0u);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(qualifier(last(), 0), 83u);
    LHPOI port{};
    uint32_t links = 0;
    // The link count covers the records up to the next port, and this call also sets where
    // rhPOI_nextCII starts.
    rhPOI_nextPOI(&port, &links);
    EXPECT_EQ(port.ulPortNum, 1);
    ASSERT_EQ(links, 3u);
    struct Expected {
        const char* type;
        uint32_t entries;
        uint32_t bytes; // of the LH record
    };
    // The LH sizes grow by 16 bytes an entry where the host's grow by 12: 16 + 4 * 16 = 80 and 16
    // + 5 * 16 = 96. Sizing from the host's length would be too small.
    for (const Expected& e : {Expected{"CII", 4, 80}, Expected{"CII", 5, 96}, Expected{"CXI", 1, 96}}) {
        void* list = nullptr;
        rhPOI_nextCII(&list);
        ASSERT_NE(list, nullptr);
        EXPECT_STREQ(static_cast<const char*>(list), e.type);
        if (std::strcmp(e.type, "CII") == 0) {
            EXPECT_EQ(rhLinkRecordLHSize(hostLinks(e.entries).data()), e.bytes);
            const auto* cii = static_cast<const LHCII*>(list);
            ASSERT_EQ(cii->ulCount, e.entries);
            // The last entry lies inside the record allocated for it.
            EXPECT_EQ(cii->aEntries[e.entries - 1].ulNr, 0x100 + e.entries - 1);
        }
        // Each link record is allocated for the caller, who has to free it.
        op_freeMem(list);
    }
    void* list = nullptr;
    // The fourth request ends fatally and does not run on into the second port's records.
    EXPECT_INTERNAL_FAILURE(rhPOI_nextCII(&list));
    rhPOI_nextPOI(&port, &links);
    EXPECT_EQ(port.ulPortNum, 2);
    EXPECT_EQ(links, 0u);
}

TEST_F(SwitchRequests, SwitchConfigurationsAreReadNoFurtherThanTheirCount)
{
    kwbtest::ThrowingFatalEnd fatal;
    put(hostSwitchConfig(SWITCH, "A"));
    put(hostSwitchConfig(SWITCH, "B"));
    // A configuration of another switch, which must not show up in the count of two.
    put(hostSwitchConfig(SWITCH + 1, "C"));
    uint32_t count = 0;
    ASSERT_EQ(rhSCI_all(SWITCH, &count), 0u);
    ASSERT_EQ(count, 2u);
    for (const char* id : {"A", "B"}) {
        LHSCI config{};
        rhSCI_next(&config);
        // The host's identifier is padded; the LH form is a terminated string without the padding.
        // Adding "NEW" below shows the way back, blank-padded to eight characters.
        EXPECT_STREQ(config.szId, id);
        EXPECT_EQ(config.ulSwitchNum, static_cast<int32_t>(SWITCH));
        EXPECT_EQ(config.ulDefaultState, 'P') << "the host's default state";
    }
    LHSCI config{};
    EXPECT_INTERNAL_FAILURE(rhSCI_next(&config));
    EXPECT_EQ(rhSCI_release(), 0);

    uint32_t implied = 9;
    std::strcpy(config.szId, "NEW");
    config.ulSwitchNum = SWITCH;
    ASSERT_EQ(rhSCI_add(&config, &implied), 0u);
    EXPECT_EQ(implied, 0u);
    EXPECT_EQ(upko().families["SCI "].size(), 4u);
    EXPECT_EQ(name(last(), HRB_OBJ_NAME), "NEW     ");
}

TEST_F(SwitchRequests, MovingConnectionsGivesAContextWhateverHappens)
{
    kwbtest::ThrowingFatalEnd fatal;
    host_.server().clearLog();
    rhCtxt* ctxt = nullptr;
    // No pairs is a valid call, even with a null array. It sends nothing but still hands back an
    // empty context that the caller must free.
    EXPECT_EQ(rhPOI_moveConnections(&ctxt, 0, nullptr), 0u);
    ASSERT_NE(ctxt, nullptr);
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);
    EXPECT_TRUE(requests().empty());

    LHPOI ports[3] = {};
    for (uint32_t i = 0; i < 3; ++i) {
        ports[i].ulSwitchNum = static_cast<int32_t>(SWITCH + i);
        ports[i].ulPortNum = static_cast<int32_t>(0x10 + i);
    }
    // Three ports leave the last one without a partner.
    EXPECT_INTERNAL_FAILURE(rhPOI_moveConnections(&ctxt, 3, ports)) << "ports come in pairs";
    can(HRB_SET, {hostPort(SWITCH, 0x10)});
    ASSERT_EQ(rhPOI_moveConnections(&ctxt, 2, ports), 0u);
    EXPECT_EQ(rhCtxt_count(ctxt), 1u);
    rhCtxt_free(&ctxt);
    // Both ports of the pair go as records. The request also names the second, port 0x11 on the
    // next switch, as its secondary object.
    EXPECT_EQ(last().records.size(), 2u);
    EXPECT_EQ(field(last(), HRB_SOBJ_NR), 0x11u);
    EXPECT_EQ(field(last(), HRB_SOBJ_PATH + HRB_PATH_NR), SWITCH + 1);

    objs_setCurrentHOMVersion(static_cast<int32_t>(VERSION_1_8));
    host_.server().clearLog();
    // At this version the move is refused before anything is sent, and the context is still given.
    // Callers must free it on the error path too.
    EXPECT_EQ(rhPOI_moveConnections(&ctxt, 2, ports), static_cast<uint32_t>(RH_RC_NOT_SUPPORTED));
    ASSERT_NE(ctxt, nullptr);
    rhCtxt_free(&ctxt);
    EXPECT_TRUE(requests().empty());
}

TEST_F(SwitchRequests, PortConfigurationsGoInRangesOfSeventyAtMost)
{
    std::vector<LHPCI> all;
    for (uint32_t port = 0; port < 141; ++port) {
        put(hostPortConfig(SWITCH, "A", port));
        LHPCI config{};
        config.lField0 = static_cast<int32_t>(port);
        config.lField4 = SWITCH;
        std::strcpy(config.szConfigId, "A");
        config.lField20 = 'Y';
        all.push_back(config);
    }
    struct Case {
        uint32_t records;
        std::vector<size_t> ranges;
    };
    // 141 checks a last range of one record, 70 that an exact fit sends no empty range after it,
    // and 0 that an empty list sends nothing.
    for (const Case& c : {Case{141, {70, 70, 1}}, Case{70, {70}}, Case{0, {}}}) {
        host_.server().clearLog();
        // A fresh copy for each case, since the call writes the host's answers into the list it is
        // given.
        std::vector<LHPCI> list(all.begin(), all.begin() + c.records);
        ASSERT_EQ(rhPCI_updateInChunks(list), 0u);
        ASSERT_EQ(requests().size(), c.ranges.size()) << c.records;
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_EQ(requests()[i].records.size(), c.ranges[i]);
            EXPECT_EQ(requests()[i].application, "HRB_UPDATE(PORTCON) RANGE");
            // Ports run from 0 without gaps, so the ranges start at 0, 70 and 140.
            EXPECT_EQ(field(requests()[i], HRB_OBJ_NR), 70 * i) << "the HRB names each range's first";
        }
    }
    // The host's records came back into the list.
    uint32_t count = 0;
    ASSERT_EQ(rhPCI_all(SWITCH, "A", &count), 0u);
    ASSERT_EQ(count, 141u);
    LHPCI back{};
    rhPCI_next(&back);
    EXPECT_EQ(back.lField20, 'Y');
}

TEST_F(SwitchRequests, ARangeAnsweredWithFewerRecordsThanSentIsTheHostsBadDataAndNoneIsTaken)
{
    kwbtest::ThrowingFatalEnd fatal;
    LHPOI ports[2] = {};
    for (uint32_t i = 0; i < 2; ++i) {
        ports[i].ulSwitchNum = SWITCH;
        ports[i].ulPortNum = static_cast<int32_t>(0x10 + i);
    }
    // Two records for two ports sent, but only one is a port. The number of records alone is not
    // enough to accept the reply.
    can(HRB_UPDATE, {hostPort(SWITCH, 0x30), hostSwitchConfig(SWITCH, "A")});
    EXPECT_EQ(rhPOI_updateRange(2, ports), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    // Still 0x10 and not the 0x30 of the reply: the whole answer is checked before the first
    // record is converted, so the caller's array is never half replaced.
    EXPECT_EQ(ports[0].ulPortNum, 0x10);

    std::vector<LHPCI> configs(2);
    for (uint32_t i = 0; i < 2; ++i) {
        configs[i].lField0 = static_cast<int32_t>(i);
        configs[i].lField4 = SWITCH;
        std::strcpy(configs[i].szConfigId, "A");
    }
    can(HRB_UPDATE, {});
    EXPECT_EQ(rhPCI_updateRange(configs), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    can(HRB_UPDATE, {hostPortConfig(SWITCH, "A", 7)});
    EXPECT_EQ(rhPCI_updateRange(configs), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(configs[0].lField0, 0);
}

TEST_F(SwitchRequests, ConfigurationsOfMixedLengthsAreTheHostsBadDataAtTheOddOne)
{
    kwbtest::ThrowingFatalEnd fatal;
    HomRecord longer = hostSwitchConfig(SWITCH, "B");
    longer.resize(longer.size() + 16, 0);
    // The record carries its own length at offset 4, which has to match the new size for the
    // record to be well formed and merely longer than its neighbour.
    le_put32(longer.data() + 4, static_cast<uint32_t>(longer.size()));
    can(HRB_GET, {hostSwitchConfig(SWITCH, "A"), longer});
    uint32_t count = 0;
    // Reading the list succeeds with both counted. The odd length is reported only when the walk
    // reaches that record.
    ASSERT_EQ(rhSCI_all(SWITCH, &count), 0u);
    ASSERT_EQ(count, 2u);
    LHSCI config{};
    EXPECT_EQ(rhSCI_next(&config), 0);
    std::strcpy(config.szId, "KEPT");
    EXPECT_EQ(rhSCI_next(&config), RH_RC_BAD_HOST_DATA);
    // A failed step leaves the caller's record as it was, so the contents from before the call
    // remain.
    EXPECT_STREQ(config.szId, "KEPT");
    rhSCI_release();
}

TEST_F(SwitchRequests, InAnOpenGroupChangesAreQueuedLeavingNothingHeld)
{
    kwbtest::ThrowingFatalEnd fatal;
    put(hostSwitch(SWITCH));
    host_.server().clearLog();
    ASSERT_EQ(rhGroupActionStart(8), 0);
    LHSWI sw{};
    sw.ulSwitchNum = SWITCH;
    sw.alField64[0] = sw.alField64[2] = 'N';
    LHCUI cu{};
    LHDVI dev{};
    LHPOI port{};
    LHSCI config{};
    LHOSI osi{};
    auto odi = std::make_unique<LHODI>();
    uint32_t implied = 0, cus = 0, devs = 0;
    // Eight calls fill the group of eight. The two reads are queued like the changes, so their
    // output records hold no answer yet when the calls return.
    const uint32_t queued[] = {
        rhSWI_add(&sw, &implied, &cu, &dev), rhSWI_update(&sw, &implied, &cus, &devs, 1),
        rhSWI_getFromHost(SWITCH, &sw),      rhPOI_update(&port, &implied),
        rhSCI_add(&config, &implied),        rhOSI_add(&osi),
        rhODI_connect(odi.get(), &implied),  rhODI_getlinkFromHost("A", 0, 0, odi.get()),
    };
    for (uint32_t rc : queued)
        EXPECT_EQ(rc, RH_STATUS_QUEUED);
    // Queueing sends nothing and takes no hold, which is why these calls can follow one another
    // without the releases needed outside a group.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(rhGroupActionQueued(), 8u);
    EXPECT_FALSE(rhFamily_impliedHeld());
    uint32_t count = 0;
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&count));
}

} // namespace
