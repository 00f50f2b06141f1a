// Build Production and Make Work over loopback with the HOM server stand-in:
// the production UPKO built and its production file written with MCF
// sharing off and on (the two-file note, the production MCF's upload, a
// cancelled file dialog), the Lurke CTC connections that refuse the build,
// and the work file of Make Work, online and standalone, with the open file
// left as it was.
#include <algorithm>
#include <set>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hihostcalls.h"
#include "hi/hiupko.h"
#include "hi/procsupport.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "main/cmdids.h"
#include "main/filopen.h"
#include "main/upkocreate.h"
#include "main/upkoprod.h"
#include "mcf_fixture.h"
#include "objs/fmgmt.h"
#include "support/host_model.h"

namespace {

using maintest::boxText;
using maintest::kMcfUpko;
using maintest::Token;

// Without quotes, as the host's store and the configuration file hold it; the dialogs and message
// boxes show the name in quotes.
constexpr char kProduction[] = "USER1.UPKO01";
// Only the start of the note: the tests append the path of the production file and a line end.
constexpr char kBuilt[] =
    "A production UPKO and an associated production configuration file were built successfully.\r\nNote that the "
    "opened configuration in KWB will still be the work configuration.\r\nIf you want to switch to the production "
    "configuration,\r\nyou should close this file and open the newly created production file:\r\n";

// Queues the user's answers, sends a menu command, then looks at the host's store, the request log
// and the files in the cfg folder. An answer has to be queued before main_command, since the
// dialogs come up while the command runs; a pending count of 0 afterwards shows that each one was
// used.
class ProdBuildTest : public maintest::McfTest {
protected:
    void SetUp() override
    {
        McfTest::SetUp();
        // The production copy of a work file fills its cache from the host.
        previous_ = rh_installHostCalls(&hi_hostCalls());
    }
    void TearDown() override
    {
        // The session, the serial CTC list, the support table, the CHPID types and the production
        // flag live outside the fixture object, so what one test did to them would reach the next.
        // They are put back before the base class takes its own set-up down.
        hiUPKO_reset();
        SCTC_init();
        hiProcSupport_discard();
        chpidTypeSet_createBuiltIn();
        setConfigIsProd(0);
        rh_installHostCalls(previous_);
        McfTest::TearDown();
    }

    // The configuration file read as an open reads it, its UPKO open in
    // the session, with sharing in `state`.
    std::string openFile(const std::string& path, int32_t state)
    {
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void. After a failure
        // the helper therefore carries on.
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        // The read runs inside a null unit of work, which is ended before the UPKO is opened on
        // the host.
        uow_startNull(__FILE_NAME__, __LINE__);
        int32_t upgrade = 0;
        EXPECT_TRUE(filmain_readConfigFile(&upgrade));
        uow_end("");
        const std::string upko = objs_getHUPKOPtr()->szUpkoName;
        EXPECT_EQ(hiUPKOOpenSession(upko.c_str(), nullptr), 0);
        fMgmt_setUPKOName(upko.c_str());
        rh_setMCFenabled(state);
        rh_setOldPTOK(token(2).data());
        // The changed flag and the logs are cleared last, so a test starts from an unmodified
        // configuration and sees just the requests its own command makes.
        setChanged(0);
        host().server().clearLog();
        plat_clearUserLog();
        calllog_clear();
        return path;
    }
    std::string openWork(int32_t state)
    {
        // The file has the same name for either state, plan.kwb, which the folder checks rely on.
        // The token written into it goes with the state: token(-1) with sharing off, token(2)
        // otherwise.
        return openFile(writeConfig("plan.kwb", state == FILMCF_OFF ? token(-1) : token(2)), state);
    }

    // The UPKO name, token and MCF token that a configuration file records,
    // read with the open file closed.
    struct Recorded {
        std::string upko;
        Token token;
        Token mcfToken;
        bool production;
    };
    // Closes whatever is open, reads the file into a fresh configuration and closes that again.
    // Checks on the open configuration must therefore come before the first call, and a test that
    // goes on afterwards has to open a file anew.
    Recorded recordedIn(const std::string& path)
    {
        hiUPKO_reset();
        fMgmt_closeCFGFile();
        fMgmt_reset();
        main_initConfig();
        EXPECT_TRUE(filmain_openCFGFile(path.c_str()));
        uow_startNull(__FILE_NAME__, __LINE__);
        int32_t upgrade = 0;
        EXPECT_TRUE(filmain_readConfigFile(&upgrade));
        uow_end("");
        const tagHUPKO* upko = objs_getHUPKOPtr();
        // Copied before the close below, as main_initConfig frees the configuration and sets the
        // production flag back to 0. The UPKO token has 16 bytes, the MCF token 18.
        Recorded recorded{upko->szUpkoName, Token(upko->abUpkoToken, upko->abUpkoToken + 16),
                          Token(upko->abMcfToken, upko->abMcfToken + 18), getConfigIsProd() != 0};
        fMgmt_closeCFGFile();
        fMgmt_reset();
        main_initConfig();
        return recorded;
    }

    // The production dialog answered with its proposal.
    void buildWithProposal()
    {
        // The proposal is the work UPKO's name without its last qualifier: USER1.UPKO01.WORK gives
        // 'USER1.UPKO01', whose two parts also fill the descriptors.
        user.answerDialog(UPKOPROD_DIALOG, [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Create Production UPKO");
            EXPECT_EQ(d.text(UPKOPROD_IDC_NAME), "'USER1.UPKO01'");
            EXPECT_EQ(d.text(UPKOPROD_IDC_DESCRIPTOR1), "USER1");
            EXPECT_EQ(d.text(UPKOPROD_IDC_DESCRIPTOR2), "UPKO01");
            d.ok();
        });
    }
    // The work file built into the production file "prod.kwr", sharing off.
    std::string buildProductionFile()
    {
        // The work configuration is still the open one on return, so a caller that wants the
        // production file must close it first.
        openWork(FILMCF_OFF);
        const std::string production = root() + "/cfg/prod.kwr";
        buildWithProposal();
        chooseFile(production, "Save Production File");
        user.answerBox(IDOK, boxText(kBuilt + production + "\r\n"));
        main_command(IDM_FILE_BUILD_PRODUCTION);
        EXPECT_EQ(user.pending(), 0u);
        return production;
    }
    void chooseFile(const std::string& path, const char* title)
    {
        // An empty path stands for a cancelled dialog. The title is captured as a pointer and
        // compared when the dialog comes up, so it must still exist then; the callers pass
        // literals.
        user.answerFileDialog(path.empty() ? kwbtest::FileAnswer::cancel() : kwbtest::FileAnswer::path(path),
                              [title](const PlatWait& wait) { EXPECT_EQ(wait.caption, title); });
    }
    // The token the host gave the UPKO (its time stamp).
    static Token hostToken(const char* upko)
    {
        uint8_t raw[RH_IOI_SIZE] = {};
        LHIOI record = {};
        EXPECT_EQ(rhIOI_get(upko, &record, raw), 0u);
        // Bytes 164 to 179 of the raw record, 16 in all, which is the length of the token in
        // Recorded, so the two compare directly.
        return Token(raw + 164, raw + 180);
    }
    std::set<std::string> folder()
    {
        // A set makes the comparison independent of the order in which the folder is listed, and a
        // leftover temporary file shows up as an extra name.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root() + "/cfg"))
            names.insert(entry.path().filename().string());
        return names;
    }
    const HomLoggedRequest* uploadOf(const std::string& upko)
    {
        // The loop does not stop at a match, so the last upload wins. The result points into the
        // server's log and must be used before that log is cleared; null means no upload was made.
        const HomLoggedRequest* found = nullptr;
        // The size is tested first so that the name field is known to lie inside the block. Just
        // as many characters as the name has are compared, which leaves the rest of the field out
        // of it.
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_SETTEXT && r.hrb.size() >= HRB_USE_UPKO + HRB_USE_UPKO_LEN &&
                std::string(r.hrb.begin() + HRB_USE_UPKO, r.hrb.begin() + HRB_USE_UPKO + upko.size()) == upko)
                found = &r;
        return found;
    }

    // A processor on a machine of its own, in the current view.
    tagHPROC* processor(const char* id, const char* type)
    {
        // Type, model and level together form the key of the host's support table: type 2965 gives
        // 2965M01L1. supportsLurkeCTC spells the same model and level, so change them in both
        // places.
        tagHPROC* proc = model.proc(id);
        std::strcpy(proc->szProcUnit, type);
        std::strcpy(proc->szProcModel, "M01");
        std::strcpy(proc->szSupportLevel, "L1");
        HProc_bindToMachine(proc, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        // The processor made last ends up as the current view.
        setCurrentView(proc);
        return proc;
    }
    // A point-to-point serial CTC connection of CHPIDs of the two types,
    // each side addressing the other through a CTC control unit.
    void ctcConnection(tagHPROC* ctcProc, tagHPROC* cncProc, uint32_t number, uint32_t ctcType, uint32_t cncType)
    {
        // Both sides get the same CHPID number, so 0x10 between P1 and P2 is reported as P1.10 to
        // P2.10.
        tagHCHPID* ctc = model.chpid(ctcProc, number, 0, ctcType);
        tagHCHPID* cnc = model.chpid(cncProc, number, 0, cncType);
        // Both sides are bound to their machines before the path joins them.
        for (tagHCHPID* side : {ctc, cnc})
            HChpid_bindToMachine(side, HChpid_machine(side), false);
        EXPECT_TRUE(path_connectSCTCPath(ctc->lpPath, cnc->lpPath));
        for (tagHCHPID* side : {ctc, cnc}) {
            // The counter runs on through all connections, so no two control units share a number:
            // the first connection takes 0x4000 and 0x4001, the second 0x4002 and 0x4003.
            tagHCU* cu = model.cu(nextCu_++, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment()));
            model.cuProc(cu, side->lpChpidProc, 0)->ulCuAddr = 0;
            model.cuChpid(cu, side);
        }
    }
    tagSEGMENT* segment()
    {
        // Made on first use, inside the unit of work the test has open by then, and shared by the
        // control units that follow. Each test has its own fixture object and so starts with none.
        if (segment_ == nullptr) {
            tagSUBSYSTYPE* type = subsystp_saveNew();
            std::strcpy(type->szUnitType, "SCTC");
            tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
            segment_ = segment_createInController(controller, "SEG");
        }
        return segment_;
    }
    // The host's CHPID types, of which Lurke CHPIDs take part in serial CTC
    // connections with each other.
    void lurkeCTCTypes()
    {
        // All the rows go to the host, not just the changed one, because the set is then created
        // anew from what the host holds. The row is a copy, so the built-in set stays as it is
        // during the loop.
        for (uint32_t i = 0; i < chpidTypeSet_count(); ++i) {
            LHCTQ row = chpidTypeSet_at(i);
            if (row.ulCode == CHPID_TYPE_LURKE) {
                row.ulFlags |= CHPT_SCTC;
                row.ulCTCCount = 1;
                row.aulPartners[0] = CHPID_TYPE_LURKE;
            }
            HomRecord r = kwbtest::homRecord("CTQ ", 96);
            lh2rh_CTQ(&row, r.data());
            host().put(r);
        }
        // This replaces the types for the whole program; TearDown brings the built-in ones back.
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
    }
    // The host's support table says the processor type supports Lurke CTC.
    void supportsLurkeCTC(const char* type)
    {
        HomRecord r = kwbtest::homRecord("PRQ ", RH_PRQ_SIZE);
        const auto text = [&r](uint32_t at, const char* value, uint32_t width) {
            // The field is filled with blanks before the value goes in, so a short value is padded
            // to its width and no terminating zero is stored.
            std::memset(r.data() + at, ' ', width);
            std::memcpy(r.data() + at, value, std::strlen(value));
        };
        text(8, type, 8);
        text(16, "M01", 8);
        text(24, "L1", 64);
        r[164] = 'Y';
        // The record goes straight into the open UPKO under type, model and level joined, for
        // example 2965M01L1. A support table that was read earlier does not show it until it is
        // discarded.
        host().server().openUpko()->families["PRQ "][std::string(type) + "M01L1"] = r;
    }

    kwbtest::HostModel model;

private:
    uint32_t nextCu_ = 0x4000;
    tagSEGMENT* segment_ = nullptr;
    // The table that was installed before SetUp, which TearDown installs again.
    RHHostCalls* previous_ = nullptr;
};

TEST_F(ProdBuildTest, WithSharingOffTheBuildEndsWithTheTwoFileNote)
{
    const std::string plan = openWork(FILMCF_OFF);
    const std::string production = root() + "/cfg/prod.kwr";
    buildWithProposal();
    chooseFile(production, "Save Production File");
    user.answerBox(IDOK, boxText(kBuilt + production + "\r\n"));
    main_command(IDM_FILE_BUILD_PRODUCTION);
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_NE(host().server().store().find(kProduction), nullptr) << "the production UPKO is built";
    EXPECT_EQ(uploadOf(kProduction), nullptr) << "no MCF without sharing";
    // Has to be checked before recordedIn, which closes the open configuration.
    EXPECT_EQ(objs_getHUPKOPtr()->szUpkoName, std::string(kMcfUpko)) << "the open configuration keeps its UPKO";

    const Recorded built = recordedIn(production);
    EXPECT_EQ(built.upko, kProduction);
    // The file must carry the token of the UPKO just built, not the one of the work UPKO it was
    // copied from.
    EXPECT_EQ(built.token, hostToken(kProduction));
    EXPECT_TRUE(built.production);
    EXPECT_EQ(recordedIn(plan).upko, kMcfUpko);
}

TEST_F(ProdBuildTest, ANameOutsideTheProductionConventionIsUsedOnlyWhenTheUserSaysSo)
{
    openWork(FILMCF_OFF);
    const std::string question =
        "The data set name you specified does not follow the naming convention for production UPKOs.  You will not "
        "be able to IPL or ACTIVATE a system configuration from an UPKO with this data set name.\n\nDo you still want "
        "to use this UPKO name?";
    // One answer covers all three names: the dialog stays up after a refused name, so the next is
    // typed into the same one.
    user.answerDialog(UPKOPROD_DIALOG, [](kwbtest::Dialog& d) {
        for (const char* name : {"'USER1.UPKO0G'", "'USER1.PROD01'", "'USER1.UPKO0A'"}) {
            d.setText(UPKOPROD_IDC_NAME, name);
            d.ok();
        }
    });
    // Two answers for three names: UPKO0G and PROD01 raise the question, while UPKO0A is taken
    // without it. A third question would find no answer queued.
    for (int i = 0; i < 2; ++i)
        user.answerBox(IDNO, {question, std::nullopt, MB_YESNO | MB_ICONQUESTION});
    // No file: nothing to tell of two files.
    chooseFile("", "Save Production File");
    main_command(IDM_FILE_BUILD_PRODUCTION);
    EXPECT_EQ(user.pending(), 0u);
    // The UPKO is built although the file dialog was cancelled; just the file is left out.
    EXPECT_NE(host().server().store().find("USER1.UPKO0A"), nullptr);
    for (const char* refused : {"USER1.UPKO0G", "USER1.PROD01"})
        EXPECT_EQ(host().server().store().find(refused), nullptr) << refused;
    EXPECT_EQ(folder(), std::set<std::string>{"plan.kwb"});
}

TEST_F(ProdBuildTest, AnExistingProductionUPKOIsReplacedOnlyWhenTheUserAgrees)
{
    openWork(FILMCF_OFF);
    // The record P9 marks the old UPKO. It is still found after the refusal and gone after the
    // rebuild, which tells a new UPKO from one that was merely kept.
    host().server().store().define(kProduction).families["PRI "]["P9"] = kwbtest::homRecord("PRI ", 8);
    const std::string question = "UPKO 'USER1.UPKO01' already exists!\r\nIt will be deleted and recreated.";
    const std::string production = root() + "/cfg/prod.kwr";
    // The first OK meets the Cancel queued below, which leaves the dialog up and the UPKO alone;
    // the second meets the OK and the build goes on.
    user.answerDialog(UPKOPROD_DIALOG, [&](kwbtest::Dialog& d) {
        d.ok();
        EXPECT_EQ(host().server().store().find(kProduction)->families.count("PRI "), 1u) << "kept";
        d.ok();
    });
    user.answerBox(IDCANCEL, {question, std::nullopt, MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2});
    user.answerBox(IDOK, boxText(question));
    chooseFile(production, "Save Production File");
    user.answerBox(IDOK, boxText(kBuilt + production + "\r\n"));
    main_command(IDM_FILE_BUILD_PRODUCTION);
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_NE(host().server().store().find(kProduction), nullptr);
    EXPECT_EQ(host().server().store().find(kProduction)->families.count("PRI "), 0u) << "built anew from the work UPKO";
}

TEST_F(ProdBuildTest, WithSharingOnTheProductionMCFIsUploadedWhetherOrNotAFileIsWritten)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "file dialog cancelled" : "file chosen");
        // Without this the second pass would find the UPKO of the first and be asked whether to
        // replace it.
        host().server().store().erase(kProduction);
        const std::string plan = openWork(FILMCF_SHARED);
        const std::string production = root() + "/cfg/prod.kwr";
        // Likewise removes the file of the first pass, so that the folder check of the cancelled
        // pass means something.
        std::filesystem::remove(production);
        buildWithProposal();
        chooseFile(cancelled ? "" : production, "Save Production File");
        // The box that reports the upload comes in both passes and is the last one expected.
        user.answerBox(
            IDOK, boxText("KWB master configuration file successfully updated for UPKO " + std::string(kProduction)));
        main_command(IDM_FILE_BUILD_PRODUCTION);
        EXPECT_EQ(user.pending(), 0u) << "no two-file note";
        const HomLoggedRequest* upload = uploadOf(kProduction);
        ASSERT_NE(upload, nullptr);
        ASSERT_EQ(upload->records.size(), 2u);
        Token expected = hostToken(kProduction);
        // The MCF token is the 16 bytes of the UPKO token followed by two bytes of sequence
        // number, here zero. It is compared with bytes 40 to 57 of the first uploaded record.
        expected.resize(18, 0);
        EXPECT_EQ(Token(upload->records[0].begin() + 40, upload->records[0].begin() + 58), expected)
            << "the production UPKO's token, sequence 0";
        const std::set<std::string> left =
            cancelled ? std::set<std::string>{"plan.kwb"} : std::set<std::string>{"plan.kwb", "prod.kwr"};
        EXPECT_EQ(folder(), left) << "the temporary work copy is gone";
        EXPECT_EQ(objs_getHUPKOPtr()->szUpkoName, std::string(kMcfUpko));
        // Each pass opens the work file again, so this one is closed first.
        hiUPKO_reset();
        fMgmt_closeCFGFile();
        fMgmt_reset();
    }
}

TEST_F(ProdBuildTest, LurkeCTCConnectionsBetweenProcessorsWithoutItsSupportRefuseTheBuild)
{
    openWork(FILMCF_OFF);
    lurkeCTCTypes();
    uow_startNull(__FILE_NAME__, __LINE__);
    // The linkage controllers of the connections take the default type.
    subsystp_createDefault();
    tagHPROC* p1 = processor("P1", "2964");
    tagHPROC* p2 = processor("P2", "2965");
    ctcConnection(p1, p2, 0x10, CHPID_TYPE_LURKE, CHPID_TYPE_LURKE);
    // The CTC side is on P2 this time, yet the message below still names P1 first, as P1.20 to
    // P2.20.
    ctcConnection(p2, p1, 0x20, CHPID_TYPE_LURKE, CHPID_TYPE_LURKE);
    // A Tambo CTC connection needs no Lurke CTC support.
    ctcConnection(p1, p2, 0x30, 4, 3);
    uow_end("");
    setChanged(0);
    SCTC_init();
    OCL list = nullptr;
    // All three connections are known, so the message leaves out 0x30 because of its type and not
    // because it was missed. The list belongs to the caller, who releases it.
    ASSERT_EQ(SCTC_getAllConnections(&list), 3);
    SCTC_releaseAll(&list);
    // The Lurke connections, each once, whichever processor has its CTC side.
    user.answerBox(IDOK, {"A production UPKO may not be created because neither of the processors in the following "
                          "Lurke CTC connections have an adequate support level:\r\n\r\nP1.10 to P2.10\r\nP1.20 to "
                          "P2.20\r\n\r\nAt least one of the processors in each of these connections must be upgraded "
                          "to a higher support level, or Tambo CTC connections must be used.",
                          std::nullopt, MB_OK | MB_ICONSTOP});
    main_command(IDM_FILE_BUILD_PRODUCTION);
    EXPECT_EQ(user.pending(), 0u);
    // The check comes before the production dialog: no answer was queued for one, and nothing was
    // built.
    EXPECT_EQ(host().server().store().find(kProduction), nullptr);

    // One processor of each connection that supports it is enough.
    supportsLurkeCTC("2965");
    // Drops the table the first build worked from, so that the new record is read. Only P2 is of
    // type 2965; P1 still lacks the support.
    hiProcSupport_discard();
    user.answerDialog(UPKOPROD_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    main_command(IDM_FILE_BUILD_PRODUCTION);
    EXPECT_EQ(user.pending(), 0u) << "the production dialog comes up";
}

TEST_F(ProdBuildTest, MakeWorkWritesAWorkFileOfTheNewWorkUPKOAndLeavesTheOpenFile)
{
    // The production file as Build Production writes it, opened.
    const std::string production = buildProductionFile();
    // The build left the work configuration open, so the session and the file are closed and the
    // configuration emptied before the production file is opened.
    hiUPKO_reset();
    fMgmt_closeCFGFile();
    fMgmt_reset();
    main_initConfig();
    openFile(production, FILMCF_OFF);
    // Make Work starts from a production configuration, so the rest means nothing if this flag is
    // not set.
    ASSERT_TRUE(getConfigIsProd());
    const std::string before = readFile(production);

    // The work UPKO proposed from the production one exists: it is made anew.
    const std::string work = root() + "/cfg/work.kwb";
    user.answerDialog(UPKOCREATE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOCREATE_IDC_NAME), "'USER1.UPKO01.WORK'");
        d.ok();
    });
    user.answerBox(IDOK, boxText("UPKO 'USER1.UPKO01.WORK' already exists!\r\nIt will be deleted and recreated."));
    chooseFile(work, "Save Work File");
    main_command(IDM_FILE_MAKE_WORK);
    EXPECT_EQ(user.pending(), 0u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(readFile(production) == before) << "the open file is untouched";
    EXPECT_EQ(objs_getHUPKOPtr()->szUpkoName, std::string(kProduction));

    const Recorded made = recordedIn(work);
    EXPECT_EQ(made.upko, kMcfUpko);
    // Read from the host after the command, since the recreated work UPKO has a new token that the
    // file must match.
    EXPECT_EQ(made.token, hostToken(kMcfUpko));
    EXPECT_FALSE(made.production);
    EXPECT_EQ(recordedIn(production).upko, kProduction) << "re-read, the production file is as it was";
}

TEST_F(ProdBuildTest, StandaloneMakeWorkWritesAWorkFileOfTheSameUPKOAndToken)
{
    // Built while still online, as the build needs the host. The mode is changed once the session
    // is closed.
    const std::string production = buildProductionFile();
    const Recorded built = recordedIn(production);

    hiUPKO_reset();
    setKWBMode(KWBMODE_STANDALONE);
    // Opened step by step here because openFile would also open the UPKO in a host session.
    ASSERT_TRUE(filmain_openCFGFile(production.c_str()));
    uow_startNull(__FILE_NAME__, __LINE__);
    int32_t upgrade = 0;
    ASSERT_TRUE(filmain_readConfigFile(&upgrade));
    uow_end("");
    setChanged(0);
    const std::string before = readFile(production);
    // Forgets the requests of the build, so the check for an empty log covers both passes of the
    // loop.
    host().server().clearLog();
    const std::string work = root() + "/cfg/work.kwb";
    // The first pass cancels the opening box and must leave no file; the second goes on to the
    // file dialog.
    for (const bool confirmed : {false, true}) {
        user.answerBox(confirmed ? IDOK : IDCANCEL,
                       boxText("A Standalone Make Work operation creates a work PWS file which is synchronized with "
                               "the production UPKO that the currently open production PWS file represents.\n\nIt "
                               "can later be synchronized with a work UPKO via Open Special."));
        if (confirmed) {
            // The open file itself is refused as the target.
            chooseFile(production, "Save Work File");
            user.answerBox(IDYES);
            user.answerBox(IDOK, boxText("Source and target file names must be different."));
            chooseFile(work, "Save Work File");
        }
        main_command(IDM_FILE_MAKE_WORK);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(std::filesystem::exists(work), confirmed);
    }
    EXPECT_TRUE(host().server().requests().empty()) << "standalone: nothing asked of the host";
    EXPECT_TRUE(readFile(production) == before);
    const Recorded made = recordedIn(work);
    // No new UPKO is made here, so name and token equal those of the production file and the
    // production flag alone differs. Online, the work file names the work UPKO instead.
    EXPECT_EQ(made.upko, built.upko);
    EXPECT_EQ(made.token, built.token);
    EXPECT_FALSE(made.production);
    setKWBMode(KWBMODE_NORMAL);
}

} // namespace
