// Update handles sent to the HOM server stand-in in-process: the request of
// each kind of handle, the entry's checks, the range adds and the ranged
// device update, the new switch with its internal control unit, the new
// switch configuration, the reserved partition, and a failure part way
// through a list of handles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hiupdate.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhswitch.h"
#include "hi_fixture.h"
#include "homwire.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "rh_builder_fixture.h"
#include "support/assert_hook.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char kUpko[] = "USER1.UPKO01.WORK";
constexpr uint32_t kChpidObject = 8;

// Joins the model, the update entry and the server: a test puts records in the store, makes the
// matching model objects, gets or builds handles, sends them through hiUpdate and then looks at
// the request log, the model and the live handles.
class HiUpdate : public hitest::HiTest {
protected:
    void SetUp() override
    {
        host_ = std::make_unique<kwbtest::StandInHost>();
        HiTest::SetUp();
        host_->openForUpdate(kUpko);
        lh_initCaches();
        // The library's own host calls are installed for the test, and the earlier ones are kept
        // for TearDown to put back.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        hiuow_clear();
        server().clearLog();
    }
    void TearDown() override
    {
        // Updates left open by a failed send are ended first, while the host calls, the caches and
        // the server they may need are still in place; the host itself goes last.
        hiAbortUpdates();
        rhSWI_release();
        rhIDI_release();
        rh_installHostCalls(previous_);
        lh_termCaches();
        HiTest::TearDown();
        host_.reset();
    }

    HomServer& server() { return host_->server(); }
    UpkoBuilder store() { return UpkoBuilder(server().store(), kUpko); }
    void put(const HomRecord& r) { host_->put(r); }

    // Sends the handles; *objects gets what came back.
    int32_t send(const std::vector<HHObj*>& handles, std::vector<void*>* objects = nullptr)
    {
        // ocl_add returns the list to go on with, so its result has to be assigned back each time.
        OCL list = ocl_new(8);
        for (HHObj* h : handles)
            list = ocl_add(list, reinterpret_cast<intptr_t>(h));
        OCL out = ocl_new(8);
        const int32_t rc = hiUpdate(list, &out);
        // Copied whatever the return code was: after a failure part way through, the list holds
        // the objects finished before it, and tests count them.
        if (objects != nullptr)
            for (int32_t i = 0; i < ocl_size(out); ++i)
                objects->push_back(reinterpret_cast<void*>(ocl_at(out, i)));
        ocl_del(out);
        ocl_del(list);
        return rc;
    }
    // One handle of the object, its record as the host holds it.
    static HHObj* access(void* object)
    {
        OCL objects = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(object));
        OCL handles = ocl_new(1);
        EXPECT_EQ(hiAccessForUpdate(objects, &handles), 0);
        // Anything but exactly one handle gives nullptr, so callers check the result before they
        // read the record.
        HHObj* handle = ocl_size(handles) == 1 ? reinterpret_cast<HHObj*>(ocl_at(handles, 0)) : nullptr;
        ocl_del(handles);
        ocl_del(objects);
        return handle;
    }
    // The requests sent but those on the UPKO itself (the change's).
    std::vector<const HomLoggedRequest*> changes()
    {
        // The pointers lead into the server's log. A result has to be used before the next
        // clearLog and taken afresh after further requests.
        std::vector<const HomLoggedRequest*> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object != HRB_UPKO)
                out.push_back(&r);
        return out;
    }
    static std::string recordType(const HomLoggedRequest& r)
    {
        // A record starts with a type of four characters, blanks included, such as "CUI ". A
        // request without records gives an empty string, so the comparison fails instead of
        // reading past the end.
        return r.records.empty() ? "" : std::string(r.records[0].begin(), r.records[0].begin() + 4);
    }

    std::unique_ptr<kwbtest::StandInHost> host_;
    RHHostCalls* previous_ = nullptr;
};

// Declared ahead because the rows' functions take a reference to it, while the class itself
// follows the row type.
class HiUpdateRequests;

// What one handle must become on the wire. The application is compared as a prefix, so the text
// sent may go on after it; the record is the type of the first record sent.
struct RequestRow {
    const char* kind;
    // Makes what the handle needs in the model and the store; the handle.
    std::function<HHObj*(HiUpdateRequests&)> handle;
    uint32_t function;
    uint32_t object;
    const char* application;
    const char* record;
};

// The rows call store() on a HiUpdateRequests reference. C++ refuses that from the derived test
// class while the member is protected, so the names are made public here.
class HiUpdateRequests : public HiUpdate {
public:
    // The fixture's makers, for the rows.
    using HiTest::cs;
    using HiTest::cu;
    using HiTest::dev;
    using HiTest::hswitch;
    using HiTest::opsys;
    using HiTest::part;
    using HiTest::proc;
    using HiUpdate::access;
    using HiUpdate::store;
};

// Builds a handle for an add: its record is sized for the type and filled by the caller, and no
// model object is set, unlike a handle that comes from access().
template <typename Record> HHObj* newHandle(uint32_t type, const std::function<void(Record&)>& fill)
{
    HHObj* handle = HHObj_create(type, sizeof(Record));
    fill(*static_cast<Record*>(handle->lpLHObj));
    return handle;
}

// One row per kind of handle: the request it becomes on the wire.
TEST_F(HiUpdateRequests, EachKindOfHandleSendsOneRequestOfItsOwn)
{
    using T = HiUpdateRequests;
    // An update row needs its object in the store and in the model, because access() reads the one
    // for the other. An add row makes at most the owning processor, since the object itself must
    // not exist yet. Model and store are shared by all rows, so what one row made is still there
    // for the next.
    const std::vector<RequestRow> rows = {
        {"CHPID update",
         [](T& t) {
             t.store().processor("P1").chpid("P1", 0, 0x40);
             return T::access(T::chpid(T::proc("P1"), 0x40, 0));
         },
         HRB_UPDATE, kChpidObject, "HRB_UPDATE(CHPID)", "CPI "},
        {"control unit update",
         [](T& t) {
             t.store().controlUnit(0x100);
             return T::access(T::cu(0x100, "2107"));
         },
         HRB_UPDATE, HRB_PCU, "HRB_UPDATE(PCU)", "CUI "},
        {"device update",
         [](T& t) {
             t.store().devices(0x1000, 1);
             // The device number sits in the upper half of the id: 0x1000 becomes 0x10000000.
             return T::access(T::dev(0x1000u << 16));
         },
         HRB_UPDATE, HRB_DEV, "HRB_UPDATE(DEV) RANGE", "DVI "},
        {"partition update",
         [](T& t) {
             t.store().processor("P1").partition("P1", 0, "LP1", 1);
             return T::access(T::part(T::proc("P1"), "LP1", 0, 1));
         },
         HRB_UPDATE, HRB_PART, "HRB_UPDATE(PART)", "PAI "},
        {"channel subsystem update",
         [](T& t) {
             t.store().processor("P1").css("P1", 1);
             return T::access(T::cs(T::proc("P1"), 1));
         },
         HRB_UPDATE, HRB_CSS, "HRB_UPDATE(CSS)", "CSSI"},
        {"OS configuration update",
         [](T& t) {
             t.store().opsys("OS1");
             return T::access(T::opsys("OS1"));
         },
         HRB_UPDATE, HRB_OPSYS, "HRB_UPDATE(OPSYS)", "OSI "},
        {"control unit add", [](T&) { return newHandle<LHCUI>(TYPE_HCU, [](LHCUI& r) { r.ulCuNumber = 0x200; }); },
         HRB_ADD, HRB_PCU, "HRB_ADD(PCU)", "CUI "},
        {"CHPID add",
         [](T&) {
             T::proc("P1");
             return newHandle<LHCPI>(TYPE_HCHPID, [](LHCPI& r) {
                 r.ulChpid = 0x50;
                 std::strcpy(r.szProcId, "P1");
             });
         },
         HRB_ADD, kChpidObject, "HRB_ADD_RANGE(CHPID)", "CPI "},
        {"device add",
         [](T&) {
             return newHandle<LHDVI>(TYPE_HDEV, [](LHDVI& r) {
                 r.ulDevId = static_cast<int32_t>(0x2000u << 16);
                 std::strcpy(r.szDevUnit, "3390");
             });
         },
         HRB_ADD, HRB_DEV, "HRB_ADD_RANGE(DEV)", "DVI "},
        {"OS configuration add",
         [](T&) { return newHandle<LHOSI>(TYPE_HOPSYS, [](LHOSI& r) { std::strcpy(r.szId, "OS2"); }); }, HRB_ADD,
         HRB_OPSYS, "HRB_ADD(OPSYS)", "OSI "},
        {"partition add",
         [](T&) {
             T::proc("P1");
             return newHandle<LHPAI>(TYPE_HPART, [](LHPAI& r) {
                 std::strcpy(r.szName, "LP2");
                 std::strcpy(r.szProcId, "P1");
             });
         },
         HRB_ADD, HRB_PART, "HRB_ADD(PART)", "PAI "},
        {"channel subsystem add",
         [](T&) {
             T::proc("P1");
             return newHandle<LHCSSI>(TYPE_HCS, [](LHCSSI& r) {
                 r.ulCssId = 2;
                 std::strcpy(r.szProcId, "P1");
             });
         },
         HRB_ADD, HRB_CSS, "HRB_ADD(CSSI)", "CSSI"},
    };
    for (const RequestRow& row : rows) {
        SCOPED_TRACE(row.kind);
        server().clearLog();
        HHObj* handle = row.handle(*this);
        ASSERT_NE(handle, nullptr);
        // Cleared a second time because making an update handle reads the host; only the requests
        // of the send are to be counted.
        server().clearLog();
        std::vector<void*> objects;
        ASSERT_EQ(send({handle}, &objects), 0);
        const auto sent = changes();
        // The request that opens the host change is on the UPKO and so is not in this list.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->function, row.function);
        EXPECT_EQ(sent[0]->object, row.object);
        EXPECT_EQ(sent[0]->application.substr(0, std::strlen(row.application)), row.application);
        EXPECT_EQ(recordType(*sent[0]), row.record);
        ASSERT_EQ(objects.size(), 1u);
        // A finished update gives the object free again; while the flag stays set, the object
        // counts as still being edited.
        EXPECT_EQ(static_cast<tagHOBJ*>(objects[0])->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
        EXPECT_EQ(HHObj_first(), nullptr) << "the sent handle is freed";
    }
}

// The kinds that have their own operations are the caller's fault here.
TEST_F(HiUpdate, HandlesOfKindsWithOperationsOfTheirOwnAreInternalFailures)
{
    // While this is in scope a fatal end is thrown, so fatalEndOf can return its reason and the
    // test goes on.
    const kwbtest::ThrowingFatalEnd throwing;
    for (const uint32_t type : {TYPE_HCUCHPID, TYPE_HDEVOSPARM, TYPE_HDEVOSTEMP, TYPE_HDEVPROC}) {
        SCOPED_TRACE(type);
        HHObj* handle = HHObj_create(type, 64);
        auto* object = make<tagHOBJ>(static_cast<OBJTYPEID>(type));
        // With an object marked as accessed the handle looks like a proper update, so that its
        // kind is what is refused. The second loop sends handles without an object, which takes
        // them the way of an add.
        object->wStatus |= HOBJS_ACCESSED_FOR_UPDATE;
        handle->lpHObj = object;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { send({handle}); }), FATALEND_ASSERT);
        // The throw left hiUpdate half way with the handle still live; without this the next round
        // would start with both.
        hiAbortUpdates();
    }
    for (const uint32_t type :
         {TYPE_HCHPIDPART, TYPE_HCUCHPID, TYPE_HDEVOS, TYPE_HDEVOSPARM, TYPE_HDEVOSTEMP, TYPE_HPORT, TYPE_HPROC}) {
        SCOPED_TRACE(type);
        HHObj* handle = HHObj_create(type, 64);
        EXPECT_EQ(kwbtest::fatalEndOf([&] { send({handle}); }), FATALEND_ASSERT);
        hiAbortUpdates();
    }
    EXPECT_TRUE(changes().empty()) << "nothing was sent";
}

TEST_F(HiUpdate, TheEntryWantsAnEmptyOutputAndAnIdleHostAndAnEmptyListSendsNothing)
{
    const kwbtest::ThrowingFatalEnd throwing;
    OCL none = ocl_new(1);
    // One entry is enough to break the rule that the output list comes in empty.
    OCL full = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(cu(0x100)));
    EXPECT_EQ(kwbtest::fatalEndOf([&] { hiUpdate(none, &full); }), FATALEND_ASSERT);
    OCL out = ocl_new(1);
    // Any update wants the idle state; refresh is taken here as one that is not.
    hi_setHostState(HISTATE_REFRESH);
    EXPECT_EQ(kwbtest::fatalEndOf([&] { hiUpdate(none, &out); }), FATALEND_ASSERT);
    hi_setHostState(HISTATE_IDLE);
    // The thrown ends may leave this set behind, and the last checks want to find it null because
    // the empty send made none.
    if (GstaHiUpdates != nullptr)
        GstaHiUpdates = sta_del(GstaHiUpdates);

    // A device whose type changed, without OS configurations to adjust.
    const bool made = GstaHiDevTypeChanges == nullptr;
    // The set is made only if there is none, and deleted below only if it was made here, so the
    // global ends up as the test found it.
    if (made)
        hi_newDevTypeChanges();
    GstaHiDevTypeChanges = sta_add(GstaHiDevTypeChanges, dev(0x3000u << 16));
    server().clearLog();
    EXPECT_EQ(hiUpdate(none, &out), 0);
    // The entry works through the pending type changes even when it gets no handles, so the empty
    // list is not simply returned from at once.
    EXPECT_EQ(sta_size(GstaHiDevTypeChanges), 0u) << "the pending type changes are processed";
    if (made)
        GstaHiDevTypeChanges = sta_del(GstaHiDevTypeChanges);
    EXPECT_TRUE(server().requests().empty()) << "no host change is opened";
    EXPECT_FALSE(hiHOMUpdateWasMade());
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(ocl_size(out), 0);
    ocl_del(out);
    ocl_del(full);
    ocl_del(none);
}

// The CHPID record whose further CHPIDs the host counts from.
HHObj* chpidRange(uint32_t first, uint32_t count, bool pchidGiven, uint32_t pchid)
{
    HHObj* handle = HHObj_create(TYPE_HCHPID, sizeof(LHCPI));
    auto* r = static_cast<LHCPI*>(handle->lpLHObj);
    r->ulChpid = static_cast<int32_t>(first);
    r->ulNewChpid = r->ulChpid;
    std::strcpy(r->szProcId, "P1");
    r->ulType = 0x11;
    r->ePCHIDPresent = pchidGiven ? 'Y' : 'N';
    r->ulPCHID = static_cast<int32_t>(pchid);
    // The handle still holds one record, that of the first CHPID; the count alone makes it a
    // range.
    HHObj_setRange(handle, count);
    return handle;
}

TEST_F(HiUpdate, ARangeOfCHPIDsCountsItsNumbersAndGivenPCHIDsUpFromTheFirstTheHostAnswered)
{
    struct Row {
        uint32_t pchid;
        std::vector<uint32_t> pchids;
    };
    tagHPROC* p1 = proc("P1");
    store().processor("P1");
    // The first round takes 0x40 to 0x43 and the second 0x50 to 0x53, so the second adds to the
    // same processor without meeting a number already in use.
    uint32_t first = 0x40;
    // A given PCHID counts up with the CHPIDs: 0x120 for 0x40 gives 0x123 for 0x43. The value
    // 0xFFFF does not count; all four keep it, and nothing runs over to 0x10000.
    for (const Row& row : {Row{0x120, {0x120, 0x121, 0x122, 0x123}}, Row{0xFFFF, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}}}) {
        SCOPED_TRACE(row.pchid);
        server().clearLog();
        std::vector<void*> objects;
        ASSERT_EQ(send({chpidRange(first, 4, true, row.pchid)}, &objects), 0);
        ASSERT_EQ(changes().size(), 1u) << "one request for the range";
        EXPECT_EQ(le_get32(changes()[0]->hrb.data() + HRB_OBJ_COUNT), 4u);
        ASSERT_EQ(objects.size(), 4u);
        for (uint32_t k = 0; k < 4; ++k) {
            auto* chpid = static_cast<tagHCHPID*>(objects[k]);
            // The object returned and the one found by its number must be the same pointer, so
            // that the model does not hold a second copy.
            EXPECT_EQ(chpid, hiHChpid_find("P1", 0, first + k));
            EXPECT_EQ(chpid->ulChpid, first + k);
            EXPECT_EQ(chpid->ulPCHID, row.pchids[k]);
            EXPECT_EQ(chpid->lpChpidProc, p1);
            EXPECT_EQ(chpid->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
        }
        // Four after the first round and eight after the second; a CHPID linked twice would make
        // the number larger.
        EXPECT_EQ(vla_size(p1->vlaHChpids), static_cast<int32_t>(first == 0x40 ? 4 : 8)) << "each linked once";
        first = 0x50;
    }
}

TEST_F(HiUpdate, ACHPIDRangePastFFIsRefusedBeforeAnythingIsSentAndTheHostRefusesOneToo)
{
    proc("P1");
    store().processor("P1");
    {
        const kwbtest::ThrowingFatalEnd throwing;
        // Four CHPIDs from 0xFD would be 0xFD, 0xFE, 0xFF and 0x100, and the last is past the
        // highest number allowed.
        EXPECT_EQ(kwbtest::fatalEndOf([&] { send({chpidRange(0xFD, 4, false, 0)}); }), FATALEND_ASSERT);
    }
    EXPECT_TRUE(changes().empty());
    hiAbortUpdates();
    // The throw skipped the end of hiUpdate, so the state is set back by hand before the host is
    // used again.
    hi_setHostState(HISTATE_IDLE);
    if (GstaHiUpdates != nullptr)
        GstaHiUpdates = sta_del(GstaHiUpdates);
    // The stand-in keeps to the host's rule for requests that do not.
    LHCPI record{};
    record.ulChpid = 0xFD;
    std::strcpy(record.szProcId, "P1");
    rhCtxt* ctxt = nullptr;
    // The range goes straight to rhCPI_addRange below, past hiUpdate, which otherwise opens the
    // host change; so the test opens it itself.
    ASSERT_EQ(hiUOWBeginHOMUpdate(), 0u);
    // The reason is in the lower half of the return code, so the upper half is masked off before
    // comparing.
    EXPECT_EQ(rhCPI_addRange(&ctxt, &record, 4) & 0xFFFFu, HOM_FAILED);
    rhCtxt_free(&ctxt);
    EXPECT_EQ(hiHChpid_find("P1", 0, 0xFD), nullptr);
}

TEST_F(HiUpdate, AStorageDescriptorNamesTheKindOfAList)
{
    // The match is exact: "CII" is a list of kind 1, but "CII " with its trailing blank, the form
    // a record's type has, gives 0 like any unknown text.
    const std::pair<const char*, int32_t> rows[] = {{"CII", 1}, {"CXI", 2}, {"CX2", 3}, {"X", 0}, {"", 0}, {"CII ", 0}};
    for (const auto& [text, kind] : rows)
        EXPECT_EQ(storageDescriptor(text), kind) << text;
}

TEST_F(HiUpdate, ARangedDeviceUpdateSendsTheOthersInOneListWithRoomForFourMore)
{
    store().devices(0x1000, 5);
    OCL devices = ocl_new(8);
    std::vector<tagHDEV*> model;
    for (uint32_t n = 0; n < 5; ++n) {
        model.push_back(dev((0x1000u + n) << 16));
        devices = ocl_add(devices, reinterpret_cast<intptr_t>(model.back()));
    }
    // The list's bytes: head, four entries, room for four more, nothing else.
    LHCII* list = hiUpd_newDeviceList(devices);
    const auto* bytes = reinterpret_cast<const uint8_t*>(list);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 3), "CII");
    EXPECT_EQ(le_get32(bytes + 8), HRB_DEV);
    // Counts the entries in use, not the room: eight places follow the head, but the count says 4.
    EXPECT_EQ(le_get32(bytes + 12), 4u);
    // The head takes 16 bytes and each entry 16 more, with the device id in an entry's last four.
    // Entry 3 has its id at 16 + 48 + 12 = 76, which holds 0x1004 << 16; entries 4 to 7 must still
    // be zero.
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(le_get32(bytes + 16 + 16 * i + 12), i < 4 ? (0x1001u + i) << 16 : 0u) << i;
    op_freeMem(list);

    HHObj* handle = access(model[0]);
    // Only the first device went through access(). The others are changed by the same handle, so
    // they are marked by hand as accessed, and the update has to clear the mark on each.
    for (size_t i = 1; i < model.size(); ++i)
        model[i]->wStatus |= HOBJS_ACCESSED_FOR_UPDATE;
    // The range counts the first device too, so it is 5 here although the list sent with it has 4
    // entries.
    HHObj_setRange(handle, 5);
    HHObj_setHObjSet(handle, devices);
    std::strcpy(static_cast<LHDVI*>(handle->lpLHObj)->szDescription, "RANGED");
    server().clearLog();
    std::vector<void*> objects;
    ASSERT_EQ(send({handle}, &objects), 0);
    const auto sent = changes();
    ASSERT_EQ(sent.size(), 1u) << "one request for the five";
    // The edited device record comes first and the list of the others second, instead of five
    // separate updates.
    ASSERT_EQ(sent[0]->records.size(), 2u);
    EXPECT_EQ(recordType(*sent[0]), "DVI ");
    const HomRecord& cii = sent[0]->records[1];
    EXPECT_EQ(std::string(cii.begin(), cii.begin() + 4), "CII ");
    EXPECT_EQ(le_get32(cii.data() + CII_COUNT), 4u);
    EXPECT_EQ(objects.size(), 5u);
    for (tagHDEV* d : model) {
        // The record's description is what the model keeps in szLocation. The text was typed into
        // one record only, so finding it on all five shows the change was spread over the range.
        EXPECT_STREQ(d->szLocation, "RANGED");
        EXPECT_EQ(d->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    }
    // Freeing the handle did not free its object set; the list is still the test's to delete.
    ocl_del(devices);

    // One device: no list.
    handle = access(model[2]);
    server().clearLog();
    ASSERT_EQ(send({handle}), 0);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0]->records.size(), 1u);
}

TEST_F(HiUpdate, ASwitchWithAnInternalControlUnitBringsItAndItsDeviceJoinedToPortFE)
{
    constexpr uint32_t kSwitch = 0x1A, kCu = 0x1A00, kDev = 0x1A00;
    // The host's answer: the switch, its unit and device, and the ports it
    // made with it, port FE among them.
    HomRecord sw = UpkoBuilder::record("SWI ", 100);
    le_put32(sw.data() + 8, kSwitch);
    sw[68] = 'Y';
    sw[69] = 'Y';
    le_put32(sw.data() + 72, kCu);
    le_put32(sw.data() + 76, kDev << 16);
    HomRecord cuRecord = UpkoBuilder::record("CUI ", 124);
    le_put32(cuRecord.data() + 8, kCu);
    kwbtest::builderText(cuRecord, 12, "2032");
    HomRecord devRecord = UpkoBuilder::record("DVI ", 140);
    le_put32(devRecord.data() + 8, kDev << 16);
    kwbtest::builderText(devRecord, 20, "2032");
    // This record only says that a port was added, naming port 0xFE and its owner, switch 0x1A.
    // The port's own data is in the POI record put in the store below under the same two numbers.
    HomRecord port = homwire::impliedChange(HRB_ADD, HRB_PORT, 0xFE);
    le_put32(port.data() + 28, HRB_SWITCH);
    homwire::putText(port, 32, HRB_NAME_LEN, "");
    le_put32(port.data() + 40, kSwitch);
    host_->can(HRB_ADD, {sw, cuRecord, devRecord, port});
    HomRecord poi = UpkoBuilder::record("POI ", 60);
    le_put32(poi.data() + 8, 0xFE);
    le_put32(poi.data() + 12, kSwitch);
    put(poi);

    HHObj* handle = HHObj_create(TYPE_HSWITCH, sizeof(LHSWI));
    auto* r = static_cast<LHSWI*>(handle->lpLHObj);
    r->ulSwitchNum = kSwitch;
    std::strcpy(r->szUnit, "2032");
    // The handle asks for the control unit and the device with a 'Y' ahead of each number, and the
    // numbers match those in the host's answer above.
    r->alField64[0] = 'Y';
    r->alField64[1] = kCu;
    r->alField64[2] = 'Y';
    r->alField64[3] = static_cast<int32_t>(kDev << 16);
    std::vector<void*> objects;
    // This code is not a failure: the switch was added, and the host changed something more that
    // the handles did not name.
    ASSERT_EQ(send({handle}, &objects), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) << "the port came by implication";
    ASSERT_EQ(objects.size(), 3u);
    std::vector<uint32_t> types;
    for (void* o : objects)
        types.push_back(static_cast<tagHOBJ*>(o)->hdr.type);
    // The order matters to the casts below: control unit first, then device, and the switch last.
    EXPECT_EQ(types, (std::vector<uint32_t>{TYPE_HCU, TYPE_HDEV, TYPE_HSWITCH}));
    auto* hcu = static_cast<tagHCU*>(objects[0]);
    auto* hdev = static_cast<tagHDEV*>(objects[1]);
    ASSERT_EQ(vla_size(hcu->vlaHDevs), 1);
    EXPECT_EQ(reinterpret_cast<tagHDEV*>(vla_get(hcu->vlaHDevs, 0)), hdev);
    ASSERT_EQ(vla_size(hcu->vlaHPorts), 1);
    // The control unit's only port is the one the host made. It belongs to the new switch, which
    // joins switch, unit and device in the model.
    auto* fe = reinterpret_cast<tagHPORT*>(vla_get(hcu->vlaHPorts, 0));
    EXPECT_EQ(fe->ulPortNum, 0xFEu);
    EXPECT_EQ(fe->lpHSwitch, static_cast<tagHSWITCH*>(objects[2]));
}

TEST_F(HiUpdate, AReplyWithoutPortFEOrWithAUnitWithoutItsDeviceIsTheHostsBadData)
{
    HomRecord sw = UpkoBuilder::record("SWI ", 100);
    le_put32(sw.data() + 8, 0x1B);
    HomRecord cuRecord = UpkoBuilder::record("CUI ", 124);
    le_put32(cuRecord.data() + 8, 0x1B00);
    kwbtest::builderText(cuRecord, 12, "2032");
    HomRecord devRecord = UpkoBuilder::record("DVI ", 140);
    le_put32(devRecord.data() + 8, 0x1B00u << 16);
    struct Row {
        const char* what;
        std::vector<HomRecord> reply;
        uint32_t rc;
    };
    // Differs from devRecord only by the type text, which is the control unit's "2032". Without it
    // the device does not count as belonging to the unit, which is what the second row uses.
    HomRecord typed = devRecord;
    kwbtest::builderText(typed, 20, "2032");
    for (const Row& row : {Row{"no port FE", {sw, cuRecord, typed}, HI_RC_UNEXPECTED_OBJECT_ID},
                           Row{"a unit without its device", {sw, cuRecord, devRecord}, HI_RC_UNEXPECTED_OUTPUT}}) {
        SCOPED_TRACE(row.what);
        host_->can(HRB_ADD, row.reply);
        HHObj* handle = HHObj_create(TYPE_HSWITCH, sizeof(LHSWI));
        auto* r = static_cast<LHSWI*>(handle->lpLHObj);
        r->ulSwitchNum = 0x1B;
        r->alField64[0] = 'N';
        r->alField64[2] = 'N';
        std::vector<void*> objects;
        EXPECT_EQ(send({handle}, &objects), static_cast<int32_t>(row.rc));
        // The failure is already closed on the library's side: the state is idle and no update set
        // remains. Only the handle stays, since handles are freed when their update succeeds.
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
        EXPECT_EQ(GstaHiUpdates, nullptr);
        EXPECT_EQ(HHObj_first(), handle) << "left for the backout";
        // Frees the handle, because the next round expects its own to be the first live one.
        hiAbortUpdates();
    }
}

TEST_F(HiUpdate, ANewSwitchConfigurationComesWithThePortConfigurationsTheHostKeeps)
{
    tagHSWITCH* sw = hswitch(0x1A);
    store().switchUnit(0x1A);
    // Two ports, each stored with a configuration under the name the new switch configuration will
    // get, and each present in the model, linked to the switch.
    for (uint32_t port : {0x04u, 0x05u}) {
        HomRecord pci = UpkoBuilder::record("PCI ", 320);
        le_put32(pci.data() + 8, port);
        le_put32(pci.data() + 12, 0x1A);
        kwbtest::builderText(pci, 16, "NEW");
        pci[24] = 'Y';
        put(pci);
        auto* p = make<tagHPORT>(TYPE_HPORT);
        p->ulPortNum = port;
        ASSERT_EQ(HObjs_link(sw, p), 0);
    }
    HHObj* handle = HHObj_create(TYPE_HSWITCHCONFIG, sizeof(LHSCI));
    auto* r = static_cast<LHSCI*>(handle->lpLHObj);
    std::strcpy(r->szId, "NEW");
    r->ulSwitchNum = 0x1A;
    r->ulDefaultState = 'A';
    server().clearLog();
    std::vector<void*> objects;
    ASSERT_EQ(send({handle}, &objects), 0);
    ASSERT_EQ(objects.size(), 1u);
    auto* config = static_cast<tagHSWITCHCONFIG*>(objects[0]);
    EXPECT_EQ(config->lpHSwitch, sw);
    const auto sent = changes();
    // The add is followed by a read of the port configurations, as the reply to the add does not
    // bring them.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->function, HRB_GET);
    EXPECT_EQ(sent[1]->object, HRB_PORTCON);
    EXPECT_EQ(sent[1]->replyRecords.size(), 2u);
    // Port 0x04 is blocked in the set because its stored record carries the 'Y' set above; an
    // empty set would not show it.
    EXPECT_TRUE(portConfigSet_isPortBlocked(&config->portConfigSet, 0x04)) << "the set built from them";
}

// The host's implied records of the add are let go at once.
TEST_F(HiUpdate, ANewSwitchConfigurationLetsItsImpliedRecordsGo)
{
    hswitch(0x1A);
    HomRecord sci = UpkoBuilder::record("SCI ", 88);
    kwbtest::builderText(sci, 8, "NEW");
    le_put32(sci.data() + 16, 0x1A);
    // The answer adds an implied update of the switch to the new configuration's own record.
    host_->can(HRB_ADD, {sci, homwire::impliedChange(HRB_UPDATE, HRB_SWITCH, 0x1A)});
    HHObj* handle = HHObj_create(TYPE_HSWITCHCONFIG, sizeof(LHSCI));
    auto* r = static_cast<LHSCI*>(handle->lpLHObj);
    std::strcpy(r->szId, "NEW");
    r->ulSwitchNum = 0x1A;
    std::vector<void*> objects;
    // A switch add with implied records returns HI_RC_IMPLIED_CHANGES; here the same situation
    // gives 0 and leaves no update set behind.
    EXPECT_EQ(send({handle}, &objects), 0) << "nothing implied is kept";
    EXPECT_FALSE(rhFamily_impliedHeld());
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_EQ(GstaHiUpdates, nullptr);
}

TEST_F(HiUpdate, AReservedPartitionIsSentUnderItsSubstituteNameAndStaysStarHere)
{
    tagHPROC* p1 = proc("P1");
    tagHPART* reserved = part(p1, "*", 0, 3);
    char substitute[HPART_SUBSTITUTE_SIZE];
    // The model calls the partition "*", which the host does not hold as its name; the substitute
    // is worked out from the partition object, and the host's record is stored under it.
    HPart_substituteName(reserved, substitute);
    HomRecord pai = kwbtest::partitionRecord("P1", 0, substitute);
    put(pai);
    HHObj* handle = access(reserved);
    ASSERT_NE(handle, nullptr);
    // The name is already turned back when the handle is made, so whoever edits the record does
    // not see the substitute.
    EXPECT_STREQ(static_cast<LHPAI*>(handle->lpLHObj)->szName, "*");
    std::strcpy(static_cast<LHPAI*>(handle->lpLHObj)->szDescription, "kept free");
    server().clearLog();
    ASSERT_EQ(send({handle}), 0);
    const auto sent = changes();
    ASSERT_EQ(sent.size(), 1u);
    // The name starts at byte 8 of the record sent, where the substitute must stand again; its
    // first four characters are compared.
    EXPECT_EQ(std::string(sent[0]->records[0].begin() + 8, sent[0]->records[0].begin() + 12),
              std::string(substitute, 4));
    EXPECT_STREQ(reserved->szName, "*");
    EXPECT_STREQ(reserved->szDescription, "kept free");
}

TEST_F(HiUpdate, AFailureInTheThirdOfFiveLeavesTwoSentAndThreeLiveForTheBackout)
{
    for (uint32_t n = 0; n < 5; ++n)
        store().controlUnit(0x100 + n);
    // The units stand committed on the host before the change.
    ASSERT_EQ(hiCommit() & 0xFFFFu, 0u);
    std::vector<tagHCU*> cus;
    std::vector<HHObj*> handles;
    for (uint32_t n = 0; n < 5; ++n) {
        cus.push_back(cu(0x100 + n, "2107"));
        handles.push_back(access(cus.back()));
        std::strcpy(static_cast<LHCUI*>(handles.back()->lpLHObj)->szDescription, "CHANGED");
    }
    // The host no longer holds the third: it refuses its update.
    auto& stored = server().openUpko()->families["CUI "];
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (le_get32(it->second.data() + 8) == 0x102) {
            // Erasing makes the iterator invalid, so the loop has to stop here.
            stored.erase(it);
            break;
        }
    server().clearLog();
    std::vector<void*> objects;
    const int32_t rc = send(handles, &objects);
    EXPECT_TRUE(rh_failed(rc));
    // The objects finished before the refusal are still handed back, although the call as a whole
    // failed.
    EXPECT_EQ(objects.size(), 2u);
    for (uint32_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Units 0 and 1 were sent, unit 2 was refused and units 3 and 4 were not tried. The last
        // three look alike in the model: unchanged and still marked as accessed.
        const bool sent = n < 2;
        EXPECT_EQ(std::strcmp(cus[n]->szLocation, "CHANGED") == 0, sent);
        EXPECT_EQ((cus[n]->wStatus & HOBJS_ACCESSED_FOR_UPDATE) != 0, !sent);
    }
    int live = 0;
    for (HHObj* h = HHObj_first(); h != nullptr; h = h->lpNext)
        ++live;
    EXPECT_EQ(live, 3);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    // Read from the host, not from the model: the failure does not take back what was sent before
    // it. That is left to the backout of the whole unit.
    LHCUI second{};
    ASSERT_EQ(rhCUI_get(0x101, &second), 0);
    EXPECT_STREQ(second.szDescription, "CHANGED") << "sent and kept in the open change";

    // The backout frees them and takes the host's store back.
    ASSERT_FALSE(rh_failed(static_cast<int32_t>(hiUOWBackout())));
    EXPECT_EQ(HHObj_first(), nullptr);
    LHCUI first{};
    ASSERT_EQ(rhCUI_get(0x100, &first), 0);
    EXPECT_STRNE(first.szDescription, "CHANGED");
}

} // namespace

namespace {

using hitest::CPI_PROPOSED, hitest::CPI_SIDE;
using hitest::PRI_TYPE, hitest::PRI_MODEL, hitest::PRI_LEVEL, hitest::PRQ_LEVEL, hitest::PRQ_EC, hitest::PRQ_OXIM;

// Ties the support level to the type, "2964" with L1 and anything else with L9, so the records
// before and after the change agree with the processor type records stored in the test.
HomRecord processorOf(const char* type)
{
    HomRecord r = kwbtest::processorRecord("PROC1");
    kwbtest::builderText(r, PRI_TYPE, type);
    kwbtest::builderText(r, PRI_MODEL, "N30");
    kwbtest::builderText(r, PRI_LEVEL, std::strcmp(type, "2964") == 0 ? "L1" : "L9", 64);
    return r;
}

TEST_F(HiUpdate, AProcessorTypeChangeCarriesItsRenumberingAndReadsWhatTheHostImplied)
{
    auto& types = server().openUpko()->families["PRQ "];
    // The two types differ in the OXIM flag, no for 2964 and yes for 3906, so a value kept from
    // the old type shows up at the end.
    for (const auto& [type, level, oxim] : {std::tuple{"2964", "L1", false}, std::tuple{"3906", "L9", true}}) {
        HomRecord prq = kwbtest::processorTypeRecord(type, "N30");
        kwbtest::builderText(prq, PRQ_LEVEL, level, 64);
        kwbtest::builderText(prq, PRQ_EC, "EC1");
        prq[PRQ_OXIM] = oxim ? 'Y' : 'N';
        types[std::string(type) + level] = prq;
    }
    put(processorOf("2964"));
    tagHPROC* p = proc("PROC1");
    std::strcpy(p->szProcUnit, "2964");
    std::strcpy(p->szProcModel, "N30");
    std::strcpy(p->szSupportLevel, "L1");
    tagHCHPID* a = chpid(p, 0x10, 0);
    tagHCHPID* b = chpid(p, 0x11, 0);
    // The two CHPIDs change places, 0x10 to 0x11 and 0x11 to 0x10. Each new number is still taken
    // by the other, so the renumbering has to be handled as one change.
    for (const auto& [id, proposed] : {std::pair{0x10u, 0x11u}, std::pair{0x11u, 0x10u}}) {
        HomRecord cpi = kwbtest::chpidRecord("PROC1", 0, id);
        le_put32(cpi.data() + CPI_PROPOSED, proposed);
        cpi[CPI_SIDE] = 'A';
        put(cpi);
    }
    OCL entries = ocl_new(4);
    ASSERT_EQ(HProc_getChpidChangesForTypeChange(p, "3906", "N30", "L9", &entries), 0);
    // Saves the new numbers for the processor update to pick up later. The entries can be freed
    // right after, each one by itself, because deleting the list does not free what it points to.
    ASSERT_EQ(HProc_saveNewHChpidIndices(entries), 0);
    for (int32_t i = 0; i < ocl_size(entries); ++i)
        op_freeMem(reinterpret_cast<void*>(ocl_at(entries, i)));
    ocl_del(entries);

    HHObj* handle = access(p);
    ASSERT_NE(handle, nullptr);
    auto* record = static_cast<LHPRI*>(handle->lpLHObj);
    std::strcpy(record->szProcUnit, "3906");
    std::strcpy(record->szSupportLevel, "L9");
    // The host takes the change and says the processor changed with it;
    // read again, it holds the new type.
    const HomRecord changed = processorOf("3906");
    HomRecord implied = homwire::impliedChange(HRB_UPDATE, HRB_PROC, 0);
    homwire::putText(implied, 16, HRB_NAME_LEN, "PROC1");
    // The answer holds the changed processor and an implied update that names the same processor,
    // so it has to be read again after the update.
    host_->can(HRB_UPDATE, {changed, implied});
    put(changed);
    server().clearLog();
    ASSERT_EQ(send({handle}), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) << "the implied change is kept";
    const auto sent = changes();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0]->function, HRB_UPDATE);
    EXPECT_EQ(sent[0]->object, HRB_PROC);
    // One processor record and two CHPID records: the renumbering travels inside the type change,
    // not as requests of its own.
    EXPECT_EQ(sent[0]->records.size(), 3u) << "the processor with its two renumbered CHPIDs";
    EXPECT_EQ(a->ulChpid, 0x11u);
    EXPECT_EQ(b->ulChpid, 0x10u);
    uint32_t pending = 0;
    // The saved renumbering is used up by the update; left pending, it would go out again with a
    // later one.
    EXPECT_EQ(HProc_pendingChpidRecords(&pending), nullptr);
    EXPECT_STREQ(p->szProcUnit, "3906");
    EXPECT_EQ(p->ulOXIMKnown, 1u) << "asked again for the new type";
    EXPECT_EQ(p->ulOXIM, 1u);
    // Because of the implied change the update is not closed yet: the set stays and the state is
    // HISTATE_IMPLIED, not idle. Dropping the implied update below ends it.
    ASSERT_NE(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    hiImpUpdate_drop();
}

} // namespace

namespace {

// Ten handles of three kinds; the host refuses each index in turn, and the
// backout leaves host, model and handles as before.
TEST_F(HiUpdate, ARefusalAtEveryIndexOfTenHandlesIsBackedOutWhole)
{
    tagHPROC* p1 = proc("P1");
    store().processor("P1");
    std::vector<void*> objects;
    for (uint32_t n = 0; n < 4; ++n) {
        store().controlUnit(0x100 + n);
        objects.push_back(cu(0x100 + n, "2107"));
    }
    // Devices and CHPIDs alternate after the four control units: index 4 is device 0x1000, index 5
    // is CHPID 0x20, and so on to index 9. The refusal therefore falls on each kind, and on
    // changes from one kind to the next.
    for (uint32_t n = 0; n < 3; ++n) {
        store().devices(0x1000 + n, 1);
        objects.push_back(dev((0x1000u + n) << 16));
        store().chpid("P1", 0, 0x20 + n);
        objects.push_back(chpid(p1, 0x20 + n, 0));
    }
    ASSERT_EQ(objects.size(), 10u);
    // The ten records are committed so that the backout in each round returns to a store that has
    // them, not to an empty one.
    ASSERT_EQ(hiCommit() & 0xFFFFu, 0u);
    // The fixture's records were made in a unit of their own.
    dropUnits();
    auto descriptionOf = [](void* o) -> std::string {
        switch (static_cast<tagHOBJ*>(o)->hdr.type) {
        case TYPE_HCU:
            return static_cast<tagHCU*>(o)->szLocation;
        case TYPE_HDEV:
            return static_cast<tagHDEV*>(o)->szLocation;
        default:
            return static_cast<tagHCHPID*>(o)->szLocation;
        }
    };
    for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(k);
        // Each round gets a unit of its own, so its backout undoes that round and no other.
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        OCL list = ocl_new(10);
        for (void* o : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(o));
        OCL handles = ocl_new(10);
        ASSERT_EQ(hiAccessForUpdate(list, &handles), 0);
        for (int32_t i = 0; i < ocl_size(handles); ++i) {
            auto* h = reinterpret_cast<HHObj*>(ocl_at(handles, i));
            // The description lies in a different record type for each kind, so the handle's type
            // decides which one is written.
            char* text = h->wType == TYPE_HCU    ? static_cast<LHCUI*>(h->lpLHObj)->szDescription
                         : h->wType == TYPE_HDEV ? static_cast<LHDVI*>(h->lpLHObj)->szDescription
                                                 : static_cast<LHCPI*>(h->lpLHObj)->szDescription;
            std::strcpy(text, "EDITED");
        }
        // The host no longer holds the k-th object: it refuses that request.
        const auto* victim = static_cast<tagHOBJ*>(objects[k]);
        const char* family = victim->hdr.type == TYPE_HCU ? "CUI " : victim->hdr.type == TYPE_HDEV ? "DVI " : "CPI ";
        auto& records = server().openUpko()->families[family];
        // Model object and stored record are both turned into an RHKey, so one comparison finds
        // the victim in any of the three families.
        RHKey key;
        HObj_RHKeyOf(victim, key);
        HomRecord kept;
        std::string keptKey;
        for (auto it = records.begin(); it != records.end(); ++it) {
            RHKey stored;
            RHKeyOf(it->second.data(), stored);
            if (std::memcmp(stored.ab, key.ab, RHKEY_SIZE) == 0) {
                // Copied before the erase, which destroys the record; the copy is put back at the
                // end so that the next round starts with ten again.
                kept = it->second;
                keptKey = it->first;
                records.erase(it);
                break;
            }
        }
        ASSERT_FALSE(kept.empty());
        OCL out = ocl_new(10);
        EXPECT_TRUE(rh_failed(hiUpdate(handles, &out)));
        // Exactly the handles before the refused one were finished: none for k = 0, nine for k =
        // 9.
        EXPECT_EQ(ocl_size(out), static_cast<int32_t>(k));
        ASSERT_FALSE(rh_failed(static_cast<int32_t>(hiUOWBackout())));
        undo_redoInProgressPrivate();
        // As between two commands.
        dropUnits();
        // The backout put another store in place: found again.
        server().openUpko()->families[family][keptKey] = kept;
        EXPECT_EQ(HHObj_first(), nullptr);
        for (void* o : objects) {
            // Objects before index k had already taken "EDITED" into the model, so an empty text
            // on them shows that the edit was undone, not merely left out.
            EXPECT_EQ(descriptionOf(o), "") << "the model as before";
            EXPECT_EQ(static_cast<tagHOBJ*>(o)->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
        }
        EXPECT_EQ(hiDoBetweenCommandActions(), 0);
        ocl_del(out);
        ocl_del(handles);
        ocl_del(list);
    }
}

// An update answered with another object's record: the host's bad data, and
// the model keeps the object as it was.
TEST_F(HiUpdate, AnUpdateAnsweredWithAnotherObjectsRecordIsTheHostsBadData)
{
    store().opsys("OS1");
    tagHOPSYS* os1 = opsys("OS1");
    HHObj* handle = access(os1);
    ASSERT_NE(handle, nullptr);
    // A well-formed record of the right kind that names OS2, while the handle is for OS1; only the
    // name gives the mismatch away.
    HomRecord other = UpkoBuilder::record("OSI ", 76);
    kwbtest::builderText(other, 8, "OS2");
    kwbtest::builderText(other, 16, "MVS");
    host_->can(HRB_UPDATE, {other});
    EXPECT_EQ(send({handle}), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
    // The object is still found under its old name and no second one was made, so the reply was
    // checked before the model took anything from it.
    EXPECT_EQ(hiHOpsys_find("OS1"), os1);
    EXPECT_EQ(hiHOpsys_find("OS2"), nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(HHObj_first(), handle) << "left for the backout";
}

} // namespace
