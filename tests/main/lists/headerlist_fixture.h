// Object list views on a parent window that records the notifications it
// hears, over pools in which the tests make devices.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/ini.h>

#include "main/headerlistview.h"
#include "main_fixture.h"
#include "objs/profile.h"
#include "support/pools_fixture.h"

namespace maintest {

// Notification codes in the order they arrive. The parent's window procedure is a plain function,
// so it reaches the running test's list through the global pointer below.
struct ListNotices {
    std::vector<int> codes;
};
inline ListNotices* gListNotices = nullptr;

inline LRESULT CALLBACK listParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A nonzero lParam marks a WM_COMMAND that comes from a control rather than a menu, with the
    // code in the high word of wParam. Between tests the pointer is null and the message takes the
    // default path.
    if (message == WM_COMMAND && gListNotices && lParam != 0) {
        gListNotices->codes.push_back(HIWORD(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class HeaderListViewTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        gListNotices = &heard;
        HeaderListView::registerWindowClasses();
        WNDCLASS wc{};
        wc.lpfnWndProc = listParentProc;
        wc.hInstance = main_getModule();
        wc.lpszClassName = "HeaderListParent";
        RegisterClass(&wc);
        host_ = CreateWindowEx(0, "HeaderListParent", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 500, window(), nullptr,
                               main_getModule(), nullptr);
        // Description then serial number, sorted by the description.
        WritePrivateProfileString(getINISectionName(), "Devs columns", "(3,0,a),(5,1,a)", getProfileName());
    }
    void TearDown() override
    {
        // The list views are children and go with the host, while the pools that hold their
        // records still exist.
        if (IsWindow(host_))
            DestroyWindow(host_);
        gListNotices = nullptr;
        kwbtest::PoolsTest::dropUnits();
        op_freePools();
        MainLibTest::TearDown();
    }
    HWND makeWindow(const char* className)
    {
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, host_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), main_getModule(), nullptr);
    }
    ObjectListView<tagHDEV*>* deviceView()
    {
        return dynamic_cast<ObjectListView<tagHDEV*>*>(WinControl::fromHwnd(makeWindow("DeviceListView")));
    }
    tagHDEV* device(const char* description, const char* serial)
    {
        tagHEADER* header = op_allocObject(op_getPoolHdr(TYPE_HDEV));
        // The header keeps what the pool put there; the rest is zeroed so that fields a test
        // leaves alone read as empty or 0.
        std::memset(reinterpret_cast<char*>(header) + sizeof(tagHEADER), 0, sizeof(tagHDEV) - sizeof(tagHEADER));
        header->type = TYPE_HDEV;
        auto* d = record_as<tagHDEV>(header);
        std::strcpy(d->szLocation, description);
        std::strcpy(d->szSerial, serial);
        return d;
    }
    static std::string cell(ListView* view, int row, int column)
    {
        // The fetch leaves its text in the view, so it is copied out before the next cell is asked
        // for.
        view->fetchCellText(row, column);
        return view->getNotifyText();
    }
    static std::vector<std::string> column(ListView* view, int c)
    {
        std::vector<std::string> out;
        for (int row = 0; row < view->getItemCount(); ++row)
            out.push_back(cell(view, row, c));
        return out;
    }
    int clickHeader(ListView* view, int c)
    {
        // Aims at the middle of the column: one that starts at 100 and is 60 wide is clicked at x
        // 130. SendMessage returns after the click is handled, so a test can check the result at
        // once.
        const int x = view->getColumnX(c) + view->getColumnPixelWidth(c) / 2;
        const int y = view->getHeaderHeight() / 2;
        SendMessage(view->getHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
        SendMessage(view->getHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return 0;
    }
    static std::string profile(const std::string& key)
    {
        char text[2048] = {};
        GetPrivateProfileString(getINISectionName(), key.c_str(), "", text, sizeof text, getProfileName());
        return text;
    }

    ListNotices heard;
    HWND host_ = nullptr;
};

} // namespace maintest
