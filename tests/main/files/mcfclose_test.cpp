// The master configuration file at close: the decision whether to upload
// over the sharing state, the kind of file, the host and the changes, and
// the refused upload whose state is stored in the file.
#include "mcf_fixture.h"

#include "hi/hiupko.h"
#include "hi/rhhrb.h"
#include "main/filmain_files.h"
#include "main/filopen.h"
#include "main/mcfclose.h"
#include "objs/fmgmt.h"
#include "objs/obuupko.h"

namespace {

using maintest::kMcfUpko;
using maintest::Token;

class McfCloseTest : public maintest::McfTest {
protected:
    void TearDown() override
    {
        setConfigIsProd(0);
        setSaved(0);
        setHOMCommitSucceeded(0);
        McfTest::TearDown();
    }

    // The open file read as the open reads it, in a unit of its own.
    static void readOpenFile()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        int32_t upgrade = 0;
        EXPECT_TRUE(filmain_readConfigFile(&upgrade));
        uow_end("");
    }

    // The configuration file read and its UPKO open in the session, as an
    // open leaves them, with sharing in `state`.
    std::string openShared(int32_t state, const Token& previous)
    {
        // The file stores token(2) whatever `previous` is; `previous` becomes the old token in
        // memory, the one a refused update goes back to.
        const std::string path = writeConfig("plan.kwb", token(2));
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        readOpenFile();
        EXPECT_EQ(hiUPKOOpenSession(kMcfUpko, nullptr), 0);
        fMgmt_setUPKOName(kMcfUpko);
        rh_setMCFenabled(state);
        rh_setOldPTOK(previous.data());
        host().server().clearLog();
        return path;
    }

    // The MCF token and local-changes flag the file stores.
    std::pair<Token, char> storedIn(const std::string& path)
    {
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        readOpenFile();
        const tagHUPKO* upko = objs_getHUPKOPtr();
        // Copied out before main_initConfig below empties the store that `upko` points into.
        const std::pair<Token, char> stored{Token(upko->abMcfToken, upko->abMcfToken + 18), upko->chLCFlag};
        fMgmt_closeCFGFile();
        fMgmt_reset();
        main_initConfig();
        return stored;
    }

    void refuseUploads()
    {
        HomCanned refused;
        refused.match.function = HRB_SETTEXT;
        refused.returnCode = 8;
        // One use: a single upload is refused, and the canned answer is not meant for any later
        // one.
        refused.uses = 1;
        host().server().can(refused);
    }
};

TEST_F(McfCloseTest, TheDecisionFollowsTheStateTheFileTheHostAndTheChanges)
{
    struct Case {
        const char* name;
        // As given to rh_setMCFenabled: 0 is sharing off, 1 shares an existing MCF, 2 shares one
        // that is still to be created by the upload at close.
        int32_t state;
        bool production, standalone, lacks25, changed, saved;
        char localChanges;
        bool committed;
        int32_t upload;
        char flagAfter;
        uint32_t countAfter;
        bool changedAfter;
    };
    // The rows start at count 4. An update of an existing MCF advances it to 5, and that alone
    // leaves the configuration changed, as in "local changes flagged". The count stays 4 when a
    // commit has already given the token or when the MCF is first created. A work file that has
    // changes but cannot upload them gets the flag 'Y' instead, for a later close; a production
    // file gets no flag.
    const Case cases[] = {
        {"sharing off", 0, false, false, false, true, true, 'Y', false, 0, 'Y', 4, true},
        {"standalone, changed work file", 1, false, true, false, true, false, 'N', false, 0, 'Y', 4, true},
        {"standalone, saved work file", 1, false, true, false, false, true, 'N', false, 0, 'Y', 4, true},
        {"standalone, unchanged work file", 1, false, true, false, false, false, 'N', false, 0, 'N', 4, false},
        {"standalone, not yet created", 2, false, true, false, true, false, 'N', false, 0, 'Y', 4, true},
        {"standalone production file", 2, true, true, false, true, false, 'N', false, 0, 'N', 4, true},
        {"shared production file", 1, true, false, false, true, true, 'N', false, 0, 'N', 4, true},
        {"host without MCFs", 1, false, false, true, true, false, 'N', false, 0, 'Y', 4, true},
        {"nothing to upload", 1, false, false, false, false, false, 'N', false, 0, 'N', 4, false},
        {"changed", 1, false, false, false, true, false, 'N', false, 1, 'N', 5, true},
        {"local changes flagged", 1, false, false, false, false, false, 'Y', false, 1, 'N', 5, true},
        {"saved this run", 1, false, false, false, false, true, 'N', false, 1, 'N', 5, true},
        {"a commit gave the token", 1, false, false, false, true, false, 'N', true, 1, 'N', 4, true},
        {"created at close", 2, false, false, false, false, true, 'N', false, 1, 'N', 4, false},
        {"created at close, production", 2, true, false, false, true, false, 'N', false, 1, 'N', 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the setters because it ends by clearing the changed flag, which would undo
        // the row's `changed`.
        loadStore(token(4), c.localChanges);
        rh_setMCFenabled(c.state);
        setConfigIsProd(c.production ? 1 : 0);
        setKWBMode(c.standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        hostFeatures(!c.lacks25);
        setChanged(c.changed ? 1 : 0);
        setSaved(c.saved ? 1 : 0);
        setHOMCommitSucceeded(c.committed ? 1 : 0);
        // The call does more than answer: it may also set the flag, advance the token and mark the
        // configuration changed, so the three checks below read the state it leaves.
        EXPECT_EQ(mcfclose_decideUpload(), c.upload);
        EXPECT_EQ(filmain_getLocalChangesFlag(), c.flagAfter);
        EXPECT_EQ(obuGetPTOKphcnt(rh_getPTOK()), c.countAfter);
        EXPECT_EQ(getChanged() != 0, c.changedAfter);
        setChanged(0);
    }
    setKWBMode(KWBMODE_NORMAL);
    // A file treated as read-only stores nothing: no flag, no upload.
    loadStore(token(4), 'Y');
    rh_setMCFenabled(1);
    setTreatPWSAsReadOnly(1);
    EXPECT_EQ(mcfclose_decideUpload(), 0);
    EXPECT_EQ(filmain_getLocalChangesFlag(), 'Y');
    EXPECT_EQ(getChanged(), 0);
    setTreatPWSAsReadOnly(0);
}

TEST_F(McfCloseTest, ARefusedCreationSwitchesSharingOffAndStoresThat)
{
    // Eighteen bytes of 0xFF are the old token when there is no earlier MCF, as Set Access Mode
    // leaves it on switching sharing on.
    const std::string path = openShared(2, Token(18, 0xFF));
    uow_startNull(__FILE_NAME__, __LINE__);
    // Gives the close something to upload, since a configuration without changes, flag or save is
    // left alone.
    filmain_setLocalChangesFlag();
    uow_end("");
    refuseUploads();
    user.answerBox(IDOK, maintest::boxText("Creating the Master Configuration File failed.\nYour configuration will "
                                           "be disabled for MCF sharing.\n"));
    // The close itself succeeds although the host refused the upload; the failure is told by the
    // box and by what the file stores.
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(user.pending(), 0u);
    const auto [stored, flag] = storedIn(path);
    EXPECT_EQ(stored, token(-1)) << "the token is cleared in the file";
    EXPECT_EQ(flag, 'N');
}

TEST_F(McfCloseTest, ARefusedUpdateSetsTheTokenBackAndMarksTheLocalChanges)
{
    const std::string path = openShared(1, token(2));
    // The change makes the close advance the token from count 2 to 3 before it uploads, so the
    // stored count tells whether the refusal took that back.
    setChanged(1);
    refuseUploads();
    user.answerBox(IDOK, maintest::boxText(
                             "Updating the Master Configuration File failed.\nIf needed, please take steps to make "
                             "the MCF dataset available for update.\nYour configuration will be marked as containing "
                             "local changes.\nThe Master Configuration File will be updated when you close\nyour "
                             "configuration the next time (and the MCF dataset is available).\nIf someone else "
                             "updates the Master Configuration File in between,\nyou can resolve mismatches when you "
                             "reopen your configuration."));
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(user.pending(), 0u);
    const auto [stored, flag] = storedIn(path);
    EXPECT_EQ(stored, token(2)) << "the previous token, not the one sent: sharing stays on";
    // Unlike after a refused creation, the flag stays set, so the next close uploads even if
    // nothing more is changed.
    EXPECT_EQ(flag, 'Y');
}

TEST_F(McfCloseTest, AnAcceptedUploadPutsTheFileOnTheHostWithTheAdvancedToken)
{
    const std::string path = openShared(1, token(2));
    setChanged(1);
    user.answerBox(IDOK, maintest::boxText("KWB master configuration file successfully updated for UPKO " +
                                           std::string(kMcfUpko)));
    EXPECT_EQ(main_saveAndCloseFiles(1), 1);
    EXPECT_EQ(user.pending(), 0u);
    uint8_t raw[RH_IOI_SIZE] = {};
    LHIOI record = {};
    ASSERT_EQ(rhIOI_get(kMcfUpko, &record, raw), 0u);
    // Read from the host's record, not from memory: the upload carried count 2 + 1 = 3.
    EXPECT_EQ(Token(raw + RH_IOI_TOKENS, raw + RH_IOI_TOKENS + 18), token(3)) << "the UPKO's MCF token";
}

} // namespace
