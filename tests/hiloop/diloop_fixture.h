// The data interface over loopback: the host objects' loopback fixture with
// a main window, the data interface started as the program starts it, and
// the built-in controller and string types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hifind.h"
#include "hiloop_fixture.h"
#include "objs/oglobals.h"
#include "plat/res.h"
#include "plat/text.h"
#include "support/test_window.h"

namespace kwbtest {

class DiLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        // The peers answer in real time: on the scripted user's virtual
        // clock a wait for them would time out at its first idle slice.
        plat_useRealClock();
        window = makeTestWindow("Main");
        lstrcpy(oglobals_getAppName(), "Kestrel Workbench");
        di_Init(plat_moduleHandle(nullptr), window);
        diClearHIErrorLog();
        subsystp_createDefault();
        stringtp_createDefault();
    }
    void TearDown() override
    {
        // The lookups name this test's objects, which the next test's pools
        // no longer hold.
        hifind_resetLookupTables();
        // Not di_Term: it hands the session library a null error display,
        // which a live session refuses; the logon's own display stays.
        HiLoopback::TearDown();
        DestroyWindow(window);
    }

    // How often the stand-in was asked for this function and object.
    size_t requests(uint32_t function, uint32_t object)
    {
        const std::string request = "function " + std::to_string(function) + " object " + std::to_string(object);
        size_t n = 0;
        for (const std::string& r : host().homRequests())
            n += r == request ? 1 : 0;
        return n;
    }
    // The n-th record of the type (from 0) the stand-in's log shows sent,
    // as sent.
    std::vector<uint8_t> sentRecord(const char* type, size_t n = 0)
    {
        const std::string log = host().homLog();
        const std::string mark = std::string("  > ") + type + " ";
        size_t at = log.find(mark);
        for (size_t k = 0; k < n && at != std::string::npos; ++k)
            at = log.find(mark, at + 1);
        if (at == std::string::npos)
            return {};
        const size_t from = at + 9;
        const std::string hex = log.substr(from, log.find('\n', from) - from);
        std::vector<uint8_t> bytes;
        for (size_t k = 0; k + 1 < hex.size(); k += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(k, 2), nullptr, 16)));
        return bytes;
    }

    // The saved record of the type whose bytes hold the text.
    bool savedHolds(const char* type, const std::string& text)
    {
        HomStore kept = saved();
        HomUpko* upko = kept.find(UPKO);
        if (upko == nullptr)
            return false;
        for (const auto& [key, record] : upko->families[type])
            if (std::string(record.begin(), record.end()).find(text) != std::string::npos)
                return true;
        return false;
    }

    HWND window = nullptr;
};

} // namespace kwbtest
