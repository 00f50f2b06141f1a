// The UPKO details dialog over the HOM server stand-in: each attribute's
// text from the host's record, the description's field by mode and host
// level, OK without a change asking the host nothing, a change as one undo
// entry or without a unit, a host refusal keeping the dialog open, and
// standalone the configuration's UPKO record shown only.
#include <cstring>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/upkosession.h"
#include "hi/rhver.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/host/upkodetails.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

namespace {

using maintest::DialogConfig;
using maintest::HostDialogTest;

// What the host's UPKO record says, by the fields the dialog shows.
struct Described {
    char type = 'W';
    char mode = 'U';
    char validated = 'N';
    char logging = 'N';
    char mua = 'N';
    bool mcf = false;
    std::string description;
};

HomRecord ioiOf(const std::string& name, const Described& d)
{
    HomRecord r = kwbtest::homRecord("IOI ", RH_IOI_SIZE);
    auto put = [&r](uint32_t at, uint32_t width, const std::string& text) {
        std::memset(r.data() + at, ' ', width);
        std::memcpy(r.data() + at, text.data(), std::min<size_t>(text.size(), width));
    };
    put(88, 44, name);
    r[8] = static_cast<uint8_t>(d.type);
    r[9] = static_cast<uint8_t>(d.mode);
    put(10, 10, "2026-01-02");
    put(420, 10, "2026-03-04");
    put(28, 8, "05:06:07");
    le_put32(r.data() + 36, 3000000000u);
    le_put32(r.data() + 40, 12);
    put(44, 44, "USER1.BACKUP");
    put(132, 8, "VOL007");
    r[156] = static_cast<uint8_t>(d.logging);
    r[159] = static_cast<uint8_t>(d.validated);
    if (d.mcf)
        r[430] = 0x26;
    r[448] = static_cast<uint8_t>(d.mua);
    put(464, 128, d.description);
    return r;
}

Described described(void (*change)(Described&))
{
    Described d;
    change(d);
    return d;
}

class UpkoDetailsTest : public HostDialogTest {
protected:
    // The host errors shown without an owner go to the main window.
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
    }
    void TearDown() override
    {
        di_Init(plat_moduleHandle(nullptr), nullptr);
        fMgmt_setUPKOName("");
        if (hsi_ != nullptr)
            rhSetSessionHSI(hsi_);
        HostDialogTest::TearDown();
    }
    void answerView(const Described& d) { host().can(HRB_IVIEW, {ioiOf(kUpko, d)}); }
    // The configuration file of the session's UPKO is open.
    void fileOpen() { fMgmt_setUPKOName(kUpko); }
    // The host's feature bits without these.
    void withoutFeatures(uint32_t bits)
    {
        hsi_ = rhGetSessionHSI();
        std::memcpy(changed_, hsi_, HSI_SIZE);
        le_put32(changed_ + HSI_FEATURES, le_get32(changed_ + HSI_FEATURES) & ~bits);
        rhSetSessionHSI(changed_);
    }
    // The texts of the dialog's value fields, read before it is cancelled.
    std::vector<std::string> shown(int id)
    {
        std::vector<std::string> texts;
        user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
            texts.push_back(d.text(id));
            d.cancel();
        });
        EXPECT_FALSE(runUPKODetailsDialog(window(), kUpko));
        return texts;
    }

private:
    const uint8_t* hsi_ = nullptr;
    uint8_t changed_[HSI_SIZE] = {};
};

TEST_F(UpkoDetailsTest, EachAttributeReadsAsTheHostsRecordSaysIt)
{
    const struct {
        const char* what;
        Described described;
        int id;
        const char* text;
    } cases[] = {
        {"production", described([](Described& d) { d.type = 'P'; }), UPKODETAILS_IDC_TYPE, "Production"},
        {"validated work", described([](Described& d) {
             d.type = 'W';
             d.validated = 'Y';
         }),
         UPKODETAILS_IDC_TYPE, "Validated Work"},
        {"work", described([](Described& d) { d.type = 'W'; }), UPKODETAILS_IDC_TYPE, "Work"},
        {"empty", described([](Described& d) { d.type = 'I'; }), UPKODETAILS_IDC_TYPE, "Empty"},
        {"a type the dialog does not know", described([](Described& d) { d.type = 'Q'; }), UPKODETAILS_IDC_TYPE, ""},
        {"update mode", described([](Described& d) { d.mode = 'U'; }), UPKODETAILS_IDC_MODE,
         "Data set is in update mode"},
        {"write mode", described([](Described& d) { d.mode = 'W'; }), UPKODETAILS_IDC_MODE,
         "Data set is in update mode"},
        {"read-only", described([](Described& d) { d.mode = 'R'; }), UPKODETAILS_IDC_MODE,
         "Data set is in read-only mode"},
        {"unknown mode", described([](Described& d) { d.mode = 'X'; }), UPKODETAILS_IDC_MODE,
         "Data set is in unknown mode X"},
        {"logging", described([](Described& d) { d.logging = 'Y'; }), UPKODETAILS_IDC_LOGGING,
         "Activity logging is enabled"},
        {"no logging", described([](Described& d) { d.logging = 'N'; }), UPKODETAILS_IDC_LOGGING,
         "Activity logging is not enabled"},
        {"MCF", described([](Described& d) { d.mcf = true; }), UPKODETAILS_IDC_MCF, "enabled"},
        {"no MCF", described([](Described& d) { d.mcf = false; }), UPKODETAILS_IDC_MCF, "disabled"},
        {"MUA", described([](Described& d) { d.mua = 'Y'; }), UPKODETAILS_IDC_MUA, "enabled"},
        {"no MUA", described([](Described& d) { d.mua = 'N'; }), UPKODETAILS_IDC_MUA, "disabled"},
        {"description", described([](Described& d) { d.description = "the road's UPKO"; }), UPKODETAILS_IDC_DESCRIPTION,
         "the road's UPKO"},
        {"name", {}, UPKODETAILS_IDC_NAME, kUpko},
        {"volume", {}, UPKODETAILS_IDC_VOLUME, "VOL007"},
        {"created", {}, UPKODETAILS_IDC_CREATED, "2026-01-02"},
        {"updated", {}, UPKODETAILS_IDC_UPDATED, "2026-03-04 05:06:07"},
        {"allocated, unsigned", {}, UPKODETAILS_IDC_ALLOCATED, "3000000000"},
        {"used", {}, UPKODETAILS_IDC_USED, "12"},
        {"backup", {}, UPKODETAILS_IDC_BACKUP, "USER1.BACKUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerView(c.described);
        EXPECT_EQ(shown(c.id), std::vector<std::string>{c.text});
    }
}

TEST_F(UpkoDetailsTest, WithoutTheHostsLevelsTheMcfAndMuaAreNotAvailable)
{
    withoutFeatures(0x400 | 0x800);
    answerView(described([](Described& d) {
        d.mua = 'Y';
        d.mcf = true;
    }));
    EXPECT_EQ(shown(UPKODETAILS_IDC_MCF), std::vector<std::string>{"(not available)"});
    answerView(described([](Described& d) {
        d.mua = 'Y';
        d.mcf = true;
    }));
    EXPECT_EQ(shown(UPKODETAILS_IDC_MUA), std::vector<std::string>{"(not available)"});
}

TEST_F(UpkoDetailsTest, TheDescriptionIsOpenOnlyWithItsHostLevelAndAFile)
{
    fileOpen();
    bool enabled = false, labelled = false;
    answerView(described([](Described& d) { d.description = "kept"; }));
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        enabled = d.enabled(UPKODETAILS_IDC_DESCRIPTION);
        d.cancel();
    });
    EXPECT_FALSE(runUPKODetailsDialog(window(), kUpko));
    EXPECT_TRUE(enabled);

    fMgmt_setUPKOName("");
    answerView(described([](Described& d) { d.description = "kept"; }));
    std::string text;
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        enabled = d.enabled(UPKODETAILS_IDC_DESCRIPTION);
        text = d.text(UPKODETAILS_IDC_DESCRIPTION);
        d.cancel();
    });
    EXPECT_FALSE(runUPKODetailsDialog(window(), kUpko));
    EXPECT_FALSE(enabled) << "without a file";
    EXPECT_EQ(text, "kept");

    fileOpen();
    withoutFeatures(0x10);
    answerView(described([](Described& d) { d.description = "kept"; }));
    user.answerBox(IDOK, box(std::string("\nQAV0606E Feature: \"UPKO Descriptions\" not supported by the NLT ") +
                             "interface for the release of NLT in use. Ask your system programmer to upgrade NLT, "
                             "if applicable. For more information see the QAVREAD.ME file of KWB.\n\n"
                             "Internal description code: C2-7 R2-6"));
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        enabled = d.enabled(UPKODETAILS_IDC_DESCRIPTION);
        labelled = d.enabled(UPKODETAILS_IDC_DESCRIPTION_LABEL);
        text = d.text(UPKODETAILS_IDC_DESCRIPTION);
        d.cancel();
    });
    EXPECT_FALSE(runUPKODetailsDialog(window(), kUpko));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(labelled);
    EXPECT_EQ(text, "") << "the host keeps no description";
}

TEST_F(UpkoDetailsTest, OkWithoutAChangeAsksTheHostNothing)
{
    fileOpen();
    answerView(described([](Described& d) { d.description = "kept"; }));
    user.answerDialog(UPKODETAILS_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_TRUE(runUPKODetailsDialog(window(), kUpko));
    EXPECT_EQ(sent(HRB_UPDATE_UPKO), 0u);
    EXPECT_TRUE(undoGreyed());
}

TEST_F(UpkoDetailsTest, AChangeWithAFileOpenIsOneUndoEntry)
{
    fileOpen();
    answerView(described([](Described& d) { d.description = "old"; }));
    user.answerDialog(UPKODETAILS_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(UPKODETAILS_IDC_DESCRIPTION, "new");
        d.ok();
    });
    EXPECT_TRUE(runUPKODetailsDialog(window(), kUpko));
    EXPECT_EQ(sent(HRB_UPDATE_UPKO), 1u);
    EXPECT_EQ(undoText(), "Undo update of UPKO description\tAlt+Backspace");
}

TEST_F(UpkoDetailsTest, AHostRefusalKeepsTheDialogOpenAndBacksTheUnitOut)
{
    fileOpen();
    answerView(described([](Described& d) { d.description = "old"; }));
    failNext(HRB_UPDATE_UPKO);
    bool open = false;
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(UPKODETAILS_IDC_DESCRIPTION, "new");
        d.ok();
        open = IsWindow(d.hwnd()) != FALSE;
        d.cancel();
    });
    answerHostMessage();
    EXPECT_FALSE(runUPKODetailsDialog(window(), kUpko));
    EXPECT_TRUE(open);
    EXPECT_TRUE(undoGreyed());
}

TEST_F(UpkoDetailsTest, FileUpkoDetailsShowsTheOpenConfigurationsUpkoWithoutPaintingMeanwhile)
{
    fileOpen();
    answerView(described([](Described& d) { d.description = "of the open file"; }));
    std::vector<std::string> seen;
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        seen = {d.text(UPKODETAILS_IDC_NAME), d.text(UPKODETAILS_IDC_DESCRIPTION), getOKToPaint() ? "paints" : "waits"};
        d.cancel();
    });
    main_command(IDM_FILE_UPKO_DETAILS);
    EXPECT_EQ(seen, (std::vector<std::string>{kUpko, "of the open file", "waits"}));
    EXPECT_TRUE(getOKToPaint());
}

TEST_F(UpkoDetailsTest, AFailedReadOpensNoDialog)
{
    failNext(HRB_IVIEW);
    answerHostMessage();
    EXPECT_FALSE(runUPKODetailsDialog(window(), kUpko));
}

class StandaloneUpkoDetailsTest : public HostDialogTest {
protected:
    StandaloneUpkoDetailsTest() : HostDialogTest(DialogConfig::standalone) {}
};

TEST_F(StandaloneUpkoDetailsTest, TheRecordIsShownOnly)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    lstrcpy(upko->szUpkoName, "SYS1.UPKO07");
    lstrcpy(upko->szDescription, "kept in the file");
    upko->chType = 'P';
    upko->chMode = 'R';
    uow_end("");
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : {UPKODETAILS_IDC_NAME, UPKODETAILS_IDC_DESCRIPTION, UPKODETAILS_IDC_TYPE, UPKODETAILS_IDC_MODE,
                       UPKODETAILS_IDC_MCF, UPKODETAILS_IDC_MUA})
            texts.push_back(d.text(id));
        for (int id : {UPKODETAILS_IDC_DESCRIPTION, UPKODETAILS_IDC_DESCRIPTION_LABEL, IDOK})
            enabled.push_back(d.enabled(id));
        d.cancel();
    });
    EXPECT_FALSE(runUPKODetailsDialog(window(), "SYS1.UPKO07"));
    EXPECT_EQ(texts, (std::vector<std::string>{"SYS1.UPKO07", "kept in the file", "Production",
                                               "Data set is in read-only mode", "(not available)", "(not available)"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
}

TEST_F(StandaloneUpkoDetailsTest, AFileWithoutAUpkoTypeShowsNoType)
{
    // A configuration made standalone keeps a UPKO record without a type.
    uow_startNull(__FILE_NAME__, __LINE__);
    objs_getHUPKOPtrWithCreate()->chType = '\0';
    uow_end("");
    std::string type = "not shown";
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        type = d.text(UPKODETAILS_IDC_TYPE);
        d.cancel();
    });
    EXPECT_FALSE(runUPKODetailsDialog(window(), ""));
    EXPECT_EQ(type, "");
}

} // namespace
