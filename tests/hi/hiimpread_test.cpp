/*
 * Feeds lists of change records, as a host would report them, to the code that applies implied
 * changes. A delete record marks the object and its dependents; an add record reads the object
 * from the fake host and adds it to GstaHiUpdates. Devices are the exception: added ones are made
 * from the record set by rangeOf, which must be called before process. On success the list holds
 * the change until the cleanup; on failure the list is dropped and the host state is idle again.
 * The last tests follow a change through its cleanup and its backout.
 */
#include <gtest/gtest.h>

#include "hi/hilink.h"
#include "hi/hport.h"
#include "impupd_fixture.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

using hitest::kImplied;

using hitest::HostIdi;
using hitest::kAdd;
using hitest::kDelete;

// These codes tell a record's own type and also name the parents in its key, as kProc does in
// chpidRecord.
constexpr uint32_t kProc = 5;
constexpr uint32_t kPart = 7;
constexpr uint32_t kChpidCode = 8;
constexpr uint32_t kSwitchCode = 9;
constexpr uint32_t kPortCode = 11;
constexpr uint32_t kCuCode = 13;
constexpr uint32_t kDevCode = 15;
constexpr uint32_t kCss = 28;
// Expected when a record has a function, a key or a count that the reader cannot use.
constexpr int32_t kWrongShape = static_cast<int32_t>(0x8000271Eu);
// Expected when a record is well formed but the object it refers to is not there.
constexpr int32_t kAbsentObject = static_cast<int32_t>(0x8000271Du);

// The CHPID is placed on P1 in channel subsystem 0. Its name is left empty, because the number
// identifies it.
HostIdi chpidRecord(uint32_t function, uint32_t number)
{
    return {function, kChpidCode, "", number, {{kProc, "P1", 0}, {kCss, "", 0}}};
}

// Builds host data and change records in short form. The host's structures start zeroed, so a test
// sets just the fields it needs.
class ImpliedRecords : public hitest::ImpliedTest {
protected:
    static LHPRI hostProc(const char* id)
    {
        LHPRI r{};
        std::strcpy(r.szProcId, id);
        std::strcpy(r.szProcUnit, "2964");
        return r;
    }
    static LHPOI hostPort(uint32_t sw, uint32_t port)
    {
        LHPOI r{};
        r.ulSwitchNum = static_cast<int32_t>(sw);
        r.ulPortNum = static_cast<int32_t>(port);
        return r;
    }
    static HostIdi portRecord(uint32_t sw, uint32_t port)
    {
        return {kAdd, kPortCode, "", port, {{kSwitchCode, "", sw}}};
    }
    // A device record for a ranged add of `count`, as the caller sends it.
    static void rangeOf(uint32_t devId, uint16_t count, bool exposures = false)
    {
        // Static, so that the address handed to the context is still valid when process runs after
        // this function has returned. A further call overwrites the same record.
        static LHDVI sent;
        sent = LHDVI{};
        sent.ulDevId = static_cast<int32_t>(devId);
        sent.ulBaseDevId = static_cast<int32_t>(devId);
        std::strcpy(sent.szDevUnit, "3390");
        sent.eMultExpFlag = exposures ? 'Y' : 'N';
        sent.eGroupDevFlag = 'N';
        // The count is passed on as given. In the tests below it covers the device sent as well as
        // those reported for it.
        hiImpUpd_setRangeAddContext(&sent, count);
    }
    static HostIdi devRecord(uint32_t devId) { return {kAdd, kDevCode, "", devId, {}}; }
    static std::vector<intptr_t> exposuresOf(const tagHDEV* device)
    {
        std::vector<intptr_t> all;
        for (int32_t i = 0; i < vla_size(device->vlaExposures); ++i)
            all.push_back(vla_get(device->vlaExposures, i));
        return all;
    }
};

TEST_F(ImpliedRecords, NoRecordsGiveTheCodeOfWhatTheChangeAlreadyHolds)
{
    EXPECT_EQ(process({}), 0);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << "an empty change keeps the state it found";
    tagHCU* held = cu(0x100);
    GstaHiUpdates = sta_add(GstaHiUpdates, held);
    // The same empty list now gives kImplied, because the code depends on what the update list
    // holds and not on the records alone.
    EXPECT_EQ(process({}), kImplied);
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    EXPECT_EQ(host.calls("rhPRI_get"), 0);
    EXPECT_EQ(msgstack_top(), nullptr) << "the status text is taken down";
}

TEST_F(ImpliedRecords, RecordsOfObjectsWithoutARuleAreReadAndPassedOver)
{
    // A switch configuration, an OS configuration and a device added
    // outside a ranged add.
    EXPECT_EQ(process({{kAdd, 34, "CFG1", 0x1A, {{kSwitchCode, "", 0x1A}}},
                       {kAdd, 29, "OSCONF01", 0, {}},
                       {kAdd, kDevCode, "", 0x01000000, {}}}),
              0);
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    EXPECT_EQ(host.log().size(), 0u);
}

TEST_F(ImpliedRecords, ProcessorsAndPartitionsAreReloaded)
{
    host.processors.push_back(hostProc("P1"));
    LHPAI lp{};
    std::strcpy(lp.szName, "LP1");
    std::strcpy(lp.szProcId, "P1");
    lp.ulCssId = 0;
    host.partitions.push_back(lp);
    // The processor's record comes first, because the partition is hung on the processor that the
    // first record loads.
    ASSERT_EQ(process({{kAdd, kProc, "P1", 0, {}}, {kAdd, kPart, "LP1", 0, {{kProc, "P1", 0}, {kCss, "", 0}}}}),
              kImplied);
    EXPECT_EQ(host.logOf({"rhPRI_get", "rhPAI_get"}),
              (std::vector<std::string>{"rhPRI_get(\"P1\")", "rhPAI_get(\"P1\",0x0,\"LP1\")"}));
    // Updates follow the order of the records, and the casts below rely on that.
    ASSERT_EQ(updates().size(), 2u);
    auto* proc = static_cast<tagHPROC*>(updates()[0]);
    auto* part = static_cast<tagHPART*>(updates()[1]);
    EXPECT_STREQ(proc->szProcId, "P1");
    EXPECT_EQ(part->lpHProc, proc) << "the new partition hangs on its processor";
    EXPECT_TRUE(HObj_isNew(proc));
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
}

TEST_F(ImpliedRecords, ADeletedChpidIsMarkedWithItsLinksAndAnAddedOneReloaded)
{
    tagHPROC* p1 = proc("P1");
    tagHCHPID* gone = chpid(p1, 0x10, 0);
    tagHPART* lp = part(p1, "LP1", 0, 1);
    auto* access = make<tagHCHPIDPART>(TYPE_HCHPIDPART);
    // The access is linked to both ends, so the test can show that deleting the CHPID takes the
    // access but leaves the partition.
    ASSERT_EQ(HObjs_link(gone, access), 0);
    ASSERT_EQ(HObjs_link(lp, access), 0);
    LHCPI added{};
    added.ulChpid = 0x11;
    std::strcpy(added.szProcId, "P1");
    added.ulType = 17;
    added.ulAccessMode = 1;
    // The host keeps 0x11 alone. Deleting 0x10 needs no host record, and the log below shows a
    // read for the added CHPID only.
    host.chpids.push_back(added);
    ASSERT_EQ(process({chpidRecord(kDelete, 0x10), chpidRecord(kAdd, 0x11)}), kImplied);
    EXPECT_TRUE(marked(gone));
    EXPECT_TRUE(marked(access)) << "its partition access goes with it";
    EXPECT_FALSE(marked(lp));
    EXPECT_EQ(host.logOf({"rhCPI_get"}), (std::vector<std::string>{"rhCPI_get(\"P1\",0x0,0x11)"}));
    // The deleted CHPID and its access take the first two places, so the reloaded one is at index
    // 2.
    ASSERT_EQ(updates().size(), 3u);
    auto* reloaded = static_cast<tagHCHPID*>(updates()[2]);
    EXPECT_EQ(reloaded->ulChpid, 0x11u);
    EXPECT_EQ(reloaded->lpChpidProc, p1);
}

TEST_F(ImpliedRecords, AddedPortsAreLoadedWithOneRequestPerSwitchAndLinked)
{
    tagHSWITCH* a = hswitch(0x1A);
    tagHSWITCH* b = hswitch(0x1B);
    host.ports = {hostPort(0x1A, 0x05), hostPort(0x1A, 0x06), hostPort(0x1A, 0x07), hostPort(0x1B, 0x05)};
    // The records alternate between the switches: 1A, 1B, 1A. The ports of one switch are still
    // fetched together, so the updates come out grouped as 05 and 06 of the first, then 05 of the
    // second.
    ASSERT_EQ(process({portRecord(0x1A, 0x05), portRecord(0x1B, 0x05), portRecord(0x1A, 0x06)}), kImplied);
    EXPECT_EQ(host.logOf({"rhPOI_all"}), (std::vector<std::string>{"rhPOI_all(0x1A)", "rhPOI_all(0x1B)"}));
    // One release for each of the two port lists fetched.
    EXPECT_EQ(host.calls("rhPOI_release"), 2);
    ASSERT_EQ(updates().size(), 3u) << "port 07, not reported, is left alone";
    std::vector<std::pair<void*, uint32_t>> loaded;
    for (void* entry : updates()) {
        auto* port = static_cast<tagHPORT*>(entry);
        loaded.emplace_back(port->lpHSwitch, port->ulPortNum);
    }
    EXPECT_EQ(loaded, (std::vector<std::pair<void*, uint32_t>>{{a, 0x05}, {a, 0x06}, {b, 0x05}}));
}

TEST_F(ImpliedRecords, DeletedControlUnitsAndDevicesAreMarkedWithWhatTheyTakeAlong)
{
    tagHPROC* p1 = proc("P1");
    tagHCU* unit = cu(0x100);
    auto* attachment = make<tagHCUPROC>(TYPE_HCUPROC);
    ASSERT_EQ(HObjs_link(unit, attachment), 0);
    ASSERT_EQ(HObjs_link(p1, attachment), 0);
    tagHDEV* device = dev(0x02000000);
    tagHDEVPROC* devAttachment = devProc(device, p1, 0);
    // The delete records carry no parents: control units and devices are found by number alone.
    // The processor at the other end of both attachments stays.
    ASSERT_EQ(process({{kDelete, kCuCode, "", 0x100, {}}, {kDelete, kDevCode, "", 0x02000000, {}}}), kImplied);
    for (const void* object : std::initializer_list<const void*>{unit, attachment, device, devAttachment})
        EXPECT_TRUE(marked(object)) << HObj_typeName(HObj_check(object)->hdr.type);
    EXPECT_FALSE(marked(p1));
}

TEST_F(ImpliedRecords, ARangeOfPlainDevicesGivesADeviceForEachRecord)
{
    // The range of 4 includes the device that was sent, 0x01000000, so the host reports the three
    // others.
    rangeOf(0x01000000, 4);
    ASSERT_EQ(process({devRecord(0x01010000), devRecord(0x01020000), devRecord(0x01030000)}), kImplied);
    std::vector<uint32_t> made;
    for (void* entry : updates()) {
        EXPECT_TRUE(HObj_isNew(entry));
        made.push_back(static_cast<tagHDEV*>(entry)->ulDevId);
    }
    EXPECT_EQ(made, (std::vector<uint32_t>{0x01010000, 0x01020000, 0x01030000}));
    EXPECT_STREQ(static_cast<tagHDEV*>(updates()[0])->szDevUnit, "3390") << "made from the record sent";
    rangeOf(0x01000000, 2);
    EXPECT_EQ(hiImpUpd_setRangeAddContext(nullptr, 0), 0) << "the context was reset after the records";
}

// Two bases are asked for. The device sent and the three records make four devices, so there are
// two per base: 0x01000000 with exposure 0x01010000, and 0x01020000 with 0x01030000. Exposures are
// entered in their base's array and do not become devices, so one new object appears.
TEST_F(ImpliedRecords, ARangeOfExposedDevicesGivesOneBaseAndAnExposurePerBase)
{
    tagHDEV* first = dev(0x01000000);
    first->eMultExpFlag = 'Y';
    // The first base has to be in the model with an exposure array, since the first record is
    // entered there.
    first->vlaExposures = vla_saveNewLONG(0);
    rangeOf(0x01000000, 2, true);
    ASSERT_EQ(process({devRecord(0x01010000), devRecord(0x01020000), devRecord(0x01030000)}), kImplied);
    ASSERT_EQ(updates().size(), 1u);
    auto* second = static_cast<tagHDEV*>(updates()[0]);
    EXPECT_EQ(second->ulDevId, 0x01020000u);
    EXPECT_EQ(exposuresOf(first), (std::vector<intptr_t>{0x01010000}));
    EXPECT_EQ(exposuresOf(second), (std::vector<intptr_t>{0x01030000}));
}

// Host records that break what the reader expects drop the change with a
// code of the host's fault; nothing ends the program.
TEST_F(ImpliedRecords, RecordsOfTheWrongShapeOrForAbsentObjectsDropTheChange)
{
    struct Case {
        const char* what;
        std::vector<HostIdi> records;
        // Zero means that the case runs without a ranged add.
        uint16_t range;
        int32_t rc;
        bool exposures = false;
    };
    // Two rows turn on the count. Two records and the device sent make three devices, which 4 does
    // not divide. The exposure row has a count that fits, two per base, but base 0x01000000 is not
    // in the model, so the first exposure has no place to go.
    const std::vector<Case> cases = {
        {"processor delete", {{kDelete, kProc, "P1", 0, {}}}, 0, kWrongShape},
        {"partition delete", {{kDelete, kPart, "LP1", 0, {{kProc, "P1", 0}, {kCss, "", 0}}}}, 0, kWrongShape},
        {"control unit added", {{kAdd, kCuCode, "", 0x100, {}}}, 0, kWrongShape},
        {"CHPID without CSS", {{kDelete, kChpidCode, "", 0x10, {{kProc, "P1", 0}}}}, 0, kWrongShape},
        {"port without switch", {{kAdd, kPortCode, "", 5, {}}}, 0, kWrongShape},
        {"range does not divide", {devRecord(0x01010000), devRecord(0x01020000)}, 4, kWrongShape},
        {"exposure without base",
         {devRecord(0x01010000), devRecord(0x01020000), devRecord(0x01030000)},
         2,
         kAbsentObject,
         true},
        {"CHPID absent", {chpidRecord(kDelete, 0x77)}, 0, kAbsentObject},
        {"port absent", {{kDelete, kPortCode, "", 5, {{kSwitchCode, "", 0x1A}}}}, 0, kAbsentObject},
        {"control unit absent", {{kDelete, kCuCode, "", 0x999, {}}}, 0, kAbsentObject},
        {"device absent", {{kDelete, kDevCode, "", 0x09000000, {}}}, 0, kAbsentObject},
        {"switch of added port absent", {portRecord(0x3C, 5)}, 0, kAbsentObject},
    };
    // Put on the list in each case, so that a failure is seen to drop a change that already holds
    // something.
    tagHCU* kept = cu(0x100);
    for (const Case& c : cases) {
        // The case before should have left the list null, so there is something to delete in the
        // first round, or after a case that failed its checks.
        if (GstaHiUpdates != nullptr)
            GstaHiUpdates = sta_del(GstaHiUpdates);
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        GstaHiUpdates = sta_add(GstaHiUpdates, kept);
        if (c.range != 0)
            rangeOf(0x01000000, c.range, c.exposures);
        EXPECT_EQ(process(c.records), c.rc) << c.what;
        EXPECT_EQ(GstaHiUpdates, nullptr) << c.what;
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE) << c.what;
        EXPECT_EQ(msgstack_top(), nullptr) << c.what;
        EXPECT_EQ(hiImpUpd_setRangeAddContext(nullptr, 0), 0) << c.what;
        EXPECT_FALSE(rhFamily_impliedHeld()) << c.what;
        // A case that fails partway must not leave devices behind that it had made from earlier
        // records.
        EXPECT_EQ(op_countObjs(TYPE_HDEV), 0) << c.what;
    }
}

TEST_F(ImpliedRecords, AFailingReloadDropsTheChangeWithTheHostsCode)
{
    // The fake host has no CHPIDs here. Its own code comes back unchanged, unlike the reader's
    // codes in the table above.
    ASSERT_EQ(process({chpidRecord(kAdd, 0x11)}), kwbtest::FakeHost::kAbsent);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 0);
}

TEST_F(ImpliedRecords, TheDataInterfaceSeesTheMarkedObjectsAndTheCleanupDestroysThem)
{
    tagHPROC* p1 = proc("P1");
    tagHCHPID* gone = chpid(p1, 0x10, 0);
    tagHCU* unit = cu(0x100);
    auto* link = make<tagHCUCHPID>(TYPE_HCUCHPID);
    ASSERT_EQ(HObjs_link(unit, link), 0);
    ASSERT_EQ(HObjs_link(gone, link), 0);
    LHCPI added{};
    added.ulChpid = 0x11;
    std::strcpy(added.szProcId, "P1");
    added.ulType = 17;
    added.ulAccessMode = 1;
    host.chpids.push_back(added);
    ASSERT_EQ(process({chpidRecord(kDelete, 0x10), chpidRecord(kAdd, 0x11)}), kImplied);
    STA* deleted = sta_new(8, HI_UPDATES_GROWTH, 0);
    // The set holds the CHPID and then the link found through it. The CHPID that was added is not
    // in it.
    ASSERT_EQ(hiDeletedHObjSet(&deleted), 2u);
    EXPECT_EQ(sta_at(deleted, 0), gone);
    EXPECT_EQ(sta_at(deleted, 1), link);
    // Done for the CHPID and not for the link, yet the cleanup below destroys both.
    hiHObj_clearDeletePending(gone);
    // Frees the set and not the objects in it, which the cleanup still needs.
    sta_del(deleted);
    STA* addedSet = sta_new(8, HI_UPDATES_GROWTH, 0);
    ASSERT_EQ(hiAddedHObjSet(&addedSet), 1u);
    auto* fresh = static_cast<tagHCHPID*>(sta_at(addedSet, 0));
    // With the add acknowledged, the cleanup can bring the new CHPID to its plain initial status.
    hiHObj_clearAddPending(fresh);
    sta_del(addedSet);
    ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    // The one left is the added CHPID, so its pointer can still be used after the cleanup.
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 1);
    EXPECT_EQ(fresh->wStatus, HOBJS_INIT);
    EXPECT_EQ(vla_size(unit->vlaHCuChpids), 0) << "the control unit keeps no link to what went";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(GstaHiUpdates, nullptr);
}

TEST_F(ImpliedRecords, TheBackoutOfAFailedChangeRestoresTheMarks)
{
    tagHPROC* p1 = proc("P1");
    tagHCHPID* gone = chpid(p1, 0x10, 0);
    dropUnits();
    // The unit of work is started before the change, so that the marks set by process fall into it
    // and can be taken back.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    // Records the state of the store before the change, for the comparison after the backout.
    StoreNote* note = comp_noteStore();
    // The CHPID is marked before the absent control unit fails the change.
    EXPECT_EQ(process({chpidRecord(kDelete, 0x10), {kDelete, kCuCode, "", 0x999, {}}}), kAbsentObject);
    // The failed change drops its list but does not unmark objects. The mark goes with the backout
    // that follows.
    EXPECT_TRUE(marked(gone));
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    // Compares the whole store with the note and not just the CHPID, so other traces of the change
    // would show too. The note is freed after this.
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    comp_freeNote();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    EXPECT_FALSE(HObj_isDeleted(gone));
}

} // namespace
