// Copies sent to the HOM server stand-in in-process, which answers each with
// the target's own record as the copy result: the request of each handle
// type and source, the handle that has its object already, the caller's
// faults, a refused copy and a copy result without the copy; and the
// discovery definitions, which send nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/hiaccess.h"
#include "hi/hicopy.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "hi/histate.h"
#include "hi/lhload.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhresult.h"
#include "hi/rhtrans.h"
#include "hisend_fixture.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/lhload_reply.h"
#include "support/upko_builder.h"

namespace {

// The length covers the whole SMI record, which UpkoBuilder makes once per test and the copy sends
// as its specification.
constexpr uint32_t kSmiSize = 140;

// Copies here get a fixed answer from the route set in SetUp. A test that wants another answer
// puts a canned reply in front of it, and a test that expects a fatal end never gets as far as the
// route.
class HiCopy : public hitest::HiSendTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the route below needs its server.
        HiSendTest::SetUp();
        smi_ = kwbtest::UpkoBuilder::record("SMI ", kSmiSize);
        // The host answers a copy with the new object's record.
        server().route({HRB_COPY, {}, {}, {}, {}, [](HomServer&, const HomRequest& r) {
                            HomReply reply;
                            // Only the first record, the target's, is echoed, since the second is
                            // the specification and no part of a copy result. A request without
                            // records gets an empty reply instead of an access past the end of the
                            // vector.
                            if (!r.records.empty())
                                reply.records.push_back(r.records[0]);
                            return reply;
                        }});
    }

    // The return code is passed on unchecked, so that a test can look for failures as well. The
    // specification goes in as a pointer into smi_, which outlives the call because the fixture
    // owns it.
    int32_t copy(HHObj* handle, tagHOBJ** made, void* source, int32_t flag = 0)
    {
        return hiCopy(handle, made, source, smi_.data(), flag);
    }

    // Record must be the structure that belongs to the type, because the area behind lpLHObj is
    // made with its size and then written through the cast. The caller gets an open handle: a copy
    // that succeeds frees it, while after a failed one it stays listed until hiAbortUpdates.
    template <typename Record> static HHObj* target(uint32_t type, const std::function<void(Record&)>& fill)
    {
        HHObj* handle = HHObj_create(type, sizeof(Record));
        fill(*static_cast<Record*>(handle->lpLHObj));
        return handle;
    }

    HomRecord smi_;
};

// CopyRow takes a reference to the fixture in its source function, so the name must be known
// before the class itself is defined.
class HiCopyRows;

// The source and the handle are functions and not values, because they must be made inside the
// running test and one row at a time. A handle made early for a later row would break the check
// that none is left after a copy.
struct CopyRow {
    const char* what;
    std::function<void*(HiCopyRows&)> source;
    std::function<HHObj*()> handle;
    // This is the code in the request's own object field. It equals sourceObject in the rows below
    // even where source and target differ in type: a processor made from a channel subsystem sends
    // HRB_CSS in both, and only the application text and the record tell the direction.
    uint32_t object;
    const char* application;
    const char* record;
    // This is the type of the model object that comes out, which need not match the request's
    // object code: the css-->smp row sends HRB_CSS and gives a TYPE_HPROC.
    uint32_t made;
    uint32_t sourceObject; // the request block's second object
};

class HiCopyRows : public HiCopy {
public:
    using HiTest::cs;
    using HiTest::opsys;
    using HiTest::part;
    using HiTest::proc;
    // The helpers are static because the row lambdas call them through the class, without using
    // the fixture reference they are given.
    static tagHEDT* edt(tagHOPSYS* o, const char* id)
    {
        auto* e = make<tagHEDT>(TYPE_HEDT);
        std::strcpy(e->szId, id);
        // EXPECT is used since a gtest ASSERT returns without a value and so cannot stand in a
        // function that returns the object.
        EXPECT_EQ(HObjs_link(e, o), 0);
        return e;
    }
    static tagHESOTERIC* esoteric(tagHEDT* e, const char* name)
    {
        auto* g = make<tagHESOTERIC>(TYPE_HESOTERIC);
        std::strcpy(g->szName, name);
        EXPECT_EQ(HObjs_link(g, e), 0);
        return g;
    }
};

TEST_F(HiCopyRows, EachHandleTypeAndSourceSendsItsCopyAndGivesTheNewObject)
{
    using T = HiCopyRows;
    // Target names differ from the source's in the part that identifies the new object, while the
    // parent's names point to objects that the source function puts into the model. For the EDT,
    // E1 under OS1 is copied to E2 under the same OS1.
    const std::vector<CopyRow> rows = {
        {"EDT", [](T&) { return T::edt(T::opsys("OS1"), "E1"); },
         [] {
             return target<LHEDI>(TYPE_HEDT, [](LHEDI& r) {
                 std::strcpy(r.szId, "E2");
                 std::strcpy(r.szOpsysId, "OS1");
             });
         },
         HRB_EDT, "HRB_COPY(EDT)", "EDI ", TYPE_HEDT, HRB_EDT},
        {"esoteric group", [](T&) { return T::esoteric(T::edt(T::opsys("OS1"), "E1"), "G1"); },
         [] {
             return target<LHEGI>(TYPE_HESOTERIC, [](LHEGI& r) {
                 // The group's record carries the whole path down to it, configuration OS1 and EDT
                 // E1, besides its own name G2.
                 std::strcpy(r.szName, "G2");
                 std::strcpy(r.szOpsysId, "OS1");
                 std::strcpy(r.szEDTId, "E1");
             });
         },
         HRB_ESOTERIC, "HRB_COPY(Esoteric)", "EGI ", TYPE_HESOTERIC, HRB_ESOTERIC},
        {"OS configuration", [](T&) { return T::opsys("OS1"); },
         [] { return target<LHOSI>(TYPE_HOPSYS, [](LHOSI& r) { std::strcpy(r.szId, "OS2"); }); }, HRB_OPSYS,
         "HRB_COPY(OS config)", "OSI ", TYPE_HOPSYS, HRB_OPSYS},
        {"partition", [](T&) { return T::part(T::proc("P1"), "LP1", 0, 1); },
         [] {
             return target<LHPAI>(TYPE_HPART, [](LHPAI& r) {
                 std::strcpy(r.szName, "LP2");
                 std::strcpy(r.szProcId, "P1");
                 // The image number 2 counts only together with this flag, so both are set.
                 r.eImageNumPresent = 'Y';
                 r.ulImageNum = 2;
             });
         },
         HRB_PART, "HRB_COPY(partition)", "PAI ", TYPE_HPART, HRB_PART},
        {"processor from a processor", [](T&) { return T::proc("P1"); },
         [] { return target<LHPRI>(TYPE_HPROC, [](LHPRI& r) { std::strcpy(r.szProcId, "P2"); }); }, HRB_PROC,
         "HRB_COPY(PROC)", "PRI ", TYPE_HPROC, HRB_PROC},
        {"processor from a channel subsystem", [](T&) { return T::cs(T::proc("P1", true), 1); },
         [] { return target<LHPRI>(TYPE_HPROC, [](LHPRI& r) { std::strcpy(r.szProcId, "P2"); }); }, HRB_CSS,
         "HRB_COPY(css-->smp)", "PRI ", TYPE_HPROC, HRB_CSS},
        {"channel subsystem from a processor",
         [](T&) {
             // The target record names P2 as the owner of the new channel subsystem, so P2 has to
             // be in the model before the copy. P1 is returned as the source.
             T::proc("P2", true);
             return T::proc("P1");
         },
         [] {
             return target<LHCSSI>(TYPE_HCS, [](LHCSSI& r) {
                 std::strcpy(r.szProcId, "P2");
                 r.ulCssId = 2;
             });
         },
         HRB_CSS, "HRB_COPY(smp-->css)", "CSSI", TYPE_HCS, HRB_CSS},
        {"channel subsystem from a channel subsystem", [](T&) { return T::cs(T::proc("P1", true), 1); },
         [] {
             // Source and target share processor P1 here and differ only in the number, 1 against
             // 3.
             return target<LHCSSI>(TYPE_HCS, [](LHCSSI& r) {
                 std::strcpy(r.szProcId, "P1");
                 r.ulCssId = 3;
             });
         },
         HRB_CSS, "HRB_COPY(css-->css)", "CSSI", TYPE_HCS, HRB_CSS},
    };
    for (const CopyRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The source runs before the handle function, since it also builds the parents that the
        // target record names.
        void* source = row.source(*this);
        HHObj* handle = row.handle();
        // Requests sent while the row was being built must not count, as the checks below take the
        // first change in the log for the copy.
        server().clearLog();
        tagHOBJ* made = nullptr;
        ASSERT_EQ(copy(handle, &made, source, 1), 0);
        const auto sent = changes();
        // A new processor's support level may be asked after it.
        ASSERT_GE(sent.size(), 1u);
        EXPECT_EQ(sent[0]->function, HRB_COPY);
        EXPECT_EQ(sent[0]->object, row.object);
        EXPECT_EQ(sent[0]->application, row.application);
        // The second object's code has no field of its own in the logged request, so it is read as
        // a little-endian number from the raw request block.
        EXPECT_EQ(le_get32(sent[0]->hrb.data() + HRB_SOBJ_CODE), row.sourceObject);
        // The count is asserted because the next two checks index both records.
        ASSERT_EQ(sent[0]->records.size(), 2u) << "the target's record and the specification";
        // A record starts with its four-character name, padded with a blank where it is shorter,
        // as in "EDI ".
        EXPECT_EQ(std::string(sent[0]->records[0].begin(), sent[0]->records[0].begin() + 4), row.record);
        EXPECT_EQ(std::string(sent[0]->records[1].begin(), sent[0]->records[1].begin() + 4), "SMI ");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->hdr.type, row.made);
        // The new object must not stay held for update once the copy has ended.
        EXPECT_EQ(made->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
        EXPECT_EQ(HHObj_first(), nullptr) << "the handle is freed";
        EXPECT_EQ(GstaHiUpdates, nullptr);
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    }
}

TEST_F(HiCopy, AHandleWithItsObjectSendsNothingAndGivesThatObject)
{
    // The handle comes from an access for update and not from HHObj_create, so it is already tied
    // to the model's P1.
    tagHPROC* p = proc("P1");
    OCL objects = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(p));
    OCL handles = ocl_new(1);
    // The host's store gets P1 as well, so that the access finds the processor on both sides.
    store().processor("P1");
    ASSERT_EQ(hiAccessForUpdate(objects, &handles), 0);
    // The access sends requests of its own, which are dropped here to leave the log to the copy.
    server().clearLog();
    tagHOBJ* made = nullptr;
    // P9 is offered as the source, yet the result must be P1: an object already behind the handle
    // wins and the source is not copied.
    EXPECT_EQ(copy(reinterpret_cast<HHObj*>(ocl_at(handles, 0)), &made, proc("P9")), 0);
    EXPECT_EQ(made, reinterpret_cast<tagHOBJ*>(p));
    // Although nothing is sent, the call still ends the access that hiAccessForUpdate began.
    EXPECT_EQ(p->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    EXPECT_TRUE(changes().empty());
    ocl_del(handles);
    ocl_del(objects);
}

TEST_F(HiCopy, AnotherSourceOrHandleTypeIsAnInternalFailure)
{
    // While this object lives, a fatal end comes back to the test, where fatalEndOf gives its code
    // and the loop can go on.
    const kwbtest::ThrowingFatalEnd throwing;
    struct Row {
        const char* what;
        uint32_t handleType;
        uint32_t lhSize;
    };
    // The first two rows pair a type that can be copied with a source that does not fit it. The
    // third has a handle type for which there is no copy, whatever the source.
    const Row rows[] = {{"processor from a partition", TYPE_HPROC, sizeof(LHPRI)},
                        {"channel subsystem from a partition", TYPE_HCS, sizeof(LHCSSI)},
                        {"control unit", TYPE_HCU, sizeof(LHCUI)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        tagHPART* source = part(proc("P1"), "LP1", 0, 1);
        HHObj* handle = HHObj_create(row.handleType, row.lhSize);
        tagHOBJ* made = nullptr;
        server().clearLog();
        EXPECT_EQ(kwbtest::fatalEndOf([&] { copy(handle, &made, source); }), FATALEND_ASSERT);
        EXPECT_TRUE(changes().empty());
        // The assertion cut the copy off halfway, so the open handle and the host state are put
        // back before the next row.
        hiAbortUpdates();
        resetHostInterface();
    }
}

TEST_F(HiCopy, ARefusedCopyOrOneWithoutItsObjectReleasesTheResultAndKeepsTheHandle)
{
    struct Row {
        const char* what;
        std::vector<HomRecord> answer;
        uint32_t returnCode;
        // Zero stands for any failing code; another value must be matched exactly.
        int32_t rc;
    };
    // The foreign record is built in a separate store, so OS9 never turns up among the records of
    // the server under test.
    HomStore other;
    kwbtest::UpkoBuilder(other, "OTHER").opsys("OS9");
    const HomRecord opsysRecord = other.find("OTHER")->families["OSI "].begin()->second;
    const Row rows[] = {
        {"refused", {}, HOM_FAILED, 0},
        // An OS configuration came instead: the host's bad data.
        {"without the copy", {opsysRecord}, HOM_OK, static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
    };
    tagHPROC* source = proc("P1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HomCanned canned;
        // The canned reply has to take the place of the route from SetUp, which would echo P2's
        // record and let the copy succeed. It serves one request, so each row sets its own.
        canned.match.function = HRB_COPY;
        canned.records = row.answer;
        canned.returnCode = row.returnCode;
        canned.uses = 1;
        server().can(canned);
        HHObj* handle = target<LHPRI>(TYPE_HPROC, [](LHPRI& r) { std::strcpy(r.szProcId, "P2"); });
        tagHOBJ* made = nullptr;
        const int32_t rc = copy(handle, &made, source);
        EXPECT_TRUE(rh_failed(rc));
        if (row.rc != 0) {
            EXPECT_EQ(rc, row.rc);
        }
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(HHObj_first(), handle) << "left for the backout";
        EXPECT_EQ(GstaHiUpdates, nullptr);
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
        // The record read from the copy result does not matter here; -1 means that nothing is left
        // to fetch.
        int32_t type = 0;
        uint8_t record[512];
        EXPECT_EQ(rhCpy_next(&type, record, sizeof record), -1) << "the copy result is released";
        EXPECT_EQ(hiHProc_find("P2"), nullptr);
        // The kept handle is dropped here, so in the next row HHObj_first() can only give that
        // row's own handle.
        hiAbortUpdates();
    }
}

// Discovery takes its definitions from a record area instead of a host reply, which is why the
// tests below expect an empty request log.
class HiDiscovery : public HiCopy {
protected:
    void area(const std::vector<kwbtest::HostRecord>& records) { area_.set(records); }
    void TearDown() override
    {
        // The area is withdrawn first, while the fixture beneath it still stands.
        area_.reset();
        HiCopy::TearDown();
    }
    kwbtest::DiscoveryArea area_;
};

TEST_F(HiDiscovery, ControlUnitsComeWithTheirPortsAndTheLastIsSetWithNothingSent)
{
    // The switch and its port must be in the model beforehand, because the link found in the area
    // is given back as a pointer to the port.
    tagHSWITCH* s = hswitch(0x1A);
    auto* port = make<tagHPORT>(TYPE_HPORT);
    port->ulPortNum = 0x05;
    ASSERT_EQ(HObjs_link(port, s), 0);
    // A list belongs to the unit before it. Unit 0x100 is thus linked to port 0x05 of switch 0x1A,
    // and 0x101, with no list after it, gets no link.
    area({kwbtest::discoveryCu(0x100), kwbtest::discoveryList("CXI ", HRB_PORT, 0x1A, {0x05}),
          kwbtest::discoveryCu(0x101)});
    OCL loaded = ocl_new(4);
    OCL triples = ocl_new(4);
    tagHCU* last = nullptr;
    EXPECT_EQ(hi_NuboDefineCUs(nullptr, &last, &loaded, &triples), 0);
    EXPECT_TRUE(server().requests().empty()) << "no host change, no request";
    ASSERT_EQ(ocl_size(loaded), 2);
    tagHCU* first = hiHCu_find(0x100);
    EXPECT_EQ(reinterpret_cast<tagHCU*>(ocl_at(loaded, 0)), first);
    EXPECT_EQ(last, hiHCu_find(0x101));
    EXPECT_EQ(last->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    EXPECT_EQ(kwbtest::linkPairs(triples), (std::vector<std::pair<void*, void*>>{{first, port}}));
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    // The triples have a helper of their own to free them, whereas for the loaded units only the
    // list goes, as the model keeps the objects.
    kwbtest::freeLinkTriples(triples);
    ocl_del(loaded);
}

TEST_F(HiDiscovery, DevicesComeWithTheirControlUnits)
{
    tagHCU* unit = cu(0x100);
    // The device number sits in the upper half of the value, so 0x1000 becomes 0x10000000. The
    // list after the first device names unit 0x100, and the second device has none.
    area({kwbtest::discoveryDevice(0x1000u << 16), kwbtest::discoveryList("CII ", HRB_PCU, 0, {0x100}),
          kwbtest::discoveryDevice(0x1001u << 16)});
    OCL loaded = ocl_new(4);
    OCL triples = ocl_new(4);
    EXPECT_EQ(hi_NuboDefineDevices(&loaded, &triples), 0);
    EXPECT_TRUE(server().requests().empty());
    ASSERT_EQ(ocl_size(loaded), 2);
    tagHDEV* first = hiHDev_find(0x1000u << 16);
    EXPECT_EQ(reinterpret_cast<tagHDEV*>(ocl_at(loaded, 0)), first);
    EXPECT_EQ(kwbtest::linkPairs(triples), (std::vector<std::pair<void*, void*>>{{first, unit}}));
    kwbtest::freeLinkTriples(triples);
    ocl_del(loaded);
}

// Each request of a processor copy refused in its turn: the code comes
// back, the copy result is released and nothing of the copy stays.
TEST_F(HiCopy, EachRefusedRequestOfACopyLeavesTheModelAsItWas)
{
    tagHPROC* source = proc("P1");
    const int faulted = eachRequestRefused(
        [&] {
            // The handle is made anew for every run, because each run either uses it up or drops
            // it in the abort below.
            HHObj* handle = target<LHPRI>(TYPE_HPROC, [](LHPRI& r) { std::strcpy(r.szProcId, "P2"); });
            tagHOBJ* made = nullptr;
            return copy(handle, &made, source);
        },
        [] {
            int32_t type = 0;
            uint8_t record[512];
            EXPECT_EQ(rhCpy_next(&type, record, sizeof record), -1) << "the copy result is released";
            hiAbortUpdates();
        });
    // The number is left open, since a request for the support level may follow the copy itself.
    EXPECT_GE(faulted, 1);
}

} // namespace
