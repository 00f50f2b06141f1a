// The user-interface library started as the program starts it, on a test
// window with a menu of nine drop-downs, under a scripted user.
#pragma once

#include <gtest/gtest.h>

#include "main/logon.h"
#include "main/mainlib.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace maintest {

class MainLibTest : public kwbtest::PlatformRootTest {
protected:
    void SetUp() override
    {
        kwbtest::startObjs();
        window_ = kwbtest::makeTestWindow("Main");
        HMENU bar = CreateMenu();
        for (int i = 0; i < MAINMENU_COUNT; ++i)
            AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "drop-down");
        SetMenu(window_, bar);
        main_Init(nullptr, window_);
    }
    HWND window() const { return window_; }

    kwbtest::ScriptedUser user;

private:
    HWND window_ = nullptr;
};

} // namespace maintest
