// The online host-call backend: installed by the library's start-up and
// removed by its end, standalone while no session stands, and the host's
// record once one does.
#include "hi/hihostcalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "hi/hiframe.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhswitch.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"
#include "work_upko.h"

namespace {

using hitest::UPKO;

using kwbtest::UpkoBuilder;

// A record of the type with its numbers and texts at their offsets.
HomRecord hostRecord(const char* type, uint32_t size, std::vector<std::pair<uint32_t, uint32_t>> numbers,
                     std::vector<std::tuple<uint32_t, uint32_t, const char*>> texts = {})
{
    // Texts are written after the numbers, so a text would win if two fields overlapped. The
    // callers keep them apart: the CU-CHPID link puts numbers at 8, 20 and 36 and an eight-wide
    // text at 12 to 19.
    HomRecord r = UpkoBuilder::record(type, size);
    for (const auto& [at, value] : numbers)
        UpkoBuilder::number(r, at, value);
    for (const auto& [at, width, value] : texts)
        UpkoBuilder::text(r, at, width, value);
    return r;
}

// The fatal assertion needs a void function and leaves only this helper: after a refused record
// the caller goes on, with the test already marked as failed.
void put(HomUpko& upko, const HomRecord& r)
{
    std::string error;
    ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
}

// Reads one record into a record first filled with 0x5A: the call's code,
// the field that tells the record, and whether the record was left alone.
template <class LH> struct Read {
    // The code is the return value, and the other two results come back through the pointers. The
    // untouched flag is set on success and on failure alike, while the value is written on success
    // only, so a caller can preset it and see that it stayed.
    template <class Call, class Field> static int32_t into(Call call, Field field, std::string* value, bool* untouched)
    {
        LH r;
        // The fill has to come before the call. The check afterwards runs over the whole
        // structure, padding included, so even one byte written by a failed call shows.
        std::memset(&r, 0x5A, sizeof r);
        const int32_t rc = call(&r);
        *untouched = std::all_of(reinterpret_cast<const uint8_t*>(&r), reinterpret_cast<const uint8_t*>(&r + 1),
                                 [](uint8_t b) { return b == 0x5A; });
        // A record left alone holds 0x5A throughout, so its text fields have no terminating zero.
        // Building a string from one would read past the field, which is why the field is taken
        // after success only.
        if (!rh_failed(rc))
            *value = field(r);
        return rc;
    }
};

// One get kind: its request, the records the host keeps of it (two, the
// one asked for last in key order), the read of the one asked for or of
// an absent key, and the field that tells the record asked for.
struct GetKind {
    // Goes into the scoped trace, so that a failure inside the loops tells which row it belongs
    // to.
    const char* name;
    // Compared with the function in the logged request: HRB_GET for the objects, HRB_GETLINK for
    // what joins two of them.
    uint32_t function;
    // A link has no code of its own here. It is asked for under the object at one end, so the
    // CU-CHPID link and the CU attachment both expect HRB_PCU, and the two device relations expect
    // HRB_DEV.
    uint32_t object;
    // Adds the kind's two records to the host's data. It does nothing for kinds whose pair the
    // fixture's builder has already made.
    std::function<void(HomUpko&)> store;
    // Hands its two pointers on to Read::into, so the rules there on when they are written hold
    // here too.
    std::function<int32_t(bool present, std::string* field, bool* untouched)> get;
    // The expected value as text. Numeric fields are compared in decimal, so CHPID 0x11 stands
    // here as 17 and control unit 0x101 as 257.
    const char* field;
};

// Brings numeric fields to the same type as the text fields, so one comparison serves the whole
// table.
std::string number(int32_t value)
{
    return std::to_string(value);
}

// The device number sits in the upper 16 bits, giving 0x02010000 here. The device row shifts it
// back down by 16 and so expects 513, which is 0x201.
constexpr uint32_t DEV_0201 = 0x201u << 16;

// Asking for the second of two records is what tests the key. A get that took the first record of
// its kind would read LP01 for LP02, or 16 for 17, and fail the field comparison. A new row needs
// such a pair, either from its own store function or from the builder in SetUp.
std::vector<GetKind> getKinds()
{
    return {
        {"processor", HRB_GET, HRB_PROC, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHPRI>::into([&](LHPRI* r) { return rhPRI_get(present ? "P2" : "P9", r); },
                                      [](const LHPRI& r) { return std::string(r.szProcId); }, f, u);
         },
         "P2"},
        {"channel subsystem", HRB_GET, HRB_CSS, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHCSSI>::into([&](LHCSSI* r) { return rhCSS_get("P2", present ? 1 : 3, r); },
                                       [](const LHCSSI& r) { return number(r.ulCssId); }, f, u);
         },
         "1"},
        {"partition", HRB_GET, HRB_PART, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHPAI>::into([&](LHPAI* r) { return rhPAI_get("P2", 0, present ? "LP02" : "LP09", r); },
                                      [](const LHPAI& r) { return std::string(r.szName); }, f, u);
         },
         "LP02"},
        {"CHPID", HRB_GET, HRB_CHPID, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHCPI>::into([&](LHCPI* r) { return rhCPI_get("P2", 0, present ? 0x11 : 0x19, r); },
                                      [](const LHCPI& r) { return number(r.ulChpid); }, f, u);
         },
         "17"},
        {"control unit", HRB_GET, HRB_PCU, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHCUI>::into([&](LHCUI* r) { return rhCUI_get(present ? 0x101 : 0x109, r); },
                                      [](const LHCUI& r) { return number(r.ulCuNumber); }, f, u);
         },
         "257"},
        {"CU-CHPID link", HRB_GETLINK, HRB_PCU,
         [](HomUpko& upko) {
             // The two records differ in the number at offset 8 alone, so the CHPID in the key has
             // to pick between them. The absent key asks for 0x19, with the other key parts
             // unchanged.
             for (uint32_t chpid : {0x10u, 0x11u})
                 put(upko, hostRecord("COI ", RH_COI_SIZE, {{8, chpid}, {20, 0x101}, {36, 0}}, {{12, 8, "P2"}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHCOI>::into([&](LHCOI* r) { return rhCOI_getlink("P2", 0, present ? 0x11 : 0x19, 0x101, r); },
                                      [](const LHCOI& r) { return number(r.ulChpid); }, f, u);
         },
         "17"},
        {"CU attachment", HRB_GETLINK, HRB_PCU,
         [](HomUpko& upko) {
             // Control unit and processor are the same in both records. The channel subsystem at
             // offset 20 tells them apart, and the absent key asks for 3.
             for (uint32_t css : {0u, 1u})
                 put(upko, hostRecord("CAI ", RH_CAI_SIZE, {{8, 0x101}, {20, css}}, {{12, 8, "P2"}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHCAI>::into([&](LHCAI* r) { return rhCAI_getlink("P2", present ? 1 : 3, 0x101, 0, r); },
                                      [](const LHCAI& r) { return number(r.ulCssId); }, f, u);
         },
         "1"},
        {"device", HRB_GET, HRB_DEV, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             // The builder makes two devices from 0x200 on, 0x200 and 0x201, so 0x209 is outside
             // what the host keeps.
             return Read<LHDVI>::into([&](LHDVI* r) { return rhDVI_get(present ? DEV_0201 : 0x209u << 16, r); },
                                      [](const LHDVI& r) { return number(r.ulDevId >> 16); }, f, u);
         },
         "513"},
        {"device attachment", HRB_GETLINK, HRB_DEV,
         [](HomUpko& upko) {
             // The same scheme as for the control unit's attachment, except that the channel
             // subsystem lies at offset 40 in this record.
             for (uint32_t css : {0u, 1u})
                 put(upko, hostRecord("DAI ", RH_DAI_SIZE, {{8, DEV_0201}, {40, css}}, {{12, 8, "P2"}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHDAI>::into([&](LHDAI* r) { return rhDAI_getlink("P2", present ? 1 : 3, DEV_0201, 0, r); },
                                      [](const LHDAI& r) { return number(r.ulCssId); }, f, u);
         },
         "1"},
        {"OS configuration", HRB_GET, HRB_OPSYS, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHOSI>::into([&](LHOSI* r) { return rhOSI_get(present ? "OS2" : "OS9", r); },
                                      [](const LHOSI& r) { return std::string(r.szId); }, f, u);
         },
         "OS2"},
        {"device definition", HRB_GETLINK, HRB_DEV,
         [](HomUpko& upko) {
             // One device defined under both configurations, so the configuration's name is the
             // part of the key under test.
             for (const char* os : {"OS1", "OS2"})
                 put(upko, hostRecord("ODI ", rhODILength(0), {{8, DEV_0201}}, {{12, 8, os}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHODI>::into([&](LHODI* r) { return rhODI_getlink(present ? "OS2" : "OS9", DEV_0201, 0, r); },
                                      [](const LHODI& r) { return std::string(r.szOpsysId); }, f, u);
         },
         "OS2"},
        {"EDT", HRB_GET, HRB_EDT,
         [](HomUpko& upko) {
             for (const char* edt : {"01", "02"})
                 put(upko, hostRecord("EDI ", RH_EDI_SIZE, {}, {{12, 8, "OS2"}, {8, 2, edt}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHEDI>::into([&](LHEDI* r) { return rhEDI_get("OS2", present ? "02" : "09", r); },
                                      [](const LHEDI& r) { return std::string(r.szId); }, f, u);
         },
         "02"},
        {"esoteric", HRB_GET, HRB_ESOTERIC,
         [](HomUpko& upko) {
             // Both esoterics lie under the same configuration and EDT, which leaves the name to
             // choose between them.
             for (const char* name : {"ESO1", "ESO2"})
                 put(upko, hostRecord("EGI ", RH_EGI_SIZE, {}, {{16, 8, "OS2"}, {24, 2, "02"}, {8, 8, name}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHEGI>::into([&](LHEGI* r) { return rhEGI_get("OS2", "02", present ? "ESO2" : "ESO9", r); },
                                      [](const LHEGI& r) { return std::string(r.szName); }, f, u);
         },
         "ESO2"},
        {"switch", HRB_GET, HRB_SWITCH, [](HomUpko&) {},
         [](bool present, std::string* f, bool* u) {
             return Read<LHSWI>::into([&](LHSWI* r) { return rhSWI_get(present ? 0x22 : 0x29, r); },
                                      [](const LHSWI& r) { return number(r.ulSwitchNum); }, f, u);
         },
         "34"},
        {"switch configuration", HRB_GET, HRB_SWITCHCON,
         [](HomUpko& upko) {
             for (const char* id : {"BASE", "NEXT"})
                 put(upko, hostRecord("SCI ", RH_SCI_SIZE, {{16, 0x22}}, {{8, 8, id}}));
         },
         [](bool present, std::string* f, bool* u) {
             return Read<LHSCI>::into([&](LHSCI* r) { return rhSCI_get(0x22, present ? "NEXT" : "NONE", r); },
                                      [](const LHSCI& r) { return std::string(r.szId); }, f, u);
         },
         "NEXT"},
    };
}

// Holds a session with a filled host and has the online backend installed, with an empty request
// log when the test body starts. The backend's slot is global to the process, so what was there
// before is put back at the end.
class OnlineBackend : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate(UPKO);
        UpkoBuilder builder(server().store(), UPKO);
        builder.processor("P1")
            .processor("P2")
            .css("P2", 0)
            .css("P2", 1)
            .partition("P2", 0, "LP01", 1)
            .partition("P2", 0, "LP02", 2)
            .chpid("P2", 0, 0x10)
            .chpid("P2", 0, 0x11)
            .controlUnit(0x100)
            .controlUnit(0x101)
            .devices(0x200, 2)
            .opsys("OS1")
            .opsys("OS2")
            .switchUnit(0x21)
            .switchUnit(0x22);
        // Runs after the builder, because these records refer to objects it makes, such as P2,
        // control unit 0x101 and device 0x201.
        for (const GetKind& kind : getKinds())
            kind.store(builder.upko());
        // Installing hands back the previous backend, which TearDown needs.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        StandInTest::TearDown();
    }

    // Null is a valid value to restore: it stands for no installed backend.
    RHHostCalls* previous_ = nullptr;
};

TEST_F(OnlineBackend, EachGetKindReadsTheOneRecordOfItsKeyFromTheHost)
{
    for (const GetKind& kind : getKinds()) {
        SCOPED_TRACE(kind.name);
        // The log is emptied per row, because the count of one request below is meant for this get
        // alone.
        server().clearLog();
        std::string field;
        bool untouched = false;
        ASSERT_EQ(kind.get(true, &field, &untouched), 0);
        EXPECT_EQ(field, kind.field);
        ASSERT_EQ(server().requests().size(), 1u);
        const HomLoggedRequest& sent = server().requests()[0];
        EXPECT_EQ(sent.function, kind.function);
        EXPECT_EQ(sent.object, kind.object);
        // The size is asserted before the scope is read at its offset, so the read stays inside
        // the logged block.
        ASSERT_EQ(sent.hrb.size(), static_cast<size_t>(HRB_SIZE));
        EXPECT_EQ(le_get32(sent.hrb.data() + HRB_SCOPE), 1u) << "one record";
        EXPECT_TRUE(sent.records.empty());
    }
}

// The one logged request with HOM_FAILED shows that the failure is the host's answer and not a
// refusal before sending.
TEST_F(OnlineBackend, AnAbsentKeyFailsAndLeavesTheRecordAlone)
{
    for (const GetKind& kind : getKinds()) {
        SCOPED_TRACE(kind.name);
        server().clearLog();
        std::string field = "unread";
        bool untouched = false;
        EXPECT_TRUE(rh_failed(kind.get(false, &field, &untouched)));
        EXPECT_TRUE(untouched);
        EXPECT_EQ(field, "unread");
        ASSERT_EQ(server().requests().size(), 1u);
        EXPECT_EQ(server().requests()[0].returnCode, HOM_FAILED);
    }
}

TEST_F(OnlineBackend, AChpidsLocalRecordComesFromTheHostOnce)
{
    lh_initCaches();
    tagHCHPID* chpid = hitest::HiTest::chpid(proc("P2"), 0x11, 0);
    server().clearLog();
    void* record = nullptr;
    // The pointer stays the cache's property: a second call returns the same one, and the test
    // does not free it.
    ASSERT_EQ(HObj_getLHObj(chpid, &record, &lhCPICache), 0);
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].function, static_cast<uint32_t>(HRB_GET));
    EXPECT_EQ(server().requests()[0].object, static_cast<uint32_t>(HRB_CHPID));
    EXPECT_EQ(static_cast<LHCPI*>(record)->ulChpid, 0x11);
    EXPECT_STREQ(static_cast<LHCPI*>(record)->szProcId, "P2");
    void* again = nullptr;
    ASSERT_EQ(HObj_getLHObj(chpid, &again, &lhCPICache), 0);
    EXPECT_EQ(again, record);
    EXPECT_EQ(server().requests().size(), 1u) << "the cache answers";
    lh_termCaches();
}

TEST_F(OnlineBackend, WithoutASessionEveryGetIsStandaloneAndSendsNothing)
{
    rhTerminateHOM();
    rhInitHOM_cleanUp(1);
    // Cleared after the session has ended, so that requests made by ending it do not count against
    // the check that the gets send nothing.
    server().clearLog();
    for (const GetKind& kind : getKinds()) {
        SCOPED_TRACE(kind.name);
        std::string field;
        bool untouched = false;
        // The keys are ones the host does have, so the code comes from the missing session and not
        // from a missing record.
        EXPECT_EQ(kind.get(true, &field, &untouched), RH_RC_STANDALONE);
        EXPECT_TRUE(untouched);
    }
    std::vector<HOMMsg> messages;
    uint32_t reason = 1;
    EXPECT_EQ(hiGetMessages(0, &messages, &reason), RH_RC_STANDALONE);
    EXPECT_FALSE(getHideInternalHOMMsg());
    EXPECT_TRUE(server().requests().empty());
}

// Uses no fixture, since start-up and end are themselves under test and no host is needed.
TEST(OnlineBackendLife, StartUpInstallsItAndTheEndRemovesIt)
{
    kwbtest::startObjs();
    // Standalone: the end has no session to terminate.
    setKWBMode(KWBMODE_STANDALONE);
    hi_Init(nullptr, nullptr);
    // Installing null is how the test looks at the slot: it returns what was there but also
    // empties it. The backend therefore goes back in before hi_Term, which would otherwise have
    // nothing to remove.
    RHHostCalls* installed = rh_installHostCalls(nullptr);
    EXPECT_EQ(installed, &hi_hostCalls());
    rh_installHostCalls(installed);
    hi_Term();
    EXPECT_EQ(rh_installHostCalls(nullptr), nullptr) << "the product's own again";
    // The start-up's cache reset must not outlive the caches it empties.
    rh_setPtrToHIlhReset([]() -> int32_t { return 0; });
    // The mode is global, so it is set back for the tests that follow.
    setKWBMode(KWBMODE_NORMAL);
}

} // namespace
