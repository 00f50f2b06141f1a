// The online host-call backend: installed by the library's start-up and
// removed by its end, standalone while no session stands, and the host's
// record once one does.
#include "hi/hihostcalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hi/hiframe.h"
#include "hi/rhhrb.h"
#include "objs/oglobals.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"

namespace {

constexpr char UPKO[] = "USER1.UPKO01.WORK";

// One get kind: the call, the object it asks for, and a field of the
// record that must come back.
struct GetKind {
    const char* name;
    uint32_t object;
    std::function<int32_t(std::string* field)> get;
};

const GetKind KINDS[] = {
    {"processor", HRB_PROC,
     [](std::string* f) {
         LHPRI r{};
         const int32_t rc = rhPRI_get("P1", &r);
         *f = r.szProcId;
         return rc;
     }},
    {"CHPID", HRB_CHPID,
     [](std::string* f) {
         LHCPI r{};
         const int32_t rc = rhCPI_get("P1", 0, 0x10, &r);
         *f = std::to_string(r.ulChpid);
         return rc;
     }},
    {"control unit", HRB_PCU,
     [](std::string* f) {
         LHCUI r{};
         const int32_t rc = rhCUI_get(0x100, &r);
         *f = std::to_string(r.ulCuNumber);
         return rc;
     }},
    {"device", HRB_DEV,
     [](std::string* f) {
         LHDVI r{};
         const int32_t rc = rhDVI_get(0x200u << 16, &r);
         *f = r.szDevUnit;
         return rc;
     }},
    {"operating system", HRB_OPSYS,
     [](std::string* f) {
         LHOSI r{};
         const int32_t rc = rhOSI_get("OS1", &r);
         *f = r.szId;
         return rc;
     }},
    {"switch", HRB_SWITCH,
     [](std::string* f) {
         LHSWI r{};
         const int32_t rc = rhSWI_get(0x21, &r);
         *f = std::to_string(r.ulSwitchNum);
         return rc;
     }},
};

class OnlineBackend : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate(UPKO);
        kwbtest::UpkoBuilder(server().store(), UPKO)
            .processor("P1")
            .chpid("P1", 0, 0x10)
            .controlUnit(0x100)
            .devices(0x200, 1, "3390")
            .opsys("OS1")
            .switchUnit(0x21);
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        StandInTest::TearDown();
    }

    RHHostCalls* previous_ = nullptr;
};

TEST_F(OnlineBackend, EachGetKindReadsItsRecordFromTheHostOnceASessionStands)
{
    const std::string expected[] = {"P1", "16", "256", "3390", "OS1", "33"};
    for (size_t i = 0; i < std::size(KINDS); ++i) {
        SCOPED_TRACE(KINDS[i].name);
        server().clearLog();
        std::string field;
        ASSERT_EQ(KINDS[i].get(&field), 0);
        EXPECT_EQ(field, expected[i]);
        ASSERT_EQ(server().requests().size(), 1u);
        EXPECT_EQ(server().requests()[0].function, static_cast<uint32_t>(HRB_GET));
        EXPECT_EQ(server().requests()[0].object, KINDS[i].object);
    }
}

TEST_F(OnlineBackend, WithoutASessionEveryGetIsStandaloneAndSendsNothing)
{
    rhTerminateHOM();
    rhInitHOM_cleanUp(1);
    server().clearLog();
    for (const GetKind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        std::string field;
        EXPECT_EQ(kind.get(&field), RH_RC_STANDALONE);
    }
    std::vector<HOMMsg> messages;
    uint32_t reason = 1;
    EXPECT_EQ(hiGetMessages(0, &messages, &reason), RH_RC_STANDALONE);
    EXPECT_FALSE(getHideInternalHOMMsg());
    EXPECT_TRUE(server().requests().empty());
}

TEST(OnlineBackendLife, StartUpInstallsItAndTheEndRemovesIt)
{
    kwbtest::startObjs();
    // Standalone: the end has no session to terminate.
    setKWBMode(KWBMODE_STANDALONE);
    hi_Init(nullptr, nullptr);
    RHHostCalls* installed = rh_installHostCalls(nullptr);
    EXPECT_EQ(installed, &hi_hostCalls());
    rh_installHostCalls(installed);
    hi_Term();
    EXPECT_EQ(rh_installHostCalls(nullptr), nullptr) << "the product's own again";
    // The start-up's cache reset must not outlive the caches it empties.
    rh_setPtrToHIlhReset([]() -> int32_t { return 0; });
    setKWBMode(KWBMODE_NORMAL);
}

} // namespace
