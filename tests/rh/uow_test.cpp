// Units of work, the data-set token and group actions against the HOM
// server stand-in in-process: the refusals that send no change, the commit
// that takes the host's token into the configuration's UPKO record, the
// token's sequence and in-house clock, and the group queue.
#include "callpath_fixture.h"
#include "hi/rhgroup.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "objs/fmgmt.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "objs/undo.h"
#include "plat/ini.h"
#include "plat/msgbox.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

constexpr char UPKO[] = "SYS1.IODF01";

// The configuration's UPKO record, made when the store has none.
tagHUPKO* upkoRecord()
{
    return op_countObjs(TYPE_HUPKO) == 1 ? objs_getHUPKOPtr() : objs_getHUPKOPtrWithCreate();
}

// An empty store for the test, changed inside a null unit of work as the
// program changes it; the unit is dropped at the end.
class FreshStore {
public:
    FreshStore()
    {
        op_freePools();
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    ~FreshStore()
    {
        undo_freeMenu();
        if (!undo_inProgressIsEmpty()) {
            undo_moveInProgressToMenu();
            undo_freeMenu();
        }
        undo_chainSearchClear();
        undo_initUOW();
    }
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;
};

class UnitOfWorkTest : public CallPathTest {
protected:
    void SetUp() override
    {
        CallPathTest::SetUp();
        store_ = std::make_unique<FreshStore>();
        UpkoBuilder(server_->store(), UPKO).controlUnit(0x1000);
        upkoRecord();
        fMgmt_setUPKOName(UPKO);
    }
    void TearDown() override
    {
        rh_setMCFenabled(0);
        setHOMCommitSucceeded(0);
        setInAutoconfig(0);
        setTreatPWSAsReadOnly(0);
        fMgmt_setUPKOName("");
        CallPathTest::TearDown();
        store_.reset();
    }

    uint32_t open()
    {
        std::vector<uint8_t> in = request(HRB_OPEN, HRB_UPKO);
        rhCopyBlankPadded(reinterpret_cast<char*>(in.data() + IOBUF_HRB_OFFSET + HRB_USE_UPKO), UPKO, HRB_USE_UPKO_LEN);
        std::vector<uint8_t> out(4096 + IOBUF_OVERHEAD, 0);
        return rhCallHOM(in.data(), 0, out.data(), 4096, 0);
    }

    uint32_t addControlUnit(uint32_t number)
    {
        HomRecord cu = UpkoBuilder::record("CUI ", 124);
        UpkoBuilder::number(cu, 8, number);
        UpkoBuilder::text(cu, 12, 8, "3990");
        std::vector<uint8_t> in = request(HRB_ADD, HRB_PCU);
        in.insert(in.begin() + IOBUF_RECORDS_OFFSET, cu.begin(), cu.end());
        std::vector<uint8_t> out(4096 + IOBUF_OVERHEAD, 0);
        return rhCallHOM(in.data(), static_cast<uint32_t>(cu.size()), out.data(), 4096, 1);
    }

    // A view of the UPKO answered with its record, multi-user access on or
    // off.
    void canView(char mua)
    {
        HomCanned view;
        view.match.function = HRB_IVIEW;
        HomRecord ioi = UpkoBuilder::record("IOI ", RH_IOI_SIZE);
        UpkoBuilder::text(ioi, 88, 44, UPKO);
        ioi[448] = static_cast<uint8_t>(mua);
        view.records = {ioi};
        view.uses = 1;
        server_->can(std::move(view));
    }

    std::unique_ptr<FreshStore> store_;

    std::vector<uint32_t> functionsSent() const
    {
        std::vector<uint32_t> functions;
        for (const HomLoggedRequest& r : server_->requests())
            functions.push_back(r.function);
        return functions;
    }
};

TEST_F(UnitOfWorkTest, ANewChangeIsRefusedWhereTheFileOrTheUpkoMayNotTakeOneAndNoChangeIsSent)
{
    ASSERT_EQ(open(), 0u);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        uint32_t code;
        std::vector<uint32_t> sent;
    } cases[] = {
        {"a production file", [] { setConfigIsProd(1); }, 0x80002718, {}},
        {"a file treated as read-only", [] { setTreatPWSAsReadOnly(1); }, 0x80002719, {}},
        {"a UPKO open to several users", [this] { canView('Y'); }, 0x8000271F, {HRB_IVIEW}},
        // The view failing tells nothing of sharing: the change goes out.
        {"a UPKO the host cannot view", [] {}, 0, {HRB_IVIEW, HRB_INITCHANGE}},
        {"a UPKO of one user", [this] { canView('N'); }, 0, {HRB_IVIEW, HRB_INITCHANGE}},
        {"a shared UPKO in automatic configuration",
         [this] {
             canView('Y');
             setInAutoconfig(1);
         },
         0,
         {HRB_INITCHANGE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_->clearLog();
        rhSetInitchange();
        c.arrange();
        EXPECT_EQ(rhInitChange(), c.code);
        EXPECT_EQ(functionsSent(), c.sent);
        // The pending mark is gone either way.
        EXPECT_EQ(rhTakePendingChangeMark(), 0);
        setConfigIsProd(0);
        setTreatPWSAsReadOnly(0);
        setInAutoconfig(0);
        if (c.code == 0) {
            ASSERT_EQ(rhBackout(), 0u);
        }
    }
}

// A unit refused on an online production file is backed out: nothing goes
// to the host, and the program goes on.
TEST_F(UnitOfWorkTest, AProductionFilesBackoutSendsNothing)
{
    ASSERT_EQ(open(), 0u);
    server_->clearLog();
    setConfigIsProd(1);
    EXPECT_EQ(rhInitChange(), 0x80002718u);
    EXPECT_EQ(rhBackout(), 0u);
    setConfigIsProd(0);
    EXPECT_EQ(functionsSent(), std::vector<uint32_t>{});
}

TEST_F(UnitOfWorkTest, ACommitWithANewChangeIsMarkedAndTakesTheHostsToken)
{
    ASSERT_EQ(open(), 0u);
    ASSERT_EQ(rhInitChange(), 0u);
    rh_setMCFenabled(1);
    rhSetCommitInitchange();
    ASSERT_EQ(addControlUnit(0x2000), 0u);
    const auto& sent = server_->requests();
    ASSERT_EQ(sent.back().function, static_cast<uint32_t>(HRB_ADD));
    EXPECT_EQ(sent.back().hrb[HRB_COMMIT_INITCHANGE], 'Y');
    EXPECT_EQ(getHOMCommitSucceeded(), 1);
    // The token in the configuration's record: the UPKO's name, a time
    // stamp, sequence 0.
    const uint8_t* token = upkoRecord()->abMcfToken;
    ASSERT_EQ(rh_getPTOK(), token);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(token), 8), "SYS1.IOD");
    EXPECT_EQ(token[16], 0);
    EXPECT_EQ(token[17], 0);
    const std::vector<uint8_t> first(token, token + 16);
    // The stand-in opened the next change; its commit goes unmarked and
    // brings a later stamp.
    EXPECT_TRUE(server_->changeOpen());
    ASSERT_EQ(addControlUnit(0x2001), 0u);
    ASSERT_EQ(rhCommit(), 0u);
    EXPECT_NE(sent.back().hrb[HRB_COMMIT_INITCHANGE], 'Y');
    EXPECT_EQ(sent.back().application, "HRB_COMMIT");
    EXPECT_GT(std::vector<uint8_t>(token + 8, token + 16), std::vector<uint8_t>(first.begin() + 8, first.end()));
    // Without sharing the token stays as it is.
    rh_setMCFenabled(0);
    const std::vector<uint8_t> kept(token, token + RH_PTOK_SIZE);
    ASSERT_EQ(rhInitChange(), 0u);
    ASSERT_EQ(rhCommit(), 0u);
    EXPECT_EQ(std::vector<uint8_t>(token, token + RH_PTOK_SIZE), kept);
}

TEST_F(UnitOfWorkTest, AnOpenGroupQueuesTheRequestAndEndingItWithQueuedOnesIsAnInternalFailure)
{
    ThrowingFatalEnd fatal;
    ASSERT_EQ(rhGroupActionStart(1), 0);
    EXPECT_EQ(call(HRB_UPDATE, 1), RH_QUEUED);
    EXPECT_EQ(rhGroupActionQueued(), 1u);
    uint32_t count = 7;
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&count));
    EXPECT_TRUE(server_->requests().empty());
    EXPECT_EQ(rhGroupActionIsOpen(), 0);
}

// The token in the configuration's UPKO record, without a host.
class McfTokenTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        store_ = std::make_unique<FreshStore>();
    }
    void TearDown() override
    {
        setInHouse(0);
        store_.reset();
        ObjsStartedTest::TearDown();
    }

    std::unique_ptr<FreshStore> store_;
};

TEST_F(McfTokenTest, TheSequenceFollowsTheTokenHighByteFirstAndCountsOnWithItsCarry)
{
    upkoRecord();
    uint8_t token[16];
    for (int i = 0; i < 16; ++i)
        token[i] = static_cast<uint8_t>(0xA0 + i);
    rh_setPTOK(token, 0x0102);
    EXPECT_EQ(std::memcmp(rh_getPTOK(), token, 16), 0);
    EXPECT_EQ(rh_getPTOK()[16], 0x01);
    EXPECT_EQ(rh_getPTOK()[17], 0x02);
    struct Case {
        uint8_t low, high, nextLow, nextHigh;
    } cases[] = {{0x01, 0xFF, 0x02, 0xFF}, {0xFF, 0x05, 0x00, 0x06}};
    for (const Case& c : cases) {
        rh_setPTOK(token, static_cast<uint16_t>(c.low << 8 | c.high));
        rh_PTOKincrement();
        EXPECT_EQ(rh_getPTOK()[16], c.nextLow);
        EXPECT_EQ(rh_getPTOK()[17], c.nextHigh);
    }
    rh_clearPTOK();
    EXPECT_EQ(std::vector<uint8_t>(rh_getPTOK(), rh_getPTOK() + RH_PTOK_SIZE), std::vector<uint8_t>(RH_PTOK_SIZE));
}

TEST_F(McfTokenTest, WithoutAUpkoRecordEachTokenFunctionShowsItsBoxAndChangesNothing)
{
    ASSERT_EQ(op_countObjs(TYPE_HUPKO), 0);
    EXPECT_EQ(rh_getPTOK(), nullptr);
    ScriptedUser user;
    for (const char* name : {"rh_setPTOK", "rh_clearPTOK", "rh_PTOKincrement"})
        user.answerBox(IDOK, {std::string(name) + ": can't access PTOK", std::nullopt, UINT{MB_ICONSTOP}});
    const uint8_t token[16] = {1};
    rh_setPTOK(token, 1);
    rh_clearPTOK();
    rh_PTOKincrement();
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(op_countObjs(TYPE_HUPKO), 0);
}

TEST_F(McfTokenTest, AnInHouseClockReplacesTheTokensTimeStamp)
{
    upkoRecord();
    const uint8_t token[16] = {'U', 'P', 'K', 'O', 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9};
    struct Case {
        const char* clock;
        std::vector<uint8_t> stamp;
    } cases[] = {
        // Day 59 of the year: 0 and 5 in the first byte, 9 in the second's
        // high half.
        {"2026-03-01 13:45:07.89", {13, 45, 7, 89, 1, 26, 0x05, 0x90}},
        {"2024-12-31 23:59:59.99", {23, 59, 59, 99, 1, 24, 0x36, 0x50}},
        {"1999-01-01 00:00:00.00", {0, 0, 0, 0, 0, 99, 0x00, 0x00}},
        // Not a date of the calendar, or not of the form: unchanged.
        {"2025-02-29 10:00:00.00", {9, 9, 9, 9, 9, 9, 9, 9}},
        {"2026-03-01 13:45:07.8", {9, 9, 9, 9, 9, 9, 9, 9}},
        {"2026/03/01 13:45:07.89", {9, 9, 9, 9, 9, 9, 9, 9}},
        {"2026-03-01 24:00:00.00", {9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        rh_setPTOK(token, 0);
        WritePrivateProfileString("qavtrace", "MCFPTOKClock", c.clock, getProfileName());
        setInHouse(0);
        EXPECT_EQ(rh_getPTOK()[8], 9) << "only in in-house mode";
        setInHouse(1);
        EXPECT_EQ(std::vector<uint8_t>(rh_getPTOK() + 8, rh_getPTOK() + 16), c.stamp);
        EXPECT_EQ(std::memcmp(rh_getPTOK(), token, 8), 0);
    }
}

TEST_F(McfTokenTest, AnUnknownSharingStateShowsAStopBoxAndIsTakenAsReadOnly)
{
    ScriptedUser user;
    user.answerBox(IDOK, {"rh_setMCFenabled: unknown state: 7", std::nullopt, std::nullopt});
    EXPECT_EQ(rh_setMCFenabled(7), 2);
    EXPECT_EQ(rh_getMCFenabled(), 2);
    rh_setMCFenabled(0);
}

} // namespace
} // namespace kwbtest
