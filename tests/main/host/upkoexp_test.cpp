// The UPKO export and import over the HOM server stand-in: the name rules of
// both host kinds, the exported file as the host's bytes in the CONFGDIR
// folder with its progress, the previous file kept through every failure,
// the import's request area byte for byte, the files refused before any
// request, a whole UPKO made again from its export, and the status bar's
// notifications.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/fault.h>
#include <plat/kernel.h>

#include "hi/rhtxti.h"
#include "hi/rhver.h"
#include "hostdlg_fixture.h"
#include "main/host/upkoexp.h"
#include "main/logon.h"
#include "objs/profile.h"
#include "support/assert_hook.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::PlatformRoot;
using maintest::HostDialogTest;

constexpr char kUser[] = "PLAN1";

// The texts a status bar is given, recorded by its subclass.
std::vector<std::string> g_statusTexts;
WNDPROC g_statusProc = nullptr;

LRESULT CALLBACK recordingStatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SB_SETTEXT && lParam != 0)
        g_statusTexts.emplace_back(reinterpret_cast<const char*>(lParam));
    return CallWindowProc(g_statusProc, hwnd, message, wParam, lParam);
}

// The dialog's status bar made ahead of the transfer, which then uses it,
// with its texts recorded.
void recordStatus(kwbtest::Dialog& d)
{
    g_statusTexts.clear();
    HWND bar = CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", d.hwnd(), UPKOEXP_IDC_STATUS);
    g_statusProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingStatusProc)));
}

// An exported UPKO as the host sends it: `records` of 4096 bytes of a
// pattern.
HomRecord exportedText(uint32_t records)
{
    HomRecord r = kwbtest::homRecord("TXTI", TXTI_HEADER + records * UPKOEXP_RECORD);
    r[TXTI_RECF] = 'F';
    r[TXTI_ASA] = ' ';
    r[TXTI_BIN] = 'Y';
    le_put32(r.data() + TXTI_RECL, UPKOEXP_RECORD);
    le_put32(r.data() + TXTI_NORECS, records);
    for (size_t i = TXTI_HEADER; i < r.size(); ++i)
        r[i] = static_cast<uint8_t>(i * 7 + 3);
    return r;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile((folder + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
            names.emplace_back(found.cFileName);
    while (FindNextFile(search, &found));
    FindClose(search);
    return names;
}

class UpkoExpTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        logOnAs(kUser);
        folder_ = root() + "/conf";
        CreateDirectory(folder_.c_str(), nullptr);
        util_setPrivateProfileString("CONFGDIR", folder_.c_str());
    }
    void TearDown() override
    {
        g_statusTexts.clear();
        profile_forget();
        HostDialogTest::TearDown();
    }
    // The export dialog to answer next: the file typed and OK.
    void scriptExport(const std::string& file)
    {
        user.answerDialog(UPKOEXP_EXPORT_DIALOG, [file](kwbtest::Dialog& d) {
            recordStatus(d);
            put(d, UPKOEXP_IDC_FILE, file.c_str());
            d.ok();
        });
    }
    // The import dialog to answer next: file, UPKO, volume and replace as
    // given, then OK; Cancel when it stays open.
    void scriptImport(const std::string& file, const std::string& upko, const std::string& volume = "",
                      bool replace = false)
    {
        user.answerDialog(UPKOEXP_IMPORT_DIALOG, [=](kwbtest::Dialog& d) {
            put(d, UPKOEXP_IDC_FILE, file.c_str());
            put(d, UPKOEXP_IDC_UPKO, upko.c_str());
            SetWindowText(d.item(UPKOEXP_IDC_VOLUME), volume.c_str());
            d.check(UPKOEXP_IDC_REPLACE, replace);
            const HWND dialog = d.hwnd();
            d.ok();
            if (IsWindowVisible(dialog))
                d.cancel();
        });
    }
    // The import run: its result and the name it leaves.
    INT_PTR runImport(std::string* left = nullptr)
    {
        char name[FMGMT_UPKO_MAX + 1] = "PROPOSED.NAME";
        const INT_PTR result = upkoexp_runImportDialog(window(), name);
        if (left != nullptr)
            *left = name;
        return result;
    }
    const HomLoggedRequest* lastImport()
    {
        const HomLoggedRequest* found = nullptr;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function == HRB_SETTEXT && r.object == HRB_UPKO)
                found = &r;
        return found;
    }
    std::string folder_;

private:
};

TEST_F(UpkoExpTest, TypedNamesAreQualifiedTakenAsQuotedOrRefusedWithTheFocusOnTheField)
{
    const std::string noName = "please provide a valid data set name for the target UPKO";
    const std::string tooLong = "Dataset name including qualifier may be no more than 44 characters in length.";
    const std::string syntax = "valid UPKO name syntax: NNNNNNNN TTTTTTTT M (filename filetype filemod)";
    const struct {
        bool hollo;
        std::string typed;
        std::string name; // empty: refused with `complaint`
        std::string complaint;
    } cases[] = {
        {false, "", "", noName},
        {false, "'SYS1.UPKO01'", "SYS1.UPKO01", ""},
        {false, "upko.x", "PLAN1.UPKO.X", ""},
        {false, std::string(38, 'A'), "PLAN1." + std::string(38, 'A'), ""},
        {false, std::string(39, 'A'), "", tooLong},
        {true, "zaq upko a", "ZAQ UPKO A", ""},
        {true, "ZAQ  UPKO   A1", "ZAQ UPKO A1", ""},
        {true, "ZAQ UPKO ABC", "", syntax},
        {true, "ZAQ UPKO", "", syntax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.hollo)
            hypervisorHost();
        std::optional<std::string> parsed;
        int focus = 0;
        user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            put(d, UPKOEXP_IDC_UPKO, c.typed.c_str());
            parsed = upkoexp_parseUpkoName(d.hwnd());
            focus = focused(d);
            d.cancel();
        });
        if (!c.complaint.empty())
            user.answerBox(IDOK, kwbtest::BoxMatch{c.complaint, std::nullopt, MB_OK | MB_ICONSTOP});
        EXPECT_EQ(upkoexp_runExportDialog(window(), kUpko), 0);
        EXPECT_EQ(parsed.value_or(""), c.name);
        if (!c.complaint.empty()) {
            EXPECT_EQ(focus, UPKOEXP_IDC_UPKO);
        }
    }
}

TEST_F(UpkoExpTest, ABareFileNameGetsTheHostBytesInTheConfigFolderWithProgressInPieces)
{
    const HomRecord text = exportedText(5 * 16 + 1); // five pieces and one record
    host().can(HRB_GETTEXT, {text});
    std::string proposed;
    user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        proposed = d.text(UPKOEXP_IDC_FILE);
        recordStatus(d);
        put(d, UPKOEXP_IDC_FILE, "out.expupko");
        d.ok();
    });
    const std::string path = folder_ + "/out.expupko";
    user.answerBox(IDOK, box("UPKO 'USER1.UPKO01.WORK' successfully exported to " + path));
    EXPECT_EQ(upkoexp_runExportDialog(window(), kUpko), 1);
    EXPECT_EQ(proposed, "user1.upko01.work.expupko");
    EXPECT_EQ(PlatformRoot::readFile(path), std::string(text.begin() + TXTI_HEADER, text.end()));
    std::vector<std::string> progress;
    for (const std::string& t : g_statusTexts)
        if (t.find("written...") != std::string::npos)
            progress.push_back(t);
    EXPECT_EQ(progress, (std::vector<std::string>{"19% written...", "39% written...", "59% written...",
                                                  "79% written...", "98% written...", "100% written..."}));
    EXPECT_EQ(g_statusTexts.back(), "") << "the status text is cleared after the transfer";
    EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"out.expupko"}));
}

TEST_F(UpkoExpTest, TheProposedFileNameKeepsTheHostsNameInsideTheFolder)
{
    std::string proposed;
    user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        proposed = d.text(UPKOEXP_IDC_FILE);
        d.cancel();
    });
    EXPECT_EQ(upkoexp_runExportDialog(window(), "../..\\ETC:X.UPKO"), 0);
    EXPECT_EQ(proposed.find_first_of("/\\:"), std::string::npos) << proposed;
    EXPECT_EQ(proposed.find(".."), std::string::npos) << proposed;
    EXPECT_NE(proposed.find("etc"), std::string::npos) << proposed;
}

TEST_F(UpkoExpTest, EveryFailedExportLeavesThePreviousFileAndNoTemporaryOne)
{
    const std::string path = folder_ + "/kept.expupko";
    const std::string replace = path + " already exists.\nDo you want to replace it? ";
    const struct {
        const char* what;
        bool cancel;
        PlatFileCall call;
        uint32_t nth;
        const char* box;
    } cases[] = {
        {"replacing cancelled", true, PlatFileCall::Write, 0, nullptr},
        {"the host refuses", false, PlatFileCall::Write, 0, nullptr},
        {"a write fails at 60 %", false, PlatFileCall::Write, 3, "error writing to file "},
        {"the disk is full at the first piece", false, PlatFileCall::Write, 1, "error writing to file "},
        {"the close fails", false, PlatFileCall::Close, 1, "error closing file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformRoot::writeFile(path, "the previous export");
        host().server().clearLog();
        if (std::string(c.what) == "the host refuses")
            host().can(HRB_GETTEXT, {}, HOM_FAILED);
        else if (!c.cancel)
            host().can(HRB_GETTEXT, {exportedText(5 * 16)});
        user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
            put(d, UPKOEXP_IDC_FILE, path.c_str());
            if (c.nth != 0)
                plat_failFileCall(c.call, c.nth, ERROR_DISK_FULL);
            d.ok();
            plat_failFileCall(c.call, 0, 0);
            EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays open";
            d.cancel();
        });
        user.answerBox(c.cancel ? IDCANCEL : IDOK,
                       kwbtest::BoxMatch{replace, std::nullopt, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
        if (std::string(c.what) == "the host refuses")
            user.answerBox(IDOK);
        if (c.box != nullptr)
            user.answerBox(IDOK, kwbtest::BoxMatch{c.box + path, std::nullopt, MB_OK | MB_ICONSTOP});
        diClearHIErrorLog();
        EXPECT_EQ(upkoexp_runExportDialog(window(), kUpko), 0);
        EXPECT_EQ(diDisplayHIErrorLog().size(), std::string(c.what) == "the host refuses" ? 1u : 0u);
        EXPECT_EQ(PlatformRoot::readFile(path), "the previous export");
        EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"kept.expupko"}));
        if (c.cancel) {
            EXPECT_EQ(sent(HRB_GETTEXT), 0u) << "nothing asked of the host";
        }
    }
}

TEST_F(UpkoExpTest, TheImportSendsTheFileBehindItsTwoRecordsWithEveryOtherByteZero)
{
    const std::string file = root() + "/two.expupko";
    std::string bytes(2 * UPKOEXP_RECORD, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13 + 1);
    PlatformRoot::writeFile(file, bytes);
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        host().can(HRB_SETTEXT, {});
        scriptImport(file, "'zaq.imported'", "vol9", replace);
        user.answerBox(IDOK, box("UPKO 'ZAQ.IMPORTED' successfully imported from " + file));
        std::string left;
        EXPECT_EQ(runImport(&left), 1);
        EXPECT_EQ(left, "ZAQ.IMPORTED");
        const HomLoggedRequest* r = lastImport();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->records.size(), 2u);
        HomRecord iti = r->records[0];
        HomRecord txti = r->records[1];
        ASSERT_EQ(iti.size(), 972u);
        ASSERT_EQ(txti.size(), TXTI_HEADER + bytes.size());
        EXPECT_EQ(le_get32(txti.data() + 4), 8224u);
        EXPECT_EQ(txti[TXTI_RECF], 'F');
        EXPECT_EQ(txti[TXTI_BIN], 'Y');
        EXPECT_EQ(le_get32(txti.data() + TXTI_RECL), 4096u);
        EXPECT_EQ(le_get32(txti.data() + TXTI_NORECS), 2u);
        EXPECT_EQ(std::string(txti.begin() + TXTI_HEADER, txti.end()), bytes);
        EXPECT_EQ(iti[788], replace ? 'Y' : 'N');
        EXPECT_EQ(std::string(iti.begin() + 792, iti.begin() + 836), "ZAQ.IMPORTED" + std::string(32, ' '));
        EXPECT_EQ(std::string(iti.begin() + 836, iti.begin() + 842), "VOL9  ");
        // What is not a field of either record is zero.
        for (auto [at, end] : {std::pair<size_t, size_t>{8, 788}, {789, 792}, {842, 972}})
            for (size_t i = at; i < end; ++i)
                ASSERT_EQ(iti[i], 0) << "ITI byte " << i;
        for (size_t i : {9u, 11u})
            EXPECT_EQ(txti[i], 0) << "TXTI byte " << i;
        for (size_t i = 20; i < TXTI_HEADER; ++i)
            ASSERT_EQ(txti[i], 0) << "TXTI byte " << i;
    }
}

TEST_F(UpkoExpTest, FilesThatCannotBeSentAreRefusedBeforeAnyRequest)
{
    const std::string odd = root() + "/odd.expupko";
    PlatformRoot::writeFile(odd, std::string(4095, 'x'));
    // A file larger than a request may carry, made sparse.
    const std::string huge = root() + "/huge.expupko";
    {
        FILE* f = std::fopen(huge.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fseeko(f, (off_t{1} << 31) - 1, SEEK_SET), 0);
        std::fputc(0, f);
        std::fclose(f);
    }
    const std::string missing = root() + "/missing.expupko";
    const struct {
        std::string file;
        std::string box;
    } cases[] = {
        {odd, "size of file " + odd + " is not a multiple of 4096"},
        {huge, "error reading from file " + huge},
        {missing, "can't open file " + missing},
        {"", "please provide an Exported UPKO file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        scriptImport(c.file, "'ZAQ.NEW'");
        user.answerBox(IDOK, kwbtest::BoxMatch{c.box, std::nullopt, MB_OK | MB_ICONSTOP});
        std::string left;
        EXPECT_EQ(runImport(&left), 0);
        EXPECT_EQ(left, "") << "a cancelled import leaves no name";
        EXPECT_EQ(sent(HRB_SETTEXT), 0u);
    }
}

TEST_F(UpkoExpTest, AnExportedUPKOIsMadeAgainByItsImportAndReplacedOnlyWhenAsked)
{
    kwbtest::UpkoBuilder(host().server().store(), kUpko)
        .processor("PROC1")
        .css("PROC1", 0)
        .partition("PROC1", 0, "LP01", 1)
        .chpid("PROC1", 0, 0x10)
        .controlUnit(0x1000)
        .devices(0x1000, 64);
    const std::string file = folder_ + "/whole.expupko";
    scriptExport(file);
    user.answerBox(IDOK, box("UPKO 'USER1.UPKO01.WORK' successfully exported to " + file));
    ASSERT_EQ(upkoexp_runExportDialog(window(), kUpko), 1);
    EXPECT_EQ(PlatformRoot::readFile(file).size() % UPKOEXP_RECORD, 0u);

    scriptImport(file, "copy", "VOL777");
    user.answerBox(IDOK, box("UPKO 'PLAN1.COPY' successfully imported from " + file));
    EXPECT_EQ(runImport(), 1);
    const HomUpko* copy = host().server().store().find("PLAN1.COPY");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, *host().server().store().find(kUpko));

    // Again: refused without the replace flag, taken with it.
    scriptImport(file, "copy");
    diClearHIErrorLog();
    user.answerBox(IDOK, box("import UPKO 'PLAN1.COPY' from " + file + " failed"));
    EXPECT_EQ(runImport(), 0);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host's refusal is shown first";
    host().server().store().find("PLAN1.COPY")->families.clear();
    scriptImport(file, "copy", "", true);
    user.answerBox(IDOK, box("UPKO 'PLAN1.COPY' successfully imported from " + file));
    EXPECT_EQ(runImport(), 1);
    EXPECT_EQ(*host().server().store().find("PLAN1.COPY"), *host().server().store().find(kUpko));

    // An empty file is sent as no records and makes an empty UPKO.
    const std::string empty = root() + "/empty.expupko";
    PlatformRoot::writeFile(empty, "");
    scriptImport(empty, "empty");
    user.answerBox(IDOK, box("UPKO 'PLAN1.EMPTY' successfully imported from " + empty));
    EXPECT_EQ(runImport(), 1);
    ASSERT_NE(lastImport(), nullptr);
    EXPECT_EQ(le_get32(lastImport()->records[1].data() + TXTI_NORECS), 0u);
    ASSERT_NE(host().server().store().find("PLAN1.EMPTY"), nullptr);
    EXPECT_TRUE(host().server().store().find("PLAN1.EMPTY")->families.empty());
}

TEST_F(UpkoExpTest, AReplyCutShortIsRefusedByTheHostLayerAndWritesNothing)
{
    HomCanned canned;
    canned.match.function = HRB_GETTEXT;
    canned.records = {exportedText(4)};
    canned.dataSize = 16; // less than the text record's header
    canned.uses = 1;
    host().server().can(canned);
    const std::string path = folder_ + "/short.expupko";
    user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, UPKOEXP_IDC_FILE, path.c_str());
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK); // the host layer's refusal
    diClearHIErrorLog();
    EXPECT_EQ(kwbtest::fatalEndOf([&] { EXPECT_EQ(upkoexp_runExportDialog(window(), kUpko), 0); }), 0);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{});
}

TEST_F(UpkoExpTest, NotificationsReachOnlyTheRunningDialogsStatusBar)
{
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "ShowXferRate", "1", getProfileName());
    profile_forget();
    EXPECT_EQ(obuMainNotify(nullptr, 0, "no dialog"), 0);
    std::vector<std::string> shown;
    // The host's handler runs while the export waits for its reply.
    host().server().route({HRB_GETTEXT, HRB_UPKO, {}, {}, {}, [&](HomServer&, const HomRequest&) {
                               ObuXferProgress small{100, 50};
                               ObuXferProgress big{8192, 0};
                               obuMainNotify(nullptr, 0, nullptr);
                               obuMainNotify(&small, 0, "small");
                               obuMainNotify(nullptr, 7, "plain");
                               obuMainNotify(&big, 0, "first");
                               big.transferred = 4096;
                               big.startTime -= 500;
                               obuMainNotify(&big, 0, "later");
                               shown = g_statusTexts;
                               return HomReply::failed(HOM_FAILED, "stop here");
                           }});
    user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        recordStatus(d);
        put(d, UPKOEXP_IDC_FILE, "n.expupko");
        d.ok();
        d.cancel();
    });
    upkoexp_runExportDialog(window(), kUpko);
    EXPECT_EQ(shown, (std::vector<std::string>{"plain", "first", "later, 64 kBit/sec"}));
}

} // namespace
