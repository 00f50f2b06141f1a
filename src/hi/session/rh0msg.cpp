#include <cstdio>
#include <string>
#include <vector>

#include "hi/rh0.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/res.h"
#include "plat/text.h"
#include "rh0res.h"
#include "rh0session.h"

namespace {

// Room for the longest transport text, its error stack included.
constexpr int32_t kTransportTextSize = 8192;
constexpr int32_t kStringSize = 1024;

// The transport's code for a session code.
int32_t transportCodeOf(int32_t code)
{
    return code >= 1200 && code <= 1211 ? code + 3900 : code;
}

// The string-table id of the library's own and the HOM server's codes, 0 for
// others.
UINT stringIdOf(int32_t code)
{
    if (code >= RH0_E_NO_CONVERSATION && code <= RH0_E_HOSTNAME)
        return static_cast<UINT>(code - RH0_E_NO_CONVERSATION + 1);
    if (code >= 1100 && code <= RFHOM_E_REJECTED)
        return static_cast<UINT>(code - 1100 + 10);
    return 0;
}

std::string transportText(int32_t code, BusC3Error* area)
{
    std::vector<char> text(kTransportTextSize);
    BusC3Message(code, text.data(), kTransportTextSize, area);
    return std::string(text.data());
}

// The string's text, read through the library's own module; the library is
// loaded by its bare name, so that only the program's library folder serves.
std::string stringText(UINT id)
{
    HMODULE self = LoadLibrary(RH0_MODULE_NAME);
    if (!self) {
        MessageBox(nullptr, "LoadRCMessages: LoadLibrary(QAVRHM32) failed", nullptr, MB_OK | MB_ICONWARNING);
        return std::string();
    }
    char text[kStringSize];
    LoadString(self, id, text, sizeof text);
    FreeLibrary(self);
    return text;
}

// The text of a code, prefix included.
std::string messageOf(int32_t code)
{
    if (code == RH0_E_TRANSPORT) {
        BusC3Error area = rh0_savedMessageArea();
        return transportText(transportCodeOf(code), &area);
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "QAV%04d%c: ", code, code ? 'E' : 'I');
    std::string text = prefix;
    if (code == 0)
        return text;
    if (UINT id = stringIdOf(code))
        return text + stringText(id);
    // 1211 was answered above with the transport's own text.
    if (rh0_isTransportCode(code))
        return text + transportText(transportCodeOf(code), nullptr);
    return text + "(no message)";
}

} // namespace

int32_t rh0_message(int32_t code, char* buffer, int32_t bufferLength)
{
    if (!buffer || bufferLength < 1)
        return 0;
    const std::string text = messageOf(code);
    lstrcpyn(buffer, text.c_str(), bufferLength);
    return static_cast<int32_t>(text.size());
}

int32_t rh0_keyNotice(char* buffer, int32_t bufferLength)
{
    if (!buffer || bufferLength < 1)
        return 0;
    const char* notice = BusC3KeyNotice();
    lstrcpyn(buffer, notice ? notice : "", bufferLength);
    return notice ? lstrlen(notice) : 0;
}
