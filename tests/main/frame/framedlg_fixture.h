// The dialog and wizard base classes under test: the user-interface library
// started on its test window, with dialog templates of their own in the
// library's module: a dialog with OK, Cancel, Help, two owner-drawn lists
// (one with strings, one without) and an edit field, and three wizard pages.
#pragma once

#include <string>

#include <plat/windows.h>

#include "main/mainlib.h"
#include "main_fixture.h"

namespace maintest {

constexpr char kProbeTemplate[] = "FRAMEPROBE";
constexpr char kProbeCaption[] = "Patch Panel";
constexpr int kStringList = 301, kDataList = 302, kField = 303;
constexpr int kPage1 = 9801, kPage2 = 9802, kPage3 = 9803;

inline void registerFrameTemplates()
{
    static const bool once = [] {
        const HINSTANCE module = main_getModule();
        plat_registerDialog(
            module,
            PlatDialog{kProbeTemplate,
                       0,
                       kProbeCaption,
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                       0,
                       0,
                       200,
                       120,
                       {DlgDefPushButton("OK", IDOK, 10, 95, 50, 14), DlgPushButton("Cancel", IDCANCEL, 70, 95, 50, 14),
                        DlgPushButton("&Help", 617, 130, 95, 50, 14),
                        DlgListBox(kStringList, 5, 5, 90, 60, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS),
                        DlgListBox(kDataList, 100, 5, 90, 60, LBS_OWNERDRAWFIXED),
                        DlgEditText(kField, 5, 70, 90, 12, WS_TABSTOP)}});
        for (int id : {kPage1, kPage2, kPage3})
            plat_registerDialog(module, PlatDialog{nullptr,
                                                   static_cast<UINT>(id),
                                                   "Step",
                                                   WS_CHILD | WS_CAPTION,
                                                   0,
                                                   0,
                                                   180,
                                                   90,
                                                   {DlgEditText(kField, 5, 5, 100, 12, WS_TABSTOP)}});
        return true;
    }();
    (void)once;
}

class FrameDialogTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        registerFrameTemplates();
    }
};

} // namespace maintest
