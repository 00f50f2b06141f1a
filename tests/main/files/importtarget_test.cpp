// The target of a table import against the HOM server stand-in: an existing
// file read for the import and the files it refuses (closed afterwards), and
// how the target stands to its UPKO's master configuration file, standalone
// and online, by the tokens of the file and the UPKO.
#include "mcf_fixture.h"

#include "hi/hihostcalls.h"
#include "hi/rhcalls.h"
#include "main/importtarget.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"

namespace {

using maintest::kMcfUpko;
using maintest::Token;

constexpr int32_t MSG_NEEDS_UPGRADE = 4669;
constexpr int32_t MSG_PRODUCTION = 4670;
constexpr int32_t MSG_VOLSERS = 4673;
constexpr char kSharingOff[] = "Your Master Configuration File was previously disabled for MCF sharing.\n\nYour "
                               "configuration will be disabled for MCF sharing now.\nYou can resolve mismatches "
                               "in the following dialog.";
constexpr char kOpenFirst[] =
    "Your configuration was previously disabled for MCF sharing.\n\nA Master Configuration File now exists for the "
    "associated UPKO.\nPlease open your configuration regularly first to trigger MCF mismatch resolution.\nOnly "
    "after mismatches are resolved, Data Import into the consolidated configuration is supported.";
constexpr char kReplaced[] =
    "The chosen UPKO is enabled for MCF sharing.\n\nYour local configuration (new or existing) will first be "
    "replaced by the Master Configuration File.\nData Import will then be applied to the replaced "
    "configuration.\nWhen closing the modified configuration, it will update the Master Configuration "
    "File.\nContinue ?";

class ImportTargetTest : public maintest::McfTest {
protected:
    void TearDown() override
    {
        setChanged(0);
        // Only a file this test opened: the store-only cases have no session
        // to close.
        if (fMgmt_CFGFileIsOpen())
            CloseFiles(0);
        McfTest::TearDown();
    }
    // Whether exactly one box was shown, with this text.
    bool onlyBox(const std::string& text) const
    {
        const std::vector<std::string> shown = boxes();
        return shown.size() == 1 && shown.front().find('"' + text + '"') != std::string::npos;
    }
    int32_t openForImport(const std::string& path)
    {
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        return main_openForImport();
    }
};

TEST_F(ImportTargetTest, AnOrdinaryFileIsReadAndStaysOpenForTheImport)
{
    const std::string plan = writeConfig("plan.kwb", token(-1));
    EXPECT_EQ(openForImport(plan), 1);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
    EXPECT_STREQ(objs_getHUPKOPtr()->szUpkoName, kMcfUpko);
    EXPECT_EQ(getCloseMustPromptBeforeSave(), 0);
}

TEST_F(ImportTargetTest, StandaloneAFileNotInStepWithTheHostsVOLSERsIsRead)
{
    setKWBMode(KWBMODE_STANDALONE);
    const std::string plan = writeConfig("plan.kwb", token(-1), 'N', false);
    EXPECT_EQ(openForImport(plan), 1);
    EXPECT_TRUE(boxes().empty()) << boxes().front();
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
}

TEST_F(ImportTargetTest, AFileThatNeedsAnUpgradeOrVOLSERReconciliationIsRefusedAndClosed)
{
    struct Case {
        const char* name;
        bool volserSafe;
        int32_t version, minor;
        int32_t refusal;
        UINT icon;
    };
    const Case cases[] = {
        {"older release", true, 120, 2000, MSG_NEEDS_UPGRADE, MB_ICONINFORMATION},
        {"not VOLSER-safe", false, OBJS_VERSION, OBJS_MINOR_VERSION, MSG_VOLSERS, MB_ICONSTOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat_clearUserLog();
        const std::string plan = writeConfig("plan.kwb", token(-1), 'N', c.volserSafe);
        std::string image = readFile(plan);
        le_put32(reinterpret_cast<uint8_t*>(image.data()) + SAVEHDR_OFF_VERSION, static_cast<uint32_t>(c.version));
        le_put32(reinterpret_cast<uint8_t*>(image.data()) + SAVEHDR_OFF_MINOR, static_cast<uint32_t>(c.minor));
        writeFile(plan, image);
        const std::string refusal = RingString(c.refusal);
        user.answerBox(IDOK, kwbtest::BoxMatch{refusal, std::nullopt, MB_OK | c.icon});
        EXPECT_EQ(openForImport(plan), 0);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_TRUE(onlyBox(refusal)) << boxes().size();
        EXPECT_FALSE(fMgmt_getFilesOpen()) << "closed after the refusal";
        EXPECT_EQ(getChanged(), 0);
    }
}

TEST_F(ImportTargetTest, AProductionFileIsRefusedAfterReadingAndClosed)
{
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    const std::string production = writeProduction(writeConfig("plan.kwb", token(-1)));
    const std::string refusal = RingString(MSG_PRODUCTION);
    user.answerBox(IDOK, kwbtest::BoxMatch{refusal, std::nullopt, MB_OK | MB_ICONINFORMATION});
    EXPECT_EQ(openForImport(production), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(onlyBox(refusal));
    EXPECT_FALSE(fMgmt_getFilesOpen());
    rh_installHostCalls(previous);
}

TEST_F(ImportTargetTest, StandaloneAFileThatSharesAnMCFIsMarkedAsLocallyChanged)
{
    setKWBMode(KWBMODE_STANDALONE);
    for (int32_t count : {3, -1}) {
        SCOPED_TRACE(count);
        loadStore(token(count));
        EXPECT_EQ(main_importMCF(0), 1);
        EXPECT_EQ(filmain_getLocalChangesFlag(), count < 0 ? 'N' : 'Y');
        EXPECT_TRUE(boxes().empty());
    }
    EXPECT_TRUE(sent().empty()) << "nothing asked of the host";
}

TEST_F(ImportTargetTest, OnlineTheTokensOfFileAndUPKODecideWhetherTheImportGoesOn)
{
    struct Case {
        const char* name;
        int32_t local;  // the file's update count, -1 no token
        int32_t master; // the MCF's, -1 no MCF on the host
        int32_t newFile;
        bool otherUPKO; // the file records another UPKO than the chosen one
        const char* box;
        int answer;
        int32_t expected;
    };
    const Case cases[] = {
        {"no MCF, no token", -1, -1, 0, false, nullptr, 0, 1},
        {"no MCF, a token", 3, -1, 0, false, kSharingOff, IDOK, 1},
        {"in step", 3, 3, 0, false, nullptr, 0, 1},
        {"new file, Yes", -1, 3, 1, false, kReplaced, IDYES, 1},
        {"new file, No", -1, 3, 1, false, kReplaced, IDNO, 0},
        {"no token, an MCF", -1, 3, 0, false, kOpenFirst, IDOK, 0},
        {"another UPKO's file", 3, 3, 0, true, kOpenFirst, IDOK, 0},
        {"MCF newer", 3, 5, 0, false, kOpenFirst, IDOK, 0},
        {"file newer, Yes", 5, 3, 0, false, kReplaced, IDYES, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh UPKO for each case: an upload cannot take an MCF away.
        host().server().store().erase(kMcfUpko);
        host().server().store().define(kMcfUpko);
        if (c.master >= 0)
            putMCF(writeConfig("plan.kwb", token(c.master)), token(c.master));
        loadStore(token(c.local));
        if (c.otherUPKO)
            std::strcpy(objs_getHUPKOPtr()->szUpkoName, "USER1.UPKO02.WORK");
        fMgmt_setUPKOName(kMcfUpko);
        setChanged(1);
        plat_clearUserLog();
        if (c.box != nullptr)
            user.answerBox(c.answer, maintest::boxText(c.box));
        EXPECT_EQ(main_importMCF(c.newFile), c.expected);
        EXPECT_EQ(user.pending(), 0u);
        if (c.box != nullptr) {
            EXPECT_TRUE(onlyBox(c.box)) << (boxes().empty() ? "" : boxes().front());
        } else {
            EXPECT_TRUE(boxes().empty()) << boxes().front();
        }
        if (c.box == kSharingOff) {
            EXPECT_EQ(Token(rh_getPTOK(), rh_getPTOK() + 18), token(-1)) << "the token cleared";
        }
        if (c.answer == IDNO) {
            EXPECT_EQ(getChanged(), 0) << "No drops the target's changes";
        }
        setChanged(0);
    }
}

TEST_F(ImportTargetTest, AHostThatCannotTellTheUPKOsTokenStopsTheImport)
{
    loadStore(token(3));
    fMgmt_setUPKOName("USER1.NOSUCH.WORK");
    user.answerBox(IDOK);
    EXPECT_EQ(main_importMCF(0), 0);
    EXPECT_EQ(boxes().size(), 1u) << "the host's error";
}

} // namespace
