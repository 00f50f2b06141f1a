// Deletes sent to the HOM server stand-in in-process: the ranged device
// delete, CHPIDs kept local, the entry's checks, what a delete leaves
// marked, a refusal backed out whole, and a switch's implied records by the
// host's level.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hi/hidel.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/rhver.h"
#include "hisend_fixture.h"
#include "homlinks.h"
#include "homwire.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"

namespace {

class HiDel : public hitest::HiSendTest {
protected:
    // The list lives only for this call and is deleted whether or not hiDel succeeds; the objects
    // in it are not touched by that. CHPIDs are sent to the host unless a test passes 0.
    int32_t del(const std::vector<void*>& objects, int32_t sendChpids = 1)
    {
        OCL list = listOf(objects);
        const int32_t rc = hiDel(list, sendChpids);
        ocl_del(list);
        return rc;
    }
    // Objects are counted over the whole model, so a test can tell that none of a type is left
    // without knowing their numbers.
    static int32_t live(OBJTYPEID type)
    {
        OCL all = ocl_new(8);
        const int32_t n = HObj_allSet(type, &all);
        ocl_del(all);
        return n;
    }
    // The host's records of the change stand committed before it.
    void committed() { ASSERT_EQ(hiCommit() & 0xFFFFu, 0u); }
};

TEST_F(HiDel, DevicesGoInOneRangedDeleteNamingTheFirstWithTheOthersInAList)
{
    struct Row {
        uint32_t devices;
        std::vector<uint32_t> listed;
    };
    // With three devices the request block names 0x1000 and the list holds 0x1001 and 0x1002. With
    // one there is nothing left for a list.
    const Row rows[] = {{3, {0x1001u << 16, 0x1002u << 16}}, {1, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.devices);
        // The devices are put into the host's store as well as into the model, since the delete
        // has to find them in both.
        store().devices(0x1000, row.devices);
        std::vector<void*> devices;
        for (uint32_t n = 0; n < row.devices; ++n)
            devices.push_back(dev((0x1000 + n) << 16));
        server().clearLog();
        ASSERT_EQ(del(devices), 0);
        const auto sent = changes();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->function, HRB_DELETE);
        EXPECT_EQ(sent[0]->object, HRB_DEV);
        EXPECT_EQ(sent[0]->application, "HRB_DELETE(DEVID) RANGE");
        // The first device is named in the request block itself, with its number in the upper
        // half, and must not appear again in the list.
        EXPECT_EQ(le_get32(sent[0]->hrb.data() + HRB_OBJ_NR), 0x1000u << 16);
        if (row.listed.empty()) {
            EXPECT_TRUE(sent[0]->records.empty()) << "one device sends no list";
        } else {
            ASSERT_EQ(sent[0]->records.size(), 1u);
            std::vector<uint32_t> listed;
            // The list record is decoded into numbers, so the comparison also covers their order.
            ASSERT_TRUE(homListNumbers(sent[0]->records[0], listed));
            EXPECT_EQ(listed, row.listed);
        }
        EXPECT_EQ(live(TYPE_HDEV), 0);
        EXPECT_TRUE(server().openUpko()->families["DVI "].empty());
        EXPECT_FALSE(rhFamily_impliedHeld()) << "the host's implied records are released";
        EXPECT_EQ(GstaHiUpdates, nullptr);
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    }
}

TEST_F(HiDel, ACHPIDIsDeletedOnTheHostOnlyWithTheFlagAndLocallyEitherWay)
{
    // With flag 0 the model loses the CHPID but the host keeps its record; with 1 both lose it.
    // The expected sizes, 0 or 1 requests and 1 or 0 records, follow from that.
    for (const int32_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        store().processor("P1").chpid("P1", 0, 0x40);
        tagHPROC* p = proc("P1");
        tagHCHPID* c = chpid(p, 0x40, 0);
        server().clearLog();
        ASSERT_EQ(del({c}, flag), 0);
        const auto sent = changes();
        ASSERT_EQ(sent.size(), flag == 1 ? 1u : 0u);
        if (flag == 1) {
            EXPECT_EQ(sent[0]->application, "HRB_DELETE(CHPID)");
        }
        EXPECT_EQ(hiHChpid_find("P1", 0, 0x40), nullptr);
        EXPECT_EQ(vla_size(p->vlaHChpids), 0) << "its processor lost it";
        EXPECT_EQ(server().openUpko()->families["CPI "].size(), flag == 1 ? 0u : 1u);
        // Both rounds leave P1 on the host, and the one with flag 0 leaves the CHPID too, so the
        // store is emptied. The processor is unlinked before it is destroyed, and the next round
        // can build P1 afresh.
        server().openUpko()->families.clear();
        HObj_unlinkAll(p);
        HObj_destroy(p);
    }
}

TEST_F(HiDel, AnEmptyListSendsNothingAndAnAccessedOrDependentObjectIsAnInternalFailure)
{
    EXPECT_EQ(del({}), 0);
    EXPECT_TRUE(server().requests().empty()) << "no host change is opened";
    EXPECT_EQ(GstaHiUpdates, nullptr);

    const kwbtest::ThrowingFatalEnd throwing;
    tagHCU* accessed = cu(0x100);
    // The mark is set by hand, which gives the state of an object under update without any handle
    // for it.
    accessed->wStatus |= HOBJS_ACCESSED_FOR_UPDATE;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { del({accessed}); }), FATALEND_ASSERT);
    // After each fatal end the host interface is put back, or the next case could fail for the
    // state left behind and not for its own reason.
    resetHostInterface();
    tagHPORT* port = make<tagHPORT>(TYPE_HPORT);
    EXPECT_EQ(kwbtest::fatalEndOf([&] { del({port}); }), FATALEND_ASSERT) << "a port goes only with its switch";
    resetHostInterface();
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(kwbtest::fatalEndOf([&] {
                  // Unit 0x101 is neither accessed nor dependent, so it is the state alone, not
                  // idle on entry, that stops this delete.
                  hi_setHostState(HISTATE_REFRESH);
                  del({cu(0x101)});
              }),
              FATALEND_ASSERT);
}

TEST_F(HiDel, WhatADeviceTakesAlongStaysMarkedUntilTheCleanUp)
{
    store().devices(0x2000, 1);
    tagHDEV* d = dev(0x2000u << 16);
    // The attachment and the OS link exist only in the model. Their marks therefore come from the
    // program's own walk over the device's dependents, not from records the host sent.
    auto* attachment = make<tagHDEVPROC>(TYPE_HDEVPROC);
    ASSERT_EQ(HObjs_link(attachment, d), 0);
    ASSERT_EQ(HObjs_link(attachment, proc("P1")), 0);
    auto* link = make<tagHDEVOS>(TYPE_HDEVOS);
    ASSERT_EQ(HObjs_link(link, d), 0);
    ASSERT_EQ(HObjs_link(link, opsys("OS1")), 0);
    // This code is no failure: the delete went through, and the caller still has implied changes
    // to deal with.
    ASSERT_EQ(del({d}), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    EXPECT_EQ(hiHDev_find(0x2000u << 16), nullptr) << "the device itself is gone";
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    ASSERT_NE(GstaHiUpdates, nullptr);
    // The two entries are the attachment and the OS link. The device is not among them, because
    // the host has confirmed its delete and it has left the model.
    EXPECT_EQ(sta_size(GstaHiUpdates), 2u);
    // Marked objects stay allocated until the clean-up, so these pointers may still be read here
    // but not after it.
    EXPECT_TRUE(HObj_isDeleted(attachment));
    EXPECT_TRUE(HObj_isDeleted(link));
    EXPECT_EQ(hiImpUpdate_cleanup(), 0);
    EXPECT_EQ(live(TYPE_HDEVPROC) + live(TYPE_HDEVOS), 0);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
}

TEST_F(HiDel, ARefusedDeleteLeavesModelAndStoreAsTheyWereAfterTheBackout)
{
    // The second unit is not on the host: its delete is refused after the
    // first was sent and removed.
    store().controlUnit(0x100).devices(0x3000, 2);
    // The store's records are committed so that the backout returns to them and not to an empty
    // host.
    committed();
    tagHCU* first = cu(0x100);
    tagHCU* second = cu(0x101);
    std::vector<void*> devices{dev(0x3000u << 16), dev(0x3001u << 16)};
    // The unit starts after the model is built, otherwise the backout would take the test's own
    // objects away too.
    startUnit();
    server().clearLog();
    const int32_t rc = del({first, second, devices[0], devices[1]});
    EXPECT_TRUE(rh_failed(rc));
    // The two requests are the delete of 0x100, which succeeds, and that of 0x101, which is
    // refused.
    EXPECT_EQ(changes().size(), 2u) << "the devices' delete was not reached";
    EXPECT_EQ(hiHCu_find(0x100), nullptr) << "removed in the model until the backout";
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_FALSE(rhFamily_impliedHeld());
    backOut();
    ASSERT_NE(hiHCu_find(0x100), nullptr);
    // The model gets both units back, while the store below has only one, as 0x101 was never
    // there.
    EXPECT_NE(hiHCu_find(0x101), nullptr);
    EXPECT_EQ(live(TYPE_HDEV), 2);
    EXPECT_EQ(server().openUpko()->families["CUI "].size(), 1u);
    EXPECT_EQ(server().openUpko()->families["DVI "].size(), 2u);
}

TEST_F(HiDel, ASwitchsImpliedRecordsAreTakenFromLevelFiveOnAndLetGoBelow)
{
    struct Row {
        const char* what;
        uint32_t major, minor;
        int32_t inHouse;
        bool marked;
    };
    // Version 1.4 is the first of these that supports level 5, and 1.3 lies just below it. The
    // in-house setting must not change the outcome for 1.3.
    const Row rows[] = {
        {"level 5", 1, 4, 0, true},
        {"below level 5", 1, 3, 0, false},
        // The host breaks its own rule: traced, and the program goes on.
        {"below level 5 in house", 1, 3, 1, false},
    };
    // The version is global to the program, so it is kept here and restored after the loop.
    const int32_t version = objs_getCurrentHOMVersion();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(row.major, row.minor)));
        setInHouse(row.inHouse);
        // This checks the table's own assumption about the version before the outcome is judged by
        // it.
        ASSERT_EQ(rhomSupports(5) != 0, row.marked);
        tagHSWITCH* s = hswitch(0x20);
        // The unit carries the number that the canned reply names as deleted along with the
        // switch, and no link ties the two together. Only the host's record can get it marked.
        tagHCU* internal = cu(0x0F20);
        host().can(HRB_DELETE, {homwire::impliedDelete(HRB_PCU, 0x0F20)});
        const int32_t rc = del({s});
        setInHouse(0);
        EXPECT_EQ(rc, row.marked ? static_cast<int32_t>(HI_RC_IMPLIED_CHANGES) : 0);
        EXPECT_EQ(HObj_isDeleted(internal), row.marked);
        EXPECT_EQ(hiHSwitch_find(0x20), nullptr);
        EXPECT_FALSE(rhFamily_impliedHeld());
        if (row.marked) {
            // A marked unit also waits for an acknowledgement, which is cleared before the
            // clean-up removes it. In the other rows the unit was left alone and the test destroys
            // it.
            EXPECT_EQ(hiHObj_clearDeletePending(internal), 0);
            EXPECT_EQ(hiImpUpdate_cleanup(), 0);
        } else {
            HObj_destroy(internal);
        }
    }
    objs_setCurrentHOMVersion(version);
}

TEST_F(HiDel, ALocalDeleteMarksTheObjectAndItsDependentsAndWantsNoOpenChange)
{
    tagHDEV* d = dev(0x2000u << 16);
    auto* attachment = make<tagHDEVPROC>(TYPE_HDEVPROC);
    ASSERT_EQ(HObjs_link(attachment, d), 0);
    ASSERT_EQ(HObjs_link(attachment, proc("P1")), 0);
    ASSERT_EQ(hiDeleteHObjLocallyWithImpliedDels(d), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    EXPECT_TRUE(server().requests().empty()) << "nothing is sent";
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    ASSERT_NE(GstaHiUpdates, nullptr);
    // Here the device itself is one of the two entries, next to its attachment. Nothing was
    // confirmed by a host, so it is only marked and stays until the clean-up.
    EXPECT_EQ(sta_size(GstaHiUpdates), 2u);
    EXPECT_EQ(d->wStatus & (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK), HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    EXPECT_TRUE(HObj_isDeleted(attachment));
    EXPECT_EQ(hiHObj_clearDeletePending(d), 0);
    EXPECT_EQ(hiImpUpdate_cleanup(), 0);
    EXPECT_EQ(live(TYPE_HDEV) + live(TYPE_HDEVPROC), 0);

    // An implied change still open, even an empty one, is the caller's fault.
    const kwbtest::ThrowingFatalEnd throwing;
    // The table has no entries, which shows that the check looks at whether one exists and not at
    // what it holds.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    tagHCU* unit = cu(0x100);
    EXPECT_EQ(kwbtest::fatalEndOf([&] { hiDeleteHObjLocallyWithImpliedDels(unit); }), FATALEND_ASSERT);
    // The failure has to come before anything is marked.
    EXPECT_FALSE(HObj_isDeleted(unit));
}

// Each request of a delete of a CHPID, a unit and three devices refused in
// its turn: the code comes back, nothing stays open, no implied reply is
// held, and the backout leaves the model as it was.
TEST_F(HiDel, EachRefusedRequestIsBackedOutToTheModelAsItWas)
{
    store().processor("P1").chpid("P1", 0, 0x40).controlUnit(0x100).devices(0x1000, 3);
    tagHPROC* p = proc("P1");
    // The same pointers are used in every run, so the backout has to bring back these very objects
    // and not merely equal ones.
    std::vector<void*> objects{chpid(p, 0x40, 0), cu(0x100)};
    for (uint32_t n = 0x1000; n < 0x1003; ++n)
        objects.push_back(dev(n << 16));
    const int faulted = eachRequestRefused([&] { return del(objects); }, [] { EXPECT_FALSE(rhFamily_impliedHeld()); });
    // Three devices make one request, so five objects give three requests to refuse.
    EXPECT_EQ(faulted, 3) << "the CHPID's, the unit's and the ranged delete";
}

} // namespace
