// Status-line texts arrive in the call log beside the stand-ins' calls, as
// "status <text>", while this lives.
#pragma once

#include <string>

#include <plat/controls.h>

#include "objs/calllog.h"
#include "objs/objs.h"
#include "support/test_window.h"

namespace kwbtest {

class StatusLineInCallLog {
public:
    StatusLineInCallLog() : previous_(objs_setHwndStatus(kwbtest::makeTestWindow("Status", &record))) {}
    ~StatusLineInCallLog() { objs_setHwndStatus(previous_); }
    StatusLineInCallLog(const StatusLineInCallLog&) = delete;
    StatusLineInCallLog& operator=(const StatusLineInCallLog&) = delete;

private:
    static LRESULT CALLBACK record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == SB_SETTEXT)
            calllog_record(std::string("status ") + reinterpret_cast<const char*>(lParam));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    HWND previous_;
};

} // namespace kwbtest
