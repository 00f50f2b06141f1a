// The texts kept for the whole process: master configuration file texts,
// chart title and footers, user-field titles and the application's names.
#include "objs/oglobals.h"

#include <plat/text.h>

#include "objs/fatal.h"

namespace {

// A text of at most MAX characters; longer texts are cut.
template <int32_t MAX> struct BoundedText {
    // One more than MAX, for the terminator. The static objects below start zeroed and therefore
    // empty.
    char text[MAX + 1];

    // Null counts as an empty text. With a MAX of 3, "ABCDE" is stored as "ABC".
    LPCSTR set(LPCSTR from)
    {
        lstrcpyn(text, from ? from : "", MAX + 1);
        return text;
    }
    // Null while empty.
    LPCSTR orNull() const { return text[0] ? text : nullptr; }
};

BoundedText<OBJS_MCF_NAME_MAX> g_mcfCfgName;
BoundedText<OBJS_MCF_UPKO_MAX> g_mcfUpko;
BoundedText<OBJS_MCF_UPKO_MAX> g_mcfIupko;
BoundedText<OBJS_MCF_NAME_MAX> g_mcfSavedAs;
BoundedText<OBJS_MCF_MESSAGE_MAX> g_mcfErrorMsg;

BoundedText<OBJS_CHART_TEXT_MAX> g_chartTitle;
BoundedText<OBJS_CHART_TEXT_MAX> g_chartFoot1;
BoundedText<OBJS_CHART_TEXT_MAX> g_chartFoot2;

// Zeroed at start, so a title nobody has filled in is an empty string.
char g_userFieldTitles[OBJ_USER_FIELD_TITLES][OBJS_USER_FIELD_TITLE_SIZE];

char g_appName[OBJS_APP_NAME_SIZE] = "Lattimer";
char g_progName[OBJS_PROG_NAME_SIZE] = "KWB";

} // namespace

LPCSTR getMCFCFGName()
{
    return g_mcfCfgName.orNull();
}

LPCSTR setMCFCFGName(LPCSTR text)
{
    // The result of set is not passed on, because it is never null. Asking the getter makes an
    // empty or null text come back as null.
    g_mcfCfgName.set(text);
    return getMCFCFGName();
}

LPCSTR getMCFUPKO()
{
    return g_mcfUpko.orNull();
}

LPCSTR setMCFUPKO(LPCSTR text)
{
    g_mcfUpko.set(text);
    return getMCFUPKO();
}

LPCSTR getMCFIUPKO()
{
    return g_mcfIupko.orNull();
}

LPCSTR setMCFIUPKO(LPCSTR text)
{
    g_mcfIupko.set(text);
    return getMCFIUPKO();
}

LPCSTR getMCFSavedAs()
{
    return g_mcfSavedAs.orNull();
}

LPCSTR setMCFSavedAs(LPCSTR text)
{
    g_mcfSavedAs.set(text);
    return getMCFSavedAs();
}

LPCSTR getMCFErrorMsg()
{
    return g_mcfErrorMsg.orNull();
}

LPCSTR setMCFErrorMsg(LPCSTR text)
{
    g_mcfErrorMsg.set(text);
    return getMCFErrorMsg();
}

LPCSTR getChartTitle()
{
    // Unlike the MCF texts, an empty chart text is returned as an empty string, so callers need no
    // null check.
    return g_chartTitle.text;
}

LPCSTR setChartTitle(LPCSTR text)
{
    return g_chartTitle.set(text);
}

LPCSTR getChartFoot1()
{
    return g_chartFoot1.text;
}

LPCSTR setChartFoot1(LPCSTR text)
{
    return g_chartFoot1.set(text);
}

LPCSTR getChartFoot2()
{
    return g_chartFoot2.text;
}

LPCSTR setChartFoot2(LPCSTR text)
{
    return g_chartFoot2.set(text);
}

// Gives the buffer itself, as there is no setter here: callers may write a title into it, within
// OBJS_USER_FIELD_TITLE_SIZE characters including the terminator.
LPSTR getSZUserFieldTitle(int32_t index)
{
    LOCALASSERT(index >= 0 && index < OBJ_USER_FIELD_TITLES);
    return g_userFieldTitles[index];
}

// Also the writable buffer, so a change made by one caller is seen by all later ones.
LPSTR oglobals_getAppName()
{
    return g_appName;
}

LPSTR oglobals_getProgName()
{
    return g_progName;
}
