#include "di/dierror.h"

#include <cstdio>
#include <cstring>

#include <plat/msgbox.h>
#include <plat/res.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/msgdetail.h"
#include "di/msglist.h"
#include "hi/rhcalls.h"
#include "hi/rhsession.h"
#include "msgutil.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objsres.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr int32_t kLocalCapacity = 8;
// The size of the text built for a box; longer texts are cut.
constexpr size_t kScratchSize = 1536;

std::vector<DiHIErrorCall>& callLog()
{
    static std::vector<DiHIErrorCall> calls;
    return calls;
}

std::vector<HOMMsg>& lastMessages()
{
    static std::vector<HOMMsg> messages;
    return messages;
}

OCL g_local = nullptr;

// The made-up host message while errmess_logFakedHOMMessage runs.
struct FakedMessage {
    LPCSTR text;
    LPCSTR key;
};
const FakedMessage* g_faked = nullptr;

void freeLocalMessages()
{
    if (g_local != nullptr)
        g_local = ocl_deepDelete(g_local);
}

void showLocalError(HWND window, uint32_t code)
{
    LPSTR text = RingString(0);
    hiTranslateLocalError(text, RINGSTRING_SIZE, static_cast<int32_t>(code));
    int pressed = 0;
    gen_messageBox(&pressed, window, text, di_caption(), MB_OK);
}

void collectHostMessages(uint32_t code, uint32_t c)
{
    std::vector<HOMMsg> messages;
    uint32_t reason = 0;
    const int32_t rc = hiGetMessages(static_cast<int32_t>(code), &messages, &reason);
    if (rh_failed(rc) && getInHouse())
        gen_messageInfo("hiErrMsgCount returned bad hirc");
    if (!getHideInternalHOMMsg() && messages.empty() && g_faked == nullptr) {
        char text[kScratchSize];
        std::snprintf(text, sizeof text, RingString(c != 0 ? 3080 : 3088), static_cast<unsigned long>(reason));
        gen_messageInfo(text);
    }
    lastMessages() = std::move(messages);
}

void showHostMessages(HWND window, uint32_t code)
{
    const uint32_t c = code & 0xFFFFu;
    collectHostMessages(code, c);
    HOMMessageList list(1);
    size_t n = lastMessages().size();
    if (getShowOneRecursiveMsgOnly() && n > 0)
        n = 1;
    for (size_t i = 0; i < n; ++i) {
        const HOMMsg& message = lastMessages()[i];
        std::string text = message.text;
        if (text.size() > 8)
            text[8] = message.severity;
        list.add(text.c_str());
        if (!message.explanationKey.empty())
            list.setLastDetailKey(message.explanationKey.c_str());
    }
    if (c > 20000 && g_faked != nullptr) {
        list.add(g_faked->text);
        list.setLastDetailKey(g_faked->key);
        n = 1;
    }
    if (n != 0)
        list.show(window);
}

// Takes the lines of a help text as they come and cleans each.
void cleanHelpLine(char* line)
{
    if (line[0] == '\t')
        std::memmove(line, line + 1, std::strlen(line));
    for (char* p = line; *p != '\0'; ++p)
        if (*p == '\t' || *p == '\n' || static_cast<unsigned char>(*p) == 0xD5)
            *p = ' ';
    size_t n = std::strlen(line);
    while (n > 0 && line[n - 1] == ' ')
        line[--n] = '\0';
}

bool startsText(LPCSTR line)
{
    return std::strcmp(line, "Abbreviations used in the processor support level") == 0 ||
           (line[0] != ' ' && std::strstr(line, "Explanation:") != nullptr);
}

void showHelp(HWND owner, LPCSTR key, MessageDetailsWindow* window)
{
    OCL lines = ocl_new(32);
    const int32_t rc = errmess_getHelpLines(key, &lines);
    if (rh_failed(rc)) {
        diDisplayHIError(owner, static_cast<uint32_t>(rc));
    } else if (window != nullptr) {
        window->addAll(lines);
        window->show(owner, -1, -1);
    }
    ocl_deepDelete(lines);
}

} // namespace

bool diHISucceeded(HWND window, int32_t code)
{
    if (!rh_failed(code))
        return true;
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return false;
}

void diDisplayHIError(HWND window, uint32_t code)
{
    callLog().push_back({window, code});
    const uint32_t c = code & 0xFFFFu;
    lastMessages().clear();
    if (code != 0)
        freeLocalMessages();
    // A failed exchange showed its text where it failed.
    if (getCannotContinue() || code == RH_SESSION_FAILED)
        return;
    if (c >= 10000 && c <= 19999) {
        showLocalError(window, code);
    } else {
        if (window == nullptr)
            window = di_boxOwner();
        LOCALASSERT(window != nullptr);
        if (g_local != nullptr) {
            StoredDetailMessageList list(0);
            list.addAll(g_local);
            list.show(window);
        } else {
            showHostMessages(window, code);
        }
    }
    freeLocalMessages();
}

LPSTR diGetHIErrorMessage(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= lastMessages().size())
        return nullptr;
    LPSTR text = RingString(0);
    std::snprintf(text, RINGSTRING_SIZE, "%s", lastMessages()[static_cast<size_t>(index)].text.c_str());
    return text;
}

void errmess_logLocalMessage(LPCSTR text)
{
    if (g_local == nullptr)
        g_local = ocl_new(kLocalCapacity);
    g_local = ocl_add(g_local, reinterpret_cast<intptr_t>(msgutil_poolCopy(text)));
}

void errmess_logFakedHOMMessage(HWND window, LPCSTR text, LPCSTR key, uint32_t code)
{
    const std::string textCopy = text;
    const std::string keyCopy = key;
    const FakedMessage faked{textCopy.c_str(), keyCopy.c_str()};
    g_faked = &faked;
    diDisplayHIError(window, code);
    g_faked = nullptr;
}

int32_t obuGetHOMMessages(OBUGB* buffer)
{
    std::vector<HOMMsg> messages;
    uint32_t reason = 0;
    if (rh_failed(hiGetMessages(0, &messages, &reason)))
        return -1;
    for (const HOMMsg& message : messages) {
        obuGbStrcpy(buffer, message.text.c_str());
        obuGbStrcpy(buffer, "\r\n");
    }
    return static_cast<int32_t>(messages.size());
}

int32_t errmess_getHelpLines(LPCSTR key, OCL* list)
{
    LOCALASSERT(std::strlen(key) <= DI_HELP_KEY_MAX);
    int32_t count = 0;
    int32_t rc = hiHelpCount(&count, key);
    if (rh_failed(rc))
        return rc;
    int32_t start = -1;
    const int32_t first = ocl_size(*list);
    char line[HI_HELP_LINE_SIZE];
    for (int32_t i = 0; i < count; ++i) {
        rc = hiNextHelp(line);
        if (rh_failed(rc))
            return rc;
        line[HI_HELP_LINE_SIZE - 1] = '\0';
        cleanHelpLine(line);
        if (std::strcmp(line, " - end -") == 0)
            continue;
        if (line[0] == '\0')
            std::strcpy(line, " ");
        if (start < 0 && startsText(line))
            start = ocl_size(*list);
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(msgutil_poolCopy(line)));
    }
    if (start > first) {
        // Only this key's lines in front of the start go.
        OCL kept = ocl_new(ocl_size(*list) - (start - first) + 1);
        for (int32_t i = 0; i < ocl_size(*list); ++i) {
            const intptr_t value = ocl_at(*list, i);
            if (i >= first && i < start)
                op_freeMem(reinterpret_cast<void*>(value));
            else
                kept = ocl_add(kept, value);
        }
        ocl_del(*list);
        *list = kept;
    }
    return rc;
}

void diDisplayHelpPanelText(HWND owner, LPCSTR key, int32_t procSupport)
{
    if (procSupport) {
        ProcessorSupportLevelDetailsWindow window(0);
        showHelp(owner, key, &window);
    } else {
        ParameterDetailsWindow window(0);
        showHelp(owner, key, &window);
    }
}

void diDisplayHelpDialog(HWND owner, LPCSTR key, int32_t kind)
{
    KeywordDetailsWindow window(0);
    showHelp(owner, key, kind == 1 ? &window : nullptr);
}

void di_beepMessage(HWND, int32_t number)
{
    LPSTR text = RingString(0);
    LOCALASSERT(LoadString(objs_registerResources(), static_cast<UINT>(number), text, RINGSTRING_SIZE) != 0);
    gen_messageInfo(text);
}

int32_t errmess_complainIfNoDeepData(HWND window)
{
    if (!getRunningStandalone() || getConfigIsProd())
        return 0;
    di_beepMessage(window, 3872);
    return 1;
}

int32_t diSkeldaCommand(LPCSTR command, std::vector<std::string>* replies, HWND owner)
{
    const int32_t rc = hiSkeldaCommand(command, replies);
    if (!rh_failed(rc))
        return 1;
    diDisplayHIError(owner, static_cast<uint32_t>(rc));
    return 0;
}

const std::vector<DiHIErrorCall>& diDisplayHIErrorLog()
{
    return callLog();
}

void diClearHIErrorLog()
{
    callLog().clear();
}
