#include "di/gen.h"

#include <cstdio>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/objbar.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t GPREF_CONFIRM_DELETE = 28;
constexpr int32_t MSG_CONFIRM_DELETE = 7389;
constexpr int32_t MSG_CONFIRM_DISCONNECT = 7390;
constexpr size_t CONFIRM_TEXT_SIZE = 512;

void libraryBox(LPCSTR text, UINT icon)
{
    int pressed = 0;
    gen_messageBox(&pressed, di_boxOwner(), text, di_caption(), MB_OK | icon);
}

int32_t confirm(HWND owner, LPCSTR question, UINT buttons)
{
    if (getGlobalFlagWithDefault(GPREF_CONFIRM_DELETE, 1) == 0)
        return 1;
    MessageBeep(0);
    const int answer = MessageBox(owner, question, di_caption(), buttons | MB_ICONWARNING | MB_DEFBUTTON2);
    return answer == IDYES ? 1 : 0;
}

// The catalogue's question with the name as its one argument, cut to fit.
int32_t confirmNamed(HWND owner, int32_t messageId, LPCSTR name, UINT buttons)
{
    char question[CONFIRM_TEXT_SIZE];
    std::snprintf(question, sizeof question, RingString(messageId), name);
    return confirm(owner, question, buttons);
}

} // namespace

void gen_messageBox(int* pressed, HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    {
        ScopedCursor kept;
        MessageBeep(0);
        *pressed = MessageBox(owner, text, caption, style);
    }
    if (*pressed == 0)
        fatalErrOutOfMemory();
}

void gen_messageInfo(LPCSTR text)
{
    libraryBox(text, MB_ICONINFORMATION);
}

void gen_messageError(LPCSTR text)
{
    libraryBox(text, MB_ICONERROR);
}

void gen_messageWarning(LPCSTR text)
{
    libraryBox(text, MB_ICONWARNING);
}

int32_t gen_confirmCancel(HWND owner, LPCSTR question)
{
    char cut[CONFIRM_TEXT_SIZE];
    std::snprintf(cut, sizeof cut, "%s", question);
    return confirm(owner, cut, MB_YESNOCANCEL);
}

int32_t gen_confirmDelete(HWND owner, LPCSTR name)
{
    return confirmNamed(owner, MSG_CONFIRM_DELETE, name, MB_YESNOCANCEL);
}

int32_t gen_confirmSpannedDelete(HWND owner, LPCSTR name)
{
    return confirmNamed(owner, MSGID_DELETE_SPANNED_CHPID, name, MB_YESNO);
}

int32_t gen_confirmDisconnect(HWND owner, LPCSTR name)
{
    return confirmNamed(owner, MSG_CONFIRM_DISCONNECT, name, MB_YESNOCANCEL);
}

void status_refresh()
{
    LPCSTR text = msgstack_top();
    tagHEADER* selection = getCurSelection();
    if (text == nullptr && selection != nullptr) {
        fullObjectBarText(selection, getGszSelectionText(), DI_SELECTION_TEXT_SIZE);
        text = getGszSelectionText();
    }
    SendMessage(di_getHwndStatus(), SB_SETTEXT, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
}

void gen_setCurSelectionToNull()
{
    setCurSelection(nullptr);
    getGszSelectionText()[0] = '\0';
    status_refresh();
    InvalidateRect(di_getHwndStatus(), nullptr, TRUE);
    UpdateWindow(di_getHwndStatus());
}

void gen_deselectObject(tagHEADER* record)
{
    // The current selection goes even when the record is not in the
    // selected set, so that it never outlives the record.
    if (getCurSelection() == record)
        gen_setCurSelectionToNull();
    OCL selected = getOCLSelected();
    if (selected != nullptr && ocl_getIndex(selected, reinterpret_cast<intptr_t>(record)) >= 0)
        removeOCLSelected(record);
    if (getGotoObject() == record)
        setGotoObject(nullptr);
}

void gen_deleteObject(tagHEADER* record)
{
    LOCALASSERT(record != nullptr);
    gen_deselectObject(record);
    op_delete(record);
}
