// The base of the dialogs that edit job control lines.
#include <plat/controls.h>
#include <plat/wm.h>

#include <algorithm>

#include "main/jcledit.h"
#include "objs/fatal.h"

// Both texts are copied into the members, so the caller's pointers are not needed later. The null
// tests stand in the initialisers because members are built before the assertions in the body run.
JCLCardEditDialog::JCLCardEditDialog(int32_t helpId, LPCSTR keyName, LPCSTR defaultText)
    : WinDialog(helpId, 0), keyName_(keyName ? keyName : ""), defaultText_(defaultText ? defaultText : "")
{
    LOCALASSERT(keyName != nullptr);
    LOCALASSERT(defaultText != nullptr);
}

BOOL JCLCardEditDialog::onInitDialog(HWND /*focusControl*/)
{
    // The cast gives null for an edit view of another kind; the dialog then opens without being
    // fitted or loaded.
    view_ = dynamic_cast<JCLTransmitEditView*>(JCLEditView::fromDlgItem(hwnd, JCL_EDIT_ID));
    LOCALASSERT(view_ != nullptr);
    if (!view_)
        return TRUE;
    LOCALASSERT(view_->getMaxLines() == JCL_TRANSMIT_LINES);
    fitToText();
    view_->setProfileKey(keyName_.c_str());
    view_->setDefaultLines(defaultText_.c_str());
    // Key and default lines are set beforehand, as this call takes neither as an argument.
    view_->loadFromProfile();
    return TRUE;
}

void JCLCardEditDialog::fitToText()
{
    if (!view_)
        return;
    const RECT client = view_->getClientRect();
    const int border = view_->getBorderWidth();
    int widthGain = std::max(0, view_->getLineWidth() + border - static_cast<int>(client.right - client.left));
    int heightGain = std::max(0, view_->getLineHeight() * JCL_TRANSMIT_LINES + border -
                                     static_cast<int>(client.bottom - client.top));
    const RECT dialog = getWindowRect();
    const LONG check = GetMenuCheckMarkDimensions();
    const int roomRight = GetSystemMetrics(SM_CXSCREEN) - LOWORD(check) - static_cast<int>(dialog.right);
    const int roomBelow = GetSystemMetrics(SM_CYSCREEN) - HIWORD(check) - static_cast<int>(dialog.bottom);
    // Growth is cut to the room left on the screen. Of 44 wanted with 30 free, 30 are granted, and
    // a dialog already past the edge gets 0.
    widthGain = std::max(0, std::min(widthGain, roomRight));
    heightGain = std::max(0, std::min(heightGain, roomBelow));
    SetWindowPos(hwnd, nullptr, 0, 0, dialog.right - dialog.left + widthGain, dialog.bottom - dialog.top + heightGain,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    for (int id : {IDOK, IDCANCEL, IDC_DIALOG_HELP}) {
        if (!GetDlgItem(hwnd, id))
            continue;
        // Buttons follow the right edge and keep their height on the dialog, while the edit field
        // takes up both gains.
        const RECT r = getDlgItemRect(id);
        SetWindowPos(GetDlgItem(hwnd, id), nullptr, r.left + widthGain, r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    }
    const RECT edit = getDlgItemRect(JCL_EDIT_ID);
    SetWindowPos(GetDlgItem(hwnd, JCL_EDIT_ID), nullptr, 0, 0, edit.right - edit.left + widthGain,
                 edit.bottom - edit.top + heightGain, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
}
