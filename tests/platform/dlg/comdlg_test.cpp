/*
 * Drives the open, save and folder dialogs with answers queued on a ScriptedUser, then checks the
 * returned path, the extended error and the current directory. The answers are queued before the
 * dialog call and used in order, and a refused or unfinished one makes the dialog wait for the
 * next. The fixture holds one request structure wired to one path buffer, and a test changes just
 * the fields it is about; those stay changed for later calls in the same test. Dialogs and tests
 * may move the process's current directory, so the fixture notes it at the start and goes back at
 * the end.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "plat/driver.h"
#include "plat/shlobj.h"
#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::FileAnswer;
using kwbtest::ScriptedUser;

// Pairs of strings, a description and then its patterns, each ended by a NUL. The list ends with
// an empty string, made by the written \0 and the one the literal adds itself.
constexpr char kFilter[] = "Work Files (*.kwb; *.kwbz)\0*.kwb;*.kwbz\0All files (*.*)\0*.*\0";

class FileDialogs : public kwbtest::PlatformRootTest {
protected:
    FileDialogs()
    {
        char buf[4096];
        // Taken before a test body can change the directory, so the destructor knows where to
        // return.
        saved_ = ::getcwd(buf, sizeof buf);
        ofn_.lStructSize = sizeof ofn_;
        ofn_.lpstrFilter = kFilter;
        // The request points into this same fixture object, so path_ holds the result after each
        // call and is still there as the input of the next.
        ofn_.lpstrFile = path_;
        ofn_.nMaxFile = sizeof path_;
        ofn_.lpstrTitle = "File Open";
        // The default keeps dialogs from moving the process. Tests about the directory clear Flags
        // themselves.
        ofn_.Flags = OFN_NOCHANGEDIR;
    }
    // Runs before the base class is destroyed, so the process is out of the test's folder by then.
    ~FileDialogs() override { EXPECT_EQ(::chdir(saved_.c_str()), 0); }

    std::string file(const std::string& name) const { return root() + "/" + name; }
    // Stops at the first NUL, which suits a single path; the multiple choice test reads path_
    // directly.
    std::string chosen() const { return path_; }
    static std::string currentDirectory()
    {
        char buf[4096];
        return ::getcwd(buf, sizeof buf);
    }

    OPENFILENAME ofn_{};
    char path_[MAX_PATH] = "";
    std::string saved_;
};

TEST_F(FileDialogs, TheRequestReachesTheUserAndThePathComesBack)
{
    ScriptedUser user;
    PlatWait seen{};
    // The request is copied out so that it can still be examined after the dialog has returned.
    user.answerFileDialog(FileAnswer::path(file("a.kwb")), [&](const PlatWait& w) { seen = w; });
    ofn_.lpstrDefExt = "kwb";
    ofn_.lpstrInitialDir = "/tmp";
    EXPECT_EQ(GetOpenFileName(&ofn_), TRUE);
    EXPECT_EQ(chosen(), file("a.kwb"));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.caption, "File Open");
    EXPECT_EQ(seen.defaultExt, "kwb");
    EXPECT_EQ(seen.initialDir, "/tmp");
    EXPECT_EQ(seen.flags, static_cast<DWORD>(OFN_NOCHANGEDIR));
    EXPECT_FALSE(seen.hook);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The double-NUL list in kFilter must arrive split into its two pairs, with the ending empty
    // string not counted as a third.
    EXPECT_EQ(seen.filters, (Pairs{{"Work Files (*.kwb; *.kwbz)", "*.kwb;*.kwbz"}, {"All files (*.*)", "*.*"}}));
}

TEST_F(FileDialogs, TheDefaultExtensionGoesOnlyToANameWithoutOne)
{
    // In the last case the dot belongs to the folder, so the name still counts as having no
    // extension and gets one.
    const std::pair<const char*, const char*> cases[] = {
        {"/out/plan", "/out/plan.mcf"},
        {"/out/plan.txt", "/out/plan.txt"},
        {"/out.d/plan", "/out.d/plan.mcf"},
    };
    for (const auto& [answer, result] : cases) {
        ScriptedUser user;
        user.answerFileDialog(FileAnswer::path(answer));
        ofn_.lpstrDefExt = "mcf";
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        EXPECT_EQ(chosen(), result);
    }
}

TEST_F(FileDialogs, ARelativeNameComesBackFullFromTheInitialOrTheCurrentFolder)
{
    ASSERT_TRUE(CreateDirectory(file("work").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectory(file("work/reports").c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectory(file("work").c_str()));
    // Read back from the system instead of built from root(), because the real path may differ if
    // a link lies on the way.
    const std::string work = currentDirectory();
    // With no initial folder the current one is the base. From /w/root/Documents, two steps up
    // give /w, so plan becomes /w/plan.csv. From C:\w the second step up has nowhere to go and
    // stays at the drive's root, giving C:\plan.csv with its backslashes kept.
    const struct {
        const char* initialDir;
        const char* answer;
        std::string result;
    } cases[] = {
        {nullptr, "reports\\labels.csv", work + "/reports/labels.csv"},
        {nullptr, "reports/../plan", work + "/plan.csv"},
        {"/w", "reports\\labels.csv", "/w/reports/labels.csv"},
        {"/w/root/Documents", "..\\..\\plan", "/w/plan.csv"},
        {"C:\\w", "..\\..\\plan", "C:\\plan.csv"},
    };
    for (const auto& c : cases) {
        ScriptedUser user;
        user.answerFileDialog(FileAnswer::path(c.answer));
        ofn_.lpstrInitialDir = c.initialDir;
        ofn_.lpstrDefExt = "csv";
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        EXPECT_EQ(chosen(), c.result) << c.answer;
    }
    // The dialog moves into the chosen folder, and the name it gave still
    // reaches the same file from there.
    ScriptedUser user;
    user.answerFileDialog(FileAnswer::path("reports\\labels.csv"));
    ofn_.lpstrInitialDir = nullptr;
    // With OFN_NOCHANGEDIR gone the dialog may move the process into work/reports.
    ofn_.Flags = 0;
    EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
    EXPECT_EQ(currentDirectory(), work + "/reports");
    // The current folder is now reports, so a name still relative to work would be looked for in
    // reports/reports. Creating the file through the returned name shows that it is a full path.
    HFILE f = _lcreat(chosen().c_str(), 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    EXPECT_TRUE(::access((work + "/reports/labels.csv").c_str(), F_OK) == 0);
}

TEST_F(FileDialogs, MustExistRefusesAMissingFileOrFolderAndWaitsAgain)
{
    writeFile(file("there.kwb"), "x");
    const struct {
        DWORD flag;
        std::string missing;
        const char* refusal;
    } cases[] = {
        {OFN_FILEMUSTEXIST, file("none.kwb"), "File not found."},
        {OFN_PATHMUSTEXIST, file("nofolder/a.kwb"), "Path does not exist."},
    };
    for (const auto& c : cases) {
        ScriptedUser user;
        // Three steps for one call: the missing name is refused in a box titled like the dialog,
        // OK closes the box, and the dialog waits again and takes the file that exists.
        user.answerFileDialog(FileAnswer::path(c.missing))
            .answerBox(IDOK, {std::nullopt, "File Open", std::nullopt})
            .answerFileDialog(FileAnswer::path(file("there.kwb")));
        ofn_.Flags = OFN_NOCHANGEDIR | c.flag;
        EXPECT_EQ(GetOpenFileName(&ofn_), TRUE);
        EXPECT_EQ(chosen(), file("there.kwb"));
        std::vector<std::string> boxes = user.log(PlatLogKind::MessageBox);
        // Exactly one box: the second, existing name must not raise another.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.refusal), std::string::npos) << boxes[0];
    }
    // Without the flags a missing file is taken.
    ScriptedUser user;
    user.answerFileDialog(FileAnswer::path(file("none.kwb")));
    EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
}

TEST_F(FileDialogs, OverwritePromptAsksAndNoWaitsAgain)
{
    writeFile(file("old.kwb"), "x");
    {
        ScriptedUser user;
        // The same file is offered twice. No sends the user back to the dialog, and the second
        // offer asks again and is accepted with Yes.
        user.answerFileDialog(FileAnswer::path(file("old.kwb")))
            .answerBox(IDNO,
                       {file("old.kwb") + " already exists.\nDo you want to replace it?", std::nullopt, std::nullopt})
            .answerFileDialog(FileAnswer::path(file("old.kwb")))
            .answerBox(IDYES);
        ofn_.Flags = OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        EXPECT_EQ(chosen(), file("old.kwb"));
    }
    {
        ScriptedUser user; // no question without the flag, nor for a new file
        // One answer for each of the two calls below: the existing file without the prompt flag,
        // then a new file with it.
        user.answerFileDialog(FileAnswer::path(file("old.kwb"))).answerFileDialog(FileAnswer::path(file("new.kwb")));
        ofn_.Flags = OFN_NOCHANGEDIR;
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        ofn_.Flags = OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
    }
}

// The hook is a plain function with nowhere to keep state, so it records here. The test clears the
// list first.
std::vector<std::string> g_hookSaw;

UINT_PTR CALLBACK recordingHook(HWND dlg, UINT message, WPARAM, LPARAM lParam)
{
    // WM_INITDIALOG brings the request structure in lParam; finding 42 in lCustData shows that it
    // is the caller's own data that reached the hook.
    if (message == WM_INITDIALOG)
        g_hookSaw.push_back(std::string("init ") +
                            (reinterpret_cast<LPOPENFILENAME>(lParam)->lCustData == 42 ? "42" : "?"));
    else if (message == WM_PAINT)
        g_hookSaw.push_back("paint");
    else if (message == WM_NOTIFY) {
        auto note = reinterpret_cast<OFNOTIFY*>(lParam);
        // The notification code is unsigned, so the cast is what makes it read as -605. The sender
        // is written down only when it is not the hook's own window, which would spoil the
        // expected text.
        g_hookSaw.push_back("notify " + std::to_string(static_cast<int>(note->hdr.code)) +
                            (note->hdr.hwndFrom == dlg ? "" : " from elsewhere"));
    }
    // Zero tells the dialog that the hook did not handle the message, so its normal processing
    // goes on.
    return 0;
}

TEST_F(FileDialogs, AHookHearsInitAndPaintOnceBeforeTheAnswerAndHelp)
{
    g_hookSaw.clear();
    ScriptedUser user;
    size_t heardBeforeAnswer = 0;
    user.answerFileDialog(FileAnswer::help(),
                          [&](const PlatWait& w) {
                              EXPECT_TRUE(w.hook);
                              // Counted when the dialog first asks for an answer, so the value of
                              // 2 shows that init and paint came before it.
                              heardBeforeAnswer = g_hookSaw.size();
                          })
        .answerFileDialog(FileAnswer::path(file("a.kwb")));
    ofn_.Flags = OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_EXPLORER;
    ofn_.lpfnHook = recordingHook;
    ofn_.lCustData = 42;
    EXPECT_EQ(GetOpenFileName(&ofn_), TRUE);
    EXPECT_EQ(heardBeforeAnswer, 2u);
    // Help does not close the dialog: it notifies the hook, and the wait then goes on to the path.
    // Init and paint appear once although the dialog waited twice.
    EXPECT_EQ(g_hookSaw, (std::vector<std::string>{"init 42", "paint", "notify -605"}));
}

TEST_F(FileDialogs, CancelAndFailureReturn0WithTheirExtendedError)
{
    ScriptedUser user;
    // Both outcomes return FALSE, so the extended error is what tells them apart. The failure
    // comes first so that the cancel also shows the old error being cleared.
    user.answerFileDialog(FileAnswer::failure(0x3002)).answerFileDialog(FileAnswer::cancel());
    EXPECT_EQ(GetOpenFileName(&ofn_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), 0x3002u);
    EXPECT_EQ(GetOpenFileName(&ofn_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogs, ABufferTooSmallFailsWithTheSizeNeeded)
{
    ScriptedUser user;
    user.answerFileDialog(FileAnswer::path("/abcdefghi"));
    // The answer has 10 characters and needs 11 bytes with its NUL, so a stated size of 8 is too
    // small although path_ itself is larger.
    ofn_.nMaxFile = 8;
    EXPECT_EQ(GetOpenFileName(&ofn_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    // On this failure the start of the buffer holds the needed size as a WORD instead of a path.
    // It is copied out because a char array need not be aligned for a WORD.
    std::memcpy(&needed, path_, sizeof needed);
    EXPECT_EQ(needed, 11);
}

TEST_F(FileDialogs, TheCurrentDirectoryFollowsTheChoiceUnlessNoChangeDir)
{
    ASSERT_TRUE(CreateDirectory(file("here").c_str(), nullptr));
    std::string before = currentDirectory();
    {
        ScriptedUser user;
        user.answerFileDialog(FileAnswer::path(file("here/a.kwb")));
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        EXPECT_EQ(currentDirectory(), before);
    }
    {
        ScriptedUser user;
        user.answerFileDialog(FileAnswer::path(file("here/a.kwb")));
        ofn_.Flags = 0;
        EXPECT_EQ(GetSaveFileName(&ofn_), TRUE);
        char real[4096];
        // getcwd reports the directory with links resolved, so the expected path is resolved in
        // the same way.
        EXPECT_EQ(currentDirectory(), ::realpath(file("here").c_str(), real));
    }
}

TEST_F(FileDialogs, MultipleChoiceGivesTheFolderAndTheNames)
{
    ScriptedUser user;
    // A newline separates the files of one multiple answer.
    user.answerFileDialog(FileAnswer::path("/w/a.kwb\n/w/b.kwb")).answerFileDialog(FileAnswer::path("/w/a.kwb"));
    ofn_.Flags = OFN_NOCHANGEDIR | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    EXPECT_EQ(GetOpenFileName(&ofn_), TRUE);
    // The folder comes first, then the bare names, each with its NUL, and one more NUL ends the
    // list: 3 + 6 + 6 + 1 = 16 bytes. The length is given because a string built without it would
    // stop at the first NUL.
    EXPECT_EQ(std::string(path_, 16), std::string("/w\0a.kwb\0b.kwb\0\0", 16));
    EXPECT_EQ(GetOpenFileName(&ofn_), TRUE);
    // A single choice comes back as a whole path, not as folder and name, but still with the
    // second NUL: 8 + 2 = 10 bytes.
    EXPECT_EQ(std::string(path_, 10), std::string("/w/a.kwb\0\0", 10));
}

// Each choice starts from the one before, as the report dialogs do: a
// relative answer typed again names the same folder, not a longer path.
TEST_F(FileDialogs, TheFolderChooserTakesARelativeAnswerFromTheSelectionNormalised)
{
    ASSERT_TRUE(CreateDirectory(file("reports").c_str(), nullptr));
    // Two steps up from root/Documents lead back to the test's own folder, so the first answer,
    // reports, names root() + "/reports".
    std::string selection = file("root/Documents/..\\..");
    for (int pass = 0; pass < 3; ++pass) {
        ScriptedUser user;
        // Later passes start inside reports, so going up and into reports again must give the same
        // path each time.
        user.answerFolderDialog(FileAnswer::path(pass == 0 ? "reports" : "..\\reports"));
        BROWSEINFO info{};
        info.ulFlags = BIF_VALIDATE;
        // The lambda captures nothing, so it can serve as the plain callback. It receives lParam
        // as data, and TRUE says that the selection is passed as a path string, not an item list.
        info.lpfn = [](HWND chooser, UINT message, LPARAM, LPARAM data) {
            if (message == BFFM_INITIALIZED)
                SendMessage(chooser, BFFM_SETSELECTION, TRUE, data);
            return 0;
        };
        // The callback uses this pointer while the chooser is open, so selection is not changed
        // until after the call has returned.
        info.lParam = reinterpret_cast<LPARAM>(selection.c_str());
        LPITEMIDLIST item = SHBrowseForFolder(&info);
        ASSERT_NE(item, nullptr) << pass;
        char chosen[MAX_PATH];
        EXPECT_TRUE(SHGetPathFromIDList(item, chosen));
        // The caller owns the returned item and frees it, once the path has been read from it.
        CoTaskMemFree(item);
        EXPECT_EQ(chosen, file("reports")) << pass;
        selection = chosen;
    }
}

TEST_F(FileDialogs, WithoutAUserTheDialogIsCancelled)
{
    // With no ScriptedUser to answer, the call returns like a cancel, without an error, and does
    // not wait for ever.
    EXPECT_EQ(GetOpenFileName(&ofn_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // A wrong structure size is reported as its own error, which sets it apart from the cancel
    // just before.
    ofn_.lStructSize = 12;
    EXPECT_EQ(GetOpenFileName(&ofn_), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

} // namespace
