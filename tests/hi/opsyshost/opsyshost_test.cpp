// The rest of the OS configurations' host operations against the HOM
// server stand-in: the devices of esoteric groups, a generic group's
// update, the disaster-recovery generation and the console list of a work
// file (read from the host) and of a production file (kept from its cache).
#include <gtest/gtest.h>

#include <algorithm>

#include "hi/conslist.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "opsys_standin.h"
#include "support/assert_hook.h"

namespace {

using namespace opsystest;
using hitest::membersOf;

// These tests call the host operations on esoteric groups, generic groups, generated
// configurations and console lists, and compare what was sent with what the UPKO and the model
// hold afterwards. Helpers turn a group record or a set of devices into plain id lists for that
// comparison. The console list is one shared object: in a work file it must be destroyed before
// another is built, while in a production file it is made once from cache records and outlives its
// users. A derived backend makes a chosen device read fail, to check that the replies are
// released.
std::vector<uint32_t> devicesOf(const HomRecord& group)
{
    std::vector<uint32_t> out;
    // The count is at offset 44 and the ids follow from 48, four bytes each. A count of 2 reads
    // offsets 48 and 52, and a record shorter than its count says yields just the ids that fit.
    const uint32_t count = group.size() >= 48 ? le_get32(group.data() + 44) : 0;
    for (uint32_t k = 0; k < count && 48 + 4 * k + 4 <= group.size(); ++k)
        out.push_back(le_get32(group.data() + 48 + 4 * k));
    return out;
}

// The ids are widened to intptr_t so that they compare directly with the members of an OCL.
std::vector<intptr_t> idsOf(std::vector<tagHDEV*> devices)
{
    std::vector<intptr_t> out;
    for (const tagHDEV* d : devices)
        out.push_back(static_cast<intptr_t>(d->ulDevId));
    return out;
}

// Two groups in OS1 and one in OS2, with the first device linked to one group on each side, so
// that a change in OS1 can be told from one in OS2.
class Esoterics : public OpsysStandIn {
protected:
    void SetUp() override
    {
        OpsysStandIn::SetUp();
        using kwbtest::devstore::edi;
        using kwbtest::devstore::egi;
        // The same EDTs and groups are made in the UPKO here and in the model below, because the
        // operations under test work on both.
        for (const HomRecord& r : {edi("OS1", "E1", ""), edi("OS2", "E2", ""), egi("OS1", "E1", "ESO1"),
                                   egi("OS1", "E1", "ESO2"), egi("OS2", "E2", "ESO3")})
            put(r);
        tagHEDT* e1 = model.edt(os1, "E1");
        eso1 = model.esoteric(e1, "ESO1");
        eso2 = model.esoteric(e1, "ESO2");
        eso3 = model.esoteric(model.edt(os2, "E2"), "ESO3");
        ASSERT_EQ(HObjs_link(eso1, devs[0]), 0);
        ASSERT_EQ(HObjs_link(eso3, devs[0]), 0);
        server().clearLog();
    }
    const HomRecord& group(const char* opsys, const char* edt, const char* name)
    {
        // The names are compared over the length given, as the record's fields are fixed in width:
        // the group at 8, the configuration at 16, the EDT at 24.
        for (const auto& [key, r] : upko().families["EGI "])
            if (std::memcmp(r.data() + 8, name, std::strlen(name)) == 0 &&
                std::memcmp(r.data() + 16, opsys, std::strlen(opsys)) == 0 &&
                std::memcmp(r.data() + 24, edt, std::strlen(edt)) == 0)
                return r;
        // Being static, the empty record can be returned by reference, and devicesOf makes an
        // empty list of it.
        static const HomRecord none;
        ADD_FAILURE() << name << " is not in the UPKO";
        return none;
    }
    tagHESOTERIC* eso1 = nullptr;
    tagHESOTERIC* eso2 = nullptr;
    tagHESOTERIC* eso3 = nullptr;
};

TEST_F(Esoterics, SettingReplacesTheGroupsOfThatConfigurationOnly)
{
    OCL none = setOf({});
    OCL groups = setOf({eso2});
    EXPECT_EQ(HEsotericSet_setHDevConnections(os1, groups, none), 0);
    EXPECT_TRUE(server().requests().empty()) << "no devices, nothing sent";

    OCL hdevs = setOf({devs[0], devs[1]});
    // The first device is in ESO1 and only ESO2 is named, so it leaves ESO1: the groups given
    // replace the device's earlier ones within this configuration.
    ASSERT_EQ(HEsotericSet_setHDevConnections(os1, groups, hdevs), 0);
    EXPECT_EQ(vla_size(eso1->vlaHDevs), 0);
    EXPECT_EQ(vla_size(eso2->vlaHDevs), 2);
    EXPECT_EQ(vla_size(eso3->vlaHDevs), 1) << "another configuration's group stays";
    ASSERT_EQ(sent(HRB_SET).size(), 1u);
    EXPECT_EQ(devicesOf(group("OS1", "E1", "ESO2")), (std::vector<uint32_t>{devs[0]->ulDevId, devs[1]->ulDevId}));
    EXPECT_TRUE(devicesOf(group("OS1", "E1", "ESO1")).empty());
    ocl_del(hdevs);
    ocl_del(groups);
    ocl_del(none);
}

TEST_F(Esoterics, ARefusedSettingIsBackedOutByTheUnitOfWork)
{
    kwbtest::PoolsTest::dropUnits();
    // The model is changed before the host answers, so a caller needs an open unit of work to get
    // the old state back after a refusal.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // Taken inside the unit and before the call, so it holds the state that backing out must
    // restore.
    StoreNote* note = comp_noteStore();
    answer(HRB_SET, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    OCL groups = setOf({eso2});
    OCL hdevs = setOf({devs[0]});
    EXPECT_TRUE(rh_failed(HEsotericSet_setHDevConnections(os1, groups, hdevs)));
    EXPECT_EQ(vla_size(eso2->vlaHDevs), 1) << "the model was changed before the request";
    // The failed call has left its change in the model; the undo steps here take it back, and the
    // note then matches again.
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    ocl_del(hdevs);
    ocl_del(groups);
}

TEST_F(Esoterics, DevicesJoinAndLeaveOneGroupInOneRequest)
{
    OCL none = setOf({});
    // An empty set succeeds without a request, which is why the counts at the end are still one
    // each.
    EXPECT_EQ(HEsoteric_connectHDevSet(eso2, none), 0);
    EXPECT_EQ(HEsoteric_disconnectHDevSet(eso2, none), 0);
    EXPECT_TRUE(server().requests().empty());
    OCL hdevs = setOf({devs[1], devs[2]});
    ASSERT_EQ(HEsoteric_connectHDevSet(eso2, hdevs), 0);
    EXPECT_EQ(vla_size(eso2->vlaHDevs), 2);
    // Both devices arrive with the single connect request, in the order of the set.
    EXPECT_EQ(devicesOf(group("OS1", "E1", "ESO2")), (std::vector<uint32_t>{devs[1]->ulDevId, devs[2]->ulDevId}));
    OCL one = setOf({devs[1]});
    ASSERT_EQ(HEsoteric_disconnectHDevSet(eso2, one), 0);
    EXPECT_EQ(vla_size(eso2->vlaHDevs), 1);
    EXPECT_EQ(devicesOf(group("OS1", "E1", "ESO2")), (std::vector<uint32_t>{devs[2]->ulDevId}));
    EXPECT_EQ(sent(HRB_CONNECT).size(), 1u);
    EXPECT_EQ(sent(HRB_DISCONNECT).size(), 1u);
    ocl_del(one);
    ocl_del(hdevs);
    ocl_del(none);
}

using Generation = OpsysStandIn;

TEST_F(Generation, AGenericUpdateSendsACopyAndLeavesTheRecord)
{
    HomRecord ggi = UpkoBuilder::record("GGI ", RH_GGI_SIZE);
    UpkoBuilder::text(ggi, 8, 8, "SYSDA");
    UpkoBuilder::text(ggi, 16, 8, "OS1");
    UpkoBuilder::text(ggi, 24, 2, "");
    put(ggi);
    LHGGI generic{};
    std::strcpy(generic.szName, "SYSDA");
    std::strcpy(generic.szOpsysId, "OS1");
    // The third element shows up at offset 32 of the record sent, checked below.
    generic.alField24[2] = 5;
    const LHGGI before = generic;
    ASSERT_EQ(HOpsys_updateGeneric(&generic), 0);
    // The whole record is compared, so a conversion to the host's form done in place would be
    // noticed.
    EXPECT_EQ(std::memcmp(&generic, &before, sizeof generic), 0);
    const std::vector<HomLoggedRequest> updates = sent(HRB_UPDATE);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].object, static_cast<uint32_t>(HRB_GENERIC));
    EXPECT_EQ(le_get32(updates[0].records.at(0).data() + 32), 5u);
}

TEST_F(Generation, TheGeneratedConfigurationsAreLoadedAndTheResultReleasedOnEveryPath)
{
    HomRecord site = UpkoBuilder::record("OSI ", RH_OSI_SIZE);
    UpkoBuilder::text(site, 8, 8, "DRSITE1");
    server().settings().generatedOpsys = {site};
    ASSERT_EQ(hiHOpsysGen(), 0);
    ASSERT_NE(hiHOpsys_find("DRSITE1"), nullptr);
    const std::vector<HomLoggedRequest> repeats = sent(HRB_REPEAT);
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(le_get32(repeats[0].hrb.data() + HRB_QUAL + HRB_QUAL_CODE), 136u);
    // The second qualifier lies one HRB_ENTRY_SIZE after the first.
    EXPECT_EQ(le_get32(repeats[0].hrb.data() + HRB_QUAL + HRB_ENTRY_SIZE + HRB_QUAL_CODE), 0u) << "not the deleted";
    int32_t type = 0;
    LHOSI rest{};
    // With -1 there is no copied record left to read, so the result was freed after it was loaded.
    EXPECT_EQ(rhCpy_next(&type, &rest, sizeof rest), -1) << "released";

    // The failing answer carries a record as well, so there is something to release on this path.
    answer(HRB_REPEAT, HRB_OPSYS, {site}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(hiHOpsysGen()));
    EXPECT_EQ(rhCpy_next(&type, &rest, sizeof rest), -1) << "released after a failure too";
}

// OS1 gets a console and an ordinary device, OS2 an ordinary one, so the lists of the two
// configurations differ.
class Consoles : public OpsysStandIn {
protected:
    void SetUp() override
    {
        OpsysStandIn::SetUp();
        defined(console, os1, {}, 'Y');
        defined(devs[0], os1, {{"OFFLINE", "No"}});
        defined(devs[1], os2, {{"OFFLINE", "No"}});
        server().clearLog();
    }
    // The qualifiers of the device gets sent, in order.
    std::vector<uint32_t> kindsAsked() const
    {
        std::vector<uint32_t> out;
        for (const HomLoggedRequest& r : sent(HRB_GET))
            out.push_back(le_get32(r.hrb.data() + HRB_QUAL + HRB_QUAL_CODE));
        return out;
    }
};

TEST_F(Consoles, AWorkFileReadsTheEligibleDevicesBeforeTheConsolesAndFreesTheList)
{
    ASSERT_EQ(consList_create(os1, 0), 0);
    // The order of the two requests is part of the check.
    EXPECT_EQ(kindsAsked(), (std::vector<uint32_t>{65, 79}));
    const ConsListEntry* entry = consList_next();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->lpHOpsys, os1);
    // The two lists have different sources: a device is eligible through its type "3270" and a
    // console through the 'Y' in its definition. Here both lead to the same device.
    EXPECT_EQ(membersOf(entry->oclEligible), idsOf({console}));
    EXPECT_EQ(membersOf(entry->oclConsoles), idsOf({console}));
    EXPECT_EQ(consList_next(), nullptr);
    // The position stays at the end once the list has been walked, so a second walk needs this
    // reset.
    consList_resetCurrentPosition();
    EXPECT_EQ(consList_next(), entry);
    EXPECT_EQ(consList_findHOpsys(os1), entry);
    EXPECT_EQ(consList_findHOpsys(os2), nullptr);
    EXPECT_INTERNAL_FAILURE(consList_create(os1, 0)) << "a second list";
    consList_destroy();
    EXPECT_FALSE(consList_exists());
    // No list exists any more, so this failure comes from the 3 and not from a second list.
    EXPECT_INTERNAL_FAILURE(consList_create(os1, 3));
}

TEST_F(Consoles, AFailingFirstListStopsBeforeTheSecondAndLeavesNoList)
{
    answer(HRB_GET, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(consList_create(nullptr, 0)));
    // One request was sent: the second list is not asked for once the first has failed.
    EXPECT_EQ(kindsAsked(), (std::vector<uint32_t>{65}));
    EXPECT_FALSE(consList_exists());
}

TEST_F(Consoles, TheConsoleSetsOfAConfigurationAreDeviceIds)
{
    OCL list = ocl_new(5);
    ASSERT_EQ(hiHOpsys_consoleDevSet(os1, 0, &list), 0);
    EXPECT_EQ(membersOf(list), idsOf({console}));
    // The list still holds the result of the call before. The 1 asks for eligible devices, and as
    // OS2 has none, the earlier member stays.
    ASSERT_EQ(hiHOpsys_consoleDevSet(os2, 1, &list), 0);
    EXPECT_EQ(membersOf(list), idsOf({console})) << "OS2 has no eligible devices";
    EXPECT_FALSE(consList_exists()) << "freed after use in a work file";
    ocl_del(list);
}

TEST_F(Consoles, AProductionFileKeepsItsListAndReadsNothing)
{
    setConfigIsProd(1);
    // The middle value tells the kinds apart: 0 is a console, 1 an eligible device.
    const ConsListCacheRecord records[] = {{"OS1", 0, static_cast<int32_t>(console->ulDevId)},
                                           {"OS2", 1, static_cast<int32_t>(devs[1]->ulDevId)}};
    ASSERT_EQ(consList_createFromCache(records, 2), 2);
    // With a list already present this succeeds in a production file, where a work file reports an
    // internal failure. It moves the position to the entry of OS2, so the next call returns that
    // one.
    ASSERT_EQ(consList_create(os2, 2), 0);
    const ConsListEntry* entry = consList_next();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->lpHOpsys, os2) << "placed on the configuration's entry";
    // Has no effect on a production list; the fixture's TearDown frees it with consList_release.
    consList_destroy();
    EXPECT_TRUE(consList_exists());
    EXPECT_TRUE(consList_isConsole(console));
    EXPECT_FALSE(consList_isConsole(devs[1])) << "eligible, not a console";
    OCL list = ocl_new(5);
    ASSERT_EQ(hiHOpsys_consoleDevSet(os2, 1, &list), 0);
    EXPECT_EQ(membersOf(list), idsOf({devs[1]}));
    ocl_del(list);
    EXPECT_TRUE(server().requests().empty());
}

// The online backend whose n-th device read fails, as a reply that runs
// short would make it.
class ShortDeviceReply : public HIHostCalls {
public:
    explicit ShortDeviceReply(int failing) : failing_(failing) {}
    int32_t rhDVI_next(LHDVI* out) override
    {
        // Reads are counted across all replies of one backend object, so the failing read may lie
        // in the second list.
        return ++reads_ == failing_ ? static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT) : HIHostCalls::rhDVI_next(out);
    }
    int32_t rhDVI_release() override
    {
        // Counted and then passed on, so the real reply is freed as well.
        ++releases;
        return HIHostCalls::rhDVI_release();
    }
    int releases = 0;

private:
    int failing_;
    int reads_ = 0;
};

TEST_F(Consoles, AFailingDeviceReadEndsTheBuildWithItsCodeAndFreesEverything)
{
    // OS1 now has two consoles and one eligible device, three device reads in all.
    defined(devs[2], os1, {}, 'Y');
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        // A new object for each pass starts both counters at zero.
        ShortDeviceReply calls(failing);
        RHHostCalls* previous = rh_installHostCalls(&calls);
        EXPECT_EQ(consList_create(os1, 0), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
        // Read 1 belongs to the eligible devices, so one reply exists when it fails. Reads 2 and 3
        // belong to the consoles, when both replies have been opened.
        EXPECT_EQ(calls.releases, failing == 1 ? 1 : 2) << "each reply released";
        EXPECT_FALSE(consList_exists());
        // Must come before the end of the pass, since calls is destroyed there while still
        // installed.
        rh_installHostCalls(previous);
    }
}

TEST_F(Consoles, AFailingRangeRequestLeavesNoConnectionOpen)
{
    HDevOSAttrs attrs{};
    ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[2], &attrs), 0);
    answer(HRB_PUTLINK, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    OCL opsyss = setOf({os1});
    // The set is not in the order of the device ids, and the start was made for its first member.
    OCL hdevs = setOf({devs[2], devs[1]});
    EXPECT_TRUE(rh_failed(HOpsysSet_connectHDevSet(opsyss, hdevs, &attrs, 0)));
    // Ending is left to the caller after a refused connect, and is valid whether or not the
    // connection is still open.
    HOpsys_endHDevConnection();
    EXPECT_FALSE(HOpsys_hDevConnectionOpen());
    EXPECT_EQ(hiHDevOS_find("OS1", devs[2]->ulDevId), nullptr);
    ocl_del(opsyss);
    ocl_del(hdevs);
}

} // namespace
