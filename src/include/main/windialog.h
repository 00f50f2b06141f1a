// The base of every class-based dialog: a modal dialog from a template run
// through one dialog procedure that turns the messages dialogs care about
// into virtual operations, owner-drawn items with their greyed pass, help,
// re-centring where a previous dialog stood, host errors a dialog posts to
// itself, and a clean close when an operation throws DialogException.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <plat/windows.h>

#include "objs/storealloc.h"

// Posted by a dialog to itself to have an error shown once the current
// message is handled (a filler running in an open drop-down shows no box):
// wParam 0 and lParam a host-interface return code, or wParam a control id
// and lParam a text that stays valid until then, shown as a warning before
// the control's text is selected.
constexpr UINT WM_SHOWHIERROR = 1524;
// The Help button of every dialog template that has one.
constexpr int IDC_DIALOG_HELP = 617;

// Thrown by a dialog operation after which the dialog cannot go on; it ends
// the dialog, and the caller of doModal receives it once the window is gone.
class DialogException {
public:
    explicit DialogException(std::string reason) : reason_(std::move(reason)) {}
    const std::string& getReason() const { return reason_; }

private:
    std::string reason_;
};

class WinDialog : public StoreAllocated {
public:
    // accessKind: 0 none, 1 asks dlg_mayOpen, 2 asks dlg_mayOpenForUpdate
    // and may become the current dialog.
    WinDialog(int32_t helpId, int32_t accessKind);
    virtual ~WinDialog() = default;
    WinDialog(const WinDialog&) = delete;
    WinDialog& operator=(const WinDialog&) = delete;

    virtual BOOL onInitDialog(HWND focusControl);
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT onDestroy() { return 0; }
    virtual LRESULT onCommand(int id, HWND controlWindow, int notificationCode);
    virtual LRESULT onOK();
    virtual LRESULT onCancel();
    virtual void onMeasureItem(int controlId, int itemId, ULONG_PTR itemData, UINT& itemWidth, UINT& itemHeight);
    virtual void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData);
    virtual void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData);
    virtual int onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2);

    // True when the dialog ended with a non-zero result. A DialogException
    // of one of its operations comes out of here after the window is gone.
    bool doModal(HWND parent, LPCSTR templateName);
    bool doModal(HWND parent, int templateId);
    bool doModalWithHelp(HWND parent, LPCSTR templateName, int32_t helpId);

    void setCentre(int x, int y);
    POINT getCentre() const { return POINT{centreX, centreY}; }
    // After a committed change: the dialog ends with 1 however it is closed.
    void cancelToClose();

    HWND getHwnd() const { return hwnd; }
    INT_PTR getResult() const { return result; }
    RECT getWindowRect() const;
    RECT getDlgItemRect(int id) const;
    RECT getChildRect(HWND control) const;
    void moveWindow(int x, int y, int width, int height);
    void moveTo(int x, int y);
    void setSize(int width, int height);

    static INT_PTR dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The dialog's help topic in the help file.
    void openHelpTopic() const;

    HWND hwnd = nullptr;
    int32_t helpId;
    INT_PTR result = 0;
    bool recentre = false;
    int centreX = 0;
    int centreY = 0;
    int32_t accessKind;

private:
    bool run(HWND parent, LPCSTR templateName);
    // At WM_DESTROY: the window forgotten and the reason it failed with kept
    // for run.
    void unbind(std::map<HWND, std::string>& failures);
    void keepCentre();
    LRESULT drawOwnerItem(const DRAWITEMSTRUCT& item);
    LRESULT showHelp(const HELPINFO& info) const;

    int32_t cancelledOnce_ = 0;
    // The reason a DialogException ended the last run with, thrown by run.
    std::optional<std::string> failure_;
};

// What the dialog and page procedures do with a DialogException caught for a
// window: the in-house warning, the reason kept in `failures`, the dialog
// ended with 0.
INT_PTR windialog_failed(HWND dialog, const DialogException& e, std::map<HWND, std::string>& failures);
