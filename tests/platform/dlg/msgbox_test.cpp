#include "plat/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

constexpr const char* kDiskFull = "Disk full";

HINSTANCE saveDialogModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("msgboxtest");
        plat_registerDialog(m, PlatDialog{"SAVE",
                                          0,
                                          "Save",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                          0,
                                          0,
                                          120,
                                          40,
                                          {
                                              DlgDefPushButton("OK", IDOK, 5, 20, 50, 14),
                                              DlgPushButton("Cancel", IDCANCEL, 65, 20, 50, 14),
                                          }});
        return m;
    }();
    return module;
}

HWND saveDialog = nullptr;

// OK reports a full disk and ends the dialog.
INT_PTR CALLBACK saveProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        saveDialog = dlg;
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK)
            MessageBox(dlg, kDiskFull, "Lattimer", MB_OK | MB_ICONWARNING);
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class UnscriptedWait : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow();
    std::string reason;

    void SetUp() override
    {
        user.onFailure([this](const std::string& why) {
            reason = why;
            throw kwbtest::ScriptFailure(why);
        });
    }
};

TEST_F(UnscriptedWait, FailsAtOnceWithWhatWaitedAndUnwindsTheModalLoop)
{
    struct Case {
        bool clickOk;
        std::string reason;
    } cases[] = {
        {true, "message box \"Disk full\" (caption \"Lattimer\", style 0x30) with nothing scripted"},
        {false, "dialog SAVE (caption \"Save\") with nothing scripted"},
    };
    for (const Case& c : cases) {
        if (c.clickOk)
            user.answerDialog("SAVE", [](kwbtest::Dialog& d) { d.ok(); });
        reason.clear();
        EXPECT_THROW(DialogBoxParam(saveDialogModule(), "SAVE", owner, saveProc, 0), kwbtest::ScriptFailure);
        EXPECT_EQ(reason, c.reason);
        EXPECT_FALSE(IsWindow(saveDialog)) << "the dialog is destroyed on the way out";
        EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
    }
}

TEST(NoUser, BoxTakesItsDefaultButtonAndDialogEndsCancelled)
{
    kwbtest::PlatformRoot root;
    testing::internal::CaptureStderr();
    int yesNo = MessageBox(nullptr, "Replace it?", "Lattimer", MB_YESNO | MB_DEFBUTTON2);
    INT_PTR dialog = DialogBoxParam(saveDialogModule(), "SAVE", nullptr, saveProc, 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(yesNo, IDNO);
    EXPECT_EQ(dialog, IDCANCEL);
    EXPECT_NE(err.find("[Lattimer] Replace it?"), std::string::npos) << err;
    EXPECT_NE(err.find("dialog SAVE (caption \"Save\") has no display"), std::string::npos) << err;
}

TEST(ScriptedBox, AnswerZeroIsABoxThatCouldNotBeShown)
{
    kwbtest::PlatformRoot root;
    kwbtest::ScriptedUser user;
    HWND owner = kwbtest::makeTestWindow();
    user.answerBox(0, {"Replace it?", "Lattimer", MB_YESNO, owner});
    SetLastError(0);
    EXPECT_EQ(MessageBox(owner, "Replace it?", "Lattimer", MB_YESNO), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
    EXPECT_EQ(user.log(PlatLogKind::MessageBox).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::MessageBox)[0].find("-> not shown"), std::string::npos);
}

} // namespace
